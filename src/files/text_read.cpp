#include "files/text_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/lines.h"

namespace zolvar {
namespace {

// Opens path for reading if it is a regular file. O_NONBLOCK keeps the open of a
// named pipe from waiting for a writer; the pipe is then refused like a device.
// Nothing open and errno set when it is not.
Fd OpenRegular(const std::filesystem::path& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!fd.valid()) return fd;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode)) return fd;
    const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
    fd.Close();
    errno = error;
    return fd;
}

// Feeds the open file through the splitter until it ends or keepGoing says stop.
// False when a read fails.
template <typename OnLine, typename KeepGoing>
bool SplitFile(int fd, OnLine&& onLine, KeepGoing&& keepGoing) {
    FileLineSplitter splitter;
    char buf[1 << 16];
    for (;;) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (got == 0) break;
        if (!splitter.Feed(std::string_view(buf, static_cast<std::size_t>(got)), onLine)) break;
        if (!keepGoing(splitter)) return true;
    }
    splitter.Finish(onLine);
    return true;
}

}  // namespace

TextFileReader::TextFileReader(const std::filesystem::path& path) : fd_(OpenRegular(path)) {
    if (!fd_.valid()) error_ = errno;
}

TextFileReader::~TextFileReader() = default;

bool TextFileReader::ForEachLine(const std::function<void(std::string_view)>& onLine) {
    if (!fd_.valid()) return false;
    if (SplitFile(fd_.get(), onLine, [](const FileLineSplitter&) { return true; })) return true;
    error_ = errno;
    return false;
}

TableLines ReadTableLines(const std::filesystem::path& path, std::size_t count) {
    TableLines result;
    bool tooLong = false;
    auto onLine = [&](std::string_view line) {
        if (result.lines.size() >= count) return;
        if (line.size() > kMaxTableLine)
            tooLong = true;
        else
            result.lines.emplace_back(line);
    };
    // Stop once the lines the load uses are in, or a line is already too long.
    auto keepGoing = [&](const FileLineSplitter& splitter) {
        if (splitter.pendingSize() > kMaxTableLine) tooLong = true;
        return !tooLong && result.lines.size() < count;
    };
    const Fd fd = OpenRegular(path);
    if (!fd.valid() || !SplitFile(fd.get(), onLine, keepGoing)) {
        result.error = errno;
        return result;
    }
    if (tooLong) {
        result.status = TableRead::LineTooLong;
        result.lines.clear();
    } else {
        result.status = TableRead::Ok;
    }
    return result;
}

std::string LineOr(const std::vector<std::string>& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : std::string();
}

}  // namespace zolvar
