#pragma once
// The target frame of the head-up display (in-game UI 128, HUD UI 22): up to
// three objects the local player fights, each in its own slot with its name
// and level, HP, durability, guard and super-armour state, two part gauges
// and its buff and debuff icons. Slots 0 and 1 take monsters by grade and by
// their row's slot selector, slot 2 every other object. A slot keeps the
// object's id and looks the mover up each time it acts; a removed object is
// never looked up again and its slot hides 3 s later. Everything shown goes
// through the movie value "Target"; the timing runs on the engine's
// per-frame callback while the play scene is current and activated.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "UI/Framework/InGameWindow_cl.h"

class CMoverEx;
struct TB_BUFF;

// One buff or debuff icon of a target slot.
struct TargetBuffIcon {
    std::uint32_t objectId = 0;
    std::uint16_t slot = 0;
    std::uint16_t buffId = 0;
    std::string icon;  // the tb_Buff_Script icon name, without extension
    std::uint8_t count = 1;
    std::uint8_t dotFlag = 0;
    float remaining = 0.0f;
    float duration = 0.0f;
};

// One of the three slots. The object is held by id only.
struct TargetSlot {
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    std::uint32_t objectId = kEmpty;
    bool removed = false;  // the object went away; the id stays until hidden
    int defenceType = 0;
    int superArmourPercent = 0;
    std::array<bool, 2> partShown{};
    float lastUpdate = 0.0f;
    float removalTime = 0.0f;
    bool IsEmpty() const { return objectId == kEmpty; }
};

class TargetUI_cl : public InGameWindow_cl<TargetUI_cl, 128, QuillmarchUIBase_cl>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "TargetUI_cl";
    static constexpr int kSlotCount = 3;
    static constexpr float kRemovedHideSeconds = 3.0f;
    static constexpr float kIdleHideSeconds = 5.0f;
    static constexpr int kNameTextId = 8200;
    static std::span<const UICallbackEntry> CallbackTable();

    TargetUI_cl();
    ~TargetUI_cl() override;

    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnUnload() override;
    // The engine's per-frame update: ProcessFrame while the play scene is
    // current and activated.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // One frame: the guard states, a pending refresh, then the slots whose
    // object went 3 s ago or that were not renewed for 5 s are hidden.
    void ProcessFrame();

    // Shows the mover in its slot; an unforced show into a slot that holds
    // another object does nothing.
    void SetTarget(CMoverEx* mover, bool force);
    void SetTargetByID(std::uint32_t id, bool force);
    bool IsShowingTarget(std::uint32_t id) const;
    // True when an unforced show of the mover would take a free slot.
    bool CanAutoTarget(CMoverEx* mover) const;
    // A refresh of the shown slots at the next frame; at once when the
    // mover's HP is 0.
    void RequestRefresh(const CMoverEx* mover);
    void OnTargetRemoved(std::uint32_t id);
    void HideAllTargets();
    void RefreshTargets();
    void UpdateGuardState();

    void AddBuffIcon(std::uint32_t id, const TB_BUFF& row);
    void UpdateBuffTime(std::uint32_t id, const TB_BUFF& row, std::uint8_t count, float seconds);
    void UpdateBuffDotCount(std::uint32_t id, const TB_BUFF& row, std::uint8_t flag);
    void RemoveBuffIcon(std::uint32_t id, const TB_BUFF& row);

    // The frame of the in-game panel, or null while the panel withholds it.
    static TargetUI_cl* Find();
    // A hit on the target (skill damage): a shown object is refreshed; else
    // the local player's hit shows its own target, or takes a free slot.
    void OnTargetHit(CMoverEx* target, bool byLocalPlayer);
    // An HP change of the target: a shown object is refreshed; else the local
    // player's own target is shown.
    void OnTargetHpChanged(CMoverEx* target);

    // The slot a show of the mover chooses (grade, then the row's selector);
    // -1 when a monster has no table row.
    static int ChooseSlot(const CMoverEx& mover);
    // The guard code sent for a change of defence type from `stored` to
    // `next`; -1 for no call.
    static int GuardCodeOf(int stored, int next, std::int64_t maxSuperArmour, std::int64_t curSuperArmour);

    const TargetSlot& GetSlot(int slot) const { return m_Slots[ClampSlot(slot)]; }
    const std::vector<TargetBuffIcon>& GetBuffIcons(int slot, int listKind) const {
        return listKind == 0 ? m_Buffs[ClampSlot(slot)] : m_Debuffs[ClampSlot(slot)];
    }
    bool IsRefreshPending() const { return m_bRefreshPending; }

private:
    static int ClampSlot(int slot) { return slot >= 0 && slot < kSlotCount ? slot : 0; }
    // The live mover of a slot, or null (empty, removed, or gone).
    CMoverEx* _SlotMover(const TargetSlot& slot) const;
    void _SetSlotVisible(std::uint32_t id, bool visible);
    void _ResetSlot(int slot);
    void _SendHp(int slot, const CMoverEx& mover, bool showHpNumbers);
    // The name line of "SetHp" for the slot's object: built again only when
    // the object, its level, its name or the name masking changed, so that a
    // refresh each frame builds no text.
    const std::wstring& _NameLine(int slot, const CMoverEx& mover);
    void _SendIconAgain(int slot, const TargetBuffIcon& icon, int listKind);
    bool _IsPlayActive() const;

    std::array<TargetSlot, kSlotCount> m_Slots{};
    std::array<std::vector<TargetBuffIcon>, kSlotCount> m_Buffs{};
    std::array<std::vector<TargetBuffIcon>, kSlotCount> m_Debuffs{};
    struct NameLine {
        std::uint32_t objectId = TargetSlot::kEmpty;
        int level = 0;
        bool masked = false;
        std::wstring name;  // the object's name it was built from
        std::wstring text;
    };
    std::array<NameLine, kSlotCount> m_NameLines{};
    bool m_bRefreshPending = false;
    bool m_bRegistered = false;
};
