// The substitution engine over a lookup and target of its own rather than the
// shift cipher's, whose enciphering lookup is always the plain alphabet: the
// typography step follows the lookup it is given, and a chunk gives what its lines
// give one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>

#include "ciphers/substitution.h"

#include "support/lookups_support.h"

namespace zolvar {
namespace {

// The Latin letters, a quote, the guillemet « (which the plain alphabet lacks) and
// the space, onto the same in reverse order; a byte outside the lookup takes its
// first place, and so becomes a space when enciphering and an 'a' when deciphering.
const std::string kLookup =
    "abcdefghijklmnopqrstuvwxyz\""
    "\xAB"
    " ";
std::string Reversed(std::string s) {
    std::reverse(s.begin(), s.end());
    return s;
}
const std::string kTarget = Reversed(kLookup);

LineRoutine Line(Direction d) {
    return d == Direction::Into ? SubstitutionRoutine(kLookup, kTarget, d) : SubstitutionRoutine(kTarget, kLookup, d);
}
LinesRoutine Chunk(Direction d) {
    return d == Direction::Into ? SubstitutionLinesRoutine(kLookup, kTarget, d)
                                : SubstitutionLinesRoutine(kTarget, kLookup, d);
}

std::string OfChunk(const LinesRoutine& routine, std::string chunk) {
    std::string out;
    routine(std::span<char>(chunk.data(), chunk.size()), out);
    return out;
}

class SubstitutionEngine : public testing::BothLookups {};

TEST_P(SubstitutionEngine, LinesBothWays) {
    const struct {
        Direction direction;
        std::string line;
        std::string result;
    } cases[] = {
        {Direction::Into, "xyz", "fed"},
        {Direction::Into, "Abc", " \xAB\""},  // folded; a blank substitute stays at the edge
        {Direction::Into, "x1y", "f e"},      // '1' is outside the lookup
        // « is in this lookup, so it is no quote to rewrite.
        {Direction::Into, "\xAB", "b"},
        // » is not, but its plain form is.
        {Direction::Into, "\xBB", "c"},
        // The ellipsis's plain form "..." is not in the lookup either: one byte out.
        {Direction::Into, "\x85", " "},
        {Direction::OutOf, "fed", "xyz"},
        {Direction::OutOf, "\xBB", "a"},  // no typography step when deciphering
        {Direction::OutOf, "afa", "x"},   // 'a' deciphers to a blank: trimmed
        {Direction::OutOf, "f1e", "xay"},
    };
    for (const auto& c : cases) {
        const bool into = c.direction == Direction::Into;
        EXPECT_EQ(OneLine(Line(c.direction), c.line), c.result)
            << (into ? "into " : "out of ") << ::testing::PrintToString(c.line);
        EXPECT_EQ(OfChunk(Chunk(c.direction), c.line + "\r\n"), c.result + "\r\n")
            << (into ? "into " : "out of ") << ::testing::PrintToString(c.line);
    }
}

// Lines longer than a 64-byte block, blank edges, bytes outside the lookup, rewritten
// typography and a stray CR, ended by CR LF and by LF alone.
TEST_P(SubstitutionEngine, AChunkGivesWhatItsLinesGive) {
    const std::string lines[] = {
        std::string(70, 'x') + "a", "a b \xBB\x85 c" + std::string(64, 'q') + "\xAB", "", "aa", "1 Qz\r1",
        std::string(130, ' ')};
    for (const Direction d : {Direction::Into, Direction::OutOf})
        for (const char* end : {"\r\n", "\n"}) {
            const LineRoutine line = Line(d);
            std::string chunk, expected;
            for (const std::string& l : lines) {
                chunk += l + end;
                std::string text = l;
                std::erase(text, '\r');  // a chunk's CRs are dropped, as a file's lines drop them
                expected += OneLine(line, text) + "\r\n";
            }
            EXPECT_EQ(OfChunk(Chunk(d), chunk), expected)
                << (d == Direction::Into ? "into, " : "out of, ") << ::testing::PrintToString(end);
        }
}

INSTANTIATE_TEST_SUITE_P(Lookups, SubstitutionEngine, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
