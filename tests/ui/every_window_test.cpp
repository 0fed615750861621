// What holds for every window alike: each control the keyboard reaches has a
// name for a screen reader, whatever it holds, and no window can be minimised out
// of reach. The names themselves are in the readability test.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "ui/encoder_window.h"
#include "ui/settings_window.h"
#include "ui/start_window.h"
#include "ui_support.h"

using namespace zolvar;
using namespace zolvar::ui;

namespace {

QList<QWidget*> EveryWindow(const Windows& w) {
    QList<QWidget*> windows = {w.main.get(), w.kodir};
    for (SettingsWindow* settings : w.settings) windows.push_back(settings);
    return windows;
}

QString NameOf(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Name) : QString();
}

}  // namespace

class EveryWindowTest : public QObject {
    Q_OBJECT
    Windows w;

private slots:
    void init() { w = testing::EnteredWindows(); }
    void cleanup() { w = Windows(); }

    // Every control Tab stops on has a name of its own, and keeps it whatever it
    // shows: the names are the same before and after the method list and the cells
    // take other values.
    void everyControlTheKeyboardReachesHasAStableName() {
        auto names = [this] {
            QStringList all;
            for (QWidget* window : EveryWindow(w))
                for (QWidget* c : window->findChildren<QWidget*>()) {
                    // The method list's drop-down is a window of its own, named by its list.
                    if (!(c->focusPolicy() & Qt::TabFocus) || c->window() != window) continue;
                    const QString name = NameOf(c);
                    all << window->objectName() + "/" +
                               (c->objectName().isEmpty() ? QString(c->metaObject()->className()) : c->objectName()) +
                               "=" + name;
                    if (name.trimmed().isEmpty()) qWarning("%s has no accessible name", qPrintable(all.last()));
                }
            return all;
        };
        const QStringList before = names();
        for (const QString& entry : before) QVERIFY2(!entry.endsWith('='), qPrintable(entry));
        w.kodir->ComboBox1()->setEditText(QStringLiteral("триплет"));
        w.kodir->RadioButton1()->setChecked(true);
        for (QWidget* window : EveryWindow(w))
            for (QLineEdit* e : window->findChildren<QLineEdit*>())
                if (!e->isReadOnly() && e->parent() != w.kodir->ComboBox1()) e->setText(QStringLiteral("!"));
        QCOMPARE(names(), before);
    }

    // No window has a minimise button; one a window manager adds anyway gives the
    // window straight back, since nothing brings it back without a task bar.
    void noWindowStaysMinimised() {
        for (QWidget* window : EveryWindow(w)) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            window->setWindowState(window->windowState() | Qt::WindowMinimized);
            QTRY_VERIFY2(!window->isMinimized(), qPrintable(window->objectName()));
            QVERIFY(window->isVisible());
            window->hide();
        }
    }
};

QTEST_MAIN(EveryWindowTest)
#include "every_window_test.moc"
