#include "files/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>

#include "files/fd.h"

namespace zolvar {
namespace {

// ".zolvar-" alone would be a hidden file of the user's as often as ours
// (".zolvar-settings"): the "tmp-" is what says a file is one of these.
constexpr const char* kTemporaryPrefix = ".zolvar-tmp-";

// The full path of the named temporary under way, for RemovePendingTemporary: a
// plain buffer and flag, as a signal handler may read nothing else.
char pendingTemporary[PATH_MAX];
volatile std::sig_atomic_t hasPendingTemporary = 0;

// The letters and the length of our temporaries' names after the prefix.
constexpr char kTemporaryLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporaryLength = 8;

// A name of exactly the form TemporaryName gives: a hidden file of the user's
// that merely starts the same way (".zolvar-notes.txt", ".zolvar-tmp-x") is not
// ours.
bool IsTemporaryName(const char* name) {
    const std::size_t prefix = std::strlen(kTemporaryPrefix);
    if (std::strncmp(name, kTemporaryPrefix, prefix) != 0) return false;
    const char* rest = name + prefix;
    return std::strlen(rest) == kTemporaryLength && std::strspn(rest, kTemporaryLetters) == kTemporaryLength;
}

// One of our own temporaries that no save still under way can be writing: a
// file of that name of the user's, untouched for an hour.
bool IsStale(int dir, const char* name, std::time_t now) {
    constexpr std::time_t kStale = 60 * 60;
    if (!IsTemporaryName(name)) return false;
    struct stat st {};
    if (::fstatat(dir, name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) return false;
    return st.st_uid == ::geteuid() && now - st.st_mtime >= kStale;
}

}  // namespace

void RemovePendingTemporary() noexcept {
    if (hasPendingTemporary) ::unlink(pendingTemporary);
}

std::string TemporaryName() {
    thread_local std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    std::string name = kTemporaryPrefix;
    for (std::size_t i = 0; i < kTemporaryLength; ++i)
        name += kTemporaryLetters[random() % (sizeof kTemporaryLetters - 1)];
    return name;
}

// A save stopped between writing and renaming (killed, or the machine went down)
// leaves its temporary, which would otherwise stay for good, as big as the file it
// was to be.
void RemoveStaleTemporaries(int dir) {
    Fd listing(::openat(dir, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.valid()) return;
    DIR* opened = ::fdopendir(listing.get());
    if (!opened) return;
    listing.Release();  // the listing closes it now
    const std::unique_ptr<DIR, int (*)(DIR*)> entries(opened, ::closedir);
    const std::time_t now = std::time(nullptr);
    while (const dirent* e = ::readdir(entries.get()))
        if (IsStale(dir, e->d_name, now)) ::unlinkat(dir, e->d_name, 0);
}

void NotePendingTemporary(const std::filesystem::path& dir, const std::string& name) {
    const std::string full = (dir / name).string();
    if (full.size() >= sizeof pendingTemporary) return;
    std::memcpy(pendingTemporary, full.c_str(), full.size() + 1);
    hasPendingTemporary = 1;
}

void ForgetPendingTemporary() noexcept { hasPendingTemporary = 0; }

}  // namespace zolvar
