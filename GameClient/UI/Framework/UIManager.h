#pragma once
// The UI manager: the single owner of the client's UI layer. It holds the
// movie listener with the callback registry, creates and owns every panel and
// the common message box, keeps the panel registry and the current panel,
// reacts to the movie manager's notifications, to window messages and to a
// few engine callbacks, shows, hides and clips the mouse cursor, resizes the
// panels and offers small services (render-loop lock, out-game panel
// shortcuts, updates while the window is minimised).
#include <cstddef>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Engine/VCallback.h"
#include "Engine/VRefCounter.h"
#include "Engine/VString.h"
#include "UI/Framework/ScaleformListener.h"

class QuillmarchPanelBase_cl;
class MessageBoxDialog_cl;
class VUserInterfaceHandler;
class VGamePluginScaleformReceiverManager;
class VGamePluginBandiVideoReceiverManager;
class VWindowsMessageDataObject;
struct TB_AKASHIC_RECORDS;

// The game window has the keyboard focus (written on focus changes).
inline bool g_bWindowFocused = false;
// Set to 1 when the game window is asked to close.
inline int g_iCloseRequested = 0;

// One row of the panel table: the panels the UI manager creates, in order.
struct UIPanelRow {
    const char* className;
    const char* movieBaseName;  // the movie file without its extension
    QuillmarchPanelBase_cl* (*create)(const char* movieFileName);
    std::span<const UICallbackEntry> (*callbackTable)();
};

class UIManager : public IVisCallbackHandler_cl {
public:
    static UIManager& GetInstance();
    UIManager();
    ~UIManager() override;
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // --- Start-up and shutdown
    // Start-up's panel creation: CreatePanels.
    void PreInit();
    // The panel table, then the message box.
    void CreatePanels();
    void CreateMessageBoxDialog();
    void Init();
    void Shutdown();

    void OnHandleCallback(IVisCallbackDataObject_cl* data) override;
    std::int64_t GetCallbackSortingKey(VCallback*) override { return 0; }

    // --- While the client is inactive (the one-second window timer)
    void UpdateWhileMinimised(float seconds);
    bool IsSessionLocked() const { return m_bSessionLocked; }
    bool IsWindowDragging() const { return m_bWindowDrag; }

    // --- Panels
    static std::span<const UIPanelRow> GetPanelTable();
    // Registry by class name: a known name gets the new pointer in place.
    static void RegisterPanel(const char* name, QuillmarchPanelBase_cl* panel);
    // Removes every entry of the name; true when one was removed.
    static bool UnregisterPanel(const char* name);
    static QuillmarchPanelBase_cl* FindPanel(const char* name);
    QuillmarchPanelBase_cl* FindPanelByName(const char* name) const;
    // Wide text as narrow text, cut to what a 4096-byte buffer holds; "" for null.
    static std::string WideToString(const wchar_t* text);
    // Narrow (UTF-8) text as wide text, cut to what a 4096-unit buffer holds;
    // empty for null.
    static std::wstring MultiByteToWString(const char* text);
    // The text conversion buffers: narrow and wide helpers 4096 bytes or
    // units, the UTF-8 helper 2048 bytes (terminators included).
    static constexpr std::size_t kTextBufferSize = 4096;
    static constexpr std::size_t kUtf8BufferSize = 2048;
    // Narrow text into the wide buffer (capacity units), cut to what fits
    // with the terminator at a character boundary; returns the units written
    // without the terminator, 0 (buffer unchanged) for null arguments.
    static int MultiByteToWide(wchar_t* out, std::size_t capacity, const char* text);
    // Wide text into the narrow buffer (capacity bytes), the same way.
    static int WideToMultiByte(char* out, std::size_t capacity, const wchar_t* text);
    static void WideToVString(VString& out, const wchar_t* text);
    // UTF-8 text into the caller's wide buffer of `capacity` units: never
    // more than capacity - 1 units and the terminator; returns the units
    // written, 0 (buffer unchanged) for null arguments.
    static int UTF8ToWide(wchar_t* out, std::size_t capacity, const char* text);
    // Wide text as UTF-8, cut at a character boundary to what the 2048-byte
    // buffer holds with its terminator.
    static std::string WideToUTF8String(std::wstring_view text);
    // The class name text of a character class (its character information
    // row, key class x 1000), or empty.
    static std::wstring GetCharacterClassNameW(int characterClass);
    // The value of an option type in its text (empty for type 7 and
    // unknown types).
    static std::wstring GetOptionValueTextW(int optionType, std::int64_t value);
    // The description and the name of an Akashic card's effect: its buff
    // (card types 4 to 6) or its skill; empty for null or missing rows.
    static std::wstring GetAkashicEffectDescriptionW(const TB_AKASHIC_RECORDS* row);
    static std::wstring GetAkashicEffectNameW(const TB_AKASHIC_RECORDS* row);
    // "Icon/Item/System/slot_mask_<mask>.png".
    static std::wstring GetSlotMaskIconPathW(int mask);
    // The first id listed in the item's similar-item group (tb_item_SimilarGroup
    // by the item row's group key, up to five ids) of which the in-game
    // panel's inventory window holds at least count (at least one for a count
    // of 0 or less); the item id itself without the window, the rows or such
    // an item.
    static std::uint32_t GetUsableSimilarItem(std::uint32_t itemId, int count);
    // True when the item's similar-item group lists an id with an item row.
    static bool HasSimilarItems(std::uint32_t itemId);
    // The five ids of the item's similar-item group in group order (0 where
    // none is listed); all 0 without the rows.
    static std::array<std::uint32_t, 5> GetSimilarItemIds(std::uint32_t itemId);
    // A typed name: 0 allowed (or null/empty), 1 holds a blank, 2 holds a
    // character outside the name characters of code page 932.
    static int CheckNameCharacters(const wchar_t* name);
    // True when the name passes the name filter table (compared in upper
    // case); false for a null name.
    static bool CheckForbiddenWords(const wchar_t* name);
    // True when the text holds only letters and digits, of any script (the
    // classes of the C library's built-in "C.UTF-8"); false for null.
    static bool CheckTextCharacters(const wchar_t* text);
    static void ClearPanelRegistry();
    static int GetRegisteredPanelCount();
    static const char* GetRegisteredPanelName(int index);
    // Releases the movie values of the first registered panel with that movie
    // file and of its children.
    static void ReleasePanelMovieValues(const char* movieFileName);
    // Hides the current panel (disabled) and shows the new one (enabled).
    static void SetCurrentPanel(QuillmarchPanelBase_cl* panel);
    static void SetCurrentPanelByName(const char* name);
    static void DeactivatePanel(QuillmarchPanelBase_cl* panel);
    static QuillmarchPanelBase_cl* GetCurrentPanel();
    // A panel that goes away: its registry entries and the current-panel
    // pointer to it are dropped.
    static void ForgetPanel(const QuillmarchPanelBase_cl* panel);
    int GetPanelCount() const { return static_cast<int>(m_Panels.size()); }
    QuillmarchPanelBase_cl* GetPanel(int index) const;

    MessageBoxDialog_cl* GetMessageBox() const { return m_spMessageBox.GetPtr(); }
    CallbackRegistry& GetCallbackRegistry() { return m_Listener.GetRegistry(); }
    VUserInterfaceHandler& GetInputHandler() { return *m_pInputHandler; }
    VGamePluginScaleformReceiverManager* GetMovieReceiverManager() const { return m_pMovieReceiverManager.get(); }
    VGamePluginBandiVideoReceiverManager* GetVideoReceiverManager() const { return m_pVideoReceiverManager.get(); }

    // --- The Windows cursor
    void ShowMouseCursor(bool show);
    bool IsMouseCursorShown() const { return m_bCursorShown; }
    // Clips a hidden cursor to the game window (when it has the focus) and
    // releases the clip of a shown one; records only a clip really applied.
    void UpdateCursorClip();
    // Clips the cursor to the client area (true) or hides it again (false).
    void SetClipCursor(bool enable);
    // The cursor state the current clip was applied for; empty when unknown.
    std::optional<bool> GetCursorClipState() const { return m_CursorClipState; }
    // Tests: the cursor shown and no clip recorded, as in a new manager (a
    // window closed at shutdown may have handed the cursor back to the game).
    void ResetCursorForTests() {
        m_bCursorShown = true;
        m_CursorClipState.reset();
    }

    // --- Screen
    void UpdateStageSize();
    int GetStageWidth() const { return m_iStageWidth; }
    int GetStageHeight() const { return m_iStageHeight; }
    void ResizePanels();
    // Stops the render loops that draw into the UI while set.
    void SetRenderLoopLock(bool locked);
    bool IsRenderLoopLocked() const { return m_bRenderLoopLock; }

    // --- Out-game panel shortcuts (nothing when the panel is missing)
    // The scene-change panel, then the credit panel, each while its movie
    // is loaded: unloaded and disabled.
    void CloseOutGamePanels();
    void CloseOutGameOption();
    void ShowCredit(bool show);
    // The scene-change effects of the login steps: each request clears its
    // effect's finished flag before the movie is told, the queries read
    // them (false without the panel).
    void BeginSceneChange();
    void EndSceneChange();
    bool IsSceneChangeBeginDone() const;
    bool IsSceneChangeEndDone() const;
    bool OpenOutGameOption();

private:
    void _HandleWindowMessage(VWindowsMessageDataObject* message);
    void _OnMovieStart(const char* movieFileName);
    void _OnMovieLoaded(const char* movieFileName);
    void _ApplyCursorDisplayCount() const;
    void _RefreshCardMatchGame();
    void _DeregisterCallbacks();
    static void _ClosePanel(QuillmarchPanelBase_cl* panel);

    ScaleformListener_cl m_Listener;
    std::vector<VSmartPtr<QuillmarchPanelBase_cl>> m_Panels;
    VSmartPtr<MessageBoxDialog_cl> m_spMessageBox;
    std::unique_ptr<VUserInterfaceHandler> m_pInputHandler;
    std::unique_ptr<VGamePluginScaleformReceiverManager> m_pMovieReceiverManager;
    std::unique_ptr<VGamePluginBandiVideoReceiverManager> m_pVideoReceiverManager;
    bool m_bCursorShown = true;
    std::optional<bool> m_CursorClipState;
    int m_iStageWidth = 1920;
    int m_iStageHeight = 1080;
    bool m_bSessionLocked = false;
    bool m_bWindowDrag = false;  // the caption drag timer runs
    bool m_bRenderLoopLock = false;
    int m_iLastSceneChangeCount = 0;

    // Panel registry and the current panel.
    std::vector<std::pair<VString, QuillmarchPanelBase_cl*>> m_PanelRegistry;
    QuillmarchPanelBase_cl* m_pCurrentPanel = nullptr;
};
