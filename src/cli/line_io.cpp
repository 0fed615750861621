#include "cli/line_io.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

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
