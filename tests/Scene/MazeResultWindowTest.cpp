// The maze result window over the movie journal: what each maze kind shows,
// the clear-time texts, buying the paid offers and the answer, the party's
// rank order and the closing roads.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "Camera/CutSceneManager_cl.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Network/CPacketParser.h"
#include "Network/Records/MazeResultRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "PlayMessagesFixture.h"
#include "Scene/GameWorldManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Sound/VFmodManager.h"
#include "Support/UiSoundProject.h"
#include "System/General.h"
#include "Manager/CSharePointManager.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DAILYMAZE_PORTAL.h"
#include "Table/Rows/TB_DS_POINT.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_MAZE_PORTAL.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Maze/MazeResultDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"

namespace maze_result_window_test {
namespace {

// One id serves as the maze row's key, the world's current id and the id Fill hands to the window,
// so the row loaded by SetMazeKind is the one that belongs to the result on show.
constexpr std::uint16_t kMaze = 20001;
// kKeyItem is the price of both offers and gets no item row here; the two rewards and the bonus
// do, because their names and icons are read back from the movie calls.
constexpr std::uint32_t kKeyItem = 7001, kRewardA = 7101, kRewardB = 7102, kBonus = 7201;

// Each test fills the window through Fill, opens it and then reads what was journaled: Args and
// Calls for the window's own movie, PanelCalls for the panel's, Sounds for the sound manager. The
// journals keep growing until cleared, so a test clears them before the step it wants to look at
// alone. Much of the state sits in singletons and global tables, and TearDown has to put that back
// for the next test.
class MazeResultWindow : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The texts the window looks up by id. The two clear-time formats differ in the hour part,
        // and row 731 turns a rank into "No. 1", "No. 2" and so on.
        qmtest::LoadTableRows<TB_UI_STRING>(
            {uitest::TextRow(477, L"Result"), uitest::TextRow(478, L"Score"), uitest::TextRow(479, L"Time"),
             uitest::TextRow(480, L"Level"), uitest::TextRow(481, L"Bonus"), uitest::TextRow(648, L"Points"),
             uitest::TextRow(720, L"Close"), uitest::TextRow(472, L"{0}:{1}:{2}.{3}"),
             uitest::TextRow(473, L"{0}:{1}.{2}"), uitest::TextRow(731, L"No. {0}"), uitest::TextRow(491, L"Buy"),
             uitest::TextRow(499, L"Cafe buy"), uitest::TextRow(4100, L"Archer")});
        // Each item finds its name and icon through its script row: kRewardA has script 900, which
        // gives "Gem" and "icon_Gem", so two of them show as "Gem X 2" with "icon_Gem.png".
        TB_ITEM items[3]{};
        TB_ITEM_SCRIPT scripts[3]{};
        const std::uint32_t ids[] = {kRewardA, kRewardB, kBonus};
        const wchar_t* names[] = {L"Gem", L"Box", L"Coin"};
        for (int i = 0; i < 3; ++i) {
            items[i].key = ids[i];
            items[i].scriptId = 900 + i;
            scripts[i].key = 900 + i;
            scripts[i].iconName = std::wstring(L"icon_") + names[i];
            scripts[i].markedText = names[i];
        }
        qmtest::LoadTableRows<TB_ITEM>({items[0], items[1], items[2]});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({scripts[0], scripts[1], scripts[2]});
        SetMazeKind(4);
        // The global points at this fixture's own member, so TearDown must clear it before the
        // fixture is destroyed.
        g_pWorldResourceHandler = &world;
        world.SetWorldType(1);
        world.SetCurrentWorldId(kMaze);
        panel = GetInGamePanel();
        // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, so the
        // tests can use these pointers without checking them again.
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<MazeResultDialog_cl>(MazeResultDialog_cl::kWindowIndex);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_NE(window, nullptr);
        ASSERT_NE(inventory, nullptr);
        // The window gets a movie of its own, apart from the panel's. The clip's name matters:
        // Calls looks for "MazeResultThis." in the journal lines.
        movie = UiMovie::CreateMovie("GUI\\result.gfx");
        clip = UiMovie::AddClip(UiMovie::Root(movie), "MazeResultThis");
        ScaleformListener_cl::BindMovieValue(window, MazeResultDialog_cl::kMovieKey, clip);
        // Drops what the setup itself journaled, so a test that counts calls starts from none.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The pose tests give the world a flat ground; a later test's player
        // would otherwise snap to it.
        GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
        // ThePoseHidesTheHudUntilTheResultCloses points this at a local object; clearing it here
        // too covers a test that stops early at a failed assertion.
        g_pCutSceneManager = nullptr;
        CGeneral::GetInstance().m_bPCRoom = false;
        g_pWorldResourceHandler = nullptr;
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_MAZE_PORTAL>({});
        qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({});
        qmtest::LoadTableRows<TB_DS_POINT>({});
        CSharePointManager::GetInstance().Init();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        PlayMessagesTest::TearDown();
    }
    // Loads the maze table with a single row for kMaze, so a later call changes the kind for the
    // next Fill and Open. A shareGroup of 0 means the maze has no share-point list.
    static void SetMazeKind(int kind, std::uint16_t shareGroup = 0) {
        TB_MAZE_INFO row{};
        row.key = kMaze;
        row.mazeKind = static_cast<std::uint8_t>(kind);
        row.mazeGroup = shareGroup;
        qmtest::LoadTableRows<TB_MAZE_INFO>({row});
    }
    // A result with three different scores, so that a mixed-up argument shows in the expected
    // text. Each offer reads: key item, price, 0, reward item, reward count, 0. Offer A thus sells
    // two kRewardA for costA keys and offer B five kRewardB for costB keys. The one bonus item
    // sits at index 1, leaving index 0 empty.
    static STMazeReward Reward(std::uint16_t costA, std::uint16_t costB) {
        STMazeReward r;
        r.grade = 3;
        r.scoreA = 800, r.scoreB = 600, r.scoreC = 40;
        r.offerA = {kKeyItem, static_cast<std::int16_t>(costA), 0, kRewardA, 2, 0};
        r.offerB = {kKeyItem, static_cast<std::int16_t>(costB), 0, kRewardB, 5, 0};
        r.bonusItems[1] = {kBonus, 1, 0};
        return r;
    }
    // Gives the window its data without opening it. The reward is usually a temporary that dies
    // when the Fill statement ends, while Open comes later, so the window can't go back to this
    // pointer when it opens.
    void Fill(const STMazeReward& r, std::uint32_t portalKey, int h, int m, int s, int t) {
        window->SetPortalKey(portalKey);
        window->SetMazeId(kMaze);
        window->SetResultData(&r, h, m, s, t, L"Hard");
    }
    void GiveKeys(int count) {
        STItemInfo keys;
        keys.itemId = kKeyItem;
        keys.serial = 0x5151;
        keys.count = static_cast<std::uint16_t>(count);
        // ASSERT in a helper leaves just the helper; the test goes on and would then fail at its
        // first check of the buttons.
        ASSERT_TRUE(inventory->SetSlotItem(2, 1, keys));
    }
    // "(args)" of each call of `function` on the window's movie.
    std::vector<std::string> Args(const char* function) const {
        std::vector<std::string> out;
        // The dot and the bracket pin the whole name: without the bracket, "SetRandomBonusItem"
        // would also match "SetRandomBonusItemList".
        const std::string marker = std::string(".") + function + "(";
        for (const UiMovie::JournalEntry& e : UiMovie::Calls(movie, function)) {
            const std::size_t at = e.text.find(marker);
            // Stepping back by one keeps the opening bracket in the result. An entry without the
            // marker is returned whole, so it shows up in the failure message and isn't lost.
            out.push_back(at == std::string::npos ? e.text : e.text.substr(at + marker.size() - 1));
        }
        return out;
    }
    // The calls of the given functions in journal order, "Function(args)".
    std::vector<std::string> Calls(std::initializer_list<const char*> functions) const {
        std::vector<std::string> out;
        // The journal is the outer loop, so the result follows the order of the calls and not the
        // order of the names asked for. That lets a test check the sequence across several
        // functions.
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            for (const char* f : functions) {
                const std::size_t at = line.find(std::string("MazeResultThis.") + f + "(");
                // 15 is the length of "MazeResultThis.", so "MazeResultThis.SetRank(3)" gives
                // "SetRank(3)".
                if (at != std::string::npos) out.push_back(line.substr(at + 15));
            }
        return out;
    }
    // The sound events started (or stopped), "name mode" with the event's
    // last "Mat_Act" value.
    static std::vector<std::string> Sounds(VFmodJournalEntry::Op op) {
        std::vector<std::string> out;
        // The value is journaled as an entry of its own ahead of the start it belongs to, so it is
        // remembered while walking the journal. Mat_Act 4 followed by a start of
        // "UI/Act/Hidden_Reward_Pop" gives "UI/Act/Hidden_Reward_Pop 4"; a start with no value
        // before it gets "-". The value carries over to later starts until another one comes.
        std::string mode = "-";
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal()) {
            if (e.op == VFmodJournalEntry::Parameter && e.param == "Mat_Act") mode = std::to_string(int(e.value));
            if (e.op == op) out.push_back(e.name + (op == VFmodJournalEntry::Start ? " " + mode : ""));
        }
        return out;
    }
    // The panel's own calls of a function, "(args)".
    static std::vector<std::string> PanelCalls(const std::string& function) {
        std::vector<std::string> out;
        // The "GameContainer." prefix keeps the panel's calls apart from those of the result
        // window, which share the same journal.
        const std::string marker = "Invoke GameContainer." + function + "(";
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find(marker); at != std::string::npos)
                out.push_back(line.substr(at + marker.size() - 1));
        return out;
    }
    // A missing dialog counts as closed, so a check that a window is open also proves that it
    // exists.
    bool IsWindowOpen(int index) const {
        const auto* w = panel->GetDialogAs<QuillmarchDialogBase_cl>(index);
        return w && w->IsOpen();
    }
    // Plays the movie's part by raising one of its callbacks. It goes through the panel's movie,
    // not the one bound in SetUp, and reaches the window from there.
    void Click(const char* name, std::vector<Scaleform::GFx::Value> args) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }

    WorldResourceHandler world;
    InGamePanel_cl* panel = nullptr;
    MazeResultDialog_cl* window = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Scaleform::GFx::Value clip;
};

// Kind 14 has no time, level or bonus and shows 800 twice, leaving scoreB and scoreC out. Kind 19
// adds the time. Kind 4 fills each field: 800, 600, the time, the level text and the bonus 40.
TEST_F(MazeResultWindow, EachMazeKindShowsItsTitlesAndScores) {
    struct Case {
        int kind;
        std::string text, score;
    } cases[] = {
        {14, "(L\"Result\", L\"Points\", L\"\", L\"\", L\"\", L\"Close\")", "(800, 800, L\"\", L\"\", 0)"},
        {19, "(L\"Result\", L\"Points\", L\"Time\", L\"\", L\"\", L\"Close\")", "(800, 800, L\"1:1:1.5\", L\"\", 0)"},
        {4, "(L\"Result\", L\"Score\", L\"Time\", L\"Level\", L\"Bonus\", L\"Close\")",
         "(800, 600, L\"1:1:1.5\", L\"Hard\", 40)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        SetMazeKind(c.kind);
        Fill(Reward(4, 7), 5, 1, 1, 1, 5);
        window->Open(nullptr);
        EXPECT_EQ(Calls({"SetText", "SetScore", "SetRank"}),
                  (std::vector<std::string>{"SetText" + c.text, "SetScore" + c.score, "SetRank(3)"}));
        // The window must be closed before the next case, because Open does nothing while the
        // result is already up.
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
}

// With an hour the four-part format is used; an hour of 0 switches to the short one, so 0, 6, 1, 5
// gives "6:1.5". The numbers aren't padded with zeros, and the last one is tenths of a second.
TEST_F(MazeResultWindow, ClearTimeTexts) {
    EXPECT_EQ(MazeResultDialog_cl::ClearTimeText(1, 1, 1, 5), L"1:1:1.5");
    EXPECT_EQ(MazeResultDialog_cl::ClearTimeText(0, 6, 1, 5), L"6:1.5");
}

// A portal key of 0 holds back the score and the rank, while the offer buttons and the bonus are
// still set once each.
TEST_F(MazeResultWindow, NoPortalKeyShowsNoScoreButStillTheOffers) {
    Fill(Reward(4, 7), 0, 0, 6, 1, 5);
    window->Open(nullptr);
    EXPECT_TRUE(Calls({"SetScore", "SetRank"}).empty());
    EXPECT_EQ(Args("SetConsiderationButtonEnabled").size(), 1u);
    EXPECT_EQ(Args("SetMazeBonus").size(), 1u);
}

TEST_F(MazeResultWindow, TheCafeFlagPicksTheOfferText) {
    // The flag changes both the button's text and the last argument of the same call, so both are
    // checked on each pass. The second pass leaves it set, which TearDown undoes.
    for (bool cafe : {false, true}) {
        SCOPED_TRACE(cafe);
        CGeneral::GetInstance().m_bPCRoom = cafe;
        Fill(Reward(4, 7), 5, 0, 0, 0, 0);
        window->Open(nullptr);
        const std::vector<std::string> calls = Args("SetConsiderationItem");
        ASSERT_EQ(calls.size(), 1u);
        EXPECT_NE(calls[0].find(cafe ? "L\"Cafe buy\"" : "L\"Buy\""), std::string::npos) << calls[0];
        EXPECT_TRUE(calls[0].ends_with(cafe ? ", true)" : ", false)")) << calls[0];
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
}

// With 10 keys both offers can be paid at first. Buying A for 4 leaves 6, too few for B at 7, so
// both buttons go off. Buying A for 3 leaves exactly 7, which is still enough, so B stays on. The
// bought offer's own button goes off in both cases.
TEST_F(MazeResultWindow, BuyingAnOfferSpendsKeysForTheOtherAndTheAnswerShowsTheBoughtReward) {
    struct Case {
        std::uint16_t costA, costB;
        const char* enabledAfter;
    } cases[] = {{4, 7, "(false, false)"}, {3, 7, "(false, true)"}};
    // Given once for both cases. The second case again opens with both buttons on, which the 6
    // keys left after a real payment of 4 would not allow: the window does its own sum and the bag
    // keeps its 10 until told otherwise.
    GiveKeys(10);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.costA);
        Fill(Reward(c.costA, c.costB), 5, 0, 0, 0, 0);
        window->Open(nullptr);
        EXPECT_EQ(Args("SetConsiderationButtonEnabled"), std::vector<std::string>{"(true, true)"});
        UiMovie::ClearJournal();
        // The reference taken below sees the same list, so it has to be emptied for each case or
        // the first case's request would still be in it.
        CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
        // The argument picks the offer: 0 is offer A and 1 is offer B.
        Click("onClickBuyItem", {0.0});
        EXPECT_EQ(Args("SetConsiderationButtonEnabled"),
                  std::vector<std::string>{c.enabledAfter});
        EXPECT_TRUE(window->IsPurchasePending());
        Click("onClickBuyItem", {1.0});  // pending: ignored
        const auto& sent = CPacketParser::GetInstance().GetSocket().m_SentRequests;
        // One request for two clicks shows that the second one never went out while the first was
        // waiting for its answer.
        EXPECT_EQ(sent, (std::vector<std::pair<std::uint8_t, std::uint8_t>>{{8, 71}}));
        // A first argument of 1 means success. The answer carries no item, so "Gem X 2" comes from
        // what the window remembers of the offer that was clicked.
        window->OnRewardItem(1, 0);
        EXPECT_FALSE(window->IsPurchasePending());
        EXPECT_EQ(Args("SetRandomBonusItem"),
                  std::vector<std::string>{"(L\"icon_Gem.png\", L\"Gem X 2\")"});
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
}

TEST_F(MazeResultWindow, AFailedAnswerOnlyEndsThePurchase) {
    GiveKeys(10);
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    Click("onClickBuyItem", {1.0});
    ASSERT_TRUE(window->IsPurchasePending());
    // A first argument of 0 is a refusal: it ends the wait, but no reward is shown.
    window->OnRewardItem(0, 0);
    EXPECT_FALSE(window->IsPurchasePending());
    EXPECT_TRUE(Args("SetRandomBonusItem").empty());
}

// The absent player scored 900 and still takes rank 0, so the two players with 500 get ranks 1 and
// 2 and show as "No. 2" and "No. 3". The missing row is left out of the display but not out of the
// ranking or the count.
TEST_F(MazeResultWindow, PartyRowsRankByScoreInArrivalOrderAndAbsentPlayersAreSkipped) {
    AddPlayer(301, L"Rin", hkvVec3(140.0f, -300.0f, 8.0f));
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->SetPartyRankCount(0);
    window->AddPartyRankRow(0, L"Rin", 1, 301, 500, 2, 0, 0);
    window->AddPartyRankRow(1, L"Hero", 2, playmsgtest::kMe, 500, 3, 0, 0);
    window->AddPartyRankRow(2, L"Gone", 0, 999, 900, 4, 0, 0);
    window->AddPartyRankRow(4, L"Fifth", 0, 998, 1, 4, 0, 0);  // past the last slot
    // Sorting writes each row's rank and leaves the row in its slot, which is why slot 2 holds
    // rank 0 afterwards. Without this call the rows have no ranks to show.
    window->SortPartyRank();
    EXPECT_EQ(window->GetPartyRankCount(), 3);
    EXPECT_EQ(window->GetPartyRankRow(2).rank, 0);
    EXPECT_EQ(window->GetPartyRankRow(0).rank, 1) << "equal scores keep the arrival order";
    EXPECT_EQ(window->GetPartyRankRow(1).rank, 2);
    window->Open(nullptr);
    const std::vector<std::string> rows = Args("SetPartyRank");
    ASSERT_EQ(rows.size(), 2u) << "the absent player's row is skipped";
    // The first 17 characters are the rank counted from 0, the grade and the rank text; the rest
    // of the call is left open here.
    EXPECT_EQ(rows[0].substr(0, 17), "(1, 1, L\"No. 2\", ");
    EXPECT_EQ(rows[1].substr(0, 17), "(2, 2, L\"No. 3\", ");
    // The own row's rank and the number of rows, with the absent player counted: rank 2 of 3.
    EXPECT_EQ(Args("SelectedPartyRank"), std::vector<std::string>{"(2, 3)"});
}

// A rank row names its player's class by the class-name text of the
// player's class row (class x 1000).
TEST_F(MazeResultWindow, ARankRowNamesThePlayersClassByItsClassRowsNameText) {
    TB_CHARACTER_INFO classRow{};
    // The row added below has class 3, and 3 x 1000 gives this key.
    classRow.key = 3000;
    classRow.classNameTextId = 4100;
    // 731 is also the id of the "No. {0}" text, so taking the name from the wrong field would show
    // that text in place of "Archer".
    classRow.previewHeight = 731;  // a camera height, not a text
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({classRow});
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->SetPartyRankCount(0);
    window->AddPartyRankRow(0, L"Hero", 2, playmsgtest::kMe, 500, 3, 0, 0);
    window->SortPartyRank();
    window->Open(nullptr);
    const std::vector<std::string> rows = Args("SetPartyRank");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].substr(0, 31), "(0, 2, L\"No. 1\", L\"Archer\", L\"H");
    // This class's TearDown doesn't empty the class table, so the test does it.
    qmtest::LoadTableRows<TB_CHARACTER_INFO>({});
}

// The force's result list (17, 115): a count byte, then per row a kind byte,
// the grade byte, the id, the name and the score.
struct ForceResult {
    std::uint32_t id;
    const wchar_t* name;
    std::uint8_t grade;
    std::uint32_t score;
};
// Builds the packet with the same record codec the game uses, so the byte layout isn't repeated
// here. The check is an EXPECT because ASSERT can't be used in a function that returns a value.
XPacket ForceResults(std::initializer_list<ForceResult> rows) {
    STMazeRankEntry list;
    for (const ForceResult& r : rows) {
        STMazeRankRow row;
        row.grade = r.grade;
        row.objectId = r.id;
        row.name = r.name;
        row.score = r.score;
        list.members.push_back(row);
    }
    XPacket m(17, 115);
    EXPECT_TRUE(Wire::WriteRecord(m, list));
    return m;
}

// A row's class and portrait aren't in the packet. They come from the own player for the own id,
// from the force's member entry for a member, and from defaults (class 1, portrait 0, no item) for
// anybody else.
TEST_F(MazeResultWindow, TheForcesRowsTakeTheOwnTheMembersOrTheDefaultPortraitAndShowAfterTheParty) {
    CForceMgr& force = CForceMgr::GetInstance();
    force.Clear();
    STPartyMemberInfo rin;
    rin.characterId = 301;
    rin.name = L"Rin";
    rin.byClass = 6;
    rin.photoVariant = 3;
    rin.photoItemId = 9200;
    force.AddMember(rin, false);
    me().SetClass(4);
    me().SetPhoto(2, 9100, 0);
    // Rin must be in the world as well as in the force: membership supplies the portrait, but a
    // row is shown only for a player who is present.
    AddPlayer(301, L"Rin", hkvVec3(140.0f, -300.0f, 8.0f));
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->SetPartyRankCount(0);
    window->AddPartyRankRow(0, L"Hero", 2, playmsgtest::kMe, 100, 3, 0, 0);
    window->SortPartyRank();
    // Nine rows: the ninth has no slot; Rin and the own row tie and keep
    // their order; the stranger is no member.
    Deliver(ForceResults({{301, L"Rin", 1, 500}, {playmsgtest::kMe, L"Hero", 2, 500}, {555, L"Stranger", 3, 900},
                          {556, L"D", 0, 4}, {557, L"E", 0, 5}, {558, L"F", 0, 6}, {559, L"G", 0, 7},
                          {560, L"H", 0, 8}, {561, L"Ninth", 0, 999}}));
    ASSERT_EQ(window->GetForceRankCount(), 8);
    EXPECT_EQ(window->GetPartyRankCount(), 1) << "the party's table is its own";
    // Widening the fields to one type lets a whole row be compared in a single check that prints
    // all the values when it fails.
    const auto row = [&](int i) {
        const MazeResultDialog_cl::RankRow& r = window->GetForceRankRow(i);
        return std::vector<long long>{r.grade, r.objectId, r.score, r.rank, r.characterClass, r.portrait,
                                      r.photoItemId};
    };
    EXPECT_EQ(row(0), (std::vector<long long>{1, 301, 500, 1, 6, 3, 9200}));
    EXPECT_EQ(row(1), (std::vector<long long>{2, playmsgtest::kMe, 500, 2, 4, me().GetPromotionLevel(), 9100}));
    EXPECT_EQ(row(2), (std::vector<long long>{3, 555, 900, 0, 1, 0, 0}));
    EXPECT_TRUE(Args("SetPartyRank").empty()) << "a closed window shows nothing yet";
    // Opening shows the party's rows, then the force's players in the world
    // (Rin and the own row) with the force's count.
    window->Open(nullptr);
    const std::vector<std::string> rows = Args("SetPartyRank");
    // The own row from the party, then Rin and the own row from the force. The stranger and the
    // others were never added to the world, so they are skipped, yet the force's count passed
    // along is still 8.
    ASSERT_EQ(rows.size(), 3u) << ::testing::PrintToString(rows);
    EXPECT_EQ(rows[0].substr(0, 17), "(0, 2, L\"No. 1\", ");
    EXPECT_EQ(rows[1].substr(0, 17), "(1, 1, L\"No. 2\", ");
    EXPECT_NE(rows[1].find("L\"Rin\", 8, "), std::string::npos) << rows[1];
    EXPECT_EQ(rows[2].substr(0, 17), "(2, 2, L\"No. 3\", ");
    EXPECT_EQ(Args("SelectedPartyRank"), (std::vector<std::string>{"(0, 1)", "(2, 8)"}));
    // A list while the window is up replaces the rows and shows them at once;
    // a body cut short changes nothing.
    UiMovie::ClearJournal();
    Deliver(ForceResults({{301, L"Rin", 1, 10}}));
    EXPECT_EQ(window->GetForceRankCount(), 1);
    EXPECT_EQ(Args("SelectedPartyRank"), std::vector<std::string>{"(0, 1)"});
    // Empties the log so that the count below belongs to the short packet alone.
    CDebugLog::ClearAll();
    Deliver(ForceResults({{301, L"Rin", 1, 10}, {555, L"Stranger", 3, 20}}), 12);
    // Rin's score is 10 in both lists, so the count is what tells them apart: 2 would mean that
    // part of the broken list had been taken over.
    EXPECT_EQ(window->GetForceRankCount(), 1);
    EXPECT_EQ(window->GetForceRankRow(0).score, 10u);
    EXPECT_EQ(LogCount("receive_MazeResultPartyList : unreadable body"), 1);
    force.Clear();
}

// A second Open must not send the texts again. SetResultDelete takes the movie down and closes the
// window without the end script, and a second call finds nothing to close.
TEST_F(MazeResultWindow, OpeningTwiceDoesNothingAndTheCloseAllRoadRunsNoScript) {
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    UiMovie::ClearJournal();
    window->Open(nullptr);
    EXPECT_TRUE(Calls({"SetText", "SetScore"}).empty());
    window->SetResultDelete();
    EXPECT_EQ(Args("SetResultDelete"), std::vector<std::string>{"()"});
    EXPECT_EQ(Args("ToggleUI"), std::vector<std::string>{"(false)"});
    EXPECT_FALSE(window->IsOpen());
    EXPECT_EQ(LogCount("Lua execute OnMazeResultEnd"), 0);
    UiMovie::ClearJournal();
    window->SetResultDelete();
    EXPECT_TRUE(Args("SetResultDelete").empty()) << "only while shown";
}

// The victory pose clears the screen: the HUD and the overhead displays go
// through the cutscene manager while the pose stands and come back when the
// result closes.
TEST_F(MazeResultWindow, ThePoseHidesTheHudUntilTheResultCloses) {
    CutSceneManager_cl cutscenes;
    g_pCutSceneManager = &cutscenes;
    // The ground and the standing motion come first, since the pose is started from them; the 1
    // below confirms that it really began, without which the HUD checks would mean nothing.
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    me().SetMotion(CMoverEx::MOTION_STAND, true, 1);
    ASSERT_TRUE(panel->IsHudShown());
    ASSERT_EQ(me().StartVictoryPose(), 1);
    EXPECT_FALSE(panel->IsHudShown()) << "the pose clears the screen";
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    Click("onClickMazeResultCloseBtn", {});
    EXPECT_FALSE(me().IsVictoryPoseActive());
    EXPECT_TRUE(panel->IsHudShown());
    // The manager is a local and dies before TearDown runs, so the global has to be cleared here.
    g_pCutSceneManager = nullptr;
}

// The maze's end poses the player and opens the result; closing it hands
// the player back: the lock word is 0 again (the close takes no hold of its
// own), the HUD shows again and the pose ends. A close with no pose leaves
// another window's hold in place.
TEST_F(MazeResultWindow, ClosingTheResultHandsThePosedPlayerBack) {
    GameWorldManager::GetInstance().SetGroundHeight(0.0f);
    me().SetMotion(CMoverEx::MOTION_STAND, true, 1);
    ASSERT_EQ(me().StartVictoryPose(), 1);
    ASSERT_NE(me().GetInputLock() & CMyPlayer::eInputLock_UI, 0u);
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    // Drops what the pose journaled, so the HudVisible entry found below can only come from the
    // close.
    me().ClearActionJournal();
    Click("onClickMazeResultCloseBtn", {});
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(me().IsVictoryPoseActive());
    EXPECT_EQ(me().GetInputLock(), 0u);
    EXPECT_TRUE(me().GetEnableInputProcess());
    const auto& journal = me().GetActionJournal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), CMyPlayer::ActionCall{"HudVisible", 1}), journal.end());

    // The variable's address is the name of the hold. Passing false takes the UI lock for that
    // owner and true gives it back, so the same address must be used for both.
    static const int otherWindow = 0;
    me().SetUIInputLock(false, &otherWindow);
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    window->CloseMazeResultUI();
    // The close leaves the other window's hold alone, so the UI bit still stands. Once that owner
    // lets go the word is 0, which shows that the close didn't add a hold that nobody would
    // release.
    EXPECT_EQ(me().GetInputLock(), static_cast<std::uint32_t>(CMyPlayer::eInputLock_UI));
    me().SetUIInputLock(true, &otherWindow);
    EXPECT_EQ(me().GetInputLock(), 0u) << "no hold of the close's own";
    GameWorldManager::GetInstance().SetGroundHeight(std::nullopt);
}

// The panel's general close must go through the result's own way down: the movie gets its
// SetResultDelete exactly once and the shown flag falls together with the open one.
TEST_F(MazeResultWindow, ThePanelsCloseAllTakesTheResultDownFirst) {
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    UiMovie::ClearJournal();
    panel->CloseAllWindows();
    EXPECT_EQ(Args("SetResultDelete"), std::vector<std::string>{"()"});
    EXPECT_FALSE(window->IsResultShown());
    EXPECT_FALSE(window->IsOpen());
}

// The condition line names the portal the run came through (the special-maze
// portal's name in a daily maze) and the gauge shows the share points before
// and after the run (float percents, 1-based steps); without a condition
// list the gauge is empty.
TEST_F(MazeResultWindow, TheConditionLineAndTheShareGaugeBeforeAndAfter) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(471, L"Goal"), uitest::TextRow(7003, L"Clear"),
                                         uitest::TextRow(5101, L"Old Gate"), uitest::TextRow(5102, L"Moon Gate")});
    // Both portal tables have a row with key 5, so the maze kind alone decides the name: kind 4
    // gives "Old Gate" and kind 2 gives "Moon Gate".
    TB_MAZE_PORTAL portal{};
    portal.key = 5;
    portal.nameTextId = 5101;
    qmtest::LoadTableRows<TB_MAZE_PORTAL>({portal});
    TB_DAILYMAZE_PORTAL daily{};
    daily.key = 5;
    daily.nameTextId = 5102;
    qmtest::LoadTableRows<TB_DAILYMAZE_PORTAL>({daily});
    TB_DS_POINT share{};
    share.key = 44;
    // The steps end at 100, 200, 300, 400 and 500. A total of 50 is halfway through step 1. A
    // total of 275 is 75 of the 100 points between 200 and 300, so 75 percent of step 3. The
    // expected texts lie about 0.005 above these percents and show a float printed at double
    // precision.
    share.thresholds[0] = 100, share.thresholds[1] = 200, share.thresholds[2] = 300, share.thresholds[3] = 400, share.thresholds[4] = 500;
    qmtest::LoadTableRows<TB_DS_POINT>({share});
    CSharePointManager& points = CSharePointManager::GetInstance();
    points.Init();
    points.UpsertDistrict({7, 0, 0});
    // The record ties share list 44 to district 7 with 275 points, the same total the cases pass
    // as the value after the run.
    points.UpdateMazeRecord({1, 44, 7, 0, 275, 0});
    struct Case {
        int kind;
        std::uint16_t group;
        const char* condition;
        const char* gauge;
    } cases[] = {
        {4, 44, "(L\"Goal\", L\"Old Gate\", L\"Clear\")", "(50.005001068115234, 75.00499725341797, 1, 3)"},
        {2, 44, "(L\"Goal\", L\"Moon Gate\", L\"Clear\")", "(50.005001068115234, 75.00499725341797, 1, 3)"},
        {4, 0, "(L\"Goal\", L\"Old Gate\", L\"Clear\")", "(0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        // Gives each case its own trace number: 444, 244 and 400.
        SCOPED_TRACE(c.kind * 100 + c.group);
        SetMazeKind(c.kind, c.group);
        Fill(Reward(4, 7), 5, 0, 0, 0, 0);
        window->SetSharePoints(50, 275);
        window->Open(nullptr);
        EXPECT_EQ(Args("SetConditionText"), std::vector<std::string>{c.condition});
        EXPECT_EQ(Args("SetConditionGage"), std::vector<std::string>{c.gauge});
        EXPECT_EQ(Calls({"SetConditionText", "SetScore", "SetRank", "SetConditionGage", "ToggleUI"}).size(), 5u);
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
    // No portal key: neither line nor gauge, but the result screen still shows.
    Fill(Reward(4, 7), 0, 0, 0, 0, 0);
    window->Open(nullptr);
    EXPECT_TRUE(Calls({"SetConditionText", "SetScore", "SetRank", "SetConditionGage"}).empty());
    EXPECT_EQ(Args("ToggleUI"), std::vector<std::string>{"(true)"});
}

// Esc takes the open result: it closes it (and runs the end script's road)
// only once the close button has faded in, and logs a movie that has none.
TEST_F(MazeResultWindow, EscapeClosesOnlyOnceTheCloseButtonHasFadedIn) {
    EXPECT_FALSE(window->OnEscKey()) << "not open";
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    EXPECT_TRUE(window->OnEscKey());
    EXPECT_TRUE(window->IsOpen()) << "no readable close button";
    EXPECT_EQ(LogCount("MazeResultDialog_cl::OnEscapeEvent invalid close button"), 1);
    // Added after the first key press, so that the same open window is seen first without and then
    // with a close button.
    Scaleform::GFx::Value closeBox = UiMovie::AddClip(clip, "closeBox");
    struct Case {
        double alpha;
        bool closes;
    } cases[] = {{0.5, false}, {0.89, false}, {0.95, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alpha);
        closeBox.SetMember("alpha", Scaleform::GFx::Value(c.alpha));
        UiMovie::ClearJournal();
        EXPECT_TRUE(window->OnEscKey());
        EXPECT_EQ(window->IsOpen(), !c.closes);
        EXPECT_EQ(window->IsResultShown(), !c.closes);
        EXPECT_EQ(Args("ToggleUI"), c.closes ? std::vector<std::string>{"(false)"} : std::vector<std::string>{});
    }
    EXPECT_EQ(LogCount("MazeResultDialog_cl::OnEscapeEvent invalid close button"), 1);
    EXPECT_FALSE(window->OnEscKey()) << "closed: Esc goes on to others";
}

// A macro, so the braced list is pasted straight into the constructor call and takes the type of
// its parameter. Both sound tests use the same names.
#define kResultSounds \
    { "UI/in/Maze_Result", "UI/Act/Hidden_Reward_Pop", "UI/Button/Cash_Key_Use", "UI/Button/Cash_Key_Use_2" }

// The bonus box's possible items go as two arrays without gaps (slots 2 and
// 5 filled: entries 0 and 1; an item without rows is left out), and the
// hidden quest's item with its kind's text.
TEST_F(MazeResultWindow, TheBonusBoxListAndTheHiddenQuestItem) {
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(49914, L"Hidden reward"), uitest::TextRow(49915, L"Found"),
                                         uitest::TextRow(49916, L"Quest cleared")});
    // The journal writes arrays with a running number, which differs from call to call; cutting it
    // off leaves the contents to compare.
    const auto arrays = [](std::vector<std::string> calls) {
        for (std::string& call : calls) call = std::regex_replace(call, std::regex("Array#[0-9]+"), "");
        return calls;
    };
    struct Case {
        std::uint8_t kind;
        const char* hidden;
    } cases[] = {{1, "(L\"Hidden reward\", L\"Quest cleared\", L\"icon_Box.png\")"},
                 {2, "(L\"Hidden reward\", L\"Found\", L\"icon_Box.png\")"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        STMazeReward r = Reward(4, 7);
        // The item without rows stands between the two good ones, so the list must close up over
        // it: the icons and the texts have to stay in step, with Coin at entry 0 and Gem at entry
        // 1.
        r.bonusItems[2] = {7999, 1, 0};  // no rows
        r.bonusItems[1] = {kBonus, 1, 0};
        r.bonusItems[4] = {kRewardA, 3, 0};
        r.hiddenQuestItemId = kRewardB;
        r.hiddenQuestKind = c.kind;
        Fill(r, 5, 0, 0, 0, 0);
        window->Open(nullptr);
        EXPECT_EQ(arrays(Args("SetRandomBonusItemList")),
                  std::vector<std::string>{"([L\"icon_Coin.png\", L\"icon_Gem.png\"], [L\"Coin X 1\", L\"Gem X 3\"])"});
        EXPECT_EQ(Args("SetHiddenQuestItem"), std::vector<std::string>{c.hidden});
        // Both lists have to reach the movie before it is made visible.
        const std::vector<std::string> order = Calls({"SetRandomBonusItemList", "SetHiddenQuestItem", "ToggleUI"});
        ASSERT_EQ(order.size(), 3u);
        EXPECT_TRUE(order[0].starts_with("SetRandomBonusItemList(")) << order[0];
        EXPECT_TRUE(order[1].starts_with("SetHiddenQuestItem(")) << order[1];
        EXPECT_EQ(order[2], "ToggleUI(true)");
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
    // No bonus item and no hidden item (or one without rows): neither call.
    for (std::uint32_t hidden : {0u, 7999u}) {
        STMazeReward r = Reward(4, 7);
        // Reward fills this slot, so it has to be emptied for the list to have nothing in it.
        r.bonusItems[1] = {};
        r.hiddenQuestItemId = hidden;
        Fill(r, 5, 0, 0, 0, 0);
        window->Open(nullptr);
        EXPECT_TRUE(Calls({"SetRandomBonusItemList", "SetHiddenQuestItem"}).empty());
        window->SetResultDelete();
        UiMovie::ClearJournal();
    }
}

// While the result is up it has the screen: the quest alarm, chat and
// party windows close, the HUD hides and the result's sound plays. Closing
// opens them again, and the force's window too (a force is active), whether
// or not they were open before; the Feralogue signal goes and the sound
// stops.
TEST_F(MazeResultWindow, TheResultTakesTheScreenAndClosingGivesItBack) {
    const qmtest::ScopedUiSoundProject sounds(kResultSounds, "params=Mat_Act");
    ASSERT_TRUE(sounds.IsLoaded());
    const int covered[] = {19, 9, 10, 78};
    const struct {
        int index;
        const char *load, *clip;
    } loads[] = {{19, "onLoadQuestAlarm", "QuestAlram"},
                 {9, "onLoadChatting", "chatting"},
                 {10, "onLoadParty", "onLoadParty"},
                 {78, "onLoadForce", "ForceDialog"}};
    VScaleformMovieInstance* panelMovie = panel->GetMovieInstance();
    for (const auto& l : loads) {
        // A dialog can be toggled only after its clip has loaded, so the load callback is raised
        // by hand for those that haven't had it yet.
        if (!panel->GetDialog(l.index)->IsLoaded())
            UiMovie::FireExternalInterface(panelMovie, l.load, {UiMovie::AddClip(UiMovie::Root(panelMovie), l.clip)});
        ASSERT_TRUE(panel->GetDialog(l.index)->IsLoaded()) << l.index;
    }
    // A leader id and a force id are enough to count as being in a party and in a force; that
    // decides which windows the close opens again.
    CParty::GetInstance().SetPartyLeaderID(playmsgtest::kMe);
    CForceMgr::GetInstance().SetForceId(7);
    for (int index : {19, 9, 10})
        if (!IsWindowOpen(index)) panel->Toggle(index, nullptr);
    // The force window starts out closed on purpose: finding it open after the close shows that
    // closing opens it and doesn't just restore the earlier state.
    if (IsWindowOpen(78)) panel->Toggle(78, nullptr);
    for (int index : {19, 9, 10}) ASSERT_TRUE(IsWindowOpen(index)) << index;
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    // Clears what the toggles above journaled, so that the sound and HUD lists hold just what Open
    // causes.
    VFmodManager::GlobalManager().ClearJournal();
    UiMovie::ClearJournal();
    window->Open(nullptr);
    for (int index : covered) EXPECT_FALSE(IsWindowOpen(index)) << index;
    EXPECT_EQ(PanelCalls("ShowHudUI"), std::vector<std::string>{"(false)"});
    EXPECT_EQ(Sounds(VFmodJournalEntry::Start), std::vector<std::string>{"UI/in/Maze_Result 0"});

    UiMovie::ClearJournal();
    Click("onClickMazeResultCloseBtn", {});
    for (int index : covered) EXPECT_TRUE(IsWindowOpen(index)) << index;
    EXPECT_EQ(PanelCalls("HideGetFeralogueSignal"), std::vector<std::string>{"()"});
    EXPECT_EQ(PanelCalls("ShowHudUI"), std::vector<std::string>{"(true)"});
    EXPECT_EQ(Sounds(VFmodJournalEntry::Stop), std::vector<std::string>{"UI/in/Maze_Result"});
    EXPECT_EQ(Args("ToggleUI"), std::vector<std::string>{"(false)"});

    // Out of a party and a force, their windows are left as they are.
    for (int index : {10, 78}) panel->Toggle(index, nullptr);
    CParty::GetInstance() = CParty();
    CForceMgr::GetInstance().Clear();
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    window->CloseMazeResultUI();
    EXPECT_FALSE(IsWindowOpen(10));
    EXPECT_FALSE(IsWindowOpen(78));
    EXPECT_TRUE(IsWindowOpen(9));
}

// The movie's own calls: the box's reveal plays its sound, the gold effect
// asks for nothing; each offer bought plays its key's sound.
TEST_F(MazeResultWindow, TheMoviesRevealAndGoldEffectAndTheKeySounds) {
    const qmtest::ScopedUiSoundProject sounds(kResultSounds, "params=Mat_Act");
    ASSERT_TRUE(sounds.IsLoaded());
    // 20 keys cover both offers, 4 + 7 = 11, so the second purchase isn't held back by the price.
    GiveKeys(20);
    Fill(Reward(4, 7), 5, 0, 0, 0, 0);
    window->Open(nullptr);
    VFmodManager::GlobalManager().ClearJournal();
    UiMovie::ClearJournal();
    Click("onResultGoldEffectStart", {});
    EXPECT_TRUE(Sounds(VFmodJournalEntry::Start).empty());
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    Click("ShowHiddenBoxItem", {});
    EXPECT_EQ(Sounds(VFmodJournalEntry::Start), std::vector<std::string>{"UI/Act/Hidden_Reward_Pop 4"});
    VFmodManager::GlobalManager().ClearJournal();
    Click("onClickBuyItem", {0.0});
    // The answer has to come before the second click, which would be ignored while the first
    // purchase is pending.
    window->OnRewardItem(1, 0);
    Click("onClickBuyItem", {1.0});
    // The second offer gets no answer here and its sound is still expected, so the sound belongs
    // to the click and not to the reply. The journal was cleared before the first click, so the 4
    // was set anew for these sounds.
    EXPECT_EQ(Sounds(VFmodJournalEntry::Start),
              (std::vector<std::string>{"UI/Button/Cash_Key_Use 4", "UI/Button/Cash_Key_Use_2 4"}));
}

}  // namespace
}  // namespace maze_result_window_test
