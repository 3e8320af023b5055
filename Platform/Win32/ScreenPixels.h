#pragma once
// Device contexts and their pixels. Headless: a window's device context reads
// one screen grid of colours that tests fill (black, 0, where nothing was
// set); a position outside the grid reads CLR_INVALID.
#include <cstdint>

#include "Win32/WinTypes.h"

using COLORREF = DWORD;  // 0x00BBGGRR
struct DeviceContextStub;
using HDC = DeviceContextStub*;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
    return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) { return static_cast<BYTE>(c & 0xFF); }
constexpr BYTE GetGValue(COLORREF c) { return static_cast<BYTE>((c >> 8) & 0xFF); }
constexpr BYTE GetBValue(COLORREF c) { return static_cast<BYTE>((c >> 16) & 0xFF); }

// The context of a window (null for a null window); give it back with
// ReleaseDC.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC context);
COLORREF GetPixel(HDC context, int x, int y);

namespace Win32ScreenPixels {
// The grid's size (every pixel black); 0 x 0 at start.
void SetSize(int width, int height);
// One pixel; nothing outside the grid.
void SetPixel(int x, int y, COLORREF colour);
// Contexts handed out and not given back.
int LiveContexts();
void Reset();
}  // namespace Win32ScreenPixels
