#pragma once
// The quick menu of the head-up display (in-game window 32): the bar of
// buttons that open the main windows and contents, the alarm counts on some
// of them, the key bound to each button, the five web-page buttons, the
// mouse-mode hint and the battle-arena and inventory alarm texts. A button's
// number is, but for the personal room (100), the in-game window index it
// opens, and the content type its alarm count is kept under.
//
// The window lives from the panel's creation to shutdown; its movie comes and
// goes with the in-game panel (Create and Destroy). Clicks are handled in
// QuickMenuDialogActions.cpp.
#include <cstdint>
#include <ctime>
#include <span>
#include <string>

#include "Manager/OptionNeighbours.h"
#include "UI/Framework/InGameWindow_cl.h"

class QuickMenuDialog_cl : public InGameWindow_cl<QuickMenuDialog_cl, 32>, public IOptionQuickMenu {
public:
    // The answer of the room-purchase box 22000: button 0 buys the room
    // (38, 16) with 1 when the gold is at least the row-1 price, else box
    // 22003 is reserved for the next frame; always true.
    static bool OnRoomCreateAnswer(int button);
    static constexpr const char* kClassName = "QuickMenuDialog_cl";
    // The open-condition flags the menu's toggle-UI switch sets and clears.
    static constexpr unsigned kToggleUIFlags = 0x20 | 0x40 | 0x80 | 0x100;
    static constexpr int kCounterCount = 9;
    static constexpr int kKeyTextCount = 19;
    static constexpr int kWebButtonCount = 5;
    // The browser program, the location name the first web button's page
    // carries and the title of its window.
    static constexpr const char* kBrowserProgram = "iexplore.exe";
    static constexpr const char* kWebPageLocation = "Brasswick";
    static constexpr const char* kWebPageWindowTitle = "Brasswick - Internet Explorer";
    // How long Update looks for the first web button's browser window.
    static constexpr float kWebPageWaitSeconds = 10.0f;

    static std::span<const UICallbackEntry> CallbackTable();

    QuickMenuDialog_cl();
    ~QuickMenuDialog_cl() override;

    void OnLoadMovieValue(const char* name) override;
    void Create() override;
    void Destroy() override;
    void Update(float seconds) override;
    void OnLoad() override;
    void UnregisterCallbacks() override;
    // The panel's reset pass when the game server is entered: no web button
    // pressed, no page shown, no wait.
    void ResetContents() override;
    // The server-option hook: options 0, 3, 4, 11 and 13.
    void SetEnableContents(int option, bool enable) override;

    // ---- Counters: content types 0, 3, 8, 23, 28, 34, 38, 59, 95; any
    // other type is ignored.
    void SetAlarmCount(int type, int count);
    void AddAlarmCount(int type);
    void ClearAlarmCount(int type);
    // The kept count of a type; 0 for a type without a counter.
    int GetAlarmCount(int type) const;

    void SetInventoryAlarm(bool show);
    void RefreshInventoryButton();
    bool IsInventoryAlarmPending() const { return m_bInventoryAlarmPending; }
    // Null clears only the kept text.
    void SetBattleArenaAlarm(const wchar_t* text);
    const std::wstring& GetBattleArenaAlarmText() const { return m_strBattleArenaAlarm; }

    void SetQuickMenuTexts();
    void SetQuickMenuKey() override;
    void SetMouseType();

    void ExpandQuickMenu(bool expand);
    void ToggleExpand() { ExpandQuickMenu(!m_bExpanded); }
    void CollapseInGameMode();
    bool IsExpanded() const { return m_bExpanded; }

    void SetQuickMenuToggleUI(bool on);
    bool GetQuickMenuToggleUI() const { return m_bToggleUIState; }
    void RefreshWorldEventButton();
    // The play scene's activation.
    void InitialiseForPlay();
    // The next update sets the menu up again as its movie's first load does
    // (texts, keys, the option and feature buttons, the mouse hint): the
    // server's quick-menu flag changed.
    void MarkForRefresh();
    bool IsRefreshPending() const { return m_bRefreshPending; }
    void SetNetCafeEffectPending() { m_bNetCafeEffectPending = true; }

    // "SetOutMenuVisible"(button, visible); "PopHideBtnIndex"(button) to show,
    // "PushHideBtnIndex"(button) to hide.
    void SetOutMenuVisible(int button, bool visible);
    void SetHideButton(int button, bool show);

    // ---- Clicks (QuickMenuDialogActions.cpp)
    ScaleformListenerResult_t* onClickQuickMenu(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickQuickMenuCashshop(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickWabBtn(VOnExternalInterfaceCall* call);
    // True when an open browser window whose location name equals the title
    // was found and made the active window.
    bool ActivateWebPage(const char* title);
    // The click of a numbered button after the common guards.
    void ClickButton(int button);
    void ClickWebButton(int index);

    bool IsWebPageShown() const { return m_bWebPageShown; }
    int GetWebButtonIndex() const { return m_iWebButtonIndex; }
    bool IsWaitingForWebPage() const { return m_fWebPageWait > 0.0f; }


private:
    ScaleformListenerResult_t* onToggleUIQuickMenu(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickKeyInfoBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverQuickMenu(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutQuickMenu(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickEventBtn(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onEndBattleArenaAlarm(VOnExternalInterfaceCall* call);

    // The counter of a content type, or null.
    int* CounterOf(int type);
    const int* CounterOf(int type) const;
    void ResetMovieCounters();
    // The common guards of the button clicks: true when the click goes on.
    bool PassesClickGuards() const;
    void ClickPersonalRoom();
    void ClickCashShop();
    // Looks for the first web button's browser window (Update); true in the
    // frame it was found or the wait ran out.
    bool UpdateWebPageWait(float seconds);
    // Starts the browser on the address; null when started, else why not.
    const char* StartBrowser(const std::string& address);
    void UpdateRouletteButton();
    // The set-up of the movie's first load (OnLoadMovieValue) and of a refresh.
    void SetUpContents();
    void UpdateRouletteCount();

    bool m_bWebPageShown = false;
    bool m_bMouseModeCache = false;
    // Member order 0, 3, 8, 23, 38, 34, 28, 59, 95.
    int m_aAlarmCount[kCounterCount] = {};
    int m_iWebButtonIndex = -1;
    bool m_bRouletteVisible = false;
    bool m_bExpanded = false;
    bool m_bToggleUIState = true;
    bool m_bNetCafeEffectPending = false;
    bool m_bInventoryAlarmPending = false;
    std::wstring m_strBattleArenaAlarm;
    // Seconds of engine time left to look for the browser window of the
    // first web button (0: not looking).
    float m_fWebPageWait = 0.0f;
    bool m_bRefreshPending = false;
};
