// Panels and the panel registry: registration order, the current panel,
// loading and unloading of a panel's movie, its size and the routing of UI
// events to its children.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/VisionApp.h"
#include "Engine/Vision.h"
#include "Manager/COptionManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/OutGame/LoadingPanel_cl.h"
#include "UI/OutGame/LoginPanel_cl.h"
#include "UI/Framework/UIConfig.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Window.h"

namespace {

using uitest::UITest;
using UiMovie::EntryKind;

std::vector<std::string> RegisteredNames() {
    std::vector<std::string> names;
    for (int i = 0; i < UIManager::GetRegisteredPanelCount(); ++i) names.push_back(UIManager::GetRegisteredPanelName(i));
    return names;
}

// A child that answers UI events when told to, and records them.
class InputProbe : public QuillmarchUIBase_cl {
public:
    InputProbe(std::string name, bool answer, std::vector<std::string>& seen)
        : m_name(std::move(name)), m_answer(answer), m_seen(seen) {}
    const char* GetClassName() const override { return m_name.c_str(); }
    bool HandleInput(VOnUserInterfaceCallback*) override {
        m_seen.push_back(m_name);
        return m_answer;
    }

private:
    std::string m_name;
    bool m_answer;
    std::vector<std::string>& m_seen;
};

class Panels : public UITest {
protected:
    VSmartPtr<LoginPanel_cl> MakeLogin() {
        VSmartPtr<LoginPanel_cl> panel(new LoginPanel_cl("loginScene.gfx"));
        panel->Create();
        return panel;
    }
};

TEST_F(Panels, RegistryKeepsOrderAndReplacesInPlace) {
    VSmartPtr<LoginPanel_cl> a(new LoginPanel_cl("a.gfx")), b(new LoginPanel_cl("b.gfx")),
        c(new LoginPanel_cl("c.gfx")), d(new LoginPanel_cl("d.gfx"));
    UIManager::RegisterPanel("A", a.GetPtr());
    UIManager::RegisterPanel("B", b.GetPtr());
    UIManager::RegisterPanel("C", c.GetPtr());
    EXPECT_TRUE(UIManager::UnregisterPanel("B"));
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(UIManager::FindPanel("A"), a.GetPtr());

    UIManager::RegisterPanel("A", d.GetPtr());
    EXPECT_EQ(RegisteredNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(UIManager::FindPanel("A"), d.GetPtr());
    EXPECT_FALSE(UIManager::UnregisterPanel("X"));
    EXPECT_EQ(UIManager::FindPanel("X"), nullptr);
    UIManager::ClearPanelRegistry();
    EXPECT_EQ(UIManager::GetRegisteredPanelCount(), 0);
}

TEST_F(Panels, TypedLookupsAnswerNullForAnotherClass) {
    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    EXPECT_EQ(FindUIPanel<LoginPanel_cl>(), login.GetPtr());
    UIManager::RegisterPanel(InGamePanel_cl::kClassName, login.GetPtr());
    EXPECT_EQ(GetInGamePanel(), nullptr);
    EXPECT_EQ(FindInGameDialog<MessageBoxDialog_cl>(), nullptr);
    EXPECT_FALSE(GetInGamePanelValue());
}

TEST_F(Panels, CurrentPanelSwitchHidesTheOldAndShowsTheNew) {
    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    VSmartPtr<LoadingPanel_cl> loading(new LoadingPanel_cl("LoadingContainer.gfx"));
    loading->Create();

    UIManager::SetCurrentPanel(login.GetPtr());
    EXPECT_TRUE(IsLoginPanelCurrent());
    EXPECT_TRUE(login->IsEnabled());
    UIManager::SetCurrentPanelByName(LoadingPanel_cl::kClassName);
    EXPECT_TRUE(IsLoadingPanelCurrent());
    EXPECT_FALSE(login->IsEnabled());
    UIManager::SetCurrentPanel(nullptr);
    EXPECT_EQ(UIManager::GetCurrentPanel(), nullptr);
    EXPECT_FALSE(IsLoadingPanelCurrent());
    EXPECT_FALSE(IsLoginPanelCurrent());
    EXPECT_FALSE(GetCurrentPanelRootValue());

    EXPECT_EQ(UiMovie::JournalLines({EntryKind::Load, EntryKind::Unload}),
              (std::vector<std::string>{"LoadMovie GUI\\loginScene.gfx", "UnloadMovie GUI\\loginScene.gfx",
                                        "LoadMovie GUI\\LoadingContainer.gfx", "UnloadMovie GUI\\LoadingContainer.gfx"}));
    EXPECT_EQ(uitest::LogLinesWith("(ScaleformMovie)"),
              (std::vector<std::string>{"(ScaleformMovie)Creation Success : 'loginScene.gfx' -> Width(1280), Height(720) ",
                                        "(ScaleformMovie)Remove Success : 'loginScene.gfx' ",
                                        "(ScaleformMovie)Creation Success : 'LoadingContainer.gfx' -> Width(1280), Height(720) ",
                                        "(ScaleformMovie)Remove Success : 'LoadingContainer.gfx' "}));
}

TEST_F(Panels, LoadedMovieIsNotLoadedAgainAndHideCollectsGarbageFirst) {
    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    login->Show();
    login->Show();
    EXPECT_TRUE(login->IsMovieLoaded());
    EXPECT_EQ(uitest::LogLinesWith("Creation Success").size(), 1u);
    login->Hide();
    EXPECT_FALSE(login->IsMovieLoaded());
    EXPECT_EQ(UiMovie::JournalLines(),
              (std::vector<std::string>{"LoadMovie GUI\\loginScene.gfx", "SetViewScaleMode loginScene 0",
                                        "SetViewAlignment loginScene 5", "CollectGarbage loginScene 2",
                                        "UnloadMovie GUI\\loginScene.gfx"}));
}

TEST_F(Panels, PanelThatKeepsItsMovieIsStillDisabledWhenReplaced) {
    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    UIManager::SetCurrentPanel(login.GetPtr());
    login->SetMovieUnloadAllowed(false);
    UIManager::SetCurrentPanel(nullptr);
    EXPECT_FALSE(login->IsEnabled());
    EXPECT_TRUE(login->IsMovieLoaded());
    EXPECT_NE(VScaleformManager::GlobalManager().GetMovie("GUI\\loginScene.gfx"), nullptr);
    login->SetMovieUnloadAllowed(true);
    login->Hide();
    EXPECT_EQ(VScaleformManager::GlobalManager().GetMovie("GUI\\loginScene.gfx"), nullptr);
}

struct SizeCase {
    int screenMode;
    int desktopWidth, desktopHeight;
    int width, height;
    bool application;
    int expectedWidth, expectedHeight;
};

class PanelSize : public Panels, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(PanelSize, WindowedMovieLeavesRoomForTheFrame) {
    const SizeCase& c = GetParam();
    COptionManager::GetInstance().m_Graphic.screenMode = c.screenMode;
    COptionManager::GetInstance().m_Graphic.width = c.width;
    COptionManager::GetInstance().m_Graphic.height = c.height;
    Win32Window::SetDesktopSize(c.desktopWidth, c.desktopHeight);
    VisionApp_cl app("test");
    IVisApp_cl* previous = Vision::GetApplication();
    Vision::SetApplication(c.application ? &app : nullptr);

    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    login->LoadMovie();
    Vision::SetApplication(previous);

    int w = 0, h = 0;
    login->GetSize(w, h);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.expectedWidth, c.expectedHeight));
    EXPECT_TRUE(uitest::LogHas("(ScaleformMovie)Creation Success : 'loginScene.gfx' -> Width(" +
                               std::to_string(c.expectedWidth) + "), Height(" + std::to_string(c.expectedHeight) +
                               ") "));
}

INSTANTIATE_TEST_SUITE_P(Screens, PanelSize,
                         ::testing::Values(SizeCase{0, 1920, 1080, 1920, 1080, true, 1916, 1065},
                                           SizeCase{0, 1920, 1200, 1920, 1080, true, 1916, 1080},
                                           SizeCase{0, 2560, 1440, 1920, 1080, true, 1920, 1080},
                                           SizeCase{0, 1920, 1080, 1920, 1080, false, 1920, 1080},
                                           SizeCase{1, 1920, 1080, 1920, 1080, true, 1920, 1080},
                                           SizeCase{2, 1280, 720, 1920, 1080, true, 1920, 1080}));

struct PathCase {
    bool packaged;
    bool compiled;
    const char* panelFile;
    const char* messageFile;
};

class MoviePaths : public Panels, public ::testing::WithParamInterface<PathCase> {};

TEST_P(MoviePaths, FollowTheStartupSettings) {
    UIConfig::SetPackagedAssets(GetParam().packaged);
    UIConfig::SetCompiledMovies(GetParam().compiled);
    LoginPanel_cl panel(UIConfig::MakeMovieFileName("loginScene").c_str());
    EXPECT_STREQ(panel.GetMovieFileName(), GetParam().panelFile);
    MessageBoxDialog_cl box;
    box.SetMovieFile(UIConfig::MakeMovieFileName("message").c_str());
    EXPECT_STREQ(box.GetMovieFileName(), GetParam().messageFile);
}

INSTANTIATE_TEST_SUITE_P(Settings, MoviePaths,
                         ::testing::Values(PathCase{true, true, "GUI\\loginScene.gfx", "GUI\\message.gfx"},
                                           PathCase{true, false, "GUI\\loginScene.swf", "GUI\\message.swf"},
                                           PathCase{false, true, "..\\Assets\\GUI\\loginScene.gfx",
                                                    "..\\Assets\\GUI\\message.gfx"},
                                           PathCase{false, false, "..\\Assets\\GUI\\loginScene.swf",
                                                    "..\\Assets\\GUI\\message.swf"}));

TEST_F(Panels, MissingMovieIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    LoginPanel_cl panel("nothere.gfx");
    EXPECT_EXIT(panel.LoadMovie(), ::testing::ExitedWithCode(255), "");
}

TEST_F(Panels, InputGoesToTheTargetChildOrToEveryChildInTurn) {
    std::vector<std::string> seen;
    VSmartPtr<LoginPanel_cl> panel = MakeLogin();
    auto* first = new InputProbe("First", false, seen);
    auto* second = new InputProbe("Second", true, seen);
    auto* third = new InputProbe("Third", true, seen);
    panel->AddChild(first);
    panel->AddChild(second);
    panel->AddChild(third);
    panel->AddChild(second);  // already a child
    EXPECT_EQ(panel->GetChildCount(), 3);
    EXPECT_EQ(panel->FindChild("Third"), third);
    EXPECT_EQ(panel->FindChild("Fourth"), nullptr);

    VOnUserInterfaceCallback toFirst(&UIEventCallbacks::OnCursorChanged, nullptr, first);
    EXPECT_FALSE(panel->HandleInput(&toFirst));
    EXPECT_EQ(seen, std::vector<std::string>{"First"});

    seen.clear();
    VSmartPtr<InputProbe> stranger(new InputProbe("Stranger", true, seen));
    VOnUserInterfaceCallback toStranger(&UIEventCallbacks::OnCursorChanged, nullptr, stranger.GetPtr());
    EXPECT_TRUE(panel->HandleInput(&toStranger));
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "Second"}));
}

TEST_F(Panels, ReleasingAPanelsMovieValuesReachesItsChildren) {
    VSmartPtr<LoginPanel_cl> panel = MakeLogin();
    std::vector<std::string> seen;
    auto* child = new InputProbe("Child", false, seen);
    panel->AddChild(child);
    ScaleformListener_cl::BindMovieValue(panel.GetPtr(), "FlashRoot", 1);
    ScaleformListener_cl::BindMovieValue(child, "FlashRoot", 2);
    UIManager::ReleasePanelMovieValues("GUI\\other.gfx");
    EXPECT_EQ(child->GetMovieValueCount(), 1);
    UIManager::ReleasePanelMovieValues("GUI\\loginScene.gfx");
    EXPECT_EQ(child->GetMovieValueCount(), 0);
    EXPECT_EQ(panel->GetMovieValueCount(), 0);
}

// The children live in the panel's movie: when it is unloaded they unload
// too and their movie calls leave the registry with the panel's.
TEST_F(Panels, UnloadingThePanelsMovieUnloadsItsChildren) {
    VSmartPtr<LoginPanel_cl> login = MakeLogin();
    VSmartPtr<uitest::ProbeUI> probe(new uitest::ProbeUI);
    login->AddChild(probe.GetPtr());
    CallbackRegistry& registry = UIManager::GetInstance().GetCallbackRegistry();
    login->Show();
    login->RegisterCallbacks();
    login->OnLoad();
    ASSERT_NE(registry.Lookup("onProbeNumber"), nullptr);
    ASSERT_NE(probe->GetFlags() & UI_FLAG_LOADED, 0u);

    login->Hide();
    EXPECT_EQ(registry.Lookup("onProbeNumber"), nullptr);
    EXPECT_EQ(probe->GetFlags() & (UI_FLAG_LOADED | UI_FLAG_UNLOADED), static_cast<unsigned>(UI_FLAG_UNLOADED));
    EXPECT_EQ(login->GetFlags() & (UI_FLAG_LOADED | UI_FLAG_UNLOADED), static_cast<unsigned>(UI_FLAG_UNLOADED));
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\loginScene.gfx");
    Fire(movie, "onProbeNumber", {1});
    EXPECT_EQ(probe->numberCalls, 0);
    login->Destroy();
}

}  // namespace
