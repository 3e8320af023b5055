#include "System/CStringUtil.h"

#include <cwchar>

namespace {
CStringUtil* g_pStringUtil = nullptr;

// The load-time instance; its constructor records it.
CStringUtil g_StringUtil;

std::wstring Decimal(long long value) {
    wchar_t buffer[32];
    const int n = std::swprintf(buffer, 32, L"%lld", value);
    return n > 0 ? std::wstring(buffer, static_cast<size_t>(n)) : std::wstring();
}
}  // namespace

CStringUtil::CStringUtil() { g_pStringUtil = this; }

CStringUtil* CStringUtil::GetInstance() { return g_pStringUtil; }

std::wstring CStringUtil::IntToWString(std::int32_t value) const { return Decimal(value); }

std::wstring CStringUtil::UInt64ToWString(std::uint64_t value) const {
    return Decimal(static_cast<long long>(value));
}
