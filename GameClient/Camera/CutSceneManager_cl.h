#pragma once
// Plays cutscenes. A typed engine object, so that scripts reach it as one.
#include <map>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VisTypedEngineObject.h"

// Raised on the cutscene callback: kind 0 when a cutscene starts, 1 when it
// ends.
class VCutsceneEventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VCutsceneEventDataObject_cl(VCallback* sender, int kind) : IVisCallbackDataObject_cl(sender), m_iKind(kind) {}
    int m_iKind;
};

class CutSceneManager_cl : public VisTypedEngineObject_cl {
    V_DECLARE_DYNAMIC(CutSceneManager_cl)

public:
    // True while a cutscene plays.
    bool IsPlay() const { return m_bPlay; }
    void SetPlay(bool play) { m_bPlay = play; }
    // A cutscene or a screen cover takes the user's control: the local
    // player's input is locked with its cut-scene bit while set.
    void SetUserLock(bool enable);
    bool IsUserLock() const { return m_bUserLock; }
    // Whether the playing cut scene keeps the players' and the monsters'
    // character effects shown.
    void SetShowEffects(bool players, bool monsters) { m_bShowPlayersEffects = players, m_bShowMonstersEffects = monsters; }
    bool IsShowPlayersEffects() const { return m_bShowPlayersEffects; }
    bool IsShowMonstersEffects() const { return m_bShowMonstersEffects; }

    // The cutscene that plays (reported to the server at its start) and the
    // one that ends (reported at its end, then reset).
    void SetCurrentCutsceneName(const std::string& name) { m_strCurrentName = name; }
    const std::string& GetCurrentCutsceneName() const { return m_strCurrentName; }
    void SetEndingCutsceneName(const std::string& name) { m_strEndingName = name; }
    const std::string& GetEndingCutsceneName() const { return m_strEndingName; }
    // The end of a reported cutscene is reported once: the report mark says
    // the cutscene was reported, the end-reported mark that its end was.
    void SetReportMark(bool on) { m_bReportMark = on; }
    bool GetReportMark() const { return m_bReportMark; }
    void SetEndReported(bool on) { m_bEndReported = on; }
    bool GetEndReported() const { return m_bEndReported; }
    // Start (0) and end (1) of every cutscene.
    VCallback OnCutsceneEvent;

    // A cutscene is current (playing or paused) while it has a name.
    bool HasCurrentCutscene() const { return !m_strCurrentName.empty(); }
    bool IsPause() const { return HasCurrentCutscene() && m_bPause; }
    void SetPause(bool pause) { m_bPause = pause; }
    // Cutscene groups: a name and the cutscene file names it plays in order.
    void SetGroup(const std::string& name, std::vector<std::string> cutscenes) { m_Groups[name] = std::move(cutscenes); }
    const std::vector<std::string>* FindGroup(const std::string& name) const {
        const auto it = m_Groups.find(name);
        return it == m_Groups.end() ? nullptr : &it->second;
    }
    // A cutscene is current and playing, the group exists and holds the
    // current cutscene.
    bool IsGroupPlay(const char* group) const;
    // The current cutscene's file name equals the text byte for byte.
    bool IsCutPlay(const char* name) const { return name && HasCurrentCutscene() && m_strCurrentName == name; }

    // The cutscene player's work, not built yet: each records its call in
    // the script hook journal (Camera/CutSceneManagerHooks.cpp).
    void Clear();
    void Start(const char* name);
    void AddGroup(const char* group, const char* name);
    void StartGroup(const char* group);
    void Skip();
    void Pause();
    void Resume();
    // The answer OK of the skip question (the common message box scripts
    // open): with a cutscene current, the skip (or the skip request to the
    // server).
    void RequestSkip();

private:
    std::map<std::string, std::vector<std::string>> m_Groups;
    bool m_bPause = false;
    std::string m_strCurrentName;
    std::string m_strEndingName;
    bool m_bReportMark = false;
    bool m_bEndReported = false;
    bool m_bPlay = false;
    bool m_bUserLock = false;
    bool m_bShowPlayersEffects = true;
    bool m_bShowMonstersEffects = true;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
