#include "support/reference.h"

#include <cstdint>

#include "ciphers/greek.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/numbers.h"
#include "core/plain_forms.h"
#include "core/text.h"
#include "support/cipher_support.h"

namespace zolvar::reference {

namespace {

// A coordinate symbol as a number: only the digits convert.
int SymbolToInt(char s) {
    if (s < '0' || s > '9') throw messages::NotAnInteger(std::string(1, s));
    return s - '0';
}

// The typography step, character by character: one lookup lacks, whose plain form
// it holds, becomes that plain form.
std::string WithPlainForms(std::string_view line, std::string_view lookup) {
    const auto found = [lookup](char c) { return Pos(LowerChar(c), lookup) != 0; };
    std::string r;
    for (const char c : line) {
        const std::string_view plain = PlainFormOfByte(c);
        bool carried = !plain.empty() && !found(c);
        for (const char p : plain) carried = carried && found(p);
        if (carried)
            r += plain;
        else
            r += c;
    }
    return r;
}

std::string GrekSquare(const CipherTables& t) {
    std::string square;
    for (const std::string& row : t.GrekRows) square += Copy(row, 1, 11);
    return square;
}

// The date key read out along the line: place i (from 1) takes key character
// ((i - 1) mod 8) + 1, nothing where the key is shorter.
std::string KeyStream(std::string_view key, std::size_t length) {
    std::string stream;
    long long k = 1;
    for (std::size_t n = 0; n < length; ++n) {
        stream += Copy(key, k, 1);
        if (++k == 9) k = 1;
    }
    return stream;
}

std::string SdvigDate(const CipherTables& t, std::string_view given, std::string_view key, bool into) {
    const std::string plain = into ? WithPlainForms(given, t.BaseAlphabet) : std::string(given);
    const std::string_view line = plain;
    const std::string stream = KeyStream(key, line.size());
    std::string r;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = LowerChar(line[i]);
        const std::string digit = Copy(stream, static_cast<long long>(i) + 1, 1);
        if (digit.size() != 1 || digit[0] < '0' || digit[0] > '9') throw messages::NotAnInteger(digit);
        const std::string& row = t.VigRows[static_cast<std::size_t>(digit[0] - '0')];
        if (into)
            r += Copy(row, static_cast<long long>(Pos(c, t.BaseAlphabet)), 1);
        else
            r += Copy(t.BaseAlphabet, static_cast<long long>(Pos(c, row)), 1);
    }
    return into ? r : Trim(r);
}

}  // namespace

std::string KodTriplet(const CipherTables& t, std::string_view line) {
    std::string result;
    for (const char ch : WithPlainForms(line, t.BaseAlphabet)) {
        const auto p = static_cast<long long>(Pos(LowerChar(ch), t.BaseAlphabet));
        result += Copy(t.TripletCodes, 3 * p - 2, 3);
    }
    return result;
}

std::string DeKodTriplet(const CipherTables& t, std::string_view line) {
    const long long groups = GroupCount(static_cast<long long>(line.size()), 3);
    std::string result;
    for (long long g = 1; g <= groups; ++g) {
        const std::string group = testing::UpperCase(Copy(line, 3 * g - 2, 3));
        for (long long k = 1; k <= 103; ++k) {
            if (t.TripletCode[static_cast<std::size_t>(k - 1)] == group) {
                result += Copy(t.BaseAlphabet, k, 1);
                break;
            }
        }
    }
    return Trim(result);
}

// Only the first 11 characters of a row have a column symbol, so only they are
// searched.
std::string KodGrek(const CipherTables& t, std::string_view line) {
    std::string result;
    for (const char ch : WithPlainForms(line, GrekSquare(t))) {
        const char c = LowerChar(ch);
        for (int r = 1; r <= 10; ++r) {
            const auto col = Pos(c, Copy(t.GrekRows[static_cast<std::size_t>(r - 1)], 1, 11));
            if (col != 0) {
                result += kGrekSymbols[col - 1];
                result += kGrekSymbols[static_cast<std::size_t>(r - 1)];
                break;
            }
        }
    }
    return result;
}

std::string DeKodGrek(const CipherTables& t, std::string_view line) {
    const long long pairs = GroupCount(static_cast<long long>(line.size()), 2);
    std::string result;
    for (long long g = 1; g <= pairs; ++g) {
        const char first = UpperChar(line[static_cast<std::size_t>(2 * g - 2)]);
        const char second = UpperChar(line[static_cast<std::size_t>(2 * g - 1)]);
        const int row = second == 'A' ? 10 : SymbolToInt(second);
        const int column = first == 'A' ? 10 : first == 'B' ? 11 : SymbolToInt(first);
        if (row >= 1) result += Copy(t.GrekRows[static_cast<std::size_t>(row - 1)], column, 1);
    }
    return Trim(result);
}

std::string KodSdvig(const CipherTables& t, std::string_view line) {
    std::string r;
    for (char c : WithPlainForms(line, t.BaseAlphabet))
        r += Copy(t.SdvigAlphabet, static_cast<long long>(Pos(LowerChar(c), t.BaseAlphabet)), 1);
    return r;
}

std::string DeKodSdvig(const CipherTables& t, std::string_view line) {
    std::string r;
    for (char c : line) r += Copy(t.BaseAlphabet, static_cast<long long>(Pos(LowerChar(c), t.SdvigAlphabet)), 1);
    return Trim(r);
}

std::string KodSdvigDate(const CipherTables& t, std::string_view line, std::string_view key) {
    return SdvigDate(t, line, key, true);
}

std::string DeKodSdvigDate(const CipherTables& t, std::string_view line, std::string_view key) {
    return SdvigDate(t, line, key, false);
}

// The set choice is worked out here on its own, not through KnDraw, so the draw
// is checked too.
std::string KodKn(CipherTables& t, std::string_view line) {
    std::string result;
    for (const char ch : WithPlainForms(line, t.BaseAlphabet)) {
        const auto p = static_cast<long long>(Pos(LowerChar(ch), t.BaseAlphabet));
        t.KnRandom = t.KnRandom * 134775813u + 1u;
        const auto k = static_cast<int>(static_cast<std::uint64_t>(t.KnRandom) * 3 / 4294967296ull) + 1;
        const std::string& codes = k == 1 ? t.Kn1Codes : k == 2 ? t.Kn2Codes : t.Kn3Codes;
        result += Copy(codes, 3 * p - 2, 3);
    }
    return result;
}

std::string DeKodKn(const CipherTables& t, std::string_view line) {
    const long long n = GroupCount(static_cast<long long>(line.size()), 3);
    std::string result;
    for (long long g = 1; g <= n; ++g) {
        const std::string group = Copy(line, 3 * g - 2, 3);
        for (std::size_t j = 1; j <= 103; ++j) {
            if (group == t.Kn1Code[j - 1] || group == t.Kn2Code[j - 1] || group == t.Kn3Code[j - 1]) {
                result += Copy(t.BaseAlphabet, static_cast<long long>(j), 1);
                break;
            }
        }
    }
    return Trim(result);
}

}  // namespace zolvar::reference
