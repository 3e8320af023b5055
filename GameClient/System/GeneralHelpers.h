#pragma once
// Small shared services beside CGeneral: millisecond durations to text,
// random numbers in a range, the program directory, bounded formatting into
// fixed buffers and the screen centre.
#include <cstdint>
#include <string>

#include "GamePlugin/CDebugLog.h"  // QM_PRINTF_FORMAT

class hkvVec3;
class VisBaseEntity_cl;

// ---- Durations (a 32-bit millisecond count) ----
void SplitMilliseconds(int milliseconds, int& hours, int& minutes, int& seconds);
void SplitMillisecondsDays(int milliseconds, int& days, int& hours, int& minutes, int& seconds);
// Parts as "%02d<unit> ". With `showAll` every part whose unit is given (not
// null); otherwise from the largest part above 0 (seconds when all are 0)
// down, followed by the tenths digit when `showTenths` is set.
std::wstring FormatDurationHMS(int milliseconds, const wchar_t* hourUnit, const wchar_t* minuteUnit,
                               const wchar_t* secondUnit, bool showAll, bool showTenths);
// The same with the units' text ids (a missing text is empty).
std::wstring FormatDurationHMSById(int milliseconds, std::uint32_t hourTextId, std::uint32_t minuteTextId,
                                   std::uint32_t secondTextId, bool showAll, bool showTenths);
// Days as "%d<unit> ", the other parts as "%02d<unit> "; with `showAll` all
// four parts ("%d%s %02d%s %02d%s %02d%s"), otherwise from the largest part
// above 0 down.
std::wstring FormatDurationDHMS(int milliseconds, const wchar_t* dayUnit, const wchar_t* hourUnit,
                                const wchar_t* minuteUnit, const wchar_t* secondUnit, bool showAll);
std::wstring FormatDurationDHMSById(int milliseconds, std::uint32_t dayTextId, std::uint32_t hourTextId,
                                    std::uint32_t minuteTextId, std::uint32_t secondTextId);

// ---- Random numbers (the process's one generator, Win32/CrtRandom.h) ----
// A number in [low, high); low when the range is empty.
int RandomIntInRange(int low, int high);
// A number in [min, max) of the two bounds with at most 3, 2, 1 or 0
// decimals by their size; the lower bound when the range is too narrow.
float RandomFloatInRange(float a, float b);

// ---- Paths and bounded formatting ----
// The executable's directory, without a trailing separator.
std::string GetProgramDirectory();
inline constexpr std::size_t kPathBufferLength = 260;
inline constexpr std::size_t kWideBufferLength = 64;
// Formats into the buffer; a text that does not fit is cut (always
// terminated) and reported with false and a log line.
bool FormatPath260(char (&buffer)[kPathBufferLength], const char* format, ...) QM_PRINTF_FORMAT(2, 3);
bool FormatWide64(wchar_t (&buffer)[kWideBufferLength], const wchar_t* format, ...);

// ---- Geometry ----
// Normalises the vector and returns 1; returns 0 and leaves it unchanged when
// every component lies within 1e-6 of zero or one is not a finite number.
int Vec3NormalizeIfValid(hkvVec3& vector);

// ---- Entities ----
// Sends a mover (CMoverEx) engine message 102 with the flag; other entities
// are left alone.
void SetMoverIgnoreGravity(VisBaseEntity_cl* entity, bool ignore);

// ---- Screen ----
// The centre of the configured window size, raised by the main camera's
// vertical aim offset when a main camera exists.
void GetScreenCenterPoint(float& x, float& y);
