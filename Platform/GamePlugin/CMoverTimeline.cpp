// The plug-in's share of an action's timeline: when the playing sequence
// passes the start of one of its attack judgments, the judgment fires. The
// mover gets the hit frame as a queued damage-frame action (its own attack
// processing carries it out); a player's judgment also has its scope tested
// against the other movers, each one it touches reported to the player as an
// attack-scope hit (engine message 11), as the plug-in reports hits. A
// player's input-flag triggers reach it as input-flag action events.
#include <cstddef>
#include <cmath>
#include <vector>

#include "Engine/VisGame.h"
#include "GamePlugin/ActionBuffer.h"
#include "GamePlugin/ActionTrigger.h"
#include "GamePlugin/AttackArea.h"
#include "GamePlugin/ActionTimeline.h"
#include "GamePlugin/CMover.h"

namespace {

constexpr std::uint8_t kDamageFrameAction = 1;
constexpr std::uint8_t kInputFlagAction = 38;
constexpr std::uint8_t kAttackJudgmentKind = 3;
constexpr std::uint8_t kInputFlagKind = 27;
constexpr std::uint8_t kPlayerType = 1;

hkvVec3 TurnByYaw(const hkvVec3& v, float yawDegrees) {
    const float r = yawDegrees * 0.017453292f;
    const float c = std::cos(r), s = std::sin(r);
    return hkvVec3(v.x * c - v.y * s, v.x * s + v.y * c, v.z);
}

// The judgment's area at the mover's place and yaw.
tagATTACK_AREA AreaOf(const AttackJudgmentTrigger& t, const hkvVec3& at, float yaw) {
    tagATTACK_AREA area{};
    area.shape = t.areaShape == 1 ? 1 : 0;
    const hkvVec3 offset(t.areaOffsetX, t.areaOffsetY, t.areaOffsetZ);
    const hkvVec3 turned = TurnByYaw(offset, yaw);
    area.centre[0] = at.x + turned.x;
    area.centre[1] = at.y + turned.y;
    area.centre[2] = at.z + turned.z;
    const hkvVec3 facing = TurnByYaw(hkvVec3(0.0f, -1.0f, 0.0f), yaw);
    area.facing[0] = facing.x;
    area.facing[1] = facing.y;
    area.yaw = yaw;
    area.value17 = t.areaExtraValue;
    area.radius = t.radius;
    area.halfAngle = t.areaAngle > 0.0f ? t.areaAngle / 2.0f : 180.0f;
    area.width = t.boxWidth;
    area.length = t.boxLength;
    area.bottomHeight = at.z + offset.z;
    area.topHeight = area.bottomHeight + t.areaHeight;
    area.hitPart = kNoHitPart;
    return area;
}

}  // namespace

void FireTimelineJudgments(CMover& mover, float from, float to) {
    if (!(to > from) || mover.IsRemoved()) return;
    const VAnimationInfo* action = mover.GetSequenceAction();
    if (!action) return;
    // Copied first: a queued action or a hit report may change the sequence.
    // A frame crosses few judgments: they go to a small array on the stack,
    // any beyond it to a list, so a frame with judgments allocates nothing.
    constexpr std::size_t kInlineDue = 16;
    AttackJudgmentTrigger* dueInline[kInlineDue];
    std::size_t dueCount = 0;
    std::vector<AttackJudgmentTrigger*> dueMore;
    for (ActionTrigger* trigger : action->triggers) {
        if (!trigger) break;
        if (!(trigger->m_fStartTime >= from && trigger->m_fStartTime < to)) continue;
        if (trigger->m_byKind == kAttackJudgmentKind) {
            auto* judgment = static_cast<AttackJudgmentTrigger*>(trigger);
            if (dueCount < kInlineDue) dueInline[dueCount++] = judgment;
            else dueMore.push_back(judgment);
        }
        // The input permissions of the action: duration, flags, the skill
        // level they need.
        if (const auto* flags = TriggerAs<InputFlagTrigger>(trigger); flags && mover.GetType() == kPlayerType) {
            tagACTION_BUFFER event;
            event.Reset();
            event.byKind = kInputFlagAction;
            event.PushFloat(trigger->m_fEndTime - trigger->m_fStartTime);
            event.PushInt(flags->value1);
            event.PushInt(flags->oldValue2);
            event.wCursor = 0;
            mover.AddActionBuffer(event);
        }
    }
    const float yaw = mover.GetOrientation().x;
    for (std::size_t i = 0; i < dueCount + dueMore.size(); ++i) {
        AttackJudgmentTrigger* judgment = i < dueCount ? dueInline[i] : dueMore[i - dueCount];
        tagACTION_BUFFER frame;
        frame.Reset();
        frame.byKind = kDamageFrameAction;
        frame.PushShort(static_cast<std::int16_t>(judgment->m_wID));
        frame.PushInt(mover.GetCurSkillTableIdx());
        frame.PushByte(0);
        frame.PushByte(1);  // continuous melee allowed
        frame.PushFloat(yaw);
        frame.wCursor = 0;
        mover.AddActionBuffer(frame);
        if (mover.GetType() != kPlayerType) continue;

        const tagATTACK_AREA area = AreaOf(*judgment, mover.GetPosition(), yaw);
        struct Scan {
            CMover* self;
            const tagATTACK_AREA& area;
            std::vector<std::pair<CMover*, std::uint8_t>> touched;
        } scan{&mover, area, {}};
        VisGame_cl::ForEachEntity(
            [](VisBaseEntity_cl* entity, void* context) {
                auto& s = *static_cast<Scan*>(context);
                auto* mover = dynamic_cast<CMover*>(entity);
                if (!mover || mover == s.self || mover->IsRemoved()) return;
                tagATTACK_AREA test = s.area;
                if (mover->IsAttackDecision(test) == 0) s.touched.emplace_back(mover, test.hitPart);
            },
            &scan);
        const hkvVec3 at = mover.GetPosition();
        for (auto [target, part] : scan.touched) {
            SAttackScopeHit hit;
            hit.origin[0] = at.x, hit.origin[1] = at.y, hit.origin[2] = at.z;
            hit.direction[0] = area.facing[0], hit.direction[1] = area.facing[1];
            hit.target = target;
            hit.hitPart = part;
            SAttackEvent event{static_cast<std::uint32_t>(mover.GetCurSkillTableIdx()), judgment, part};
            VisGame_cl::SendMsg(&mover, VIS_MSG_ATTACK_SCOPE_HIT, reinterpret_cast<std::intptr_t>(&hit),
                                reinterpret_cast<std::intptr_t>(&event));
            if (mover.IsRemoved()) return;
        }
    }
}
