#include "cli/language.h"

#include <libintl.h>

#include <filesystem>
#include <system_error>

namespace zolvar::cli {
namespace {

constexpr const char* kDomain = "zolvar-cli";

// The folder of catalogues beside the running program, or nothing when the
// program cannot be found, which leaves gettext's own default in place. The
// program is the file the kernel runs, links resolved, so neither the environment
// nor the name it was started by can point the tool at other catalogues.
std::filesystem::path CatalogueFolder() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || !program.is_absolute()) return {};
    const std::filesystem::path folder = program.parent_path();
    // Programs land at the top of a build folder, which has no share/ above it;
    // an installed bin folder has no folder of this name.
    if (std::filesystem::is_directory(folder / "locale", error)) return folder / "locale";
    return (folder / ZOLVAR_LOCALE_FROM_BIN).lexically_normal();
}

}  // namespace

void UseCataloguesBesideProgram() {
    const std::filesystem::path folder = CatalogueFolder();
    if (!folder.empty()) bindtextdomain(kDomain, folder.c_str());
    // The tool writes its texts in UTF-8 whatever the locale's character set, as
    // it writes the Russian words of its help.
    bind_textdomain_codeset(kDomain, "UTF-8");
}

const char* Tr(const char* english) { return dgettext(kDomain, english); }

std::string CatalogueLanguage() {
    // A catalogue's translation of the empty text is its header, one field a line.
    const std::string_view header = dgettext(kDomain, "");
    constexpr std::string_view kField = "Language: ";
    const std::size_t at = header.find(kField);
    if (at == std::string_view::npos || (at != 0 && header[at - 1] != '\n')) return {};
    const std::size_t from = at + kField.size();
    return std::string(header.substr(from, header.find('\n', from) - from));
}

std::string Tr(const char* english, std::initializer_list<std::string_view> values) {
    const std::string_view text = Tr(english);
    std::string filled;
    std::size_t from = 0;
    for (const std::string_view value : values) {
        const std::size_t at = text.find("%s", from);
        if (at == std::string_view::npos) break;
        filled.append(text, from, at - from).append(value);
        from = at + 2;
    }
    return filled.append(text, from);
}

}  // namespace zolvar::cli
