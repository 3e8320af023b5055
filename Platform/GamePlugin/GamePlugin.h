#pragma once
// The game plug-in: its engine plug-in entry and the plug-in scene manager.
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "Engine/VCallback.h"

class IVisPlugin_cl;
class VEventObject;
class VEventBox;
class hkvVec3;
class VWayPoint;
class VisBaseEntity_cl;
class VGateEntity_cl;

IVisPlugin_cl* GetEnginePlugin_QuillmarchGamePlugin();
// The plug-in's engine types that the engine creates by name (CMover, the
// projectiles, "ChainLightning"); initialising the plug-in registers them.
void RegisterGamePluginTypes();

class VGamePlugInSceneManager {
public:
    static VGamePlugInSceneManager& GetInstance();
    ~VGamePlugInSceneManager();
    // The item slot (0 to 17) a classify row's equip part code is worn in:
    // the weapon parts 1 and 2 take slots 0 and 1, the costume parts 11 to
    // 20 slots 2 to 11 and 21 to 24 slots 14 to 17; every other code is
    // shown on no slot (255).
    static constexpr int GenerateCItemType(int partCode) {
        if (partCode == 1 || partCode == 2) return partCode - 1;
        if (partCode >= 11 && partCode <= 20) return partCode - 9;
        if (partCode >= 21 && partCode <= 24) return partCode - 7;
        return 255;
    }
    void ResetMainRenderContext() { ++m_iRenderContextResets; }
    int GetRenderContextResetCount() const { return m_iRenderContextResets; }
    // While locked (non-zero) the plug-in's render loop waits.
    void SetRenderLoopLock(int lock) { m_iRenderLoopLock = lock; }
    int GetRenderLoopLock() const { return m_iRenderLoopLock; }

    // The scene's event objects. A scene load fills them; the manager owns
    // them until they are cleared. Boxes of a type above kMaxBoxType are
    // kept but listed under no type.
    static constexpr int kMaxBoxType = 255;
    void AddEventObject(std::unique_ptr<VEventObject> object);
    void ClearEventObjects();
    // Grows each time the event objects are let go (a new batch): a box
    // collected under another value has gone.
    std::uint32_t GetEventObjectGeneration() const { return m_uGeneration; }
    int GetEventObjectCount() const { return static_cast<int>(m_EventObjects.size()); }
    // The event boxes of one box type, in ascending id order (empty for a
    // type without boxes).
    const std::vector<VEventBox*>& GetSortedEventBoxList(int boxType) const;
    // Whether the object was drawn in the last frame: every object was,
    // unless a test said otherwise.
    bool WasVisibleLastFrame(const void* object) const { return !m_NotVisibleLastFrame.count(object); }
    void SetVisibleLastFrame(const void* object, bool visible) {
        if (visible)
            m_NotVisibleLastFrame.erase(object);
        else
            m_NotVisibleLastFrame.insert(object);
    }
    // The event object of an id, or null.
    VEventObject* SearchEventBoxID(int id) const;
    // The waypoint of an id, or null.
    VWayPoint* SearchEventPointID(int id) const;

    // Post-effect registrations of movers (by object ID): motion blur,
    // custom rim lighting (with its values), fake HDR, and the scene's screen
    // focusing switch. Each call goes to the appearance journal.
    struct RimLight {
        float start = 0.0f, end = 0.0f, colour = 0.0f, parameter = 0.0f;
    };
    void AddMotionBlurMover(std::uint32_t id, float strength, float decay);
    void RemoveMotionBlurMover(std::uint32_t id);
    bool HasMotionBlur(std::uint32_t id) const { return m_MotionBlur.count(id) != 0; }
    void AddCustomRimLightingMover(std::uint32_t id, const RimLight& values);
    void RemoveCustomRimLightingMover(std::uint32_t id);
    // The values of a registered mover (false without one).
    bool BackupPostProcessCustomRimLightingMover(std::uint32_t id, RimLight& out) const;
    void AddFakeHDRMover(std::uint32_t id);
    void RemoveFakeHDRMover(std::uint32_t id);
    bool HasFakeHDR(std::uint32_t id) const { return m_FakeHDR.count(id) != 0; }
    // Attached meshes drawn with fake HDR, by entity (journal:
    // "DeleteFakeHDREntity <name>").
    void AddFakeHDREntity(VisBaseEntity_cl* entity);
    void DeleteFakeHDREntity(VisBaseEntity_cl* entity);
    bool HasFakeHDREntity(const VisBaseEntity_cl* entity) const { return m_FakeHDREntities.count(entity) != 0; }
    void AddScreenFocusing(int on, std::uint32_t rgba);
    bool IsScreenFocusing() const { return m_bScreenFocusing; }
    // The screen dims (state 1) or comes back (state 2) over the seconds;
    // journalled as "ShowScreenFocusing <state> <seconds>".
    void ShowScreenFocusing(int state, float seconds);
    int GetScreenFocusingState() const { return m_iScreenFocusingState; }
    // The whole screen blurs in (animation type 1) or back out (type 2) at
    // the strength; journalled as "ShowScreenBlur <type> <strength>".
    void ShowScreenBlur(int type, float strength);
    int GetScreenBlurType() const { return m_iScreenBlurType; }
    // Screen focusing of one entity (an outline in the colour for the time);
    // journalled as "AddScreenFocusing <key> <time> <rgba>" and
    // "DeleteScreenFocusing <key>".
    void AddScreenFocusing(const VisBaseEntity_cl* entity, float time, std::uint32_t rgba);
    void DeleteScreenFocusing(const VisBaseEntity_cl* entity);
    bool IsScreenFocused(const VisBaseEntity_cl* entity) const { return m_ScreenFocused.count(entity) != 0; }
    // Line of sight between two points as the last frame's physics saw it:
    // true when no collider of the ray-cast world lies between them.
    bool CheckMoverVisibleLastFrame(const hkvVec3& from, const hkvVec3& to) const;
    // The blur shown when the own player takes a hit: its type (0: the scene
    // has none) and the shows so far.
    int GetCriticalShotedBlurType() const { return m_iCriticalBlurType; }
    void SetCriticalShotedBlurType(int type) { m_iCriticalBlurType = type; }
    void ShowCriticalShotedBlur(int on, int strength) {
        (void)strength;
        if (on) ++m_iCriticalBlurShows;
        m_bCriticalBlurShown = on != 0;
    }
    int GetCriticalShotedBlurCount() const { return m_iCriticalBlurShows; }
    // Whether the blur is on screen now (shown and not yet taken off).
    bool IsCriticalShotedBlurShown() const { return m_bCriticalBlurShown; }

    // A world's batch file: XML of our own, a "batch" root with one "box"
    // element per event box (see VGamePlugInBatch.cpp). Loading replaces
    // the event objects and shows the layers of the mask (0: every layer);
    // a missing or damaged file changes nothing and answers false.
    static constexpr int kMaxBatchBoxes = 65536;
    [[nodiscard]] bool LoadBatch(const char* file, int layer, std::uint32_t layerMask);
    [[nodiscard]] static bool ParseBatch(const char* text, std::size_t length,
                                         std::vector<std::unique_ptr<VEventObject>>& objects, std::string& error);
    // The general reader behind ParseBatch: the same result for every text,
    // always through an XML document.
    [[nodiscard]] static bool ParseBatchXml(const char* text, std::size_t length,
                                            std::vector<std::unique_ptr<VEventObject>>& objects, std::string& error);
    // The manager's state word; while bit kStateEventTestsPaused is set the
    // movers' event-object tests only follow their positions.
    static constexpr std::uint32_t kStateEventTestsPaused = 2;
    std::uint32_t GetState() const { return m_uState; }
    void SetState(std::uint32_t state) { m_uState = state; }
    void SetVisibleLayerBitmask(std::uint32_t mask) { m_uVisibleLayerMask = mask; }
    std::uint32_t GetVisibleLayerBitmask() const { return m_uVisibleLayerMask; }
    int GetCurrentBatchLayer() const { return m_iBatchLayer; }
    // Tests the player's position against every event box of a shown layer
    // and raises OnCollisionEventObjectCallBack for each box entered or
    // left since the last tick.
    void Tick(float dt, const hkvVec3& playerPosition);
    // A mover's collision with an event object, as the tick reports it:
    // raises OnCollisionEventObjectCallBack for the object (enter 1, leave
    // 0). Nothing for a null object.
    void OnAfterCollisionedEventObject(VEventObject* object, int enter);

    // Gates (GamePlugin/VGateEntity.cpp): the nearest gate on the segment
    // from start to end (its entry point in impact), or null; the gate the
    // camera last saw, forgotten when that gate is removed.
    VGateEntity_cl* CollisionGateEntity(const hkvVec3& start, const hkvVec3& end, hkvVec3* impact) const;
    VGateEntity_cl* GetTargetGate() const;
    void SetTargetGate(VGateEntity_cl* gate);

    VCallback OnCollisionEventObjectCallBack;
    // Raised by the game with a VBatchLayerChange_cl once a batch is in.
    VCallback OnBatchLayerChanged;

    // ===== Radial blur =====
    // (GamePluginRadialBlur.cpp) The screen's radial blur: its longest time
    // (seconds, at least 0) and the switch; both go to the appearance
    // journal ("SetRadialBlurMaxTime <s>", "ShowRadialBlur <0|1>").
    void SetRadialBlurMaxTime(float seconds);
    float GetRadialBlurMaxTime() const { return m_fRadialBlurMaxTime; }
    void ShowRadialBlur(bool on);
    bool IsRadialBlurShown() const { return m_bRadialBlur; }
    // ===== end of radial blur block =====

private:
    std::set<const void*> m_NotVisibleLastFrame;
    // ---- Members of the radial blur block ----
    std::uint32_t m_uState = 0;
    float m_fRadialBlurMaxTime = 0.0f;
    bool m_bRadialBlur = false;
    // ---- end of radial blur members ----

public:
    // ===== Item entities and stats =====
    // The boss death directing: the scene-wide switch and the movers shown
    // with the boss depth effect (cleared when it is switched off). Shader
    // effects of movers: a skill quarter and a movement object. Each call
    // goes to the appearance journal.
    void ShowBossDeathDirection(bool on);
    bool IsBossDeathDirectionShown() const { return m_bBossDeathDirection; }
    void AddBossDepthDirection(std::uint32_t moverId);
    // The mover leaves the boss depth effect (a mover removed mid-directing).
    void DeleteBossDepthDirection(std::uint32_t moverId);
    const std::vector<std::uint32_t>& GetBossDepthMovers() const { return m_BossDepthMovers; }
    // An effect shown with the boss depth effect too ("AddBossDepthEffect
    // <count>"); the count goes back to 0 with the directing.
    void AddBossDepthDirection(const class VisParticleEffect_cl* effect);
    int GetBossDepthEffectCount() const { return m_iBossDepthEffects; }
    void AddSkillQuarter(std::uint32_t moverId, float a, float b, float c, std::uint32_t rgba, int flag, int extra);
    void MovementObject(std::uint32_t moverId, float a, float b, float c, std::uint32_t rgba, int flag);
    // ===== end of item entities and stats block =====

private:
    // ---- Members of the item entities and stats block ----
    bool m_bBossDeathDirection = false;
    std::vector<std::uint32_t> m_BossDepthMovers;
    int m_iBossDepthEffects = 0;
    // ---- end of item entities and stats members ----
    std::set<std::uint32_t> m_MotionBlur;
    std::map<std::uint32_t, RimLight> m_RimLight;
    std::set<std::uint32_t> m_FakeHDR;
    std::set<const VisBaseEntity_cl*> m_FakeHDREntities;
    std::set<const VisBaseEntity_cl*> m_ScreenFocused;
    bool m_bScreenFocusing = false;
    int m_iScreenFocusingState = 0;
    int m_iScreenBlurType = 0;
    int m_iCriticalBlurType = 0;
    int m_iCriticalBlurShows = 0;
    bool m_bCriticalBlurShown = false;
    int m_iRenderContextResets = 0;
    int m_iRenderLoopLock = 0;
    std::uint32_t m_uVisibleLayerMask = 0;
    int m_iBatchLayer = 0;
    // Counts replacements of the event objects: a tick stops when a handler
    // replaced them.
    std::uint32_t m_uGeneration = 0;
    std::vector<std::unique_ptr<VEventObject>> m_EventObjects;
    std::vector<std::vector<VEventBox*>> m_SortedBoxes;  // by box type

    // ---- Depth of field (the conversation window's blur)
public:
    // Journalled as "SetParamPostProcessDepthOfField <a> <b> <c>" and
    // "ShowPostProcessDepthOfField <0|1>".
    void SetParamPostProcessDepthOfField(float first, float second, float third);
    void ShowPostProcessDepthOfField(bool show);
    bool IsPostProcessDepthOfFieldShown() const { return m_bDepthOfFieldShown; }

private:
    float m_fDepthOfField[3] = {};
    bool m_bDepthOfFieldShown = false;

    // ---- The scene's fake HDR glow (taken off while a video covers the
    // screen)
public:
    // Journalled as "SetVisibleFakeHDR <0|1>"; shown until told otherwise.
    void SetVisibleFakeHDR(bool visible);
    bool IsFakeHDRVisible() const { return m_bFakeHDRVisible; }

private:
    bool m_bFakeHDRVisible = true;
};
