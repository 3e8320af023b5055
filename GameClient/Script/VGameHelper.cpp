/*
 * Carries out script requests on the play scene, the main camera, the object manager, the in-game
 * dialogs and the server connection. Fades asked for by scripts and by movers meet in _Fade, which
 * hands the play scene a callback into the script layer. A delayed behaviour takes two steps:
 * SetObjectBehavior packs it into a record owned by a panel timer, and ExecuteObjectBehavior later
 * receives that record, finds the entity by its key and acts on it. The helper object holds no
 * data; the running one-shot effects and their counter are static.
 */
#include "Script/VGameHelper.h"

#include <cctype>
#include <climits>
#include <cstring>

#include "Manager/CBattleArenaManager.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Engine/TextConvert.h"
#include "Engine/VHashString.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Combat/CMySkillList.h"
#include "GameObject/Objects/CInteractiveObject.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VDirectingOfEntityComponent.h"
#include "GamePlugin/VEventObject.h"
#include "Physics/vHavokRigidBody.h"
#include "Sound/VFmodManager.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "GamePlugin/CMover.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Mover/MoverMessages.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Script/GameScriptManager.h"
#include "System/GeneralHelpers.h"
#include "System/GameSoundSystem.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {
constexpr int kFollowModifier = 1;
constexpr int kShakeModifier = 7;
constexpr int kFadeModifier = 9;
// Valid group numbers are 0 to 5.
constexpr int kSkillGroups = 6;
constexpr int kQuickSlotDialog = QuickSlotDialog_cl::kWindowIndex;
constexpr int kDespawnMotion = 12;
// One-shot effects of scheduled behaviours run until they finish; the newest
// few are kept alive here, the finished ones dropped.
constexpr std::size_t kMaxOneShotEffects = 64;

// Counts effects started, not effects still running: nothing lowers it.
int g_iBehaviorEffects = 0;

// The effect file and the instance can each be missing, and either case ends the call before the
// counter moves.
void PlayOneShotEffect(const char* file, const hkvVec3& at) {
    static std::vector<VSmartPtr<VisParticleEffect_cl>> running;
    VisParticleEffectFile_cl* effects = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(file);
    if (!effects) return;
    VSmartPtr<VisParticleEffect_cl> effect(effects->CreateParticleEffectInstance(at, hkvVec3(), 0, 0));
    if (!effect) return;
    effect->SetRemoveWhenFinished(true);
    ++g_iBehaviorEffects;
    // Dead entries go first, so the limit is applied to effects still running. With 64 live ones
    // the oldest loses its reference, leaving 63, and the new effect makes it 64 again.
    std::erase_if(running, [](const auto& e) { return !e || e->IsDead(); });
    if (running.size() >= kMaxOneShotEffects) running.erase(running.begin());
    running.push_back(effect);
}

// Gives null without a main camera, and also when the modifier found is absent or of another
// class, so callers need a single test.
template <class M>
M* CameraModifier(int type) {
    return g_spMainCamera ? dynamic_cast<M*>(g_spMainCamera->GetModifier(type)) : nullptr;
}

// Narrow script text as wide text cut to `units` without splitting a character.
std::wstring ScriptText(const char* text, std::size_t units) {
    // The cut comes after widening because the limits count UTF-16 units, not bytes of the script
    // text.
    std::wstring wide = UIManager::MultiByteToWString(text);
    TextConvert::CutToUtf16Units(wide, units);
    return wide;
}
}  // namespace

namespace {

// The movers' fade messages (23 in and out, 29 in, 30 out) reach the helper.
void FadeForMovers(int id, float seconds, const VColorRef& colour) {
    VGameHelper& helper = VGameHelper::GetInstance();
    // Message 23 needs no test of its own: whatever is neither 29 nor 30 gets the combined fade.
    if (id == MoverMessages::MSG_SCREEN_FADE_IN)
        helper.DoScreenFadeIn(seconds, colour, false);
    else if (id == MoverMessages::MSG_SCREEN_FADE_OUT)
        helper.DoScreenFadeOut(seconds, colour, false);
    else
        helper.DoScreenFadeInOut(seconds, colour, false);
}

// Exists for its initializer, which installs the handler during static initialization; the comma
// operator then yields true. Nothing reads the constant, hence maybe_unused.
[[maybe_unused]] const bool kMoverFadesInstalled = (MoverMessages::SetScreenFadeHandler(&FadeForMovers), true);

}  // namespace

int VGameHelper::GetBehaviorEffectCount() { return g_iBehaviorEffects; }

VGameHelper::VGameHelper() = default;
VGameHelper::~VGameHelper() = default;

VGameHelper& VGameHelper::GetInstance() {
    // Built on first use, so the handler installed at load does not depend on the order of static
    // initialization.
    static VGameHelper helper;
    return helper;
}

PlayScene* VGameHelper::CurrentPlayScene() {
    SceneManager& scenes = SceneManager::GetInstance();
    // The current scene must both carry the name and really be a PlayScene. The pointer is fetched
    // anew on each call and not stored, since the scene can change between script calls.
    if (!scenes.IsCurrentScene("PlayScene")) return nullptr;
    return dynamic_cast<PlayScene*>(scenes.GetCurrentScene());
}

void VGameHelper::_Fade(const char* what, float seconds, int kind, const VColorRef& colour, bool keepMask) {
    // The text goes in as a %s argument, not as the format itself. The line is logged even when no
    // play scene is there to fade.
    CDebugLog::ShowLog(1, "%s%f", what, static_cast<double>(seconds));
    PlayScene* scene = CurrentPlayScene();
    if (!scene) return;
    // The callback captures nothing, so it stays valid however long the scene holds it. It goes
    // along with all three fade kinds; the scene decides when to call it.
    scene->DoScreenFadeInOut(
        seconds, kind, colour, keepMask,
        [] { GameScriptManager::CallScriptFunction(ScriptFunction::OnHalfFadeInOut); }, false);
}

void VGameHelper::DoScreenFadeInOut(float seconds, const VColorRef& colour, bool keepMask) {
    _Fade("DoScreenFadeInOut : The fade in/out time is ", seconds, kFadeOutIn, colour, keepMask);
}
void VGameHelper::DoScreenFadeIn(float seconds, const VColorRef& colour, bool keepMask) {
    _Fade("DoScreenFadeIn : The fade in time is ", seconds, kFadeIn, colour, keepMask);
}
void VGameHelper::DoScreenFadeOut(float seconds, const VColorRef& colour, bool keepMask) {
    _Fade("DoScreenFadeOut : The fade out time is ", seconds, kFadeOut, colour, keepMask);
}

void VGameHelper::DoScreenMask(const VColorRef& colour) {
    CDebugLog::ShowLog(1, "DoScreenMask : The MaskColor is (%d,%d,%d,%d)", colour.r, colour.g, colour.b, colour.a);
    if (PlayScene* scene = CurrentPlayScene()) scene->SetScreenMaskColor(colour);
}

void VGameHelper::DoScreenFadeRecovery() {
    CDebugLog::ShowLog(1, "DoScreenFadeRecovery");
    if (PlayScene* scene = CurrentPlayScene()) scene->StopFade();
}

int VGameHelper::GetScreenFadeMode() const {
    const PlayScene* scene = CurrentPlayScene();
    // -1 cannot be mistaken for kFadeIn, which is 0.
    return scene ? scene->GetFadeMode() : -1;
}
bool VGameHelper::IsScreenMaskKept() const {
    const PlayScene* scene = CurrentPlayScene();
    return scene && scene->GetFadeKeep();
}
bool VGameHelper::IsScreenFadeEnabled() const {
    // The answer comes from the camera's modifier, but the scene is tested first, so outside the
    // play scene the fade reads as disabled.
    const ScreenFadeInOut* fade = CurrentPlayScene() ? CameraModifier<ScreenFadeInOut>(kFadeModifier) : nullptr;
    return fade && fade->IsEnabled();
}

void VGameHelper::SetMuteBGSound(bool mute) { GameSoundSystem::GetInstance().SetMuteBGM(mute); }

void VGameHelper::SetObjectBehavior(int kind, const char* target, const char* parameter, float delay) {
    if (!IsInGamePanelCurrent()) return;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    auto behavior = std::make_unique<VObjectBehavior_t>();
    behavior->kind = kind;
    // Null text becomes an empty string, because assigning a null pointer to a std::string is
    // undefined.
    behavior->target = target ? target : "";
    behavior->parameter = parameter ? parameter : "";
    InGameTimerList& timers = panel->GetTimers();
    // The timer is filed under the hash of the target key, so timers for the same target share
    // that value; the handle is what picks out this one. The key must be read before the record is
    // moved away below.
    const InGameTimerList::Handle handle = timers.AddTimer(VHashString::GetHash(behavior->target.c_str()), delay);
    // Owned by the timer from here on.
    timers.AttachBehavior(handle, std::move(behavior));
    CDebugLog::ShowLog(1, "Memory allocation<VObjectBehavior_t, size(%d)> ", 12);
}

void VGameHelper::ExecuteObjectBehavior(std::unique_ptr<VObjectBehavior_t> behavior) {
    // The record is held by value, so the early returns free it as well.
    if (!behavior) return;
    const char* parameter = behavior->parameter.c_str();
    VisBaseEntity_cl* entity = VisGame_cl::SearchEntity(behavior->target.c_str());
    if (!entity) return;
    // Read when the behaviour runs, so effects and sounds start where the entity is after the
    // delay, not where it was when the behaviour was scheduled.
    const hkvVec3 at = entity->GetPosition();
    switch (behavior->kind) {
        case BT_Play_Object: {
            auto* directing = static_cast<VDirectingOfEntityComponent*>(
                entity->GetComponentOfType(V_RUNTIME_CLASS(VDirectingOfEntityComponent)));
            // An entity without the component gets one on its first directing; later directings
            // find it by type and reuse it.
            if (!directing) {
                directing = new VDirectingOfEntityComponent();
                entity->AddComponent(directing);
            }
            directing->PlayDirect(parameter, -1);
            break;
        }
        case BT_Active_RigidBody:
        case BT_Deactive_RigidBody:
            // Both kinds share this branch: the comparison gives true for kind 2 and false for
            // kind 3. An entity without a rigid body is left alone.
            if (auto* body = static_cast<vHavokRigidBody*>(entity->GetComponentOfType(V_RUNTIME_CLASS(vHavokRigidBody))))
                body->SetActive(behavior->kind == BT_Active_RigidBody);
            break;
        case BT_Play_VFX:
            PlayOneShotEffect(parameter, at);
            break;
        case BT_Play_WAVEFMOD:
            // PlayWave takes no position, so the sound is placed once it exists.
            if (VFmodSoundObject* sound = GameSoundSystem::GetInstance().PlayWave(parameter, 1.0f))
                sound->SetPosition(at);
            break;
        case BT_Play_EVENTFMOD:
            if (VFmodEvent* event =
                    GameSoundSystem::GetInstance().PlaySound3D(kSoundProject, parameter, at, nullptr, 0.0f, -1.0f, false)) {
                event->SetPosition(at);
                // Started only if it is not already playing, so that it is not triggered twice.
                if (!event->IsPlaying()) event->Start();
            }
            break;
        default:
            break;
    }
    // The record is freed here, whatever its kind.
}

void VGameHelper::SetCameraDistance(int distance) {
    if (auto* follow = CameraModifier<CameraLookAtInputModifier>(kFollowModifier)) {
        // Default and current distance change together, so neither is left at the old value.
        follow->m_fDefaultDistance = static_cast<float>(distance);
        follow->m_fCurrentDistance = static_cast<float>(distance);
    }
}

void VGameHelper::SetCameraHeightOffset(int offset) {
    if (auto* follow = CameraModifier<CameraLookAtInputModifier>(kFollowModifier))
        follow->m_fHeight = static_cast<float>(offset);
}

void VGameHelper::SetCameraShaking(float seconds, float interval, float amplitude) {
    if (auto* shake = CameraModifier<CameraShake>(kShakeModifier)) {
        // Interval and amplitude are set before the start, so the shake does not begin with values
        // left by an earlier one.
        shake->m_fFlipInterval = interval;
        shake->m_fAmplitude = amplitude;
        shake->StartShake(seconds);
    }
}

void VGameHelper::ExecuteSpawnBox(int boxId) {
    if (!g_pObjectMng) return;
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE)) {
        auto* spawn = dynamic_cast<VMonsterSpawnBox*>(box);
        // The cast result is tested before the number, as the list hands out plain event boxes.
        if (!spawn || spawn->GetID() != boxId) continue;
        CMoverEx* monster = g_pObjectMng->CreateSpawnBoxObject(
            static_cast<std::uint8_t>(spawn->GetFirstMonsterBoxType()), static_cast<int>(spawn->GetFirstMonsterID()),
            spawn->GetPos(), spawn->GetRotate().x, spawn->GetWayPoint(), spawn->GetSector());
        if (monster) {
            // A name of zero or one character counts as no action, and the monster keeps the
            // motion it was created with.
            if (std::strlen(spawn->GetSpawnActionName()) > 1) monster->ChangeMotion(spawn->GetSpawnActionName(), true);
            monster->SetObjectKey(spawn->GetMonsterObjectKey());
        }
        // Placed outside the null test, so a failed creation does not move on to another box with
        // the same number.
        return;  // the first matching box only
    }
}

void VGameHelper::ShowInteractionBox(int boxId, bool show) {
    // Unlike the spawn search, this runs through the whole list, so boxes sharing the number all
    // change.
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VInterActionBox::BOX_TYPE)) {
        auto* interaction = dynamic_cast<VInterActionBox*>(box);
        if (!interaction || interaction->GetID() != boxId) continue;
        interaction->Show(show);
        // Without an object manager the boxes are still switched; just the object behind them is
        // skipped.
        if (!g_pObjectMng) continue;
        // The object's own show operation also shows or hides its box.
        if (CInteractiveObject* object = g_pObjectMng->GetInteractiveObject(static_cast<std::uint32_t>(boxId)))
            object->SetVisible(show);
    }
}

void VGameHelper::DespawnNPC(int tableId, const char* motion) {
    if (!g_pObjectMng) return;
    CNpc* npc = g_pObjectMng->FindNpcByTableId(static_cast<std::uint32_t>(tableId));
    // With no such NPC present, its table id is recorded with the object manager and the motion is
    // ignored.
    if (!npc) {
        g_pObjectMng->AddDespawnedNpc(static_cast<std::uint32_t>(tableId));
        return;
    }
    npc->SetQuestMark(0, 0);
    // Hidden from now on: no pick, no name plate, no marker while it goes.
    npc->SetShown(false);
    // Null, empty and one-character names mean no motion: the NPC is destroyed at once, by its own
    // id rather than the table id, and the pointer is not used afterwards.
    if (!motion || std::strlen(motion) <= 1) {
        g_pObjectMng->DestroyNpc(npc->GetID());
        return;
    }
    // The animation of that name, else the death motion 12.
    const int key = npc->GetAnimEntity().GetAnimIndex(motion);
    // Name to animation index, then index to motion; a negative result at either step selects the
    // fallback. An index of 5 that maps to motion 30 ends in RealDie(30), while an index of -1
    // ends in RealDie(12).
    const int dying = key >= 0 ? npc->AnimKeyToMotion(key) : -1;
    npc->RealDie(dying >= 0 ? dying : kDespawnMotion);
}

void VGameHelper::DespawnMonster(int tableId, const char* /*motion: not used*/) {
    if (!g_pObjectMng) return;
    if (!g_pObjectMng->FindMonsterByTableId(static_cast<std::uint32_t>(tableId)))
        g_pObjectMng->AddDespawnedMonster(static_cast<std::uint32_t>(tableId));
}

// The address of a singleton: not null, and not the caller's to delete.
CQuestMgr* VGameHelper::GetQuestMgr() { return &CQuestMgr::GetInstance(); }

void VGameHelper::MessageBox(const char* text) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    MessageBoxRequest request;
    request.m_sTitle = L"ScriptCall";
    request.m_sBody = ScriptText(text, kMessageBoxUnits);
    request.m_iBoxId = static_cast<int>(kMessageBoxId);
    // Scripts learn nothing of the answer.
    request.m_Callback = [](int) {};
    request.m_sButton[0] = L"OK";
    request.m_sButton[1] = L"CANCEL";
    request.m_bExclusive = false;
    // The request is moved into the box and must not be read after this.
    box->OpenMessageBox(std::move(request));
}

void VGameHelper::MessageToChat(const char* text) {
    InGamePanel_cl* panel = GetInGamePanel();
    // A missing panel and a missing chat dialog both end as null, so one test covers them.
    auto* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex) : nullptr;
    if (!chat) return;
    chat->AddMessage(ScriptText(text, kChatUnits), 0, nullptr, kChatLineType, kChatChannel, nullptr, L"", 0, L"");
}

void VGameHelper::ExitMaze() {
    // The black cover needs a play scene, the request below does not: it is sent in either case.
    if (PlayScene* scene = CurrentPlayScene()) scene->BeginScreenCover(kExitFadeSeconds, VColorRef(0, 0, 0, 255));
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
    // Reset right after sending; no reply is awaited here.
    CBattleArenaManager::GetInstance().SetBattleStage(0);
}

void VGameHelper::EnterTutorial2() {
    if (PlayScene* scene = CurrentPlayScene()) scene->BeginScreenCover(kExitFadeSeconds, VColorRef(0, 0, 0, 255));
    CPacketParser::GetInstance().GetSocket().SendWorldEnterRequest(kTutorial2WorldId, 0, 0);
}

void VGameHelper::SkipInTutorial02() { CPacketParser::GetInstance().GetSocket().SendTutorialSkip(); }

// The value that is not custom works out as 20 + 32 + 1024 = 1076.
std::uint32_t VGameHelper::CollisionValue(int kind, bool custom) {
    // Layer in bits 0-4, system group 5-9, subsystem 10-15.
    if (!custom) return 20u | (1u << 5) | (1u << 10);
    // Custom kinds fill the layer bits alone and leave both group fields at 0, so kind 2 gives
    // plain 24.
    switch (kind) {
        case 1: return 20;
        case 2: return 24;
        case 3: return 25;
        default: return 0;
    }
}

void VGameHelper::SetCollision_StaticMesh(VisStaticMeshInstance_cl* instance, int kind, bool custom) {
    if (instance) instance->SetCollisionBitmask(CollisionValue(kind, custom));
}

VisSurface_cl* VGameHelper::GetSurfaceByStaticMesh(VisStaticMeshInstance_cl* instance, int index) {
    return instance ? instance->GetSurface(index) : nullptr;
}

int VGameHelper::GetStaticSubMeshCount(VisStaticMeshInstance_cl* instance) {
    // -1 keeps a null instance apart from a mesh that reports 0 submeshes.
    return instance ? instance->GetSubmeshInstanceCount() : -1;
}

void VGameHelper::SetIgnoreGravity(VisBaseEntity_cl* entity, bool ignore) { SetMoverIgnoreGravity(entity, ignore); }

bool VGameHelper::ParseDecimal(const char* text, std::int32_t& out) {
    if (!text) return false;
    const char* c = text;
    while (*c == ' ' || *c == '\t') ++c;
    bool negative = false;
    // The sign is stepped over whether it is plus or minus; a minus alone sets the flag.
    if (*c == '-' || *c == '+') negative = *c++ == '-';
    // At least one digit must follow directly, so "-" and "- 5" fail. The cast is needed because
    // isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(*c))) return false;
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*c)); ++c) {
        value = value * 10 + (*c - '0');
        // Lets 2147483648 through, one above INT_MAX, because "-2147483648" is valid; without the
        // minus the range test below refuses it. Stopping here also keeps long digit strings from
        // overflowing the long long.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return false;
    // Written on success only; after a failure the caller's value is unchanged.
    out = static_cast<std::int32_t>(value);
    return true;
}

bool VGameHelper::SetSkillDect(int slot, int group, const char* skillId) {
    std::int32_t value = 0;
    // Slots run from 0 to 3; a bad slot or group is refused before the text is read.
    if (slot < 0 || slot >= kSlotsPerGroup || group < 0 || group >= kSkillGroups) return false;
    if (!ParseDecimal(skillId, value)) return false;
    CMySkillList& skills = CMySkillList::GetInstance();
    // Mind the order: the list takes group before slot, the reverse of this method. Its refusal is
    // passed on as false.
    if (!skills.SetActiveGroupSkill(group, slot, value)) return false;
    CDebugLog::ShowLog(1, "SetSkillDect : %d", value);
    InGamePanel_cl* panel = GetInGamePanel();
    // The skill is already set by now, so a missing panel or dialog still counts as success and
    // just leaves nothing to refresh.
    if (!panel) return true;
    if (auto* bar = panel->GetDialogAs<QuickSlotDialog_cl>(kQuickSlotDialog)) {
        skills.UpdateQuickSlotDisplay();
        bar->SetChainCoolTime();
    }
    if (auto* window = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex)) window->RefreshSkillSlots();
    return true;
}

void VGameHelper::SetWaitResult(bool wait) {
    // Without a play scene the flag is dropped, not kept for the next one.
    if (PlayScene* scene = CurrentPlayScene()) scene->SetWaitResult(wait);
}
