// The start-up configuration: "Ver.ini", "revision.ini" and "General.ini"
// read and written in a client root, the defaults, the save order, the
// fields that refuse values too long for them, and the password that is
// never written.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <utility>

#include "Engine/VLocale.h"
#include "GeneralFixture.h"
#include "Win32/Profile.h"

namespace general_test {

namespace {

using qmtest::GeneralFixture;
using qmtest::WriteFile;

// The file the client writes into an empty root, in the order it writes.
constexpr const char* kWrittenForEmptyRoot =
    "[System Info]\n"
    "File Version=24\n"
    "File Archive=1\n"
    "\n"
    "[Screen]\n"
    "WIDTH=1280\n"
    "HEIGHT=720\n"
    "SCREENMODE=0\n"
    "QUALITY=1\n"
    "ANTIALIASING=1\n"
    "CHANGEINFO=0\n"
    "\n"
    "[Sound Info]\n"
    "FMODDesigner=0\n"
    "\n"
    "[Network Info]\n"
    "MODE=1\n"
    "AUTO=0\n"
    "CHARACTER=1\n"
    "IP=192.168.0.250\n"
    "PORT=15001\n"
    "SelectServer=-1\n"
    "SaveAuth=0\n"
    "\n"
    "[GameOption]\n"
    "SkipCutScene=0\n"
    "\n"
    "[Locale Info]\n"
    "Language=Japanese\n";

// One row of a field table: a label for the failure message, a way to read the field, and its
// expected value.
struct Field {
    const char* name;
    // Returns double so that bool, integer and float members fit one table. The integers compared
    // here are small enough for a double to hold exactly.
    std::function<double(const CGeneral&)> actual;
    double expected;
};

void ExpectFields(const CGeneral& g, const std::vector<Field>& fields) {
    // EXPECT and not ASSERT, so one wrong field does not hide the ones after it; the label tells
    // which key failed.
    for (const Field& f : fields) EXPECT_DOUBLE_EQ(f.actual(g), f.expected) << f.name;
}

// "Ver.ini" is the only file this test writes, so Load takes the built-in values and creates
// "General.ini" itself. The built-in values are not the same as the defaults of single keys
// missing from a current file: AUTO is 0 here but 1 there, and File Archive is 1 here but 0 there.
TEST_F(GeneralFixture, EmptyRootGivesTheDefaultsAndWritesTheFile) {
    WriteFile(root / "Ver.ini", "[Client]\nver=1.2.3\n");
    const CGeneral& g = Load();
    EXPECT_STREQ(g.m_szLanguage, "Japanese");
    EXPECT_EQ(g.m_iLanguageIndex, 1);
    EXPECT_EQ(VLocale::GetCurrentCodepage(), 932u);
    EXPECT_STREQ(g.m_szServerAddress, "192.168.0.250");  // the fallback: no IP was read
    EXPECT_STREQ(g.GetVersionText(), "Ver 1.2.3");
    // Compared with the canonical path, since the temporary root may be reached through a symbolic
    // link that the client sees resolved.
    EXPECT_STREQ(g.GetRootDirectory(), std::filesystem::canonical(root.path()).c_str());
    ExpectFields(g, {
                        {"File Archive", [](auto& x) { return x.m_iFileArchive; }, 1},
                        {"PORT", [](auto& x) { return x.m_usServerPort; }, 15001},
                        {"MODE", [](auto& x) { return x.m_iNetworkMode; }, 1},
                        {"AUTO", [](auto& x) { return x.m_iAuto; }, 0},
                        {"CHARACTER", [](auto& x) { return x.m_sCharacter; }, 1},
                        {"SelectServer", [](auto& x) { return x.m_iSelectServer; }, -1},
                        {"Latency", [](auto& x) { return x.m_iLatency; }, 0},
                        {"QUALITY", [](auto& x) { return x.m_iQuality; }, 1},
                        {"ANTIALIASING", [](auto& x) { return x.m_bAntiAliasing; }, 1},
                        {"SSAO", [](auto& x) { return x.m_iSSAO; }, 1},
                        {"TestClient", [](auto& x) { return x.m_iTestClient; }, 0},
                        {"TestSceneType", [](auto& x) { return x.m_iTestSceneType; }, 1},
                        {"TestScene", [](auto& x) { return x.m_iTestScene; }, 10001},
                        {"TestClass", [](auto& x) { return x.m_iTestClass; }, 1},
                        {"TestScenePosY", [](auto& x) { return x.m_fTestScenePos[1]; }, 0.0},
                        {"FixedAttackDir", [](auto& x) { return x.m_bFixedAttackDir; }, 1},
                        {"Async Loading", [](auto& x) { return x.m_bAsyncLoading; }, 1},
                        {"Async Packet", [](auto& x) { return x.m_bAsyncPacket; }, 0},
                        {"CameraTargetZ", [](auto& x) { return x.m_fCameraTargetZ; }, 0.0},
                        {"FPS", [](auto& x) { return x.m_fFPS; }, 0.0},
                        {"GfxFlashLoad", [](auto& x) { return x.m_byGfxFlashLoad; }, 1},
                        {"InGameUILoad", [](auto& x) { return x.m_iInGameUILoad; }, 1},
                        {"age", [](auto& x) { return x.m_iAge; }, 100},
                    });
    // The screen keys are the option defaults' (1440 x 900 at quality 2),
    // which the new common option file wrote there as well.
    std::string expected = kWrittenForEmptyRoot;
    // Each pair replaces the first occurrence. A text that is not found would make replace throw,
    // so a change to kWrittenForEmptyRoot cannot silently turn a replacement into nothing.
    for (auto [from, to] : {std::pair{"WIDTH=1280", "WIDTH=1440"}, std::pair{"HEIGHT=720", "HEIGHT=900"},
                            std::pair{"QUALITY=1", "QUALITY=2"}})
        expected.replace(expected.find(from), std::string(from).size(), to);
    // The whole text is compared, which fixes the key order and also shows that no AccountID or
    // Password key appears.
    EXPECT_EQ(GeneralIni(), expected);
}

// A file older than the current layout is replaced by the built-in values,
// apart from its storage mode; nothing else of it is read.
struct OldFileCase {
    // Inserted right after the section header and therefore ends with a line break; empty stands
    // for a file without a version key.
    const char* versionLine;
};
class OldGeneralIni : public GeneralFixture, public ::testing::WithParamInterface<OldFileCase> {};

TEST_P(OldGeneralIni, IsRewrittenFromTheBuiltInValues) {
    // The port, language and test client are valid but differ from the built-in values, and the
    // address lies in the accepted private range. A key that was read by mistake would therefore
    // show up below.
    WriteFile(root / "General.ini", std::string("[System Info]\n") + GetParam().versionLine +
                                        "File Archive=2\n[Network Info]\nPORT=30000\nIP=192.168.3.3\n"
                                        "[Locale Info]\nLanguage=English\n[Test Info]\nTestClient=1\n");
    const CGeneral& g = Load();
    EXPECT_EQ(g.m_usServerPort, 15001);
    EXPECT_STREQ(g.m_szServerAddress, "192.168.0.250");
    // The rewrite of an old file ends in Korean with code page 949, whereas an empty root ends in
    // Japanese with 932. The two paths set the language separately.
    EXPECT_STREQ(g.m_szLanguage, "Korean");
    EXPECT_EQ(g.m_iLanguageIndex, 0);
    EXPECT_EQ(VLocale::GetCurrentCodepage(), 949u);
    // The storage mode is the one value carried over: 2 comes from the old file, while the
    // built-in value would be 1.
    EXPECT_EQ(g.m_iFileArchive, 2);
    EXPECT_EQ(g.m_iTestClient, 0);
    const std::string file = GeneralIni();
    EXPECT_NE(file.find("File Version=24\n"), std::string::npos) << file;
    EXPECT_NE(file.find("File Archive=2\n"), std::string::npos) << file;
    EXPECT_NE(file.find("PORT=15001\n"), std::string::npos) << file;
    EXPECT_NE(file.find("IP=192.168.0.250\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Language=Korean\n"), std::string::npos) << file;
}

// A version one below the current one, a missing version and one that is not a number all count as
// old.
INSTANTIATE_TEST_SUITE_P(Cases, OldGeneralIni,
                         ::testing::Values(OldFileCase{"File Version=23\n"}, OldFileCase{""},
                                           OldFileCase{"File Version=old\n"}));

// Nearly all values differ from the defaults, so a key that is skipped or read from the wrong
// section gives a wrong field. Several also probe a limit: WIDTH beyond the desktop, Latency
// beyond 16 bits, SelectServer negative, and Async Loading neither 0 nor 1.
constexpr const char* kFullFile =
    "[System Info]\nFile Version=24\nFile Archive=2\n"
    "[Screen]\nWIDTH=4000\nHEIGHT=900\nSCREENMODE=2\nCHANGEINFO=1\nQUALITY=2\nANTIALIASING=0\n"
    "[Sound Info]\nFMODDesigner=1\n"
    "[Network Info]\nMODE=2\nAUTO=1\nCHARACTER=7\nIP=lan.example\nPORT=25002\nAccountID=player01\n"
    "Password=hunter2\nLatency=70001\nSelectServer=-1\nSaveAuth=1\nUSE_GENERAL_IP=1\n"
    "[Locale Info]\nLanguage=English\n"
    "[Lobby Info]\nCameraTargetZ=95.5\nCameraPosX=1.5\nCameraPosY=-300\nCameraPosZ=120\n"
    "[GameOption]\nSSAO=0\nSkipCutScene=1\n"
    "[ETC]\nTime Of Day=3\n"
    "[Test Info]\nPRIORLOAD=1\nTestClient=1\nTestSceneType=2\nTestScene=20002\nTestClass=4\nTestDeath=1\n"
    "MinimumEffect=2\nCreateLogFile=1\nTestScenePosX=5\nTestScenePosY=6.5\nTestScenePosZ=7\nFixedAttackDir=0\n"
    "AttackToCameraDir=0\nUseEvadeByDoubleClick=1\nFPS=30\nAsync Loading=2\nTickTime=1\nAsync Packet=1\n"
    "Preload Effect=1\nMakeNotExistFileList=1\nTestMonsterHP=4321\n"
    "[Class_3]\nItemID_11=777\n[Class_10]\nItemID_0=55\n";

TEST_F(GeneralFixture, CurrentFileIsReadKeyByKey) {
    WriteFile(root / "General.ini", kFullFile);
    const CGeneral& g = Load();
    // Some numbers are narrowed on the way in. Latency keeps its low 16 bits, so 70001 becomes
    // 4465, and SelectServer=-1 becomes 65535. Async Loading is on for exactly 1, so 2 reads as
    // off. GetClassItemId takes the slot first and the class second, and answers 0 for class 11 or
    // slot 12, past the end of the table.
    ExpectFields(g, {
                        {"File Archive", [](auto& x) { return x.m_iFileArchive; }, 2},
                        {"CHANGEINFO", [](auto& x) { return x.m_bScreenChange; }, 1},
                        {"QUALITY", [](auto& x) { return x.m_iQuality; }, 2},
                        {"ANTIALIASING", [](auto& x) { return x.m_bAntiAliasing; }, 0},
                        {"FMODDesigner", [](auto& x) { return x.m_bFMODDesigner; }, 1},
                        {"MODE", [](auto& x) { return x.m_iNetworkMode; }, 2},
                        {"AUTO", [](auto& x) { return x.m_iAuto; }, 1},
                        {"CHARACTER", [](auto& x) { return x.m_sCharacter; }, 7},
                        {"PORT", [](auto& x) { return x.m_usServerPort; }, 25002},
                        {"Latency (low 16 bits)", [](auto& x) { return x.m_iLatency; }, 70001 - 65536},
                        {"SelectServer -1", [](auto& x) { return x.m_iSelectServer; }, 65535},
                        {"SaveAuth", [](auto& x) { return x.m_bSaveAuth; }, 1},
                        {"USE_GENERAL_IP", [](auto& x) { return x.m_bUseGeneralIP; }, 1},
                        {"CameraTargetZ", [](auto& x) { return x.m_fCameraTargetZ; }, 95.5},
                        {"SSAO", [](auto& x) { return x.m_iSSAO; }, 0},
                        {"SkipCutScene", [](auto& x) { return x.m_bSkipCutScene; }, 1},
                        {"Time Of Day", [](auto& x) { return x.m_iTimeOfDay; }, 3},
                        {"PRIORLOAD", [](auto& x) { return x.m_bPriorLoad; }, 1},
                        {"TestClient", [](auto& x) { return x.m_iTestClient; }, 1},
                        {"TestSceneType", [](auto& x) { return x.m_iTestSceneType; }, 2},
                        {"TestScene", [](auto& x) { return x.m_iTestScene; }, 20002},
                        {"TestClass", [](auto& x) { return x.m_iTestClass; }, 4},
                        {"TestDeath", [](auto& x) { return x.m_iTestDeath; }, 1},
                        {"MinimumEffect", [](auto& x) { return x.m_iMinimumEffect; }, 2},
                        {"CreateLogFile", [](auto& x) { return x.m_iCreateLogFile; }, 1},
                        {"TestScenePosY", [](auto& x) { return x.m_fTestScenePos[1]; }, 6.5},
                        {"FixedAttackDir", [](auto& x) { return x.m_bFixedAttackDir; }, 0},
                        {"FPS", [](auto& x) { return x.m_fFPS; }, 30},
                        {"Async Loading=2 is not 1", [](auto& x) { return x.m_bAsyncLoading; }, 0},
                        {"TickTime", [](auto& x) { return x.m_bTickTime; }, 1},
                        {"Async Packet", [](auto& x) { return x.m_bAsyncPacket; }, 1},
                        {"Preload Effect", [](auto& x) { return x.m_bPreloadEffect; }, 1},
                        {"MakeNotExistFileList", [](auto& x) { return x.m_bMakeNotExistFileList; }, 1},
                        {"TestMonsterHP", [](auto& x) { return x.GetTestMonsterHP(); }, 4321},
                        {"class 3 slot 11", [](auto& x) { return x.GetClassItemId(11, 3); }, 777},
                        {"class 10 slot 0", [](auto& x) { return x.GetClassItemId(0, 10); }, 55},
                        {"class 11 is outside", [](auto& x) { return x.GetClassItemId(0, 11); }, 0},
                        {"slot 12 is outside", [](auto& x) { return x.GetClassItemId(12, 1); }, 0},
                    });
    EXPECT_STREQ(g.m_szAccountID, "player01");
    // The configured name and the address it resolved to are kept apart, as with SetServerAddress.
    EXPECT_STREQ(g.m_szServerAddress, "lan.example");
    EXPECT_STREQ(g.m_szResolvedServerAddress, "192.168.20.5");
    // The language key is read, but the client runs in Japanese.
    EXPECT_STREQ(g.m_szLanguage, "Japanese");
    // Index and code page follow the language in use, not the English named in the file.
    EXPECT_EQ(g.m_iLanguageIndex, 1);
    EXPECT_EQ(VLocale::GetCurrentCodepage(), 932u);

    // The screen size is limited to the 1920 x 1080 desktop.
    const COptionManager& options = COptionManager::GetInstance();
    // Width and height are limited separately: 4000 is cut to the desktop's 1920 while 900 already
    // fits, so the ratio of the file's size is not kept.
    EXPECT_EQ(options.m_Graphic.width, 1920);
    EXPECT_EQ(options.m_Graphic.height, 900);
    EXPECT_EQ(options.m_Graphic.screenMode, 2);
    // A test client takes its control values from the file and its frame cap.
    EXPECT_EQ(options.m_Control.cameraMode, 1);
    // Comes from AttackToCameraDir=0; the double-click key of the same section sets the evade
    // option on the next line.
    EXPECT_EQ(options.m_Control.cameraLookAtToAttack, 0);
    EXPECT_EQ(options.m_Control.evadeFromMoveKey, 1);
    // FPS is a rate and the limit is a time, so 30 becomes a minimum of 1/30 second per frame.
    EXPECT_FLOAT_EQ(GetMinimumFrameTime(), 1.0f / 30.0f);

    float position[3], target[3];
    // The position takes all three file values. The target has just its height from CameraTargetZ;
    // its x and y are 0.
    g.GetLobbyCamera(position, target);
    EXPECT_EQ(std::vector<float>(position, position + 3), (std::vector<float>{1.5f, -300.0f, 120.0f}));
    EXPECT_EQ(std::vector<float>(target, target + 3), (std::vector<float>{0.0f, 0.0f, 95.5f}));

    // CHANGEINFO went back to 0 at once; the test monster's HP is read again
    // at each call.
    EXPECT_NE(GeneralIni().find("CHANGEINFO=0\n"), std::string::npos);
    // Written behind the object's back. GetTestMonsterHP goes to the file at each call, so a
    // tester can change the value while the client runs.
    WritePrivateProfileStringA("Test Info", "TestMonsterHP", "99", (root / "General.ini").c_str());
    EXPECT_EQ(g.GetTestMonsterHP(), 99);
}

struct TestClientCase {
    // The raw text of the TestClient key, placed in the file as it stands.
    const char* testClient;
    bool takesTestValues;
};
class TestClientValues : public GeneralFixture, public ::testing::WithParamInterface<TestClientCase> {};

TEST_P(TestClientValues, OnlyTestClientOneTakesTheFrameCapAndControlValues) {
    // A recognisable frame time set before Load: rows that ignore FPS must leave exactly this
    // value, while the test client replaces it with 1/60.
    SetMinimumFrameTime(0.0083264f);
    WriteFile(root / "General.ini", std::string("[System Info]\nFile Version=24\n[Test Info]\nTestClient=") +
                                        GetParam().testClient + "\nFPS=60\nAttackToCameraDir=0\n");
    // The option manager is a singleton, so a camera mode from an earlier test could still be
    // there. Starting from 0 makes the 1 below attributable to Load.
    COptionManager::GetInstance().m_Control.cameraMode = 0;
    Load();
    EXPECT_FLOAT_EQ(GetMinimumFrameTime(), GetParam().takesTestValues ? 1.0f / 60.0f : 0.0083264f);
    // The camera mode is never read from the option file; the camera option
    // keeps its default (on) unless the test client takes the file's value.
    EXPECT_EQ(COptionManager::GetInstance().m_Control.cameraMode, GetParam().takesTestValues ? 1 : 0);
    // The file says 0. A test client takes it and ends with the option off; the other rows ignore
    // it and keep the default, which is on.
    EXPECT_EQ(COptionManager::GetInstance().m_Control.cameraLookAtToAttack, !GetParam().takesTestValues);
}

// The value has to be exactly 1. The row with 2 shows that a test for "not zero" would be wrong.
INSTANTIATE_TEST_SUITE_P(Cases, TestClientValues,
                         ::testing::Values(TestClientCase{"1", true}, TestClientCase{"0", false},
                                           TestClientCase{"2", false}));

TEST_F(GeneralFixture, SaveWritesTheKeysInOrderFromTheCurrentValues) {
    WriteFile(root / "General.ini", "[System Info]\nFile Version=24\n[Network Info]\nSelectServer=-1\n");
    CGeneral& g = Load();
    // Removed so that saving starts from nothing and the file shows the order in which the keys
    // are written. In an existing file, keys already present would keep their old places.
    std::remove((root / "General.ini").c_str());
    // The saved QUALITY and ANTIALIASING come from the option manager and not from CGeneral's own
    // fields, so they are changed there.
    COptionManager::GetInstance().m_Graphic.quality = 2;
    COptionManager::GetInstance().m_Graphic.antiAliasing = false;
    g.m_usServerPort = 25001;
    g.m_bSaveAuth = true;
    std::snprintf(g.m_szAccountID, sizeof(g.m_szAccountID), "%s", "player01");
    // Set in memory just to show that saving leaves it out: the expected text below has no
    // Password key.
    std::snprintf(g.m_szPassword, sizeof(g.m_szPassword), "%s", "hunter2");
    g.SaveGeneralIni();
    std::string expected = kWrittenForEmptyRoot;
    auto replace = [&](const std::string& from, const std::string& to) {
        // The old text has to be present; otherwise find returns npos and replace throws, which
        // ends the test loudly.
        expected.replace(expected.find(from), from.size(), to);
    };
    // The file was current but had no File Archive key, so that key's default, 0, applies and not
    // the built-in 1.
    replace("File Archive=1", "File Archive=0");
    replace("QUALITY=1", "QUALITY=2");
    replace("ANTIALIASING=1", "ANTIALIASING=0");
    replace("AUTO=0", "AUTO=1");                     // the key's default, read
    replace("IP=192.168.0.250", "IP=game.example");  // the default host, as configured
    replace("PORT=15001", "PORT=25001");
    // With SaveAuth set, the account id is written just before SelectServer. SelectServer was -1
    // in the file but is held as 16 bits after reading, so it is saved as 65535.
    replace("SelectServer=-1\nSaveAuth=0", "AccountID=player01\nSelectServer=65535\nSaveAuth=1");
    EXPECT_EQ(GeneralIni(), expected);
}

// The account id is written only when SaveAuth is set; the password never.
struct AuthCase {
    bool saveAuth;
    // The account id expected in the file after the save, which is either the new one or the one
    // that was there before.
    const char* accountInFile;
};
class SavedAuthentication : public GeneralFixture, public ::testing::WithParamInterface<AuthCase> {};

TEST_P(SavedAuthentication, AccountIdOnlyWithSaveAuthAndNeverThePassword) {
    WriteFile(root / "General.ini", std::string("[System Info]\nFile Version=24\n[Network Info]\nAccountID=player01\n"
                                                "Password=hunter2\nSaveAuth=") +
                                        (GetParam().saveAuth ? "1" : "0") + "\n");
    CDebugLog::SetNormalLogLv(0);
    CGeneral& g = Load();
    EXPECT_STREQ(g.m_szPassword, "hunter2");  // read: a deployer may have put it there
    // Memory now differs from the file for both fields, so the file shows afterwards which of them
    // the save wrote.
    std::snprintf(g.m_szAccountID, sizeof(g.m_szAccountID), "%s", "player02");
    std::snprintf(g.m_szPassword, sizeof(g.m_szPassword), "%s", "changed-secret");
    // The key is absent from the file, so the setting starts off; turning it on is a change and
    // triggers a full save.
    g.SetSkipCutScene(true);  // saves
    const std::string file = GeneralIni();
    // Without SaveAuth the key is skipped, not erased: the file still has the old id, player01.
    EXPECT_NE(file.find(std::string("AccountID=") + GetParam().accountInFile + "\n"), std::string::npos) << file;
    EXPECT_NE(file.find("Password=hunter2\n"), std::string::npos) << file;  // left as the deployer wrote it
    EXPECT_EQ(file.find("changed-secret"), std::string::npos) << file;
    // Both the value read from the file and the one set in memory are searched for, so neither
    // loading nor saving may log the password.
    for (const auto& line : CDebugLog::GetHistory()) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("changed-secret"), std::string::npos) << line;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SavedAuthentication,
                         ::testing::Values(AuthCase{true, "player02"}, AuthCase{false, "player01"}));

TEST_F(GeneralFixture, SkipCutSceneSavesOnlyWhenItChanges) {
    WriteFile(root / "General.ini", "[System Info]\nFile Version=24\n[GameOption]\nSkipCutScene=0\n");
    CGeneral& g = Load();
    // Taken after Load and not from the text written above, because Load itself adds keys to the
    // file.
    const std::string loaded = GeneralIni();  // with the [Screen] keys of the new common option file
    // The setting is already off, so nothing may be written; the whole file is compared to prove
    // it.
    g.SetSkipCutScene(false);
    EXPECT_EQ(GeneralIni(), loaded);
    g.SetSkipCutScene(true);
    EXPECT_NE(GeneralIni().find("SkipCutScene=1\n"), std::string::npos);
    EXPECT_NE(GeneralIni().find("[Screen]\n"), std::string::npos);  // the whole set was written
}

// Values longer than their fields are refused with a log line that names the
// key, never the value; a value that fits is taken whole.
struct LongValueCase {
    const char* key;
    size_t length;
    // Whether the value fits its field; a refused one must also leave a "longer than" line in the
    // log.
    bool accepted;
};
class LongValues : public GeneralFixture, public ::testing::WithParamInterface<LongValueCase> {};

TEST_P(LongValues, AreRefusedNotCut) {
    const LongValueCase& c = GetParam();
    std::string value(c.length, 'q');
    // Swaps eight characters for eight, so the length under test stays the same.
    if (std::string(c.key) == "IP") value.replace(0, 8, "192.168.");  // a private prefix does not help
    // For the other keys the "#" turns the last line into a different key name, so just one
    // overlong value is read per row. Otherwise the Language line could cause the log line that
    // the row expects from its own key.
    WriteFile(root / "General.ini", std::string("[System Info]\nFile Version=24\n[Network Info]\n") + c.key + "=" +
                                        value + "\n[Locale Info]\n" + (std::string(c.key) == "Language" ? "" : "#") +
                                        "Language=" + value + "\n");
    const CGeneral& g = Load();
    const std::string key = c.key;
    // Language has no entry here because it is checked on its own below; the pointer stays null in
    // that case and is not used.
    const char* field = key == "AccountID" ? g.m_szAccountID
                        : key == "Password" ? g.m_szPassword
                        : key == "IP"       ? g.m_szServerAddress
                                            : nullptr;
    if (key == "IP") {
        // A refused address does not leave the field empty as the other keys do: the fallback
        // takes its place.
        EXPECT_STREQ(field, "192.168.0.250");
    } else if (key == "Language") {
        // Japanese is expected whether the value was accepted or not, so for this key the log line
        // is what tells the two rows apart.
        EXPECT_STREQ(g.m_szLanguage, "Japanese");
    } else {
        // A refused value leaves the field empty. A shortened account id or password would look
        // valid and belong to nobody, or to someone else.
        EXPECT_STREQ(field, c.accepted ? value.c_str() : "");
    }
    // Checked in both directions: an accepted value must not cause the message either.
    EXPECT_EQ(LogHas("longer than"), !c.accepted) << key;
    for (const auto& line : CDebugLog::GetHistory()) EXPECT_EQ(line.find(value), std::string::npos) << line;
}

// Pairs on both sides of a limit: 81 and 82 for the account id, 40 and 41 for the password, 34 and
// 35 for the language. The 300 row goes far past the limit, where a value cut to the size of a
// read buffer might otherwise pass as fitting.
INSTANTIATE_TEST_SUITE_P(Cases, LongValues,
                         ::testing::Values(LongValueCase{"AccountID", 81, true}, LongValueCase{"AccountID", 82, false},
                                           LongValueCase{"AccountID", 300, false},
                                           LongValueCase{"Password", 40, true}, LongValueCase{"Password", 41, false},
                                           LongValueCase{"IP", 41, false}, LongValueCase{"Language", 34, true},
                                           LongValueCase{"Language", 35, false}));

struct VersionCase {
    // Contents of "Ver.ini"; in this and the next two fields an empty text means that the file is
    // not created.
    const char* ver;
    const char* revision;
    const char* general;
    const char* expectedVersion;
    // Expected from the Revision key; the SVN key does not count.
    int expectedRevision;
};
class VersionFiles : public GeneralFixture, public ::testing::WithParamInterface<VersionCase> {};

TEST_P(VersionFiles, GiveTheVersionTextAndRevision) {
    const VersionCase& c = GetParam();
    if (*c.ver) WriteFile(root / "Ver.ini", c.ver);
    if (*c.revision) WriteFile(root / "revision.ini", c.revision);
    if (*c.general) WriteFile(root / "General.ini", c.general);
    const CGeneral& g = Load();
    EXPECT_STREQ(g.GetVersionText(), c.expectedVersion);
    EXPECT_EQ(g.m_iRevision, c.expectedRevision);
}

constexpr const char* kCurrent = "[System Info]\nFile Version=24\n";
// Without "Ver.ini" and "revision.ini" the text is "Ver 0" and the revision 0. In the second row
// SVN=7 stands alone and the revision stays 0; the third adds Revision=9, which is taken. The last
// row leaves out "General.ini", which sends Load down the path that writes a new one, and expects
// the same version and revision as the third.
INSTANTIATE_TEST_SUITE_P(
    Cases, VersionFiles,
    ::testing::Values(VersionCase{"", "", kCurrent, "Ver 0", 0},
                      VersionCase{"[Client]\nver=2.5\n", "[Client]\nSVN=7\n", kCurrent, "Ver 2.5", 0},
                      VersionCase{"[Client]\nver=2.5\n", "[Client]\nSVN=7\nRevision=9\n", kCurrent, "Ver 2.5", 9},
                      // A missing General.ini does not leave the version half read.
                      VersionCase{"[Client]\nver=2.5\n", "[Client]\nSVN=7\nRevision=9\n", "", "Ver 2.5", 9}));

TEST_F(GeneralFixture, UserLogKeyWithItsTrailingBlankIsRead) {
    // The blank before the equals sign belongs to the case: files in this form have to switch the
    // user log on as well.
    WriteFile(root / "General.ini", "[System Info]\nFile Version=24\n[Test Info]\nCreateUserLogFile =1\n");
    Load();
    CDebugLog::ShowLog(1, "probe line");
    const auto userLog = CDebugLog::GetUserLog();
    // Compares whole entries, so the line has to arrive in the user log without anything added to
    // it.
    EXPECT_NE(std::find(userLog.begin(), userLog.end(), "probe line"), userLog.end());
}

TEST_F(GeneralFixture, RootTooLongForItsFieldIsReachedRelatively) {
    // Grows past 300 characters, well over the 259 the root field can take, in folder names short
    // enough for a file system to accept.
    std::string deep = root.path();
    while (deep.size() < 300) deep += "/a-rather-long-folder-name";
    std::filesystem::create_directories(deep);
    // Has to stay in scope until the end of the test: the root is then ".", which means the deep
    // folder just as long as that is the current directory.
    qmtest::ScopedCurrentDirectory inDeep(deep);
    const CGeneral& g = Load();
    // The path is replaced as a whole and not cut, since a shortened path would name some other
    // folder. Files are still found, provided nothing changes the current directory later.
    EXPECT_STREQ(g.GetRootDirectory(), ".");
    EXPECT_TRUE(qmtest::FileExists(deep + "/General.ini"));  // written where the client runs
    EXPECT_TRUE(LogHas("the client root is longer than 259 characters"));
}

}  // namespace

}  // namespace general_test
