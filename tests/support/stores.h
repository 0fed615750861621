// The stores the cipher tests and benchmarks run on: the default one, and random
// ones of every shape (short, empty, over-long and repeated tables, odd bytes, an
// alphabet out of step with the tables) with random lines to match, on which the
// fast routines must agree with the reference routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/cipher_tables.h"
#include "model/methods.h"

namespace zolvar::testing {

// Every cipher's default table applied, as "Вход" leaves the store on a fresh
// start; the date key is left empty.
CipherTables DefaultStore();

// The draws behind the random stores and lines. A fixed seed, so that a failure
// repeats.
class Random {
public:
    explicit Random(std::uint32_t seed) : engine_(seed) {}

    // 0 to n - 1.
    std::size_t Below(std::size_t n) { return engine_() % n; }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    std::uint32_t Word() { return static_cast<std::uint32_t>(engine_()); }
    std::mt19937& Engine() { return engine_; }

    // length characters of pool; one time in anyOneIn (never when 0) any byte instead.
    std::string Text(std::size_t length, std::string_view pool, std::size_t anyOneIn = 0);
    std::string AnyBytes(std::size_t length);

private:
    std::mt19937 engine_;
};

// The plain alphabet in both cases, each entry as likely as the other.
std::string_view BothCases();

// Triplet: random cells through TripletSet, or codes, entries and alphabet filled
// at random and out of step; cipher lines of the store's codes, either case, and
// groups of no code.
CipherTables RandomTripletStore(Random& r);
// One byte as the triplet's stores and lines draw them.
char RandomTripletByte(Random& r);
std::string RandomTripletLine(Random& r);
std::string RandomTripletCipherLine(Random& r, const CipherTables& t);

// Greek square: the default square with cells emptied or changed, or rows of any
// length; cipher lines of coordinate symbols, now and then another byte.
CipherTables RandomGrekStore(Random& r);
std::string RandomGrekLine(Random& r);
std::string RandomGrekCipherLine(Random& r);

// Shift: the default store with a random alphabet or substitute row, or the row
// cut short. Its lines serve both directions.
CipherTables RandomSdvigStore(Random& r);
std::string RandomSdvigLine(Random& r);

// Date shift: the default store with a random alphabet (with its rows or without),
// every byte value as the alphabet, or random rows; keys of any length, mostly
// digits. Its lines serve both directions.
CipherTables RandomVigStore(Random& r);
std::string RandomVigKey(Random& r);
std::string RandomVigLine(Random& r);

// Book: any alphabet, code sets full, short, long, empty or of any bytes, their
// slices in step with them or not, any generator state; cipher lines mostly of the
// store's codes, now and then of a length that fails.
CipherTables RandomKnStore(Random& r);
std::string RandomKnLine(Random& r);
std::string RandomKnCipherLine(Random& r, const CipherTables& t);

// A random store of a method and a random line for it, as the tests that run over
// every method draw them: plain text, or for the group ciphers half the time a
// ciphertext of the store. A method without a table runs on the default store
// with the shift cipher's lines. A method with a table has its row in stores.cpp;
// for one that has none, RandomCaseOf throws, which fails the test that asked.
struct RandomCase {
    CipherTables (*store)(Random& r);
    std::string (*line)(Random& r, const CipherTables& t);
};
RandomCase RandomCaseOf(Method method);

// Whether the method gives every character back as it came, moving it only (the
// picket fence): it looks nothing up, so no byte is beyond it. The others fold
// letters to lower case and typography to its plain form.
bool KeepsEveryCharacter(Method method);

}  // namespace zolvar::testing
