#pragma once
// The quest accept popup (in-game window 101): using a quest scroll from the
// inventory shows the quest the scroll would start (its type, title and
// texts, its title rewards and amounts, up to five reward items). Confirming
// uses the item (the server then gives the quest); closing forgets it. While
// the popup shows an item, the item's inventory slot carries the in-use
// mark.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;
class InventoryDialog_cl;
struct TB_ITEM;
struct TB_QUEST_EPISODE;

class QuestAcceptDialog_cl : public InGameWindow_cl<QuestAcceptDialog_cl, 101> {
public:
    static constexpr const char* kClassName = "QuestAcceptDialog_cl";
    static constexpr const char* kUIName = "QuestAcceptDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    // A quest scroll: classify kind 120, use type 22 and an episode id
    // above 0 (the episode's row is checked where the quest is shown).
    static bool IsQuestItem(const TB_ITEM& item);

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void OnUnload() override;
    // The reserved opening ran: the movie is ready, the remembered item is
    // shown.
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    // Clears the shown item's in-use mark and forgets it.
    void Close() override;

    // Remembers the item to show; a previously remembered item's slot loses
    // its in-use mark.
    void SetQuestItem(std::uint64_t serial);
    std::uint64_t GetQuestItemSerial() const { return m_nQuestItemSerial; }
    bool IsMovieReady() const { return m_bMovieReady; }
    // Fills the popup from the remembered item: "SetQuestInfo",
    // "SetQuestBasicRewardInfo" and "SetQuestRewardItemInfo".
    void RefreshQuestInfo();
    // The confirm: the item use (8, 17) of the shown item with flag 1, then
    // the popup closes. Nothing while no quest item is shown.
    void ConfirmQuestItem();

    // Movie events.
    ScaleformListenerResult_t* OnOverQuestAcceptItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOutQuestAcceptItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickQuestAcceptConfirm(VOnExternalInterfaceCall* call);

private:
    // The remembered item as a quest item: its slot, its row and its
    // episode's row; false when any is missing.
    struct QuestItemView;
    bool _FindQuestItem(QuestItemView& out) const;
    InventoryDialog_cl* _Inventory() const;
    // The remembered item's slot loses its in-use mark.
    void _ReleaseItemMark();

    InGamePanel_cl* m_pOwnerPanel = nullptr;
    bool m_bMovieReady = false;
    std::uint64_t m_nQuestItemSerial = 0;
};
