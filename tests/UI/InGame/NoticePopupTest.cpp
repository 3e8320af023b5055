// The notice pop-up of the in-game panel over its movie journal, with notice
// images in a client folder of its own ("Assets/GUI/LocalizeImage/Notice"
// beside the data directory): the images offered once per run, the rows
// that offer none, and the window's state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VisFile.h"
#include "Manager/CNoticePopupManager.h"
#include "Support/TableRows.h"
#include "Support/TestSupport.h"
#include "Table/Rows/TB_NOTICE.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace notice_popup_test {

namespace {

// Fields not passed in keep their zero or empty value from the braces, so a test row differs from
// a blank one only in what its case is about.
TB_NOTICE NoticeRow(std::uint32_t id, std::int8_t kind, std::uint32_t text, const wchar_t* image) {
    TB_NOTICE row{};
    row.key = id;
    row.kind = kind;
    row.textId = text;
    row.imageName = image;
    return row;
}

// CNoticePopupManager, the data directories, the tables and the journal outlive a single test, so
// SetUp and TearDown both bring them to a known state.
class NoticePopupTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        Fire(movie, "onLoadGameContainer", {UiMovie::Root(movie)});
        // Directories left by other tests go first, so that root/Data is the one data directory
        // and the notice folder beside it is root/Assets/GUI/LocalizeImage/Notice.
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory((root / "Data").c_str()));
        qmtest::WriteFile(root / "Data/readme.txt", "data");
        for (const char* name : {"event.png", "kind1.png", "evil.png"})
            qmtest::WriteFile(root / (std::string("Assets/GUI/LocalizeImage/Notice/") + name), "png");
        // Only text 901 has a string. Rows that use 902 name a text the table does not hold.
        qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(901, L"Summer event")});
        notices().Release();
        // Cleared last, so that calls made while the panel and the movie were set up do not show
        // up in PopupCalls.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        notices().Release();
        VisFile_cl::RemoveAllDataDirectories();
        qmtest::LoadTableRows<TB_NOTICE>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        UIManagerTest::TearDown();
    }
    static CNoticePopupManager& notices() { return CNoticePopupManager::GetInstance(); }
    // Keeps the two pop-up calls made on this movie and cuts away what the journal writes before
    // the function name, so an expected string starts with the name itself, as in
    // "SetPopupNoticeVisible(true)".
    std::vector<std::string> PopupCalls() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie))
            if (e.function == "AddPopupNotice" || e.function == "SetPopupNoticeVisible")
                out.push_back(e.text.substr(e.text.find(e.function)));
        return out;
    }

    qmtest::TempDir root;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(NoticePopupTest, TheNoticeImagesAreOfferedOnceAndTheWindowFollowsEachCall) {
    qmtest::LoadTableRows<TB_NOTICE>({
        NoticeRow(1, 1, 901, L"kind1.png"),           // the selection panel's kind
        NoticeRow(2, 2, 901, L"event.png"),           // offered
        NoticeRow(3, 3, 902, L"missing.png"),         // no file
        NoticeRow(4, 2, 901, L"0"),                   // no image
        NoticeRow(5, 3, 901, L"..\\..\\evil.png"),    // outside the notice folder
    });
    // Init comes after the table is loaded, as the answer of IsAvailable rests on the rows.
    notices().Init();
    EXPECT_TRUE(notices().IsAvailable());
    notices().ShowNoticePopup(true, true);
    // Of the five rows only row 2 gets through. Row 1 is left out for its kind although kind1.png
    // exists. Text id 901 arrives as "Summer event", and the image path gains its folder; the
    // journal writes each backslash of it doubled.
    EXPECT_EQ(PopupCalls(), (std::vector<std::string>{
                                "AddPopupNotice(L\"Summer event\", L\"LocalizeImage\\\\Notice\\\\event.png\")",
                                "SetPopupNoticeVisible(true)"}));
    EXPECT_TRUE(panel->IsPopupNoticeVisible());
    EXPECT_TRUE(notices().IsOffered());
    EXPECT_TRUE(notices().IsOpen());
    EXPECT_TRUE(panel->IsUIMode()) << "game mode is refused while the pop-up is shown";
    // A second opening adds nothing again.
    UiMovie::ClearJournal();
    notices().ShowNoticePopup(true, true);
    EXPECT_EQ(PopupCalls(), std::vector<std::string>{"SetPopupNoticeVisible(true)"});
    EXPECT_EQ(panel->GetPopupNoticeCount(), 1);
    // The movie's own close: no window call.
    UiMovie::ClearJournal();
    // The first argument is the new open state, the second says whether the movie is told. With
    // false, false only the manager's own state changes.
    notices().ShowNoticePopup(false, false);
    EXPECT_TRUE(PopupCalls().empty());
    EXPECT_FALSE(notices().IsOpen());
    // The pop-up already counts as closed here, yet the call still reaches the movie: the second
    // argument alone decides that.
    notices().ShowNoticePopup(false, true);
    EXPECT_EQ(PopupCalls(), std::vector<std::string>{"SetPopupNoticeVisible(false)"});
    EXPECT_FALSE(panel->IsPopupNoticeVisible());
}

TEST_F(NoticePopupTest, WithoutANoticeImageNothingIsAddedButTheNoticesCountAsOffered) {
    // Row 1 has its image on disk but the wrong kind, and the image of row 3 does not exist, so
    // neither can be offered.
    qmtest::LoadTableRows<TB_NOTICE>({NoticeRow(1, 1, 901, L"kind1.png"), NoticeRow(3, 3, 902, L"missing.png")});
    notices().Init();
    EXPECT_FALSE(notices().IsAvailable());
    EXPECT_FALSE(CNoticePopupManager::HasNoticeImage());
    notices().ShowNoticePopup(true, true);
    // The window call does not depend on there being a notice: the movie is told to show itself
    // even when nothing was added.
    EXPECT_EQ(PopupCalls(), std::vector<std::string>{"SetPopupNoticeVisible(true)"});
    EXPECT_TRUE(notices().IsOffered());
    // Release clears the flags.
    notices().Release();
    EXPECT_FALSE(notices().IsOffered());
    EXPECT_FALSE(notices().IsOpen());
}

}  // namespace

}  // namespace notice_popup_test
