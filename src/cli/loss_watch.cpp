#include "cli/loss_watch.h"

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
    // Only the few lines that lose something cost more than the search.
    if (converted.empty() && (none_ || FindFirstIn(uncarried_, line) == line.size())) return;
    Losses lost;
    FindLosses(line, uncarried_, number, lost);
    if (strict_) {
        Losses all = converted;
        all.Merge(lost);
        throw LossStop{messages::LossFailure(all)};
    }
    report_.replaced.Merge(converted);
    Ciphered().Merge(lost);
}

std::size_t LossWatch::Chunk(std::string_view chunk, std::size_t first) {
    if (none_) return chunk.size();
    const std::size_t at = FindFirstIn(uncarried_, chunk);
    if (at == chunk.size()) return chunk.size();
    if (!strict_) {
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

}  // namespace zolvar::cli
