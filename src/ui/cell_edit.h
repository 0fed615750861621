// CellEdit: a settings window's one-line cell. It shows a blank it holds with a
// light mark, so a cell holding a space no longer looks like an empty one, and it
// takes only what code page 1251 can hold.
#pragma once

#include <QLineEdit>

namespace zolvar::ui {

class CellEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CellEdit(QWidget* parent = nullptr);

    // What a screen reader adds to the cell's name: its text spelled out, the
    // blank by its name ("пробел"); nothing for a text without a blank.
    static QString SpokenBlanks(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zolvar::ui
