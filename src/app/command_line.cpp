#include "app/command_line.h"

#include <cstdio>
#include <string_view>

namespace zolvar::app {
namespace {

constexpr const char* kHelp =
    "Usage: zolvar [--help] [--version] [FILE]\n"
    "\n"
    "Zolvar (\xD0\xA8\xD0\xB8\xD1\x84\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB0\xD0\xBB\xD1\x8C\xD1\x89\xD0\xB8\xD0\xBA "
    "Zolvar) enciphers and deciphers plain text\n"
    "with classical hand ciphers, in windows with a Russian interface. It opens\n"
    "its start window; given a ciphertext FILE (.dat), it goes straight on to the\n"
    "encoder window with the file opened, ready to decipher. The toolkit's own\n"
    "options (-platform NAME, -style NAME, ...) are taken as well.\n"
    "\n"
    "Options:\n"
    "  -h, --help     print this help and exit\n"
    "  --version      print the version and exit\n";

// The text the arguments ask for, or null.
const char* AnswerTo(int argc, char** argv) {
    bool version = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h") return kHelp;
        if (a == "--version") version = true;
    }
    return version ? "zolvar " ZOLVAR_VERSION "\n" : nullptr;
}

}  // namespace

std::optional<int> AnswerWithoutWindow(int argc, char** argv) {
    const char* text = AnswerTo(argc, argv);
    if (!text) return std::nullopt;
    // An answer that could not be written is a failure, as the companion tool's is.
    const bool written = std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0;
    if (!written) std::fputs("zolvar: cannot write the output\n", stderr);
    return written ? 0 : 1;
}

}  // namespace zolvar::app
