// The table reader's widening of UTF-16LE texts into wide strings: the
// loader's hottest loop (most of a table set's bytes are texts).
//
// The destination is sized without being filled first where the library
// offers std::basic_string::resize_and_overwrite (this file is compiled with
// the newer language level where the compiler has it, see the folder's
// CMakeLists.txt): resizing fills the new room with zeros, a pass over every
// text that the widening then writes over, about a tenth of a table set's
// load.
#include <algorithm>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__) && defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "Engine/TextConvert.h"
#include "Table/CTableFile.h"

namespace {

// Widens `units` units to `wide` (room for that many), adds their bytes to
// `bytes`, notes surrogates; returns the length up to the first zero unit.
std::size_t WidenUtf16Units(const std::uint8_t* text, std::size_t units, wchar_t* wide, std::uint64_t& bytes,
                            bool& surrogates) {
    bool zeros = false;
    std::size_t i = 0;
#if defined(__SSE2__) && defined(__x86_64__)
    if constexpr (sizeof(wchar_t) == 4) {
        // Eight units at a time, then four: the byte sum by psadbw, the
        // surrogate and zero tests as masks, the widening by unpacking with
        // zero. Loads and stores stay within the units and the destination.
        const __m128i zero = _mm_setzero_si128();
        const __m128i surrogateBits = _mm_set1_epi16(static_cast<short>(0xF800));
        const __m128i surrogateMark = _mm_set1_epi16(static_cast<short>(0xD800));
        __m128i byteSum = zero, surrogateSeen = zero, zeroSeen = zero;
        auto* out = reinterpret_cast<__m128i*>(wide);
        // Sixteen units a step while the text holds them (most texts of a
        // table set are longer than eight units): the same work twice, with
        // half the loop's own work for each unit.
        for (; i + 16 <= units; i += 16, out += 4) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * i));
            const __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * i + 16));
            byteSum = _mm_add_epi64(byteSum, _mm_add_epi64(_mm_sad_epu8(v, zero), _mm_sad_epu8(w, zero)));
            surrogateSeen = _mm_or_si128(
                surrogateSeen, _mm_or_si128(_mm_cmpeq_epi16(_mm_and_si128(v, surrogateBits), surrogateMark),
                                            _mm_cmpeq_epi16(_mm_and_si128(w, surrogateBits), surrogateMark)));
            zeroSeen = _mm_or_si128(zeroSeen, _mm_or_si128(_mm_cmpeq_epi16(v, zero), _mm_cmpeq_epi16(w, zero)));
            _mm_storeu_si128(out, _mm_unpacklo_epi16(v, zero));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(v, zero));
            _mm_storeu_si128(out + 2, _mm_unpacklo_epi16(w, zero));
            _mm_storeu_si128(out + 3, _mm_unpackhi_epi16(w, zero));
        }
        for (; i + 8 <= units; i += 8, out += 2) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + 2 * i));
            byteSum = _mm_add_epi64(byteSum, _mm_sad_epu8(v, zero));
            surrogateSeen = _mm_or_si128(surrogateSeen, _mm_cmpeq_epi16(_mm_and_si128(v, surrogateBits), surrogateMark));
            zeroSeen = _mm_or_si128(zeroSeen, _mm_cmpeq_epi16(v, zero));
            _mm_storeu_si128(out, _mm_unpacklo_epi16(v, zero));
            _mm_storeu_si128(out + 1, _mm_unpackhi_epi16(v, zero));
        }
        if (i + 4 <= units) {
            // The upper half of the register is zero: it adds nothing and,
            // being left out of the masks, is no zero unit.
            const __m128i v = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(text + 2 * i));
            byteSum = _mm_add_epi64(byteSum, _mm_sad_epu8(v, zero));
            const __m128i low = _mm_unpacklo_epi64(_mm_set1_epi32(-1), zero);
            surrogateSeen = _mm_or_si128(
                surrogateSeen, _mm_and_si128(low, _mm_cmpeq_epi16(_mm_and_si128(v, surrogateBits), surrogateMark)));
            zeroSeen = _mm_or_si128(zeroSeen, _mm_and_si128(low, _mm_cmpeq_epi16(v, zero)));
            _mm_storeu_si128(out, _mm_unpacklo_epi16(v, zero));
            i += 4;
        }
        bytes += static_cast<std::uint64_t>(_mm_cvtsi128_si64(byteSum)) +
                 static_cast<std::uint64_t>(_mm_cvtsi128_si64(_mm_unpackhi_epi64(byteSum, byteSum)));
        surrogates = _mm_movemask_epi8(surrogateSeen) != 0;
        zeros = _mm_movemask_epi8(zeroSeen) != 0;
    }
#endif
    for (; i < units; ++i) {
        std::uint16_t unit;
        std::memcpy(&unit, text + 2 * i, 2);
        bytes += (unit & 0xFFu) + (unit >> 8);
        surrogates |= (unit & 0xF800u) == 0xD800u;
        zeros |= unit == 0;
        wide[i] = static_cast<wchar_t>(unit);
    }
    return zeros ? static_cast<std::size_t>(std::wmemchr(wide, 0, units) - wide) : units;
}

}  // namespace

void QmWidenUtf16(const std::uint8_t* text, std::size_t units, std::wstring& dest, std::uint64_t& sum) {
    // One pass widens the units straight into the destination (sized once),
    // sums their bytes and notes surrogates and zero units; the text ends at
    // its first zero unit. Surrogate pairs go through the shared converter.
    units = std::min<std::size_t>(units, CTableFile::kMaxStringUnits);
    std::uint64_t bytes = 0;
    bool surrogates = false;
    std::size_t length = 0;
#if defined(__cpp_lib_string_resize_and_overwrite)
    // The room the callback is given is not trusted to be `units`: one
    // library version passes the capacity it grew the string to instead.
    dest.resize_and_overwrite(units, [&](wchar_t* wide, std::size_t) {
        length = WidenUtf16Units(text, units, wide, bytes, surrogates);
        return length;
    });
#else
    dest.resize(units);
    length = WidenUtf16Units(text, units, dest.data(), bytes, surrogates);
    dest.resize(length);
#endif
    sum += units + bytes;
    if (surrogates) dest = TextConvert::Utf16LeToWide(text, length);
}
