#include "ciphers/triplet.h"

#include <cstdint>
#include <memory>

#include "ciphers/plain_form_step.h"
#include "core/base_alphabet.h"
#include "core/byte_codes.h"
#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"

namespace zolvar {

namespace {

// The default table, twelve codes to a line in BaseAlphabet order. The codes come
// from stepping through AAA..ZZZ by a stride prime to 26^3, so none repeats.
constexpr std::string_view kDefaultTripletCodes =
    "RRGDJVPCKAUZMNOYGDJYSVRHHJWTCLEVAQNP"
    "CGENYTZRILJXXCMIVBUNQGGFRYUDRJPJYBCN"
    "MVCYNRKGGVYVHRKTJZFCOQVDCNSOGHZYWLRL"
    "XKAJCPUVEGNTSGIDYXPRMBKBNCQYVFKNUWGJ"
    "HYYTRNFKCRCRCVGONVAGKLYZXROJKDVCSGVH"
    "SNWEGLPZABRPNKEZCTKVIWNXIGMTZBFRQRKF"
    "DCUOVJANYMGNXZCJRRVKGHCVSVKENZQGOBZD"
    "NRSZKHLCWWVLIOAUGPFZERRTDKIPCXAVMMOB"
    "YGQJZFVRUHKJTCYEVNQOC";
static_assert(kDefaultTripletCodes.size() == 3 * kAlphabetSize);

// Every byte's code, packed: its characters in the low three bytes, their count
// (three, fewer after a short cell) in the high byte.
struct EncodeTable {
    ByteCodeTable byByte{};
};

// Every byte is folded and looked up in BaseAlphabet once, here, instead of once
// per character of the text.
EncodeTable BuildEncode(const CipherTables& t) {
    EncodeTable e;
    for (int b = 0; b < 256; ++b) {
        const auto p = static_cast<long long>(Pos(LowerChar(static_cast<char>(b)), t.BaseAlphabet));
        e.byByte[static_cast<std::size_t>(b)] = PackCode(Copy(t.TripletCodes, 3 * p - 2, 3));
    }
    return e;
}

// Three-character groups looked up directly, in two steps. The group's first two
// bytes, read as one number, pick the row of the codes that begin with them (their
// case folded on the way); the third byte, folded and numbered among the bytes that
// end some code, picks the code in that row.
struct DecodeTable {
    std::vector<std::uint16_t> rowOf;  // [first two bytes]: the start of their row in `code`
    std::array<std::uint16_t, 256> third{};
    // [row + third]: the byte to append in the low byte, and above it how many bytes
    // to append: 1, or 0 for a group that matches no code.
    std::vector<std::uint16_t> code;
};

constexpr std::uint16_t kAppend = 0x100;

DecodeTable BuildDecode(const CipherTables& t) {
    // Only a three-character entry can equal a three-character group.
    std::vector<std::size_t> entries;
    for (std::size_t k = 0; k < t.TripletCode.size(); ++k)
        if (t.TripletCode[k].size() == 3) entries.push_back(k);
    const auto byteAt = [&t](std::size_t k, std::size_t i) { return static_cast<unsigned char>(t.TripletCode[k][i]); };

    // Number the bytes found at each place of the codes, from 1; 0 is a byte found
    // there in no code.
    std::array<std::array<std::uint16_t, 256>, 3> number{};
    std::array<std::size_t, 3> count{1, 1, 1};
    for (const std::size_t k : entries)
        for (std::size_t i = 0; i < 3; ++i)
            if (number[i][byteAt(k, i)] == 0) number[i][byteAt(k, i)] = static_cast<std::uint16_t>(count[i]++);

    // Every beginning of a code gets a row of `code`, from 1; row 0 (no code begins
    // so) appends nothing.
    std::vector<std::uint16_t> prefixRow(count[0] * count[1], 0);
    std::size_t rows = 1;
    const auto prefixOf = [&](std::size_t k) -> std::uint16_t& {
        return prefixRow[number[0][byteAt(k, 0)] * count[1] + number[1][byteAt(k, 1)]];
    };
    for (const std::size_t k : entries)
        if (prefixOf(k) == 0) prefixOf(k) = static_cast<std::uint16_t>(rows++);

    DecodeTable d;
    d.code.assign(rows * count[2], 0);
    std::vector<bool> taken(d.code.size(), false);
    for (const std::size_t k : entries) {
        const std::size_t at = std::size_t{prefixOf(k)} * count[2] + number[2][byteAt(k, 2)];
        // The first entry with a code wins, as the search in BaseAlphabet order does.
        if (taken[at]) continue;
        taken[at] = true;
        if (k < t.BaseAlphabet.size()) d.code[at] = kAppend | static_cast<unsigned char>(t.BaseAlphabet[k]);
    }

    std::array<unsigned char, 256> upper{};
    for (int b = 0; b < 256; ++b)
        upper[static_cast<std::size_t>(b)] = static_cast<unsigned char>(UpperChar(static_cast<char>(b)));
    // A first byte that begins no code leaves its 256 entries at row 0; only the few
    // that begin one need filling.
    d.rowOf.assign(std::size_t{1} << 16, 0);
    for (std::size_t a = 0; a < 256; ++a) {
        const std::size_t base = number[0][upper[a]] * count[1];
        if (base == 0) continue;
        for (std::size_t b = 0; b < 256; ++b) {
            const unsigned char bytes[2] = {static_cast<unsigned char>(a), static_cast<unsigned char>(b)};
            d.rowOf[TwoBytes(bytes)] = static_cast<std::uint16_t>(prefixRow[base + number[1][upper[b]]] * count[2]);
        }
    }
    for (std::size_t b = 0; b < 256; ++b) d.third[b] = number[2][upper[b]];
    return d;
}

void Encode(const EncodeTable& e, std::string_view line, std::string& out) { AppendByteCodes(e.byByte, line, out); }

// Writes what the groups of a line of n bytes decipher to at dst; returns its end.
[[gnu::always_inline]] inline char* DecodeInto(const DecodeTable& d, const char* line, std::size_t n, char* p) {
    const auto groups = static_cast<std::size_t>(GroupCount(static_cast<long long>(n), 3));
    const auto* s = reinterpret_cast<const unsigned char*>(line);
    // Held in locals: the stores below are char stores, which the compiler must
    // otherwise assume may change the tables' own pointers.
    const std::uint16_t* const rowOf = d.rowOf.data();
    const std::uint16_t* const third = d.third.data();
    const std::uint16_t* const code = d.code.data();
    for (std::size_t g = 0; g < groups; ++g, s += 3) {
        const unsigned v = code[std::size_t{rowOf[TwoBytes(s)]} + third[s[2]]];
        // A group that matches no code appends nothing rather than repeating an
        // earlier character: its byte is stored but the pointer stays.
        *p = static_cast<char>(v);
        p += v >> 8;
    }
    return p;
}

void Decode(const DecodeTable& d, std::string_view line, std::string& out) {
    AppendPut(line, out, {1, 3}, true,
              [&d](const char* s, std::size_t n, char* dst) { return DecodeInto(d, s, n, dst); });
}

}  // namespace

TripletCells DefaultTripletCells() {
    TripletCells cells;
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = std::string(kDefaultTripletCodes.substr(3 * k, 3));
    return cells;
}

void TripletSet(CipherTables& tables, const TripletCells& cells) {
    tables.BaseAlphabet = std::string(kBaseAlphabet);
    std::string codes;
    for (const auto& cell : cells) codes += cell;
    tables.TripletCodes = std::move(codes);
    for (std::size_t k = 0; k < tables.TripletCode.size(); ++k)
        tables.TripletCode[k] = Copy(tables.TripletCodes, 3 * static_cast<long long>(k) + 1, 3);
}

void TripletLoad(std::string_view line, TripletCells& cells) {
    for (std::size_t k = 0; k < cells.size(); ++k) cells[k] = Copy(line, 3 * static_cast<long long>(k) + 1, 3);
}

std::vector<std::string> TripletTableFile(const CipherTables& tables) { return {tables.TripletCodes}; }

void TripletLoadFile(const std::vector<std::string>& lines, TripletCells& cells) {
    TripletLoad(lines.empty() ? std::string_view() : std::string_view(lines.front()), cells);
}

LineRoutine TripletRoutine(const CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) {
        return CarryingPlainForms(tables.BaseAlphabet, SharedRoutine(BuildEncode(tables), Encode));
    }
    return SharedRoutine(BuildDecode(tables), Decode);
}

LinesRoutine TripletLinesRoutine(const CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) return CodeEveryByte(BuildEncode(tables).byByte);
    auto d = std::make_shared<const DecodeTable>(BuildDecode(tables));
    return [d](std::span<char> lines, std::string& out) {
        detail::PutLines(lines, out, {1, 3}, true,
                         [&d](const char* s, std::size_t n, char* dst) { return DecodeInto(*d, s, n, dst); });
    };
}

std::string KodTriplet(const CipherTables& tables, std::string_view line) {
    return OneLine(TripletRoutine(tables, Direction::Into), line);
}

std::string DeKodTriplet(const CipherTables& tables, std::string_view line) {
    return OneLine(TripletRoutine(tables, Direction::OutOf), line);
}

}  // namespace zolvar
