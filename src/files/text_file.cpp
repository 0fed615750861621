#include "files/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/codec.h"
#include "core/failure.h"
#include "core/lines.h"

namespace zolvar {

std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<std::string> lines;
    FileLineSplitter splitter;
    auto emit = [&lines](std::string_view line) { lines.emplace_back(line); };
    char buf[1 << 16];
    bool failed = false;
    for (;;) {
        const std::size_t got = std::fread(buf, 1, sizeof buf, f);
        if (got > 0 && !splitter.Feed(std::string_view(buf, got), emit)) break;
        if (got < sizeof buf) {
            failed = std::ferror(f) != 0;
            break;
        }
    }
    std::fclose(f);
    if (failed) return std::nullopt;
    splitter.Finish(emit);
    return lines;
}

std::vector<std::string> ReadTableFile(const std::filesystem::path& path) {
    auto lines = ReadLines(path);
    return lines ? std::move(*lines) : std::vector<std::string>{};
}

std::string LineOr(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

namespace {

Failure WriteFailure(const std::filesystem::path& path, int error) {
    return CannotCreateFile(Cp1251FromUtf8(path.string()), Cp1251FromUtf8(std::strerror(error)));
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    // An existing file that is read-only, or that the user may not write, stays as
    // it is, although the rename below would be allowed to replace it. The mode
    // bits are checked too because the super-user passes every access check.
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        if (::access(path.c_str(), W_OK) != 0) throw WriteFailure(path, errno);
        if ((st.st_mode & 0222) == 0) throw WriteFailure(path, EACCES);
    }

    static std::atomic<unsigned> counter{0};
    std::filesystem::path temp = path;
    temp += ".~" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        // Report the target, not our temporary name: the reason is the same.
        throw WriteFailure(path, errno);
    }
    int error = 0;
    if (!WriteAll(fd, bytes)) error = errno;
    if (!error && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && !error) error = errno;
    if (!error && ::rename(temp.c_str(), path.c_str()) != 0) error = errno;
    if (error) {
        ::unlink(temp.c_str());
        throw WriteFailure(path, error);
    }
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    std::size_t size = 0;
    for (const auto& line : lines) size += line.size() + 2;
    std::string bytes;
    bytes.reserve(size);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    WriteBytes(path, bytes);
}

}  // namespace zolvar
