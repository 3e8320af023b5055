#include "System/SafeText.h"

#include <ctime>

SafeText::SafeText(char* buffer, std::size_t capacity) : m_buffer(buffer), m_capacity(capacity) {
    if (m_capacity > 0) m_buffer[0] = '\0';
}

void SafeText::Clear() {
    m_size = 0;
    m_truncated = false;
    if (m_capacity > 0) m_buffer[0] = '\0';
}

void SafeText::AppendChar(char c) {
    if (m_size + 1 >= m_capacity) {
        m_truncated = true;
        return;
    }
    m_buffer[m_size++] = c;
    m_buffer[m_size] = '\0';
}

void SafeText::Append(const char* text, std::size_t length) {
    if (!text) return;
    for (std::size_t i = 0; i < length; ++i) AppendChar(text[i]);
}

void SafeText::Append(const char* text) {
    if (!text) text = "(null)";
    while (*text) AppendChar(*text++);
}

void SafeText::AppendNumber(unsigned long long value, bool negative, unsigned base, bool upper, int width,
                            bool zeroPad) {
    char digits[24];
    int count = 0;
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    do {
        digits[count++] = set[value % base];
        value /= base;
    } while (value != 0 && count < 24);
    int length = count + (negative ? 1 : 0);
    if (zeroPad) {
        if (negative) AppendChar('-');
        for (int i = length; i < width; ++i) AppendChar('0');
    } else {
        for (int i = length; i < width; ++i) AppendChar(' ');
        if (negative) AppendChar('-');
    }
    while (count > 0) AppendChar(digits[--count]);
}

void SafeText::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void SafeText::FormatPrepared(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

void SafeText::FormatV(const char* format, va_list args) {
    if (!format) return;
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            AppendChar(*p);
            continue;
        }
        const char* start = p++;
        bool zeroPad = false;
        int width = 0;
        int precision = -1;
        int longs = 0;
        if (*p == '0') {
            zeroPad = true;
            ++p;
        }
        while (*p >= '0' && *p <= '9' && width < 64) width = width * 10 + (*p++ - '0');
        if (*p == '.') {
            ++p;
            precision = 0;
            while (*p >= '0' && *p <= '9' && precision < 10) precision = precision * 10 + (*p++ - '0');
        }
        while (*p == 'l' && longs < 2) {
            ++longs;
            ++p;
        }
        switch (*p) {
        case '%':
            AppendChar('%');
            break;
        case 's':
            Append(va_arg(args, const char*));
            break;
        case 'c':
            AppendChar(static_cast<char>(va_arg(args, int)));
            break;
        case 'd':
        case 'i': {
            long long v = longs == 2 ? va_arg(args, long long) : longs == 1 ? va_arg(args, long) : va_arg(args, int);
            unsigned long long magnitude = v < 0 ? 0ull - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            AppendNumber(magnitude, v < 0, 10, false, width, zeroPad);
            break;
        }
        case 'u':
        case 'x':
        case 'X': {
            unsigned long long v = longs == 2   ? va_arg(args, unsigned long long)
                                   : longs == 1 ? va_arg(args, unsigned long)
                                                : va_arg(args, unsigned int);
            AppendNumber(v, false, *p == 'u' ? 10 : 16, *p == 'X', width, zeroPad);
            break;
        }
        case 'f': {
            double v = va_arg(args, double);
            if (precision < 0) precision = 6;
            if (precision > 6) precision = 6;
            const bool negative = v < 0;
            if (negative) v = -v;
            unsigned long long scale = 1;
            for (int i = 0; i < precision; ++i) scale *= 10;
            if (!(v * static_cast<double>(scale) < 1.8e19)) {  // too large, or not a number
                Append(negative ? "-inf" : "inf");
                break;
            }
            const unsigned long long scaled = static_cast<unsigned long long>(v * static_cast<double>(scale) + 0.5);
            AppendNumber(scaled / scale, negative, 10, false, 0, false);
            if (precision > 0) {
                AppendChar('.');
                AppendNumber(scaled % scale, false, 10, false, precision, true);
            }
            break;
        }
        default:
            // Not understood: copy the conversion as it stands.
            if (!*p) --p;
            Append(start, static_cast<std::size_t>(p - start + 1));
            break;
        }
    }
}

SafeCivilTime SafeSplitTime(long long epochSeconds, long long utcOffset) {
    long long t = epochSeconds + utcOffset;
    long long days = t / 86400;
    long long rest = t % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Days since 1970-01-01 to a civil date (proleptic Gregorian calendar).
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long dayOfEra = days - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<int>(year), month, day, static_cast<int>(rest / 3600), static_cast<int>(rest % 3600 / 60),
            static_cast<int>(rest % 60)};
}

long long LocalUtcOffset(long long epochSeconds) {
    time_t at = static_cast<time_t>(epochSeconds);
    tm local{};
    if (!localtime_r(&at, &local)) return 0;
    return local.tm_gmtoff;
}
