#pragma once
// A world object the player interacts with: made for an interaction box of
// the scene, with its tb_Interaction_Object row. A small animation state
// machine follows the local player's reach and line of sight; the
// interaction manager forwards the interaction events to it.
#include <cstdint>
#include <string>

#include "GameObject/Mover/CMoverEx.h"
#include "GamePlugin/VEventObject.h"

class CMyPlayer;
struct TB_INTERACTION_OBJECT;

class CInteractiveObject : public CMoverEx {
    V_DECLARE_DYNCREATE(CInteractiveObject)

public:
    enum State : int {
        STATE_INACTIVE = 0,
        STATE_SET_UP = 1,
        STATE_IDLE = 2,
        STATE_REACTING = 3,
        STATE_ACTIVE = 4,
        STATE_LEAVING = 5,
        STATE_INTERACTING = 6,
        STATE_LOCKED = 7,
        STATE_ENDING = 8,
    };
    // The row's animation names, by column.
    enum Anim : int {
        ANIM_INITIAL = 32,
        ANIM_IDLE = 33,
        ANIM_REACT = 34,
        ANIM_ACTIVE = 35,
        ANIM_LEAVE = 36,
        ANIM_START = 37,
        ANIM_INTERACTING = 38,
        ANIM_END = 39,
    };
    // The eye-to-target sight line: the target point lies this far above
    // the object's position.
    static constexpr float kSightTargetHeight = 30.0f;
    // The row kind of an object collected by clicking and holding, whose
    // clicks the server runs.
    static constexpr int kKindCollect = 2;

    ~CInteractiveObject() override;

    // Whether the current world is a maze (nearest searches run there).
    static bool IsInMaze();

    void SetInteractionId(std::uint32_t id) { m_dwInteractionId = id; }
    std::uint32_t GetInteractionId() const { return m_dwInteractionId; }
    // Row type (the row's type): 1 only with line of sight, never the nearest.
    int GetRowType() const;
    // The row's interaction range; 0 without a row.
    std::uint32_t GetInteractionRange() const;
    // What a click on the object starts (its row; 0 without one): the kind
    // (the row's type; 2 a collected object whose clicks the server runs), the
    // interaction time in milliseconds (0: no gauge) and the motion byte.
    bool HasEventInfo() const;
    int GetEventKind() const { return GetRowType(); }
    std::uint32_t GetEventTimeMs() const;
    std::uint8_t GetEventMotion() const;
    // The mouse pick offers it: a row, visible, in range of the player.
    bool IsPickable(const CMyPlayer& me) const;
    // The nearest search offers it: visible, a row, row type not 1.
    bool IsOfferedToNearestSearch() const;

    // Set-up on the box: state 1, hidden, the mesh of the box or the row,
    // turned along the box, the initial animation looping. The box belongs
    // to the scene and may go before the object: it is kept by handle, and
    // GetInterActionBox answers null once it has gone.
    void SetInterActionBox(VInterActionBox* box);
    VInterActionBox* GetInterActionBox() const { return m_hBox.Get(); }
    // The per-frame state step and the trace box.
    void UpdateInteraction();
    void BeginInteraction();
    void CancelInteraction();
    void LockInteraction();
    void EndInteraction(bool result);
    // The mover's own interaction end (the object never collects itself).
    using CMoverEx::EndInteraction;
    // Highlight on or off (the screen focusing stays until destruction).
    void SetFocus(bool on);
    // Starts the named animation unless it already plays or the name is
    // shorter than 2 characters.
    void PlayAnimation(const std::wstring& name, bool loops);
    // Line of sight from the local player's eye to 30 above the object.
    bool IsVisibleFromMyPlayer() const;
    // Shows or hides the object and its box; showing a hidden one makes it
    // active with the idle loop, hiding it inactive.
    void SetVisible(bool visible) override;
    // The server's switch of a collectable object: SetVisible by the name
    // the messages use.
    void SetShow(bool show) { SetVisible(show); }

    int GetState() const { return m_iState; }
    float GetDistance() const { return m_fDistance; }
    const std::wstring& GetCurrentAnimation() const { return m_wsCurAnim; }
    bool IsCurrentAnimationLooping() const { return m_bCurAnimLoops; }
    const TB_INTERACTION_OBJECT* GetRow() const { return m_pRow; }

    void InitFunction() override;
    void DeInitFunction() override;

private:
    // The debug line of an interaction event: the box, the state, the animation.
    void _LogInteractionState(const char* step) const;
    const std::wstring& AnimName(Anim anim) const;
    static bool IsSet(const std::wstring& name) { return name.size() >= 2; }
    // The active loop, or the idle one when the row names none.
    const std::wstring& ActiveOrIdle() const;
    bool IsInReach() const;
    bool IsAnimationReady() const;
    void UpdateEnding();
    void UpdateTraceBox();

    std::uint32_t m_dwInteractionId = 0;
    int m_iState = STATE_INACTIVE;
    VEventObjectHandle<VInterActionBox> m_hBox;
    const TB_INTERACTION_OBJECT* m_pRow = nullptr;
    float m_fDistance = 0.0f;
    bool m_bEndResult = false;
    std::wstring m_wsCurAnim;
    bool m_bCurAnimLoops = false;
    float m_fCurAnimStart = 0.0f;
};
