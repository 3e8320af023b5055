/*
 * Holds the client's configuration and the system settings it changes while running. Construction
 * finds the root directory, loads the deployment settings and then General.ini, and last derives
 * the code page, the number separators and the language index. That order is needed: the server
 * address in the file is checked against the deployment settings, and the locale step uses the
 * loaded language. One key table drives both reading and saving, with the screen values kept in
 * COptionManager rather than here. The remaining methods work on this state: hot keys and mouse
 * speed that are put back later, the kick-out notice, the exit signal and lookups of character
 * classes.
 */
#include "System/General.h"

#include <strings.h>

#include <algorithm>
#include <atomic>
#include <cwchar>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Engine/VLocale.h"
#include "Engine/VisFile.h"
#include "Engine/VisTextureManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Network/CPacketParser.h"
#include "System/DeploymentSettings.h"
#include "System/ClientLifecycle.h"
#include "System/LocalInteractionSwitch.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "Win32/Locale.h"
#include "Win32/Process.h"
#include "Win32/Profile.h"

// The 16 extra characters take the "\Sounds\" suffix, which is 8 characters, and the terminator.
char g_szSoundDirectory[MAX_PATH + 16] = "";
// The user's own mouse speed as last read from the system. RestoreMouseSpeed puts this value back,
// so it must not be overwritten with the game's speed.
int g_iSystemMouseSpeed = 0;

namespace {

// Atomic, so the flag can be set and tested from different threads without a lock.
std::atomic<bool> g_bClientClosing{false};

constexpr const char* kGeneralIni = "General.ini";
// Size of the buffers for one ini value, terminator included: a longer value is cut to 259
// characters when it is read.
constexpr int kValueBuffer = 260;

// Language names in language-code order (the language index and the codes of
// the language list use the same numbering).
constexpr const char* kLanguageNames[] = {"Korean", "Japanese", "Chinese", "Taiwan", "German",
                                          "English", "French", "Spanish", "Polish", "Italian"};
constexpr int kLanguageCount = static_cast<int>(sizeof(kLanguageNames) / sizeof(kLanguageNames[0]));
// Index of Japanese in kLanguageNames; it has to follow if the names are reordered.
constexpr int kJapanese = 1;

// Links a language name to its Windows code page. ApplyLocale compares the names without regard to
// case.
struct CodePageRule {
    const char* language;
    unsigned codePage;
};
constexpr CodePageRule kCodePages[] = {{"Korean", 949}, {"Japanese", 932}, {"Chinese", 936}, {"Taiwan", 950}};
// Used for a language without a row above, for example German.
constexpr unsigned kDefaultCodePage = 949;

// Any non-zero number is true. Text that does not start with a number counts as 0, so "true" reads
// as false.
bool Flag(const char* value) { return std::atoi(value) != 0; }
// The low 16 bits of the number as an unsigned value ("-1" reads as 65535).
int Unsigned16(const char* value) { return static_cast<std::uint16_t>(std::atoi(value)); }

// Copies an ini value into a fixed text field; a value that does not fit is
// refused with a log line that names the key, never the value.
bool CopyTextField(char* field, size_t capacity, const char* value, const char* section, const char* key) {
    // A field of 8 characters takes at most 7, because the terminator has to fit too. When a value
    // is refused the field keeps what it held, and nothing is cut to size.
    const size_t len = std::strlen(value);
    if (len >= capacity) {
        CDebugLog::ShowLog(2, "LoadGeneralIni>> [%s] %s is longer than %zu characters; ignored", section, key,
                           capacity - 1);
        return false;
    }
    std::memcpy(field, value, len + 1);
    return true;
}

// Writers of SaveGeneralIni: the value text of a key; false when the key is
// not written this time.
using KeyWriter = bool (*)(const CGeneral& g, const COptionManager& o, char* out, size_t size);
// Always returns true, so that a writer can return its result directly as "write this key".
bool Number(char* out, size_t size, int n) {
    std::snprintf(out, size, "%d", n);
    return true;
}
// The counterpart of Number for text; a text that is too long is cut to the buffer.
bool Text(char* out, size_t size, const char* text) {
    std::snprintf(out, size, "%s", text);
    return true;
}

// When a key is read: by the version step, by the screen step (which reads
// its keys together), in table order by the key step, or on demand.
enum class ReadStep { Version, Screen, Keys, OnDemand };

// Every key of "General.ini", once, in the order the file lists them: its
// section and name, the default used when it is absent (null: the
// deployment's default server host), when it is read and what the value does
// to the configuration, and its place in SaveGeneralIni's order (0: never
// written) with the text it is written as. The class item ids ("Class_n"
// ItemID_m) are read by LoadClassItemIds.
struct GeneralKey {
    const char* section;
    const char* key;
    const char* def;
    ReadStep step;
    // The readers and writers are lambdas without captures. Only such lambdas convert to plain
    // function pointers, which the constexpr table needs.
    void (*read)(CGeneral& g, const char* value);  // Keys step only
    int saveOrder;
    KeyWriter write;
};

// The password is never written: the client only reads it.
constexpr GeneralKey kGeneralKeys[] = {
    {"System Info", "File Version", "0", ReadStep::Version, nullptr, 1,
     [](const CGeneral&, const COptionManager&, char* o, size_t n) { return Number(o, n, CGeneral::kFileVersion); }},
    {"System Info", "File Archive", "0", ReadStep::Version, nullptr, 2,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_iFileArchive); }},
    {"Screen", "WIDTH", "1280", ReadStep::Screen, nullptr, 3,
     [](const CGeneral&, const COptionManager& p, char* o, size_t n) { return Number(o, n, p.m_Graphic.width); }},
    {"Screen", "HEIGHT", "720", ReadStep::Screen, nullptr, 4,
     [](const CGeneral&, const COptionManager& p, char* o, size_t n) { return Number(o, n, p.m_Graphic.height); }},
    {"Screen", "SCREENMODE", "0", ReadStep::Screen, nullptr, 5,
     [](const CGeneral&, const COptionManager& p, char* o, size_t n) { return Number(o, n, p.m_Graphic.screenMode); }},
    {"Screen", "CHANGEINFO", "0", ReadStep::Screen, nullptr, 8,
     [](const CGeneral&, const COptionManager&, char* o, size_t n) { return Number(o, n, 0); }},
    {"Screen", "QUALITY", "0", ReadStep::Screen, nullptr, 6,
     [](const CGeneral&, const COptionManager& p, char* o, size_t n) { return Number(o, n, p.m_Graphic.quality); }},
    {"Screen", "ANTIALIASING", "0", ReadStep::Screen, nullptr, 7,
     [](const CGeneral&, const COptionManager& p, char* o, size_t n) {
         // Written as 1 or 0, the form in which Flag reads it back.
         return Number(o, n, p.m_Graphic.antiAliasing ? 1 : 0);
     }},
    {"Sound Info", "FMODDesigner", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_bFMODDesigner = Flag(v); },
     9, [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_bFMODDesigner); }},
    {"Network Info", "MODE", "1", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iNetworkMode = std::atoi(v); },
     10, [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_iNetworkMode); }},
    {"Network Info", "AUTO", "1", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iAuto = std::atoi(v); }, 11,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_iAuto); }},
    {"Network Info", "CHARACTER", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_sCharacter = static_cast<std::int16_t>(std::atoi(v)); }, 12,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_sCharacter); }},
    // Saved as configured: a host name stays a name.
    {"Network Info", "IP", nullptr, ReadStep::Keys, [](CGeneral& g, const char* v) { g.SetServerAddress(v); }, 13,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Text(o, n, g.m_szServerAddress); }},
    {"Network Info", "PORT", "25001", ReadStep::Keys,
     [](CGeneral& g, const char* v) {
         // The default 25001 stands in only for an absent key. A key that is present but malformed
         // arrives here as its own text and is reported.
         if (!ParseServerPort(v, g.m_usServerPort))
             CDebugLog::ShowLog(2, "LoadGeneralIni>> [Network Info] PORT %s is not a port number; ignored", v);
     },
     14, [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_usServerPort); }},
    {"Network Info", "AccountID", "", ReadStep::Keys,
     [](CGeneral& g, const char* v) {
         CopyTextField(g.m_szAccountID, sizeof(g.m_szAccountID), v, "Network Info", "AccountID");
     },
     15,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) {
         // With SaveAuth off this returns false and SaveGeneralIni skips the key, so the file's
         // AccountID line is neither changed nor removed.
         return g.m_bSaveAuth && Text(o, n, g.m_szAccountID);
     }},
    {"Network Info", "Password", "", ReadStep::Keys,
     [](CGeneral& g, const char* v) {
         CopyTextField(g.m_szPassword, sizeof(g.m_szPassword), v, "Network Info", "Password");
     },
     0, nullptr},
    {"Network Info", "Latency", "1", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iLatency = Unsigned16(v); },
     0, nullptr},
    {"Network Info", "SelectServer", "-1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_iSelectServer = Unsigned16(v); }, 16,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_iSelectServer); }},
    {"Network Info", "SaveAuth", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_bSaveAuth = Flag(v); }, 17,
     [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_bSaveAuth); }},
    {"Network Info", "USE_GENERAL_IP", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bUseGeneralIP = Flag(v); }, 0, nullptr},
    // The key is read, but the client runs in Japanese whatever it holds.
    {"Locale Info", "Language", "Japanese", ReadStep::Keys,
     [](CGeneral& g, const char* v) {
         // The copy is still made for its length check, so an overlong name is reported in the log
         // before the next line replaces the field.
         CopyTextField(g.m_szLanguage, sizeof(g.m_szLanguage), v, "Locale Info", "Language");
         std::snprintf(g.m_szLanguage, sizeof(g.m_szLanguage), "%s", kLanguageNames[kJapanese]);
     },
     19, [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Text(o, n, g.m_szLanguage); }},
    {"Lobby Info", "CameraTargetZ", "90", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fCameraTargetZ = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Lobby Info", "CameraPosX", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fCameraPosX = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Lobby Info", "CameraPosY", "-310", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fCameraPosY = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Lobby Info", "CameraPosZ", "110", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fCameraPosZ = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"GameOption", "SSAO", "1", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iSSAO = std::atoi(v); }, 0,
     nullptr},
    {"GameOption", "SkipCutScene", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_bSkipCutScene = Flag(v); },
     18, [](const CGeneral& g, const COptionManager&, char* o, size_t n) { return Number(o, n, g.m_bSkipCutScene); }},
    {"ETC", "Time Of Day", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iTimeOfDay = std::atoi(v); }, 0,
     nullptr},
    {"Test Info", "PRIORLOAD", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_bPriorLoad = Flag(v); }, 0,
     nullptr},
    {"Test Info", "TestClient", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iTestClient = std::atoi(v); },
     0, nullptr},
    {"Test Info", "TestSceneType", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_iTestSceneType = std::atoi(v); }, 0, nullptr},
    {"Test Info", "TestScene", "10001", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_iTestScene = std::atoi(v); }, 0, nullptr},
    {"Test Info", "TestClass", "1", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iTestClass = std::atoi(v); },
     0, nullptr},
    {"Test Info", "TestDeath", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_iTestDeath = std::atoi(v); },
     0, nullptr},
    {"Test Info", "MinimumEffect", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_iMinimumEffect = std::atoi(v); }, 0, nullptr},
    {"Test Info", "CreateLogFile", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_iCreateLogFile = std::atoi(v); }, 0, nullptr},
    {"Test Info", "TestScenePosX", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fTestScenePos[0] = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Test Info", "TestScenePosY", "-310", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fTestScenePos[1] = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Test Info", "TestScenePosZ", "110", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fTestScenePos[2] = static_cast<float>(std::atof(v)); }, 0, nullptr},
    {"Test Info", "FixedAttackDir", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bFixedAttackDir = Flag(v); }, 0, nullptr},
    {"Test Info", "AttackToCameraDir", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bAttackToCameraDir = Flag(v); }, 0, nullptr},
    {"Test Info", "UseEvadeByDoubleClick", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bUseEvadeByDoubleClick = Flag(v); }, 0, nullptr},
    {"Test Info", "FPS", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_fFPS = static_cast<float>(std::atoi(v)); }, 0, nullptr},
    {"Test Info", "Async Loading", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bAsyncLoading = std::atoi(v) == 1; }, 0, nullptr},
    {"Test Info", "TickTime", "0", ReadStep::Keys, [](CGeneral& g, const char* v) { g.m_bTickTime = std::atoi(v) == 1; },
     0, nullptr},
    {"Test Info", "Async Packet", "1", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bAsyncPacket = std::atoi(v) == 1; }, 0, nullptr},
    {"Test Info", "Preload Effect", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bPreloadEffect = std::atoi(v) == 1; }, 0, nullptr},
    {"Test Info", "NormalLogShowLv", "0", ReadStep::Keys,
     [](CGeneral&, const char* v) { CDebugLog::SetNormalLogLv(std::atoi(v)); }, 0, nullptr},
    {"Test Info", "CrashLogShowLv", "0", ReadStep::Keys,
     [](CGeneral&, const char* v) { CDebugLog::SetCrashLogLv(std::atoi(v)); }, 0, nullptr},
    // The key ends in a blank.
    {"Test Info", "CreateUserLogFile ", "0", ReadStep::Keys,
     [](CGeneral&, const char* v) { CDebugLog::SettCreateUserLog(Flag(v)); }, 0, nullptr},
    {"Test Info", "MakeNotExistFileList", "0", ReadStep::Keys,
     [](CGeneral& g, const char* v) { g.m_bMakeNotExistFileList = Flag(v); }, 0, nullptr},
    {"Test Info", "TestMonsterHP", "10000", ReadStep::OnDemand, nullptr, 0, nullptr},
};
constexpr std::size_t kGeneralKeyCount = sizeof(kGeneralKeys) / sizeof(kGeneralKeys[0]);

// SaveGeneralIni's order: 1, 2, ... with no gap or repeat, each with a writer;
// the Keys step's rows have a reader.
constexpr int kSavedKeyCount = 19;
// Checks the table while compiling. For each order exactly one row with a writer must match: two
// rows with order 5 give 2, a missing order gives 0, and both fail the build. A new saved key
// therefore needs the next free order and a higher kSavedKeyCount.
constexpr bool SaveOrderIsComplete() {
    for (int order = 1; order <= kSavedKeyCount; ++order) {
        int found = 0;
        for (const GeneralKey& k : kGeneralKeys) found += k.saveOrder == order && k.write != nullptr;
        if (found != 1) return false;
    }
    for (const GeneralKey& k : kGeneralKeys) {
        // A row has a writer exactly when it has an order, and SaveGeneralIni relies on this when
        // it calls write without a null test.
        if (k.saveOrder < 0 || k.saveOrder > kSavedKeyCount || (k.saveOrder == 0) != (k.write == nullptr)) return false;
        // The same for readers: LoadGeneralIni calls read on each Keys row without a test, and a
        // reader on a row of another step would not be run.
        if ((k.step == ReadStep::Keys) != (k.read != nullptr)) return false;
    }
    return true;
}
static_assert(SaveOrderIsComplete(), "kGeneralKeys: save orders must run 1..kSavedKeyCount, each with its writer");

// Not constexpr: reaching it while compiling is not a constant expression,
// so a constant naming an unlisted key does not compile.
const GeneralKey& UnlistedGeneralKey() { return kGeneralKeys[0]; }
// The row of a key (the table holds it; a test sweeps the names).
constexpr const GeneralKey& FindKey(std::string_view section, std::string_view key) {
    // Names are compared exactly, case and blanks included, so "CreateUserLogFile " is found only
    // with its trailing blank.
    for (const GeneralKey& k : kGeneralKeys) {
        if (section == k.section && key == k.key) return k;
    }
    return UnlistedGeneralKey();
}
// The rows read outside the Keys step, found while compiling.
constexpr const GeneralKey& kFileVersionKey = FindKey("System Info", "File Version");
constexpr const GeneralKey& kFileArchiveKey = FindKey("System Info", "File Archive");
constexpr const GeneralKey& kWidthKey = FindKey("Screen", "WIDTH");
constexpr const GeneralKey& kHeightKey = FindKey("Screen", "HEIGHT");
constexpr const GeneralKey& kScreenModeKey = FindKey("Screen", "SCREENMODE");
constexpr const GeneralKey& kChangeInfoKey = FindKey("Screen", "CHANGEINFO");
constexpr const GeneralKey& kQualityKey = FindKey("Screen", "QUALITY");
constexpr const GeneralKey& kAntiAliasingKey = FindKey("Screen", "ANTIALIASING");
constexpr const GeneralKey& kTestMonsterHPKey = FindKey("Test Info", "TestMonsterHP");

// Reads one key with its default into buf.
void ReadKey(const GeneralKey& k, const char* fallbackDefault, char (&buf)[kValueBuffer], const char* path) {
    // The default is returned only when the key is absent; a key that is present but empty gives
    // an empty text. The fallback matters just for the IP row, the one row whose default is null.
    // The buffer is taken as an array reference so that sizeof gives its full 260 bytes.
    GetPrivateProfileStringA(k.section, k.key, k.def ? k.def : fallbackDefault, buf, sizeof(buf), path);
}

}  // namespace

// True once NotifyExit has run or SetClientClosing was given true. OnAppQuit uses it to avoid a
// second notice.
bool IsClientClosing() { return g_bClientClosing.load(); }
void SetClientClosing(bool closing) { g_bClientClosing.store(closing); }

// The object is built on the first call. Nothing that the constructor runs may call GetInstance
// again, since re-entering the initialisation of a local static is undefined behaviour.
CGeneral& CGeneral::GetInstance() {
    static CGeneral instance;
    return instance;
}

// Each step builds on those before it, so they cannot be reordered freely: the paths need the root
// directory, the server check needs the deployment settings, and the locale and language index
// need the loaded language.
CGeneral::CGeneral() : m_pDeployment(std::make_unique<DeploymentSettings>()) {
    // Read before any options are loaded, while the system still has the user's own speed.
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &g_iSystemMouseSpeed, 0);
    // The options receive the object directly, because GetInstance cannot be used until
    // construction has ended.
    COptionManager::RegisterOptions(this);
    // The call returns 0 on failure. When the buffer is too small it returns the size it would
    // need, which is why a result of at least the field's size also means that no usable path was
    // written.
    const DWORD rootLength = GetCurrentDirectoryA(sizeof(m_szRootDirectory), m_szRootDirectory);
    if (rootLength == 0 || rootLength >= sizeof(m_szRootDirectory)) {
        // Too long for the field: the files are reached relative to the
        // current directory rather than below a cut path.
        CDebugLog::ShowLog(4, "CGeneral>> the client root is longer than %zu characters; \".\" is used",
                           sizeof(m_szRootDirectory) - 1);
        std::snprintf(m_szRootDirectory, sizeof(m_szRootDirectory), "%s", ".");
    }
    // Built after the check above, so with the fallback root it becomes ".\Sounds\".
    std::snprintf(g_szSoundDirectory, sizeof(g_szSoundDirectory), "%s\\Sounds\\", m_szRootDirectory);
    // The server addresses are known before "General.ini" names one, so that
    // its IP key is checked against them.
    char path[600];
    Path(DeploymentSettings::kFileName, path, sizeof(path));
    m_pDeployment->Load(path);
    std::snprintf(m_szServerAddress, sizeof(m_szServerAddress), "%s", m_pDeployment->fallbackServerAddress.c_str());
    std::snprintf(m_szResolvedServerAddress, sizeof(m_szResolvedServerAddress), "%.15s", m_szServerAddress);
    LoadGeneralIni();
    ApplyLocale();
    UpdateLanguageIndex();
    // The key tabs' rows take the feature switches as they are now.
    COptionManager::GetInstance().BuildKeySettingRows();
}

// The mouse speed is compared with the options' value, so it is restored before this object is
// unregistered from them.
CGeneral::~CGeneral() {
    RestoreMouseSpeed();
    COptionManager::UnregisterOptions(this);
    // The password does not outlive the object in memory.
    volatile char* p = m_szPassword;
    // Writes through a volatile pointer have to be carried out. A plain memset on an object about
    // to end could be dropped by the optimiser.
    for (size_t i = 0; i < sizeof(m_szPassword); ++i) p[i] = 0;
}

// Builds the path of a file in the client root, for instance "./General.ini" when the root is ".".
// The returned view points into the caller's buffer and is valid only as long as that buffer; a
// path that does not fit is cut.
std::string_view CGeneral::Path(const char* fileName, char* out, size_t outSize) const {
    std::snprintf(out, outSize, "%s/%s", m_szRootDirectory, fileName);
    return out;
}

// Sets the final version text and revision. LoadGeneralIni calls it on both of its ways out,
// replacing the values it read at its start.
void CGeneral::ReadVersionFiles() {
    char path[600];
    char buf[kValueBuffer];
    Path("Ver.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "ver", "0", buf, sizeof(buf), path);
    // The 5 that is taken off covers the four characters of "Ver " and the terminator, so the
    // version is cut to what the field can still hold.
    std::snprintf(m_szVersion, sizeof(m_szVersion), "Ver %.*s", static_cast<int>(sizeof(m_szVersion) - 5), buf);
    Path("revision.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "Revision", "0", buf, sizeof(buf), path);
    // A missing file or key, or a text without a number, gives revision 0.
    m_iRevision = std::atoi(buf);
}

// Reads the whole configuration, or writes a new file when the present one is missing or older
// than kFileVersion. In the second case the method ends early: neither the screen keys, the Keys
// rows nor the class items are read, and the members keep their values.
void CGeneral::LoadGeneralIni() {
    char path[600];
    char buf[kValueBuffer];

    // 1-2. Version and revision as first read.
    Path("Ver.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "ver", "0", buf, sizeof(buf), path);
    std::snprintf(m_szVersion, sizeof(m_szVersion), "%s", buf);
    Path("revision.ini", path, sizeof(path));
    GetPrivateProfileStringA("Client", "SVN", "0", buf, sizeof(buf), path);
    m_iRevision = std::atoi(buf);

    // 3. File version and storage mode.
    Path(kGeneralIni, path, sizeof(path));
    // An absent file also reads as version 0 through the key's default, so missing and old files
    // meet in the same test below.
    ReadKey(kFileVersionKey, "", buf, path);
    const int fileVersion = std::atoi(buf);
    ReadKey(kFileArchiveKey, "", buf, path);
    m_iFileArchive = std::atoi(buf);
    COptionManager& options = COptionManager::GetInstance();

    // 4. A missing or old file is written anew from the current values.
    if (fileVersion < kFileVersion) {
        // This separates the two cases. A missing file gets Japanese and archive mode 1, while an
        // old file keeps the archive mode just read from it.
        if (!VisFile_cl::Exists(path)) {
            std::snprintf(m_szLanguage, sizeof(m_szLanguage), "%s", kLanguageNames[kJapanese]);
            m_iLanguageIndex = kJapanese;
            m_iFileArchive = 1;
        }
        // The new file carries kFileVersion, so the next start takes the normal path.
        SaveGeneralIni();
        options.LoadCommonOption();
        // The version text and revision are completed on this path too.
        ReadVersionFiles();
        return;
    }

    // 5. Screen.
    ReadKey(kWidthKey, "", buf, path);
    int width = std::atoi(buf);
    ReadKey(kHeightKey, "", buf, path);
    int height = std::atoi(buf);
    ReadKey(kScreenModeKey, "", buf, path);
    const int screenMode = std::atoi(buf);
    ReadKey(kChangeInfoKey, "", buf, path);
    // A one-time request: quality and antialiasing are taken from the file only when CHANGEINFO is
    // set, and the key is then written back as 0 so that the next start does not take them again.
    m_bScreenChange = Flag(buf);
    if (m_bScreenChange) {
        ReadKey(kQualityKey, "", buf, path);
        m_iQuality = std::atoi(buf);
        ReadKey(kAntiAliasingKey, "", buf, path);
        m_bAntiAliasing = Flag(buf);
        WritePrivateProfileStringA(kChangeInfoKey.section, kChangeInfoKey.key, "0", path);
    }
    // Width and height are limited separately to the primary screen. A configured 2560 x 1440 on a
    // 1920 x 1080 desktop becomes 1920 x 1080, and 1280 x 720 stays as it is.
    const int desktopWidth = GetSystemMetrics(SM_CXSCREEN);
    const int desktopHeight = GetSystemMetrics(SM_CYSCREEN);
    if (width > desktopWidth) width = desktopWidth;
    if (height > desktopHeight) height = desktopHeight;
    options.SelectResolution(width, height);
    options.m_Graphic.screenMode = screenMode;

    // The other keys, in file order.
    for (const GeneralKey& k : kGeneralKeys) {
        // The Version and Screen rows were handled above, and the on-demand row is read by
        // GetTestMonsterHP.
        if (k.step != ReadStep::Keys) continue;
        // All rows share one buffer, so a reader has to copy what it wants to keep.
        ReadKey(k, m_pDeployment->defaultServerHost.c_str(), buf, path);
        k.read(*this, buf);
    }
    std::memset(buf, 0, sizeof(buf));  // it may have held the password

    // 6. Class items, common options.
    LoadClassItemIds();
    options.LoadCommonOption();

    // 7. Test client.
    if (m_iTestClient == 1) {
        // A test client takes these control options from its test keys. This follows both the key
        // loop, which reads those keys, and LoadCommonOption, so the test values are the ones that
        // remain.
        options.m_Control.cameraMode = 1;
        options.m_Control.cameraLookAtToAttack = m_bAttackToCameraDir ? 1 : 0;
        options.m_Control.evadeFromMoveKey = m_bUseEvadeByDoubleClick ? 1 : 0;
        // Turns a frame rate into the shortest frame time: 50 frames per second give 0.02 seconds.
        // The test also keeps the default of 0 out of the division.
        if (m_fFPS > 0.0f) SetMinimumFrameTime(1.0f / m_fFPS);
    }

    // 8. Version text and revision.
    ReadVersionFiles();
}

// Writes the saved keys one at a time in the sequence given by saveOrder, which differs from the
// table's order: CHANGEINFO comes after QUALITY and ANTIALIASING. Keys with order 0, such as
// Password, are not touched in the file.
void CGeneral::SaveGeneralIni() {
    char path[600];
    Path(kGeneralIni, path, sizeof(path));
    const COptionManager& options = COptionManager::GetInstance();
    // Collects the result over all keys. The write stands before the && in the expression below,
    // so one failure does not stop the keys that follow, and a single log line reports it.
    bool ok = true;
    for (int order = 1; order <= kSavedKeyCount; ++order) {
        for (const GeneralKey& k : kGeneralKeys) {
            // The table was checked while compiling, so exactly one row matches each order.
            if (k.saveOrder != order) continue;
            char value[kValueBuffer];
            if (k.write(*this, options, value, sizeof(value)))
                ok = WritePrivateProfileStringA(k.section, k.key, value, path) && ok;
        }
    }
    if (!ok) CDebugLog::ShowLog(4, "SaveGeneralIni>> could not write %s", path);
}

// Sets the address from configured text and returns whether it was accepted. Both fields get the
// fallback first, so each refusal below leaves a matching pair of text and address. For the same
// reason the argument must not point into m_szServerAddress, which is overwritten before the text
// is read.
bool CGeneral::SetServerAddress(const char* text) {
    const char* fallback = m_pDeployment->fallbackServerAddress.c_str();
    std::snprintf(m_szServerAddress, sizeof(m_szServerAddress), "%s", fallback);
    std::snprintf(m_szResolvedServerAddress, sizeof(m_szResolvedServerAddress), "%s", fallback);
    // No text means that the fallback is wanted; this is not logged.
    if (!text || !*text) return false;
    if (std::strlen(text) > kTextFieldLength) {
        CDebugLog::ShowLog(2, "SetServerAddress>> address longer than %zu characters; %s is used", kTextFieldLength,
                           m_szServerAddress);
        return false;
    }
    std::string resolved;
    // A host name and a numeric address both pass through here, so the list below is compared with
    // the resolved address and never with the name.
    if (!ResolveServerHost(text, resolved)) {
        CDebugLog::ShowLog(2, "SetServerAddress>> %s does not resolve; %s is used", text, m_szServerAddress);
        return false;
    }
    // An address passes if the deployment lists it or if it counts as a private one.
    if (m_pDeployment->allowedServerAddresses.count(resolved) == 0 && !IsPrivateServerAddress(resolved)) {
        CDebugLog::ShowLog(2, "SetServerAddress>> %s (%s) is not an allowed server address; %s is used", text,
                           resolved.c_str(), m_szServerAddress);
        return false;
    }
    // The text is kept as configured (and saved so); the connection goes to
    // exactly the address that was checked.
    std::snprintf(m_szServerAddress, sizeof(m_szServerAddress), "%s", text);
    std::snprintf(m_szResolvedServerAddress, sizeof(m_szResolvedServerAddress), "%s", resolved.c_str());
    return true;
}

// Fills the item table from sections that count from 1 and keys that count from 0: row 0, slot 2
// comes from [Class_1] ItemID_2. An absent key gives 0.
void CGeneral::LoadClassItemIds() {
    char path[600];
    char buf[kValueBuffer];
    Path(kGeneralIni, path, sizeof(path));
    for (int row = 0; row < kClassRows; ++row) {
        char section[32];
        std::snprintf(section, sizeof(section), "Class_%d", row + 1);
        for (int slot = 0; slot < kClassItemSlots; ++slot) {
            char key[32];
            std::snprintf(key, sizeof(key), "ItemID_%d", slot);
            GetPrivateProfileStringA(section, key, "0", buf, sizeof(buf), path);
            m_iClassItemId[row][slot] = std::atoi(buf);
        }
    }
}

// The class id counts from 1 and the slot from 0, so slot 2 of class 1 is m_iClassItemId[0][2].
// Out of range gives 0, the same result as an item that is not configured.
int CGeneral::GetClassItemId(int slot, int classId) const {
    if (slot < 0 || slot >= kClassItemSlots || classId < 1 || classId > kClassRows) return 0;
    return m_iClassItemId[classId - 1][slot];
}

// Reads the file on each call instead of keeping the value, so an edited number takes effect
// without a restart. The default is 10000.
int CGeneral::GetTestMonsterHP() const {
    char path[600];
    char buf[kValueBuffer];
    Path(kGeneralIni, path, sizeof(path));
    ReadKey(kTestMonsterHPKey, "", buf, path);
    return std::atoi(buf);
}

// Sets the engine's code page from the language name, 932 for Japanese, and reads the number
// separators from the locale of the calling thread. The separators thus follow the user's system
// and not the configured language.
void CGeneral::ApplyLocale() {
    unsigned codePage = kDefaultCodePage;
    for (const CodePageRule& rule : kCodePages) {
        if (strcasecmp(m_szLanguage, rule.language) == 0) {
            codePage = rule.codePage;
            break;
        }
    }
    VLocale::SetCurrentCodepage(codePage);

    struct Separator {
        LCTYPE type;
        std::wstring* field;
        const wchar_t* fallback;
    };
    // Each entry pairs a locale value with the member it fills and the text used when the system
    // gives none. The grouping "3;0" means groups of three repeated, as in 1,234,567.
    const Separator separators[] = {{LOCALE_SDECIMAL, &m_wstrDecimalSeparator, L"."},
                                    {LOCALE_STHOUSAND, &m_wstrThousandSeparator, L","},
                                    {LOCALE_SGROUPING, &m_wstrGrouping, L"3;0"}};
    const LCID locale = GetThreadLocale();
    for (const Separator& s : separators) {
        // GetLocaleInfoW returns 0 on failure, and the buffer is then not used.
        wchar_t buf[16];
        *s.field = GetLocaleInfoW(locale, s.type, buf, 16) > 0 ? std::wstring(buf) : std::wstring(s.fallback);
    }
}

// Finds the language by name without regard to case: "Japanese" gives 1. An unknown name leaves 0,
// the index of Korean.
void CGeneral::UpdateLanguageIndex() {
    m_iLanguageIndex = 0;
    for (int i = 0; i < kLanguageCount; ++i) {
        if (strcasecmp(m_szLanguage, kLanguageNames[i]) == 0) {
            m_iLanguageIndex = i;
            return;
        }
    }
}

// Translates a language code into its place in the language list. Slot 0 is also the answer for -1
// and for a code that is not listed, so a caller cannot tell those from a real match in slot 0.
int CGeneral::GetLanguageSlot(int code) const {
    if (code == -1) return 0;
    for (int slot = 0; slot < kLanguageSlots; ++slot)
        if (m_iLanguageList[slot] == code) return slot;
    return 0;
}

// A slot out of range is treated as slot 0, so the result is always an entry of the list.
int CGeneral::GetLanguageAtSlot(int slot) const {
    if (slot < 0 || slot >= kLanguageSlots) slot = 0;
    return m_iLanguageList[slot];
}

// Appends to the caller's list without clearing it. Codes that have no name are left out, so a
// position in the result can differ from the slot number.
void CGeneral::GetLanguageNames(std::vector<std::wstring>& list) const {
    for (int code : m_iLanguageList) {
        if (code < 0 || code >= kLanguageCount) continue;
        const char* name = kLanguageNames[code];
        // Each char is widened by itself, which is correct because the names are plain ASCII.
        list.emplace_back(name, name + std::strlen(name));
    }
}

// Index 7 reads as off whatever its switch holds, and so does an index out of range.
bool CGeneral::IsFeatureEnabled(int index) const {
    if (index < 0 || index >= kFeatureSwitches || index == 7) return false;
    return m_byFeatureSwitch[index] != 0;
}

// The camera looks at a point on the vertical axis through the origin. With the default keys it
// stands at (0, -310, 110) and looks at (0, 0, 90).
void CGeneral::GetLobbyCamera(float position[3], float target[3]) const {
    position[0] = m_fCameraPosX;
    position[1] = m_fCameraPosY;
    position[2] = m_fCameraPosZ;
    target[0] = 0.0f;
    target[1] = 0.0f;
    target[2] = m_fCameraTargetZ;
}

// Saves at once, so the choice survives a crash. An unchanged value returns early and spares the
// file write.
void CGeneral::SetSkipCutScene(bool skip) {
    if (skip == m_bSkipCutScene) return;
    m_bSkipCutScene = skip;
    SaveGeneralIni();
}

// Quality levels and down-scale steps run in opposite directions: level 0 gives 2, level 1 gives 1
// and any other level gives 0.
void CGeneral::SetTextureDownScale(int level) { VisTextureManager_cl::SetDownScale(level == 0 ? 2 : level == 1 ? 1 : 0); }

namespace {
// The sticky, filter and toggle key records use the same bit for "feature is on", which lets one
// template serve all three.
constexpr DWORD kFeatureOn = 0x1;
// Two bits: 0x4 makes the hot key active and 0x8 asks for confirmation when it is pressed.
constexpr DWORD kHotKeyBits = 0xC;

// One accessibility record: read and kept; its hot keys switched off unless
// the user turned the feature on. False when the record could not be read.
template <class Record>
bool DisableShortcut(UINT get, UINT set, Record& saved) {
    // The system checks cbSize and refuses a record in which it is not set.
    Record current{};
    current.cbSize = sizeof(Record);
    if (!SystemParametersInfoA(get, sizeof(Record), &current, 0)) return false;
    // The copy is taken before the flags change, since it is what RestoreShortcut writes back.
    saved = current;
    // A user who has the feature on keeps its hot keys. Otherwise both bits are cleared: flags of
    // 0x1FE become 0x1F2. The final 0 in the call keeps the change out of the user's profile.
    if (!(current.dwFlags & kFeatureOn)) {
        current.dwFlags &= ~kHotKeyBits;
        SystemParametersInfoA(set, sizeof(Record), &current, 0);
    }
    return true;
}

// Only records with the feature off were changed, so only those are written back. The test reads
// the saved flags and not the present ones.
template <class Record>
void RestoreShortcut(UINT set, Record& saved) {
    if (!(saved.dwFlags & kFeatureOn)) SystemParametersInfoA(set, sizeof(Record), &saved, 0);
}

// Bits of m_byAccessibilitySaved, one for each record that was read and may be restored.
constexpr std::uint8_t kSavedSticky = 0x1;
constexpr std::uint8_t kSavedFilter = 0x2;
constexpr std::uint8_t kSavedToggle = 0x4;
}  // namespace

// Call this once before a restore. A second call would read the records with the hot keys already
// off and keep those as the user's settings.
void CGeneral::DisableAccessibilityShortcuts() {
    m_byAccessibilitySaved = 0;
    if (DisableShortcut(SPI_GETSTICKYKEYS, SPI_SETSTICKYKEYS, m_SavedStickyKeys)) m_byAccessibilitySaved |= kSavedSticky;
    if (DisableShortcut(SPI_GETFILTERKEYS, SPI_SETFILTERKEYS, m_SavedFilterKeys)) m_byAccessibilitySaved |= kSavedFilter;
    if (DisableShortcut(SPI_GETTOGGLEKEYS, SPI_SETTOGGLEKEYS, m_SavedToggleKeys)) m_byAccessibilitySaved |= kSavedToggle;
}

// The mask is left as it is, so a repeated call writes the same saved records again.
void CGeneral::RestoreAccessibilityShortcuts() {
    // Only records that start-up read are put back: a shutdown after an early
    // start-up failure leaves the system's settings as they are.
    if (m_byAccessibilitySaved & kSavedSticky) RestoreShortcut(SPI_SETSTICKYKEYS, m_SavedStickyKeys);
    if (m_byAccessibilitySaved & kSavedFilter) RestoreShortcut(SPI_SETFILTERKEYS, m_SavedFilterKeys);
    if (m_byAccessibilitySaved & kSavedToggle) RestoreShortcut(SPI_SETTOGGLEKEYS, m_SavedToggleKeys);
}

// Equal speeds mean there is nothing to undo. SPI_SETMOUSESPEED expects the speed itself in the
// pointer argument and not the address of a variable, hence the cast in the call.
void CGeneral::RestoreMouseSpeed() {
    if (COptionManager::GetInstance().m_Game.mouseSensitivity == g_iSystemMouseSpeed) return;
    // The user's own speed goes back. The game's speed was applied for the
    // session only, so the profile on disk still holds the user's and is not
    // written.
    SystemParametersInfoA(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(g_iSystemMouseSpeed)),
                          SPIF_SENDCHANGE);
}

// Picks up a speed the user has changed outside the game, so that this newer value is the one
// restored later. It has to run while the system holds the user's speed: with the game's speed in
// force, that one would be stored as the user's.
void CGeneral::RefreshMouseSpeed() {
    SystemParametersInfoA(SPI_GETMOUSESPEED, 0, &g_iSystemMouseSpeed, 0);
    COptionManager& options = COptionManager::GetInstance();
    if (options.m_Game.mouseSensitivity != g_iSystemMouseSpeed) options.ApplyMouseSpeed(-1);
}

// The old notice is cleared before the new text is copied, so the text must not point into the
// stored one. A null text is kept as an empty string.
void CGeneral::SetKickOutNotice(int code, const wchar_t* text) {
    ClearKickOutNotice();
    m_iKickOutCode = code;
    m_wstrKickOutText = text ? text : L"";
}

void CGeneral::ClearKickOutNotice() {
    m_iKickOutCode = 0;
    m_wstrKickOutText.clear();
}

// Either part is enough: a positive code without text, or a text with code 0. A negative code
// alone does not count as a notice.
bool CGeneral::HasKickOutNotice() const { return m_iKickOutCode > 0 || !m_wstrKickOutText.empty(); }

// The closing flag is set before anything is sent, so code that tests it already sees the client
// as closing.
void CGeneral::NotifyExit() {
    SetClientClosing(true);
    // The signal needs a session to end: network mode on, no test client, a connected socket and
    // an account number.
    if (m_iNetworkMode != 0 && m_iTestClient == 0 && CQMSocket::s_byConnected != 0 && m_dwAccountNumber > 0)
        CPacketParser::GetInstance().GetSocket().SendFrameSignal();
}

// A quit after NotifyExit has run does not send the signal a second time. The same holds if the
// flag was set through SetClientClosing alone.
void CGeneral::OnAppQuit() {
    if (!IsClientClosing()) NotifyExit();
}

// Returns the id of the first process with this executable name, or 0 if there is none. The name
// is compared with its case and without a path. Passing the caller's own id as skipProcessId finds
// a second instance; 0 skips nobody.
DWORD CGeneral::FindRunningProcess(const char* exeName, DWORD skipProcessId) {
    if (!exeName || !*exeName) return 0;
    HANDLE snap = CreateToolhelp32Snapshot(TH32CS_SNAPALL, 0);
    if (snap == INVALID_HANDLE_VALUE) return 0;
    PROCESSENTRY32 entry{};
    // Process32First fails unless dwSize is set beforehand.
    entry.dwSize = sizeof(entry);
    for (BOOL ok = Process32First(snap, &entry); ok; ok = Process32Next(snap, &entry)) {
        if (std::strcmp(entry.szExeFile, exeName) == 0 &&
            (skipProcessId == 0 || skipProcessId != entry.th32ProcessID)) {
            // The snapshot is a handle of its own and has to be closed on both ways out of the
            // search.
            CloseHandle(snap);
            return entry.th32ProcessID;
        }
    }
    CloseHandle(snap);
    return 0;
}

// Builds a bit mask of the open classes on first use. Zero doubles as "not built yet", so as long
// as no class is open the table is searched again on each call; once a bit is set, later table
// changes are not seen.
bool CGeneral::IsCharacterClassOpen(int characterClass) {
    if (m_dwOpenClassMask == 0) {
        for (const TB_CHARACTER_INFO& row : CTableManager::GetTable<TB_CHARACTER_INFO>()) {
            // Only rows with a key divisible by 1000 describe a class as such. Key 3000 with
            // classOpen set turns on bit 3, and key 3001 is passed over.
            if (row.key % 1000 == 0 && row.classOpen != 0) m_dwOpenClassMask |= 1u << ((row.key / 1000) % 32);
        }
    }
    // The remainder keeps the shift below 32, beyond which it would be undefined. The cast makes a
    // negative class harmless to the shift: -1 tests bit 31. Classes 3 and 35 share a bit.
    return (m_dwOpenClassMask >> (static_cast<unsigned>(characterClass) % 32)) & 1u;
}

// The product is formed in 64 bits, so a large class number cannot overflow. A class without a row
// gets the text with id 99.
const TB_UI_STRING* CGeneral::GetClassNameText(int characterClass) const {
    // A class outside the key's range has no row (the lookup finds nothing).
    const TB_CHARACTER_INFO* row = CTableManager::FindCharacterInfo(static_cast<long long>(characterClass) * 1000);
    return CTableManager::FindUIString(row ? row->classNameTextId : 99u);
}

// The buffer must have room for kClassNameLength characters. It is left untouched when the result
// is false.
bool CGeneral::CopyClassName(int characterClass, wchar_t* buffer) const {
    const TB_UI_STRING* text = GetClassNameText(characterClass);
    if (!text || !buffer) return false;
    // One place is kept for the terminator, so a longer name is cut to kClassNameLength - 1
    // characters.
    const std::size_t n = std::min(text->text.size(), kClassNameLength - 1);
    std::wmemcpy(buffer, text->text.data(), n);
    buffer[n] = L'\0';
    return true;
}

std::intptr_t LocalInteractionSwitch = 0;

// The flag is stored in every case, but only a non-zero one marks the quick menu for refresh, and
// only if the in-game panel and the menu exist at that moment.
void CGeneral::SetQuickMenuServerFlag(std::uint8_t flag) {
    m_byServerFlag = flag;
    if (flag == 0) return;
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* menu = panel->GetDialogAs<QuickMenuDialog_cl>(QuickMenuDialog_cl::kWindowIndex)) menu->MarkForRefresh();
}
