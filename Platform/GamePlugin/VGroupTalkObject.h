#pragma once
// The game plug-in's talk player: plays the talks of one talk file on the
// engine clock and asks the client, through the game plug-in callbacks
// (GamePluginCallbacks), for what it does not know itself: table texts,
// ActionScript calls on the talk movie, spoken lines, quest progress, and
// the end of each talk.
//
// A talk file is a small XML file of our own:
//
//   <cinematalk>
//     <talk id="1" group="100" operation="12" length="4.0">
//       <line at="0.5" string="20001" speaker="1" speakerId="0" subtitle="1" time="3.5"/>
//       <call at="0" value="onLoadCinemaTalk" function="ShowFace">
//         <arg type="2" text="face_01"/>
//       </call>
//       <quest at="1.0" episode="5" condition="0"/>
//       <table at="1.5" table="tb_NPC" key="500" column="NPC_Operation_SWF"
//              value="onLoadCinemaTalk" function="SetImage"/>
//     </talk>
//   </cinematalk>
//
// talk: id 0..2^31-1, unique in the file (required); group -1..2^31-1
// (-1: none); operation -1..2^31-1 (the server operation the talk ends;
// -1: none); length 0..3600 seconds (default: the time of its last step).
// At most kMaxTalks talks of at most kMaxSteps steps each. Every step has
// its time `at` (0..3600 s after the talk's start; steps are raised in file
// order once their time has come):
// - line: string, the cinema string id (0..65535); speaker, its kind
//   (0..255); speakerId (0..2^31-1); subtitle (0/1); time, the subtitle's
//   seconds (0..3600);
// - call: value and function (required, at most kMaxText bytes each) and at
//   most kMaxArgs arg children, each a type code (0..15) and a text (at most
//   kMaxText bytes; type 3 reads it as wide text);
// - quest: episode and condition (0..2^31-1): the question of the quest's
//   progress; an answer other than "1" ends the talk there;
// - table: table and column (required text), key (0..2^31-1): asks for a
//   table text; with value and function, the answer (the file name when
//   there is one, else the text) goes to the movie as one argument (type 2
//   or 3).
// A file that is missing, larger than kMaxFileBytes, not well-formed, or
// with an element, a count, an id or a number out of these bounds fails
// Load whole, with a log line; the player then has no talks.
//
// Playing: Start makes a loaded player ready; Play plays one talk by id, or
// with `random` one talk of a group chosen with the project's generator
// (QmRand). A talk playing when another is played is stopped without an
// end. When a talk has run its length it raises OnTalkEnd with its group,
// its operation and the group-end flag: 1 for a talk chosen from its group
// at random, and for a talk played by id that is its group's last in file
// order.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VString.h"

class VisBaseEntity_cl;

// One argument of an ActionScript call: its type code and its text.
class VScaleformCallArg_cl {
public:
    int m_iType = 0;
    VString m_sText;
    std::wstring m_wsText;
};

// An ActionScript call the talk asks for: the function on the movie value
// of the name, with its arguments (owned, deleted with the call).
class VScaleformCall_cl : public IVisCallbackDataObject_cl {
public:
    // Sent by GamePluginCallbacks::OnScaleformCall, without arguments.
    VScaleformCall_cl(const char* valueName, const char* functionName);
    VScaleformCallArg_cl& AddArgument(int type, const char* text, const std::wstring& wideText = {});
    std::vector<std::unique_ptr<VScaleformCallArg_cl>> m_Arguments;
    VString m_sFunctionName;
    VString m_sValueName;
};

// A table text the talk asks for; the client writes the file name or the
// text, and leaves both as they are when it has no answer.
class VTalkTableTextDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    VString m_sTableName;
    // Unsigned 16-bit for "tb_Character_Info" and "tb_Cinema_String".
    std::int32_t m_iKey = 0;
    VString m_sColumnName;
    VString m_sResultFileName;
    std::wstring m_wsResultText;
};

// A spoken line: the cinema string, who speaks (1 or 4 the player's
// character, 2 a monster, 3 an NPC) and the subtitle's flag and seconds.
class VTalkLineDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    std::uint16_t m_uCinemaStringId = 0;
    std::int32_t m_iSpeakerKind = 0;
    std::int32_t m_iSpeakerId = 0;
    unsigned char m_bySubtitle = 0;
    float m_fSubtitleTime = 0.0f;
};

// Whether a quest (and, when not 0, one of its conditions) is in progress;
// the client writes "1" or "0".
class VQuestStateQueryDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    std::int32_t m_iEpisodeId = 0;
    std::int32_t m_iConditionId = 0;
    VString m_sResult;
};

// A talk has ended.
class VTalkEndDataObject_cl : public IVisCallbackDataObject_cl {
public:
    using IVisCallbackDataObject_cl::IVisCallbackDataObject_cl;
    std::int32_t m_iGroupId = -1;
    std::int32_t m_iOperationId = -1;
    unsigned char m_byGroupEnd = 0;
};

class VGroupTalkObject : public IVisCallbackHandler_cl {
public:
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;
    static constexpr std::size_t kMaxTalks = 256;
    static constexpr std::size_t kMaxSteps = 64;
    static constexpr std::size_t kMaxArgs = 16;
    static constexpr std::size_t kMaxText = 255;
    static constexpr float kMaxSeconds = 3600.0f;

    enum class StepKind { Line, Call, Quest, Table };
    struct Step {
        StepKind kind = StepKind::Line;
        float at = 0.0f;
        // line
        int stringId = 0;
        int speakerKind = 0;
        int speakerId = 0;
        int subtitle = 0;
        float time = 0.0f;
        // call and table
        std::string value;
        std::string function;
        std::vector<VScaleformCallArg_cl> args;
        // quest
        int episode = 0;
        int condition = 0;
        // table
        std::string table;
        std::string column;
        int key = 0;
    };
    // One talk of the file.
    class Talk {
    public:
        int GetID() const { return m_iId; }
        int GetGroupID() const { return m_iGroup; }
        std::int32_t GetOperationID() const { return m_iOperation; }
        float GetLength() const { return m_fLength; }
        const std::vector<Step>& GetSteps() const { return m_Steps; }

    private:
        friend class VGroupTalkObject;
        int m_iId = 0;
        int m_iGroup = -1;
        std::int32_t m_iOperation = -1;
        float m_fLength = 0.0f;
        std::vector<Step> m_Steps;
    };

    // A function answering a text (table, key, column) and one receiving the
    // ActionScript calls instead of OnScaleformCall; both may be null.
    using TextFunction = std::wstring (*)(const char* table, int key, const char* column);
    using CallFunction = void (*)(VScaleformCall_cl* call);

    explicit VGroupTalkObject(TextFunction textFunction = nullptr, CallFunction callFunction = nullptr);
    ~VGroupTalkObject() override;
    VGroupTalkObject(const VGroupTalkObject&) = delete;
    VGroupTalkObject& operator=(const VGroupTalkObject&) = delete;

    // Reads the talk file through the engine file system; false (no talks,
    // one log line) when it is missing or malformed.
    [[nodiscard]] bool Load(const char* fileName);
    // The same from text (the file's name for the log line).
    [[nodiscard]] bool LoadText(const char* text, std::size_t length, const char* name = "");
    bool IsLoaded() const { return m_bLoaded; }
    const std::string& GetFileName() const { return m_sFileName; }
    const std::vector<Talk>& GetTalks() const { return m_Talks; }

    void SetCharacterClass(int characterClass) { m_iCharacterClass = characterClass; }
    int GetCharacterClass() const { return m_iCharacterClass; }
    void SetMapValue(unsigned char value) { m_byMapValue = value; }
    unsigned char GetMapValue() const { return m_byMapValue; }
    void SetSoundProject(const char* project) { m_sSoundProject = project ? project : ""; }
    const std::string& GetSoundProject() const { return m_sSoundProject; }
    void SetVolume(float volume) { m_fVolume = volume; }
    float GetVolume() const { return m_fVolume; }

    // Makes a loaded player ready to play; a player that did not load stays
    // unstarted (false).
    bool Start();
    bool IsStarted() const { return m_bStarted; }
    // Plays the talk of the id, or with `random` one talk of the group of
    // that id; false (with a log line) when the player is not started or has
    // no such talk.
    bool Play(VisBaseEntity_cl* player, int id, int characterClass, bool inDungeon, bool random);
    // The talk being played, or null.
    const Talk* GetCurrentTalk() const;
    // Stops the talk being played (no end is raised).
    void Stop();
    bool IsInDungeon() const { return m_bInDungeon; }
    bool HasPlayer() const { return m_bHasPlayer; }

    // Raises the steps due `seconds` after the current talk's start and its
    // end once its length has run; the engine's scene update calls it with
    // the engine clock.
    void AdvanceTo(float seconds);
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    void _Clear();
    void _RaiseStep(const Step& step);
    void _EndCurrent();
    void _RegisterUpdate(bool on);

    TextFunction m_pTextFunction;
    CallFunction m_pCallFunction;
    std::string m_sFileName;
    std::vector<Talk> m_Talks;
    bool m_bLoaded = false;
    bool m_bStarted = false;
    int m_iCharacterClass = 1;
    unsigned char m_byMapValue = 0;
    std::string m_sSoundProject;
    float m_fVolume = 1.0f;
    bool m_bInDungeon = false;
    bool m_bHasPlayer = false;
    // The talk being played (an index of m_Talks, -1 for none), when it
    // started on the engine clock, the next step to raise and whether its
    // end carries the group-end flag.
    int m_iCurrent = -1;
    float m_fStartTime = 0.0f;
    std::size_t m_uNextStep = 0;
    bool m_bGroupEnd = false;
};
