// The start-up configuration's services: the server address rules and the
// deployment settings behind them, locale and language list, feature
// switches, kick-out and exit notices, and the mouse-speed and
// accessibility-key guards.
#include "Engine/VLocale.h"
#include "Engine/VisTextureManager.h"
#include "GeneralFixture.h"
#include "Network/CPacketParser.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Support/TestPaths.h"

namespace {

using qmtest::GeneralFixture;
using qmtest::WriteFile;

// The smallest "General.ini" that Load accepts as current. With a lower version, or none, the file
// would be rewritten from built-in values and the keys a test adds after this text would be
// ignored.
constexpr const char* kCurrentFile = "[System Info]\nFile Version=24\n";

// SetServerAddress resolves once: the client connects to exactly the address
// it checked and keeps the text as configured; anything refused leaves the
// fallback for both.
struct AddressCase {
    // The text as a deployer would configure it: a dotted address, a short numeric form or a host
    // name.
    const char* text;
    // Expected in m_szResolvedServerAddress after the call; for a refused row this is the
    // fallback, not an empty string.
    const char* resolved;
    // The expected return value, which also decides whether the configured text or the fallback is
    // expected in m_szServerAddress.
    bool accepted;
};
class ServerAddress : public GeneralFixture, public ::testing::WithParamInterface<AddressCase> {};

// Load has already stored the deployment's default host, so a refused row shows that both fields
// are overwritten with the fallback and not merely left alone. The two fields are compared
// separately because an accepted short form such as "127.1" stays as typed in one and is written
// out in full in the other.
TEST_P(ServerAddress, IsResolvedCheckedAndStoredAsChecked) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    EXPECT_EQ(g.SetServerAddress(GetParam().text), GetParam().accepted);
    EXPECT_STREQ(g.m_szResolvedServerAddress, GetParam().resolved);
    EXPECT_STREQ(g.m_szServerAddress, GetParam().accepted ? GetParam().text : "192.168.0.250");
}

// The check has to run on the resolved address, not on the text. "192.168" starts like the private
// range, but a two-part address puts its last number in the low 24 bits, so it lands outside that
// range. "192.168.evil.example" shares the prefix too and is just a host name. The last row is
// refused for its length, one past the 40 characters a host may have.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServerAddress,
    ::testing::Values(AddressCase{"127.0.0.1", "127.0.0.1", true},              // allowed
                      AddressCase{"203.0.113.10", "203.0.113.10", true},        // allowed
                      AddressCase{"game.example", "203.0.113.10", true},        // a name of an allowed server
                      AddressCase{"192.168.5.6", "192.168.5.6", true},          // private range
                      AddressCase{"lan.example", "192.168.20.5", true},         // a name in the private range
                      AddressCase{"127.1", "127.0.0.1", true},                  // short form: connected to as checked
                      AddressCase{"10.0.0.1", "192.168.0.250", false},          // private, but not 192.168
                      AddressCase{"other.example", "192.168.0.250", false},     // resolves outside the list
                      AddressCase{"198.51.100.7", "192.168.0.250", false},      // outside the list
                      AddressCase{"192.168.evil.example", "192.168.0.250", false},  // does not resolve
                      AddressCase{"192.168", "192.168.0.250", false},           // 192.0.0.168 once resolved
                      AddressCase{"", "192.168.0.250", false},
                      AddressCase{"192.168.000000000000000000000000000000001", "192.168.0.250", false}));  // 41

// The address from the file is accepted first, so the later refusal has something to replace.
// Keeping the old address would leave the caller connected to a server other than the one it asked
// for without noticing.
TEST_F(GeneralFixture, RefusedAddressReplacesAnAcceptedOne) {
    WriteFile(root / "General.ini", std::string(kCurrentFile) + "[Network Info]\nIP=127.0.0.1\n");
    CGeneral& g = Load();
    EXPECT_STREQ(g.m_szServerAddress, "127.0.0.1");
    EXPECT_FALSE(g.SetServerAddress("other.example"));
    EXPECT_STREQ(g.m_szServerAddress, "192.168.0.250");
    // The log line carries both the configured name and the address it resolved to, since the name
    // alone would not show why the list refused it.
    EXPECT_TRUE(LogHas("other.example (198.51.100.7) is not an allowed server address"));
}

TEST_F(GeneralFixture, SystemResolverAnswersForLocalNames) {
    // A null resolver hands lookups to the system. It has to be set before Load, because Load
    // already resolves the IP key.
    SetHostResolver(nullptr);
    WriteFile(root / "General.ini", std::string(kCurrentFile) + "[Network Info]\nIP=localhost\n");
    const CGeneral& g = Load();
    EXPECT_STREQ(g.m_szServerAddress, "localhost");
    EXPECT_STREQ(g.m_szResolvedServerAddress, "127.0.0.1");
}

// A deployer's host name stays a name in "General.ini" when it is saved; the
// connection goes to the address it resolved to when it was checked.
TEST_F(GeneralFixture, AHostNameIsSavedAsConfiguredAndConnectedToAsResolved) {
    WriteFile(root / "General.ini", std::string(kCurrentFile) + "[Network Info]\nIP=game.example\n");
    CGeneral& g = Load();
    // Saving takes the configured text and not the resolved address. Writing the latter would pin
    // the deployment to one address and lose the name.
    g.SaveGeneralIni();
    // The line break is part of the searched text, so a longer value that merely begins with the
    // name would not match.
    EXPECT_NE(GeneralIni().find("IP=game.example\n"), std::string::npos) << GeneralIni();
    EXPECT_STREQ(g.m_szResolvedServerAddress, "203.0.113.10");
}

struct DeploymentCase {
    const char* file;  // null: no deployment file
    // The addresses expected to survive the check. As a set it says nothing about the order of the
    // AllowedN keys.
    std::set<std::string> allowed;
    const char* fallback;
    // Expected default host. It may be a name, unlike the fallback, which has to be dotted IPv4.
    const char* defaultHost;
    const char* logged;  // a line part that must be logged, or ""
};
class Deployment : public GeneralFixture, public ::testing::WithParamInterface<DeploymentCase> {};

TEST_P(Deployment, SettingsAreReadAndCheckedInOnePlace) {
    const DeploymentCase& c = GetParam();
    // Clears away a deployment file that may already be in the root, so the null row really runs
    // without one. The result is ignored because a file that was not there is just as good.
    std::remove((root / "Deployment.ini").c_str());
    if (c.file) WriteFile(root / "Deployment.ini", c.file);
    WriteFile(root / "General.ini", kCurrentFile);
    const CGeneral& g = Load();
    const DeploymentSettings& d = g.GetDeploymentSettings();
    EXPECT_EQ(d.allowedServerAddresses, c.allowed);
    EXPECT_EQ(d.fallbackServerAddress, c.fallback);
    EXPECT_EQ(d.defaultServerHost, c.defaultHost);
    // An empty text skips the log check, because searching for an empty part would prove nothing.
    if (*c.logged) {
        EXPECT_TRUE(LogHas(c.logged)) << c.logged;
    }
}

// Bad entries are dropped one by one and do not spoil the rest: in the second row Allowed1
// survives although Allowed10 is refused, and the gap between them does not end the list. That row
// has no DefaultHost, so the default host follows the fallback. In the third, a bad fallback gives
// way to the built-in one while the default host, a name, is kept. In the fourth, an overlong
// DefaultHost is replaced by the fallback and not shortened.
INSTANTIATE_TEST_SUITE_P(
    Cases, Deployment,
    ::testing::Values(
        DeploymentCase{nullptr, {}, "127.0.0.1", "127.0.0.1", "Deployment.ini is missing"},
        DeploymentCase{"[Server]\nAllowed1=203.0.113.1\nAllowed10=203.000.113.2\nAllowed11=203.0.113.3\n"
                       "Fallback=192.168.9.9\n",
                       {"203.0.113.1"},  // 203.000.113.2 is not dotted IPv4; Allowed11 is past the ten
                       "192.168.9.9",
                       "192.168.9.9",
                       "[Server] Allowed10 is not a dotted IPv4 address"},
        DeploymentCase{"[Server]\nAllowed3=server.example\nFallback=somewhere\nDefaultHost=game.example\n",
                       {},
                       "127.0.0.1",
                       "game.example",
                       "[Server] Fallback is not a dotted IPv4 address"},
        DeploymentCase{"[Server]\nDefaultHost=a-host-name-that-is-longer-than-forty-characters.example\n",
                       {},
                       "127.0.0.1",
                       "127.0.0.1",
                       "DefaultHost is longer than 40 characters"}));

// "General.ini" is current but has no IP key, so the address comes from the deployment's default
// host. It goes through the same resolving as a configured one, hence the two different texts.
TEST_F(GeneralFixture, DefaultHostIsTheAddressWhenGeneralIniNamesNone) {
    WriteFile(root / "General.ini", kCurrentFile);
    const CGeneral& g = Load();
    EXPECT_STREQ(g.m_szServerAddress, "game.example");
    EXPECT_STREQ(g.m_szResolvedServerAddress, "203.0.113.10");
}

struct CodePageCase {
    const char* language;
    unsigned codePage;
    // Expected m_iLanguageIndex, the same numbering the language list uses.
    int index;
};
class Locale : public GeneralFixture, public ::testing::WithParamInterface<CodePageCase> {};

TEST_P(Locale, CodePageAndIndexFollowTheLanguageName) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    // The name is put straight into the field because Load settles on Japanese whatever the file
    // says. The code page and index must then be derived again by the two calls below.
    std::snprintf(g.m_szLanguage, sizeof(g.m_szLanguage), "%s", GetParam().language);
    g.ApplyLocale();
    g.UpdateLanguageIndex();
    EXPECT_EQ(VLocale::GetCurrentCodepage(), GetParam().codePage);
    EXPECT_EQ(g.m_iLanguageIndex, GetParam().index);
}

// Names match without regard to case, as "japanese" and "CHINESE" show. Japanese, Chinese and
// Taiwan have code pages of their own; the other rows end at 949. An unknown or empty name is
// treated as Korean, index 0, so the index stays usable for look-ups.
INSTANTIATE_TEST_SUITE_P(Cases, Locale,
                         ::testing::Values(CodePageCase{"Korean", 949, 0}, CodePageCase{"japanese", 932, 1},
                                           CodePageCase{"CHINESE", 936, 2}, CodePageCase{"Taiwan", 950, 3},
                                           CodePageCase{"German", 949, 4}, CodePageCase{"english", 949, 5},
                                           CodePageCase{"Italian", 949, 9}, CodePageCase{"Klingon", 949, 0},
                                           CodePageCase{"", 949, 0}));

TEST_F(GeneralFixture, SeparatorsComeFromTheThreadLocaleOrTheFallbacks) {
    WriteFile(root / "General.ini", kCurrentFile);
    // Set before Load, which reads the separators while applying the locale. A grouping of "3;2;0"
    // means one group of three and then groups of two, so 1234567 would read 12.34.567.
    Win32Locale::SetNumberFormat(L",", L".", L"3;2;0");
    CGeneral& g = Load();
    EXPECT_EQ(g.m_wstrDecimalSeparator, L",");
    EXPECT_EQ(g.m_wstrThousandSeparator, L".");
    EXPECT_EQ(g.m_wstrGrouping, L"3;2;0");
    // The fields still hold the values read above, so this shows that a failed query replaces them
    // with the fallbacks and does not leave the old ones standing. "3;0" repeats groups of three:
    // 1,234,567.
    Win32Locale::SetFailing(true);
    g.ApplyLocale();
    EXPECT_EQ(g.m_wstrDecimalSeparator, L".");
    EXPECT_EQ(g.m_wstrThousandSeparator, L",");
    EXPECT_EQ(g.m_wstrGrouping, L"3;0");
}

// Slot 0 doubles as the answer for a language that is not in the list, so a caller cannot tell
// "first slot" from "not found" by the result alone.
TEST_F(GeneralFixture, LanguageSlotsAndNames) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    struct SlotCase {
        int code;
        int slot;
    };
    // After Load the list holds Japanese (1) in slot 0. Code -1 gives 0 and not the first empty
    // slot, although empty slots are marked with -1.
    for (const SlotCase& c : {SlotCase{-1, 0}, SlotCase{1, 0}, SlotCase{5, 0}}) EXPECT_EQ(g.GetLanguageSlot(c.code), c.slot);
    // Slots 12 and -3 lie outside the list and answer 1, the same as slot 0; an empty slot inside
    // the list answers -1 instead.
    for (int slot : {0, 12, -3}) EXPECT_EQ(g.GetLanguageAtSlot(slot), 1) << slot;
    EXPECT_EQ(g.GetLanguageAtSlot(4), -1);
    std::vector<std::wstring> names;
    g.GetLanguageNames(names);
    EXPECT_EQ(names, std::vector<std::wstring>{L"Japanese"});

    // Gaps between the used slots are deliberate: neither the search nor the listing may stop at
    // the first -1. German sits in slot 9 to reach the end.
    const int list[CGeneral::kLanguageSlots] = {0, 5, -1, 9, -1, -1, -1, -1, -1, 4};
    std::copy(std::begin(list), std::end(list), g.m_iLanguageList);
    EXPECT_EQ(g.GetLanguageSlot(9), 3);
    EXPECT_EQ(g.GetLanguageSlot(4), 9);
    // GetLanguageNames appends and does not clear, so a caller that reuses a vector has to empty
    // it first. The names follow slot order, not index order: 0, 5, 9, 4.
    names = {L"kept"};
    g.GetLanguageNames(names);
    EXPECT_EQ(names, (std::vector<std::wstring>{L"kept", L"Korean", L"English", L"Italian", L"German"}));
}

TEST_F(GeneralFixture, FeatureSwitches) {
    WriteFile(root / "General.ini", kCurrentFile);
    const CGeneral& g = Load();
    struct SwitchCase {
        int index;
        bool enabled;
    };
    // Indexes that make no sense, such as -1 and 1000, count as switched off, so callers need no
    // range check of their own.
    for (const SwitchCase& c : {SwitchCase{-1, false}, SwitchCase{0, false}, SwitchCase{1, true}, SwitchCase{2, false},
                                SwitchCase{3, true}, SwitchCase{4, true}, SwitchCase{5, true}, SwitchCase{6, true},
                                SwitchCase{7, false}, SwitchCase{8, false}, SwitchCase{1000, false}})
        EXPECT_EQ(g.IsFeatureEnabled(c.index), c.enabled) << c.index;
    EXPECT_EQ(g.m_byFeatureSwitch[7], 0);
}

TEST_F(GeneralFixture, TextureDownScaleByLevel) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    struct ScaleCase {
        int level;
        int downScale;
    };
    // Levels 0 to 2 give a down-scale of 2 minus the level, so a higher level means larger
    // textures. Level -1 ends at 0 and not at 3, which the plain subtraction would give.
    for (const ScaleCase& c : {ScaleCase{0, 2}, ScaleCase{1, 1}, ScaleCase{2, 0}, ScaleCase{-1, 0}}) {
        g.SetTextureDownScale(c.level);
        EXPECT_EQ(VisTextureManager_cl::GetDownScale(), c.downScale) << c.level;
    }
}

struct KickOutCase {
    int code;
    // May be null, which is stored as an empty text.
    const wchar_t* text;
    bool pending;
};
class KickOutNotice : public GeneralFixture, public ::testing::WithParamInterface<KickOutCase> {};

TEST_P(KickOutNotice, IsPendingForACodeOrAText) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    // An earlier notice with both a code and a text is in place, so the next call has to replace
    // both. If the 7 or the old text survived, the row with 0 and null would still be pending.
    g.SetKickOutNotice(7, L"earlier");
    g.SetKickOutNotice(GetParam().code, GetParam().text);
    EXPECT_EQ(g.HasKickOutNotice(), GetParam().pending);
    EXPECT_EQ(g.m_wstrKickOutText, GetParam().text ? GetParam().text : L"");
    g.ClearKickOutNotice();
    EXPECT_FALSE(g.HasKickOutNotice());
}

// A notice is pending when its code is positive or its text is not empty; either one is enough.
// Code -2 with an empty text is not pending.
INSTANTIATE_TEST_SUITE_P(Cases, KickOutNotice,
                         ::testing::Values(KickOutCase{0, nullptr, false}, KickOutCase{0, L"", false},
                                           KickOutCase{-2, L"", false}, KickOutCase{3, nullptr, true},
                                           KickOutCase{0, L"bye", true}));

struct ExitCase {
    int mode;
    int testClient;
    std::uint8_t connected;
    std::uint32_t account;
    bool sends;
};
class ExitNotice : public GeneralFixture, public ::testing::WithParamInterface<ExitCase> {};

// Closing is marked in all rows, also where nothing is sent.
TEST_P(ExitNotice, MarksClosingAndTellsALoggedInServer) {
    WriteFile(root / "General.ini", kCurrentFile);
    CGeneral& g = Load();
    const ExitCase& c = GetParam();
    g.m_iNetworkMode = c.mode;
    g.m_iTestClient = c.testClient;
    g.m_dwAccountNumber = c.account;
    // A static shared by all sockets, so it outlives this test and is put back to 0 at the end.
    CQMSocket::s_byConnected = c.connected;
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // The socket belongs to the parser singleton and may still hold requests recorded by an
    // earlier test.
    socket.m_SentRequests.clear();
    // Cleared first, so that a true below can only come from NotifyExit.
    SetClientClosing(false);
    g.NotifyExit();
    EXPECT_TRUE(IsClientClosing());
    using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;
    // One request or none at all; comparing the whole list also catches a notice sent twice.
    const Sent expected = c.sends ? Sent{{4, 25}} : Sent{};
    EXPECT_EQ(socket.m_SentRequests, expected);
    CQMSocket::s_byConnected = 0;
    SetClientClosing(false);
}

// Four conditions must hold together: a network mode other than 0, no test client, a connected
// socket and an account number other than 0. Rows two to five break one condition each, and the
// last shows that mode 2 sends as well.
INSTANTIATE_TEST_SUITE_P(Cases, ExitNotice,
                         ::testing::Values(ExitCase{1, 0, 1, 42, true}, ExitCase{0, 0, 1, 42, false},
                                           ExitCase{1, 1, 1, 42, false}, ExitCase{1, 0, 0, 42, false},
                                           ExitCase{1, 0, 1, 0, false}, ExitCase{2, 0, 1, 1, true}));

TEST_F(GeneralFixture, MouseSpeedIsRestoredAndRefreshed) {
    WriteFile(root / "General.ini", kCurrentFile);
    auto& system = Win32Window::Settings();
    // The user's own speed, in place before Load so that there is something to go back to.
    system.mouseSpeed = 8;
    CGeneral& g = Load();
    COptionManager& options = COptionManager::GetInstance();

    options.m_Game.mouseSensitivity = 8;  // the same: nothing is set
    g.RestoreMouseSpeed();
    // Counts writes to the system setting, not just its value: writing the same speed again would
    // also leave 8 there.
    EXPECT_EQ(system.setCalls, 0);

    options.m_Game.mouseSensitivity = 15;
    g.RefreshMouseSpeed();  // the window became active: the game's speed
    EXPECT_EQ(system.mouseSpeed, 15);
    g.RestoreMouseSpeed();  // focus lost: the user's speed
    EXPECT_EQ(system.mouseSpeed, 8);

    // Refreshing takes the system's current speed as the user's before it applies the game's. The
    // restore further down therefore ends at 4; with the speed remembered from start-up it would
    // wrongly return to 8.
    system.mouseSpeed = 4;  // the user changed it meanwhile
    g.RefreshMouseSpeed();
    EXPECT_EQ(system.mouseSpeed, 15);
    // Destroys the object g refers to, so g must not be used after this line.
    general.reset();  // destruction restores it too
    EXPECT_EQ(system.mouseSpeed, 4);
}

TEST_F(GeneralFixture, AccessibilityShortcutsAreSwitchedOffAndPutBack) {
    WriteFile(root / "General.ini", kCurrentFile);
    auto& system = Win32Window::Settings();
    // Bit 0 is "feature on", 0x4 is "hot key active" and 0x8 is "confirm the hot key". Switching
    // off the shortcut clears the last two: 0x1FE becomes 0x1F2 and 0x7E becomes 0x72. 0x1F has
    // bit 0 set, so the user relies on the feature and its flags stay untouched.
    system.sticky.dwFlags = 0x1FE;  // feature off, hot key on
    system.filter.dwFlags = 0x7E;
    system.toggle.dwFlags = 0x1F;  // feature on: left alone
    CGeneral& g = Load();

    // A shutdown before start-up read them leaves the system as it is.
    g.RestoreAccessibilityShortcuts();
    EXPECT_EQ(system.setCalls, 0);

    g.DisableAccessibilityShortcuts();
    EXPECT_EQ(system.sticky.dwFlags, 0x1F2u);
    EXPECT_EQ(system.filter.dwFlags, 0x72u);
    EXPECT_EQ(system.toggle.dwFlags, 0x1Fu);
    // The full original flags return, which works because they were remembered before the two bits
    // were cleared.
    g.RestoreAccessibilityShortcuts();
    EXPECT_EQ(system.sticky.dwFlags, 0x1FEu);
    EXPECT_EQ(system.filter.dwFlags, 0x7Eu);
    EXPECT_EQ(system.toggle.dwFlags, 0x1Fu);
}

}  // namespace

namespace {

// Class names and open classes come from the sample's character table.
class GeneralClassTables : public ::testing::Test {
protected:
    // A failed load stops here with ASSERT, and the test body is then not run on empty tables.
    void SetUp() override {
        ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
        // The mask is a cache inside the singleton and 0 means "not built yet". Without the reset
        // a mask built by an earlier test from other tables would still answer.
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
    }
    void TearDown() override {
        g_TableManager.Release();
        CGeneral::GetInstance().m_dwOpenClassMask = 0;
    }
};

TEST_F(GeneralClassTables, OpenClassesFollowTheOpenFlags) {
    CGeneral& g = CGeneral::GetInstance();
    struct Case {
        int characterClass;
        bool open;
    } cases[] = {{1, true}, {2, true}, {3, true}, {4, false}, {5, false}, {33, true} /* bit 33 mod 32 */, {0, false}};
    // Class n is looked up at bit n, and the number wraps at 32: class 33 lands on bit 1 and is
    // reported open like class 1.
    for (const auto& c : cases) EXPECT_EQ(g.IsCharacterClassOpen(c.characterClass), c.open) << c.characterClass;
    // Bits 1, 2 and 3, one for each open class; the first query built the mask for all classes at
    // once.
    EXPECT_EQ(g.m_dwOpenClassMask, 0b1110u);
}

TEST_F(GeneralClassTables, NoOpenClassRebuildsTheMaskEveryTime) {
    // Released before the first query, so the mask is built from tables without rows.
    g_TableManager.Release();
    CGeneral& g = CGeneral::GetInstance();
    EXPECT_FALSE(g.IsCharacterClassOpen(1));
    // An empty result looks the same as "not built yet". That costs a rebuild at each query while
    // no class is open, but it lets the next query pick up tables that were loaded later, without
    // a reset.
    EXPECT_EQ(g.m_dwOpenClassMask, 0u);
    ASSERT_TRUE(g_TableManager.LoadAllTables(::qmtest::InSampleRoot("/Table"), 0));
    EXPECT_TRUE(g.IsCharacterClassOpen(1));  // built now that rows exist
}

TEST_F(GeneralClassTables, ClassNames) {
    CGeneral& g = CGeneral::GetInstance();
    // Stops the test on null, since the next line reads through the pointer.
    ASSERT_NE(g.GetClassNameText(2), nullptr);
    EXPECT_EQ(g.GetClassNameText(2)->text, L"Mage");
    EXPECT_EQ(g.GetClassNameText(7)->text, L"Unknown class");   // no class row: text 99
    EXPECT_EQ(g.GetClassNameText(100)->text, L"Unknown class");  // 100000 is outside the key's range
    wchar_t name[CGeneral::kClassNameLength];
    ASSERT_TRUE(g.CopyClassName(3, name));
    EXPECT_STREQ(name, L"Archer");
    g_TableManager.Release();
    // CopyClassName fails once even the "Unknown class" text is gone, so callers have to check the
    // result before they use the buffer.
    EXPECT_FALSE(g.CopyClassName(3, name));  // no text at all
}

}  // namespace
