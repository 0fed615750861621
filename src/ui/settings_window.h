// What every settings window shares: a fixed black dialog over one table of
// the workspace, shown modally from the encoder window and only hidden when
// closed; the "Файл кодировки:" group; the save, load and exit buttons; the cell and
// label widgets and the showing of a row of cells; and the save and load commands.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "model/translate.h"
#include "model/workspace.h"

class QGroupBox;
class QPushButton;

namespace zolvar::ui {

class DigitPlacesEdit;

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(Workspace& ws, Method method, const QString& title, QSize client, QWidget* parent = nullptr);

    Method method() const { return method_; }
    Workspace& workspace() { return ws_; }

    // Shows the model (cells, labels, table name) in the widgets again, after
    // something outside the window changed it: "Вход", a ciphertext file opened.
    virtual void Refresh();

    // The menu entry's command: restore if minimised, then show modally.
    void ShowModal();

    // "Сохранить": a new stamped name in Edit1, the Set, the table file written into
    // the working folder. A file that cannot be written is reported by the error box.
    void SaveTableFile();
    // "Загрузить": the file-open dialog ("*.sfr"); the chosen file into the cells,
    // its name into Edit1, the Set. A cancelled dialog changes nothing; a file that
    // cannot be read is reported and changes nothing.
    void LoadTableFile();

    QLineEdit* Edit1() const { return edit1_; }

signals:
    // A «Сохранить» wrote the table file `file` (its name in the working folder).
    void TableSaved(const QString& file);

protected:
    // The group box "Файл кодировки:" at the given place, holding Edit1 (read-only,
    // the table name, accessible name "Файл кодировки") and, right of it, the label
    // ".sfr" named labelName.
    QGroupBox* AddFileGroup(QWidget* parent, QRect place, const char* labelName = "Label1");

    // A push button with a picture, its caption as accessible name, running handler
    // inside the general error handler.
    QPushButton* AddButton(QWidget* parent, const char* name, const QString& caption, QRect place,
                           std::function<void()> handler);

    // One button of a window: its control name, its caption and its place in its group.
    struct ButtonPlace {
        const char* name;
        QString caption;
        QRect place;
    };
    // The buttons every settings window has, made in this order inside parent, each
    // with its picture: save (SaveTableFile), load (LoadTableFile) and the way out, which
    // only closes the window.
    void AddFileButtons(QWidget* parent, const ButtonPlace& save, const ButtonPlace& load, const ButtonPlace& exit);

    // A cell's label: bold white on a sunken frame, centred.
    static QLabel* MakeCellLabel(QWidget* parent, int number, const QString& text);
    // A cell: a one-line edit named MaskEdit<number> that marks the blanks it holds
    // and takes only what code page 1251 can hold, at most maxLength characters, its
    // accessible name what the cell stands for. Every change of its text goes to
    // onEdited at once (the model), whoever made it (typing, a paste, an assistive
    // tool), except the window's own showing of the model; nothing reaches the
    // store until a Set.
    QLineEdit* MakeCell(QWidget* parent, int number, int maxLength, const QString& accessible,
                        std::function<void(const QString&)> onEdited);
    // Makes cell, an edit of a kind of its own (the book's digit places), a cell as
    // MakeCell makes one.
    void SetUpCell(QLineEdit* cell, int number, int maxLength, const QString& accessible,
                   std::function<void(const QString&)> onEdited);

    // While the returned guard lives, the window is putting the model into its
    // widgets: what the cells then change to is not an edit.
    [[nodiscard]] QScopedValueRollback<bool> ShowingModel() { return QScopedValueRollback<bool>(showing_, true); }

    // Shows a row of cells from its cells model. A cell that already shows its text
    // is left alone, so the one being typed in keeps its cursor and its undo.
    template <typename Edit, std::size_t N>
    void ShowRow(const std::array<Edit*, N>& widgets, const std::array<std::string, N>& cells) {
        const auto showing = ShowingModel();
        for (std::size_t k = 0; k < N; ++k) ShowCell(widgets[k], cells[k]);
    }

    // The window opens with the keyboard in its first cell, not in the read-only
    // file name above it.
    static void OpenAt(QWidget* firstCell) { firstCell->setFocus(Qt::OtherFocusReason); }

    // Puts the cells of the model into the widgets; each window knows its own cells.
    virtual void ShowCells() {}

    // What a cell stands for, as a screen reader says it: the plain character (the
    // space by its name).
    static QString PlainName(char c);

    // Return presses only a button that has the focus: in a cell it would otherwise
    // press the window's first button (turn the table, save a file) and drop what
    // was typed.
    void keyPressEvent(QKeyEvent* e) override;
    // The arrow keys move between the cells of a grid (see MoveFrom).
    bool eventFilter(QObject* watched, QEvent* event) override;

    Workspace& ws_;

private:
    static void ShowCell(QLineEdit* cell, const std::string& text);
    static void ShowCell(DigitPlacesEdit* cell, const std::string& held);

    // The cell next to from in the arrow key's direction, along its row or column;
    // null at the grid's edge.
    QLineEdit* Neighbour(QLineEdit* from, int key) const;

    Method method_;
    QLineEdit* edit1_ = nullptr;
    std::vector<QLineEdit*> cells_;
    bool showing_ = false;
};

}  // namespace zolvar::ui
