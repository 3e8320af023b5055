#pragma once
// Text built into a fixed buffer by a small printf-like formatter that is
// safe inside a signal handler: no allocation, no locale, no lock. It knows
// %s %c %d %i %u %x %X with the l and ll sizes, a '0' flag and a width, %.Nf
// (N up to 6) and %%; anything else is copied as it stands. Text that does
// not fit is cut off; the buffer always stays terminated.
#include <cstdarg>
#include <cstddef>

#define QM_SAFE_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

class SafeText {
public:
    SafeText(char* buffer, std::size_t capacity);
    SafeText(const SafeText&) = delete;
    SafeText& operator=(const SafeText&) = delete;

    void Clear();
    void Append(const char* text);
    void Append(const char* text, std::size_t length);
    void AppendChar(char c);
    void Format(const char* format, ...) QM_SAFE_FORMAT(2, 3);
    // For formats prepared at run time (converted to a code page): the caller
    // keeps the arguments matching the format's conversions.
    void FormatPrepared(const char* format, ...);
    void FormatV(const char* format, va_list args);

    const char* c_str() const { return m_buffer; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    bool truncated() const { return m_truncated; }

private:
    void AppendNumber(unsigned long long value, bool negative, unsigned base, bool upper, int width, bool zeroPad);

    char* m_buffer;
    std::size_t m_capacity;
    std::size_t m_size = 0;
    bool m_truncated = false;
};

template <std::size_t N>
class SafeTextBuffer : public SafeText {
public:
    SafeTextBuffer() : SafeText(m_storage, N) {}

private:
    char m_storage[N];
};

// Calendar fields of a moment, split without the C library's time zone
// code (safe in a signal handler): `utcOffset` seconds east of UTC.
struct SafeCivilTime {
    int year, month, day, hour, minute, second;
};
SafeCivilTime SafeSplitTime(long long epochSeconds, long long utcOffset);
// The local offset from UTC at that moment (uses the C library; prepare it
// outside a signal handler).
long long LocalUtcOffset(long long epochSeconds);
