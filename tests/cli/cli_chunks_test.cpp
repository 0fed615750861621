// The companion tool reads its input a chunk of whole lines at a time: lines
// that cross a chunk's edge, a line longer than a chunk, and the input's end come
// out as the same lines read one by one.
#include <gtest/gtest.h>

#include <string>

#include "cli/line_io.h"
#include "cli_support.h"
#include "core/lines.h"
#include "model/methods.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::RunCli;

constexpr std::size_t kChunk = cli::kInputChunk;

// What the tool prints for input, from its lines one by one.
std::string Expected(Method method, Direction direction, const std::string& input) {
    CipherTables tables = testing::DefaultStore();
    tables.VigKey = "15122026";
    const LineRoutine routine = RoutineFor(tables, method, direction);
    std::string out;
    for (const std::string& line : FileLines(input)) {
        routine(line, out);
        out += "\r\n";
    }
    return out;
}

struct Input {
    const char* what;
    std::string bytes;
};

std::vector<Input> Inputs() {
    const std::string filler(kChunk - 1, 'a');
    return {
        {"a CR LF split by the chunk's edge", filler + "\r\nbc\r\n"},
        {"a line longer than two chunks", "first\r\n" + std::string(2 * kChunk + 5, 'z') + "\r\nlast\r\n"},
        {"a last line without a break", "one\r\ntwo"},
        {"a last line of CRs only", "one\r\n\r\r"},
        {"a lone CR at the chunk's edge", filler + "\rb\r\n"},
        {"byte 26 past the first chunk", filler + "\r\nxy\x1Azz\r\n"},
        {"byte 26 at the start",
         "\x1A"
         "abc\r\n"},
        {"nothing", ""},
        // The byte-for-byte encipherers take a line longer than a chunk in parts.
        {"a line of exactly two chunks ending the input", std::string(2 * kChunk, 'z')},
        {"a line longer than a chunk ending in CRs", std::string(kChunk + 1, 'z') + "\r\r"},
        {"CRs alone, longer than a chunk, ending the input", "one\r\n" + std::string(kChunk + 3, '\r')},
        // A CR in the first part: the date-shift key's places go on from 7, not 0.
        {"a line longer than a chunk with a CR inside", "z\r" + std::string(kChunk + 9, 'z') + "\r\nzz\r\n"},
        // Typography (\xAB is «) in one part of a huge line and not in the other: the
        // parts with and without it go through one routine, the key's places too
        // (from 7, with the CR).
        {"typography in a huge line's first part", "\xAB\r" + std::string(kChunk + 9, 'z') + "\r\n"},
        {"typography in a huge line's last part", "z\r" + std::string(kChunk + 9, 'z') + "\xAB\r\n"},
    };
}

TEST(CliChunks, LinesComeOutAsTheyDoOneByOne) {
    for (const Input& in : Inputs())
        for (const auto& [code, method] :
             {std::pair{"shsd", Method::Shsd}, {"shvg", Method::Shvg}, {"shkt", Method::Shkt}, {"trpl", Method::Trpl}})
            for (const auto& [command, direction] :
                 {std::pair{"encipher", Direction::Into}, {"decipher", Direction::OutOf}}) {
                // A triplet ciphertext is groups of three, which these inputs are not.
                if (method == Method::Trpl && direction == Direction::OutOf) continue;
                const auto r = RunCli({command, code, "--key", "15122026"}, in.bytes);
                EXPECT_EQ(r.status, 0) << in.what << ": " << r.err;
                EXPECT_TRUE(r.out == Expected(method, direction, in.bytes))
                    << command << " " << code << ", " << in.what;
            }
}

// Deciphering trims each line, also one that goes through in parts: blanks that
// open it across a part's edge, blanks held at a part's end that something
// follows, and blanks that close it over two parts, held no longer than their line.
// A part with no blank at either edge goes as it lies, unless blanks were held
// before it or open the line in it.
TEST(CliChunks, AHugeLineIsTrimmedAsIfWhole) {
    const std::string blanks(kChunk + 10, ' ');
    const std::string ys(kChunk, 'y');
    const std::vector<std::vector<std::string>> inputs = {
        {"first", blanks + "x  ", "last"},
        {"x" + blanks + "y"},
        {"x" + blanks + blanks, "y" + blanks + "z"},
        {blanks + blanks + blanks},
        {"\t" + blanks + "x\ty" + blanks + "z "},
        {"x" + std::string(kChunk - 1, ' ') + ys + "z"},
        {std::string(10, ' ') + ys.substr(10) + ys + "z"},
    };
    for (const auto& [code, method] : {std::pair{"shsd", Method::Shsd}, {"shvg", Method::Shvg}})
        for (const std::vector<std::string>& plain : inputs) {
            CipherTables tables = testing::DefaultStore();
            tables.VigKey = "15122026";
            std::string ciphertext;
            for (const std::string& line : plain)
                ciphertext += OneLine(RoutineFor(tables, method, Direction::Into), line) + "\r\n";
            const auto r = RunCli({"decipher", code, "--key", "15122026"}, ciphertext);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_TRUE(r.out == Expected(method, Direction::OutOf, ciphertext)) << code << " " << plain.size();
        }
}

}  // namespace
}  // namespace zolvar
