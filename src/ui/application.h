// Start-up: the application's title and its windows, created in their fixed order.
#pragma once

#include <QWidget>
#include <memory>
#include <vector>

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
    std::vector<QWidget*> creationOrder;
};

// Sets the title, loads the toolkit's Russian translations and our look.
void PrepareApplication();

// Creates every window, hidden, in start-up order: TMain, TFmKodir, TTriplet,
// TGrek, TSdvig, TVigener, TKniga.
Windows CreateWindows();

}  // namespace zolvar::ui
