// Writing text files: files replaced or created atomically, on every kind of disk.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/messages.h"
#include "files/pending_file.h"
#include "files/temporaries.h"
#include "files/text_write.h"
#include "support/cipher_support.h"
#include "support/file_support.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::CreateLines;
using testing::FilesIn;
using testing::ReadAll;
using testing::TempDir;
using testing::WriteAll;
using testing::WriteLines;

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    ::lstat(p.c_str(), &st);
    return st.st_mode & 07777;
}

// How the disk under a write behaves: files without a name and hard links (most
// Linux file systems), named temporaries only, or no hard links either (FAT,
// exFAT: USB sticks).
enum class Disk { Unnamed, Named, NoLinks };

// Every write test runs on each kind of disk.
class TextFileWrite : public ::testing::TestWithParam<Disk> {
protected:
    void SetUp() override {
        detail::UseUnnamedFiles(GetParam() == Disk::Unnamed);
        detail::RefuseLinks(GetParam() == Disk::NoLinks);
    }
    void TearDown() override {
        detail::UseUnnamedFiles(true);
        detail::RefuseLinks(false);
    }
};

TEST_P(TextFileWrite, EveryLineEndsWithCrLf) {
    TempDir dir;
    WriteLines(dir / "a.sfr", {"\xE0\xE1\xE2", "", "x"});
    EXPECT_EQ(ReadAll(dir / "a.sfr"), "\xE0\xE1\xE2\r\n\r\nx\r\n");
    WriteLines(dir / "a.sfr", {"new"});
    EXPECT_EQ(ReadAll(dir / "a.sfr"), "new\r\n");
    // Nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_P(TextFileWrite, AFailedWriteIsReportedAndLeavesTheOldFile) {
    TempDir dir;
    const auto missing = dir / "no-such-folder" / "t.sfr";
    try {
        WriteLines(missing, {"x"});
        FAIL() << "a file in a missing folder cannot be created";
    } catch (const Failure& f) {
        EXPECT_EQ(f.text(), "Cannot create file \"" + missing.string() + "\". No such file or directory");
    }

    const auto locked = dir / "locked.sfr";
    WriteAll(locked, "old\r\n");
    ::chmod(locked.c_str(), 0444);
    EXPECT_THROW(WriteLines(locked, {"new"}), Failure);
    EXPECT_EQ(ReadAll(locked), "old\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_P(TextFileWrite, AReplacedFileKeepsItsModeAndANewOneGetsTheUsualMode) {
    TempDir dir;
    WriteAll(dir / "private.dat", "old\r\n");
    ::chmod((dir / "private.dat").c_str(), 0600);
    WriteLines(dir / "private.dat", {"new"});
    EXPECT_EQ(ReadAll(dir / "private.dat"), "new\r\n");
    EXPECT_EQ(ModeOf(dir / "private.dat"), 0600u);

    const mode_t mask = ::umask(022);
    WriteLines(dir / "fresh.dat", {"x"});
    ::umask(mask);
    EXPECT_EQ(ModeOf(dir / "fresh.dat"), 0644u);
}

TEST_P(TextFileWrite, ASymbolicLinkIsWrittenThroughToItsTarget) {
    TempDir dir, other;
    WriteAll(other / "real.dat", "old\r\n");
    std::filesystem::create_symlink(other / "real.dat", dir / "link.dat");
    WriteLines(dir / "link.dat", {"new"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.dat"));
    EXPECT_EQ(ReadAll(other / "real.dat"), "new\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    EXPECT_EQ(FilesIn(other.path()), 1u);

    // A link whose target is missing creates the target.
    std::filesystem::create_symlink("made.dat", dir / "dangling.dat");
    WriteLines(dir / "dangling.dat", {"made"});
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "dangling.dat"));
    EXPECT_EQ(ReadAll(dir / "made.dat"), "made\r\n");
}

// A loop of links leads to no file: the save fails with the system's reason and
// every link stays as it was, never replaced by a file of its own.
TEST_P(TextFileWrite, ALoopOfLinksIsAFailureAndStaysALink) {
    TempDir dir;
    std::filesystem::create_symlink("self.dat", dir / "self.dat");
    std::filesystem::create_symlink("b.dat", dir / "a.dat");
    std::filesystem::create_symlink("a.dat", dir / "b.dat");
    for (const char* name : {"self.dat", "a.dat"}) {
        EXPECT_EQ(testing::FailureText([&] { WriteLines(dir / name, {"x"}); }),
                  "Cannot create file \"" + (dir / name).string() + "\". " + std::strerror(ELOOP));
    }
    EXPECT_EQ(std::filesystem::read_symlink(dir / "self.dat"), "self.dat");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "a.dat"), "b.dat");
    EXPECT_EQ(std::filesystem::read_symlink(dir / "b.dat"), "a.dat");
    EXPECT_EQ(FilesIn(dir.path()), 3u);
}

TEST_P(TextFileWrite, ANameAsLongAsTheSystemAllowsCanBeWritten) {
    TempDir dir;
    const std::string name = std::string(251, 'n') + ".dat";  // 255 bytes, the limit
    WriteLines(dir / name, {"x"});
    EXPECT_EQ(ReadAll(dir / name), "x\r\n");
    WriteLines(dir / name, {"y"});
    EXPECT_EQ(ReadAll(dir / name), "y\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

TEST_P(TextFileWrite, ALeftoverOfAnEarlierSaveNeverBlocksALaterOne) {
    TempDir dir;
    // What a save killed half way used to leave, for every process number and count
    // this one could have.
    for (int n = 0; n < 64; ++n)
        WriteAll(dir / ("t.dat.~" + std::to_string(::getpid()) + "-" + std::to_string(n)), "half");
    for (int n = 0; n < 4; ++n) WriteLines(dir / "t.dat", {std::to_string(n)});
    EXPECT_EQ(ReadAll(dir / "t.dat"), "3\r\n");
}

TEST_P(TextFileWrite, ACreateMakesANewFileAndNeverReplacesAnExistingOne) {
    TempDir dir;
    EXPECT_TRUE(CreateLines(dir / "t.sfr", {"first"}));
    EXPECT_FALSE(CreateLines(dir / "t.sfr", {"second"}));
    EXPECT_EQ(ReadAll(dir / "t.sfr"), "first\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 1u);
    // A dangling link counts as taken too: the name is not free.
    std::filesystem::create_symlink("elsewhere.sfr", dir / "link.sfr");
    EXPECT_FALSE(CreateLines(dir / "link.sfr", {"x"}));
    EXPECT_THROW(CreateLines(dir / "missing" / "t.sfr", {"x"}), Failure);
}

TEST_P(TextFileWrite, ClaimsTakeOneNameEachAndNeverReplaceAFile) {
    TempDir dir;
    {
        NewTextFile a(dir / "t.sfr", {"a"}), b(dir / "t.sfr", {"b"});
        EXPECT_TRUE(a.Claim("t.sfr"));
        EXPECT_FALSE(b.Claim("t.sfr"));
        EXPECT_TRUE(b.Claim("u.sfr"));
    }
    EXPECT_EQ(ReadAll(dir / "t.sfr"), "a\r\n");
    EXPECT_EQ(ReadAll(dir / "u.sfr"), "b\r\n");
    EXPECT_EQ(FilesIn(dir.path()), 2u);  // no temporary left once the writers go
}

// A save stopped between writing and renaming leaves its hidden temporary; the
// next save into the folder removes it once it is an hour old, and leaves every
// other file alone: the user's own hidden files that merely start the same way
// too, however old.
TEST_P(TextFileWrite, AStaleTemporaryOfAnEarlierSaveIsRemoved) {
    TempDir dir;
    const std::string stale = TemporaryName(), fresh = TemporaryName();
    WriteAll(dir / stale, std::string(1000, 'x'));
    WriteAll(dir / fresh, "being written");
    std::string shouting = stale;
    for (char& c : shouting) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const std::string users[] = {".zolvarish",
                                 ".zolvar-notes.txt",
                                 ".zolvar-settings",
                                 ".zolvar-backup-2024.tar",
                                 ".zolvar-abcd1234",
                                 stale + "~",
                                 stale + "x",
                                 stale.substr(0, stale.size() - 1),
                                 shouting};
    const auto hoursAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(2);
    std::filesystem::last_write_time(dir / stale, hoursAgo);
    for (const std::string& name : users) {
        WriteAll(dir / name, "the user's own");
        std::filesystem::last_write_time(dir / name, hoursAgo);
    }
    WriteLines(dir / "t.dat", {"x"});
    EXPECT_FALSE(std::filesystem::exists(dir / stale));
    EXPECT_TRUE(std::filesystem::exists(dir / fresh));
    for (const std::string& name : users) EXPECT_EQ(ReadAll(dir / name), "the user's own") << name;
}

// A POSIX access list as the kernel stores it in "system.posix_acl_access" and
// "system.posix_acl_default": a version, then entries of tag, permissions and id,
// in the order of their tags.
enum AclTag : std::uint16_t { kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20 };
struct AclEntry {
    std::uint16_t tag, perm;
    std::uint32_t id = ~0u;
};

std::string Acl(std::initializer_list<AclEntry> entries) {
    std::string bytes;
    const auto put = [&bytes](auto value) {
        for (std::size_t i = 0; i < sizeof value; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(std::uint32_t{2});
    for (const AclEntry& e : entries) {
        put(e.tag);
        put(e.perm);
        put(e.id);
    }
    return bytes;
}

constexpr std::uint32_t kNobody = 65534;
const char* const kAccessAcl = "system.posix_acl_access";
const char* const kDefaultAcl = "system.posix_acl_default";

// The value of an extended attribute, or nothing when the file has none of the name.
std::optional<std::string> Attribute(const std::filesystem::path& p, const char* name) {
    char value[4096];
    const ssize_t n = ::lgetxattr(p.c_str(), name, value, sizeof value);
    if (n < 0) return std::nullopt;
    return std::string(value, static_cast<std::size_t>(n));
}

bool SetAttribute(const std::filesystem::path& p, const char* name, const std::string& value) {
    return ::lsetxattr(p.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Whether the disk under the test folder keeps access lists and user attributes.
bool KeepsAccessLists(const TempDir& dir) {
    const auto probe = dir / "probe";
    WriteAll(probe, "");
    const bool keeps = SetAttribute(probe, "user.probe", "1") &&
                       SetAttribute(probe, kAccessAcl, Acl({{kUserObj, 6}, {kGroupObj, 4}, {kOther, 4}}));
    std::filesystem::remove(probe);
    return keeps;
}

// What a user gave a file beyond its mode: rw for nobody, nothing for the group.
const std::string kSharedWithNobody =
    Acl({{kUserObj, 6}, {kUser, 6, kNobody}, {kGroupObj, 0}, {kMask, 6}, {kOther, 0}});

// A file to be replaced, shared that way and with a note of the user's on it.
std::filesystem::path SharedFile(const TempDir& dir, const char* name) {
    const auto file = dir / name;
    WriteAll(file, "old\r\n");
    EXPECT_TRUE(SetAttribute(file, kAccessAcl, kSharedWithNobody));
    EXPECT_TRUE(SetAttribute(file, "user.note", "kept"));
    return file;
}

TEST_P(TextFileWrite, AReplacedFileKeepsItsAccessListAndAttributes) {
    TempDir dir;
    if (!KeepsAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes under " << dir.path();
    const auto file = SharedFile(dir, "t.dat");
    const auto acl = Attribute(file, kAccessAcl);
    const mode_t mode = ModeOf(file);
    WriteLines(file, {"new"});
    EXPECT_EQ(ReadAll(file), "new\r\n");
    EXPECT_EQ(Attribute(file, kAccessAcl), acl);
    EXPECT_EQ(Attribute(file, "user.note"), "kept");
    EXPECT_EQ(ModeOf(file), mode);
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// A folder's default access list is for new files: a replaced file ends with the
// access it had, with or without a list of its own.
TEST_P(TextFileWrite, AReplacedFileTakesNothingFromItsFoldersDefaultAccess) {
    TempDir dir;
    if (!KeepsAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes under " << dir.path();
    const auto plain = dir / "plain.dat", shared = SharedFile(dir, "shared.dat");
    WriteAll(plain, "old\r\n");
    ::chmod(plain.c_str(), 0600);
    const auto sharedAcl = Attribute(shared, kAccessAcl);
    ASSERT_TRUE(SetAttribute(dir.path(), kDefaultAcl,
                             Acl({{kUserObj, 7}, {kUser, 7, kNobody}, {kGroupObj, 7}, {kMask, 7}, {kOther, 7}})));
    const mode_t sharedMode = ModeOf(shared);
    WriteLines(plain, {"new"});
    WriteLines(shared, {"new"});
    EXPECT_EQ(Attribute(plain, kAccessAcl), std::nullopt);
    EXPECT_EQ(ModeOf(plain), 0600u);
    EXPECT_EQ(Attribute(shared, kAccessAcl), sharedAcl);
    EXPECT_EQ(ModeOf(shared), sharedMode);
    // A new file still gets the folder's default.
    WriteLines(dir / "fresh.dat", {"x"});
    EXPECT_NE(Attribute(dir / "fresh.dat", kAccessAcl), std::nullopt);
}

// Where the list cannot be given to the new file, the file is saved with less
// access than it had, never more, and the save says so as it says a folder it
// could not sync.
TEST_P(TextFileWrite, AnAccessListThatCannotBeKeptNarrowsTheFileAndIsSaid) {
    TempDir dir;
    if (!KeepsAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes under " << dir.path();
    const auto file = SharedFile(dir, "t.dat");
    detail::FailAttributeCopies(EOPNOTSUPP);
    const std::string said = testing::NoticeText([&] { WriteLines(file, {"new"}); });
    detail::FailAttributeCopies(0);
    EXPECT_EQ(said, messages::AccessNotKept(file, std::strerror(EOPNOTSUPP)).text());
    EXPECT_EQ(ReadAll(file), "new\r\n");
    EXPECT_EQ(Attribute(file, kAccessAcl), std::nullopt);  // nobody has lost access
    EXPECT_EQ(ModeOf(file), 0600u);                        // the group had none
    EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// Replaced by a user who may write it but belongs to neither its owner nor its
// group, a file is theirs and in their group afterwards, as a rename makes it. That
// group must not get what the old group had: the group loses its access, and the
// save says so.
TEST_P(TextFileWrite, AFileWhoseGroupCannotBeKeptGivesTheNewGroupNothing) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the super-user, to save as another user";
    TempDir dir;
    if (!KeepsAccessLists(dir)) GTEST_SKIP() << "no access lists or user attributes under " << dir.path();
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    // The owner's and its group's, rw for nobody by name, and for the group.
    const auto file = dir / "t.dat";
    WriteAll(file, "old\r\n");
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    ASSERT_TRUE(SetAttribute(file, kAccessAcl,
                             Acl({{kUserObj, 6}, {kUser, 6, kNobody}, {kGroupObj, 6}, {kMask, 6}, {kOther, 0}})));
    const std::string expected = messages::GroupNotKept(file, std::strerror(EPERM)).text();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        const std::string said = testing::NoticeText([&] { WriteLines(file, {"new"}); });
        ::_exit(said == expected ? 0 : said.empty() ? 1 : 2);
    }
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: nothing said, 2: something else said, 3: could not become nobody";
    EXPECT_EQ(ReadAll(file), "new\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kNobody);
    EXPECT_NE(st.st_gid, 0u);
    EXPECT_EQ(st.st_mode & 070, 0u) << std::oct << st.st_mode;  // with a list, its mask: no one by group or name
}

INSTANTIATE_TEST_SUITE_P(Temporaries, TextFileWrite, ::testing::Values(Disk::Unnamed, Disk::Named, Disk::NoLinks),
                         [](const ::testing::TestParamInfo<Disk>& info) {
                             return info.param == Disk::Unnamed ? "Unnamed"
                                    : info.param == Disk::Named ? "Named"
                                                                : "NoLinks";
                         });

}  // namespace
}  // namespace zolvar

namespace zolvar {
namespace {

// A folder that cannot be synced after the rename: the file is in place, and the
// report says so rather than that the save failed.
TEST(TextFileSync, AFolderThatCannotBeSyncedIsReportedAsWhatItIs) {
    TempDir dir;
    WriteAll(dir / "t.dat", "old\r\n");
    detail::FailFolderSyncs(EIO);
    const std::string said = testing::NoticeText([&] { WriteLines(dir / "t.dat", {"new"}); });
    detail::FailFolderSyncs(0);
    EXPECT_EQ(said, messages::SavedButNotSynced(dir / "t.dat", std::strerror(EIO)).text());
    EXPECT_EQ(ReadAll(dir / "t.dat"), "new\r\n");
}

}  // namespace
}  // namespace zolvar
