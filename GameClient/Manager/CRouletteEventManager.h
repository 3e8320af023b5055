#pragma once
// The roulette event: three events, each enabled or not, open or not and
// with a roll to play or not. What the quick menu reads of them so far; the
// event messages fill them.

class CRouletteEventManager {
public:
    static constexpr int kEventCount = 3;
    struct EventState {
        bool enabled = false;
        bool open = false;
        bool rollReady = false;
    };

    static CRouletteEventManager& GetInstance() {
        static CRouletteEventManager instance;
        return instance;
    }
    void Clear() {
        for (EventState& e : m_Events) e = EventState{};
        m_iDialogUpdates = 0;
    }

    bool IsFirstEventOpen() const { return m_Events[0].open; }
    bool IsSecondEventOpen() const { return m_Events[1].open; }
    bool IsThirdEventOpen() const { return m_Events[2].open; }
    // The first event's roll: enabled, open and its roll flag set.
    bool CanPlayFirstEvent() const { return m_Events[0].enabled && m_Events[0].open && m_Events[0].rollReady; }
    bool CanPlaySecondEvent() const { return m_Events[1].open && m_Events[1].rollReady; }
    bool CanPlayThirdEvent() const { return m_Events[2].open && m_Events[2].rollReady; }
    // The roulette window refreshes from the events (kind 0 all, 1 the
    // money); counted until the window is built.
    void UpdateDialog(int kind) {
        (void)kind;
        ++m_iDialogUpdates;
    }
    int GetDialogUpdateCount() const { return m_iDialogUpdates; }

    // Event 0..2; other indexes are ignored.
    void SetEvent(int index, const EventState& state) {
        if (index >= 0 && index < kEventCount) m_Events[index] = state;
    }

private:
    EventState m_Events[kEventCount];
    int m_iDialogUpdates = 0;
};
