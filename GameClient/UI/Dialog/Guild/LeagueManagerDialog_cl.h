#pragma once
// The guild management window (in-game window 37, movie "leaguemanagement"):
// a wizard of numbered pages for founding a guild (mode 1, pages 0-2),
// dissolving the own guild (mode 2, pages 3-6) and handing the master's rank
// to a member (mode 3, page 8; page 7 only through button 6). The opener
// sets the mode, then toggles the window (an NPC's guild function passes the
// NPC as the open data). The window decides the page, checks the typed guild
// name and sends the requests; the guild itself is read from CLeagueManager.
//
// Everything the window shows goes to the root value "LeagueManagerDialog"
// and is skipped while that value is not bound.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class LeagueManagerDialog_cl : public InGameWindow_cl<LeagueManagerDialog_cl, 37>, public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "LeagueManagerDialog_cl";
    static constexpr const char* kValueName = "LeagueManagerDialog";
    static constexpr const char* kPadGroup = "LeagueManager";
    static std::span<const UICallbackEntry> CallbackTable();

    enum EMode { eMode_None = 0, eMode_Found = 1, eMode_Dissolve = 2, eMode_Entrust = 3 };
    // The longest guild name, in UTF-16 units; movie texts are read up to
    // kInputUnits.
    static constexpr std::size_t kNameUnits = 8;
    static constexpr std::size_t kInputUnits = 127;
    // Messages.
    static constexpr int kNameEmptyBox = 21039;
    static constexpr int kNameTooLongBox = 21038;
    static constexpr int kNameNotCheckedBox = 21037;
    static constexpr int kMembersLeftBox = 21007;
    static constexpr int kDissolveNameBox = 21008;
    // Titles.
    static constexpr std::uint32_t kFoundTitle = 28000;
    static constexpr std::uint32_t kDissolveTitle = 28025;
    static constexpr std::uint32_t kEntrustTitle = 28045;
    static constexpr std::uint32_t kEntrustConfirmTitle = 28048;

    void OnLoadMovieValue(const char* name) override;
    void OnUnload() override;
    // Takes the NPC of the open data (marked as using window 37), then the
    // mode's first page and title; any mode but 1, 2 and 3 closes the window
    // again.
    void Open(void* openData) override;
    // Mode, page and typed name reset; the NPC's in-use mark cleared.
    void Close() override;

    // --- Opener's and answers' state.
    int GetMode() const { return m_iMode; }
    void SetMode(int mode) { m_iMode = mode; }
    int GetStep() const { return m_iStep; }
    // The server's answer to the name check: true when the name is free.
    void SetNameApproved(bool approved) { m_bNameApproved = approved; }
    bool IsNameApproved() const { return m_bNameApproved; }
    void SetTypedName(std::wstring name) { m_sTypedName = std::move(name); }
    const std::wstring& GetTypedName() const { return m_sTypedName; }
    // The object id of the NPC that opened the window (0: none); kept after
    // Close until the next Open.
    std::uint32_t GetNpcId() const { return m_dwNpcId; }
    void SetEntrustTarget(std::uint32_t memberId) { m_dwEntrustTargetId = memberId; }
    std::uint32_t GetEntrustTarget() const { return m_dwEntrustTargetId; }

    // --- Movie setters.
    // The typed name goes, in the window and in the movie.
    void ClearInputText();
    // "SetType"(page), after the pad layout of the page while the panel is in
    // UI cursor mode.
    void SetType(int page);
    void SetTitle(const std::wstring& text);
    void InitTexts();
    void SetEntrustLeagueMessage();
    // The pad's focus rectangles of the current page (group "LeagueManager",
    // index 1); always the window's own layout.
    bool BuildGamepadLayout() override;

    // --- What the movie's buttons do (also the callbacks' work).
    // Button 0-7 of "onClickLeagueManagementBtn"; `text` is the typed name
    // that button 1 carries.
    void OnManagementButton(int index, const std::wstring& text);
    // The name rules, then the duplicate check request.
    void CheckName(const std::wstring& name);
    void OnBack();
    void CheckDissolveName(const std::wstring& text);

protected:
    ScaleformListenerResult_t* onClickLeagueManagementBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueNameCheckBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueCreatedBackBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickLeagueDeleteCheckBtn(VOnExternalInterfaceCall* call);

private:
    // step + 1 unless that exceeds `last`, then "SetType".
    void _NextUpTo(int last);
    // The character and filter checks; false (after the notice) on a refusal.
    static bool _PassesNameFilters(const std::wstring& name);
    void _ConfirmName(const std::wstring& text);
    // The first page of the current mode (the back button's floor).
    int _FirstPage() const;

    std::uint32_t m_dwNpcId = 0;
    int m_iMode = eMode_None;
    int m_iStep = -1;
    std::wstring m_sTypedName;
    bool m_bNameApproved = false;
    std::uint32_t m_dwEntrustTargetId = 0;
};
