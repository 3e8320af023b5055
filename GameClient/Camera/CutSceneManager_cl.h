#pragma once
// Plays the game's cutscenes. A cut is one cut file that the game plug-in's
// CutScene loads and advances; cuts are gathered into named groups that play
// one after the other. While a sequence runs the manager takes the game
// from the player (input lock, hidden HUD and overhead displays, suspended
// physics, the camera as the sound listener), restores everything at its
// end, offers a skip (locally, or as a request to the server whose answer
// decides) and tells the scene script when a cut closes. A typed engine
// object, so that scripts reach it as "CinematicHandler".
//
// One manager for the process (g_pCutSceneManager, made by start-up after
// the UI manager); the play scene registers its callbacks on activation and
// removes them on deactivation.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/VisTypedEngineObject.h"
#include "Engine/hkvMath.h"

class CutScene;
class VisObject3D_cl;

// Raised on OnCutsceneEvent: kind 0 when a sequence begins, 1 when its
// group is finished.
class VCutsceneEventDataObject_cl : public IVisCallbackDataObject_cl {
public:
    VCutsceneEventDataObject_cl(VCallback* sender, int kind) : IVisCallbackDataObject_cl(sender), m_iKind(kind) {}
    int m_iKind;
};

// A named list of cuts that play in order. The group owns its cuts; the
// cursor marks the cut last handed out (-1 before the first).
class CutSceneGroup_cl {
public:
    explicit CutSceneGroup_cl(std::string name);
    virtual ~CutSceneGroup_cl();
    CutSceneGroup_cl(const CutSceneGroup_cl&) = delete;
    CutSceneGroup_cl& operator=(const CutSceneGroup_cl&) = delete;

    const std::string& GetName() const { return m_sName; }
    // The cut of that file name (byte for byte), made and appended when the
    // group has none; loaded (again) either way.
    void AddCut(const char* fileName);
    CutScene* FindCut(const char* fileName) const;
    bool Contains(const CutScene* cut) const;
    // The cut after the cursor, the cursor moved onto it; null past the end.
    CutScene* Next();
    // The cut after the cursor, the cursor left as it is.
    CutScene* PeekNext() const;
    // The file name of the group's last cut (empty for an empty group).
    std::string GetLastCutFileName() const;
    void PreLoadAll();
    void StopSounds();
    // Deletes every cut (the cursor is left as it is).
    void Clear();
    int GetCursor() const { return m_iCursor; }
    std::size_t GetCutCount() const { return m_Cuts.size(); }

private:
    std::string m_sName;
    std::vector<std::unique_ptr<CutScene>> m_Cuts;
    int m_iCursor = -1;
};

class CutSceneManager_cl : public VisTypedEngineObject_cl, public IVisCallbackHandler_cl {
    V_DECLARE_DYNAMIC(CutSceneManager_cl)

public:
    // Modes of ProcessCut.
    enum eProcessMode : int { eProcess_Start = 0, eProcess_End = 1, eProcess_Skip = 2 };
    static constexpr int kSkipBoxId = 99199;
    static constexpr unsigned kSkipTitleText = 49600;
    static constexpr unsigned kSkipBodyText = 49601;
    static constexpr unsigned kSkipAcceptedText = 53305;
    static constexpr unsigned kSkipNowText = 53306;
    static constexpr unsigned kWaitTitleText = 49629;
    static constexpr unsigned kWaitBodyText = 49628;
    // The seconds a cut plays before its skip hint shows.
    static constexpr float kSkipHintDelay = 1.0f;
    // Updates a waiting cut is given before it begins.
    static constexpr int kWaitingFrames = 2;
    // A frame this long during a cut with a clip of kHitchClipType advances
    // the cut by kHitchStep only.
    static constexpr float kHitchFrame = 1.0f;
    static constexpr float kHitchStep = 0.01f;
    static constexpr int kHitchClipType = 20;
    // The search range that drops the saved position onto the navigation mesh.
    static constexpr float kGroundSearchRange = 200.0f;

    CutSceneManager_cl();
    ~CutSceneManager_cl() override;

    // ---- The script's methods ("CinematicHandler")
    // Deletes every group and its cuts; no current cut, not playing. What
    // the manager itself took for the sequence (the frozen timers, the
    // suspended physics, the per-frame registration, the sound listener)
    // is given back; the user lock stays the caller's.
    void Clear();
    // Ends any running cinematic talk, then starts the cut.
    void Start(const char* name);
    void AddGroup(const char* group, const char* name);
    void StartGroup(const char* group);
    void Skip();
    void Pause();
    void Resume();
    bool IsPlay() const { return m_bPlaying; }
    // Run once when the playing sequence ends or is skipped (the maze
    // entrance's deferred entry); a new action replaces an unrun one.
    void SetEndAction(std::function<void()> action) { m_EndAction = std::move(action); }
    bool HasEndAction() const { return static_cast<bool>(m_EndAction); }
    // A current cut plays (event 3), the group exists and holds it.
    bool IsGroupPlay(const char* group) const;
    // The current cut's file name equals the name byte for byte.
    bool IsCutPlay(const char* name) const;
    bool IsPause() const;
    // The skip question (box id given): OK skips, or asks the server.
    void SkipMessageBox(int boxId);

    // ---- The sequence's steps
    // 0 start (with a name), 1 the end of the current cut, 2 the skip.
    void ProcessCut(int mode, const char* name = nullptr);
    // The per-frame step while a sequence runs.
    void UpdatePlayback();
    // Takes the game from the player (true) or gives it back.
    void SetUserLock(bool lock);
    bool IsUserLock() const { return m_bUserLock; }
    void SetPhysicsSuspended(bool suspend);
    void SetOverheadDisplaysVisible(bool show);
    // Shows or hides the HUD and the entities' overhead displays, as a
    // sequence does (the victory pose clears the screen with it).
    void SetUIVisible(bool show);
    // The key dispatch's every key; true when the skip key was used.
    bool OnSkipKey(int keyCode, int keyState);
    // The skip box's answer (button index).
    void OnSkipConfirmAnswer(int button);
    // The server's answer (3, 32): 0 accepted, 1 skip now, 2 wait.
    void OnPlayCutsceneAnswer(int answer);
    // A warp while a cut plays: the point the player returns to.
    void SetReturnPoint(const hkvVec3& position, float yaw);

    // ---- Engine callbacks: the play scene's activation and deactivation
    void RegisterCallbacks();
    void DeregisterCallbacks();
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    // The game plug-in's clip events of a playing cut arrive here: a game
    // function, a screen fade, the background mute, the player's double, the
    // next cut's preload, the video's stop and play.
    virtual void OnCutSceneClipEvent(IVisCallbackDataObject_cl* data);

    // ---- State
    CutScene* GetCurrentCut() const { return m_pCurrentCut; }
    const std::string& GetCurrentCutName() const { return m_sCurrentCutName; }
    const std::string& GetCurrentGroupName() const { return m_sCurrentGroupName; }
    // The group name sent with skip requests; the situation music empties
    // it when the group's end is reported.
    const std::string& GetReportedGroupName() const { return m_sReportedGroupName; }
    void SetReportedGroupName(const std::string& name) { m_sReportedGroupName = name; }
    bool IsSkipAccepted() const { return m_bSkipAccepted; }
    bool IsSkipRequested() const { return m_bSkipRequested; }
    void SetSkipRequested(bool requested) { m_bSkipRequested = requested; }
    bool IsDoubleShown() const { return m_bDoubleShown; }
    void SetDoubleShown(bool shown) { m_bDoubleShown = shown; }
    float GetSkipHintDelay() const { return m_fSkipHintDelay; }
    const hkvVec3& GetSavedPlayerPosition() const { return m_vSavedPlayerPosition; }
    float GetSavedPlayerYaw() const { return m_fSavedPlayerYaw; }
    bool IsGroupStartPending() const { return m_bGroupStartPending; }
    bool IsContinuingInGroup() const { return m_bContinuingInGroup; }
    bool IsRegisteredForUpdate() const;
    const CutSceneGroup_cl* FindGroup(const char* name) const;
    std::size_t GetGroupCount() const { return m_Groups.size(); }
    // The current cut's wish that the players' and the monsters' character
    // effects stay shown (true without a current cut).
    bool IsShowPlayersEffects() const;
    bool IsShowMonstersEffects() const;

    VCallback OnCutsceneEvent;

private:
    CutSceneGroup_cl* _FindGroup(const std::string& name) const;
    CutScene* _FindCutInCurrentGroup(const char* name) const;
    bool _CurrentGroupHasNext() const;
    void _SetCameraUp();
    void _StartNextOrFinish();
    void _FinishGroup(bool skipped);
    void _RemoveGroup(const std::string& name);
    void _ClearCurrentGroupAndFinish();
    void _StopAllSounds();
    // The skip request to the server (3, 25 with flag 0).
    void _SendSkipRequest();
    // The restoration at the end of a sequence that both the end and the
    // skip run.
    void _RestorePlayer();
    void _RestoreListener();
    void _RegisterUpdate(bool on);
    void _ReleaseCurrentCut();
    void _FreezeTimers(bool freeze);
    void _ReleaseCut(CutScene* cut);
    void _CallMovieClose(const std::string& group, const std::string& cut);
    void _RaiseEvent(int kind);

    // Members in the order the system declares them.
    hkvVec3 m_vSavedPlayerPosition;
    float m_fSavedPlayerYaw = 0.0f;
    // The listener before the sequence; a reference, so that the object
    // outlives it, and given back only while it is still in the world.
    VSmartPtr<VisObject3D_cl> m_spSavedListener;
    std::string m_sCurrentCutName;
    std::vector<std::unique_ptr<CutSceneGroup_cl>> m_Groups;
    CutScene* m_pCurrentCut = nullptr;
    std::string m_sCurrentGroupName;
    std::string m_sReportedGroupName;
    float m_fSkipHintDelay = kSkipHintDelay;
    bool m_bSkipAccepted = false;
    std::function<void()> m_EndAction;
    void _RunEndAction() {
        std::function<void()> action = std::move(m_EndAction);
        m_EndAction = nullptr;
        if (action) action();
    }
    bool m_bSkipRequested = false;
    bool m_bDoubleShown = false;
    bool m_bBlurWasOff = false;
    bool m_bPlaying = false;
    bool m_bGroupStartPending = false;
    bool m_bContinuingInGroup = false;
    int m_iWaitingFrames = 0;

    // Our own bookkeeping: a cut started by name outside any group (the
    // manager owns it until its sequence ends), what the manager took for
    // the sequence so that every end gives it back, and the user lock.
    std::unique_ptr<CutScene> m_pLooseCut;
    bool m_bTimersFrozen = false;
    bool m_bPhysicsSuspended = false;
    bool m_bListenerSwapped = false;
    bool m_bUserLock = false;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
