// Opening a ciphertext file of any name and content, with a table file of any
// content beside it: name parsing, table lookup and loading, reading.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "core/codec.h"
#include "core/failure.h"
#include "files/ciphertext.h"
#include "files/table_file.h"
#include "fuzz_input.h"
#include "model/translate.h"

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "zolvar-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        return std::filesystem::path(pattern);
    }();
    return folder;
}

void Write(const std::filesystem::path& p, std::string_view bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file name of the input's bytes: no folder separators, not empty, not too long.
std::string SafeName(std::string name) {
    for (char& c : name)
        if (c == '/' || c == '\0') c = '_';
    if (name.size() > 200) name.resize(200);
    if (name.empty() || name == "." || name == "..") name = "x";
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zolvar::fuzz::Input input(data, size);
    const std::filesystem::path& dir = Folder();
    for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e.path());

    const std::string name = SafeName(zolvar::Utf8FromCp1251(input.Next()));
    const std::string tableName = zolvar::Utf8FromCp1251(zolvar::TableNameFromPath(zolvar::Cp1251FromUtf8(name)));
    const std::string table = input.Next();
    const bool withTable = input.Byte() != 1;
    Write(dir / name, input.Rest());
    if (withTable && !tableName.empty() && tableName.find('/') == std::string::npos)
        Write(dir / (SafeName(tableName) + ".sfr"), table);

    zolvar::Workspace ws;
    zolvar::Enter(ws, "15122026");
    try {
        const auto opened = zolvar::OpenCiphertext(ws, dir / name, dir);
        if (opened.method)
            (void)zolvar::Translate(ws.tables, zolvar::InfoOf(*opened.method).entry, zolvar::Direction::OutOf,
                                    opened.text);
    } catch (const zolvar::Notice&) {
        // A missing, unreadable or misnamed file, or a missing table file: a message.
    } catch (const zolvar::Failure&) {
        // A date-shift table whose key is not eight digits.
    }
    return 0;
}
