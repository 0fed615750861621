// The companion tool's lines in and out: INPUT read in chunks and cut into lines as
// files are read, result lines written buffered in the output's encoding.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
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

// Reads INPUT in chunks and hands each line, in code page 1251, to onLine; with
// utf8 the input is UTF-8. A line spanning chunks is joined, so no input has to
// fit in memory.
template <typename OnLine>
void ForEachInputLine(const std::optional<std::string>& input, bool utf8, std::FILE* in, OnLine&& onLine) {
    InputFile file(input, in);
    FileLineSplitter splitter;
    std::string converted;
    auto emit = [&](std::string_view line) {
        if (utf8) {
            converted = Cp1251FromUtf8(line);
            onLine(std::string_view(converted));
        } else {
            onLine(line);
        }
    };
    std::vector<char> buf(1 << 20);
    for (;;) {
        const std::size_t got = std::fread(buf.data(), 1, buf.size(), file.get());
        if (got > 0 && !splitter.Feed(std::string_view(buf.data(), got), emit)) break;
        if (got < buf.size()) {
            file.CheckRead();
            break;
        }
    }
    splitter.Finish(emit);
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
            buffer_ += Utf8FromCp1251(line_);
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
    void Text(std::string_view line) {
        Line([line](std::string& to) { to += line; });
    }
    void Finish() { Flush(); }

private:
    void Flush();

    static constexpr std::size_t kFlushAt = 1 << 20;
    std::FILE* out_;
    bool utf8_;
    std::string buffer_;
    std::string line_;
};

}  // namespace zolvar::cli
