#include "cli/line_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include "core/failure.h"
#include "core/messages.h"

namespace zolvar::cli {

void Print(std::FILE* f, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        throw messages::CannotWriteOutput(std::strerror(errno));
}

void Report(std::FILE* err, std::string_view text) { std::fwrite(text.data(), 1, text.size(), err); }

namespace {
void RefuseSame(const struct stat& in, std::FILE* out, const std::string& name) {
    struct stat to {};
    if (::fstat(::fileno(out), &to) != 0) return;
    if (S_ISREG(in.st_mode) && in.st_dev == to.st_dev && in.st_ino == to.st_ino) throw messages::InputIsOutput(name);
}
}  // namespace

void RefuseOwnOutput(std::FILE* input, std::FILE* out, const std::string& name) {
    struct stat in {};
    if (::fstat(::fileno(input), &in) == 0) RefuseSame(in, out, name);
}

void RefuseOwnOutput(const std::string& input, std::FILE* out) {
    struct stat in {};
    if (::stat(input.c_str(), &in) == 0) RefuseSame(in, out, input);
}

InputFile::InputFile(const std::optional<std::string>& input, std::FILE* in) : f_(in), own_(input && *input != "-") {
    if (own_) {
        f_ = std::fopen(input->c_str(), "rb");
        if (!f_) throw messages::CannotOpenFile(*input, std::strerror(errno));
    }
}

InputFile::~InputFile() {
    if (own_) std::fclose(f_);
}

void InputFile::CheckRead() const {
    if (std::ferror(f_)) throw messages::CannotReadInput(std::strerror(errno));
}

InputBuffer::InputBuffer(std::size_t size) : data_(static_cast<char*>(std::malloc(size))), size_(size) {
    if (!data_) throw std::bad_alloc();
}

InputBuffer::~InputBuffer() { std::free(data_); }

void InputBuffer::Grow() {
    char* grown = static_cast<char*>(std::realloc(data_, 2 * size_));
    if (!grown) throw std::bad_alloc();
    data_ = grown;
    size_ *= 2;
}

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string_view Utf8Input::Line(std::string_view line, std::size_t number, Losses& lost) {
    if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    converted_.clear();
    AppendTextAsCp1251(converted_, line, lost, number);
    return converted_;
}

std::optional<std::span<char>> Utf8Input::Chunk(std::span<const char> lines, bool first) {
    std::string_view text(lines.data(), lines.size());
    if (first) {
        // The mark is looked for once the first line's CRs are gone: a CR before it
        // sends the chunk line by line.
        if (text.starts_with('\r')) return std::nullopt;
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    }
    converted_.clear();
    Losses lost;
    AppendTextAsCp1251(converted_, text, lost, 1);
    if (!lost.empty()) return std::nullopt;
    return std::span<char>(converted_.data(), converted_.size());
}

LineWriter::LineWriter(std::FILE* out, bool utf8) : out_(out), utf8_(utf8) { buffer_.reserve(kFlushAt + (1 << 16)); }

LineWriter::~LineWriter() {
    // Only while a failure unwinds, or after Finish: the failure is what is reported.
    try {
        Flush();
    } catch (const Failure&) {}
}

void LineWriter::Flush() {
    Print(out_, buffer_);
    buffer_.clear();
}

}  // namespace zolvar::cli
