// What the companion tool's lines lose on their way through a cipher: counted for
// the one warning after the output, or, with --strict, the end of the run at the
// first line that loses anything.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/byte_set.h"
#include "core/losses.h"

namespace zolvar::cli {

// What a run lost, for the warning Run writes after the output.
struct RunReport {
    Losses replaced;  // by '?' or the table's first character
    Losses leftOut;
    std::vector<std::string> notes;  // UTF-8 lines for standard error, after the output
};

// --strict's stop: the text (UTF-8) names the line and its characters.
struct LossStop {
    std::string text;
};

class LossWatch {
public:
    // uncarried: the bytes the routine cannot carry. A lone CR is never among them:
    // the lines drop it.
    LossWatch(ByteSet uncarried, bool leftOut, bool strict, RunReport& report);

    // A line, numbered from 1, about to go through the routine, with what its
    // conversion into code page 1251 already lost. With --strict a line that loses
    // anything throws LossStop.
    void Line(std::string_view line, std::size_t number, const Losses& converted);

    // What converting a part of a long line into code page 1251 lost (never with
    // --strict, which takes no line in parts).
    void Converted(const Losses& lost) { report_.replaced.Merge(lost); }

    // A chunk of whole lines, the first numbered `first`, about to go through the
    // routine: how many of its bytes may. With --strict that is up to the first
    // line that loses anything, and StopIfLost() then throws; otherwise all.
    std::size_t Chunk(std::string_view chunk, std::size_t first);
    void StopIfLost() const;

    // Line `number`, of the line or chunk last watched, failed: it and the lines
    // after it never went through, so what they were counted to lose is taken back.
    void Failed(std::size_t number);

    // The bytes it looks for: a chunk without them loses nothing, and Chunk would
    // let it all through.
    const ByteSet& uncarried() const { return uncarried_; }

private:
    // Where the cipher's own losses go.
    Losses& Ciphered() { return leftOut_ ? report_.leftOut : report_.replaced; }

    ByteSet uncarried_;
    bool none_;  // nothing is uncarried (deciphering a group cipher): no search at all
    bool leftOut_;
    bool strict_;
    RunReport& report_;
    Losses stopped_;  // --strict: the first line that lost anything

    // The report as it stood before the line or chunk last watched added to it, and
    // what Failed needs to count again the lines before a failing one: a copy, since
    // a routine may change its chunk where it lies. Kept only when something was
    // counted, which is rare.
    void Remember(std::string_view chunk, std::size_t first, std::size_t lines);
    bool remembered_ = false;
    Losses replacedBefore_, leftOutBefore_;
    std::string earlierLines_;  // the chunk's lines but its last
    std::size_t firstLine_ = 0, lastLine_ = 0;
};

}  // namespace zolvar::cli
