// The encoder window's commands on files and text: «Перевод », «Файл», «Сохранить в»
// and «Справка», and what they report. The window itself is built in
// encoder_window.cpp.
#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>

#include "core/messages.h"
#include "core/text.h"
#include "files/ciphertext.h"
#include "model/translate.h"
#include "ui/analysis_window.h"
#include "ui/busy_cursor.h"
#include "ui/encoder_window.h"
#include "ui/file_filters.h"
#include "ui/guard.h"
#include "ui/help.h"
#include "ui/long_work.h"
#include "ui/qt_text.h"
#include "ui/seams.h"
#include "ui/settings_window.h"
#include "ui/working_folder.h"

namespace zolvar::ui {
namespace {

// The share of a translate's or an open's progress bar the ciphering or reading
// takes; filling the pane, the slower part of a large text, takes the rest.
constexpr double kCipherShare = 0.3;
// The share reading a large pane takes, before the work.
constexpr double kReadShare = 0.1;

// The lines of a pane as a translate takes them: the piece after a last line break
// is none.
std::size_t PaneLines(const QPlainTextEdit* pane) {
    const QTextDocument* doc = pane->document();
    if (doc->isEmpty()) return 0;
    const auto blocks = static_cast<std::size_t>(doc->blockCount());
    return doc->lastBlock().length() <= 1 ? blocks - 1 : blocks;
}

// Puts the direction buttons back as they were, neither checked included, which
// an exclusive group would refuse.
void RestoreDirection(QRadioButton* into, QRadioButton* outOf, bool intoChecked, bool outOfChecked) {
    QButtonGroup* group = into->group();
    group->setExclusive(false);
    into->setChecked(intoChecked);
    outOf->setChecked(outOfChecked);
    group->setExclusive(true);
}

}  // namespace

void TFmKodir::TranslateSource() {
    const BusyCursor busy;
    memo2_->clear();
    ShowLosses({}, {}, false);
    if (!into_->isChecked() && !outOf_->isChecked()) return;
    const Direction direction = into_->isChecked() ? Direction::Into : Direction::OutOf;
    Losses converted;
    const std::string methodText = FromQt(combo_->currentText());
    const MethodInfo* chosen = MethodByEntry(TrimView(methodText));
    // Typography only UTF-8 has turns plain on the way in: a change, said, where
    // characters come back as they stand.
    const bool asItStands = direction == Direction::OutOf || (chosen && !chosen->HasTable());
    // Off the window's thread, the conversion included: the window repaints, and a
    // long one can be cancelled, keeping the lines done as a failing line keeps
    // those before it, whether they are still ciphered or already filling the pane.
    TranslateResult result;
    LongWork work(this, QStringLiteral("Перевод…"));
    // The pane is read inside the long work too, so the dialog shows, and «Отмена»
    // answers, from the first half second of a large pane.
    const std::optional<QString> read = work.Read(memo1_, kReadShare);
    if (!read) return ShowCancelled(0, PaneLines(memo1_));
    const QString& shown = *read;
    work.Run(
        [&](const Progress& progress) {
            const std::string source = FromQtText(shown, converted, asItStands);
            result = Translate(ws_.tables, methodText, direction, source, progress);
        },
        kCipherShare);
    // The pane filled with every line the command produced, then the failure, if a
    // line failed, for the error box; the lines before it stay.
    resultOrigin_.reset();
    if (result.lines) {
        const std::string_view kept = std::string_view(result.text).substr(0, work.Fill(memo2_, result.text));
        ShowLosses(converted, result.lost, result.leftOut);
        if (chosen) resultOrigin_ = OriginOf(ws_, chosen->method, direction, kept);
    }
    if (work.Cancelled())
        ShowCancelled(memo2_->document()->isEmpty() ? 0 : static_cast<std::size_t>(memo2_->document()->blockCount()),
                      PaneLines(memo1_));
    if (result.failure && !work.Cancelled()) throw *result.failure;
}

void TFmKodir::ShowHelp() {
    // Offline and without a browser too: the same page in a window of our own.
    Desktop::Open(HelpAddress(), [window = QPointer<TFmKodir>(this)] {
        if (window) ShowHelpWindow(window);
    });
}

void TFmKodir::ShowAnalysis() {
    if (!analiz_)
        analiz_ = new TAnaliz(
            ws_,
            [this](Method method) {
                if (SettingsWindow* w = SettingsOf(method)) w->Refresh();
            },
            [this](Method method) { combo_->setEditText(ToQt(InfoOf(method).entry)); }, this);
    const MethodInfo* method = MethodByEntry(TrimView(FromQt(combo_->currentText())));
    analiz_->ShowFor(FromQt(ReadPane(memo1_)), FromQt(ReadPane(memo2_)), method);
}

SettingsWindow* TFmKodir::SettingsOf(Method method) const {
    for (SettingsWindow* w : settings_)
        if (w->method() == method) return w;
    return nullptr;
}

void TFmKodir::SaveResult() {
    const Method* method = nullptr;
    const MethodInfo* info = MethodByEntry(TrimView(FromQt(combo_->currentText())));
    if (info) method = &info->method;
    // The method's settings window shows what the save did to its name and table,
    // however far the save got.
    SettingsWindow* const shown = method ? SettingsOf(*method) : nullptr;
    const auto refresh = qScopeGuard([shown] {
        if (shown) shown->Refresh();
    });
    // Checked as typed: a character code page 1251 cannot hold would become '?'.
    CheckBaseName(edit2_->text().toStdString());
    if (partial_ && !MessageBox::Ask(this, ToQt(messages::SavePartialResult(partial_->first, partial_->second))))
        return;
    const BusyCursor busy;
    LongWork work(this, QStringLiteral("Сохранение…"));
    // Read inside the long work, so a large pane shows the dialog from the start.
    const std::optional<QString> read = work.Read(memo2_, kReadShare);
    if (!read) return;
    const std::string text = FromQt(*read);
    // A ciphertext file must reopen to the text it was saved from.
    if (resultOrigin_ && method && WouldNotReopen(ws_, *resultOrigin_, *method, text))
        throw messages::ResultWouldNotReopen();
    const std::string base = FromQt(edit2_->text()), methodText = FromQt(combo_->currentText());
    const std::filesystem::path folder = WorkingFolder();
    // Off the window's thread; cancelled, it leaves no ciphertext file.
    std::filesystem::path saved;
    try {
        work.Run(
            [&](const Progress& progress) { saved = SaveCiphertext(ws_, base, methodText, text, folder, progress); });
    } catch (const Cancelled&) {
        return;
    }
    ShowStatus(ToQt(messages::SavedTo(saved.filename())));
}

void TFmKodir::ChooseCiphertext() {
    const auto chosen = FileDialog::GetOpenFileName(this, kCiphertextFilter);
    if (chosen) OpenCiphertextFile(*chosen);
}

void TFmKodir::OpenCiphertextFile(const QString& path) {
    const BusyCursor busy;
    // What the open changes, to put back when it is cancelled.
    const QString shownBefore = edit1_->text(), methodBefore = combo_->currentText();
    const bool intoBefore = into_->isChecked(), outOfBefore = outOf_->isChecked();
    const Workspace wsBefore = ws_;
    edit1_->setText(path);
    CiphertextOpened opened;
    LongWork work(this, QStringLiteral("Открытие файла…"));
    {
        // The settings windows show whatever the open put into force, however far it got.
        const auto refresh = qScopeGuard([this] {
            for (SettingsWindow* w : settings_) w->Refresh();
        });
        try {
            // Off the window's thread; cancelled, it changes nothing.
            const std::filesystem::path file(path.toStdString());
            const std::filesystem::path folder = WorkingFolder();
            work.Run([&](const Progress& progress) { opened = OpenCiphertext(ws_, file, folder, progress); },
                     kCipherShare);
        } catch (const Cancelled&) {
            edit1_->setText(shownBefore);
            return;
        } catch (const Notice&) {
            // A file that could not be opened is not shown as the open one.
            edit1_->clear();
            throw;
        }
        if (opened.method) {
            combo_->setEditText(ToQt(InfoOf(*opened.method).entry));
            outOf_->setChecked(true);
        }
        // Cancelled while the pane fills, the open is undone whole: the pane, the
        // method, the direction and the table in force are as they were.
        if (!work.FillWhole(memo1_, opened.text)) {
            ws_ = wsBefore;
            edit1_->setText(shownBefore);
            combo_->setEditText(methodBefore);
            RestoreDirection(into_, outOf_, intoBefore, outOfBefore);
            return;
        }
    }
    // What deciphering this text would lose, said now, before the user relies on it.
    Losses lost;
    if (opened.method) FindLosses(opened.text, UncarriedBytes(ws_.tables, *opened.method, Direction::OutOf), 1, lost);
    ShowLosses({}, lost, false);
}

// A cancelled translate leaves the lines done in the pane: the status bar says so,
// before any losses, and «Сохранить в» will ask.
void TFmKodir::ShowCancelled(std::size_t done, std::size_t sourceLines) {
    partial_.emplace(done, sourceLines);
    const QString losses = status_->text();
    QString text = ToQt(messages::TranslateCancelled(done, sourceLines));
    if (!losses.isEmpty()) text += QStringLiteral("; ") + losses;
    ShowStatus(text);
}

void TFmKodir::ShowStatus(const QString& text) {
    status_->setText(text);
    status_->setAccessibleName(text);
}

void TFmKodir::ShowLosses(const Losses& converted, const Losses& ciphered, bool leftOut) {
    // Characters the code page lacks become '?': replaced, whatever the cipher does.
    Losses replaced = converted;
    if (!leftOut) replaced.Merge(ciphered);
    ShowStatus(QString::fromStdString(messages::LossNotice(replaced, leftOut ? ciphered : Losses())));
}

void TFmKodir::OpenFromOutside(const QString& path) {
    Guarded(this, [this, path] {
        FollowFolderOf(path);
        OpenCiphertextFile(QFileInfo(path).absoluteFilePath());
    });
}

}  // namespace zolvar::ui
