#pragma once
// The cinematic talk window (in-game window 11, movie "cinamatalk"). It owns
// two talk players of the game plug-in: the scene talk player, which scripts
// load and play (LoadCinemaTalk, Play, RamdomPlay), and the common talk
// player, loaded once when the play scene starts ("CT_Common.xml") for talks
// that can happen anywhere, such as the player character's death. The
// players ask the client for what they need through the game plug-in
// callbacks, which this window answers (OnHandleCallback): table texts,
// ActionScript calls on its movie, spoken lines shown as subtitles and chat
// lines, quest progress, and the end of each talk, which goes to the server
// (an operation's end) and to the main script ("OnCinemaTalkEnd",
// "OnCinemaTalkGroupEnd"). A cutscene's start stops the talks; the world's
// unloading deletes both players.
//
// Other parts of the client name some operations differently; they are the
// same:
//   GameSoundSystem::GetDialogSoundProject = GameSoundSystem::GetDialogProject
//   CPlayer::GetCharacterClass = CPlayer::GetClass
//   CQuestMgr::FindAcceptedEpisode = CQuestMgr::FindCompleteEpisode
#include <span>
#include <string>

#include "Engine/VCallback.h"
#include "Engine/VString.h"
#include "UI/Framework/InGameWindow_cl.h"

class VGroupTalkObject;
class VScaleformCall_cl;
class VTalkLineDataObject_cl;
class VTalkTableTextDataObject_cl;
class VQuestStateQueryDataObject_cl;
class VTalkEndDataObject_cl;

class CinemaTalkDialog_cl : public InGameWindow_cl<CinemaTalkDialog_cl, 11>, public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "CinemaTalkDialog_cl";
    static constexpr const char* kUIName = "onLoadCinemaTalk";
    static constexpr const char* kCommonTalkFile = "Scripts/CinemaTalk/CT_Common.xml";
    // The common talk group of the player character's death.
    static constexpr int kDeathTalkGroup = 10000;
    static constexpr int kChatWindowIndex = 9;
    static constexpr int kChatLineType = 14;
    static constexpr int kChatChannel = 11;
    static std::span<const UICallbackEntry> CallbackTable();

    CinemaTalkDialog_cl() = default;
    ~CinemaTalkDialog_cl() override;

    void Create() override;
    void Destroy() override;
    void OnLoadMovieValue(const char* name) override;
    // Marks the window unloaded and erases its load call.
    void OnUnload() override;

    // ---- Scripts
    // Loads a talk file into a new scene talk player (the old one deleted
    // first): the class variant of the name when that file exists (the name
    // itself inside the editor), then "CleanSWF" on the movie and the start.
    void LoadCinemaTalk(const char* fileName);
    // One talk of the scene player; a player that failed to load refuses.
    void Play(int talkId);
    // One talk of a group, chosen at random by the scene player.
    void RamdomPlay(int groupId);

    // ---- The client
    // Creates and loads the common player once.
    void LoadCommonTalk(const char* fileName);
    // A talk of the group on the common player, chosen at random.
    void PlayCommonTalk(int groupId);
    // Stops and deletes both players.
    void StopTalks();
    // The voice volume for both players (the sound system's voice setter).
    void SetTalkVolume(float volume);
    float GetTalkVolume() const { return m_fTalkVolume; }

    // The file name with ".xml" replaced by the suffix of m_nCharacterClass
    // ("_PC_A.xml" for class 1 ... "_PC_I.xml" for class 9; another class
    // appends nothing).
    std::string MakeClassTalkFileName(const char* fileName) const;

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    VGroupTalkObject* GetTalkPlayer() const { return m_pTalkPlayer; }
    VGroupTalkObject* GetCommonTalkPlayer() const { return m_pCommonTalkPlayer; }
    const VString& GetTalkFile() const { return m_strTalkFile; }
    bool IsTalkStarted() const { return m_bTalkStarted; }
    int GetCharacterClass() const { return m_nCharacterClass; }
    // The class whose talk variants and speaker the next loads take.
    void SetCharacterClass(int characterClass) { m_nCharacterClass = characterClass; }

private:
    void StartTalk();
    void _PlayOn(VGroupTalkObject* player, int id, bool random);
    void _OnTalkTableText(VTalkTableTextDataObject_cl& request) const;
    void _OnScaleformCall(const VScaleformCall_cl& call);
    void _OnTalkLine(const VTalkLineDataObject_cl& line) const;
    void _OnQuestStateQuery(VQuestStateQueryDataObject_cl& query) const;
    void _OnTalkEnd(const VTalkEndDataObject_cl& end) const;
    void _OnCinemaTalkStop();
    void _RegisterHandler(bool on);

    VGroupTalkObject* m_pTalkPlayer = nullptr;
    VGroupTalkObject* m_pCommonTalkPlayer = nullptr;
    VString m_strTalkFile;
    bool m_bTalkStarted = false;
    int m_nCharacterClass = 1;
    float m_fTalkVolume = 1.0f;
};
