/*
 * Plays the server's side of a fight with one monster: it confirms or refuses skill uses, counts
 * down hit points and sends the resulting damage, phase, death, experience and leave frames.
 * OnRequest picks an Answer method by command and sends what it returns; an empty result means
 * that nothing is sent. Optional parts of the script add a transformation, a counter hit, a
 * knock-down, and the player's death and revival. Their progress is kept in one-time flags and
 * running hit points under m_Lock, which the methods take after decoding a request and release
 * before the send.
 */
#include "ScriptedCombat.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "GamePlugin/SystemOption.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/MovementRecordLayouts.h"
#include "Network/Records/MazeProgressRecordLayouts.h"
#include "Network/Records/NpcRecordLayouts.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SkillRecordLayouts.h"
#include "Network/Records/StateRecordLayouts.h"
#include "PacketHandler/CombatNoticeBodies.h"

namespace qmloop {

namespace {

template <class R>
Bytes RecordFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    return MakeFrame(mainCmd, subCmd, Bytes(body + 2, body + packet->GetBodyLength()));
}

void Append(Bytes& batch, const Bytes& frame) { batch.insert(batch.end(), frame.begin(), frame.end()); }

}  // namespace

ScriptedCombat::ScriptedCombat(LoopbackServer& server) : ScriptedCombat(server, Script{}) {}

// The hit points are read from the member m_Script, because the parameter is already moved from.
// This needs m_Script to be declared before m_Hp and m_PlayerHp.
ScriptedCombat::ScriptedCombat(LoopbackServer& server, Script script)
    : m_Server(server), m_Script(std::move(script)), m_Hp(m_Script.monsterHp), m_PlayerHp(m_Script.playerHp) {}

// An attached script takes its handler off the server, which waits for a
// call still running on the server's thread: a frame arriving after the
// script is gone (or while it answers the last one) reaches nothing freed.
ScriptedCombat::~ScriptedCombat() {
    // A script that was driven by direct OnRequest calls never set a handler, so it leaves the
    // server's handler alone.
    if (m_bAttached) m_Server.SetOnFrame({});
}

void ScriptedCombat::Attach() {
    // Takes the place of whatever handler the server had. The result of OnRequest is dropped, so
    // requests the script does not know are passed over silently.
    m_Server.SetOnFrame([this](const ReceivedFrame& request) { OnRequest(request); });
    m_bAttached = true;
}

bool ScriptedCombat::OnRequest(const ReceivedFrame& request) {
    const eSUB_CMD command = MakeCommand(request.Main(), request.Sub());
    if (command == eSUB_CMD_SKILL_PAGE_CHANGE) {
        const Bytes answer = AnswerPageSelect(request);
        if (!answer.empty()) m_Server.Send(answer);
        return true;
    }
    // The optional parts claim their commands only when the script turns them on. Otherwise the
    // command falls through to the skill test below and false is returned, so another handler can
    // take it.
    if (command == eSUB_CMD_CHARACTER_REVIVAL && m_Script.playerDies) {
        const Bytes answer = AnswerRevival(request);
        if (!answer.empty()) m_Server.Send(answer);
        return true;
    }
    if (m_Script.monsterForm && (command == eSUB_CMD_MOVE || command == eSUB_CMD_MOVE_STOP)) {
        const Bytes answer = AnswerMove(request);
        if (!answer.empty()) m_Server.Send(answer);
        return true;
    }
    if (m_Script.counter && command == eSUB_CMD_SKILL_TARGET_INFO) {
        const Bytes answer = AnswerCounterTarget(request);
        if (!answer.empty()) m_Server.Send(answer);
        return true;
    }
    if (command == eSUB_CMD_MOVE_MY_POSITION_SYNC) {
        NotePositionSync(request);
        return true;
    }
    if (command != eSUB_CMD_SKILL_USE && command != eSUB_CMD_SKILL_USE_AT) return false;
    Bytes batch;
    // The frames of one skill use are joined and sent as one block, which keeps the use result,
    // the hits and a death together and in order.
    for (const Bytes& frame : AnswerSkillUse(request)) Append(batch, frame);
    // Empty after a silent answer, an unreadable body or a monster start that leads to no bite;
    // the request still counts as handled.
    if (!batch.empty()) m_Server.Send(batch);
    return true;
}

// Applies from the next skill use on. The refusal id is stored with any answer but read only for
// kRefuse.
void ScriptedCombat::SetAnswer(Answer answer, std::uint16_t refusalId) {
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Answer = answer;
    m_RefusalId = refusalId;
}

bool ScriptedCombat::Spawn() { return m_Server.Send(SpawnFrame()); }

Bytes SkillPagesFrame(const SkillPageList& pages) {
    STSkillQuickSlotList list;
    for (const auto& [page, groups] : pages)
        for (const auto& [group, skills] : groups) {
            // Groups run from 0 to 5, because six keys belong to a page: group 6 of page 0 would
            // get the same key as group 0 of page 1. After 127 entries the rest is left out.
            if (page < 0 || group < 0 || group >= 6 || list.entries.size() >= 127) continue;
            STSkillQuickSlotEntry entry;
            // Page 2, group 3 gives 2 * 6 + 3 = 15.
            entry.slotKey = static_cast<std::uint16_t>(page * 6 + group);
            std::copy(skills.begin(), skills.end(), entry.values);
            list.entries.push_back(entry);
        }
    return RecordFrame(GetMainCmd(eSUB_CMD_SKILL_QUICKSLOT_UPDATE), GetSubCmd(eSUB_CMD_SKILL_QUICKSLOT_UPDATE), list);
}

// The namespace has to be named; inside the class the plain name finds this member, which takes no
// argument.
Bytes ScriptedCombat::SkillPagesFrame() const { return qmloop::SkillPagesFrame(m_Script.skillPages); }

bool ScriptedCombat::SendSkillPages() {
    const bool sent = m_Server.Send(SkillPagesFrame());
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("pages sent");
    return sent;
}

Bytes ScriptedCombat::AnswerPageSelect(const ReceivedFrame& request) {
    XPacket view = request.View();
    STSkillPageSelect select;
    // An empty result tells OnRequest to send nothing, though it still claims the request.
    if (!Wire::ReadRecord(view, select)) return {};
    STSkillPageChangeAnswer answer;
    // Kind and page are echoed without a check against the scripted pages, so every readable
    // selection is accepted.
    answer.kind = select.first;
    answer.page = select.second;
    {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Journal.push_back("page " + std::to_string(select.first) + " " + std::to_string(select.second));
    }
    return RecordFrame(request.Main(), request.Sub(), answer);
}

std::vector<Bytes> ScriptedCombat::AnswerSkillUse(const ReceivedFrame& request) {
    XPacket view = request.View();
    STStamped<STSkillUseInfo> use;
    if (!Wire::ReadRecord(view, use)) return {};
    // The two use commands share one request layout but are answered with different sub commands
    // and result records.
    const bool forced = request.Sub() == GetSubCmd(eSUB_CMD_SKILL_USE_AT);
    const std::uint8_t answerSub = GetSubCmd(forced ? eSUB_CMD_SKILL_FORCED_USE_RESULT : eSUB_CMD_SKILL_USE_RESULT);
    const std::uint32_t skill = use.body.skillId;
    // Held to the end of the method, so the hit points, flags and journal lines of one use change
    // together. Code below must therefore call _BiteLocked and not AnswerBite, which locks again.
    std::lock_guard<std::mutex> lock(m_Lock);
    // The monster's own starts (this client drives its AI) get no answer.
    const bool player = m_Script.playerId != 0 ? use.body.objectId == m_Script.playerId
                                               : use.body.objectId != m_Script.monsterId;
    if (!player) {
        m_Journal.push_back("ignored " + std::to_string(use.body.objectId) + " skill " + std::to_string(skill));
        // With a configured player id, a third object can reach this point; it is noted and gets
        // no answer.
        if (use.body.objectId != m_Script.monsterId) return {};
        // The configured player is bitten even when the monster aimed elsewhere; without one, the
        // target named in the request is used. An id of 0 or the monster itself gives no bite.
        const std::uint32_t target = m_Script.playerId != 0 ? m_Script.playerId : use.body.targetId;
        if (target == 0 || target == m_Script.monsterId) return {};
        // The death script is tested first, so with both options on, the bites follow it and the
        // knock-down is not played.
        if (m_Script.playerDies) return _BiteLocked(target, skill);
        if (!m_Script.knockDown || m_bKnockedDown) return {};
        // The first bite knocks the player down (reaction kind 4).
        m_bKnockedDown = true;
        // Stops at 0 but does not mark the player dead; that is done by _BiteLocked alone.
        m_PlayerHp = std::max<std::int64_t>(0, m_PlayerHp - m_Script.knockDownDamage);
        m_Journal.push_back("knock-down " + std::to_string(m_Script.knockDownDamage) + " hp " +
                            std::to_string(m_PlayerHp));
        return {BiteFrame(target, skill, 4, m_Script.knockDownHeight, m_Script.knockDownDamage, m_PlayerHp)};
    }
    // Drops the oldest draw once the limit is reached. The draw is recorded before the answer is
    // chosen, so silent and refused uses leave one too.
    if (m_TrapDraws.size() >= kTrapDrawLimit) m_TrapDraws.erase(m_TrapDraws.begin());
    TrapDraw& draw = m_TrapDraws.emplace_back();
    draw.moverId = use.body.objectId;
    draw.skillId = skill;
    draw.index = use.body.randomTrapIndex;
    // Three numbers from consecutive indices: an index of 7 reads 7, 8 and 9.
    for (std::uint32_t k = 0; k < 3; ++k) draw.numbers[k] = SystemOption::nTrapRand(draw.index + k);
    if (m_Answer == Answer::kSilence) {
        m_Journal.push_back("silent " + std::to_string(skill));
        return {};
    }
    if (m_Answer == Answer::kRefuse) {
        m_Journal.push_back("refuse " + std::to_string(skill) + " " + std::to_string(m_RefusalId));
        return {UseResultFrame(answerSub, m_RefusalId, use.stamp.sequence, use.stamp.tickTime)};
    }
    m_Journal.push_back("use " + std::to_string(skill) + " seq " + std::to_string(use.stamp.sequence));
    // Remembered for accepted uses only; AnswerCounterTarget needs it to know whom to hit.
    m_LastUserId = use.body.objectId;
    // The result comes first in the batch, ahead of the damage it permits.
    std::vector<Bytes> frames{UseResultFrame(answerSub, 0, use.stamp.sequence, use.stamp.tickTime)};
    // The first accepted use transforms the player where it stands.
    if (m_Script.monsterForm && !m_bFormSent) {
        // Set before the frame is built and not cleared again here, so later uses do not transform
        // the player a second time. AnswerMove also waits for this flag before it counts moves.
        m_bFormSent = true;
        m_FormPlayerId = use.body.objectId;
        frames.push_back(TransformFrame(use.body.objectId, m_Script.formTable, use.body.pos.position));
        m_Journal.push_back("transform " + std::to_string(use.body.objectId) + " form " +
                            std::to_string(m_Script.formObjectId));
    }
    // Once the monster has died, uses are still confirmed but cause no damage.
    if (m_bGone) return frames;
    const auto row = m_Script.damageTable.find(skill);
    // A skill without a row deals one hit of the default damage. A row gives one frame per value,
    // so {10, 20} makes two hits, and an empty row makes none.
    const std::vector<std::int32_t> hits =
        row != m_Script.damageTable.end() ? row->second : std::vector<std::int32_t>{m_Script.defaultDamage};
    const auto first = m_Script.firstDamageEvent.find(skill);
    // Counts up by one for each hit: a first event of 2 and three hits give 2, 3 and 4.
    std::int16_t eventIndex = first != m_Script.firstDamageEvent.end() ? first->second : std::int16_t{0};
    for (std::int32_t damage : hits) {
        // Held at 0, so 30 points left and a hit of 50 report 0 and not a negative number, which
        // would turn huge in the unsigned field of the frame.
        m_Hp = std::max<std::int64_t>(0, m_Hp - damage);
        // Carries on from one use to the next; it is not reset between skills.
        if (m_Script.countCombo) ++m_Combo;
        frames.push_back(DamageFrame(use.body.objectId, skill, eventIndex++, m_Combo, damage, m_Hp));
        m_Journal.push_back("hit " + std::to_string(skill) + " " + std::to_string(damage) + " hp " +
                            std::to_string(m_Hp));
        // Sent once, at the first hit that leaves the monster alive at or below the mark. With a
        // mark of 500, going from 600 to 450 sends it, while a hit from 600 to 0 goes straight to
        // the death.
        if (m_Script.phaseHp > 0 && !m_bPhaseSent && m_Hp > 0 && m_Hp <= m_Script.phaseHp) {
            constexpr std::uint32_t kPhase = 1;
            frames.push_back(RecordFrame(GetMainCmd(eSUB_CMD_MAZE_MONSTER_PROCESS_HP),
                                         GetSubCmd(eSUB_CMD_MAZE_MONSTER_PROCESS_HP),
                                         STMazeTwoValues{m_Script.monsterId, kPhase}));
            m_Journal.push_back("phase " + std::to_string(kPhase));
            m_bPhaseSent = true;
        }
        if (m_Hp > 0) continue;
        // These follow the damage frame that reports 0 points. The leave frame is last, because
        // the death frame still names the monster.
        frames.push_back(DeathFrame());
        frames.push_back(ExperienceFrame());
        frames.push_back(LeaveFrame());
        m_Journal.push_back("die");
        m_Journal.push_back("experience " + std::to_string(m_Script.killExperience));
        m_Journal.push_back("leave");
        m_bGone = true;
        // The remaining hits of the row are dropped, since their target has left.
        break;
    }
    return frames;
}

std::int64_t ScriptedCombat::GetMonsterHp() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Hp;
}

bool ScriptedCombat::IsMonsterGone() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bGone;
}

std::vector<ScriptedCombat::TrapDraw> ScriptedCombat::GetTrapDraws() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_TrapDraws;
}

std::vector<std::string> ScriptedCombat::GetJournal() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_Journal;
}

Bytes ScriptedCombat::SpawnFrame() const {
    STMonsterInList list;
    STMonsterInfo& m = list.monsters.emplace_back();
    m.objectId = m_Script.monsterId;
    m.header.x = m_Script.monsterPosition[0];
    m.header.y = m_Script.monsterPosition[1];
    m.header.z = m_Script.monsterPosition[2];
    // Taken from the script's full value and not from the running m_Hp, so this needs no lock.
    m.hp = static_cast<std::uint64_t>(m_Script.monsterHp);
    m.maxHp = static_cast<std::uint64_t>(m_Script.monsterHp);
    m.tableId = m_Script.monsterTable;
    m.level = 1;
    m.ownerId = 0xFFFFFFFFu;
    m.monsterHp = static_cast<std::uint64_t>(m_Script.monsterHp);
    m.monsterMaxHp = static_cast<std::uint64_t>(m_Script.monsterHp);
    return RecordFrame(GetMainCmd(eSUB_CMD_IN_INFO_MONSTER), GetSubCmd(eSUB_CMD_IN_INFO_MONSTER), list);
}

// A message id of 0 accepts the use; another value is the refusal. Sequence and tick are the
// client's own, handed back so that it can match the answer to its request.
Bytes ScriptedCombat::UseResultFrame(std::uint8_t sub, std::uint16_t messageId, std::uint32_t sequence,
                                     std::uint64_t sentTick) {
    STPacketTimeInfo timing;
    timing.echoId = sequence;
    timing.serverStamp = sentTick;
    // The sub command decides the record: the normal result has two more fields before the timing,
    // so the layouts cannot be exchanged.
    if (sub == GetSubCmd(eSUB_CMD_SKILL_FORCED_USE_RESULT))
        return RecordFrame(6, sub, STSkillForcedUseResult{messageId, timing});
    return RecordFrame(6, sub, STSkillUseResult{messageId, 0, 0, timing});
}

Bytes ScriptedCombat::DamageFrame(std::uint32_t attackerId, std::uint32_t skillId, std::int16_t eventIndex,
                                  std::uint16_t combo, std::int32_t damage, std::int64_t hpLeft) const {
    STDamageMessage message;
    STDamageInfo& target = message.targets.emplace_back();
    target.targetId = m_Script.monsterId;
    target.reactionType = 1;
    target.damage = static_cast<std::uint32_t>(damage);
    // Despite its name this carries the points left after the hit: 150 damage to a monster with
    // 1000 gives damage 150 and damageValue 850.
    target.damageValue = static_cast<std::uint64_t>(hpLeft);
    target.hitPart = 255;
    message.hit.attackerId = attackerId;
    message.hit.skillId = skillId;
    message.hit.hitValue1 = eventIndex;
    message.hit.hitValue2 = static_cast<std::int16_t>(combo);
    return RecordFrame(GetMainCmd(eSUB_CMD_SKILL_DAMAGE), GetSubCmd(eSUB_CMD_SKILL_DAMAGE), message);
}

Bytes ScriptedCombat::DeathFrame() const {
    return RecordFrame(GetMainCmd(eSUB_CMD_MONSTER_DIE), GetSubCmd(eSUB_CMD_MONSTER_DIE),
                       STMonsterDeath{m_Script.monsterId, m_Script.deathMotion, 0});
}

Bytes ScriptedCombat::ExperienceFrame() const {
    // The new total comes first, then the gain: 1000 held and 50 gained gives 1050 and 50.
    const STExpUpdateInfo gain{m_Script.playerExperience + m_Script.killExperience, m_Script.killExperience, 0};
    return RecordFrame(GetMainCmd(eSUB_CMD_CHARACTER_EXP), GetSubCmd(eSUB_CMD_CHARACTER_EXP), gain);
}

Bytes ScriptedCombat::LeaveFrame() const {
    STObjectIdList list;
    list.objectIds.push_back(m_Script.monsterId);
    return RecordFrame(GetMainCmd(eSUB_CMD_OUT_INFO_MONSTER), GetSubCmd(eSUB_CMD_OUT_INFO_MONSTER), list);
}

Bytes ScriptedCombat::TransformFrame(std::uint32_t playerId, std::uint32_t formTable,
                                    const float (&position)[3]) const {
    STMonsterTransform body;
    body.playerId = playerId;
    body.creationValue = m_Script.formObjectId;
    for (int k = 0; k < 3; ++k) body.position[k] = position[k];
    body.monsterId = formTable;
    // The form fades in over a fifth of a second and hides the player.
    body.fade[0] = 1.0f;
    body.fade[1] = 0.2f;
    // Form table 0 is the call that ends the form, and it clears the flag; any other table sets
    // it.
    body.flag = formTable != 0 ? 1 : 0;
    return RecordFrame(GetMainCmd(eSUB_CMD_MONSTER_TRANSFORM), GetSubCmd(eSUB_CMD_MONSTER_TRANSFORM), body);
}

Bytes ScriptedCombat::AnswerCounterTarget(const ReceivedFrame& request) {
    XPacket view = request.View();
    STSkillTargetInfo info;
    // The skill id is compared only after a successful read. Target messages of other skills leave
    // no journal line.
    if (!Wire::ReadRecord(view, info) || info.skillId != m_Script.counterSkill) return {};
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("target " + std::to_string(info.skillId) + " trigger " + std::to_string(info.triggerNumber));
    // Needs an earlier accepted use, which tells who is to be hit, and a monster still present.
    // The flag is not set on this way out, so a later target message can still bring the hit.
    if (m_bCounterHitSent || m_LastUserId == 0 || m_bGone) return {};
    m_bCounterHitSent = true;
    m_PlayerHp = std::max<std::int64_t>(0, m_PlayerHp - m_Script.counterDamage);
    m_Journal.push_back("counter hit " + std::to_string(m_Script.counterDamage) + " hp " + std::to_string(m_PlayerHp));
    return BiteFrame(m_LastUserId, m_Script.counterHitSkill, 1, 0.0f, m_Script.counterDamage, m_PlayerHp);
}

void ScriptedCombat::NotePositionSync(const ReceivedFrame& request) {
    XPacket view = request.View();
    STPositionSyncInfo sync;
    if (!Wire::ReadRecord(view, sync)) return;
    const float x = sync.position[0], y = sync.position[1];
    // A distance from NaN fails the comparison below, so without this test each such message would
    // be noted, and rounding it has no defined result.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    std::lock_guard<std::mutex> lock(m_Lock);
    const auto last = m_SyncedPositions.find(sync.objectId);
    // Measured from the last noted position, not the last received one, so small steps add up: at
    // 0, 40, 80 and 120 along one axis, 0 and 120 are noted. An object's first position is noted
    // without a comparison.
    if (last != m_SyncedPositions.end() && std::hypot(x - last->second.first, y - last->second.second) <= 100.0f)
        return;
    m_SyncedPositions[sync.objectId] = {x, y};
    m_Journal.push_back("position " + std::to_string(sync.objectId) + " " + std::to_string(std::lround(x)) + " " +
                        std::to_string(std::lround(y)));
}

Bytes ScriptedCombat::AnswerMove(const ReceivedFrame& request) {
    XPacket view = request.View();
    std::uint32_t mover = 0;
    // A move and a stop have different layouts, so the command decides which record is read; both
    // yield the mover's id.
    if (MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_MOVE) {
        STMoveInfo move;
        if (!Wire::ReadRecord(view, move)) return {};
        mover = move.objectId;
    } else {
        STMoveStopInfo stop;
        if (!Wire::ReadRecord(view, stop)) return {};
        mover = stop.objectId;
    }
    const bool isMove = MakeCommand(request.Main(), request.Sub()) == eSUB_CMD_MOVE;
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back((isMove ? "move " : "stop ") + std::to_string(mover));
    // Stops and other movers are noted but do not count. Moves count only between the transform
    // frame and the end of the form.
    if (!isMove || mover != m_Script.formObjectId || !m_bFormSent || m_bFormEnded) return {};
    // With formMoves 3, the first two moves return nothing and the third ends the form.
    if (++m_FormMovesTaken < m_Script.formMoves) return {};
    m_bFormEnded = true;
    m_Journal.push_back("form ends");
    constexpr float kUnused[3] = {};
    // Addressed to the player who was transformed, not to the form object that sent the move.
    return TransformFrame(m_FormPlayerId, 0, kUnused);
}

// ---- The player's death ------------------------------------------------------------

std::vector<Bytes> ScriptedCombat::AnswerBite(std::uint32_t playerId, std::uint32_t skillId) {
    // Locks and then runs the same steps as a bite within AnswerSkillUse. Code that already holds
    // the lock has to call _BiteLocked directly.
    std::lock_guard<std::mutex> lock(m_Lock);
    return _BiteLocked(playerId, skillId);
}

std::vector<Bytes> ScriptedCombat::_BiteLocked(std::uint32_t playerId, std::uint32_t skillId) {
    // A dead player takes no more bites until AnswerRevival clears the flag.
    if (m_bPlayerDead) return {};
    const std::int32_t damage = m_Script.biteDamage;
    m_PlayerHp = std::max<std::int64_t>(0, m_PlayerHp - damage);
    std::vector<Bytes> frames{BiteFrame(playerId, skillId, 1, 0.0f, damage, m_PlayerHp)};
    m_Journal.push_back("bite " + std::to_string(damage) + " hp " + std::to_string(m_PlayerHp));
    if (m_PlayerHp > 0) return frames;
    if (m_Script.freeRevivals > 0) {
        // Goes ahead of the death frame, so the client knows the number of free revivals when the
        // death arrives. With none scripted, the frame is left out.
        frames.push_back(RecordFrame(GetMainCmd(eSUB_CMD_CHARACTER_REVIVAL_INFO),
                                     GetSubCmd(eSUB_CMD_CHARACTER_REVIVAL_INFO),
                                     STThreeU32{{playerId, 0, m_Script.freeRevivals}}));
        m_Journal.push_back("free revivals " + std::to_string(m_Script.freeRevivals));
    }
    frames.push_back(RecordFrame(GetMainCmd(eSUB_CMD_CHARACTER_DIE), GetSubCmd(eSUB_CMD_CHARACTER_DIE),
                                 STThreeU32{{playerId, m_Script.monsterId, 0}}));
    m_Journal.push_back("player dies");
    m_bPlayerDead = true;
    // Kept for AnswerRevival, which takes the player's id from here and not from the request.
    m_DeadPlayerId = playerId;
    return frames;
}

Bytes ScriptedCombat::BiteFrame(std::uint32_t playerId, std::uint32_t skillId, std::uint8_t reaction,
                                float pushHeight, std::int32_t damage, std::int64_t hpLeft) const {
    STDamageMessage message;
    STDamageInfo& target = message.targets.emplace_back();
    target.targetId = playerId;
    target.reactionType = reaction;
    target.damage = static_cast<std::uint32_t>(damage);
    target.damageValue = static_cast<std::uint64_t>(hpLeft);
    // Only the third component is set. Ordinary bites and the counter hit pass 0; the knock-down
    // passes its scripted height.
    target.extraMove[2] = pushHeight;
    target.hitPart = 255;
    message.hit.attackerId = m_Script.monsterId;
    message.hit.skillId = skillId;
    const auto event = m_Script.firstDamageEvent.find(skillId);
    // A skill without an entry leaves the field at its default.
    if (event != m_Script.firstDamageEvent.end()) message.hit.hitValue1 = event->second;
    return RecordFrame(GetMainCmd(eSUB_CMD_SKILL_DAMAGE), GetSubCmd(eSUB_CMD_SKILL_DAMAGE), message);
}

Bytes ScriptedCombat::AnswerRevival(const ReceivedFrame& request) {
    XPacket view = request.View();
    STRevivalRequest revival;
    if (!Wire::ReadRecord(view, revival)) return {};
    std::lock_guard<std::mutex> lock(m_Lock);
    m_Journal.push_back("revival " + std::to_string(revival.kind));
    // A revival request from a living player is noted but not answered, so a repeated request
    // cannot move the player twice.
    if (!m_bPlayerDead) return {};
    STRelocateInfo info;
    info.objectId = m_DeadPlayerId;
    // Kind 2 sets the byte to 1 and every other kind gives 0; the scripted position is filled in
    // either way.
    info.relocateByte = revival.kind == 2 ? 1 : 0;
    for (int i = 0; i < 3; ++i) info.position[i] = m_Script.revivePosition[i];
    m_bPlayerDead = false;
    // Full points again, so the next bite starts a new countdown. Otherwise the points would still
    // be 0 and the first bite would kill at once.
    m_PlayerHp = m_Script.playerHp;
    m_Journal.push_back("revive");
    return RecordFrame(GetMainCmd(eSUB_CMD_CHARACTER_REVIVE), GetSubCmd(eSUB_CMD_CHARACTER_REVIVE), info);
}

std::int64_t ScriptedCombat::GetPlayerHp() const {
    // Locked because the server's thread may be changing the points while a test reads them.
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_PlayerHp;
}

bool ScriptedCombat::IsPlayerDead() const {
    std::lock_guard<std::mutex> lock(m_Lock);
    return m_bPlayerDead;
}

}  // namespace qmloop
