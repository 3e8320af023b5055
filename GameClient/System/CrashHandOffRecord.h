#pragma once
// The record the crash handler hands to the crash reporter through the
// reporter's standard input: 1448 bytes, little-endian, texts NUL-terminated
// in the system code page (bytes after a terminator carry no meaning).
#include <bit>
#include <cstddef>
#include <cstdint>

struct CrashHandOffRecord {
    static constexpr std::size_t kPathSize = 260;
    static constexpr std::size_t kSettingSize = 128;

    char dumpPath[kPathSize];
    char logHistoryPath[kPathSize];
    char systemReportPath[kPathSize];
    char language[kPathSize];
    std::uint16_t month;  // local time of the crash
    std::uint16_t day;
    std::uint16_t hour;
    std::uint16_t minute;
    std::uint16_t second;
    std::uint16_t zero;
    std::uint32_t faultAddress;  // low 32 bits; the dump has the whole address
    std::uint32_t userNumber;    // 0 before a log-in
    char uploadServer[kSettingSize];
    char uploadAccount[kSettingSize];
    char uploadPassword[kSettingSize];
    std::uint8_t sendFlag;  // 1: the reporter sends the report
    std::uint8_t reserved[3];
};

static_assert(std::endian::native == std::endian::little, "the record is written as it lies in memory");
static_assert(sizeof(CrashHandOffRecord) == 1448);
static_assert(offsetof(CrashHandOffRecord, logHistoryPath) == 260);
static_assert(offsetof(CrashHandOffRecord, systemReportPath) == 520);
static_assert(offsetof(CrashHandOffRecord, language) == 780);
static_assert(offsetof(CrashHandOffRecord, month) == 1040);
static_assert(offsetof(CrashHandOffRecord, second) == 1048);
static_assert(offsetof(CrashHandOffRecord, zero) == 1050);
static_assert(offsetof(CrashHandOffRecord, faultAddress) == 1052);
static_assert(offsetof(CrashHandOffRecord, userNumber) == 1056);
static_assert(offsetof(CrashHandOffRecord, uploadServer) == 1060);
static_assert(offsetof(CrashHandOffRecord, uploadAccount) == 1188);
static_assert(offsetof(CrashHandOffRecord, uploadPassword) == 1316);
static_assert(offsetof(CrashHandOffRecord, sendFlag) == 1444);
