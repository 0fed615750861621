// The companion tool's own texts in the user's language, through GNU gettext: the
// catalogue "zolvar-cli", looked for where it lies beside the running program.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace zolvar::cli {

// Points gettext at the catalogues that came with this copy of the tool: the
// folder "locale" beside the program in a build folder, and once installed the
// locale folder the install put beside the program's bin folder (../share/locale
// under the usual layout), so an install into any prefix finds them. Call after
// setlocale; without it the texts stay English unless the system's own locale
// folder holds the catalogue.
void UseCataloguesBesideProgram();

// english in the language of the messages locale, in UTF-8; english itself where
// no catalogue has the text.
const char* Tr(const char* english);

// The same, with each "%s" of the text replaced by the next of values, in order.
std::string Tr(const char* english, std::initializer_list<std::string_view> values);

// The language of the catalogue in use ("ru"), as its header names it; empty
// when the texts are English. Texts the method list holds in both languages
// are shown in it.
std::string CatalogueLanguage();

// Marks a text for the catalogue where it stands in a table; Tr translates it
// where it is used.
constexpr const char* Translatable(const char* english) { return english; }

}  // namespace zolvar::cli
