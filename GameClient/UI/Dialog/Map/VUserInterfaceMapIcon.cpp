/*
 * Drives the movie clips that stand for map entities: each update asks the entity for its map
 * position, sends a frame and label chosen by the icon's kind, then places the clip. The last
 * frame and clip position sent are remembered, so unchanged values cause no further calls into the
 * movie. Icons sit in an intrusive ring list and pair one to one with entities, without owning
 * them. The flag variant also steers an arrow for targets beyond the view range.
 */
#include "UI/Dialog/Map/VUserInterfaceMapIcon.h"

#include <cmath>

#include "GameObject/Mover/CMoverEx.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/Dialog/Map/VUserInterfaceMapEntity.h"
#include "UI/Dialog/Map/VUserInterfaceMapViewBase.h"

// ---- MapIconList

VUserInterfaceMapIcon* MapIconList::GetFirst() const {
    // The root node closes the ring and is not an icon itself, so it must be ruled out before the
    // downcast; GetNext does the same at the end of the ring.
    return IsEmpty() ? nullptr : static_cast<VUserInterfaceMapIcon*>(m_Root.m_pNext);
}

VUserInterfaceMapIcon* MapIconList::GetNext(const VUserInterfaceMapIcon* icon) const {
    return !icon || icon->m_pNext == &m_Root ? nullptr : static_cast<VUserInterfaceMapIcon*>(icon->m_pNext);
}

void MapIconList::PushBack(VUserInterfaceMapIcon* icon) {
    if (!icon) return;
    // An icon carries a single pair of links, so it has to leave its present place before it is
    // linked in again. Pushing an icon that is already listed therefore moves it to the back.
    icon->Unlink();
    MapIconListNode& root = const_cast<MapIconListNode&>(m_Root);
    icon->m_pPrev = root.m_pPrev;
    icon->m_pNext = &root;
    root.m_pPrev->m_pNext = icon;
    root.m_pPrev = icon;
}

// ---- The icon

namespace {

enum class IconFrame : std::uint8_t {
    None,         // no frame
    PlayerState,  // the player object's death state: the dead and alive frames below
    EntityA,      // the entity's frame value, the default when 0 (last frame A)
    EntityB,      // the entity's frame value as it is (last frame B)
};
enum class IconLabel : std::uint8_t {
    None,
    PlayerName,       // (the object's name, 1) when the view shows labels
    EntityLabel0,     // (label, 0) when the view shows labels
    EntityLabel1,     // (label, 1) when the view shows labels
    QuestState,       // always: (label, 2 for frames 1 and 5, 3 for frame 3, else 0)
    ButtonLabel,      // always: (label, 1, the source id)
};

// Rows are picked by the numeric value of Kind, so the table must keep the order of that enum. The
// columns are shared between frame rules: a Button row has 19 in deadFrame, so an entity with
// frame 0 shows 19 and one with frame 9 shows 9.
struct IconKindRow {
    IconFrame frame;
    int aliveFrame;   // PlayerState: the frame of a living player
    int deadFrame;    // PlayerState: the frame of a dead one; EntityA: the default
    IconLabel label;
    bool rotates;     // the clip turns with the entity (the compass object)
};

// By VUserInterfaceMapIcon::Kind.
constexpr IconKindRow kIconKinds[] = {
    {IconFrame::PlayerState, 1, 2, IconLabel::PlayerName, false},   // Player
    {IconFrame::PlayerState, 3, 4, IconLabel::PlayerName, false},   // LeaguePlayer
    {IconFrame::EntityA, 0, 19, IconLabel::EntityLabel0, false},    // NPC
    {IconFrame::EntityB, 0, 0, IconLabel::None, false},             // Flag (and its arrow)
    {IconFrame::EntityB, 0, 0, IconLabel::EntityLabel0, false},     // PortalFlag
    {IconFrame::EntityB, 0, 0, IconLabel::QuestState, false},       // WorldQuestFlag
    {IconFrame::EntityA, 0, 19, IconLabel::ButtonLabel, false},     // Button
    {IconFrame::EntityA, 0, 1, IconLabel::EntityLabel1, false},     // ChangeObject
    {IconFrame::None, 0, 0, IconLabel::None, true},                 // CompassObject
};

constexpr std::uint32_t kDeathStates = CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP;

int QuestStateNumber(int frame) {
    if (frame == 1 || frame == 5) return 2;
    if (frame == 3) return 3;
    return 0;
}

}  // namespace

VUserInterfaceMapIcon::VUserInterfaceMapIcon(const Scaleform::GFx::Value& clip, Kind kind)
    : m_Clip(clip), m_eKind(kind) {}

// Leaves both the list and the entity, so neither keeps a pointer to the destroyed icon.
VUserInterfaceMapIcon::~VUserInterfaceMapIcon() {
    Unlink();
    UnbindEntity();
}

void VUserInterfaceMapIcon::BindEntity(VUserInterfaceMapEntity* entity) {
    if (m_pEntity) UnbindEntity();
    m_pEntity = entity;
    if (!entity) return;
    // An entity still shown by another icon is taken from it first; otherwise two icons would
    // point at the same entity while it knew only one of them.
    if (entity->m_pIcon && entity->m_pIcon != this) entity->m_pIcon->UnbindEntity();
    entity->m_pIcon = this;
}

void VUserInterfaceMapIcon::UnbindEntity() {
    // The back pointer is cleared only if it still names this icon, so a pairing the entity has
    // since made with another icon survives.
    if (m_pEntity && m_pEntity->m_pIcon == this) m_pEntity->m_pIcon = nullptr;
    m_pEntity = nullptr;
}

void VUserInterfaceMapIcon::_ShowFrame(int& last, int frame) {
    if (frame == last) return;
    last = frame;
    const Scaleform::GFx::Value arg(frame);
    m_Clip.Invoke("gotoAndStop", nullptr, &arg, 1);
}

// Frames are checked at every update, labels only while m_bDirty is set. Each early return before
// the end leaves the flag set, so a label held back by a missing player or by a view that hides
// labels goes out at a later update.
void VUserInterfaceMapIcon::_FrameAndLabel(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity) {
    const IconKindRow& row = kIconKinds[static_cast<std::size_t>(m_eKind)];
    const CPlayer* player = nullptr;
    switch (row.frame) {
    case IconFrame::None: break;
    case IconFrame::PlayerState:
        player = g_pObjectMng ? g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(entity.m_iSourceId)) : nullptr;
        if (!player) return;  // no frame, no label
        _ShowFrame(m_iLastFrameA, player->IsStatus(kDeathStates) ? row.deadFrame : row.aliveFrame);
        break;
    case IconFrame::EntityA: _ShowFrame(m_iLastFrameA, entity.m_iFrame != 0 ? entity.m_iFrame : row.deadFrame); break;
    case IconFrame::EntityB: _ShowFrame(m_iLastFrameB, entity.m_iFrame); break;
    }
    if (!m_bDirty || row.label == IconLabel::None) return;
    const bool labels = view.ShowsIconLabels();
    switch (row.label) {
    case IconLabel::None: return;
    case IconLabel::PlayerName: {
        if (!labels) return;
        // player is non-null here because the rows with PlayerName also use PlayerState, which
        // returned above when the lookup failed.
        const Scaleform::GFx::Value args[] = {player->GetNameW(), 1};
        m_Clip.Invoke("SetData", nullptr, args, 2);
        break;
    }
    case IconLabel::EntityLabel0:
    case IconLabel::EntityLabel1: {
        if (!labels) return;
        const Scaleform::GFx::Value args[] = {entity.m_strLabel, row.label == IconLabel::EntityLabel1 ? 1 : 0};
        m_Clip.Invoke("SetData", nullptr, args, 2);
        break;
    }
    case IconLabel::QuestState: {
        const Scaleform::GFx::Value args[] = {entity.m_strLabel, QuestStateNumber(entity.m_iFrame)};
        m_Clip.Invoke("SetData", nullptr, args, 2);
        break;
    }
    case IconLabel::ButtonLabel: {
        // The source id travels with the label as a third argument, which the other kinds do not
        // send.
        const Scaleform::GFx::Value args[] = {entity.m_strLabel, 1, static_cast<std::uint32_t>(entity.m_iSourceId)};
        m_Clip.Invoke("SetData", nullptr, args, 3);
        break;
    }
    }
    m_bDirty = false;
}

// Maps the point to clip space, or takes it as it is when the view has no matrix. Returns false,
// without touching the clip, when the result equals the last one exactly.
bool VUserInterfaceMapIcon::_Place(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity, float x,
                                   float y) {
    float qx = x, qy = y;
    if (const Scaleform::Render::Matrix2F* matrix = view.GetMapToClipMatrix()) matrix->Transform(x, y, qx, qy);
    if (qx == m_fLastClipX && qy == m_fLastClipY) return false;
    m_fLastClipX = qx, m_fLastClipY = qy;
    VScaleformDisplayInfo info;
    info.SetPosition(qx, qy);
    if (kIconKinds[static_cast<std::size_t>(m_eKind)].rotates) info.SetRotation(entity.GetMapRotation() + 180.0f);
    m_Clip.SetDisplayInfo(info);
    return true;
}

// The base icon ignores value; the flag's override compares it with the view range.
void VUserInterfaceMapIcon::Update(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity,
                                   float value) {
    (void)value;
    const hkvVec2 p = entity.GetMapPosition(view.GetMapScale(), VUserInterfaceMapEntity::kModeDefault);
    _FrameAndLabel(view, entity);
    _Place(view, entity, p.x, p.y);
}

// ---- The Flag

VUserInterfaceMapIconFlag::VUserInterfaceMapIconFlag(const Scaleform::GFx::Value& clip)
    : VUserInterfaceMapIcon(clip, Kind::Flag) {
    // A clip without the arrow member leaves an undefined value, which fails the IsDisplayObject
    // test in Update and so skips all arrow work.
    if (!m_Clip.GetMember("waypoint_arrow_mc", &m_Arrow)) m_Arrow = Scaleform::GFx::Value();
}

void VUserInterfaceMapIconFlag::Update(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity,
                                       float value) {
    const hkvVec2 p = entity.GetMapPosition(view.GetMapScale(), VUserInterfaceMapEntity::kModeDefault);
    _FrameAndLabel(view, entity);
    // value is compared with a squared range, so it must be a squared distance: with a range of
    // 100 the limit is 10000, and 14400 (120 away) is out. A value equal to the limit still counts
    // as in.
    const bool out = view.GetViewRangeSquared() < value;
    const bool hasArrow = m_Arrow.IsDisplayObject();
    // The label is played only when the state changes; calling gotoAndPlay at every update would
    // keep restarting the animation.
    if (hasArrow && static_cast<int>(out) != m_iLastArrowState) {
        const Scaleform::GFx::Value label(out ? "out" : "in");
        m_Arrow.Invoke("gotoAndPlay", nullptr, &label, 1);
        m_iLastArrowState = out ? 1 : 0;
    }
    // Has to come before the arrow's rotation, which reads the clip position stored here.
    _Place(view, entity, p.x, p.y);
    if (out && hasArrow) {
        VScaleformDisplayInfo info;
        // Takes the angle from the clip position towards the point (1, 0), adds a quarter turn and
        // converts to degrees. At (1, 5) atan2 gives -90 degrees, so the rotation is 0; at (1, -5)
        // it is 180.
        info.SetRotation((std::atan2(0.0f - m_fLastClipY, 1.0f - m_fLastClipX) + 1.5707964f) * 57.295776f);
        m_Arrow.SetDisplayInfo(info);
    }
}
