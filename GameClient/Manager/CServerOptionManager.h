#pragma once
// The server's option switches: one byte flag per index, set by start-up
// (all on) and by the server's option update. Windows listen for changes of
// the switches they depend on.
#include <cstdint>
#include <map>
#include <span>

class CServerOptionManager {
public:
    static constexpr int kOptionCount = 15;
    // Tells one listening dialog that a switch changed (the in-game panel
    // installs it; null tells nobody).
    using Reaction = void (*)(int dialogIndex, int option, int value);

    static CServerOptionManager& GetInstance() {
        static CServerOptionManager instance;
        return instance;
    }
    // Every switch on.
    void Init();
    void Release();

    // The switch's byte, 0 when absent.
    std::uint8_t GetOption(int option) const;
    bool IsLoaded() const { return m_bLoaded; }
    // Stores the flags by index: an absent switch is added, a present one
    // overwritten; each added or changed switch runs its change reaction.
    // Then the switches count as loaded.
    void SetOptions(std::span<const std::uint8_t> flags);

    // Adds (option, dialog) unless present; a change of the option tells the
    // dialog.
    void AddOptionListener(int option, int dialogIndex);
    void SetReaction(Reaction reaction) { m_pReaction = reaction; }

    // The login scene's form of the same store.
    static constexpr int kSwitchCount = kOptionCount;
    void SetSwitches(const std::uint8_t (&switches)[kSwitchCount]) { SetOptions(switches); }
    // False outside 0..14.
    bool IsSwitchOn(int index) const { return index >= 0 && index < kSwitchCount && GetOption(index) != 0; }

private:
    void React(int option, int value) const;

    std::map<int, std::uint8_t> m_Options;
    std::multimap<int, int> m_Listeners;
    Reaction m_pReaction = nullptr;
    bool m_bLoaded = false;
};
