#pragma once
// The party matching pop-up (in-game window 47): the maze being matched, the
// matched members (kept by the party search manager), a waiting time and the
// waiting state, all on the value "onLoadPartyautomatching" (the load call's
// own name). The time counts down every frame while it runs; when it runs
// out while waiting for the others (state 1) the pop-up closes itself 15 s
// later. Closing while still searching (state 0) leaves the matching.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

struct SPartyInfo;
struct TB_MAZE_INFO;

class PartyAutoSearchDialog_cl : public InGameWindow_cl<PartyAutoSearchDialog_cl, 47> {
public:
    static constexpr const char* kClassName = "PartyAutoSearchDialog_cl";
    static constexpr const char* kValueName = "onLoadPartyautomatching";
    static constexpr int kCancelBox = 20004;
    static constexpr float kGraceSeconds = 15.0f;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Update(float seconds) override;
    void Open(void* openData) override;
    void Close() override;
    void ProcessToggleReservation() override;
    void ResetContents() override;

    // The entrances set it after their request: the answer opens the pop-up.
    void SetReopenPending(bool pending) { m_bReopenPending = pending; }
    bool IsReopenPending() const { return m_bReopenPending; }

    void SetTime(float seconds, bool running);
    float GetTime() const { return m_fRemainTime; }
    bool IsRunning() const { return m_bRunning; }
    // 0 searching, 1 matched and waiting; other values are ignored.
    void SetWaitState(int state);
    int GetWaitState() const { return m_iWaitState; }
    bool IsCancelEnabled() const { return m_iWaitState == 0; }
    float GetGraceTimer() const { return m_fGraceTimer; }
    void SetMazeName(const TB_MAZE_INFO* row);
    void SetLeader(int index, bool leader);
    int GetLeaderIndex() const { return m_iLeaderIndex; }
    void ClearList();
    // "SetList" with the member's eight values.
    void SetList(const SPartyInfo& member);
    int GetListCount() const { return m_iListCount; }
    // The cancel button, also the entrances' cancel.
    ScaleformListenerResult_t* onClickPartyautomatchingCancelBtn(VOnExternalInterfaceCall* call = nullptr);

    // "M:SS", then a blank and text 769 when that text exists.
    static std::wstring TimeText(float seconds);

private:
    void SetTexts();
    void ToggleSelf();

    bool m_bReopenPending = false;
    float m_fRemainTime = 0.0f;
    bool m_bRunning = false;
    int m_iWaitState = 0;
    const TB_MAZE_INFO* m_pMazeRow = nullptr;
    float m_fGraceTimer = 0.0f;
    int m_iLeaderIndex = -1;
    int m_iListCount = 0;
};
