// The UI text helpers on text from the server and the tables: UTF-8 and
// code page 932 bytes, UTF-16LE text as the wire and the tables carry it,
// formats with placeholders, table texts that values go into, and the
// world-event dates read from table text. The first byte gives a buffer capacity; the
// conversions never write past it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "Table/Rows/RowRules.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t capacity = 1 + data[0] % 64;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::wstring wide = TextConvert::Utf16LeToWide(data + 1, (size - 1) / 2);

    // Bounded conversions, with a guard element past the capacity.
    std::vector<wchar_t> wideBuffer(capacity + 1, L'#');
    const int units = UIManager::UTF8ToWide(wideBuffer.data(), capacity, bytes.c_str());
    if (units < 0 || static_cast<std::size_t>(units) >= capacity || wideBuffer[capacity] != L'#') std::abort();
    std::vector<char> narrowBuffer(capacity + 1, '#');
    const int written = UIManager::WideToMultiByte(narrowBuffer.data(), capacity, wide.c_str());
    if (written < 0 || static_cast<std::size_t>(written) >= capacity || narrowBuffer[capacity] != '#') std::abort();
    if (UIManager::WideToUTF8String(wide).size() >= UIManager::kUtf8BufferSize) std::abort();
    if (UIManager::WideToString(wide.c_str()).size() >= UIManager::kTextBufferSize) std::abort();
    (void)UIManager::MultiByteToWString(bytes.c_str());

    // Name checks and masks.
    (void)CheckShiftJisNameCharacters(bytes);
    (void)UIManager::CheckNameCharacters(wide.c_str());
    (void)UIManager::CheckForbiddenWords(wide.c_str());
    (void)MaskNameW(wide.c_str(), (data[0] & 0x80) != 0);

    // The text as a format, and as an argument holding placeholders.
    const wchar_t* args[] = {wide.c_str(), L"{1}", nullptr};
    (void)FormatTextW(wide, 3, args);
    (void)FormatTextWEx(wide, data[0] % 8, data[0] % 3, args);
    (void)FormatTextW(L"{0}{1}{0}", 2, args);

    // The text as a table text the values go into: never a printf format,
    // so the result holds no more than the text and the values.
    const std::wstring value = L"v";
    const std::wstring inserted = InsertValuesW(wide, {value, wide});
    if (inserted.size() > wide.size() + value.size() + wide.size()) std::abort();
    // A world event's dates are table texts too.
    // A world event's dates are table texts too: whatever the text, the
    // date lies within the accepted ranges.
    const QmEventDate date = QmParseEventDate(wide);
    if (date.year < 2000 || date.year > 2040 || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31 ||
        date.hour < 0 || date.hour > 24 || date.minute < 0 || date.minute > 60 || date.second < 0 || date.second > 60)
        std::abort();
    (void)QmEventDateLocalTime(date);
    return 0;
}
