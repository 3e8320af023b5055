#pragma once
// The guild master hand-over window (in-game window 77, movie
// "leagueentrust"): the master picks the member who is to receive the role.
// The list shows every other member (the master only gets candidates); the
// choice goes to the guild management window (37) in mode 3, which asks for
// the confirmation and sends the request. This window sends nothing.
#include <cstdint>
#include <span>

#include "UI/Framework/InGameWindow_cl.h"

class LeagueEntrustDialog_cl : public InGameWindow_cl<LeagueEntrustDialog_cl, 77> {
public:
    static constexpr const char* kClassName = "LeagueEntrustDialog_cl";
    static constexpr const char* kValueName = "LeagueEntrustDialog";
    // Movie texts are read up to this many UTF-16 units; a longer name than a
    // member's matches none.
    static constexpr std::size_t kInputUnits = 127;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    // Texts once per movie load (only once they went out), the NPC of the
    // open data marked as using window 77, the candidates, the sound.
    void Open(void* openData) override;
    // The NPC's in-use mark cleared; no NPC any more.
    void Close() override;

    void SetText();
    // A fresh candidate list for the movie's "MemberList".
    void RefreshMemberList();
    // The chosen member (the first of that exact name, lowest id) to window
    // 37 in mode 3; an open window 37 is closed first, so that it opens on
    // the hand-over page.
    void ConfirmMember(const std::wstring& name);

    std::uint32_t GetNpcId() const { return m_dwNpcId; }

protected:
    ScaleformListenerResult_t* onClickLeagueEntrustConfirm(VOnExternalInterfaceCall* call);

private:
    std::uint32_t m_dwNpcId = 0;
};
