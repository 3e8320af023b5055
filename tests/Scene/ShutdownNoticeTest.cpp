// The server's stored shutdown notice shown by the play and login scenes: the
// box's text by the stored code or the server's text, its one button, the
// quit on the first button only, and the quit at once without message boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "../UI/UITestSupport.h"

namespace {

// The OpenMessageBox call the host movie was given last, as journal text.
std::string LastBoxCall() {
    // The journal keeps calls in order, so the last entry is the newest box. An empty string means
    // no box was asked for since the journal was last cleared, and the tests below use it as
    // exactly that answer.
    const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    return calls.empty() ? std::string() : calls.back().text;
}

// Runs the scenes with a real application object and a message box host. The notice lives in the
// CGeneral singleton and outlasts a test, so it is cleared on both sides of one.
class ShutdownNotice : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app.GetPtr());
        ASSERT_NE(uitest::ShowPanel("LoginPanel_cl"), nullptr);  // it hosts the boxes
        CGeneral::GetInstance().ClearKickOutNotice();
        // Cleared after the panel is shown, so that calls made while setting up are not taken for
        // the notice's box.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        CGeneral::GetInstance().ClearKickOutNotice();
        qmtest::LoadTableRows(std::vector<TB_UI_STRING>{});
        // The application is taken out of Vision before the fixture drops its own reference, so
        // the engine's global is not left naming an application the fixture has given up.
        Vision::SetApplication(nullptr);
        m_app = nullptr;
        UIManagerTest::TearDown();
    }
    VSmartPtr<VisionApp_cl> m_app;
};

// A case carries either a code with a null server text or code 0 with a text. The rows in texts
// decide whether the code and the button label can be looked up.
struct TextCase {
    const char* name;
    int code;
    const wchar_t* serverText;
    std::vector<TB_UI_STRING> texts;
    const char* body;    // what the box shows
    const char* button;  // its one label
};

class ShutdownNoticeText : public ShutdownNotice, public ::testing::WithParamInterface<TextCase> {};

TEST_P(ShutdownNoticeText, TheBoxShowsTheStoredNoticeOnceAndClearsIt) {
    const TextCase& c = GetParam();
    if (!c.texts.empty()) qmtest::LoadTableRows(c.texts);
    CGeneral::GetInstance().SetKickOutNotice(c.code, c.serverText);
    qmtest::ScopedLocalPlayer player;
    PlayScene scene;
    scene.DoUpdateScene(0.1f);
    // A pending notice cuts the frame short: the scene does not count as updated once the box is
    // asked for.
    EXPECT_FALSE(scene.IsUpdated()) << "the frame ends with the box";
    EXPECT_FALSE(CGeneral::GetInstance().HasKickOutNotice());
    ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(1));
    const std::string call = LastBoxCall();
    EXPECT_NE(call.find("Error"), std::string::npos) << call;
    EXPECT_NE(call.find(c.body), std::string::npos) << call;
    EXPECT_NE(call.find(c.button), std::string::npos) << call;
    // Without this the first frame's call would still be the last one, and the check after the
    // second frame could not tell a repeat from silence.
    UiMovie::ClearJournal();
    scene.DoUpdateScene(0.1f);  // shown once
    EXPECT_TRUE(LastBoxCall().empty());
}

// Row 49614 exists in the first case, so its text is the body and row 1 gives the label. Code
// 49618 has no row in the second, so the body comes from row 49613, and without row 1 the label is
// "Ok". The third loads no rows and shows the server's words.
INSTANTIATE_TEST_SUITE_P(
    Texts, ShutdownNoticeText,
    ::testing::Values(
        TextCase{"CodeText", 49614, nullptr,
                 {uitest::TextRow(1, L"Confirm"), uitest::TextRow(49614, L"Account blocked")}, "Account blocked",
                 "Confirm"},
        TextCase{"CodeWithoutTextFallsBack", 49618, nullptr, {uitest::TextRow(49613, L"Disconnected")},
                 "Disconnected", "Ok"},
        TextCase{"ServerText", 0, L"Maintenance at noon", {}, "Maintenance at noon", "Ok"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShutdownNotice, OnlyTheFirstButtonQuits) {
    CGeneral::GetInstance().SetKickOutNotice(0, L"Server closing");
    PlayScene scene;
    scene.DoUpdateScene(0.1f);
    // Button indices count from 0, so this answers box 1 with its second button, which must close
    // it without quitting.
    EXPECT_TRUE(uitest::AnswerBox(1, 1));
    EXPECT_FALSE(m_app->WantsToQuit());
    // The first frame used the notice up, so it has to be stored again before another box can
    // appear.
    CGeneral::GetInstance().SetKickOutNotice(0, L"Server closing");
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(uitest::AnswerBox(1, 0));
    EXPECT_TRUE(m_app->WantsToQuit());
    EXPECT_TRUE(uitest::LogHas("PlayScene::DoUpdateScene() - GetRecvShutDownMessage() -> g_spApp->Quit()"));
}

TEST_F(ShutdownNotice, NothingPendingShowsNothing) {
    PlayScene scene;
    scene.DoUpdateScene(0.1f);
    EXPECT_EQ(LastBoxCall(), std::string());
    EXPECT_FALSE(m_app->WantsToQuit());
}

TEST_F(ShutdownNotice, TheLoginSceneShowsItToo) {
    CGeneral::GetInstance().SetKickOutNotice(0, L"Server closing");
    LoginScene scene;
    scene.DoUpdateScene(0.1f);
    EXPECT_FALSE(CGeneral::GetInstance().HasKickOutNotice());
    EXPECT_NE(LastBoxCall().find("Server closing"), std::string::npos);
    EXPECT_TRUE(uitest::AnswerBox(1, 0));
    EXPECT_TRUE(uitest::LogHas("LoginScene::DoUpdateScene() - GetRecvShutDownMessage() -> g_spApp->Quit()"));
}

// Without the message box service the program quits at once.
class ShutdownNoticeWithoutBoxes : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_app = new VisionApp_cl();
        Vision::SetApplication(m_app.GetPtr());
        // The notice is set although this fixture builds on UITest, which brings up no message box
        // service.
        CGeneral::GetInstance().SetKickOutNotice(49614, nullptr);
    }
    void TearDown() override {
        CGeneral::GetInstance().ClearKickOutNotice();
        Vision::SetApplication(nullptr);
        m_app = nullptr;
        UITest::TearDown();
    }
    VSmartPtr<VisionApp_cl> m_app;
};

TEST_F(ShutdownNoticeWithoutBoxes, QuitsAtOnce) {
    // A precondition: with a box available the scene would wait for its button and the quit below
    // would prove nothing.
    ASSERT_EQ(UIManager::GetInstance().GetMessageBox(), nullptr);
    PlayScene scene;
    scene.DoUpdateScene(0.1f);
    EXPECT_TRUE(m_app->WantsToQuit());
    EXPECT_TRUE(uitest::LogHas(
        "PlayScene::DoUpdateScene() - GetRecvShutDownMessage(MessageBoxDialog_cl==NULL) -> g_spApp->Quit()"));
}

}  // namespace
