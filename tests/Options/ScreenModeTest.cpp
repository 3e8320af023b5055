// Screen modes: the supported-window and adapter-mode lists, matching a size
// to them, and the mode switch against the engine's video stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VisVideo.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/SystemOption.h"
#include "OptionTestSupport.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/Framework/UIManager.h"
#include "Win32/Window.h"

namespace {

using optiontest::OptionTest;
using Size = COptionManager::SResolution;
using Change = VisVideo_cl::ResolutionChange;

// Base for the list tests. The fixture empties the root first, so until Supported() runs there is
// no file of supported sizes.
class ScreenTest : public OptionTest {
protected:
    // Sections "0", "1", ... of the supported-window file, then the lists.
    void Supported(const std::string& sections) {
        qmtest::WriteFile(root / "GameEtc/SupportWindowResolutionList.ini", sections);
        // Writing the file does not alter lists already built, so the rebuild has to follow it.
        Options().BuildResolutionLists();
    }
    static std::string Section(int index, int width, int height) {
        return "[" + std::to_string(index) + "]\nWidth=" + std::to_string(width) +
               "\nHeight=" + std::to_string(height) + "\n";
    }
    // Copies the engine's record, so a result can be compared with a literal list in one check.
    // The record grows until ClearResolutionChanges().
    std::vector<Change> Changes() const {
        const auto& c = VisVideo_cl::GetResolutionChanges();
        return std::vector<Change>(c.begin(), c.end());
    }
};

// ---- Lists

TEST_F(ScreenTest, AtMost52SupportedSizesAreRead) {
    std::string file;
    // Writes 61 sections, 0 to 60, of the same size. The expected 52 also shows that repeated
    // supported sizes are kept, unlike repeated adapter modes.
    for (int i = 0; i <= 60; ++i) file += Section(i, 1024, 768);
    Supported(file);
    EXPECT_EQ(Options().GetSupportedResolutions().size(), 52u);
}

TEST_F(ScreenTest, AMissingOrNegativeSectionEndsTheListAndOversizeIsSkipped) {
    // Section 1 is skipped as too large and reading goes on to section 2. The negative width in
    // section 3 ends the list, so the usable 1366 x 768 in section 4 is not reached.
    Supported(Section(0, 1280, 720) + Section(1, 2560, 1440) + Section(2, 1600, 900) + Section(3, -1, 900) +
              Section(4, 1366, 768));
    EXPECT_EQ(Options().GetSupportedResolutions(), (std::vector<Size>{{1280, 720}, {1600, 900}}));
    // With no section 1, the reader stops after 1280 x 720 and does not look for section 2.
    Supported(Section(0, 1280, 720) + Section(2, 1600, 900));
    EXPECT_EQ(Options().GetSupportedResolutions(), (std::vector<Size>{{1280, 720}}));
    // A section without a height ends the list like an absent one. Here that is section 0, so the
    // complete section 1 does not count either.
    Supported("[0]\nWidth=1280\n[1]\nWidth=1600\nHeight=900\n");
    EXPECT_TRUE(Options().GetSupportedResolutions().empty());
}

TEST_F(ScreenTest, AdapterModesAre32Bit60HzAtLeast1024By768AndNotTooWide) {
    // Three of the eight modes remain. 1920 x 1080 is listed twice at 60 Hz and appears once in
    // the result, which runs from small to large whatever the order given. Width alone does not
    // exclude 2560 x 1080: a later test picks 2560 x 1440 as an entry under the same current mode.
    VVideo::SetAdapterModes({{2560, 1080, 32, 60},
                             {1920, 1080, 32, 60},
                             {1920, 1080, 32, 144},
                             {1024, 768, 32, 60},
                             {800, 600, 32, 60},
                             {1280, 1024, 16, 60},
                             {1280, 1024, 32, 60},
                             {1920, 1080, 32, 60}},
                            VVideoMode{1920, 1080, 32, 60});
    Options().BuildResolutionLists();
    EXPECT_EQ(Options().GetAdapterModes(), (std::vector<Size>{{1024, 768}, {1280, 1024}, {1920, 1080}}));
    // Indexes count in the filtered list: 1280 x 1024 at 60 Hz is seventh in the input but has
    // index 1 here.
    EXPECT_EQ(Options().FindAdapterMode(1280, 1024), 1);
    EXPECT_EQ(Options().FindAdapterMode(2560, 1080), -1);
}

// ---- Matching a size

struct SelectCase {
    // One size looked up in two ways. SelectResolution() settles for the last entry when nothing
    // fits, while FindResolutionIndex() reports -1, so the two expected indexes can differ.
    const char* name;
    std::vector<Size> list;
    Size asked;
    int selected;
    int found;  // FindResolutionIndex
};
class SelectResolution : public ScreenTest, public ::testing::WithParamInterface<SelectCase> {};

TEST_P(SelectResolution, ExactThenNearThenLast) {
    const SelectCase& c = GetParam();
    std::string file;
    for (std::size_t i = 0; i < c.list.size(); ++i) file += Section(static_cast<int>(i), c.list[i].width, c.list[i].height);
    Supported(file);
    Options().m_Graphic.screenMode = 0;
    // 77 lies outside the lists used here, so an index that was not updated cannot pass for a
    // result.
    Options().m_Graphic.resolutionIndex = 77;
    Options().SelectResolution(c.asked.width, c.asked.height);
    EXPECT_EQ(Options().m_Graphic.resolutionIndex, c.selected);
    // The requested size is stored, not that of the matched entry: in the "Near" case the width
    // stays 1366 although entry 1 is 1360 wide.
    EXPECT_EQ(Options().m_Graphic.width, c.asked.width);
    EXPECT_EQ(Options().FindResolutionIndex(c.asked.width, c.asked.height), c.found);
}

// "Near" is 6 pixels off in width and equal in height, which is close enough. "Last" is 86 by 48
// off the first entry and further off the second. In "HeightAloneFinds" the height 1000 is 24 from
// 1024, so the search returns entry 0 despite a width 256 off, while the selection rejects that
// entry and falls back to the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, SelectResolution,
    ::testing::Values(SelectCase{"Near", {{1280, 720}, {1360, 768}}, {1366, 768}, 1, 1},
                      SelectCase{"Last", {{1280, 720}, {1920, 1080}}, {1366, 768}, 1, -1},
                      SelectCase{"HeightAloneFinds", {{1024, 1000}, {1280, 720}}, {1280, 1024}, 1, 0},
                      SelectCase{"Exact", {{1280, 720}, {1600, 900}, {1920, 1080}}, {1600, 900}, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScreenTest, FullScreenAndAnEmptyListChooseFromTheAdapterModes) {
    // No file of supported sizes exists yet either, so both lists are empty and the selection has
    // no last entry to fall back on.
    VVideo::SetAdapterModes({}, VVideoMode{1920, 1080, 32, 60});
    Options().BuildResolutionLists();
    Options().m_Graphic.resolutionIndex = 5;
    Options().SelectResolution(1280, 720);
    EXPECT_EQ(Options().m_Graphic.resolutionIndex, 5);  // no entry at all
    EXPECT_EQ(Options().FindResolutionIndex(1280, 720), -1);

    VVideo::ResetAdapterModes();
    Supported(Section(0, 1280, 720));
    // Mode 2 makes the selection search the adapter modes, although a supported list now exists.
    // The expected index is therefore looked up, not written as a number.
    Options().m_Graphic.screenMode = 2;
    Options().SelectResolution(1920, 1080);
    EXPECT_EQ(Options().m_Graphic.resolutionIndex, Options().FindAdapterMode(1920, 1080));
    Win32Window::SetDesktopSize(1280, 720);
    EXPECT_EQ(Options().FindDesktopResolutionIndex(), 0);
    // The desktop lookup has no last-entry fallback: a size without a match gives -1.
    Win32Window::SetDesktopSize(1600, 900);
    EXPECT_EQ(Options().FindDesktopResolutionIndex(), -1);
}

TEST_F(ScreenTest, AGraphicResetNeverKeepsAnIndexOutsideTheList) {
    Supported(Section(0, 1024, 768) + Section(1, 1280, 720));
    // Neither entry is near 1440 x 900, and the index after the reset is the last valid one, 1,
    // rather than -1.
    Options().m_Graphic.Reset();
    EXPECT_EQ(Options().FindResolutionIndex(1440, 900), -1);
    EXPECT_EQ(Options().m_Graphic.resolutionIndex, 1);
}

// ---- The mode switch

class WindowMode : public ScreenTest {
protected:
    void SetUp() override {
        // Must come first: the base set-up resets the windows and empties the neighbours, which
        // would undo the main window and the installed fakes below.
        ScreenTest::SetUp();
        Vision::SetApplication(app.GetPtr());
        window = Win32Window::CreateMainWindow("Quillmarch");
        Supported(Section(0, 1280, 720) + Section(1, 1920, 1080));
        fakes.InstallAll();
        // The state start-up leaves: a 1280 x 720 window with VSync.
        Options().m_Graphic.screenMode = 0;
        // The mode has to be set before this call, because it decides which list the selection
        // searches.
        Options().SelectResolution(1280, 720);
        Options().m_Graphic.vsync = true;
        // Comes last so that the journal holds just what the test itself causes; one test expects
        // it to stay empty.
        SystemOption::GetInstance().ClearJournal();
    }
    void TearDown() override {
        // Detached while the application still exists; the fixture's own reference goes later,
        // when the fixture is destroyed.
        Vision::SetApplication(nullptr);
        ScreenTest::TearDown();
    }

    VSmartPtr<VisionApp_cl> app = new VisionApp_cl();
    HWND window = nullptr;
};

TEST_F(WindowMode, AWindowOfTheDesktopSizeGivesUpItsFrame) {
    // The outer size less the client size gives the frame: 1936 - 1920 = 16 and 1119 - 1080 = 39.
    // Entry 1 is as large as the desktop, so the window is made 1920 - 16 = 1904 by 1080 - 39 =
    // 1041.
    window->rect = RECT{0, 0, 1936, 1119};  // a frame of 16 x 39
    window->client = RECT{8, 31, 1928, 1111};
    Options().ApplyWindowMode(0, 1, true);
    EXPECT_EQ(Changes(), (std::vector<Change>{{1904, 1041, false, 60, false}}));
    EXPECT_EQ(Options().m_Graphic.width, 1904);
    EXPECT_EQ(Options().m_Graphic.height, 1041);
    EXPECT_EQ(Options().m_Graphic.resolutionIndex, 1);  // none within 8 by 30: the last entry
    EXPECT_EQ(fakes.calls.lines, (std::vector<std::string>{"camera video changed", "chat position 1"}));
    EXPECT_EQ(Options().m_Chat.windowY, 580.0f);
    EXPECT_EQ(Value(UserFile(), "Chat Option", "ChattingUIPosY"), "580");

    // The same again changes nothing.
    VisVideo_cl::ClearResolutionChanges();
    fakes.calls.lines.clear();
    // The repeat is recognised although the stored size is 1904 x 1041 and entry 1 says 1920 x
    // 1080.
    Options().ApplyWindowMode(0, 1, true);
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(fakes.calls.lines.empty());
}

TEST_F(WindowMode, AnUnmeasuredFrameCountsAs8By30AndSmallerWindowsKeepTheirSize) {
    Options().ApplyWindowMode(0, 1, false);
    // 1920 - 8 = 1912 and 1080 - 30 = 1050. The refresh is still 60 although the call turns VSync
    // off, since it follows the VSync value stored before the call; the next switch shows the 0.
    EXPECT_EQ(Changes(), (std::vector<Change>{{1912, 1050, false, 60, false}}));
    EXPECT_FALSE(Options().m_Graphic.vsync);
    EXPECT_EQ(SystemOption::GetInstance().GetLastValue("SetVSync"), 0);
    VisVideo_cl::ClearResolutionChanges();
    Options().ApplyWindowMode(0, 0, false);  // VSync was off: refresh 0
    EXPECT_EQ(Changes(), (std::vector<Change>{{1280, 720, false, 0, false}}));
}

TEST_F(WindowMode, BorderlessFullScreenAndBackToAWindow) {
    Options().ApplyWindowMode(1, 0, true);
    EXPECT_TRUE(app->GetAppConfig().m_videoConfig.m_windowConfig.m_bBorderless);
    EXPECT_EQ(Options().m_Graphic.screenMode, 1);
    const int fullIndex = Options().FindAdapterMode(1920, 1080);
    // Full screen takes its index from the adapter modes, whereas modes 0 and 1 here index the
    // supported sizes.
    Options().ApplyWindowMode(2, fullIndex, true);
    EXPECT_EQ(Options().m_Graphic.screenMode, 2);
    Options().ApplyWindowMode(0, 0, true);  // a new mode 0 is switched twice, the second time not borderless
    // The fields are width, height, full screen, refresh and borderless. Three calls give four
    // records, as the return to a window accounts for the last two.
    EXPECT_EQ(Changes(), (std::vector<Change>{{1280, 720, false, 60, true},
                                              {1920, 1080, true, 60, false},
                                              {1280, 720, false, 60, false},
                                              {1280, 720, false, 60, false}}));
    EXPECT_FALSE(app->GetAppConfig().m_videoConfig.m_windowConfig.m_bBorderless);
}

TEST_F(WindowMode, AnEntryLargerThanTheDesktopOpensTheBoxAndChangesNothing) {
    UIManager::GetInstance().CreateMessageBoxDialog();
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    VVideo::SetAdapterModes({{1280, 1024, 32, 60}, {2560, 1440, 32, 60}}, VVideoMode{1920, 1080, 32, 60});
    Options().BuildResolutionLists();
    // Checked beforehand so that the match after the call can come from that call alone.
    EXPECT_FALSE(LogHas("MessageBoxDialog_cl::OpenMessageBox>> "));
    // Entry 1 is 2560 x 1440 on a 1920 x 1080 desktop. The call asks for VSync off, yet the option
    // stays on and the journal empty, so the refusal comes before anything is stored.
    Options().ApplyWindowMode(2, 1, false);
    // The box service logs every request (here without a loaded movie).
    EXPECT_TRUE(LogHas("MessageBoxDialog_cl::OpenMessageBox>> "));
    EXPECT_TRUE(Changes().empty());
    EXPECT_EQ(Options().m_Graphic.screenMode, 0);
    EXPECT_TRUE(Options().m_Graphic.vsync);
    EXPECT_TRUE(SystemOption::GetInstance().GetJournal().empty());
    EXPECT_TRUE(fakes.calls.lines.empty());
}

TEST_F(WindowMode, AFailedChangeKeepsModeAndSizeButStoresVSync) {
    VisVideo_cl::SetChangeResult(0);
    // The switch is attempted once and fails. Mode 0 and width 1280 remain and no neighbour is
    // told, but the requested VSync value is kept, unlike when an entry is refused beforehand.
    Options().ApplyWindowMode(1, 1, false);
    EXPECT_EQ(Changes().size(), 1u);
    EXPECT_EQ(Options().m_Graphic.screenMode, 0);
    EXPECT_EQ(Options().m_Graphic.width, 1280);
    EXPECT_FALSE(Options().m_Graphic.vsync);
    EXPECT_TRUE(fakes.calls.lines.empty());
}

TEST_F(WindowMode, AnIndexOutsideTheListIsRefused) {
    // The list holds two sizes, so 0 and 1 are valid and 2 is the first index past the end.
    for (int index : {-1, 2, 99}) Options().ApplyWindowMode(0, index, true);
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(LogHas("COptionManager::ApplyWindowMode>> resolution index -1 is not in the list of 2"));
    // A reapplication with the window mode goes the same way.
    Options().m_Graphic.resolutionIndex = 9;
    // The index comes from the stored graphic options here, so the 9 set above meets the same
    // range check as an argument.
    Options().ReapplyGraphicOptions(true, -1, false);
    EXPECT_TRUE(Changes().empty());
}

TEST_F(ScreenTest, NoAdapterModesNoSwitch) {
    VVideo::SetAdapterModes({}, VVideoMode{1920, 1080, 32, 60});
    Options().BuildResolutionLists();
    // Asks for VSync off, but the option stays on: with nothing to choose from, the call ends
    // before storing it.
    Options().ApplyWindowMode(0, 0, false);
    EXPECT_TRUE(Changes().empty());
    EXPECT_TRUE(Options().m_Graphic.vsync);
}

TEST_F(ScreenTest, TheOutGameOptionPanelIsFoundByItsName) {
    VSmartPtr<OutGameOption> panel = new OutGameOption("outgameOptionSetting.gfx");
    UIManager::RegisterPanel(OutGameOption::kClassName, panel.GetPtr());
    EXPECT_EQ(COptionManager::GetOutGameOption("OutGameOption"), panel.GetPtr());
    EXPECT_EQ(COptionManager::GetOutGameOption("LoginPanel_cl"), nullptr);
    // The registration is global and the panel is released at the end of this test, so the name
    // must not stay registered.
    UIManager::UnregisterPanel(OutGameOption::kClassName);
}

}  // namespace
