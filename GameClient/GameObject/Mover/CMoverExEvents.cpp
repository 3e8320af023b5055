// One queued action event of a mover: a table of kinds 0-50 to their
// handlers and results. Payload reads are bounded; a short payload ends the
// event with a log line and changes nothing.
#include <algorithm>
#include <cstring>
#include <iterator>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraLookAtInputModifier.h"
#include "Combat/AttackJudgment.h"
#include "Combat/CMoverEffectHandler_cl.h"
#include "Combat/CMySkillList.h"
#include "Combat/MeshAttachmentManager.h"
#include "Engine/VisSkeleton.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisGame.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/ConditionParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "GamePlugin/SystemOption.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/CDebugLog.h"
#include "Win32/CrtRandom.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"

namespace {

// Packed offsets of the 90-byte hit record.
struct HitRecordLayout {
    // All offsets are counted from the start of the record. Bytes 36 to 51 and the other gaps
    // between named fields are never read back, and the writer leaves them at zero.
    static constexpr int attacker = 0, reaction = 4, attackType = 5, attackerFlag = 6, resultFlags = 7;
    static constexpr int damage = 8, yaw = 16, pushX = 20, pushY = 24, knockHeight = 28, flySpeed = 32;
    // The gauge is an eight-byte double that starts at 53 and ends at 60, right before gateA at
    // 61. It is not aligned for a double, so it must go through Put and Get and not through a cast
    // pointer.
    static constexpr int defenseType = 52, gauge = 53, gateA = 61, gateB = 70, hpKind = 83;
};

// The type of the passed value decides how many bytes are written, so changing a field's type in
// HitResult changes the record too. The type named in the matching Get call must then change with
// it.
template <class T>
void Put(std::uint8_t* base, int offset, T value) {
    std::memcpy(base + offset, &value, sizeof value);
}
// The copy through a local value allows any offset, aligned or not. The caller names the type and
// must have checked that offset plus size stays inside the buffer, since nothing is checked here.
template <class T>
T Get(const std::uint8_t* base, int offset) {
    T value;
    std::memcpy(&value, base + offset, sizeof value);
    return value;
}

// Runs the work with the event's skill made current, then restores it.
class SkillContextGuard {
public:
    // Both old values are taken before the body changes anything. A skill id of zero or less
    // leaves the mover's skill alone. An id without a table row still becomes the current index,
    // while the current row stays what it was.
    SkillContextGuard(CMoverEx& mover, int skillId)
        : m_mover(mover), m_savedIdx(mover.GetCurSkillTableIdx()), m_savedRow(mover.GetCurSkillRow()) {
        if (skillId > 0) {
            mover.SetCurSkillTableIdx(skillId);
            CMoverEx::SkillRowView row;
            if (mover.LookupSkillRow(skillId, row)) mover.SetCurSkillRow(skillId);
        }
    }
    // Restores both values even when the constructor changed nothing, so a skill change made by
    // the guarded work itself is undone as well.
    ~SkillContextGuard() {
        m_mover.SetCurSkillTableIdx(m_savedIdx);
        m_mover.SetCurSkillRow(m_savedRow);
    }
    // A copy would restore the saved skill a second time, at a moment nobody chose, so copying is
    // ruled out.
    SkillContextGuard(const SkillContextGuard&) = delete;
    SkillContextGuard& operator=(const SkillContextGuard&) = delete;

private:
    CMoverEx& m_mover;
    int m_savedIdx;
    int m_savedRow;
};

// Turns the mover to the event's yaw (-1000: keep) and back afterwards.
class YawGuard {
public:
    // The old yaw is saved before the turn. The keep value is compared exactly, and in that case
    // the current yaw is applied again, so ApplyYaw runs on either path.
    YawGuard(CMoverEx& mover, float yaw) : m_mover(mover), m_saved(mover.GetYaw()) {
        m_mover.ApplyYaw(yaw == -1000.0f ? m_saved : yaw, 1);
    }
    ~YawGuard() { m_mover.ApplyYaw(m_saved, 1); }
    YawGuard(const YawGuard&) = delete;
    YawGuard& operator=(const YawGuard&) = delete;

private:
    CMoverEx& m_mover;
    float m_saved;
};

// One call after the last read covers all reads before it. Handlers call it before they touch the
// mover, because values from a failed read must not be used, and then return true to end the
// event.
bool ShortPayload(const tagACTION_BUFFER& entry) {
    if (!entry.ReadFailed()) return false;
    CDebugLog::ShowLog(0, "ActionBufferProcess>> short payload of kind %d", entry.byKind);
    return true;
}

using Handler = bool (*)(CMoverEx&, tagACTION_BUFFER&);

// The result is not a success flag. Several handlers, such as Detach and AnimSpeed, answer false
// after doing their work, so keep each handler's answer as it is when editing.
bool Unhandled(CMoverEx&, tagACTION_BUFFER&) { return false; }
bool Nothing(CMoverEx&, tagACTION_BUFFER&) { return true; }

// The record reader does its own bounds check and returns a flag, so the log line is written here
// and not through ShortPayload.
bool Damage(CMoverEx& mover, tagACTION_BUFFER& entry) {
    CMoverEx::HitResult hit;
    if (!CMoverEx::ReadHitResultRecord(entry, hit)) {
        CDebugLog::ShowLog(0, "ActionBufferProcess>> short payload of kind %d", entry.byKind);
        return true;
    }
    CMoverEx::HitResultEntry result;
    // Assigns only the HitResult part of the entry. The members that HitResultEntry adds keep the
    // values they were constructed with.
    static_cast<CMoverEx::HitResult&>(result) = hit;
    mover.OnHitResult(result, true);
    return true;
}

bool DamageFrame(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // The cast keeps large ids positive once they are widened to int: 0x8000 stays 32768, where a
    // signed short would give -32768 and match no event.
    const int attackEvent = static_cast<std::uint16_t>(entry.ReadShort());
    const int skillId = entry.ReadInt();
    // This byte is not used, but it must be read so that the two values behind it come from their
    // right places.
    entry.ReadByte();
    const std::uint8_t continuous = entry.ReadByte();
    const float yaw = entry.ReadFloat();
    if (ShortPayload(entry)) return true;
    {
        // The block limits how long the guards live. They end in reverse order, the yaw first and
        // then the skill, and both are restored before the hit volume further down is built.
        SkillContextGuard skill(mover, skillId);
        CMoverEx::s_byContinuousMelee = continuous;
        YawGuard turn(mover, yaw);
        mover.ActionProcess(attackEvent);
    }
    // The flag is static and so shared by all movers. It carries the event's value only during
    // ActionProcess and then goes back to 1, not to whatever it held before.
    CMoverEx::s_byContinuousMelee = 1;
    // The frame's hit volume: at the mover with the range its modifier row
    // gives, or at the judgment's bone (a plain scope kind with a bone name).
    auto* detector = static_cast<AnimationTriggerDetectorComponent*>(
        mover.GetComponentOfType(V_RUNTIME_CLASS(AnimationTriggerDetectorComponent)));
    // A mover without the detector component is treated like an event without a judgment: the
    // action has been processed, but no hit volume is made.
    const AttackJudgmentTrigger* judgment = detector ? detector->GetAttackEvent(attackEvent) : nullptr;
    if (!judgment) return true;
    const float range = mover.ApplyRangeModifier(judgment->radius);
    // The bone path needs both shape 0 and a bone name. Everything else is built at the mover, and
    // only this call receives the modified range.
    if (judgment->areaShape != 0 || judgment->boneName[0] == '\0') {
        detector->BuildScopeObject(judgment, &mover, range);
        return true;
    }
    hkvVec3 position;
    hkvMat3 rotation;
    // If the bone's transform cannot be had, no volume is built, as position and rotation would
    // hold nothing usable.
    if (!mover.GetBoneWorldSpaceTransformation2(judgment->boneName, position, rotation, false)) return true;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    hkvEulerUtil::ConvertMat3ToEuler_Rad(rotation, x, y, z);
    // The Euler angles come in radians while the volume takes degrees, with a quarter turn added.
    // A z of about 1.5708 becomes 90 and is passed as 180.
    constexpr float kRadToDeg = 57.2957763671875f;
    detector->BuildExtraScopeObject(position, z * kRadToDeg + 90.0f, judgment, &mover);
    return true;
}

bool DelayEffect(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const std::string name = entry.ReadString();
    // An empty name is dropped here because the prefix would otherwise turn it into a bare folder
    // path.
    if (ShortPayload(entry) || name.empty()) return true;
    mover.CreateDelayEffect("FXs/" + name);
    return true;
}

bool Buff(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto id = static_cast<std::uint16_t>(entry.ReadShort());
    const std::uint32_t owner = entry.ReadDWord();
    if (ShortPayload(entry)) return true;
    mover.SetBuffStatus(id, owner, 1);
    return true;
}

// The file trigger of the event's own class behind its handle, or null.
template <class T>
const T* TriggerOf(const tagACTION_BUFFER& entry) {
    return TriggerAs<T>(ActionTriggerTable::GetInstance().FindSource(entry.dwTrigger));
}
float DurationOf(const ActionTrigger& trigger) { return trigger.m_fEndTime - trigger.m_fStartTime; }

bool Hidden(const CMoverEx& mover) { return mover.IsStatus(CMoverEx::ST_STEALTH); }

// The first four ";"-separated tokens of a list (empty tokens stay empty).
void SplitFour(const std::string& list, std::string (&out)[4]) {
    // Reads from one separator to the next. The list "a;;b" gives "a", "", "b" and "", and
    // "a;b;c;d;e" loses the "e". The outputs must arrive empty, since places without a token are
    // not written.
    std::size_t start = 0;
    // The limit includes the list's own length, so after a trailing separator start equals the
    // size, substr gives an empty token and the loop ends without reading past the text.
    for (int i = 0; i < 4 && start <= list.size(); ++i) {
        const std::size_t end = list.find(';', start);
        out[i] = list.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (end == std::string::npos) break;
        start = end + 1;
    }
}

// Kind 7: a sound request for the mover's effect handler, from the trigger
// or from the payload.
bool PlaySound(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // Without a handler nothing can play, so the event ends before any payload is read.
    CMoverEffectHandler_cl* handler = mover.GetEffectHandler();
    if (!handler) return true;
    // The skill id leads the payload in both forms, so it is read before the choice between
    // trigger and payload is made.
    const int skillId = static_cast<int>(entry.ReadDWord());
    std::string eventName, bone, parameters;
    int mode = 0;
    std::uint8_t option = 0, stop = 0;
    float value = 0.0f;
    if (const auto* t = TriggerOf<SoundPlayTrigger>(entry)) {
        if (ShortPayload(entry)) return true;
        const auto* player = dynamic_cast<const CPlayer*>(&mover);
        // A mover that is not a CPlayer counts as level 0. With a value11 of 2, a player at level
        // 1 and any other kind of mover stay silent, while a player at level 2 is heard. A value11
        // of 0 sets no limit.
        if (t->value11 > 0 && (player ? player->GetPromotionLevel() : 0) < t->value11) return true;
        // The trigger's project, bone and parameter texts are none a file
        // sets: its event plays at the mover with no parameter names.
        eventName = t->name1;
        mode = t->value7;
        option = t->value8;
        value = t->value9;
        stop = t->value12;
    } else {
        // The reads below must keep this order, because each one starts where the last one
        // stopped. Values that are not needed, like this text and the float after value, are still
        // read to move the cursor on.
        entry.ReadString();  // the sound project is read and not passed on
        eventName = entry.ReadString();
        bone = entry.ReadString();
        parameters = entry.ReadString();
        mode = static_cast<int>(entry.ReadDWord());
        option = entry.ReadByte();
        value = entry.ReadFloat();
        entry.ReadFloat();
        stop = entry.ReadByte();
        if (ShortPayload(entry)) return true;
    }
    SkillContextGuard skill(mover, skillId);
    MoverSoundRecord request;
    request.eventName = eventName;
    request.boneName = bone;
    SplitFour(parameters, request.animNames);
    const bool anyToken = std::any_of(std::begin(request.animNames), std::end(request.animNames),
                                      [](const std::string& n) { return !n.empty(); });
    float first = value, second = 0.0f;
    // Only a plain request changes here: mode 0, no names given and status 1 set. It becomes mode
    // 2 with fixed times of 0.5 and 0.3 in place of the event's value.
    if (mode == 0 && !anyToken && mover.IsStatus(1)) mode = 2, first = 0.5f, second = 0.3f;
    const std::string animation = mover.GetSequence();
    if (!animation.empty()) {
        // Mode 2 is mostly an inner step. With the sequence "Run" it turns back into 0 and "Run"
        // takes the first name. Other modes put "Run" in the fourth name if that is free. Mode 2
        // reaches the request only when no sequence is playing.
        if (mode == 2) mode = 0, request.animNames[0] = animation;
        else if (request.animNames[3].empty()) request.animNames[3] = animation;
    }
    request.stopKind = mode;
    request.boundToAnimation = option != 0;
    request.fadeOutTime = first;
    request.checkWindow = second;
    request.keepWhenHidden = stop != 0;
    handler->PlayMoverSound(request);
    return true;
}

// Kind 20: a condition particle effect of the trigger's texts and values.
bool CreateEffect(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // Bit 2 of the stealth options lets effects through while hidden: options 3 go on, options 1
    // end the event here.
    if (mover.IsStatus(CMoverEx::ST_STEALTH) && !(mover.GetStealthOptions() & 2)) return true;
    const int skillId = static_cast<int>(entry.ReadDWord());
    const float yaw = entry.ReadFloat();
    if (ShortPayload(entry)) return true;
    const auto* t = TriggerOf<CreateEffectTrigger>(entry);
    if (!t) return true;
    // Both guards last until the function returns, so the effect is created while the event's
    // skill and yaw are in force.
    SkillContextGuard skill(mover, skillId);
    YawGuard turn(mover, yaw);
    VSequenceConditionParticle_t record;
    record.effectName = t->name1;
    record.boneName = t->name2;
    SplitFour(t->name3, record.conditionNames);
    // Unlike in PlaySound, the playing animation replaces a fourth token from the trigger and does
    // not merely fill an empty place.
    if (const std::string animation = mover.GetSequence(); !animation.empty()) record.conditionNames[3] = animation;
    record.extraName = t->name4;
    // The trigger stores three first values followed by three second values, and the record pairs
    // them by index: value5 goes with value8, value6 with value9 and value7 with value10.
    const float firsts[3] = {t->value5, t->value6, t->value7};
    const float seconds[3] = {t->value8, t->value9, t->value10};
    for (int i = 0; i < 3; ++i) record.firstValues[i] = firsts[i], record.secondValues[i] = seconds[i];
    record.firstByte = t->value11;
    record.lastValue = t->value16;
    record.lastByte = t->value17;
    mover.CreateConditionEffect(record);
    return true;
}

// Kind 26: summon mode 0 is the general summon, 1 a local monster by chance
// when the trigger says so, 2 the server's monster: nothing, but in
// test-client mode (no server) the skill list spawns it here, once per the
// trigger's interval for its count.
bool SummonMonster(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto* t = TriggerOf<SummonMonsterTrigger>(entry);
    if (!t) return true;
    const int mode = t->value8;
    if (mode == 0) {
        // The three switches are packed into bits 1, 2 and 4, so value12 and value14 together
        // without value13 give 5.
        mover.SummonByTrigger(*t, (t->value12 ? 1 : 0) | (t->value13 ? 2 : 0) | (t->value14 ? 4 : 0));
        return true;
    }
    constexpr int kServerSummon = 2;
    // Outside test-client mode a summon of mode 2 falls through to the next test and ends there
    // with nothing spawned.
    if (mode == kServerSummon && IsTestClientMode()) {
        CMySkillList::GetInstance().QueueLinkedAttack(&mover, t);
        return true;
    }
    if (mode != 1) return true;
    // The own player's position is sent before the chance is rolled, so it goes out even when no
    // monster follows.
    if (auto* me = dynamic_cast<CMyPlayer*>(&mover)) CPacketParser::GetInstance().GetSocket().SendMyPositionSync(*me);
    // The roll runs from 0 to 10000 inclusive and succeeds when it is not above value10. A value10
    // of 5000 passes about half the time, 10000 always passes, and 0 passes only on a roll of 0.
    const int roll = QmRand() % 10001;
    if (t->value10 < roll || !t->value25) return true;
    mover.CreateTriggerSummon(*t);
    return true;
}

// Kind 41: the passenger the mover holds is thrown toward the destination
// the server gave, arriving over the trigger's time.
bool Detach(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto* t = TriggerOf<DetachTrigger>(entry);
    // Every way out answers false, whether or not a throw was started. The passenger is kept as an
    // id and looked up anew, because the object may no longer exist.
    if (!t || mover.GetHeldPassengerID() == 0 || !g_pObjectMng) return false;
    if (CMoverEx* passenger = g_pObjectMng->GetMoverObject(mover.GetHeldPassengerID()))
        passenger->StartThrow(t, t->value1);
    return false;
}

bool CameraVibrate(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<CameraShakingTrigger>(entry))
        mover.ShakeCameraForEvent(DurationOf(*t), t->value1, t->value2, t->value3, t->value4, t->value5);
    return true;
}

bool Trajectory(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // Kinds 12 and 13 share this handler, and the first argument tells them apart: it is true for
    // 12 and false for 13.
    if (const auto* t = TriggerOf<TrajectoryTrigger>(entry))
        mover.SetWeaponTrajectoryActive(entry.byKind == 12, t->value1 != 0);
    return true;
}

bool UserData(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<UserDataTrigger>(entry))
        mover.OnUserDataEvent(t->value1, t->value2, t->value3, DurationOf(*t));
    return true;
}

bool JumpAttack(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<JumpAttackTrigger>(entry))
        mover.ApplyJumpAttack(t->value1, t->value2, t->value3, t->value4);
    return true;
}

bool ShaderChange(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // A hidden mover's event is used up with true. Otherwise the answer is the mover's own result
    // from the parameter change, so it can be either value.
    if (Hidden(mover)) return true;
    const auto* t = TriggerOf<ShaderChangeTrigger>(entry);
    if (!t) return true;
    return mover.ChangeSurfaceShaderParameter(t->name1, t->name2, t->name3, t->value4);
}

bool LuaFunctionCall(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto* t = TriggerOf<LuaFunctionCallTrigger>(entry);
    if (!t) return false;
    return mover.CallActionScript(t->text1, t->text2);
}

bool SubordinationCombo(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<SubordinationComboTrigger>(entry)) {
        // The trigger is handed over before the window opens, so the combo is already prepared
        // when the window begins.
        mover.PrepareSubCombo(t);
        mover.OpenComboWindow(t->value41, static_cast<std::uint32_t>(t->value42));
    }
    return false;
}

bool AttachToAttacker(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<AttachToAttackerTrigger>(entry)) {
        const float values[6] = {t->value1, t->value2, t->value3, t->value4, t->value5, t->value6};
        mover.SetAttachToAttacker(true, values, t->value7);
        // The same values start the charge: three stored values, the carry
        // offset and the block rank.
        mover.SetChargeParams(1, t->value1, t->value2, t->value3, t->value4, t->value5, t->value6, t->value7);
    }
    return false;
}

bool ShaderEffect(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<ShaderEffectTrigger>(entry)) mover.ExecuteShaderEffect(*t);
    return false;
}

bool AnimSpeed(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<AnimSpeedTrigger>(entry)) mover.ApplyAnimSpeed(DurationOf(*t), t->value1);
    return false;
}

bool CounterAttack(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<CounterAttackTrigger>(entry))
        mover.SetCounterStance(t->value1, t->value2, t->value3, t->name, t->value5, DurationOf(*t));
    return false;
}

bool ChargingInput(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<ChargingInputTrigger>(entry)) mover.StartCharge(t->value1, t->value2, DurationOf(*t));
    return false;
}

bool DefenseType(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<DefenseTypeTrigger>(entry))
        mover.ApplyDefenseTypeEvent(t->defenceType, t->value2 != 0, t->value3, DurationOf(*t));
    return false;
}

bool DeathShader(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<DeathShaderTrigger>(entry)) mover.ApplyDeathShader(t->name, DurationOf(*t));
    return false;
}

bool CameraLock(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // The lock takes the trigger's end time itself, not the length that DurationOf gives. A
    // trigger running from 1.0 to 3.0 passes 3.0 here, where AnimSpeed would pass 2.0.
    if (const auto* t = TriggerOf<CharacterCameraLockTrigger>(entry)) mover.LockMovementByEvent(t->m_fEndTime);
    return false;
}

bool CollisionChange(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<CollisionChangeTrigger>(entry)) mover.ChangeCollisionByEvent(t->value1 != 0);
    return false;
}

bool AutoRotation(CMoverEx& mover, tagACTION_BUFFER& entry) {
    if (const auto* t = TriggerOf<AutoRotationTrigger>(entry)) mover.SetAutoRotation(t->value2, t->value1);
    return false;
}

bool AlphaBlending(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // SetStealth holds the own player at half alpha for kind 4, and a fade started here would
    // overwrite that, so the event is used up without effect.
    if (mover.IsStatus(CMoverEx::ST_STEALTH) && mover.GetStealthKind() == 4) return true;
    if (const auto* t = TriggerOf<AlphaBlendingTrigger>(entry)) {
        // Mesh fade byte and second byte: both 8, only the first 6, only the
        // second 7; neither is the main fade from the current alpha.
        const int kind = t->value3 && t->value4 ? 8 : t->value3 ? 6 : t->value4 ? 7 : 1;
        if (kind != 1) {
            mover.StartAlphaFade(t->value1, t->value2, DurationOf(*t), kind);
            return true;
        }
        // Starting from the current alpha avoids a jump, so the trigger's value1 counts only for
        // the weapon kinds above. The main fade answers false, those kinds answer true.
        mover.StartAlphaFade(mover.GetAlpha(), t->value2, DurationOf(*t), 1);
        return false;
    }
    // The fade messages' payload: the main fade too, its "from" giving way
    // to the current alpha.
    entry.ReadFloat();
    const float to = entry.ReadFloat();
    const float duration = entry.ReadFloat();
    if (ShortPayload(entry)) return true;
    mover.StartAlphaFade(mover.GetAlpha(), to, duration, 1);
    return false;
}

bool HitSound(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const std::uint32_t link = entry.ReadDWord();
    entry.ReadDWord();
    const std::uint8_t critical = entry.ReadByte();
    if (ShortPayload(entry)) return true;
    // A hit sound is held back only when both hold: the mover is invincible and hit effect status
    // 4 is set.
    if (mover.GetDefenseType() == CMoverEx::DEF_INVINCIBLE && mover.GetHitEffectStatus(4)) return true;
    const int material = mover.GetArmourMaterial();
    int index = -1;
    // A negative material keeps the index at -1, even for a critical hit. Otherwise a critical
    // gives 7, and the material is held to 1 to 7 and lowered by one: 0 and 1 give 0, 5 gives 4, 9
    // gives 6.
    if (material >= 0) index = critical ? 7 : (material < 1 ? 1 : material > 7 ? 7 : material) - 1;
    // Only the low byte of the link is passed on, so 0x1234 arrives as 0x34.
    mover.PlayHitMaterialSound(static_cast<int>(link & 0xFF), index);
    return true;
}

bool Death(CMoverEx& mover, tagACTION_BUFFER& entry) {
    // The file's death trigger: its always byte gates it, its animation
    // names the death motion.
    if (const auto* t = TriggerOf<DeathTrigger>(entry)) {
        if (!t->flag1) return false;
        // An animation the mover does not have gives -1, which is passed to RealDie as it is. A
        // found index must first be turned into a motion, since the two are numbered differently.
        const int key = mover.GetAnimEntity().GetAnimIndex(t->name);
        mover.RealDie(key == -1 ? -1 : mover.AnimKeyToMotion(key));
        return true;
    }
    // Without a death trigger from a file, the same handle is looked up as a queued trigger. It
    // must be enabled, and a value of zero or less becomes -1, the same "no motion named" value as
    // above.
    const QueuedActionTrigger* trigger = ActionTriggerTable::GetInstance().Find(entry.dwTrigger);
    if (!trigger || !trigger->bEnable) return false;
    mover.RealDie(trigger->iValue > 0 ? trigger->iValue : -1);
    return true;
}

// Kind 29: a mesh on a bone of the mover under the trigger's attachment id
// (or the weapon's own entity shown or hidden), or that mesh taken off.
bool MeshAttachment(CMoverEx& mover, tagACTION_BUFFER& entry) {
    constexpr std::uint32_t kStatusNoAttachments = 0x40000;
    if (Hidden(mover) || mover.IsStatus(kStatusNoAttachments)) return true;
    const auto* t = TriggerOf<MeshAttachmentTrigger>(entry);
    if (!t) return true;
    std::string mesh = t->name2;
    std::string second = t->name3;
    // This switch takes the model from the item worn in slot 1 instead of the trigger's texts.
    // With nothing worn there the event ends, and neither attaching nor detaching is done.
    if (t->flag14) {
        CEquipItem* equip = mover.GetEquip();
        CItem* item = equip && equip->IsEquip(1) ? equip->GetEquipItem(1) : nullptr;
        if (!item) return true;
        // For class 3 the item's own entity is shown or hidden directly, so no mesh is attached
        // and the attachment id is not used.
        if (mover.GetClass() == 3) {
            item->ShowEntity(t->flag13 != 0, 1);
            return true;
        }
        mesh = second = item->GetModelPath();
    }
    MeshAttachmentManager& attachments = MeshAttachmentManager::GetInstance();
    // Attaching and detaching find each other through value15 alone, so an off event must carry
    // the same id as the on event before it.
    if (!t->flag13) {
        attachments.DetachMesh(&mover, t->value15);
        return false;
    }
    mover.CreateMeshAttachment(static_cast<int>(t->value15), hkvVec3(t->value1, t->value2, t->value3),
                               hkvVec3(t->value4, t->value5, t->value6), hkvVec3(t->value7, t->value8, t->value9),
                               t->name1, mesh.c_str(), second.c_str());
    return false;
}

// Kind 50: the mover's summons of one monster table id play the animation
// with their particles hidden and stay (no die fade): the registry's summon
// animation.
bool DelSummonMonster(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto* t = TriggerOf<DelSummonMonsterTrigger>(entry);
    if (!t || !g_pObjectMng) return false;
    g_pObjectMng->PlaySummonAnimation(static_cast<std::uint32_t>(t->value1), mover.GetID(), t->name);
    return false;
}

// Kind 45: the own player's camera zoom by the trigger's second value over
// its first (0: the zoom given back).
bool CameraFov(CMoverEx& mover, tagACTION_BUFFER& entry) {
    const auto* t = TriggerOf<CameraFOVTrigger>(entry);
    // The zoom belongs to the local view, so the same event on another mover must not move it.
    if (!t || !mover.IsMyPlayer()) return false;
    mover.SetCameraZoom(t->value2, t->value1);
    return false;
}

// The kind is there only for the compile-time check below. At run time a handler is found by its
// position in the table.
struct EventRule {
    std::uint8_t kind;
    Handler handler;
};

// Every kind 0-50 (kinds left to classes or to triggers this queue does
// not carry answer false).
constexpr EventRule kEvents[] = {
    {0, Damage},         {1, DamageFrame},       {2, CameraVibrate},  {3, DelayEffect},     {4, Buff},
    {5, Unhandled},      {6, Unhandled},         {7, PlaySound},      {8, Unhandled},       {9, Unhandled},
    {10, Unhandled},     {11, Unhandled},        {12, Trajectory},    {13, Trajectory},     {14, Unhandled},
    {15, Unhandled},     {16, Unhandled},        {17, AlphaBlending}, {18, UserData},       {19, JumpAttack},
    {20, CreateEffect},  {21, HitSound},         {22, ShaderChange},  {23, Death},          {24, Nothing},
    {25, Nothing},       {26, SummonMonster},    {27, LuaFunctionCall}, {28, Unhandled},    {29, MeshAttachment},
    {30, Unhandled},     {31, SubordinationCombo}, {32, AttachToAttacker}, {33, AnimSpeed}, {34, CounterAttack},
    {35, ChargingInput}, {36, DefenseType},      {37, Unhandled},     {38, Unhandled},      {39, DeathShader},
    {40, CameraLock},    {41, Detach},           {42, ShaderEffect},      {43, Unhandled},      {44, CollisionChange},
    {45, CameraFov},       {46, AutoRotation},     {47, Unhandled},     {48, Nothing},        {49, Nothing},
    {50, DelSummonMonster},
};
// The row count must match the upper limit that ActionBufferProcess tests. A new kind needs a row,
// this number, the loop bound below and that limit changed together.
static_assert(sizeof kEvents / sizeof kEvents[0] == 51);
// Walks the table at compile time. Two swapped rows would otherwise send events to the wrong
// handlers without any error.
constexpr bool InKindOrder() {
    for (int i = 0; i < 51; ++i)
        if (kEvents[i].kind != i) return false;
    return true;
}
static_assert(InKindOrder());

}  // namespace

bool MoverExCombat::ReadHitResultRecord(tagACTION_BUFFER& entry, HitResult& out) {
    const int start = entry.wCursor;
    // A record that ends exactly at the capacity is still accepted. The earlier failure is tested
    // too, so that a cursor already spoiled is never used as a start.
    if (entry.ReadFailed() || start + kHitRecordBytes > tagACTION_BUFFER::kCapacity) {
        // Leaves the cursor past the end, so a further record read on this entry is refused by the
        // same test.
        entry.wCursor = static_cast<std::uint16_t>(tagACTION_BUFFER::kCapacity + 1);
        return false;
    }
    const std::uint8_t* p = entry.abyData + start;
    using L = HitRecordLayout;
    // Clears what the caller's object held before, so members without a place in the record do not
    // keep old values.
    out = HitResult{};
    out.attackerId = Get<std::uint32_t>(p, L::attacker);
    out.reactionKind = p[L::reaction];
    out.attackType = p[L::attackType];
    out.attackerFlag = p[L::attackerFlag];
    out.resultFlags = p[L::resultFlags];
    out.damage = Get<std::int64_t>(p, L::damage);
    out.yaw = Get<float>(p, L::yaw);
    out.pushX = Get<float>(p, L::pushX);
    out.pushY = Get<float>(p, L::pushY);
    out.knockHeight = Get<float>(p, L::knockHeight);
    out.flySpeed = Get<float>(p, L::flySpeed);
    out.defenseType = p[L::defenseType];
    out.superArmourGauge = Get<double>(p, L::gauge);
    out.gateA = p[L::gateA];
    out.gateB = p[L::gateB];
    out.hpKind = p[L::hpKind];
    // Steps over the whole record, unnamed bytes included, so that a value behind it is read from
    // the right place.
    entry.wCursor = static_cast<std::uint16_t>(start + kHitRecordBytes);
    return true;
}

void MoverExCombat::WriteHitResultRecord(const HitResult& hit, tagACTION_BUFFER& entry) {
    // When the record does not fit, nothing is written and the cursor stays put, with no log line.
    // An unmoved cursor is the only sign a caller gets.
    if (entry.wCursor + kHitRecordBytes > tagACTION_BUFFER::kCapacity) return;
    std::uint8_t* p = entry.abyData + entry.wCursor;
    // The gaps between the fields are never written one by one, so without this they would carry
    // whatever the buffer held before.
    std::memset(p, 0, kHitRecordBytes);
    using L = HitRecordLayout;
    Put(p, L::attacker, hit.attackerId);
    p[L::reaction] = hit.reactionKind;
    p[L::attackType] = hit.attackType;
    p[L::attackerFlag] = hit.attackerFlag;
    p[L::resultFlags] = hit.resultFlags;
    Put(p, L::damage, hit.damage);
    Put(p, L::yaw, hit.yaw);
    Put(p, L::pushX, hit.pushX);
    Put(p, L::pushY, hit.pushY);
    Put(p, L::knockHeight, hit.knockHeight);
    Put(p, L::flySpeed, hit.flySpeed);
    p[L::defenseType] = hit.defenseType;
    Put(p, L::gauge, hit.superArmourGauge);
    p[L::gateA] = hit.gateA;
    p[L::gateB] = hit.gateB;
    p[L::hpKind] = hit.hpKind;
    entry.wCursor = static_cast<std::uint16_t>(entry.wCursor + kHitRecordBytes);
}

// Gives the strength of a shake by distance, from 1 down towards 0. A result of -1 means out of
// reach and must be tested for before it is used as a factor.
float MoverExBase::CameraShakeScale(float distance, float nearDistance, float farDistance) {
    // With near 10 and far 30, a distance of 15 gives (30 - 15) / 20 = 0.75. The test also keeps
    // the divisor above zero.
    if (farDistance > nearDistance) {
        if (distance >= farDistance) return -1.0f;
        if (distance <= nearDistance) return 1.0f;
        // Full at the near distance, fading out towards the far one.
        return (farDistance - distance) / (farDistance - nearDistance);
    }
    // Without a fading zone the near distance is a hard edge: with near 10, a distance of 10 gives
    // 1 and 11 gives -1.
    return distance > nearDistance ? -1.0f : 1.0f;
}

bool MoverExBase::ActionBufferProcess(tagACTION_BUFFER& entry) {
    // The table ends at kind 50, so a higher kind has to stop here before it is used as an index.
    if (entry.byKind > 50) return false;
    return kEvents[entry.byKind].handler(Self(), entry);
}
