#include "Win32/Profile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/PathUtil.h"

namespace {

struct IniLine {
    std::string text;  // without the line ending
};

struct IniFile {
    std::vector<IniLine> lines;
    bool exists = false;
    bool crlf = true;  // line ending used when writing
};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char ca = static_cast<unsigned char>(a[i]);
        unsigned char cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
        if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
        if (ca != cb) return false;
    }
    return true;
}

std::string_view Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
    return s.substr(b, e - b);
}

IniFile Load(const std::string& path) {
    IniFile f;
    std::ifstream in(path, std::ios::binary);
    if (!in) return f;
    f.exists = true;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string content = ss.str();
    f.crlf = content.find("\r\n") != std::string::npos || content.empty();
    size_t pos = 0;
    while (pos < content.size()) {
        size_t nl = content.find('\n', pos);
        std::string line = content.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        f.lines.push_back({std::move(line)});
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return f;
}

bool Save(const std::string& path, const IniFile& f) {
    const char* eol = f.crlf ? "\r\n" : "\n";
    std::string out;
    for (const auto& l : f.lines) {
        out += l.text;
        out += eol;
    }
    // Write beside the file and rename, so a failed write never leaves half a file.
    std::string tmp = path + ".tmp";
    FILE* fp = std::fopen(tmp.c_str(), "wb");
    if (!fp) return false;
    bool ok = std::fwrite(out.data(), 1, out.size(), fp) == out.size();
    ok = (std::fclose(fp) == 0) && ok;
    if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

// Section header: returns true and the name when the line is "[name]".
bool ParseSection(std::string_view line, std::string_view& name) {
    std::string_view t = Trim(line);
    if (t.size() < 2 || t.front() != '[') return false;
    size_t close = t.find(']');
    if (close == std::string_view::npos) return false;
    name = Trim(t.substr(1, close - 1));
    return true;
}

// Key line: returns true with key and raw value when the line holds "key=value".
bool ParseKey(std::string_view line, std::string_view& key, std::string_view& value) {
    std::string_view t = Trim(line);
    if (t.empty() || t.front() == ';' || t.front() == '[') return false;
    size_t eq = t.find('=');
    if (eq == std::string_view::npos) return false;
    key = Trim(t.substr(0, eq));
    value = Trim(t.substr(eq + 1));
    return true;
}

// Index of the first line of the named section's header, or -1.
long FindSection(const IniFile& f, std::string_view section) {
    for (size_t i = 0; i < f.lines.size(); ++i) {
        std::string_view name;
        if (ParseSection(f.lines[i].text, name) && EqualsNoCase(name, Trim(section))) return static_cast<long>(i);
    }
    return -1;
}

// One past the last line that belongs to the section that starts at header.
size_t SectionEnd(const IniFile& f, size_t header) {
    size_t i = header + 1;
    std::string_view name;
    while (i < f.lines.size() && !ParseSection(f.lines[i].text, name)) ++i;
    return i;
}

std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Copies a double-NUL-terminated list into the caller's buffer with the
// Windows truncation rule (returns size - 2 when it does not fit).
DWORD CopyList(const std::vector<std::string>& items, LPSTR out, DWORD outSize) {
    if (outSize < 2) {
        if (outSize == 1) out[0] = '\0';
        return 0;
    }
    DWORD pos = 0;
    for (const auto& it : items) {
        if (pos + it.size() + 2 > outSize) {
            size_t room = outSize - 2 - pos;
            std::memcpy(out + pos, it.data(), room);
            out[outSize - 2] = '\0';
            out[outSize - 1] = '\0';
            return outSize - 2;
        }
        std::memcpy(out + pos, it.data(), it.size());
        pos += static_cast<DWORD>(it.size());
        out[pos++] = '\0';
    }
    out[pos] = '\0';
    return pos == 0 ? 0 : pos;
}

DWORD CopyValue(std::string_view v, LPSTR out, DWORD outSize) {
    if (outSize == 0) return 0;
    size_t n = v.size() < outSize - 1 ? v.size() : outSize - 1;
    if (n) std::memcpy(out, v.data(), n);
    out[n] = '\0';
    return static_cast<DWORD>(n);
}

}  // namespace

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR out, DWORD outSize,
                               LPCSTR fileName) {
    if (!out || outSize == 0 || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    IniFile f = Load(Win32Path::ToNative(fileName));
    if (!section) {
        std::vector<std::string> names;
        for (const auto& l : f.lines) {
            std::string_view name;
            if (ParseSection(l.text, name)) names.emplace_back(name);
        }
        SetLastError(f.exists ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        return CopyList(names, out, outSize);
    }
    long header = FindSection(f, section);
    if (!key) {
        std::vector<std::string> keys;
        for (size_t i = header + 1; header >= 0 && i < SectionEnd(f, header); ++i) {
            std::string_view k, v;
            if (ParseKey(f.lines[i].text, k, v)) keys.emplace_back(k);
        }
        SetLastError(header >= 0 ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND);
        return CopyList(keys, out, outSize);
    }
    if (header >= 0) {
        for (size_t i = header + 1; i < SectionEnd(f, header); ++i) {
            std::string_view k, v;
            // Blanks around the asked-for key do not count, as in the file.
            if (ParseKey(f.lines[i].text, k, v) && EqualsNoCase(k, Trim(key))) {
                SetLastError(ERROR_SUCCESS);
                return CopyValue(Unquote(v), out, outSize);
            }
        }
    }
    // Not found: the default, without trailing blanks.
    std::string_view def = defaultValue ? std::string_view(defaultValue) : std::string_view();
    while (!def.empty() && def.back() == ' ') def.remove_suffix(1);
    DWORD n = CopyValue(def, out, outSize);
    SetLastError(ERROR_FILE_NOT_FOUND);
    return n;
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, int defaultValue, LPCSTR fileName) {
    char buf[64];
    GetPrivateProfileStringA(section, key, nullptr, buf, sizeof(buf), fileName);
    if (GetLastError() != ERROR_SUCCESS) return static_cast<UINT>(defaultValue);
    // Leading decimal digits with an optional sign, as the system reads them.
    const char* p = buf;
    while (*p == ' ' || *p == '\t') ++p;
    bool neg = false;
    if (*p == '-' || *p == '+') neg = (*p++ == '-');
    unsigned long long v = 0;
    while (*p >= '0' && *p <= '9') {
        v = v * 10 + static_cast<unsigned>(*p++ - '0');
        if (v > 0xFFFFFFFFull) v = 0xFFFFFFFFull;
    }
    UINT r = static_cast<UINT>(v);
    return neg ? static_cast<UINT>(0u - r) : r;
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (!section || !fileName) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::string path = Win32Path::ToNative(fileName);
    IniFile f = Load(path);
    long header = FindSection(f, section);
    if (!key) {  // delete the section
        if (header < 0) return TRUE;
        size_t end = SectionEnd(f, header);
        f.lines.erase(f.lines.begin() + header, f.lines.begin() + static_cast<long>(end));
    } else if (header < 0) {
        if (!value) return TRUE;
        if (!f.lines.empty() && !Trim(f.lines.back().text).empty()) f.lines.push_back({""});
        f.lines.push_back({std::string("[") + section + "]"});
        f.lines.push_back({std::string(key) + "=" + value});
    } else {
        size_t end = SectionEnd(f, header);
        size_t lastContent = header;
        bool done = false;
        for (size_t i = header + 1; i < end; ++i) {
            std::string_view k, v;
            if (!Trim(f.lines[i].text).empty()) lastContent = i;
            if (ParseKey(f.lines[i].text, k, v) && EqualsNoCase(k, key)) {
                if (value)
                    f.lines[i].text = std::string(key) + "=" + value;
                else
                    f.lines.erase(f.lines.begin() + static_cast<long>(i));
                done = true;
                break;
            }
        }
        if (!done) {
            if (!value) return TRUE;
            f.lines.insert(f.lines.begin() + static_cast<long>(lastContent) + 1, {std::string(key) + "=" + value});
        }
    }
    if (!Save(path, f)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetLastError(ERROR_SUCCESS);
    return TRUE;
}
