#pragma once
// The guild window object the in-game panel creates under index 55: the
// guild window with its skill pages, its emblem page and the servicing of
// its pending refresh bits. While the window is open each frame redraws, in
// this order, what the set bits name, each routine clearing its own bit
// first:
//
//   0x01 the experience bar and the name       RefreshLeagueExp
//   0x02 the information page, when shown      RefreshInfoPageIfShown
//   0x04 the level, then the skill points      RefreshLeagueLevel, RefreshSkillPoints
//   0x08 the emblem                            SetLeagueEmblem
//   0x10 the popup's and the window's skills   InitMasterPopupSkillInfo, InitLeagueSkillInfo,
//                                              RefreshSkillPoints
//   0x20 the history list                      UpdateHistoryList
//
// Bits raised while it is closed wait for its first open frame. The emblem
// (the league's card) is a tb_League_Mark symbol id in its low 16 bits and a
// background id in its high 16 bits.
#include <cstdint>
#include <span>

#include "UI/Dialog/Guild/LeagueInfoDialog_cl.h"

class LeagueInfoDialogEx_cl : public LeagueInfoDialog_cl {
public:
    static constexpr const char* kClassName = "LeagueInfoDialogEx_cl";
    // The base's 33 rows, then the seven of the skill and emblem pages.
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }

    static constexpr std::uint32_t kRefreshExp = 0x01;
    static constexpr std::uint32_t kRefreshInfo = 0x02;
    static constexpr std::uint32_t kRefreshLevel = 0x04;
    static constexpr std::uint32_t kRefreshEmblem = 0x08;
    static constexpr std::uint32_t kRefreshSkills = 0x10;
    static constexpr std::uint32_t kRefreshHistory = 0x20;

    // Message boxes of the skill pages.
    static constexpr int kNoPointsBox = 57048;
    static constexpr int kNoFundBox = 21049;
    static constexpr int kLearnFirstBox = 21047;
    static constexpr int kLearnNextBox = 21048;
    static constexpr int kResetConfirmBox = 28743;
    static constexpr int kResetNoFundBox = 28742;
    static constexpr std::uint32_t kResetCostRow = 21201;  // tb_Common
    // Message boxes of the emblem page.
    static constexpr int kNoEmblemChoiceBox = 21060;
    static constexpr int kNoEmblemItemBox = 21046;
    static constexpr int kSameEmblemBox = 21061;
    static constexpr int kChangeEmblemBox = 21045;
    static constexpr int kFirstEmblemBox = 21059;
    static constexpr int kEmblemItemKind = 98;
    static constexpr std::uint32_t kEmblemSkillSlot = 2;

    void Open(void* openData) override;
    void Update(float seconds) override;
    // The popup's skill and emblem boxes, filled when it opens.
    void RefreshMasterPopupPages() override;

    // A level-up stored by its answer: bit 0x04, the chat lines, the guild
    // inventory's capacity, bit 0x01 and, open, the information page.
    void OnLeagueLevelUp();
    // A card change of the own league: the count of emblem-change items.
    void OnLeagueCardChanged();

    // --- The refresh routines (each clears its bit first).
    void RefreshLeagueExp();
    void RefreshInfoPageIfShown();
    void RefreshLeagueLevel();
    void UpdateHistoryList();
    void SetLeagueEmblem();
    void InitLeagueSkillInfo();
    // The popup's two skill lists (leaves the bits alone).
    void InitMasterPopupSkillInfo();
    void RefreshSkillPoints();

    // --- Texts and the emblem page.
    void SetLeagueMasterPopupSkillText();
    void SetLeagueMasterPopupEmblemText();
    void InitEmblemLists();
    void SetLeagueEmblemChangeValue();

    std::uint32_t GetSelectedSymbol() const { return m_dwSelectedSymbol; }
    std::uint32_t GetSelectedBackground() const { return m_dwSelectedBackground; }

protected:
    ScaleformListenerResult_t* onClickAddLeagueSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueMasterEmblemBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectEmblemSymbol(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onSelectEmblemBackground(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverLeagueSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutLeagueSkill(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickResetLeagueSkill(VOnExternalInterfaceCall* call);

private:
    std::uint32_t m_dwSelectedSymbol = 0;
    std::uint32_t m_dwSelectedBackground = 0;
};
