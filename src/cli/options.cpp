#include "cli/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <system_error>

#include "cli/language.h"
#include "core/codec.h"
#include "model/methods.h"

namespace zolvar::cli {
namespace {

// In the form manual-page tools read as a synopsis ("Usage:", then "  or:" lines,
// as the translation spells them).
std::string Usage() {
    return Tr(
        "Usage: zolvar-cli encipher METHOD [--table FILE] [--key DIGITS] [--utf8] [--strict] [INPUT]\n"
        "  or:  zolvar-cli decipher METHOD [--table FILE] [--key DIGITS] [--utf8] [--strict] [INPUT]\n"
        "  or:  zolvar-cli table METHOD [--key DIGITS]\n"
        "  or:  zolvar-cli save METHOD --base NAME [--table FILE] [--key DIGITS] [--utf8] [--strict] [INPUT]\n"
        "  or:  zolvar-cli open FILE [--utf8] [--strict]\n"
        "  or:  zolvar-cli analyze [--utf8] [--strict] [INPUT]\n"
        "  or:  zolvar-cli identify [--utf8] [--strict] [INPUT]\n"
        "  or:  zolvar-cli crack METHOD [--out FILE] [--seconds N] [--seed N] [--crib TEXT] [--utf8] [--strict] "
        "[INPUT]\n"
        "  or:  zolvar-cli --help | --version | --list-methods\n");
}

// The methods as the method list has them: code, list entry and what it is.
std::string MethodParagraph() {
    std::size_t width = 0;
    for (const auto& m : kMethods) width = std::max(width, m.entry.size());
    const bool russian = CatalogueLanguage() == "ru";
    std::string paragraph = Tr("METHOD is a method code or its list entry:\n");
    for (const auto& m : kMethods) {
        std::string entry(m.entry);
        entry.resize(width, ' ');
        paragraph += "  " + std::string(m.code) + "  " + Utf8FromCp1251(entry) + "  ";
        paragraph += russian ? m.summaryRu : m.summary;
        paragraph += '\n';
    }
    return paragraph + Tr("  auto  for crack: the method identify names\n");
}

// The help after the usage lines, a paragraph a text, so that a change to one
// leaves the translations of the others standing. "Options:" heads the paragraph
// manual-page tools make the options section of.
std::string Help() {
    std::string help = Tr("zolvar-cli: the companion tool of Zolvar (Шифровальщик Zolvar).\n");
    const std::string methods = MethodParagraph();
    for (const char* paragraph : {
             Tr("Commands:\n"
                "  encipher   every input line through METHOD, as \"Перевод \" with \"в\" does\n"
                "  decipher   every input line back, as \"Перевод \" with \"из\" does\n"
                "  table      print the table file the method's settings window saves right after\n"
                "             start (the default table; for shvg the key)\n"
                "  save       encipher INPUT and save it as a ciphertext file in the current folder,\n"
                "             as \"Сохранить в\" does; prints the ciphertext file's name\n"
                "  open       open a ciphertext file as \"Файл\" does and print its deciphered lines;\n"
                "             the table file is looked for in the ciphertext file's folder\n"),
             Tr("Analysis:\n"
                "  analyze    print how often each character stands in INPUT beside its share\n"
                "             in Russian, and the index of coincidence of characters, pairs\n"
                "             and triples\n"
                "  identify   say which method could have made INPUT, every method ranked\n"
                "             with how well it fits and why; standard error names the first,\n"
                "             or says why none can be named (too short: about 100 characters\n"
                "             are needed)\n"
                "  crack      break INPUT, a ciphertext of METHOD, without its table: print the\n"
                "             text deciphered with the table found; standard error says the\n"
                "             key and how sure it is. The date-shift key needs about 100\n"
                "             characters, the shift, triplet and Greek square tables about 1000,\n"
                "             the book's 1000 to 3000\n"),
             methods.c_str(),
             Tr("Options:\n"
                "  --table FILE   use the table in FILE (a .sfr table file) as the settings window\n"
                "                 loads it; without it the default table is in force. For shvg the\n"
                "                 key is the file's first line.\n"
                "  --key DIGITS   the date-shift key (default: today's date as DDMMYYYY)\n"
                "  --base NAME    the ciphertext file's base name (save)\n"
                "  --out FILE     write the table found to FILE, a table file (crack)\n"
                "  --seconds N    end within N seconds, reading and deciphering included (crack;\n"
                "                 default 2, the book 20); a search that has settled ends sooner\n"
                "  --seed N       start the search from N (default 1): the same input and seed\n"
                "                 give the same result, unless --seconds cut the search short\n"
                "  --crib TEXT    a piece of the plain text known to stand in INPUT (crack): the\n"
                "                 search lays it where it fits and goes on from the best place\n"
                "  --utf8         input and output in UTF-8 with LF; by default code page 1251\n"
                "                 with CR LF\n"
                "  --strict       stop at the first line that loses a character (see below),\n"
                "                 with exit status 1; the lines before it are written\n"
                "  INPUT          a file; standard input when absent or \"-\"\n"
                "  -h, --help     print this help and exit\n"
                "  --version      print the version and exit\n"
                "  --list-methods print the method codes and list entries and exit\n"
                "  --             end of the options: the words after it are names, even those\n"
                "                 that begin with '-'\n"),
             Tr("Input lines end at CR LF or LF; a lone CR is dropped; byte 26 ends the input.\n"),
             Tr("Which characters come back:\n"
                "  Letters come back in lower case. Typography the alphabet lacks is enciphered\n"
                "  as its plain form: the quotation marks « » „ “ ” ‟ ‹ › as \", the dashes\n"
                "  — – ‒ ― − as -, the ellipsis … as ..., the apostrophes ’ ‘ ‚ ‛ ′ as ', and the\n"
                "  no-break and thin spaces as a space. Any other character the cipher's table\n"
                "  lacks (a tab, §, ©) is replaced by the table's first character, or left out\n"
                "  by the Greek square; one code page 1251 lacks (☺, 日) and input that is not\n"
                "  UTF-8 become '?'. The picket fence moves every character 1251 holds as it is.\n"
                "  With the picket fence and when deciphering, ‟ ‒ ― − ‛ ′ and the thin spaces,\n"
                "  which 1251 lacks, still become their plain forms, and count as replaced.\n"
                "  What was lost is named in one warning on standard error after the output\n"
                "  (exit status 0; the first ten characters, then …), or with --strict ends\n"
                "  the run.\n"
                "Exit status: 0 success; 1 a failure (its text on standard error, after the lines\n"
                "produced before it); 2 a usage error.\n"),
         })
        help.append("\n").append(paragraph);
    return help;
}

// How the usage lines spell each option: its name in a refusal, and with its
// value where a command needs it; the words in them are translated where used.
struct OptionSpelling {
    Option option;
    const char* name;
    const char* withValue;
};

// In the order the usage lines show them, which is the order refusals are checked in.
constexpr std::array<OptionSpelling, 10> kSpellings = {{
    {Option::Table, "--table", Translatable("--table FILE")},
    {Option::Key, "--key", Translatable("--key DIGITS")},
    {Option::Base, "--base", Translatable("--base NAME")},
    {Option::Out, "--out", Translatable("--out FILE")},
    {Option::Seconds, "--seconds", Translatable("--seconds N")},
    {Option::Seed, "--seed", Translatable("--seed N")},
    {Option::Crib, "--crib", Translatable("--crib TEXT")},
    {Option::Utf8, "--utf8", "--utf8"},
    {Option::Strict, "--strict", "--strict"},
    {Option::Input, Translatable("INPUT"), Translatable("INPUT")},
}};

bool Given(const Options& o, Option option) {
    switch (option) {
        case Option::Table: return o.table.has_value();
        case Option::Key: return o.key.has_value();
        case Option::Base: return o.base.has_value();
        case Option::Out: return o.out.has_value();
        case Option::Seconds: return o.seconds.has_value();
        case Option::Seed: return o.seed.has_value();
        case Option::Crib: return o.crib.has_value();
        case Option::Utf8: return o.utf8;
        case Option::Strict: return o.strict;
        case Option::Input: return o.input.has_value();
    }
    return false;
}

// The options that take a value, and where Parse keeps it.
struct ValuedOption {
    std::string_view name;
    std::optional<std::string> Options::*slot;
};

constexpr std::array<ValuedOption, 7> kValued = {{
    {"--table", &Options::table},
    {"--key", &Options::key},
    {"--base", &Options::base},
    {"--out", &Options::out},
    {"--seconds", &Options::seconds},
    {"--seed", &Options::seed},
    {"--crib", &Options::crib},
}};

const ValuedOption* ValuedNamed(std::string_view word) {
    for (const ValuedOption& v : kValued)
        if (v.name == word) return &v;
    return nullptr;
}

// Reads the command line as getopt does: onOption(word, value) for every word in
// the place of an option, value the word after one that takes a value (null when
// the line ends first), and onName(word) for every other word. The word after
// "--", and an option's value, are never options, however they look; "-" is a name
// (standard input).
template <typename OnOption, typename OnName>
void Walk(const std::vector<std::string>& args, OnOption&& onOption, OnName&& onName) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--") {
            for (++i; i < args.size(); ++i) onName(args[i]);
            return;
        }
        if (a.size() < 2 || a[0] != '-') {
            onName(a);
            continue;
        }
        const std::string* value = ValuedNamed(a) && i + 1 < args.size() ? &args[++i] : nullptr;
        onOption(a, value);
    }
}

// Whether any word in the place of an option is one of names.
bool AsksFor(const std::vector<std::string>& args, std::initializer_list<std::string_view> names) {
    bool asked = false;
    Walk(
        args,
        [&](const std::string& option, const std::string*) {
            asked = asked || std::find(names.begin(), names.end(), option) != names.end();
        },
        [](const std::string&) {});
    return asked;
}

}  // namespace

bool AsksForHelp(const std::vector<std::string>& args) { return AsksFor(args, {"--help", "-h"}); }

bool AsksForVersion(const std::vector<std::string>& args) { return AsksFor(args, {"--version"}); }

bool AsksForMethodList(const std::vector<std::string>& args) { return AsksFor(args, {"--list-methods"}); }

std::string MethodListText() {
    std::string list;
    for (const auto& m : kMethods) list += std::string(m.code) + '\t' + Utf8FromCp1251(m.entry) + '\n';
    return list;
}

std::optional<double> SecondsIn(std::string_view text) {
    // Digits, with one decimal point among them: "10", "0.5". Read as the C locale
    // reads them, whatever the user's decimal separator.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789.") != std::string_view::npos ||
        std::count(text.begin(), text.end(), '.') > 1 || text == ".")
        return std::nullopt;
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || seconds <= 0) return std::nullopt;
    return seconds;
}

std::optional<std::uint32_t> SeedIn(std::string_view text) {
    std::uint32_t seed = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return seed;
}

std::string VersionText() { return "zolvar-cli " ZOLVAR_VERSION "\n"; }

std::string HelpText() { return Usage() + "\n" + Help(); }

std::string UsageErrorText(const UsageError& error) { return "zolvar-cli: " + error.text + "\n" + Usage(); }

// Reads the words as Walk does; "-" is INPUT.
Options Parse(const std::vector<std::string>& args, std::optional<Operand> (*operandOf)(std::string_view command)) {
    Options o;
    std::vector<std::string> positional;
    Walk(
        args,
        [&o](const std::string& option, const std::string* value) {
            if (const ValuedOption* v = ValuedNamed(option)) {
                if (!value) throw usage::NeedsValue(option);
                std::optional<std::string>& slot = o.*(v->slot);
                if (slot) throw usage::GivenTwice(option);
                slot = *value;
            } else if (option == "--utf8") {
                o.utf8 = true;
            } else if (option == "--strict") {
                o.strict = true;
            } else {
                throw usage::UnknownOption(option);
            }
        },
        [&positional](const std::string& name) { positional.push_back(name); });
    if (positional.empty()) throw usage::NoCommand();
    o.command = positional[0];
    const std::optional<Operand> known = operandOf(o.command);
    if (!known) throw usage::UnknownCommand(o.command);
    const Operand operand = *known;
    if (o.key && (o.key->empty() || o.key->find_first_not_of("0123456789") != std::string::npos))
        throw usage::KeyNotDigits();
    if (o.seconds && !SecondsIn(*o.seconds)) throw usage::SecondsNotANumber();
    if (o.seed && !SeedIn(*o.seed)) throw usage::SeedNotANumber();
    if (operand == Operand::None) {
        if (positional.size() > 2) throw usage::TooManyArguments();
        if (positional.size() == 2) o.input = positional[1];
        return o;
    }
    if (positional.size() < 2)
        throw operand == Operand::File ? usage::NeedsFile(o.command) : usage::NeedsMethod(o.command);
    if (positional.size() > 3) throw usage::TooManyArguments();
    (operand == Operand::File ? o.file : o.method) = positional[1];
    if (positional.size() == 3) o.input = positional[2];
    return o;
}

void CheckOptions(const Options& o, OptionSet accepted, OptionSet needed) {
    for (const auto& s : kSpellings)
        if (Given(o, s.option) && !accepted.Has(s.option)) throw usage::TakesNo(o.command, s.name);
    for (const auto& s : kSpellings)
        if (needed.Has(s.option) && !Given(o, s.option)) throw usage::Needs(o.command, s.withValue);
}

}  // namespace zolvar::cli
