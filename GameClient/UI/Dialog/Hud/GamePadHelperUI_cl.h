#pragma once
// The game pad guide of the head-up display (in-game UI 120): while the
// player works a window with the pad, up to six pad buttons and what they
// do in that window, in the pad's button style. The play scene names the
// window that has the pad's focus every frame; the guide's lines come from
// tb_ControlKeyInfo. The movie is loaded the first time a guide is wanted.
#include <array>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"
#include "UI/Framework/PadFocusWindow.h"

class GamePadHelperUI_cl : public InGameWindow_cl<GamePadHelperUI_cl, 120, QuillmarchUIBase_cl>,
                           public IPadFocusWindow {
public:
    static constexpr const char* kClassName = "GamePadHelperUI_cl";
    static constexpr int kHudPosition = 14;
    static constexpr int kLineCount = 6;
    static std::span<const UICallbackEntry> CallbackTable();

    // The tb_ControlKeyInfo key of a window name (compared ignoring case),
    // -1 for an empty or unknown name.
    static int FindHelperKey(const std::string& name);
    // The pad's button style from its device name: 2 for the "xbox" and
    // "edge" pads, 0 for "vantoro", else 1.
    static int PadStyleOf(const std::string& deviceName);

    // The window with the pad's focus; an empty name or the same name again
    // (ignoring case) changes nothing.
    void SetHelperName(const std::string& name);
    const std::string& GetHelperName() const { return m_strHelperName; }
    void ShowForPanel(const std::string& name) override { SetHelperName(name); }

    void Destroy() override;
    void ProcessToggleReservation() override;
    // The visibility last sent to the movie.
    void SetVisible(bool show) override;
    bool IsVisible() override { return m_bShown; }

    struct Entry {
        int code = -1;
        std::wstring text;
    };
    const std::array<Entry, kLineCount>& GetEntries() const { return m_Entries; }

private:
    void ShowGuide();

    std::string m_strHelperName;
    bool m_bShown = false;
    std::array<Entry, kLineCount> m_Entries{};
};
