#pragma once
// The force matching pop-up (in-game window 79): up to eight waiting players
// of the last matching record, their count, a countdown in whole seconds and
// the rematch hint, on the root "ForceAutoMatchingDialog". The count, time
// and maze texts go through dirty bits applied from the per-frame update once
// the pop-up was first opened; the player rows go at once while the movie is
// bound. Cancel asks first inside a party or force; every close tells the
// server the player left the matching.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

struct STForceMatchingEnter;

class ForceAutoMatchingDialog_cl : public InGameWindow_cl<ForceAutoMatchingDialog_cl, 79> {
public:
    static constexpr const char* kClassName = "ForceAutoMatchingDialog_cl";
    static constexpr const char* kValueName = "ForceAutoMatchingDialog";
    static constexpr int kCancelBox = 60294;
    static constexpr int kMaxPlayers = 8;
    enum : std::uint32_t {
        kDirtyPlayerNum = 0x01,
        kDirtyRemainTime = 0x02,
        kDirtyMazeName = 0x04,
        kDirtyState = 0x08,
        kDirtyMatchedValue = 0x10,
        kDirtyRedraw = 0x20,
    };
    struct Player {
        std::uint32_t id = 0;
        std::uint8_t level = 0;
        std::uint8_t characterClass = 0;
        std::uint8_t portraitVariant = 0;
        std::uint32_t photoItemId = 0;
        std::wstring name;
    };
    static std::span<const UICallbackEntry> CallbackTable();

    void Update(float seconds) override;
    void Open(void* openData) override;
    void Close() override;

    // The maze name the casual-raid entrance writes before its request.
    void SetCaptionText(std::wstring text) { m_sCaption = std::move(text); }
    const std::wstring& GetCaptionText() const { return m_sCaption; }

    void SetMatchingInfo(const STForceMatchingEnter* matching);
    void SetMatchingInfo(const STForceMatchingEnter& matching) { SetMatchingInfo(&matching); }
    void SetMatchingState(int state);
    int GetMatchingState() const { return m_iMatchingState; }
    void SetRemainTime(float seconds);
    float GetRemainTime() const { return m_fRemainTime; }
    // 1 to 3 shows text 60293 with the count and 3; otherwise hidden.
    void SetRematchCount(int count);
    void SetMatchedValue(std::uint32_t value);
    std::uint32_t GetMatchedValue() const { return m_dwMatchedValue; }
    std::uint32_t GetMatchingKey() const { return m_dwMatchingKey; }
    void SetCancelEnabled(bool enabled);
    bool IsCancelEnabled() const { return m_bCancelEnabled; }
    void AddPlayer(const Player& player);
    void RemovePlayer(std::uint32_t id);
    void ClearPlayers();
    void UpdatePlayerPhoto(std::uint32_t characterId, std::uint32_t photoItemId);
    // The ids of the listed players, in slot order.
    std::vector<std::uint32_t> GetPlayers() const;
    std::uint32_t GetDirty() const { return m_dwDirty; }

    // The remaining time as shown: "MM: SS ".
    static std::wstring RemainTimeText(float seconds);
    static void SendMatchingExit();

private:
    ScaleformListenerResult_t* onClickForceAutomatchingCancel(VOnExternalInterfaceCall* call);
    void ProcessDirty();
    void SetTexts();
    void SetPlayer(int slot, const Player& player);
    void RedrawPlayers();
    void UpdatePlayerNum();
    void UpdateRemainTime();
    void UpdateMazeName();
    void SetMemberText(const char* member, const std::wstring& text);

    std::uint32_t m_dwMatchingKey = 0;
    float m_fRemainTime = 0.0f;
    std::uint16_t m_wMazeKey = 0;  // nothing sets it: the maze text stays empty
    std::uint32_t m_dwDirty = 0;
    std::uint32_t m_dwMatchedValue = 0;
    int m_iMatchingState = 0;
    std::wstring m_sCaption;
    bool m_bCancelEnabled = true;
    std::vector<Player> m_Players;
};
