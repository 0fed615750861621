// Every attack on any text: whatever a pane or a file holds, «Взломать» and crack
// end with a table the method's load takes and a text, never a crash.
#include <cstdint>

#include "analysis/attacks.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    const auto method = zolvar::kMethods[input.Byte() % zolvar::kMethods.size()].method;
    const std::string text(input.Rest());
    // A few milliseconds: the search's bounds are what is tried, not its result.
    const zolvar::Recovery r = zolvar::Crack(method, text, {.seconds = 0.005, .seed = 1, .progress = {}, .crib = {}});
    if (r.tableLines.size() != zolvar::InfoOf(method).tableLines) __builtin_trap();
    return 0;
}
