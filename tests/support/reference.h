// The reference routines: every cipher written the plain way, one character or
// group at a time, searching the alphabet, codes or rows as it goes, with nothing
// worked out beforehand. The tests check every table-driven routine against them on
// random stores; the benchmarks measure how far ahead the fast routines are.
#pragma once

#include <string>
#include <string_view>

#include "core/cipher_tables.h"

namespace zolvar::reference {

// Each gives what the routine of the same name in ciphers/ gives, failures
// included: enciphered lines untrimmed, deciphered lines trimmed.

std::string KodTriplet(const CipherTables& t, std::string_view line);
std::string DeKodTriplet(const CipherTables& t, std::string_view line);

std::string KodGrek(const CipherTables& t, std::string_view line);
std::string DeKodGrek(const CipherTables& t, std::string_view line);

std::string KodSdvig(const CipherTables& t, std::string_view line);
std::string DeKodSdvig(const CipherTables& t, std::string_view line);

std::string KodSdvigDate(const CipherTables& t, std::string_view line, std::string_view key);
std::string DeKodSdvigDate(const CipherTables& t, std::string_view line, std::string_view key);

// Draws from and advances t.KnRandom, one draw per character.
std::string KodKn(CipherTables& t, std::string_view line);
std::string DeKodKn(const CipherTables& t, std::string_view line);

}  // namespace zolvar::reference
