#include "ui/settings_window.h"

#include <cstdlib>

#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyle>

#include "files/table_commands.h"
#include "ui/busy_cursor.h"
#include "ui/cell_edit.h"
#include "ui/digit_places_edit.h"
#include "ui/file_filters.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/seams.h"
#include "ui/working_folder.h"

namespace zolvar::ui {

SettingsWindow::SettingsWindow(Workspace& ws, Method method, const QString& title, QSize client, QWidget* parent)
    : QDialog(parent), ws_(ws), method_(method) {
    setWindowTitle(title);
    MakeFixedWindow(this, client);
    setModal(true);
}

void SettingsWindow::Refresh() {
    const auto showing = ShowingModel();
    if (edit1_) edit1_->setText(ToQt(ws_.TableName(method_)));
    ShowCells();
}

void SettingsWindow::ShowModal() {
    if (isMinimized()) showNormal();
    exec();
}

void SettingsWindow::SaveTableFile() {
    // Whatever happens in the save, the window shows where it got to: the new name,
    // and for the date-shift window the rows of the key that went into force.
    const auto refresh = qScopeGuard([this] { Refresh(); });
    const BusyCursor busy;
    // Off the window's thread, as every file command: a hung disk freezes nothing.
    const std::filesystem::path folder = WorkingFolder();
    try {
        RunLong(this, QStringLiteral("Сохранение таблицы…"),
                [&](const Progress& progress) { SaveTable(ws_, method_, folder, progress); });
    } catch (const Cancelled&) {
        return;
    }
    emit TableSaved(ToQt(ws_.TableName(method_) + ".sfr"));
}

void SettingsWindow::LoadTableFile() {
    const auto chosen = FileDialog::GetOpenFileName(this, kTableFilter);
    if (!chosen) return;
    const auto refresh = qScopeGuard([this] { Refresh(); });
    const std::filesystem::path file(chosen->toStdString());
    const BusyCursor busy;
    try {
        RunLong(this, QStringLiteral("Загрузка таблицы…"),
                [&](const Progress& progress) { LoadTable(ws_, method_, file, progress); });
    } catch (const Cancelled&) {}
}

QGroupBox* SettingsWindow::AddFileGroup(QWidget* parent, QRect place, const char* labelName) {
    auto* group = new QGroupBox(QStringLiteral("Файл кодировки:"), parent);
    group->setObjectName(QStringLiteral("GroupBox6"));
    group->setAccessibleName(QStringLiteral("Файл кодировки"));
    SetTextColour(group, Qt::white);
    group->setGeometry(place);
    edit1_ = new QLineEdit(ToQt(ws_.TableName(method_)), group);
    edit1_->setObjectName(QStringLiteral("Edit1"));
    edit1_->setAccessibleName(QStringLiteral("Файл кодировки"));
    edit1_->setReadOnly(true);
    UseWhitePaper(edit1_, Qt::black);
    const int top = 20;
    edit1_->setGeometry(8, top, std::max(40, place.width() - 8 - 40), 21);
    auto* ext = new QLabel(kTableSuffix, group);
    ext->setObjectName(QLatin1String(labelName));
    SetTextColour(ext, Qt::white);
    ext->setGeometry(edit1_->geometry().right() + 4, top, 32, 21);
    return group;
}

QPushButton* SettingsWindow::AddButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                                       std::function<void()> handler) {
    // Return in a cell must not press it (see keyPressEvent).
    QPushButton* b = MakeButton(parent, name, caption, place, kNavy);
    connect(b, &QPushButton::clicked, this, [this, handler] { Guarded(this, handler); });
    return b;
}

void SettingsWindow::AddFileButtons(QWidget* parent, const ButtonPlace& save, const ButtonPlace& load,
                                    const ButtonPlace& exit) {
    QStyle* s = style();
    AddButton(parent, save.name, save.caption, save.place, [this] {
        SaveTableFile();
    })->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    AddButton(parent, load.name, load.caption, load.place, [this] {
        LoadTableFile();
    })->setIcon(s->standardIcon(QStyle::SP_DialogOpenButton));
    AddButton(parent, exit.name, exit.caption, exit.place, [this] {
        close();
    })->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
}

QString SettingsWindow::PlainName(char c) {
    // Signs by their names: many screen reader settings say nothing for a bare "!".
    static const std::pair<char, const char*> kSigns[] = {
        {' ', "пробел"},
        {'!', "восклицательный знак"},
        {'"', "кавычка"},
        {'#', "решётка"},
        {'$', "доллар"},
        {'%', "процент"},
        {'&', "амперсанд"},
        {'\'', "апостроф"},
        {'(', "открывающая скобка"},
        {')', "закрывающая скобка"},
        {'*', "звёздочка"},
        {'+', "плюс"},
        {',', "запятая"},
        {'-', "дефис"},
        {'.', "точка"},
        {'/', "косая черта"},
        {':', "двоеточие"},
        {';', "точка с запятой"},
        {'<', "меньше"},
        {'=', "равно"},
        {'>', "больше"},
        {'?', "вопросительный знак"},
        {'@', "собака"},
        {'[', "открывающая квадратная скобка"},
        {'\\', "обратная косая черта"},
        {']', "закрывающая квадратная скобка"},
        {'^', "циркумфлекс"},
        {'_', "подчёркивание"},
        {'`', "обратный апостроф"},
        {'{', "открывающая фигурная скобка"},
        {'|', "вертикальная черта"},
        {'}', "закрывающая фигурная скобка"},
        {'~', "тильда"},
        {'\xB9', "знак номера"},
    };
    for (const auto& [sign, name] : kSigns)
        if (sign == c) return QString::fromUtf8(name);
    return ToQt(std::string_view(&c, 1));
}

void SettingsWindow::keyPressEvent(QKeyEvent* e) {
    if (!PressFocusedButton(this, e)) QDialog::keyPressEvent(e);
}

QLabel* SettingsWindow::MakeCellLabel(QWidget* parent, int number, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("StaticText%1").arg(number));
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    SetTextColour(label, Qt::white);
    return label;
}

QLineEdit* SettingsWindow::MakeCell(QWidget* parent, int number, int maxLength, const QString& accessible,
                                    std::function<void(const QString&)> onEdited) {
    auto* cell = new CellEdit(parent);
    SetUpCell(cell, number, maxLength, accessible, std::move(onEdited));
    return cell;
}

void SettingsWindow::SetUpCell(QLineEdit* cell, int number, int maxLength, const QString& accessible,
                               std::function<void(const QString&)> onEdited) {
    cell->setObjectName(QStringLiteral("MaskEdit%1").arg(number));
    cell->setMaxLength(maxLength);
    cell->installEventFilter(this);
    cells_.push_back(cell);
    cell->setAccessibleName(accessible);
    UseWhitePaper(cell, Qt::black);
    // The cell's text as it stands once the change is done: an edit of the book's
    // digit places completes itself inside the change.
    connect(cell, &QLineEdit::textChanged, cell, [this, cell, onEdited] {
        if (!showing_) onEdited(cell->text());
    });
}

bool SettingsWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* cell = qobject_cast<QLineEdit*>(watched);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!cell || key->modifiers() & ~Qt::KeypadModifier) return QDialog::eventFilter(watched, event);
    // Left and right move the cursor inside the text first, and leave the cell at
    // its edge; up and down always leave it.
    const int k = key->key();
    const bool leaves = k == Qt::Key_Up || k == Qt::Key_Down ||
                        (k == Qt::Key_Left && cell->cursorPosition() == 0 && !cell->hasSelectedText()) ||
                        (k == Qt::Key_Right && cell->cursorPosition() == cell->text().size());
    if (!leaves) return QDialog::eventFilter(watched, event);
    if (QLineEdit* next = Neighbour(cell, k)) next->setFocus(Qt::TabFocusReason);
    return true;
}

QLineEdit* SettingsWindow::Neighbour(QLineEdit* from, int key) const {
    const QPoint at = from->mapTo(this, from->rect().center());
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = key == Qt::Key_Right || key == Qt::Key_Down ? 1 : -1;
    QLineEdit* best = nullptr;
    int bestDistance = 0;
    for (QLineEdit* cell : cells_) {
        if (cell == from || !cell->isEnabled() || cell->isHidden()) continue;
        const QPoint c = cell->mapTo(this, cell->rect().center());
        // On the same row (or column) means overlapping it, not merely near it.
        const int along = across ? c.x() - at.x() : c.y() - at.y();
        const int aside = across ? std::abs(c.y() - at.y()) : std::abs(c.x() - at.x());
        if (along * sign <= 0 || aside > (across ? from->height() : from->width()) / 2) continue;
        if (!best || along * sign < bestDistance) {
            best = cell;
            bestDistance = along * sign;
        }
    }
    return best;
}

void SettingsWindow::ShowCell(QLineEdit* cell, const std::string& text) {
    const QString shown = ToQt(text);
    if (cell->text() != shown) cell->setText(shown);
}

void SettingsWindow::ShowCell(DigitPlacesEdit* cell, const std::string& held) { cell->ShowHeld(ToQt(held)); }

}  // namespace zolvar::ui
