#include "analysis/correction.h"

#include <algorithm>
#include <string>

#include "ciphers/greek.h"
#include "core/base_alphabet.h"
#include "core/text.h"

namespace zolvar {
namespace {

// The place of a character in the plain alphabet, or npos.
std::size_t PlaceOf(char c) { return kBaseAlphabet.find(LowerChar(c)); }

// Where the square's line holds a character: its cell less one, or npos.
std::size_t CellOf(std::string_view cells, char c) {
    const auto at = std::find_if(cells.begin(), cells.end(), [c](char held) { return LowerChar(held) == c; });
    return at == cells.end() ? std::string_view::npos : static_cast<std::size_t>(at - cells.begin());
}

// Exchanges the blocks of width characters at the two alphabet places of a line.
bool ExchangeBlocks(std::string& line, std::size_t a, std::size_t b, std::size_t width) {
    if ((std::max(a, b) + 1) * width > line.size()) return false;
    for (std::size_t k = 0; k < width; ++k) std::swap(line[a * width + k], line[b * width + k]);
    return true;
}

// The table lines with the found and right characters' codes exchanged.
std::optional<std::vector<std::string>> Exchanged(const Recovery& r, std::size_t place, char found, char right) {
    const std::size_t a = PlaceOf(found), b = PlaceOf(right);
    if (a == std::string_view::npos || b == std::string_view::npos || r.tableLines.empty()) return std::nullopt;
    std::vector<std::string> lines = r.tableLines;
    switch (InfoOf(r.method).form) {
        case TableForm::None: return std::nullopt;
        case TableForm::Characters:
        case TableForm::Codes:
            if (!ExchangeBlocks(lines.front(), a, b, CodeWidth(InfoOf(r.method).form))) return std::nullopt;
            return lines;
        case TableForm::Book:
            for (std::string& line : lines)
                if (!ExchangeBlocks(line, a, b, 3)) return std::nullopt;
            return lines;
        case TableForm::Square: {
            // The cells hold the characters: each takes the other's cell.
            std::string& cells = lines.front();
            const std::size_t x = CellOf(cells, kBaseAlphabet[a]), y = CellOf(cells, kBaseAlphabet[b]);
            if (x == std::string_view::npos || y == std::string_view::npos) return std::nullopt;
            std::swap(cells[x], cells[y]);
            return lines;
        }
        case TableForm::DateKey: {
            // The place's key place picks the digit, which moves the found
            // character onto the right one.
            std::string& key = lines.front();
            if (key.empty()) return std::nullopt;
            const std::size_t at = DateKeyPlaceAt(r.text, place, key.size());
            const int digit = key[at] - '0' + static_cast<int>(a) - static_cast<int>(b);
            if (key.size() != 8 || digit < 0 || digit > 9) return std::nullopt;
            key[at] = static_cast<char>('0' + digit);
            return lines;
        }
    }
    return std::nullopt;
}

}  // namespace

std::size_t DateKeyPlaceAt(std::string_view text, std::size_t place, std::size_t keySize) {
    const std::size_t lineStart = place == 0 ? std::string_view::npos : text.rfind('\n', place - 1);
    const std::size_t column = place - (lineStart == std::string_view::npos ? 0 : lineStart + 1);
    return column % keySize;
}

std::optional<Correction> Correct(const Recovery& r, std::string_view ciphertext, std::size_t place, char right) {
    if (place >= r.text.size() || r.text[place] == '\n') return std::nullopt;
    const char found = r.text[place];
    if (LowerChar(found) == LowerChar(right)) return std::nullopt;
    const auto lines = Exchanged(r, place, found, right);
    if (!lines) return std::nullopt;
    Correction c{Reread(r, ciphertext, *lines), {}};
    // A place the table cannot reach (a blank the decipher trimmed, a code that
    // was no code) shows no change: the correction did not take.
    if (place >= c.recovery.text.size() || LowerChar(c.recovery.text[place]) != LowerChar(right)) return std::nullopt;
    const std::string& before = r.text;
    const std::string& after = c.recovery.text;
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i)
        if (before[i] != after[i]) c.changed.push_back(i);
    return c;
}

std::vector<TableRow> FoundTableRows(const Recovery& r) {
    const TableForm form = InfoOf(r.method).form;
    if (form == TableForm::None || r.tableLines.empty()) return {};
    std::vector<TableRow> rows;
    if (form == TableForm::DateKey) {
        const std::string& key = r.tableLines.front();
        for (std::size_t i = 0; i < key.size(); ++i) rows.push_back({std::to_string(i + 1), {key.substr(i, 1)}});
        return rows;
    }
    std::vector<bool> stands(kBaseAlphabet.size(), false);
    for (const char c : r.text)
        if (const std::size_t at = PlaceOf(c); at != std::string_view::npos) stands[at] = true;
    const std::size_t width = CodeWidth(form);
    for (std::size_t at = 0; at < kBaseAlphabet.size(); ++at) {
        if (!stands[at]) continue;
        TableRow row{std::string(1, kBaseAlphabet[at]), {}};
        if (form == TableForm::Square) {
            // The k-th character of the square's line stands in cell k.
            const std::size_t cell = CellOf(r.tableLines.front(), kBaseAlphabet[at]);
            if (cell == std::string_view::npos) continue;
            const int k = static_cast<int>(cell) + 1;
            row.codes.push_back({kGrekSymbols[static_cast<std::size_t>(GrekCellColumn(k) - 1)],
                                 kGrekSymbols[static_cast<std::size_t>(GrekCellRow(k) - 1)]});
        } else {
            for (const std::string& line : r.tableLines)
                if ((at + 1) * width <= line.size()) row.codes.push_back(line.substr(at * width, width));
        }
        if (!row.codes.empty()) rows.push_back(std::move(row));
    }
    return rows;
}

std::string TableRowAt(const Recovery& r, std::size_t place) {
    const TableForm form = InfoOf(r.method).form;
    if (form == TableForm::None || r.tableLines.empty() || place >= r.text.size() || r.text[place] == '\n') return {};
    if (form == TableForm::DateKey)
        return r.tableLines.front().empty()
                   ? std::string()
                   : std::to_string(DateKeyPlaceAt(r.text, place, r.tableLines.front().size()) + 1);
    return std::string(1, LowerChar(r.text[place]));
}

}  // namespace zolvar
