// No path allocates per line: translate, the companion tool's encipher, decipher,
// save and open, and the window's save and open, each make as many allocations for
// four times the lines as for the lines; and crack holds no more for a larger
// input than decipher does. Its own program, since it counts every allocation the
// process makes.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>

#include "cli_support.h"
#include "files/ciphertext.h"
#include "model/translate.h"
#include "support/russian_texts.h"
#include "support/temp_dir.h"
#include "support/workspace_support.h"

namespace {
std::atomic<long> allocations{0};
// The bytes allocated and not yet freed, and the most of them since the last reset.
std::atomic<long> live{0};
std::atomic<long> peak{0};

void Free(void* p) {
    if (p) live.fetch_sub(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) {
        const long now = live.fetch_add(static_cast<long>(malloc_usable_size(p)), std::memory_order_relaxed) +
                         static_cast<long>(malloc_usable_size(p));
        long was = peak.load(std::memory_order_relaxed);
        while (now > was && !peak.compare_exchange_weak(was, now, std::memory_order_relaxed)) {}
        return p;
    }
    throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort's) come the nothrow way: they
// must come from the same malloc that operator delete frees into.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { Free(p); }
void operator delete(void* p, std::size_t) noexcept { Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { Free(p); }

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

// The most bytes run(text) holds at once beyond what was held before it.
long PeakFor(const std::function<void(const std::string&)>& run, const std::string& text) {
    const long before = live.load();
    peak.store(before);
    run(text);
    return peak.load() - before;
}

// crack reads a sample and deciphers the rest as decipher does: what it holds
// beyond what decipher holds with the table found does not grow with the input,
// in short lines or in one line.
TEST(Allocations, CrackHoldsNoMoreForALargerInputThanDecipher) {
    TempDir dir;
    const std::string table = (dir.path() / "t.sfr").string();
    // Running Russian, so that every crack stands behind its table and writes it.
    const auto& texts = testing::RussianTexts();
    for (const bool oneLine : {false, true}) {
        const auto text = [&](std::size_t bytes) {
            std::string t;
            for (std::size_t i = 0; t.size() < bytes; ++i) {
                t += texts[i % texts.size()];
                t += oneLine ? " " : "\r\n";
            }
            return t;
        };
        const auto beyondDecipher = [&](std::size_t bytes) {
            const std::string input = text(bytes);
            std::filesystem::remove(table);
            const long crack = PeakFor(
                [&](const std::string& t) {
                    testing::RunCli({"crack", "shsd", "--seconds", "30", "--out", table}, t);
                },
                input);
            const long decipher = PeakFor(
                [&](const std::string& t) {
                    testing::RunCli({"decipher", "shsd", "--table", table}, t);
                },
                input);
            return crack - decipher;
        };
        const long small = beyondDecipher(std::size_t{1} << 20);
        const long large = beyondDecipher(std::size_t{8} << 20);
        EXPECT_LE(large, std::max(small, 0L) + (256 << 10))
            << (oneLine ? "one line: " : "lines: ") << small << " bytes beyond decipher's for 1 MB, " << large
            << " for 8 MB";
    }
}

}  // namespace
}  // namespace zolvar
