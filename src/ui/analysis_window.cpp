#include "ui/analysis_window.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>
#include <QTableWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <atomic>
#include <mutex>
#include <utility>

#include "analysis/correction.h"
#include "analysis/frequencies.h"
#include "analysis/identify.h"
#include "analysis/language_model.h"
#include "core/messages.h"
#include "files/table_file.h"
#include "model/table_name.h"
#include "ui/frame.h"
#include "ui/guard.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/russian_numbers.h"
#include "ui/working_folder.h"

namespace zolvar::ui {

namespace {

// Where things lie in the window: the bars across the top, the break and the
// table of figures side by side under them.
constexpr QSize kClient(1000, 640);
constexpr QRect kBarsGroup(8, 8, 984, 318);
constexpr QRect kBars(8, 18, 968, 250);
constexpr QRect kKey(8, 270, 968, 20);
constexpr QRect kCoincidence(8, 292, 968, 20);
constexpr QRect kFoundGroup(8, 334, 600, 246);
constexpr QRect kMethod(8, 18, 584, 20);
constexpr QRect kFound(8, 40, 584, 20);
constexpr QRect kText(8, 64, 396, 174);
constexpr QRect kKeyTable(412, 64, 180, 174);
constexpr QRect kTableGroup(616, 334, 376, 246);
constexpr QRect kTable(8, 18, 360, 220);
constexpr int kButtonTop = 592;

// Every label of the window shows its text through this, so what a screen reader
// is told of it is always what it shows. An empty label is hidden: a reader would
// otherwise name it by its group's title.
void ShowText(QLabel* label, const QString& text) {
    label->setText(text);
    label->setAccessibleName(text);
    label->setHidden(text.isEmpty());
}

QLabel* MakeLabel(QWidget* parent, const char* name, QRect place) {
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(place);
    SetTextColour(label, Qt::white);
    return label;
}

// A read-only table of rows to walk, not to edit: one row selected at a time, Tab
// leaving it, on white paper like the panes.
QTableWidget* MakeTable(QWidget* parent, const char* name, const QString& accessibleName, QRect place, int rows,
                        const QStringList& headers) {
    auto* table = new QTableWidget(rows, static_cast<int>(headers.size()), parent);
    table->setObjectName(QLatin1String(name));
    table->setAccessibleName(accessibleName);
    table->setGeometry(place);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setTabKeyNavigation(false);
    UseWhitePaper(table, Qt::black);
    UsePlainPalette(table->horizontalHeader());
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    return table;
}

// A cell of such a table: selectable, never editable.
QTableWidgetItem* MakeCell(const QString& text = {}) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QGroupBox* MakeGroup(QWidget* parent, const char* name, const QString& title, QRect place) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(QLatin1String(name));
    group->setGeometry(place);
    SetTextColour(group, Qt::white);
    return group;
}

// A character as a label or a table cell names it: the space as «пробел».
QString CharacterName(char c) { return c == ' ' ? QStringLiteral("пробел") : ToQt(std::string(1, c)); }

// The characters in doubt as the label names them: each as found, then as a
// close reading had it, «з/к, м/г»; the space as «пробел».
QString DoubtsText(const std::vector<Doubt>& doubts) {
    QStringList pairs;
    for (const Doubt& d : doubts) pairs << CharacterName(d.found) + QLatin1Char('/') + CharacterName(d.rival);
    return pairs.join(QStringLiteral(", "));
}

// Every place of the found text holding a character in doubt, on a yellow ground.
// The characters in doubt on a yellow ground, and the places a correction by
// hand changed on a green one.
void MarkDoubts(QPlainTextEdit* text, const std::vector<Doubt>& doubts,
                const std::vector<std::size_t>& corrected = {}) {
    QList<QTextEdit::ExtraSelection> marks;
    if (!doubts.empty()) {
        QString doubtful;
        for (const Doubt& d : doubts) doubtful += ToQt(std::string(1, d.found));
        const QString shown = text->toPlainText();
        QTextCharFormat format;
        format.setBackground(QColor(255, 230, 100));
        for (int i = 0; i < shown.size(); ++i) {
            if (!doubtful.contains(shown[i])) continue;
            QTextCursor place(text->document());
            place.setPosition(i);
            place.setPosition(i + 1, QTextCursor::KeepAnchor);
            marks.append({place, format});
        }
    }
    QTextCharFormat mended;
    mended.setBackground(QColor(150, 230, 150));
    for (const std::size_t i : corrected) {
        QTextCursor place(text->document());
        place.setPosition(static_cast<int>(i));
        place.setPosition(static_cast<int>(i) + 1, QTextCursor::KeepAnchor);
        marks.append({place, mended});
    }
    text->setExtraSelections(marks);
}

}  // namespace

TAnaliz::TAnaliz(Workspace& ws, std::function<void(Method)> loaded, std::function<void(Method)> chosen, QWidget* parent)
    : QDialog(parent), ws_(ws), loaded_(std::move(loaded)), chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("Analiz"));
    setWindowTitle(QStringLiteral("Анализ"));
    MakeFixedWindow(this, kClient);

    auto* barsGroup = MakeGroup(this, "GroupBox1", QStringLiteral("Частоты знаков"), kBarsGroup);
    bars_ = new FrequencyBars(barsGroup);
    bars_->setGeometry(kBars);
    ShowText(MakeLabel(barsGroup, "Label4", kKey),
             QStringLiteral("Первый столбец — пробел, «др.» — все прочие знаки вместе: латиница, цифры, "
                            "знаки препинания, №. Числа столбца — в его подсказке и в таблице справа внизу"));
    coincidence_ = MakeLabel(barsGroup, "Label1", kCoincidence);

    auto* foundGroup = MakeGroup(this, "GroupBox2", QStringLiteral("Взлом"), kFoundGroup);
    method_label_ = MakeLabel(foundGroup, "Label2", kMethod);
    found_ = MakeLabel(foundGroup, "Label3", kFound);
    text_ = new QPlainTextEdit(foundGroup);
    text_->setObjectName(QStringLiteral("Memo1"));
    text_->setGeometry(kText);
    text_->setReadOnly(true);
    text_->setAccessibleName(QStringLiteral("Найденный текст"));
    // Read-only, but with a caret the keyboard moves, so the text can be walked
    // line by line and a screen reader follows it.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // A character typed over the caret corrects the text found; Ctrl+Z undoes it.
    text_->installEventFilter(this);
    UseWhitePaper(text_, Qt::black);
    // Beside the text, the table in force: it follows every correction, and the
    // row of the character at the caret is selected.
    key_ = MakeTable(foundGroup, "KeyTable", QStringLiteral("Найденная таблица"), kKeyTable, 0,
                     {QStringLiteral("Знак"), QStringLiteral("Код")});
    key_->setSelectionBehavior(QAbstractItemView::SelectRows);
    key_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    key_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] { FollowCaret(); });
    ShowFoundTable();

    auto* tableGroup = MakeGroup(this, "GroupBox3", QStringLiteral("Частоты по знакам"), kTableGroup);
    table_ = MakeTable(
        tableGroup, "FrequencyTable", QStringLiteral("Частоты по знакам"), kTable, FrequencyBars::kShown,
        {QStringLiteral("Знак"), QStringLiteral("Исходный"), QStringLiteral("Результат"), QStringLiteral("Русский")});
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < FrequencyBars::kShown; ++row)
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = MakeCell();
            item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(row, column, item);
        }

    break_ = MakeButton(this, "BitBtn1", QStringLiteral("Взломать"), {8, kButtonTop, 121, 37}, QColor(),
                        QStyle::SP_MediaPlay);
    load_ = MakeButton(this, "BitBtn2", QStringLiteral("Загрузить таблицу"), {136, kButtonTop, 161, 37}, QColor(),
                       QStyle::SP_DialogOpenButton);
    identify_ = MakeButton(this, "BitBtn4", QStringLiteral("Определить"), {304, kButtonTop, 131, 37}, QColor(),
                           QStyle::SP_FileDialogContentsView);
    // What the user knows of the plain text, laid where it fits by «Взломать».
    auto* cribLabel = new QLabel(QStringLiteral("&Известный текст:"), this);
    cribLabel->setObjectName(QStringLiteral("Label5"));
    SetTextColour(cribLabel, Qt::white);
    cribLabel->setGeometry(446, kButtonTop + 9, 116, 20);
    crib_ = new QLineEdit(this);
    crib_->setObjectName(QStringLiteral("Edit1"));
    crib_->setGeometry(566, kButtonTop + 7, 330, 24);
    crib_->setAccessibleName(QStringLiteral("Известный текст"));
    crib_->setToolTip(
        QStringLiteral("Кусок открытого текста, который точно есть в шифровке: «Взломать» приложит "
                       "его туда, где он подходит"));
    cribLabel->setBuddy(crib_);
    cribLabel->setAccessibleName(QStringLiteral("Известный текст:"));
    auto* leave = MakeButton(this, "BitBtn3", QStringLiteral("Выйти"), {kClient.width() - 89, kButtonTop, 81, 37},
                             QColor(), QStyle::SP_DialogCloseButton);
    load_->setEnabled(false);
    connect(break_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Break(); }); });
    connect(load_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { LoadFoundTable(); }); });
    connect(identify_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { IdentifyMethod(); }); });
    connect(leave, &QPushButton::clicked, this, &QDialog::close);
}

void TAnaliz::ShowFor(const std::string& source, const std::string& result, const MethodInfo* method) {
    source_ = source;
    method_ = method;
    ForgetFound();
    bars_->Show(AlphabetShares(source), AlphabetShares(result));
    for (int row = 0; row < FrequencyBars::kShown; ++row) {
        const FrequencyBars::Figures& f = bars_->FiguresOf(row);
        const double shares[] = {f.source, f.result, f.russian};
        table_->item(row, 0)->setText(FrequencyBars::Name(row));
        for (int k = 0; k < 3; ++k) table_->item(row, k + 1)->setText(RussianPercent(shares[k], 1));
    }
    // A pane of fewer than two characters has no index: a dash says so.
    const auto index = [](const std::string& text) {
        const Frequencies f = CountCharacters(text);
        return f.total < 2 ? QStringLiteral("—") : RussianDecimal(IndexOfCoincidence(f), 4);
    };
    ShowText(coincidence_,
             QStringLiteral("Индекс совпадений: исходный текст %1, результат %2, русский текст %3")
                 .arg(index(source), index(result), RussianDecimal(LanguageModel::Russian().IndexOfCoincidence(), 4)));
    ShowText(method_label_,
             method ? QStringLiteral("Метод: %1").arg(ToQt(method->entry)) : QStringLiteral("Метод не выбран"));
    ShowText(found_, QString());
    if (isMinimized()) showNormal();
    exec();
}

void TAnaliz::IdentifyMethod() {
    if (source_.empty()) throw messages::NothingToBreak();
    const Identification id = Identify(source_);
    QStringList ranking;
    for (const Fit& f : id.ranking)
        ranking << QStringLiteral("%1 — %2: %3")
                       .arg(ToQt(InfoOf(f.method).entry), RussianPercent(f.likeness, 0), QString::fromUtf8(f.evidence));
    ForgetFound();
    text_->setPlainText(ranking.join(QLatin1Char('\n')));
    const MethodInfo& first = InfoOf(id.ranking.front().method);
    switch (id.unnamed) {
        case Unnamed::No:
            method_ = &first;
            ShowText(method_label_, QStringLiteral("Метод: %1").arg(ToQt(first.entry)));
            ShowText(found_, QStringLiteral("Определён: %1").arg(ToQt(first.entry)));
            if (chosen_) chosen_(first.method);
            return;
        case Unnamed::TooShort:
            ShowText(
                found_,
                QStringLiteral("Не определён: слишком коротко, нужно не меньше %1 знаков").arg(kShortestToIdentify));
            return;
        case Unnamed::TwoAlike:
            ShowText(found_, QStringLiteral("Не определён: слишком коротко, два метода подходят почти одинаково"));
            return;
        case Unnamed::NothingFits: ShowText(found_, QStringLiteral("Не определён: не похоже ни на один метод")); return;
    }
}

void TAnaliz::Break() {
    if (!method_) throw messages::NoMethod();
    if (source_.empty()) throw messages::NothingToBreak();
    const Method method = method_->method;
    const std::string crib = FromQt(crib_->text());
    std::optional<Recovery> found;
    // «Стоп» ends the search keeping its best; meanwhile the best text so far, told
    // from the search's thread, is shown a few times a second.
    std::atomic<bool> enough{false};
    std::mutex latest;
    std::optional<std::pair<std::string, double>> best;
    try {
        LongWork work(this, QStringLiteral("Взлом…"));
        work.AllowStop(&enough);
        work.WhileRunning([&] {
            std::optional<std::pair<std::string, double>> shown;
            {
                const std::lock_guard<std::mutex> lock(latest);
                shown.swap(best);
            }
            if (!shown) return;
            text_->setPlainText(ToQt(shown->first));
            ShowText(found_, QStringLiteral("Поиск идёт: лучшее пока — оценка %1 на знак; «Стоп» оставит его")
                                 .arg(RussianDecimal(shown->second, 2)));
        });
        work.Run([&](const Progress& progress) {
            found = Crack(method, source_,
                          {.seconds = CrackSeconds(method),
                           .seed = 1,
                           .progress = progress,
                           .crib = crib,
                           .enough = &enough,
                           .onBest = [&](const std::string& text, double score) {
                               const std::lock_guard<std::mutex> lock(latest);
                               best.emplace(text, score);
                           }});
        });
    } catch (const Cancelled&) {
        // Nothing found stands: an earlier result is no longer what the label
        // describes, so its text and table go too.
        ForgetFound();
        ShowText(found_, QStringLiteral("Взлом отменён"));
        return;
    }
    // A search «Стоп» ended keeps its best, whether or not it stands behind it.
    const bool stopped = enough.load();
    if (found->verdict != Verdict::Stands && !stopped) {
        // Nothing it could stand behind: the best reading is not shown as a result.
        ForgetFound();
        ShowText(found_, found->verdict == Verdict::NotRussian
                             ? QStringLiteral("Не удалось: найденный текст не читается как русский")
                             : QStringLiteral("Не удалось: далёкие друг от друга прочтения оцениваются одинаково, "
                                              "нужно больше шифротекста (уверенность %1)")
                                   .arg(RussianPercent(found->sureness, 0)));
        return;
    }
    undo_.clear();
    QString said = QStringLiteral("%1Уверенность %2")
                       .arg(stopped ? QStringLiteral("Остановлено, поиск не закончен. ") : QString(),
                            RussianPercent(found->sureness, 0));
    if (const auto key = FoundDateKey(*found))
        said = QStringLiteral("Ключ %1%2, ")
                   .arg(ToQt(key->digits), key->date.empty() ? QString() : " (" + ToQt(key->date) + ")") +
               said.toLower();
    if (!found->doubts.empty()) said += QStringLiteral("; не уверен: ") + DoubtsText(found->doubts);
    ShowText(found_, said);
    ShowRecovery(std::move(*found), {}, 0);
    load_->setEnabled(method_->HasTable());
}

bool TAnaliz::eventFilter(QObject* watched, QEvent* event) {
    if (watched != text_ || event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo)) {
        Guarded(this, [this] { UndoCorrection(); });
        return true;
    }
    const QString typed = key->text();
    if (!recovery_ || typed.size() != 1 || !typed[0].isPrint() ||
        (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return QDialog::eventFilter(watched, event);
    Guarded(this, [&] { CorrectAt(static_cast<std::size_t>(text_->textCursor().position()), typed); });
    return true;
}

void TAnaliz::CorrectAt(std::size_t place, const QString& right) {
    const std::string byte = FromQt(right);
    const std::optional<Correction> c = byte.size() == 1 ? Correct(*recovery_, source_, place, byte[0]) : std::nullopt;
    if (!c) {
        ShowText(found_, QStringLiteral("Так исправить нельзя: таблица метода не даёт здесь «%1»").arg(right));
        return;
    }
    const QString was = ToQt(std::string(1, recovery_->text[place]));
    undo_.push_back(*recovery_);
    ShowRecovery(c->recovery, c->changed, place);
    ShowText(found_, QStringLiteral("Исправлено: «%1» на «%2», изменено знаков: %3; Ctrl+Z — отменить")
                         .arg(was, right)
                         .arg(c->changed.size()));
}

void TAnaliz::UndoCorrection() {
    if (undo_.empty()) return;
    const int at = text_->textCursor().position();
    Recovery before = std::move(undo_.back());
    undo_.pop_back();
    ShowRecovery(std::move(before), {}, static_cast<std::size_t>(at));
    ShowText(found_, QStringLiteral("Исправление отменено"));
}

void TAnaliz::ShowRecovery(Recovery r, const std::vector<std::size_t>& corrected, std::size_t caret) {
    recovery_ = std::move(r);
    text_->setPlainText(ToQt(recovery_->text));
    QTextCursor cursor = text_->textCursor();
    cursor.setPosition(std::min(static_cast<int>(caret), static_cast<int>(text_->document()->characterCount()) - 1));
    text_->setTextCursor(cursor);
    MarkDoubts(text_, recovery_->doubts, corrected);
    ShowFoundTable();
}

void TAnaliz::ForgetFound() {
    recovery_.reset();
    undo_.clear();
    text_->clear();
    text_->setExtraSelections({});
    load_->setEnabled(false);
    ShowFoundTable();
}

void TAnaliz::ShowFoundTable() {
    const std::vector<TableRow> rows = recovery_ ? FoundTableRows(*recovery_) : std::vector<TableRow>{};
    const bool dateKey = method_ && method_->form == TableForm::DateKey;
    key_->setHorizontalHeaderLabels(dateKey ? QStringList{QStringLiteral("Место"), QStringLiteral("Цифра")}
                                            : QStringList{QStringLiteral("Знак"), QStringLiteral("Код")});
    key_->setRowCount(static_cast<int>(rows.size()));
    for (int i = 0; i < key_->rowCount(); ++i) {
        const TableRow& row = rows[static_cast<std::size_t>(i)];
        QStringList codes;
        for (const std::string& c : row.codes) codes << ToQt(c);
        const QString cells[] = {dateKey ? ToQt(row.plain) : CharacterName(row.plain.front()),
                                 codes.join(QStringLiteral("  "))};
        for (int column = 0; column < 2; ++column) key_->setItem(i, column, MakeCell(cells[column]));
        // What the caret's place is read by, as TableRowAt names it.
        key_->item(i, 0)->setData(Qt::UserRole, ToQt(row.plain));
    }
    key_->setHidden(rows.empty());
    FollowCaret();
}

void TAnaliz::FollowCaret() {
    if (!recovery_ || key_->rowCount() == 0) return;
    const std::string row = TableRowAt(*recovery_, static_cast<std::size_t>(text_->textCursor().position()));
    if (row.empty()) return;
    const QString wanted = ToQt(row);
    for (int i = 0; i < key_->rowCount(); ++i)
        if (key_->item(i, 0)->data(Qt::UserRole).toString() == wanted) {
            key_->selectRow(i);
            key_->scrollToItem(key_->item(i, 0));
            return;
        }
}

void TAnaliz::LoadFoundTable() {
    if (!recovery_ || !method_ || !method_->HasTable()) return;
    const Method method = method_->method;
    const std::vector<std::string> lines = recovery_->tableLines;
    std::string name;
    RunLong(this, QStringLiteral("Запись таблицы…"), [&](const Progress&) {
        name = ClaimTableFile(WorkingFolder(), method, lines, NewTableName(method_->code)).name;
    });
    AdoptFoundTable(ws_, method, name, lines);
    loaded_(method);
    ShowText(found_, found_->text() + QStringLiteral("; таблица %1 загружена").arg(ToQt(name)));
}

}  // namespace zolvar::ui
