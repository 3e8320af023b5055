#pragma once
// The start-up configuration: the values of "Ver.ini", "revision.ini" and
// "General.ini" in the client root, read once when the object is built, the
// deployment settings of the root, and the small services around them:
// saving "General.ini", the language list and locale, the feature switches,
// the kick-out and exit notices, the mouse-speed and accessibility-key
// guards, the command line, the process search and screenshots.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/WinTypes.h"
#include "Win32/Window.h"

struct DeploymentSettings;
struct TB_UI_STRING;

// The client root followed by the sounds folder (the sound system reads it).
extern char g_szSoundDirectory[MAX_PATH + 16];
// The system mouse speed as last read by the start-up configuration.
extern int g_iSystemMouseSpeed;
// Set once the client is closing (CGeneral::NotifyExit); the crash handler
// reads it from its own thread.
bool IsClientClosing();
void SetClientClosing(bool closing);

class CGeneral {
public:
    static CGeneral& GetInstance();
    // Fills the defaults and reads the files of the current directory.
    CGeneral();
    ~CGeneral();
    CGeneral(const CGeneral&) = delete;
    CGeneral& operator=(const CGeneral&) = delete;

    static constexpr int kFileVersion = 24;
    static constexpr std::size_t kTextFieldLength = 40;      // password, address
    static constexpr std::size_t kAccountIdLength = 81;      // bytes of the account id
    static constexpr std::size_t kLanguageFieldLength = 34;  // language name
    static constexpr int kLanguageSlots = 10;
    static constexpr int kFeatureSwitches = 8;
    static constexpr int kClassRows = 10;
    static constexpr int kClassItemSlots = 12;

    void LoadGeneralIni();
    void SaveGeneralIni();

    // Resolves the text once; when the resolved address is an allowed server
    // address or in 192.168.0.0/16, keeps the text as the server address (the
    // one "General.ini" saves) and the resolved address as the one to connect
    // to. Otherwise (and for a text that does not resolve or is too long) both
    // are the fallback address.
    bool SetServerAddress(const char* text);

    void LoadClassItemIds();
    // Item id of slot 0..11 for class 1..10; 0 outside that range.
    int GetClassItemId(int slot, int classId) const;
    // [Test Info] "TestMonsterHP", read from "General.ini" at each call.
    int GetTestMonsterHP() const;

    // Code page and number separators from the language and the thread locale.
    void ApplyLocale();
    void UpdateLanguageIndex();
    int GetLanguageSlot(int code) const;
    int GetLanguageAtSlot(int slot) const;
    // Appends the display name of every filled language slot, in slot order.
    void GetLanguageNames(std::vector<std::wstring>& list) const;

    // False for index 7 and any index outside 0..7.
    bool IsFeatureEnabled(int index) const;
    // Whether the character class can be chosen (from the character table's
    // open flags, built on first use).
    bool IsCharacterClassOpen(int characterClass);
    // The text row of the class's name (text 99 when the class has no row),
    // or null when that text is missing.
    const TB_UI_STRING* GetClassNameText(int characterClass) const;
    // Copies the class name into a buffer of kClassNameLength wide characters
    // (cut to fit, always terminated); false when there is no text.
    static constexpr std::size_t kClassNameLength = 80;
    bool CopyClassName(int characterClass, wchar_t* buffer) const;
    void GetLobbyCamera(float position[3], float target[3]) const;
    void SetSkipCutScene(bool skip);
    void SetMinimumEffect(int value) { m_iMinimumEffect = value; }
    void SetAsyncPacket(bool value) { m_bAsyncPacket = value; }
    static void SetTextureDownScale(int level);

    // Start-up: switches the accessibility shortcut keys off unless the user
    // turned the feature on. Shutdown: puts back what start-up changed.
    void DisableAccessibilityShortcuts();
    void RestoreAccessibilityShortcuts();
    void RestoreMouseSpeed();
    void RefreshMouseSpeed();

    void SetKickOutNotice(int code, const wchar_t* text);
    void ClearKickOutNotice();
    bool HasKickOutNotice() const;
    // Marks the client as closing and tells a logged-in server so.
    void NotifyExit();
    // The application asked to quit: the first call while the client is not
    // closing yet is NotifyExit; later calls change nothing.
    void OnAppQuit();
    // The server flag byte, as the own character's answer and the server's
    // quick-menu switch (3, 84) send it: stored, and when it is set the
    // quick menu of the in-game panel is marked for a refresh.
    void SetQuickMenuServerFlag(std::uint8_t flag);
    bool HasLoginResultFlag() const { return m_iLoginResultFlag != 0; }
    // The login answer's account flag: the server select panel offers the
    // mobile authentication.
    bool m_bMobileAuthAccount = false;

    // Command line: 0 parsed, 2 empty, 3 program name only, 4 first argument
    // unreadable.
    int ParseCommandLine();
    // One token: 4 missing, 1 shorter than 2 characters, 0 otherwise.
    int ParseCommandLineToken(const char* token);
    // Id of the first other process running the named executable, or 0.
    DWORD FindRunningProcess(const char* exeName, DWORD skipProcessId);
    // Writes one screenshot ("QMScreenShot_<date>[<time>]") and reports the
    // result on the screen; `jpeg` is handed to the engine.
    bool SaveScreenShot(bool jpeg);

    const char* GetRootDirectory() const { return m_szRootDirectory; }
    const char* GetVersionText() const { return m_szVersion; }
    const DeploymentSettings& GetDeploymentSettings() const { return *m_pDeployment; }

    // Identity and paths.
    char m_szVersion[260] = "Version not define";
    int m_iRevision = 0;
    char m_szRootDirectory[260] = "";

    // "General.ini".
    int m_iFileArchive = 0;
    bool m_bScreenChange = false;
    int m_iQuality = 1;
    bool m_bAntiAliasing = true;
    bool m_bFMODDesigner = false;
    int m_iNetworkMode = 1;
    int m_iAuto = 0;
    std::int16_t m_sCharacter = 1;
    char m_szAccountID[kAccountIdLength + 1] = "";
    // Read only because a deployer may have put it in the file; never
    // logged, shown or written.
    char m_szPassword[kTextFieldLength + 1] = "";
    char m_szServerAddress[kTextFieldLength + 1] = "";  // as configured
    char m_szResolvedServerAddress[16] = "";            // dotted, as checked: connect here
    std::uint16_t m_usServerPort = 15001;
    int m_iLatency = 0;        // a 16-bit unsigned number
    int m_iSelectServer = -1;  // a 16-bit unsigned number once read
    bool m_bSaveAuth = false;
    bool m_bUseGeneralIP = false;
    char m_szLanguage[kLanguageFieldLength + 1] = "Korean";
    float m_fCameraTargetZ = 0.0f;
    float m_fCameraPosX = 0.0f;
    float m_fCameraPosY = 0.0f;
    float m_fCameraPosZ = 0.0f;
    int m_iSSAO = 1;
    bool m_bSkipCutScene = false;
    int m_iTimeOfDay = 0;
    bool m_bPriorLoad = false;
    int m_iTestClient = 0;
    int m_iTestSceneType = 1;
    int m_iTestScene = 10001;
    int m_iTestClass = 1;
    int m_iTestDeath = 0;
    int m_iMinimumEffect = 0;
    int m_iCreateLogFile = 0;
    float m_fTestScenePos[3] = {0.0f, 0.0f, 0.0f};
    bool m_bFixedAttackDir = true;
    bool m_bAttackToCameraDir = true;
    bool m_bUseEvadeByDoubleClick = true;
    float m_fFPS = 0.0f;
    bool m_bAsyncLoading = true;
    bool m_bTickTime = false;
    bool m_bAsyncPacket = false;
    bool m_bPreloadEffect = false;
    bool m_bMakeNotExistFileList = false;
    int m_iClassItemId[kClassRows][kClassItemSlots] = {};

    // Language: 0 Korean, 1 Japanese, 2 Chinese, 3 Taiwan, 4 German,
    // 5 English, 6 French, 7 Spanish, 8 Polish, 9 Italian.
    int m_iLanguageIndex = 0;
    int m_iLanguageList[kLanguageSlots] = {1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    std::wstring m_wstrDecimalSeparator = L".";
    std::wstring m_wstrThousandSeparator = L",";
    std::wstring m_wstrGrouping = L"3;0";

    std::uint8_t m_byFeatureSwitch[kFeatureSwitches] = {0, 1, 0, 1, 1, 1, 1, 0};
    std::uint32_t m_dwOpenClassMask = 0;  // 0: not built yet

    // Set by the command line.
    std::uint8_t m_byGfxFlashLoad = 1;  // also: the UI loads compiled movies
    int m_iInGameUILoad = 1;  // 0 load all, 1 load by use type
    // The UI's movies come from the packaged assets ("GUI\") rather than the
    // asset source tree ("..\Assets\GUI\").
    bool m_bPackagedAssets = true;

    int m_iKickOutCode = 0;
    std::wstring m_wstrKickOutText;

    // Values that the log-in flow, the characters and the UI set and read.
    std::uint32_t m_dwAccountNumber = 0;  // own account number, from the log-in result
    int m_iAge = 100;
    int m_iLoginResultFlag = 0;
    std::uint8_t m_byServerFlag = 0;
    std::uint8_t m_byUIHideStep = 0;
    // Developer display of text ids: text lookups mark texts with "[ID:n]".
    std::uint8_t m_byShowTextId = 0;
    // Where developer reports (the item-table check) are written.
    std::string m_strUserLogDirectory = ".";

    // Crash files: a number their names carry (6), and the internet-café
    // flag of the crash report (nothing sets it in this build).
    std::uint16_t m_usCrashFileNumber = 6;
    bool m_bPCRoom = false;

    // ---- Display helpers and global key actions (GeneralFormat.cpp,
    // GeneralKeyAction.cpp) ----
    // Fixed-point text of at most 127 characters with the locale's decimal
    // separator: `decimals` 0..9 (more count as 9), the fraction shown when
    // it is not 0 or `alwaysShowFraction` is set, half-up rounding of the
    // magnitude with `round`, else truncation toward zero.
    std::wstring FormatFixedPoint(double value, std::uint8_t decimals, bool alwaysShowFraction, bool round) const;
    // Replaces `out` with the decimal text of the value, digits grouped by
    // the thousands separator when the locale's grouping rule is "3;0".
    void FormatNumberGrouped(std::wstring& out, std::int64_t value) const;
    // Whether the engine mouse lies inside the video area.
    static bool IsMouseInWindow();
    // The game option "AutoPickUp".
    static bool IsAutoPickUp();
    // Binds the item's table rows (item, script) and, for a classification
    // of type 0, its type; nothing without the item or classification row.
    static void BindItemTables(class CItem* item);
    // Handles one unified key event (code, state 0..3) from the keyboard
    // buffer: windows, HUD pieces, global actions, then the local player.
    void OnKeyAction(int keyCode, int state);
    // Set while a staged performance hides the player's view.
    std::uint8_t m_byPerformanceHidden = 0;

private:
    std::string_view Path(const char* fileName, char* out, size_t outSize) const;
    void ReadVersionFiles();

    std::unique_ptr<DeploymentSettings> m_pDeployment;
    std::uint8_t m_byAccessibilitySaved = 0;  // which records start-up read
    STICKYKEYS m_SavedStickyKeys{sizeof(STICKYKEYS), 0};
    FILTERKEYS m_SavedFilterKeys{sizeof(FILTERKEYS), 0, 0, 0, 0, 0};
    TOGGLEKEYS m_SavedToggleKeys{sizeof(TOGGLEKEYS), 0};
};
