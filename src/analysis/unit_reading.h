// A unit text read through an assignment of characters to its units, for the
// substitution search: what it reads, and how Russian that is, kept up to date
// as the search changes the assignment.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/language_model.h"
#include "analysis/lexicon.h"
#include "analysis/substitution_search.h"

namespace zolvar {

// The unit text read through an assignment, with its total score kept up to date
// as the assignment changes one unit or two at a time: only the fours that touch a
// changed unit are scored again. Given a weight, it keeps its worth too: the total
// and, so weighed, the letters that stand in words the word list knows, counted
// again only in the words a changed unit stands in or beside.
class Reading {
public:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Reading(const UnitText& text, const LanguageModel& model, double wordWeight = 0)
        : text_(text), model_(model), weight_(wordWeight) {
        at_.resize(text.unitCount);
        for (std::size_t i = 0; i < text.units.size(); ++i)
            if (text.units[i] != kUnitBreak) at_[text.units[i]].push_back(i);
        symbols_.assign(text.units.size(), LanguageModel::kSpace);
        mark_.assign(text.units.size(), 0);
        if (weight_ > 0) runMark_.assign(text.units.size(), 0);
    }

    void Assign(const std::vector<Symbol>& symbolOf) {
        key_ = symbolOf;
        for (std::size_t i = 0; i < text_.units.size(); ++i)
            symbols_[i] = text_.units[i] == kUnitBreak ? LanguageModel::kSpace : key_[text_.units[i]];
        total_ = 0;
        for (std::size_t i = 0; i < symbols_.size(); ++i) total_ += Four(i);
        known_ = weight_ > 0 ? Lexicon::Russian().KnownLetters(symbols_) : 0;
    }

    const std::vector<Symbol>& key() const { return key_; }
    double total() const { return total_; }
    // The text as read: a symbol a unit, a line break as a space.
    const std::vector<Symbol>& symbols() const { return symbols_; }
    // The letters that stand in known words (none counted without a weight).
    std::size_t known() const { return known_; }
    // What the searches climb: the total, and the letters in known words weighed.
    double worth() const { return total_ + weight_ * static_cast<double>(known_); }
    std::size_t occurrences(std::size_t unit) const { return at_[unit].size(); }

    // Gives units u and v (v may be kNone) the symbols su and sv; returns the change
    // of the worth, already applied.
    double Change(std::size_t u, Symbol su, std::size_t v, Symbol sv) {
        Touched(u, v);
        double before = 0;
        for (const std::size_t i : touched_) before += Four(i);
        const std::size_t knownBefore = weight_ > 0 ? KnownAround(u, v) : 0;
        Put(u, su);
        if (v != kNone) Put(v, sv);
        double after = 0;
        for (const std::size_t i : touched_) after += Four(i);
        total_ += after - before;
        if (weight_ <= 0) return after - before;
        const std::size_t knownAfter = KnownAround(u, v);
        known_ = known_ + knownAfter - knownBefore;
        return after - before + weight_ * (static_cast<double>(knownAfter) - static_cast<double>(knownBefore));
    }

private:
    // The known letters of every word that holds, or stands right beside, an
    // occurrence of u or v: every word whose reading a change of the two can make
    // or unmake, each counted once.
    std::size_t KnownAround(std::size_t u, std::size_t v) {
        ++runStamp_;
        std::size_t known = 0;
        const auto run = [&](std::size_t i) {
            if (i >= symbols_.size() || !Lexicon::IsLetter(symbols_[i])) return;
            std::size_t start = i;
            while (start > 0 && Lexicon::IsLetter(symbols_[start - 1])) --start;
            if (runMark_[start] == runStamp_) return;
            runMark_[start] = runStamp_;
            std::size_t end = i + 1;
            while (end < symbols_.size() && Lexicon::IsLetter(symbols_[end])) ++end;
            known += Lexicon::Russian().WordLetters(std::span<const Symbol>(symbols_).subspan(start, end - start));
        };
        const auto around = [&](std::size_t unit) {
            for (const std::size_t p : at_[unit]) {
                run(p);
                if (p > 0) run(p - 1);
                run(p + 1);
            }
        };
        around(u);
        if (v != kNone) around(v);
        return known;
    }

    float Four(std::size_t i) const {
        const Symbol a = i >= 3 ? symbols_[i - 3] : LanguageModel::kSpace;
        const Symbol b = i >= 2 ? symbols_[i - 2] : LanguageModel::kSpace;
        const Symbol c = i >= 1 ? symbols_[i - 1] : LanguageModel::kSpace;
        return model_.LogNext(a, b, c, symbols_[i]);
    }

    void Put(std::size_t unit, Symbol s) {
        key_[unit] = s;
        for (const std::size_t i : at_[unit]) symbols_[i] = s;
    }

    // The fours that end at, or within three after, an occurrence of u or v.
    void Touched(std::size_t u, std::size_t v) {
        ++stamp_;
        touched_.clear();
        const auto add = [this](std::size_t unit) {
            for (const std::size_t p : at_[unit])
                for (std::size_t i = p; i <= p + LanguageModel::kHistory && i < symbols_.size(); ++i)
                    if (mark_[i] != stamp_) {
                        mark_[i] = stamp_;
                        touched_.push_back(i);
                    }
        };
        add(u);
        if (v != kNone) add(v);
    }

    const UnitText& text_;
    const LanguageModel& model_;
    std::vector<std::vector<std::size_t>> at_;
    std::vector<Symbol> key_;
    std::vector<Symbol> symbols_;
    std::vector<std::uint32_t> mark_;
    std::vector<std::size_t> touched_;
    std::uint32_t stamp_ = 0;
    double total_ = 0;
    const double weight_;
    std::size_t known_ = 0;               // letters in known words
    std::vector<std::uint32_t> runMark_;  // the words counted in this change, by their first place
    std::uint32_t runStamp_ = 0;
};

}  // namespace zolvar
