#pragma once
// The zones of the loaded world: boxes of the scene that stream in when the
// streaming reference comes near them (or when they are asked to reload) and
// stream out when the world is unloaded. Each frame of the engine advances
// the streaming by one step; a zone that starts loading is in state 2 for its
// frame count, then loaded (state 3). Loading and unloading are announced on
// the manager's resource-changed callback with the actions 16 and 2048.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/hkvAlignedBBox.h"

class VisZoneResource_cl {
public:
    enum : int { STATE_UNLOADED = 0, STATE_LOADING = 2, STATE_LOADED = 3 };
    // The "loaded" bit of the resource flags.
    static constexpr std::uint16_t kFlagLoaded = 0x0001;

    VisZoneResource_cl(std::string name, const hkvAlignedBBox& box, float margin, int frames)
        : m_name(std::move(name)), m_box(box), m_fLoadMargin(margin), m_iFrames(frames < 1 ? 1 : frames) {}

    const std::string& GetName() const { return m_name; }
    int GetState() const { return m_iState; }
    const hkvAlignedBBox& GetBoundingBox() const { return m_box; }
    float GetLoadMargin() const { return m_fLoadMargin; }
    // The box widened on both horizontal axes by the load margin contains
    // the position (heights unchanged).
    bool ContainsPosition(const hkvVec3& position) const;

    std::uint16_t GetResourceFlags() const { return m_uFlags; }
    bool IsLoaded() const { return (m_uFlags & kFlagLoaded) != 0; }
    // The byte of the game's own zone marks.
    std::uint8_t m_byFlag = 0;
    void SetLastUseTime(float time) { m_fLastUse = time; }
    float GetLastUseTime() const { return m_fLastUse; }
    // Asks the zone to stream in from the next engine frame on, wherever
    // the streaming reference is.
    void DoReload() { m_bReloadRequested = true; }
    bool IsReloadRequested() const { return m_bReloadRequested; }

    // Tests hold a zone: it does not stream in until released.
    void SetHeld(bool held) { m_bHeld = held; }
    bool IsHeld() const { return m_bHeld; }

private:
    friend class VisZoneResourceManager_cl;
    std::string m_name;
    hkvAlignedBBox m_box;
    float m_fLoadMargin;
    int m_iFrames;
    int m_iFramesLeft = 0;
    int m_iState = STATE_UNLOADED;
    std::uint16_t m_uFlags = 0;
    float m_fLastUse = 0.0f;
    bool m_bReloadRequested = false;
    bool m_bHeld = false;
};

// What the resource-changed callback carries.
class VisResourceManagerDataObject_cl : public IVisCallbackDataObject_cl {
public:
    enum : int { ACTION_LOADED = 16, ACTION_UNLOADED = 2048 };
    VisResourceManagerDataObject_cl(VCallback* sender, VisZoneResource_cl* resource, int action)
        : IVisCallbackDataObject_cl(sender), m_pResource(resource), m_iAction(action) {}
    VisZoneResource_cl* m_pResource;
    int m_iAction;
};

class VisZoneResourceManager_cl : public IVisCallbackHandler_cl {
public:
    static VisZoneResourceManager_cl& GlobalManager();

    int GetResourceCount() const { return static_cast<int>(m_Zones.size()); }
    // Null for an index out of range.
    VisZoneResource_cl* GetResourceByIndex(int index) const;

    // Replaces the zones (all unloaded); the streaming starts on the next
    // engine frame.
    void SetZones(std::vector<std::unique_ptr<VisZoneResource_cl>> zones);
    // Unloads every loaded zone (action 2048 each) and removes them all.
    void UnloadAll();

    // The point the streaming follows (the engine's streaming reference
    // object); none until a scene or the game sets one.
    void SetStreamingReference(const hkvVec3& position) { m_Reference = position; }
    void ClearStreamingReference() { m_Reference.reset(); }
    bool HasStreamingReference() const { return m_Reference.has_value(); }
    const std::optional<hkvVec3>& GetStreamingReference() const { return m_Reference; }

    // The stamp of resource use: counts the engine frames of streaming.
    float GetGlobalResourceTime() const { return m_fResourceTime; }

    // One streaming step (an engine frame).
    void TickStreaming();

    VCallback OnResourceChanged;

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    void _Announce(VisZoneResource_cl* zone, int action);
    std::vector<std::unique_ptr<VisZoneResource_cl>> m_Zones;
    std::optional<hkvVec3> m_Reference;
    float m_fResourceTime = 0.0f;
    bool m_bTicking = false;
};
