#pragma once
// The head-up display, the first HUD element of the in-game panel. Its
// movie may still load when game code calls it: its calls on "HpState" and
// the cross-hair's visibility wait in the in-game panel's deferred calls
// until their values are bound, in order.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/InGameWindow_cl.h"

class CharacterHeadUpDisplay;
class CMover;
class EntityHeadUpDisplay;
class MonsterHeadUpDisplay;
class PortalHeadUpDisplay;
class CMoverEx;
struct TB_BUFF;
class SpeechBubbleHeadUpDisplay;
class VEventBox;
class VScaleformValueArg;

class HeadUpDisplay_cl : public InGameWindow_cl<HeadUpDisplay_cl, InGameWindowIndex::kHeadUpDisplay, QuillmarchUIBase_cl>,
                         public IVisCallbackHandler_cl {
public:
    static constexpr const char* kClassName = "HeadUpDisplay_cl";

    // The movie's calls, in this order: "onLoadHpState" binds "HpState",
    // "onLoadCrossHair" binds "CrossHair", "onSpeechBubbleRemove",
    // "onOverBuffIcon", "onOutBuffIcon", "onClickHpStatePartyLeave",
    // "onLoadLeagueIconComplete", "onClickHeadUpDisplayPhoto",
    // "onClickUseVoiceRing". A name another object holds already stays
    // with it.
    static std::span<const UICallbackEntry> CallbackTable();

    // ===== Life cycle and frame (HeadUpDisplayOwnState.cpp) =====
    // Create: the last values sent start at -1, the cross-hair types at
    // 0, 0, -1, the root value is "HUDThis", and the object joins the
    // engine's per-frame callback; Destroy leaves it again and drops the
    // target bars and buff icons.
    void Create() override;
    void Destroy() override;
    void RegisterCallbacks() override;
    // Erases the callback names again and drops the target layer.
    void OnUnload() override;
    // Binds the target layer: "m_mcMonsterTargetDisplayLayer" of the root
    // value "InGamePanel".
    void OnLoad() override;
    // Whatever was bound: the pop-up's text (text 465) and the pop-up hidden.
    void OnLoadMovieValue(const char* name) override;
    // The per-frame work, only while the play scene is current and
    // activated: the own state, then the target bars and overhead displays.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    bool AreCallbacksRegistered() const { return m_bCallbacksRegistered; }
    bool IsOnFrameCallback() const { return m_bOnFrameCallback; }
    const Scaleform::GFx::Value& GetTargetLayer() const { return m_TargetLayer; }
    // The target bars' frame step (see the target bars block), then the
    // speech-bubble removals drained (each id's bubble goes).
    void UpdateMonsterTargets();
    // Ids the movie's "onSpeechBubbleRemove" handed over, not yet drained.
    const std::vector<std::uint32_t>& GetSpeechBubbleRemovals() const { return m_SpeechBubbleRemovals; }

    // ===== Own state on "HpState" (HeadUpDisplayOwnState.cpp) =====
    // Each setter sends only what changed since the last value sent.
    // "SetHp"(current, maximum), then the low-HP blur and sound.
    void SetHp(std::uint32_t current, std::uint32_t maximum);
    // The blur and exhaustion sound at 35 % HP or less while alive, when the
    // low-HP blur switch is on (off unless set).
    void UpdateLowHpBlur();
    static void SetLowHpBlurSwitch(bool on);
    static bool GetLowHpBlurSwitch();
    // The class gauge's per-class calls and its "Activate" state (classes
    // outside 1-9 send nothing).
    void UpdateClassWeaponActivate(int classId, std::uint32_t current, std::uint32_t maximum);
    void SetClassWeaponActivate(int classId, bool on);
    bool IsClassWeaponActive() const { return m_bClassGaugeActive; }
    // "SetEXPGage"(experience, required, percent text) on "InGamePanel";
    // nothing without a level-up row or with a required experience of 0.
    void SetExpGauge(std::uint32_t low, std::uint32_t high);
    // The own player's HP, class gauge and experience, each sent when it
    // changed.
    void RefreshOwnState();
    // "SetEndureanceGrade"(grade) and "ShowPopUp"(show) (bound only).
    void SetEnduranceGrade(int grade);
    void ShowPopUp(bool show);
    int GetEnduranceGrade() const { return m_iEnduranceGrade; }
    // "ShowSuperArmorGauge"(show) (bound only).
    void ShowSuperArmorGauge(bool show);
    // The in-game movie's stage size ("stage.stageWidth", "stageHeight" of
    // "InGamePanel"), read at resize.
    void ReadStageSize();
    int GetStageWidth() const { return m_iStageWidth; }
    int GetStageHeight() const { return m_iStageHeight; }
    // ===== end of own state block =====

    // The overhead display of one object (display kind 0: its name plate
    // and gauge) shown or hidden; a display never hidden counts as shown.
    void SetEntityDisplayVisible(std::uint32_t id, int kind, bool visible);
    bool IsEntityDisplayVisible(std::uint32_t id, int kind) const;

    // "SetLeader" on "HpState": the own player leads a party.
    void SetLeader(bool leader);
    // "ShowPartyLeaveButton" on "HpState": shown while the party holds
    // another player, or the force more than one member.
    void ShowPartyLeaveButton();
    // Shows or hides "CrossHair" (queued until it is bound); hidden is the
    // opposite.
    void SetCrossHairVisible(bool visible);
    void SetCrossHairHidden(bool hidden) { SetCrossHairVisible(!hidden); }
    // The crosshair's look (0 normal, 3 a ridden weapon's): "SetCrossHairType"
    // on "CrossHair" when it changes. Types 0-5 are the base look, kept
    // under an override; greater types show at once.
    void SetCrossHairType(int type);
    // An override look (0: none, the base look comes back).
    void SetCrossHairOverride(int type);
    // The type last sent (-1: none yet).
    int GetCrossHairType() const { return m_iCurrentCrossHairType; }
    int GetBaseCrossHairType() const { return m_iBaseCrossHairType; }
    int GetCrossHairOverride() const { return m_iOverrideCrossHairType; }

    // The cross-hair and charge display of a running skill, each a call of
    // the same name on "CrossHair": the skill's cross-hair kind (0: the
    // default look), its redraw, the mouse image of an aim skill (0 none,
    // 1 aim, 2 multi-target), the number of charge levels, the time of the
    // level reached, the reset at the charge's end, and the number of
    // targets a multi-target skill may mark.
    void ChangeCrossHairType(int type);
    // Places "CrossHair": centred (the screen centre raised by the main
    // camera's aim offset) or under the mouse.
    void UpdateCrossHair(bool centred);
    // A screen point in the movie's frame: scaled by the stage size over the
    // video size, less half of the stage's excess over 1920 x 1080. False
    // (nothing written) while the video size is 0.
    bool ScreenToStage(float screenX, float screenY, float& stageX, float& stageY) const;
    void SetCrossMouseImage(int image);
    void SetMaxSkillCharge(int levels);
    void SetSkillChargeTime(int level, float seconds);
    void SetSkillChargeReset();
    void SetCrossTarget(int count);
    // The multi-target gauge: shown with the number of marked targets, or
    // hidden (kept here; the skill gauge window draws it).
    void SetSkillGauge(bool visible, int marked);
    // The keep time of a held skill ("SetSkillKeepTime" on "CrossHair").
    void SetSkillKeepTime(float seconds);

    // What the display shows now (the player's tests read it).
    struct SkillDisplay {
        int crossHairKind = 0;
        int mouseImage = 0;
        int chargeLevels = 0;
        int chargeLevel = 0;
        float chargeTime = 0.0f;
        int chargeResets = 0;
        int crossTarget = 0;
        bool gaugeVisible = false;
        int gaugeMarked = 0;
        float keepTime = 0.0f;
    };
    const SkillDisplay& GetSkillDisplay() const { return m_SkillDisplay; }

    // ===== World markers on the in-game root (HeadUpDisplayMarkers.cpp) =====
    // Interaction markers keyed by a 64-bit serial (sent as its decimal
    // text): made with a kind (0 NPC, 1 dropped item, 2 object or door, 3
    // social item, 4 and 5 flowerpot) at a screen point, moved, removed one
    // by one or all at once. Screen points go to the movie in stage
    // coordinates; every call is dropped without the "InGamePanel" root.
    // While the video size is unknown no point can be placed on the stage:
    // markers, moves, coins, gain figures and buff texts send nothing then,
    // a marker keeps its state and goes to the movie with the first move
    // that has a known size.
    struct DropTargetMarker {
        int kind = 0;
        float x = 0.0f, y = 0.0f;
        bool sent = false;  // the movie has it
    };
    void SetDropTarget(std::uint32_t kind, float x, float y, std::int64_t serial);
    void SetDropTargetPosition(std::int64_t serial, float x, float y);
    void RemoveDropTarget(std::int64_t serial);
    void RemoveAllDropTarget();
    const std::map<std::int64_t, DropTargetMarker>& GetDropTargets() const { return m_DropTargets; }
    // A picked-up coin's amount ("+%d", text 3113) at a screen point.
    void SetDropCoin(std::uint32_t amount, float x, float y);
    // The markers of cultivated plants.
    void SetCultivationTarget(int id, float x, float y, int value, bool first, bool second);
    void RemoveCultivationTarget(int id);
    void RemoveAllCultivationTarget();
    // The serial's decimal text, all 64 bits.
    static std::wstring DropTargetSerialText(std::int64_t serial);
    // ===== end of world markers block =====
    // The interaction gauge on "CrossHair": a run of the time in ms (with
    // the action sound "Interaction_Gage_Start"), and shown or hidden (the
    // start sound stopped; "Interaction_Gage_End" unless silent).
    void SetProgressCircle(int milliseconds);
    void SetProgressCircleVisible(bool visible, bool silent);
    int GetProgressCircleTime() const { return m_iProgressCircleMs; }
    bool IsProgressCircleVisible() const { return m_bProgressCircle; }

    // ===== Class cross-hair cues =====
    // (HeadUpDisplayClassCues.cpp) The dry-fire cue of an empty magazine:
    // only while the cross-hair's "objTovaEmptySG.currentFrame" reads 1,
    // "SetTovaNotEnoughSG" and the action sound "DryFire_A" (mode 4).
    void SetClassNotEnoughSG();
    // Special-shot counters of the class cross-hairs ("SetReinforcedShotCount",
    // "UpdateCounterUseCount").
    void SetReinforcedShotCount(int count);
    void UpdateCounterUseCount(int count);
    // The special modes' cross-hair switches as the server reports a mode
    // ("SetCounterTime"(ms), "SetCounterUseCount", "SetVisibleCounterCrosshair",
    // "SetVisibleReinforcedShot").
    void SetCounterTime(int ms);
    void SetCounterUseCount(int count);
    void SetVisibleCounterCrosshair(bool visible);
    void SetVisibleReinforcedShot(bool visible);
    int GetDryFireCues() const { return m_iDryFireCues; }
    // ===== Buff icons of "HpState" (HeadUpDisplayBuffs.cpp) =====
    // One shown icon, in the order the icons were added.
    struct BuffIconEntry {
        std::uint16_t buffId = 0;
        std::string iconName;
        std::uint8_t stackCount = 1;
        float remaining = 0.0f;  // seconds; may fall below 0 until removed
        float total = 0.0f;      // seconds
        int dotCount = 0;
    };
    // The local player's buff notifications, by buff row: a row whose
    // debuff flag is set goes to the debuff list. Every row reaches these,
    // so rows without an icon still move the crosshair counters.
    void AddBuffIcon(const TB_BUFF& row);
    void UpdateBuffIcon(const TB_BUFF& row, int count, float remainingSeconds);
    void SetBuffIconDotCount(const TB_BUFF& row, int count);
    void RemoveBuffIcon(const TB_BUFF& row);
    // Both lists emptied, the movie's too, and the class counters reset.
    void ClearBuffIcons();
    const std::vector<BuffIconEntry>& GetBuffIconList(bool debuff) const { return debuff ? m_DebuffIcons : m_BuffIcons; }
    // The crosshair's class counters that buffs drive (on "CrossHair").
    void SetTalvoPassiveStackCount(int count);
    void SetCrosshairOsvaneBullet(bool on);
    void SetCrosshairOsvaneActivation(int count);
    void SetCrosshairOsvaneBooster(bool on);
    void SetTovaStackCount(int count);
    void SetTovaBuffTime(int milliseconds);
    // The class crosshair the movie picks by class id, and the class-9
    // shell crosshair, shown or hidden.
    void SetVisibleClassCrosshair(int classId);
    void SetVisibleTovaCrosshair(bool visible);
    // ===== end of buff icons block =====
    // The versus super-armour gauge: its broken state and shown amount (0-1).
    void SetSuperArmorGaugeOn(bool broken);
    void SetSuperArmorGaugeAmount(float amount);
    bool IsSuperArmorGaugeOn() const { return m_bSuperArmorBroken; }
    float GetSuperArmorGaugeAmount() const { return m_fSuperArmorAmount; }
    // ===== end of class cross-hair cues block =====

private:
    // ---- Members of the class cross-hair cues block ----
    int m_iDryFireCues = 0;
    std::vector<BuffIconEntry> m_BuffIcons;
    std::vector<BuffIconEntry> m_DebuffIcons;
    // Counts every entry's time down by the frame; re-sends the cool-down at
    // 10 s and 5 s.
    void UpdateBuffTimers(std::vector<BuffIconEntry>& list, int debuffFlag, float seconds);
    // One class counter of the crosshair by its row (HeadUpDisplayClassCues.cpp).
    void _SendClassCounter(int row, int value);
    void _BuffCoolStart(const BuffIconEntry& entry, int debuffFlag);
    ScaleformListenerResult_t* onOverBuffIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutBuffIcon(VOnExternalInterfaceCall* call);
    bool m_bSuperArmorBroken = false;
    float m_fSuperArmorAmount = 0.0f;
    // ---- end of class cross-hair cues members ----

public:
    // ===== Item entities and stats =====
    // Markers over movers by object ID: the lock-on marker ("SetAddTargeting",
    // "RemoveTargeting") and the monster auto-target marker
    // ("SetMonsterAutoTargeting", "RemoveMonsterAutoTargeting"), and the
    // floating text of a gained buff ("SetBuffGetInfo"; none while a cut
    // scene plays).
    void SetAddTargeting(std::uint32_t id, float x, float y);
    void RemoveTargeting(std::uint32_t id);
    void SetMonsterAutoTargeting(std::uint32_t id, float x, float y);
    void RemoveMonsterAutoTargeting(std::uint32_t id, float x, float y);
    void SetBuffGetInfo(const std::wstring& text, float x, float y, std::uint32_t colour);  // HeadUpDisplayMarkers.cpp
    bool HasTargetingMarker(std::uint32_t id) const { return m_TargetingMarkers.count(id) != 0; }
    bool HasAutoTargetingMarker(std::uint32_t id) const { return m_AutoTargetingMarkers.count(id) != 0; }
    int GetTargetingMarkerAdds() const { return m_iTargetingAdds; }
    struct BuffGetInfo {
        std::wstring text;
        float x = 0.0f, y = 0.0f;
        std::uint32_t colour = 0;
    };
    // The latest floating texts and reward gains shown (at most
    // kKeptShownRecords of each, oldest first).
    static constexpr std::size_t kKeptShownRecords = 64;
    const std::vector<BuffGetInfo>& GetBuffGetInfos() const { return m_BuffGetInfos; }
    // ===== end of item entities and stats block =====

private:
    // ---- Members of the item entities and stats block ----
    std::set<std::uint32_t> m_TargetingMarkers;
    std::set<std::uint32_t> m_AutoTargetingMarkers;
    int m_iTargetingAdds = 0;
    std::vector<BuffGetInfo> m_BuffGetInfos;
    // ---- end of item entities and stats members ----
    void _CallCrossHair(const char* function, VScaleformValueArg* args);
    // The two call paths: deferred (queued behind pending orders or while
    // the value is unbound, run in order by the panel's updater) and bound
    // only (dropped while unbound). Both take over the argument list.
    bool _InvokeDeferred(const char* valueName, const char* function, VScaleformValueArg* args);
    // The same with the arguments on the stack: an argument list is made
    // only when the call has to wait.
    bool _InvokeDeferred(const char* valueName, const char* function, std::initializer_list<Scaleform::GFx::Value> args);
    bool _InvokeBound(const char* valueName, const char* function, VScaleformValueArg* args);
    ScaleformListenerResult_t* onSpeechBubbleRemove(VOnExternalInterfaceCall* call);
    // Joins or leaves the engine's per-frame callback.
    void _SetFrameCallback(bool on);
    int m_iOverrideCrossHairType = 0;
    int m_iBaseCrossHairType = 0;
    int m_iCurrentCrossHairType = -1;
    // Last values sent ((-1, -1) until the first).
    std::uint32_t m_uLastHp = 0xFFFFFFFFu, m_uLastMaxHp = 0xFFFFFFFFu;
    std::uint32_t m_uLastClassGauge = 0xFFFFFFFFu, m_uLastClassGaugeMax = 0;
    std::uint32_t m_uLastExpLow = 0xFFFFFFFFu, m_uLastExpHigh = 0xFFFFFFFFu;
    bool m_bClassGaugeActive = false;
    int m_iEnduranceGrade = 0;
    int m_iStageWidth = 1920, m_iStageHeight = 1080;
    bool m_bCallbacksRegistered = false;
    bool m_bOnFrameCallback = false;
    std::vector<std::uint32_t> m_SpeechBubbleRemovals;
    Scaleform::GFx::Value m_TargetLayer;
    SkillDisplay m_SkillDisplay;
    std::map<std::int64_t, DropTargetMarker> m_DropTargets;
    // A removed marker's entry, reused by the next new marker (the pick-up
    // marker is made anew whenever the nearest drop changes).
    std::map<std::int64_t, DropTargetMarker>::node_type m_SpareDropTarget;
    int m_iProgressCircleMs = 0;
    bool m_bProgressCircle = false;
    // The hidden overhead displays: (object id, display kind).
    std::set<std::pair<std::uint32_t, int>> m_EntityDisplays;

public:
    // ===== Monster target bars (HeadUpDisplayTargets.cpp) =====
    // One engaged object's bar: its object id and game-object type (1
    // player, 2 monster, 3 NPC), whether the object reported bar-hidden and
    // escort when the entry was made, and the low half of the HP last sent
    // (100 for timer bars). The remaining fields say what the movie holds of
    // the bar, so that a bar made while the in-game root or the target layer
    // was missing is made once they are there.
    struct MonsterTargetEntry {
        std::uint32_t objectId = 0;
        int objectType = 0;
        std::uint8_t hidden = 0;
        std::int32_t lastHp = 0;
        std::uint8_t escort = 0;
        std::uint8_t targetType = 0;
        std::uint8_t showHelperIcon = 0;
        bool timer = false;
        float seconds = 0.0f;  // a timer bar's time last shown
        bool created = false;  // "NewCreateMonterTarget" sent
        bool written = false;  // the bar's members written
        bool blackSent = false;  // "SetMonsterTargetBlack" sent for 0 HP
    };
    // The bar of an object when it is engaged: nothing for a missing object
    // or one that gets no bar, nor when the list in use holds its id; a
    // hidden entry and a player's entry have no movie bar.
    void CreateMonsterTarget(std::uint32_t id, std::uint8_t targetType, std::uint8_t showHelperIcon);
    // A countdown bar showing the time left instead of HP, and its new time.
    void CreateTimerTarget(const CMoverEx* mover, float seconds);
    void UpdateTimerTarget(std::uint32_t id, float seconds);
    // One entry and its bar removed; "RemoveMonsterTarget"(id) on the
    // in-game root (true when the call succeeded).
    void RemoveMonsterTarget(std::uint32_t id);
    bool RemoveMonsterTargetBar(std::uint32_t id);
    // Both lists emptied, every bar removed, then "ClearMonsterTarget"().
    void ClearMonsterTarget();
    // The name, HP bar and HP numbers of all bars.
    void ShowName(std::uint8_t flag);
    void ShowHpBar(std::uint8_t flag);
    void ShowHpText(bool show);
    bool IsShowHpText() const { return m_bShowHpText; }
    // Every non-idle bar, or the whole target layer, shown or hidden.
    void SetMonsterTargetsVisible(bool visible);
    void SetTargetLayerVisible(bool visible);
    // Boss mode: every per-object operation sees the boss list.
    void SetBossMode(bool on) { m_bBossMode = on; }
    bool IsBossMode() const { return m_bBossMode; }
    const std::vector<MonsterTargetEntry>& GetMonsterTargets() const {
        return m_bBossMode ? m_BossMonsterTargets : m_MonsterTargets;
    }
    bool HasMonsterTarget(std::uint32_t id) const;
    // A timer bar's text: text 28267 (hours, minutes) above an hour, 28268
    // (minutes) above a minute, else 28269 (seconds).
    static std::wstring MonsterTargetTimeText(float seconds);

private:
    std::vector<MonsterTargetEntry>& _TargetList() { return m_bBossMode ? m_BossMonsterTargets : m_MonsterTargets; }
    MonsterTargetEntry* _FindTarget(std::uint32_t id);
    // The bar's movie part: "NewCreateMonterTarget" once, then its members
    // once the layer holds the bar.
    void _MakeTargetBar(MonsterTargetEntry& entry, const CMoverEx& mover);
    bool _WriteTargetMembers(MonsterTargetEntry& entry, const CMoverEx& mover);
    bool _TargetLayerValid() const;
    std::vector<MonsterTargetEntry> m_MonsterTargets;
    std::vector<MonsterTargetEntry> m_BossMonsterTargets;
    std::vector<std::uint32_t> m_TargetRemovals;
    bool m_bBossMode = false;
    std::uint8_t m_byShowName = 0;
    std::uint8_t m_byShowHpBar = 0;
    bool m_bShowHpText = false;
    // ===== end of monster target bars block =====

    // ---- The own character on "HpState"
public:
    // The own character's frame: class, promotion level, level, portrait id
    // and name ("SetMyCharacter").
    void SetMyCharacter(int charClass, int promotionLevel, int level, std::uint32_t portraitId,
                        const std::wstring& name);
    // The class weapon gauge: its value and maximum, the calls of the class
    // (after its "Activate" state).
    void SetClassWeaponSp(int charClass, std::uint32_t value, std::uint32_t maximum);
    // A server stat as a gauge value: negative or not a number gives 0, too
    // large the greatest value.
    static std::uint32_t GaugeValue(float value);
    // A 64-bit HP as the frame's value: below 0 is 0, above the unsigned
    // 32-bit range the range's top.
    static std::uint32_t HpValue(std::int64_t hp);
    // Alive (1) or dead (0) ("SetCharacterIsLife").
    void SetCharacterIsLife(int alive);
    struct MyCharacterFrame {
        int charClass = 0;
        int promotionLevel = 0;
        int level = 0;
        std::uint32_t portraitId = 0;
        std::wstring name;
        float weaponSp = 0.0f;
        float weaponSpMax = 0.0f;
        int alive = 1;
    };
    const MyCharacterFrame& GetMyCharacterFrame() const { return m_MyCharacter; }

private:
    MyCharacterFrame m_MyCharacter;

public:
    // ===== Speech bubbles =====
    // (HeadUpDisplaySpeech.cpp) Speech bubbles are overhead displays of kind
    // 1 in the registry below. FindSpeechBubble: the bubble of an object id,
    // or null. CreateSpeechBubble: a new bubble following the mover of
    // targetId at a height offset (null before the HUD registered its
    // callbacks, while the overhead displays are off, while the
    // "ChattingBubble Show" option hides the id's bubbles, or when its
    // resources cannot be made); the chat handler looks for one first.
    HeadUpDisplay_cl();
    ~HeadUpDisplay_cl() override;
    SpeechBubbleHeadUpDisplay* FindSpeechBubble(std::uint32_t id) const;
    SpeechBubbleHeadUpDisplay* CreateSpeechBubble(std::uint32_t id, std::uint32_t targetId, float heightOffset);
    // Bubbles in the registry (expired ones stay until removed).
    std::size_t GetSpeechBubbleCount() const;
    // The movie's "onLoadLeagueIconComplete"(object id) (in CallbackTable)
    // resumes the overhead display waiting for its icons.
    ScaleformListenerResult_t* onLoadLeagueIconComplete(VOnExternalInterfaceCall* call);
    // Whether the overhead displays are shown (on by default).
    void SetOverheadDisplaysOn(bool on) { m_bOverheadDisplaysOn = on; }
    bool AreOverheadDisplaysOn() const { return m_bOverheadDisplaysOn; }
    // ===== end of speech bubbles block =====

private:
    bool m_bOverheadDisplaysOn = true;

public:
    // ---- Gain figures (HeadUpDisplayGains.cpp)
    // A floating gain figure over the mover (raised by its capsule height):
    // kind 0 gold, 1 experience, 2 battle points, 3 ether, 4 item (value:
    // item id), 5 helper (helper id), 6 title (title id), through
    // SetDropItemInfo; nothing for a null mover, a kind outside 0-6 or a
    // missing row. Each figure asked for is kept (kind, value).
    void ShowRewardInfo(const CMover* mover, int kind, std::uint32_t value);
    // A gained item's figure at a screen point: "SetDropItemInfo"(icon path,
    // name, X, Y, a, b, flag) on the in-game root.
    void SetDropItemInfo(const std::string& iconPath, const std::wstring& name, float screenX, float screenY, int a,
                         int b, bool flag);
    // ---- end of gain figures
    // ===== item stores block =====
public:
    // Recomputes the endurance warning from the worn equipment
    // ("UpdateEnduranceGrade"); counted.
    // Nothing without the equipment window; else the worst of the gear on
    // parts 1, 151, 161, 171 and 181: an endurance of 0 gives 3 (and the
    // pop-up), up to 35 gives 2, up to 80 gives 1, else 0 (pop-up hidden)
    // (HeadUpDisplayClicks.cpp).
    void UpdateEnduranceGrade();
    int GetEnduranceGradeUpdates() const { return m_iEnduranceGradeUpdates; }
    const std::vector<std::pair<int, std::uint32_t>>& GetShownRewardGains() const { return m_RewardGains; }

private:
    int m_iEnduranceGradeUpdates = 0;
    std::vector<std::pair<int, std::uint32_t>> m_RewardGains;
    // ===== end of item stores block =====
    // ===== clicks on "HpState" block =====
    // (HeadUpDisplayClicks.cpp) The party-leave button: in a party the party
    // window's leave choice, else in a force the force window's; the own
    // portrait: the equipment window toggled for the local player, unless
    // the card-match game is open, or in the arena's battle zone (box 1537
    // instead), or in a maze of kind 15 without the account's flag.
    ScaleformListenerResult_t* onClickHpStatePartyLeave(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickHeadUpDisplayPhoto(VOnExternalInterfaceCall* call);
    // The voice-ring choice on the crosshair: in a party or a force the chat
    // window sends the ring, alone the player plays it; the ring closes.
    ScaleformListenerResult_t* onClickUseVoiceRing(VOnExternalInterfaceCall* call);

public:
    // Shows or hides the voice-ring choice ("SetVisibleVoiceRing"(0 or 1) on
    // "CrossHair"); a change against the panel's game mode first switches
    // the panel to game mode.
    void SetVisibleVoiceRing(bool visible);
    bool IsVoiceRingVisible() const { return m_bVoiceRingShown; }
    // The ring choice's entries: "SetVoiceRingList"(the local player's five
    // slots as {"sTitle", "nId"}) on "CrossHair"; nothing without the bound
    // clip, the panel's movie instance or the local player.
    void SetVoiceRingList();

private:
    bool m_bVoiceRingShown = false;
    // ===== end of clicks on "HpState" block =====
    // ===== maze progress block =====
public:
    // The monster skill gauge of a maze notice: "ShowMonsterSkillGauge"(slot,
    // kind, fraction, label) and "DeleteMonsterSkillGauge"(slot).
    void ShowMonsterSkillGauge(int slot, int kind, float fraction, const std::wstring& label);
    void DeleteMonsterSkillGauge(int slot);
    // ===== end of maze progress block =====
    // ===== Overhead display registry (HeadUpDisplayOverhead.cpp) =====
public:
    // The overhead displays the HUD owns, in creation order, by (object id,
    // kind: 0 name plate, 1 speech bubble, 2 private-shop sign, 4 portal
    // name, 5 monster target marker). Released name plates and shop signs wait in a first-in,
    // first-out pool for reuse. Nothing is made before the HUD registered its
    // callbacks. A display whose Init fails is destroyed and nothing returned.
    // A second name plate for one object is refused; shop signs are not
    // checked (the key is the owner's id, the sign follows the shop object).
    CharacterHeadUpDisplay* CreateEntityDisplay(std::uint32_t objectId, std::uint32_t targetId, float heightOffset);
    CharacterHeadUpDisplay* CreatePrivateShopDisplay(std::uint32_t ownerId, std::uint32_t shopObjectId,
                                                     float heightOffset);
    MonsterHeadUpDisplay* CreateMonsterMarker(std::uint32_t objectId, float heightOffset);
    // A portal name over an event box of the loaded world: the box first
    // moves back 50 units along its facing.
    void CreatePortalDisplay(const wchar_t* text, std::uint32_t boxId, VEventBox* eventBox, float heightOffset);
    // The first display of the key in list order, or null.
    CharacterHeadUpDisplay* FindCharacterDisplay(std::uint32_t objectId) const;
    CharacterHeadUpDisplay* FindPrivateShopDisplay(std::uint32_t objectId) const;
    PortalHeadUpDisplay* FindPortalDisplay(std::uint32_t boxId) const;
    MonsterHeadUpDisplay* FindMonsterMarker(std::uint32_t objectId) const;
    EntityHeadUpDisplay* FindAnyDisplay(std::uint32_t objectId) const;
    // Setters of a player's name plate (nothing without one).
    void SetPlayerDisplayInfo(std::uint32_t objectId, const std::wstring& leagueText1, const std::wstring& leagueText2,
                              const std::wstring& statText1, const std::wstring& statText2,
                              const std::wstring& statText3, const std::wstring& statText4, int colourType,
                              int rankPoints, const std::wstring& echelonIcon);
    void SetPlayerGaugeVisible(std::uint32_t objectId, bool visible);
    void SetPlayerGaugeRatios(std::uint32_t objectId, double hp, double superArmour);
    void SetPlayerPointInfo(std::uint32_t objectId, bool visible, int value);
    // Every display shown or hidden; speech bubbles are only ever hidden
    // here (an expired bubble does not come back).
    void SetVisibleAll(bool visible);
    // The display visibility of the HUD's own movie value (the panel's HUD
    // hiding).
    void SetDisplayVisible(bool visible);
    // The first display of the key goes: kind 1 drops the bubble's lines;
    // name plates and shop signs are reset and pooled, the others destroyed.
    void RemoveEntityDisplay(std::uint32_t objectId, int kind);
    // Every display of the kind destroyed (plates too), the pool emptied and
    // the gauge planes' mesh cache released (at a world change).
    void RemoveAllOfKind(int kind);
    // Every display drawn again, then the stage size read again: the UI
    // manager lays the HUD out so after the screen size changed.
    virtual void RefreshAllDisplays();
    // Every display's Update, in list order.
    void UpdateOverheadDisplays();
    bool IsOverheadReady() const { return m_bOverheadReady; }
    std::size_t GetOverheadDisplayCount() const { return m_OverheadDisplays.size(); }
    std::size_t GetOverheadPoolSize() const { return m_OverheadPool.size(); }

private:
    EntityHeadUpDisplay* _FindOverhead(std::uint32_t objectId, int kind) const;
    CharacterHeadUpDisplay* _TakeCharacterDisplay(std::uint32_t objectId, std::uint32_t targetId, float heightOffset);
    EntityHeadUpDisplay* _AdoptOverhead(std::unique_ptr<EntityHeadUpDisplay> display, int kind);
    void _DestroyOverheadDisplays();
    std::vector<std::unique_ptr<EntityHeadUpDisplay>> m_OverheadDisplays;
    std::deque<std::unique_ptr<CharacterHeadUpDisplay>> m_OverheadPool;
    bool m_bOverheadReady = false;
    // ===== end of overhead display registry block =====
};
