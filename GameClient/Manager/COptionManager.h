#pragma once
// The owner of every user option: the six live option groups, the two
// resolution lists and a few per-account values. It reads and writes the
// option files, pushes graphic, shadow, sound and mouse settings into the
// engine and the game plug-in, exchanges the option string with the server
// and answers the option queries of the rest of the client.
//
// One static instance for the whole run (GetInstance); tests reset it by
// assigning a newly built manager.
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Manager/CChattingOption.h"
#include "Manager/CControlOption.h"
#include "Manager/CGameOption.h"
#include "Manager/CGraphicOption.h"
#include "Manager/CKeyOption.h"
#include "Manager/CSoundOption.h"
#include "GameObject/Player/PlayerNeighbours.h"

class CGeneral;
class IOptionWindow;
class OutGameOption;
class VisBaseEntity_cl;

class COptionManager : public IPlayerOptions {
public:
    static COptionManager& GetInstance();
    // Every group at its construction values, then Initialize.
    COptionManager();
    virtual ~COptionManager();
    COptionManager(const COptionManager&) = default;
    COptionManager& operator=(const COptionManager&) = default;

    // Builds the resolution lists and loads the default files.
    void Initialize();
    void LoadDefaultOptions();

    // ---- The start-up configuration
    // The options read the client root, the current account, the language
    // and the [Screen] change values of the start-up configuration, which
    // registers itself while it is built and leaves when it goes. Without one
    // the current directory is the root and those values are 0.
    static void RegisterOptions(CGeneral* general);
    static void UnregisterOptions(const CGeneral* general);
    static CGeneral* GetConfiguration();

    // ---- Files
    static constexpr const char* kUserDataDirectory = "UserData";
    static constexpr const char* kCommonOptionFile = "GameCommonOption.ini";
    static constexpr const char* kDefaultGameOptionFile = "DefaultGameOption.ini";
    static constexpr const char* kDefaultKeyOptionFile = "DefaultKeyOption.ini";
    static constexpr const char* kSupportedResolutionFile = "SupportWindowResolutionList.ini";
    static constexpr int kFileVersion = OptionTable::kFileVersion;
    // Files this many versions old or newer are loaded (and migrated).
    static constexpr int kMigrationWindow = 9;

    // Reads the common option file into the four common groups by the
    // version rule; an old, missing or unversioned file is written anew.
    void LoadCommonOption();
    // The same for the account's file (bindings, chat, [Extra Info]); nothing
    // for an account number of 0 or less.
    void LoadUserOption(int accountNumber);
    void ResetCommonOption();
    void ResetUserOption(int accountNumber);
    void WriteGraphicCardOption(int level);
    // A control or sound group from the default game options.
    static void LoadGroupDefaults(COptionBase& group);

    static std::string GetCurrentDirectory();
    static std::string GetRootDirectory();
    static std::string GetCommonOptionPath();
    static std::string GetUserOptionPath(int accountNumber);
    // The file of the configuration's current account.
    static std::string GetCurrentUserOptionPath();
    static std::string GetGeneralIniPath();
    // A file of "GameEtc" below the current directory.
    static std::string GetDefaultFilePath(const char* fileName);

    // ---- Groups by type (eOptionGroupType); other types do nothing.
    COptionBase* GetOptionGroup(int type);
    const COptionBase* GetOptionGroup(int type) const;
    bool IsOptionGroupChanged(int type, const COptionBase* other) const;
    void CopyOptionGroup(int type, const COptionBase* other);
    void SaveOptionGroup(int type);

    // ---- Graphic options (on the live graphic group)
    // Start-up's first application of the detected or stored level.
    void ApplyGraphicOption(int level, bool usePreset);
    void ReapplyGraphicOptions(bool withWindowMode, int forceOption, bool skipBrightnessContrast);
    void ApplyGraphicChanges(const COptionBase* edited);
    // A negative level means the detected one.
    void SetGraphicQuality(int level, bool apply);
    int GetGraphicQuality() const { return m_Graphic.quality; }
    const CGraphicOption& GetGraphic() const { return m_Graphic; }
    // Each stores the value and, when apply is set, pushes it to the engine.
    void SetShadowType(int value, bool apply);
    void SetShadowQuality(int value, bool apply);
    void SetVisibility(int value, bool apply);
    void SetObjectVisibility(int value, bool apply);
    void SetParticleQuality(int value, bool apply);
    void SetTextureQuality(int value, bool apply);
    void SetTerrainVisibility(int value, bool apply);
    void SetBrightness(int value, bool apply);
    void SetContrast(int value, bool apply);
    void SetGamma(int value, bool apply);
    void SetSpreadEffect(bool value, bool apply);
    void SetAfterimageEffect(bool value, bool apply);
    void SetGlowEffect(bool value, bool apply);
    void SetOutFocus(bool value, bool apply);
    void SetDestroyPhysics(bool value, bool apply);
    void SetAntiAliasing(bool value, bool apply);
    void SetVSync(bool value, bool apply);
    void SetMinimumGraphic(bool value, bool apply);
    void SetMotionBlur(bool value, bool apply);
    float GetObjectVisibility() const;
    // The shadow expression of a newly created character.
    void ApplyShadowOption(VisBaseEntity_cl* entity) const;

    // ---- What a player shows: the players' options port, which start-up
    // fills with this manager
    bool ShowPromotionSubWeapon() override { return m_Graphic.showSubWeapon; }
    // The maze-kind-10 override shows them all, else the graphic option.
    bool ShowOtherPlayersEffects() override { return m_bOtherPlayerEffectOverride || m_Graphic.showOtherPlayerEffect; }
    int TitleOption() override { return m_Game.characterTitleShow; }
    int EchelonOption() override { return m_Game.echelonMarkShow; }
    int LeagueOption() override { return m_Game.leagueNameShow; }
    void ApplyShadowOption(CPlayer* player) override;
    // The UI manager's panel of that name when it is the out-game option panel.
    static OutGameOption* GetOutGameOption(const char* name);
    // Refreshes a tab of the option window (tab 3 takes the live graphic
    // values first); 0 without the window.
    int RefreshOptionWindowTab(int tab);

    // ---- Show and receive filters (the live game group)
    bool IsCharacterNameShownFor(int objectId) const;
    bool IsChatBubbleShownFor(int objectId) const;
    bool AcceptsWhisperFrom(const wchar_t* name) const;
    bool AcceptsTradeRequestFrom(int characterId) const;
    bool AcceptsPartyInviteFrom(int characterId) const;
    bool AcceptsLeagueInviteFrom(int characterId) const;

    // ---- Sound: volume factors 0..1, channel % x master %, 0 when either
    // switch is off; 0 as well while focus-muted.
    float GetEffectSoundVolume() const;
    float GetVoiceSoundVolume() const;
    float GetBGSoundVolume() const;
    float GetEnvSoundVolume() const;
    // While the window is inactive every volume reads 0 without touching the
    // user's switches, so options saved meanwhile keep the user's choice.
    void SetFocusMuted(bool muted) { m_bSoundFocusMuted = muted; }
    bool IsFocusMuted() const { return m_bSoundFocusMuted; }

    // ---- Mouse: a negative speed applies the stored MouseSensitivity,
    // another one is stored first.
    void ApplyMouseSpeed(int speed = -1);

    // ---- Texts of the option windows' choices, appended in order.
    static void GetChoiceTexts(int kind, std::vector<std::wstring>& out);
    static void GetExtraChoiceTexts(int kind, std::vector<std::wstring>& out);

    // ---- Key queries of the local player's input
    bool IsSkillSlotKey(int keyCode) const;
    bool IsBreakSkillKey(int keyCode) const;
    bool IsAkashicSlotKey(int keyCode) const;
    // 131 while the keyboard buffer holds the control key, else 127.
    static int GetCurrentModifier();
    // The input code is the action's key and the modifier held now is its
    // modifier (an unmodified binding does not match with Ctrl held).
    bool IsActionKey(int action, int keyCode) const;

    // ---- Key-setting rows of the option window's six key tabs (0-5)
    struct KeySettingRow {
        int action = 0;
        bool enabled = true;
        bool operator==(const KeySettingRow&) const = default;
    };
    static constexpr int kKeySettingTabs = 6;
    // The rows of every tab from the action table, in ascending action
    // order (the feature-switched rows as the start-up configuration has
    // its switches now); built at the end of its construction. Built again,
    // the lists start over.
    void BuildKeySettingRows();
    // The first row of the action in the tab; nothing without one.
    void SetKeySettingRowEnabled(int tab, int action, bool enabled);
    // Empty for a tab outside 0 to 5.
    const std::vector<KeySettingRow>& GetKeySettingRows(int tab) const;

    // ---- Key text: key and modifier names (input codes)
    static constexpr int kNoKey = 127;
    static constexpr int kModifierKey = 131;  // the control key
    static constexpr int kPrintScreenKey = 188;
    // 127 for a name that is not registered (compared without case).
    static int FindKeyCode(const std::wstring& name);
    static int FindModifierCode(const std::wstring& name);
    // The registered name, or null.
    static const wchar_t* FindKeyName(int keyCode);
    static const wchar_t* FindModifierName(int modifierCode);
    // "key" or "modifier+key" into the key code and the modifier code.
    static int ParseKeyText(const char* text);
    static int ParseModifierText(const char* text);
    // The file text of a binding; empty when the key has no name.
    static void FormatKeyText(int keyCode, int modifierCode, char* out, std::size_t outSize);
    static std::wstring FormatKeyTextW(int keyCode, int modifierCode);
    // The screen text of an action's key binding ("modifier+key" or "key";
    // empty when the key has no name).
    std::wstring GetKeyText(int action) const;
    // The key name of the game group's screenshot key; empty without one.
    void GetScreenShotKeyName(std::wstring& out) const;

    // ---- Screen mode and resolution
    struct SResolution {
        int width = 0;
        int height = 0;
        bool operator==(const SResolution&) const = default;
    };
    static constexpr int kMaxSupportedSections = 52;
    // Frame of a window whose frame cannot be measured.
    static constexpr int kDefaultFrameWidth = 8;
    static constexpr int kDefaultFrameHeight = 30;
    static constexpr int kTooLargeTitleText = 49600;
    static constexpr int kTooLargeText = 49623;
    static constexpr int kOkButtonText = 1;
    void BuildResolutionLists();
    void SelectResolution(int width, int height);
    // Index in the supported-window list, or -1.
    int FindResolutionIndex(int width, int height) const;
    // The list entry a graphic reset takes: FindResolutionIndex, or the
    // last entry when none is near (0 for an empty list).
    int FindResetResolutionIndex(int width, int height) const;
    int FindAdapterMode(int width, int height) const;
    int FindDesktopResolutionIndex();
    void ApplyWindowMode(int mode, int index, bool vsync);
    // The list a mode chooses sizes from: the adapter modes in mode 2 or
    // when the supported-window list is empty.
    const std::vector<SResolution>& GetResolutionList(int mode) const;
    const std::vector<SResolution>& GetAdapterModes() const { return m_AdapterModes; }
    const std::vector<SResolution>& GetSupportedResolutions() const { return m_SupportedResolutions; }
    int GetDesktopWidth() const { return m_iDesktopWidth; }
    int GetDesktopHeight() const { return m_iDesktopHeight; }

    // ---- Option string exchanged with the server
    static constexpr int kServerOptionCount = 32;
    static constexpr std::size_t kServerOptionBlockSize = 64;
    static constexpr char kServerOptionFormat = '6';
    // The decimal text of option 1..32 (on/off as 0 or 1); nothing else.
    void GetServerOptionText(int index, char* out) const;
    void SetServerOptionValue(int index, int value);
    // Reads at most the first 33 bytes of a received 64-byte block.
    void ApplyServerOptionString(const char* block);
    using ServerOptionBlock = std::array<std::uint8_t, kServerOptionBlockSize>;
    void BuildServerOptionString(ServerOptionBlock& block) const;
    void RefreshMiniMapOptions();
    void SendLoginOptionUpdate();
    void SendOptionUpdate();

    // ---- Key string exchanged with the server (COptionManagerKeyString.cpp)
    // "Name=key" or "Name=modifier+key" per named action in action order,
    // ";"-separated, then "ScreenShot=" and the game group's screenshot key.
    static constexpr std::size_t kMaxServerKeyString = 2047;
    static constexpr std::size_t kMaxServerKeyToken = 127;
    static constexpr std::size_t kMaxServerKeyValue = 63;
    // Flags of ApplyServerKeyToken: the game group or the key group changed.
    static constexpr int kServerKeyGameChanged = 1;
    static constexpr int kServerKeyBindingChanged = 2;
    // The token of one action; empty for an action without a name.
    void BuildServerKeyString(int action, std::string& out) const;
    // The whole key string as SendKeyOptionToServer sends it.
    std::string BuildServerKeyString() const;
    // Sends the key string with the account number; clears
    // g_bKeyBindingDefault either way.
    void SendKeyOptionToServer();
    // Applies a received key string (its first 2047 characters) and saves
    // the groups that changed.
    void ApplyServerKeyString(const char* text);
    void ApplyServerKeyToken(int& flags, const char* token);

    // ---- Game pad
    // Once per frame from the login and play scenes: when pad 0 became
    // active or inactive since the last call, a message box tells the user
    // (the inactive one only while the pad is in use); the state is stored
    // either way.
    void WatchGamePadConnection();
    bool GetLastPadState() const { return m_byLastPadState != 0; }

    // ---- Effect and display queries
    int GetParticleVisibility() const;
    void SetOtherEffectOption(bool show);
    void SetOtherPlayerEffectOverride(bool on);
    bool GetOtherPlayerEffectOverride() const { return m_bOtherPlayerEffectOverride; }
    static bool IsAspectRatioSupported(int width, int height);
    void ClearResolutionList();

    // ---- Live groups (types 1..6)
    CControlOption m_Control;
    CGameOption m_Game;
    CGraphicOption m_Graphic;
    CSoundOption m_Sound;
    CKeyOption m_Key;
    CChattingOption m_Chat;

    // [Extra Info] of the account's file.
    bool m_bOpenedCitadel = false;
    int m_iBackgroundID = 0;
    // The level ApplyGraphicOption was last given.
    int m_iDetectedGraphicLevel = 0;

    // ---- Key capture (COptionManagerKeyCapture.cpp)
    // The option window waits for a new key of a binding: keyboard capture
    // mode 5 for an action's row of the key tabs, 2 for the game group's
    // screenshot key (action -1), 0 none. The keyboard buffer hands every
    // key, mouse button and wheel input to OnCaptureKey while a capture
    // runs and no box is pending; refusals, reserved keys and conflicts ask
    // with a message box (the box id is the text id) and every stored
    // binding or cleared conflict is shown through the option window.
    static constexpr int kCaptureRowMode = 5;
    static constexpr int kCaptureScreenShotMode = 2;
    static constexpr int kCaptureRefusedText = 22689;
    static constexpr int kReservedKeyText = 22660;
    static constexpr int kKeyConflictText = 22659;
    int m_iKeyCaptureState = 0;   // the keyboard capture mode
    int m_iKeyCaptureAction = -1;
    // Set while a box of the capture waits for its answer: neither capture
    // takes input meanwhile.
    std::uint8_t m_byKeyCaptureBlocked = 0;
    // The key that takes the focus out of a text field (Enter).
    int m_iTextFocusKey = 140;
    // True while a key press or release is taken for the binding.
    bool IsCapturingKey() const { return m_iKeyCaptureState != 0 && !m_byKeyCaptureBlocked; }
    void BeginKeyCapture(int mode, int action);
    // Ends both captures: modes 0, actions -1, nothing pending (the pad
    // capture's state and captured controls stay).
    void ResetCapture();
    // One key, mouse button (100-102, 106, 107) or wheel (103, 104) input
    // of a keyboard capture. Without an option window the capture ends.
    void OnCaptureKey(int keyCode);
    // The window's own cancel (Esc in mode 5): the edited row leaves its
    // input state; the capture goes on. Without a window the capture ends.
    // Answers the window (or null).
    IOptionWindow* CancelKeyCapture();
    // Changes with every capture begun or ended: a box's answer acts only
    // for the capture that asked it.
    std::uint32_t GetCaptureSerial() const { return m_uCaptureSerial; }

    // ---- Pad binding texts (COptionManagerPadNames.cpp)
    // A pad binding as text: the button's name (a stick axis with "_UP",
    // "_DOWN", "_LEFT" or "_RIGHT"), after the modifier button's name and a
    // plus sign when it has one. The file naming ("L2+DPAD_LEFT") is what
    // option files hold; the display naming follows the kind of pad 0.
    enum PadNaming { kPadDisplayNaming = 0, kPadFileNaming = 1 };
    static constexpr std::size_t kMaxPadText = 31;
    static std::wstring GetPadControlName(int control, int direction, int naming);
    // False (and nothing written) for an unbound binding.
    static bool FormatPadText(const CKeyOption::PadBinding& binding, std::wstring& out, int naming);
    // Reads a file-named text (its first 31 characters) into the binding; a
    // text naming nothing gives {1, -1, -1, 0}; a plus sign with fewer than
    // two names leaves the binding as it is.
    static void ParsePadText(CKeyOption::PadBinding& binding, const char* text);
    // The control of a file name (and an axis's direction), or -1.
    static int FindPadControlCode(const char* name, int& direction);
    // The display text of the pad screenshot binding (action 81), at most
    // 254 UTF-16 units.
    void GetScreenshotPadText(std::wstring& out) const;

    // ---- Action names (the server key string's names)
    // Every named action, the modifier and the key names, registered once
    // at construction (the key and modifier lookups above read the same
    // constant tables).
    void BuildInputNameTables();
    // An empty name or index -1 is ignored; the first registration of a
    // name or an index wins.
    void RegisterActionName(const char* name, int action);
    // The registered name, or null.
    const char* GetActionName(int action) const;
    // The action registered under exactly this name (case-sensitive); -1
    // for none, a null or an empty name.
    int FindActionIndex(const char* name) const;

    // ---- Pad key capture (COptionManagerPadCapture.cpp)
    // The option window waits for a pad binding of an action (mode 5, or 2
    // for the pad screenshot binding, action 81). Each frame the play scene
    // hands over the controls not at rest, one record per control 80 to 99
    // (all zero for a control at rest), and their count. The binding is
    // taken when the controls are released; a left-stick axis is taken at
    // once. A conflict with another action asks first; while that box is
    // open (m_byKeyCaptureBlocked) no input reaches either capture.
    struct PadCaptureRecord {
        int reserved = 0;
        int control = 0;
        int button = 0;     // 1 for a button, 0 for a stick axis
        int direction = 0;  // an axis's sign
    };
    static constexpr int kPadCaptureRecords = 20;
    static constexpr int kPadConflictText = 22659;
    static constexpr int kPadAxisRefusedText = 22679;
    static constexpr int kPadStartRefusedText = 22675;
    // Capture states: idle, one control held, two or more held, released.
    enum PadCaptureState { kPadIdle = 0, kPadOne = 1, kPadTwo = 2, kPadReleased = 4 };
    int m_iPadCaptureMode = 0;
    int m_iPadCaptureAction = -1;
    int m_iPadCaptureState = kPadIdle;
    PadCaptureRecord m_PadCaptured[2] = {};
    int m_iPadCapturedCode[2] = {-1, -1};
    // The action that held the binding and the binding, while the conflict
    // box is open.
    int m_iPadConflictAction = -1;
    CKeyOption::PadBinding m_PendingPadBinding{};
    bool IsCapturingPadKey() const { return m_iPadCaptureMode != 0 && !m_byKeyCaptureBlocked; }
    void BeginPadCapture(int mode, int action);
    // One step of the capture over this frame's records (20) and the count
    // of controls not at rest; true when the capture ended in this step.
    bool StepPadCapture(const PadCaptureRecord* records, int count);
    // Refuses a stick axis for the Akashic actions and START for any action.
    bool RejectPadCapture();
    void CommitPadCapture();

private:
    friend class CGraphicOption;  // ApplyChanges goes through the setters
    void _SetGraphic(int setter, int value, bool apply);
    // The named setter of a graphic field (the sub-weapon flag has none and
    // is stored directly).
    void _CallGraphicSetter(int setter, int value, bool apply);
    void _ApplyOtherPlayerEffectLevel(bool showOther, bool override);
    void _LoadCommonGroups(int version, const char* path);
    // The stored desktop size, taken from the system when not stored yet.
    void _EnsureDesktopSize();
    bool _IsShownFor(int setting, int objectId) const;
    float _ChannelVolume(bool on, int volume) const;

    std::vector<SResolution> m_AdapterModes;
    std::vector<SResolution> m_SupportedResolutions;
    int m_iDesktopWidth = 0;
    int m_iDesktopHeight = 0;
    bool m_bOtherPlayerEffectOverride = false;
    std::uint8_t m_byLastPadState = 0;
    std::map<int, std::string> m_ActionNames;
    std::map<std::string, int> m_ActionIndexes;
    bool m_bSoundFocusMuted = false;
    std::array<std::vector<KeySettingRow>, kKeySettingTabs> m_KeySettingRows;
    std::uint32_t m_uCaptureSerial = 0;
    // The capture has ended or another began since `serial`.
    bool _IsCaptureGone(std::uint32_t serial) const { return serial != m_uCaptureSerial; }
    void _StoreKey(int action, int key, int modifier, const std::wstring& text);

    // ---- Auto words and chat colours (COptionManagerChat.cpp)
public:
    static constexpr int kAutoWordCount = 9;
    static constexpr std::size_t kAutoWordUnits = 255;
    // Posts auto-word message `event` (0-8) to the group chat: only in a
    // party with another member present (state 1), or outside a party in a
    // force; only while "UseAutoWord" is 0 and the message is not empty.
    // Banned words are masked first when the chat window exists.
    void SendAutoWordMessage(int event);
    // Stores and saves the chat window position when it changed.
    void SetChatWindowPosition(float x, float y);
    const CChattingOption& GetChatOption() const { return m_Chat; }
    // "RRGGBB" of the colour of a chat type / system-message colour 0-4;
    // the output is left as it was for any other value.
    void GetChatColorHex(int chatType, std::wstring& out) const;
    void GetSystemMessageColorHex(int index, std::wstring& out) const;
    // The last kAutoWordHistory events SendAutoWordMessage was asked for,
    // oldest first, sent or not (older ones are dropped).
    static constexpr std::size_t kAutoWordHistory = 64;
    const std::vector<int>& GetAutoWordEvents() const { return m_AutoWordEvents; }
    void ClearAutoWordEvents() { m_AutoWordEvents.clear(); }

private:
    std::vector<int> m_AutoWordEvents;
};

// Free form used by start-up.
void ApplyGraphicOption(int level, bool usePreset);

// Set when the server holds no key bindings for the account (its key text
// was empty at login): the play scene's activation sends the client's own.
inline bool g_bKeyBindingDefault = false;
