#pragma once
// The party's applicant window (in-game window 46). What is built so far:
// the applicant list emptied ("setListClear" on the bound value
// "onLoadPartyfind", skipped while unbound).
#include <span>

#include "UI/InGameWindow_cl.h"

class PartySupporterDialog_cl : public InGameWindow_cl<PartySupporterDialog_cl, 46> {
public:
    static constexpr const char* kClassName = "PartySupporterDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyfind";
    static std::span<const UICallbackEntry> CallbackTable();

    void ClearApplicants();
};
