// The companion tool's lines in and out: INPUT read in chunks and cut into lines as
// files are read, result lines written buffered in the output's encoding.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codec.h"
#include "core/lines.h"

namespace zolvar::cli {

// Writes text as it stands to the output; a write that fails throws
// messages::CannotWriteOutput.
void Print(std::FILE* f, std::string_view text);

// Writes a report to standard error; there is no one left to tell if that fails.
void Report(std::FILE* err, std::string_view text);

// INPUT open for reading: the named file, or in when INPUT is absent or "-".
class InputFile {
public:
    // A file that cannot be opened is a failure.
    InputFile(const std::optional<std::string>& input, std::FILE* in);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    std::FILE* get() const { return f_; }
    // After a short read: a read error is a failure, the end of the input is not.
    void CheckRead() const;

private:
    std::FILE* f_;
    bool own_;
};

// Refuses, as cat does, to read a regular file that is also the output: the tool
// would read what it writes until the disk is full. name is how the user gave it.
void RefuseOwnOutput(std::FILE* input, std::FILE* out, const std::string& name);
void RefuseOwnOutput(const std::string& input, std::FILE* out);

// The bytes of input a chunk holds. Small enough that a chunk and its result stay
// in the processor's cache between the reading, the cipher and the writing: 128 KB
// ran a third faster than a megabyte, 64 KB no faster again.
inline constexpr std::size_t kInputChunk = std::size_t{1} << 17;

// The input's bytes between reads, in pages of their own: grown by mremap, which
// moves them rather than copying, and never zero-filled.
class InputBuffer {
public:
    explicit InputBuffer(std::size_t size);
    ~InputBuffer();
    InputBuffer(const InputBuffer&) = delete;
    InputBuffer& operator=(const InputBuffer&) = delete;

    char* data() { return data_; }
    std::size_t size() const { return size_; }
    // Twice the room, the bytes kept.
    void Grow();

private:
    char* data_;
    std::size_t size_;
};

// Reads INPUT in chunks of whole lines, as a file holds them, and hands each chunk
// to onLines as bytes it may change: every line ends with LF (a last line without
// one is given one), and nothing from byte 26 on is read. A chunk holds as many
// whole lines as fit in kInputChunk. A longer line is held whole, or, with
// `streamLines` (for a routine that streams), handed on kInputChunk bytes at a
// time, the last part ended by LF.
template <typename OnLines>
void ForEachInputChunk(const std::optional<std::string>& input, std::FILE* in, std::FILE* out, bool streamLines,
                       OnLines&& onLines) {
    InputFile file(input, in);
    RefuseOwnOutput(file.get(), out, input && *input != "-" ? *input : "-");
    InputBuffer buf(kInputChunk);
    const auto anyButCr = [](const char* p, std::size_t n) {
        return std::find_if(p, p + n, [](char c) { return c != '\r'; }) != p + n;
    };
    std::size_t kept = 0;  // the start of a line that goes on past the bytes read so far
    bool begun = false;    // parts of that line, not all CRs, have been handed on
    bool ended = false;
    while (!ended) {
        if (kept == buf.size()) {
            if (streamLines) {
                begun = begun || anyButCr(buf.data(), kept);
                onLines(std::span<char>(buf.data(), kept));
                kept = 0;
            } else {
                buf.Grow();
            }
        }
        const std::size_t want = buf.size() - kept;
        std::size_t got = std::fread(buf.data() + kept, 1, want, file.get());
        if (got < want) {
            file.CheckRead();
            ended = true;
        }
        if (const void* eof = std::memchr(buf.data() + kept, 26, got)) {
            got = static_cast<std::size_t>(static_cast<const char*>(eof) - (buf.data() + kept));
            ended = true;
        }
        const std::size_t filled = kept + got;
        // The bytes kept hold no LF: only the new ones need the search.
        const void* last = got ? ::memrchr(buf.data() + kept, '\n', got) : nullptr;
        const std::size_t whole = last ? static_cast<std::size_t>(static_cast<const char*>(last) - buf.data()) + 1 : 0;
        if (whole) {
            onLines(std::span<char>(buf.data(), whole));
            begun = false;
        }
        kept = filled - whole;
        if (whole) std::memmove(buf.data(), buf.data() + whole, kept);
    }
    // A last line without a line break, unless it is nothing but CRs.
    if (begun || anyButCr(buf.data(), kept)) {
        if (kept == buf.size()) buf.Grow();
        buf.data()[kept] = '\n';
        onLines(std::span<char>(buf.data(), kept + 1));
    }
}

// Typography code page 1251 lacks (‟ ‒ ― − ‛ ′, the thin spaces) becomes its plain
// form on its way into a cipher. Enciphering with a table that is the cipher's own
// rule for all typography, carried without a word; where characters come back as
// they stand (the picket fence, deciphering, the analysis) it is a change, counted
// as a character replaced.
enum class Typography { Carried, Changed };

// Typography for a method with a table (or none) and a direction.
inline Typography TypographyFor(bool hasTable, bool enciphering) {
    return hasTable && enciphering ? Typography::Carried : Typography::Changed;
}

// UTF-8 input in code page 1251, converted as text that is to go through a cipher:
// typography code page 1251 lacks becomes its plain form (see Typography); what
// cannot be held, and what is not UTF-8, becomes '?' and is counted. A byte-order
// mark opening the input says how the file is written; it is no character of the
// text and is left out.
class Utf8Input {
public:
    explicit Utf8Input(Typography typography = Typography::Carried) : typography_(typography) {}

    // Line `number` (from 1) of the input, its CRs dropped, converted; what the
    // conversion lost is added to lost. Valid until the next call.
    std::string_view Line(std::string_view line, std::size_t number, Losses& lost);

    // A chunk of whole lines as a file holds them (see ForEachInputChunk), `first`
    // when it opens the input, converted whole: what Line would give its lines one
    // by one, as long as the conversion loses nothing (so no CR falls inside a
    // character, and every loss keeps its line). nullopt when it would lose
    // something: then the chunk goes line by line. Valid until the next call. A
    // chunk of ASCII alone (a ciphertext of codes, say) is its own conversion, and
    // comes back as it is.
    std::optional<std::span<char>> Chunk(std::span<char> lines, bool first);

    // A part of line `number`, a line longer than a chunk (see ForEachInputChunk's
    // streamLines), converted whole, every loss counted on that line; `first` when it
    // opens the input. The line's last part ends with its LF. A character the end of
    // a part cuts through waits for the next part. Valid until the next call.
    std::span<char> Part(std::span<char> part, std::size_t number, bool first, Losses& lost);

private:
    Typography typography_;
    std::string cut_;        // the start of a character the last part's end cut through
    std::string joined_;     // that start and the part after it
    std::string converted_;  // a line
    std::string chunk_;      // a chunk
};

// Reads INPUT in chunks and hands each line, in code page 1251, to
// onLine(line, number, lost): its number from 1, and what its conversion lost.
// With utf8 the input is UTF-8, converted as Utf8Input converts it. A line
// spanning chunks is joined, so no input has to fit in memory.
template <typename OnLine>
void ForEachInputLine(const std::optional<std::string>& input, bool utf8, Typography typography, std::FILE* in,
                      std::FILE* out, OnLine&& onLine) {
    Utf8Input converter(typography);
    std::size_t number = 0;
    Losses lost;
    const Losses none;
    auto take = [&](std::string_view line) {
        ++number;
        if (utf8) {
            lost = Losses();
            onLine(converter.Line(line, number, lost), number, static_cast<const Losses&>(lost));
        } else {
            onLine(line, number, none);
        }
    };
    FileLineSplitter splitter;
    ForEachInputChunk(input, in, out, false, [&](std::span<char> lines) {
        splitter.Feed(std::string_view(lines.data(), lines.size()), take);
    });
}

// Writes result lines as the tool prints them: code page 1251 with CR LF, or
// UTF-8 with LF; buffered, so a large output goes out in big writes. Finish writes
// what is left and reports a failed write. What is buffered is also written when
// the writer goes, a failure's unwinding included, so the lines before a failing
// one come out before its failure is reported.
class LineWriter {
public:
    LineWriter(std::FILE* out, bool utf8);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // fill appends one line, in code page 1251, to the string it is given.
    template <typename Fill>
    void Line(Fill&& fill) {
        if (utf8_) {
            line_.clear();
            fill(line_);
            AppendAsUtf8(buffer_, line_);
            buffer_ += '\n';
        } else {
            // A line that fails leaves nothing of itself behind.
            const std::size_t before = buffer_.size();
            try {
                fill(buffer_);
            } catch (...) {
                buffer_.resize(before);
                throw;
            }
            buffer_ += "\r\n";
        }
        if (buffer_.size() >= kFlushAt) Flush();
    }
    // A chunk of `bytes` bytes of input at once: fill appends its lines, each with
    // its CR LF, in code page 1251. Written at once; if fill throws, what it
    // appended before is written.
    template <typename Fill>
    void Lines(std::size_t bytes, Fill&& fill) {
        if (bytes > kInputChunk) Expect(utf8_ ? line_ : buffer_, bytes);
        if (utf8_) {
            line_.clear();
            try {
                fill(line_);
            } catch (...) {
                AppendLinesAsUtf8(buffer_, line_);
                throw;
            }
            Flush();
            WriteAsUtf8(line_);
        } else {
            fill(buffer_);
            Flush();
        }
    }
    // Lines: fill appends a chunk's lines as the output wants them already (for
    // UTF-8, ASCII lines ended by LF alone). Written at once.
    template <typename Fill>
    void Ready(std::size_t bytes, Fill&& fill) {
        if (bytes > kInputChunk) Expect(buffer_, bytes);
        fill(buffer_);
        Flush();
    }
    // A chunk's lines, each ended by CR LF (or, for UTF-8, by LF alone), in code page
    // 1251: written straight from where they lie.
    void AsTheyStand(std::string_view lines) {
        Flush();
        if (utf8_)
            WriteAsUtf8(lines);
        else
            Print(out_, lines);
    }
    void Text(std::string_view line) {
        Line([line](std::string& to) { to += line; });
    }
    void Finish() { Flush(); }

private:
    void Flush();
    // Writes lines each ended by CR LF in UTF-8, a slice at a time.
    void WriteAsUtf8(std::string_view lines);
    // Room for the result of a line longer than a chunk, at most three bytes for each
    // of its bytes, in huge pages where the kernel has them.
    void Expect(std::string& to, std::size_t bytes);

    static constexpr std::size_t kFlushAt = 1 << 20;
    std::FILE* out_;
    bool utf8_;
    std::string buffer_;
    std::string line_;
    std::string utf8Lines_;  // a slice of a chunk's lines in UTF-8, on its way out
};

}  // namespace zolvar::cli
