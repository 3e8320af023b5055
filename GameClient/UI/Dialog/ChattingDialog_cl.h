#pragma once
// The chat window (in-game window 9). What the UI framework needs of it so
// far: its construction, its load call and the input preparation the UI
// manager runs at start-up.
#include <span>

#include "UI/QuillmarchDialogBase_cl.h"

class ChattingDialog_cl : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ChattingDialog_cl";
    static constexpr int kWindowIndex = 9;

    ChattingDialog_cl();
    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    void Create() override;

    // Prepares the text input; the UI manager runs it once from its Init.
    virtual void PrepareInput() {}
    // Enter in game that no window took: the input line gets the focus.
    virtual void ActivateInput() { ++m_iInputActivations; }
    int GetInputActivationCount() const { return m_iInputActivations; }
    // The IME candidate list shows or hides ("SetIMECandidate").
    void SetIMECandidate(bool show);
    // The input mode on the language button ("SetLanguageBtnText"): 0 none,
    // 1 Korean, 2 Japanese, 3 Chinese.
    void SetIMEMode(int mode);
    int GetIMEMode() const { return m_iIMEMode; }

private:
    int m_iInputActivations = 0;
    int m_iIMEMode = 0;
};
