#pragma once
// The mouse-button window messages and their key-state flags beside the
// messages of Win32/WinTypes.h (kept apart so adding them rebuilds little).
#include "Win32/WinTypes.h"

constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;
constexpr WPARAM MK_SHIFT = 0x0004;
constexpr WPARAM MK_CONTROL = 0x0008;
