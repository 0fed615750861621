// The companion tool's chunk routines: a chunk of lines gives exactly what its lines
// give one by one, for every method and both directions, on the default store and
// on random ones, with the wide lookups and without.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "core/byte_codes.h"
#include "core/codec.h"
#include "core/failure.h"
#include "core/lines.h"
#include "core/wide_lookups.h"
#include "model/methods.h"
#include "support/lookups_support.h"
#include "support/stores.h"

namespace zolvar {
namespace {

using testing::Random;

struct Outcome {
    std::string out;
    std::optional<std::string> failure;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
    *os << ::testing::PrintToString(o.out) << (o.failure ? " failing with " + *o.failure : "");
}

// The lines one by one, as the windows' translate runs them, each followed by CR LF.
Outcome LineByLineReference(CipherTables tables, Method method, Direction direction, std::string_view chunk) {
    const LineRoutine routine = RoutineFor(tables, method, direction);
    Outcome o;
    FileLineSplitter splitter;
    try {
        splitter.Feed(chunk, [&](std::string_view line) {
            std::string result;
            routine(line, result);
            o.out += result + "\r\n";
        });
    } catch (const Failure& f) {
        o.failure = f.text();
    }
    return o;
}

Outcome Chunked(CipherTables tables, Method method, Direction direction, std::string chunk) {
    const LinesRoutine routine = LinesRoutineFor(tables, method, direction);
    Outcome o;
    try {
        routine(std::span<char>(chunk.data(), chunk.size()), o.out);
    } catch (const Failure& f) {
        o.failure = f.text();
    }
    return o;
}

class ChunkRoutines : public testing::BothLookups {};

// Line ends of every kind, CRs inside lines, blank edges that deciphering trims,
// empty lines and lines longer than a wide block.
const std::vector<std::string> kChunks = {
    "\n",
    "\r\n",
    "abc\r\n",
    "abc\n",
    "a\rbc\r\n",
    "abc\r\r\n",
    "\r\rabc\n",
    " abc \r\n  \r\n\t\r\n",
    "one\r\ntwo\nthree\r\n\r\n\nfour\r\n",
    std::string(200, 'x') + "\r\n" + std::string(70, ' ') + "y\r\n",
    // LF alone, over several wide blocks, short and long lines.
    "one two three four five six seven\nab\n\n" + std::string(90, 'q') + "\n c \n",
    "\xC0\xE1\xE2 \xB8\xA8 \x01\x7F\xFF\r\n",
};

TEST_P(ChunkRoutines, AChunkGivesWhatItsLinesGiveOneByOne) {
    CipherTables tables = testing::DefaultStore();
    tables.VigKey = "15122026";
    for (const MethodInfo& m : kMethods)
        for (const Direction d : {Direction::Into, Direction::OutOf})
            for (const std::string& chunk : kChunks)
                EXPECT_EQ(Chunked(tables, m.method, d, chunk), LineByLineReference(tables, m.method, d, chunk))
                    << m.code << (d == Direction::Into ? " into " : " out of ") << ::testing::PrintToString(chunk);
}

// Deciphering trims each line; a chunk whose lines have no blank edge is taken
// whole, so a blank edge must be seen wherever it falls against the 64-byte blocks.
TEST_P(ChunkRoutines, BlankEdgesAtEveryPlaceOfABlock) {
    CipherTables tables = testing::DefaultStore();
    tables.VigKey = "15122026";
    for (const char* code : {"shsd", "shvg"}) {
        const Method method = MethodByCode(code)->method;
        const LineRoutine encipher = RoutineFor(tables, method, Direction::Into);
        // Ciphertext lines whose plain text is as given, each followed by end.
        const auto cipher = [&](std::initializer_list<std::string> plain, const std::string& end) {
            std::string chunk;
            for (const std::string& line : plain) chunk += OneLine(encipher, line) + end;
            return chunk;
        };
        for (const std::string end : {"\r\n", "\n"})
            for (std::size_t n = 0; n < 140; ++n) {
                const std::string xs(n, 'x');
                for (const std::string& chunk : {cipher({xs + " ", "y"}, end), cipher({xs, " y"}, end),
                                                 cipher({xs, "", " "}, end), cipher({xs + "y"}, end)})
                    ASSERT_EQ(Chunked(tables, method, Direction::OutOf, chunk),
                              LineByLineReference(tables, method, Direction::OutOf, chunk))
                        << code << ::testing::PrintToString(chunk);
            }
    }
}

// The picket fence takes a chunk of short lines many to a 64-byte block: lines of
// every length and place in a block, a line too long for one among them, each
// kind of line end, both directions.
TEST_P(ChunkRoutines, PicketShortLinesAtEveryPlaceOfABlock) {
    Random r(64);
    const CipherTables tables = testing::DefaultStore();
    const char* ends[] = {"\r\n", "\n"};
    for (int round = 0; round < 300; ++round) {
        const bool mixed = round % 3 == 2;
        const char* end = ends[round % 2];
        std::string chunk;
        const std::size_t longAt = r.Below(40);
        for (std::size_t i = 0; i < 40; ++i) {
            const std::size_t length = i == longAt ? 60 + r.Below(80) : r.Below(14);
            std::string line = r.Text(length, "ab cdXYZ\t\xE0\xFF", 0);
            if (mixed && r.OneIn(4)) line.insert(r.Below(line.size() + 1), "\r");
            chunk += line + end;
        }
        for (const Direction d : {Direction::Into, Direction::OutOf})
            ASSERT_EQ(Chunked(tables, Method::Shkt, d, chunk), LineByLineReference(tables, Method::Shkt, d, chunk))
                << "round " << round << ::testing::PrintToString(chunk);
    }
}

// Random lines joined with random line ends, on random stores of every method:
// maps that drop bytes, give a CR or an LF, keys that fail part way, groups that
// match no code, symbols that are no coordinate.
TEST_P(ChunkRoutines, RandomStoresAndLineEnds) {
    Random r(1215);
    const char* ends[] = {"\r\n", "\n", "\r\n", "\r\r\n"};
    for (int round = 0; round < 600; ++round) {
        const Method method = kMethods[static_cast<std::size_t>(round) % kMethodCount].method;
        const testing::RandomCase c = testing::RandomCaseOf(method);
        const CipherTables tables = c.store(r);
        std::string chunk;
        // Half the chunks end every line alike, as files mostly do.
        const int sameEnd = r.OneIn(2) ? static_cast<int>(r.Below(2)) : -1;
        const std::size_t lines = 1 + r.Below(12);
        for (std::size_t i = 0; i < lines; ++i) {
            std::string line = c.line(r, tables);
            std::erase(line, '\n');
            std::erase(line, '\x1A');  // a chunk never holds the end of the input
            if (sameEnd < 0 && r.OneIn(5) && !line.empty()) line.insert(r.Below(line.size()), "\r");
            chunk += line + ends[sameEnd < 0 ? r.Below(4) : static_cast<std::size_t>(sameEnd)];
        }
        for (const Direction d : {Direction::Into, Direction::OutOf})
            ASSERT_EQ(Chunked(tables, method, d, chunk), LineByLineReference(tables, method, d, chunk))
                << "round " << round << ::testing::PrintToString(chunk);
    }
}

// The date-shift key serves lines of at most its length: the lines before the first
// longer one are out, and nothing of it.
TEST_P(ChunkRoutines, AFailingLineKeepsTheLinesBeforeIt) {
    CipherTables tables = testing::DefaultStore();
    tables.VigKey = "0123";
    const Outcome o = Chunked(tables, Method::Shvg, Direction::Into, "aaaa\r\nbb\nccccc\r\ndd\r\n");
    EXPECT_EQ(o.out, "abcd\r\nbc\r\n");
    EXPECT_EQ(o.failure, "'' is not a valid integer value");
}

// How a chunk's lines end, and how many LFs it has, found in one pass: CR LF pairs
// and LFs across a 64-byte block's edge, a CR closing the chunk.
TEST_P(ChunkRoutines, LineEndsAndBreaksOfAChunk) {
    const std::string a63(63, 'a');
    const struct {
        std::string chunk;
        detail::LineEnds ends;
    } cases[] = {
        {"", detail::LineEnds::CrLf},
        {"a\r\nb\r\n", detail::LineEnds::CrLf},
        {"a\nb\n\n", detail::LineEnds::Lf},
        {"a\r\nb\n", detail::LineEnds::Mixed},
        {a63 + "\r\nb\r\n", detail::LineEnds::CrLf},
        {a63 + "\n" + a63 + "\n", detail::LineEnds::Lf},
        {a63 + "\r", detail::LineEnds::Mixed},
        {a63 + "a\r", detail::LineEnds::Mixed},
        {std::string(200, '\n'), detail::LineEnds::Lf},
    };
    for (const auto& c : cases) {
        std::size_t breaks = 99;
        EXPECT_EQ(detail::LineEndsOf(c.chunk, breaks), c.ends) << ::testing::PrintToString(c.chunk);
        EXPECT_EQ(breaks, static_cast<std::size_t>(std::count(c.chunk.begin(), c.chunk.end(), '\n')))
            << ::testing::PrintToString(c.chunk);
    }
}

// A routine of codes that are all ASCII gives its result ready for UTF-8 output as
// well: what the UTF-8 writer would make of its ordinary result. One with a code
// that is not ASCII, or that holds a line break, gives no such form.
TEST_P(ChunkRoutines, CodesReadyForUtf8AreWhatTheWriterWouldMake) {
    ByteCodeTable ascii{};
    for (std::size_t b = 0; b < ascii.size(); ++b) ascii[b] = PackCode(std::to_string(b % 100 + 10));
    ascii[0x20] = PackCode("");
    const std::string chunk = "ab\r\n\r\nc d\ne\r\rf\r\n \xE0\xFF\n";
    const LinesRoutine routine = CodeEveryByte(ascii);
    ASSERT_NE(routine.asUtf8(), nullptr);
    std::string lines = chunk, ready = chunk, ordinary, expected, got;
    routine(lines, ordinary);
    AppendLinesAsUtf8(expected, ordinary);
    (*routine.asUtf8())(ready, got);
    EXPECT_EQ(got, expected);

    for (const std::string code : {"\xC0", "1\r", "\n2"}) {
        ByteCodeTable other = ascii;
        other['a'] = PackCode(code);
        EXPECT_EQ(CodeEveryByte(other).asUtf8(), nullptr) << ::testing::PrintToString(code);
    }
}

// The book cipher's codes are digits: its encipherer gives them ready for UTF-8 too,
// drawing as the ordinary form draws, LFs anywhere in a 64-byte block.
TEST_P(ChunkRoutines, BookCodesReadyForUtf8AreWhatTheWriterWouldMake) {
    std::string chunk;
    for (int k = 0; k < 40; ++k)
        chunk += std::string(static_cast<std::size_t>(k % 7), 'a' + k % 26) + (k % 3 ? "\r\n" : "\n");
    CipherTables ordinaryStore = testing::DefaultStore(), readyStore = ordinaryStore;
    const LinesRoutine ordinary = LinesRoutineFor(ordinaryStore, Method::Knsh, Direction::Into);
    const LinesRoutine ready = LinesRoutineFor(readyStore, Method::Knsh, Direction::Into);
    ASSERT_NE(ready.firstStep(), nullptr);
    const LinesRoutine::Run* asUtf8 = ready.firstStep()->rest->asUtf8();
    ASSERT_NE(asUtf8, nullptr);
    std::string lines = chunk, again = chunk, result, expected, got;
    ordinary(lines, result);
    AppendLinesAsUtf8(expected, result);
    (*asUtf8)(again, got);
    EXPECT_EQ(got, expected);
}

// A chunk with typography goes through the plain-form step first; the routine's
// other forms (in place, ready for UTF-8) take the rewritten chunk too, and give
// what its ordinary form gives.
TEST_P(ChunkRoutines, TypographyTakesEveryFormOfTheRoutine) {
    std::string chunk;
    for (int k = 0; k < 30; ++k) chunk += Cp1251FromUtf8("«Привет» — сказал он… ") + (k % 2 ? "\r\n" : "\n");
    const struct {
        Method method;
        bool inPlace;
    } cases[] = {{Method::Trpl, false},
                 {Method::Grkv, false},
                 {Method::Knsh, false},
                 {Method::Shsd, true},
                 {Method::Shvg, true}};
    for (const auto& c : cases) {
        const auto fresh = [&] {
            CipherTables t = testing::DefaultStore();
            t.VigKey = "15122026";
            return t;
        };
        CipherTables ordinaryStore = fresh(), otherStore = fresh();
        const LinesRoutine ordinary = LinesRoutineFor(ordinaryStore, c.method, Direction::Into);
        const LinesRoutine other = LinesRoutineFor(otherStore, c.method, Direction::Into);
        std::string lines = chunk, again = chunk, result, got;
        ordinary(lines, result);
        if (c.inPlace) {
            // The portable date-shift loop works line by line, not in place.
            if (other.inPlace() == nullptr && !GetParam()) continue;
            ASSERT_NE(other.inPlace(), nullptr) << InfoOf(c.method).code;
            LinesRoutine::AppendResult((*other.inPlace())(again), got);
            EXPECT_EQ(got, result) << InfoOf(c.method).code;
        } else {
            ASSERT_NE(other.asUtf8(), nullptr) << InfoOf(c.method).code;
            std::string expected;
            AppendLinesAsUtf8(expected, result);
            (*other.asUtf8())(again, got);
            EXPECT_EQ(got, expected) << InfoOf(c.method).code;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Lookups, ChunkRoutines, ::testing::Values(true, false), testing::LookupsName);

}  // namespace
}  // namespace zolvar
