// The head-up display's life cycle, its per-frame work and the own-state
// setters on "HpState": every per-frame value is compared with the last one
// sent before an argument list is built, so an unchanged frame sends and
// allocates nothing.
#include <cstdint>

#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Scene/SceneInterface.h"
#include "Scene/SceneManager.h"
#include "System/GameSoundSystem.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/VUserInterfaceScaleformPanel.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VUserInterfaceUpdater.h"
#include "UiMovie/VScaleformValue.h"

namespace {

// The low-HP blur switch: a setting nothing turns on yet.
bool g_bHudLowHpBlurSwitch = false;
// Whether the HUD's own low-HP blur is on. Kept here rather than read back
// from the plug-in, whose blur a critical hit also shows: the HUD never
// takes off a hit's blur it did not put on.
bool g_bHudLowHpBlurShown = false;

constexpr std::uint32_t kHudPopUpText = 465;
constexpr std::size_t kHudMaxSpeechBubbleRemovals = 1024;
constexpr float kHudLowHpPercent = 35.0f;
// Indexes of the class gauge in the server's stat list.
constexpr int kHudStatClassGauge = 2;
constexpr int kHudStatClassGaugeMax = 12;

double HudNumber(std::uint32_t value) { return static_cast<double>(value); }

// The class gauge's calls by class id (index 0 unused; ids outside 1-9 send
// nothing).
struct HudClassGaugeCalls {
    const char* sp;        // "Sp"(current, maximum), or the bullet pair of class 2
    const char* activate;  // "Activate"(0 or 1); null: the class has none
};
constexpr HudClassGaugeCalls kHudClassGauge[10] = {
    {nullptr, nullptr},
    {"SetGlimmerboldSp", "SetGlimmerboldActivate"},
    {nullptr, "SetBoltfinActivate"},
    {"SetHazereaperSp", "SetHazereaperActivate"},
    {"SetWraithfistSp", "SetWraithfistActivate"},
    {"SetLumenharperSp", nullptr},
    {"SetAnvilstockSp", "SetAnvilstockActivate"},
    {"SetDreadhornSp", "SetDreadhornActivate"},
    {"SetDreadhornSp", "SetDreadhornActivate"},
    {"SetDreadhornSp", "SetDreadhornActivate"},
};
const HudClassGaugeCalls* HudClassGaugeRow(int classId) {
    return classId >= 1 && classId <= 9 ? &kHudClassGauge[classId] : nullptr;
}

bool HudPlaySceneActive() {
    const SceneManager& scenes = SceneManager::GetInstance();
    const SceneInterface* current = scenes.GetCurrentScene();
    return current && current->IsActivated() && scenes.IsCurrentScene("PlayScene");
}

VUserInterfaceUpdater* HudPanelUpdater() {
    InGamePanel_cl* panel = GetInGamePanel();
    return panel ? panel->GetUpdater() : nullptr;
}

}  // namespace

// ---- The two call paths

bool HeadUpDisplay_cl::_InvokeDeferred(const char* valueName, const char* function, VScaleformValueArg* args) {
    // Every deferred setter sets a state: a queued call of the same function
    // gives way to the new one, so a value that changes while "HpState" is
    // never bound (a headless run) waits as one order, not one per change.
    return VUserInterfaceUpdater::InvokeLatestOrQueue(HudPanelUpdater(), this, valueName, function, args);
}

bool HeadUpDisplay_cl::_InvokeDeferred(const char* valueName, const char* function,
                                       std::initializer_list<Scaleform::GFx::Value> args) {
    // With nothing queued (so nothing of this function to give way) and the
    // value bound, the call goes out at once, as the queueing path would send
    // it; otherwise the arguments are kept for the queue.
    const VUserInterfaceUpdater* updater = HudPanelUpdater();
    if (!(updater && updater->HasPendingOrders()) && FindMovieValue(valueName)) {
        InvokeMovieValue(valueName, function, args);
        return true;
    }
    return _InvokeDeferred(valueName, function, new VScaleformValueArg(args));
}

bool HeadUpDisplay_cl::_InvokeBound(const char* valueName, const char* function, VScaleformValueArg* args) {
    VSmartPtr<VScaleformValueArg> keep(args);
    VSmartPtr<VScaleformValue> value = GetMovieValue(valueName);
    return value && value->Invoke(function, args);
}

// ---- Life cycle

void HeadUpDisplay_cl::Create() {
    InGameWindow_cl::Create();
    m_uLastHp = m_uLastMaxHp = 0xFFFFFFFFu;
    m_uLastClassGauge = 0xFFFFFFFFu;
    m_uLastExpLow = m_uLastExpHigh = 0xFFFFFFFFu;
    m_bClassGaugeActive = false;
    g_bHudLowHpBlurShown = false;
    m_iOverrideCrossHairType = 0;
    m_iBaseCrossHairType = 0;
    m_iCurrentCrossHairType = -1;
    SetRootValueName("HUDThis");
    _SetFrameCallback(true);
}

void HeadUpDisplay_cl::Destroy() {
    InGameWindow_cl::Destroy();
    ClearMonsterTarget();
    m_BuffIcons.clear();
    m_DebuffIcons.clear();
    m_SpeechBubbleRemovals.clear();
    _DestroyOverheadDisplays();
    _SetFrameCallback(false);
}

void HeadUpDisplay_cl::_SetFrameCallback(bool on) {
    if (on == m_bOnFrameCallback) return;
    m_bOnFrameCallback = on;
    // The in-world panels are ticked on the same callback while the
    // head-up display exists.
    VCallback& frame = Vision::Callbacks().OnUpdateSceneBegin;
    VUserInterfaceScaleformPanelManager& panels = VUserInterfaceScaleformPanelManager::GlobalManager();
    if (on) {
        frame.RegisterCallback(&panels);
        frame.RegisterCallback(this);
    } else {
        frame.DeregisterCallback(&panels);
        frame.DeregisterCallback(this);
    }
}

void HeadUpDisplay_cl::RegisterCallbacks() {
    InGameWindow_cl::RegisterCallbacks();
    m_bCallbacksRegistered = true;
    // Overhead displays may be made from now on.
    m_bOverheadReady = true;
}

void HeadUpDisplay_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    UnregisterCallbacks();
    m_bCallbacksRegistered = false;
    m_TargetLayer = Scaleform::GFx::Value();
}

void HeadUpDisplay_cl::OnLoad() {
    InGameWindow_cl::OnLoad();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    VSmartPtr<VScaleformValue> root = panel->GetRootValue();
    if (!root) return;
    Scaleform::GFx::Value layer;
    if (root->GetGFxValue().GetMember("m_mcMonsterTargetDisplayLayer", &layer)) m_TargetLayer = layer;
}

void HeadUpDisplay_cl::SetDisplayVisible(bool visible) {
    VSmartPtr<VScaleformValue> root = GetRootValue();
    if (root && root->IsDisplayObject()) root->SetDisplayVisible(visible);
}

void HeadUpDisplay_cl::OnLoadMovieValue(const char* name) {
    (void)name;
    if (GetMovieValue("HpState")) {
        const TB_UI_STRING* text = CTableManager::FindUIString(kHudPopUpText);
        _InvokeBound("HpState", "SetPopUpText", new VScaleformValueArg{text ? text->text : std::wstring()});
    }
    ShowPopUp(false);
}

void HeadUpDisplay_cl::OnHandleCallback(IVisCallbackDataObject_cl* data) {
    if (!data || data->m_pSender != &Vision::Callbacks().OnUpdateSceneBegin) return;
    if (!HudPlaySceneActive()) return;
    RefreshOwnState();
    UpdateMonsterTargets();
    UpdateOverheadDisplays();
}

ScaleformListenerResult_t* HeadUpDisplay_cl::onSpeechBubbleRemove(VOnExternalInterfaceCall* call) {
    // Drained each frame in play; outside play the movie's calls cannot
    // pile up without bound.
    if (m_SpeechBubbleRemovals.size() >= kHudMaxSpeechBubbleRemovals) {
        CDebugLog::ShowLog(2, "HeadUpDisplay_cl::onSpeechBubbleRemove>> queue full, id dropped");
        return nullptr;
    }
    m_SpeechBubbleRemovals.push_back(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}

// ---- Own state

void HeadUpDisplay_cl::RefreshOwnState() {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    SetHp(HpValue(me->GetHP()), HpValue(me->GetMaxHP()));
    const float* stats = me->GetServerNotice().floatStats;
    SetClassWeaponSp(me->GetClass(), GaugeValue(stats[kHudStatClassGauge]), GaugeValue(stats[kHudStatClassGaugeMax]));
    const auto exp = static_cast<std::uint64_t>(me->GetExp());
    SetExpGauge(static_cast<std::uint32_t>(exp), static_cast<std::uint32_t>(exp >> 32));
    const IVTimer* timer = Vision::GetTimer();
    const float dt = timer ? timer->GetTimeDifference() : 0.0f;
    UpdateBuffTimers(m_BuffIcons, 0, dt);
    UpdateBuffTimers(m_DebuffIcons, 1, dt);
}

void HeadUpDisplay_cl::SetHp(std::uint32_t current, std::uint32_t maximum) {
    if (current == m_uLastHp && maximum == m_uLastMaxHp) return;
    m_uLastHp = current;
    m_uLastMaxHp = maximum;
    _InvokeDeferred("HpState", "SetHp", {HudNumber(current), HudNumber(maximum)});
    UpdateLowHpBlur();
}

void HeadUpDisplay_cl::SetLowHpBlurSwitch(bool on) { g_bHudLowHpBlurSwitch = on; }
bool HeadUpDisplay_cl::GetLowHpBlurSwitch() { return g_bHudLowHpBlurSwitch; }

void HeadUpDisplay_cl::UpdateLowHpBlur() {
    bool wanted = false;
    const CMyPlayer* me = GetMyPlayer();
    // A maximum of 0 counts as not low.
    if (me && !me->IsStatus(CMoverEx::ST_DEAD) && m_uLastMaxHp != 0 &&
        static_cast<float>(m_uLastHp) / static_cast<float>(m_uLastMaxHp) * 100.0f <= kHudLowHpPercent)
        wanted = g_bHudLowHpBlurSwitch;
    if (wanted == g_bHudLowHpBlurShown) return;
    g_bHudLowHpBlurShown = wanted;
    VGamePlugInSceneManager::GetInstance().ShowCriticalShotedBlur(wanted ? 1 : 0, 0);
    GameSoundSystem::GetInstance().SetExhaustionSound(wanted);
}

std::uint32_t HeadUpDisplay_cl::HpValue(std::int64_t hp) {
    if (hp <= 0) return 0;
    if (hp >= static_cast<std::int64_t>(0xFFFFFFFFu)) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(hp);
}

std::uint32_t HeadUpDisplay_cl::GaugeValue(float value) {
    if (!(value > 0.0f)) return 0;
    if (value >= 4294967295.0f) return 0xFFFFFFFFu;
    return static_cast<std::uint32_t>(value);
}

void HeadUpDisplay_cl::SetClassWeaponSp(int charClass, std::uint32_t value, std::uint32_t maximum) {
    UpdateClassWeaponActivate(charClass, value, maximum);
    if (value == m_uLastClassGauge && maximum == m_uLastClassGaugeMax) return;
    m_MyCharacter.weaponSp = static_cast<float>(value);
    m_MyCharacter.weaponSpMax = static_cast<float>(maximum);
    if (charClass == 2) {
        if (value != m_uLastClassGauge)
            _InvokeDeferred("HpState", "SetBoltfinBullet", {HudNumber(value)});
        if (maximum != m_uLastClassGaugeMax)
            _InvokeDeferred("HpState", "SetBoltfinTotalBullet", {HudNumber(maximum)});
    } else if (charClass == 3) {
        _InvokeDeferred("HpState", "SetHazereaperSp", {HudNumber(value)});
    } else if (const HudClassGaugeCalls* row = HudClassGaugeRow(charClass); row && row->sp) {
        _InvokeDeferred("HpState", row->sp, {HudNumber(value), HudNumber(maximum)});
    }
    m_uLastClassGauge = value;
    m_uLastClassGaugeMax = maximum;
}

void HeadUpDisplay_cl::UpdateClassWeaponActivate(int classId, std::uint32_t current, std::uint32_t maximum) {
    (void)maximum;
    const std::uint32_t previous = m_uLastClassGauge;
    const std::uint32_t previousMax = m_uLastClassGaugeMax;
    bool active = m_bClassGaugeActive;
    bool wanted = false;
    switch (classId) {
    case 1:
    case 6:
        if (current == previous) return;
        if (current > previous && !active) {
            wanted = true;
        } else if (current < previous && active) {
            wanted = false;
        } else if (current == 0) {
            active = true;  // so that the switch-off below is sent
            wanted = false;
        } else {
            return;
        }
        break;
    case 2: {
        const CMyPlayer* me = GetMyPlayer();
        wanted = me && me->IsStatus(CMoverEx::ST_ACTION);
        break;
    }
    case 3: wanted = current > 100; break;
    case 4:
        if (active && previous > current) return;
        if (!active && current == previous && previous != previousMax) {
            wanted = true;
        } else {
            if (current == previous) return;
            wanted = false;
        }
        break;
    case 5: return;
    default: wanted = false; break;
    }
    if (wanted == active) return;
    SetClassWeaponActivate(classId, wanted);
    m_bClassGaugeActive = wanted;
}

void HeadUpDisplay_cl::SetClassWeaponActivate(int classId, bool on) {
    const HudClassGaugeCalls* row = HudClassGaugeRow(classId);
    if (!row || !row->activate) return;
    _InvokeDeferred("HpState", row->activate, {on ? 1.0 : 0.0});
}

void HeadUpDisplay_cl::SetExpGauge(std::uint32_t low, std::uint32_t high) {
    if (low == m_uLastExpLow && high == m_uLastExpHigh) return;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const TB_LEVELUP_POINT* row = CTableManager::FindLevelupPoint(static_cast<std::uint32_t>(me->GetLevel()));
    // A required experience of 0 counts as no row: nothing to divide by.
    if (!row || row->requiredExp == 0) return;
    m_uLastExpLow = low;
    m_uLastExpHigh = high;
    const std::uint64_t exp = (static_cast<std::uint64_t>(high) << 32) | low;
    const double percent = static_cast<double>(exp) / static_cast<double>(row->requiredExp) * 100.0;
    const std::wstring text = CGeneral::GetInstance().FormatFixedPoint(percent, 2, true, false);
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    VSmartPtr<VScaleformValue> root = panel->GetRootValue();
    if (!root) return;
    VScaleformValueArg args{static_cast<double>(exp), HudNumber(row->requiredExp), text};
    root->Invoke("SetEXPGage", &args);
}

void HeadUpDisplay_cl::SetEnduranceGrade(int grade) {
    m_iEnduranceGrade = grade;
    _InvokeBound("HpState", "SetEndureanceGrade", new VScaleformValueArg{static_cast<double>(grade)});
}

void HeadUpDisplay_cl::ShowPopUp(bool show) { _InvokeBound("HpState", "ShowPopUp", new VScaleformValueArg{show}); }

void HeadUpDisplay_cl::ShowSuperArmorGauge(bool show) {
    _InvokeBound("HpState", "ShowSuperArmorGauge", new VScaleformValueArg{show});
}

void HeadUpDisplay_cl::ReadStageSize() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    VSmartPtr<VScaleformValue> root = panel->GetRootValue();
    if (!root) return;
    Scaleform::GFx::Value stage, width, height;
    if (!root->GetGFxValue().GetMember("stage", &stage)) return;
    if (stage.GetMember("stageWidth", &width) && width.IsNumber()) m_iStageWidth = width.GetInt();
    if (stage.GetMember("stageHeight", &height) && height.IsNumber())
        m_iStageHeight = height.GetInt();
}
