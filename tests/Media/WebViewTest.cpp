// Web views over the web core's journal and the movie journal.
#include <gtest/gtest.h>

#include "Engine/VInputManager.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "Media/MediaTestSupport.h"
#include "Scene/SceneManager.h"
#include "System/GameWebViewManager.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformTexture.h"
#include "UiMovie/VScaleformValue.h"
#include "WebView/WebCore.h"
#include "Win32/Window.h"

namespace {

GameWebViewManager& Web() { return GameWebViewManager::GetInstance(); }

class WebViewTest : public mediatest::MediaTest {
protected:
    void SetUp() override {
        MediaTest::SetUp();
        UiMovie::ResetAll();
        WebCoreStandIn::SetStartFailing(false);
        Web().RestartForTests();
        GameWebViewManager::ResetIdCounterForTests();
        WebCoreStandIn::ClearJournal();
        VisRenderContext_cl::GetMainRenderContext()->SetSize(1920, 1080);
        movie = UiMovie::CreateMovie("GUI\\webcashshop.gfx");
        ASSERT_NE(movie, nullptr);
        value = new VScaleformValue(movie->GetGFxMovieInstance()->GetRoot());
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        Web().RemoveAllWebViews();
        Web().SetActiveWebView(-1, true);
        value = nullptr;
        UiMovie::ResetAll();
        SceneManager::GetInstance().DeInit();
        SetCursorPos(0, 0);
        VInputManagerPC::GetMouse().SetPosition(0, 0);
        MediaTest::TearDown();
    }
    int Create() { return Web().CreateScaleformWebView(value.GetPtr(), "webcashshop_preview", 16, 60, 1016, 659); }
    static void Send(UINT message, WPARAM wParam, LPARAM lParam = 0) {
        VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, nullptr, message, wParam, lParam);
        VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
    }
    static void Frame() { Vision::Callbacks().OnFrameUpdatePreRender.TriggerCallbacks(); }
    // Creates a view, loads a page and lets it finish loading.
    int LoadedActiveView() {
        const int id = Create();
        EXPECT_TRUE(Web().LoadURLInView(id, "https://shop.example/item"));
        Frame();
        Web().SetActiveWebView(id, true);
        WebCoreStandIn::ClearJournal();
        return id;
    }

    VScaleformMovieInstance* movie = nullptr;
    VSmartPtr<VScaleformValue> value;
};

TEST_F(WebViewTest, IdsStartAtOneAndAreNeverReused) {
    const int first = Create();
    EXPECT_EQ(first, 1);
    EXPECT_NE(Web().FindWebView(first), nullptr);
    EXPECT_TRUE(Web().RemoveWebView(first));
    EXPECT_FALSE(Web().RemoveWebView(first));
    EXPECT_EQ(Create(), 2);
    EXPECT_EQ(Web().FindWebView(first), nullptr);
}

TEST_F(WebViewTest, TextureIsShownAsTheMoviesImage) {
    const int id = Create();
    GameWebView* view = Web().FindWebView(id);
    ASSERT_NE(view, nullptr);
    EXPECT_STREQ(view->GetTexture()->GetFilename(), "WebTexture");
    EXPECT_EQ(view->GetTexture()->GetTextureWidth(), 1016);
    EXPECT_EQ(view->GetTexture()->GetTextureHeight(), 659);
    EXPECT_EQ(UiMovie::JournalLines({UiMovie::EntryKind::Movie}),
              (std::vector<std::string>{"SetImage webcashshop webcashshop_preview WebTexture 1,1", "Refresh webcashshop"}));
    EXPECT_EQ(view->GetWebView(), nullptr);  // no page yet

    UiMovie::ClearJournal();
    VScaleformImages::SetConvertFailing(true);
    EXPECT_NE(Web().FindWebView(Create()), nullptr);  // the view exists, the image is left as it was
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Movie}).empty());
    VScaleformImages::SetConvertFailing(false);
}

TEST_F(WebViewTest, PagesLoadForOneFrameThenFillTheTexture) {
    const int id = Create();
    ASSERT_TRUE(Web().LoadURLInView(id, "https://shop.example/item"));
    GameWebView* view = Web().FindWebView(id);
    ASSERT_NE(view->GetWebView(), nullptr);
    EXPECT_TRUE(view->GetWebView()->IsLoading());
    EXPECT_FALSE(view->GetWebView()->HasFocus());
    Web().Update();
    EXPECT_FALSE(view->GetWebView()->IsLoading());
    EXPECT_EQ(view->GetTexture()->GetUploadCount(), 1);
    const std::string pid = std::to_string(view->GetWebView()->process_id());
    EXPECT_EQ(WebCoreStandIn::GetJournal(),
              (std::vector<std::string>{"CreateWebView 1016x659 " + pid, "LoadURL " + pid + " https://shop.example/item",
                                        "Unfocus " + pid, "Loaded " + pid + " https://shop.example/item"}));
    EXPECT_EQ(LogLinesWith("WebView>> load https://shop.example/item").size(), 1u);
    EXPECT_FALSE(Web().LoadURLInView(99, "https://shop.example/other"));
}

TEST_F(WebViewTest, ActiveViewRules) {
    const int id = Create();
    Web().SetActiveWebView(id, false);
    EXPECT_EQ(Web().GetActiveWebViewId(), id);
    EXPECT_FALSE(Web().IsActiveInput());
    Web().SetActiveWebView(77, false);  // unknown: no active view, input on
    EXPECT_EQ(Web().GetActiveWebViewId(), -1);
    EXPECT_TRUE(Web().IsActiveInput());
    Web().SetActiveWebView(id, false);
    EXPECT_TRUE(Web().RemoveWebView(id));
    EXPECT_EQ(Web().GetActiveWebViewId(), -1);
    EXPECT_TRUE(Web().IsActiveInput());
}

struct InputCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* injected;  // after "<kind> <pid> "
};
class WebInputTest : public WebViewTest, public ::testing::WithParamInterface<InputCase> {};
TEST_P(WebInputTest, MessageReachesTheActiveView) {
    const int id = LoadedActiveView();
    const std::string pid = std::to_string(Web().FindWebView(id)->GetWebView()->process_id());
    Send(GetParam().message, GetParam().wParam, GetParam().lParam);
    std::vector<std::string> journal = WebCoreStandIn::GetJournal();
    ASSERT_EQ(journal.size(), 1u);
    std::string line = journal[0];
    const size_t space = line.find(' ');
    ASSERT_EQ(line.substr(space + 1, pid.size()), pid);
    EXPECT_EQ(line.substr(0, space) + " " + line.substr(space + 2 + pid.size()), GetParam().injected);
}
constexpr WPARAM Wheel(int delta) { return static_cast<WPARAM>(static_cast<std::uint16_t>(delta)) << 16; }
INSTANTIATE_TEST_SUITE_P(
    Messages, WebInputTest,
    ::testing::Values(InputCase{"WheelUp", WM_MOUSEWHEEL, Wheel(120), 0, "Wheel 25,0"},
                      InputCase{"WheelDown", WM_MOUSEWHEEL, Wheel(-120), 0, "Wheel -25,0"},
                      InputCase{"HorizontalRight", WM_MOUSEHWHEEL, Wheel(120), 0, "Wheel 0,-25"},
                      InputCase{"HorizontalLeft", WM_MOUSEHWHEEL, Wheel(-120), 0, "Wheel 0,25"},
                      InputCase{"KeyDown", WM_KEYDOWN, 0x41, 0x001E0001, "Key down 65 30 U+0041"},
                      InputCase{"KeyUp", WM_KEYUP, 0x0D, 0x001C0001, "Key up 13 28 Enter"},
                      InputCase{"Char", WM_CHAR, 0x61, 0, "Char 97"},
                      InputCase{"LeftDown", WM_LBUTTONDOWN, 0, 0, "MouseDown 0"},
                      InputCase{"LeftUp", WM_LBUTTONUP, 0, 0, "MouseUp 0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebViewTest, OtherMessagesAndInactiveInputAreIgnored) {
    const int id = LoadedActiveView();
    Send(WM_SIZE, 0);
    Web().SetActiveWebView(id, false);
    Send(WM_LBUTTONDOWN, 0);
    EXPECT_TRUE(WebCoreStandIn::GetJournal().empty());
}

struct MouseCase {
    int width, height;
    int expectX, expectY;
};
class WebMouseTest : public WebViewTest, public ::testing::WithParamInterface<MouseCase> {};
TEST_P(WebMouseTest, MouseMoveIsRelativeToTheViewAndTheScaledElement) {
    const MouseCase& c = GetParam();
    VisRenderContext_cl::GetMainRenderContext()->SetSize(c.width, c.height);
    ASSERT_TRUE(value->SetDisplayPosition(300, 150));
    const int id = Create();
    ASSERT_TRUE(Web().LoadURLInView(id, "https://shop.example/"));
    Frame();
    Web().SetActiveWebView(id, true);
    WebCoreStandIn::ClearJournal();
    // The engine mouse is where the movie's pointer is; the system cursor
    // (desktop pixels, a window placed elsewhere) is not looked at.
    VInputManagerPC::GetMouse().SetPosition(500, 400);
    SetCursorPos(900, 700);
    Send(WM_MOUSEMOVE, 0);
    const std::string pid = std::to_string(Web().FindWebView(id)->GetWebView()->process_id());
    EXPECT_EQ(WebCoreStandIn::GetJournal(), (std::vector<std::string>{"MouseMove " + pid + " " + std::to_string(c.expectX) +
                                                                      "," + std::to_string(c.expectY)}));
    EXPECT_TRUE(Web().FindWebView(id)->IsMouseOver());  // 316..1332 x 210..869
    VInputManagerPC::GetMouse().SetPosition(316, 400);
    SetCursorPos(500, 400);
    EXPECT_FALSE(Web().FindWebView(id)->IsMouseOver());  // on the edge: not inside
}
INSTANTIATE_TEST_SUITE_P(Screens, WebMouseTest,
                         ::testing::Values(MouseCase{1920, 1080, 500 - 16 - 300, 400 - 60 - 150},
                                           MouseCase{1280, 720, 500 - 16 - 200, 400 - 60 - 100}));

TEST_F(WebViewTest, NothingHappensInTheLoadingScene) {
    const int id = Create();
    ASSERT_TRUE(Web().LoadURLInView(id, "https://shop.example/"));
    Web().SetActiveWebView(id, true);
    SceneManager::GetInstance().Init();
    ASSERT_TRUE(SceneManager::GetInstance().ChangeSceneEx("LoadingScene", 0, 0.0f));
    SceneManager::GetInstance().Update(0.0f);
    WebCoreStandIn::ClearJournal();
    Frame();
    Send(WM_LBUTTONDOWN, 0);
    EXPECT_TRUE(WebCoreStandIn::GetJournal().empty());
    EXPECT_TRUE(Web().FindWebView(id)->GetWebView()->IsLoading());
}

TEST_F(WebViewTest, FocusFollowsTheFocusedElementOfTheActiveView) {
    const int id = LoadedActiveView();
    Awesomium::WebView* web = Web().FindWebView(id)->GetWebView();
    WebCoreStandIn::RaiseFocusChange(web, Awesomium::kFocusedElementType_TextInput);
    EXPECT_TRUE(web->HasFocus());
    WebCoreStandIn::RaiseFocusChange(web, Awesomium::kFocusedElementType_Link);
    EXPECT_FALSE(web->HasFocus());
    const int other = Create();
    ASSERT_TRUE(Web().LoadURLInView(other, "https://shop.example/b"));
    Awesomium::WebView* otherWeb = Web().FindWebView(other)->GetWebView();
    WebCoreStandIn::RaiseFocusChange(otherWeb, Awesomium::kFocusedElementType_Text);
    EXPECT_FALSE(otherWeb->HasFocus());  // not the active view
}

TEST_F(WebViewTest, FailedCoreLeavesViewsWithoutPages) {
    Web().RemoveAllWebViews();
    WebCoreStandIn::SetStartFailing(true);
    Web().RestartForTests();
    EXPECT_FALSE(Web().IsCoreStarted());
    const int id = Create();
    ASSERT_NE(Web().FindWebView(id), nullptr);
    EXPECT_TRUE(Web().LoadURLInView(id, "https://shop.example/"));
    EXPECT_EQ(Web().FindWebView(id)->GetWebView(), nullptr);
    Web().SetActiveWebView(id, true);
    Frame();
    Send(WM_LBUTTONDOWN, 0);
    EXPECT_EQ(WebCoreStandIn::GetJournalWith("LoadURL").size(), 0u);
    EXPECT_EQ(WebCoreStandIn::GetJournalWith("MouseDown").size(), 0u);
    WebCoreStandIn::SetStartFailing(false);
}

TEST_F(WebViewTest, FailedViewIsNotKeptAndItsIdAnswersFalse) {
    VisTextureManager_cl::SetCreateFailing(true);
    const int id = Create();
    VisTextureManager_cl::SetCreateFailing(false);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(Web().FindWebView(id), nullptr);
    EXPECT_EQ(Web().GetWebViewCount(), 0);
    EXPECT_FALSE(Web().LoadURLInView(id, "https://shop.example/"));
    EXPECT_FALSE(Web().RemoveWebView(id));
    Web().SetActiveWebView(id, true);
    EXPECT_EQ(Web().GetActiveWebViewId(), -1);
    EXPECT_EQ(LogLinesWith("web view 1 could not be created").size(), 1u);
    EXPECT_EQ(LogLinesWith("no web view 1").size(), 2u);
    EXPECT_EQ(Create(), 2);
}

}  // namespace
