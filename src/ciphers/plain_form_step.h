// The step every table cipher takes before it looks a character up to encipher
// it: a character its alphabet lacks whose plain form it holds (« is '"', … is
// "...") is enciphered as that plain form. The ciphertext is an ordinary one of the
// same cipher; only what would have become the table's first character is kept.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/byte_set.h"

namespace zolvar {

class PlainFormStep {
public:
    // For a cipher that looks a character up, folded to lower case, in alphabet.
    explicit PlainFormStep(std::string_view alphabet);

    // The bytes this step rewrites.
    const ByteSet& rewritten() const { return rewritten_; }
    // Appends line to out with every rewritten byte as its plain form.
    void AppendRewritten(std::string_view line, std::string& out) const;

private:
    ByteSet rewritten_;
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
