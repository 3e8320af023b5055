// The play scene's handlers of other characters' movement states: jumps,
// stances, turns, traces, stops with motions, actor states, rides,
// transports, anchors, looped motions, attachments and flights. A body that
// does not read, or a yaw outside -360..360, applies nothing (one log line).
#include <bit>
#include <cmath>
#include <utility>
#include <vector>

#include "Combat/CMySkillList.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/MoverLookup.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/COptionManager.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/RemoteMoveRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/ServerNumbers.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/RemoteMoveRules.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_TRANSPORT_INFO.h"
#include "UI/Dialog/Map/RegionalMovementDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"

using namespace RemoteMove;

namespace {

constexpr int kMotionJumpLoop = CMoverEx::MOTION_JUMP_LOOP;
// Boarding and leaving use the same fade length, so both ends of a ride look alike.
constexpr float kTransportFadeSeconds = 1.0f;
// The visibility step set for terrain and objects while the own player rides. The player's own
// steps wait in the two saved members until the ride ends.
constexpr int kBoardingVisibility = 2;
// A moveValue with a meaning of its own. It is compared with ==, which works because -2 has an
// exact float form. It is also below zero, so the stop handler has to exclude it from its general
// negative branch.
constexpr float kReviveValue = -2.0f;
constexpr float kReviveInvincibleSeconds = 3.0f;

hkvVec3 ToVec(const float (&p)[3]) { return hkvVec3(p[0], p[1], p[2]); }


// Another object than the local player, or null.
CMoverEx* FindOtherMover(std::uint32_t id) { return IsOwnId(id) ? nullptr : MoverLookup::Find(id); }

// Returns true for a bad yaw, so a caller reads it as "leave now". A yaw of 90 returns false and
// logs nothing; 400 logs the handler's name with 400.0 and returns true.
bool LogBadYaw(const char* handler, float yaw) {
    if (YawInRange(yaw)) return false;
    CDebugLog::ShowLog(1, "%s : %.1f", handler, yaw);
    return true;
}

}  // namespace

// Applies another player's jump: the move towards the landing point first, then the yaw, then one
// of two ways into the air. Monsters are not served, as the lookup asks for players.
void PlayScene::receive_eSUB_CMD_MOVE_JUMP(XPacket& packet) {
    STJumpInfo jump;
    if (!HandlerBody::Read(packet, jump, "receive_eSUB_CMD_MOVE_JUMP")) return;
    // The order of the tests keeps the log to one line: a bad yaw ends the chain before the finite
    // test can log too. The own id comes after both, so a malformed body is logged whoever it
    // names.
    if (LogBadYaw("receive_eSUB_CMD_MOVE_JUMP", jump.yaw) ||
        RefuseNotFinite("receive_eSUB_CMD_MOVE_JUMP", AllFinite(jump.position) && AllFinite(jump.landing)) ||
        IsOwnId(jump.objectId) || !g_pObjectMng)
        return;
    CPlayer* player = AsLoadedPlayer(g_pObjectMng->GetPlayer(jump.objectId, true));
    if (!player) return;
    // The move is given the yaw the player already aims for, and the jump's yaw is set after it.
    // The qualified CMover::GetMoveSpeed takes the base class's speed even if a derived class
    // overrides it.
    ApplyRemoteMove(*player, ToVec(jump.position), jump.landing[0], jump.landing[1], player->GetTargetYaw(),
                    player->CMover::GetMoveSpeed(), true);
    player->SetTargetYaw(jump.yaw);
    // The middle flag picks the branch. When set, the player is taken as already in the air: it
    // gets its jump velocity and the loop motion, and flags 0 and 2 are ignored. Flags {1, 0, 0}
    // instead put it on the ground and call JumpStart(true, false).
    if (jump.jumpFlags[1] != 0) {
        player->SetJumpVelocity(player->GetMaxJumpHeight());
        player->SetMotion(kMotionJumpLoop, false);
    } else {
        // Grounding comes before JumpStart, so the jump begins from the ground and not from the
        // height the move left.
        player->PlaceOnGround();
        player->JumpStart(jump.jumpFlags[0] != 0, jump.jumpFlags[2] != 0);
    }
}

void PlayScene::receive_eSUB_CMD_MOVE_STANCE(XPacket& packet) {
    STStanceInfo stance;
    if (!HandlerBody::Read(packet, stance, "receive_eSUB_CMD_MOVE_STANCE")) return;
    if (IsOwnId(stance.objectId) || !g_pObjectMng) return;
    CMoverEx* mover = g_pObjectMng->GetMoverObject(stance.objectId, true);
    if (!mover) return;
    // A player still loading cannot take a stance yet, so the raw values are handed to the load
    // manager under its id. Without a manager the notice is dropped.
    if (IsLoadingPlayer(*mover)) {
        if (g_pAsyncLoadManager) g_pAsyncLoadManager->SetPendingState(stance.objectId, stance.stance, stance.motionPlayed);
        return;
    }
    // The type test is what makes the static_cast valid, as the cast checks nothing at run time.
    if (mover->GetType() == kPlayerType) {
        static_cast<CPlayer&>(*mover).SetStance(stance.stance, stance.motionPlayed != 0);
    } else {
        // Anything but a player knows two stances here: 1 stays 1 and every other value becomes 0,
        // so 3 gives 0. motionPlayed has no effect on this path.
        mover->SetStanceState(stance.stance == 1 ? 1 : 0);
    }
}

void PlayScene::receive_eSUB_CMD_MOVE_TURN_STATE(XPacket& packet) {
    STTurnStateNotice turn;
    if (!HandlerBody::Read(packet, turn, "receive_eSUB_CMD_MOVE_TURN_STATE")) return;
    if (LogBadYaw("receive_eSUB_CMD_MOVE_TURN_STATE", turn.yaw)) return;
    CMoverEx* mover = FindOtherMover(turn.objectId);
    if (!mover) return;
    mover->SetTurnState(turn.state);
    // The yaw counts just for state 0, yet it is checked for every state: a bad yaw drops the
    // state change as well.
    if (turn.state == 0) mover->ApplyYaw(turn.yaw, 2);
}

void PlayScene::receive_eSUB_CMD_MOVE_TRACE_INFO(XPacket& packet) {
    STTraceInfoNotice trace;
    if (!HandlerBody::Read(packet, trace, "receive_eSUB_CMD_MOVE_TRACE_INFO")) return;
    // All floats of the message feed one flag, so several bad values still give a single log line
    // and nothing is applied in part.
    bool finite = AllFinite(trace.traceValues) && AllFinite(trace.fieldValues);
    for (const STTracePoint& p : trace.points) finite = finite && std::isfinite(p.value);
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_TRACE_INFO", finite)) return;
    // This lookup does not exclude the own id, so a trace can be set on the own character too.
    CMoverEx* mover = MoverLookup::Find(trace.objectId);
    if (!mover) return;
    std::vector<std::pair<std::uint32_t, float>> points;
    points.reserve(trace.points.size());
    for (const STTracePoint& p : trace.points) points.emplace_back(p.pointId, p.value);
    // The two flags belong to different calls: the first goes with traceValues, the second with
    // fieldValues, the word and the points. The point list is moved, so it is empty for any code
    // added below.
    mover->SetTraceInfo(trace.traceValues, trace.traceFlags[0]);
    mover->SetTraceFields(trace.traceFlags[1], trace.fieldValues, trace.word, std::move(points));
}

// A stop that ends in a motion; the registry's pending list is re-sorted
// whether or not the object exists.
void PlayScene::receive_eSUB_CMD_MOVE_STOP_MOTION(XPacket& packet) {
    STStopMotionNotice stop;
    if (!HandlerBody::Read(packet, stop, "receive_eSUB_CMD_MOVE_STOP_MOTION")) return;
    if (LogBadYaw("receive_eSUB_CMD_MOVE_STOP_MOTION", stop.yaw) ||
        RefuseNotFinite("receive_eSUB_CMD_MOVE_STOP_MOTION", AllFinite(stop.position) && std::isfinite(stop.moveValue)))
        return;
    CMoverEx* mover = MoverLookup::Find(stop.objectId);
    if (!mover) return;
    mover->SetStopMotionValues(stop.stopByte, stop.moveValue);
    ApplyRemoteStop(*mover, ToVec(stop.position), stop.yaw, true);
    // A negative result means the key has no motion for this mover; both paths below test for it
    // before they call SetMotion.
    const int motion = mover->AnimKeyToMotion(static_cast<int>(stop.animKey));
    // Turns in place and positive move values end here. A locked mover has still taken the stop's
    // position and yaw, but keeps its action status and its motion. Below this block moveValue is
    // zero or negative.
    if (motion == CMoverEx::MOTION_TURN_R || motion == CMoverEx::MOTION_TURN_L || stop.moveValue > 0.0f) {
        if (!mover->IsMotionLock() && motion >= 0) {
            mover->ClearStatus(CMoverEx::ST_ACTION);
            // A monster told to turn in place turns to its target as it goes.
            if (motion == CMoverEx::MOTION_TURN_R || motion == CMoverEx::MOTION_TURN_L)
                if (auto* monster = dynamic_cast<CMonster*>(mover)) monster->BeginServerTurn();
            mover->SetMotion(motion, false);
        }
        return;
    }
    // With moveValue -1 the mover loses its collision and ST_STATUS_1024 and takes the yaw. With
    // -2 it skips all that and gets the invincible seconds at the end. With 0 it just plays the
    // motion.
    if (stop.moveValue < 0.0f && stop.moveValue != kReviveValue) {
        mover->SetCollisionEnable(false);
        mover->ClearStatus(CMoverEx::ST_STATUS_1024);
        mover->ApplyYaw(stop.yaw, 2);
    }
    // Unlike the branch above, this one does not ask for the motion lock: a locked mover is handed
    // the motion as well.
    if (motion >= 0) mover->SetMotion(motion, true);
    if (stop.moveValue == kReviveValue) mover->SetSpawnInvincible(kReviveInvincibleSeconds);
}

void PlayScene::receive_eSUB_CMD_MOVE_ACTOR_STATE(XPacket& packet) {
    STActorStateNotice state;
    if (!HandlerBody::Read(packet, state, "receive_eSUB_CMD_MOVE_ACTOR_STATE")) return;
    CMoverEx* mover = MoverLookup::Find(state.objectId);
    if (!mover) return;
    // The kind decides what value means: a number for kinds 0 and 1, on or off for kind 2. Other
    // kinds change nothing.
    switch (state.kind) {
        case 0:
            mover->SetInvincibleActor(static_cast<int>(state.value));
            mover->RefreshWeaponVisibility();
            break;
        case 1:
            // The server's free-skill switch: while it is set the own
            // skills cost nothing and start no cool-down.
            if (mover->IsMyPlayer()) CMySkillList::GetInstance().SetFreeSkill(static_cast<std::int32_t>(state.value));
            break;
        case 2:
            // Any value but 0 counts as on, so 7 gives 1.
            mover->SetStealth(state.value != 0 ? 1 : 0, 4, 4, 0);
            break;
        default:
            break;
    }
}

// Each entry stops its object with a motion; an absent object keeps the
// position and motion in the registry until it is built.
void PlayScene::receive_eSUB_CMD_MOVE_STOP_LIST(XPacket& packet) {
    STObjectMoveSyncList list;
    if (!HandlerBody::Read(packet, list, "receive_eSUB_CMD_MOVE_STOP_LIST")) return;
    // Entries stand alone: a bad or absent one is passed over and the rest of the list still
    // applies.
    for (const STObjectMoveSync& entry : list.moves) {
        // An entry with a bad yaw or a value that is not finite stops nothing.
        if (!YawInRange(entry.direction) || !AllFinite(entry.x, entry.y, entry.z, entry.moveValue)) continue;
        const hkvVec3 position(entry.x, entry.y, entry.z);
        CMoverEx* mover = MoverLookup::Find(entry.objectId);
        if (!mover) {
            // The pending record takes the position and the animation key; with no registry the
            // entry is dropped.
            if (g_pObjectMng) g_pObjectMng->UpdatePendingPlayerPosition(entry.objectId, position, entry.animKey);
            continue;
        }
        // A list entry has no stop byte. The mover's present byte is written back, so that just
        // the move value changes.
        mover->SetStopMotionValues(mover->GetStopMotionByte(), entry.moveValue);
        ApplyRemoteStop(*mover, position, entry.direction, true);
        const int motion = mover->AnimKeyToMotion(static_cast<int>(entry.animKey));
        // A negative value does no more than apply the yaw here. The collision, status and revive
        // rules of the single stop do not hold for lists, so -2 is treated like -1.
        if (entry.moveValue < 0.0f) mover->ApplyYaw(entry.direction, 2);
        if (motion >= 0) mover->SetMotion(motion, false);
    }
}

void PlayScene::receive_eSUB_CMD_MOVE_SET_MOTION(XPacket& packet) {
    STU32TwoU16 motion;
    if (!HandlerBody::Read(packet, motion, "receive_eSUB_CMD_MOVE_SET_MOTION")) return;
    CMoverEx* mover = FindOtherMover(motion.first);
    if (!mover) return;
    // The reset comes first, so that it cannot undo the motion class set on the next line.
    if (mover->GetType() == kPlayerType) static_cast<CPlayer&>(*mover).ResetActionState();
    mover->SetMotionClass(static_cast<int>(motion.second), static_cast<int>(motion.third));
}

void PlayScene::receive_eSUB_CMD_MOVE_HIT_SLOW(XPacket& packet) {
    STHitSlowNotice slow;
    if (!HandlerBody::Read(packet, slow, "receive_eSUB_CMD_MOVE_HIT_SLOW")) return;
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_HIT_SLOW", std::isfinite(slow.rate))) return;
    CMoverEx* mover = MoverLookup::Find(slow.objectId);
    // The own character is slowed too, as the lookup does not filter its id.
    if (mover) mover->ApplyHitSlow(slow.rate, static_cast<float>(slow.count), 0.0f);
}

void PlayScene::receive_eSUB_CMD_MOVE_IGNORE_MOTION_DELTA(XPacket& packet) {
    STMoveIgnoreMotionDeltaInfo stop;
    if (!HandlerBody::Read(packet, stop, "receive_eSUB_CMD_MOVE_IGNORE_MOTION_DELTA")) return;
    // This check has its own log line instead of LogBadYaw, because it also reports the position.
    if (!YawInRange(stop.yaw)) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_MOVE_IGNORE_MOTION_DELTA : (%.2f,%.2f) %.1f", stop.position[0],
                           stop.position[1], stop.yaw);
        return;
    }
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_IGNORE_MOTION_DELTA", AllFinite(stop.position) && std::isfinite(stop.pitch)))
        return;
    // The first flag lets the message reach the own character, which is otherwise skipped. The
    // second makes it yield to ST_STATUS_1024: a mover with that status is left alone when the
    // flag is set and stopped when it is not.
    const bool self = stop.reserved[0] != 0, stateHeld = stop.reserved[1] != 0;
    if (IsOwnId(stop.objectId) && !self) return;
    CMoverEx* mover = MoverLookup::Find(stop.objectId);
    if (!mover || (mover->IsStatus(CMoverEx::ST_STATUS_1024) && stateHeld)) return;
    const hkvVec3 position = ToVec(stop.position);
    // A traced mover has its trace point moved to the stop, so that the trace and the stop agree
    // on the place.
    if (mover->IsTraceUser()) mover->SetTracePoint(position);
    mover->SetPitch(stop.pitch);
    // The fixed delta, the extra move and the moving jump are ended before the stop is applied;
    // one left running could carry the mover on from the stop position.
    mover->SetFixedMotionDelta(false);
    mover->ReleaseExtraMoving();
    mover->SetMovingJump(false);
    ApplyRemoteStop(*mover, position, stop.yaw, true);
    mover->ApplyYaw(stop.yaw, 2);
    mover->StampLastStop(EngineTime());
}

void PlayScene::receive_eSUB_CMD_MOVE_UPDATE_DIR(XPacket& packet) {
    STUpdateDirNotice dir;
    if (!HandlerBody::Read(packet, dir, "receive_eSUB_CMD_MOVE_UPDATE_DIR")) return;
    if (LogBadYaw("receive_eSUB_CMD_MOVE_UPDATE_DIR", dir.yaw) ||
        RefuseNotFinite("receive_eSUB_CMD_MOVE_UPDATE_DIR", std::isfinite(dir.pitch)))
        return;
    CMoverEx* mover = FindOtherMover(dir.objectId);
    if (!mover) return;
    mover->SetPitch(dir.pitch);
    // Mode 3 is for a mover that is not a player and whose turn is 0. A monster with turn 1 gets
    // mode 2, and so does a player whatever its turn says.
    mover->ApplyYaw(dir.yaw, mover->GetType() != kPlayerType && dir.turn == 0 ? 3 : 2);
}

void PlayScene::receive_eSUB_CMD_MOVE_RIDE_OFF(XPacket& packet) {
    STRideOffNotice ride;
    if (!HandlerBody::Read(packet, ride, "receive_eSUB_CMD_MOVE_RIDE_OFF")) return;
    // Yaw and position are checked just when the message places the mover. Without place they are
    // never used, so odd values in them do not keep the mover on its ride.
    if (ride.place && (LogBadYaw("receive_eSUB_CMD_MOVE_RIDE_OFF", ride.yaw) ||
                       RefuseNotFinite("receive_eSUB_CMD_MOVE_RIDE_OFF", AllFinite(ride.position))))
        return;
    CMoverEx* mover = MoverLookup::Find(ride.objectId);
    if (!mover) return;
    if (ride.place) {
        // The mover is placed and turned while still attached, and detached last.
        mover->SnapToPosition(ToVec(ride.position));
        mover->ApplyYaw(ride.yaw, 2);
    }
    mover->DetachRide();
}

void PlayScene::receive_eSUB_CMD_MOVE_TRANSPORT_TAKE(XPacket& packet) {
    STTransportBoardNotice board;
    if (!HandlerBody::Read(packet, board, "receive_eSUB_CMD_MOVE_TRANSPORT_TAKE") || !g_pObjectMng) return;
    // A built player boards now or during the fade; one still pending has its boarding kept in the
    // registry. A transport id with no table row ends the handler before the last log line.
    if (CPlayer* player = g_pObjectMng->GetPlayer(board.objectId, true)) {
        const TB_TRANSPORT_INFO* row = CTableManager::FindTransportInfo(board.transportId);
        if (!row) return;
        const bool mine = IsOwnId(board.objectId);
        if (mine)
            if (auto* regional = FindInGameDialog<RegionalMovementDialog_cl>()) regional->RequestClose();
        const std::uint16_t transportId = board.transportId;
        const std::uint32_t value = board.value;
        // The fade and the visibility change need both the own player and a row with a path file.
        // Everyone else, and the own player on a row without one, boards at once.
        if (!QmTransportPathFile(*row).empty() && mine) {
            const std::uint32_t id = board.objectId;
            // The closure holds copies and an id, not the player's pointer or the message, since
            // both may be gone when it runs. It looks the player up again and does nothing if the
            // player has left.
            auto closure = [id, transportId, value] {
                if (CPlayer* rider = g_pObjectMng ? g_pObjectMng->GetPlayer(id, true) : nullptr) {
                    rider->BoardTransport(transportId, value);
                }
            };
            DoScreenFadeInOut(kTransportFadeSeconds, eFade_OutIn, VColorRef(0, 0, 0, 255), false, closure, false);
            COptionManager& options = COptionManager::GetInstance();
            // The present steps must be read before the two setters below overwrite them; the
            // handler for leaving puts them back.
            m_iSavedTerrainVisibility = options.GetGraphic().terrainVisibilityQuality;
            m_iSavedObjectVisibility = options.GetGraphic().objectVisibilityQuality;
            options.SetTerrainVisibility(kBoardingVisibility, true);
            options.SetObjectVisibility(kBoardingVisibility, true);
            m_bTransportRiding = true;
        } else {
            player->BoardTransport(transportId, value);
        }
    } else if (g_pObjectMng->IsPendingPlayer(board.objectId)) {
        g_pObjectMng->AddTransportTake(board.objectId, board.transportId, static_cast<float>(board.value));
        CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_TRANSPORT_TAKE : %u boards once built", board.objectId);
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_TRANSPORT_TAKE : %d", static_cast<int>(board.transportId));
}

void PlayScene::receive_eSUB_CMD_MOVE_TRANSPORT_OFF(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MOVE_TRANSPORT_OFF")) return;
    // The fade, the restored options and the riding flag concern the own player; for any other id
    // the handler just logs.
    if (IsOwnId(body.value) && g_pObjectMng && g_pObjectMng->GetPlayer(body.value, true)) {
        const std::uint32_t id = body.value;
        // As with boarding, the rider is found again by id when the closure runs.
        auto closure = [id] {
            if (CPlayer* rider = g_pObjectMng ? g_pObjectMng->GetPlayer(id, true) : nullptr) rider->LeaveTransport();
        };
        DoScreenFadeInOut(kTransportFadeSeconds, eFade_OutIn, VColorRef(0, 0, 0, 255), false, closure, false);
        COptionManager& options = COptionManager::GetInstance();
        // 0 is a real step, so -1 stands for "nothing saved" and the test is >= 0. Saved steps 3
        // and 0 are both restored; after the reset to -1 a repeated message leaves the options as
        // they are.
        if (m_iSavedTerrainVisibility >= 0) options.SetTerrainVisibility(m_iSavedTerrainVisibility, true);
        if (m_iSavedObjectVisibility >= 0) options.SetObjectVisibility(m_iSavedObjectVisibility, true);
        m_iSavedTerrainVisibility = m_iSavedObjectVisibility = -1;
        m_bTransportRiding = false;
    }
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_TRANSPORT_OFF");
}

void PlayScene::receive_eSUB_CMD_MOVE_ANCHOR_POS(XPacket& packet) {
    STPositionInfo anchor;
    if (!HandlerBody::Read(packet, anchor, "receive_eSUB_CMD_MOVE_ANCHOR_POS")) return;
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_ANCHOR_POS", AllFinite(anchor.position))) return;
    // The point a held mover is thrown to.
    if (CMoverEx* mover = MoverLookup::Find(anchor.objectId)) mover->SetHoldDestination(ToVec(anchor.position));
}

void PlayScene::receive_eSUB_CMD_MOVE_ROTATION(XPacket& packet) {
    STMoveRotationInfo rotation;
    if (!HandlerBody::Read(packet, rotation, "receive_eSUB_CMD_MOVE_ROTATION")) return;
    if (LogBadYaw("receive_eSUB_CMD_MOVE_ROTATION", rotation.yaw)) return;
    if (CMoverEx* mover = FindOtherMover(rotation.objectId)) mover->ApplyYaw(rotation.yaw, 3);
}

void PlayScene::receive_eSUB_CMD_MOVE_LOOP_MOTION_START_BT(XPacket& packet) {
    STLoopMotionInfo loop;
    if (!HandlerBody::Read(packet, loop, "receive_eSUB_CMD_MOVE_LOOP_MOTION_START_BT")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_LOOP_MOTION_START_BT");
    if (!YawInRange(loop.yaw) || IsOwnId(loop.objectId) || !g_pObjectMng) return;
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_LOOP_MOTION_START_BT", AllFinite(loop.position))) return;
    // The loop's motion keys are whole numbers: a value that is none refuses
    // the message.
    int keys[4] = {};
    // All four keys are converted before the player is looked up or touched, so a bad fourth key
    // does not leave it moved but without its loop.
    for (int i = 0; i < 4; ++i)
        if (!ServerNumbers::ReadInteger(loop.loopValues[i], keys[i], "receive_eSUB_CMD_MOVE_LOOP_MOTION_START_BT",
                                        "a loop motion key"))
            return;
    CPlayer* player = g_pObjectMng->GetPlayer(loop.objectId);
    if (!player) return;
    // Place and yaw are set before the loop starts, so its first motion already plays at the right
    // spot.
    player->SnapToPosition(ToVec(loop.position));
    player->ApplyYaw(loop.yaw, 1);
    player->StartLoopMotion(keys);
}

void PlayScene::receive_eSUB_CMD_MOVE_LOOP_MOTION_END_BT(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MOVE_LOOP_MOTION_END_BT")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_LOOP_MOTION_END_BT");
    if (IsOwnId(body.value) || !g_pObjectMng) return;
    // The end does not ask whether a loop is running: any player found under the id goes back to
    // its idle pose.
    if (CPlayer* player = g_pObjectMng->GetPlayer(body.value)) player->ResetToIdlePose();
}

void PlayScene::receive_eSUB_CMD_MOVE_ATTACED_BT(XPacket& packet) {
    STAttachNotice attach;
    if (!HandlerBody::Read(packet, attach, "receive_eSUB_CMD_MOVE_ATTACED_BT")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_ATTACED_BT");
    if (RefuseNotFinite("receive_eSUB_CMD_MOVE_ATTACED_BT", AllFinite(attach.offset))) return;
    CMoverEx* mover = MoverLookup::Find(attach.objectId);
    if (!mover) return;
    // The last value is the gap between the two bodies (a float).
    const float gap = std::bit_cast<float>(attach.value);
    CMoverEx* pusher = MoverLookup::Find(attach.carrierId);
    // The gap's 32 bits were reinterpreted, not converted: 0x3F800000 reads as 1.0. A gap that is
    // not finite becomes 0 and the attachment goes on, while a bad offset has already refused the
    // message.
    mover->AttachToMover(pusher, ToVec(attach.offset), std::isfinite(gap) ? gap : 0.0f);
    // Movement values are cleared just for a carrier that was found. With none, the call above got
    // null, as in the handler that ends an attachment.
    if (pusher) mover->MoveingValueClear();
}

void PlayScene::receive_eSUB_CMD_MOVE_ATTACED_END_BT(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MOVE_ATTACED_END_BT")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_MOVE_ATTACED_END_BT");
    // A null carrier with zero offset and gap is how an attachment is ended; the own character is
    // included.
    if (CMoverEx* mover = MoverLookup::Find(body.value)) mover->AttachToMover(nullptr, hkvVec3(0, 0, 0), 0.0f);
}

void PlayScene::receive_eSUB_CMD_MOVE_FLY_END(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_MOVE_FLY_END")) return;
    if (IsOwnId(body.value) || !g_pObjectMng) return;
    CPlayer* player = g_pObjectMng->GetPlayer(body.value);
    // The flying test makes a late or repeated message harmless to a player already on the ground.
    if (player && player->IsFlying()) player->EndFlight();
}
