// The helper window (53) over the movie journal and the socket: Open's
// calls and request, the summon toggle's refusal notices and the recall box,
// the order steps and the stat line texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/Records/HelperRecords.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Helper/HelperInfoDialog_cl.h"
#include "UI/Dialog/MessageBoxDialog_cl.h"
#include "UI/InGamePanel_cl.h"
#include "UI/UIManager.h"
#include "UI/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "PlayMessagesFixture.h"
#include "UI/UITestSupport.h"

namespace helper_window_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

const std::pair<std::uint8_t, std::uint8_t> kSummon{39, 2};
const std::pair<std::uint8_t, std::uint8_t> kSupportList{39, 8};
const std::pair<std::uint8_t, std::uint8_t> kChangeOrder{39, 18};

STHelperInfo Owned(std::uint32_t id, std::uint8_t order, std::uint8_t summoned = 0, std::uint32_t supporter = 0) {
    STHelperInfo info;
    info.helperId = id;
    info.order = order;
    info.summoned = summoned;
    info.support.supportFriendId = supporter;
    return info;
}

class HelperWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Confirm"),       uitest::TextRow(567, L" wait "),
                                           uitest::TextRow(769, L"s"),           uitest::TextRow(58005, L"Cooling"),
                                           uitest::TextRow(58006, L"Not here"),  uitest::TextRow(58007, L"Banned"),
                                           uitest::TextRow(58008, L"{0}/{1}"),   uitest::TextRow(900, L"HP"),
                                           uitest::TextRow(901, L"Strength"),    uitest::TextRow(28001, L"Orb on it")};
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_UI_POPUP recall{};
        recall.key = 21546;
        recall.bodyTextId = 28001;
        recall.titleTextId = 28001;
        qmtest::LoadTableRows<TB_UI_POPUP>({recall});
        // Key 1 a percent stat, key 4 a plain one, key 6 one shown nowhere.
        qmtest::LoadTableRows<TB_OPTION_STRING>({playmsgtest::OptionRow(1, 1, 900, 1),
                                                 playmsgtest::OptionRow(4, 1, 901, 0),
                                                 playmsgtest::OptionRow(6, 2, 901, 4)});
        data().Reset();
        CParty::GetInstance() = CParty();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        world.SetWorldType(1);
        world.SetCurrentWorldId(300);
        g_pWorldResourceHandler = &world;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<HelperInfoDialog_cl>(53);
        ASSERT_NE(window, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        ASSERT_TRUE(panel->LoadDialogSubMovies(53) || window->IsLoaded());
        Fire(movie, "onLoadHelper", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadHelper")});
        ClearCoolTimes();
        Clean();
    }
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : {21546, 58005, 58006, 58007, 58008}) box->RemoveIfOpen(id);
        if (window->IsOpen()) window->Close();
        window->SetCurrentIndex(0);
        data().Reset();
        CParty::GetInstance() = CParty();
        g_pWorldResourceHandler = nullptr;
        SceneManager::GetInstance().DeInit();
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        ClearCoolTimes();
        PlayMessagesTest::TearDown();
    }
    static CHelperDatacontroller& data() { return CCommunityManager::GetInstance().GetHelperDatacontroller(); }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static void ClearCoolTimes() {
        for (auto request : {kSummon, kSupportList}) Socket().ClearRequestCoolTime(request.first, request.second);
    }
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
    }
    std::vector<std::string> Called(std::string_view function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("onLoadHelper") != std::string::npos) out.push_back(e.text);
        return out;
    }
    static bool BoxOpen(int id) {
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        return box && box->IsMessageBoxOpen(id);
    }
    void Load(std::vector<STHelperInfo> helpers) {
        STHelperList list;
        list.helpers = std::move(helpers);
        data().LoadHelperList(list);
    }

    WorldResourceHandler world;
    InGamePanel_cl* panel = nullptr;
    HelperInfoDialog_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

TEST_F(HelperWindow, OpenWithoutHelpersAsksForTheOrbsAndSelectsNothing) {
    window->Open(nullptr);
    EXPECT_TRUE(Called("CooltimeStart").empty());
    EXPECT_TRUE(Called("SelectHelperList").empty());
    EXPECT_EQ(Called("SetEnableRecallBtn").size(), 2u);  // the list refresh and Open
    EXPECT_EQ(Called("SetText").size(), 1u);
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSupportList});
    window->Close();

    // With helpers: the smallest order is selected, the shared wait shown once.
    Load({Owned(71, 2), Owned(72, 1)});
    data().SetAllCooldowns(4000);
    Clean();
    window->Open(nullptr);
    const auto selected = Called("SelectHelperList");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(selected[0].find("72"), std::string::npos) << selected[0];
    ASSERT_EQ(Called("CooltimeStart").size(), 1u);
    EXPECT_NE(Called("CooltimeStart")[0].find("10000"), std::string::npos);
    EXPECT_TRUE(Called("SetText").empty());  // the static texts go once
    EXPECT_EQ(window->GetCurrentIndex(), 0);
}

TEST_F(HelperWindow, SummonRefusalsShowTheirNotices) {
    Load({Owned(81, 1)});
    window->Open(nullptr);
    struct Case {
        const char* name;
        std::function<void()> setup;
        int box;
    };
    const std::vector<Case> cases = {
        {"district", [this] { world.SetWorldType(0); }, 58006},
        {"full party",
         [] {
             for (std::uint32_t id : {51u, 52u, 53u}) {
                 STPartyMemberInfo m;
                 m.characterId = id;
                 CParty::GetInstance().AddPartyUser(m);
             }
         },
         58008},
        {"cooling", [] { data().SetAllCooldowns(9999); }, 58005},
    };
    for (const Case& c : cases) {
        world.SetWorldType(1);
        CParty::GetInstance() = CParty();
        data().SetAllCooldowns(0);
        c.setup();
        Clean();
        Fire(movie, "onClickHelperToggleSummon", {Value(81.0), Value(true)});
        EXPECT_TRUE(BoxOpen(c.box)) << c.name;
        EXPECT_TRUE(Socket().m_SentRequests.empty()) << c.name;
        if (c.box == 58005) {
            // Whole seconds of the 9999 ms left.
            bool shown = false;
            for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "OpenMessageBox"))
                shown = shown || e.text.find("Cooling wait 9s") != std::string::npos;
            EXPECT_TRUE(shown);
        }
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(c.box);
    }

    world.SetWorldType(1);
    CParty::GetInstance() = CParty();
    data().SetAllCooldowns(0);
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(81.0), Value(true)});
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});
}

TEST_F(HelperWindow, ARecallWithAFriendOrbWaitsForTheFirstButton) {
    Load({Owned(91, 1, 1, 0), Owned(92, 2, 1, 555)});
    window->Open(nullptr);
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(91.0), Value(false)});
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});

    ClearCoolTimes();
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(92.0), Value(false)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    ASSERT_TRUE(BoxOpen(21546));
    ASSERT_TRUE(uitest::AnswerBox(21546, 1));
    EXPECT_TRUE(Socket().m_SentRequests.empty());

    Fire(movie, "onClickHelperToggleSummon", {Value(92.0), Value(false)});
    ASSERT_TRUE(uitest::AnswerBox(21546, 0));
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});

    // A helper that is not out, or not owned: nothing.
    ClearCoolTimes();
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(93.0), Value(false)});
    Fire(movie, "onClickHelperToggleSummon", {Value(91.0)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

TEST_F(HelperWindow, OrderStepsStopAtTheEndsAndClampTheTarget) {
    Load({Owned(1, 1), Owned(2, 2), Owned(3, 3), Owned(4, 4)});
    window->Open(nullptr);
    struct Case {
        double selected;
        double step;
        bool sent;
    };
    for (const Case& c : std::vector<Case>{{1, -1, false}, {4, 1, false}, {2, 5, true}, {3, -1, true}}) {
        Fire(movie, "onHelperListIndexChange", {Value(c.selected)});
        Clean();
        Fire(movie, "onHelperOrderChange", {Value(c.step)});
        EXPECT_EQ(Socket().m_SentRequests, c.sent ? Sent{kChangeOrder} : Sent{}) << c.selected << " " << c.step;
    }
}

TEST_F(HelperWindow, StatLinesFormatValueAndBonus) {
    struct Case {
        int key;
        float user, total;
        std::wstring name, value, bonus;
    };
    for (const Case& c : std::vector<Case>{
             {1, 12.5f, 15.5f, L"HP", L"12.50%", L"+3.00%"},
             {4, 0.0f, 0.0f, L"Strength", L"0.00", L""},
             {4, 5.0f, 3.0f, L"Strength", L"5.00", L"-2.00"},
             {6, 5.0f, 6.0f, L"", L"", L""},
             {9, 5.0f, 6.0f, L"", L"", L""},
         }) {
        const HelperInfoDialog_cl::StatLine line = HelperInfoDialog_cl::FormatStatLine(c.key, c.user, c.total);
        EXPECT_EQ(line.name, c.name) << c.key;
        EXPECT_EQ(line.value, c.value) << c.key;
        EXPECT_EQ(line.bonus, c.bonus) << c.key;
    }
}

}  // namespace
}  // namespace helper_window_test
