// TAnaliz: what the encoder window's «Анализ» opens. Bars and a table of how often
// the characters stand in the source and result panes beside their share in Russian,
// the index of coincidence of each, and «Взломать», which breaks the source pane
// for the method chosen, shows the text and key found and offers the table to
// the method's settings window.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "analysis/attacks.h"
#include "core/base_alphabet.h"
#include "model/workspace.h"
#include "ui/frequency_bars.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace zolvar::ui {

class TAnaliz : public QDialog {
    Q_OBJECT
public:
    // loaded is told the method whose table «Загрузить таблицу» put into force, so
    // its settings window shows it; chosen, the method «Определить» named, so the
    // encoder window's list shows it.
    TAnaliz(Workspace& ws, std::function<void(Method)> loaded, std::function<void(Method)> chosen = {},
            QWidget* parent = nullptr);

    // Shows the window modally over the panes' texts (code page 1251) and the
    // method chosen (none: «Взломать» says so).
    void ShowFor(const std::string& source, const std::string& result, const MethodInfo* method);

    // «Взломать»: the source text broken for the method, off the window's thread.
    void Break();
    // «Определить»: which method could have made the source text. The methods,
    // ranked with their evidence, go into the text pane; a method named becomes the
    // one «Взломать» breaks for.
    void IdentifyMethod();
    // «Загрузить таблицу»: the table found written as a table file into the working
    // folder and loaded into the method's settings window, as «Загрузить» loads.
    void LoadFoundTable();

    QLabel* Coincidence() const { return coincidence_; }
    QLabel* Found() const { return found_; }
    QPlainTextEdit* FoundText() const { return text_; }
    FrequencyBars* Bars() const { return bars_; }
    QTableWidget* Table() const { return table_; }
    QLineEdit* Crib() const { return crib_; }
    // The table in force beside the text found (see FoundTableRows).
    QTableWidget* KeyTable() const { return key_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A correction by hand at a place of the text found (see Correct), and its undo.
    void CorrectAt(std::size_t place, const QString& right);
    void UndoCorrection();
    void ShowRecovery(Recovery r, const std::vector<std::size_t>& corrected, std::size_t caret);
    // What was found, its text, marks, table and undo, gone.
    void ForgetFound();
    void ShowFoundTable();
    // Selects the table's row that the character at the caret reads by.
    void FollowCaret();

    Workspace& ws_;
    std::function<void(Method)> loaded_;
    std::function<void(Method)> chosen_;
    std::string source_;
    const MethodInfo* method_ = nullptr;
    std::optional<Recovery> recovery_;
    std::vector<Recovery> undo_;  // the recoveries before each correction by hand

    FrequencyBars* bars_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* coincidence_ = nullptr;
    QLabel* method_label_ = nullptr;
    QLabel* found_ = nullptr;
    QPlainTextEdit* text_ = nullptr;
    QTableWidget* key_ = nullptr;
    QPushButton* break_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* identify_ = nullptr;
    QLineEdit* crib_ = nullptr;
};

}  // namespace zolvar::ui
