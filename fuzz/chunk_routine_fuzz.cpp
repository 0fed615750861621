// The companion tool's chunk routines against the same lines one by one: every
// method, any shift store and date-shift key, any bytes for the lines, both
// directions, wide lookups on or off; and, in parts, as the tool runs them (the
// first step skipped, results given where they lie).
#include <algorithm>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "ciphers/chunk_routine.h"
#include "core/byte_set.h"
#include "core/failure.h"
#include "core/lines.h"
#include "core/wide_lookups.h"
#include "fuzz_input.h"
#include "model/methods.h"
#include "model/workspace.h"

namespace {

struct Outcome {
    std::string out;
    std::optional<std::string> failure;
    bool operator==(const Outcome&) const = default;
};

// A chunk as the tool runs it: one without the bytes the routine's first step
// rewrites goes to the rest at once, and a routine with a form in place turns it
// into its result where it lies, given its CR LF here.
void RunAsTheToolDoes(const zolvar::LinesRoutine& routine, std::span<char> lines, std::string& out) {
    const zolvar::LinesRoutine* run = &routine;
    const std::string_view chunk(lines.data(), lines.size());
    if (const auto* step = routine.firstStep(); step && zolvar::FindFirstIn(step->rewritten, chunk) == chunk.size())
        run = step->rest.get();
    if (const zolvar::LinesRoutine::InPlace* inPlace = run->inPlace()) {
        zolvar::LinesRoutine::AppendResult((*inPlace)(lines), out);
        return;
    }
    (*run)(lines, out);
}

// The chunk as the reader hands it on with room for `room` bytes: whole lines, and
// a line longer than that room in parts of `room` bytes, which only a routine that
// streams is given.
void FeedInParts(const zolvar::LinesRoutine& routine, const std::string& chunk, std::size_t room, std::string& out) {
    std::string held;
    for (std::size_t i = 0; i < chunk.size();) {
        const std::size_t take = std::min(room - held.size(), chunk.size() - i);
        held.append(chunk, i, take);
        i += take;
        if (const std::size_t nl = held.rfind('\n'); nl != std::string::npos) {
            std::string lines = held.substr(0, nl + 1);
            held.erase(0, nl + 1);
            RunAsTheToolDoes(routine, std::span<char>(lines.data(), lines.size()), out);
        } else if (held.size() == room) {
            RunAsTheToolDoes(routine, std::span<char>(held.data(), held.size()), out);
            held.clear();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    const unsigned char choice = input.Byte();
    zolvar::detail::AllowWideLookups(choice & 1);
    const auto direction = choice & 2 ? zolvar::Direction::Into : zolvar::Direction::OutOf;
    const auto method = zolvar::kMethods[static_cast<std::size_t>(choice >> 2) % zolvar::kMethods.size()].method;
    zolvar::Workspace ws;
    zolvar::Enter(ws, "15122026");
    if (choice & 0x80) ws.tables.SdvigAlphabet = input.Next();
    if (choice & 0x40) ws.tables.VigKey = input.Next();
    const std::size_t room = 1 + input.Byte() % 80;
    // A chunk is whole lines, the last ended by LF, with no byte 26.
    std::string chunk(input.Rest());
    std::erase(chunk, '\x1A');
    chunk += '\n';
    // The chunk routines may change the bytes they are given.
    const std::string original = chunk;

    Outcome byLines;
    try {
        // Each run on a copy: the book cipher draws from its store.
        zolvar::CipherTables tables = ws.tables;
        const zolvar::LineRoutine routine = zolvar::RoutineFor(tables, method, direction);
        zolvar::FileLineSplitter splitter;
        splitter.Feed(chunk, [&](std::string_view line) {
            routine(line, byLines.out);
            byLines.out += "\r\n";
        });
    } catch (const zolvar::Failure& f) {
        byLines.failure = f.text();
    }
    Outcome chunked;
    try {
        zolvar::CipherTables tables = ws.tables;
        zolvar::LinesRoutineFor(tables, method, direction)(std::span<char>(chunk.data(), chunk.size()), chunked.out);
    } catch (const zolvar::Failure& f) {
        chunked.failure = f.text();
    }
    if (!(byLines == chunked)) __builtin_trap();
    // A routine that streams gives the same when a line comes in parts.
    Outcome inParts;
    try {
        zolvar::CipherTables tables = ws.tables;
        const zolvar::LinesRoutine routine = zolvar::LinesRoutineFor(tables, method, direction);
        if (routine.streams()) {
            FeedInParts(routine, original, room, inParts.out);
            if (!(byLines == inParts)) __builtin_trap();
        }
    } catch (const zolvar::Failure& f) {
        inParts.failure = f.text();
        if (!(byLines == inParts)) __builtin_trap();
    }
    zolvar::detail::AllowWideLookups(true);
    return 0;
}
