#include "cli/line_io.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "core/failure.h"
#include "core/messages.h"

namespace zolvar::cli {

void Print(std::FILE* f, std::string_view text) {
    if (std::fwrite(text.data(), 1, text.size(), f) != text.size())
        throw messages::CannotWriteOutput(messages::EnglishReason(errno));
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
        if (!f_) throw messages::CannotOpenFile(*input, messages::EnglishReason(errno));
    }
}

InputFile::~InputFile() {
    if (own_) std::fclose(f_);
}

void InputFile::CheckRead() const {
    if (std::ferror(f_)) throw messages::CannotReadInput(messages::EnglishReason(errno));
}

namespace {
// Pages of their own for the input: mremap moves them when they grow, and a large
// buffer asks for huge pages, so a line of many megabytes costs a few hundred page
// faults rather than one per 4 KB.
char* MapBytes(std::size_t size) {
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return static_cast<char*>(p);
}
}  // namespace

InputBuffer::InputBuffer(std::size_t size) : data_(MapBytes(size)), size_(size) {}

InputBuffer::~InputBuffer() { ::munmap(data_, size_); }

void InputBuffer::Grow() {
    void* grown = ::mremap(data_, size_, 2 * size_, MREMAP_MAYMOVE);
    if (grown == MAP_FAILED) throw std::bad_alloc();
    data_ = static_cast<char*>(grown);
    size_ *= 2;
    // Not every kernel has huge pages; without them the buffer is as good.
    ::madvise(data_, size_, MADV_HUGEPAGE);
}

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
}  // namespace

std::string_view Utf8Input::Line(std::string_view line, std::size_t number, Losses& lost) {
    if (number == 1 && line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
    converted_.clear();
    if (typography_ == Typography::Changed) CountPlainForms(line, lost, number);
    AppendTextAsCp1251(converted_, line, lost, number);
    return converted_;
}

std::optional<std::span<char>> Utf8Input::Chunk(std::span<char> lines, bool first) {
    std::string_view text(lines.data(), lines.size());
    if (first) {
        // The mark is looked for once the first line's CRs are gone: a CR before it
        // sends the chunk line by line.
        if (text.starts_with('\r')) return std::nullopt;
        if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    }
    if (IsAscii(text)) return lines.last(text.size());
    Losses lost;
    if (typography_ == Typography::Changed && CountPlainForms(text, lost, 1)) return std::nullopt;
    const std::span<char> converted = TextAsCp1251(text, chunk_, lost, 1);
    if (!lost.empty()) return std::nullopt;
    return converted;
}

std::span<char> Utf8Input::Part(std::span<char> part, std::size_t number, bool first, Losses& lost) {
    std::string_view text(part.data(), part.size());
    if (!cut_.empty()) {
        joined_.assign(cut_).append(text);
        text = joined_;
    }
    cut_.clear();
    if (first && text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    if (text.empty() || text.back() != '\n') {
        const std::size_t cut = CutCharacterAt(text);
        cut_.assign(text.substr(cut));
        text = text.substr(0, cut);
    }
    if (typography_ == Typography::Changed) CountPlainForms(text, lost, number);
    return TextAsCp1251(text, chunk_, lost, number);
}

LineWriter::LineWriter(std::FILE* out, bool utf8) : out_(out), utf8_(utf8) { buffer_.reserve(kFlushAt + (1 << 16)); }

LineWriter::~LineWriter() {
    // Only while a failure unwinds, or after Finish: the failure is what is reported.
    try {
        Flush();
    } catch (const Failure&) {}
}

void LineWriter::Expect(std::string& to, std::size_t bytes) {
    const std::size_t room = to.size() + 3 * bytes + 4096;
    if (to.capacity() >= room) return;
    to.reserve(room);
    // Only the whole pages inside the block can be advised.
    const auto start = reinterpret_cast<std::uintptr_t>(to.data());
    const std::uintptr_t page = 4096;
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + to.capacity()) & ~(page - 1);
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

void LineWriter::WriteAsUtf8(std::string_view lines) {
    // The room for a slice's worst case, three bytes a byte, stays small however
    // long a line is, and needs no count of the bytes that take more than one.
    constexpr std::size_t kSlice = std::size_t{1} << 18;
    while (!lines.empty()) {
        std::string_view slice = lines.substr(0, kSlice);
        // A CR at a slice's end goes with the next, to be dropped if an LF follows.
        if (slice.size() < lines.size() && slice.back() == '\r') slice.remove_suffix(1);
        Print(out_, LinesAsUtf8(slice, utf8Lines_));
        lines.remove_prefix(slice.size());
    }
}

void LineWriter::Flush() {
    Print(out_, buffer_);
    buffer_.clear();
}

}  // namespace zolvar::cli
