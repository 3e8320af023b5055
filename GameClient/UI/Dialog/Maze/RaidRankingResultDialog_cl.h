#pragma once
// The raid ranking result window (in-game window 88): one row per ranked
// entry the server sent (main 48, sub 4) with its name, two small numbers
// and its score. The ranking handler hands it the rows and opens it; it
// closes with its own control, Esc, the world's de-initialisation and the
// plug-in's district event. Closing empties the rows.
#include <span>
#include <vector>

#include "Engine/VCallback.h"
#include "Network/Records/ContentRecords.h"
#include "UI/Framework/InGameWindow_cl.h"

class RaidRankingResultDialog_cl : public InGameWindow_cl<RaidRankingResultDialog_cl, 88>,
                                   public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "RaidRankingResultDialog_cl";
    static constexpr const char* kValueName = "RaidRankingResultDialog";
    static std::span<const UICallbackEntry> CallbackTable();

    void Create() override;
    void Destroy() override;
    void UnregisterCallbacks() override;
    void ProcessToggleReservation() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEscKey() override;
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    void SetTitleTexts();
    // The rows replace the stored ones.
    void SetRankRows(const std::vector<STWorldModeRank>& rows);
    // "SetDisctict6Ranking" per stored row; nothing without rows.
    void ShowRankRows();
    const std::vector<STWorldModeRank>& GetRankRows() const { return m_Rows; }

private:
    std::vector<STWorldModeRank> m_Rows;
};
