#include "Sound/SoundProject.h"

#include <cmath>
#include <cstdlib>
#include <string_view>

const SoundProjectEvent* SoundProject::FindEvent(const std::string& name) const {
    for (const SoundProjectEvent& e : events)
        if (e.name == name) return &e;
    return nullptr;
}

namespace {

bool IsNameChar(char c) { return static_cast<unsigned char>(c) > 0x20 && c != 0x7F; }

bool ValidName(std::string_view s) {
    if (s.empty() || s.size() > SoundProjectReader::kMaxNameLength) return false;
    for (char c : s)
        if (!IsNameChar(c)) return false;
    return true;
}

// A float written in plain decimal form, within [lo, hi].
bool ParseFloat(std::string_view s, float lo, float hi, float& out) {
    if (s.empty() || s.size() > 32) return false;
    std::string text(s);
    for (char c : text)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+')) return false;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = static_cast<float>(v);
    return true;
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        const size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (i > start) words.push_back(line.substr(start, i - start));
    }
    return words;
}

bool ParseEvent(const std::vector<std::string_view>& words, SoundProjectEvent& e, std::string& why) {
    if (words.size() < 2 || !ValidName(words[1])) {
        why = "event without a valid name";
        return false;
    }
    e.name = std::string(words[1]);
    for (size_t i = 2; i < words.size(); ++i) {
        const std::string_view w = words[i];
        const size_t eq = w.find('=');
        if (eq == std::string_view::npos) {
            why = "attribute without '='";
            return false;
        }
        const std::string_view key = w.substr(0, eq), value = w.substr(eq + 1);
        if (key == "category") {
            if (!ValidName(value)) {
                why = "bad category";
                return false;
            }
            e.category = std::string(value);
        } else if (key == "length") {
            if (!ParseFloat(value, 0.0f, SoundProjectReader::kMaxLength, e.length)) {
                why = "bad length";
                return false;
            }
        } else if (key == "loop") {
            if (value != "0" && value != "1") {
                why = "bad loop";
                return false;
            }
            e.loop = value == "1";
        } else if (key == "volume") {
            if (!ParseFloat(value, 0.0f, 1.0f, e.volume)) {
                why = "bad volume";
                return false;
            }
        } else if (key == "params") {
            size_t start = 0;
            while (start <= value.size()) {
                const size_t comma = value.find(',', start);
                const std::string_view p = value.substr(start, comma == std::string_view::npos ? value.npos : comma - start);
                if (!ValidName(p) || e.parameters.size() >= SoundProjectReader::kMaxParameters) {
                    why = "bad parameter list";
                    return false;
                }
                e.parameters.emplace_back(p);
                if (comma == std::string_view::npos) break;
                start = comma + 1;
            }
        } else {
            why = "unknown attribute";
            return false;
        }
    }
    return true;
}

}  // namespace

bool SoundProjectReader::Parse(const char* data, std::size_t size, SoundProject& out, std::string& error) {
    out = SoundProject{};
    error.clear();
    if (!data && size) size = 0;
    if (size > kMaxFileSize) {
        error = "file too large";
        return false;
    }
    SoundProject project;
    std::string_view text(data ? data : "", size);
    size_t lineNo = 0, pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string why;
        if (line.size() > kMaxLineLength) {
            why = "line too long";
        } else if (line.find('\0') != std::string_view::npos) {
            why = "NUL byte";
        } else {
            const std::vector<std::string_view> words = Words(line);
            if (words.empty() || words[0].front() == '#') continue;
            if (project.events.size() + project.cues.size() + project.musicParameters.size() >= kMaxEntries) {
                why = "too many entries";
            } else if (words[0] == "event") {
                SoundProjectEvent e;
                if (ParseEvent(words, e, why)) {
                    if (project.FindEvent(e.name))
                        why = "event listed twice";
                    else
                        project.events.push_back(std::move(e));
                }
            } else if ((words[0] == "cue" || words[0] == "musicparam") && words.size() == 2 && ValidName(words[1])) {
                (words[0] == "cue" ? project.cues : project.musicParameters).emplace_back(words[1]);
            } else {
                why = "unknown line";
            }
        }
        if (!why.empty()) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        }
    }
    out = std::move(project);
    return true;
}
