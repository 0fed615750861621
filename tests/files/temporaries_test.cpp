// The named temporaries of saves under way: each save's own, removed on a signal
// whatever the other saves of the process are doing.
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>
#include <vector>

#include "files/pending_file.h"
#include "files/temporaries.h"
#include "support/temp_dir.h"

namespace zolvar {
namespace {

using testing::FilesIn;
using testing::TempDir;

// A save on a thread of its own, held between writing and renaming until told to
// give up, as a window's save runs off the window's thread.
class SaveOnAThread {
public:
    explicit SaveOnAThread(const std::filesystem::path& target) {
        std::promise<void> written;
        auto writtenNow = written.get_future();
        thread_ = std::thread([this, target, written = std::move(written)]() mutable {
            {
                PendingFile file(target, target);
                file.Append("half a text");
                written.set_value();
                giveUp_.get_future().wait();
            }
            done_.set_value();
        });
        writtenNow.wait();
    }
    ~SaveOnAThread() {
        if (thread_.joinable()) End();
    }
    SaveOnAThread(const SaveOnAThread&) = delete;
    SaveOnAThread& operator=(const SaveOnAThread&) = delete;

    // The save gives up and cleans up after itself, as a failed save does.
    void End() {
        giveUp_.set_value();
        done_.get_future().wait();
        thread_.join();
    }

private:
    std::promise<void> giveUp_, done_;
    std::thread thread_;
};

TEST(PendingTemporaries, ASignalRemovesEveryTemporaryUnderWayOnEveryThread) {
    detail::UseUnnamedFiles(false);
    TempDir dir;
    {
        std::vector<std::unique_ptr<SaveOnAThread>> saves;
        for (const char* name : {"a.dat", "b.dat", "c.dat"})
            saves.push_back(std::make_unique<SaveOnAThread>(dir / name));
        ASSERT_EQ(FilesIn(dir.path()), 3u);
        // One save's clean-up leaves the others' temporaries known.
        saves[0]->End();
        ASSERT_EQ(FilesIn(dir.path()), 2u);
        RemovePendingTemporary();
        EXPECT_EQ(FilesIn(dir.path()), 0u);
    }
    // And a save after them is known as well.
    {
        SaveOnAThread later(dir / "d.dat");
        ASSERT_EQ(FilesIn(dir.path()), 1u);
        RemovePendingTemporary();
        EXPECT_EQ(FilesIn(dir.path()), 0u);
    }
    detail::UseUnnamedFiles(true);
}

}  // namespace
}  // namespace zolvar
