// Table names: what a settings window's Edit1 shows and what a table file is
// called, a method code, "_" and a date-time stamp.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace zolvar {

// The stamp of the tables a fresh start shows.
inline constexpr std::string_view kDefaultStamp = "000000000001";

// DDMMYYhhmmss of a local time, every field two digits.
std::string Stamp(const std::tm& local);
std::string StampNow();

// The 17-character table names: a method code, "_" and a stamp.
std::string DefaultTableName(std::string_view methodCode);
std::string NewTableName(std::string_view methodCode);

}  // namespace zolvar
