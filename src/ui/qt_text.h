// The boundary between the core's code page 1251 text and the windows' Unicode,
// through the one codec.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace zolvar::ui {

QString ToQt(std::string_view cp1251);
std::string FromQt(const QString& text);

}  // namespace zolvar::ui
