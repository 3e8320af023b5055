#pragma once
// The ranking window (in-game window 73): rankings grouped in main
// categories, each ranking listed per list type (0 or 1) and, when ranked
// per class, per class; the ranked players, the own record (current and
// best), the tier list, the countdown to the weekly reset with its
// settlement phase, and the ranking rewards (the reward list, the claim
// button and the popup of a received reward). The lists are the ranking
// manager's: a list it holds is shown without a request.
#include <cstdint>
#include <span>
#include <vector>

#include "UI/Framework/InGameWindow_cl.h"

struct STRankingEntry;
struct STRankingList;

class RankingListDialog_cl : public InGameWindow_cl<RankingListDialog_cl, 73> {
public:
    static constexpr const char* kClassName = "RankingListDialog_cl";
    static constexpr const char* kValueName = "RankingListDialog";
    static constexpr int kMessageBoxSettlementEnd = 58501;
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Open(void* openData) override;
    void Close() override;
    void Update(float seconds) override;

    // The stored list of (ranking, list type), when the manager holds one.
    void ShowRankingList(std::uint16_t rankingId, std::uint8_t listType);
    // A further answer's rows, then its own record when it carries one.
    void AppendRankingRows(const std::vector<STRankingEntry>& rows, const STRankingEntry* own);
    // The received reward's popup (three items of the reward row).
    void ShowRewardPopup(std::uint16_t rankingId, std::uint32_t value, std::uint32_t rewardKey);
    void SetEnabledRankingRewardBtn(bool enabled);
    bool IsRewardButtonEnabled() const { return m_bRewardButton; }

    // The percentile of a record: ceil(rank / participants x 100) in single
    // precision, 0 for rank 0 or no participants.
    static std::uint16_t Percentile(std::uint32_t rank, std::uint32_t participants);
    // The class of a class-menu position and back (classes 4 and 5 swap).
    static int ClassOfMenuPosition(int position);
    static int MenuPositionOfClass(int characterClass);

    // The reset countdown of one frame (only while open).
    void UpdateResetCountdown();
    // The reward list of a ranking for a class.
    void ShowRewardList(std::uint16_t rankingId, int characterClass);

    void SetCurrentType(std::uint16_t type) { m_nCurrentRanking = type; }
    std::uint16_t GetCurrentType() const { return m_nCurrentRanking; }
    std::uint8_t GetCurrentListType() const { return m_nCurrentListType; }
    float GetCategoryLock() const { return m_fCategoryLock; }
    int GetResetDay() const { return m_iResetDay; }
    int GetResetHour() const { return m_iResetHour; }
    int GetSettlementHours() const { return m_iSettlementHours; }
    bool IsSettlementNoticeShown() const { return m_bSettlementNoticeShown; }

    ScaleformListenerResult_t* onChangeMainCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeSubCategory(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeRankingListType(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onChangeRankingClassDropdownMenu(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickRankingReward(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverRankingItem(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutRankingItem(VOnExternalInterfaceCall* call);

private:
    void AskForList(std::uint16_t rankingId, std::uint8_t listType);
    void SetEnabledSubCategory(bool enabled);
    void SetSubCategory(int mainCategory);
    void SetClassDropdownMenu(bool perClass);
    void SelectClass(int characterClass);
    void SetRankingRows(const std::vector<STRankingEntry>& rows);
    void ShowOwnRecord(const STRankingEntry& own);
    void SetRewardButton(const STRankingList& list);

    std::uint16_t m_nCurrentRanking = 0;
    std::uint8_t m_nCurrentListType = 0;
    float m_fCategoryLock = 0.0f;
    int m_iResetDay = 0;
    int m_iResetHour = 0;
    int m_iSettlementHours = 0;
    int m_iLastMinute = -1;
    bool m_bSettlementNoticeShown = false;
    bool m_bRewardButton = true;
};
