#include "ciphers/vigenere.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <memory>

#include "ciphers/plain_form_step.h"
#include "ciphers/vigenere_wide.h"
#include "core/byte_map.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/text.h"
#include "core/wide_lookups.h"

namespace zolvar {

namespace {

constexpr std::size_t kNoBadPlace = static_cast<std::size_t>(-1);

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
    bool wide = false;        // eight good places, total, and the 64-byte lookups at hand
    bool wideChunks = false;  // wide, and no byte but CR and LF gives a CR or an LF: chunks go whole
    detail::VigWidePlan widePlan;
};

// Lays the byte map of one key place beside the others.
void PutPlace(KeyPlan& plan, std::size_t place, const ByteMap& map) {
    std::copy(map.to.begin(), map.to.end(), plan.to.begin() + static_cast<std::ptrdiff_t>(place << 8));
    std::copy(map.count.begin(), map.count.end(), plan.count.begin() + static_cast<std::ptrdiff_t>(place << 8));
    plan.total = plan.total && map.total;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a byte other than CR and LF gives one of them at some place: then a
// chunk's line breaks could not be told from its result's.
bool GivesLineBreak(const KeyPlan& plan) {
    for (std::size_t at = 0; at < plan.to.size(); ++at) {
        const auto b = static_cast<char>(at & 0xFF);
        if (b != '\r' && b != '\n' && (plan.to[at] == '\r' || plan.to[at] == '\n')) return true;
    }
    return false;
}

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
    plan.wide = plan.total && plan.places == kVigKeyPlaces && plan.firstBad == kNoBadPlace && WideLookupsAllowed() &&
                detail::BuildVigWidePlan(plan.to, direction, tables.BaseAlphabet, key, plan.widePlan);
    plan.wideChunks = plan.wide && !GivesLineBreak(plan);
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
    if (plan.wide && n >= 32) {
        detail::VigWide(plan.widePlan, src, dst, n);
        return;
    }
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
    if (plan->wideChunks) {
        // A key of eight digits fails no line, and every byte gives one, so both
        // directions stream: a line's places go on from one part to the next, and
        // deciphering holds back the blanks that close a part until the line shows
        // what follows them.
        if (!trim)
            return LinesRoutine::WhereItLies(
                [plan, place = 0U](std::span<char> lines) mutable {
                    const detail::LineEnds ends = detail::LineEndsDroppingCrs(lines);
                    detail::VigLinesWide(plan->widePlan, lines.data(), lines.size(), place);
                    return LinesRoutine::Result{lines, ends == detail::LineEnds::CrLf};
                },
                LinesRoutine::Parts::Streamed);
        return LinesRoutine::WhereItLies(
            [plan, place = 0U, trimmer = detail::StreamedTrim()](std::span<char> lines) mutable {
                const detail::LineEnds ends = detail::LineEndsDroppingCrs(lines);
                detail::VigLinesWide(plan->widePlan, lines.data(), lines.size(), place);
                return trimmer.InPlace(lines, ends);
            },
            LinesRoutine::Parts::Streamed);
    }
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
