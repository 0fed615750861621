#include "support/stores.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "ciphers/vigenere.h"
#include "core/base_alphabet.h"
#include "core/text.h"
#include "model/workspace.h"
#include "support/cipher_support.h"

namespace zolvar::testing {

CipherTables DefaultStore() {
    // Each method's Set over its default cells, in the list's order, as "Вход" runs
    // them (the triplet's sets BaseAlphabet, which the date-shift Set reads).
    Workspace ws;
    for (const MethodInfo& m : kMethods) ApplyCells(ws, m.method);
    return ws.tables;
}

std::string Random::Text(std::size_t length, std::string_view pool, std::size_t anyOneIn) {
    std::string s(length, '\0');
    for (char& c : s) c = anyOneIn != 0 && OneIn(anyOneIn) ? static_cast<char>(Below(256)) : pool[Below(pool.size())];
    return s;
}

std::string Random::AnyBytes(std::size_t length) {
    std::string s(length, '\0');
    for (char& c : s) c = static_cast<char>(Below(256));
    return s;
}

std::string_view BothCases() {
    static const std::string both = std::string(kBaseAlphabet) + UpperCase(kBaseAlphabet);
    return both;
}

// --- triplet -------------------------------------------------------------------

namespace {

// Capitals and small letters of both scripts, blanks and a control byte: codes and
// alphabets drawn from these meet each other often.
constexpr std::string_view kTripletBytes = "ABCabc \t\x01\xC0\xE0\xB8\xA8\xFF";

std::string TripletText(Random& r, std::size_t maxLength) { return r.Text(r.Below(maxLength + 1), kTripletBytes, 4); }

}  // namespace

CipherTables RandomTripletStore(Random& r) {
    CipherTables t;
    if (!r.OneIn(3)) {
        TripletCells cells;
        for (auto& c : cells) c = r.OneIn(5) ? TripletText(r, 5) : TripletText(r, 3).append(3, 'A').substr(0, 3);
        TripletSet(t, cells);
        if (r.OneIn(4)) t.BaseAlphabet = TripletText(r, 110);
    } else {
        t.BaseAlphabet = r.OneIn(2) ? TripletText(r, 120) : std::string(kBaseAlphabet);
        t.TripletCodes = TripletText(r, 320);
        for (auto& c : t.TripletCode) c = TripletText(r, 4);
    }
    return t;
}

char RandomTripletByte(Random& r) { return r.Text(1, kTripletBytes, 4)[0]; }

std::string RandomTripletLine(Random& r) { return TripletText(r, 40); }

std::string RandomTripletCipherLine(Random& r, const CipherTables& t) {
    std::string s;
    const std::size_t groups = r.Below(12);
    for (std::size_t g = 0; g < groups; ++g) {
        std::string piece = r.OneIn(4) ? TripletText(r, 3) : t.TripletCode[r.Below(103)];
        if (r.OneIn(2)) piece = LowerCase(piece);
        s += piece;
    }
    return s;
}

// --- Greek square --------------------------------------------------------------

namespace {

// Letters that are also coordinate symbols, digits, blanks and letters of both
// scripts in both cases.
constexpr std::string_view kGrekBytes = "abAB01 \t\xC0\xE0\xB8\xA8\xFF";

}  // namespace

CipherTables RandomGrekStore(Random& r) {
    CipherTables t;
    if (r.OneIn(3)) {
        GrekCells cells = DefaultGrekCells();
        for (auto& c : cells)
            if (r.OneIn(6)) c = r.OneIn(2) ? std::string() : r.Text(1, kGrekBytes, 3);
        GrekSet(t, cells);
    } else {
        for (auto& row : t.GrekRows) row = r.Text(r.Below(15), kGrekBytes, 3);
    }
    return t;
}

std::string RandomGrekLine(Random& r) { return r.Text(r.Below(30), kGrekBytes, 3); }

std::string RandomGrekCipherLine(Random& r) { return r.Text(r.Below(24), "0123456789ABab", 40); }

// --- shift ---------------------------------------------------------------------

CipherTables RandomSdvigStore(Random& r) {
    CipherTables t = DefaultStore();
    if (r.OneIn(3)) t.BaseAlphabet = r.Text(r.Below(121), BothCases(), 2);
    switch (r.Below(4)) {
        case 0: break;
        case 1: t.SdvigAlphabet = r.Text(r.Below(131), BothCases()); break;
        case 2: t.SdvigAlphabet = r.Text(r.Below(131), BothCases(), 2); break;
        default: t.SdvigAlphabet.resize(r.Below(104)); break;
    }
    return t;
}

std::string RandomSdvigLine(Random& r) { return r.Text(r.Below(150), BothCases(), 2); }

// --- date shift ----------------------------------------------------------------

CipherTables RandomVigStore(Random& r) {
    CipherTables t = DefaultStore();
    switch (r.Below(6)) {
        case 0:
            t.BaseAlphabet = r.Text(r.Below(121), BothCases(), 3);
            if (r.OneIn(2)) VigSet(t);
            break;
        case 1: {
            // Every byte value once: too many kinds of byte for the 128-entry tables.
            std::string all(256, '\0');
            for (int b = 0; b < 256; ++b) all[static_cast<std::size_t>(b)] = static_cast<char>(b);
            std::shuffle(all.begin(), all.end(), r.Engine());
            t.BaseAlphabet = all;
            VigSet(t);
            break;
        }
        default: break;
    }
    if (r.OneIn(4))
        for (int n = 0; n < 10; ++n) t.VigRows[r.Below(10)] = r.Text(r.Below(110), BothCases(), 3);
    return t;
}

std::string RandomVigKey(Random& r) {
    std::string k(r.Below(13), '\0');
    for (char& c : k) c = r.OneIn(30) ? " a_-"[r.Below(4)] : static_cast<char>('0' + r.Below(10));
    return k;
}

std::string RandomVigLine(Random& r) { return r.Text(r.Below(150), BothCases(), 3); }

// --- book ----------------------------------------------------------------------

namespace {

// Few distinct bytes, so that codes repeat and groups match often.
constexpr std::string_view kKnCodeBytes{"01 _aA\xE0\xC0\xFF\t", 10};

}  // namespace

CipherTables RandomKnStore(Random& r) {
    CipherTables t;
    switch (r.Below(4)) {
        case 0: t.BaseAlphabet = std::string(kBaseAlphabet); break;
        case 1: break;
        case 2: t.BaseAlphabet = r.AnyBytes(r.Below(140)); break;
        default: t.BaseAlphabet = r.Text(r.Below(120), "aAb\xE0\xC0\xB8\xA8 \t1"); break;
    }
    std::string* codes[] = {&t.Kn1Codes, &t.Kn2Codes, &t.Kn3Codes};
    std::array<std::string, 103>* slices[] = {&t.Kn1Code, &t.Kn2Code, &t.Kn3Code};
    for (std::size_t k = 0; k < 3; ++k) {
        switch (r.Below(4)) {
            case 0: *codes[k] = r.Text(309, kKnCodeBytes); break;
            case 1: *codes[k] = r.Text(r.Below(420), kKnCodeBytes); break;
            case 2: break;
            default: *codes[k] = r.AnyBytes(309); break;
        }
        const bool sliced = r.OneIn(2);
        for (std::size_t i = 1; i <= 103; ++i) {
            (*slices[k])[i - 1] =
                sliced ? Copy(*codes[k], static_cast<long long>(3 * i - 2), 3) : r.Text(r.Below(5), kKnCodeBytes);
        }
    }
    t.KnRandom = r.Word();
    return t;
}

std::string RandomKnLine(Random& r) {
    return r.OneIn(3) ? r.Text(r.Below(40), "aAbB\xE0\xC0 \t1_") : r.AnyBytes(r.Below(40));
}

std::string RandomKnCipherLine(Random& r, const CipherTables& t) {
    const std::array<std::string, 103>* slices[] = {&t.Kn1Code, &t.Kn2Code, &t.Kn3Code};
    std::string line;
    const std::size_t groups = r.Below(15);
    for (std::size_t g = 0; g < groups; ++g) {
        if (!r.OneIn(3)) {
            std::string code = (*slices[r.Below(3)])[r.Below(103)];
            code.resize(3, ' ');
            line += code;
        } else {
            line += r.Text(3, kKnCodeBytes);
        }
    }
    if (r.OneIn(8)) line += r.Text(1 + r.Below(2), kKnCodeBytes);
    return line;
}

RandomCase RandomCaseOf(Method method) {
    struct Row {
        Method method;
        RandomCase draw;
    };
    static const Row kRows[] = {
        {Method::Trpl,
         {RandomTripletStore,
          [](Random& r, const CipherTables& t) {
              return r.OneIn(2) ? RandomTripletCipherLine(r, t) : RandomTripletLine(r);
          }}},
        {Method::Grkv,
         {RandomGrekStore,
          [](Random& r, const CipherTables&) { return r.OneIn(2) ? RandomGrekCipherLine(r) : RandomGrekLine(r); }}},
        {Method::Shsd, {RandomSdvigStore, [](Random& r, const CipherTables&) { return RandomSdvigLine(r); }}},
        {Method::Shvg,
         {[](Random& r) {
              CipherTables t = RandomVigStore(r);
              t.VigKey = RandomVigKey(r);
              return t;
          },
          [](Random& r, const CipherTables&) { return RandomVigLine(r); }}},
        {Method::Knsh,
         {RandomKnStore,
          [](Random& r, const CipherTables& t) { return r.OneIn(2) ? RandomKnCipherLine(r, t) : RandomKnLine(r); }}},
    };
    if (!InfoOf(method).HasTable())
        return {[](Random&) { return DefaultStore(); },
                [](Random& r, const CipherTables&) { return RandomSdvigLine(r); }};
    for (const Row& row : kRows)
        if (row.method == method) return row.draw;
    throw std::logic_error("tests/support/stores.cpp draws no random store for " + std::string(InfoOf(method).code));
}

bool KeepsEveryCharacter(Method method) {
    return UncarriedBytes(DefaultStore(), method, Direction::Into).Empty() &&
           UncarriedBytes(DefaultStore(), method, Direction::OutOf).Empty();
}

}  // namespace zolvar::testing
