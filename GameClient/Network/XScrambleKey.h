#pragma once
// The scramble key table shared with the server: 256 rows of three bytes,
// indexed as row * 4 + column. It is a deployment setting: "ScrambleKey.ini"
// in the client root ([ScrambleKey], Row0 to Row255, each "XX XX XX" in hex).
// The built-in table is that file as shipped; a missing or malformed file
// leaves the built-in table in use.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace XScrambleKey {

constexpr const char* kFileName = "ScrambleKey.ini";
constexpr const char* kSection = "ScrambleKey";
constexpr std::size_t kRows = 256;
constexpr std::size_t kTableSize = kRows * 4;
// Bytes of one row's key stream: the three columns repeated over 48 bytes, the
// period in which 16-byte chunks of a body line up with the columns again.
constexpr std::size_t kStreamSize = 48;

// The table: kTableSize bytes. On first use without an earlier Load, the file
// of the current directory (the client root) is loaded once.
const std::uint8_t* GetTable();
namespace Detail {
// The key streams of all rows once a table is in place, else null.
extern std::atomic<const std::uint8_t*> g_pStreams;
const std::uint8_t* LoadOnFirstUse();
}  // namespace Detail

// Row r's key stream (kStreamSize bytes): byte k is column k mod 3.
inline const std::uint8_t* GetStream(std::uint8_t row) {
    const std::uint8_t* streams = Detail::g_pStreams.load(std::memory_order_acquire);
    if (!streams) streams = Detail::LoadOnFirstUse();
    return streams + static_cast<std::size_t>(row) * kStreamSize;
}

// Loads the table from an ini file; on failure keeps the table in use, logs
// why and returns false. Called at start-up, before any connection.
bool Load(const char* path);
// Returns to the built-in table.
void UseBuiltIn();
// The built-in table (kTableSize bytes).
const std::uint8_t* GetBuiltInTable();

// Parses one row value: three hexadecimal bytes, blanks between them allowed.
bool ParseRow(const char* text, std::uint8_t out[3]);

}  // namespace XScrambleKey
