// What the trigger-driven action events do to a mover: camera shake by
// distance, shader parameter rewrites, script calls, jump attacks, windows
// (combo, movement lock), slow time, defence and the death shader.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraEffectModifiers.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Engine/VScriptManager.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisSurfaceEffects.h"

namespace {
constexpr int kShakeModifier = 7;
}  // namespace

bool MoverExCombat::ShakeCameraForEvent(float duration, float first, float amplitude, float nearDistance,
                                   float farDistance, int fifth) {
    // A near distance of 0 or less means no shake, and the player's camera option can switch the
    // effect off.
    if (!g_spMainCamera || nearDistance <= 0.0f || !COptionManager::GetInstance().m_Game.cameraShake) return false;
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return false;
    const hkvVec3 delta = GetPosition() - me->GetPosition();
    const float distance = std::sqrt(delta.x * delta.x + delta.y * delta.y + delta.z * delta.z);
    const float scale = CameraShakeScale(distance, nearDistance, farDistance);
    // A negative scale means the event does not reach the player. A scale of 0 still starts a
    // shake, with no amplitude.
    if (scale < 0.0f) return false;
    // The cast gives null both for an empty modifier slot and for one of another type, and neither
    // is shaken.
    auto* shake = dynamic_cast<CameraShake*>(g_spMainCamera->GetModifier(kShakeModifier));
    if (!shake) return false;
    shake->m_fFlipInterval = first;
    shake->m_fAmplitude = amplitude * scale;
    shake->m_iAxisMode = fifth;
    shake->StartShake(duration);
    return true;
}

// With "a=1;b=2;", name "a" and value 3 the output is "a=3.000000;b=2;". When the name is missing
// the result is false and the output string is left untouched.
bool MoverExCombat::RewriteShaderParameter(const std::string& params, const char* name, float value, std::string& out) {
    if (!name || !*name) return false;
    const std::string pattern = std::string(name) + "=";
    const std::size_t at = params.find(pattern);
    if (at == std::string::npos) return false;
    // Enough for any float: the largest prints as 39 digits, a point and six decimals.
    char number[64];
    std::snprintf(number, sizeof number, "%f", value);
    // The value starts right behind "name="; the old value ends at the next
    // ";" after the match, which is kept with everything behind it.
    const std::size_t rest = params.find(';', at + 1);
    out = params.substr(0, at + pattern.size());
    out += number;
    if (rest != std::string::npos) out += params.substr(rest);
    return true;
}

bool MoverExCombat::ChangeSurfaceShaderParameter(const char* library, const char* effectName, const char* name,
                                            float value) {
    VDynamicMesh* mesh = GetMesh();
    // Having nothing to change counts as success, and so does a mesh without a matching surface.
    // False is kept for a library or technique that cannot be had.
    if (!mesh || !effectName) return true;
    for (const auto& surface : VisSurfaceEffects::Of(mesh)) {
        if (surface->effectName != effectName) continue;
        std::string params;
        if (!RewriteShaderParameter(surface->params, name, value, params)) continue;
        if (!VisShaders_cl::LoadShaderLibrary(library)) {
            CDebugLog::ShowLog(0, "Not Found ShaderLib: %s", library ? library : "");
            return false;
        }
        VSmartPtr<VCompiledTechnique> technique(VisShaders_cl::CreateTechnique(library, effectName));
        if (!technique) {
            CDebugLog::ShowLog(0, "ShaderChange>> no technique %s in %s", effectName, library);
            return false;
        }
        // Written only once the library and the technique are there, so a failure leaves this
        // surface as it was. Surfaces changed earlier in the loop keep their new values.
        surface->library = library;
        surface->params = params;
        surface->technique = technique;
    }
    return true;
}

bool MoverExCombat::CallActionScript(const char* file, const char* function) {
    IVScriptManager* manager = Vision::GetScriptManager();
    VSmartPtr<IVScriptInstance> instance;
    if (manager) {
        // A file name shorter than two characters counts as none, and the game script is used
        // instead.
        if (file && std::strlen(file) >= 2) instance = manager->CreateScriptInstanceFromFile(file);
        else instance = manager->GetGameScript();
    }
    if (!instance || !function || !*function || !instance->HasFunction(function)) {
        CDebugLog::ShowLog(0, "Debugging(ActionBuffer) : '%s' has not LuaFunction", function ? function : "");
        return false;
    }
    if (!dynamic_cast<CMonster*>(this) && !dynamic_cast<CPlayer*>(this)) return false;
    // The format letters must match the arguments behind them: an object, then an integer.
    return instance->CallFunction(function, "oi", static_cast<VTypedObject*>(this), GetCurSkillTableIdx());
}

// Taking the array by reference fixes its length, so passing anything but six floats does not
// compile.
void MoverExCombat::SetAttachToAttacker(bool on, const float (&values)[6], int id) {
    m_AttachToAttacker.on = on;
    for (int i = 0; i < 6; ++i) m_AttachToAttacker.values[i] = values[i];
    m_AttachToAttacker.id = id;
}

void MoverExCombat::ApplyJumpAttack(float first, float second, float third, float fourth) {
    if (second < 0.0f) {
        // A negative factor reverses the vertical speed: -10 with -0.5 becomes 5. Height and
        // elapsed time start over, so the new arc is measured from here.
        m_fVerticalSpeed *= second;
        m_fAccumHeight = 0.0f;
        m_fElapsed = 0.0f;
    } else {
        SetJumpVelocity(first);
        m_fFallTimer = 0.0f;
    }
    m_fJumpAttackValue[0] = third;
    m_fJumpAttackValue[1] = fourth;
    SendMoverMsg(1, 0.0f);
}

void MoverExCombat::OpenComboWindow(float time, std::uint32_t value) {
    m_uComboWindowValue = value;
    // Stored as a point in time, not a duration; a time of 0 or less stores 0.
    m_fComboWindowEnd = time > 0.0f ? Now() + time : 0.0f;
}

void MoverExCombat::ApplyAnimSpeed(float span, float speed) {
    // The span is stretched by the speed: 2 at speed 0.5 gives 4. A speed of 0 or less keeps the
    // span as it is, which avoids the division.
    SetSlowTime(speed > 0.0f ? span / speed : span, speed);
    m_bEventSlowTime = true;
}

void MoverExCombat::LockMovementByEvent(float endTime) {
    m_bEventMoveLock = true;
    m_fEventMoveLockEnd = endTime;
    // The stop packet goes out for the local player alone; other movers are just locked.
    if (CMyPlayer* me = dynamic_cast<CMyPlayer*>(this))
        CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MOVE_STOP(*me, 1);
}

void MoverExCombat::ApplyDeathShader(const char* effect, float duration) {
    AttachDeadEffect(effect, duration);
    // The length of the sequence playing now times both the die fade and the alpha fade, so the
    // motion should be set before this call.
    const float length = GetAnimEntity().GetSequenceLength();
    SetDieFade(length, 0.0f);
    if (GetType() != TYPE_PLAYER) StartAlphaFade(GetAlpha(), 0.0f, length, 1);
    m_bDeathShaderEffect = true;
}

void MoverExCombat::ApplyDefenseTypeEvent(int type, bool immunity, int hitEffect, float duration) {
    // The event takes hold only on a mover whose type is DEF_RESTORE at this moment, so it does
    // not override another defence.
    if (GetDefenseType() != DEF_RESTORE) return;
    // When this duration runs out, CountDownDefense removes the source, and the immunity and the
    // hit effect set below go with it.
    AddDefenseSource(DEFSRC_ACTION, type, 0, duration);
    if (immunity) SetImmunityStatus(2);
    SetHitEffectStatus(1, hitEffect);
}

float MoverExCombat::ApplyRangeModifier(float range) const {
    constexpr std::uint8_t kRangeModifier = 1;
    if (m_ModifierRow.id == 0 || m_ModifierRow.kind != kRangeModifier) return range;
    // For a range of 10 and a value of 1.5, mode 0 gives 15, mode 1 gives 11.5 and any other mode
    // leaves 10.
    return m_ModifierRow.mode == 0 ? range * m_ModifierRow.value
           : m_ModifierRow.mode == 1 ? range + m_ModifierRow.value
                                     : range;
}

void MoverExCombat::ChangeCollisionByEvent(bool on) {
    // The change is noted only while a skill row is current; the collision itself is switched
    // either way.
    if (GetCurSkillRow() != 0) m_bSkillCollisionChanged = true;
    SetCollisionEnable(on);
}
