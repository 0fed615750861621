#include "files/messages.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "core/codec.h"

namespace zolvar::messages {
namespace {

// Sources are UTF-8; the core speaks code page 1251.
std::string W(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

}  // namespace

Notice NoFileName() { return Notice(W("Не введено имя файла")); }

Notice NoMethod() { return Notice(W("Не выбран метод кодирования")); }

Notice BaseNameCharacter(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return Notice(W(std::string("Имя файла не может содержать символ ") + code));
}

Notice BaseNameOutsideFolder() { return Notice(W("Имя файла должно вести в рабочую папку или в папку внутри неё")); }

Notice EndOfFileInLine(std::size_t line) {
    return Notice(W("Строка " + std::to_string(line) +
                    " результата содержит символ с кодом 26, на котором файл обрывается при чтении: файл не сохранён"));
}

Notice FileNotFound(const std::filesystem::path& file) { return Notice(W("Файл " + file.string() + " не найден!")); }

Notice NotACiphertextFile() { return Notice(W("Файл должен быть с расширением dat!")); }

Notice UnreadableFile(const std::filesystem::path& file) {
    return Notice(W("Не удалось прочитать файл " + file.string()));
}

Notice TableNotFound(const std::filesystem::path& file) {
    return Notice(W("Файл таблицы " + file.string() + " не найден!"));
}

Notice NoMethodInName() { return Notice(W("Имя файла не называет метод шифрования: расшифровывать нечем")); }

Notice UnreadableTable(const std::filesystem::path& file, int error) {
    return Notice(W("Не удалось прочитать файл таблицы " + file.string() + ": " + std::strerror(error) + "."));
}

Notice TableLineTooLong(const std::filesystem::path& file) {
    return Notice(W("Файл " + file.string() + " не является файлом таблицы: в нём строка длиннее 1 МБ"));
}

Failure CannotOpenFile(const std::filesystem::path& file, std::string_view reason) {
    return Failure(W("Cannot open file \"" + file.string() + "\". " + std::string(reason)));
}

Failure CannotReadInput(std::string_view reason) { return Failure(W("Cannot read the input. " + std::string(reason))); }

Failure CannotWriteOutput(std::string_view reason) { return Failure(W("Cannot write output. " + std::string(reason))); }

Failure OutOfMemory() { return Failure("Out of memory"); }

}  // namespace zolvar::messages
