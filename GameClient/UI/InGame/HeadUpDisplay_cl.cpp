/*
 * Keeps the HUD's state and forwards it to the movie values "HpState", "CrossHair" and
 * "Targeting". Most setters store the new value in a member first and then call the movie, so the
 * getters answer even when the call goes nowhere. Calls travel in one of three ways: bound-only
 * calls are dropped while the value is missing, deferred ones wait in the panel's updater, and a
 * few go straight to the in-game panel or its root. The cross-hair look is settled here from a
 * base type and an override before anything is sent.
 */
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/EntityHeadUpDisplay.h"

#include <iterator>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CForceMgr.h"
#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "Manager/CUISoundManager.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"

#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(HeadUpDisplay_cl);

// The span points into a static table, so it stays valid after the return. Each entry ties a name
// the movie calls to a bound value or a member handler.
std::span<const UICallbackEntry> HeadUpDisplay_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadHpState", "HpState"),
        UILoadCallback("onLoadCrossHair", "CrossHair"),
        UICallback<&HeadUpDisplay_cl::onSpeechBubbleRemove>("onSpeechBubbleRemove", "n"),
        UICallback<&HeadUpDisplay_cl::onOverBuffIcon>("onOverBuffIcon", "n"),
        UICallback<&HeadUpDisplay_cl::onOutBuffIcon>("onOutBuffIcon", "n"),
        UICallback<&HeadUpDisplay_cl::onClickHpStatePartyLeave>("onClickHpStatePartyLeave", ""),
        UICallback<&HeadUpDisplay_cl::onLoadLeagueIconComplete>("onLoadLeagueIconComplete", "n"),
        UICallback<&HeadUpDisplay_cl::onClickHeadUpDisplayPhoto>("onClickHeadUpDisplayPhoto", ""),
        UICallback<&HeadUpDisplay_cl::onClickUseVoiceRing>("onClickUseVoiceRing", "n"),
    };
    return kTable;
}

namespace {
constexpr std::uint32_t kLevelText = 728;

// Null while there is no in-game panel. Callers hand the result on unchecked to the updater's
// static functions, together with this object.
VUserInterfaceUpdater* PanelUpdater() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetUpdater() : nullptr;
}
}  // namespace

void HeadUpDisplay_cl::SetEntityDisplayVisible(std::uint32_t id, int kind, bool visible) {
    // Only hidden displays are kept: showing one forgets it.
    if (visible)
        m_EntityDisplays.erase({id, kind});
    else
        m_EntityDisplays.insert({id, kind});
    // The set above is changed whether or not a display exists, so IsEntityDisplayVisible reports
    // the last request rather than the state of a live display.
    if (EntityHeadUpDisplay* display = _FindOverhead(id, kind)) display->SetVisible(visible);
}

bool HeadUpDisplay_cl::IsEntityDisplayVisible(std::uint32_t id, int kind) const {
    return m_EntityDisplays.count({id, kind}) == 0;
}

void HeadUpDisplay_cl::SetLeader(bool leader) {
    _InvokeDeferred("HpState", "SetLeader", {leader ? 1.0 : 0.0});
}

void HeadUpDisplay_cl::ShowPartyLeaveButton() {
    // Any member record other than a helper companion and the own player
    // shows the button; so does a force of more than one member.
    bool show = false;
    // Without a local player the own id becomes 0, so a non-helper member with a non-zero id
    // counts as somebody else.
    const std::uint32_t myId = GetMyPlayer() ? LocalPlayer::GetID() : 0;
    for (const SPartyInfo& member : CParty::GetInstance().GetMemberList())
        if (member.dwKind != SPartyInfo::kKindHelper && member.dwMemberID != myId) show = true;
    if (!show && CForceMgr::GetInstance().GetMemberCount() > 1) show = true;
    // _InvokeBound takes over the argument list, so it is not deleted here. The result only feeds
    // the log line; a dropped call is not queued.
    const bool invoked = _InvokeBound("HpState", "ShowPartyLeaveButton", new VScaleformValueArg{show});
    CDebugLog::ShowLog(2, "HeadUpDisplay_cl::ShowPartyLeaveButton>> %s (%s)", show ? "true" : "false",
                       invoked ? "invoked" : "dropped");
}

void HeadUpDisplay_cl::SetCrossHairVisible(bool visible) {
    VUserInterfaceUpdater::SetVisibleOrQueue(PanelUpdater(), this, "CrossHair", visible);
}

// Example with base 2 on screen: SetCrossHairOverride(7) sends 7; SetCrossHairType(1) then only
// stores base 1 and returns; SetCrossHairOverride(0) comes back with 1, which differs from 7 and
// is sent.
void HeadUpDisplay_cl::SetCrossHairType(int type) {
    if (type <= 5) {
        m_iBaseCrossHairType = type;
        if (m_iOverrideCrossHairType != 0) return;  // the override stays on screen
    }
    // Repeated types are not sent again. The current type starts at -1, so a first type of 0 still
    // gets through.
    if (type == m_iCurrentCrossHairType) return;
    m_iCurrentCrossHairType = type;
    _InvokeBound("CrossHair", "SetCrossHairType", new VScaleformValueArg{type});
}

void HeadUpDisplay_cl::SetCrossHairOverride(int type) {
    if (type == m_iOverrideCrossHairType) return;
    // Must be stored before the call below: when the override is cleared, SetCrossHairType would
    // still see the old one and return without restoring the base look.
    m_iOverrideCrossHairType = type;
    SetCrossHairType(type == 0 ? m_iBaseCrossHairType : type);
}

// Shared path of the skill and gauge calls. It is bound-only, so what a caller stored in its
// members beforehand is all that remains of a call made while "CrossHair" is unbound.
void HeadUpDisplay_cl::_CallCrossHair(const char* function, VScaleformValueArg* args) {
    _InvokeBound("CrossHair", function, args);
}

void HeadUpDisplay_cl::ChangeCrossHairType(int type) {
    m_SkillDisplay.crossHairKind = type;
    _CallCrossHair("ChangeCrossHairType", new VScaleformValueArg{type});
}

// Example: with a 2560 x 1080 stage and a 1920 x 1080 video, screen x 960 gives 2560 / 1920 * 960
// - 320 = 960, and screen x 0 gives -320. Y passes through unchanged because both heights are
// 1080.
bool HeadUpDisplay_cl::ScreenToStage(float screenX, float screenY, float& stageX, float& stageY) const {
    const int width = Vision::Video::GetXRes(), height = Vision::Video::GetYRes();
    // Guards the divisions below; the output references stay untouched, so callers must check the
    // result before using them.
    if (width <= 0 || height <= 0) return false;
    const float a = static_cast<float>(m_iStageWidth), b = static_cast<float>(m_iStageHeight);
    stageX = a / static_cast<float>(width) * screenX - (a - 1920.0f) / 2.0f;
    stageY = b / static_cast<float>(height) * screenY - (b - 1080.0f) / 2.0f;
    return true;
}

void HeadUpDisplay_cl::UpdateCrossHair(bool centred) {
    const CLogicCamera_cl* camera = g_spMainCamera.GetPtr();
    if (!camera) return;
    VSmartPtr<VScaleformValue> crossHair = GetMovieValue("CrossHair");
    if (!crossHair || !crossHair->IsDisplayObject()) return;
    VScaleformDisplayInfo info;
    // Only the success of this read matters; the values in info are not used afterwards.
    if (!crossHair->GetDisplayInfo(info)) return;
    float x = 0.0f, y = 0.0f;
    if (centred) {
        x = static_cast<float>(Vision::Video::GetXRes()) / 2.0f;
        // Screen Y grows downwards, so subtracting the offset raises the cross-hair: height 1080
        // and offset 40 give 500.
        y = static_cast<float>(Vision::Video::GetYRes()) / 2.0f - camera->GetAimOffset();
    } else {
        const VMousePC& mouse = VInputManagerPC::GetMouse();
        x = mouse.GetX();
        y = mouse.GetY();
    }
    float stageX = 0.0f, stageY = 0.0f;
    if (!ScreenToStage(x, y, stageX, stageY)) return;
    // A fresh info in which only the position is set, instead of writing back the values read
    // above.
    VScaleformDisplayInfo moved;
    moved.SetPosition(stageX, stageY);
    crossHair->SetDisplayInfo(moved);
}

void HeadUpDisplay_cl::SetCrossMouseImage(int image) {
    m_SkillDisplay.mouseImage = image;
    _CallCrossHair("SetCrossMouseImage", new VScaleformValueArg{image});
}

void HeadUpDisplay_cl::SetMaxSkillCharge(int levels) {
    m_SkillDisplay.chargeLevels = levels;
    _CallCrossHair("SetMaxSkillCharge", new VScaleformValueArg{levels});
}

void HeadUpDisplay_cl::SetSkillChargeTime(int level, float seconds) {
    m_SkillDisplay.chargeLevel = level;
    m_SkillDisplay.chargeTime = seconds;
    _CallCrossHair("SetSkillChargeTime", new VScaleformValueArg{level, static_cast<double>(seconds)});
}

void HeadUpDisplay_cl::SetSkillChargeReset() {
    // The counter lets a reader notice a reset even when level and time were already 0.
    ++m_SkillDisplay.chargeResets;
    m_SkillDisplay.chargeLevel = 0;
    m_SkillDisplay.chargeTime = 0.0f;
    _CallCrossHair("SetSkillChargeReset", nullptr);
}

void HeadUpDisplay_cl::SetCrossTarget(int count) {
    m_SkillDisplay.crossTarget = count;
    // The count is already stored; leaving here spares the log line and the argument list while
    // the clip is unbound.
    if (!GetMovieValue("CrossHair")) return;
    CDebugLog::ShowLog(0, "SetCrossHairTarget>>%d", count);
    _CallCrossHair("SetCrossTarget", new VScaleformValueArg{count});
}

// The multi-target gauge on screen is the skill gauge window's
// (SkillGageUI_cl, shown with the marking window); the HUD keeps what it
// shows and sends the movie nothing: it binds no display of its own for it.
void HeadUpDisplay_cl::SetSkillGauge(bool visible, int marked) {
    m_SkillDisplay.gaugeVisible = visible;
    // A hidden gauge always reports 0 marks: SetSkillGauge(false, 3) stores 0.
    m_SkillDisplay.gaugeMarked = visible ? marked : 0;
}

void HeadUpDisplay_cl::SetSkillKeepTime(float seconds) {
    m_SkillDisplay.keepTime = seconds;
    _CallCrossHair("SetSkillKeepTime", new VScaleformValueArg{static_cast<double>(seconds)});
}

void HeadUpDisplay_cl::SetProgressCircle(int milliseconds) {
    m_iProgressCircleMs = milliseconds;
    // Starting a run also marks the circle visible, without a call to SetProgressCircleVisible.
    // The sound below plays even if the movie call was dropped.
    m_bProgressCircle = true;
    _CallCrossHair("SetProgressCircle", new VScaleformValueArg{milliseconds});
    CUISoundManager::PlayActSound("Interaction_Gage_Start", 5);
}

void HeadUpDisplay_cl::SetProgressCircleVisible(bool visible, bool silent) {
    m_bProgressCircle = visible;
    _CallCrossHair("SetProgressCircleVisible", new VScaleformValueArg{visible});
    // The sound part does not look at visible: showing the circle also stops the start sound and,
    // unless silent, plays the end sound.
    CUISoundManager::StopSound("Interaction_Gage_Start", CUISoundManager::kAct);
    if (!silent) CUISoundManager::PlayActSound("Interaction_Gage_End", 4);
}

void HeadUpDisplay_cl::SetAddTargeting(std::uint32_t id, float x, float y) {
    // The set holds an id once, but the add counter and the movie call run on each call, repeated
    // ids included.
    m_TargetingMarkers.insert(id);
    ++m_iTargetingAdds;
    VUserInterfaceUpdater::InvokeOrQueue(
        PanelUpdater(), this, "Targeting", "SetAddTargeting",
        new VScaleformValueArg{static_cast<double>(id), static_cast<double>(x), static_cast<double>(y)});
}

void HeadUpDisplay_cl::RemoveTargeting(std::uint32_t id) {
    // Erasing an unknown id does nothing, and the movie is told to remove it all the same.
    m_TargetingMarkers.erase(id);
    VUserInterfaceUpdater::InvokeOrQueue(PanelUpdater(), this, "Targeting", "RemoveTargeting",
                                         new VScaleformValueArg{static_cast<double>(id)});
}

// The auto-target marks are drawn by the game container (the panel's root).
void HeadUpDisplay_cl::SetMonsterAutoTargeting(std::uint32_t id, float x, float y) {
    // Recorded even without a panel, in which case no mark is drawn. The panel takes whole
    // numbers, so coordinates lose their fraction: 12.9 becomes 12.
    m_AutoTargetingMarkers.insert(id);
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->SetMonsterAutoTargeting(id, static_cast<int>(x), static_cast<int>(y));
}

void HeadUpDisplay_cl::RemoveMonsterAutoTargeting(std::uint32_t id, float x, float y) {
    m_AutoTargetingMarkers.erase(id);
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->RemoveMonsterAutoTargeting(id, static_cast<int>(x), static_cast<int>(y));
}

// ---- The own character on "HpState" ----

void HeadUpDisplay_cl::SetMyCharacter(int charClass, int promotionLevel, int level, std::uint32_t portraitId,
                                      const std::wstring& name) {
    m_MyCharacter.charClass = charClass;
    m_MyCharacter.promotionLevel = promotionLevel;
    m_MyCharacter.level = level;
    m_MyCharacter.portraitId = portraitId;
    m_MyCharacter.name = name;
    // The frame is kept above for GetMyCharacterFrame, but nothing is queued here while "HpState"
    // is unbound.
    if (!GetMovieValue("HpState")) return;
    const int frame = CPhotoManager::GetPhotoFrameIndex(charClass, promotionLevel, static_cast<int>(portraitId));
    // Without its text row the level shows as the bare number.
    std::wstring levelText = L"{0}";
    if (const TB_UI_STRING* row = CTableManager::FindUIString(kLevelText)) levelText = row->text;
    // Replaces the first "{0}" only; 3 is its length. "Lv {0}" at level 42 becomes "Lv 42", and a
    // text without the placeholder is sent as it is.
    if (const std::size_t at = levelText.find(L"{0}"); at != std::wstring::npos)
        levelText.replace(at, 3, std::to_wstring(level));
    _InvokeBound("HpState", "SetMyCharacter",
                 new VScaleformValueArg{static_cast<double>(frame), levelText, name,
                                        CPhotoManager::GetPhotoImagePath(static_cast<int>(portraitId), 0)});
}

void HeadUpDisplay_cl::SetCharacterIsLife(int alive) {
    // Keeps the raw number, while the movie gets 1 for anything but 0. Unlike SetMyCharacter this
    // call is deferred, so it can wait for "HpState".
    m_MyCharacter.alive = alive;
    _InvokeDeferred("HpState", "SetCharacterIsLife", {alive != 0 ? 1.0 : 0.0});
}


// ===== maze progress block =====
// Both on the in-game movie's root "InGamePanel".
void HeadUpDisplay_cl::ShowMonsterSkillGauge(int slot, int kind, float fraction, const std::wstring& label) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Without a panel or its root the call is lost: no gauge state is stored in this class and
    // nothing is queued.
    if (VSmartPtr<VScaleformValue> root = panel ? panel->GetRootValue() : nullptr)
        root->Invoke("ShowMonsterSkillGauge",
                     {static_cast<double>(slot), static_cast<double>(kind), static_cast<double>(fraction), label});
}

void HeadUpDisplay_cl::DeleteMonsterSkillGauge(int slot) {
    InGamePanel_cl* panel = GetInGamePanel();
    // Only the slot identifies the gauge, so it must be the number given to ShowMonsterSkillGauge.
    if (VSmartPtr<VScaleformValue> root = panel ? panel->GetRootValue() : nullptr)
        root->Invoke("DeleteMonsterSkillGauge", {static_cast<double>(slot)});
}
// ===== end of maze progress block =====
