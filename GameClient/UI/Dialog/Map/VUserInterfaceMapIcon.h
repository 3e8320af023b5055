#pragma once
// A pooled clip of a map view that draws one entity. An icon lives in
// exactly one list of its cache at a time (the intrusive links below); the
// nine kinds differ in the frame, label and extra steps of their update
// (the table in VUserInterfaceMapIcon.cpp).
#include <cstdint>

#include "UiMovie/ScaleformValue.h"

class VUserInterfaceMapEntity;
class VUserInterfaceMapViewBase;

// An intrusive circular list of icons around a root node; linking and
// unlinking allocates nothing.
struct MapIconListNode {
    MapIconListNode* m_pPrev = this;
    MapIconListNode* m_pNext = this;
    bool IsLinked() const { return m_pNext != this; }
    void Unlink() {
        m_pPrev->m_pNext = m_pNext;
        m_pNext->m_pPrev = m_pPrev;
        m_pPrev = m_pNext = this;
    }
};

class VUserInterfaceMapIcon;

class MapIconList {
public:
    MapIconList() = default;
    MapIconList(const MapIconList&) = delete;
    MapIconList& operator=(const MapIconList&) = delete;
    bool IsEmpty() const { return m_Root.m_pNext == &m_Root; }
    VUserInterfaceMapIcon* GetFirst() const;
    // The icon after `icon`, null at the end.
    VUserInterfaceMapIcon* GetNext(const VUserInterfaceMapIcon* icon) const;
    // Unlinks the icon from whatever list holds it and appends it here.
    void PushBack(VUserInterfaceMapIcon* icon);

private:
    MapIconListNode m_Root;
};

class VUserInterfaceMapIcon : public MapIconListNode {
public:
    // The kinds, one class each; Kind selects the row of the update table.
    enum class Kind : std::uint8_t {
        Player, LeaguePlayer, NPC, Flag, PortalFlag, WorldQuestFlag, Button, ChangeObject, CompassObject
    };
    static constexpr float kFarPosition = 3.4028235e38f;

    VUserInterfaceMapIcon(const Scaleform::GFx::Value& clip, Kind kind);
    virtual ~VUserInterfaceMapIcon();
    VUserInterfaceMapIcon(const VUserInterfaceMapIcon&) = delete;
    VUserInterfaceMapIcon& operator=(const VUserInterfaceMapIcon&) = delete;

    virtual void Update(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity, float value);

    void BindEntity(VUserInterfaceMapEntity* entity);
    void UnbindEntity();

    Kind GetKind() const { return m_eKind; }
    Scaleform::GFx::Value& GetClip() { return m_Clip; }
    VUserInterfaceMapEntity* GetEntity() const { return m_pEntity; }

    Scaleform::GFx::Value m_Clip;
    int m_iLastFrameB = 0;
    VUserInterfaceMapEntity* m_pEntity = nullptr;
    int m_iLastArrowState = 0;
    int m_iLastFrameA = -1;
    float m_fLastClipX = kFarPosition;
    float m_fLastClipY = kFarPosition;
    bool m_bDirty = true;

protected:
    // "gotoAndStop"(frame) when the frame differs from the one kept.
    void _ShowFrame(int& last, int frame);
    // Before the position step; false skips the label.
    void _FrameAndLabel(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity);
    // The position step; true when the clip moved.
    bool _Place(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity, float x, float y);

private:
    Kind m_eKind;
};

#define QM_MAP_ICON_KIND(name)                                                    \
    class VUserInterfaceMapIcon##name : public VUserInterfaceMapIcon {            \
    public:                                                                       \
        explicit VUserInterfaceMapIcon##name(const Scaleform::GFx::Value& clip)   \
            : VUserInterfaceMapIcon(clip, Kind::name) {}                          \
    };
QM_MAP_ICON_KIND(Player)
QM_MAP_ICON_KIND(LeaguePlayer)
QM_MAP_ICON_KIND(NPC)
QM_MAP_ICON_KIND(PortalFlag)
QM_MAP_ICON_KIND(WorldQuestFlag)
QM_MAP_ICON_KIND(Button)
QM_MAP_ICON_KIND(ChangeObject)
QM_MAP_ICON_KIND(CompassObject)
#undef QM_MAP_ICON_KIND

// The Flag kind keeps its clip's edge arrow ("waypoint_arrow_mc"; undefined
// when the clip has none) and turns it toward the view's centre while the
// flag lies beyond the view's range.
class VUserInterfaceMapIconFlag : public VUserInterfaceMapIcon {
public:
    explicit VUserInterfaceMapIconFlag(const Scaleform::GFx::Value& clip);
    void Update(const VUserInterfaceMapViewBase& view, VUserInterfaceMapEntity& entity, float value) override;
    Scaleform::GFx::Value m_Arrow;
};
