// Start-up: the application's title and look, and its windows.
#pragma once

#include <QWidget>
#include <memory>

namespace zolvar::ui {

class TMain;
class TFmKodir;
class TTriplet;
class TGrek;
class TSdvig;
class TVigener;
class TKniga;

struct Windows {
    std::unique_ptr<TMain> main;  // owns the others
    TFmKodir* kodir = nullptr;
    TTriplet* triplet = nullptr;
    TGrek* grek = nullptr;
    TSdvig* sdvig = nullptr;
    TVigener* vigener = nullptr;
    TKniga* kniga = nullptr;
};

// Sets the title, loads the toolkit's Russian translations and our look: the
// Fusion style and the font the windows were drawn for.
void PrepareApplication();

// Creates every window, hidden: TMain, which owns the workspace; TFmKodir, its
// child; and the five settings windows, children of TFmKodir, over which they open.
Windows CreateWindows();

}  // namespace zolvar::ui
