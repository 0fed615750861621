#include "ciphers/greek.h"

#include <cstdint>
#include <memory>

#include "ciphers/plain_form_step.h"
#include "core/base_alphabet.h"
#include "core/byte_codes.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/text.h"

namespace zolvar {

namespace {

constexpr std::size_t kCells = 103;

// First cell (0-based) of row r (0-based), and one past its last.
constexpr std::size_t RowBegin(std::size_t r) { return r * kGrekColumnCount; }
constexpr std::size_t RowEnd(std::size_t r) {
    return RowBegin(r) + kGrekColumnCount < kCells ? RowBegin(r) + kGrekColumnCount : kCells;
}

// Every byte's coordinate pair, folding included, found once per routine. An entry
// packs the two symbols in its low bytes and their count (2, or 0 for a character
// the square lacks) above them.
struct EncodeTable {
    ByteCodeTable byByte{};
};

inline std::uint32_t PackPair(char column, char row) {
    const char pair[2] = {column, row};
    return PackCode(std::string_view(pair, 2));
}

EncodeTable BuildEncode(const CipherTables& t) {
    // The first place of each character, rows in order and columns in order.
    std::array<std::uint32_t, 256> place{};
    for (int r = 0; r < kGrekRowCount; ++r) {
        const std::string& row = t.GrekRows[static_cast<std::size_t>(r)];
        // A character past column 11 has no symbol for its column; it is not in the square.
        const std::size_t width = row.size() < kGrekColumnCount ? row.size() : kGrekColumnCount;
        for (std::size_t c = 0; c < width; ++c) {
            std::uint32_t& p = place[static_cast<unsigned char>(row[c])];
            if (p == 0) p = PackPair(kGrekSymbols[c], kGrekSymbols[static_cast<std::size_t>(r)]);
        }
    }
    EncodeTable e;
    for (int b = 0; b < 256; ++b)
        e.byByte[static_cast<std::size_t>(b)] = place[static_cast<unsigned char>(LowerChar(static_cast<char>(b)))];
    return e;
}

// The value of a symbol after folding to upper case: a row symbol is "1" to "9" or
// "A" (and "0", which names no row); a column symbol also "B". -1 for any other.
int SymbolValue(unsigned char symbol, bool column) {
    const char u = UpperChar(static_cast<char>(symbol));
    if (u >= '0' && u <= '9') return u - '0';
    if (u == 'A') return 10;
    if (column && u == 'B') return 11;
    return -1;
}

// Every pair of bytes mapped once to what it deciphers to, folding included.
// [two bytes]: the byte to append in the low byte, and above it how many bytes to
// append (1, or 0 for row "0" or a column past its row's end); kBad for a pair with
// a symbol that converts to no number.
struct DecodeTable {
    static constexpr std::uint16_t kNothing = 0;
    static constexpr std::uint16_t kAppend = 0x100;
    static constexpr std::uint16_t kBad = 0x8000;
    std::vector<std::uint16_t> pair;
};

DecodeTable BuildDecode(const CipherTables& t) {
    // What each row and column deciphers to: column 0 takes the first character of
    // its row, as the substring rule does; row 0 does not exist.
    std::array<std::array<std::uint16_t, kGrekColumnCount + 1>, kGrekRowCount + 1> cell{};
    for (auto& r : cell) r.fill(DecodeTable::kNothing);
    for (std::size_t r = 1; r <= kGrekRowCount; ++r) {
        const std::string& row = t.GrekRows[r - 1];
        for (std::size_t c = 0; c <= kGrekColumnCount; ++c) {
            const std::size_t at = c == 0 ? 0 : c - 1;
            if (at < row.size()) cell[r][c] = DecodeTable::kAppend | static_cast<unsigned char>(row[at]);
        }
    }
    std::array<int, 256> rowOf{}, columnOf{};
    for (std::size_t b = 0; b < 256; ++b) {
        rowOf[b] = SymbolValue(static_cast<unsigned char>(b), false);
        columnOf[b] = SymbolValue(static_cast<unsigned char>(b), true);
    }
    DecodeTable d;
    d.pair.assign(std::size_t{1} << 16, DecodeTable::kBad);
    for (std::size_t c = 0; c < 256; ++c) {
        if (columnOf[c] < 0) continue;
        for (std::size_t r = 0; r < 256; ++r) {
            if (rowOf[r] < 0) continue;
            const unsigned char bytes[2] = {static_cast<unsigned char>(c), static_cast<unsigned char>(r)};
            d.pair[TwoBytes(bytes)] = cell[static_cast<std::size_t>(rowOf[r])][static_cast<std::size_t>(columnOf[c])];
        }
    }
    return d;
}

void Encode(const EncodeTable& e, std::string_view line, std::string& out) { AppendByteCodes(e.byByte, line, out); }

// Writes what the pairs of a line of n bytes decipher to at dst; returns its end.
[[gnu::always_inline]] inline char* DecodeInto(const DecodeTable& d, const char* line, std::size_t n, char* p) {
    const auto pairs = static_cast<std::size_t>(GroupCount(static_cast<long long>(n), 2));
    const auto* s = reinterpret_cast<const unsigned char*>(line);
    const std::uint16_t* const pair = d.pair.data();  // a local: the char stores below may not touch it
    for (std::size_t g = 0; g < pairs; ++g, s += 2) {
        const unsigned v = pair[TwoBytes(s)];
        if (v & DecodeTable::kBad) [[unlikely]] {
            // The row symbol is converted first, so it is the one named when both are wrong.
            const unsigned char symbol = SymbolValue(s[1], false) < 0 ? s[1] : s[0];
            throw messages::NotAnInteger(std::string(1, UpperChar(static_cast<char>(symbol))));
        }
        // The byte is always stored; the pointer moves on only when it is to be appended.
        *p = static_cast<char>(v);
        p += v >> 8;
    }
    return p;
}

void Decode(const DecodeTable& d, std::string_view line, std::string& out) {
    AppendPut(line, out, {1, 2}, true,
              [&d](const char* s, std::size_t n, char* dst) { return DecodeInto(d, s, n, dst); });
}

}  // namespace

GrekCells DefaultGrekCells() {
    GrekCells cells;
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = std::string(1, UpperChar(kBaseAlphabet[k]));
    return cells;
}

void GrekSet(CipherTables& tables, const GrekCells& cells) {
    for (std::size_t r = 0; r < kGrekRowCount; ++r) {
        std::string row;
        for (std::size_t k = RowBegin(r); k < RowEnd(r); ++k)
            row += k < kGrekFoldedCells ? LowerCase(cells[k]) : cells[k];
        tables.GrekRows[r] = std::move(row);
    }
}

void GrekLoad(std::string_view line, GrekCells& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = Copy(line, static_cast<long long>(k) + 1, 1);
}

std::vector<std::string> GrekTableFile(const CipherTables& tables) {
    // A load puts character k into cell k, but an empty cell leaves no trace in its
    // row. Written as they stand, a short row would hand the next rows' characters
    // to its empty places and move every later character to new coordinates, so
    // a ciphertext made with the square would no longer decipher after a reload.
    // Filling the row up to its width keeps every character at its coordinates; the
    // filler is a character the square already holds at or before that place (unless
    // all the rows before it are empty), so the encipher still finds each character
    // where it did, and every pair it produced deciphers as before.
    std::string joined;
    std::size_t end = 0;  // one past the last row that holds anything
    for (std::size_t r = 0; r < kGrekRowCount; ++r) {
        joined += tables.GrekRows[r];
        if (!tables.GrekRows[r].empty()) end = r + 1;
    }
    std::string line;
    for (std::size_t r = 0; r < end; ++r) {
        const std::string& row = tables.GrekRows[r];
        line += row;
        const std::size_t width = RowEnd(r) - RowBegin(r);
        if (r + 1 < end && row.size() < width) line.append(width - row.size(), joined.front());
    }
    return {line};
}

void GrekLoadFile(const std::vector<std::string>& lines, GrekCells& cells) {
    GrekLoad(lines.empty() ? std::string_view() : std::string_view(lines.front()), cells);
}

LineRoutine GrekRoutine(const CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) {
        return CarryingPlainForms(GrekSquareCharacters(tables), SharedRoutine(BuildEncode(tables), Encode));
    }
    return SharedRoutine(BuildDecode(tables), Decode);
}

LinesRoutine GrekLinesRoutine(const CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) return CodeEveryByte(BuildEncode(tables).byByte);
    auto d = std::make_shared<const DecodeTable>(BuildDecode(tables));
    return [d](std::span<char> lines, std::string& out) {
        detail::PutLines(lines, out, {1, 2}, true,
                         [&d](const char* s, std::size_t n, char* dst) { return DecodeInto(*d, s, n, dst); });
    };
}

std::string GrekSquareCharacters(const CipherTables& tables) {
    std::string square;
    for (const std::string& row : tables.GrekRows)
        square += row.substr(0, row.size() < kGrekColumnCount ? row.size() : kGrekColumnCount);
    return square;
}

std::string KodGrek(const CipherTables& tables, std::string_view line) {
    return OneLine(GrekRoutine(tables, Direction::Into), line);
}

std::string DeKodGrek(const CipherTables& tables, std::string_view line) {
    return OneLine(GrekRoutine(tables, Direction::OutOf), line);
}

}  // namespace zolvar
