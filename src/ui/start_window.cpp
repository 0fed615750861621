#include "ui/start_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>

#include "ciphers/vigenere.h"
#include "ui/encoder_window.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/qt_text.h"
#include "ui/settings_window.h"
#include "ui/slogan.h"

// The pictures are compiled into the library, which registers them only when asked.
static void LoadPictures() { Q_INIT_RESOURCE(zolvar); }

namespace zolvar::ui {
namespace {

// Assistive technology takes a plain top-level widget for a filler and never says
// its title; the start window is the application's main window, a frame.
QAccessibleInterface* AccessibleStartWindow(const QString& className, QObject* object) {
    if (className != QLatin1String(TMain::staticMetaObject.className())) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
}

constexpr QSize kClient(396, 292);

QGroupBox* PlainGroup(QWidget* parent, const char* name, int l, int t, int w, int h) {
    auto* box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(name));
    // The groups cover the slogan drawn on the window beneath them.
    box->setAutoFillBackground(true);
    Place(box, l, t, w, h);
    return box;
}

// The slogan's font: Arial, a 10-pixel character cell, characters 8 pixels wide on
// average, weight 650. Qt sizes a font by its em, not its cell, and has no average
// width to ask for, so both are fitted to the font actually found.
QFont SloganFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::TypeWriter);  // the modern family, should Arial be missing
    font.setWeight(static_cast<QFont::Weight>(650));
    font.setPixelSize(10);
    const int cell = QFontMetrics(font).height();
    if (cell > 10) font.setPixelSize(std::max(1, 10 * 10 / cell));
    const int average = QFontMetrics(font).averageCharWidth();
    if (average > 0) font.setStretch(std::clamp(100 * 8 / average, 1, 4000));
    return font;
}

}  // namespace

TMain::TMain() : dateKey_(VigKeyToday) {
    LoadPictures();
    static const bool accessible = (QAccessible::installFactory(AccessibleStartWindow), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Zolvar - главная"));
    // The slogan is drawn, not written in any widget: a screen reader finds it here,
    // before the name and version.
    QStringList slogan;
    for (const SloganRow& row : SloganRows(kSecondBlockAfter + 1))
        if (!row.text.trimmed().isEmpty()) slogan << row.text.trimmed();
    setAccessibleDescription(slogan.join(QLatin1Char(' ')) +
                             QStringLiteral(" Шифровальщик Zolvar, версия " ZOLVAR_VERSION));
    MakeFixedWindow(this, kClient);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(QStringLiteral(":/icons/zolvar.png")));
    surface_ = QImage(kClient, QImage::Format_RGB32);
    surface_.fill(Qt::black);

    auto* group1 = PlainGroup(this, "GroupBox1", 0, 0, 393, 105);
    // The pictures of the six ciphers the list began with: the group has room for
    // six, and a later cipher has none.
    constexpr int kPictures = 6;
    static_assert(kPictures <= static_cast<int>(kMethodCount));
    for (int i = 0; i < kPictures; ++i) {
        auto* image = new QLabel(group1);
        image->setObjectName(QStringLiteral("Image%1").arg(i + 1));
        Place(image, 8 + 64 * i, 16, 57, 57);
        image->setScaledContents(true);
        image->setPixmap(QPixmap(QStringLiteral(":/pictures/image%1.png").arg(i + 1)));
        // Each picture shows one cipher, in the order of the method list.
        QString cipher = ToQt(kMethods[static_cast<std::size_t>(i)].entry);
        cipher[0] = cipher[0].toUpper();
        image->setAccessibleName(cipher);
    }
    auto* label = new QLabel(QStringLiteral("Секретные шифры"), group1);
    label->setObjectName(QStringLiteral("Label1"));
    label->setAlignment(Qt::AlignCenter);
    SetTextColour(label, Qt::white);
    Place(label, 0, 105 - 13 - 4, 393, 13 + 4);

    auto* group2 = PlainGroup(this, "GroupBox2", 0, 216, 393, 57);
    auto* enter =
        MakeButton(group2, "BitBtn1", QStringLiteral("Вход"), {112, 12, 81, 37}, QColor(), QStyle::SP_DialogOkButton);
    auto* leave = MakeButton(group2, "BitBtn2", QStringLiteral("Выйти"), {200, 12, 81, 37}, QColor(),
                             QStyle::SP_DialogCloseButton);

    auto* status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setAutoFillBackground(true);
    Place(status, 0, 273, 396, 19);

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(200);

    connect(enter, &QPushButton::clicked, this, [this] { Guarded(this, [this] { GoIn(); }); });
    connect(leave, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Quit(); }); });
    connect(timer_, &QTimer::timeout, this, [this] { Guarded(this, [this] { Timer1Timer(); }); });
}

void TMain::Attach(TFmKodir* kodir, const std::vector<SettingsWindow*>& settings) {
    kodir_ = kodir;
    settings_ = settings;
}

bool TMain::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) Guarded(this, [this] { FormActivate(); });
    return QWidget::event(e);
}

void TMain::FormActivate() {
    setWindowTitle(QStringLiteral("Zolvar-главная"));
    timer_->start();
}

void TMain::Timer1Timer() {
    const int c = scrollCount_;
    // Drawn at the screen's own resolution: at a scale factor of 2 a surface of the
    // window's size would be shown pixel-doubled.
    const qreal ratio = devicePixelRatioF();
    if (surface_.devicePixelRatio() != ratio) {
        surface_ = QImage(kClient * ratio, QImage::Format_RGB32);
        surface_.setDevicePixelRatio(ratio);
    }
    {
        QPainter painter(&surface_);
        // The blank runs wipe the last tick's text where the font is as wide as the
        // one the runs were measured for; clearing first leaves no trace with any font.
        painter.fillRect(QRect(QPoint(0, 0), kClient), Qt::black);
        const QFont font = SloganFont();
        painter.setFont(font);
        painter.setPen(QColor(100, 190, 150));
        painter.setBackgroundMode(Qt::OpaqueMode);
        painter.setBackground(Qt::black);
        const int ascent = QFontMetrics(font).ascent();
        for (const SloganRow& row : SloganRows(c)) {
            // y is the top of the text; the blank run wipes the pixel row the
            // previous tick left one pixel lower.
            const QPoint at(kSloganLeft, row.base - c + ascent);
            painter.drawText(at, QString(row.blanks, QLatin1Char(' ')));
            if (!row.text.isEmpty()) painter.drawText(at, row.text);
        }
    }
    scrollCount_ = NextScrollCount(c);
    update(0, 105, width(), 216 - 105);
}

void TMain::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), surface_);
}

void TMain::GoIn() {
    timer_->stop();
    Enter(ws_, dateKey_());
    // The settings windows show what "Вход" applied; the date-shift window its new
    // key and rows.
    for (SettingsWindow* w : settings_) w->Refresh();
    if (kodir_) kodir_->ShowModal();
}

void TMain::Quit() { close(); }

void TMain::keyPressEvent(QKeyEvent* e) {
    if (!PressFocusedButton(this, e)) QWidget::keyPressEvent(e);
}

void TMain::closeEvent(QCloseEvent* e) {
    e->accept();
    // The main window's closing ends the run, whatever else is open.
    QCoreApplication::quit();
}

}  // namespace zolvar::ui
