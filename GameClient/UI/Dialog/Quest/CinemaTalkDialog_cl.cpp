/*
 * Plays cinema talks and answers what their players ask for while running. Loading picks a talk
 * file for the character class, and the talk players then reach this window through plugin
 * callbacks: they request table texts, movie calls, chat lines and quest states, and report ends
 * and stops. OnHandleCallback sorts these by sender. An ended operation goes to the server first
 * and then to the script. The window owns two players, one for the loaded talk and one for common
 * talks, and both are deleted when the world is torn down.
 */
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "Engine/Vision.h"
#include "Engine/VisEditor.h"
#include "Engine/VisFile.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginCallbacks.h"
#include "GamePlugin/VGroupTalkObject.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Script/GameScriptManager.h"
#include "System/GameSoundSystem.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CINEMA_STRING.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_NPC.h"
#include "Table/Rows/TB_NPC_SCRIPT.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(CinemaTalkDialog_cl);

namespace {

// The world type of a maze (WorldResourceHandler).
constexpr int kCinemaTalkMazeWorldType = 1;

// The texts of a tb_Cinema_String row by column: one per character class,
// then the monster's and the NPC's.
struct CinemaStringColumn {
    const char* name;
    std::wstring TB_CINEMA_STRING::*text;
};
// The order matters: _OnTalkLine indexes this table with class - 1, so class 3 reads entry 2,
// PC3_String. The two constants below must stay in step with the last two entries.
constexpr CinemaStringColumn kCinemaStringColumns[] = {
    {"PC1_String", &TB_CINEMA_STRING::pcText1},  {"PC2_String", &TB_CINEMA_STRING::pcText2},
    {"PC3_String", &TB_CINEMA_STRING::pcText3},  {"PC4_String", &TB_CINEMA_STRING::pcText4},
    {"PC5_String", &TB_CINEMA_STRING::pcText5},  {"PC6_String", &TB_CINEMA_STRING::pcText6},
    {"PC7_String", &TB_CINEMA_STRING::pcText7},  {"PC8_String", &TB_CINEMA_STRING::pcText8},
    {"PC9_String", &TB_CINEMA_STRING::pcText9}, {"MOB_String", &TB_CINEMA_STRING::mobText},
    {"NPC_String", &TB_CINEMA_STRING::npcText},
};
constexpr int kCinemaMobColumn = 9;
constexpr int kCinemaNpcColumn = 10;

// The movie file columns the talk asks for, table by table.
struct CinemaMovieColumn {
    // A table and column pair together select the function that fetches the text by row key.
    const char* table;
    const char* column;
    const std::wstring* (*text)(int key);
};
template <class Row, std::wstring Row::*Member>
const std::wstring* CinemaRowText(const Row* row) {
    return row ? &(row->*Member) : nullptr;
}
constexpr CinemaMovieColumn kCinemaMovieColumns[] = {
    {"tb_Character_Info", "Character_Operation_SWF",
     [](int key) { return CinemaRowText<TB_CHARACTER_INFO, &TB_CHARACTER_INFO::operationMovie>(CTableManager::FindCharacterInfo(key)); }},
    {"tb_Character_Info", "Character_Situation_SWF",
     [](int key) { return CinemaRowText<TB_CHARACTER_INFO, &TB_CHARACTER_INFO::modelName>(CTableManager::FindCharacterInfo(key)); }},
    {"tb_Character_Info", "SoulSpirit_Situation_SWF",
     [](int key) { return CinemaRowText<TB_CHARACTER_INFO, &TB_CHARACTER_INFO::soulSpiritMovie>(CTableManager::FindCharacterInfo(key)); }},
    {"tb_Monster", "Monster_Operation_SWF",
     [](int key) { return CinemaRowText<TB_MONSTER, &TB_MONSTER::operationMovie>(CTableManager::FindMonster(key)); }},
    {"tb_Monster", "Monster_Situation_SWF",
     [](int key) { return CinemaRowText<TB_MONSTER, &TB_MONSTER::situationMovie>(CTableManager::FindMonster(key)); }},
    {"tb_NPC", "NPC_Operation_SWF",
     [](int key) { return CinemaRowText<TB_NPC, &TB_NPC::operationMovie>(CTableManager::FindNpc(key)); }},
    {"tb_NPC", "NPC_Situation_SWF",
     [](int key) { return CinemaRowText<TB_NPC, &TB_NPC::situationMovie>(CTableManager::FindNpc(key)); }},
};

// Takes two steps, from the monster to its script row and from there to the text; null if either
// row is missing.
const std::wstring* CinemaMonsterName(int monsterId) {
    const TB_MONSTER* monster = CTableManager::FindMonster(monsterId);
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    return script ? &script->text : nullptr;
}

const std::wstring* CinemaNpcName(int npcId) {
    const TB_NPC* npc = CTableManager::FindNpc(npcId);
    const TB_NPC_SCRIPT* script = npc ? CTableManager::FindNpcScript(npc->scriptId) : nullptr;
    return script ? &script->text : nullptr;
}

// Reads a whole decimal number of an ActionScript argument; 0 with a log
// line for a text that is not one.
double CinemaArgNumber(const VString& text, int type) {
    const char* begin = text.AsChar();
    char* end = nullptr;
    const double value = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || !std::isfinite(value)) {
        CDebugLog::ShowLog(1, "CinemaTalkDialog_cl::OnScaleformCall>> argument type %d: not a number", type);
        return 0.0;
    }
    // The value is narrowed to float and widened again, so "0.1" reaches the movie with float
    // precision, about 0.100000001.
    return static_cast<double>(static_cast<float>(value));
}

// Like CinemaArgNumber but for whole numbers within the two inclusive limits; a text outside them
// gives 0 and a log line rather than a clipped value.
long long CinemaArgInteger(const VString& text, int type, long long low, long long high) {
    const char* begin = text.AsChar();
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    const long long value = std::strtoll(begin, &end, 10);
    if (end == begin || *end != '\0' || errno != 0 || value < low || value > high) {
        CDebugLog::ShowLog(1, "CinemaTalkDialog_cl::OnScaleformCall>> argument type %d: not an integer in range", type);
        return 0;
    }
    return value;
}

// The byte of the current map the talk players get: the current maze row's
// kind, 0 without a row.
unsigned char CinemaMapValue() {
    const TB_MAZE_INFO* row = CTableManager::FindMazeInfo(GameWorldManager::GetInstance().GetCurrentWorldId());
    return row ? row->mazeKind : 0;
}

// Without a world resource handler the answer is no.
bool CinemaInDungeon() {
    return g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == kCinemaTalkMazeWorldType;
}

// 0 stands for no own player and lies outside the classes 1 to 9 that have texts and talk files
// here.
int CinemaPlayerClass() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? me->GetClass() : 0;
}

// The operation's end to the server and to the main script.
void CinemaSendOperationEnd(int operationId) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_OPERATION_END_REQ(static_cast<std::uint32_t>(operationId));
}

}  // namespace

std::span<const UICallbackEntry> CinemaTalkDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCinemaTalk"),
    };
    return kTable;
}

CinemaTalkDialog_cl::~CinemaTalkDialog_cl() {
    // The callbacks are taken off before the players are deleted, so that none can reach this
    // object while it is being torn down.
    _RegisterHandler(false);
    delete m_pTalkPlayer;
    delete m_pCommonTalkPlayer;
}

// Adds or removes this window as handler of the callbacks OnHandleCallback knows; a callback added
// to one list needs its place in the other as well.
void CinemaTalkDialog_cl::_RegisterHandler(bool on) {
    GamePluginCallbacks& cb = GamePluginCallbacks::Callbacks();
    for (VCallback* callback : {&cb.OnTalkTableText, &cb.OnScaleformCall, &cb.OnTalkLine, &cb.OnQuestStateQuery,
                                &cb.OnTalkEnd, &cb.OnCinemaTalkStop, &Vision::Callbacks().OnWorldDeInit}) {
        // The check keeps a repeated Create from registering twice, which would handle an event
        // twice.
        if (on && !callback->IsRegistered(this))
            callback->RegisterCallback(this);
        else if (!on)
            callback->DeregisterCallback(this);
    }
}

void CinemaTalkDialog_cl::Create() {
    InGameWindow_cl::Create();
    _RegisterHandler(true);
    SetRootValueName(kUIName);
}

void CinemaTalkDialog_cl::Destroy() {
    InGameWindow_cl::Destroy();
    _RegisterHandler(false);
}

void CinemaTalkDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    // Other movie values pass through here too; only the talk's own root is given the desktop
    // size.
    if (!name || std::strcmp(name, kUIName) != 0) return;
    const SceneManager& scenes = SceneManager::GetInstance();
    InvokeMovieValue(kUIName, "SetSize", {scenes.GetDesktopWidth(), scenes.GetDesktopHeight()});
}

void CinemaTalkDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
}

// ---- Talk files and players

std::string CinemaTalkDialog_cl::MakeClassTalkFileName(const char* fileName) const {
    static constexpr const char* kSuffixes[] = {"_PC_A.xml", "_PC_B.xml", "_PC_C.xml", "_PC_D.xml", "_PC_E.xml",
                                                "_PC_F.xml", "_PC_G.xml", "_PC_H.xml", "_PC_I.xml"};
    std::string name = fileName ? fileName : "";
    if (const std::size_t at = name.find(".xml"); at != std::string::npos) name.erase(at, 4);
    if (m_nCharacterClass >= 1 && m_nCharacterClass <= 9) name += kSuffixes[m_nCharacterClass - 1];
    return name;
}

// Replaces the current talk: the old player goes first, then the new one is created, loaded and
// started. The player stays in place after a failed load, which is why Play and RamdomPlay ask
// IsLoaded.
void CinemaTalkDialog_cl::LoadCinemaTalk(const char* fileName) {
    delete m_pTalkPlayer;
    m_pTalkPlayer = nullptr;
    // Must be read before the file name is built, since MakeClassTalkFileName uses the member.
    m_nCharacterClass = CinemaPlayerClass();
    m_pTalkPlayer = new VGroupTalkObject(nullptr, nullptr);
    m_pTalkPlayer->SetVolume(m_fTalkVolume);
    const char* passed = fileName ? fileName : "";
    // The editor loads the name just as passed, without looking for a class variant.
    if (Vision::Editor::IsInEditor()) {
        m_strTalkFile = passed;
    } else {
        const std::string variant = MakeClassTalkFileName(passed);
        // The class variant wins if it exists; otherwise the passed name is used, ending included.
        m_strTalkFile = VisFile_cl::Exists(variant.c_str()) ? VString(variant) : VString(passed);
    }
    if (!m_pTalkPlayer->Load(m_strTalkFile)) {
        CDebugLog::ShowLog(1, "CinemaTalkDialog_cl::LoadCinemaTalk>> \"%s\" did not load: the talk stays unstarted",
                           m_strTalkFile.AsChar());
        return;
    }
    // Clears the movie of the previous talk through the same callback the players use. The call
    // carries no arguments, so _OnScaleformCall invokes it without opening the window.
    VScaleformCall_cl clean(kUIName, "CleanSWF");
    GamePluginCallbacks::Callbacks().OnScaleformCall.TriggerCallbacks(&clean);
    // Has to be reset before StartTalk, which returns at once while the flag of the previous talk
    // is still set.
    m_bTalkStarted = false;
    StartTalk();
}

// Hands the player its class, map value and sound project before starting it. A second call does
// nothing while the flag is set.
void CinemaTalkDialog_cl::StartTalk() {
    if (!m_pTalkPlayer || m_bTalkStarted) return;
    m_pTalkPlayer->SetCharacterClass(m_nCharacterClass);
    m_pTalkPlayer->SetMapValue(CinemaMapValue());
    m_pTalkPlayer->SetSoundProject(GameSoundSystem::GetInstance().GetDialogProject());
    m_pTalkPlayer->Start();
    m_bTalkStarted = true;
}

// Class and dungeon state are read at the moment of playing, not taken from the time of loading.
// With random set, the id names a group instead of a single talk.
void CinemaTalkDialog_cl::_PlayOn(VGroupTalkObject* player, int id, bool random) {
    player->Play(GetMyPlayer(), id, CinemaPlayerClass(), CinemaInDungeon(), random);
}

// Plays one talk by its id. A talk that did not load is logged and skipped.
void CinemaTalkDialog_cl::Play(int talkId) {
    if (!m_pTalkPlayer) return;
    if (!m_pTalkPlayer->IsLoaded()) {
        CDebugLog::ShowLog(1, "CinemaTalkDialog_cl::Play>> \"%s\" did not load: talk %d not played",
                           m_strTalkFile.AsChar(), talkId);
        return;
    }
    if (!m_bTalkStarted) {
        m_pTalkPlayer->SetCharacterClass(m_nCharacterClass);
        m_pTalkPlayer->SetSoundProject(GameSoundSystem::GetInstance().GetDialogProject());
        m_pTalkPlayer->Start();
    }
    _PlayOn(m_pTalkPlayer, talkId, false);
}

// Same path as Play, but the id is a group's and the player is told to choose at random.
void CinemaTalkDialog_cl::RamdomPlay(int groupId) {
    if (!m_pTalkPlayer) return;
    if (!m_pTalkPlayer->IsLoaded()) {
        CDebugLog::ShowLog(1, "CinemaTalkDialog_cl::RamdomPlay>> \"%s\" did not load: group %d not played",
                           m_strTalkFile.AsChar(), groupId);
        return;
    }
    if (!m_bTalkStarted) {
        m_pTalkPlayer->SetSoundProject(GameSoundSystem::GetInstance().GetDialogProject());
        m_pTalkPlayer->Start();
    }
    _PlayOn(m_pTalkPlayer, groupId, true);
}

void CinemaTalkDialog_cl::LoadCommonTalk(const char* fileName) {
    // The first common player stays until StopTalks removes it; until then further calls leave it
    // alone, whatever file they name.
    if (m_pCommonTalkPlayer) return;
    m_pCommonTalkPlayer = new VGroupTalkObject(nullptr, nullptr);
    m_pCommonTalkPlayer->SetVolume(m_fTalkVolume);
    m_strTalkFile = fileName ? fileName : "";
    if (!m_pCommonTalkPlayer->Load(m_strTalkFile)) return;
    // The class comes from the member LoadCinemaTalk fills in, not from the player object.
    m_pCommonTalkPlayer->SetCharacterClass(m_nCharacterClass);
    m_pCommonTalkPlayer->SetMapValue(CinemaMapValue());
    m_pCommonTalkPlayer->SetSoundProject(GameSoundSystem::GetInstance().GetDialogProject());
    m_pCommonTalkPlayer->Start();
}

void CinemaTalkDialog_cl::PlayCommonTalk(int groupId) {
    if (m_pCommonTalkPlayer) _PlayOn(m_pCommonTalkPlayer, groupId, true);
}

// Stops and deletes both players and clears the pointers, so later calls find none. No operation
// end is sent from here, unlike in _OnCinemaTalkStop.
void CinemaTalkDialog_cl::StopTalks() {
    // The list holds the addresses of the members, because the members themselves have to be set
    // to null.
    for (VGroupTalkObject** player : {&m_pTalkPlayer, &m_pCommonTalkPlayer}) {
        if (!*player) continue;
        (*player)->Stop();
        delete *player;
        *player = nullptr;
    }
}

void CinemaTalkDialog_cl::SetTalkVolume(float volume) {
    // The volume is kept as well as passed on, so that players created later start with it.
    m_fTalkVolume = volume;
    for (VGroupTalkObject* player : {m_pTalkPlayer, m_pCommonTalkPlayer})
        if (player) player->SetVolume(volume);
}

// ---- The talk players' callbacks

void CinemaTalkDialog_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data) return;
    GamePluginCallbacks& cb = GamePluginCallbacks::Callbacks();
    VCallback* sender = data->m_pSender;
    if (sender == &cb.OnTalkTableText)
        _OnTalkTableText(*static_cast<VTalkTableTextDataObject_cl*>(data));
    else if (sender == &cb.OnScaleformCall)
        _OnScaleformCall(*static_cast<VScaleformCall_cl*>(data));
    else if (sender == &cb.OnTalkLine)
        _OnTalkLine(*static_cast<VTalkLineDataObject_cl*>(data));
    else if (sender == &cb.OnQuestStateQuery)
        _OnQuestStateQuery(*static_cast<VQuestStateQueryDataObject_cl*>(data));
    else if (sender == &cb.OnTalkEnd)
        _OnTalkEnd(*static_cast<VTalkEndDataObject_cl*>(data));
    else if (sender == &cb.OnCinemaTalkStop)
        _OnCinemaTalkStop();
    else if (sender == &Vision::Callbacks().OnWorldDeInit)
        StopTalks();
}

// Fills in the result of a player's table request: a file name for the movie columns, a wide text
// for names and cinema strings. An unknown column or a missing row leaves the request's result as
// it came.
void CinemaTalkDialog_cl::_OnTalkTableText(VTalkTableTextDataObject_cl& request) const {
    const std::string_view table = request.m_sTableName.str();
    const std::string_view column = request.m_sColumnName.str();
    for (const CinemaMovieColumn& entry : kCinemaMovieColumns) {
        if (table != entry.table || column != entry.column) continue;
        const std::wstring* text = entry.text(request.m_iKey);
        if (!text) return;
        VString name;
        UIManager::WideToVString(name, text->c_str());
        // The tables hold movie names without their ending; it is added here from the
        // configuration.
        name += UIConfig::GetMovieExtension();
        request.m_sResultFileName = name;
        return;
    }
    if (table == "tb_Monster_script" && column == "Monster_Name_D") {
        if (const std::wstring* name = CinemaMonsterName(request.m_iKey)) request.m_wsResultText = *name;
        return;
    }
    if (table == "tb_NPC_Script" && column == "NPC_Name_D") {
        if (const std::wstring* name = CinemaNpcName(request.m_iKey)) request.m_wsResultText = *name;
        return;
    }
    if (table == "tb_Cinema_String") {
        for (const CinemaStringColumn& entry : kCinemaStringColumns) {
            if (column != entry.name) continue;
            if (const TB_CINEMA_STRING* row = CTableManager::FindCinemaString(request.m_iKey))
                request.m_wsResultText = row->*entry.text;
            return;
        }
    }
}

// Invokes a movie function with arguments that arrive as texts, each converted by its type number.
// If the named value is not bound, the call is dropped and the window stays as it is.
void CinemaTalkDialog_cl::_OnScaleformCall(const VScaleformCall_cl& call) {
    VSmartPtr<VScaleformValue> value = GetMovieValue(call.m_sValueName);
    if (!value) return;
    // A call without arguments returns before the Toggle below, so it never opens the window.
    if (call.m_Arguments.empty()) {
        value->Invoke(call.m_sFunctionName, static_cast<const VScaleformValueArg*>(nullptr));
        return;
    }
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const auto& arg : call.m_Arguments) {
        const int type = arg->m_iType;
        switch (type) {
        case 0:
        case 1:
            args->Add(CinemaArgNumber(arg->m_sText, type));
            break;
        case 2:
            args->Add(arg->m_sText.AsChar());
            break;
        case 3:
            args->Add(arg->m_wsText);
            break;
        case 4:
            // Only the exact text "1" is true; "true" counts as false.
            args->Add(arg->m_sText == "1");
            break;
        case 5:
            // The limits keep the cast lossless: 4294967295 passes, while -1 gives 0 instead of
            // wrapping round.
            args->Add(static_cast<std::uint32_t>(CinemaArgInteger(arg->m_sText, type, 0, 0xFFFFFFFFLL)));
            break;
        case 6:
            args->Add(static_cast<std::int32_t>(CinemaArgInteger(arg->m_sText, type, INT32_MIN, INT32_MAX)));
            break;
        default:
            // An unknown type still takes up a place, so the arguments after it keep their
            // positions.
            args->AddUndefined();
            break;
        }
    }
    // Toggle would close an open window, hence the check first.
    if (!IsOpen())
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->Toggle(kWindowIndex, nullptr);
    value->Invoke(call.m_sFunctionName, args.GetPtr());
}

// Writes a spoken line to the chat as "name:text" and, if asked for, shows it as a subtitle. The
// speaker kind selects both the name's source and the text column.
void CinemaTalkDialog_cl::_OnTalkLine(const VTalkLineDataObject_cl& line) const {
    const TB_CINEMA_STRING* row = CTableManager::FindCinemaString(line.m_uCinemaStringId);
    if (!row) return;
    InGamePanel_cl* panel = GetInGamePanel();
    auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kChatWindowIndex) : nullptr;
    if (!chat) return;
    std::wstring name;
    std::wstring text;
    switch (line.m_iSpeakerKind) {
    case 2:
        if (const std::wstring* monster = CinemaMonsterName(line.m_iSpeakerId)) name = *monster;
        text = row->*kCinemaStringColumns[kCinemaMobColumn].text;
        break;
    case 3:
        if (const std::wstring* npc = CinemaNpcName(line.m_iSpeakerId)) name = *npc;
        text = row->*kCinemaStringColumns[kCinemaNpcColumn].text;
        break;
    case 1:
    // Kinds 1 and 4 both speak as the own player, with the text of the player's class. Without a
    // player or with a class outside 1 to 9 the text stays empty and the line is dropped below.
    case 4: {
        const CMyPlayer* me = GetMyPlayer();
        if (me) name = me->GetNameW();
        const int characterClass = me ? me->GetClass() : 0;
        if (characterClass >= 1 && characterClass <= 9) text = row->*kCinemaStringColumns[characterClass - 1].text;
        break;
    }
    default:
        break;
    }
    // A text starting with the character 0 counts as no text, so a real line cannot begin with
    // that digit.
    if (text.empty() || text.front() == L'0') return;
    // The subtitle is set before line breaks are replaced, so it keeps them while the chat gets a
    // single line.
    if (line.m_bySubtitle != 0 && line.m_fSubtitleTime > 0.0f) panel->SetSubtitle(0, text, line.m_fSubtitleTime);
    for (wchar_t& c : text)
        if (c == L'\n') c = L' ';
    chat->AddMessage(name + L":" + text, 0, nullptr, kChatLineType, kChatChannel, nullptr, std::wstring(), 0,
                     std::wstring());
}

// Answers "1" or "0" as text. The episode must be complete; condition 0 asks for nothing more,
// while another condition must also report exactly 1.
void CinemaTalkDialog_cl::_OnQuestStateQuery(VQuestStateQueryDataObject_cl& query) const {
    CQuestMgr& quests = CQuestMgr::GetInstance();
    const auto episode = static_cast<std::uint32_t>(query.m_iEpisodeId);
    bool answer = false;
    if (quests.FindCompleteEpisode(episode))
        answer = query.m_iConditionId == 0 || quests.IsProgressCondition(static_cast<std::uint32_t>(query.m_iConditionId)) == 1;
    query.m_sResult = answer ? "1" : "0";
}

// Operation and group are reported independently, so one end can call both script functions, the
// operation's first. An operation id of -1 means the talk has none, and then neither server nor
// script hears of it.
void CinemaTalkDialog_cl::_OnTalkEnd(const VTalkEndDataObject_cl& end) const {
    if (end.m_iOperationId != -1) CinemaSendOperationEnd(end.m_iOperationId);
    if (end.m_iOperationId != -1)
        GameScriptManager::CallScriptFunction(ScriptFunction::OnCinemaTalkEnd, end.m_iOperationId);
    if (end.m_byGroupEnd == 1)
        GameScriptManager::CallScriptFunction(ScriptFunction::OnCinemaTalkGroupEnd, end.m_iGroupId);
}

// Ends the current talk of both players early, reporting its operation just as a normal end would.
// The players are stopped but not deleted.
void CinemaTalkDialog_cl::_OnCinemaTalkStop() {
    // The script may load another talk meanwhile: the players are read
    // from their members again after it ran.
    for (VGroupTalkObject** slot : {&m_pTalkPlayer, &m_pCommonTalkPlayer}) {
        if (!*slot) continue;
        // The operation is read before Stop, while the player can still name its current talk;
        // without one, -1 skips the report.
        const VGroupTalkObject::Talk* talk = (*slot)->GetCurrentTalk();
        const int operation = talk ? talk->GetOperationID() : -1;
        if (operation != -1) {
            CinemaSendOperationEnd(operation);
            GameScriptManager::CallScriptFunction(ScriptFunction::OnCinemaTalkEnd, operation);
        }
        if (*slot) (*slot)->Stop();
    }
}
