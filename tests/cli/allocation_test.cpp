// No path allocates per line: translate, the companion tool's encipher, decipher,
// save and open, and the window's save and open, each make as many allocations for
// four times the lines as for the lines. Its own program, since it counts every
// allocation the process makes.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "cli_support.h"
#include "files/ciphertext.h"
#include "model/translate.h"
#include "support/temp_dir.h"
#include "support/workspace_support.h"

namespace {
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zolvar {
namespace {

using testing::TempDir;

// Allocations made by run(lines) for a text of `lines` short lines.
long AllocationsFor(const std::function<void(const std::string&)>& run, std::size_t lines) {
    std::string text;
    // Longer than a string holds without allocating, so a string per line would show.
    for (std::size_t i = 0; i < lines; ++i)
        text += i % 3 ? "abcdefghijklmnopqrstuvwxyz\r\n" : "Zolvar, 2026! Zolvar, 2026!\r\n";
    const long before = allocations.load();
    run(text);
    return allocations.load() - before;
}

// Growth of a buffer may add a few; a string per line would add thousands.
void ExpectNoAllocationPerLine(const std::function<void(const std::string&)>& run, const std::string& what) {
    const long few = AllocationsFor(run, 2000);
    const long many = AllocationsFor(run, 8000);
    EXPECT_LE(many - few, 16) << what << ": " << few << " allocations for 2000 lines, " << many << " for 8000";
}

std::string PaneText(const std::string& fileText) {
    std::string pane = fileText;
    std::erase(pane, '\r');
    return pane;
}

TEST(Allocations, NoPathAllocatesPerLine) {
    TempDir dir;
    const auto here = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    for (const std::string code : {"shkt", "trpl", "grkv", "shsd", "shvg", "knsh"}) {
        for (const std::string command : {"encipher", "decipher"})
            for (const bool utf8 : {false, true})
                ExpectNoAllocationPerLine(
                    [&](const std::string& text) {
                        std::vector<std::string> args = {command, code, "--key", "15122026"};
                        if (utf8) args.push_back("--utf8");
                        testing::RunCli(args, text);
                    },
                    command + " " + code + (utf8 ? " --utf8" : ""));
        ExpectNoAllocationPerLine(
            [&](const std::string& text) {
                testing::RunCli({"save", code, "--base", "big", "--key", "15122026"}, text);
                for (const auto& f : std::filesystem::directory_iterator(dir.path()))
                    if (f.path().extension() == ".dat") testing::RunCli({"open", f.path().string()});
            },
            "save and open " + code);
    }
    std::filesystem::current_path(here);

    Workspace ws = testing::EnteredWorkspace();
    for (const auto& m : kMethods) {
        ExpectNoAllocationPerLine(
            [&](const std::string& text) {
                const TranslateResult r = Translate(ws.tables, m.entry, Direction::Into, PaneText(text));
                const auto saved = SaveCiphertext(ws, "pane", m.entry, r.text, dir.path());
                (void)OpenCiphertext(ws, saved, dir.path());
            },
            std::string("translate, save and open in the window, ") + std::string(m.code));
    }
}

}  // namespace
}  // namespace zolvar
