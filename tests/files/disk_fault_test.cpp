// A save that the disk refuses: into a folder that does not exist, over a
// read-only file, onto a full file system, or past the process's file-size limit.
// Each is reported, and every file that was there before stays byte for byte.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <map>

#include "core/codec.h"
#include "core/failure.h"
#include "files/ciphertext.h"
#include "files/table_commands.h"
#include "files/table_file.h"
#include "model/table_name.h"
#include "support/pane.h"
#include "support/temp_dir.h"
#include "support/workspace_support.h"

namespace zolvar {
namespace {

using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;

using Snapshot = std::map<std::string, std::string>;

Snapshot Take(const std::filesystem::path& dir) {
    Snapshot s;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) s[e.path().filename().string()] = ReadAll(e.path());
    return s;
}

using testing::EnteredWorkspace;

// The saves under test: a settings window's save and "Сохранить в", for a table
// cipher and for the picket fence.
struct Save {
    const char* name;
    void (*run)(const std::filesystem::path& dir);
};

const Save kSaves[] = {
    {"triplet table",
     [](const std::filesystem::path& dir) {
         Workspace ws = EnteredWorkspace();
         SaveTable(ws, Method::Trpl, dir);
     }},
    {"book table",
     [](const std::filesystem::path& dir) {
         Workspace ws = EnteredWorkspace();
         SaveTable(ws, Method::Knsh, dir);
     }},
    {"triplet ciphertext",
     [](const std::filesystem::path& dir) {
         Workspace ws = EnteredWorkspace();
         SaveCiphertext(ws, "Mycrypto", Cp1251FromUtf8("триплет"), PaneOf(std::vector<std::string>(200, "ABCDEF")),
                        dir);
     }},
    {"picket-fence ciphertext",
     [](const std::filesystem::path& dir) {
         Workspace ws = EnteredWorkspace();
         SaveCiphertext(ws, "Mycrypto", Cp1251FromUtf8("штакетник"), PaneOf(std::vector<std::string>(200, "acebdf")),
                        dir);
     }},
};

// Files a save may aim at, each already there with other content.
void PlantEarlierFiles(const std::filesystem::path& dir) {
    WriteAll(dir / "Mycrypto_shkt_000000000001.dat", "earlier ciphertext\r\n");
    WriteAll(dir / "Mycrypto_trpl_000000000001.dat", "earlier ciphertext\r\n");
    WriteAll(dir / "notes.txt", "unrelated\r\n");
}

TEST(DiskFaults, AFolderThatDoesNotExist) {
    TempDir dir;
    for (const Save& save : kSaves) {
        EXPECT_THROW(save.run(dir / "missing"), Failure) << save.name;
        EXPECT_FALSE(std::filesystem::exists(dir / "missing")) << save.name;
    }
}

TEST(DiskFaults, ReadOnlyFilesStayAsTheyWere) {
    TempDir dir;
    PlantEarlierFiles(dir.path());
    // The table names a settings window's save makes now, or in the next seconds.
    for (int ahead = 0; ahead < 3; ++ahead) {
        const std::time_t then = std::time(nullptr) + ahead;
        std::tm local{};
        localtime_r(&then, &local);
        for (const char* code : {"trpl", "knsh"})
            WriteAll(dir / (std::string(code) + "_" + Stamp(local) + ".sfr"), "earlier table\r\n");
    }
    WriteAll(dir / "trpl_000000000001.sfr", "another table\r\n");
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) ::chmod(e.path().c_str(), 0444);
    // A read-only folder too, so that the mend that saves under a new name cannot
    // create one either.
    ::chmod(dir.path().c_str(), 0555);
    const Snapshot before = Take(dir.path());
    for (const Save& save : kSaves) {
        EXPECT_THROW(save.run(dir.path()), Failure) << save.name;
        EXPECT_EQ(Take(dir.path()), before) << save.name;
    }
    ::chmod(dir.path().c_str(), 0755);
}

TEST(DiskFaults, AFullFileSystem) {
    TempDir dir;
    const auto mountPoint = dir / "small";
    std::filesystem::create_directory(mountPoint);
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0)
        GTEST_SKIP() << "mounting a small file system needs privileges this run does not have";
    struct Unmount {
        std::filesystem::path at;
        ~Unmount() { ::umount(at.c_str()); }
    } unmount{mountPoint};

    PlantEarlierFiles(mountPoint);
    // Fill what is left.
    {
        std::FILE* filler = std::fopen((mountPoint / "filler").c_str(), "wb");
        ASSERT_NE(filler, nullptr);
        const std::string block(4096, 'x');
        while (std::fwrite(block.data(), 1, block.size(), filler) == block.size() && std::fflush(filler) == 0) {}
        std::fclose(filler);
    }
    const Snapshot before = Take(mountPoint);
    for (const Save& save : kSaves) {
        try {
            save.run(mountPoint);
            ADD_FAILURE() << save.name << ": a full file system took the save";
        } catch (const Failure& f) {
            EXPECT_NE(f.text().find("No space left on device"), std::string::npos) << save.name << ": " << f.text();
        }
        EXPECT_EQ(Take(mountPoint), before) << save.name;
    }
}

TEST(DiskFaults, AWriteCutShortByTheFileSizeLimit) {
    TempDir dir;
    PlantEarlierFiles(dir.path());
    const Snapshot before = Take(dir.path());
    // Writes past 256 bytes fail (EFBIG) instead of killing the process.
    const testing::FileSizeLimit limit(256);
    ASSERT_TRUE(limit.set());
    for (const Save& save : kSaves) {
        EXPECT_THROW(save.run(dir.path()), Failure) << save.name;
        // A table file small enough to be written may be new; nothing earlier changed.
        Snapshot after = Take(dir.path());
        for (const auto& [name, bytes] : before) EXPECT_EQ(after[name], bytes) << save.name << ": " << name;
        for (const auto& [name, bytes] : after)
            EXPECT_NE(name.front(), '.') << save.name << ": a temporary file was left: " << name;
    }
}

}  // namespace
}  // namespace zolvar
