#pragma once
// The handler that switches the background music by situation (boss fights,
// sectors, cutscenes). What the sound system needs of it so far: the boss
// music and its flag.
#include <string>

class CircumstancesHandler {
public:
    // The boss BGM event name, set when a boss fight is prepared.
    void SetBossBGMName(const char* name) { m_strBossBGMName = name ? name : ""; }
    // Starts the boss BGM when its name is longer than one character.
    void ChangeBossBGM();
    bool IsBossMusicActive() const { return m_bBossMusic; }

private:
    std::string m_strBossBGMName;
    bool m_bBossMusic = false;
};

// Null until the handler exists.
inline CircumstancesHandler* g_pCircumstancesHandler = nullptr;
