#pragma once
// The slot widgets every window keeps per visible slot: the item slot and
// the card, skill, gesture and cube-equipment slots. A slot is addressed in
// the in-game panel's "IconManager" movie value by two numbers, its list
// index ("nType", a list of "s_aSlotList") and its slot index ("nIndex");
// a third number, the owner index, is the window's own position of the
// slot (the inventory's absolute position across its 48-slot pages).
//
// The base keeps the slot flags (bit 0: the icon is shown, bit 1: empty),
// the three positions and the limit state; the item slot adds the item
// record, the rows looked up from it, the cool-down display and the units of
// the stack the window has reserved. Widgets are held by value in arrays and
// copied when those grow: copying makes no movie call.
#include <cstdint>
#include <string>

#include "Engine/VRefCounter.h"
#include "Engine/VString.h"
#include "Engine/VType.h"
#include "Network/Records/ItemRecords.h"

struct TB_AKASHIC_RECORDS;
struct TB_GESTURE;
struct TB_ITEM;
struct TB_ITEM_CLASSIFY;
struct TB_ITEM_SCRIPT;
struct TB_MYROOM_FURNITURE;
struct TB_SKILL;
struct TB_SKILL_SCRIPT;
class AkashicRecordDialog_cl;
class UpgradeDialog_cl;
class VScaleformValue;

// Limit states: the value sent as "nLimitType" and with "SetLimitEffect".
enum eSlotLimitState {
    eSlotLimit_Usable = 0,
    eSlotLimit_Level = 1,
    eSlotLimit_Class = 2,
    eSlotLimit_LevelAndClass = 3,
    eSlotLimit_Locked = 4,
    eSlotLimit_NotUsable = 5,
    eSlotLimit_NotApplicable = 6,
    eSlotLimit_AllReserved = 7,
};

class VUserInterfaceSlot {
public:
    static constexpr unsigned kSlotShown = 0x1;
    static constexpr unsigned kSlotEmpty = 0x2;

    VUserInterfaceSlot() = default;
    VUserInterfaceSlot(const VUserInterfaceSlot&) = default;
    VUserInterfaceSlot& operator=(const VUserInterfaceSlot&) = default;
    virtual ~VUserInterfaceSlot() = default;

    // The four slot operations, in their order.
    virtual void Clear() { m_uSlotFlags |= kSlotEmpty; }
    virtual void SetLimitState(int state) { m_iLimitState = state; }
    // Puts the icon into the movie or takes it out.
    virtual void Show(bool show, int iconIndex, int extra) = 0;
    virtual int GetSlotValue() const { return -1; }

    void SetSlot(int listIndex, int slotIndex, int ownerIndex) {
        m_iListIndex = listIndex;
        m_iSlotIndex = slotIndex;
        m_iOwnerIndex = ownerIndex;
    }
    int GetListIndex() const { return m_iListIndex; }
    int GetSlotIndex() const { return m_iSlotIndex; }
    int GetOwnerIndex() const { return m_iOwnerIndex; }
    int GetLimitState() const { return m_iLimitState; }
    unsigned GetSlotFlags() const { return m_uSlotFlags; }
    bool IsSlotEmpty() const { return (m_uSlotFlags & kSlotEmpty) != 0; }
    bool IsSlotShown() const { return (m_uSlotFlags & kSlotShown) != 0; }

protected:
    // "DeleteIcon"(list, slot) on the icon manager, when it is bound.
    void _DeleteIcon() const;
    // "InsertIcon"(list, slot, bare icon name, 1) on the icon manager.
    void _InsertIcon(const std::wstring& iconName) const;
    // Sets or clears slot flag bit 0 and inserts or deletes the icon.
    void _ShowIconByName(bool show, const std::wstring* iconName);

    unsigned m_uSlotFlags = kSlotEmpty;
    int m_iListIndex = -1;
    int m_iSlotIndex = -1;
    int m_iOwnerIndex = -1;
    int m_iLimitState = 0;
};

// A skill: its tb_Skill and tb_Skill_Script rows.
class VUserInterfaceSkill : public VUserInterfaceSlot {
public:
    // The owner index becomes the slot index; the rows are looked up (null
    // without them) and the slot flags become 0.
    void Init(int listIndex, int slotIndex, std::uint32_t skillId);
    // The drag form of the windows: the owner index given; false without a
    // tb_Skill row.
    bool Set(int listIndex, int slotIndex, int ownerIndex, std::uint32_t skillId);
    void Show(bool show, int iconIndex, int extra) override;
    const TB_SKILL* GetSkillRow() const { return m_pSkill; }
    const TB_SKILL_SCRIPT* GetScriptRow() const { return m_pScript; }
    std::uint32_t GetSkillId() const;
    // The icon name without its extension (empty without a script row).
    const std::wstring& GetName() const;
    // "<icon>.png"; empty without a script row.
    VString GetIconPath() const;

private:
    VString m_strName;
    const TB_SKILL* m_pSkill = nullptr;
    const TB_SKILL_SCRIPT* m_pScript = nullptr;
};

// A gesture: its tb_Gesture row.
class VUserInterfaceSocial : public VUserInterfaceSlot {
public:
    void Init(int listIndex, int slotIndex, int ownerIndex, std::uint32_t gestureId);
    // Init, answering whether the gesture has its row.
    bool Set(int listIndex, int slotIndex, int ownerIndex, std::uint32_t gestureId);
    void Show(bool show, int iconIndex, int extra) override;
    const TB_GESTURE* GetGestureRow() const { return m_pGesture; }
    std::uint32_t GetGestureId() const;

private:
    VString m_strName;
    const TB_GESTURE* m_pGesture = nullptr;
    std::uint32_t m_uValue = 0;
};

// An akashic card: the card's item row and tb_Akashic_Records row, its card
// id (the card's item id, the key of tb_Akashic_Records), the progress value
// the server sent with it, its name and the equipped mark the card book
// draws. The positions map as: list index = owner dialog index (97 for the
// book), slot index = the card's list position, owner index = store index
// (the book index).
class VUserInterfaceCard : public VUserInterfaceSlot {
public:
    // Stores the positions and clears the slot flags; stops (false) at the
    // first missing row: no tb_Item row leaves both rows null, no card row
    // keeps the item row. The card name becomes the text of the card row.
    bool Init(int ownerIndex, int slotIndex, int storeIndex, std::uint32_t cardId, std::int32_t progress = 0);
    // show false: "DeleteIcon"(owner, slot) on the icon manager; show true:
    // "AkashicInit"(slot, "<icon>.png") on the movie value passed (none: only
    // the flag changes).
    void Show(bool show, int unused, VScaleformValue* movieValue);
    void Show(bool show, int iconIndex, int extra) override { Show(show, iconIndex, nullptr); (void)extra; }
    // The icon image by the account-age rule, with ".png"; empty without a
    // card row.
    VString GetIconPath() const;
    // -1 without a card row or for kind 0, else the kind's skill-type group.
    int GetCardTypeGroup() const;
    // 1 to 5 when the card is in that entry of the own card deck, else -1.
    int GetDeckPosition() const;

    // The engine unique id: the card id widened to 64 bits.
    void SetUniqueId(std::uint64_t id) { m_u64UniqueId = id; }
    std::uint64_t GetUniqueId() const { return m_u64UniqueId; }
    std::int32_t GetProgress() const { return m_iProgress; }
    std::uint32_t GetCardItemId() const { return m_uItemId; }
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_AKASHIC_RECORDS* GetCardRecord() const { return m_pRecord; }
    const VString& GetCardName() const { return m_strCardName; }
    bool IsEquipped() const { return m_bEquipped != 0; }
    void SetEquipped(bool equipped) { m_bEquipped = equipped ? 1 : 0; }

private:
    const TB_ITEM* m_pItem = nullptr;
    const TB_AKASHIC_RECORDS* m_pRecord = nullptr;
    std::uint32_t m_uItemId = 0;
    std::int32_t m_iProgress = 0;
    VString m_strCardName;
    std::uint8_t m_bEquipped = 0;
    std::uint64_t m_u64UniqueId = 0;
};

// Furniture held in the personal-room cube inventory.
class VUserInterfaceCubeEquip : public VUserInterfaceSlot {
public:
    VUserInterfaceCubeEquip() = default;
    VUserInterfaceCubeEquip(const VUserInterfaceCubeEquip&) = default;
    VUserInterfaceCubeEquip& operator=(const VUserInterfaceCubeEquip&) = default;
    // Logs the first missing row and stops there (the slot stays marked not
    // empty with the rows found so far); flags 0 when all three exist.
    void Init(int listIndex, int slotIndex, std::uint32_t serialLow, std::uint32_t serialHigh, std::uint32_t itemId);
    void Show(bool show, int iconIndex, int extra) override;
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_ITEM_SCRIPT* GetScriptRow() const { return m_pScript; }
    const TB_MYROOM_FURNITURE* GetFurnitureRow() const { return m_pFurniture; }
    std::int64_t GetSerial() const {
        return static_cast<std::int64_t>((static_cast<std::uint64_t>(m_uSerialHigh) << 32) | m_uSerialLow);
    }
    std::uint32_t GetItemId() const { return m_uItemId; }
    void* GetUserData() const { return m_pUserData; }

private:
    void* m_pUserData = nullptr;
    VString m_strName;
    const TB_ITEM* m_pItem = nullptr;
    const TB_ITEM_SCRIPT* m_pScript = nullptr;
    const TB_MYROOM_FURNITURE* m_pFurniture = nullptr;
    std::uint32_t m_uSerialLow = 0;
    std::uint32_t m_uSerialHigh = 0;
    std::uint32_t m_uItemId = 0;
};

// The item slot.
class VUserInterfaceItem : public VUserInterfaceSlot, public VRefCounter {
public:
    // The engine's type record of the item slot (the engine's typed-object
    // base), registered at load; the slot itself is a plain object here.
    static VType classVUserInterfaceItem;
    // Item flags.
    static constexpr unsigned kItemConstructed = 0x01;
    static constexpr unsigned kItemNew = 0x02;
    static constexpr unsigned kItemFaded = 0x04;
    static constexpr unsigned kItemLocked = 0x08;
    static constexpr unsigned kItemIconShown = 0x10;
    // Container kinds of the inventory's bags.
    static constexpr int kDefaultContainer = 19;

    VUserInterfaceItem() = default;
    // Copies everything; the reference count of the copy starts at 0.
    VUserInterfaceItem(const VUserInterfaceItem& other) = default;
    VUserInterfaceItem& operator=(const VUserInterfaceItem& other) = default;
    ~VUserInterfaceItem() override = default;

    // Fills the slot from an item record. An item or classify id without
    // its row is logged ("Wrong Item ID", "Wrong Item Classify ID") and
    // leaves the slot unfilled (false). With check, the limit state takes
    // the level and class rule; nothing is sent to the movie.
    bool Init(int listIndex, int slotIndex, int ownerIndex, const STItemInfo& record, int containerKind,
              bool checkLevelAndClass);
    // Re-places a filled slot: positions, not empty, not full, usable, no
    // reserved units, limit state 0.
    void SetSlotPosition(int listIndex, int slotIndex, int ownerIndex);
    // Empty: the rows dropped and the new-item mark cleared (no movie call).
    void Clear() override;
    // The slot-info object handed to the movie (see the source for its
    // members); the extra argument is not read.
    void Show(bool show, int iconIndex, int extra) override;
    // Stores the state and draws it ("SetLimitEffect").
    void SetLimitState(int state) override;
    void SendLimitEffect(int state) const;
    void SetCompareMark(int mark);
    int GetCompareMark() const { return m_iCompareMark; }

    // Cool-down display, in milliseconds of the engine timer.
    bool SlotCoolStart(float lengthMs, float elapsedMs, bool quiet);
    void SlotCoolReset();
    float GetCoolRemain() const;
    float GetCoolEnd() const { return m_fCoolEnd; }
    float GetCoolLength() const { return m_fCoolLength; }

    // The limit state of the current cursor or item-select mode.
    void UpdateSlotState(int mode, int param1, int param2);
    // The level and class rule alone (0 to 3).
    int GetLevelAndClassState() const;

    // Reserved units of the stack.
    void IncrementUseCount();
    void DecrementUseCount();
    void ResetUseCount();
    int GetUseCount() const { return m_iReserved; }
    bool IsFull() const { return m_bFull; }
    // Shown disabled while another window uses the item.
    bool IsDisabled() const { return m_bDisabled; }
    void SetDisabled(bool disabled) { m_bDisabled = disabled; }

    void SetDyeId(std::uint32_t dyeId) { m_Item.dyeId = dyeId; }
    // "<icon name n>.png" of the script row (0: the first of six); empty
    // without a script row or for an n outside 0 to 5.
    std::string GetIconPath(int iconIndex) const;
    // The time left before the item expires (empty when it does not apply).
    void GetRemainPeriodText(std::wstring& out, std::int64_t now) const;
    // Copies the item and its state; keeps this slot's positions, slot
    // flags, limit state, name, usable flag, compare mark, dye id and the
    // record's attack, defence and title values.
    void CopyFrom(const VUserInterfaceItem& other);
    // Takes the five option pairs of an item record.
    void CopyItemOptions(const STItemInfo& record) {
        for (int i = 0; i < STItemInfo::kOptions; ++i) m_Item.options[i] = record.options[i];
    }

    bool HasItemData() const { return m_pItem != nullptr && !IsSlotEmpty(); }
    std::uint32_t GetItemId() const { return m_pItem ? static_cast<std::uint32_t>(m_Item.itemId) : 0; }
    int GetCount() const { return m_Item.count; }
    const TB_ITEM* GetItemRow() const { return m_pItem; }
    const TB_ITEM_CLASSIFY* GetClassifyRow() const { return m_pClassify; }
    const TB_ITEM_SCRIPT* GetScriptRow() const { return m_pScript; }
    const STItemInfo& GetItemData() const { return m_Item; }
    STItemInfo& GetItemData() { return m_Item; }
    int GetContainerKind() const { return m_iContainer; }
    int GetBag() const { return m_iContainer; }
    unsigned GetItemFlags() const { return m_uItemFlags; }
    void SetItemFlag(unsigned flag, bool on) { m_uItemFlags = on ? (m_uItemFlags | flag) : (m_uItemFlags & ~flag); }
    bool IsUsable() const { return m_bUsable; }
    void SetUsable(bool usable) { m_bUsable = usable; }
    void* GetUserData() const { return m_pUserData; }
    void SetUserData(void* data) { m_pUserData = data; }
    const VString& GetName() const { return m_strName; }
    void SetName(const VString& name) { m_strName = name; }

    // The other player's window: the widget drawn in its own place (item
    // flag bit 0; a covered part clears it) and the part already taken by
    // the preview.
    std::uint8_t GetShown() const { return (m_uItemFlags & kItemConstructed) ? 1 : 0; }
    void SetShown(std::uint8_t shown) { SetItemFlag(kItemConstructed, shown != 0); }
    std::uint8_t GetPreviewUsed() const { return m_uPreviewUsed; }
    void SetPreviewUsed(std::uint8_t used) { m_uPreviewUsed = used; }

private:
    bool _CursorRuleFails(int cursor, int mode, int param2, int& state) const;
    bool _ModeRuleHolds(int mode, int param1) const;

    void* m_pUserData = nullptr;
    VString m_strName;
    unsigned m_uItemFlags = kItemConstructed;
    const TB_ITEM* m_pItem = nullptr;
    const TB_ITEM_CLASSIFY* m_pClassify = nullptr;
    const TB_ITEM_SCRIPT* m_pScript = nullptr;
    STItemInfo m_Item;
    int m_iContainer = kDefaultContainer;
    float m_fCoolEnd = 0.0f;
    float m_fCoolLength = 0.0f;
    bool m_bFull = false;
    int m_iReserved = 0;
    bool m_bUsable = true;
    int m_iCompareMark = 0;
    std::uint8_t m_uPreviewUsed = 0;
    bool m_bDisabled = false;
};

// The item position key of the item requests: bag position << 16 | bag type.
namespace ItemSlotKey {
inline std::uint32_t Of(int bagType, int position) {
    return (static_cast<std::uint32_t>(position & 0xFFFF) << 16) | static_cast<std::uint32_t>(bagType & 0xFFFF);
}
}  // namespace ItemSlotKey
