#pragma once
// A fight scripted on a loopback server: one monster and the server's side
// of the local player's attacks on it.
//
//   Spawn()                    -> (4, 21)  the monster comes into view
//   (6, 8) / (6, 26) skill use -> (6, 9) / (6, 27) accepted (or a scripted
//                                 refusal, or silence), then one (6, 19) per
//                                 damage frame of the skill: the damage of
//                                 the damage table and the HP left
//   HP at phaseHp or less      -> (17, 88) the maze's HP notice of the
//                                 monster: its id and phase 1 (once)
//   HP at 0                    -> (23, 17) the monster dies, (3, 55) the
//                                 player gains the kill's experience, (4, 22)
//                                 the monster leaves
//   SendSkillPages()           -> (6, 117) the skill quick-slot pages of the
//                                 log-in (page x 6 + group, four skills)
//   (6, 84) page select        -> (6, 84) the page goes on the bar (message 0)
//
// With playerDies the monster's own skill uses (its bites) hit the player:
//   a monster's bite           -> (6, 19) on the player with the HP left;
//                                 at 0 HP (3, 65) the player dies (after the
//                                 revival information (3, 8) when the
//                                 script grants free revivals)
//   (3, 66) revival request    -> (3, 68) the player revives (in place for
//                                 revival type 2, else in town)
//
// With knockDown (and not playerDies) its first bite knocks the player down:
//   a monster's first bite     -> (6, 19) on the player: reaction kind 4
//                                 (knock-down) with the knock height in the
//                                 push's height, a small damage and the HP
//                                 left; the bites after it get no answer
//
// With monsterForm the player's first accepted use also transforms it:
//   first accepted use         -> (23, 81) the player takes the form of the
//                                 fight's monster row under formObjectId, at
//                                 the place the use was made
//   (5, 1) / (5, 3) of a mover -> noted ("move <mover>", "stop <mover>");
//                                 at the form's formMoves-th move (23, 81)
//                                 with monster 0: the form ends
//
// A skill use of a mover other than the player (a monster this client
// drives) gets no other answer, and changes nothing else on the server. Answers go out from the server's thread, the
// answer and its hits in one send.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "SampleIds.h"

namespace qmloop {

// Skill quick-slot pages as the server sends them in (6, 117): page -> group
// (0..5) -> four skills.
using SkillPageList = std::map<int, std::map<int, std::array<std::uint32_t, 4>>>;
// The (6, 117) frame of the pages (key page x 6 + group; groups outside 0..5
// and entries past 127 left out).
Bytes SkillPagesFrame(const SkillPageList& pages);

class ScriptedCombat {
public:
    // How a skill use is answered.
    enum class Answer { kAccept, kRefuse, kSilence };

    struct Script {
        std::uint32_t monsterId = 0x00E00001;
        // The player whose skill uses are answered; 0: every mover but the
        // monster. Uses of any other mover (a monster this client spawned
        // and drives itself) get no answer either.
        std::uint32_t playerId = 0;
        // The sample root's maze monster: row kind 9, so the client runs its
        // AI; its moves stay in the client, its skill uses reach the server.
        // kSampleBossTable puts the sample's boss in its place.
        std::uint32_t monsterTable = sample::kDemoMonster;
        float monsterPosition[3] = {300.0f, 80.0f, 0.0f};
        std::int64_t monsterHp = 300;
        // Damage per damage frame, by skill; a skill not listed hits once
        // with defaultDamage.
        std::map<std::uint32_t, std::vector<std::int32_t>> damageTable;
        std::int32_t defaultDamage = 50;
        // The action-event index of a skill's first damage frame (the
        // client's action data numbers its attack judgments); the frames
        // that follow count on from it. A skill not listed starts at 0. The
        // sample's DefaultAttack steps slash with Skill_Slash_Start, whose
        // judgments are attack ids 1 and 2 of PC_Sentinel.adf; the move
        // skill Running Cut (2301) cuts with Skill_RunCut, attack id 101
        // (each action's ids start at the next fifty after the last's); the
        // demo monster's bite (9001) is attack id 1 of MON_Dummy.adf, which
        // its hits on the player name.
        std::map<std::uint32_t, std::int16_t> firstDamageEvent{{1001, 1}, {1002, 1}, {2301, 101}, {9001, 1}};
        // The combo count grows by one per damage frame.
        bool countCombo = true;
        std::uint16_t deathMotion = 12;
        // The HP at or below which the monster enters its phase 1 (the
        // maze's scene script changes its form); 0: no phase.
        std::int64_t phaseHp = 0;
        // The experience the kill gives the player, and what it had before.
        std::uint32_t killExperience = 120;
        std::uint64_t playerExperience = 5000;
        // The skill pages sent by SendSkillPages: page -> group -> four
        // skills. Page 1 holds the sample sentinel's Cross Cut in group 0.
        SkillPageList skillPages{{1, {{0, {2002, 0, 0, 0}}}}};

        // ---- The player's death (--player-dies)
        bool playerDies = false;
        // The player's HP on the server and each bite's damage.
        std::int64_t playerHp = 120;
        std::int32_t biteDamage = 60;
        float revivePosition[3] = {120.0f, 80.0f, 0.0f};
        // Free revivals the server grants (none used yet): above 0, the
        // revival information (3, 8) goes out just before the death.
        std::uint32_t freeRevivals = 0;

        // ---- The knock-down (--skill-answer knock-down, not playerDies)
        // The first bite's hit on the player: its damage and knock height.
        bool knockDown = false;
        std::int32_t knockDownDamage = 10;
        float knockDownHeight = 150.0f;

        // ---- The counter (--skill-answer counter)
        // The first skill target request (6, 49) of the counter skill (its
        // feint) is answered by the monster's hit on the player (reaction
        // kind 1).
        bool counter = false;
        std::uint32_t counterSkill = 2402;      // the sample's Counter Stance
        std::uint32_t counterHitSkill = 9001;   // the demo monster's bite
        std::int32_t counterDamage = 10;

        // ---- The monster form (--skill-answer monster-form)
        bool monsterForm = false;
        // The object id the form's monster is made under (the player's
        // transformation names it) and its tb_Monster row.
        std::uint32_t formObjectId = 0x00E00101;
        std::uint32_t formTable = sample::kDemoMonster;
        // The moves of the form the server takes before it ends the form.
        int formMoves = 3;
    };

    // The sample root's maze boss: row kind 4 with a death camera
    // (Camera/MON_Boss_Die.CAM) and a directing time, no client AI.
    static constexpr std::uint32_t kSampleBossTable = sample::kBoss;

    explicit ScriptedCombat(LoopbackServer& server);
    ScriptedCombat(LoopbackServer& server, Script script);
    ~ScriptedCombat();
    ScriptedCombat(const ScriptedCombat&) = delete;
    ScriptedCombat& operator=(const ScriptedCombat&) = delete;

    // For a server that also runs another script: the script calls this
    // with each request, and it answers the skill uses (true: handled).
    bool OnRequest(const ReceivedFrame& request);
    // Installs OnRequest as the server's frame callback (a server of its own).
    void Attach();

    // The answer to the next skill uses (refusal: the message id sent).
    void SetAnswer(Answer answer, std::uint16_t refusalId = 56005);
    // Sends the monster's entry (4, 21).
    bool Spawn();
    // Sends the skill quick-slot pages of the script (6, 117).
    bool SendSkillPages();
    Bytes SkillPagesFrame() const;
    // The answer to a quick-slot page select (6, 84); empty for a request
    // that does not read.
    Bytes AnswerPageSelect(const ReceivedFrame& request);

    // The frames answering one skill use (empty: silence or not a player's).
    std::vector<Bytes> AnswerSkillUse(const ReceivedFrame& request);
    std::int64_t GetMonsterHp() const;
    bool IsMonsterGone() const;
    // What happened, one line each: "use <skill> seq <n>", "refuse <skill>
    // <id>", "silent <skill>", "hit <skill> <damage> hp <left>", "die",
    // "experience <gain>", "leave", "phase <n>", "ignored <mover> skill <skill>" (a skill use of a monster this
    // client drives: its bite reached the server), "pages sent", "page
    // <kind> <index>" (a page select answered), "knock-down <damage> hp
    // <left>" (the first bite with knockDown); with monsterForm "transform
    // <player> form <form id>", "move <mover>", "stop <mover>", "form ends";
    // with playerDies also
    // "bite <damage> hp <left>", "player dies", "revival <type>", "revive".
    std::vector<std::string> GetJournal() const;
    const Script& GetScript() const { return m_Script; }
    // The random-trap index each accepted or refused skill use carried and
    // the first three shared trap numbers it stands for (the ones the user's
    // first random trap takes), read from the same fixed table as the
    // clients'. The last kTrapDrawLimit uses are kept.
    struct TrapDraw {
        std::uint32_t moverId = 0;
        std::uint32_t skillId = 0;
        std::uint32_t index = 0;
        int numbers[3] = {};
    };
    static constexpr std::size_t kTrapDrawLimit = 64;
    std::vector<TrapDraw> GetTrapDraws() const;

    // The frames themselves (also for tests that build their own fight).
    Bytes SpawnFrame() const;
    static Bytes UseResultFrame(std::uint8_t sub, std::uint16_t messageId, std::uint32_t sequence,
                                std::uint64_t sentTick);
    Bytes DamageFrame(std::uint32_t attackerId, std::uint32_t skillId, std::int16_t eventIndex, std::uint16_t combo,
                      std::int32_t damage, std::int64_t hpLeft) const;
    Bytes DeathFrame() const;
    // The kill's experience (3, 55): the player's new total and the gain.
    Bytes ExperienceFrame() const;
    Bytes LeaveFrame() const;
    // The player's transformation (23, 81) into formTable at the position;
    // formTable 0: the form ends.
    Bytes TransformFrame(std::uint32_t playerId, std::uint32_t formTable, const float (&position)[3]) const;
    // Notes a move (5, 1) or stop (5, 3) of a mover; with monsterForm the
    // form's last move is answered by the form's end (empty otherwise).
    Bytes AnswerMove(const ReceivedFrame& request);
    // A skill target request (6, 49) of the counter skill: noted ("target
    // <skill> trigger <attack id>"); the first is answered by the monster's
    // hit on the player ("counter hit <damage> hp <left>").
    Bytes AnswerCounterTarget(const ReceivedFrame& request);
    // A position sync (5, 34) that puts its mover more than 100 away from
    // the last one noted: "position <mover> <x> <y>" (whole units).
    void NotePositionSync(const ReceivedFrame& request);

    // ---- The player's death (playerDies)
    // The frames answering a monster's bite: its damage on the player, and
    // the player's death at 0 HP (empty once the player is dead).
    std::vector<Bytes> AnswerBite(std::uint32_t playerId, std::uint32_t skillId);
    // The frame of a hit of the monster on the player (reaction kind, push
    // height) with the HP left.
    Bytes BiteFrame(std::uint32_t playerId, std::uint32_t skillId, std::uint8_t reaction, float pushHeight,
                    std::int32_t damage, std::int64_t hpLeft) const;
    // The answer to a revival request (3, 66): the player revives (3, 68);
    // empty for a request that does not read or a player alive.
    Bytes AnswerRevival(const ReceivedFrame& request);
    std::int64_t GetPlayerHp() const;
    bool IsPlayerDead() const;

private:
    LoopbackServer& m_Server;
    bool m_bAttached = false;  // Attach set this object's handler on the server
    Script m_Script;
    mutable std::mutex m_Lock;
    Answer m_Answer = Answer::kAccept;
    std::uint16_t m_RefusalId = 56005;
    std::int64_t m_Hp = 0;
    std::uint16_t m_Combo = 0;
    bool m_bGone = false;
    bool m_bPhaseSent = false;
    std::vector<std::string> m_Journal;
    std::vector<TrapDraw> m_TrapDraws;
    // The bite's frames with the lock held.
    std::vector<Bytes> _BiteLocked(std::uint32_t playerId, std::uint32_t skillId);
    std::int64_t m_PlayerHp = 0;
    bool m_bPlayerDead = false;
    std::uint32_t m_DeadPlayerId = 0;
    bool m_bKnockedDown = false;  // the first bite knocked the player down
    // The monster form: the transformation sent, the form's moves taken,
    // the form ended, and the player it was sent for.
    bool m_bFormSent = false;
    int m_FormMovesTaken = 0;
    bool m_bFormEnded = false;
    std::uint32_t m_FormPlayerId = 0;
    // The player of the last accepted use, and the counter's hit sent.
    std::uint32_t m_LastUserId = 0;
    bool m_bCounterHitSent = false;
    // The last position sync noted, by mover.
    std::map<std::uint32_t, std::pair<float, float>> m_SyncedPositions;
};

}  // namespace qmloop
