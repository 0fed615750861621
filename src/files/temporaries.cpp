#include "files/temporaries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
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

// The full paths of the named temporaries under way, for RemovePendingTemporary:
// plain buffers, each with a lock-free state, as a signal handler may take no lock
// and allocate nothing. A save claims a free slot, fills it, and marks it held;
// the handler marks a held one as being removed while it unlinks the path, so the
// save's clean-up on another thread waits those few instructions rather than free
// the slot under it. One save's slot is never another's: the windows save off
// their thread while another save may run.
enum SlotState : int { kFree, kFilling, kHeld, kRemoving };
struct Slot {
    std::atomic<int> state{kFree};
    char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free);
// More saves at once than a person starts; past them, a temporary is left to its
// save's clean-up and to the stale temporaries' removal.
constexpr int kSlots = 64;
Slot slots[kSlots];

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
    for (Slot& slot : slots) {
        int held = kHeld;
        if (!slot.state.compare_exchange_strong(held, kRemoving, std::memory_order_acquire)) continue;
        ::unlink(slot.path);
        slot.state.store(kHeld, std::memory_order_release);
    }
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

PendingTemporary::~PendingTemporary() { Forget(); }

void PendingTemporary::Note(const std::filesystem::path& dir, const std::string& name) {
    Forget();
    const std::string full = (dir / name).string();
    if (full.size() >= sizeof slots[0].path) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!slots[i].state.compare_exchange_strong(expected, kFilling, std::memory_order_acquire)) continue;
        std::memcpy(slots[i].path, full.c_str(), full.size() + 1);
        slots[i].state.store(kHeld, std::memory_order_release);
        slot_ = i;
        return;
    }
}

void PendingTemporary::Forget() noexcept {
    if (slot_ < 0) return;
    std::atomic<int>& state = slots[slot_].state;
    // A handler removing it on another thread is done in a moment; on this thread
    // it has finished before this runs again.
    for (int held = kHeld; !state.compare_exchange_weak(held, kFree, std::memory_order_release); held = kHeld) {}
    slot_ = -1;
}

}  // namespace zolvar
