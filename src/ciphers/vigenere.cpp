#include "ciphers/vigenere.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "ciphers/plain_form_step.h"
#include "core/byte_map.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/wide_lookups.h"

#ifdef ZOLVAR_WIDE_LOOKUPS
#include <immintrin.h>
#endif

namespace zolvar {

namespace {

constexpr std::size_t kNoBadPlace = static_cast<std::size_t>(-1);

// For the processor's 64-byte lookups. Bytes that give the same character at every
// key place share a class: the alphabet with its capitals makes about a hundred, so
// a class fits in seven bits and a key place needs only a 128-entry table.
//
// With the rows as VigSet makes them, every place reads one and the same table at
// the class plus the place's own offset (its digit, or nine less it when
// deciphering), so a block needs a single lookup after the class one. That shortcut
// is taken only when it has been checked against every byte and place; otherwise
// each group of places with the same digit gets a table of its own.
struct WidePlan {
    std::array<unsigned char, 256> classOf{};
    bool offsetForm = false;
    std::array<char, 128> shared{};                        // offset form: the one table
    std::array<unsigned char, 64> offsets{};               // offset form: each block byte's offset
    std::size_t groups = 0;                                // otherwise: distinct place tables
    std::array<std::uint64_t, kVigKeyPlaces> groupMask{};  // the block bytes each serves
    std::array<std::array<char, 128>, kVigKeyPlaces> groupTable{};
};

// One byte map per key place, side by side, so that the character at line index i
// is read from map (i & 7). A line that succeeds never goes past the key's places:
// with a key of eight or more characters the maps repeat every eight, with a shorter
// key only lines within its length get through.
struct KeyPlan {
    std::array<char, kVigKeyPlaces * 256> to{};
    std::array<unsigned char, kVigKeyPlaces * 256> count{};  // 1 when the byte yields a character
    bool total = true;                                       // every byte of every usable place yields one character
    std::size_t places = 0;                                  // key places in use: the key's length, at most eight
    std::size_t firstBad = kNoBadPlace;                      // first place that holds no digit
    bool shortKey = false;                                   // fewer than eight characters: longer lines run out of key
    char badChar = 0;
    bool wide = false;  // eight good places, total, and the 64-byte lookups at hand
    WidePlan widePlan;
};

// Lays the byte map of one key place beside the others.
void PutPlace(KeyPlan& plan, std::size_t place, const ByteMap& map) {
    std::copy(map.to.begin(), map.to.end(), plan.to.begin() + static_cast<std::ptrdiff_t>(place << 8));
    std::copy(map.count.begin(), map.count.end(), plan.count.begin() + static_cast<std::ptrdiff_t>(place << 8));
    plan.total = plan.total && map.total;
}

#ifdef ZOLVAR_WIDE_LOOKUPS
constexpr std::uint64_t kPlaceZeroBytes = 0x0101010101010101ULL;  // bytes 0, 8, ... of a 64-byte block

// A 128-entry table held in two registers, read at every byte of idx (its low
// seven bits).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i Lookup128(const char* table, __m512i idx) {
    return _mm512_permutex2var_epi8(_mm512_loadu_si512(table), idx, _mm512_loadu_si512(table + 64));
}

// One 64-byte block. Blocks start at multiples of 64 from the line's start, so the
// key place of a byte is its index within the block mod 8.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i VigBlock(const WidePlan& w, __m512i c0,
                                                                               __m512i c1, __m512i c2, __m512i c3,
                                                                               __m512i x) {
    const __m512i lo = _mm512_permutex2var_epi8(c0, x, c1);
    const __m512i hi = _mm512_permutex2var_epi8(c2, x, c3);
    const __m512i cls = _mm512_mask_blend_epi8(_mm512_movepi8_mask(x), lo, hi);
    if (w.offsetForm) return Lookup128(w.shared.data(), _mm512_add_epi8(cls, _mm512_loadu_si512(w.offsets.data())));
    __m512i r = Lookup128(w.groupTable[0].data(), cls);
    for (std::size_t g = 1; g < w.groups; ++g)
        r = _mm512_mask_blend_epi8(w.groupMask[g], r, Lookup128(w.groupTable[g].data(), cls));
    return r;
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void VigWide(const WidePlan& w, const unsigned char* src,
                                                                    char* dst, std::size_t n) {
    const auto* cls = w.classOf.data();
    const __m512i c0 = _mm512_loadu_si512(cls);
    const __m512i c1 = _mm512_loadu_si512(cls + 64);
    const __m512i c2 = _mm512_loadu_si512(cls + 128);
    const __m512i c3 = _mm512_loadu_si512(cls + 192);
    std::size_t i = 0;
    for (; i + 64 <= n; i += 64) _mm512_storeu_si512(dst + i, VigBlock(w, c0, c1, c2, c3, _mm512_loadu_si512(src + i)));
    if (i < n) {
        // The line's last part through a masked load and store: nothing past its end is touched.
        const __mmask64 k = (1ULL << (n - i)) - 1;
        _mm512_mask_storeu_epi8(dst + i, k, VigBlock(w, c0, c1, c2, c3, _mm512_maskz_loadu_epi8(k, src + i)));
    }
}

// The offset form for rows that are the alphabet turned by their digit. Enciphering
// entry p by digit d gives entry p + d (wrapping); deciphering gives entry p - d, or
// the first entry for a character not in the alphabet, whatever the digit. Built on
// that assumption and then checked against the plain maps, so any other store simply
// goes the general way.
bool BuildOffsetForm(const KeyPlan& plan, Direction direction, std::string_view base, std::string_view key,
                     WidePlan& w) {
    const std::size_t n = base.size();
    constexpr std::size_t kMaxDigit = 9;
    // The turned alphabet, nine entries of wrap, and for deciphering ten copies of the
    // first entry for characters outside it.
    if (n == 0 || n + kMaxDigit + kMaxDigit + 1 > w.shared.size()) return false;
    std::array<std::size_t, 256> first{};
    for (std::size_t i = n; i > 0; --i) first[static_cast<unsigned char>(base[i - 1])] = i;

    const bool into = direction == Direction::Into;
    const std::size_t absent = n + kMaxDigit;
    for (std::size_t k = 0; k < n + kMaxDigit; ++k)
        w.shared[k] = into ? base[k % n] : base[(k + n * kMaxDigit - kMaxDigit) % n];
    for (std::size_t k = absent; k <= absent + kMaxDigit; ++k) w.shared[k] = base[0];
    for (std::size_t b = 0; b < 256; ++b) {
        const std::size_t p = first[static_cast<unsigned char>(LowerChar(static_cast<char>(b)))];
        w.classOf[b] = static_cast<unsigned char>(p == 0 ? (into ? 0 : absent) : p - 1);
    }
    for (std::size_t i = 0; i < w.offsets.size(); ++i) {
        const auto d = static_cast<std::size_t>(key[i % kVigKeyPlaces] - '0');
        w.offsets[i] = static_cast<unsigned char>(into ? d : kMaxDigit - d);
    }
    for (std::size_t j = 0; j < kVigKeyPlaces; ++j)
        for (std::size_t b = 0; b < 256; ++b)
            if (w.shared[w.classOf[b] + w.offsets[j]] != plan.to[(j << 8) | b]) return false;
    w.offsetForm = true;
    return true;
}

// The general form: sorts the bytes into classes and the places into groups; false
// when the store is so unusual that the bytes fall into more than 128 classes.
bool BuildGroupForm(const KeyPlan& plan, WidePlan& w) {
    auto behaviour = [&plan](std::size_t b) {
        std::uint64_t v = 0;
        for (std::size_t j = 0; j < kVigKeyPlaces; ++j)
            v |= static_cast<std::uint64_t>(static_cast<unsigned char>(plan.to[(j << 8) | b])) << (8 * j);
        return v;
    };
    std::array<std::uint64_t, 128> classBehaviour{};
    std::array<std::size_t, 128> representative{};
    std::size_t classes = 0;
    for (std::size_t b = 0; b < 256; ++b) {
        const std::uint64_t v = behaviour(b);
        std::size_t c = 0;
        while (c < classes && classBehaviour[c] != v) ++c;
        if (c == classes) {
            if (classes == classBehaviour.size()) return false;
            classBehaviour[c] = v;
            representative[c] = b;
            ++classes;
        }
        w.classOf[b] = static_cast<unsigned char>(c);
    }
    w.groups = 0;
    w.groupMask.fill(0);
    for (std::size_t j = 0; j < kVigKeyPlaces; ++j) {
        std::array<char, 128> table{};
        for (std::size_t c = 0; c < classes; ++c) table[c] = plan.to[(j << 8) | representative[c]];
        std::size_t g = 0;
        while (g < w.groups && w.groupTable[g] != table) ++g;
        if (g == w.groups) {
            w.groupTable[g] = table;
            ++w.groups;
        }
        w.groupMask[g] |= kPlaceZeroBytes << j;
    }
    return true;
}
#endif  // ZOLVAR_WIDE_LOOKUPS

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

KeyPlan BuildPlan(const CipherTables& tables, Direction direction, std::string_view key) {
    KeyPlan plan;
    plan.places = key.size() < kVigKeyPlaces ? key.size() : kVigKeyPlaces;
    plan.shortKey = key.size() < kVigKeyPlaces;
    for (std::size_t j = 0; j < plan.places; ++j) {
        if (!IsDigit(key[j])) {
            plan.firstBad = j;
            plan.badChar = key[j];
            break;
        }
        const std::string& row = tables.VigRows[static_cast<std::size_t>(key[j] - '0')];
        if (direction == Direction::Into)
            PutPlace(plan, j, BuildByteMap(tables.BaseAlphabet, row));
        else
            PutPlace(plan, j, BuildByteMap(row, tables.BaseAlphabet));
    }
#ifdef ZOLVAR_WIDE_LOOKUPS
    plan.wide = plan.total && plan.places == kVigKeyPlaces && plan.firstBad == kNoBadPlace && WideLookupsAllowed() &&
                (BuildOffsetForm(plan, direction, tables.BaseAlphabet, key, plan.widePlan) ||
                 BuildGroupForm(plan, plan.widePlan));
#endif
    return plan;
}

[[noreturn, gnu::noinline, gnu::cold]] void FailLength(const KeyPlan& plan, std::size_t n) {
    if (plan.firstBad < n) throw messages::NotAnInteger(std::string_view(&plan.badChar, 1));
    throw messages::NotAnInteger("");
}

// Fails a line of n characters that reaches a key place without a digit. Asked
// once a line, so the check stays small and the failing kept out of line.
inline void CheckLength(const KeyPlan& plan, std::size_t n) {
    if (plan.firstBad < n || (plan.shortKey && n > plan.places)) [[unlikely]]
        FailLength(plan, n);
}

// For a total plan: a line of n bytes from src to dst, which may be src itself. A
// short line costs less through the table than the wide loop's setting up.
void SubstituteTotal(const KeyPlan& plan, const unsigned char* src, char* dst, std::size_t n) {
#ifdef ZOLVAR_WIDE_LOOKUPS
    if (plan.wide && n >= 32) {
        VigWide(plan.widePlan, src, dst, n);
        return;
    }
#endif
    for (std::size_t i = 0; i < n; ++i) dst[i] = plan.to[((i & 7) << 8) | src[i]];
}

// A line in place, for a plan whose every place gives every byte one character.
void ApplyInPlace(const KeyPlan& plan, char* line, std::size_t n) {
    CheckLength(plan, n);
    SubstituteTotal(plan, reinterpret_cast<const unsigned char*>(line), line, n);
}

void ApplyPlan(const KeyPlan& plan, bool trim, std::string_view line, std::string& out) {
    const std::size_t n = line.size();
    // Find the failure before writing anything, so a failed line leaves out as it was.
    CheckLength(plan, n);

    const std::size_t from = out.size();
    out.resize(from + n);
    char* dst = out.data() + from;
    const auto* src = reinterpret_cast<const unsigned char*>(line.data());
    if (plan.total) {
        SubstituteTotal(plan, src, dst, n);
    } else {
        std::size_t k = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t at = ((i & 7) << 8) | src[i];
            dst[k] = plan.to[at];
            k += plan.count[at];
        }
        out.resize(from + k);
    }
    if (trim) TrimTail(out, from);
}

}  // namespace

void VigSet(CipherTables& tables) {
    const std::string& base = tables.BaseAlphabet;
    const std::size_t n = base.size();
    for (std::size_t k = 0; k < tables.VigRows.size(); ++k) {
        std::string row(n, '\0');
        for (std::size_t i = 0; i < n; ++i) row[i] = base[(i + k) % n];
        tables.VigRows[k] = std::move(row);
    }
}

int VigDigit(std::string_view text) {
    if (text.size() != 1 || !IsDigit(text[0])) throw messages::NotAnInteger(text);
    return text[0] - '0';
}

std::string VigKey(std::chrono::year_month_day date) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02u%02u%04d", static_cast<unsigned>(date.day()),
                  static_cast<unsigned>(date.month()), static_cast<int>(date.year()));
    return buf;
}

std::string VigKeyToday() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    using namespace std::chrono;
    return VigKey(year_month_day{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                                 day{static_cast<unsigned>(local.tm_mday)}});
}

std::string VigDateCell::Value() const {
    std::string value = text.substr(0, kVigKeyPlaces);
    value.resize(kVigKeyPlaces, ' ');
    return value;
}

VigDateCell DefaultVigDateCell() { return VigDateCell{std::string(kVigKeyPlaces, ' ')}; }

void VigDisplay(const CipherTables& tables, VigLabels& labels) {
    labels.alphabet = tables.BaseAlphabet;
    for (std::size_t j = 0; j < kVigKeyPlaces; ++j) {
        const int d = VigDigit(Copy(tables.VigKey, static_cast<long long>(j) + 1, 1));
        labels.rows[j] = tables.VigRows[static_cast<std::size_t>(d)];
    }
}

void CheckVigKey(std::string_view key) {
    for (std::size_t j = 0; j < kVigKeyPlaces; ++j) VigDigit(Copy(key, static_cast<long long>(j) + 1, 1));
    if (key.size() > kVigKeyPlaces) throw messages::NotAnInteger(key);
}

std::vector<std::string> VigTableFile(const CipherTables& tables) { return {tables.VigKey}; }

void VigLoadFile(const std::vector<std::string>& lines, CipherTables& tables) {
    tables.VigKey = lines.empty() ? std::string() : lines.front();
}

namespace {

// The routines without the typography step.
LineRoutine BareRoutine(const CipherTables& tables, Direction direction, std::string_view key) {
    auto plan = std::make_shared<const KeyPlan>(BuildPlan(tables, direction, key));
    const bool trim = direction == Direction::OutOf;
    return [plan, trim](std::string_view line, std::string& out) { ApplyPlan(*plan, trim, line, out); };
}

LinesRoutine BareLinesRoutine(const CipherTables& tables, Direction direction, std::string_view key) {
    auto plan = std::make_shared<const KeyPlan>(BuildPlan(tables, direction, key));
    if (!plan->total) return LineByLine(BareRoutine(tables, direction, key));
    const bool trim = direction == Direction::OutOf;
    return [plan, trim](std::span<char> lines, std::string& out) {
        detail::PutLinesInPlace(lines, out, trim, [&plan](char* line, std::size_t n) { ApplyInPlace(*plan, line, n); });
    };
}

}  // namespace

LineRoutine VigRoutine(const CipherTables& tables, Direction direction, std::string key) {
    if (direction == Direction::Into)
        return CarryingPlainForms(tables.BaseAlphabet, BareRoutine(tables, direction, key));
    return BareRoutine(tables, direction, key);
}

LinesRoutine VigLinesRoutine(const CipherTables& tables, Direction direction, std::string key) {
    if (direction == Direction::Into)
        return CarryingPlainForms(tables.BaseAlphabet, BareLinesRoutine(tables, direction, key));
    return BareLinesRoutine(tables, direction, key);
}

std::string KodSdvigDate(const CipherTables& tables, std::string_view line, std::string_view key) {
    return OneLine(VigRoutine(tables, Direction::Into, std::string(key)), line);
}

std::string DeKodSdvigDate(const CipherTables& tables, std::string_view line, std::string_view key) {
    return OneLine(VigRoutine(tables, Direction::OutOf, std::string(key)), line);
}

}  // namespace zolvar
