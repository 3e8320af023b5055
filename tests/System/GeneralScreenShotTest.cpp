// Screenshots: the file name from the local time, the folder below the
// configured path (or the current directory), the image the engine writes
// and the message on the screen.
#include <filesystem>

#include "Engine/VisGame.h"
#include "Engine/VisMessage.h"
#include "GeneralFixture.h"
#include "Win32/Time.h"

namespace {

using qmtest::GeneralFixture;
using qmtest::WriteFile;

// Fixes the local time and clears the engine's lists of screenshots and screen messages, so a test
// can predict the file name and compare the complete list of messages. The configuration is not
// loaded here: each test sets its options first and then calls Load.
class ScreenShot : public GeneralFixture {
protected:
    void SetUp() override {
        GeneralFixture::SetUp();
        WriteFile(root / "General.ini", "[System Info]\nFile Version=24\n");
        Win32Clock::SetManual(true);
        // The fields are year, month, day of the week, day, hour, minute, second and milliseconds.
        // The 1 is the weekday, Monday, so the date is 3 February and the name contains
        // 20250203[09-05-07].
        Win32Clock::SetLocalTime(SYSTEMTIME{2025, 2, 1, 3, 9, 5, 7, 0});
        VisGame_cl::ClearScreenShots();
        VisMessage_cl::Clear();
    }
    void TearDown() override {
        // The clock is released before the base class removes the configuration and the current
        // directory.
        Win32Clock::SetManual(false);
        GeneralFixture::TearDown();
    }
    static std::string Signature(const std::string& path, size_t bytes) {
        return qmtest::ReadFile(path).substr(0, bytes);
    }
};

struct FormatCase {
    bool jpeg;
    const char* extension;
    std::string signature;
};
// The parameter interface is added to the fixture by a second base class, so the plain TEST_F
// cases can go on using ScreenShot.
class ScreenShotFormat : public ScreenShot, public ::testing::WithParamInterface<FormatCase> {};

TEST_P(ScreenShotFormat, IsWrittenBelowTheConfiguredPathNamedByTheTime) {
    COptionManager::GetInstance().m_Game.screenShotPath = root / "shots";
    // The configured folder must exist beforehand. Only the "ScreenShot" folder below it is made
    // by the call.
    std::filesystem::create_directories(root / "shots");
    CGeneral& g = Load();
    EXPECT_TRUE(g.SaveScreenShot(GetParam().jpeg));
    const std::string file = root / (std::string("shots/ScreenShot/QMScreenShot_20250203[09-05-07]") + GetParam().extension);
    ASSERT_TRUE(qmtest::FileExists(file));
    // The length of the expected signature decides how many bytes of the file are read for the
    // comparison: 3 for JPEG and 8 for PNG.
    EXPECT_EQ(Signature(file, GetParam().signature.size()), GetParam().signature);
    EXPECT_EQ(VisMessage_cl::GetMessages(), std::vector<std::string>{"Saved screenshot ..."});
}

INSTANTIATE_TEST_SUITE_P(Cases, ScreenShotFormat,
                         ::testing::Values(FormatCase{true, ".jpg", std::string("\xFF\xD8\xFF", 3)},
                                           FormatCase{false, ".png", std::string("\x89PNG\r\n\x1A\n", 8)}));

// While a key is being captured the call returns false before anything happens: the engine takes
// no picture and no message appears.
TEST_F(ScreenShot, NothingWhileTheKeyOptionsWaitForAKey) {
    COptionManager::GetInstance().m_iKeyCaptureState = 1;
    CGeneral& g = Load();
    EXPECT_FALSE(g.SaveScreenShot(true));
    EXPECT_TRUE(VisGame_cl::GetScreenShots().empty());
    EXPECT_TRUE(VisMessage_cl::GetMessages().empty());
}

// Where the folder cannot be made, the current directory takes the file.
struct FolderCase {
    const char* configuredPath;  // relative to the root; "" for none
    bool pathIsAFile;
    const char* expectedFolder;  // relative to the root
};
class ScreenShotFolder : public ScreenShot, public ::testing::WithParamInterface<FolderCase> {};

TEST_P(ScreenShotFolder, FallsBackToTheCurrentDirectory) {
    const FolderCase& c = GetParam();
    // A plain file in the place of the folder keeps any folder from being created below it.
    if (c.pathIsAFile) WriteFile(root / c.configuredPath, "not a folder");
    COptionManager::GetInstance().m_Game.screenShotPath = *c.configuredPath ? root / c.configuredPath : "";
    CGeneral& g = Load();
    EXPECT_TRUE(g.SaveScreenShot(false));
    // The fixture makes the root the current directory, so a fallback to the current directory is
    // found directly below the root.
    EXPECT_TRUE(qmtest::FileExists(root / (std::string(c.expectedFolder) + "QMScreenShot_20250203[09-05-07].png")));
}

// With no path set, the "ScreenShot" folder is made in the current directory. If the configured
// path is a file or does not exist, the picture goes straight into the current directory, without
// that folder.
INSTANTIATE_TEST_SUITE_P(Cases, ScreenShotFolder,
                         ::testing::Values(FolderCase{"", false, "ScreenShot/"},
                                           FolderCase{"plainfile", true, ""},
                                           FolderCase{"missing/deeper", false, ""}));

TEST_F(ScreenShot, UnwritableFileIsReportedOnTheScreen) {
    COptionManager::GetInstance().m_Game.screenShotPath = root.path();
    // A folder where the file should go: the engine cannot write it.
    std::filesystem::create_directories(root / "ScreenShot/QMScreenShot_20250203[09-05-07].png");
    CGeneral& g = Load();
    // The target folder itself is usable, so there is no fallback. The failure comes from the
    // write, and the call returns false with a message of its own.
    EXPECT_FALSE(g.SaveScreenShot(false));
    EXPECT_EQ(VisMessage_cl::GetMessages(),
              std::vector<std::string>{"Screenshot could not be saved! Write protection?"});
}

}  // namespace
