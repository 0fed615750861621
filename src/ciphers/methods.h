// The method list: the six ciphers as the drop-down list names them, the codes
// that name their table and ciphertext files, and the routine for a method.
#pragma once

#include <array>
#include <string_view>

#include "ciphers/chunk_routine.h"
#include "ciphers/line_routine.h"
#include "core/byte_set.h"
#include "core/cipher_tables.h"

namespace zolvar {

enum class Method { Shkt, Trpl, Grkv, Shsd, Shvg, Knsh };

struct MethodInfo {
    Method method;
    std::string_view entry;  // the drop-down list's text, code page 1251
    std::string_view code;   // the code that names ciphertext and table files
};

// In the order of the drop-down list.
extern const std::array<MethodInfo, 6> kMethods;

const MethodInfo& InfoOf(Method method);
// The entry that equals text exactly (case significant); the caller trims.
const MethodInfo* MethodByEntry(std::string_view text);
const MethodInfo* MethodByCode(std::string_view code);

// The routine of one method and direction, its lookups built from the store now.
// The date-shift routines get the store's VigKey.
LineRoutine RoutineFor(CipherTables& tables, Method method, Direction direction);

// The bytes the routine of that method and direction cannot carry: it puts its
// table's first character in their place, or leaves them out where
// LeavesUncarriedOut says so. Empty where a routine loses no single byte: the
// picket fence moves every byte, and deciphering a group cipher is a matter of
// groups.
ByteSet UncarriedBytes(const CipherTables& tables, Method method, Direction direction);
bool LeavesUncarriedOut(Method method, Direction direction);

// The same for a chunk of lines at once: the byte-substituting ciphers take the
// chunk whole, the others go line by line.
LinesRoutine LinesRoutineFor(CipherTables& tables, Method method, Direction direction);

}  // namespace zolvar
