// Table names: what a settings window's Edit1 shows and what a table file is
// called, a method code, "_" and a date-time stamp.
#pragma once

#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace zolvar {

// The stamp of the tables a fresh start shows.
inline constexpr std::string_view kDefaultStamp = "000000000001";

// Every method code has four characters, so every table name has seventeen.
inline constexpr std::size_t kMethodCodeLength = 4;
inline constexpr std::size_t kTableNameLength = kMethodCodeLength + 1 + kDefaultStamp.size();

// The method code a table name begins with: its first four characters, whatever
// they are.
std::string MethodCodeOf(std::string_view tableName);

// DDMMYYhhmmss of a local time, every field two digits.
std::string Stamp(const std::tm& local);
std::string StampAt(std::time_t when);

// The table names: a method code, "_" and a stamp.
std::string DefaultTableName(std::string_view methodCode);
std::string NewTableName(std::string_view methodCode);
std::string TableNameAt(std::string_view methodCode, std::time_t when);

// Whether name is a bare table name of the method: its code, "_" and twelve
// digits, nothing before or after. Only such a name is used to write a file.
bool IsTableNameOf(std::string_view name, std::string_view methodCode);

}  // namespace zolvar
