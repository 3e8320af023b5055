// Contact between movers' bodies and the event boxes that belong to a mover.
#include <algorithm>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"

namespace {

// Added to the two radii in Depth, so bodies already overlap when their edges are still less than
// 10 units apart.
constexpr float kBodyMargin = 5.0f + 5.0f;

// A null mover counts as not alive, so callers can pass the result of GetMyPlayer() without
// testing it first.
bool Alive(const CMoverEx* mover) { return mover && !mover->IsStatus(CMoverEx::ST_DEAD); }

// The overlap of a body of `radius` at the point with the other mover's
// capsule (0 when apart).
float Depth(const hkvVec3& point, float radius, const CMoverEx* other) {
    // Height plays no part. With radii 30 and 40 the limit is 80: a ground distance of 65 gives a
    // depth of 15, and one of 90 gives 0.
    const float limit = other->GetCollisionRadius() + radius + kBodyMargin;
    const float d = point.getDistanceToXY(other->GetPosition());
    return limit >= d ? limit - d : 0.0f;
}

}  // namespace

float MoverExBase::GetBlockingOverlap() { return g_pObjectMng ? g_pObjectMng->GetBlockingOverlap(this) : 0.0f; }

// Returns the depth against the first overlapping body in list order, not the deepest one. Players
// are tested against living monsters that block movers, monsters against living players; other
// types get 0.
float MoverExBase::GetOverlapDepth(const hkvVec3& point) {
    if (!g_pObjectMng) return 0.0f;
    const float radius = GetCollisionRadius();
    if (GetType() == TYPE_PLAYER) {
        for (CMonster* monster : g_pObjectMng->GetMonsters())
            if (monster != this && Alive(monster) && monster->m_bBlockMovers)
                if (const float depth = Depth(point, radius, monster); depth > 0.0f) return depth;
        return 0.0f;
    }
    if (GetType() != TYPE_MONSTER) return 0.0f;
    // The own player is tested ahead of the player list and skipped in it, so its overlap wins
    // over that of other players.
    CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    if (Alive(me))
        if (const float depth = Depth(point, radius, me); depth > 0.0f) return depth;
    for (CPlayer* player : g_pObjectMng->GetPlayers())
        if (player != me && Alive(player))
            if (const float depth = Depth(point, radius, player); depth > 0.0f) return depth;
    return 0.0f;
}

bool MoverExBase::IsWithinGroundDistance(const hkvVec3& point, float distance, const CMoverEx* other) {
    return Alive(other) && point.getDistanceToXY(other->GetPosition()) <= distance;
}

// For a player, an enemy is a visible living monster of another nation that does not ignore
// contact, or a living player outside the party or force. For a monster, it is any living player,
// with no stealth or nation test.
bool MoverExBase::IsTouchingEnemy() const {
    if (!g_pObjectMng) return false;
    const CMyPlayer* me = g_pObjectMng->GetMyPlayer();
    if (GetType() == TYPE_PLAYER) {
        for (const CMonster* monster : g_pObjectMng->GetMonsters())
            if (Alive(monster) && !monster->IsStatus(ST_STEALTH) && IsCollision(monster, 10.0f) != 0.0f &&
                monster->GetNation() != GetNation() && !monster->IgnoresContact())
                return true;
        // Contact with the own player is not counted here when this mover is another player.
        for (const CPlayer* player : g_pObjectMng->GetPlayers())
            if (player != this && player != me && Alive(player) && !player->IsPartyOrForceMember() &&
                IsCollision(player, 10.0f) != 0.0f)
                return true;
        return false;
    }
    if (GetType() != TYPE_MONSTER) return false;
    if (Alive(me) && IsCollision(me, 10.0f) != 0.0f) return true;
    for (const CPlayer* player : g_pObjectMng->GetPlayers())
        if (player != me && Alive(player) && IsCollision(player, 10.0f) != 0.0f) return true;
    return false;
}

// The lists hold plain pointers to the scene's boxes. Once the scene's generation number differs
// from the stored one, both lists are dropped so that no pointer from the earlier set is used.
void MoverExBase::_ForgetReplacedEventBoxes() const {
    if (m_uEventBoxGeneration == VGamePlugInSceneManager::GetInstance().GetEventObjectGeneration()) return;
    m_EventBoxes.clear();
    m_PositionBoxes.clear();
    m_uEventBoxGeneration = VGamePlugInSceneManager::GetInstance().GetEventObjectGeneration();
}

void MoverExBase::AddEventBox(VEventBox* box) {
    // This must come before the push: a box added under an old generation number would be thrown
    // away by the next check.
    _ForgetReplacedEventBoxes();
    if (box && std::find(m_EventBoxes.begin(), m_EventBoxes.end(), box) == m_EventBoxes.end())
        m_EventBoxes.push_back(box);
}

// Rebuilds both lists from the scene, keeping boxes of the given type; an id of 0 accepts every
// id.
void MoverExBase::CollectEventBoxes(int type, int id) {
    m_EventBoxes.clear();
    m_PositionBoxes.clear();
    m_uEventBoxGeneration = VGamePlugInSceneManager::GetInstance().GetEventObjectGeneration();
    const VGamePlugInSceneManager& scene = VGamePlugInSceneManager::GetInstance();
    auto collect = [&](int list, std::vector<VEventBox*>& out) {
        for (VEventBox* box : scene.GetSortedEventBoxList(list)) {
            if (!box || box->GetEntityType() != type || (id != 0 && box->GetEntityID() != id)) continue;
            if (std::find(out.begin(), out.end(), box) == out.end()) out.push_back(box);
        }
    };
    // Lists 2 and 4 share one output, so a box present in both is stored once.
    collect(2, m_EventBoxes);
    collect(4, m_EventBoxes);
    collect(6, m_PositionBoxes);
}
