/*
 * Converts table rows between structures in memory and lines of name=value text, guided by a
 * QmRowSchema, and reads the header's version line. Reading starts in ForEachLine, which joins the
 * physical lines of a row and passes the result to a callback; for rows that is ParseRow, which
 * finds each field's slot by name and stores the value with the help of ParseQuoted or SetNumber.
 * A failure travels up as false with a reason, and ForEachLine puts the line number before it.
 * Writing walks the slots in schema order and quotes strings with AppendQuoted.
 */
#include "Table/TableText.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/TextConvert.h"
#include "Table/TableRowOps.h"

namespace {

std::string LineError(int line, const std::string& what) { return "line " + std::to_string(line) + ": " + what; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// Callers pass four hex digits from an escape or a character of a wide string, so the value fits
// one wchar_t.
void AppendUtf8(char32_t c, std::string& out) { out += TextConvert::WideToUtf8(std::wstring(1, static_cast<wchar_t>(c))); }

// Reads a quoted string starting at text[pos] == '"'; pos ends after the quote.
bool ParseQuoted(std::string_view text, std::size_t& pos, std::wstring& out, std::string& error) {
    // Gathered as UTF-8 and converted once at the end, so multibyte characters copied byte by byte
    // stay whole and out is untouched on failure.
    std::string utf8;
    ++pos;
    while (pos < text.size() && text[pos] != '"') {
        char c = text[pos++];
        if (c != '\\') {
            utf8 += c;
            continue;
        }
        // A backslash as the last character leaves pos at the end, which the check after the loop
        // reports as unterminated.
        if (pos >= text.size()) break;
        c = text[pos++];
        switch (c) {
        case '"':
        case '\\':
            utf8 += c;
            break;
        case 'n':
            utf8 += '\n';
            break;
        case 'r':
            utf8 += '\r';
            break;
        case 't':
            utf8 += '\t';
            break;
        case 'u': {
            if (pos + 4 > text.size()) {
                error = "\\u needs four hex digits";
                return false;
            }
            const std::string hex(text.substr(pos, 4));
            char* end = nullptr;
            const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
            // end must have passed all four characters, so 00g1 fails after two. D800 to DFFF are
            // halves of surrogate pairs, not characters. 0041 gives 0x41 and appends A.
            if (end != hex.c_str() + 4 || (v >= 0xD800 && v <= 0xDFFF)) {
                error = "bad \\u escape";
                return false;
            }
            AppendUtf8(static_cast<char32_t>(v), utf8);
            pos += 4;
            break;
        }
        default:
            error = std::string("unknown escape \\") + c;
            return false;
        }
    }
    if (pos >= text.size()) {
        error = "unterminated string";
        return false;
    }
    ++pos;  // closing quote
    out = TextConvert::Utf8ToWide(utf8);
    return true;
}

// Takes the sign off first and parses the magnitude unsigned, so one path serves both signs and
// both bases: -0x10 gives magnitude 16 and out -16. out may be written even when the range check
// then returns false, so use it only on true.
bool ParseInteger(const std::string& value, long long lo, long long hi, long long& out) {
    if (value.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const bool negative = value[0] == '-';
    const char* digits = value.c_str() + (negative || value[0] == '+' ? 1 : 0);
    // strtoull would itself skip blanks and accept a second sign; asking for a digit here rejects
    // +-5.
    if (digits[0] < '0' || digits[0] > '9') return false;
    // The base is passed explicitly so that a leading zero does not mean octal: 010 is ten.
    const int base = (digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) ? 16 : 10;
    const unsigned long long magnitude = std::strtoull(digits, &end, base);
    if (errno || end == digits || *end != '\0' || std::strchr(digits, '-')) return false;
    if (negative) {
        if (magnitude > 0x8000000000000000ull) return false;
        // 2^63 does not fit a positive long long, so the lowest value is set directly instead of
        // by negation.
        out = magnitude == 0x8000000000000000ull ? INT64_MIN : -static_cast<long long>(magnitude);
    } else {
        if (magnitude > 0x7FFFFFFFFFFFFFFFull) return false;
        out = static_cast<long long>(magnitude);
    }
    return out >= lo && out <= hi;
}

// Checks the value against the limits of the slot's own type before the narrowing cast, so a
// number out of range is refused, not wrapped: for U8, 255 is stored, while 256 or -1 returns
// false and leaves the row unchanged.
bool SetNumber(void* row, const QmFieldSlot& slot, int i, const std::string& value) {
    long long v = 0;
    switch (slot.kind) {
    case QmFieldKind::U8:
        if (!ParseInteger(value, 0, UINT8_MAX, v)) return false;
        QmFieldAt<std::uint8_t>(row, slot, i) = static_cast<std::uint8_t>(v);
        return true;
    case QmFieldKind::U16:
        if (!ParseInteger(value, 0, UINT16_MAX, v)) return false;
        QmFieldAt<std::uint16_t>(row, slot, i) = static_cast<std::uint16_t>(v);
        return true;
    case QmFieldKind::U32:
        if (!ParseInteger(value, 0, UINT32_MAX, v)) return false;
        QmFieldAt<std::uint32_t>(row, slot, i) = static_cast<std::uint32_t>(v);
        return true;
    case QmFieldKind::S8:
        if (!ParseInteger(value, INT8_MIN, INT8_MAX, v)) return false;
        QmFieldAt<std::int8_t>(row, slot, i) = static_cast<std::int8_t>(v);
        return true;
    case QmFieldKind::S16:
        if (!ParseInteger(value, INT16_MIN, INT16_MAX, v)) return false;
        QmFieldAt<std::int16_t>(row, slot, i) = static_cast<std::int16_t>(v);
        return true;
    case QmFieldKind::S32:
        if (!ParseInteger(value, INT32_MIN, INT32_MAX, v)) return false;
        QmFieldAt<std::int32_t>(row, slot, i) = static_cast<std::int32_t>(v);
        return true;
    case QmFieldKind::F32: {
        if (value.empty()) return false;
        errno = 0;
        char* end = nullptr;
        const float f = std::strtof(value.c_str(), &end);
        // Unlike in ParseInteger, ERANGE is no failure: strtof may report it for tiny subnormal
        // values that are still usable. The test of *end refuses trailing characters, as in 1.5x.
        if (errno == EINVAL || end == value.c_str() || *end != '\0') return false;
        QmFieldAt<float>(row, slot, i) = f;
        return true;
    }
    case QmFieldKind::W255:
    case QmFieldKind::W511:
        break;
    }
    return false;
}

// Splits "name" or "name[i]"; false when malformed.
bool SplitTarget(const std::string& target, std::string& name, int& index) {
    // -1 tells the caller that no index was written, which is not the same as [0].
    index = -1;
    const std::size_t open = target.find('[');
    if (open == std::string::npos) {
        name = target;
        return !name.empty();
    }
    if (target.back() != ']' || open == 0) return false;
    name = target.substr(0, open);
    // For ab[12], open is 2 and the size 6, so two characters from position 3 give 12.
    const std::string digits = target.substr(open + 1, target.size() - open - 2);
    // Four digits at most keep the number within an int for atoi. a[1][2] fails here, since its
    // inner brackets are not digits.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 4) return false;
    index = std::atoi(digits.c_str());
    return true;
}

bool ParseRow(std::string_view line, void* row, const QmRowSchema& schema, std::string& error) {
    // Indexed by field number, so the extra entry makes fieldCount itself a valid index.
    std::vector<bool> given(static_cast<std::size_t>(schema.fieldCount) + 1, false);
    std::size_t pos = 0;
    for (;;) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos >= line.size()) break;
        // The name runs up to the equals sign, blanks included, so a blank before the sign makes
        // the field unknown.
        const std::size_t eq = line.find('=', pos);
        if (eq == std::string_view::npos) {
            error = "expected name=value";
            return false;
        }
        const std::string target(line.substr(pos, eq - pos));
        std::string name;
        int index = -1;
        if (!SplitTarget(target, name, index)) {
            error = "bad field name '" + target + "'";
            return false;
        }
        const QmFieldSlot* slot = nullptr;
        for (int s = 0; s < schema.slotCount && !slot; ++s)
            if (name == schema.slots[s].name) slot = &schema.slots[s];
        if (!slot) {
            error = std::string(schema.record) + " has no field '" + name + "'";
            return false;
        }
        // An array needs an index from 0 to count - 1; a single field must have none, not even
        // [0].
        if (slot->count > 1 ? (index < 0 || index >= slot->count) : index >= 0) {
            error = "field '" + target + "' needs " +
                    (slot->count > 1 ? "an index below " + std::to_string(slot->count) : std::string("no index"));
            return false;
        }
        if (index < 0) index = 0;
        // Each array element has its own number: with slot number 5, element [2] is field 7. So
        // different elements may be given, but none twice.
        const int number = slot->number + index;
        if (given[static_cast<std::size_t>(number)]) {
            error = "field '" + target + "' given twice";
            return false;
        }
        given[static_cast<std::size_t>(number)] = true;

        pos = eq + 1;
        if (QmIsStringKind(slot->kind)) {
            if (pos >= line.size() || line[pos] != '"') {
                error = "field '" + target + "' takes a quoted string";
                return false;
            }
            std::wstring text;
            if (!ParseQuoted(line, pos, text, error)) return false;
            // The limit is in UTF-16 units while wchar_t may be wider, so text.size() could count
            // too few.
            if (TextConvert::Utf16Length(text) > static_cast<std::size_t>(QmMaxUnits(slot->kind))) {
                error = "field '" + target + "' is longer than " + std::to_string(QmMaxUnits(slot->kind)) + " units";
                return false;
            }
            QmFieldAt<std::wstring>(row, *slot, index) = std::move(text);
        } else {
            std::size_t end = pos;
            while (end < line.size() && !IsBlank(line[end])) ++end;
            const std::string value(line.substr(pos, end - pos));
            if (!SetNumber(row, *slot, index, value)) {
                error = "field '" + target + "': bad value '" + value + "'";
                return false;
            }
            pos = end;
        }
        // A number ends at a blank or at the end of the line, so this can fail only after a
        // closing quote, as in a="x"b=1.
        if (pos < line.size() && !IsBlank(line[pos])) {
            error = "expected a blank after field '" + target + "'";
            return false;
        }
    }
    // Field 1 is the key and must be written out, even when its value is 0.
    if (!given[1]) {
        error = "the row has no key";
        return false;
    }
    return true;
}

// Logical lines: comments and blank lines dropped, "\" continuations joined.
template <class Fn>
bool ForEachLine(std::string_view text, std::string& error, Fn&& fn) {
    int lineNo = 0;
    int startLine = 0;
    std::string pending;
    std::size_t pos = 0;
    // pos may equal the size, which gives a last empty line when the text ends in a line feed; a
    // row still waiting for its continuation is handed over there.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
        std::size_t first = 0;
        while (first < line.size() && IsBlank(line[first])) ++first;
        // Blank and # lines are dropped only between rows; after a continuation they are joined to
        // the row.
        if (pending.empty() && (first == line.size() || line[first] == '#')) {
            if (end == text.size()) break;
            continue;
        }
        if (pending.empty()) startLine = lineNo;
        // Trailing blanks are already gone, so a backslash before blanks or before the carriage
        // return of a CRLF still continues the row.
        const bool goesOn = !line.empty() && line.back() == '\\';
        if (goesOn) line.remove_suffix(1);
        // The blank keeps the last value of one line apart from the first name of the next. It
        // also makes pending non-empty, which is how the loop knows that a row is open.
        pending += ' ';
        pending += line;
        if (!goesOn || end == text.size()) {
            std::string what;
            if (!fn(std::string_view(pending), what)) {
                error = LineError(startLine, what);
                return false;
            }
            pending.clear();
        }
        if (end == text.size()) break;
    }
    return true;
}

// Writes escapes that ParseQuoted reads back. A line feed must be escaped because ForEachLine
// splits at it without regard to quotes.
void AppendQuoted(const std::wstring& text, std::string& out) {
    out += '"';
    for (wchar_t w : text) {
        switch (w) {
        case L'"':
            out += "\\\"";
            break;
        case L'\\':
            out += "\\\\";
            break;
        case L'\n':
            out += "\\n";
            break;
        case L'\r':
            out += "\\r";
            break;
        case L'\t':
            out += "\\t";
            break;
        default:
            if (w < 0x20 || w == 0x7F || (w >= 0xD800 && w <= 0xDFFF)) {
                char esc[8];
                std::snprintf(esc, sizeof(esc), "\\u%04x", static_cast<unsigned>(w));
                out += esc;
            } else {
                AppendUtf8(static_cast<char32_t>(w), out);
            }
        }
    }
    out += '"';
}

}  // namespace

bool QmParseTableText(std::string_view text, const CTableBase& table, std::vector<QmRowPtr>& rows,
                      std::string& error) {
    const QmRowSchema& schema = table.GetSchema();
    return ForEachLine(text, error, [&](std::string_view line, std::string& what) {
        // A row joins the list only once it has parsed completely. After an error, the rows of
        // earlier lines remain in the caller's vector.
        QmRowPtr row = table.NewRow();
        if (!ParseRow(line, row.get(), schema, what)) return false;
        rows.push_back(std::move(row));
        return true;
    });
}

std::string QmFormatRowText(const void* row, const QmRowSchema& schema) {
    std::string out;
    for (int s = 0; s < schema.slotCount; ++s) {
        const QmFieldSlot& slot = schema.slots[s];
        // Skipped elements do not shift the others, as each is written with its own index: values
        // 0, 5, 0 give only name[1]=5.
        for (int i = 0; i < slot.count; ++i) {
            std::string value;
            if (QmIsStringKind(slot.kind)) {
                const std::wstring& text = QmFieldAt<std::wstring>(row, slot, i);
                if (text.empty()) continue;
                AppendQuoted(text, value);
            } else if (slot.kind == QmFieldKind::F32) {
                const float f = QmFieldAt<float>(row, slot, i);
                // Negative zero compares equal to 0.0f but is written, so that its sign is kept.
                if (f == 0.0f && !std::signbit(f) && s != 0) continue;
                char buf[40];
                // Nine significant digits are enough to restore any finite float exactly.
                std::snprintf(buf, sizeof(buf), "%.9g", static_cast<double>(f));
                value = buf;
            } else {
                const std::int64_t v = QmNumberAt(row, slot, i);
                // Slot 0 is written even when it is 0, since ParseRow refuses a row without its
                // key.
                if (v == 0 && s != 0) continue;
                value = std::to_string(v);
            }
            if (!out.empty()) out += ' ';
            out += slot.name;
            if (slot.count > 1) {
                out += '[';
                out += std::to_string(i);
                out += ']';
            }
            out += '=';
            out += value;
        }
    }
    return out;
}

bool QmParseHeaderText(std::string_view text, std::uint32_t version[3], std::string& error) {
    bool seen = false;
    // ForEachLine puts a blank before each line, which the literal start of the sscanf format
    // would not match, so leading blanks come off first.
    const bool ok = ForEachLine(text, error, [&](std::string_view line, std::string& what) {
        while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
        unsigned a = 0, b = 0, c = 0;
        char tail = 0;
        const std::string copy(line);
        // %c catches whatever follows the third number: version=1.2.3x converts four items and
        // version=1.2 only two. seen refuses a second line.
        if (seen || std::sscanf(copy.c_str(), "version=%u.%u.%u%c", &a, &b, &c, &tail) != 3) {
            what = "expected one line version=<a>.<b>.<c>";
            return false;
        }
        version[0] = a;
        version[1] = b;
        version[2] = c;
        seen = true;
        return true;
    });
    // Text with nothing but blank and comment lines never reaches the callback, so no error has
    // been set yet.
    if (ok && !seen) error = "line 1: expected version=<a>.<b>.<c>";
    return ok && seen;
}
