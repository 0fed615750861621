// What the five settings windows share: a fixed black dialog over one table of
// the workspace, shown modally from the encoder window and only hidden when closed.
#pragma once

#include <QDialog>

#include "core/translate.h"
#include "files/workspace.h"

namespace zolvar::ui {

class SettingsWindow : public QDialog {
    Q_OBJECT
public:
    SettingsWindow(Workspace& ws, Method method, const QString& title, QSize client, QWidget* parent = nullptr);

    Method method() const { return method_; }
    Workspace& workspace() { return ws_; }

    // Shows the model (cells, labels, table name) in the widgets again, after
    // something outside the window changed it.
    virtual void Refresh() {}

    // The menu entry's command: restore if minimised, then show modally.
    void ShowModal();

protected:
    Workspace& ws_;

private:
    Method method_;
};

}  // namespace zolvar::ui
