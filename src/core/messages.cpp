#include "core/messages.h"

#include <locale.h>
#include <string.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/codec.h"
#include "core/text.h"

namespace zolvar::messages {
namespace {

// Sources are UTF-8; the core speaks code page 1251.
std::string W(std::string_view utf8) { return Cp1251FromUtf8(utf8); }

// Whether a character would show as nothing, as a blank, or move the cursor.
bool Invisible(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x2000 && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202F) || (c >= 0x205F && c <= 0x206F) || c == 0xFEFF;
}

std::string CodeOf(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return code;
}

// A lost character as the user can read it: itself, or its code where it would
// show as nothing or as a blank.
std::string Shown(char32_t c, std::string_view malformed) {
    if (c == Losses::kMalformed) return std::string(malformed);
    return Invisible(c) ? CodeOf(c) : Utf8OfCharacter(c);
}

std::string Named(const Losses& lost, std::string_view malformed) {
    std::string list;
    for (const char32_t c : lost.named()) {
        if (!list.empty()) list += ", ";
        list += Shown(c, malformed);
    }
    if (lost.moreThanNamed()) list += ", …";
    return list;
}

}  // namespace

std::string EnglishReason(int error) {
    // The C locale's texts are English; made once, never freed, as the run needs it to the end.
    static const locale_t c = ::newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c ? ::strerror_l(error, c) : std::strerror(error);
}

std::string LossNotice(const Losses& replaced, const Losses& leftOut) {
    std::string text;
    const auto part = [&text](const Losses& lost, const char* what) {
        if (lost.empty()) return;
        if (!text.empty()) text += "; ";
        text += std::string("Не вошли в алфавит и ") + what + ": " + std::to_string(lost.count()) + " (" +
                Named(lost, "недопустимый UTF-8") + ")";
    };
    part(replaced, "заменены");
    part(leftOut, "пропущены");
    return text;
}

std::string LossWarning(const Losses& replaced, const Losses& leftOut) {
    std::string text;
    const auto part = [&text](const Losses& lost, const char* what) {
        if (lost.empty()) return;
        const bool one = lost.count() == 1;
        text += text.empty() ? "warning: " : "; ";
        text += std::to_string(lost.count()) + (one ? " character" : " characters") + " not in the alphabet " +
                (one ? "was " : "were ") + what + " (" + Named(lost, "invalid UTF-8") + "), first on line " +
                std::to_string(lost.firstLine());
    };
    part(replaced, "replaced");
    part(leftOut, "left out");
    return text;
}

std::string Showable(std::string_view utf8) {
    std::string shown;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const std::size_t from = i;
        const std::optional<char32_t> c = NextCharacter(utf8, i);
        if (c) {
            shown += Invisible(*c) ? CodeOf(*c) : Utf8OfCharacter(*c);
            continue;
        }
        for (std::size_t k = from; k < i; ++k) {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02X", static_cast<unsigned>(static_cast<unsigned char>(utf8[k])));
            shown += code;
        }
    }
    return shown;
}

std::string LossFailure(const Losses& lineLost) {
    return "line " + std::to_string(lineLost.firstLine()) +
           ": not in the alphabet: " + Named(lineLost, "invalid UTF-8");
}

Failure NotAnInteger(std::string_view value) {
    std::string text = "'";
    text += value;
    text += "' is not a valid integer value";
    return Failure(std::move(text));
}

Failure CannotCreateFile(std::string_view path, std::string_view reason) {
    std::string text = "Cannot create file \"";
    text += path;
    text += "\". ";
    text += reason;
    return Failure(std::move(text));
}

Failure NoFreeTableName(std::string_view path) { return CannotCreateFile(path, "File exists"); }

Failure AtLine(std::size_t number, const Failure& failure) {
    return Failure("line " + std::to_string(number) + ": " + failure.text());
}

Notice NothingToBreak() { return Notice(W("Нет текста для взлома: исходное окно пусто")); }

namespace {
// A count as Russian prints it: its thousands apart, by no-break spaces.
std::string Grouped(std::size_t n) {
    std::string digits = std::to_string(n), grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i && (digits.size() - i) % 3 == 0) grouped += '\xA0';
        grouped += digits[i];
    }
    return grouped;
}

// "из 21 строки", "из 22 строк": the genitive after "из".
std::string OfLines(std::size_t total) {
    const bool one = RussianCountOf(total) == RussianCount::One;
    return W("из ") + Grouped(total) + W(one ? " строки" : " строк");
}
}  // namespace

std::string SavedTo(const std::filesystem::path& file) { return W("Сохранено в файл " + file.string()); }

std::string TableSavedTo(const std::filesystem::path& file) { return W("Таблица сохранена в файл " + file.string()); }

std::string TranslateCancelled(std::size_t done, std::size_t total) {
    return W("Перевод прерван: ") + Grouped(done) + " " + OfLines(total);
}

std::string SavePartialResult(std::size_t done, std::size_t total) {
    return W("Результат неполон: перевод прерван, в нём ") + Grouped(done) + " " + OfLines(total) +
           W(" исходного текста. Сохранить его таким?");
}

Notice NoFileName() { return Notice(W("Не введено имя файла")); }

Notice NoMethod() { return Notice(W("Не выбран метод кодирования")); }

Notice BaseNameCharacter(char32_t c) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    return Notice(W(std::string("Имя файла не может содержать символ ") + code));
}

Notice BaseNameOutsideFolder() { return Notice(W("Имя файла должно вести в рабочую папку или в папку внутри неё")); }

Notice SavedButNotSynced(const std::filesystem::path& file, std::string_view reason) {
    return Notice(W("Файл " + file.string() + " записан, но папку не удалось сохранить на диск (" +
                    std::string(reason) + "): при отключении питания файл может пропасть"));
}

Notice AccessNotKept(const std::filesystem::path& file, std::string_view reason) {
    return Notice(W("Файл " + file.string() +
                    " записан, но его список доступа и расширенные атрибуты перенести не удалось (" +
                    std::string(reason) + "): доступ к файлу сужен, проверьте его права"));
}

Notice GroupNotKept(const std::filesystem::path& file, std::string_view reason) {
    return Notice(W("Файл " + file.string() + " записан, но его группу сохранить не удалось (" + std::string(reason) +
                    "): у группы файла доступа к нему нет, проверьте его права"));
}

Notice ResultWouldNotReopen() {
    return Notice(
        W("Результат получен расшифровкой или с другими методом или таблицей, чем те, что действуют сейчас: "
          "сохранённый файл открылся бы другим текстом. Зашифруйте текст заново («Перевод» с «в») и "
          "сохраните снова."));
}

Notice ForeignLink(const std::filesystem::path& link) {
    return Notice(W("Файл " + link.string() +
                    " — символическая ссылка другого пользователя: через неё программа не пишет, файл не сохранён"));
}

Notice EndOfFileInLine(std::size_t line) {
    return Notice(W("Строка " + std::to_string(line) +
                    " результата содержит символ с кодом 26, на котором файл обрывается при чтении: файл не сохранён"));
}

Notice FileNotFound(const std::filesystem::path& file) { return Notice(W("Файл " + file.string() + " не найден!")); }

Notice NotACiphertextFile() { return Notice(W("Файл должен быть с расширением dat!")); }

Notice UnreadableFile(const std::filesystem::path& file) {
    return Notice(W("Не удалось прочитать файл " + file.string()));
}

Notice UnreadableFile(const std::filesystem::path& file, int error) {
    return Notice(W("Не удалось прочитать файл " + file.string() + ": " + std::strerror(error) + "."));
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

Failure InputIsOutput(std::string_view name) { return Failure(W(std::string(name) + ": input file is output file")); }

Failure CannotReadInput(std::string_view reason) { return Failure(W("Cannot read the input. " + std::string(reason))); }

Failure CannotWriteOutput(std::string_view reason) { return Failure(W("Cannot write output. " + std::string(reason))); }

Failure OutOfMemory() { return Failure("Out of memory"); }

}  // namespace zolvar::messages
