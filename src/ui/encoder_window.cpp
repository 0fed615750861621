#include "ui/encoder_window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTextCursor>
#include <QVBoxLayout>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include "core/messages.h"
#include "core/text.h"
#include "ui/analysis_window.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/qt_text.h"
#include "ui/seams.h"
#include "ui/settings_window.h"
#include "ui/settings_windows.h"

namespace zolvar::ui {
namespace {

// Where things lie in the client area below the menu bar, as the window was drawn.
constexpr QSize kClient(685, 554);
constexpr int kSourceLeft = 0, kResultLeft = 344;  // the two panes' groups
constexpr QRect kOpenPlace(8, 24, 75, 25), kFileNamePlace(88, 26, 241, 21);
constexpr QRect kSelectSourcePlace(40, 440, 105, 25), kClearSourcePlace(152, 440, 105, 25);
constexpr QRect kSaveToPlace(8, 24, 105, 25), kBaseNamePlace(120, 26, 201, 21);
constexpr QRect kSelectResultPlace(56, 440, 105, 25), kClearResultPlace(168, 440, 105, 25);
constexpr QRect kTranslatePlace(16, 496, 89, 25), kDirectionPlace(120, 488, 41, 41), kMethodPlace(160, 496, 129, 21);
constexpr QRect kExitPlace(576, 488, 97, 41), kStatusPlace(0, 535, 685, 19);

QGroupBox* Group(QWidget* parent, const char* name, const QString& title, int left) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(QLatin1String(name));
    SetTextColour(box, Qt::white);
    Place(box, left, 0, 337, 481);
    return box;
}

QPlainTextEdit* Pane(QWidget* parent, const char* name, const QString& accessible, const QColor& colour) {
    auto* m = new QPlainTextEdit(parent);
    m->setObjectName(QLatin1String(name));
    m->setAccessibleName(accessible);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the pane, as in every other field; a tab character in the text
    // would change what is enciphered without a sign.
    m->setTabChangesFocus(true);
    // The desktop's colours, so the scroll bars and the corner between them are
    // drawn as anywhere else, not in the black window's; then white paper.
    UsePlainPalette(m);
    UseWhitePaper(m, colour);
    Place(m, 8, 56, 321, 377);
    return m;
}

QLineEdit* LineEdit(QWidget* parent, const char* name, const QString& accessible, const QString& text,
                    const QColor& colour, QRect place) {
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(QLatin1String(name));
    e->setAccessibleName(accessible);
    UseWhitePaper(e, colour);
    e->setGeometry(place);
    return e;
}

// The method list as a screen reader meets it: its name is what it is for
// ("Метод"), its value the entry it shows. Qt's own interface on Linux gives an
// editable list's text as its name, so the name changed with every choice.
class AccessibleMethodList : public QAccessibleWidget {
public:
    explicit AccessibleMethodList(QWidget* list) : QAccessibleWidget(list, QAccessible::ComboBox) {}
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return static_cast<QComboBox*>(widget())->currentText();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* MethodListInterface(const QString& className, QObject* object) {
    if (className != QLatin1String("QComboBox") || object->objectName() != QLatin1String("ComboBox1")) return nullptr;
    return new AccessibleMethodList(static_cast<QWidget*>(object));
}

// Removes a pane's text as an edit would, so that Ctrl+Z brings it back; clear()
// would forget the pane's undo history with it.
void ClearUndoably(QPlainTextEdit* pane) {
    QTextCursor all(pane->document());
    all.select(QTextCursor::Document);
    all.removeSelectedText();
}

}  // namespace

TFmKodir::TFmKodir(Workspace& ws, std::function<void()> endRun, QWidget* parent)
    : QDialog(parent), ws_(ws), endRun_(std::move(endRun)) {
    setObjectName(QStringLiteral("FmKodir"));
    setWindowTitle(QStringLiteral("Шифрование-дешифрование"));
    MakeFixedWindow(this, kClient);
    setModal(true);
    QWidget* client = BuildFrame();
    BuildSourceGroup(client);
    BuildResultGroup(client);
    BuildDirection(client);
    BuildMethodList(client);
    BuildFooter(client);
    BuildMenu();
    ConnectHandlers();
    AddShortcuts();
    // A file dropped anywhere on the window, the panes included, opens as "Файл"
    // would open it, whatever its name; an address is never dropped into a pane as
    // text. Dropped text goes to the panes as usual.
    setAcceptDrops(true);
    for (QPlainTextEdit* pane : {memo1_, memo2_}) pane->viewport()->installEventFilter(this);
}

QWidget* TFmKodir::BuildFrame() {
    // The client area lies below the menu bar: the bar and a fixed area.
    menu_ = new QMenuBar(this);
    menu_->setObjectName(QStringLiteral("MainMenu1"));
    menu_->setNativeMenuBar(false);
    UsePlainPalette(menu_);
    auto* client = new QWidget(this);
    client->setFixedSize(kClient);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(menu_);
    layout->addWidget(client);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return client;
}

void TFmKodir::BuildSourceGroup(QWidget* client) {
    auto* source = Group(client, "GroupBox1", QStringLiteral(" Исходный текст "), kSourceLeft);
    open_ = MakeButton(source, "BitBtn1", QStringLiteral("Файл"), kOpenPlace, kNavy, QStyle::SP_DialogOpenButton);
    edit1_ = LineEdit(source, "Edit1", QStringLiteral("Открытый файл"), QString(), kNavy, kFileNamePlace);
    memo1_ = Pane(source, "Memo1", QStringLiteral("Исходный текст"), kNavy);
    memo1_->setPlainText(QStringLiteral("Совершенно секретно!\nМой текст."));
    selectSource_ = MakeButton(source, "BitBtn7", QStringLiteral("Выделить"), kSelectSourcePlace, kNavy,
                               QStyle::SP_FileDialogListView);
    clearSource_ = MakeButton(source, "BitBtn5", QStringLiteral("Очистить"), kClearSourcePlace, kNavy,
                              QStyle::SP_DialogResetButton);
    // Each pane has a pair of these: a screen reader says which pane.
    selectSource_->setAccessibleName(QStringLiteral("Выделить исходный текст"));
    clearSource_->setAccessibleName(QStringLiteral("Очистить исходный текст"));
}

void TFmKodir::BuildResultGroup(QWidget* client) {
    auto* result = Group(client, "GroupBox2", QStringLiteral(" Результат "), kResultLeft);
    saveTo_ = MakeButton(result, "BitBtn4", QStringLiteral("Сохранить в"), kSaveToPlace, Qt::black,
                         QStyle::SP_DialogSaveButton);
    edit2_ =
        LineEdit(result, "Edit2", QStringLiteral("Имя файла"), QStringLiteral("Mycrypto"), Qt::black, kBaseNamePlace);
    memo2_ = Pane(result, "Memo2", QStringLiteral("Результат"), Qt::black);
    // An edited or cleared result is the user's own, partial or not.
    connect(memo2_, &QPlainTextEdit::textChanged, this, [this] { partial_.reset(); });
    selectResult_ = MakeButton(result, "BitBtn6", QStringLiteral("Выделить"), kSelectResultPlace, Qt::black,
                               QStyle::SP_FileDialogListView);
    clearResult_ = MakeButton(result, "BitBtn8", QStringLiteral("Очистить"), kClearResultPlace, Qt::black,
                              QStyle::SP_DialogResetButton);
    selectResult_->setAccessibleName(QStringLiteral("Выделить результат"));
    clearResult_->setAccessibleName(QStringLiteral("Очистить результат"));
}

void TFmKodir::BuildDirection(QWidget* client) {
    translate_ =
        MakeButton(client, "BitBtn2", QStringLiteral("Перевод "), kTranslatePlace, kNavy, QStyle::SP_BrowserReload);
    // The two directions in a group a screen reader names, drawn as before: no
    // frame, no title.
    auto* directions = new QGroupBox(client);
    directions->setObjectName(QStringLiteral("Direction"));
    directions->setAccessibleName(QStringLiteral("Направление"));
    directions->setFlat(true);
    directions->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; }"));
    directions->setGeometry(kDirectionPlace);
    into_ = new QRadioButton(QStringLiteral("в"), directions);
    into_->setObjectName(QStringLiteral("RadioButton1"));
    into_->setAccessibleName(QStringLiteral("в: зашифровать"));
    outOf_ = new QRadioButton(QStringLiteral("из"), directions);
    outOf_->setObjectName(QStringLiteral("RadioButton2"));
    outOf_->setAccessibleName(QStringLiteral("из: расшифровать"));
    for (QRadioButton* r : {into_, outOf_}) SetTextColour(r, Qt::white);
    Place(into_, 0, 0, 41, 17);
    Place(outOf_, 0, 24, 41, 17);
    auto* direction = new QButtonGroup(this);
    direction->addButton(into_);
    direction->addButton(outOf_);
    into_->setChecked(true);
}

void TFmKodir::BuildMethodList(QWidget* client) {
    static const bool methodListInterface = (QAccessible::installFactory(MethodListInterface), true);
    Q_UNUSED(methodListInterface);
    combo_ = new QComboBox(client);
    combo_->setObjectName(QStringLiteral("ComboBox1"));
    combo_->setAccessibleName(QStringLiteral("Метод"));
    combo_->setEditable(true);
    // Its name stays "Метод" whatever entry it shows; the entry is its value. Empty,
    // it says what it is waiting for ("Перевод " does nothing without a method).
    combo_->lineEdit()->setAccessibleName(QStringLiteral("Метод"));
    combo_->lineEdit()->setPlaceholderText(QStringLiteral("выберите метод"));
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // The list keeps the text as given: a completion that ignored case would turn a
    // typed "Триплет" into the entry "триплет" when the focus leaves.
    combo_->completer()->setCaseSensitivity(Qt::CaseSensitive);
    combo_->setValidator(new Cp1251Validator(combo_));
    for (const auto& m : kMethods) combo_->addItem(ToQt(m.entry));
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
    QPalette comboColours = combo_->palette();
    comboColours.setColor(QPalette::Text, kNavy);
    comboColours.setColor(QPalette::ButtonText, kNavy);
    combo_->setPalette(comboColours);
    combo_->setGeometry(kMethodPlace);
}

void TFmKodir::BuildFooter(QWidget* client) {
    exit_ = MakeButton(client, "BitBtn3", QStringLiteral("Выход"), kExitPlace, kNavy, QStyle::SP_DialogCloseButton);
    auto* status = new QStatusBar(client);
    status->setObjectName(QStringLiteral("StatusBar1"));
    status->setSizeGripEnabled(false);
    status->setGeometry(kStatusPlace);
    // A label, not a passing message: a screen reader reads it as the status bar's
    // text, and it stays until the next translate or open.
    status_ = new QLabel(status);
    status_->setObjectName(QStringLiteral("StatusText"));
    status->addWidget(status_, 1);
}

void TFmKodir::BuildMenu() {
    // Menu entries carry mnemonics (Alt and the underlined letter).
    settingsMenu_ = menu_->addMenu(QStringLiteral("&Настройки"));
    settingsMenu_->setObjectName(QStringLiteral("N1"));
    analysis_ = menu_->addAction(QStringLiteral("&Анализ"));
    analysis_->setObjectName(QStringLiteral("N13"));
    help_ = menu_->addAction(QStringLiteral("&Справка"));
    help_->setObjectName(QStringLiteral("N9"));
    leave_ = menu_->addAction(QStringLiteral("В&ыход"));
    leave_->setObjectName(QStringLiteral("N2"));
}

void TFmKodir::ConnectHandlers() {
    auto guarded = [this](void (TFmKodir::*handler)()) {
        return [this, handler] { Guarded(this, [this, handler] { (this->*handler)(); }); };
    };
    connect(selectSource_, &QPushButton::clicked, this, guarded(&TFmKodir::SelectSource));
    connect(clearSource_, &QPushButton::clicked, this, guarded(&TFmKodir::ClearSource));
    connect(selectResult_, &QPushButton::clicked, this, guarded(&TFmKodir::SelectResult));
    connect(clearResult_, &QPushButton::clicked, this, guarded(&TFmKodir::ClearResult));
    connect(translate_, &QPushButton::clicked, this, guarded(&TFmKodir::TranslateSource));
    connect(exit_, &QPushButton::clicked, this, guarded(&TFmKodir::Leave));
    connect(open_, &QPushButton::clicked, this, guarded(&TFmKodir::ChooseCiphertext));
    connect(saveTo_, &QPushButton::clicked, this, guarded(&TFmKodir::SaveResult));
    connect(analysis_, &QAction::triggered, this, guarded(&TFmKodir::ShowAnalysis));
    connect(help_, &QAction::triggered, this, guarded(&TFmKodir::ShowHelp));
    connect(leave_, &QAction::triggered, this, guarded(&TFmKodir::Leave));
}

void TFmKodir::AddShortcuts() {
    // Shortcuts that change no caption; each button's tooltip names its own.
    const auto shortcut = [this](const QList<QKeySequence>& keys, QPushButton* button) {
        for (const QKeySequence& key : keys) {
            auto* s = new QShortcut(key, this);
            connect(s, &QShortcut::activated, button, &QPushButton::click);
        }
        button->setToolTip(button->accessibleName() + QStringLiteral(" (") +
                           keys.front().toString(QKeySequence::NativeText) + QStringLiteral(")"));
    };
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)}, translate_);
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_O)}, open_);
    shortcut({QKeySequence(Qt::CTRL | Qt::Key_S)}, saveTo_);
    help_->setShortcut(QKeySequence(Qt::Key_F1));
    help_->setShortcutContext(Qt::WindowShortcut);
    addAction(help_);
    // F10 opens the menu bar at its first menu, as in most desktop programs.
    auto* toMenu = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(toMenu, &QShortcut::activated, this, [this] {
        focusBeforeMenu_ = QApplication::focusWidget();
        menu_->setFocus(Qt::ShortcutFocusReason);
        menu_->setActiveAction(settingsMenu_->menuAction());
    });
    menuWatch_ = new QTimer(this);
    menuWatch_->setInterval(20);
    connect(menuWatch_, &QTimer::timeout, this, &TFmKodir::WatchMenuBar);
    // Alt gives the focus back when the menus close; F10 must too: when its menu
    // closes with nothing chosen, or the Escape after it leaves the bar.
    menu_->installEventFilter(this);
    for (QAction* entry : menu_->actions())
        if (QMenu* menu = entry->menu()) connect(menu, &QMenu::aboutToHide, this, &TFmKodir::LeaveMenuBar);
}

void TFmKodir::LeaveMenuBar() {
    // The bar lets go of its entry a little after the menu or the key that closed
    // it: watched for half a second. Still holding one, it is being walked with the
    // arrow keys, and the next Escape comes back here.
    menuWatchTicks_ = 0;
    menuWatch_->start();
}

void TFmKodir::WatchMenuBar() {
    const bool left = !menu_->activeAction();
    if (left && focusWidget() == menu_ && focusBeforeMenu_) focusBeforeMenu_->setFocus(Qt::OtherFocusReason);
    if (left || ++menuWatchTicks_ >= 25) menuWatch_->stop();
}

void TFmKodir::ShowModal() {
    if (isMinimized()) showNormal();
    exec();
}

void TFmKodir::SelectSource() {
    memo1_->selectAll();
    memo1_->setFocus();
}

void TFmKodir::ClearSource() { ClearUndoably(memo1_); }

void TFmKodir::SelectResult() {
    memo2_->selectAll();
    memo2_->setFocus();
}

void TFmKodir::ClearResult() { ClearUndoably(memo2_); }

void TFmKodir::Leave() {
    if (endRun_) endRun_();
}

QString TFmKodir::DroppedFile(const QMimeData* data) {
    for (const QUrl& url : data->urls())
        if (url.isLocalFile()) return url.toLocalFile();
    return {};
}

void TFmKodir::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TFmKodir::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasUrls()) return;
    event->acceptProposedAction();
    const QString path = DroppedFile(event->mimeData());
    if (path.isEmpty()) return;
    OpenFromOutside(path);
}

bool TFmKodir::eventFilter(QObject* watched, QEvent* event) {
    // The Escape that leaves the menu bar opened by F10: once the bar has let go,
    // the focus goes back where it came from, not left on the bar unseen.
    if (watched == menu_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        LeaveMenuBar();
        return QDialog::eventFilter(watched, event);
    }
    // Addresses are taken by the window before a pane could insert them as text.
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (drag->mimeData()->hasUrls()) {
            drag->acceptProposedAction();
            return true;
        }
    } else if (event->type() == QEvent::Drop) {
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->mimeData()->hasUrls()) {
            dropEvent(drop);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TFmKodir::keyPressEvent(QKeyEvent* e) {
    // The main working window: it closes only through its close box and "Выход".
    // A dialog's Escape would drop the user back on the start window, whose
    // "Вход" puts the day's tables back in force under an opened file's settings.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        e->accept();
        return;
    }
    if (!PressFocusedButton(this, e)) QDialog::keyPressEvent(e);
}

void TFmKodir::Attach(const std::vector<SettingsWindow*>& settings) {
    settings_ = settings;
    // An entry for each window, opening the window of its own method.
    for (SettingsWindow* w : settings_) {
        const SettingsMenuEntry entry = MenuEntryOf(w->method());
        QAction* a = settingsMenu_->addAction(entry.text);
        a->setObjectName(QLatin1String(entry.name));
        connect(a, &QAction::triggered, this, [this, w] { Guarded(this, [w] { w->ShowModal(); }); });
        connect(w, &SettingsWindow::TableSaved, this,
                [this](const QString& file) { ShowStatus(ToQt(messages::TableSavedTo(FromQt(file)))); });
    }
}

}  // namespace zolvar::ui
