// A locale for a test that needs one the machine may not have installed: compiled
// from the system's locale sources into a folder of the test's own.
#pragma once

#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace zolvar::testing {

class CompiledLocales {
public:
    ~CompiledLocales() {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // Where the locale `name` (say "ru_RU.UTF-8") can be found: "" when it is
    // installed, the folder to give as LOCPATH when it was compiled here, nullopt-like
    // "-" when it can be had neither way.
    std::string Find(const std::string& name) {
        const std::string old = std::setlocale(LC_NUMERIC, nullptr);
        const bool installed = std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
        std::setlocale(LC_NUMERIC, old.c_str());
        if (installed) return "";
        if (dir_.empty()) {
            dir_ = std::filesystem::temp_directory_path() / ("zolvar-locales-" + std::to_string(::getpid()));
            std::filesystem::create_directories(dir_);
        }
        const std::string source = name.substr(0, name.find('.'));
        const std::string command = "localedef -i " + source + " -f UTF-8 " + (dir_ / name).string() + " 2>/dev/null";
        if (std::system(command.c_str()) != 0) return "-";
        return dir_.string();
    }

private:
    std::filesystem::path dir_;
};

// Puts the numeric locale `name` in force while it lives; Use is false when the
// locale can be had neither installed nor compiled.
class NumericLocale {
public:
    ~NumericLocale() {
        std::setlocale(LC_NUMERIC, old_.c_str());
        if (set_) ::unsetenv("LOCPATH");
    }
    bool Use(const std::string& name) {
        const std::string where = locales_.Find(name);
        if (where == "-") return false;
        if (!where.empty()) {
            ::setenv("LOCPATH", where.c_str(), 1);
            set_ = true;
        }
        return std::setlocale(LC_NUMERIC, name.c_str()) != nullptr;
    }

private:
    std::string old_ = std::setlocale(LC_NUMERIC, nullptr);
    CompiledLocales locales_;
    bool set_ = false;
};

}  // namespace zolvar::testing
