#include "files/text_write.h"

#include "files/pending_file.h"

namespace zolvar {
namespace {

// The lines as a file holds them, each ended with CR LF.
std::string FileText(const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

// What a writer gathers before it writes: large writes, in little memory.
constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

}  // namespace

TextFileWriter::TextFileWriter(const std::filesystem::path& path) : file_(ReplacingFile(path)) {
    buffer_.reserve(kWriteChunk);
}

TextFileWriter::~TextFileWriter() = default;

void TextFileWriter::Line(std::string_view line) {
    if (buffer_.size() + line.size() + 2 > kWriteChunk) {
        Flush();
        // A line of more than a buffer goes out as it is.
        if (line.size() + 2 > kWriteChunk) {
            file_->Append(line);
            file_->Append("\r\n");
            return;
        }
    }
    buffer_ += line;
    buffer_ += "\r\n";
}

void TextFileWriter::Flush() {
    file_->Append(buffer_);
    buffer_.clear();
}

void TextFileWriter::Commit() {
    Flush();
    file_->Seal();
    file_->Replace();
}

NewTextFile::NewTextFile(const std::filesystem::path& path, const std::vector<std::string>& lines)
    : file_(std::make_unique<PendingFile>(path, path)) {
    file_->Append(FileText(lines));
    file_->Seal();
}

NewTextFile::~NewTextFile() = default;

bool NewTextFile::Claim(const std::string& name) { return file_->Claim(name); }

}  // namespace zolvar
