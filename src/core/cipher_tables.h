// CipherTables: the one table store of the run. Every cipher routine reads it;
// the Set operations, the settings windows and the file commands write it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace zolvar {

struct CipherTables {
    // Indexed 0..9 for rows 1..10 of the Greek square.
    std::array<std::string, 10> GrekRows;
    std::string BaseAlphabet;
    std::string SdvigBuffer;
    std::string TripletCodes;
    // Indexed 0..102 for positions 1..103; always the 3-character slices of TripletCodes.
    std::array<std::string, 103> TripletCode;
    std::string SdvigAlphabet;
    std::array<std::string, 32> VigRows;
    std::string VigKey;
    std::string Kn1Codes, Kn2Codes, Kn3Codes;
    // Indexed 0..102 for positions 1..103; always the slices of Kn1Codes..Kn3Codes.
    std::array<std::string, 103> Kn1Code, Kn2Code, Kn3Code;

    // State of the book cipher's set choice. It starts from the same value in every
    // run so that a fresh start reproduces the same ciphertexts.
    static constexpr std::uint32_t kKnRandomStart = 0x5A6F6C76;  // "Zolv"
    std::uint32_t KnRandom = kKnRandomStart;

    // Every member alike: what a check that nothing changed compares.
    bool operator==(const CipherTables&) const = default;
};

}  // namespace zolvar
