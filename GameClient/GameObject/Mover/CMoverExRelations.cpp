// How two movers stand to each other: hostile or friendly by the nation
// relations of the registry (players in a versus maze are always hostile),
// the same for targets, the local player's side and monsters against
// monsters.
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"

namespace {

constexpr std::uint8_t kRelationHostile = 1;
constexpr std::uint8_t kRelationFriendly = 2;

bool BothPlayersInVersusMaze(const MoverExCombat& a, const MoverExCombat& b) {
    return a.GetType() == CGameObject::TYPE_PLAYER && b.GetType() == CGameObject::TYPE_PLAYER &&
           CObjectMng::IsVersusMaze();
}

std::uint8_t NationRelation(const MoverExCombat& a, const MoverExCombat& b) {
    const auto first = static_cast<std::uint8_t>(a.GetNation());
    const auto second = static_cast<std::uint8_t>(b.GetNation());
    if (g_pObjectMng) return g_pObjectMng->GetFactionRelation(first, second);
    return first == second ? kRelationFriendly : 0;
}

// Players and monsters may be targets; a monster guard whose record is off
// or of another kind than 0, 3 or 4 is none.
bool IsRelationTarget(const CMoverEx& target) {
    const int type = target.GetType();
    if (type != CGameObject::TYPE_PLAYER && type != CGameObject::TYPE_MONSTER) return false;
    const int guard = target.GetGuardKind();
    if (type == CGameObject::TYPE_MONSTER && guard >= 0)
        return !target.IsGuardDisabled() && (guard == 0 || guard == 3 || guard == 4);
    return true;
}

std::uint32_t RelationsLocalPlayerId() { return g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0; }

bool InLocalPlayersParty(std::uint32_t id) {
    const std::uint32_t me = RelationsLocalPlayerId();
    return id != 0 && me != 0 &&
           (CParty::GetInstance().IsPartyMember(id) || CForceMgr::GetInstance().FindMember(id));
}

// A monster summoned by a player: its summoner's id, else 0.
std::uint32_t PlayerSummonerOf(const MoverExCombat& mover) {
    const auto* monster = dynamic_cast<const CMonster*>(&mover);
    if (!monster || monster->m_byOwnerType != CGameObject::TYPE_PLAYER) return 0;
    return monster->m_dwOwnerID != 0xFFFFFFFFu ? monster->m_dwOwnerID : 0;
}

}  // namespace

bool MoverExCombat::IsHostileRelation(const CMoverEx* mover) const {
    return mover && (BothPlayersInVersusMaze(*this, *mover) || NationRelation(*this, *mover) == kRelationHostile);
}

bool MoverExCombat::IsFriendlyRelation(const CMoverEx* mover) const {
    return mover && !BothPlayersInVersusMaze(*this, *mover) && NationRelation(*this, *mover) == kRelationFriendly;
}

bool MoverExCombat::IsHostileRelationTarget(const CMoverEx* target) const {
    return target && IsRelationTarget(*target) && IsHostileRelation(target);
}

bool MoverExCombat::IsFriendlyRelationTarget(const CMoverEx* target) const {
    return target && IsRelationTarget(*target) && IsFriendlyRelation(target);
}

bool MoverExCombat::IsPartySide(const CMoverEx* mover) const {
    if (!mover) return false;
    const std::uint32_t moverSummoner = PlayerSummonerOf(*mover);
    const std::uint32_t side = moverSummoner ? moverSummoner : mover->GetID();
    if (const std::uint32_t owner = PlayerSummonerOf(*this)) {
        if (side == owner) return true;
        return mover->GetID() == RelationsLocalPlayerId() && InLocalPlayersParty(owner);
    }
    return side == RelationsLocalPlayerId() || InLocalPlayersParty(side);
}

bool MoverExCombat::IsMonsterVersusMonster(const CMoverEx* mover) const {
    return mover && GetType() == TYPE_MONSTER && mover->GetType() == TYPE_MONSTER &&
           (AnswersMonsterVersusMonster() || mover->AnswersMonsterVersusMonster());
}
