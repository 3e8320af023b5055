#pragma once
// The game options: section "Game Option" of the common option file. The
// plain values are the key table; the screenshot path and key and the
// language index are kept by hand.
#include <span>
#include <string>

#include "Manager/COptionBase.h"

class CKeyOption;

class CGameOption : public COptionBase {
public:
    static constexpr const char* kSection = "Game Option";
    static constexpr const char* kScreenShotPathKey = "Save ScreenShot Path";
    static constexpr const char* kScreenShotKeyKey = "Save ScreenShot Key";
    static constexpr int kLanguageDisplayIndex = 26;
    static const OptionTable::Key<CGameOption> kKeys[40];
    static std::span<const OptionTable::Key<CGameOption>> Keys() { return kKeys; }

    CGameOption();
    void Reset() override;
    bool Load(int version, const char* file) override;
    void Save() override;
    bool IsChanged(const COptionBase* other) const override;
    void CopyFrom(const CGameOption& other);
    // Load from the default game options (version -1); with a key group,
    // its pad screenshot binding (action 81) from "PrintScreen Key" of the
    // default key options' pad section as well.
    void LoadDefaults(CKeyOption* keys = nullptr);
    // Display values 0..32 and slider values 0..3; other indexes give 0.
    int GetDisplayValue(int index) const;
    int GetSliderValue(int index) const;

    // In declaration order.
    int characterNameShow = -1;  // 0 everybody, 1 own, party and force, other: nobody
    int leagueNameShow = -1;
    int characterTitleShow = -1;
    int echelonMarkShow = -1;
    int monsterNameShow = -1;
    int monsterHPShow = -1;
    bool npcNameShow = false;
    int chattingBubbleShow = -1;  // as characterNameShow
    bool myDamageInfoShow = false;
    bool myAttackInfoShow = false;
    bool allyDamageInfoShow = false;
    bool allyAttackInfoShow = false;
    bool showFPS = false;
    int languageIndex = 0;  // the start-up configuration's, after every Load
    bool autoPickUp = true;
    bool helpPopupShow = true;
    int questMarkLevel = 0;
    bool skillDirectionCamera = false;  // "SkillDitrctionCamera"
    bool cameraShake = false;
    int cameraSensitivity = 0;
    bool mazeExtendCamera = false;
    int uiScalePer = 0;  // percent of the UI scale
    int dropItemShow = -1;
    int akashicModeChange = -1;
    int skillNavigation = -1;
    bool characterStateDirection = false;
    int loginAlarmFriend = -1;
    int loginAlarmLeagueMember = -1;
    int miniMapRotation = 1;
    int mouseSensitivity = 0;  // the system mouse speed the manager applies
    int miniMapOperation = -1;
    int whisperMsgRecv = -1;  // 0 everybody, 1 friends only, other: nobody
    int personalTradeRecv = -1;
    int partyInviteRecv = -1;
    int leagueInviteRecv = -1;
    bool friendRequestRecv = false;
    int myInfoPublic = -1;
    bool friendlyMatchRequestRecv = false;
    std::string screenShotPath;
    int screenShotExt = 0;  // "Screenshot Ext"
    int screenShotKey = 127;  // an input code; 127 none
};
