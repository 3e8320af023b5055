#pragma once
// The shared entry status: whether an entry (a maze, a match) is being
// waited for. The maze-exit request sets it to 0.
#include <cstdint>

class CEntryStatusHolder {
public:
    static CEntryStatusHolder& GetInstance() {
        static CEntryStatusHolder instance;
        return instance;
    }

    std::int32_t GetState() const { return m_iState; }
    void SetState(std::int32_t state) { m_iState = state; }

private:
    std::int32_t m_iState = 0;
};
