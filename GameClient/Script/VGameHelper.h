#pragma once
// The script helper: one stateless object gathering the presentation and
// world operations scripts need that belong to no single game object -
// screen fades and masks, camera distance, height and shake, background
// music, scheduled object behaviours, spawn and interaction boxes,
// despawning NPCs and monsters, a message box and chat lines, static-mesh
// collision and surfaces, quick-slot skills, the wait-for-result flag and
// the maze and tutorial exits. Operations that need a missing scene,
// camera, panel, window or entity do nothing.
#include <cstdint>
#include <memory>
#include <string>

#include "Engine/VColorRef.h"

class CQuestMgr;
class VisBaseEntity_cl;
class VisStaticMeshInstance_cl;
class VisSurface_cl;
class PlayScene;

enum BehaviorType_e : int {
    BT_Play_Object = 1,
    BT_Active_RigidBody = 2,
    BT_Deactive_RigidBody = 3,
    BT_Play_VFX = 4,
    BT_Play_WAVEFMOD = 5,
    BT_Play_EVENTFMOD = 6,
};

// A behaviour waiting for its timer; owned by that timer until it runs.
struct VObjectBehavior_t {
    int kind = 0;
    std::string target;     // object key of the entity to act on
    std::string parameter;  // directing, effect file, sound file or event
};

class VGameHelper {
public:
    // Fade kinds of the play scene.
    static constexpr int kFadeIn = 0;
    static constexpr int kFadeOut = 1;
    static constexpr int kFadeOutIn = 2;
    static constexpr std::uint32_t kMessageBoxId = 9999999;
    static constexpr int kChatLineType = 7;
    static constexpr int kChatChannel = 4;
    static constexpr std::size_t kMessageBoxUnits = 255;
    static constexpr std::size_t kChatUnits = 1023;
    static constexpr int kTutorial2WorldId = 21112;
    static constexpr float kExitFadeSeconds = 10.0f;
    static constexpr int kIgnoreGravityMessage = 102;
    static constexpr int kSlotsPerGroup = 4;
    static constexpr const char* kSoundProject = "Sounds/QM_Project";

    static VGameHelper& GetInstance();
    virtual ~VGameHelper();

    void DoScreenFadeInOut(float seconds, const VColorRef& colour, bool keepMask);
    void DoScreenFadeIn(float seconds, const VColorRef& colour, bool keepMask);
    void DoScreenFadeOut(float seconds, const VColorRef& colour, bool keepMask);
    void DoScreenMask(const VColorRef& colour);
    void DoScreenFadeRecovery();
    int GetScreenFadeMode() const;
    bool IsScreenMaskKept() const;
    bool IsScreenFadeEnabled() const;

    void SetMuteBGSound(bool mute);
    // Schedules a behaviour on the in-game panel's timers (dropped while
    // another panel is current).
    void SetObjectBehavior(int kind, const char* target, const char* parameter, float delay);
    // Runs the behaviour and frees it.
    static void ExecuteObjectBehavior(std::unique_ptr<VObjectBehavior_t> behavior);
    // Particle effects the behaviours started so far.
    static int GetBehaviorEffectCount();

    void SetCameraDistance(int distance);
    void SetCameraHeightOffset(int offset);
    void SetCameraShaking(float seconds, float interval, float amplitude);

    void ExecuteSpawnBox(int boxId);
    void ShowInteractionBox(int boxId, bool show);
    void DespawnNPC(int tableId, const char* motion);
    void DespawnMonster(int tableId, const char* motion);
    CQuestMgr* GetQuestMgr();

    void MessageBox(const char* text);
    void MessageToChat(const char* text);
    void ExitMaze();
    void SkipInTutorial02();
    void EnterTutorial2();

    // The collision filter value a kind gives (custom: layers 20, 24, 25 for
    // kinds 1-3, else 0; not custom: layer 20, group 1, subsystem 1).
    static std::uint32_t CollisionValue(int kind, bool custom);
    void SetCollision_StaticMesh(VisStaticMeshInstance_cl* instance, int kind, bool custom);
    VisSurface_cl* GetSurfaceByStaticMesh(VisStaticMeshInstance_cl* instance, int index);
    int GetStaticSubMeshCount(VisStaticMeshInstance_cl* instance);
    void SetIgnoreGravity(VisBaseEntity_cl* entity, bool ignore);
    // False (nothing stored) for a slot outside the groups of four or a
    // text that is no 32-bit decimal number.
    bool SetSkillDect(int slot, int group, const char* skillId);
    void SetWaitResult(bool wait);

    // The current play scene, or null when another scene is current.
    static PlayScene* CurrentPlayScene();
    // Reads a decimal 32-bit number (leading blanks skipped, stops at the
    // first non-digit); false without digits or out of range.
    static bool ParseDecimal(const char* text, std::int32_t& out);

private:
    VGameHelper();
    void _Fade(const char* what, float seconds, int kind, const VColorRef& colour, bool keepMask);
};
