/*
 * Keeps resting objects on separate grid cells and steps a mover along linked waypoints. The grid
 * packs a cell's two indices into one key and holds two sorted vectors, cell to object and object
 * to cell, which Assign and Release update together. The walker keeps the current waypoint's id,
 * not its pointer, and looks it up when needed. Its Update waits out the waypoint's pause, then
 * NextId picks the following id and GoTo makes it current and raises a flag that ConsumeChanged
 * clears.
 */
#include "GameObject/Mover/ObjectHelpers.h"

#include <algorithm>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Win32/CrtRandom.h"

namespace {

// Cell offsets tried around a taken cell: ring 1, then ring 2, each
// anticlockwise from +x.
constexpr int kNeighbours[StandingGrid::NEIGHBOUR_COUNT][2] = {
    {1, 0},  {1, 1},   {0, 1},   {-1, 1},  {-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {2, 0},  {2, 1},  {2, 2},  {1, 2},
    {0, 2},  {-1, 2},  {-2, 2},  {-2, 1},  {-2, 0}, {-2, -1}, {-2, -2}, {-1, -2}, {0, -2}, {1, -2}, {2, -2}, {2, -1},
};

}  // namespace

// --- Standing grid -----------------------------------------------------------------

StandingGrid& StandingGrid::GetInstance() {
    static StandingGrid grid;
    return grid;
}

namespace {
// Each half of a key holds its cell offset by 0x8000; the cells stay inside
// [kMinCell, kMaxCell] and their neighbours two cells further, so that no
// key is -1 (both halves 0xFFFF), the value of no cell.
constexpr int kKeyBias = 0x8000;
// With two neighbour steps added, the halves of a key run from -32768 + 0x8000 = 0 up to 32766 +
// 0x8000 = 0xFFFE, which leaves 0xFFFF unused.
constexpr int kMinCell = -32766;
constexpr int kMaxCell = 32764;

// A cell index along one axis: a position beyond the cells a key holds (or
// not a number, as a server's float may be) takes the nearest cell that has
// one, never an out-of-range conversion.
int CellIndex(float offset, float cellSize) {
    const float cell = offset / cellSize;
    // The negated comparison is also true for a NaN, which then fails to equal itself and gets
    // cell 0.
    if (!(cell > static_cast<float>(kMinCell))) return cell != cell ? 0 : kMinCell;
    if (!(cell < static_cast<float>(kMaxCell))) return kMaxCell;
    return static_cast<int>(cell);
}

// The shift is done unsigned, so a key with its top bit set brings no sign bits into the index.
int HighCell(std::int32_t key) { return static_cast<int>((static_cast<std::uint32_t>(key) >> 16) & 0xFFFFu) - kKeyBias; }
int LowCell(std::int32_t key) { return static_cast<int>(static_cast<std::uint32_t>(key) & 0xFFFFu) - kKeyBias; }
}  // namespace

// Cell (2, 0) becomes the halves 0x8002 and 0x8000, so the key is 0x80028000. The 16-bit casts
// keep one half from spilling into the other.
std::int32_t StandingGrid::MakeKey(int cellX, int cellY) {
    const auto high = static_cast<std::uint32_t>(static_cast<std::uint16_t>(cellX + kKeyBias)) << 16;
    const auto low = static_cast<std::uint32_t>(static_cast<std::uint16_t>(cellY + kKeyBias));
    return static_cast<std::int32_t>(high | low);
}

std::int32_t StandingGrid::CellKeyOf(const hkvVec3& position) const {
    return MakeKey(CellIndex(position.x - m_vOrigin.x, CELL_SIZE), CellIndex(position.y - m_vOrigin.y, CELL_SIZE));
}

// The height is the grid's, not that of an object standing there. Test for -1 first, since it
// would decode as cell (32767, 32767).
hkvVec3 StandingGrid::CellOrigin(std::int32_t key) const {
    return hkvVec3(m_vOrigin.x + HighCell(key) * CELL_SIZE, m_vOrigin.y + LowCell(key) * CELL_SIZE, m_vOrigin.z);
}

// Only searches and reserves nothing: until Assign is called, a second search can return the same
// cell.
std::int32_t StandingGrid::FindFreeCell(const hkvVec3& position, bool& taken) const {
    const std::int32_t key = CellKeyOf(position);
    taken = IsOccupied(key);
    if (!taken) return key;
    const int cellX = HighCell(key);
    const int cellY = LowCell(key);
    for (const auto& offset : kNeighbours) {
        const std::int32_t neighbour = MakeKey(cellX + offset[0], cellY + offset[1]);
        if (!IsOccupied(neighbour)) return neighbour;
    }
    return -1;
}

namespace {

// Gives the first entry not below the key, which is also where a missing key must be inserted to
// keep the vector sorted. A hit still has to be confirmed by comparing the key.
template <class Pairs, class Key>
auto LowerBound(Pairs& pairs, Key key) {
    return std::lower_bound(pairs.begin(), pairs.end(), key,
                            [](const auto& entry, Key k) { return entry.first < k; });
}

}  // namespace

bool StandingGrid::IsOccupied(std::int32_t key) const {
    const auto it = LowerBound(m_Cells, key);
    return it != m_Cells.end() && it->first == key;
}

void StandingGrid::Assign(std::int32_t key, std::uint32_t id) {
    // Gives up the object's earlier cell first, so an object never holds two. It must precede the
    // search below, because erasing from the vector would invalidate the iterator.
    Release(id);
    auto cell = LowerBound(m_Cells, key);
    if (cell != m_Cells.end() && cell->first == key)
        cell->second = id;
    else
        m_Cells.insert(cell, {key, id});
    auto owner = LowerBound(m_Owners, id);
    m_Owners.insert(owner, {id, key});  // released above: not present
}

void StandingGrid::Release(std::uint32_t id) {
    auto owner = LowerBound(m_Owners, id);
    if (owner == m_Owners.end() || owner->first != id) return;
    auto cell = LowerBound(m_Cells, owner->second);
    // The cell is erased only if it still names this object. If 7 held a cell and 9 was then
    // assigned to it, releasing 7 leaves the cell to 9 and drops only 7's own entry.
    if (cell != m_Cells.end() && cell->first == owner->second && cell->second == id) m_Cells.erase(cell);
    m_Owners.erase(owner);
}

// --- Waypoint walker ---------------------------------------------------------------

void CWaypointWalker::SetWaypoint(int id) {
    m_iCurrentId = id;
    m_iState = id > 0 ? STATE_WALKING : STATE_IDLE;
    // Stays false until the lookup succeeds, so after an id below 1 or an unknown one there is no
    // current waypoint and Update does nothing.
    m_bHasCurrent = false;
    if (id < 1) return;
    const VWayPoint* waypoint = VGamePlugInSceneManager::GetInstance().SearchEventPointID(id);
    if (!waypoint) {
        CDebugLog::ShowLog(1, "if( NULL==pCurInfo ) [Waypoint Update:%d]", id);
        m_iState = STATE_IDLE;  // nothing to walk to
        return;
    }
    m_bHasCurrent = true;
    if (m_pOwner) m_pOwner->SetAnimationMode(waypoint->GetLinks().run ? 1 : 0);
}

const VWayPoint* CWaypointWalker::GetCurrentWaypoint() const {
    return m_bHasCurrent ? VGamePlugInSceneManager::GetInstance().SearchEventPointID(m_iCurrentId) : nullptr;
}

void CWaypointWalker::GoTo(int id) {
    SetWaypoint(id);
    // A zero wait time also marks the first Update at the new waypoint, the one that may start an
    // idle motion.
    m_fWaited = 0.0f;
    m_iChanged = 1;
}

// Picks evenly among the links above 0; an id listed twice counts twice. With links 5, 0, 7, 0 the
// count is 2, and a pick of 1 passes over 5, ignores the 0 and returns 7.
int CWaypointWalker::_RandomLink(const VWayPoint& waypoint) {
    const VWayPoint::Links& links = waypoint.GetLinks();
    const int candidates[4] = {links.nextId, links.branchIds[0], links.branchIds[1], links.branchIds[2]};
    int count = 0;
    for (int id : candidates) count += id > 0 ? 1 : 0;
    // Also keeps the modulo below from dividing by zero.
    if (count == 0) return 0;
    int pick = QmRand() % count;
    for (int id : candidates)
        if (id > 0 && pick-- == 0) return id;
    return 0;
}

// Returns 0 when there is no waypoint or no link to follow, and GoTo then leaves the walker idle.
// Without storeDirection the direction is untouched, but a random link is drawn afresh on each
// call, so a peek need not match the later Advance.
int CWaypointWalker::NextId(const VWayPoint* waypoint, bool storeDirection) {
    const VWayPoint* w = waypoint ? waypoint : GetCurrentWaypoint();
    if (!w) return 0;
    const VWayPoint::Links& links = w->GetLinks();
    int direction = m_iDirection;
    int result = 0;
    switch (links.linkMode) {
        case 1: result = direction == DIR_FORWARD ? links.nextId : 0; break;
        case 2:
            // At the start of the chain a backward walker turns round and leaves by nextId.
            if (direction == DIR_BACKWARD && links.prevId == 0) direction = DIR_FORWARD;
            result = direction == DIR_BACKWARD ? links.prevId : links.nextId;
            break;
        case 4:
            // This mode reverses on every step: a forward walker leaves by prevId and becomes a
            // backward one, and the other way round.
            if (direction == DIR_BACKWARD) {
                result = links.nextId;
                direction = DIR_FORWARD;
            } else {
                result = links.prevId;
                direction = DIR_BACKWARD;
            }
            break;
        case 0:
        case 3: result = direction == DIR_BACKWARD ? links.prevId : _RandomLink(*w); break;
        default: result = 0; break;
    }
    if (storeDirection) m_iDirection = direction;
    return result;
}

// Distance is not tested here, so the caller decides when the waypoint counts as reached; without
// a pause the first call already moves on.
void CWaypointWalker::Update(float dt) {
    const VWayPoint* current = GetCurrentWaypoint();
    if (!current) return;
    const VWayPoint::Links& links = current->GetLinks();
    if (links.waitMs <= 0) {
        Advance();
        return;
    }
    if (m_fWaited <= 0.0f && m_pOwner) {
        if (links.idleChance > 0 && !links.idleAnimation.empty()) {
            const std::string& playing = m_pOwner->GetAnimEntity().GetAnimName(m_pOwner->GetCurAnimKey());
            if (QmRand() % 10000 <= links.idleChance && playing != links.idleAnimation)
                m_pOwner->ChangeMotion(links.idleAnimation.c_str(), true);
        } else if (m_pOwner->GetAnimationMode() == 1) {
            // Reached when the waypoint has no idle motion to offer: a running mover drops to
            // standing for the pause.
            m_pOwner->SetAnimationMode(0);
            m_pOwner->SetMotion(CMoverEx::MOTION_STAND, true, 1);
        }
    }
    m_fWaited += dt;
    // The pause is in milliseconds and the waited time in seconds. A pause of 1500 with steps of
    // 0.5 waits twice and advances on the third call, when 1500 is no longer greater than 1500.
    if (static_cast<float>(links.waitMs) > m_fWaited * 1000.0f)
        m_iState = STATE_WAITING;
    else
        Advance();
}

// Reports a change once; several GoTo calls between two polls give a single true.
bool CWaypointWalker::ConsumeChanged() {
    if (!m_iChanged) return false;
    m_iChanged = 0;
    return true;
}

// Without a current waypoint the result is a default vector, which callers cannot tell from a real
// position; GetCurrentWaypoint makes the difference visible.
hkvVec3 CWaypointWalker::GetWaypointPosition() const {
    const VWayPoint* current = GetCurrentWaypoint();
    return current ? current->GetPos() : hkvVec3();
}
