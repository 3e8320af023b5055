#pragma once
// Run-time libraries: the modules of this build are built in and found by
// name (a module may be made absent for tests by its own stand-in).
#include "Win32/WinTypes.h"

using FARPROC = void*;

// Null when no built-in module has that name or it is absent.
HMODULE LoadLibraryA(LPCSTR name);
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
