// What a method is, written once. Every cipher has one row in kMethods: its entry
// in the drop-down list, the code that names its files, its routines, and how its
// table is set, written to a table file and read back. The windows, the files and
// the companion tool read this list and keep none of their own; the one thing it
// cannot hold is a settings window, which ui/settings_windows.cpp pairs with the
// method. CONTRIBUTING.md, "Adding a cipher", says what a new one takes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/byte_set.h"
#include "core/cipher_tables.h"

namespace zolvar {

struct Workspace;

enum class Method { Shkt, Trpl, Grkv, Shsd, Shvg, Knsh };
inline constexpr std::size_t kMethodCount = 6;

// What a method's table is made of. The analysis breaks each form with an attack
// of its own, and the tests draw a random table of each; a new cipher whose table
// has one of these forms needs neither.
enum class TableForm {
    None,        // no table: a ciphertext is only read
    Characters,  // one row of substitutes, a character for a character (the shift cipher)
    Codes,       // one row of three-character codes, a code for a character (the triplet)
    Square,      // the alphabet in a square, a column and a row symbol for a character (the Greek square)
    DateKey,     // a key of eight digits, a date (the date-shift cipher)
    Book,        // three rows of three-digit codes, any of three for a character (the book cipher)
};

// How many ciphertext characters stand for one plain character under that form.
std::size_t CodeWidth(TableForm form);

struct MethodInfo {
    Method method;
    std::string_view entry;  // the drop-down list's text, code page 1251
    std::string_view code;   // the code that names ciphertext and table files
    // What the companion tool's help says the method is, in English and in
    // Russian (UTF-8); the tool shows the one its catalogue's language asks for.
    std::string_view summary;
    std::string_view summaryRu;
    TableForm form = TableForm::None;

    // The routine of one direction, its lookups built from the store now, and the
    // same for a chunk of lines at once.
    LineRoutine (*routine)(CipherTables& tables, Direction direction);
    LinesRoutine (*linesRoutine)(CipherTables& tables, Direction direction);
    // The bytes the routine of a direction cannot carry: it puts its table's first
    // character in their place, or leaves them out where leavesUncarriedOut says
    // so (enciphering only). Empty where a routine loses no single byte.
    ByteSet (*uncarried)(const CipherTables& tables, Direction direction);
    bool leavesUncarriedOut = false;

    // The table, for a method with one (tableLines > 0); a method without one
    // leaves the rest empty. tableLines is how many lines of a table file the load
    // uses; nothing past them is read.
    std::size_t tableLines = 0;
    // The settings window's Set: its cells into the store.
    void (*set)(Workspace& ws) = nullptr;
    // What "Вход" does for the method with the day's key; when empty, the Set.
    void (*enter)(Workspace& ws, const std::string& dateKey) = nullptr;
    // The Set «Сохранить» runs before the table is written; when empty, the Set.
    void (*saveSet)(Workspace& ws) = nullptr;
    // After a table a crack found is adopted: what the cells must show of it that a
    // load leaves as it was (the date-shift key in the date cell); when empty, nothing.
    void (*showFound)(Workspace& ws) = nullptr;
    // The table file's lines as the store holds the table now.
    std::vector<std::string> (*tableFile)(const CipherTables& tables) = nullptr;
    // A table file's lines into the cells, as «Загрузить» reads them (the Set
    // follows).
    void (*load)(Workspace& ws, const std::vector<std::string>& lines) = nullptr;
    // Refuses lines that are no table file of the method; when empty, none is
    // refused.
    void (*checkTableFile)(const std::vector<std::string>& lines) = nullptr;
    // A load takes the file's name only once the table is in force (for the other
    // methods the name comes first).
    bool nameAfterTable = false;

    bool HasTable() const { return tableLines != 0; }
};

// In the order of the drop-down list.
extern const std::array<MethodInfo, kMethodCount> kMethods;

const MethodInfo& InfoOf(Method method);
// The entry that equals text exactly (case significant); the caller trims.
const MethodInfo* MethodByEntry(std::string_view text);
const MethodInfo* MethodByCode(std::string_view code);

// The routine of one method and direction, its lookups built from the store now.
// The date-shift routines get the store's VigKey.
LineRoutine RoutineFor(CipherTables& tables, Method method, Direction direction);

// The same for a chunk of lines at once: the byte-substituting ciphers take the
// chunk whole, the others go line by line.
LinesRoutine LinesRoutineFor(CipherTables& tables, Method method, Direction direction);

// See MethodInfo::uncarried and leavesUncarriedOut.
ByteSet UncarriedBytes(const CipherTables& tables, Method method, Direction direction);
bool LeavesUncarriedOut(Method method, Direction direction);

}  // namespace zolvar
