// A set of bytes and the search for the first of them in a text: what finds the
// characters a cipher cannot carry, and the typography it carries as plain forms,
// at close to the speed of reading the text.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zolvar {

class ByteSet {
public:
    void Add(char b) { member_[static_cast<unsigned char>(b)] = 0xFF; }
    void Remove(char b) { member_[static_cast<unsigned char>(b)] = 0; }
    // Every member of other becomes one of this set too.
    void AddAll(const ByteSet& other) {
        for (std::size_t b = 0; b < member_.size(); ++b) member_[b] |= other.member_[b];
    }
    bool Has(char b) const { return member_[static_cast<unsigned char>(b)] != 0; }
    bool Empty() const;
    // 0xFF for a member, 0 for any other byte: the table the wide search reads.
    const std::array<unsigned char, 256>& Table() const { return member_; }

private:
    std::array<unsigned char, 256> member_{};
};

// The place of the first byte of text at or after `from` that is in set;
// text.size() when there is none.
std::size_t FindFirstIn(const ByteSet& set, std::string_view text, std::size_t from = 0);

// The same for the whole text, with its bytes that are `counted` counted in the
// same pass.
std::size_t FindFirstIn(const ByteSet& set, std::string_view text, char counted, std::size_t& count);

// How many bytes of text are c.
std::size_t CountByte(std::string_view text, char c);

}  // namespace zolvar
