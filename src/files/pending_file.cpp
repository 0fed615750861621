#include "files/pending_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "core/codec.h"
#include "core/failure.h"
#include "core/messages.h"
#include "files/file_access.h"
#include "files/temporaries.h"

namespace zolvar {
namespace {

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

Failure WriteFailure(const std::filesystem::path& path, int error) {
    return messages::CannotCreateFile(Cp1251FromUtf8(path.string()), Cp1251FromUtf8(messages::EnglishReason(error)));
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
    return at;  // a loop of links: ReplacingFile fails on it with the system's reason
}

}  // namespace

PendingFile::PendingFile(const std::filesystem::path& target, const std::filesystem::path& shown,
                         const struct stat* replaced)
    : target_(target), shown_(shown), dirPath_(target.has_parent_path() ? target.parent_path() : ".") {
    if (replaced) replaced_ = *replaced;
    replacing_ = replaced != nullptr;
    OpenFolder();
    RemoveStaleTemporaries(dir_.get());
    // A file without a name can only be named by a link.
    if (unnamedFiles.load(std::memory_order_relaxed) && !linksRefused.load(std::memory_order_relaxed))
        fd_ = Fd(::openat(dir_.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!fd_.valid()) OpenNamedTemporary();
}

PendingFile::~PendingFile() {
    pending_.Forget();
    fd_.Close();
    if (!temp_.empty()) ::unlinkat(dir_.get(), temp_.c_str(), 0);
}

void PendingFile::OpenFolder() {
    dir_ = Fd(::open(dirPath_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dir_.valid()) throw WriteFailure(shown_, errno);
    // A read-only folder gets no new file, not even from the super-user, who
    // passes every access check.
    struct stat st {};
    if (::fstat(dir_.get(), &st) == 0 && (st.st_mode & 0222) == 0) throw WriteFailure(shown_, EACCES);
}

// No unnamed files here (an old kernel or another file system): a named
// temporary, under a fresh name until one is free.
void PendingFile::OpenNamedTemporary() {
    for (int attempt = 0; attempt < 100 && !fd_.valid(); ++attempt) {
        temp_ = TemporaryName();
        fd_ = Fd(::openat(dir_.get(), temp_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (!fd_.valid() && errno != EEXIST) break;
    }
    if (!fd_.valid()) {
        const int error = errno;
        temp_.clear();
        throw WriteFailure(shown_, error);
    }
    pending_.Note(dirPath_, temp_);
}

void PendingFile::Append(std::string_view bytes) {
    if (!WriteAll(fd_.get(), bytes)) throw WriteFailure(shown_, errno);
}

void PendingFile::Seal() {
    int error = 0;
    if (replacing_) {
        const CarriedAccess carried = CarryAccess(fd_.get(), target_, replaced_.st_mode & 07777);
        error = carried.failed;
        accessNotKept_ = carried.notKept;
        if (!error) error = KeepOwners();
    }
    // Kept open: an unnamed file lives only as long as its descriptor.
    if (!error && ::fsync(fd_.get()) != 0) error = errno;
    if (error) throw WriteFailure(shown_, error);
}

// Only the super-user may give a file away; anyone else keeps the new file's
// owner, and the old group where they belong to it. A file left in another group,
// the saver's own, must not give that group what the old group had: its group
// bits go (with a list, its mask), and the save says so. 0, or the error.
int PendingFile::KeepOwners() {
    if (::fchown(fd_.get(), replaced_.st_uid, replaced_.st_gid) == 0) return 0;
    if (::fchown(fd_.get(), static_cast<uid_t>(-1), replaced_.st_gid) == 0) return 0;
    const int refused = errno;
    struct stat now {};
    if (::fstat(fd_.get(), &now) != 0) return errno;
    if (now.st_gid == replaced_.st_gid || (now.st_mode & 070) == 0) return 0;
    if (::fchmod(fd_.get(), now.st_mode & 07707) != 0) return errno;
    groupNotKept_ = refused;
    return 0;
}

void PendingFile::Replace() {
    if (temp_.empty()) temp_ = LinkUnderFreshName();
    if (::renameat(dir_.get(), temp_.c_str(), dir_.get(), Name().c_str()) != 0) throw WriteFailure(shown_, errno);
    pending_.Forget();  // the name is the target's now: nothing to remove
    temp_.clear();
    SyncFolder();
    // The file is in place, with less access than the old one had.
    if (accessNotKept_) throw messages::AccessNotKept(shown_, std::strerror(accessNotKept_));
    if (groupNotKept_) throw messages::GroupNotKept(shown_, std::strerror(groupNotKept_));
}

bool PendingFile::Claim(const std::string& name) {
    shown_ = dirPath_ / name;
    int error = 0;
    if (claimed_) {
        error = EEXIST;  // the file has its name already: nothing more to claim
    } else if (temp_.empty()) {
        if (LinkTo(name) != 0) error = errno;
    } else if (LinkAt(dir_.get(), temp_.c_str(), dir_.get(), name.c_str(), 0) != 0) {
        error = errno;
        // No links on this file system: the temporary takes the name itself.
        if (error == EPERM || error == EOPNOTSUPP || error == ENOSYS) error = MoveOnto(name);
    }
    if (error == EEXIST) return false;
    if (error) throw WriteFailure(shown_, error);
    SyncFolder();
    return true;
}

// Gives the named temporary `name` only if no file has it, without a link: a
// rename that refuses to replace, or where even that is missing, an empty file
// made only if the name is free, then replaced. Either way the name is taken in
// one step, so no other save can have it. 0, or the error.
int PendingFile::MoveOnto(const std::string& name) {
    if (::renameat2(dir_.get(), temp_.c_str(), dir_.get(), name.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) return errno;
        if (!Fd(::openat(dir_.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)).valid())
            return errno;
        if (::renameat(dir_.get(), temp_.c_str(), dir_.get(), name.c_str()) != 0) {
            const int error = errno;
            ::unlinkat(dir_.get(), name.c_str(), 0);
            return error;
        }
    }
    pending_.Forget();
    temp_.clear();
    claimed_ = true;
    return 0;
}

// Gives the unnamed file a name in the folder; -1 and errno on failure.
int PendingFile::LinkTo(const std::string& name) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd_.get());
    return LinkAt(AT_FDCWD, self.c_str(), dir_.get(), name.c_str(), AT_SYMLINK_FOLLOW);
}

std::string PendingFile::LinkUnderFreshName() {
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = TemporaryName();
        if (LinkTo(name) == 0) {
            pending_.Note(dirPath_, name);
            return name;
        }
        if (errno != EEXIST) break;
    }
    throw WriteFailure(shown_, errno);
}

// After the rename: the file is in place, only its name may not be on the disk
// yet. That is said as it is, not as a write that failed.
void PendingFile::SyncFolder() {
    const int failing = folderSyncFailure.load(std::memory_order_relaxed);
    const int result = failing ? (errno = failing, -1) : ::fsync(dir_.get());
    if (result != 0 && errno != EINVAL) throw messages::SavedButNotSynced(shown_, std::strerror(errno));
}

std::unique_ptr<PendingFile> ReplacingFile(const std::filesystem::path& path) {
    const std::filesystem::path target = Resolved(path);
    // Only a missing file is written anew. One that is there but cannot be reached
    // (a loop of links, say) fails with the system's reason: the rename would
    // otherwise put a file where the link was.
    struct stat st {};
    const bool replacing = ::stat(target.c_str(), &st) == 0;
    if (!replacing && errno != ENOENT) throw WriteFailure(path, errno);
    // An existing file that is read-only, or that the user may not write, stays as
    // it is, although the rename at the end would be allowed to replace it. The mode
    // bits are checked too because the super-user passes every access check.
    if (replacing) {
        if (::access(target.c_str(), W_OK) != 0) throw WriteFailure(path, errno);
        if ((st.st_mode & 0222) == 0) throw WriteFailure(path, EACCES);
    }
    return std::make_unique<PendingFile>(target, path, replacing ? &st : nullptr);
}

namespace detail {
void UseUnnamedFiles(bool allowed) { unnamedFiles.store(allowed, std::memory_order_relaxed); }
void RefuseLinks(bool refused) { linksRefused.store(refused, std::memory_order_relaxed); }
void FailFolderSyncs(int error) { folderSyncFailure.store(error, std::memory_order_relaxed); }
}  // namespace detail

}  // namespace zolvar
