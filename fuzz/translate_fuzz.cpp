// The translate command on any method text, direction and pane text, with the
// tables as "Вход" leaves them.
#include <cstdint>

#include "core/lines.h"
#include "fuzz_input.h"
#include "model/translate.h"
#include "model/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    static zolvar::Workspace ws = [] {
        zolvar::Workspace w;
        zolvar::Enter(w, "15122026");
        return w;
    }();
    const unsigned char choice = input.Byte();
    const std::string methodText = choice < zolvar::kMethodCount * 8
                                       ? std::string(zolvar::kMethods[choice % zolvar::kMethodCount].entry) +
                                             std::string(choice / zolvar::kMethodCount % 3, ' ')
                                       : input.Next();
    const auto direction = input.Byte() & 1 ? zolvar::Direction::Into : zolvar::Direction::OutOf;
    const std::string text(input.Rest());
    std::size_t lines = 0;
    zolvar::ForEachPaneLine(text, [&lines](std::string_view) { ++lines; });
    const auto result = zolvar::Translate(ws.tables, methodText, direction, text);
    if (result.lines > lines) __builtin_trap();
    if (!result.failure && zolvar::MethodByEntry(methodText) && result.lines != lines) __builtin_trap();
    if (result.lines == 0 && !result.text.empty()) __builtin_trap();
    return 0;
}
