#include "cli/loss_watch.h"

#include <algorithm>
#include <utility>

#include "core/messages.h"
#include "model/translate.h"

namespace zolvar::cli {

LossWatch::LossWatch(ByteSet uncarried, bool leftOut, bool strict, RunReport& report)
    : uncarried_(std::move(uncarried)), none_(false), leftOut_(leftOut), strict_(strict), report_(report) {
    uncarried_.Remove('\r');
    none_ = uncarried_.Empty();
}

void LossWatch::Line(std::string_view line, std::size_t number, const Losses& converted) {
    remembered_ = false;
    // Only the few lines that lose something cost more than the search.
    if (converted.empty() && (none_ || FindFirstIn(uncarried_, line) == line.size())) return;
    Losses lost;
    FindLosses(line, uncarried_, number, lost);
    if (strict_) {
        Losses all = converted;
        all.Merge(lost);
        throw LossStop{messages::LossFailure(all)};
    }
    Remember({}, number, 1);
    report_.replaced.Merge(converted);
    Ciphered().Merge(lost);
}

std::size_t LossWatch::Chunk(std::string_view chunk, std::size_t first) {
    remembered_ = false;
    if (none_) return chunk.size();
    const std::size_t at = FindFirstIn(uncarried_, chunk);
    if (at == chunk.size()) return chunk.size();
    if (!strict_) {
        // The part of a long line handed on in parts has no LF; it is one line.
        const std::size_t lines = std::max<std::size_t>(CountByte(chunk, '\n'), 1);
        // npos + 1 is 0: a chunk of one line keeps nothing.
        const std::size_t lastStart = chunk.size() < 2 ? 0 : chunk.rfind('\n', chunk.size() - 2) + 1;
        Remember(chunk.substr(0, lastStart), first, lines);
        FindLosses(chunk, uncarried_, first, Ciphered());
        return chunk.size();
    }
    // The lines before the one that loses something go through; that one stops.
    // npos + 1 is 0: no break before it, and the line starts the chunk.
    const std::size_t lineStart = chunk.rfind('\n', at) + 1;
    const std::size_t lineEnd = chunk.find('\n', at);
    const std::string_view line = chunk.substr(lineStart, lineEnd - lineStart);
    FindLosses(line, uncarried_, first + CountByte(chunk.substr(0, lineStart), '\n'), stopped_);
    return lineStart;
}

void LossWatch::StopIfLost() const {
    if (!stopped_.empty()) throw LossStop{messages::LossFailure(stopped_)};
}

void LossWatch::Remember(std::string_view earlierLines, std::size_t first, std::size_t lines) {
    remembered_ = true;
    replacedBefore_ = report_.replaced;
    leftOutBefore_ = report_.leftOut;
    earlierLines_.assign(earlierLines);
    firstLine_ = first;
    lastLine_ = first + lines - 1;
}

void LossWatch::Failed(std::size_t number) {
    // A chunk that lost nothing was not watched: the one remembered went through whole.
    if (!remembered_ || number < firstLine_ || number > lastLine_) return;
    remembered_ = false;
    report_.replaced = replacedBefore_;
    report_.leftOut = leftOutBefore_;
    std::size_t end = 0;
    for (std::size_t line = firstLine_; line < number; ++line) end = earlierLines_.find('\n', end) + 1;
    FindLosses(std::string_view(earlierLines_).substr(0, end), uncarried_, firstLine_, Ciphered());
}

}  // namespace zolvar::cli
