#pragma once
// The in-game root panel: its movie is the game container, and every in-game
// window (indexes 0-105) and HUD part (106-132) is a child of it, kept under
// its fixed index from start-up to shutdown (UI/InGame/InGameWindowCatalogue.h). It
// loads a window's movie files into the container on demand, toggles windows
// under the open rules, keeps the open-window stack and the cursor mode, and
// every frame runs the deferred movie calls before its windows.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "UI/InGame/InGameTimerList.h"
#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"

class QuillmarchDialogBase_cl;
class VUserInterfaceUpdater;
class VUserInterfaceMovie;
struct HiddenQuestGuide;
struct FeralogueEntry;
struct BoosterState;
struct TB_MAZE_INFO;
class CNpc;
namespace Scaleform::GFx {
class Value;
}

// The global cursor mode: 0 UI cursor, 1 game (hidden, centred cursor).
inline int g_iCursorMode = 0;
// Set outside the panel; at 2 the local player is held (its frame update
// stops early and the UI handler ignores key releases).
inline int g_nPlayerHoldState = 0;

// The repackaged-costume test: the tb_RepackageCostume row of the package
// lists the item among its 13 item places (0 is never listed).
bool IsRepackagedCostume(int packageId, int itemId);

// Item bag types (the bag a window shows).
enum eINVEN_TYPE : int {
    E_INVEN_TYPE_SHAPE_EQUIP = 0,
    E_INVEN_TYPE_ABILITY_EQUIP = 1,
    E_INVEN_TYPE_COMMON = 2,
    E_INVEN_TYPE_SHAPE_EQUIP2 = 3,
    E_INVEN_TYPE_COSTUME = 4,
    E_INVEN_TYPE_COMMON_STORAGE = 5,
    E_INVEN_TYPE_COSTUME_STORAGE = 6,
    E_INVEN_TYPE_REPURCHASE_LIST = 10,
    E_INVEN_TYPE_CUBE = 11,
    E_INVEN_TYPE_APPEARANCE = 12,
    E_INVEN_TYPE_CASH = 13,
    E_INVEN_TYPE_CASH_STORAGE = 14,
    E_INVEN_TYPE_LEAGUE = 15,
    E_INVEN_TYPE_COMMON_STORAGE2 = 16,
    E_INVEN_TYPE_COSTUME_STORAGE2 = 17,
    E_INVEN_TYPE_CASH_STORAGE2 = 18,
    E_INVEN_TYPE_MAX = 19,
    // Item sources of other windows (no item store of their own).
    E_INVE_TYPE_POST = 100,
    E_INVE_TYPE_EXCHANGE_SELL = 102,
    E_INVE_TYPE_HELPER_EQUIP = 105,
};

class VUserInterfaceItem;
class ShopDialog_cl;
class VUserInterfaceSkill;
class VUserInterfaceCard;
class VUserInterfaceSocial;
class VUserInterfaceCubeEquip;
struct TB_ITEM_CLASSIFY;
class InGamePanel_cl : public QuillmarchPanelBase_cl {
public:
    static constexpr const char* kClassName = "InGamePanel_cl";
    static constexpr const char* kMovieBaseName = "GameContainer";
    static constexpr int kDialogCount = kInGameDialogCount;
    static constexpr int kHudCount = kInGameUICount - kInGameDialogCount;
    static constexpr int kUICount = kInGameUICount;
    static constexpr int kHeadUpDisplayIndex = InGameWindowIndex::kHeadUpDisplay;
    static constexpr int kViewScaleMode = 1;
    static constexpr int kLayer = 1;
    // "UIScaleValue" bounds, percent.
    static constexpr int kMinUIScale = 30;
    static constexpr int kMaxUIScale = 220;

    explicit InGamePanel_cl(const char* movieFileName);
    ~InGamePanel_cl() override;

    const char* GetClassName() const override { return kClassName; }
    static std::span<const UICallbackEntry> CallbackTable();
    std::span<const UICallbackEntry> GetCallbackTable() const override { return CallbackTable(); }
    // Builds every window and HUD part of the set, adds them as children
    // (the windows in index order, then the HUD parts) and registers the
    // panel on the scene-unload and video callbacks.
    void Create() override;
    // Destroys and drops every window and HUD part; lookups of windows
    // answer null afterwards.
    void Destroy() override;
    // Passed on to the head-up display (106).
    void OnLoadMovieValue(const char* name) override;
    // The children's load, then the scale mode and scale value on the root.
    void OnLoad() override;
    // The game group's "UIScalePer" (within the bounds) as the root's
    // "UIScaleValue".
    void ApplyUIScale();
    // Takes the panel's names out of the callback registry, then each
    // child's; the loaded bits are OnUnload's.
    void UnregisterCallbacks() override;
    void UpdatePanel() override { OnFrame(); }
    // The per-frame update: the input-method switch, the deferred movie
    // calls, every window and HUD part, the raid-notice countdown.
    void OnFrame();
    // Another panel becomes current: kept loaded for the loading panel,
    // unloaded for any other.
    void Hide() override;
    void Show() override;
    // The scene unload (the talk, dungeon and raid entries close, the
    // windows that need the cursor go) and a video that hides the UI while
    // it plays; only while the in-game or the loading panel is current.
    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;

private:
    void _OnSceneUnload();
    void _OnScreenVideo(int kind, bool hidesUI);

public:

    // Puts a window (0-105, a dialog) or HUD part (106-132) under its index
    // and adds it as a child, in place of the one there before; false for a
    // bad index or a window index given something that is no dialog.
    bool SetInGameUI(int index, QuillmarchUIBase_cl* ui);
    // Takes the window or HUD part of an index out of the set (destroyed and
    // released; lookups of the index answer null until SetInGameUI puts one
    // back); false for a bad index or an empty one.
    bool RemoveInGameUI(int index);
    // The UI object of an index, or null (windows read as null once the
    // panel is destroyed).
    QuillmarchUIBase_cl* GetDialog(int index) const;
    template <class T>
    T* GetDialogAs(int index) const {
        return dynamic_cast<T*>(GetDialog(index));
    }
    // Shows or hides the UI of an index (a window is opened or closed with it).
    void SetVisibleDialog(int index, bool visible);
    // The window that owns the items of a store type (ItemStoreRouting), or
    // null.
    QuillmarchDialogBase_cl* SearchDialog(int bagType) const;

    // Opens or closes the window of an index under the open rules. A window
    // whose movie is not loaded yet is loaded when it loads on demand, and a
    // reserved toggle opens it once loaded (the call answers false).
    bool Toggle(int index, void* argument) { return _Toggle(index, argument, nullptr); }
    // The toggle scripts make with an NPC: a reserved toggle keeps the NPC's
    // object id, not the pointer.
    bool ToggleForNpc(int index, CNpc* npc) { return _Toggle(index, npc, npc); }
    // Registers the callbacks of the UI, asks the container to load each of
    // its movie files ("UILoad"; on `movie` when given, else on the root),
    // then runs its load and create; false for a missing or loaded UI.
    bool LoadDialogSubMovies(int index, const Scaleform::GFx::Value* movie = nullptr);
    bool LoadDialogUI(int hudPosition, const Scaleform::GFx::Value* movie = nullptr);
    // Loads, on `movie` when given, every HUD part and then every window not
    // loaded yet whose load-occasion bits share a bit with `mask` (every one
    // in the load-all mode).
    void PreloadUIs(unsigned mask, const Scaleform::GFx::Value* movie = nullptr);
    // The container's load call: its set-up, the windows loaded with it, then
    // the container bound as the panel's root value.
    ScaleformListenerResult_t* onLoadGameContainer(VOnExternalInterfaceCall* call);
    // Hands the client's number-format text (empty: nothing sets it) and 0
    // to the container ("SetNumberFormat").
    void SetNumberFormat(Scaleform::GFx::Value& container);
    // Closes and unloads a window's movie files and forgets its values and
    // callback names.
    void UnloadDialogUI(QuillmarchUIBase_cl* ui);
    // Shutdown: closes every open window.
    void CloseAllWindows();
    bool HasOpenDialogWithFlags(unsigned dialogFlags) const;
    // The chat window keeps its position (shutdown).
    void SaveChatWindowPosition();

    // Switches to UI cursor mode (true) or game mode (false); with
    // closeWindows the open cursor windows that do not keep through a mode
    // switch are closed.
    void SetCursorMode(bool uiMode, bool closeWindows = false);
    bool IsUIMode() const { return m_bUIMode; }
    bool IsGameMode() const { return !m_bUIMode; }
    // Pad navigation runs: a pad is in use (the control option UseGamePad
    // holds 0) and the panel is in UI cursor mode.
    bool IsPadNavigationOn() const;
    // Stores the lock, gives it to the local player and lets the minimap
    // redraw its channel button.
    void SetCursorModeLock(bool lock);
    // The window whose title grip the player drags (-1 none).
    void SetGripDragIndex(int index) { m_iGripDragIndex = index; }
    int GetGripDragIndex() const { return m_iGripDragIndex; }
    // Escape, Enter and the two further keys, first taker wins
    // (InGamePanelKeys.cpp); true when the key was used.
    bool HandleEscape();
    bool CloseTopPopup();
    bool HandleEnter();
    void CloseTopStackWindow();
    void CloseAllStackWindows();
    // Leaves every item cursor mode (InGamePanelCursorActions.cpp).
    void CancelCursorAction();
    // The item right-click menu of the icon manager.
    void SetRightMenuOpen(bool open) { m_bRightMenuOpen = open; }
    bool IsRightMenuOpen() const { return m_bRightMenuOpen; }
    void CloseRightMenu();
    // Where the right-click menu stands (stage units); "RightMenuClose"
    // puts it back to (0, 0) with the open flag.
    void SetRightMenuPosition(float x, float y) {
        m_fRightMenuX = x;
        m_fRightMenuY = y;
    }
    // The position, each coordinate truncated toward zero.
    void GetRightMenuPosition(int& x, int& y) const;
    bool IsCursorModeLocked() const { return m_bCursorModeLock; }
    // While the panel withholds its windows (they read as null).
    bool AreDialogsSuppressed() const { return m_bDialogsSuppressed; }
    // The game window lost the focus.
    void SetFocusOut();

    // The open windows the Escape key closes, most recent last.
    const std::deque<QuillmarchDialogBase_cl*>& GetOpenStack() const { return m_OpenStack; }
    void RemoveFromStack(QuillmarchDialogBase_cl* dialog);

    // Raid notices: one countdown for both (seconds); expiry removes both.
    void SetRaidNoticeTime(float seconds) { m_fRaidNoticeTime = seconds; }
    float GetRaidNoticeTime() const { return m_fRaidNoticeTime; }
    void DeleteCasualraidNotics();
    // The zone-name banner ("SetZoneNameNotics"(text) on the root; the
    // movie lays it out and queues it): the text of a text id (none: nothing),
    // or a text as it stands.
    void ShowZoneName(int textId);
    void SetZoneNameNotics(const std::wstring& text);
    void DeleteRaidBossNotice();

    // Keys offered to the visible HUD parts, then the visible windows; true
    // at the first that takes it. Enter not taken activates the chat
    // window's input line.
    bool ProcessEnterKey() { return HandleEnter(); }
    bool ProcessSpaceKey();

    // The personal room's parts of the panel (InGamePanelMyRoom.cpp):
    // "ShowMyRoomHudUI"(kind, hide) and "SetMyroomArrangeVisible"(shown) on
    // the root, the room-edit layout ("SetMyroomEditLayout"), and the shop
    // and trade windows closed when the room is left.
    void ShowMyRoomHudUI(int kind, bool hide);
    void SetMyroomArrangeVisible(bool shown);
    // "SetMyroomArrangePosition"(x', y') with the screen position converted
    // to the stage.
    void SetMyroomArrangePosition(int x, int y);
    // The room's edit mode on the HUD: "ShowMyRoomHudUI"(kind, not hide),
    // then the windows (but the cube inventory) that hide with the HUD close
    // (hide) or those that show with it open again.
    void SetMyRoomHudMode(int kind, bool hide);
    // Screen pixels to the movie's stage: x' = trunc(x * W / Vw - (W - 1920)
    // / 2), likewise y with 1080; a zero video size leaves the position as
    // it is. The panel's form reads the UI manager's stage size and the
    // video mode.
    static void ScreenToStage(int x, int y, int stageWidth, int stageHeight, int videoWidth, int videoHeight,
                              int& outX, int& outY);
    static void ScreenToStage(int x, int y, int& outX, int& outY);
    void SetRoomEditLayout(bool editing);
    // Room leave, world entry, lobby return: the market, premium shop,
    // equipment, a busy trade (cancelled, its boxes removed) and four more
    // windows close; true when one was closed.
    bool CloseShopAndTradeDialogs();
    // A title was acquired: its tb_Title_String text as a general message
    // alarm of type 11 (with or without the movie), then
    // "SetTitleSignal"(the title list's name of it or "", text 2005) on the
    // root. Nothing for a null row.
    void SetTitleSignal(const struct TB_TITLE_INFO* row);
    bool ProcessTabKey();
    // Shift and left Ctrl as the movie's slots read them.
    void SetSlotShiftDown(bool down);
    void SetLeftCtrlDown(bool down);
    // "ClearCacheIconData"() on the container (a display object): a new character's icons.
    void ClearCacheIconData();

    // Script timers (UI/InGame/InGameTimerList.h); the pass runs at the end of
    // OnFrame with the engine timer's step, and Show and Destroy clear them.
    InGameTimerList::Handle AddTimer(int id, float seconds) { return m_Timers.AddTimer(id, seconds); }
    InGameTimerList::Handle AddTimerEx(const char* name, float seconds) { return m_Timers.AddTimerEx(name, seconds); }
    void RemoveTimer(int id) { m_Timers.RemoveTimer(id); }
    void ClearAllTimers() { m_Timers.ClearAllTimers(); }
    void UpdateTimers(float dt) { m_Timers.UpdateTimers(dt); }
    InGameTimerList& GetTimers() { return m_Timers; }

    // The login result's mark that the tutorial's end button is offered.
    void SetTutorialEndButtonMark(bool on) { m_bTutorialEndButtonMark = on; }
    bool GetTutorialEndButtonMark() const { return m_bTutorialEndButtonMark; }
    // "ShowTutorialEndButton"(show, text 25000) on the container; the check
    // shows it as the mark says.
    void ShowTutorialEndButton(bool show);
    void CheckShowTutorialEndButton() { ShowTutorialEndButton(m_bTutorialEndButtonMark); }

    // ---- Cutscene skip, wait and subtitle messages (InGamePanelSkipMessages.cpp)
    // "ShowSkipMessage"(show) on the container (a display object).
    void ShowSkipMessage(bool show);
    // "SetSkipMessage"(text, value, and a third place left unset).
    void SetSkipMessage(const wchar_t* text, int value);
    // Marks the wait message shown and, unless a cutscene plays,
    // "StartWaitMessage"(title, text); nothing without a display object.
    void StartWaitMessage(const wchar_t* title, const wchar_t* text);
    void EndWaitMessage();  // "EndWaitMessage"(), the mark cleared (display object)
    bool IsWaitMessageActive() const { return m_iWaitMessageActive != 0; }
    // "DeleteSubtitle"(); nothing without a display object.
    void DeleteSubtitle();
    // The small info movie: the file (in the system code page) played once
    // as the bitmap "movie_info" at 400 x 300 on a video widget the panel
    // makes on first use, then shown; nothing for a null path or "0".
    void ShowInfoMovie(const wchar_t* path);
    // Marks the info movie stopped and hides it (the widget stays).
    void CloseInfoMovie();
    // "SetVisibleInfoMov"(visible); nothing without a display object.
    void SetVisibleInfoMov(bool visible);
    bool IsInfoMoviePlaying() const { return m_bInfoMoviePlaying; }
    const VUserInterfaceMovie* GetInfoMoviePlayer() const { return m_pInfoMovie.get(); }
    // A subtitle for `seconds`: "SetSubtitle"(text, seconds, id); nothing
    // for 0 seconds or less, id -1 or without a display object.
    void SetSubtitle(int id, const std::wstring& text, float seconds);
    void SetJackPotInfo(int kind, int value);  // "SetJackPotInfo"(kind 0 gold/1 ether, value)
    void SetEtherInfo(std::uint32_t sum, int x, int y);  // "SetEtherInfo"(sum, x, y)
    // The monster auto-target mark over a mover: "SetMonsterAutoTargeting" /
    // "RemoveMonsterAutoTargeting"(id, x', y') on the root, the screen
    // position converted to the stage.
    void SetMonsterAutoTargeting(std::uint32_t id, int x, int y);
    void RemoveMonsterAutoTargeting(std::uint32_t id, int x, int y);
    // The fashion-point gauge ("SetFPGage"(value, 200, flag, 400, bonus, 200,
    // text)) and its tooltip ("SetFPToolTip"); only on a display object.
    void SetFPGage(int value, int bonus, bool flag, const wchar_t* text);
    void SetFPToolTip(const wchar_t* title, const wchar_t* text);
    // The HUD shown or hidden: the target frame (window 128), "ShowHudUI"(show)
    // on the container and the head-up display's own movie value.
    void ShowHudUI(bool show);
    // The light hiding of a dungeon screen: the HUD (kept hidden while the
    // NPC conversation is open or a cutscene plays), the message alarms, the
    // hidden-quest effect, the bar's hot keys and the tutorial's end button;
    // no window is closed or opened.
    void SetHudHidden(bool hide);
    // A copy of the quest manager's hidden-quest record; a running hidden
    // quest (a record with its row) shows its effect clip again after a
    // hiding.
    void CopyQuestEffectState(HiddenQuestGuide& out) const;
    bool IsHudShown() const { return m_bHudShown; }
    // A cutscene or video hides the HUD (shown again unless the NPC
    // conversation is open), the skip hint, the windows that hide for it and
    // a running wait message; the end reopens the windows that come back
    // after it and starts the wait message again.
    void SetUIHiddenForCutscene(bool hide);
    // "SetWaitMessageVisible"(visible) on the container.
    void SetWaitMessageVisible(bool visible);
    // Toggles every window with the attribute that is not yet open (open) or
    // closed (!open), in window order, but the skipped one.
    void ToggleDialogsWithAttribute(unsigned attribute, bool open, int skipIndex = -1);
    // Quest alarms (InGamePanelQuestAlarms.cpp): the main and a sub alarm
    // line ("SetQuestMainAlram", "SetQuestSubAlram" on the panel's movie).
    void SetQuestMainAlram(const std::wstring& text);
    void SetQuestSubAlram(const std::wstring& text);
    // The hidden-quest guide: "OpenHiddenQuestAlram"(text 49917) on
    // "HiddenQuestMainEffect", then the quest alarm window shows it (an update
    // again); hiding closes it there. Shown from the opening to the hiding.
    void OpenHiddenQuestAlram(const HiddenQuestGuide& guide);
    void UpdateHiddenQuestAlram(const HiddenQuestGuide& guide);
    void HideHiddenQuestAlram(bool flag);
    bool IsHiddenQuestEffectShown() const { return m_bHiddenQuestEffectShown; }
    // "ShowGetFeralogueSignal"(the entry's name or "", step count (at most
    // 5), the steps' icon files, their done flags, finished, text 49110
    // (49111 when `alternate`), `showFlag` as 1/0); "HideGetFeralogueSignal".
    void ShowGetFeralogueSignal(const FeralogueEntry& entry, bool showFlag, bool alternate);
    void HideGetFeralogueSignal() { InvokeRoot("HideGetFeralogueSignal"); }
    // "ShowGetPhotoSignal"(image path, name, caption, portrait frame).
    void ShowGetPhotoSignal(const std::wstring& path, const std::wstring& name, const std::wstring& caption,
                            int frame);
    // The text of a UI text id as a system line of the chat window.
    void AddChatSystemText(std::uint32_t textId);
    // The PvP room's entry countdown ("SetBattleRoomEnterCountDown"(seconds)
    // on the panel's movie); the last value is kept.
    void SetBattleRoomEnterCountDown(int seconds);
    // The container's mode layouts ("SetRoguelikeHUD"/"SetBattleRoomHUD"(on)).
    void SetRoguelikeHUD(bool on) { InvokeRoot("SetRoguelikeHUD", {on}); }
    void SetBattleRoomHUD(bool on) { InvokeRoot("SetBattleRoomHUD", {on}); }
    // The monster name and HP-bar options ("MonsterName Show"/"MonsterHP
    // Show" 0 shows) to the head-up display; with the root value bound.
    void UpdateMonsterNameShow();
    void UpdateMonsterHpShow();
    int GetBattleRoomEnterCountDown() const { return m_iBattleRoomEnterCountDown; }

    bool IsIMEInUse() const { return m_bIMEInUse; }
    VUserInterfaceUpdater* GetUpdater() const { return m_pUpdater.get(); }

    // ---- The context menu over another player (InGamePanelPlayerMenu.cpp)
    // Opens the menu of the player with that object id (entries by the
    // community, party, force, league and room state); false under the cursor
    // lock, for the own id, with the arena's match made (box 29114) or when
    // the menu does not open.
    bool OpenPlayerContextMenu(int targetId);
    static bool IsPlayerHeld();

    // ---- Cursor mode as the quick menu switches it
    // True switches to cursor (UI) mode; false toggles between the modes.
    // Arriving in game mode collapses the quick menu.
    void ToggleCursorMode(bool toCursorMode);
    // Some window (0-105) is open with the need-cursor attribute bit (1).
    bool IsAnyFlaggedDialogVisible() const;
    // ---- Notices (InGamePanelNotices.cpp)
    // A server notice of a kind with its text and title (the notice message
    // gives its six-digit colour as the title): a chat line of type kind + 10
    // on the system channel from the title, the ";" separators removed; then
    // the banner ("SetNotics"(title, line...)): kinds 1 and 2 show each
    // non-empty ";"-separated part as a line, other kinds the ";"-free text.
    void ShowServerNotice(int kind, const std::wstring& text, const std::wstring& title);

    // ---- Level and echelon notices (InGamePanelGrowth.cpp)
    // The level-up notice: "SetLevel"(level) on the container.
    void SetLevel(int level);
    // The echelon change: "ShowEchelonUp"(old icon, new icon, the old
    // echelon's two texts, the new echelon's two texts) on the container.
    void ShowEchelonUp(const std::wstring& oldIcon, const std::wstring& newIcon, const std::wstring& oldTitle,
                       const std::wstring& oldText, const std::wstring& newTitle, const std::wstring& newText);

    // ---- Growth notices (InGamePanelGrowth.cpp)
    // The own class's skill lists of the growth notices, taken from the skill
    // table in key order once the own skill list is stored: the grade-up
    // list (rows of a grade), the desire-up list (the first type-one row of
    // each skill group).
    void RebuildGradeUpSkills();
    void RebuildDesireUpSkills();
    const std::vector<std::uint32_t>& GetGradeUpSkills() const { return m_GradeUpSkills; }
    const std::vector<std::uint32_t>& GetDesireUpSkills() const { return m_DesireUpSkills; }
    // The desire-up notice: "SetDesireUp"(text 5054, text 5091, the icons
    // and names of at most six skills of the desire-up list).
    void SetDesireUp();
    // The grade-up notice: "SetGradeUp"(text 5060 + the own class, or 5061
    // without a player; text 5090; at most six skills of the grade-up list
    // whose grade is the given one).
    void SetGradeUp(int grade);

private:
    QuillmarchDialogBase_cl* m_apDialog[kDialogCount] = {};
    QuillmarchUIBase_cl* m_apHUD[kHudCount] = {};
    // Offers a key through `take` to the visible HUD parts, then the
    // visible windows.
    bool _OfferKey(bool (QuillmarchUIBase_cl::*take)());
    bool _Toggle(int index, void* argument, CNpc* npc);
    // Destroys and drops the UI under an index (false when there is none).
    bool _DropInGameUI(int index);
    bool _LoadUI(QuillmarchUIBase_cl* ui, const Scaleform::GFx::Value* movie);
    QuillmarchUIBase_cl* _Construct(const InGameUIRow& row);
    void _UpdateIME();

    bool m_bDialogsSuppressed = false;
    bool m_bHiddenQuestEffectShown = false;
    bool m_bUIMode = true;
    bool m_bCursorModeLock = false;
    int m_iGripDragIndex = -1;
    bool m_bRightMenuOpen = false;
    float m_fRightMenuX = 0.0f;
    float m_fRightMenuY = 0.0f;
    // The refusals of game mode, in their order.
    bool _RefusesGameMode() const;
    QuillmarchDialogBase_cl* _IconWindowForGrip() const;
    int m_iBattleRoomEnterCountDown = 0;
    bool m_bIMEInUse = false;
    bool m_bTutorialEndButtonMark = false;
    bool m_bHudShown = true;
    int m_iWaitMessageActive = 0;
    float m_fRaidNoticeTime = 0.0f;
    // Remembered item positions of the disassembly, repair and current tool.
    unsigned m_uDisassembleToolPos = 0;
    unsigned m_uRepairToolPos = 0;
    unsigned m_uCursorToolPos = 0;
    std::deque<QuillmarchDialogBase_cl*> m_OpenStack;
    std::vector<std::array<int, 3>> m_SlotIconEffects;
    std::unique_ptr<VUserInterfaceUpdater> m_pUpdater;
    std::unique_ptr<VUserInterfaceMovie> m_pInfoMovie;
    bool m_bInfoMoviePlaying = false;
    InGameTimerList m_Timers;
    // ---- The item being applied and slot icon effects (item handlers)
public:
    // The position of the item being applied to another (a repair kit):
    // the store type in the low 16 bits, the slot in the high 16 bits.
    unsigned GetCursorToolPos() const { return m_uCursorToolPos; }
    // The disassembly and repair tools last double-clicked (same form).
    unsigned GetDisassembleToolPos() const { return m_uDisassembleToolPos; }
    unsigned GetRepairToolPos() const { return m_uRepairToolPos; }
    void SetCursorToolPos(int type, int slot) {
        m_uCursorToolPos = (static_cast<unsigned>(type) & 0xFFFFu) | (static_cast<unsigned>(slot & 0xFFFF) << 16);
    }
    static int CursorToolType(unsigned pos) { return static_cast<int>(pos & 0xFFFFu); }
    static int CursorToolSlot(unsigned pos) { return static_cast<std::int16_t>(pos >> 16); }
    // Plays an effect on a slot icon of the icon manager
    // ("SetSlotIconEffect"(kind, icon, effect)); kept in order.
    void SetSlotIconEffect(int kind, int iconIndex, int effect);
    const std::vector<std::array<int, 3>>& GetSlotIconEffects() const { return m_SlotIconEffects; }

private:
    // One growth notice: `function`(title, text, the icon and name objects
    // of at most six listed skills; of the grade unless it is negative).
    void _ShowGrowthNotice(const char* function, const std::wstring& title, const std::wstring& text,
                           const std::vector<std::uint32_t>& skills, int grade);
    std::vector<std::uint32_t> m_GradeUpSkills;
    std::vector<std::uint32_t> m_DesireUpSkills;

    // ---- The share-point notice (item use)
public:
    // Set while the share-point notice applies to the current map.
    bool IsSharePointShown() const { return m_bSharePointShown; }
    void SetSharePointShown(bool shown) { m_bSharePointShown = shown; }
    // The maze retry button and its entry-limit text (InGamePanelRetryButton.cpp).
    // Nothing outside a retry maze or the running play scene. (shown, state,
    // enabled) comes from the party, the force or the player alone; the movie
    // hears it only when changed or forced (unchanged: no allocation, no call).
    void UpdateSharePointNotice(bool force);
    // Calls received (forced or not).
    int GetSharePointNoticeUpdates() const { return m_iSharePointNoticeUpdates; }
    struct MazeRetryState {
        bool shown = false;
        int state = -1;
        bool enabled = false;
        bool operator==(const MazeRetryState&) const = default;
    };
    const MazeRetryState& GetMazeRetryState() const { return m_MazeRetry; }
    // "ShowMazeRetryBtn"(shown, state, enabled, text) on the root.
    void ShowMazeRetryBtn(bool shown, int state, bool enabled, const std::wstring& text);
    // "ActionMazeRetry"() on the root (the retry key).
    void ActionMazeRetry();
    // Hides the button and forgets its state, so the next update tells the
    // movie again (the play scene's activation and deactivation).
    void HideMazeRetryBtn();
    // The raid notices' shared countdown for one frame: at its end both
    // notices go.
    void UpdateRaidNoticeTime(float seconds);

private:
    MazeRetryState _ComputeMazeRetryState() const;
    std::wstring _MazeRetryText(const TB_MAZE_INFO& maze) const;
    bool m_bSharePointShown = false;
    int m_iSharePointNoticeUpdates = 0;
    MazeRetryState m_MazeRetry;

public:
    // ---- Trade (InGamePanelTrade.cpp)
    // What a click on an inventory item does (9 while a trade runs or the
    // mail-writing window is open).
    static constexpr int kItemActionTrade = 9;
    void SetItemActionMode(int mode) { m_iItemActionMode = mode; }
    int GetItemActionMode() const { return m_iItemActionMode; }
    // The mode's second argument: the package a costume repackaging makes
    // while its costumes are picked in the inventory (0 otherwise). The
    // package cursor's slot rule lists the costumes by it.
    void SetRepackageId(int id) { m_iRepackageId = id; }
    int GetRepackageId() const { return m_iRepackageId; }
    // The trade gate: a window or message box is open during which trade
    // requests are declined as busy, or the battle arena takes part.
    bool OpenTradeRequestBox() const;

private:
    int m_iItemActionMode = 0;
    int m_iRepackageId = 0;

public:
    // ---- A window covering the HUD (the large help pop-up, the NPC
    // conversation)
    // A full-screen window covers the screen (hide) or goes: the HUD (kept
    // hidden while a cutscene plays), the windows that hide or show with it,
    // the message alarms, the hidden-quest main effect ("SetVisible" on
    // "HiddenQuestMainEffect", shown again while its quest runs), the bar's
    // hot keys and the tutorial's end button.
    void SetHiddenQuestMainEffect(bool hide);
    bool IsHiddenForFullScreen() const { return m_bHiddenForFullScreen; }

private:
    void _HideHudPieces();
    // What comes back after each hiding; `fullScreen` adds the full-screen
    // window's end steps (the arena matching window, the room's HUD).
    void _ShowHudPieces(bool fullScreen);
    bool m_bHiddenForFullScreen = false;
    // ---- The maze notices (InGamePanelMazeNotices.cpp), one root call each
public:
    // "SetNotics"(title, line...): the notice list with a title.
    void SetNotics(const std::wstring& title, const std::vector<std::wstring>& lines);
    // "SetTutorialNotics"(text).
    void SetTutorialNotics(const std::wstring& text);
    // "DeleteTutorialNotics".
    void DeleteTutorialNotics();
    // "SetCasualraidNotics"(text), then the raid notice countdown runs for
    // `seconds`; nothing at all without the root value.
    void SetCasualraidNotics(const std::wstring& text, float seconds);
    // "SetRaidBossNotice"(icon, boss name, text, value), then the countdown
    // runs for `seconds`. The icon ("<icon name>.png") and the name come
    // from the tb_Monster row of `monsterId` and its script row, only when
    // `noBoss` is 0 and the id above 0 (else both empty); nothing at all
    // without the root value.
    void SetRaidBossNotice(const std::wstring& text, float seconds, int noBoss, int monsterId, int value);
    // The help text of an id as a notice ("SetNotics"("", text)); nothing
    // for a missing text.
    void ShowHelpText(int textId);
    // "SetWarlordEndNotics"(text, n).
    void SetWarlordEndNotics(const std::wstring& text, int n);
    // "SetUnityStartNotics"(n).
    void SetUnityStartNotics(int n);
    // "SetUnityPointNotics"(first, second).
    void SetUnityPointNotics(const std::wstring& first, const std::wstring& second);
    // "SetUpdateUnityPoint"(a, b).
    void SetUpdateUnityPoint(int a, int b);
    // "DeleteUnityPointNotics"().
    void DeleteUnityPointNotics();
    // "SetRoguelikeNoticeMessage"(kind as an integer, text).
    void SetRoguelikeNoticeMessage(int kind, const std::wstring& text);
    // ---- The slot right-click menu
public:
    // Set by a window when it opens the icon manager's right-click menu
    // (the one flag that Escape and "RightMenuClose" clear).
    void SetRightMenuOpened(bool opened) { m_bRightMenuOpen = opened; }
    // "SetMazeHitDisable"(disable) on the container: the maze entrance's hit
    // areas while a party matching pop-up is shown.
    void SetMazeHitDisable(bool disable) { InvokeRoot("SetMazeHitDisable", {disable}); }
    bool IsRightMenuOpened() const { return m_bRightMenuOpen; }

    // ---- The reset pass
public:
    // Every window and HUD part runs its per-class reset hook
    // (ResetContents); on the game server's entry answer.
    void ResetDialogContents();

    // ---- The notice pop-up (InGamePanelNoticePopup.cpp; the notice
    // pop-up manager fills and shows it)
public:
    // "AddPopupNotice"(title text, image path).
    void AddPopupNotice(const std::wstring& title, const std::wstring& image);
    // "SetPopupNoticeVisible"(visible).
    void SetPopupNoticeVisible(bool visible);
    bool IsPopupNoticeVisible() const { return m_bPopupNoticeVisible; }
    int GetPopupNoticeCount() const { return m_iPopupNoticeCount; }

private:
    bool m_bPopupNoticeVisible = false;
    int m_iPopupNoticeCount = 0;

    // ---- Slot events of the icon protocol (InGamePanelIcons.cpp). A
    // window index from the movie outside 0 to 105 (negative ones too) is
    // logged and refused.
public:
    // The window's item slot: its movie-numbered slot (byMovieIndex) or its
    // own index; null for a refused index, a missing window or no widget.
    VUserInterfaceItem* GetSlotItem(int uiIndex, int slot, bool byMovieIndex) const;
    ScaleformListenerResult_t* RClickIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickInGameNoticeLink(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onDoubleClick(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOverSlot(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onOutSlot(VOnExternalInterfaceCall* call);
    // A shift-click on an item of the inventory, the equipment or the bank
    // links the item: into the megaphone's message while that window is
    // open, else into the chat input; the chat window's link cache keeps it
    // either way.
    ScaleformListenerResult_t* onSlotShiftClick(VOnExternalInterfaceCall* call);
    // The last right-clicked slot (window index, slot), -1 before one.
    int GetRightClickedWindow() const { return m_iRightClickedWindow; }
    int GetRightClickedSlot() const { return m_iRightClickedSlot; }

private:
    int m_iRightClickedWindow = -1;
    int m_iRightClickedSlot = -1;

    // ---- The divide box and the shop quantity box (InGamePanelBoxes.cpp)
public:
    // A text of the divide box: the text row, at most 79 characters.
    static std::wstring DivideBoxText(std::uint32_t textId);
    void OpenDivideBox(int kind, int slot, std::int64_t count, int titleTextId, int bodyTextId, bool dragIcon);
    void RemoveDivideBox();
    // Enter on the open divide box: its OK button ("DispatchOkEvent").
    bool ConfirmDivideBox();
    bool IsDivideBoxOpen() const { return m_bDivideBoxOpen; }
    // Where the divide box stands, each coordinate truncated toward zero.
    void GetDivideBoxPosition(int& x, int& y) const;
    int GetDivideKind() const { return m_iDivideKind; }
    ScaleformListenerResult_t* OnDivideDlgCall(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* DivideBoxPoint(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onDivideBoxRemove(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDivideBoxDragIconOK(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickDivideBoxOK(VOnExternalInterfaceCall* call);
    // The NPC shop's quantity box: type 1 buy, 2 sell.
    void OpenShopTradeBox(int type, int itemId, int a, int count, int b, int itemKind, bool fixedCount, bool c, int d,
                          const wchar_t* text);
    void SetTradeBoxText(const std::wstring (&texts)[7]);
    // "OpenTradeMessageBox" with its 13 values; false when it did not go out.
    bool OpenTradeMessageBox(const wchar_t* icon, const wchar_t* frame, const wchar_t* description,
                             const wchar_t* name, int grade, int a, int count, int b, int type, int itemKind, bool c,
                             int d, const wchar_t* text);
    void CloseTradeMessageBox();
    void EnterTradeMessageBox();
    int GetShopBoxMode() const { return m_iShopBoxMode; }
    ScaleformListenerResult_t* onConfirmTradeMessage(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onCancelTradeMessage(VOnExternalInterfaceCall* call);

private:
    // The bag index of a slot of the inventory (0) or the bank (2), and the
    // serial of the item there (0 for an empty slot); false for another kind.
    bool _DivideTargetOf(int kind, int slot, int& index, std::int64_t& serial) const;
    bool m_bDivideBoxOpen = false;
    int m_iDivideKind = -1;
    bool m_bDivideDragIcon = false;  // the box asked for splits a dragged stack
    float m_fDivideBoxX = 0.0f;
    float m_fDivideBoxY = 0.0f;
    int m_iShopBoxMode = 0;

    // ---- The icon drag (InGamePanelIcons.cpp). The panel keeps what was
    // picked up as (window, slot, serial or id) and finds the widget again
    // when it is dropped, frames later: a slot that no longer holds that
    // item or skill ends the drag with no action.
public:
    enum eIconDragKind { eIconDrag_Skill, eIconDrag_Card, eIconDrag_Social, eIconDrag_Cube, eIconDrag_Item };
    static constexpr int kIconDragKinds = 5;
    struct IconDrag {
        bool active = false;
        int window = -1;
        int slot = -1;
        std::int64_t key = 0;  // item serial, skill, card item, gesture or furniture item id
    };
    void BeginIconDrag(eIconDragKind kind, int window, int slot, std::int64_t key);
    const IconDrag& GetIconDrag(eIconDragKind kind) const { return m_IconDrags[kind]; }
    // An item drag answers whether its widget still carries the dragged
    // mark; otherwise, with allKinds, whether a skill, card or social drag
    // runs (a cube drag is not counted).
    bool IsDragging(bool allKinds) const;
    // Ends the item drag ("SetClearIcon" on the icon manager); with allKinds
    // also the skill, card and social drags ("SetClearIcon" in any case).
    void ClearDragIcon(bool allKinds);
    // Pick-up (phase 1) and drop (phase 2) sounds of drag codes 1 and 4.
    static void PlayIconSound(int dragCode, int phase, const TB_ITEM_CLASSIFY* classify);
    // The movie's icon events.
    ScaleformListenerResult_t* DragIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* MoveIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* DeleteIcon(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* DivideIcon(VOnExternalInterfaceCall* call);
    void OnDragIconAt(int uiIndex, int slot);
    void OnMoveIconAt(int srcIndex, int srcSlot, int dstIndex, int dstSlot);
    void OnDeleteIconAt(int uiIndex, int slot);
    void OnDivideIconAt(int srcIndex, int srcSlot, int dstIndex, int a, int b);
    // The stack the divide box splits (its index over all pages and serial).
    int GetDivideTargetIndex() const { return m_iDivideTargetIndex; }
    std::int64_t GetDivideTargetSerial() const { return m_i64DivideTargetSerial; }
    void SetDivideTarget(int index, std::int64_t serial) {
        m_iDivideTargetIndex = index;
        m_i64DivideTargetSerial = serial;
    }

private:
    // The widget of a running drag, looked up now; null (and the drag
    // ended) when its slot no longer holds what was picked up.
    VUserInterfaceItem* _DraggedItem();
    VUserInterfaceSkill* _DraggedSkill();
    VUserInterfaceCard* _DraggedCard();
    VUserInterfaceSocial* _DraggedSocial();
    VUserInterfaceCubeEquip* _DraggedCube();
    QuillmarchDialogBase_cl* _IconWindow(int uiIndex) const;
    // A click under an item cursor (types 1 to 12, 15, 16) acts on the item
    // instead of picking it up (InGamePanelCursorActions.cpp).
    void _CursorModeClick(int uiIndex, int slot, int cursor);
    void _RepairClick(int uiIndex, int slot);
    void _DisassembleClick(int uiIndex, int slot);
    void _ToolUseClick(int uiIndex, int slot, int cursor);
    void _SellClick(int uiIndex, int slot);
    // Marks or unmarks an inventory item for the shop's sale or disassembly;
    // a mark beyond the limit shows the full text instead.
    void _ToggleShopSelection(VUserInterfaceItem& item, ShopDialog_cl& shop, int limit, int fullText,
                              const char* sound);
public:
    // The repair cost of an item slot: the three tb_Item_Repair factors of
    // its category group (NPC or tool triple), less the discounts; 0 at full
    // durability or without the rows.
    static int GetRepairCost(const VUserInterfaceItem& item, bool selfRepair, float npcRate);
    // The factors alone (no rates): the equipment window sums them.
    static int GetRepairBaseCost(const VUserInterfaceItem& item, bool selfRepair);
    // The cursor switch over the inventory's slots (no movie call).
    void SwitchCursorOnSlot(int uiIndex, int slot, bool entering);
private:
    void _InvokeIcons(const char* function, std::initializer_list<Scaleform::GFx::Value> args) const;
    IconDrag m_IconDrags[kIconDragKinds];
    int m_iDivideTargetIndex = -1;
    std::int64_t m_i64DivideTargetSerial = 0;
    // ---- Booster icons (InGamePanelBoosters.cpp; the booster manager
    // drives them on the movie value "BoosterEffectBuff", bound by
    // "onLoadSpecialbuff")
public:
    static constexpr const char* kBoosterValue = "BoosterEffectBuff";
    // Whether the booster display is bound.
    bool IsSpecialbuffLoaded() const;
    // With its tb_Booster and tb_Booster_Script rows: the icon of the same
    // id removed, "AddSpecialbuff"(icon file, id); then its time text.
    void AddSpecialbuff(BoosterState* state);
    // "SetSpecialbuffText"(id, text of the hours, minutes or seconds left);
    // the shown number is stored in the state.
    void SetSpecialbuffText(BoosterState* state);
    // "DeleteSpecialbuff"(id).
    void DeleteSpecialbuff(std::uint16_t id);

    // ---- Text input focus: the UI base's flag (SetInputTextFocused). While
    // a text field of the container holds the keyboard, keys go to the
    // field, not to the hot keys, and Enter opens no chat input.
public:
    // While set, Enter opens no chat input.
    void SetChatBlocked(bool blocked) { m_bChatBlocked = blocked; }
    bool IsChatBlocked() const { return m_bChatBlocked; }

private:
    bool m_bChatBlocked = false;
};
