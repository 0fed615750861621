#include "model/table_name.h"

#include <cstdio>

#include "core/text.h"

namespace zolvar {

std::string Stamp(const std::tm& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d", t.tm_mday % 100, (t.tm_mon + 1) % 100,
                  (t.tm_year + 1900) % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    return buf;
}

std::string StampAt(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    return Stamp(local);
}

std::string MethodCodeOf(std::string_view tableName) {
    return Copy(tableName, 1, static_cast<long long>(kMethodCodeLength));
}

std::string DefaultTableName(std::string_view methodCode) {
    std::string name(methodCode);
    name += '_';
    name += kDefaultStamp;
    return name;
}

std::string NewTableName(std::string_view methodCode) { return TableNameAt(methodCode, std::time(nullptr)); }

std::string TableNameAt(std::string_view methodCode, std::time_t when) {
    std::string name(methodCode);
    name += '_';
    name += StampAt(when);
    return name;
}

bool IsTableNameOf(std::string_view name, std::string_view methodCode) {
    if (name.size() != methodCode.size() + 1 + kDefaultStamp.size()) return false;
    if (name.substr(0, methodCode.size()) != methodCode || name[methodCode.size()] != '_') return false;
    for (const char c : name.substr(methodCode.size() + 1))
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace zolvar
