#include "files/file_access.h"

#include <sys/stat.h>
#include <sys/xattr.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "files/pending_file.h"

namespace zolvar {
namespace {

std::atomic<int> attributeFailure{0};

// The access list as the kernel keeps it: a version, then entries of a tag, the
// permissions and an id, little-endian.
constexpr const char* kAccessList = "system.posix_acl_access";
constexpr std::size_t kListHeader = 4, kListEntry = 8;
enum ListTag : unsigned { kUserObj = 0x01, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20 };

using Attributes = std::vector<std::pair<std::string, std::string>>;

// What a save keeps: the access list and the user's own attributes. Others belong
// to the system (a security label, say) and are its to give the new file.
bool Kept(const std::string& name) { return name == kAccessList || name.rfind("user.", 0) == 0; }

bool NoAttributes(int error) { return error == ENOTSUP || error == ENODATA; }

// A buffer filled by a call that tells the size it needs: a value that grows
// between the two calls is asked for again.
template <typename Call>
int ReadSized(std::string& into, Call&& call) {
    for (;;) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) return errno;
        into.resize(static_cast<std::size_t>(size));
        const ssize_t got = size == 0 ? 0 : call(into.data(), into.size());
        if (got >= 0) {
            into.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) return errno;
    }
}

// The kept attributes of the file at path, not following a link: 0, or the
// system's reason they could not all be read.
int ReadAttributes(const std::filesystem::path& path, Attributes& out) {
    std::string names;
    const int listed =
        ReadSized(names, [&](char* buf, std::size_t size) { return ::llistxattr(path.c_str(), buf, size); });
    if (listed) return NoAttributes(listed) ? 0 : listed;
    for (std::size_t at = 0; at < names.size();) {
        std::string name = names.c_str() + at;
        at += name.size() + 1;
        if (!Kept(name)) continue;
        std::string value;
        const int read = ReadSized(
            value, [&](char* buf, std::size_t size) { return ::lgetxattr(path.c_str(), name.c_str(), buf, size); });
        if (read == ENODATA) continue;  // removed since the listing
        if (read) return read;
        out.emplace_back(std::move(name), std::move(value));
    }
    return 0;
}

int SetAttribute(int fd, const std::string& name, const std::string& value) {
    if (const int failing = attributeFailure.load(std::memory_order_relaxed)) return failing;
    return ::fsetxattr(fd, name.c_str(), value.data(), value.size(), 0) == 0 ? 0 : errno;
}

// Takes away an access list the new file got from its folder's default.
int RemoveAccessList(int fd) {
    if (const int failing = attributeFailure.load(std::memory_order_relaxed)) return failing;
    if (::fremovexattr(fd, kAccessList) == 0) return 0;
    return NoAttributes(errno) ? 0 : errno;
}

// The mode that gives no one more than the access list `list` on a file of mode
// `mode` gives: the owner's and the others' entries, the owning group no more than
// its entry and the mask. The group gets nothing when the list cannot be read.
mode_t NarrowestMode(mode_t mode, const std::string& list) {
    const mode_t unknown = mode & ~mode_t{070};
    if (list.size() < kListHeader || (list.size() - kListHeader) % kListEntry != 0) return unknown;
    const auto le16 = [&list](std::size_t at) {
        return static_cast<unsigned>(static_cast<unsigned char>(list[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(list[at + 1])) << 8;
    };
    int user = -1, group = -1, other = -1;
    unsigned mask = 07;
    for (std::size_t at = kListHeader; at < list.size(); at += kListEntry) {
        const unsigned tag = le16(at), perm = le16(at + 2) & 07;
        if (tag == kUserObj) user = static_cast<int>(perm);
        if (tag == kGroupObj) group = static_cast<int>(perm);
        if (tag == kMask) mask = perm;
        if (tag == kOther) other = static_cast<int>(perm);
    }
    if (user < 0 || group < 0 || other < 0) return unknown;
    const auto bits = static_cast<mode_t>(static_cast<unsigned>(user) << 6 |
                                          (static_cast<unsigned>(group) & mask) << 3 | static_cast<unsigned>(other));
    return (mode & ~mode_t{0777}) | bits;
}

}  // namespace

CarriedAccess CarryAccess(int fd, const std::filesystem::path& old, mode_t mode) {
    CarriedAccess carried;
    Attributes attributes;
    carried.notKept = ReadAttributes(old, attributes);
    const std::string* list = nullptr;
    for (const auto& [name, value] : attributes)
        if (name == kAccessList) list = &value;
    // What the file may have when something is lost: less than any reading of the
    // old file's access would give.
    const mode_t narrowest = list ? NarrowestMode(mode, *list) : mode & ~mode_t{070};
    bool narrowed = carried.notKept != 0;
    for (const auto& [name, value] : attributes) {
        const int error = SetAttribute(fd, name, value);
        if (!error) continue;
        if (!carried.notKept) carried.notKept = error;
        if (&value == list) narrowed = true;
    }
    // A list from the folder's default stays only where it is the old file's own.
    bool groupOut = false;
    if (!list || narrowed) {
        if (const int error = RemoveAccessList(fd)) {
            if (!carried.notKept) carried.notKept = error;
            // Still there, it would give its named entries what the mask gives.
            narrowed = groupOut = true;
        }
    }
    mode_t given = narrowed ? narrowest : mode;
    if (groupOut) given &= ~mode_t{070};
    // Last: on a file with a list, the mode's group bits are the list's mask.
    if (::fchmod(fd, given) != 0) carried.failed = errno;
    return carried;
}

namespace detail {
void FailAttributeCopies(int error) { attributeFailure.store(error, std::memory_order_relaxed); }
}  // namespace detail

}  // namespace zolvar
