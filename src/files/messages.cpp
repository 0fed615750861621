#include "files/messages.h"

#include <string>

#include "core/codec.h"

namespace zolvar::messages {
namespace {

// Sources are UTF-8; the core speaks code page 1251.
std::string W(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

}  // namespace

Notice NoFileName() { return Notice(W("Не введено имя файла")); }

Notice NoMethod() { return Notice(W("Не выбран метод кодирования")); }

Notice FileNotFound(const std::filesystem::path& file) {
    return Notice(W("Файл " + file.string() + " не найден!"));
}

Notice NotACiphertextFile() { return Notice(W("Файл должен быть с расширением dat!")); }

Notice UnreadableFile(const std::filesystem::path& file) {
    return Notice(W("Не удалось прочитать файл " + file.string()));
}

Notice TableNotFound(const std::filesystem::path& file) {
    return Notice(W("Файл таблицы " + file.string() + " не найден!"));
}

Notice NoMethodInName() { return Notice(W("Имя файла не называет метод шифрования: расшифровывать нечем")); }

Notice UnreadableTable(const std::filesystem::path& file) {
    return Notice(W("Не удалось прочитать файл таблицы " + file.string()));
}

Notice TableLineTooLong(const std::filesystem::path& file) {
    return Notice(W("Файл " + file.string() + " не является файлом таблицы: в нём строка длиннее 1 МБ"));
}

Failure CannotOpenFile(const std::filesystem::path& file, std::string_view reason) {
    return Failure(W("Cannot open file \"" + file.string() + "\". " + std::string(reason)));
}

Failure CannotReadInput(std::string_view reason) { return Failure(W("Cannot read the input. " + std::string(reason))); }

}  // namespace zolvar::messages
