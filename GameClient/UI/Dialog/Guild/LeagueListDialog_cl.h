#pragma once
// The guild list window (in-game window 56, movie "leagueranking", the list
// part bound as "LeagueList"): the guilds of the last list or search answer
// in CLeagueManager, the list kind and search kind dropdowns, a guild's
// information (window 57) and applications. It keeps no guild data; the list
// and search answers clear requestPending and rebuild the rows while it is
// open.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class LeagueListDialog_cl : public InGameWindow_cl<LeagueListDialog_cl, 56> {
public:
    static constexpr const char* kClassName = "LeagueListDialog_cl";
    static constexpr const char* kValueName = "LeagueListDialog";
    static constexpr const char* kListValue = "LeagueList";
    static constexpr int kInfoWindow = 57;
    static constexpr std::size_t kInputUnits = 127;
    static constexpr std::uint32_t kMembersText = 49970;
    static constexpr int kApplyRefusedBox = 21024;
    static constexpr int kGuildFullBox = 21022;
    static constexpr int kApplyConfirmBox = 21023;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    // Marks the NPC (function 56), clears requestPending, makes unset kinds
    // 0 and rebuilds the rows.
    void Open(void* openData) override;
    // Closes window 57 when open and clears the NPC's in-use mark.
    void Close() override;

    // The rows from the league list by the list kind: 0 the store's order, 1
    // by level from highest (stable), any other kind none.
    void RefreshList();
    void InitWindowTexts();
    void InitListTexts();

    // --- State the answers and the NPC function use.
    bool IsRequestPending() const { return m_bRequestPending; }
    void SetRequestPending(bool pending) { m_bRequestPending = pending; }
    std::uint32_t GetNpcId() const { return m_dwNpcId; }
    void SetNpcId(std::uint32_t npcId) { m_dwNpcId = npcId; }
    int GetListKind() const { return m_iListKind; }
    int GetSearchKind() const { return m_iSearchKind; }

    // --- What the movie's controls do (also the callbacks' work).
    void OnReset();
    void OnSearch(const std::wstring& text);
    void OnListKind(int selection);
    void OnSearchKind(int selection);
    void OnInformation(std::uint32_t leagueId);
    void OnApply(std::uint32_t leagueId);

protected:
    ScaleformListenerResult_t* onClickLeagueRankingResetBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueRankingSearchBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueRankingSearchDropdownMenuChange0(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueRankingSearchDropdownMenuChange1(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueRankingListinfoClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onLeagueRankingListSupportClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onIgnored(VOnExternalInterfaceCall* call);

private:
    std::uint32_t m_dwNpcId = 0;
    int m_iListKind = -1;
    int m_iSearchKind = -1;
    bool m_bRequestPending = false;
};
