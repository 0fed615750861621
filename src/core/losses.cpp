#include "core/losses.h"

#include <algorithm>

namespace zolvar {

void Losses::Add(char32_t character, std::size_t line) {
    ++count_;
    if (firstLine_ == 0 || line < firstLine_) firstLine_ = line;
    if (std::find(named_.begin(), named_.end(), character) != named_.end()) return;
    if (named_.size() < kNamed)
        named_.push_back(character);
    else
        more_ = true;
}

void Losses::Merge(const Losses& other) {
    if (other.empty()) return;
    for (const char32_t c : other.named_) {
        if (std::find(named_.begin(), named_.end(), c) != named_.end()) continue;
        if (named_.size() < kNamed)
            named_.push_back(c);
        else
            more_ = true;
    }
    more_ = more_ || other.more_;
    count_ += other.count_;
    if (firstLine_ == 0 || other.firstLine_ < firstLine_) firstLine_ = other.firstLine_;
}

}  // namespace zolvar
