#include "model/methods.h"

#include "ciphers/book.h"
#include "ciphers/greek.h"
#include "ciphers/picket.h"
#include "ciphers/plain_form_step.h"
#include "ciphers/shift.h"
#include "ciphers/triplet.h"
#include "ciphers/vigenere.h"
#include "model/workspace.h"

namespace zolvar {

namespace {

bool Enciphers(Direction direction) { return direction == Direction::Into; }

// The lines routine of a group cipher, with the typography step taken once for the
// whole chunk.
LinesRoutine GroupLines(Direction direction, std::string_view alphabet, LinesRoutine bare) {
    return Enciphers(direction) ? CarryingPlainForms(alphabet, std::move(bare)) : bare;
}

// What enciphering cannot carry through a table of these characters; deciphering
// a group cipher is a matter of groups and loses no single byte.
ByteSet UncarriedWhenEnciphering(std::string_view alphabet, Direction direction) {
    return Enciphers(direction) ? UncarriedByLookup(alphabet, true) : ByteSet();
}

LineRoutine PicketRoutine(CipherTables&, Direction direction) {
    return Enciphers(direction) ? LineRoutine(KodirINTo) : LineRoutine(KodirOutTo);
}

// The date-shift cipher's table is its key alone: "Вход" puts the day's key in
// force and in the date cell, «Сохранить» takes the date cell's key, and either
// shows the rows the key picks.
void VigEnter(Workspace& ws, const std::string& dateKey) {
    ws.tables.VigKey = dateKey;
    ws.vigDate.text = dateKey;
    VigSet(ws.tables);
    VigDisplay(ws.tables, ws.vigLabels);
}

void VigSaveSet(Workspace& ws) {
    ws.tables.VigKey = ws.vigDate.Value();
    VigDisplay(ws.tables, ws.vigLabels);
    VigSet(ws.tables);
}

// A key that displays goes into force and shows; one that does not fails the
// display step, the key loaded all the same.
void VigLoad(Workspace& ws, const std::vector<std::string>& lines) {
    VigLoadFile(lines, ws.tables);
    VigDisplay(ws.tables, ws.vigLabels);
}

}  // namespace

const std::array<MethodInfo, kMethodCount> kMethods = {{
    {
        .method = Method::Shkt,
        .entry = "\xF8\xF2\xE0\xEA\xE5\xF2\xED\xE8\xEA",  // штакетник
        .code = "shkt",
        .summary = "picket fence (no table)",
        .summaryRu = "перестановка знаков, без таблицы",
        .routine = PicketRoutine,
        .linesRoutine = [](CipherTables&, Direction d) { return PicketLinesRoutine(d); },
        // The picket fence moves every byte.
        .uncarried = [](const CipherTables&, Direction) { return ByteSet(); },
    },
    {
        .method = Method::Trpl,
        .entry = "\xF2\xF0\xE8\xEF\xEB\xE5\xF2",  // триплет
        .code = "trpl",
        .summary = "triplet",
        .summaryRu = "каждый знак заменяется кодом из трёх знаков",
        .form = TableForm::Codes,
        .routine = [](CipherTables& t, Direction d) { return TripletRoutine(t, d); },
        .linesRoutine = [](CipherTables& t,
                           Direction d) { return GroupLines(d, t.BaseAlphabet, TripletLinesRoutine(t, d)); },
        .uncarried = [](const CipherTables& t, Direction d) { return UncarriedWhenEnciphering(t.BaseAlphabet, d); },
        .tableLines = 1,
        .set = [](Workspace& ws) { TripletSet(ws.tables, ws.triplet); },
        .tableFile = TripletTableFile,
        .load = [](Workspace& ws, const std::vector<std::string>& lines) { TripletLoadFile(lines, ws.triplet); },
    },
    {
        .method = Method::Grkv,
        .entry = "\xE3\xF0\xE5\xF7\xE5\xF1\xEA\xE8\xE9 \xEA\xE2\xE0\xE4\xF0\xE0\xF2",  // греческий квадрат
        .code = "grkv",
        .summary = "Greek square",
        .summaryRu = "каждый знак заменяется номерами столбца и строки",
        .form = TableForm::Square,
        .routine = [](CipherTables& t, Direction d) { return GrekRoutine(t, d); },
        .linesRoutine = [](CipherTables& t,
                           Direction d) { return GroupLines(d, GrekSquareCharacters(t), GrekLinesRoutine(t, d)); },
        .uncarried = [](const CipherTables& t,
                        Direction d) { return UncarriedWhenEnciphering(GrekSquareCharacters(t), d); },
        .leavesUncarriedOut = true,
        .tableLines = 1,
        .set = [](Workspace& ws) { GrekSet(ws.tables, ws.grek); },
        .tableFile = GrekTableFile,
        .load = [](Workspace& ws, const std::vector<std::string>& lines) { GrekLoadFile(lines, ws.grek); },
    },
    {
        .method = Method::Shsd,
        .entry = "\xF8\xE8\xF4\xF0 \xF1\xE4\xE2\xE8\xE3\xE0",  // шифр сдвига
        .code = "shsd",
        .summary = "shift cipher",
        .summaryRu = "каждый знак заменяется своей парой из строки замен",
        .form = TableForm::Characters,
        .routine = [](CipherTables& t, Direction d) { return SdvigRoutine(t, d); },
        .linesRoutine = [](CipherTables& t, Direction d) { return SdvigLinesRoutine(t, d); },
        .uncarried =
            [](const CipherTables& t, Direction d) {
                return Enciphers(d) ? UncarriedByLookup(t.BaseAlphabet, true)
                                    : UncarriedByLookup(t.SdvigAlphabet, false);
            },
        .tableLines = 1,
        .set = [](Workspace& ws) { SdvigSet(ws.tables, ws.sdvig); },
        .tableFile = SdvigTableFile,
        .load = [](Workspace& ws, const std::vector<std::string>& lines) { SdvigLoadFile(lines, ws.sdvig); },
    },
    {
        .method = Method::Shvg,
        .entry = "\xF8\xE8\xF4\xF0 \xC2\xE8\xE6\xE5\xED\xE5\xF0\xE0",  // шифр Виженера
        .code = "shvg",
        .summary = "date-shift (Vigenère) cipher",
        .summaryRu = "сдвиг вдоль алфавита по ключу-дате",
        .form = TableForm::DateKey,
        .routine = [](CipherTables& t, Direction d) { return VigRoutine(t, d, t.VigKey); },
        .linesRoutine = [](CipherTables& t, Direction d) { return VigLinesRoutine(t, d, t.VigKey); },
        // Every row is BaseAlphabet turned, so both ways look characters up in it.
        .uncarried = [](const CipherTables& t, Direction d) { return UncarriedByLookup(t.BaseAlphabet, Enciphers(d)); },
        .tableLines = 1,
        .set = [](Workspace& ws) { VigSet(ws.tables); },
        .enter = VigEnter,
        .saveSet = VigSaveSet,
        .showFound = [](Workspace& ws) { ws.vigDate.text = ws.tables.VigKey; },
        .tableFile = VigTableFile,
        .load = VigLoad,
        // A file whose key an open would refuse is no table file.
        .checkTableFile =
            [](const std::vector<std::string>& lines) {
                CheckVigKey(lines.empty() ? std::string_view() : std::string_view(lines.front()));
            },
        .nameAfterTable = true,
    },
    {
        .method = Method::Knsh,
        .entry = "\xEA\xED\xE8\xE6\xED\xFB\xE9 \xF8\xE8\xF4\xF0",  // книжный шифр
        .code = "knsh",
        .summary = "book cipher",
        .summaryRu = "каждый знак заменяется одним из трёх своих кодов",
        .form = TableForm::Book,
        .routine = [](CipherTables& t, Direction d) { return KnRoutine(t, d); },
        .linesRoutine = [](CipherTables& t,
                           Direction d) { return GroupLines(d, t.BaseAlphabet, KnLinesRoutine(t, d)); },
        .uncarried = [](const CipherTables& t, Direction d) { return UncarriedWhenEnciphering(t.BaseAlphabet, d); },
        .tableLines = kKnSetCount,
        .set = [](Workspace& ws) { KnSet(ws.tables, ws.kniga); },
        .tableFile = KnTableFile,
        .load = [](Workspace& ws, const std::vector<std::string>& lines) { KnLoadFile(lines, ws.kniga); },
    },
}};

std::size_t CodeWidth(TableForm form) {
    switch (form) {
        case TableForm::None:
        case TableForm::Characters:
        case TableForm::DateKey: return 1;
        case TableForm::Square: return 2;
        case TableForm::Codes:
        case TableForm::Book: return 3;
    }
    return 1;
}

const MethodInfo& InfoOf(Method method) {
    for (const auto& m : kMethods)
        if (m.method == method) return m;
    // Every enumerator has its row (the method list's tests check it).
    return kMethods.front();
}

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
    return InfoOf(method).routine(tables, direction);
}

LinesRoutine LinesRoutineFor(CipherTables& tables, Method method, Direction direction) {
    return InfoOf(method).linesRoutine(tables, direction);
}

ByteSet UncarriedBytes(const CipherTables& tables, Method method, Direction direction) {
    return InfoOf(method).uncarried(tables, direction);
}

bool LeavesUncarriedOut(Method method, Direction direction) {
    return InfoOf(method).leavesUncarriedOut && Enciphers(direction);
}

}  // namespace zolvar
