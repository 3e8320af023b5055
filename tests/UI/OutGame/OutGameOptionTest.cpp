// The out-game option panel over its movie journal: opening fills the movie
// once, the handlers edit only the panel's copy of the graphic options,
// commit and revert hand it to the option manager (or not), the reset and
// resolution choices stay inside the list, and the panel sits centred.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisVideo.h"
#include "GamePlugin/SystemOption.h"
#include "Manager/COptionManager.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Support/TestSupport.h"
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/Dialog/System/OptionGraphicTab.h"
#include "UI/OutGame/OutGameOption.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace out_game_option_test {

namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

class OutGameOptionPanel : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        VVideo::SetAdapterModes({{800, 600}, {1024, 768}, {1920, 1080}}, {1920, 1080});
        COptionManager& options = Options();
        options = COptionManager();
        options.m_Graphic.screenMode = 0;
        options.m_Graphic.width = 1280;
        options.m_Graphic.height = 720;
        panel = FindUIPanel<OutGameOption>();
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        UIManager::GetInstance().CloseOutGameOption();
        Options() = COptionManager();
        VVideo::ResetAdapterModes();
        UIManagerTest::TearDown();
    }
    static COptionManager& Options() { return COptionManager::GetInstance(); }
    // Opens the panel and binds its root as the movie does when loaded.
    void Open() {
        ASSERT_TRUE(UIManager::GetInstance().OpenOutGameOption());
        movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        if (!panel->GetRootValue()) Fire(movie, "onLoadOutgameOptionSetting", {UiMovie::Root(movie)});
    }
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function = {}) const {
        return UiMovie::Find(EntryKind::Invoke, movie, function);
    }
    std::vector<std::string> Functions() const {
        std::vector<std::string> names;
        for (const UiMovie::JournalEntry& e : Calls()) names.push_back(e.function);
        return names;
    }
    void Event(const char* name, std::vector<Value> args = {}) { Fire(movie, name, args); }

    OutGameOption* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST(OptionGraphicTabHelpers, EntryArraysResolutionTextsSlidersAndSteps) {
    VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\probe.gfx");
    Value entries;
    ASSERT_TRUE(OptionGraphicTab::MakeEntryArray(movie, {L"one", L"", L"two", L""}, entries));
    ASSERT_EQ(entries.GetArraySize(), 2u);
    Value element;
    ASSERT_TRUE(entries.GetElement(1, &element));
    EXPECT_EQ(element.GetStringW(), L"two");
    Value untouched(7);
    EXPECT_FALSE(OptionGraphicTab::MakeEntryArray(nullptr, {L"one"}, untouched));
    EXPECT_EQ(untouched.GetInt(), 7);

    VVideo::SetAdapterModes({{1280, 720}, {1920, 1080}}, {1920, 1080});
    COptionManager::GetInstance() = COptionManager();
    // Mode 2 lists the adapter modes.
    std::vector<std::wstring> expected;
    for (const COptionManager::SResolution& size : COptionManager::GetInstance().GetAdapterModes())
        expected.push_back(std::to_wstring(size.width) + L" X " + std::to_wstring(size.height));
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(OptionGraphicTab::GetResolutionTexts(2), expected);
    EXPECT_EQ(expected.back(), L"1920 X 1080");
    COptionManager::GetInstance().m_Graphic.screenMode = 0;
    EXPECT_EQ(OptionGraphicTab::GetSliderEnabled(2), 0);
    EXPECT_EQ(OptionGraphicTab::GetSliderEnabled(0), 1);
    COptionManager::GetInstance().m_Graphic.screenMode = 2;
    EXPECT_EQ(OptionGraphicTab::GetSliderEnabled(2), 1);
    EXPECT_LE(OptionGraphicTab::GetStepTexts().size(), OptionGraphicTab::kStepTextCount);
    VVideo::ResetAdapterModes();
    COptionManager::GetInstance() = COptionManager();
    UiMovie::ResetAll();
}

TEST_F(OutGameOptionPanel, OpeningFillsTheMovieWithTextsOnceAndTheCopysValues) {
    Open();
    std::vector<std::string> texts;
    for (const std::string& f : Functions())
        if (f == "SetButton" || f == "SetTitle" || f == "SetGraphicSettingTitle" || f == "SetTabButton") texts.push_back(f);
    EXPECT_EQ(texts, (std::vector<std::string>{"SetButton", "SetTitle", "SetGraphicSettingTitle", "SetTabButton"}));
    ASSERT_EQ(Calls("SetTitle").size(), 1u);
    EXPECT_EQ(Calls("SetTitle")[0].args.size(), 1u);

    // The drop-downs 0, 1, 2 and 8, with arrays of their non-empty entries;
    // the resolutions of the copy's mode.
    std::vector<int> items;
    for (const UiMovie::JournalEntry& e : Calls("SetGraphicSettingDropdownMenu")) {
        items.push_back(e.Arg(1).GetInt());
        ASSERT_TRUE(e.Arg(2).IsArray());
        for (std::uint32_t i = 0; i < e.Arg(2).GetArraySize(); ++i) {
            Value entry;
            ASSERT_TRUE(e.Arg(2).GetElement(i, &entry));
            EXPECT_FALSE(entry.GetStringW().empty());
        }
    }
    ASSERT_GE(items.size(), 4u);
    EXPECT_EQ(std::vector<int>(items.begin(), items.begin() + 4), (std::vector<int>{0, 1, 2, 8}));
    const std::vector<std::wstring> sizes = OptionGraphicTab::GetResolutionTexts(0);
    const UiMovie::JournalEntry resolutions = Calls("SetGraphicSettingDropdownMenu")[1];
    ASSERT_EQ(resolutions.Arg(2).GetArraySize(), sizes.size());
    // The gamma slider is disabled while the live mode is a window.
    bool gammaDisabled = false;
    for (const UiMovie::JournalEntry& e : Calls("SetGraphicSettingSlider"))
        if (e.Arg(0).GetInt() == 2) gammaDisabled = e.Arg(3).GetInt() == 0;
    EXPECT_TRUE(gammaDisabled);

    // Opening again while open does nothing.
    UiMovie::ClearJournal();
    EXPECT_TRUE(UIManager::GetInstance().OpenOutGameOption());
    EXPECT_TRUE(Calls().empty());
}

TEST_F(OutGameOptionPanel, EditsStayInTheCopyUntilCommittedAndCloseKeepsThem) {
    Open();
    const int liveShadow = Options().m_Graphic.shadowType;
    Event("onOutgameGraphicSettingDropdownMenuChange", {Value(2), Value(liveShadow == 1 ? 0 : 1)});
    Event("onOutgameGraphicSettingStepSliderChange", {Value(1), Value(3)});
    EXPECT_EQ(Options().m_Graphic.shadowType, liveShadow);
    EXPECT_NE(panel->GetGraphicCopy().shadowType, liveShadow);
    EXPECT_EQ(panel->GetGraphicCopy().shadowQuality, 3);
    // A step slider the panel does not have stores nothing but re-selects
    // the preset.
    UiMovie::ClearJournal();
    const CGraphicOption before = panel->GetGraphicCopy();
    Event("onOutgameGraphicSettingStepSliderChange", {Value(4), Value(0)});
    EXPECT_FALSE(panel->GetGraphicCopy().IsChanged(&before));
    ASSERT_EQ(Calls("SelectedGraphicSettingDropdownMenu").size(), 1u);
    EXPECT_EQ(Calls("SelectedGraphicSettingDropdownMenu")[0].Arg(0).GetInt(), 8);

    // A resolution index outside the list changes nothing.
    const CGraphicOption sized = panel->GetGraphicCopy();
    Event("onOutgameGraphicSettingDropdownMenuChange", {Value(1), Value(999)});
    Event("onOutgameGraphicSettingDropdownMenuChange", {Value(1), Value(-1)});
    EXPECT_FALSE(panel->GetGraphicCopy().IsChanged(&sized));

    // Closed and opened again: the uncommitted values are still there.
    Event("onOutgameCloseClick");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->IsMovieLoaded());
    UiMovie::ClearJournal();
    Event("onOutgameGraphicSettingStepSliderChange", {Value(1), Value(0)});  // hidden: ignored
    EXPECT_EQ(panel->GetGraphicCopy().shadowQuality, 3);
    ASSERT_TRUE(UIManager::GetInstance().OpenOutGameOption());
    bool shown = false;
    for (const UiMovie::JournalEntry& e : Calls("SelectedGraphicSettingStepSlider"))
        if (e.Arg(0).GetInt() == 1) shown = e.Arg(1).GetInt() == panel->GetGraphicCopy().GetStepValue(1);
    EXPECT_TRUE(shown);
    EXPECT_EQ(panel->GetGraphicCopy().shadowQuality, 3);
}

TEST_F(OutGameOptionPanel, CommitAppliesSavesAndResetsGammaInAWindowAndNothingWithoutADifference) {
    Open();
    // The option files go to a root of this test's own, never the sample's.
    qmtest::TempDir root;
    std::filesystem::create_directory(root / "UserData");
    qmtest::ScopedCurrentDirectory inRoot(root.path());
    CGeneral* configuration = COptionManager::GetConfiguration();
    if (configuration) COptionManager::UnregisterOptions(configuration);
    struct Restore {
        CGeneral* configuration;
        ~Restore() {
            if (configuration) COptionManager::RegisterOptions(configuration);
        }
    } restore{configuration};
    const std::string common = COptionManager::GetCommonOptionPath();
    ASSERT_TRUE(std::filesystem::equivalent(std::filesystem::path(common).parent_path().parent_path(), root.path()));
    // No difference: nothing applied, saved or refreshed.
    UiMovie::ClearJournal();
    Event("onOutgameApplyClick");
    EXPECT_FALSE(std::filesystem::exists(common));
    EXPECT_TRUE(Calls("SetGraphicSettingDropdownMenu").empty());
    Event("onOutgameCancelClick");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(Calls("SetGraphicSettingDropdownMenu").empty());
    ASSERT_TRUE(UIManager::GetInstance().OpenOutGameOption());

    // Gamma changed in a window: the commit puts 50 back, applies, saves
    // and refreshes.
    Event("onOutgameGraphicSettingSliderChange", {Value(2), Value(80)});
    Event("onOutgameGraphicSettingSliderChange", {Value(0), Value(60)});
    EXPECT_EQ(panel->GetGraphicCopy().gamma, 80);
    UiMovie::ClearJournal();
    Event("onOutgameApplyClick");
    EXPECT_EQ(Options().m_Graphic.gamma, 50);
    EXPECT_EQ(Options().m_Graphic.brightness, 60);
    EXPECT_EQ(panel->GetGraphicCopy().brightness, 60);
    EXPECT_TRUE(std::filesystem::exists(common));
    EXPECT_FALSE(Calls("SetGraphicSettingDropdownMenu").empty());
    EXPECT_TRUE(panel->IsVisible());

    // Confirm commits and closes.
    Event("onOutgameGraphicSettingSliderChange", {Value(0), Value(40)});
    Event("onOutgameConfirmClick");
    EXPECT_EQ(Options().m_Graphic.brightness, 40);
    EXPECT_FALSE(panel->IsVisible());
}

// The apply hands the plug-in only the values the user changed (and the
// particle quality, which it always sets again), then rewrites the graphic
// section of the common option file with them.
TEST_F(OutGameOptionPanel, ApplySetsOnlyTheChangedValuesOnThePluginAndRewritesTheGraphicSection) {
    // Gamma already at 50 so the window's gamma rule changes nothing here,
    // and the live options already custom so the edits keep the preset (a
    // preset change re-applies the whole quality group).
    CGraphicOption& live = Options().m_Graphic;
    live.quality = CGraphicOption::kCustomPreset;
    live.gamma = 50;
    live.shadowQuality = 1;
    live.brightness = 50;
    const int newShadowType = live.shadowType == 1 ? 0 : 1;
    Open();
    // The option files go to a root of this test's own, once the movie is loaded.
    qmtest::TempDir root;
    std::filesystem::create_directory(root / "UserData");
    qmtest::ScopedCurrentDirectory inRoot(root.path());
    CGeneral* configuration = COptionManager::GetConfiguration();
    if (configuration) COptionManager::UnregisterOptions(configuration);
    struct Restore {
        CGeneral* configuration;
        ~Restore() {
            if (configuration) COptionManager::RegisterOptions(configuration);
        }
    } restore{configuration};
    const std::string common = COptionManager::GetCommonOptionPath();
    ASSERT_TRUE(std::filesystem::equivalent(std::filesystem::path(common).parent_path().parent_path(), root.path()));
    // A stale file whose graphic values the apply must replace.
    qmtest::WriteFile(common, "[Graphic Option]\nBrightness=11\nShadowType=7\nShadowQuality=9\n");

    Event("onOutgameGraphicSettingDropdownMenuChange", {Value(2), Value(newShadowType)});
    Event("onOutgameGraphicSettingStepSliderChange", {Value(1), Value(3)});
    Event("onOutgameGraphicSettingSliderChange", {Value(0), Value(70)});
    const int particle = live.particleQuality;

    SystemOption& plugin = SystemOption::GetInstance();
    plugin.ClearJournal();
    Event("onOutgameApplyClick");
    std::vector<std::string> calls;
    for (const SystemOption::Call& call : plugin.GetJournal())
        if (!call.entity) calls.push_back(std::string(call.name) + "(" + std::to_string(call.value) + ")");
    const std::vector<std::string> expected = {
        "SetShadowQuality(3)",
        "SetShadowExpression(" + std::to_string(newShadowType) + ")",
        "SetBrightness(70)",
        "SetParticleVisibility(" + std::to_string(particle) + ")",
    };
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(live.shadowType, newShadowType);
    EXPECT_EQ(live.shadowQuality, 3);
    EXPECT_EQ(live.brightness, 70);

    const std::string text = qmtest::ReadFile(common);
    const std::size_t section = text.find("[Graphic Option]");
    ASSERT_NE(section, std::string::npos) << text;
    const std::size_t next = text.find('[', section + 1);
    const std::string graphic = text.substr(section, next == std::string::npos ? std::string::npos : next - section);
    EXPECT_NE(graphic.find("Brightness=70\n"), std::string::npos) << graphic;
    EXPECT_NE(graphic.find("ShadowType=" + std::to_string(newShadowType) + "\n"), std::string::npos) << graphic;
    EXPECT_NE(graphic.find("ShadowQuality=3\n"), std::string::npos) << graphic;
    EXPECT_EQ(graphic.find("Brightness=11"), std::string::npos) << graphic;
    EXPECT_EQ(graphic.find("ShadowQuality=9"), std::string::npos) << graphic;

    // Applying again without a difference calls the plug-in for nothing.
    plugin.ClearJournal();
    Event("onOutgameApplyClick");
    EXPECT_TRUE(plugin.GetJournal().empty());
}

// Escape at character select closes the option panel only while it shows:
// the select panel gets its movie input back once, and a hidden panel is
// left alone.
TEST_F(OutGameOptionPanel, EscapeAtCharacterSelectClosesThePanelOnlyWhileVisible) {
    LoginScene* login = new LoginScene;
    SceneManager::GetInstance().AddScene("LoginScene", login);
    login->OnTransitionPanelStep(VPanelStep_CharacterSelect);
    VScaleformMovieInstance* select = uitest::ShowPanel(CharacterSelectPanel_cl::kClassName);
    ASSERT_NE(select, nullptr);
    auto escape = [] {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyDown, CharacterSelectPanel_cl::kKeyEsc - 127);
        VInputCallbacks::OnKeyDown.TriggerCallbacks(&data);
    };

    UiMovie::FireExternalInterface(select, "onClickOptionBtn", {});
    movie = panel->GetMovieInstance();
    ASSERT_NE(movie, nullptr);
    if (!panel->GetRootValue()) Fire(movie, "onLoadOutgameOptionSetting", {UiMovie::Root(movie)});
    ASSERT_TRUE(panel->IsVisible());
    EXPECT_FALSE(select->IsHandlingInput());
    escape();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(panel->IsMovieLoaded());
    EXPECT_TRUE(select->IsHandlingInput());

    // Hidden: Escape leaves the panel and the select panel's input alone.
    select->SetHandleInput(false);
    UiMovie::ClearJournal();
    escape();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(select->IsHandlingInput());
    EXPECT_TRUE(Calls().empty());

    // Opened again, the same Escape closes it again.
    select->SetHandleInput(true);
    UiMovie::FireExternalInterface(select, "onClickOptionBtn", {});
    ASSERT_TRUE(panel->IsVisible());
    escape();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(select->IsHandlingInput());
}

TEST_F(OutGameOptionPanel, ResetNeverStoresAResolutionOutsideTheList) {
    Open();
    Options().m_iDetectedGraphicLevel = 0;
    Event("onOutgameReSetClick");
    const CGraphicOption& copy = panel->GetGraphicCopy();
    EXPECT_EQ(copy.width, 1024);
    EXPECT_EQ(copy.height, 768);
    EXPECT_GE(copy.resolutionIndex, 0);
    EXPECT_EQ(copy.resolutionIndex, Options().FindResetResolutionIndex(1024, 768));
}

TEST_F(OutGameOptionPanel, ThePanelIsCentredWithIntegerDivisions) {
    Open();
    movie->SetAuthoredSize(301, 201);
    Options().m_Graphic.width = 1279;
    Options().m_Graphic.height = 719;
    panel->CenterOnScreen();
    int x = 0, y = 0;
    panel->GetPosition(x, y);
    EXPECT_EQ(x, (1279 - 301) / 2);
    EXPECT_EQ(y, (719 - 201) / 2 - 719 / 20);
}

}  // namespace

}  // namespace out_game_option_test
