#include "ui/settings_windows.h"

#include <array>

#include "ui/book_window.h"
#include "ui/greek_window.h"
#include "ui/shift_window.h"
#include "ui/triplet_window.h"
#include "ui/vigenere_window.h"

namespace zolvar::ui {

namespace {

struct WindowKind {
    Method method;
    const char* menuName;
    const char* menuText;  // UTF-8
    SettingsWindow* (*make)(Workspace& ws, QWidget* parent);
};

template <class Window>
SettingsWindow* Make(Workspace& ws, QWidget* parent) {
    return new Window(ws, parent);
}

const std::array kKinds = {
    WindowKind{Method::Trpl, "N5", "&Триплет", Make<TTriplet>},
    WindowKind{Method::Grkv, "N6", "&Греческий квадрат", Make<TGrek>},
    WindowKind{Method::Shsd, "N7", "Шифр с&двига", Make<TSdvig>},
    WindowKind{Method::Shvg, "N11", "Шифр &Виженера", Make<TVigener>},
    WindowKind{Method::Knsh, "N12", "&Книжный шифр", Make<TKniga>},
};

const WindowKind* KindOf(Method method) {
    for (const auto& kind : kKinds)
        if (kind.method == method) return &kind;
    return nullptr;
}

}  // namespace

std::vector<SettingsWindow*> CreateSettingsWindows(Workspace& ws, QWidget* parent) {
    std::vector<SettingsWindow*> windows;
    for (const auto& m : kMethods)
        if (const WindowKind* kind = KindOf(m.method)) windows.push_back(kind->make(ws, parent));
    return windows;
}

SettingsMenuEntry MenuEntryOf(Method method) {
    const WindowKind* kind = KindOf(method);
    if (!kind) return {};
    return {kind->menuName, QString::fromUtf8(kind->menuText)};
}

}  // namespace zolvar::ui
