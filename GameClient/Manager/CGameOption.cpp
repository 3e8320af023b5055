/*
 * Holds the game options and moves them between an option file, their defaults, and the display
 * and slider indexes. Most of the work runs over kKeys through the OptionTable functions, so a
 * value with a row there is handled along with the others. The screenshot path has no row and
 * needs its own line in each method that resets, loads, saves, compares or copies; the screenshot
 * key, mouse speed and language index have rows but also steps of their own. Load reads the file
 * it is given, while Save writes to the common option file.
 */
#include "Manager/CGameOption.h"

#include <cstdio>

#include "Manager/COptionManager.h"
#include "System/General.h"
#include "Win32/Profile.h"

using namespace OptionTable;
using GameOpt = CGameOption;

namespace {
// The system mouse speed: construction and reset take it.
int SystemMouseSpeed() {
    // 10, the middle of the system's range of 1 to 20, remains if the query fails.
    int speed = 10;
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &speed, 0);
    return speed;
}
}  // namespace

// field, ini key, text read when missing, reset, construction; indexes.
const Key<GameOpt> GameOpt::kKeys[40] = {
    Int(&GameOpt::characterNameShow, "CharacterName Show", "0", 0, -1).Display(0).Server(4),
    Int(&GameOpt::leagueNameShow, "LeagueName Show", "0", 0, -1).Display(1).Server(5),
    Int(&GameOpt::characterTitleShow, "CharacterTitle Show", "0", 0, -1).Display(2).Server(6),
    Int(&GameOpt::echelonMarkShow, "EchelonMark Show", "0", 0, -1).Display(25),
    Int(&GameOpt::monsterNameShow, "MonsterName Show", "0", 0, -1).Display(3).Server(8),
    Int(&GameOpt::monsterHPShow, "MonsterHP Show", "1", 0, -1).Display(4).Server(9),
    Flag(&GameOpt::npcNameShow, "NPCName Show", "1", 1, 0).DisplayInverted(5).Server(7),
    Int(&GameOpt::chattingBubbleShow, "ChattingBubble Show", "0", 0, -1).Display(6).Server(10),
    Flag(&GameOpt::myDamageInfoShow, "MyDamageInfo Show", "1", 1, 0).DisplayInverted(7).Server(11),
    Flag(&GameOpt::myAttackInfoShow, "MyAttackInfo Show", "1", 1, 0).DisplayInverted(8).Server(12),
    Flag(&GameOpt::allyDamageInfoShow, "AllyDamageInfo Show", "1", 1, 0).DisplayInverted(9).Server(13),
    Flag(&GameOpt::allyAttackInfoShow, "AllyAttackInfo Show", "1", 1, 0).DisplayInverted(10).Server(14),
    Flag(&GameOpt::showFPS, "ShowFPS", "0", 0, 0).DisplayInverted(23),
    Int(&GameOpt::languageIndex, nullptr, nullptr, 0, 0),
    Flag(&GameOpt::autoPickUp, "AutoPickUp", "1", 1, 1).DisplayInverted(24),
    Flag(&GameOpt::helpPopupShow, "HelpPopup Show", "1", 1, 1).DisplayInverted(27).Server(28),
    Int(&GameOpt::questMarkLevel, "QuestMarkLevel", "0", 0, 0).Slider(3),
    Flag(&GameOpt::skillDirectionCamera, "SkillDitrctionCamera", "1", 1, 0).DisplayInverted(11).Server(15),
    Flag(&GameOpt::cameraShake, "CameraShake", "1", 1, 0).DisplayInverted(12).Server(16),
    Int(&GameOpt::cameraSensitivity, "CameraSensitivity", "2", 2, 0).Slider(0).Server(17),
    Flag(&GameOpt::mazeExtendCamera, "MazeExtendCamera", "0", 0, 0).DisplayInverted(31),
    Int(&GameOpt::uiScalePer, "UIScalePer", "100", 100, 0).Slider(1),
    Int(&GameOpt::dropItemShow, "DropItem Show", "2", 2, -1),
    Int(&GameOpt::akashicModeChange, "AkashicModeChange", "0", 0, -1).Display(13).Server(18),
    Int(&GameOpt::skillNavigation, "SkillNavigation", "0", 0, -1).Display(14).Server(19),
    Flag(&GameOpt::characterStateDirection, "CharacterStateDirection", "0", 1, 0).DisplayInverted(15).Server(20),
    Int(&GameOpt::loginAlarmFriend, "LoginAlarmFriend", "0", 0, -1).Display(29).Server(30),
    Int(&GameOpt::loginAlarmLeagueMember, "LoginAlarmLeagueMember", "0", 0, -1).Display(30).Server(31),
    Int(&GameOpt::miniMapRotation, "MiniMapRotation", "1", 1, 1).Display(16).Server(27),
    // Reset and construction take the system mouse speed (by hand).
    Int(&GameOpt::mouseSensitivity, "MouseSensitivity", "10", kUnchanged, 0).Slider(2),
    Int(&GameOpt::miniMapOperation, "MiniMapOperation", "0", 0, -1).Display(32).Server(32),
    Int(&GameOpt::whisperMsgRecv, "WhisperMsgRecv", "0", 0, -1).Display(17).Server(21),
    Int(&GameOpt::personalTradeRecv, "PersonalTradeRecv", "0", 0, -1).Display(18).Server(22),
    Int(&GameOpt::partyInviteRecv, "PartyInviteRecv", "0", 0, -1).Display(19).Server(23),
    Int(&GameOpt::leagueInviteRecv, "LeagueInviteRecv", "0", 0, -1).Display(20).Server(24),
    Flag(&GameOpt::friendRequestRecv, "FriendRequestRecv", "1", 1, 0).DisplayInverted(21).Server(25),
    Int(&GameOpt::myInfoPublic, "MyInfoPublic", "0", 0, -1).Display(22).Server(26),
    Flag(&GameOpt::friendlyMatchRequestRecv, "FriendlyMatchRequestRecv", "1", 1, 0).DisplayInverted(28).Server(29),
    Int(&GameOpt::screenShotExt, "Screenshot Ext", "0", 0, 0),
    Int(&GameOpt::screenShotKey, nullptr, nullptr, COptionManager::kPrintScreenKey, COptionManager::kNoKey),
};

// The mouse speed has to be set after Construct, since the table's construction value for it is 0.
CGameOption::CGameOption() {
    Construct(*this, Keys());
    mouseSensitivity = SystemMouseSpeed();
}

// The table sets the language index to 0 here; the next Load takes it from the configuration
// again.
void CGameOption::Reset() {
    OptionTable::Reset(*this, Keys());
    mouseSensitivity = SystemMouseSpeed();
    screenShotPath = COptionManager::GetCurrentDirectory();
}

// The result is false on every call, so it doesn't tell whether the file or its entries were
// found.
bool CGameOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Keys(), kSection, file);
    // A longer path is cut to 259 characters and the terminator. A missing entry gives the current
    // directory.
    char text[260];
    GetPrivateProfileStringA(kSection, kScreenShotPathKey, COptionManager::GetCurrentDirectory().c_str(), text,
                             sizeof(text), file);
    screenShotPath = text;
    // The table row of this key has no ini name because the stored text goes through ParseKeyText
    // here and through FormatKeyText in Save.
    GetPrivateProfileStringA(kSection, kScreenShotKeyKey, "255", text, sizeof(text), file);
    screenShotKey = COptionManager::ParseKeyText(text);
    // Migrate works on values already read, so it follows the table and the screenshot key. The
    // language index is set after it and doesn't depend on the file or its version.
    Migrate(*this, Keys(), eOptionGroup_Game, version);
    const CGeneral* general = COptionManager::GetConfiguration();
    languageIndex = general ? general->m_iLanguageIndex : 0;
    return false;
}

// The target is the common option file even if the values came from another one: a Save after
// LoadDefaults stores the defaults as the current options.
void CGameOption::Save() {
    const std::string path = COptionManager::GetCommonOptionPath();
    OptionTable::Save(*this, Keys(), kSection, path.c_str());
    // The replacement stays in the object, so a copy that still has the empty path now differs in
    // IsChanged.
    if (screenShotPath.empty()) screenShotPath = COptionManager::GetCurrentDirectory();
    WritePrivateProfileStringA(kSection, kScreenShotPathKey, screenShotPath.c_str(), path.c_str());
    char text[260];
    COptionManager::FormatKeyText(screenShotKey, COptionManager::kNoKey, text, sizeof(text));
    WritePrivateProfileStringA(kSection, kScreenShotKeyKey, text, path.c_str());
}

// False for null and for an option group of another class, as the cast then gives null. The paths
// are compared as exact text, so a difference in case alone counts as a change.
bool CGameOption::IsChanged(const COptionBase* other) const {
    const auto* o = dynamic_cast<const CGameOption*>(other);
    return o && (Differs(*this, *o, Keys()) || screenShotPath != o->screenShotPath);
}

void CGameOption::CopyFrom(const CGameOption& other) {
    Copy(*this, other, Keys());
    screenShotPath = other.screenShotPath;
}

// This is a full Load from another file: entries missing there fall back on the table's texts, and
// the language index still comes from the configuration.
void CGameOption::LoadDefaults(CKeyOption* keys) {
    Load(-1, COptionManager::GetDefaultFilePath(COptionManager::kDefaultGameOptionFile).c_str());
    constexpr int kPadScreenShotAction = 81;
    if (keys) keys->ReloadDefaultPadKey("PrintScreen Key", "255", kPadScreenShotAction);
}

// The language row has no display index, so 26 is answered before the table is asked. The value is
// the configuration's slot for the language, not the index itself.
int CGameOption::GetDisplayValue(int index) const {
    if (index == kLanguageDisplayIndex) {
        const CGeneral* general = COptionManager::GetConfiguration();
        return general ? general->GetLanguageSlot(languageIndex) : 0;
    }
    return DisplayValue(*this, Keys(), index);
}

// By the table, 0 is the camera sensitivity, 1 the UI scale, 2 the mouse sensitivity and 3 the
// quest mark level.
int CGameOption::GetSliderValue(int index) const { return SliderValue(*this, Keys(), index); }
