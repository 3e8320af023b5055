#pragma once
// The background preload of one player part or item: a character-parts id (up
// to 100000) or an item id (above it). Its jobs (CGameEntityDynamicLoading)
// load one model or texture each; one job is begun or advanced per frame, and
// the load is finished when the walk reaches the last job (failed jobs are
// passed over, so a partly loaded object still finishes).
#include <cstdint>
#include <vector>

#include "Engine/VRefCounter.h"

class CGameEntityDynamicLoading;
class IVResourceCreator;

class CPlayerDynamicLoading {
public:
    static constexpr std::uint32_t kFirstItemKey = 100001;
    enum EKind { KIND_NONE = 0, KIND_ITEM = 1, KIND_CHARACTER_PARTS = 2 };
    // Item classify kinds whose model rows name textures.
    static constexpr int kTextureItemKinds[] = {16, 19};
    static constexpr int kMaxSubModels = 5;

    CPlayerDynamicLoading(std::uint32_t partKey, std::uint8_t option);
    virtual ~CPlayerDynamicLoading();
    CPlayerDynamicLoading(const CPlayerDynamicLoading&) = delete;
    CPlayerDynamicLoading& operator=(const CPlayerDynamicLoading&) = delete;

    // Creates the jobs from the rows; false when a row is missing.
    [[nodiscard]] bool Begin(IVResourceCreator* creator);
    // Begins or advances one job; true once finished (the call that finishes
    // sets the finished flag and the completion time from the engine timer).
    bool Update(float timeDelta);
    // The step of the registry's second preload list: the same as Update.
    bool UpdatePreloadJobs(float timeDelta) { return Update(timeDelta); }

    std::uint32_t GetPartKey() const { return m_dwPartKey; }
    std::uint8_t GetOption() const { return m_byOption; }
    int GetKind() const { return m_iKind; }
    bool IsDone() const { return m_bDone; }
    // Marks the load done (finished or cancelled).
    void SetDone() { m_bDone = true; }
    // Engine time (seconds) at which it finished.
    float GetCompletionTime() const { return m_fCompletionTime; }
    int GetJobCount() const { return static_cast<int>(m_Jobs.size()); }
    const CGameEntityDynamicLoading* GetJob(int i) const;

private:
    bool _AddItemJobs(std::uint32_t itemId);
    void _AddJob(const char* name, int mode);

    std::uint32_t m_dwPartKey;
    std::uint8_t m_byOption;
    int m_iKind = KIND_NONE;
    IVResourceCreator* m_pCreator = nullptr;
    std::vector<VSmartPtr<CGameEntityDynamicLoading>> m_Jobs;
    bool m_bDone = false;
    float m_fCompletionTime = 0.0f;
};
