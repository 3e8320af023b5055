#pragma once
// The base of the scenes in which the player moves in a 3-D world. On top of
// AbstractScene it starts and ends the game script, the damage numbers, the
// sound listener and the developer test suite per visit; every frame it runs
// pad input, mouse-over picking, the fade step and the script handler; it
// picks objects by click; it runs timed full-screen fades with a callback;
// and it keeps the screen dark after a warp until the zone at the target is
// loaded (the zone delay).
//
// Fades run on the main camera's fade modifier and a logic timer whose id
// says the direction (1002 fading out, 1001 fading in). A fade's callback
// runs once: kind 2 (out and back in) at the darkest point, kinds 0 and 1 at
// the end, a zone delay when its zone is loaded, and a running fade's
// callback at once when another fade starts.
#include <cstdint>
#include <functional>
#include <memory>

#include "Engine/VColorRef.h"
#include "Engine/hkvMath.h"
#include "GamePlugin/LogicTimer.h"
#include "Scene/AbstractScene.h"
#include "Scene/GameTestingSuit.h"

class CInteractiveObject;
class CMoverEx;
class CPlayer;
class GameScriptHandler;
class ScreenFadeInOut;
class VGamePlugInListener_cl;
class VObjectPickingTestListener_cl;
class VTypedObject;


class GameCommonScene : public AbstractScene {
public:
    enum ePickKind : int {
        ePick_None = 0,
        ePick_Npc = 1,
        ePick_Player = 2,
        ePick_Interaction = 4,
        ePick_ShopOrWeapon = 5,
    };
    enum eFadeKind : int { eFade_In = 0, eFade_Out = 1, eFade_OutIn = 2 };
    static constexpr int kFadeInTimerId = 1001;
    static constexpr int kFadeOutTimerId = 1002;
    static constexpr float kPickDistance = 300.0f;
    static constexpr float kPickRayLength = 10000.0f;
    static constexpr float kZoneDelayFade = 0.5f;
    // The type of the main camera's fade modifier.
    static constexpr int kFadeModifierType = 9;
    using FadeCallback = std::function<void()>;

    GameCommonScene(const char* name, int id = 0);
    ~GameCommonScene() override;

    int ActivateScene() override;
    int DeactivateScene() override;
    void DoUpdateScene(float dt) override;

    // Mouse-over picking, once per frame.
    virtual void UpdatePicking();
    // A click: pressed on the press, false on the release. A press and a
    // release on the same interactive object interact with it once.
    virtual bool SetPickedObject(VTypedObject* object, bool pressed);
    // The same with the button code of the click (100 left, 102 right): a
    // release over a character-like object hands it the code (its OnPicked)
    // and raises the script's "OnPick" with it.
    bool SetPickedObject(VTypedObject* object, bool pressed, int buttonCode);
    // A click on an interactive object: the server's collection start, a
    // timed interaction of the local player, or the click request (a box
    // when the object refuses it). False while the player may not interact.
    bool InteractWith(CInteractiveObject& object);

    // Kind 0 fades in, 1 out, 2 out and back in. Without a main camera the
    // callback runs at once (logged), so the caller's work is never lost.
    void DoScreenFadeInOut(float duration, int kind, VColorRef colour, bool keep, FadeCallback callback,
                           bool lockInput);
    // Fades out and waits until the zone at the position is loaded.
    void DoZoneLoadingScreenDelay(VColorRef colour, const hkvVec3& position, FadeCallback callback);
    // Ends the zone delay once its zone is loaded; asks for the zone again
    // while it is neither loaded nor loading.
    void DoZoneLoadingScreenDelayFinish();
    // The per-frame fade step.
    void WarpFunction(float dt);
    // True when a loaded zone holds the position.
    bool IsZoneLoadedAt(const hkvVec3& position) const;

    // The fade modifier, for the script bindings.
    void SetFadeColor(VColorRef colour);
    // Covers the screen at once with the colour and holds it (the fade's
    // recovery ends it); the colour is the next fade's too.
    void SetScreenMaskColor(VColorRef colour);
    void StopFade();
    // -1 without a main camera.
    int GetFadeMode() const;
    bool GetFadeKeep() const;
    // 1 while the fade modifier runs; 0 without a main camera.
    int GetFadeState() const;

    // A cover for the maze exit and the tutorial: locks the user, fades to
    // the colour for the duration.
    void BeginScreenCover(float duration, VColorRef colour);
    void EndScreenCover();
    bool IsScreenCoverActive() const { return m_bScreenCover != 0; }

    // Drops a pending fade callback without running it (a world change that
    // makes it moot).
    void DropFadeCallback();

    void SetPicked(int kind, int id);
    int GetPickedId() const { return m_iPickedId; }
    int GetPickedKind() const { return m_iPickedKind; }

    const LogicTimer& GetFadeTimer() const { return m_FadeTimer; }
    float GetFadeDuration() const { return m_fFadeDuration; }
    bool IsFadeCallbackPending() const { return m_bFadeCallbackPending != 0; }
    bool IsZoneDelayActive() const { return m_bZoneDelay != 0; }
    const hkvVec3& GetZoneDelayPosition() const { return m_vZoneDelayPosition; }
    VObjectPickingTestListener_cl* GetPickingListener() const { return m_pPicking.get(); }
    VGamePlugInListener_cl* GetPlugInListener() const { return m_pPlugInListener.get(); }

protected:
    // The main camera's fade modifier, or null.
    static ScreenFadeInOut* FadeModifier();
    // Runs a stored callback now (a new fade replaces it).
    void _FireStoredCallback();
    void _StoreCallback(FadeCallback callback);
    void _StartTimer(int id, float duration);
    void _GatherPlayersAtMyPlayer();
    void _ClearPick();
    void _PickNpc(class CNpc& npc, float distance);
    void _PickPlayer(CPlayer& player, float distance);
    void _PickShopOrWeapon(CMoverEx& object, float distance);
    // The object under the mouse cursor (the pick ray of the picking
    // listener), or null.
    virtual VTypedObject* TracePickObject();

    std::unique_ptr<VObjectPickingTestListener_cl> m_pPicking;
    std::unique_ptr<VGamePlugInListener_cl> m_pPlugInListener;
    std::unique_ptr<GameScriptHandler> m_pScriptHandler;
    bool m_bScriptHandlerEnabled = false;

    LogicTimer m_FadeTimer;
    float m_fFadeDuration = 0.0f;
    FadeCallback m_fnFadeCallback;
    std::uint8_t m_bFadeCallbackPending = 0;
    std::uint8_t m_bInputLockedByFade = 0;
    std::uint8_t m_bZoneDelay = 0;
    std::uint8_t m_bScreenCover = 0;
    hkvVec3 m_vZoneDelayPosition;

    int m_iPickedId = -1;
    int m_iPickedKind = ePick_None;
    // The object of the last press, compared with the release's object only
    // (never followed: it may be gone by then).
    const VTypedObject* m_pLastPressed = nullptr;
};
