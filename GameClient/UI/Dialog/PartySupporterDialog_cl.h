#pragma once
// The party's applicant window (in-game window 46): the applicants to the
// own recruit as the party search manager hands them over, each operation one
// call on the bound value "onLoadPartyfind" (skipped while unbound).
#include <cstdint>
#include <span>
#include <string>

#include "UI/InGameWindow_cl.h"

class PartySupporterDialog_cl : public InGameWindow_cl<PartySupporterDialog_cl, 46> {
public:
    static constexpr const char* kClassName = "PartySupporterDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyfind";
    static std::span<const UICallbackEntry> CallbackTable();

    // "setListClear".
    void ClearList();
    // "addList"(id, name, level, class, map id, minutes, blocked).
    void AddApplicant(std::uint32_t id, const std::wstring& name, int level, int characterClass, std::uint32_t mapId,
                      std::uint32_t minutes, bool blocked);
    // "changeList"(id, level, map id, minutes).
    void ChangeList(std::uint32_t id, int level, std::uint32_t mapId, std::uint32_t minutes);
    // "removeList"(id).
    void RemoveList(std::uint32_t id);
};
