#pragma once
// The key and game-pad bindings: sections [Key Option] and [GamePad Key
// Option] of the per-account option file. Each of the 82 actions has an input
// code (a keyboard key is the engine key code plus 127; mouse buttons 100,
// 102, 101, 106, 107; 127 is no key) and a modifier code (127: none, 131: the
// control key). A new group binds nothing; Reset puts the built-in defaults
// in. Both sections are read and written in CKeyOptionFile.cpp.
#include <array>
#include <cstdint>
#include <string>

#include "Manager/COptionBase.h"

class VInputMap;

class CKeyOption : public COptionBase {
public:
    static constexpr int kActionCount = 82;
    static constexpr int kNoKey = 127;
    static constexpr int kModifier = 131;
    // Action indexes the local player's input reads.
    enum Action : int {
        Up = 0, Down = 1, Left = 2, Right = 3, Jump = 4, Evade = 5, AutoRun = 6, TurnAround = 7, DefaultAttack = 8,
        SpecialAttack = 9, SubWeaponAttack = 10, BreakSkill = 11, NaviSkill = 12, UseSkill1 = 13, UseItem1 = 19,
        UseAkashic1 = 23, PickupItem = 28, ShowWeapon = 30, SetTarget = 31, SupporterQuick = 32,
        SupporterRelease = 33, MazeRetry = 34, ToggleVoiceRing = 35, RotationUp = 38, RotationDown = 39,
        RotationLeft = 40, RotationRight = 41, UIModeChange = 42, SystemMenuAndClose = 58, Trade = 56,
    };
    // A pad binding: kind -1 unbound, 0 a stick axis (button: the axis
    // control, direction -1 left/up or +1 right/down), 1 a button (with an
    // optional modifier button held as well). Pad controls are 80 to 99.
    struct PadBinding {
        int kind = -1;
        int modifierButton = -1;
        int button = -1;
        int direction = 0;
        bool operator==(const PadBinding&) const = default;
    };
    static constexpr int kFirstPadControl = 80;
    static constexpr int kPadControlCount = 20;
    static constexpr int kSkillSlots = 6, kItemSlots = 4, kAkashicSlots = 5;

    // One row per action: its ini key (null: the action has none) and its
    // built-in keyboard binding. kKeep: Reset leaves the binding as it is.
    static constexpr int kKeep = -1;
    struct Binding {
        const char* iniKey;
        int key;
        int modifier;
    };
    static const std::array<Binding, kActionCount>& Defaults();

    CKeyOption();
    void Reset() override;
    // Both sections of an option file, then the steps of older file
    // versions (version -1: a defaults file, no steps); false always (the
    // key group never asks for a rewrite).
    bool Load(int version, const char* file) override;
    // Both sections into the current account's option file.
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    void CopyFrom(const CKeyOption& other);
    // "DefaultKeyOption.ini" of "GameEtc" below the current directory, or
    // the built-in bindings when that file has no key section.
    void LoadDefaults();
    // One entry of the defaults file into an action (both codes, or the pad
    // binding); nothing without the file or for an action outside 0 to 81.
    void ReloadDefaultKey(const char* iniKey, const char* fallback, int action);
    void ReloadDefaultPadKey(const char* iniKey, const char* fallback, int action);

    // The bound key and modifier of an action (kNoKey outside 0..81).
    int GetKey(int action) const { return InRange(action) ? m_key[action] : kNoKey; }
    int GetModifier(int action) const { return InRange(action) ? m_modifier[action] : kNoKey; }
    void SetBinding(int action, int key, int modifier);
    const PadBinding& GetPadBinding(int action) const;
    void SetPadBinding(int action, const PadBinding& binding);
    // The lowest action holding the binding: for a button the same two
    // controls in either order, for an axis the same axis and direction.
    // The excluded action is searched too (the caller treats a match on the
    // edited action as none); -1 when none holds it.
    int FindPadConflict(int excludedAction, const PadBinding& binding) const;
    // The display text of an action (0 to 78) from the localized texts; the
    // output stays as it is for other actions or a missing text.
    void GetActionText(int action, std::wstring& out) const;
    // The pad defaults of Reset in the option files' text (null: kept).
    static const char* GetDefaultPadText(int action);
    // The pad binding is held now on the input map.
    bool IsPadActionActive(const VInputMap* map, int action) const;
    // The pad binding was pressed in this frame: the hit flags hold one
    // byte per control 80 to 99 (the stick axes read 0 there); a modifier
    // button must be held on the map.
    bool IsPadActionHit(const std::uint8_t* hitFlags, const VInputMap* map, int action) const;
    // A binding of both a modifier button and a main button.
    bool IsPadChord(int action) const {
        const PadBinding& b = GetPadBinding(action);
        return b.kind == 1 && b.modifierButton != -1 && b.button != -1;
    }

    // The lowest action other than the excluded one whose key and modifier
    // are these; -1 when none (127 is no exception: 127 with 127 finds an
    // unbound action).
    int FindKeyConflict(int excludedAction, int key, int modifier) const;
    // The key is the action's key (modifiers not compared).
    bool IsKey(int action, int key) const;
    bool IsMoveKey(int key) const;
    // The key of action 8, 9 or 10, whatever the modifier.
    bool IsAttackKey(int key) const;
    // Some action of the group has this key and the modifier held now
    // (COptionManager::GetCurrentModifier): skill slots 13-18, item slots
    // 19-22, Akashic slots 23-27, MazeRetry 34, BreakSkill 11.
    bool IsSkillSlotKey(int key) const { return GetSkillSlotOfKey(key) >= 0; }
    bool IsItemSlotKey(int key) const { return GetItemSlotOfKey(key) >= 0; }
    bool IsAkashicSlotKey(int key) const { return GetAkashicSlotOfKey(key) >= 0; }
    bool IsMazeRetryKey(int key) const { return SlotOf(MazeRetry, 1, key) >= 0; }
    bool IsBreakSkillKey(int key) const { return SlotOf(BreakSkill, 1, key) >= 0; }
    // The lowest slot (0-based) whose action has this key and the modifier
    // held now; -1 when none.
    int GetSkillSlotOfKey(int key) const { return SlotOf(UseSkill1, kSkillSlots, key); }
    int GetItemSlotOfKey(int key) const { return SlotOf(UseItem1, kItemSlots, key); }
    int GetAkashicSlotOfKey(int key) const { return SlotOf(UseAkashic1, kAkashicSlots, key); }
    // The key of skill slot 0..5; 176 for any other slot.
    int GetSkillSlotKey(int slot) const { return slot >= 0 && slot < kSkillSlots ? GetKey(UseSkill1 + slot) : 176; }

private:
    static bool InRange(int action) { return action >= 0 && action < kActionCount; }
    int SlotOf(int first, int count, int key) const;

    std::array<int, kActionCount> m_key;
    std::array<int, kActionCount> m_modifier;
    std::array<PadBinding, kActionCount> m_pad{};
};
