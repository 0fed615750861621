// The windowless model of the whole program: the table store and, for every table
// cipher, the cells and the table name that its settings window shows. The windows
// are views over it; the companion tool and the tests use it directly.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "ciphers/vigenere.h"
#include "core/cipher_tables.h"
#include "model/methods.h"

namespace zolvar {

struct Workspace {
    CipherTables tables;

    TripletCells triplet = DefaultTripletCells();
    GrekCells grek = DefaultGrekCells();
    SdvigCells sdvig = DefaultSdvigCells();
    VigDateCell vigDate = DefaultVigDateCell();
    VigLabels vigLabels;
    KnCells kniga = DefaultKnCells();

    // Edit1 of each settings window, by method; the picket fence's never changes.
    std::array<std::string, kMethodCount> tableNames;

    Workspace();

    std::string& TableName(Method method) { return tableNames[static_cast<std::size_t>(method)]; }
    const std::string& TableName(Method method) const { return tableNames[static_cast<std::size_t>(method)]; }

    // Every member alike, the store's and the cells': what a check that nothing
    // changed compares, so a new cipher's cells are in it too.
    bool operator==(const Workspace&) const = default;
};

// What "Вход" does to the tables: each method's Set, in the list's order, and the
// day's key into the date-shift cipher's store and date cell.
void Enter(Workspace& ws, const std::string& dateKey);

// The method's Set: its settings window's cells into the store (nothing for a
// method without a table).
void ApplyCells(Workspace& ws, Method method);

// The lines of the method's table file as the store holds the table now.
std::vector<std::string> TableFileLines(const Workspace& ws, Method method);

// How many lines of a table file the method's load uses; nothing past them is read.
std::size_t TableFileLineCount(Method method);

// A table file's lines loaded as the method's settings window loads them: into the
// cells (for the date-shift cipher, into the key, followed by the display step,
// which fails on a key that is not eight digits), then the Set.
void LoadTableLines(Workspace& ws, Method method, const std::vector<std::string>& lines);

// A table file's lines and its name taken into the method's settings window, as a
// load does. The date-shift key goes into force and displays first, and the name
// follows only a key that displays; for the other methods the name comes first.
void AdoptTable(Workspace& ws, Method method, std::string_view name, const std::vector<std::string>& lines);

// A table a crack found (its table file's lines and name) taken as AdoptTable takes
// it, and shown whole in the settings window's cells, the date-shift window's date
// cell included, which a load leaves as it was: so a later «Сохранить» writes the
// table found.
void AdoptFoundTable(Workspace& ws, Method method, std::string_view name, const std::vector<std::string>& lines);

}  // namespace zolvar
