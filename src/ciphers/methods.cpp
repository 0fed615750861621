#include "ciphers/methods.h"

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/picket.h"
#include "ciphers/plain_form_step.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "ciphers/vigenere.h"

namespace zolvar {

const std::array<MethodInfo, 6> kMethods = {{
    {Method::Shkt, "\xF8\xF2\xE0\xEA\xE5\xF2\xED\xE8\xEA", "shkt"},                               // штакетник
    {Method::Trpl, "\xF2\xF0\xE8\xEF\xEB\xE5\xF2", "trpl"},                                       // триплет
    {Method::Grkv, "\xE3\xF0\xE5\xF7\xE5\xF1\xEA\xE8\xE9 \xEA\xE2\xE0\xE4\xF0\xE0\xF2", "grkv"},  // греческий квадрат
    {Method::Shsd, "\xF8\xE8\xF4\xF0 \xF1\xE4\xE2\xE8\xE3\xE0", "shsd"},          // шифр сдвига
    {Method::Shvg, "\xF8\xE8\xF4\xF0 \xC2\xE8\xE6\xE5\xED\xE5\xF0\xE0", "shvg"},  // шифр Виженера
    {Method::Knsh, "\xEA\xED\xE8\xE6\xED\xFB\xE9 \xF8\xE8\xF4\xF0", "knsh"},      // книжный шифр
}};

const MethodInfo& InfoOf(Method method) { return kMethods[static_cast<std::size_t>(method)]; }

const MethodInfo* MethodByEntry(std::string_view text) {
    for (const auto& m : kMethods)
        if (m.entry == text) return &m;
    return nullptr;
}

const MethodInfo* MethodByCode(std::string_view code) {
    for (const auto& m : kMethods)
        if (m.code == code) return &m;
    return nullptr;
}

LineRoutine RoutineFor(CipherTables& tables, Method method, Direction direction) {
    const bool into = direction == Direction::Into;
    switch (method) {
        case Method::Shkt: return into ? LineRoutine(KodirINTo) : LineRoutine(KodirOutTo);
        case Method::Trpl: return TripletRoutine(tables, direction);
        case Method::Grkv: return GrekRoutine(tables, direction);
        case Method::Shsd: return SdvigRoutine(tables, direction);
        case Method::Shvg: return VigRoutine(tables, direction, tables.VigKey);
        case Method::Knsh: return KnRoutine(tables, direction);
    }
    return {};
}

ByteSet UncarriedBytes(const CipherTables& tables, Method method, Direction direction) {
    const bool into = direction == Direction::Into;
    switch (method) {
        case Method::Shkt: return {};
        case Method::Trpl:
        case Method::Knsh: return into ? UncarriedByLookup(tables.BaseAlphabet, true) : ByteSet();
        case Method::Grkv: return into ? UncarriedByLookup(GrekSquareCharacters(tables), true) : ByteSet();
        case Method::Shsd:
            return into ? UncarriedByLookup(tables.BaseAlphabet, true) : UncarriedByLookup(tables.SdvigAlphabet, false);
        // Every row is BaseAlphabet turned, so both ways look characters up in it.
        case Method::Shvg: return UncarriedByLookup(tables.BaseAlphabet, into);
    }
    return {};
}

bool LeavesUncarriedOut(Method method, Direction direction) {
    return method == Method::Grkv && direction == Direction::Into;
}

LinesRoutine LinesRoutineFor(CipherTables& tables, Method method, Direction direction) {
    // The typography step, where there is one, is taken once for the whole chunk
    // rather than line by line.
    const bool into = direction == Direction::Into;
    const auto lineByLine = [into](std::string_view alphabet, LineRoutine bare) {
        return into ? CarryingPlainForms(alphabet, LineByLine(std::move(bare))) : LineByLine(std::move(bare));
    };
    switch (method) {
        case Method::Shkt: return LineByLine(RoutineFor(tables, method, direction));
        case Method::Trpl:
            return lineByLine(tables.BaseAlphabet, TripletRoutine(tables, direction, Typography::CarriedBefore));
        case Method::Grkv:
            return lineByLine(GrekSquareCharacters(tables), GrekRoutine(tables, direction, Typography::CarriedBefore));
        case Method::Knsh:
            return lineByLine(tables.BaseAlphabet, KnRoutine(tables, direction, Typography::CarriedBefore));
        case Method::Shsd: return SdvigLinesRoutine(tables, direction);
        case Method::Shvg: return VigLinesRoutine(tables, direction, tables.VigKey);
    }
    return {};
}

}  // namespace zolvar
