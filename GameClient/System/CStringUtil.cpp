#include "System/CStringUtil.h"

#include <charconv>

namespace {
CStringUtil* g_pStringUtil = nullptr;

// The load-time instance; its constructor records it.
CStringUtil g_StringUtil;

// Digits through to_chars, widened: no locale, no formatted output (a list
// of thousands of rows prints thousands of numbers).
std::wstring Decimal(long long value) {
    char buffer[32];
    char* end = std::to_chars(buffer, buffer + sizeof(buffer), value).ptr;
    return std::wstring(buffer, end);
}
}  // namespace

CStringUtil::CStringUtil() { g_pStringUtil = this; }

CStringUtil* CStringUtil::GetInstance() { return g_pStringUtil; }

std::wstring CStringUtil::IntToWString(std::int32_t value) const { return Decimal(value); }

std::wstring CStringUtil::UInt64ToWString(std::uint64_t value) const {
    return Decimal(static_cast<long long>(value));
}
