#include "cli/cli.h"

#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_tables.h"
#include "core/codec.h"
#include "core/failure.h"
#include "core/lines.h"
#include "model/translate.h"
#include "files/ciphertext.h"
#include "files/messages.h"
#include "files/table_file.h"

namespace zolvar::cli {
namespace {

constexpr const char* kUsage =
    "Usage:\n"
    "  zolvar-cli encipher METHOD [--table FILE] [--key DIGITS] [--utf8] [INPUT]\n"
    "  zolvar-cli decipher METHOD [--table FILE] [--key DIGITS] [--utf8] [INPUT]\n"
    "  zolvar-cli table METHOD [--key DIGITS]\n"
    "  zolvar-cli save METHOD --base NAME [--table FILE] [--key DIGITS] [--utf8] [INPUT]\n"
    "  zolvar-cli open FILE [--utf8]\n"
    "  zolvar-cli --help\n";

constexpr const char* kHelp =
    "zolvar-cli: the companion tool of Zolvar (\xD0\xA8\xD0\xB8\xD1\x84\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0\xD0\xBB"
    "\xD1\x8C\xD1\x89\xD0\xB8\xD0\xBA Zolvar).\n"
    "\n"
    "Commands:\n"
    "  encipher   every input line through METHOD, as \"Перевод \" with \"в\" does\n"
    "  decipher   every input line back, as \"Перевод \" with \"из\" does\n"
    "  table      print the table file the method's settings window saves right after\n"
    "             start (the default table; for shvg the key)\n"
    "  save       encipher INPUT and save it as a ciphertext file in the current folder,\n"
    "             as \"Сохранить в\" does; prints the ciphertext file's name\n"
    "  open       open a ciphertext file as \"Файл\" does and print its deciphered lines;\n"
    "             the table file is looked for in the ciphertext file's folder\n"
    "\n"
    "METHOD is a method code or its list entry:\n"
    "  shkt  штакетник          picket fence (no table)\n"
    "  trpl  триплет            triplet\n"
    "  grkv  греческий квадрат  Greek square\n"
    "  shsd  шифр сдвига        shift cipher\n"
    "  shvg  шифр Виженера      date-shift (Vigenère) cipher\n"
    "  knsh  книжный шифр       book cipher\n"
    "\n"
    "Options:\n"
    "  --table FILE   use the table in FILE (a .sfr table file) as the settings window\n"
    "                 loads it; without it the default table is in force. For shvg the\n"
    "                 key is the file's first line.\n"
    "  --key DIGITS   the date-shift key (default: today's date as DDMMYYYY)\n"
    "  --base NAME    the ciphertext file's base name (save)\n"
    "  --utf8         input and output in UTF-8 with LF; by default code page 1251\n"
    "                 with CR LF\n"
    "  INPUT          a file; standard input when absent or \"-\"\n"
    "\n"
    "Input lines end at CR LF or LF; a lone CR is dropped; byte 26 ends the input.\n"
    "Exit status: 0 success; 1 a failure (its text on standard error, after the lines\n"
    "produced before it); 2 a usage error.\n";

struct Options {
    std::string command;
    std::string method;  // as given, UTF-8
    std::optional<std::string> table;
    std::optional<std::string> key;
    std::optional<std::string> base;
    std::optional<std::string> input;
    bool utf8 = false;
};

struct UsageError {
    std::string text;
};

void Print(std::FILE* f, std::string_view text) { std::fwrite(text.data(), 1, text.size(), f); }

// Every argument before the first positional ones may be an option; "-" is INPUT.
Options Parse(const std::vector<std::string>& args) {
    Options o;
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::optional<std::string>& slot) {
            if (i + 1 >= args.size()) throw UsageError{a + " needs a value"};
            if (slot) throw UsageError{a + " given twice"};
            slot = args[++i];
        };
        if (a == "--table") value(o.table);
        else if (a == "--key") value(o.key);
        else if (a == "--base") value(o.base);
        else if (a == "--utf8") o.utf8 = true;
        else if (a.size() > 1 && a[0] == '-' && a != "-") throw UsageError{"unknown option " + a};
        else positional.push_back(a);
    }
    if (positional.empty()) throw UsageError{"no command"};
    o.command = positional[0];
    const std::size_t maxPositional = 3;
    if (positional.size() < 2) throw UsageError{"'" + o.command + "' needs " + (o.command == "open" ? "FILE" : "METHOD")};
    if (positional.size() > maxPositional) throw UsageError{"too many arguments"};
    o.method = positional[1];
    if (positional.size() == 3) o.input = positional[2];
    return o;
}

std::optional<std::string> KeyOf(const Options& o) {
    if (!o.key) return std::nullopt;
    return Cp1251FromUtf8(*o.key);
}

const MethodInfo& MethodOf(const std::string& given) {
    const std::string text = Cp1251FromUtf8(given);
    if (const MethodInfo* m = MethodByCode(text)) return *m;
    if (const MethodInfo* m = MethodByEntry(text)) return *m;
    throw UsageError{"unknown method '" + given + "'"};
}

// Reads INPUT in chunks and hands each line, in code page 1251, to onLine.
template <typename OnLine>
void ForEachInputLine(const Options& o, std::FILE* in, OnLine&& onLine) {
    std::FILE* f = in;
    const bool fromFile = o.input && *o.input != "-";
    if (fromFile) {
        f = std::fopen(o.input->c_str(), "rb");
        if (!f) throw messages::CannotOpenFile(*o.input, std::strerror(errno));
    }
    struct Closer {
        std::FILE* f;
        bool own;
        ~Closer() { if (own) std::fclose(f); }
    } closer{f, fromFile};

    FileLineSplitter splitter;
    std::string converted;
    auto emit = [&](std::string_view line) {
        if (o.utf8) {
            converted = Cp1251FromUtf8(line);
            onLine(std::string_view(converted));
        } else {
            onLine(line);
        }
    };
    std::vector<char> buf(1 << 20);
    for (;;) {
        const std::size_t got = std::fread(buf.data(), 1, buf.size(), f);
        if (got > 0 && !splitter.Feed(std::string_view(buf.data(), got), emit)) break;
        if (got < buf.size()) {
            if (std::ferror(f)) throw messages::CannotReadInput(std::strerror(errno));
            break;
        }
    }
    splitter.Finish(emit);
}

// The workspace for a method, with --table loaded (and its name taken from the
// path, as a settings window's load takes it) and --key in force.
Workspace WorkspaceFor(const Options& o, const MethodInfo& method) {
    if (method.method == Method::Shkt && o.table) throw UsageError{"the picket fence (shkt) has no table"};
    Workspace ws = EnteredWorkspace(KeyOf(o));
    if (o.table) {
        LoadTableFile(ws, method.method, *o.table);
        // An explicit key wins over the one a date-shift table file brought.
        if (o.key) ws.tables.VigKey = *KeyOf(o);
    }
    return ws;
}

// Writes result lines as the tool prints them: code page 1251 with CR LF, or
// UTF-8 with LF; buffered, so a large output goes out in big writes.
class LineWriter {
public:
    LineWriter(std::FILE* out, bool utf8) : out_(out), utf8_(utf8) { buffer_.reserve(kFlushAt + (1 << 16)); }
    ~LineWriter() { Flush(); }

    // fill appends one line, in code page 1251, to the string it is given.
    template <typename Fill>
    void Line(Fill&& fill) {
        if (utf8_) {
            line_.clear();
            fill(line_);
            buffer_ += Utf8FromCp1251(line_);
            buffer_ += '\n';
        } else {
            fill(buffer_);
            buffer_ += "\r\n";
        }
        if (buffer_.size() >= kFlushAt) Flush();
    }
    void Text(std::string_view line) {
        Line([line](std::string& to) { to += line; });
    }
    void Flush() {
        Print(out_, buffer_);
        buffer_.clear();
    }

private:
    static constexpr std::size_t kFlushAt = 1 << 20;
    std::FILE* out_;
    bool utf8_;
    std::string buffer_;
    std::string line_;
};

// encipher / decipher: one result line per input line, written as they come so
// that a large input never has to fit in memory twice. The lines before a failing
// one are written before its failure is reported.
int TranslateStream(const Options& o, Direction direction, std::FILE* in, std::FILE* out) {
    const MethodInfo& method = MethodOf(o.method);
    Workspace ws = WorkspaceFor(o, method);
    const LineRoutine routine = RoutineFor(ws.tables, method.method, direction);
    LineWriter writer(out, o.utf8);
    ForEachInputLine(o, in, [&](std::string_view line) {
        writer.Line([&](std::string& to) { routine(line, to); });
    });
    return 0;
}

int Table(const Options& o, std::FILE* out) {
    const MethodInfo& method = MethodOf(o.method);
    if (method.method == Method::Shkt) throw UsageError{"the picket fence (shkt) has no table"};
    LineWriter writer(out, false);
    for (const auto& line : DefaultTableFile(method.method, KeyOf(o))) writer.Text(line);
    return 0;
}

// Each command takes only the options its usage line shows.
void CheckOptions(const Options& o) {
    auto refuse = [&o](bool given, const char* option) {
        if (given) throw UsageError{"'" + o.command + "' takes no " + option};
    };
    const bool translating = o.command == "encipher" || o.command == "decipher" || o.command == "save";
    refuse(!translating && o.table.has_value(), "--table");
    refuse(!translating && o.command != "table" && o.key.has_value(), "--key");
    refuse(o.command != "save" && o.base.has_value(), "--base");
    refuse(o.command == "table" && o.utf8, "--utf8");
    refuse((o.command == "table" || o.command == "open") && o.input.has_value(), "INPUT");
    if (o.command == "save" && !o.base) throw UsageError{"'save' needs --base NAME"};
}

// save: "Перевод " with "в", then "Сохранить в" in the current folder.
int Save(const Options& o, std::FILE* in, std::FILE* out) {
    const MethodInfo& method = MethodOf(o.method);
    Workspace ws = WorkspaceFor(o, method);
    const LineRoutine routine = RoutineFor(ws.tables, method.method, Direction::Into);
    std::vector<std::string> lines;
    std::string line;
    ForEachInputLine(o, in, [&](std::string_view source) {
        line.clear();
        routine(source, line);
        lines.push_back(line);
    });
    const std::filesystem::path saved =
        SaveCiphertext(ws, Cp1251FromUtf8(*o.base), method.entry, lines, std::filesystem::current_path());
    Print(out, saved.filename().string() + "\n");
    return 0;
}

// open: "Файл", then "Перевод " with "из"; the table file is looked for beside FILE.
int Open(const Options& o, std::FILE* out) {
    const std::filesystem::path file(o.method);
    Workspace ws = EnteredWorkspace(std::nullopt);
    const CiphertextOpened opened =
        OpenCiphertext(ws, file, std::filesystem::absolute(file).parent_path());
    if (!opened.method) throw messages::NoMethodInName();
    const TranslateResult result = Translate(ws.tables, InfoOf(*opened.method).entry, Direction::OutOf, opened.lines);
    {
        LineWriter writer(out, o.utf8);
        for (const auto& line : result.lines) writer.Text(line);
    }
    if (result.failure) throw *result.failure;
    return 0;
}

int Dispatch(const Options& o, std::FILE* in, std::FILE* out) {
    if (o.command != "encipher" && o.command != "decipher" && o.command != "table" && o.command != "save" &&
        o.command != "open")
        throw UsageError{"unknown command '" + o.command + "'"};
    CheckOptions(o);
    if (o.command == "encipher") return TranslateStream(o, Direction::Into, in, out);
    if (o.command == "decipher") return TranslateStream(o, Direction::OutOf, in, out);
    if (o.command == "table") return Table(o, out);
    if (o.command == "save") return Save(o, in, out);
    return Open(o, out);
}

}  // namespace

int Run(int argc, char** argv, std::FILE* in, std::FILE* out, std::FILE* err) {
    std::vector<std::string> args(argv + 1, argv + argc);
    for (const auto& a : args) {
        if (a == "--help" || a == "-h") {
            Print(out, kUsage);
            Print(out, "\n");
            Print(out, kHelp);
            return 0;
        }
    }
    try {
        const Options o = Parse(args);
        const int status = Dispatch(o, in, out);
        std::fflush(out);
        return status;
    } catch (const UsageError& e) {
        std::fflush(out);
        Print(err, "zolvar-cli: " + e.text + "\n" + kUsage);
        return 2;
    } catch (const Failure& f) {
        std::fflush(out);
        Print(err, Utf8FromCp1251(ErrorBoxText(f.text())) + "\n");
        return 1;
    } catch (const Notice& m) {
        std::fflush(out);
        Print(err, Utf8FromCp1251(m.text()) + "\n");
        return 1;
    }
}

}  // namespace zolvar::cli
