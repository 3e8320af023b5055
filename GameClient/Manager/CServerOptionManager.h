#pragma once
// The fifteen feature switches the server sends at log-in and whenever an
// operator changes them (one byte each, 0 off, anything else on). A changed
// switch runs the client's built-in reactions (the versus maze's overhead
// marks, the market lists, two key actions) and then tells the windows and
// HUD parts of the in-game panel that watch it, through SetEnableContents.
#include <cstdint>
#include <map>
#include <span>

class CServerOptionManager {
public:
    static constexpr int kOptionCount = 15;
    // The switches a built-in reaction follows.
    static constexpr int kVersusMarkOption = 2;
    static constexpr int kKeyOption = 3;
    static constexpr int kMarketOption = 11;

    static CServerOptionManager& GetInstance();
    virtual ~CServerOptionManager() { Clear(); }

    // Start-up: every missing switch on (a stored value stays); not loaded.
    void Reset();
    // Shutdown: no switch at all (every GetOption answers 0); not loaded.
    // The watchers stay: windows register once.
    void Clear();
    // The server's fifteen bytes, in index order: each added or changed
    // switch runs OnOptionChanged, in ascending index. Then loaded.
    void Load(std::span<const std::uint8_t, kOptionCount> values);

    // The switch's byte, 0 when absent or outside 0..14.
    std::uint8_t GetOption(int index) const;
    bool IsSwitchOn(int index) const { return GetOption(index) != 0; }
    bool IsLoaded() const { return m_bLoaded; }

    // A window (dialog index of the in-game panel) or a HUD part (its HUD
    // index, 0 the head-up display) to tell about a switch; a pair is
    // registered once.
    void AddDialogWatcher(int option, int dialogIndex);
    void AddUIWatcher(int option, int hudIndex);

private:
    void OnOptionChanged(int index);
    static void AddWatcher(std::multimap<int, int>& watchers, int option, int index);

    std::map<int, std::uint8_t> m_Options;
    std::multimap<int, int> m_DialogWatchers;
    std::multimap<int, int> m_UIWatchers;
    bool m_bLoaded = false;
};
