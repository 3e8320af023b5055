#include "Manager/CGameOption.h"

#include <cstdio>

#include "Manager/COptionManager.h"
#include "System/General.h"
#include "Win32/Profile.h"

using namespace OptionTable;
using G = CGameOption;

namespace {
// The system mouse speed: construction and reset take it.
int SystemMouseSpeed() {
    int speed = 10;
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &speed, 0);
    return speed;
}
}  // namespace

// field, ini key, text read when missing, reset, construction; indexes.
const Key<G> G::kKeys[40] = {
    Int(&G::characterNameShow, "CharacterName Show", "0", 0, -1).Display(0).Server(4),
    Int(&G::leagueNameShow, "LeagueName Show", "0", 0, -1).Display(1).Server(5),
    Int(&G::characterTitleShow, "CharacterTitle Show", "0", 0, -1).Display(2).Server(6),
    Int(&G::echelonMarkShow, "EchelonMark Show", "0", 0, -1).Display(25),
    Int(&G::monsterNameShow, "MonsterName Show", "0", 0, -1).Display(3).Server(8),
    Int(&G::monsterHPShow, "MonsterHP Show", "1", 0, -1).Display(4).Server(9),
    Flag(&G::npcNameShow, "NPCName Show", "1", 1, 0).DisplayInverted(5).Server(7),
    Int(&G::chattingBubbleShow, "ChattingBubble Show", "0", 0, -1).Display(6).Server(10),
    Flag(&G::myDamageInfoShow, "MyDamageInfo Show", "1", 1, 0).DisplayInverted(7).Server(11),
    Flag(&G::myAttackInfoShow, "MyAttackInfo Show", "1", 1, 0).DisplayInverted(8).Server(12),
    Flag(&G::allyDamageInfoShow, "AllyDamageInfo Show", "1", 1, 0).DisplayInverted(9).Server(13),
    Flag(&G::allyAttackInfoShow, "AllyAttackInfo Show", "1", 1, 0).DisplayInverted(10).Server(14),
    Flag(&G::showFPS, "ShowFPS", "0", 0, 0).DisplayInverted(23),
    Int(&G::languageIndex, nullptr, nullptr, 0, 0),
    Flag(&G::autoPickUp, "AutoPickUp", "1", 1, 1).DisplayInverted(24),
    Flag(&G::helpPopupShow, "HelpPopup Show", "1", 1, 1).DisplayInverted(27).Server(28),
    Int(&G::questMarkLevel, "QuestMarkLevel", "0", 0, 0).Slider(3),
    Flag(&G::skillDirectionCamera, "SkillDitrctionCamera", "1", 1, 0).DisplayInverted(11).Server(15),
    Flag(&G::cameraShake, "CameraShake", "1", 1, 0).DisplayInverted(12).Server(16),
    Int(&G::cameraSensitivity, "CameraSensitivity", "2", 2, 0).Slider(0).Server(17),
    Flag(&G::mazeExtendCamera, "MazeExtendCamera", "0", 0, 0).DisplayInverted(31),
    Int(&G::uiScalePer, "UIScalePer", "100", 100, 0).Slider(1),
    Int(&G::dropItemShow, "DropItem Show", "2", 2, -1),
    Int(&G::akashicModeChange, "AkashicModeChange", "0", 0, -1).Display(13).Server(18),
    Int(&G::skillNavigation, "SkillNavigation", "0", 0, -1).Display(14).Server(19),
    Flag(&G::characterStateDirection, "CharacterStateDirection", "0", 1, 0).DisplayInverted(15).Server(20),
    Int(&G::loginAlarmFriend, "LoginAlarmFriend", "0", 0, -1).Display(29).Server(30),
    Int(&G::loginAlarmLeagueMember, "LoginAlarmLeagueMember", "0", 0, -1).Display(30).Server(31),
    Int(&G::miniMapRotation, "MiniMapRotation", "1", 1, 1).Display(16).Server(27),
    // Reset and construction take the system mouse speed (by hand).
    Int(&G::mouseSensitivity, "MouseSensitivity", "10", kUnchanged, 0).Slider(2),
    Int(&G::miniMapOperation, "MiniMapOperation", "0", 0, -1).Display(32).Server(32),
    Int(&G::whisperMsgRecv, "WhisperMsgRecv", "0", 0, -1).Display(17).Server(21),
    Int(&G::personalTradeRecv, "PersonalTradeRecv", "0", 0, -1).Display(18).Server(22),
    Int(&G::partyInviteRecv, "PartyInviteRecv", "0", 0, -1).Display(19).Server(23),
    Int(&G::leagueInviteRecv, "LeagueInviteRecv", "0", 0, -1).Display(20).Server(24),
    Flag(&G::friendRequestRecv, "FriendRequestRecv", "1", 1, 0).DisplayInverted(21).Server(25),
    Int(&G::myInfoPublic, "MyInfoPublic", "0", 0, -1).Display(22).Server(26),
    Flag(&G::friendlyMatchRequestRecv, "FriendlyMatchRequestRecv", "1", 1, 0).DisplayInverted(28).Server(29),
    Int(&G::screenShotExt, "Screenshot Ext", "0", 0, 0),
    Int(&G::screenShotKey, nullptr, nullptr, COptionManager::kPrintScreenKey, COptionManager::kNoKey),
};

CGameOption::CGameOption() {
    Construct(*this, Keys());
    mouseSensitivity = SystemMouseSpeed();
}

void CGameOption::Reset() {
    OptionTable::Reset(*this, Keys());
    mouseSensitivity = SystemMouseSpeed();
    screenShotPath = COptionManager::GetCurrentDirectory();
}

bool CGameOption::Load(int version, const char* file) {
    OptionTable::Load(*this, Keys(), kSection, file);
    char text[260];
    GetPrivateProfileStringA(kSection, kScreenShotPathKey, COptionManager::GetCurrentDirectory().c_str(), text,
                             sizeof(text), file);
    screenShotPath = text;
    GetPrivateProfileStringA(kSection, kScreenShotKeyKey, "255", text, sizeof(text), file);
    screenShotKey = COptionManager::ParseKeyText(text);
    Migrate(*this, Keys(), eOptionGroup_Game, version);
    const CGeneral* general = COptionManager::GetConfiguration();
    languageIndex = general ? general->m_iLanguageIndex : 0;
    return false;
}

void CGameOption::Save() {
    const std::string path = COptionManager::GetCommonOptionPath();
    OptionTable::Save(*this, Keys(), kSection, path.c_str());
    if (screenShotPath.empty()) screenShotPath = COptionManager::GetCurrentDirectory();
    WritePrivateProfileStringA(kSection, kScreenShotPathKey, screenShotPath.c_str(), path.c_str());
    char text[260];
    COptionManager::FormatKeyText(screenShotKey, COptionManager::kNoKey, text, sizeof(text));
    WritePrivateProfileStringA(kSection, kScreenShotKeyKey, text, path.c_str());
}

bool CGameOption::IsChanged(const COptionBase* other) const {
    const auto* o = dynamic_cast<const CGameOption*>(other);
    return o && (Differs(*this, *o, Keys()) || screenShotPath != o->screenShotPath);
}

void CGameOption::CopyFrom(const CGameOption& other) {
    Copy(*this, other, Keys());
    screenShotPath = other.screenShotPath;
}

void CGameOption::LoadDefaults() {
    Load(-1, COptionManager::GetDefaultFilePath(COptionManager::kDefaultGameOptionFile).c_str());
}

int CGameOption::GetDisplayValue(int index) const {
    if (index == kLanguageDisplayIndex) {
        const CGeneral* general = COptionManager::GetConfiguration();
        return general ? general->GetLanguageSlot(languageIndex) : 0;
    }
    return DisplayValue(*this, Keys(), index);
}

int CGameOption::GetSliderValue(int index) const { return SliderValue(*this, Keys(), index); }
