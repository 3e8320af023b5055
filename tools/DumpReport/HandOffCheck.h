#pragma once
// The crash reporter's check of the hand-off record and its receipt.
#include <cstddef>
#include <cstdint>
#include <string>

#include "System/CrashHandOffRecord.h"

// Takes the bytes read from the client. True when they are exactly one
// record whose texts are terminated, whose time fields are a time of day,
// whose zero fields are zero, whose send flag is 0 or 1, whose language is
// letters and digits, and whose three paths name one crash's files directly
// inside `root`. Otherwise false with the reason.
bool CheckHandOffRecord(const std::uint8_t* bytes, std::size_t size, const std::string& root,
                        CrashHandOffRecord& record, std::string& reason);
// The receipt's text: every field of the record, the password only as "set"
// or "empty".
std::string FormatReceipt(const CrashHandOffRecord& record);
// The receipt's path: the dump's path with "_receipt.txt" for ".dmp".
std::string ReceiptPath(const CrashHandOffRecord& record);
