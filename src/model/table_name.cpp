#include "model/table_name.h"

#include <cstdio>

namespace zolvar {

std::string Stamp(const std::tm& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d%02d%02d%02d", t.tm_mday % 100, (t.tm_mon + 1) % 100,
                  (t.tm_year + 1900) % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    return buf;
}

std::string StampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return Stamp(local);
}

std::string DefaultTableName(std::string_view methodCode) {
    std::string name(methodCode);
    name += '_';
    name += kDefaultStamp;
    return name;
}

std::string NewTableName(std::string_view methodCode) {
    std::string name(methodCode);
    name += '_';
    name += StampNow();
    return name;
}

}  // namespace zolvar
