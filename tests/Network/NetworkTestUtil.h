#pragma once
// Helpers of the network tests: frames as the receive side sees them, byte
// strings written as hex, and log checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Network/XPacket.h"

namespace nettest {

using Bytes = std::vector<std::uint8_t>;

// "02 00 07" -> {2, 0, 7}; blanks and '|' separate nothing.
inline Bytes Hex(const std::string& text) {
    Bytes out;
    int hi = -1;
    for (char c : text) {
        int v = -1;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        if (v < 0) continue;
        if (hi < 0) {
            hi = v;
        } else {
            out.push_back(static_cast<std::uint8_t>(hi * 16 + v));
            hi = -1;
        }
    }
    return out;
}

inline std::string ToHex(std::span<const std::uint8_t> bytes) {
    std::string out;
    char buf[4];
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::snprintf(buf, sizeof(buf), i ? " %02X" : "%02X", bytes[i]);
        out += buf;
    }
    return out;
}

// The frame a built packet serialises to.
inline Bytes Serialized(const XPacket& packet) {
    Bytes out(XPacket::kMaxFrameSize);
    std::size_t length = 0;
    EXPECT_TRUE(packet.Serialize(out.data(), out.size(), length));
    out.resize(length);
    return out;
}

// The field bytes behind main and sub.
inline Bytes Fields(const XPacket& packet) {
    Bytes frame = Serialized(packet);
    return frame.size() > 7 ? Bytes(frame.begin() + 7, frame.end()) : Bytes{};
}

// A received frame (main 1, sub 2) whose fields are the given bytes.
inline Bytes FrameWithFields(const Bytes& fields, std::uint8_t mainCmd = 1, std::uint8_t subCmd = 2) {
    const std::size_t total = 7 + fields.size();
    Bytes frame{2, 0, static_cast<std::uint8_t>(total & 0xFF), static_cast<std::uint8_t>(total >> 8), 1, mainCmd,
                subCmd};
    frame.insert(frame.end(), fields.begin(), fields.end());
    return frame;
}

// The wire form of a text field: the byte count, then the bytes (a wide
// text as UTF-16LE; tests use units of the basic plane only).
inline Bytes TextField(std::string_view text) {
    Bytes out{static_cast<std::uint8_t>(text.size() & 0xFF), static_cast<std::uint8_t>(text.size() >> 8)};
    out.insert(out.end(), text.begin(), text.end());
    return out;
}
inline Bytes TextField(std::wstring_view text) {
    const std::size_t bytes = 2 * text.size();
    Bytes out{static_cast<std::uint8_t>(bytes & 0xFF), static_cast<std::uint8_t>(bytes >> 8)};
    for (wchar_t unit : text) {
        out.push_back(static_cast<std::uint8_t>(unit & 0xFF));
        out.push_back(static_cast<std::uint8_t>((unit >> 8) & 0xFF));
    }
    return out;
}

// The field bytes with the first text field that holds `from` rewritten to
// hold `to`: how a peer that ignores a text limit sends it (the encoders
// refuse such a text).
template <class Text>
Bytes ReplaceText(const Bytes& fields, const Text& from, const Text& to) {
    const Bytes old = TextField(from);
    const auto at = std::search(fields.begin(), fields.end(), old.begin(), old.end());
    EXPECT_NE(at, fields.end()) << "text field not found";
    if (at == fields.end()) return fields;
    Bytes out(fields.begin(), at);
    const Bytes replacement = TextField(to);
    out.insert(out.end(), replacement.begin(), replacement.end());
    out.insert(out.end(), at + static_cast<std::ptrdiff_t>(old.size()), fields.end());
    return out;
}

inline bool LogContains(const std::string& needle) {
    for (const auto& line : CDebugLog::GetHistory()) {
        if (line.find(needle) != std::string::npos) return true;
    }
    return false;
}

}  // namespace nettest
