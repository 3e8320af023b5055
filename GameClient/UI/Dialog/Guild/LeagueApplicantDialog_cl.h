#pragma once
// The guild applicants window (in-game window 58, movie "leaguesupport"):
// one row per application of CLeagueManager's applicant map, in ascending
// character id, with the time left before it lapses, and per row the accept,
// reject and character-information buttons. Accepting and rejecting ask
// first; while a request of this window waits for its answer
// (requestPending) the buttons do nothing. The play scene clears the flag
// when the answer or the server's error reply arrives, and Open clears it.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class InGamePanel_cl;

class LeagueApplicantDialog_cl : public InGameWindow_cl<LeagueApplicantDialog_cl, 58> {
public:
    static constexpr const char* kClassName = "LeagueApplicantDialog_cl";
    static constexpr const char* kValueName = "LeagueApplicantDialog";
    static constexpr int kGuildFullBox = 21022;
    static constexpr int kAcceptConfirmBox = 21026;
    static constexpr int kRejectConfirmBox = 21028;
    static constexpr int kInfoWindowIndex = 42;
    static constexpr std::uint32_t kDaysLeftText = 28193;
    static constexpr std::uint32_t kHoursLeftText = 28194;
    static constexpr std::uint32_t kMinutesLeftText = 28195;
    static std::span<const UICallbackEntry> CallbackTable();

    // Keeps the owning panel.
    void Create() override;
    void OnUnload() override;
    // Texts once per movie load, requestPending cleared, the rows, the sound.
    void Open(void* openData) override;
    void Close() override;

    void InitTexts();
    // "SetListClear", then one "SetList" per applicant with a record.
    void RefreshList();
    // The time left of an application made at that server time: days, else
    // hours, else minutes (0 shown as 1); empty without a server time.
    static std::wstring FormatRemainTime(std::int64_t applicationTime);

    // What the buttons do (also the callbacks' work).
    void OnAccept(std::uint32_t characterId);
    void OnReject(std::uint32_t characterId);
    void OnInformation(std::uint32_t characterId);

    // The panel that owns the window (null before the panel holds it).
    InGamePanel_cl* GetOwnerPanel() const;
    bool IsRequestPending() const { return m_bRequestPending; }
    void SetRequestPending(bool pending) { m_bRequestPending = pending; }
    const std::wstring& GetRequestedName() const { return m_sRequestedName; }

protected:
    ScaleformListenerResult_t* onClickLeagueSupportConfirmBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueSupportCancelBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueSupportInfoBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onIgnored(VOnExternalInterfaceCall* call);

private:
    InGamePanel_cl* m_pOwnerPanel = nullptr;
    bool m_bRequestPending = false;
    std::wstring m_sRequestedName;
};

