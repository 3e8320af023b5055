// The in-game container's load call: its set-up calls, the parts every map
// uses, the windows that come with the container (and not those loaded on
// demand), the load-all mode; the start windows' placeholders answering their
// load calls so that the play scene's toggles open them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/TableRows.h"
#include "System/General.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

using Scaleform::GFx::Value;

bool HasLine(const std::string& line) {
    for (const std::string& l : UiMovie::JournalLines())
        if (l == line) return true;
    return false;
}

class ContainerLoad : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        m_root = UiMovie::Root(m_movie);
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        CGeneral::GetInstance().m_iInGameUILoad = 1;
        UIManagerTest::TearDown();
    }
    void BindContainer() { Fire(m_movie, "onLoadGameContainer", {m_root}); }

    InGamePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    Value m_root;
};

TEST_F(ContainerLoad, SetsUpLoadsTheWindowsThatComeWithItThenBindsItself) {
    BindContainer();
    const std::vector<std::string> lines = UiMovie::JournalLines({UiMovie::EntryKind::Invoke});
    ASSERT_GE(lines.size(), 9u);
    // Without texts in the table every text goes out empty.
    EXPECT_EQ(lines[0], "Invoke GameContainer.SetUseRenewalStatus()");
    EXPECT_EQ(lines[1], "Invoke GameContainer.SetMyroomArrangeText(L\"\", L\"\", L\"\")");
    EXPECT_EQ(lines[2], "Invoke GameContainer.SetMyroomSettingText(L\"\", L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(lines[3], "Invoke GameContainer.SetMyroomMenuText(L\"\", L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(lines[4], "Invoke GameContainer.SetMyroomKeyText(L\"\", L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(lines[5], "Invoke GameContainer.setDivideText(L\"\", L\"\", L\"\", L\"\")");
    EXPECT_EQ(lines[6], "Invoke GameContainer.SetTooltipLoad()");
    EXPECT_EQ(lines[7], "Invoke GameContainer.UILoad(L\".gfx\", L\"hiddenquest\", L\"levelup\", L\"specialbuff\", "
                        "L\"partyWaitingMessage\", L\"raidBossLabel\")");
    // The number format (empty: nothing sets it) after the windows.
    EXPECT_EQ(lines.back(), "Invoke GameContainer.SetNumberFormat(L\"\", 0)");
    // Windows of load group 0x8 come with the container; the bank (loaded on
    // demand) does not.
    for (const char* part : {"chatting", "party", "quickmenu", "questalarm", "inventory"})
        EXPECT_TRUE(HasLine(std::string("Invoke GameContainer.UILoad(\".gfx\", L\"") + part + "\")")) << part;
    EXPECT_FALSE(HasLine("Invoke GameContainer.UILoad(\".gfx\", L\"bank\")"));
    EXPECT_TRUE(m_panel->IsLoaded());
    EXPECT_TRUE(m_panel->GetDialog(32)->IsEnabled());

    // A second load call asks again only for windows whose part has not
    // reported its load.
    Fire(m_movie, "onLoadChatting", {UiMovie::AddClip(m_root, "chatting")});
    UiMovie::ClearJournal();
    BindContainer();
    EXPECT_FALSE(HasLine("Invoke GameContainer.UILoad(\".gfx\", L\"chatting\")"));
    EXPECT_TRUE(HasLine("Invoke GameContainer.UILoad(\".gfx\", L\"party\")"));
}

// The room menu's and the divide box's texts come from the text table by
// their ids; a divide text longer than its field is cut to 79 characters.
TEST_F(ContainerLoad, SendsTheRoomMenuAndDivideTextsOfTheTable) {
    std::vector<TB_UI_STRING> texts;
    for (std::uint32_t id : {29022u, 29023u, 29024u, 29007u, 29014u, 29011u, 29012u, 29000u, 29006u, 29020u, 29005u,
                             29055u, 29056u, 29057u, 29058u, 29059u, 1u, 2u})
        texts.push_back(uitest::TextRow(id, L"T" + std::to_wstring(id)));
    texts.push_back(uitest::TextRow(405, std::wstring(100, L'x')));
    qmtest::LoadTableRows<TB_UI_STRING>(texts);
    BindContainer();
    qmtest::LoadTableRows<TB_UI_STRING>({});
    EXPECT_TRUE(HasLine("Invoke GameContainer.SetMyroomArrangeText(L\"T29022\", L\"T29023\", L\"T29024\")"));
    EXPECT_TRUE(HasLine("Invoke GameContainer.SetMyroomSettingText(L\"T29007\", L\"T29014\", L\"T29011\", "
                        "L\"T29012\", L\"T1\")"));
    EXPECT_TRUE(HasLine("Invoke GameContainer.SetMyroomMenuText(L\"T29000\", L\"T29007\", L\"T29006\", "
                        "L\"T29020\", L\"T29005\")"));
    EXPECT_TRUE(HasLine("Invoke GameContainer.SetMyroomKeyText(L\"T29055\", L\"T29056\", L\"T29057\", "
                        "L\"T29058\", L\"T29059\")"));
    EXPECT_TRUE(HasLine("Invoke GameContainer.setDivideText(L\"" + std::string(79, 'x') +
                        "\", L\"T1\", L\"T2\", L\"T2\")"));
}

TEST_F(ContainerLoad, TheLoadAllModeAsksTheMovieOnce) {
    CGeneral::GetInstance().m_iInGameUILoad = 0;
    BindContainer();
    EXPECT_TRUE(HasLine("Invoke GameContainer.OnGameUIAllLoad(\".gfx\")"));
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie, "UILoad").empty());
    EXPECT_TRUE(m_panel->IsLoaded());
}

// The party, quest alarm and quick menu placeholders bind their part of the
// movie under their root value names; a toggle then opens them.
TEST_F(ContainerLoad, StartWindowPlaceholdersAnswerTheirLoadCalls) {
    BindContainer();
    struct Case {
        int index;
        const char* call;
        const char* clip;
        const char* rootName;
    };
    for (const Case& c : {Case{10, "onLoadParty", "party", "onLoadParty"},
                          Case{19, "onLoadQuestAlarm", "questalarm", "QuestAlram"},
                          Case{32, "onLoadQuickMenu", "quickmenu", "QuickMenuThis"}}) {
        SCOPED_TRACE(c.call);
        QuillmarchUIBase_cl* window = m_panel->GetDialog(c.index);
        ASSERT_NE(window, nullptr);
        EXPECT_STREQ(window->GetRootValueName(), c.rootName);
        EXPECT_FALSE(window->IsLoaded());
        EXPECT_FALSE(m_panel->Toggle(c.index, nullptr));  // not loaded: refused
        Fire(m_movie, c.call, {UiMovie::AddClip(m_root, c.clip)});
        EXPECT_TRUE(window->IsLoaded());
        UiMovie::ClearJournal();
        EXPECT_TRUE(m_panel->Toggle(c.index, nullptr));
        EXPECT_TRUE(HasLine(std::string("Invoke GameContainer/") + c.clip + ".onToggleUI()"));
        EXPECT_TRUE(static_cast<QuillmarchDialogBase_cl*>(window)->IsOpen());
    }
}

}  // namespace

namespace {

// The windows the quick menu's buttons open answer their own load calls
// before their classes are built: a toggle asks the container for the part,
// the load call binds it, the reserved toggle opens the window on its next
// update, and a second toggle closes it.
TEST_F(ContainerLoad, TheQuickMenuWindowPlaceholdersOpenOnceTheirPartIsLoaded) {
    BindContainer();
    struct Case {
        int index;
        const char* call;
        const char* clip;
    };
    for (const Case& c : {Case{28, "onLoadMail", "mail"}, Case{38, "onLoadGameprogressWindow", "gameProgressWindow"},
                          Case{45, "onLoadPartysearch", "partysearch"}, Case{64, "onLoadExchange", "exchange"},
                          Case{94, "onLoadEvent", "event"}, Case{98, "onLoadNetCafeMenu", "netcafemenu"},
                          Case{104, "onLoadBattlePass", "battlepass"}}) {
        SCOPED_TRACE(c.call);
        auto* window = dynamic_cast<QuillmarchDialogBase_cl*>(m_panel->GetDialog(c.index));
        ASSERT_NE(window, nullptr);
        UiMovie::ClearJournal();
        EXPECT_FALSE(m_panel->Toggle(c.index, nullptr));  // the part is asked for first
        EXPECT_TRUE(HasLine(std::string("Invoke GameContainer.UILoad(\".gfx\", L\"") + c.clip + "\")"));
        EXPECT_FALSE(window->IsOpen());
        Fire(m_movie, c.call, {UiMovie::AddClip(m_root, c.clip)});
        EXPECT_TRUE(window->IsLoaded());
        window->Update(0.0f);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_TRUE(HasLine(std::string("Invoke GameContainer/") + c.clip + ".onToggleUI()"));
        EXPECT_TRUE(m_panel->Toggle(c.index, nullptr));
        EXPECT_FALSE(window->IsOpen());
    }
}

}  // namespace

namespace {

// The shop, upgrade and option-change windows answer their own load calls:
// the clip is bound under the window's root name and their movie calls
// reach it.
TEST_F(ContainerLoad, TheShopUpgradeAndOptionChangeWindowsBindTheirLoadedClips) {
    BindContainer();
    struct Case {
        int index;
        const char* call;
        const char* clip;
    };
    for (const Case& c : {Case{5, "onLoadShop", "shop"}, Case{7, "onLoadUpgrade", "upgrade"},
                          Case{84, "onLoadItemOptionChange", "itemOptionChange"}}) {
        SCOPED_TRACE(c.call);
        auto* window = dynamic_cast<QuillmarchDialogBase_cl*>(m_panel->GetDialog(c.index));
        ASSERT_NE(window, nullptr);
        EXPECT_FALSE(window->IsLoaded());
        Fire(m_movie, c.call, {UiMovie::AddClip(m_root, c.clip)});
        EXPECT_TRUE(window->IsLoaded());
    }
    UiMovie::ClearJournal();
    m_panel->GetDialogAs<ShopDialog_cl>(5)->SetSelectItemNum(3, 20);
    m_panel->GetDialogAs<UpgradeDialog_cl>(7)->SelectTab(2);
    m_panel->GetDialogAs<RandomOptionChangeDlg_cl>(84)->RefreshTagChangeCost();
    EXPECT_TRUE(HasLine("Invoke GameContainer/shop.SetSelectItemNum(3, 20)"));
    EXPECT_TRUE(HasLine("Invoke GameContainer/upgrade.SetChangeTab(2)"));
    EXPECT_TRUE(HasLine("Invoke GameContainer/itemOptionChange.SetItemTagChangeProbability(0, 0)"));
}

}  // namespace
