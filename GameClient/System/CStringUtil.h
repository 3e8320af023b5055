#pragma once
// Numbers to decimal wide text. One static instance exists from load time;
// the conversions use no state of it.
#include <cstdint>
#include <string>

class CStringUtil {
public:
    CStringUtil();
    CStringUtil(const CStringUtil&) = delete;
    CStringUtil& operator=(const CStringUtil&) = delete;

    // The load-time instance (recorded by its constructor).
    static CStringUtil* GetInstance();

    std::wstring IntToWString(std::int32_t value) const;
    // The value is printed as a signed 64-bit number.
    std::wstring UInt64ToWString(std::uint64_t value) const;
};
