// The step every table cipher takes before it looks a character up to encipher
// it: a character its alphabet lacks whose plain form it holds (« is '"', … is
// "...") is enciphered as that plain form. The ciphertext is an ordinary one of the
// same cipher; only what would have become the table's first character is kept.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/byte_set.h"

namespace zolvar {

namespace detail {
// What the step writes for each byte: itself, or its plain form where that is one
// character; and the bytes whose plain form is longer (… is "..."), with their
// forms and sizes.
struct PlainFormTable {
    std::array<char, 256> single{};
    ByteSet longer;
    std::array<std::array<char, 4>, 256> longerForms{};
    std::array<unsigned char, 256> longerSizes{};
};
}  // namespace detail

class PlainFormStep {
public:
    // For a cipher that looks a character up, folded to lower case, in alphabet.
    explicit PlainFormStep(std::string_view alphabet);

    // The bytes this step rewrites.
    const ByteSet& rewritten() const { return rewritten_; }
    // text with every rewritten byte as its plain form, written into scratch, which
    // is only ever grown, so that a loop over chunks neither zeroes nor frees it; the
    // result lies at its start and may be changed in place.
    std::span<char> Rewritten(std::string_view text, std::string& scratch) const;

private:
    // text rewritten at out, which has room for longest_ bytes a byte and 64 more;
    // returns the bytes written.
    std::size_t RewriteInto(std::string_view text, char* out) const;

    ByteSet rewritten_;
    detail::PlainFormTable table_;
    std::size_t longest_ = 1;  // the longest plain form
    bool wide_ = false;
};

// inner, enciphering, with the step in front: a line (or chunk) that holds none of
// the rewritten bytes goes to inner as it is, any other through a scratch copy.
LineRoutine CarryingPlainForms(std::string_view alphabet, LineRoutine inner);
LinesRoutine CarryingPlainForms(std::string_view alphabet, LinesRoutine inner);

// The bytes that a cipher looking characters up in lookup replaces or leaves out:
// their folded form is not in it and, when plainForms, neither is their plain form.
// Line breaks are never part of a line, so never counted.
ByteSet UncarriedByLookup(std::string_view lookup, bool plainForms);

}  // namespace zolvar
