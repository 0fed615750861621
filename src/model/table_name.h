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
std::string StampAt(std::time_t when);

// The 17-character table names: a method code, "_" and a stamp.
std::string DefaultTableName(std::string_view methodCode);
std::string NewTableName(std::string_view methodCode);
std::string TableNameAt(std::string_view methodCode, std::time_t when);

// Whether name is a bare table name of the method: its code, "_" and twelve
// digits, nothing before or after. Only such a name is used to write a file.
bool IsTableNameOf(std::string_view name, std::string_view methodCode);

}  // namespace zolvar
