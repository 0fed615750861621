#include "ciphers/book.h"

#include <cstring>
#include <memory>

#include "ciphers/book_encoder.h"
#include "ciphers/plain_form_step.h"
#include "core/byte_codes.h"
#include "core/failure.h"
#include "core/numbers.h"
#include "core/text.h"
#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

// Default code of set k (1..3) at alphabet position i (1..103). n runs over 0..308 and
// 337 is prime to 1000, so n * 337 + 101 taken mod 1000 never repeats: 309 distinct
// three-digit codes, spread over the whole range rather than counting up.
std::string DefaultKnCode(std::size_t k, std::size_t i) {
    const std::size_t n = (k - 1) * kAlphabetSize + (i - 1);
    const std::size_t code = (n * 337 + 101) % 1000;
    return {static_cast<char>('0' + code / 100), static_cast<char>('0' + code / 10 % 10),
            static_cast<char>('0' + code % 10)};
}

void LoadRow(std::string_view line, KnRow& row) {
    for (std::size_t i = 1; i <= kAlphabetSize; ++i) row[i - 1] = Copy(line, static_cast<long long>(3 * i - 2), 3);
}

std::string& CodesOf(CipherTables& t, std::size_t k) { return k == 0 ? t.Kn1Codes : k == 1 ? t.Kn2Codes : t.Kn3Codes; }
std::array<std::string, kAlphabetSize>& SlicesOf(CipherTables& t, std::size_t k) {
    return k == 0 ? t.Kn1Code : k == 1 ? t.Kn2Code : t.Kn3Code;
}
const std::array<std::string, kAlphabetSize>& SlicesOf(const CipherTables& t, std::size_t k) {
    return k == 0 ? t.Kn1Code : k == 1 ? t.Kn2Code : t.Kn3Code;
}

// Group to character, keyed by the group's bytes: the first two choose a row of 256
// entries (row 0, shared by every pair that begins no code, stays empty), the third the
// entry. rowOf holds where a row starts, so a lookup is two loads and an add.
struct KnDecoder {
    // The character and, right after it, whether the group gives one at all. The loop
    // copies both bytes and lets the next group's copy land on the mark.
    struct Entry {
        char letter = 0;
        unsigned char found = 0;
    };
    std::vector<std::uint32_t> rowOf = std::vector<std::uint32_t>(65536, 0);
    std::vector<Entry> entries = std::vector<Entry>(256);
};

std::shared_ptr<const KnDecoder> BuildDecoder(const CipherTables& t) {
    auto dec = std::make_shared<KnDecoder>();
    // Filled from the lowest alphabet position up, and an entry once taken is kept,
    // so a code that stands at several positions names the lowest of them.
    std::vector<bool> taken(256, false);
    for (std::size_t j = 1; j <= kAlphabetSize; ++j) {
        // A code at a position past the end of the alphabet matches but gives nothing.
        KnDecoder::Entry entry;
        if (j <= t.BaseAlphabet.size()) entry = {t.BaseAlphabet[j - 1], 1};
        for (std::size_t k = 0; k < kKnSetCount; ++k) {
            const std::string& code = SlicesOf(t, k)[j - 1];
            if (code.size() != 3) continue;  // a group is three characters; nothing else equals it
            const auto* bytes = reinterpret_cast<const unsigned char*>(code.data());
            const unsigned char b2 = bytes[2];
            std::uint32_t& row = dec->rowOf[TwoBytes(bytes)];
            if (row == 0) {
                row = static_cast<std::uint32_t>(dec->entries.size());
                dec->entries.resize(dec->entries.size() + 256);
                taken.resize(dec->entries.size(), false);
            }
            if (!taken[row + b2]) {
                taken[row + b2] = true;
                dec->entries[row + b2] = entry;
            }
        }
    }
    return dec;
}

// The tables by plain pointers: the stores into the output could otherwise alias the
// vectors' own pointers and force a reload on every group.
struct KnLookup {
    const std::uint32_t* rowOf;
    const KnDecoder::Entry* entries;
    const KnDecoder::Entry& operator()(const unsigned char* group) const {
        return entries[rowOf[TwoBytes(group)] + group[2]];
    }
};

// Writes what the groups of a line of n bytes decipher to at dst, and may store one
// byte past it; returns its end.
[[gnu::always_inline]] inline char* DecipherInto(const KnDecoder& dec, const char* line, std::size_t size, char* dst) {
    const auto n = static_cast<std::size_t>(GroupCount(static_cast<long long>(size), 3));
    const auto* const in = reinterpret_cast<const unsigned char*>(line);
    const KnLookup lookup{dec.rowOf.data(), dec.entries.data()};
    // First as if every group had its character, as a sound ciphertext does.
    unsigned found = 1;
    for (std::size_t g = 0; g < n; ++g) {
        const KnDecoder::Entry& e = lookup(in + 3 * g);
        std::memcpy(dst + g, &e, 2);
        found &= e.found;
    }
    if (found) return dst + n;
    // Some group gave nothing: it appends nothing, and the rest close up.
    std::size_t kept = 0;
    for (std::size_t g = 0; g < n; ++g) {
        const KnDecoder::Entry& e = lookup(in + 3 * g);
        if (e.found) dst[kept++] = e.letter;
    }
    return dst + kept;
}

}  // namespace

KnCells DefaultKnCells() {
    KnCells cells;
    for (std::size_t k = 1; k <= kKnSetCount; ++k)
        for (std::size_t i = 1; i <= kAlphabetSize; ++i) cells[k - 1][i - 1] = DefaultKnCode(k, i);
    return cells;
}

std::string KnCellText(std::string_view cell) {
    std::string text(kKnCellWidth, ' ');
    for (std::size_t q = 0; q < kKnCellWidth && q < cell.size(); ++q)
        if (cell[q] != '_') text[q] = cell[q];
    return text;
}

void KnSet(CipherTables& tables, const KnCells& cells) {
    for (std::size_t k = 0; k < kKnSetCount; ++k) {
        std::string& codes = CodesOf(tables, k);
        codes.clear();
        codes.reserve(kAlphabetSize * kKnCellWidth);
        for (const std::string& cell : cells[k]) codes += KnCellText(cell);
        auto& slices = SlicesOf(tables, k);
        for (std::size_t i = 1; i <= kAlphabetSize; ++i)
            slices[i - 1] = Copy(codes, static_cast<long long>(3 * i - 2), 3);
    }
}

void Kn1Load(std::string_view line, KnCells& cells) { LoadRow(line, cells[0]); }
void Kn2Load(std::string_view line, KnCells& cells) { LoadRow(line, cells[1]); }
void Kn3Load(std::string_view line, KnCells& cells) { LoadRow(line, cells[2]); }

std::vector<std::string> KnTableFile(const CipherTables& tables) {
    return {tables.Kn1Codes, tables.Kn2Codes, tables.Kn3Codes};
}

void KnLoadFile(const std::vector<std::string>& lines, KnCells& cells) {
    auto line = [&lines](std::size_t n) { return n < lines.size() ? std::string_view(lines[n]) : std::string_view(); };
    Kn1Load(line(0), cells);
    Kn2Load(line(1), cells);
    Kn3Load(line(2), cells);
}

LineRoutine KnRoutine(CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) {
        LineRoutine bare = [&tables, enc = detail::BuildKnEncoder(tables)](std::string_view line, std::string& out) {
            AppendPut(line, out, 3, false, [&](const char* s, std::size_t n, char* dst) {
                return detail::KnEncipherInto(*enc, tables.KnRandom, s, n, dst);
            });
        };
        return CarryingPlainForms(tables.BaseAlphabet, std::move(bare));
    }
    return [dec = BuildDecoder(tables)](std::string_view line, std::string& out) {
        AppendPut(line, out, {1, 3}, true,
                  [&dec](const char* s, std::size_t n, char* dst) { return DecipherInto(*dec, s, n, dst); });
    };
}

LinesRoutine KnLinesRoutine(CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) {
        // Each character draws and takes its code alone: it streams.
        const auto enc = detail::BuildKnEncoder(tables);
        LinesRoutine routine(
            [&tables, enc](std::span<char> lines, std::string& out) {
                detail::KnEncipherLines(*enc, tables.KnRandom, lines, out);
            },
            LinesRoutine::Parts::Streamed);
        if (enc->ascii)
            routine.SetAsUtf8([&tables, enc](std::span<char> lines, std::string& out) {
                detail::KnEncipherLines(*enc, tables.KnRandom, lines, out, false);
            });
        return routine;
    }
    return [dec = BuildDecoder(tables)](std::span<char> lines, std::string& out) {
        detail::PutLines(lines, out, {1, 3}, true,
                         [&dec](const char* s, std::size_t n, char* dst) { return DecipherInto(*dec, s, n, dst); });
    };
}

std::string KodKn(CipherTables& tables, std::string_view line) {
    return OneLine(KnRoutine(tables, Direction::Into), line);
}

std::string DeKodKn(const CipherTables& tables, std::string_view line) {
    const std::shared_ptr<const KnDecoder> dec = BuildDecoder(tables);
    std::string out;
    AppendPut(line, out, {1, 3}, true,
              [&dec](const char* s, std::size_t n, char* dst) { return DecipherInto(*dec, s, n, dst); });
    return out;
}

}  // namespace zolvar
