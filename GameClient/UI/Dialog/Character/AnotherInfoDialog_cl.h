#pragma once
// The other player's information window (in-game window 42, movie
// "characterinfo", unloaded on every close): another character's profile,
// its worn equipment, costume and appearance items with their brooches, and
// two status pages, all from the character record the server answers with.
// The window sends no request: whatever opens it primes it with what it
// already knows (SetFromPlayer, SetFromFriend) and sends the request; the
// two answer handlers fill it (SetFromRecord or SetFriendInfo, then
// SetCharacterInfo). A fill needs the movie: an answer that arrives before
// the movie is loaded is kept and the reserved toggle finishes the fill.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Manager/CMySocketManager.h"
#include "Network/Records/ProgressRecords.h"
#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/VUserInterfaceSlot.h"

class CPlayer;
class MoverPreviewComponent;

class AnotherInfoDialog_cl : public InGameWindow_cl<AnotherInfoDialog_cl, 42>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "AnotherInfoDialog_cl";
    static constexpr const char* kValueName = "AnotherInfoDialog";
    static constexpr int kNoClass = -1;
    static constexpr int kNameLimit = 511;
    static constexpr int kProgressCategories = 7;
    // The slot arrays: equipment, one not used here, costume, appearance.
    static constexpr int kArrays = 4;
    static constexpr int kArraySizes[kArrays] = {20, 0, 14, 14};
    static constexpr int kCoveredLimitState = 5;
    using SlotArray = std::vector<VUserInterfaceItem>;
    using ItemSockets = CMySocketManager::ItemSockets;

    AnotherInfoDialog_cl();
    ~AnotherInfoDialog_cl() override;
    static std::span<const UICallbackEntry> CallbackTable();

    // ---- Priming and filling
    // Empties the profile, the slot arrays and the maps; the echelon and
    // the unread word keep their values.
    void Reset();
    // From the player object in the registry (no player: nothing owed).
    void SetFromPlayer(std::uint32_t objectId);
    // From a friend entry: a name and a class other than -1 owe a fill.
    void SetFromFriend(const std::wstring& name, int classId, std::uint8_t portraitFlag);
    // From the server's record: owes a fill.
    void SetFromRecord(const STOtherCharacterInfo& record);
    // The friend answer's level and titles; a known class and a level above
    // 0 owe a fill.
    void SetFriendInfo(int level, std::uint32_t title1, std::uint32_t title2);
    // The seven game-progress values, then their emblems on the movie.
    void SetProfileGameProgressIcon(std::span<const std::int16_t> values);
    // Keeps the record; fills the movie when a fill is owed and the movie is
    // loaded (else the reserved toggle finishes it).
    void SetCharacterInfo(const STOtherCharacterInfo& record);
    // The answer's trailing list: taken and not used.
    void SetTrailingList(std::span<const STUserStatistic> list) { (void)list; }

    // ---- The dialog's operations
    // Also listens to the mouse buttons (the preview's drag).
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void Open(void* openData) override;
    void Close() override;
    void OnUnload() override;
    void ProcessToggleReservation() override;
    bool OnOverSlot(int slot) override;
    bool OnOutSlot(int slot) override;

    // ---- The slots (also read by the item tooltip and the equipment window)
    // Bag 0 -> costume array, 1 -> equipment, 3 -> appearance; else null.
    const SlotArray* GetSlotArray(int bag) const;
    const SlotArray& GetArray(int index) const { return m_Slots[static_cast<std::size_t>(index)]; }
    const ItemSockets* FindItemSockets(std::int64_t serial) const;
    const STItemBroachInfo* FindItemBrooches(std::int64_t serial) const;
    // "SetBroochSetEffectText"(movie slot, text) on the window's movie.
    void SetBroochSetEffectText(int movieSlot, const std::wstring& text);
    // A brooch's grade for the slot widget and brooch index (0..14): 0 for
    // a closed socket, the brooch row's grade, 1 for an open socket without
    // a known brooch.
    static int GetBroochGrade(const VUserInterfaceItem& widget, const STItemBroachInfo* record, int index);

    // ---- The status pages' sources
    // Shown (second) and reference (first) stat lists by stat id.
    using StatMap = std::map<std::uint16_t, float>;
    using OptionEffects = std::map<std::uint16_t, std::vector<float>>;
    static constexpr int kExtraValues = 255;
    const StatMap& GetShownStats() const { return m_Shown; }
    const StatMap& GetReferenceStats() const { return m_Reference; }
    // The nudged shown value of a stat, 0 when absent.
    float GetShownStat(int id) const;
    // True when both lists hold the stat; the values as they are.
    bool GetStatPair(int id, float& reference, float& shown) const;
    // The extra values from the record (nudged when asked).
    void FillExtraValues(bool nudge);
    float GetExtraValue(int index) const {
        return index >= 0 && index < kExtraValues ? m_Extra[static_cast<std::size_t>(index)] : 0.0f;
    }
    // Option effects of the shown equipment, costume brooches, sets and
    // the two stat titles, under one add rule.
    void CollectOptionEffects(OptionEffects& out) const;
    static void AddOptionEffect(OptionEffects& out, std::uint32_t optionId, float value);
    void SetStatusPage();
    void SetSubStatusPage();

    // ---- The character preview
    static constexpr int kNoPreviewClass = 10;
    static constexpr std::uint32_t kPreviewObjectBase = 11271936;
    static constexpr float kDragStep = 18.0f;
    static constexpr float kAnchorHeight = 500.0f;
    // What goes on the model per equipment slot: the item's type, id, dye.
    struct PreviewItem {
        int type = 0;
        std::uint32_t itemId = 0;
        std::uint32_t dyeId = 0;
        bool operator==(const PreviewItem&) const = default;
    };
    void RegisterPreviewBitmap();
    void OpenPreview();
    void ClosePreview();
    void ReleasePreview();
    void RestorePreview();
    CPlayer* GetPreviewPlayer() const;
    void BuildPreviewEquipment();
    void RefreshPreviewEquipment();
    void ApplyPreviewCustomization();
    void SetCostumeGestureIcon();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    const std::map<int, PreviewItem>& GetPreviewSet() const { return m_PreviewSet; }
    MoverPreviewComponent* GetPreviewComponent() const { return m_pPreview.get(); }
    bool IsDragging() const { return m_bDragging; }

    // ---- What tests and neighbours read
    int GetClassId() const { return m_iClassId; }
    int GetLevel() const { return m_iLevel; }
    std::uint8_t GetEchelon() const { return m_uEchelon; }
    std::uint32_t GetUnreadWord() const { return m_uUnreadWord; }
    const std::wstring& GetName() const { return m_Name; }
    bool IsFillPending() const { return m_bFillPending; }
    std::uint32_t GetTitle(int i) const { return i == 0 ? m_uTitleId1 : m_uTitleId2; }
    std::uint8_t GetPvpGrade() const { return m_uPvpGrade; }
    std::uint32_t GetPvpPoints() const { return m_uPvpPoints; }
    const STOtherCharacterInfo& GetRecord() const { return m_Record; }
    const std::array<std::uint16_t, kProgressCategories>& GetProgress() const { return m_Progress; }
    std::size_t GetSocketMapSize() const { return m_Sockets.size(); }
    std::size_t GetBroochMapSize() const { return m_Brooches.size(); }

private:
    // Movie callbacks.
    ScaleformListenerResult_t* OnAnotherEmblemOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnAnotherEmblemOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverStatus(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverEchelon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutStatus(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverPreviewArea(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* IgnoreTabChange(VOnExternalInterfaceCall* call);

    void _ResetSlots();
    void _Fill();
    void _SetProfile();
    void _ShowEmblems();
    void SetLimitEffects(std::uint32_t flags);
    void _PlaceItems();
    void SetBroochInfo();
    bool SetBroochSlots(int array);
    bool _TakeToolTip();
    void _BuildStatMaps();
    void _CollectBroochOptions(const VUserInterfaceItem& widget, OptionEffects& out) const;

    int m_iClassId = kNoClass;
    int m_iLevel = 0;
    std::uint8_t m_uEchelon = 0;
    std::uint8_t m_uPortraitFlag = 0;
    std::uint32_t m_uPhotoId = 0;
    std::uint32_t m_uRankingPoints = 0;
    std::uint32_t m_uUnreadWord = 0;
    std::uint32_t m_uTitleId1 = 0;
    std::uint32_t m_uTitleId2 = 0;
    std::wstring m_Name;
    std::uint8_t m_uPvpGrade = 0;
    std::uint32_t m_uPvpPoints = 0;
    bool m_bFillPending = false;
    std::array<SlotArray, kArrays> m_Slots;
    std::array<std::uint16_t, kProgressCategories> m_Progress{};
    STOtherCharacterInfo m_Record;
    std::map<std::int64_t, ItemSockets> m_Sockets;
    std::map<std::int64_t, STItemBroachInfo> m_Brooches;
    StatMap m_Shown;
    StatMap m_Reference;
    std::array<float, kExtraValues> m_Extra{};
    bool m_bPointerOverPreview = false;

    CPlayer* _CreatePreviewPlayer();
    void _SetPreviewEquipSlot(const PreviewItem* item, int slot);
    void _DropPreviewComponent();
    std::unique_ptr<MoverPreviewComponent> m_pPreview;
    int m_iPreviewClass = kNoPreviewClass;
    std::map<int, std::uint32_t> m_PreviewObjectIds;
    std::map<int, PreviewItem> m_PreviewSet;
    bool m_bPreviewWasOpen = false;
    bool m_bDragging = false;
    bool m_bMouseRegistered = false;
    float m_fLastPointerX = 0.0f;
    float m_fLastPointerY = 0.0f;
};
