#include "ciphers/book.h"

#include <cstring>
#include <memory>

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
const std::string& CodesOf(const CipherTables& t, std::size_t k) {
    return k == 0 ? t.Kn1Codes : k == 1 ? t.Kn2Codes : t.Kn3Codes;
}
std::array<std::string, kAlphabetSize>& SlicesOf(CipherTables& t, std::size_t k) {
    return k == 0 ? t.Kn1Code : k == 1 ? t.Kn2Code : t.Kn3Code;
}
const std::array<std::string, kAlphabetSize>& SlicesOf(const CipherTables& t, std::size_t k) {
    return k == 0 ? t.Kn1Code : k == 1 ? t.Kn2Code : t.Kn3Code;
}

// What every byte enciphers to in every set, worked out once from the store. A code
// is at most three bytes; the fourth byte is the length, so the loop copies four bytes
// blindly and moves on by the length.
struct KnEncoder {
    struct Code {
        char bytes[4];
    };
    std::array<std::array<Code, 256>, kKnSetCount> codes{};
    // Where each set's codes start: the drawn set picks its row with one load.
    std::array<const Code*, kKnSetCount> rows{};
    bool width3 = true;
    // For the wide loop: every code's byte at each place, by set ([set][place][byte]),
    // and whether to take it (every code three bytes, and the processor able).
    std::array<std::array<std::array<unsigned char, 256>, 3>, kKnSetCount> planes{};
    bool wide = false;
};

std::shared_ptr<const KnEncoder> BuildEncoder(const CipherTables& t) {
    auto enc = std::make_shared<KnEncoder>();
    for (int b = 0; b < 256; ++b) {
        // Position 0 (not in the alphabet) takes from position -2, which the substring
        // rule reads as the start: the code of the alphabet's first character.
        const auto p = static_cast<long long>(Pos(LowerChar(static_cast<char>(b)), t.BaseAlphabet));
        for (std::size_t k = 0; k < kKnSetCount; ++k) {
            const std::string code = Copy(CodesOf(t, k), 3 * p - 2, 3);
            auto& out = enc->codes[k][static_cast<std::size_t>(b)];
            std::memcpy(out.bytes, code.data(), code.size());
            out.bytes[3] = static_cast<char>(code.size());
            if (code.size() != 3) enc->width3 = false;
        }
    }
    for (std::size_t k = 0; k < kKnSetCount; ++k) {
        enc->rows[k] = enc->codes[k].data();
        for (std::size_t place = 0; place < 3; ++place)
            for (std::size_t b = 0; b < 256; ++b)
                enc->planes[k][place][b] = static_cast<unsigned char>(enc->codes[k][b].bytes[place]);
    }
    enc->wide = enc->width3 && WideLookupsAllowed();
    return enc;
}

// The generator's step taken m times at once is again a step: s(n+m) = s(n) * A(m) + C(m).
// Eight characters then draw from states worked out side by side instead of each
// waiting on the one before, which is what keeps the loop fast.
constexpr std::size_t kStride = 8;
template <std::size_t N>
struct KnLeaps {
    std::array<std::uint32_t, N> a{}, c{};  // a[m - 1] = A(m), c[m - 1] = C(m)
};
template <std::size_t N>
constexpr KnLeaps<N> MakeLeaps() {
    KnLeaps<N> leaps;
    std::uint32_t a = 1, c = 0;
    for (std::size_t m = 0; m < N; ++m) {
        a *= 134775813u;
        c = c * 134775813u + 1u;
        leaps.a[m] = a;
        leaps.c[m] = c;
    }
    return leaps;
}
constexpr KnLeaps<kStride> kLeaps = MakeLeaps<kStride>();

// Width3: every code is known to be three bytes long, as after any KnSet, so the
// output moves on by a constant and the lengths need not be read.
template <bool Width3>
inline char* PutCode(const KnEncoder& enc, std::uint32_t s, char ch, char* dst) {
    const auto k = static_cast<std::size_t>((static_cast<std::uint64_t>(s) * 3u) >> 32);
    const KnEncoder::Code& code = enc.rows[k][static_cast<unsigned char>(ch)];
    std::memcpy(dst, code.bytes, 4);
    return dst + (Width3 ? 3 : static_cast<unsigned char>(code.bytes[3]));
}

template <bool Width3>
char* EncipherInto(const KnEncoder& enc, std::uint32_t& state, std::string_view line, char* dst) {
    const char* in = line.data();
    const char* const end = in + line.size();
    // Every character takes a draw, whatever it enciphers to.
    std::uint32_t s = state;
    for (; end - in >= static_cast<std::ptrdiff_t>(kStride); in += kStride) {
        for (std::size_t m = 0; m < kStride; ++m) dst = PutCode<Width3>(enc, s * kLeaps.a[m] + kLeaps.c[m], in[m], dst);
        s = s * kLeaps.a[kStride - 1] + kLeaps.c[kStride - 1];
    }
    if (const auto rest = static_cast<std::size_t>(end - in); rest > 0) {
        for (std::size_t m = 0; m < rest; ++m) dst = PutCode<Width3>(enc, s * kLeaps.a[m] + kLeaps.c[m], in[m], dst);
        s = s * kLeaps.a[rest - 1] + kLeaps.c[rest - 1];
    }
    state = s;
    return dst;
}

#ifdef ZOLVAR_WIDE_LOOKUPS
// A 256-entry byte table applied to 64 bytes: two 128-entry permutes, the byte's
// top bit choosing between them.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup256(const unsigned char* table, __m512i x) {
    const __m512i lo = _mm512_permutex2var_epi8(_mm512_loadu_si512(table), x, _mm512_loadu_si512(table + 64));
    const __m512i hi = _mm512_permutex2var_epi8(_mm512_loadu_si512(table + 128), x, _mm512_loadu_si512(table + 192));
    return _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), lo, hi);
}

// Where each byte of three 64-byte output blocks comes from: character c's code
// byte j lands at 3c + j. The first two places come from planes 0 and 1 (index
// bit 6 picks plane 1), the third from plane 2 where `third` says.
struct KnInterleave {
    std::array<std::array<unsigned char, 64>, 3> firstTwo{}, last{};
    std::array<std::uint64_t, 3> third{};
};
constexpr KnInterleave MakeInterleave() {
    KnInterleave t;
    for (std::size_t k = 0; k < 3; ++k)
        for (std::size_t p = 0; p < 64; ++p) {
            const std::size_t g = 64 * k + p, c = g / 3, j = g % 3;
            t.firstTwo[k][p] = static_cast<unsigned char>(j == 1 ? 64 + c : c);
            t.last[k][p] = static_cast<unsigned char>(c);
            if (j == 2) t.third[k] |= std::uint64_t{1} << p;
        }
    return t;
}

// Sixty-four characters at a time, every code three bytes long: their states side
// by side (the generator's leaps again), each one's set found by comparing it with
// the thirds of the range (the draw is floor(3 s / 2^32)), each place of the code
// looked up in all three sets and the drawn one kept, the three places then woven
// together. A line's last part goes through masked loads and stores.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) char* EncipherWide(const KnEncoder& enc, std::uint32_t& state,
                                                                          const char* in, std::size_t n, char* dst) {
    static constexpr KnLeaps<64> leaps = MakeLeaps<64>();
    static constexpr KnInterleave weave = MakeInterleave();
    const __m512i oneThird = _mm512_set1_epi32(static_cast<int>(0x55555556u));
    const __m512i twoThirds = _mm512_set1_epi32(static_cast<int>(0xAAAAAAABu));
    std::uint32_t s = state;
    for (std::size_t i = 0; i < n; i += 64) {
        const std::size_t count = n - i < 64 ? n - i : 64;
        const __mmask64 live = count == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
        const __m512i x = _mm512_maskz_loadu_epi8(live, in + i);
        std::uint64_t atLeastOne = 0, two = 0;
        const __m512i base = _mm512_set1_epi32(static_cast<int>(s));
        for (std::size_t q = 0; q < 4; ++q) {
            const __m512i states = _mm512_add_epi32(_mm512_mullo_epi32(base, _mm512_loadu_si512(&leaps.a[16 * q])),
                                                    _mm512_loadu_si512(&leaps.c[16 * q]));
            atLeastOne |= std::uint64_t{_mm512_cmpge_epu32_mask(states, oneThird)} << (16 * q);
            two |= std::uint64_t{_mm512_cmpge_epu32_mask(states, twoThirds)} << (16 * q);
        }
        __m512i places[3];
        for (std::size_t j = 0; j < 3; ++j) {
            __m512i v = Lookup256(enc.planes[0][j].data(), x);
            v = _mm512_mask_blend_epi8(atLeastOne, v, Lookup256(enc.planes[1][j].data(), x));
            places[j] = _mm512_mask_blend_epi8(two, v, Lookup256(enc.planes[2][j].data(), x));
        }
        const std::size_t bytes = 3 * count;
        for (std::size_t k = 0; k < 3 && 64 * k < bytes; ++k) {
            const __m512i woven = _mm512_mask_permutexvar_epi8(
                _mm512_permutex2var_epi8(places[0], _mm512_loadu_si512(weave.firstTwo[k].data()), places[1]),
                weave.third[k], _mm512_loadu_si512(weave.last[k].data()), places[2]);
            const std::size_t left = bytes - 64 * k;
            _mm512_mask_storeu_epi8(dst + 64 * k, left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1,
                                    woven);
        }
        dst += bytes;
        s = s * leaps.a[count - 1] + leaps.c[count - 1];
    }
    state = s;
    return dst;
}
#endif

char* EncipherInto(const KnEncoder& enc, std::uint32_t& state, const char* line, std::size_t n, char* dst) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    // A short line costs less through the tables than the wide loop's setting up.
    if (enc.wide && n >= 16) return EncipherWide(enc, state, line, n, dst);
#endif
    return enc.width3 ? EncipherInto<true>(enc, state, std::string_view(line, n), dst)
                      : EncipherInto<false>(enc, state, std::string_view(line, n), dst);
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
char* DecipherInto(const KnDecoder& dec, const char* line, std::size_t size, char* dst) {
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
        LineRoutine bare = [&tables, enc = BuildEncoder(tables)](std::string_view line, std::string& out) {
            AppendPut(line, out, 3, false, [&](const char* s, std::size_t n, char* dst) {
                return EncipherInto(*enc, tables.KnRandom, s, n, dst);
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
        return LinesRoutine(
            [&tables, enc = BuildEncoder(tables)](std::span<char> lines, std::string& out) {
                detail::PutLines(lines, out, 3, false, [&](const char* s, std::size_t n, char* dst) {
                    return EncipherInto(*enc, tables.KnRandom, s, n, dst);
                });
            },
            LinesRoutine::Parts::Streamed);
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
