#include "ciphers/shift.h"

#include <utility>

#include "ciphers/substitution.h"
#include "core/base_alphabet.h"
#include "core/text.h"

namespace zolvar {

namespace {

// The engine's lookup and target of a direction: the plain alphabet onto the
// applied one to encipher, back again to decipher.
std::pair<std::string_view, std::string_view> Between(const CipherTables& tables, Direction direction) {
    if (direction == Direction::Into) return {tables.BaseAlphabet, tables.SdvigAlphabet};
    return {tables.SdvigAlphabet, tables.BaseAlphabet};
}

}  // namespace

SdvigCells DefaultSdvigCells() {
    SdvigCells cells;
    for (std::size_t i = 0; i < kSdvigCellCount; ++i)
        cells[i] = std::string(1, kBaseAlphabet[(i + 1) % kBaseAlphabet.size()]);
    // Cells 88 and 89 trade places, so entry 89 is its own substitute.
    std::swap(cells[87], cells[88]);
    return cells;
}

void SdvigSet(CipherTables& tables, const SdvigCells& cells) {
    std::string alphabet;
    alphabet.reserve(kSdvigCellCount);
    for (const auto& cell : cells) alphabet += LowerCase(cell);
    tables.SdvigAlphabet = std::move(alphabet);
}

void SdvigRavno(const CipherTables& tables, SdvigCells& cells) {
    for (std::size_t i = 0; i < kSdvigCellCount; ++i)
        cells[i] = Copy(tables.SdvigBuffer, static_cast<long long>(i) + 1, 1);
}

void SdvigLeft(CipherTables& tables, SdvigCells& cells) {
    const std::string& a = tables.SdvigAlphabet;
    const auto n = static_cast<long long>(a.size());
    tables.SdvigBuffer = Copy(a, 2, n - 1) + Copy(a, 1, 1);
    SdvigRavno(tables, cells);
    SdvigSet(tables, cells);
}

void SdvigRight(CipherTables& tables, SdvigCells& cells) {
    const std::string& a = tables.SdvigAlphabet;
    const auto n = static_cast<long long>(a.size());
    tables.SdvigBuffer = Copy(a, n, 1) + Copy(a, 1, n - 1);
    SdvigRavno(tables, cells);
    SdvigSet(tables, cells);
}

void SdvigLoad(std::string_view line, SdvigCells& cells) {
    for (std::size_t i = 0; i < kSdvigCellCount; ++i) cells[i] = Copy(line, static_cast<long long>(i) + 1, 1);
}

std::vector<std::string> SdvigTableFile(const CipherTables& tables) { return {tables.SdvigAlphabet}; }

void SdvigLoadFile(const std::vector<std::string>& lines, SdvigCells& cells) {
    SdvigLoad(lines.empty() ? std::string_view() : std::string_view(lines.front()), cells);
}

LineRoutine SdvigRoutine(const CipherTables& tables, Direction direction) {
    const auto [lookup, target] = Between(tables, direction);
    return SubstitutionRoutine(lookup, target, direction);
}

LinesRoutine SdvigLinesRoutine(const CipherTables& tables, Direction direction) {
    const auto [lookup, target] = Between(tables, direction);
    return SubstitutionLinesRoutine(lookup, target, direction);
}

std::string KodSdvig(const CipherTables& tables, std::string_view line) {
    return OneLine(SdvigRoutine(tables, Direction::Into), line);
}

std::string DeKodSdvig(const CipherTables& tables, std::string_view line) {
    return OneLine(SdvigRoutine(tables, Direction::OutOf), line);
}

}  // namespace zolvar
