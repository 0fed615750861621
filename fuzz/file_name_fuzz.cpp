// "Сохранить в" with any base name and any table name in force: whatever the bytes,
// the files it writes lie in the working folder (or a folder inside it), never
// beside or above it, and never through a link another user planted there (run as
// the super-user, the target gives its links to nobody). The user's own links are
// followed, here only into the working folder.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "core/failure.h"
#include "files/ciphertext.h"
#include "fuzz_input.h"

namespace {

// The working folder, alone inside a folder of its own: anything written beside
// the working folder shows up there.
struct Folders {
    std::filesystem::path outer, work, victim;
    bool foreignLinks = false;  // the planted links belong to another user
};

const Folders& TheFolders() {
    static const Folders folders = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolvar-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        Folders f{pattern, std::filesystem::path(pattern) / "work", std::filesystem::path(pattern) / "victim"};
        std::filesystem::create_directories(f.work / "inside");
        std::filesystem::create_directories(f.victim);
        // The user's own link to a folder inside; another user's to a folder beside,
        // and to a file there under a name a save would choose.
        std::filesystem::create_directory_symlink("inside", f.work / "mine");
        std::filesystem::create_directory_symlink(f.victim, f.work / "planted");
        std::filesystem::create_symlink(f.victim / "file", f.work / "a_shkt_000000000001.dat");
        constexpr uid_t kNobody = 65534;
        f.foreignLinks = ::lchown((f.work / "planted").c_str(), kNobody, kNobody) == 0 &&
                         ::lchown((f.work / "a_shkt_000000000001.dat").c_str(), kNobody, kNobody) == 0;
        return f;
    }();
    return folders;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    const Folders& folders = TheFolders();
    const auto& method = zolvar::kMethods[input.Byte() % zolvar::kMethods.size()];
    const std::string base = input.Next();
    const std::string tableName = input.Next();

    zolvar::Workspace ws;
    zolvar::Enter(ws, "15122026");
    if (method.HasTable()) ws.TableName(method.method) = tableName;
    try {
        zolvar::SaveCiphertext(ws, base, method.entry, {"x"}, folders.work);
    } catch (const zolvar::Notice&) {
    } catch (const zolvar::Failure&) {
        // A name the file system refuses (too long, a missing folder inside).
    }

    // Only the working folder beside it (and the victim's, empty while its links
    // are another user's); only the folder made for the test, files and folders
    // the save's base name named inside it.
    for (const auto& e : std::filesystem::directory_iterator(folders.outer))
        if (e.path() != folders.work && e.path() != folders.victim) std::abort();
    if (folders.foreignLinks && !std::filesystem::is_empty(folders.victim)) std::abort();
    for (const auto& e : std::filesystem::recursive_directory_iterator(folders.work)) {
        if (e.is_symlink() || e.is_directory()) continue;
        std::filesystem::remove(e.path());
    }
    for (const auto& e : std::filesystem::directory_iterator(folders.victim)) std::filesystem::remove_all(e.path());
    return 0;
}
