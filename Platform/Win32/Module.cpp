/*
 * Maps library calls onto a table of built-in modules. The handle is the address of a table row,
 * and each call goes on to that row's functions.
 */
#include "Win32/Module.h"

#include <strings.h>

#include "Video/BandiVideo.h"

namespace {
// One handle per built-in module.
struct BuiltinModule {
    // Function pointers let each module answer for its own presence, exports and load notes;
    // adding a module means adding a row.
    const char* name;
    bool (*present)();
    void* (*lookup)(const char*);
    void (*loaded)();
    void (*freed)();
};
const BuiltinModule kModules[] = {
    {BandiVideoLibrary::kModuleName, &BandiVideoLibrary::IsPresent, &BandiVideoLibrary::GetExport,
     &BandiVideoLibrary::NoteLoaded, &BandiVideoLibrary::NoteFreed},
};
}  // namespace

HMODULE LoadLibraryA(LPCSTR name) {
    if (!name) return nullptr;
    for (const BuiltinModule& m : kModules) {
        // The whole name is compared without regard to case, so a name with a folder in front does
        // not match.
        if (strcasecmp(m.name, name) != 0) continue;
        if (!m.present()) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        m.loaded();
        return const_cast<BuiltinModule*>(&m);
    }
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
    if (!module || !name) return nullptr;
    // The handle is looked up by address before use, so a foreign value yields null instead of
    // being read as a row.
    for (const BuiltinModule& m : kModules)
        if (module == &m) return m.lookup(name);
    return nullptr;
}

BOOL FreeLibrary(HMODULE module) {
    for (const BuiltinModule& m : kModules)
        if (module == &m) {
            m.freed();
            return TRUE;
        }
    return FALSE;
}
