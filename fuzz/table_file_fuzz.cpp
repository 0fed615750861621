// Any bytes as a table file: read as the table files are read, then loaded and
// applied by every table cipher, then used to encipher and decipher a line.
#include <cstdint>

#include "core/failure.h"
#include "core/lines.h"
#include "fuzz_input.h"
#include "model/translate.h"
#include "model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    const std::string line = input.Next();
    const std::vector<std::string> lines = zolvar::FileLines(input.Rest());
    for (const auto& m : zolvar::kMethods) {
        zolvar::Workspace ws;
        zolvar::Enter(ws, "15122026");
        try {
            zolvar::LoadTableLines(ws, m.method, lines);
        } catch (const zolvar::Failure&) {
            // A date-shift key that is not eight digits: reported, the key stays in force.
        }
        (void)zolvar::TableFileLines(ws, m.method);
        for (const auto direction : {zolvar::Direction::Into, zolvar::Direction::OutOf})
            (void)zolvar::Translate(ws.tables, m.entry, direction, {line});
    }
    return 0;
}
