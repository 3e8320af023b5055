#pragma once
// The package box window (in-game window 44), least form: it opens and
// closes; a resealed package closes it.
#include <span>

#include "UI/InGameWindow_cl.h"

class PackageRandomBoxDialog_cl : public InGameWindow_cl<PackageRandomBoxDialog_cl, 44> {
public:
    static constexpr const char* kClassName = "PackageRandomBoxDialog_cl";
    static std::span<const UICallbackEntry> CallbackTable();
};
