#pragma once
// The background load of one player part or item: the resources of a part
// key (a character-parts key below 100001, an item key from 100001 on),
// loaded in steps, one step per call.
#include <cstdint>

class IVResourceCreator;

class CPlayerDynamicLoading {
public:
    static constexpr std::uint32_t kFirstItemKey = 100001;

    CPlayerDynamicLoading(std::uint32_t partKey, std::uint8_t option);
    virtual ~CPlayerDynamicLoading();
    CPlayerDynamicLoading(const CPlayerDynamicLoading&) = delete;
    CPlayerDynamicLoading& operator=(const CPlayerDynamicLoading&) = delete;

    // Prepares the load's jobs; false when the key has no table row.
    [[nodiscard]] bool Start(IVResourceCreator* creator);
    // Advances the load by one step; true once every job is done (the call
    // that finishes sets the done flag and the completion time from the
    // engine timer). A load already done answers true at once.
    bool Update(float timeDelta);

    std::uint32_t GetPartKey() const { return m_dwPartKey; }
    std::uint8_t GetOption() const { return m_byOption; }
    bool IsDone() const { return m_bDone; }
    // Marks the load done (finished or cancelled).
    void SetDone() { m_bDone = true; }
    // Engine time (seconds) at which it finished.
    float GetCompletionTime() const { return m_fCompletionTime; }

    // The number of steps a load takes (at least 1).
    static void SetStepCount(int steps);
    static int GetStepCount();

private:
    std::uint32_t m_dwPartKey;
    std::uint8_t m_byOption;
    IVResourceCreator* m_pCreator = nullptr;
    int m_iStepsDone = 0;
    bool m_bDone = false;
    float m_fCompletionTime = 0.0f;
};
