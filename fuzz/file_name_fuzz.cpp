// "Сохранить в" with any base name and any table name in force: whatever the bytes,
// the files it writes lie in the working folder (or a folder inside it), never
// beside or above it.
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
    std::filesystem::path outer, work;
};

const Folders& TheFolders() {
    static const Folders folders = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolvar-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        Folders f{pattern, std::filesystem::path(pattern) / "work"};
        std::filesystem::create_directories(f.work / "inside");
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
    if (method.method != zolvar::Method::Shkt) ws.TableName(method.method) = tableName;
    try {
        zolvar::SaveCiphertext(ws, base, method.entry, {"x"}, folders.work);
    } catch (const zolvar::Notice&) {
    } catch (const zolvar::Failure&) {
        // A name the file system refuses (too long, a missing folder inside).
    }

    // Only the working folder beside it; only the folder made for the test, files
    // and folders the save's base name named inside it.
    for (const auto& e : std::filesystem::directory_iterator(folders.outer))
        if (e.path() != folders.work) std::abort();
    for (const auto& e : std::filesystem::recursive_directory_iterator(folders.work)) {
        if (e.is_directory()) continue;
        std::filesystem::remove(e.path());
    }
    return 0;
}
