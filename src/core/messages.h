// Every message the ciphers, the file commands, the windows and the companion tool
// show the user, in one place; only the companion tool's usage errors, which its
// catalogue translates, are its own (cli/usage_errors.h). Texts are in code page
// 1251; paths are given as the file system spells them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/failure.h"
#include "core/losses.h"

namespace zolvar::messages {

// The system's reason for the error, in English whatever the locale: the reason
// the English messages (the file and stream failures) give, so that each reads in
// one language. The Russian messages give the locale's own strerror.
std::string EnglishReason(int error);

// "'%s' is not a valid integer value": a text that was to be read as a whole number
// and is not one.
Failure NotAnInteger(std::string_view value);

// "Cannot create file "%s". %s": the path and the system's reason, both in code page 1251.
Failure CannotCreateFile(std::string_view path, std::string_view reason);
// The same where every free name of a table file was taken.
Failure NoFreeTableName(std::string_view path);

// A line's failure naming the line (from 1): "line 3: '14.3333333333333' is not a
// valid integer value".
Failure AtLine(std::size_t number, const Failure& failure);

// "Сохранить в"
Notice NoFileName();                       // "Не введено имя файла"
Notice NoMethod();                         // "Не выбран метод кодирования"
Notice BaseNameCharacter(char32_t c);      // a character no file name of ours may hold, by its code
Notice EndOfFileInLine(std::size_t line);  // a result line (from 1) holding byte 26
Notice BaseNameOutsideFolder();
// The result pane holds a text deciphered, or made with another method or table
// than those in force: saved, it would reopen to something else.
Notice ResultWouldNotReopen();  // an absolute base name, or one that climbs out with ".."
// A symbolic link of another user's where a save would write through it.
Notice ForeignLink(const std::filesystem::path& link);

// The status bar after a save: "Сохранено в файл <name>" for «Сохранить в",
// "Таблица сохранена в файл <name>" for a settings window's «Сохранить».
std::string SavedTo(const std::filesystem::path& file);
std::string TableSavedTo(const std::filesystem::path& file);

// A translate cancelled after `done` of `total` source lines: the status bar's
// "Перевод прерван: 49 134 из 2 000 000 строк", and the question «Сохранить в»
// asks before saving such a result.
std::string TranslateCancelled(std::size_t done, std::size_t total);
std::string SavePartialResult(std::size_t done, std::size_t total);

// «Анализ»
Notice NothingToBreak();  // «Взломать» with an empty source pane

// "Файл" and the companion tool's open
Notice FileNotFound(const std::filesystem::path& file);  // "Файл <file> не найден!"
Notice NotACiphertextFile();  // "Файл должен быть с расширением dat!"
Notice UnreadableFile(const std::filesystem::path& file);  // "Не удалось прочитать файл <file>"
// One that is there but cannot be reached (a loop of links, a folder it may not
// enter): "Не удалось прочитать файл <file>: <the system's reason for error>."
Notice UnreadableFile(const std::filesystem::path& file, int error);
Notice TableNotFound(const std::filesystem::path& file);  // "Файл таблицы <file> не найден!"
Notice NoMethodInName();  // the name of an opened file names no method: nothing to decipher with

// A file written and in place, whose folder could not be synced to the disk.
Notice SavedButNotSynced(const std::filesystem::path& file, std::string_view reason);
// A file written and in place in place of one whose access list or extended
// attributes it could not take: it was given less access than the old one had.
Notice AccessNotKept(const std::filesystem::path& file, std::string_view reason);
// The same for a file that could not keep its group (only the super-user may give
// a file to a group its saver is not in): its group was given no access.
Notice GroupNotKept(const std::filesystem::path& file, std::string_view reason);

// "Загрузить", and every other read of a table file
// "Не удалось прочитать файл таблицы <file>: <the system's reason for error>."
Notice UnreadableTable(const std::filesystem::path& file, int error);
Notice TableLineTooLong(const std::filesystem::path& file);  // a line past kMaxTableLine: no table file

// Characters a translate could not carry: those replaced (by '?' or the table's
// first character) and those left out, either may be empty. In UTF-8, not code
// page 1251: they name characters 1251 lacks.
// The encoder window's status bar: "Не вошли в алфавит и заменены: 2 (☺, 日)".
std::string LossNotice(const Losses& replaced, const Losses& leftOut);
// The companion tool's one warning after its output: "warning: 2 characters not in
// the alphabet were replaced (☺, 日), first on line 3".
std::string LossWarning(const Losses& replaced, const Losses& leftOut);
// --strict's failure: "line 3: not in the alphabet: ☺, 日".
std::string LossFailure(const Losses& lineLost);

// A word of the user's (UTF-8) as a terminal can show it: each character itself,
// one that would show as nothing or move the cursor by its code (U+001B), and each
// byte that is not UTF-8 as \xF8. Raw bytes never reach the user's terminal.
std::string Showable(std::string_view utf8);

// The companion tool's own files and streams; reason is the system's, in UTF-8.
Failure CannotOpenFile(const std::filesystem::path& file, std::string_view reason);
Failure CannotReadInput(std::string_view reason);
Failure CannotWriteOutput(std::string_view reason);  // standard output lost: "Cannot write output. <reason>"
Failure OutOfMemory();
Failure InputIsOutput(std::string_view name);  // "<name>: input file is output file"

}  // namespace zolvar::messages
