// Ciphertext files (".dat"): "Сохранить в" and "Файл" of the encoder window,
// without windows. A ciphertext file's name carries the method and the table file
// it was made with, so opening it restores both.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/progress.h"
#include "files/text_read.h"
#include "model/methods.h"
#include "model/workspace.h"

namespace zolvar {

inline constexpr std::string_view kCiphertextExtension = ".dat";

// A ciphertext file's name, in code page 1251: the base name, "_", the name of the
// table it was made with, and ".dat". The table name is read back from the end of
// the name whatever the base holds, so the two are a pair: the table name of
// CiphertextFileName(base, t) is t.
std::string CiphertextFileName(std::string_view base, std::string_view tableName);
// The table name a ciphertext file's name or path (code page 1251) carries; its
// first four characters name the method (MethodCodeOf).
std::string TableNameOfCiphertext(std::string_view path);

// Where a ciphertext's lines come from: calls onLine(line) for each, in order. The
// views need last only for the call.
using LineSource = std::function<void(const std::function<void(std::string_view)>& onLine)>;

// "Сохранить в": base is the encoder window's Edit2, methodText its method list,
// both as shown (they are trimmed here), text the result pane's text (its lines as
// ForEachPaneLine cuts them); dir the working folder. Returns the ciphertext file written, or an empty path when the
// method text names no method (nothing is written then).
//
// A missing base name or method, a base name that holds a NUL or leads out of dir
// (it may name a folder inside it), and a line holding byte 26 (which would end
// the file early when it is read back) stop with a Notice before anything is
// written. Nothing is ever written outside dir. The text is written as it is cut
// into lines, so saving costs no memory beyond the text itself.
// For a table method the table file named in the settings window is written from
// the store first when it is missing, then the method's Set runs. When a table file
// of that name exists but holds another table than the one in force, the table in
// force goes under a new stamped name (shown as the window's table name) and the
// ciphertext is named after it: no file is ever rewritten to mean something else.
// A file that cannot be written throws CannotCreateFile; a table file that fails
// stops the command before the ciphertext file.
// progress, when given, hears the bytes of text written; told to stop, the save
// throws Cancelled and the ciphertext file is left as it was (the table file
// settled first stays: it holds the table in force).
std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     std::string_view text, const std::filesystem::path& dir,
                                     const Progress& progress = {});

// The same for lines that are made as they are written (the companion tool
// enciphers its input on the way): the table file is settled first, then the lines
// go to the ciphertext file one by one, in memory that does not grow with them. A
// line holding byte 26, or a source that throws, stops the save there; the
// ciphertext file is then left as it was (the table file stays: it holds the table
// in force).
std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     const LineSource& lines, const std::filesystem::path& dir);

// The base name as the user typed it (UTF-8), before it becomes code page 1251: a
// character that code page 1251 cannot hold would turn into '?' and make two names
// one file, and a NUL would cut the name short. Either throws a Notice naming it;
// an empty name (blanks alone) throws messages::NoFileName, before anything else
// about the save is said.
void CheckBaseName(std::string_view utf8);

// A ciphertext file open for reading: "Файл" after the dialog, in steps. path is
// the chosen file. A file that is missing, not a ".dat" file or unreadable stops
// with a Notice.
class CiphertextFile {
public:
    explicit CiphertextFile(const std::filesystem::path& path);

    // The method the file's name selects (none leaves method and direction as they
    // were). For a table method its table file is looked for in dir, the folder the
    // dialog moved the working folder to; the table is loaded into its cells, its
    // name into the window's table name, and applied. A missing or unreadable table
    // file stops with a Notice and changes nothing. A date-shift table whose key is
    // not eight digits fails (the key it loaded stays in force).
    std::optional<Method> AdoptTable(Workspace& ws, const std::filesystem::path& dir);

    // Hands every line of the ciphertext to onLine, as views that last for the call
    // only. A read that fails stops with a Notice.
    void ForEachLine(const std::function<void(std::string_view)>& onLine);

private:
    std::filesystem::path path_;
    TextFileReader reader_;
};

struct CiphertextOpened {
    // The method the file's name selects, with "из"; none leaves method and
    // direction as they were.
    std::optional<Method> method;
    // The ciphertext, for the source pane: its lines with '\n' between them.
    std::string text;
};

// "Файл" after the dialog, all in one: the text is read first, then the table
// adopted, so a file that stops with a Notice changes nothing (the encoder window
// then clears its Edit1). progress, when given, hears the bytes read; told to
// stop, the open throws Cancelled, having changed nothing.
CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir,
                                const Progress& progress = {});

}  // namespace zolvar
