// Ciphertext files (".dat"): "Сохранить в" and "Файл" of the encoder window,
// without windows. A ciphertext file's name carries the method and the table file
// it was made with, so opening it restores both.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/methods.h"
#include "model/workspace.h"

namespace zolvar {

inline constexpr std::string_view kCiphertextExtension = ".dat";

// "Сохранить в": base is the encoder window's Edit2, methodText its method list,
// both as shown (they are trimmed here), lines the result pane's lines; dir the
// working folder. Returns the ciphertext file written, or an empty path when the
// method text names no method (nothing is written then).
//
// A missing base name or method, a base name that holds a NUL or leads out of dir
// (it may name a folder inside it), and a line holding byte 26 (which would end
// the file early when it is read back) stop with a Notice before anything is
// written. Nothing is ever written outside dir.
// For a table method the table file named in the settings window is written from
// the store first when it is missing, then the method's Set runs. When a table file
// of that name exists but holds another table than the one in force, the table in
// force goes under a new stamped name (shown as the window's table name) and the
// ciphertext is named after it: no file is ever rewritten to mean something else.
// A file that cannot be written throws CannotCreateFile; a table file that fails
// stops the command before the ciphertext file.
std::filesystem::path SaveCiphertext(Workspace& ws, std::string_view base, std::string_view methodText,
                                     const std::vector<std::string>& lines, const std::filesystem::path& dir);

// The base name as the user typed it (UTF-8), before it becomes code page 1251: a
// character that code page 1251 cannot hold would turn into '?' and make two names
// one file, and a NUL would cut the name short. Either throws a Notice naming it.
void CheckBaseName(std::string_view utf8);

struct CiphertextOpened {
    // The method the file's name selects, with "из"; none leaves method and
    // direction as they were.
    std::optional<Method> method;
    // The ciphertext, for the source pane.
    std::vector<std::string> lines;
};

// "Файл" after the dialog: path is the chosen file; the table file is looked for in
// dir, the folder the dialog moved the working folder to. For a table method the
// table is loaded into its cells, its name into the window's table name, and
// applied. A file that is missing, not a ".dat" file or unreadable, and a missing
// or unreadable table file, stop with a Notice and change nothing (the encoder
// window then clears its Edit1). A date-shift table whose key is not eight digits
// fails (the key it loaded stays in force).
CiphertextOpened OpenCiphertext(Workspace& ws, const std::filesystem::path& path, const std::filesystem::path& dir);

}  // namespace zolvar
