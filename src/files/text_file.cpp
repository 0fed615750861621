#include "files/text_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "core/codec.h"
#include "core/failure.h"
#include "core/lines.h"
#include "files/messages.h"

namespace zolvar {
namespace {

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Opens path for reading if it is a regular file. O_NONBLOCK keeps the open of a
// named pipe from waiting for a writer; the pipe is then refused like a device.
int OpenRegular(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int error = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = error;
        return -1;
    }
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
    if (fd_ < 0) error_ = errno;
}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextFileReader::ForEachLine(const std::function<void(std::string_view)>& onLine) {
    if (fd_ < 0) return false;
    if (SplitFile(fd_, onLine, [](const FileLineSplitter&) { return true; })) return true;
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
    const Fd fd(OpenRegular(path));
    if (fd.get() < 0 || !SplitFile(fd.get(), onLine, keepGoing)) {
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

namespace {

constexpr const char* kTemporaryPrefix = ".zolvar-";

std::atomic<bool> unnamedFiles{true};
std::atomic<bool> linksRefused{false};
std::atomic<int> folderSyncFailure{0};

// linkat, or the EPERM of a file system without links (FAT, exFAT) where a test asks.
int LinkAt(int fromDir, const char* from, int toDir, const char* to, int flags) {
    if (linksRefused.load(std::memory_order_relaxed)) {
        errno = EPERM;
        return -1;
    }
    return ::linkat(fromDir, from, toDir, to, flags);
}

// The full path of the named temporary under way, for RemovePendingTemporary.
char pendingTemporary[PATH_MAX];
volatile std::sig_atomic_t hasPendingTemporary = 0;

void NotePendingTemporary(const std::filesystem::path& dir, const std::string& name) {
    const std::string full = (dir / name).string();
    if (full.size() >= sizeof pendingTemporary) return;
    std::memcpy(pendingTemporary, full.c_str(), full.size() + 1);
    hasPendingTemporary = 1;
}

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

// The file a write lands in: path itself, or the file its symbolic links lead to
// (relative links read from the link's own folder). A missing file is written
// where the last link points. Only the user's own links are followed: one planted
// by another user (in a shared folder, say) stops the write with a Notice, as the
// kernel's rule for links in sticky folders would.
std::filesystem::path Resolved(const std::filesystem::path& path) {
    std::filesystem::path at = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        if (st.st_uid != ::geteuid()) throw messages::ForeignLink(at);
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target - 1);
        if (n < 0) return at;
        const std::filesystem::path next(std::string(target, static_cast<std::size_t>(n)));
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return at;  // a loop of links: the write fails on it as it would
}

// The temporaries our own saves left in the folder when they were stopped between
// writing and renaming (killed, or the machine went down): hidden ".zolvar-" files
// of the user's, untouched for an hour, which no save still under way can be
// writing. Each would otherwise stay for good, as big as the file it was to be.
void RemoveStaleTemporaries(int dir) {
    const int listing = ::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listing < 0) return;
    DIR* entries = ::fdopendir(listing);
    if (!entries) {
        ::close(listing);
        return;
    }
    constexpr std::time_t kStale = 60 * 60;
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(entries)) {
        if (std::strncmp(e->d_name, kTemporaryPrefix, std::strlen(kTemporaryPrefix)) != 0) continue;
        struct stat st {};
        if (::fstatat(dir, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
        if (st.st_uid != ::geteuid() || now - st.st_mtime < kStale) continue;
        ::unlinkat(dir, e->d_name, 0);
    }
    ::closedir(entries);
}

// A short name no other file in the folder has: never longer than the target's
// limit, and never the same twice, so a leftover cannot block a later write.
std::string TemporaryName() {
    static const char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string name = kTemporaryPrefix;
    for (int i = 0; i < 8; ++i) name += kChars[random() % (sizeof kChars - 1)];
    return name;
}

}  // namespace

// A finished file in the target's folder, waiting to be given the target's name.
// It has no name at all where the system allows (a write cut short leaves nothing
// behind), and otherwise a short temporary one that is removed on failure.
class PendingFile {
public:
    // Throws CannotCreateFile (reporting `shown`) when the file cannot be made.
    // replaced is the file it is to replace, whose mode, owner and group it takes.
    PendingFile(const std::filesystem::path& target, const std::filesystem::path& shown,
                const struct stat* replaced = nullptr)
        : target_(target), shown_(shown) {
        if (replaced) replaced_ = *replaced;
        replacing_ = replaced != nullptr;
        const std::filesystem::path dir = target.has_parent_path() ? target.parent_path() : ".";
        dirPath_ = dir;
        dir_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir_ < 0) throw WriteFailure(shown_, errno);
        // A read-only folder gets no new file, not even from the super-user, who
        // passes every access check.
        struct stat st {};
        if (::fstat(dir_, &st) == 0 && (st.st_mode & 0222) == 0) {
            ::close(dir_);
            throw WriteFailure(shown_, EACCES);
        }
        RemoveStaleTemporaries(dir_);
        // A file without a name can only be named by a link.
        if (unnamedFiles.load(std::memory_order_relaxed) && !linksRefused.load(std::memory_order_relaxed))
            fd_ = ::openat(dir_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            // No unnamed files here (an old kernel or another file system): a named
            // temporary, under a fresh name until one is free.
            for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
                temp_ = TemporaryName();
                fd_ = ::openat(dir_, temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
                if (fd_ < 0 && errno != EEXIST) break;
            }
            if (fd_ >= 0) NotePendingTemporary(dir, temp_);
            if (fd_ < 0) {
                const int error = errno;
                temp_.clear();
                ::close(dir_);
                throw WriteFailure(shown_, error);
            }
        }
    }
    ~PendingFile() {
        hasPendingTemporary = 0;
        if (fd_ >= 0) ::close(fd_);
        if (!temp_.empty()) ::unlinkat(dir_, temp_.c_str(), 0);
        ::close(dir_);
    }
    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

    // More of the text.
    void Append(std::string_view bytes) {
        if (!WriteAll(fd_, bytes)) throw WriteFailure(shown_, errno);
    }

    // The text, and the mode, owner and group of the file it replaces, on disk.
    void Seal() {
        int error = 0;
        if (replacing_) {
            if (::fchmod(fd_, replaced_.st_mode & 07777) != 0) error = errno;
            // Only the super-user may give a file away; anyone else keeps the new
            // file's owner, which is then what it may set.
            if (!error) (void)::fchown(fd_, replaced_.st_uid, replaced_.st_gid);
        }
        // Kept open: an unnamed file lives only as long as its descriptor.
        if (!error && ::fsync(fd_) != 0) error = errno;
        if (error) throw WriteFailure(shown_, error);
    }

    // Takes the target's place, replacing what is there.
    void Replace() {
        if (temp_.empty()) temp_ = LinkUnderFreshName();
        if (::renameat(dir_, temp_.c_str(), dir_, Name().c_str()) != 0) throw WriteFailure(shown_, errno);
        temp_.clear();
        SyncFolder();
    }

    // Takes `name` in its folder only if it is free; false when it is taken.
    bool Claim(const std::string& name) {
        shown_ = dirPath_ / name;
        int error = 0;
        if (claimed_) {
            error = EEXIST;  // the file has its name already: nothing more to claim
        } else if (temp_.empty()) {
            if (LinkTo(name) != 0) error = errno;
        } else if (LinkAt(dir_, temp_.c_str(), dir_, name.c_str(), 0) != 0) {
            error = errno;
            // No links on this file system: the temporary takes the name itself.
            if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) error = MoveOnto(name);
        }
        if (error == EEXIST) return false;
        if (error) throw WriteFailure(shown_, error);
        SyncFolder();
        return true;
    }

private:
    std::string Name() const { return target_.filename().string(); }

    // Gives the named temporary `name` only if no file has it, without a link: a
    // rename that refuses to replace, or where even that is missing, an empty file
    // made only if the name is free, then replaced. Either way the name is taken in
    // one step, so no other save can have it. 0, or the error.
    int MoveOnto(const std::string& name) {
        if (::renameat2(dir_, temp_.c_str(), dir_, name.c_str(), RENAME_NOREPLACE) != 0) {
            if (errno != EINVAL && errno != ENOSYS) return errno;
            const int placeholder = ::openat(dir_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (placeholder < 0) return errno;
            ::close(placeholder);
            if (::renameat(dir_, temp_.c_str(), dir_, name.c_str()) != 0) {
                const int error = errno;
                ::unlinkat(dir_, name.c_str(), 0);
                return error;
            }
        }
        hasPendingTemporary = 0;
        temp_.clear();
        claimed_ = true;
        return 0;
    }

    // Gives the unnamed file a name in the folder; -1 and errno on failure.
    int LinkTo(const std::string& name) {
        const std::string self = "/proc/self/fd/" + std::to_string(fd_);
        return LinkAt(AT_FDCWD, self.c_str(), dir_, name.c_str(), AT_SYMLINK_FOLLOW);
    }

    std::string LinkUnderFreshName() {
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::string name = TemporaryName();
            if (LinkTo(name) == 0) {
                NotePendingTemporary(dirPath_, name);
                return name;
            }
            if (errno != EEXIST) break;
        }
        throw WriteFailure(shown_, errno);
    }

    // After the rename: the file is in place, only its name may not be on the disk
    // yet. That is said as it is, not as a write that failed.
    void SyncFolder() {
        const int failing = folderSyncFailure.load(std::memory_order_relaxed);
        const int result = failing ? (errno = failing, -1) : ::fsync(dir_);
        if (result != 0 && errno != EINVAL) throw messages::SavedButNotSynced(shown_, std::strerror(errno));
    }

    std::filesystem::path target_, shown_, dirPath_;
    int dir_ = -1;
    int fd_ = -1;
    std::string temp_;      // the temporary name, while there is one
    bool claimed_ = false;  // the temporary was renamed to the name it claimed
    struct stat replaced_ {};
    bool replacing_ = false;
};

void RemovePendingTemporary() noexcept {
    if (hasPendingTemporary) ::unlink(pendingTemporary);
}

namespace detail {
void UseUnnamedFiles(bool allowed) { unnamedFiles.store(allowed, std::memory_order_relaxed); }
void RefuseLinks(bool refused) { linksRefused.store(refused, std::memory_order_relaxed); }
void FailFolderSyncs(int error) { folderSyncFailure.store(error, std::memory_order_relaxed); }
}  // namespace detail

namespace {

// The file that is to take path's place: in the folder of the file path leads to.
std::unique_ptr<PendingFile> ReplacingFile(const std::filesystem::path& path) {
    const std::filesystem::path target = Resolved(path);
    // An existing file that is read-only, or that the user may not write, stays as
    // it is, although the rename at the end would be allowed to replace it. The mode
    // bits are checked too because the super-user passes every access check.
    struct stat st {};
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (replacing) {
        if (::access(target.c_str(), W_OK) != 0) throw WriteFailure(path, errno);
        if ((st.st_mode & 0222) == 0) throw WriteFailure(path, EACCES);
    }
    return std::make_unique<PendingFile>(target, path, replacing ? &st : nullptr);
}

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

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    const auto file = ReplacingFile(path);
    file->Append(bytes);
    file->Seal();
    file->Replace();
}

void WriteLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    TextFileWriter writer(path);
    for (const auto& line : lines) writer.Line(line);
    writer.Commit();
}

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

bool CreateLines(const std::filesystem::path& path, const std::vector<std::string>& lines) {
    return NewTextFile(path, lines).Claim(path.filename().string());
}

}  // namespace zolvar
