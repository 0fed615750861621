#include "core/wide_lookups.h"

#include <atomic>

namespace zolvar {

namespace {

std::atomic<bool> allowed{true};

bool CpuHasWideLookups() {
#ifdef ZOLVAR_WIDE_LOOKUPS
    static const bool has =
        __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
    return has;
#else
    return false;
#endif
}

}  // namespace

bool WideLookupsAllowed() { return allowed.load(std::memory_order_relaxed) && CpuHasWideLookups(); }

namespace detail {
void AllowWideLookups(bool allow) { allowed.store(allow, std::memory_order_relaxed); }
}  // namespace detail

}  // namespace zolvar
