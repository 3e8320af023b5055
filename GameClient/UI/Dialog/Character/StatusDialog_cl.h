#pragma once
// The status window (in-game window 16, movie "status"): the status and
// profile side of the equipment window. It counts as open exactly while the
// equipment window (1) is open. Its status page shows the level and echelon
// bars, seven achievement emblems and two stat lists of the status target
// (StatusDialogLists.cpp); its profile page the own character's summary, the
// community profile (a dropdown choice, a notice and a memo) and the owned
// profile photos (StatusDialogProfile.cpp).
//
// Every movie call goes to the value "onLoadStatus" and is skipped while it
// is unbound. The two list refreshes can be deferred by 0.1 s: a second
// request inside that time restarts the countdown, so a burst of stat
// messages gives one rebuild.
//
// The status target is kept by object id and looked up when read; a target
// that is gone reads as the local player.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

class CPlayer;
class InGamePanel_cl;
class EquipmentDialog_cl;

class StatusDialog_cl : public InGameWindow_cl<StatusDialog_cl, 16> {
public:
    static constexpr const char* kClassName = "StatusDialog_cl";
    static constexpr const char* kValueName = "onLoadStatus";
    static std::span<const UICallbackEntry> CallbackTable();

    static constexpr float kRefreshDelay = 0.1f;
    static constexpr std::size_t kNoticeLimit = 50;
    static constexpr std::size_t kMemoLimit = 30;
    static constexpr int kEquipmentWindow = 1;
    static constexpr int kChatWindow = 9;
    static constexpr int kTitleWindow = 22;
    static constexpr int kStatusTab = 1;
    static constexpr int kCurrentPhotoBox = 65036;

    // ---- Frame
    void Update(float seconds) override;
    // The equipment window's open query; false without it.
    bool IsOpen() const override;
    // Null data clears the target and stops (no refresh, no sound). The
    // first opening with data sets the labels and the profile page up once.
    void Open(void* openData) override;
    // Hides the tooltip and closes an open title window.
    void Close() override;
    void ResetContents() override { ResetData(); }
    // The per-class reset: selection 0, notice and memo empty, no target.
    void ResetData();
    void SetStatusTarget(CPlayer* player);
    // The player the status page shows: the target by id, else the local
    // player (null without one).
    CPlayer* GetStatusTarget() const;
    std::uint32_t GetStatusTargetId() const { return m_dwStatusTarget; }
    // "SetText" with the twelve label texts.
    void SetLabelTexts();

    // ---- Status page lists (StatusDialogLists.cpp)
    // Main list; with now false it is only scheduled.
    void RefreshStatus(bool now);
    // Secondary list; with now false it is only scheduled.
    void SetSubStatus(bool now);
    // The (origin, current) pair of a stat index, each moved 0.00001 away
    // from zero; both left as given without a player.
    void GetStatPair(int index, float& origin, float& current) const;
    // Rows of the main list: one "AddStatus" per listed stat index that has
    // a shown tb_Option_String row; the attack row (20, 21) and the critical
    // row (29, 35).
    void AddStatusList(int group, std::span<const int> indexes);
    void AddAtkStatus(int first, int second);
    void AddCriStatus(int first, int second);
    // Rows of the secondary list: one "SetSubStatus" per listed stat index
    // that has a shown tb_Option_String row.
    void AddSubStatusList(std::span<const int> indexes);
    void SetLevelProgressBar();
    void RefreshEchelon();
    void SetLankProgressBar(std::int64_t points, std::uint32_t threshold);
    void SetLankText(const std::wstring& name, const std::wstring& icon);
    void SetProfileGameProgressIcon();
    // The texts of the option rows of a secondary-list section (1..3): for
    // each option of the map whose tb_CreateOption row names the section,
    // one line per value.
    static std::vector<std::wstring> OptionRowTexts(const std::map<int, std::vector<float>>& options, int section);
    bool IsStatusPending() const { return m_bStatusPending; }
    bool IsSubStatusPending() const { return m_bSubStatusPending; }

    // ---- Profile page and photos (StatusDialogProfile.cpp)
    void SetProfile();
    void SelectedProfileDropdownMenu(int selection);
    void SetProfileNoticeText(const wchar_t* text);
    void SetProfileMemoText(const wchar_t* text);
    void SendProfile();
    void SetMyCharacter();
    void RefreshPhotoList(bool clearNewFlags);
    void RefreshPhotoListIfOpen();
    void UpdatePhotoRemainTime(std::uint32_t photoId, int seconds);
    void UpdatePhotoLimitedTime(std::uint32_t photoId, const std::wstring& text);
    int GetProfileSelection() const { return m_iProfileSelection; }
    const std::wstring& GetNoticeText() const { return m_strNotice; }
    const std::wstring& GetMemoText() const { return m_strMemo; }

    // Refresh requests that reached the window (tests read them).
    int GetStatusRefreshCount() const { return m_iStatusRefreshes; }
    int GetSubStatusRefreshCount() const { return m_iSubStatusRefreshes; }
    int GetMyCharacterRefreshCount() const { return m_iMyCharacterRefreshes; }

    // ---- Movie events
    ScaleformListenerResult_t* OnClickTitleBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnProfileDropdownMenuChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnApplyBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnCancleBtnClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnStatusOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverStatusExp(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnOverStatusEchelon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnStatusOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEmblemOver(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnEmblemOut(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnVisiblePhotoChange(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnChangePhotoFavorite(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* OnClickChangePhoto(VOnExternalInterfaceCall* call);

    // The profile apply with converted texts (the event's body).
    void ApplyProfile(std::wstring notice, std::wstring memo);

private:
    InGamePanel_cl* _Panel() const;
    EquipmentDialog_cl* _Equipment() const;
    bool _TakeToolTip();
    bool _HideTooltip();
    void _BuildStatus();
    void _BuildSubStatus();

    std::uint32_t m_dwStatusTarget = 0;
    int m_iProfileSelection = -1;
    std::wstring m_strNotice;
    std::wstring m_strMemo;
    bool m_bStatusPending = false;
    float m_fStatusCountdown = 0.0f;
    bool m_bSubStatusPending = false;
    float m_fSubStatusCountdown = 0.0f;
    int m_iStatusRefreshes = 0;
    int m_iSubStatusRefreshes = 0;
    int m_iMyCharacterRefreshes = 0;
};
