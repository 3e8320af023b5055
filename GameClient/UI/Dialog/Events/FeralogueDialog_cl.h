#pragma once
// The Feralogue collection window (in-game window 34): every entry of the
// Feralogue table, which of them the player holds, the selected entry's
// description, objects and rewards, the reward claim and the memorial talks.
// The progress belongs to CFeralogueMgr; the window only reads it. Every
// movie call goes to the root value "FeralogueDialog" and is skipped while
// it is unbound.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

struct TB_FERALOGUE;
struct TB_ITEM;

class FeralogueDialog_cl : public InGameWindow_cl<FeralogueDialog_cl, 34> {
public:
    static constexpr const char* kClassName = "FeralogueDialog_cl";
    static constexpr const char* kValueName = "FeralogueDialog";
    static constexpr int kNoRoomBox = 702;
    static constexpr std::uint32_t kMemorialInMazeText = 49114;
    static constexpr int kRewardSlots = 2;

    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;

    // Rebuilds the list from the table; selects the first row when nothing
    // is selected, and redraws the selected entry.
    void RefreshList();
    // "ClearDialog".
    void ClearDialog();
    void SetObjectDesc(int objectId);
    void ClearObjectDesc();
    void RefreshReward();
    // The claim: room for the rewards checked bag by bag, then (33, 5).
    // False when nothing was sent.
    bool ClaimReward();
    // Kind 1: the entry's memorial speech; kind 0: the memorial of the
    // selected entry's object of that id. Not inside a maze.
    void ReadMemorial(int kind, std::uint32_t id);

    int GetSelectedId() const { return m_nSelectedId; }

    ScaleformListenerResult_t* onClickFeralogueList(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectFeralogueObject(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMouseOverReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onMouseOutReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickReadMemorial(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickReadMemorialObject(VOnExternalInterfaceCall* call);

    // The item a reward position gives the local player: kind 1 the item
    // itself, kind 2 the item of the player's class (1 to 9) in its
    // tb_Quest_Reward row; null otherwise.
    static const TB_ITEM* RewardItem(const TB_FERALOGUE& row, int position);

private:
    void _SetFeralogueDesc(int id);
    void _SetStaticText();

    int m_nSelectedId = 0;
};
