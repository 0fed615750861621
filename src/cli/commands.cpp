#include "cli/commands.h"

#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "cli/analysis_commands.h"
#include "cli/language.h"
#include "cli/line_io.h"
#include "cli/tables.h"
#include "core/byte_set.h"
#include "core/codec.h"
#include "core/failure.h"
#include "core/messages.h"
#include "core/text.h"
#include "files/ciphertext.h"

namespace zolvar::cli {
namespace {

std::optional<std::string> KeyOf(const Options& o) {
    if (!o.key) return std::nullopt;
    return Cp1251FromUtf8(*o.key);
}

// The workspace for a method, with --table loaded (and its name taken from the
// path, as a settings window's load takes it) and --key in force.
Workspace WorkspaceFor(const Options& o, const MethodInfo& method) {
    if (!method.HasTable() && o.table) throw usage::NoTable(method);
    Workspace ws = EnteredWorkspace(KeyOf(o));
    if (o.table) {
        LoadTableFile(ws, method.method, *o.table);
        // An explicit key wins over the one a date-shift table file brought.
        if (o.key) ws.tables.VigKey = *KeyOf(o);
    }
    return ws;
}

// One line through routine into writer, watched; a failure names the line.
void CipherLine(const LineRoutine& routine, LineWriter& writer, LossWatch& watch, std::string_view line,
                std::size_t number, const Losses& converted) {
    watch.Line(line, number, converted);
    writer.Line([&](std::string& to) {
        try {
            routine(line, to);
        } catch (const Failure& f) {
            watch.Failed(number);
            throw messages::AtLine(number, f);
        }
    });
}

// Chunks of whole lines through a lines routine into the writer, watched.
class ChunkCipher {
public:
    ChunkCipher(const LinesRoutine& routine, LossWatch& watch, LineWriter& writer, bool utf8)
        : routine_(routine),
          step_(routine.firstStep()),
          looked_(watch.uncarried()),
          watch_(watch),
          writer_(writer),
          utf8_(utf8) {
        // What the watch and the routine's first step look for, found in one search.
        if (step_) looked_.AddAll(step_->rewritten);
    }

    // One chunk, its lines numbered from first; returns how many lines it had, its
    // LFs, counted before the routine runs: it may drop the chunk's CRs where it
    // lies, and leave what is past its result as it was.
    std::size_t operator()(std::span<char> lines, std::size_t first) {
        const std::string_view chunk(lines.data(), lines.size());
        std::size_t breaks = 0;
        // Most chunks hold none of it: they lose nothing and skip the first step.
        bool bare = false;
        if (step_)
            bare = FindFirstIn(looked_, chunk, '\n', breaks) == chunk.size();
        else
            breaks = CountByte(chunk, '\n');
        const std::size_t through = bare ? chunk.size() : watch_.Chunk(chunk, first);
        try {
            Write(bare ? *step_->rest : routine_, lines, through);
        } catch (const FailedLine& f) {
            watch_.Failed(first + f.index());
            throw messages::AtLine(first + f.index(), f);
        }
        watch_.StopIfLost();
        return breaks;
    }

private:
    // The chunk's lines up to `through` through run: where they lie, ready for the
    // output, or through the writer's conversion.
    void Write(const LinesRoutine& run, std::span<char> lines, std::size_t through) {
        if (through == lines.size() && run.inPlace()) {
            const LinesRoutine::Result result = (*run.inPlace())(lines);
            // As it stands when its lines end as the output wants them (UTF-8 drops
            // each CR before an LF).
            if (utf8_ || result.crLf)
                writer_.AsTheyStand(std::string_view(result.lines.data(), result.lines.size()));
            else
                writer_.Lines(result.lines.size(), [&](std::string& to) { LinesRoutine::AppendResult(result, to); });
        } else if (through == lines.size() && utf8_ && run.asUtf8()) {
            writer_.Ready(through, [&](std::string& to) { (*run.asUtf8())(lines, to); });
        } else if (through) {
            writer_.Lines(through, [&](std::string& to) { run(lines.first(through), to); });
        }
    }

    const LinesRoutine& routine_;
    const LinesRoutine::FirstStep* step_;
    ByteSet looked_;
    LossWatch& watch_;
    LineWriter& writer_;
    bool utf8_;
};

LossWatch WatchFor(const Options& o, Workspace& ws, Method method, Direction direction, RunReport& report) {
    return LossWatch(UncarriedBytes(ws.tables, method, direction), LeavesUncarriedOut(method, direction), o.strict,
                     report);
}

// encipher / decipher with --table and --key in force.
void Translate(const Options& o, Direction direction, std::FILE* in, std::FILE* out, RunReport& report) {
    Workspace ws = WorkspaceFor(o, MethodOf(o.method));
    TranslateStream(o, ws, direction, in, out, report);
}

}  // namespace

// encipher / decipher: one result line per input line, written as they come so
// that a large input never has to fit in memory twice. The lines before a failing
// one are written before its failure is reported. The input goes a chunk of lines
// at a time; with --utf8, a chunk whose conversion loses something goes a line at a
// time, so that every loss is counted on its own line.
void TranslateStream(const Options& o, Workspace& ws, Direction direction, std::FILE* in, std::FILE* out,
                     RunReport& report) {
    const MethodInfo& method = MethodOf(o.method);
    LossWatch watch = WatchFor(o, ws, method.method, direction, report);
    LineWriter writer(out, o.utf8);
    const LinesRoutine routine = LinesRoutineFor(ws.tables, method.method, direction);
    ChunkCipher cipherChunk(routine, watch, writer, o.utf8);
    std::size_t before = 0;  // the lines of the chunks before
    // A line longer than a chunk streams through a routine that can take it in
    // parts, unless --strict, which must see a line whole before any of it goes.
    const bool streams = routine.streams() && !o.strict;
    if (!o.utf8) {
        ForEachInputChunk(o.input, in, out, streams,
                          [&](std::span<char> lines) { before += cipherChunk(lines, before + 1); });
        writer.Finish();
        return;
    }
    // Shares the store with the chunk routine: the book cipher's draws go on.
    const LineRoutine lineRoutine = RoutineFor(ws.tables, method.method, direction);
    Utf8Input converter(TypographyFor(method.HasTable(), direction == Direction::Into));
    Losses lost;
    bool inLine = false;  // a line longer than a chunk is going through in parts
    ForEachInputChunk(o.input, in, out, streams, [&](std::span<char> lines) {
        // Such a line's parts, and the start of the chunk that ends it, go through
        // the chunk routine, which keeps its place in the line; every loss is on it.
        const char* end = static_cast<const char*>(std::memchr(lines.data(), '\n', lines.size()));
        if (inLine || !end) {
            const std::size_t size = end ? static_cast<std::size_t>(end - lines.data()) + 1 : lines.size();
            lost = Losses();
            const std::span<char> part = converter.Part(lines.first(size), before + 1, !inLine && before == 0, lost);
            watch.Converted(lost);
            before += cipherChunk(part, before + 1);
            inLine = end == nullptr;
            lines = lines.subspan(size);
            if (lines.empty()) return;
        }
        if (const std::optional<std::span<char>> converted = converter.Chunk(lines, before == 0)) {
            // Every LF of the input is one of the conversion.
            before += cipherChunk(*converted, before + 1);
            return;
        }
        FileLineSplitter splitter;
        splitter.Feed(std::string_view(lines.data(), lines.size()), [&](std::string_view line) {
            lost = Losses();
            const std::string_view text = converter.Line(line, ++before, lost);
            CipherLine(lineRoutine, writer, watch, text, before, lost);
        });
    });
    writer.Finish();
}

namespace {

void Encipher(const Options& o, std::FILE* in, std::FILE* out, RunReport& report) {
    Translate(o, Direction::Into, in, out, report);
}

void Decipher(const Options& o, std::FILE* in, std::FILE* out, RunReport& report) {
    Translate(o, Direction::OutOf, in, out, report);
}

void Table(const Options& o, std::FILE*, std::FILE* out, RunReport&) {
    const MethodInfo& method = MethodOf(o.method);
    if (!method.HasTable()) throw usage::NoTable(method);
    LineWriter writer(out, false);
    for (const auto& line : DefaultTableFile(method.method, KeyOf(o))) writer.Text(line);
    writer.Finish();
}

// save: "Перевод " with "в", then "Сохранить в" in the current folder. The input
// is enciphered on its way into the ciphertext file, a line at a time.
void Save(const Options& o, std::FILE* in, std::FILE* out, RunReport& report) {
    const MethodInfo& method = MethodOf(o.method);
    CheckBaseName(*o.base);
    Workspace ws = WorkspaceFor(o, method);
    const LineRoutine routine = RoutineFor(ws.tables, method.method, Direction::Into);
    LossWatch watch = WatchFor(o, ws, method.method, Direction::Into, report);
    std::string line;
    const auto enciphered = [&](const std::function<void(std::string_view)>& onLine) {
        ForEachInputLine(o.input, o.utf8, TypographyFor(method.HasTable(), true), in, out,
                         [&](std::string_view source, std::size_t number, const Losses& converted) {
                             watch.Line(source, number, converted);
                             line.clear();
                             try {
                                 routine(source, line);
                             } catch (const Failure& f) {
                                 watch.Failed(number);
                                 throw messages::AtLine(number, f);
                             }
                             onLine(line);
                         });
    };
    const std::filesystem::path saved =
        SaveCiphertext(ws, Cp1251FromUtf8(*o.base), method.entry, enciphered, std::filesystem::current_path());
    // The path as asked for, from the current folder: "sub/x_shkt_000000000001.dat".
    const std::filesystem::path asked(Utf8FromCp1251(Trim(Cp1251FromUtf8(*o.base))));
    Print(out, (asked.parent_path() / saved.filename()).string() + "\n");
}

// open: "Файл", then "Перевод " with "из"; the table file is looked for beside FILE.
// The ciphertext is deciphered on its way out, a line at a time; the lines before a
// failing one are written before its failure is reported.
void Open(const Options& o, std::FILE*, std::FILE* out, RunReport& report) {
    if (o.file.empty()) throw messages::FileNotFound(o.file);
    const std::filesystem::path path(o.file);
    RefuseOwnOutput(o.file, out);
    Workspace ws = EnteredWorkspace(std::nullopt);
    CiphertextFile file(path);
    const std::optional<Method> method = file.AdoptTable(ws, std::filesystem::absolute(path).parent_path());
    if (!method) throw messages::NoMethodInName();
    const LineRoutine routine = RoutineFor(ws.tables, *method, Direction::OutOf);
    LossWatch watch = WatchFor(o, ws, *method, Direction::OutOf, report);
    LineWriter writer(out, o.utf8);
    std::size_t number = 0;
    const Losses none;
    file.ForEachLine([&](std::string_view line) { CipherLine(routine, writer, watch, line, ++number, none); });
    writer.Finish();
}

}  // namespace

// By code or list entry, trimmed as the window trims its method list's text.
const MethodInfo& MethodOf(const std::string& given) {
    const std::string text = Trim(Cp1251FromUtf8(given));
    if (const MethodInfo* m = MethodByCode(text)) return *m;
    if (const MethodInfo* m = MethodByEntry(text)) return *m;
    throw usage::UnknownMethod(given);
}

const std::array<Command, 8> kCommands = {{
    {"encipher",
     Operand::Method,
     {Option::Table, Option::Key, Option::Utf8, Option::Strict, Option::Input},
     {},
     Encipher},
    {"decipher",
     Operand::Method,
     {Option::Table, Option::Key, Option::Utf8, Option::Strict, Option::Input},
     {},
     Decipher},
    {"table", Operand::Method, {Option::Key}, {}, Table},
    {"save",
     Operand::Method,
     {Option::Table, Option::Key, Option::Base, Option::Utf8, Option::Strict, Option::Input},
     {Option::Base},
     Save},
    {"open", Operand::File, {Option::Utf8, Option::Strict}, {}, Open},
    {"analyze", Operand::None, {Option::Utf8, Option::Strict, Option::Input}, {}, Analyze},
    {"identify", Operand::None, {Option::Utf8, Option::Strict, Option::Input}, {}, IdentifyInput},
    {"crack",
     Operand::Method,
     {Option::Out, Option::Seconds, Option::Seed, Option::Crib, Option::Utf8, Option::Strict, Option::Input},
     {},
     CrackInput},
}};

const Command& CommandNamed(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name) return c;
    throw usage::UnknownCommand(name);
}

std::optional<Operand> OperandOf(std::string_view name) {
    for (const Command& c : kCommands)
        if (c.name == name) return c.operand;
    return std::nullopt;
}

}  // namespace zolvar::cli
