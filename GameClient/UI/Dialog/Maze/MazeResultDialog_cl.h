#pragma once
// The maze result window (in-game window 12): the window that closes a maze
// run. The play scene hands it the run's reward record, the party's and the
// force's rank rows and the maze it was; opening shows the titles by maze
// kind, the paid offers, the clear time, score and grade, and the ranked
// party and force. The two paid offers are bought with key items; while a
// purchase is pending no other is sent, and the answer shows the reward of
// the offer bought. While it is up the result has the screen: the talk,
// quest alarm, chat, party and force windows close and the minimap and the
// HUD hide; closing brings them back and stops the result's sound.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "Network/Records/MazeResultRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

class MazeResultDialog_cl : public InGameWindow_cl<MazeResultDialog_cl, 12> {
public:
    static constexpr const char* kClassName = "MazeResultDialog_cl";
    static constexpr const char* kMovieKey = "MazeResultThis";
    static constexpr int kPartyRankSlots = 4;
    static constexpr int kForceRankSlots = 8;
    static std::span<const UICallbackEntry> CallbackTable();

    MazeResultDialog_cl();
    void Create() override;
    void Open(void* openData) override;
    bool IsResultShown() const { return m_bResultShown; }
    // Esc closes the result once the movie's close button has faded in
    // ("closeBox.alpha" at least 0.9); taken whenever the window is up.
    bool OnEscKey() override { return OnEscapeEvent(); }
    bool OnEscapeEvent();

    void SetPendingFeralogueId(std::uint32_t id) { m_dwPendingFeralogueId = id; }
    std::uint32_t GetPendingFeralogueId() const { return m_dwPendingFeralogueId; }

    // ---- The run's result (filled by the maze-end messages)
    // One rank row of the party or the force.
    struct RankRow {
        int grade = 0;
        std::uint32_t objectId = 0;
        std::uint32_t score = 0;
        int rank = -1;  // -1 until sorted
        int characterClass = 0;
        int portrait = 0;
        std::uint32_t photoItemId = 0;
        std::wstring name;
    };
    void SetPortalKey(std::uint32_t key) { m_dwPortalKey = key; }
    std::uint32_t GetPortalKey() const { return m_dwPortalKey; }
    void SetMazeId(std::uint32_t mazeId) { m_dwMazeId = mazeId; }
    std::uint32_t GetMazeId() const { return m_dwMazeId; }
    // The reward record with the clear time split and the difficulty label;
    // nothing for a null record.
    void SetResultData(const STMazeReward* reward, int hours, int minutes, int seconds, int tenths,
                       const std::wstring& label);
    const STMazeReward& GetReward() const { return m_Reward; }
    const std::wstring& GetDifficultyLabel() const { return m_strLabel; }
    std::array<int, 4> GetClearTimeParts() const { return {m_iHours, m_iMinutes, m_iSeconds, m_iTenths}; }
    // Stores a party row in slot `index` (0 to 3; others are ignored).
    void AddPartyRankRow(int index, const std::wstring& name, int grade, std::uint32_t objectId,
                         std::uint32_t score, int characterClass, int portrait, std::uint32_t photoItemId);
    void SetPartyRankCount(int count) { m_iPartyCount = count; }
    int GetPartyRankCount() const { return m_iPartyCount; }
    const RankRow& GetPartyRankRow(int i) const { return m_PartyRows[static_cast<std::size_t>(i)]; }
    // Ranks the unranked rows by score, ties in arrival order; an open
    // window shows them.
    void SortPartyRank();
    void ShowPartyRank();
    // The force's rows (slots 0 to 7), the same way; they are shown with the
    // party's movie calls and not while the own player id is unset.
    void ClearForceRank() { m_iForceCount = 0; }
    void AddForceRankRow(int index, const std::wstring& name, int grade, std::uint32_t objectId,
                         std::uint32_t score, int characterClass, int portrait, std::uint32_t photoItemId);
    int GetForceRankCount() const { return m_iForceCount; }
    const RankRow& GetForceRankRow(int i) const { return m_ForceRows[static_cast<std::size_t>(i)]; }
    void SortForceRank();
    void ShowForceRank();

    // ---- Offers
    bool IsOfferABuyable() const { return m_bOfferABuyable; }
    bool IsOfferBBuyable() const { return m_bOfferBBuyable; }
    bool IsPurchasePending() const { return m_bPurchasePending; }
    // The error reply of a purchase clears it.
    void SetPurchasePending(bool pending) { m_bPurchasePending = pending; }
    // The server's answer to a purchase: result 1 shows the bought reward.
    void OnRewardItem(std::uint8_t result, std::uint8_t second);
    ScaleformListenerResult_t* OnClickBuyItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickClose(VOnExternalInterfaceCall* call);
    // The movie's gold effect starts: nothing to do.
    ScaleformListenerResult_t* OnResultGoldEffectStart(VOnExternalInterfaceCall* call);
    // The box's item is revealed: its sound.
    ScaleformListenerResult_t* OnShowHiddenBoxItem(VOnExternalInterfaceCall* call);

    // ---- Closing
    // The player closes the result: the maze script's "OnMazeResultEnd" runs.
    void CloseMazeResultUI();
    // The panel closes everything: no script, the scene's state untouched.
    void SetResultDelete();

    // ---- Share points of the maze (before and after the result)
    void SetSharePoints(int before, int after);
    int GetSharePointsBefore() const { return m_iSharePointsBefore; }
    int GetSharePointsAfter() const { return m_iSharePointsAfter; }

    // The clear-time text: text 472 with hours, minutes, seconds, tenths
    // when there are hours, else text 473 with minutes, seconds, tenths.
    static std::wstring ClearTimeText(int hours, int minutes, int seconds, int tenths);

private:
    void _SetTitleTexts();
    void _ShowResultInfo();
    void _ShowCondition();
    void _ShowRandomBonusList();
    void _ShowHiddenQuestItem();
    void _PrepareResultScreen();
    void _ToggleResultUI(bool show);
    void _HideResult();
    void _ResetResultData();
    int _CurrentMazeKind() const;
    // One table's steps: a row stored unranked, the ranking, the movie calls.
    static void _StoreRankRow(std::span<RankRow> rows, int& count, int index, RankRow row);
    static void _RankRows(std::span<RankRow> rows, int count);
    void _ShowRankRows(std::span<const RankRow> rows, int count);
    bool _HasBonusItem() const;

    STMazeReward m_Reward;
    std::wstring m_strLabel;
    int m_iHours = 0, m_iMinutes = 0, m_iSeconds = 0, m_iTenths = 0;
    std::uint32_t m_dwPortalKey = 0;
    std::uint32_t m_dwMazeId = 0;
    std::uint32_t m_dwPendingFeralogueId = 0;
    std::array<bool, 4> m_BonusMarks{};
    bool m_bOfferABuyable = false;
    bool m_bOfferBBuyable = false;
    bool m_bPurchasePending = false;
    // The offer of the pending purchase: 0 offer A, 1 offer B.
    int m_iBoughtOffer = 0;
    bool m_bResultShown = false;
    int m_iPartyCount = 0;
    std::array<RankRow, kPartyRankSlots> m_PartyRows;
    int m_iForceCount = 0;
    std::array<RankRow, kForceRankSlots> m_ForceRows;
    int m_iSharePointsBefore = 0;
    int m_iSharePointsAfter = 0;
};
