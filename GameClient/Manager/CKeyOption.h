#pragma once
// The key and game-pad bindings: sections [Key Option] and [GamePad Key
// Option] of the per-account option file. So far the group's place among the
// option groups (type 5): it holds no binding yet, loads and writes nothing
// and answers no key as bound; the bindings themselves come with the key
// binding work.
#include "Manager/COptionBase.h"

class CKeyOption : public COptionBase {
public:
    void Reset() override {}
    bool Load(int, const char*) override { return false; }
    void Save() override {}
    // No stored field differs yet.
    bool IsChanged(const COptionBase*) const override { return false; }
    void CopyFrom(const CKeyOption&) {}
    void LoadDefaults() {}

    // Whether the key, with the current modifier, is bound to one of the
    // skill slot, break-skill or Akashic slot actions.
    bool IsSkillSlotKey(int) const { return false; }
    bool IsBreakSkillKey(int) const { return false; }
    bool IsAkashicSlotKey(int) const { return false; }
};
