#include "ui/frame.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace zolvar::ui {

QString AppTitle() { return QStringLiteral("Шифровальщик Zolvar"); }
namespace {

// Takes a window straight back from minimised. Our windows ask for no minimise
// button, but some window managers (openbox) give one anyway, and a minimised
// window with no task bar to bring it back from is lost to the user.
class RefuseMinimising : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isMinimized())
                QMetaObject::invokeMethod(
                    w, [w] { w->setWindowState(w->windowState() & ~Qt::WindowMinimized); }, Qt::QueuedConnection);
        }
        return false;
    }
};

}  // namespace

void MakeFixedWindow(QWidget* w, QSize client) {
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                      Qt::MSWindowsFixedSizeDialogHint);
    w->setFixedSize(client);
    w->installEventFilter(new RefuseMinimising(w));
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::black);
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
    w->setAutoFillBackground(true);
    CentreOnScreen(w);
}

void CentreOnScreen(QWidget* w) {
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        w->move(area.center() - QPoint(w->width() / 2, w->height() / 2));
    }
}

void SetTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

void UseWhitePaper(QWidget* w, const QColor& text) {
    QPalette p = w->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, text);
    w->setPalette(p);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption, QRect place, const QColor& colour,
                        std::optional<QStyle::StandardPixmap> picture) {
    auto* b = new QPushButton(caption, parent);
    if (picture) b->setIcon(parent->style()->standardIcon(*picture));
    b->setObjectName(QLatin1String(name));
    b->setAccessibleName(caption.trimmed());
    b->setAutoDefault(false);
    if (colour.isValid()) SetTextColour(b, colour);
    b->setGeometry(place);
    return b;
}

void UsePlainPalette(QWidget* w) {
    // Every colour set explicitly: a palette set as it comes would be taken as
    // "nothing of my own" and the black window's colours inherited again.
    const QPalette plain = QApplication::palette(w);
    QPalette p;
    for (int group = 0; group < QPalette::NColorGroups; ++group)
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto g = static_cast<QPalette::ColorGroup>(group);
            const auto r = static_cast<QPalette::ColorRole>(role);
            p.setColor(g, r, plain.color(g, r));
        }
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

bool PressFocusedButton(const QWidget* window, QKeyEvent* e) {
    if (e->key() != Qt::Key_Return && e->key() != Qt::Key_Enter) return false;
    if (e->modifiers() & ~Qt::KeypadModifier) return false;
    if (auto* button = qobject_cast<QPushButton*>(window->focusWidget())) button->click();
    e->accept();
    return true;
}

QFont DesignFont() {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    return font;
}

void Place(QWidget* w, int left, int top, int width, int height) { w->setGeometry(left, top, width, height); }

}  // namespace zolvar::ui
