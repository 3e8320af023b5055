// The web shop and the web notice pop-up over the movie journal and the
// web-view stand-in's journal: the address answer, the views made, loaded,
// activated and removed, the input lock and the addresses refused.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisTextureManager.h"
#include "Support/LocalPlayer.h"
#include "Support/WebAddressCases.h"
#include "System/GameWebViewManager.h"
#include "UI/Dialog/Shop/WebCashShopDialog_cl.h"
#include "UI/Dialog/Events/WebNoticeDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "WebView/WebCore.h"

namespace web_windows_test {
namespace {

using Scaleform::GFx::Value;

// The tests drive the shop and notice windows through the in-game panel and through calls fired as
// if by the movie, then read the outcome from the windows' getters, the view manager and two
// journals, one of movie calls and one of page loads. A window's first opening needs a toggle, a
// load report and a frame, so tests go through FirstOpen before they hand an address to a window;
// later openings take just the toggle. The view manager and the journals are shared by the whole
// process, so the fixture resets them around the tests, and tests clear a journal right before the
// step they measure.
GameWebViewManager& Views() { return GameWebViewManager::GetInstance(); }

// The fixture finds both windows in the panel but opens neither, so a test can still set the
// shop's address before the first opening.
class WebWindows : public uitest::UIManagerTest {
protected:
    // Order matters at both ends: the web journal is cleared after the view manager restarts, and
    // the movie journal after the container has loaded, so neither holds setup entries when a test
    // starts counting.
    void SetUp() override {
        UIManagerTest::SetUp();
        SetMyPlayer(me.get());
        WebCoreStandIn::SetStartFailing(false);
        Views().RestartForTests();
        WebCoreStandIn::ClearJournal();
        VisRenderContext_cl::GetMainRenderContext()->SetSize(1920, 1080);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        UiMovie::FireExternalInterface(movie, "onLoadGameContainer", {root});
        shop = panel->GetDialogAs<WebCashShopDialog_cl>(WebCashShopDialog_cl::kWindowIndex);
        notice = panel->GetDialogAs<WebNoticeDialog_cl>(WebNoticeDialog_cl::kWindowIndex);
        ASSERT_NE(shop, nullptr);
        ASSERT_NE(notice, nullptr);
        UiMovie::ClearJournal();
    }
    // The windows are closed while the local player is still set, because closing the shop
    // releases the input lock held on that player. The views go next and the player pointer last.
    void TearDown() override {
        if (shop->IsOpen()) shop->Close();
        if (notice->IsOpen()) notice->Close();
        Views().RemoveAllWebViews();
        // The manager outlives the test, so the active id goes back to -1, the value the tests
        // read as no active view.
        Views().SetActiveWebView(-1, true);
        SetMyPlayer(nullptr);
        UIManagerTest::TearDown();
    }
    void Fire(const char* name, const std::vector<Value>& args) { UiMovie::FireExternalInterface(movie, name, args); }
    // Opens a window the first time, as the panel does: the toggle
    // reserves, the movie reports its load, the next frame opens it.
    void FirstOpen(QuillmarchDialogBase_cl* window, int index, const char* loadCall) {
        panel->Toggle(index, nullptr);
        // The one string serves twice: as the name of the call the movie makes and as the name of
        // the new clip passed with it.
        Fire(loadCall, {UiMovie::AddClip(root, loadCall)});
        window->Update(0.016f);
        ASSERT_TRUE(window->IsOpen());
    }
    static std::vector<std::string> Loads() { return WebCoreStandIn::GetJournalWith("LoadURL"); }
    static std::string LoadedUrl(const std::string& line) { return line.substr(line.rfind(' ') + 1); }

    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    WebCashShopDialog_cl* shop = nullptr;
    WebNoticeDialog_cl* notice = nullptr;
    // As a member it outlives TearDown, which sets the global player pointer to null before this
    // player is destroyed.
    qmtest::ScopedLocalPlayer me;
};

TEST_F(WebWindows, TheShopShowsItsAddressOnceLoadedAndLocksInputWhileOpen) {
    // The address is stored before the window exists on screen; the load expected below is started
    // by the opening itself, as ShowURL is not called here.
    shop->SetPageAddress("https://pay.example/charge");
    FirstOpen(shop, WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop");
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_EQ(LoadedUrl(Loads()[0]), "https://pay.example/charge");
    EXPECT_NE(shop->GetViewId(), -1);
    EXPECT_EQ(Views().GetActiveWebViewId(), shop->GetViewId());
    const auto registered = UiMovie::Calls(movie, "RegisterBitmapResToDialog");
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].Arg(0).GetNumber(), 93);
    EXPECT_EQ(registered[0].Arg(1).GetString(), "webcashshop_preview");
    // The lock is a set of bits, so the test masks out the UI bit and does not depend on other
    // reasons for a lock.
    EXPECT_TRUE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
    EXPECT_TRUE(panel->HandleEnter()) << "Enter stays with the open shop";
    // Closing removes the view and forgets the address: reopening shows no page.
    const int view = shop->GetViewId();
    // A toggle on an open window closes it. The view id was read beforehand, because it is needed
    // to show that the manager no longer knows that view.
    panel->Toggle(WebCashShopDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(shop->IsOpen());
    EXPECT_EQ(Views().FindWebView(view), nullptr);
    EXPECT_EQ(Views().GetActiveWebViewId(), -1);
    EXPECT_FALSE(me->GetInputLock() & CMyPlayer::eInputLock_UI);
    EXPECT_TRUE(shop->GetPageAddress().empty());
    WebCoreStandIn::ClearJournal();
    // The movie is already loaded, so this toggle opens the window at once, without a load report
    // or a frame.
    panel->Toggle(WebCashShopDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(shop->GetViewId(), -1);
}

// The two windows are reached by different paths: the shop by a direct ShowURL, whose result tells
// of a refusal, and the notice by the movie's go call, where a refusal shows just in the journal
// and the view count.
TEST_F(WebWindows, OnlyHttpAndHttpsAddressesAreLoaded) {
    FirstOpen(shop, WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop");
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    WebCoreStandIn::ClearJournal();
    for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "", "ftp://x.example/"}) {
        EXPECT_FALSE(shop->ShowURL(refused)) << refused;
        Fire("onClickWebNotifyGO", {Value(refused)});
    }
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(Views().GetWebViewCount(), 0) << "no view is made for a refused address";
    EXPECT_TRUE(shop->ShowURL("http://pay.example/"));
    Fire("onClickWebNotifyGO", {Value("https://notice.example/today")});
    ASSERT_EQ(Loads().size(), 2u);
    // The shop was asked first, so entry 0 is its load and entry 1 the notice's.
    EXPECT_EQ(LoadedUrl(Loads()[1]), "https://notice.example/today");
}

// The shop and the notice take the same addresses and refuse the same ones:
// nothing is loaded and no view is made for a refused one.
TEST_F(WebWindows, BothWindowsLoadOnlyAPlainAddress) {
    FirstOpen(shop, WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop");
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    for (const qmtest::WebAddressCase& c : qmtest::kWebAddressCases) {
        SCOPED_TRACE(c.name);
        WebCoreStandIn::ClearJournal();
        EXPECT_EQ(shop->ShowURL(c.address), c.loads);
        Fire("onClickWebNotifyGO", {Value(c.address)});
        const std::vector<std::string> loads = Loads();
        // An accepted address is loaded twice, once by each window; a refused one leaves the
        // journal empty.
        ASSERT_EQ(loads.size(), c.loads ? 2u : 0u);
        for (const std::string& line : loads) EXPECT_EQ(LoadedUrl(line), c.address);
        // The count is exact for each case, so a refused address that follows an accepted one must
        // also leave no earlier view behind.
        EXPECT_EQ(Views().GetWebViewCount(), c.loads ? 2 : 0);
    }
}

TEST_F(WebWindows, AViewThatCannotBeMadeLeavesTheWindowOpenWithoutAPage) {
    FirstOpen(shop, WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop");
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    WebCoreStandIn::ClearJournal();
    // The view's texture cannot be made: no view, no page, the windows stay.
    VisTextureManager_cl::SetCreateFailing(true);
    (void)shop->ShowURL("https://pay.example/charge");
    Fire("onClickWebNotifyGO", {Value("https://notice.example/today")});
    // The switch is static, so it is turned back before the checks; otherwise the later ShowURL
    // would fail as well.
    VisTextureManager_cl::SetCreateFailing(false);
    EXPECT_TRUE(shop->IsOpen());
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_TRUE(Loads().empty());
    EXPECT_EQ(Views().GetWebViewCount(), 0);
    // Looks up whatever id the shop holds now, so the check is met by -1 as well as by an id that
    // no longer has a view.
    EXPECT_EQ(Views().FindWebView(shop->GetViewId()), nullptr);
    // The next address makes its view and loads.
    EXPECT_TRUE(shop->ShowURL("https://pay.example/charge"));
    // This is the address that failed above, so a failed attempt does not block a second try with
    // the same one.
    ASSERT_EQ(Loads().size(), 1u);
    EXPECT_NE(Views().FindWebView(shop->GetViewId()), nullptr);
}

// The notice differs from the shop here: closing deactivates its view but keeps it and its page,
// so reopening needs to make it active again and nothing more.
TEST_F(WebWindows, TheNoticeKeepsItsViewAcrossClosingAndReactivatesItWithoutLoading) {
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    EXPECT_EQ(UiMovie::Calls(movie, "SetText").size(), 1u);
    Fire("onClickWebNotifyGO", {});
    Fire("onClickWebNotifyGO", {Value("https://a.example/"), Value("https://b.example/")});
    EXPECT_TRUE(Loads().empty()) << "no argument or two arguments do nothing";
    Fire("onClickWebNotifyGO", {Value("https://notice.example/today")});
    ASSERT_EQ(Loads().size(), 1u);
    const int view = notice->GetViewId();
    ASSERT_NE(view, -1);
    // Makes sure the view is active before the closing, so that the -1 read afterwards is the work
    // of the closing.
    Views().SetActiveWebView(view, true);
    panel->Toggle(WebNoticeDialog_cl::kWindowIndex, nullptr);
    EXPECT_FALSE(notice->IsOpen());
    EXPECT_NE(Views().FindWebView(view), nullptr) << "the view stays";
    EXPECT_EQ(Views().GetActiveWebViewId(), -1);
    WebCoreStandIn::ClearJournal();
    panel->Toggle(WebNoticeDialog_cl::kWindowIndex, nullptr);
    EXPECT_TRUE(notice->IsOpen());
    EXPECT_EQ(Views().GetActiveWebViewId(), view);
    EXPECT_TRUE(Loads().empty()) << "reopening shows the page without loading it";
    // The movie journal has not been cleared since the first opening, so a count of 1 covers both
    // openings together.
    EXPECT_EQ(UiMovie::Calls(movie, "SetText").size(), 1u) << "the texts go once";
}

TEST_F(WebWindows, UnloadingEitherMovieRemovesItsViewAndTheNextPageMakesANewOne) {
    shop->SetPageAddress("https://pay.example/charge");
    FirstOpen(shop, WebCashShopDialog_cl::kWindowIndex, "onLoadWebCashShop");
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    Fire("onClickWebNotifyGO", {Value("https://notice.example/")});
    // The ids are read before the unload, so that the new view can be compared with both old ones.
    const int shopView = shop->GetViewId();
    const int noticeView = notice->GetViewId();
    ASSERT_EQ(Views().GetWebViewCount(), 2);
    panel->UnloadDialogUI(shop);
    panel->UnloadDialogUI(notice);
    EXPECT_EQ(Views().GetWebViewCount(), 0);
    for (QuillmarchUIBase_cl* window : {static_cast<QuillmarchUIBase_cl*>(shop), static_cast<QuillmarchUIBase_cl*>(notice)}) {
        EXPECT_TRUE(window->GetFlags() & UI_FLAG_UNLOADED) << window->GetClassName();
        EXPECT_FALSE(window->GetFlags() & UI_FLAG_LOADED) << window->GetClassName();
    }
    // FirstOpen begins with a toggle, which would close a window still marked open, so an open
    // notice is closed first.
    if (notice->IsOpen()) panel->Toggle(WebNoticeDialog_cl::kWindowIndex, nullptr);
    FirstOpen(notice, WebNoticeDialog_cl::kWindowIndex, "onLoadWebNotify");
    Fire("onClickWebNotifyGO", {Value("https://notice.example/again")});
    // A new view gets an id that neither old view had, so an id kept from before the unload cannot
    // reach the new page.
    EXPECT_NE(notice->GetViewId(), noticeView);
    EXPECT_NE(notice->GetViewId(), shopView);
    // Only the notice was opened again, so there is one view and not two.
    EXPECT_EQ(Views().GetWebViewCount(), 1);
}

}  // namespace
}  // namespace web_windows_test
