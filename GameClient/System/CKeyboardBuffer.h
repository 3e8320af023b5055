#pragma once
// Turns the engine's keyboard and mouse callbacks into unified key events
// (code, state) and hands each accepted one to the client's key dispatcher
// (CGeneral::OnKeyAction).
//
// Unified codes: a keyboard key is the engine key code plus 127 (0 for key 0
// on key down); mouse buttons 0-4 are 100, 102, 101, 106 and 107; the wheel
// is 103 (forward) and 104. States: 0 pressed, 1 released, 2 pressed again
// and 3 released again within kDoubleTime of the previous one.
//
// The buffer keeps the last ten presses in a ring with their down and up
// times (engine time), and two pending inputs that the local player sets,
// reads and clears itself.
#include <cstdint>

#include "Engine/VCallback.h"

class CKeyboardBuffer : public IVisCallbackHandler_cl {
public:
    static constexpr int kRecordCount = 10;
    static constexpr float kDoubleTime = 0.25f;
    static constexpr int kWheelForward = 103;
    static constexpr int kWheelBack = 104;
    static constexpr std::uint32_t kTextFocusFlag = 0x1;

    struct KeyRecord {
        float downTime = -1.0f;
        float upTime = -1.0f;
        std::int32_t key = 0;
        bool operator==(const KeyRecord&) const = default;
    };
    struct PendingSkillInput {
        float firstTime = -1.0f;
        float secondTime = -1.0f;
        std::int32_t key = 0;
        std::int32_t value = 0;
        bool operator==(const PendingSkillInput&) const = default;
    };
    struct PendingActionInput {
        float firstTime = -1.0f;
        float secondTime = -1.0f;
        std::int32_t key = 0;
        bool operator==(const PendingActionInput&) const = default;
    };

    // Registers on the engine's key, mouse-button and window-message
    // callbacks; the destructor deregisters.
    CKeyboardBuffer();
    ~CKeyboardBuffer() override;
    CKeyboardBuffer(const CKeyboardBuffer&) = delete;
    CKeyboardBuffer& operator=(const CKeyboardBuffer&) = delete;

    // Records a press (release 0) or a release (1). A press of a key still
    // held, of code 0, or while loading is dropped (0); otherwise 1.
    int OnKeyEvent(int code, int release);
    // Forgets every press (the pending inputs stay).
    void Clear();
    // The record `n` presses back (0 the newest), n 0..10; an empty record
    // for any other n.
    KeyRecord GetKeyRecord(int n) const;
    bool IsKeyHeld(int code) const;
    // Of two held keys the one pressed later; `a` unless both are held.
    int GetLaterPressed(int a, int b) const;

    void SetPendingSkillInput(int key, int value);
    void ClearPendingSkillInput();
    const PendingSkillInput& GetPendingSkillInput() const { return m_PendingSkill; }
    void SetPendingActionInput(int key);
    void ClearPendingActionInput();
    const PendingActionInput& GetPendingActionInput() const { return m_PendingAction; }

    // The loading scene: forget every press and take none until resumed.
    void ClearForLoading();
    void ResumeAfterLoading();
    bool IsLoadingSuppressed() const { return m_iLoadingSuppress != 0; }

    std::uint32_t GetFlags() const { return m_uFlags; }

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

    // Where accepted events go (CGeneral::OnKeyAction unless replaced).
    using Dispatcher = void (*)(int code, int state);
    static void SetDispatcher(Dispatcher dispatcher);

    static int MouseButtonCode(int button);

private:
    static bool IsHeld(const KeyRecord& record);
    const KeyRecord& At(int offset) const { return m_Records[m_aIndex[m_iHead + offset]]; }
    KeyRecord& At(int offset) { return m_Records[m_aIndex[m_iHead + offset]]; }
    static float Now();
    void Dispatch(int code, int state);
    void SetTextFocus(bool focused);
    void OnKeyReleased(int code);
    void OnKeyPressed(int code);
    void OnMouseReleased(int code);
    void OnMousePressed(int code);

    std::uint32_t m_uFlags = 0;
    KeyRecord m_Records[kRecordCount];
    PendingSkillInput m_PendingSkill;
    PendingActionInput m_PendingAction;
    int m_iHead = 0;
    // i mod 10 for i = 0..19: head + k (k up to 10) needs no modulo.
    int m_aIndex[2 * kRecordCount];
    int m_iLoadingSuppress = 0;
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CKeyboardBuffer* g_pKeyboardBuffer = nullptr;
