// Every cipher routine, both ways, with arbitrary tables and keys: the cells of
// every table cipher filled from the input, applied by their Set, then a line.
#include <cstdint>

#include "core/failure.h"
#include "fuzz_input.h"
#include "model/translate.h"
#include "model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    zolvar::Workspace ws;
    zolvar::Enter(ws, "15122026");
    // Cells of any length and content, as typing and loading can make them.
    const std::string cells = input.Next();
    std::size_t at = 0;
    auto take = [&](std::size_t width) {
        std::string cell = cells.substr(std::min(at, cells.size()), width);
        at += width;
        return cell;
    };
    const std::size_t width = 1 + input.Byte() % 4;
    for (auto& c : ws.triplet) c = take(width);
    for (auto& c : ws.grek) c = take(1);
    for (auto& c : ws.sdvig) c = take(1);
    for (auto& row : ws.kniga)
        for (auto& c : row) c = take(width);
    // Every table's Set over its cells (the date key is set below).
    for (const auto& m : zolvar::kMethods)
        if (m.HasTable() && m.form != zolvar::TableForm::DateKey) zolvar::ApplyCells(ws, m.method);
    if (input.Byte() & 1) zolvar::SdvigLeft(ws.tables, ws.sdvig);
    ws.tables.VigKey = input.Next();
    ws.tables.BaseAlphabet = input.Byte() & 1 ? input.Next() : ws.tables.BaseAlphabet;
    const std::string line = std::string(input.Rest());
    for (const auto& m : zolvar::kMethods)
        for (const auto direction : {zolvar::Direction::Into, zolvar::Direction::OutOf}) {
            const zolvar::LineRoutine routine = zolvar::RoutineFor(ws.tables, m.method, direction);
            std::string out = "kept";
            try {
                routine(line, out);
            } catch (const zolvar::Failure&) {
                // The failures the routines name; out keeps what it held.
            }
        }
    return 0;
}
