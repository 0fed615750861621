// The companion tool reads its input a chunk of whole lines at a time: lines
// that cross a chunk's edge, a line longer than a chunk, and the input's end come
// out as the same lines read one by one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "cli/line_io.h"
#include "cli_support.h"
#include "core/codec.h"
#include "core/lines.h"
#include "core/losses.h"
#include "model/methods.h"
#include "model/translate.h"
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

// A line longer than a chunk goes through in parts under --utf8 too: characters
// that a part's end cuts through, losses and typography in any part, a byte-order
// mark opening it, come out as they do from the line whole.
TEST(CliChunks, AHugeUtf8LineComesOutAsItDoesWhole) {
    // "ж" is two bytes, "—" and "日" three, "😀" four: one of them is cut at almost
    // every part's edge, whatever the offset.
    std::string huge;
    while (huge.size() < 3 * kChunk) huge += "жз—x日😀 ";
    const std::vector<std::pair<const char*, std::string>> inputs = {
        {"one huge line", huge + "\n"},
        {"lines around it", "first\n" + huge + "\nlast\n"},
        {"a mark opening it", "\xEF\xBB\xBF" + huge + "\n"},
        {"ending the input", "a\r\nb\r\n" + huge},
        {"a cut character ending the input", huge + "\xD0"},
        {"every offset", "y" + huge + "\nyy" + huge + "\nyyy" + huge + "\n"},
    };
    for (const auto& [what, input] : inputs)
        for (const auto& [code, method] :
             {std::pair{"shsd", Method::Shsd}, {"shvg", Method::Shvg}, {"shkt", Method::Shkt}})
            for (const auto& [command, direction] :
                 {std::pair{"encipher", Direction::Into}, {"decipher", Direction::OutOf}}) {
                const auto r = RunCli({command, code, "--key", "15122026", "--utf8"}, input);
                // The same lines, read whole: each converted as the tool converts a line.
                std::string cp1251;
                Losses lost;
                std::size_t number = 0;
                std::string_view rest = input;
                if (rest.starts_with("\xEF\xBB\xBF")) rest.remove_prefix(3);
                while (!rest.empty()) {
                    const std::size_t end = std::min(rest.find('\n'), rest.size());
                    std::string_view line = rest.substr(0, end);
                    if (line.ends_with('\r')) line.remove_suffix(1);
                    if (std::string(code) == "shkt" || direction == Direction::OutOf)
                        CountPlainForms(line, lost, ++number);
                    AppendTextAsCp1251(cp1251, line, lost, number);
                    cp1251 += "\r\n";
                    rest.remove_prefix(std::min(end + 1, rest.size()));
                }
                // And what the cipher itself cannot carry (a dash, deciphering).
                CipherTables tables = testing::DefaultStore();
                std::string lines = cp1251;
                std::erase(lines, '\r');
                FindLosses(lines, UncarriedBytes(tables, method, direction), 1, lost);
                std::string expected = Utf8FromCp1251(Expected(method, direction, cp1251));
                std::erase(expected, '\r');
                EXPECT_EQ(r.status, 0) << what << ": " << r.err;
                EXPECT_TRUE(r.out == expected) << command << " " << code << ", " << what;
                EXPECT_NE(r.err.find(std::to_string(lost.count()) + " characters"), std::string::npos)
                    << command << " " << code << ", " << what << ": " << r.err;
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
