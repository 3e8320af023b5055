// The ranking, photo and customer-credit managers on fixture tables and a
// fake server clock: ranking tiers, top percentages, the reward walk, paged
// lists and the reward button; photo paths and frames, the countdown into
// the status window and the added, extended and removed notices; benefit
// rates, discounts, unlocks and the credit notices in the chat.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "PlayMessagesFixture.h"
#include "Scene/SceneManager.h"
#include "Scene/ServerErrorReplies.h"
#include "Script/ScriptHookJournal.h"
#include "System/CGameServerTimeManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Events/RankingListDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace community_managers_test {

// Rows may be listed in any order, since they are sorted by ascending key before the table is
// loaded. The vector is taken by value, so a braced list can be passed and sorted in place. Give
// each row its own key, because std::sort does not keep the order of equal ones.
template <class Row>
void Rows(std::vector<Row> rows) {
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.key < b.key; });
    qmtest::LoadTableRows<Row>(rows);
}

// entryValueC carries the number of ranked players that GetTopPercent divides by, so Ranked(5,
// 100) stands for the top 5 percent. The other fields keep their defaults.
STRankingEntry Ranked(std::uint32_t rank, std::uint32_t players) {
    STRankingEntry e;
    e.rank = rank;
    e.entryValueC = players;
    return e;
}

// Builds a play scene with a panel whose status and ranking windows are bound to clips of a test
// movie, so that what the managers send to the windows can be read back from the movie journal.
// The managers are singletons that outlive a test, which is why they are emptied both before and
// after each one.
class CommunityManagers : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        playScene = new playmsgtest::StandInPlayScene();
        scenes.AddScene("PlayScene", playScene);
        // The panel is fetched only after the scene change and one update with no time passing,
        // and everything below depends on that panel.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        movie = MakeMovie("GUI\\community.gfx");
        status = panel->GetDialogAs<StatusDialog_cl>(16);
        ranking = panel->GetDialogAs<RankingListDialog_cl>(CRankingManager::kRankingWindow);
        // Each window gets its own clip, named after its class and bound under its own root value
        // name. The typed list converts both pointers to the common base so that one loop can
        // serve them.
        for (QuillmarchUIBase_cl* ui : std::initializer_list<QuillmarchUIBase_cl*>{status, ranking}) {
            ASSERT_NE(ui, nullptr);
            ScaleformListener_cl::BindMovieValue(ui, ui->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), ui->GetClassName()));
        }
        // A panel that already has a root value keeps it; binding is only the fallback here.
        if (!panel->GetRootValue())
            ScaleformListener_cl::BindMovieValue(panel, panel->GetRootValueName(),
                                                 UiMovie::AddClip(UiMovie::Root(movie), "InGamePanel"));
        box = UIManager::GetInstance().GetMessageBox();
        // State left by an earlier test would change the results: a stored ranking list, for
        // example, would be appended to instead of started. The journals are cleared last so that
        // calls made during the setup are not counted by the tests.
        CRankingManager::GetInstance().Clear();
        CPhotoManager::GetInstance().ClearPhotos();
        CCustomerGradeMgr::GetInstance().Release();
        ScriptHookJournal::Clear();
        UiMovie::ClearJournal();
    }
    // Undoes the setup in reverse: boxes and managers first, then the fake clock and the tables,
    // then the scene, and the base fixture last.
    void TearDown() override {
        // The photo test leaves this box open on purpose, so it is removed here before the box
        // state is reset.
        box->RemoveIfOpen(CPhotoManager::kExtendedBox);
        box->ResetState();
        CRankingManager::GetInstance().Clear();
        CPhotoManager::GetInstance().ClearPhotos();
        CCustomerGradeMgr::GetInstance().Release();
        CGameServerTimeManager::GetInstance().Reset();
        qmtest::LoadTableRows<TB_RANK_TIER>({});
        qmtest::LoadTableRows<TB_RANK_INFO>({});
        qmtest::LoadTableRows<TB_RANK_REWARD>({});
        qmtest::LoadTableRows<TB_RANK_REWARD_TOTALPOINT>({});
        qmtest::LoadTableRows<TB_PHOTO_ITEM>({});
        qmtest::LoadTableRows<TB_CUSTOMER_GRADE>({});
        qmtest::LoadTableRows<TB_CUSTOMER_BENEFIT>({});
        qmtest::LoadTableRows<TB_NPC>({});
        ScriptHookJournal::Clear();
        SceneManager::GetInstance().DeInit();
        PlayMessagesTest::TearDown();
    }
    // Returns the journaled movie calls of one function, oldest first, cut so that they begin with
    // the function name. The search includes the leading dot and the opening bracket, so a longer
    // name that merely contains this one does not match. A line ending in ".ClearRankingList()"
    // comes back as "ClearRankingList()".
    static std::vector<std::string> Calls(const char* function) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke})) {
            const std::size_t at = line.find(std::string(".") + function + "(");
            if (at != std::string::npos) out.push_back(line.substr(at + 1));
        }
        return out;
    }
    // Plays one frame for the photo manager by handing it the scene-begin callback directly, so a
    // test decides exactly how many times the countdown runs.
    static void Frame() {
        IVisCallbackDataObject_cl data(&Vision::Callbacks().OnUpdateSceneBegin);
        CPhotoManager::GetInstance().OnHandleCallback(&data);
    }
    // The time is set together with the valid flag, as a clock that has heard from the server
    // would have it. TearDown resets both.
    static void SetClock(std::int64_t now) {
        CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
        clock.m_bValid = true;
        clock.m_i64ServerTime = now;
    }

    playmsgtest::StandInPlayScene* playScene = nullptr;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    StatusDialog_cl* status = nullptr;
    RankingListDialog_cl* ranking = nullptr;
    MessageBoxDialog_cl* box = nullptr;
};

// ---- Rankings

TEST_F(CommunityManagers, RankingTiersAndTopPercentages) {
    TB_RANK_TIER low{}, mid{};
    // The two ranges share the bound 100, which makes the tie visible: 100 points belong to the
    // lower tier and 101 is the first value of the next one.
    low.key = 1, low.icon = 0, low.low = 0, low.high = 100;
    mid.key = 2, mid.icon = 1, mid.low = 100, mid.high = 200;
    Rows<TB_RANK_TIER>({low, mid});
    struct Case {
        int points;
        int tier;
    };
    // The expected numbers match the rows' icon values, not their keys. 201 lies above the last
    // range and gives -1 instead of the highest tier.
    for (const Case& c : {Case{0, 0}, Case{100, 0}, Case{101, 1}, Case{200, 1}, Case{201, -1}}) {
        SCOPED_TRACE(c.points);
        EXPECT_EQ(CRankingManager::GetTierByPoint(c.points), c.tier);
    }
    // One of 1000 is 0.1 percent, yet the result is 1, so the best player is not shown as top 0
    // percent.
    EXPECT_EQ(Ranked(1, 1000).GetTopPercent(), 1);
    EXPECT_EQ(Ranked(1000, 1000).GetTopPercent(), 100);
    // With no players there is nothing to divide by, and the answer is 0.
    EXPECT_EQ(Ranked(5, 0).GetTopPercent(), 0);
}

TEST_F(CommunityManagers, TheRewardWalkOverPercentagesRankRangesAndGroups) {
    // The keys carry the group in their hundreds: 101 and 102 belong to group 1, 201 to 203 to
    // group 2. A limit is a percentage or a rank, depending on the flag.
    auto reward = [](std::uint32_t key, bool percent, std::uint16_t limit) {
        TB_RANK_REWARD r{};
        r.key = key;
        r.isPercentage = percent ? 1 : 0;
        r.limit = limit;
        return r;
    };
    // Within a group the limits rise with the key, so each row covers what lies above the limit
    // before it. In group 2 the limits 1, 3 and 10 give rank 1 to row 201, ranks 2 and 3 to 202,
    // and ranks 4 to 10 to 203.
    Rows<TB_RANK_REWARD>({reward(101, true, 10), reward(102, true, 50), reward(201, false, 1),
                          reward(202, false, 3), reward(203, false, 10), reward(301, false, 100),
                          reward(401, false, 3), reward(402, false, 3), reward(403, false, 5)});
    TB_RANK_REWARD_TOTALPOINT total{};
    total.key = 201, total.isPercentage = 0, total.limit = 5;
    Rows<TB_RANK_REWARD_TOTALPOINT>({total});
    struct Case {
        std::uint32_t rank, players, group, key;
    };
    // For group 1, rank 30 of 100 is 30 percent: over the 10 of row 101 and within the 50 of row
    // 102. 80 percent passes both limits and yields 0.
    const Case cases[] = {
        {5, 100, 1, 101},  {30, 100, 1, 102}, {80, 100, 1, 0},   // percentages: the first row that covers it
        {1, 100, 2, 201},  {2, 100, 2, 202},  {3, 100, 2, 202},  // rank ranges
        {10, 100, 2, 203}, {11, 100, 2, 0},                      // past the group's last row
        {50, 100, 3, 301}, {1, 0, 2, 0},                         // nobody ranked: no key
        {0, 100, 2, 0},                                          // rank 0: no key
        {3, 100, 4, 401},  {4, 100, 4, 403},                     // a repeated limit covers no rank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rank << " of " << c.players << " in " << c.group);
        EXPECT_EQ(CRankingManager::FindRankReward(Ranked(c.rank, c.players), c.group), c.key);
    }
    // The total-point rewards come from a table of their own. Its single row for group 2 ends at
    // rank 5, so rank 4 finds it and rank 6 does not, although the other table would still give
    // rank 6 a reward.
    EXPECT_EQ(CRankingManager::FindRankRewardTotalpoint(Ranked(4, 100), 2), 201);
    EXPECT_EQ(CRankingManager::FindRankRewardTotalpoint(Ranked(6, 100), 2), 0);
}

TEST_F(CommunityManagers, RankingPagesAppendAndAnErasedListStartsAgain) {
    TB_RANK_INFO info{};
    // The ranking type 4 and its main category 3 differ on purpose: lists are found by type, while
    // the received flag is kept by category, and a mix-up would show.
    info.key = 4, info.nameTextId = 900, info.mainCategory = 3, info.listCapacity = 20;
    Rows<TB_RANK_INFO>({info});
    CRankingManager& rankings = CRankingManager::GetInstance();
    // The window is open before the first page arrives, because the test also checks what the
    // window takes from it.
    ranking->Open(nullptr);
    STRankingList first;
    first.rankingType = 4;
    first.myEntry = Ranked(7, 50);
    first.entries = {Ranked(1, 50), Ranked(2, 50)};
    rankings.OnRankingList(first);
    ASSERT_NE(rankings.FindList(4, false), nullptr);
    // A row capacity of 20 reserves room for at least 30 entries. The check is a lower bound
    // because a vector may hold more than it was asked for.
    EXPECT_GE(rankings.FindList(4, false)->entries.capacity(), 30u);
    EXPECT_EQ(CRankingManager::ListReserve(99), 100u);
    // A further page without its own entry appends and keeps the stored one.
    STRankingList second = first;
    // Rank 9 is filled in although the flag below says there is no own entry, so the test notices
    // if the manager copies the entry without looking at the flag.
    second.myEntry = Ranked(9, 50);
    second.hasMyEntry = 0;
    second.entries = {Ranked(3, 50)};
    rankings.OnRankingList(second);
    // Two rows of the first page and one of the second.
    EXPECT_EQ(rankings.FindList(4, false)->entries.size(), 3u);
    EXPECT_EQ(rankings.FindList(4, false)->myEntry.rank, 7u);
    // The open window showed the first page (it is the window's ranking now).
    EXPECT_EQ(ranking->GetCurrentType(), 4);
    EXPECT_FALSE(Calls("ClearRankingList").empty());
    // After the erase, the same page starts a new list with its single row; appended to the old
    // list it would have made four.
    rankings.EraseRankingList(4, false);
    rankings.OnRankingList(second);
    EXPECT_EQ(rankings.FindList(4, false)->entries.size(), 1u);

    // The reward answer marks the window type's reward and turns the button off.
    ranking->SetCurrentType(4);
    // Cleared so that the comparison below sees just the button call caused by the reward answer.
    UiMovie::ClearJournal();
    // The answer does not name the category in the check. It is found through the window's current
    // type: type 4 leads to row 4, whose main category is 3.
    rankings.OnMyRankingInfo(STRankingRewardResult{0, 2, 11, 12, 13});
    EXPECT_EQ(rankings.IsRewardReceived(3), 1) << "the main category of the window's ranking";
    EXPECT_FALSE(ranking->IsRewardButtonEnabled());
    EXPECT_EQ(Calls("SetEnabledRankingRewardBtn"), std::vector<std::string>{"SetEnabledRankingRewardBtn(false)"});
    // Resetting takes no category either, so it also works on the window's current ranking, and it
    // turns the button on again.
    rankings.SetRewardReceived(0);
    EXPECT_EQ(rankings.IsRewardReceived(3), 0);
    EXPECT_TRUE(ranking->IsRewardButtonEnabled());
    // A refused ranking request counts the reward as received.
    ServerErrorReplies::Context refusal;
    refusal.main = 44;
    refusal.sub = 2;
    refusal.code = 58502;
    ServerErrorReplies::Handle(refusal);
    EXPECT_EQ(rankings.IsRewardReceived(3), 1);
    EXPECT_FALSE(ranking->IsRewardButtonEnabled());
}

TEST_F(CommunityManagers, ALaterPagesOwnLineCountsOnlyWhileTheRankingWindowIsOpen) {
    CRankingManager& rankings = CRankingManager::GetInstance();
    // The result depends on the window being closed, so this is asserted first.
    ASSERT_FALSE(ranking->IsOpen());
    STRankingList first;
    first.rankingType = 4;
    first.myEntry = Ranked(7, 50);
    first.hasMyEntry = 1;
    first.entries = {Ranked(1, 50)};
    rankings.OnRankingList(first);
    // A closed window: the page's rows are kept, its own line is not.
    STRankingList later = first;
    // The page copies hasMyEntry = 1 from the first one, so its rank 9 is dropped because of the
    // closed window and not because of the flag.
    later.myEntry = Ranked(9, 50);
    later.entries = {Ranked(2, 50)};
    rankings.OnRankingList(later);
    const STRankingList* held = rankings.FindList(4, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->entries.size(), 2u);
    EXPECT_EQ(held->myEntry.rank, 7u);
    // A page without an own line leaves the stored line's flag as it was.
    later.hasMyEntry = 0;
    later.entries = {Ranked(3, 50)};
    rankings.OnRankingList(later);
    EXPECT_EQ(held->hasMyEntry, 1);
    EXPECT_EQ(held->myEntry.rank, 7u);
    // The open window (which asks for its lists afresh) takes a later
    // page's own line.
    ranking->Open(nullptr);
    // The list held three rows before the window was opened. Ending with two, one from each page
    // sent from here on, shows that opening dropped the old rows.
    rankings.OnRankingList(first);
    later.hasMyEntry = 1;
    later.entries = {Ranked(4, 50)};
    rankings.OnRankingList(later);
    // The list is looked up again because opening the window discards the earlier one, and the old
    // pointer must not be relied on after that.
    held = rankings.FindList(4, false);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->entries.size(), 2u);
    EXPECT_EQ(held->myEntry.rank, 9u);
    ranking->Close();
}

// ---- Photos

TEST_F(CommunityManagers, PhotoPathsAndFrames) {
    // Fills the first and the last of the ten file slots, 0 and 9, so that both ends of the slot
    // range can be tried.
    auto photo = [](std::uint32_t key, std::uint8_t code, const wchar_t* file, std::uint8_t fixed = 0) {
        TB_PHOTO_ITEM r{};
        r.key = key;
        r.folder = code;
        r.portraitKind = fixed;
        r.files[0] = file;
        r.files[9] = L"last";
        return r;
    };
    // Folder code 3 leads to PC_C and 9 to PC_I, while 0 and 10 lie outside the lettered folders
    // and leave the file directly under Photoitem. A file named "0" stands for no picture.
    Rows<TB_PHOTO_ITEM>({photo(1, 3, L"F"), photo(2, 0, L"F"), photo(3, 10, L"F"), photo(4, 9, L"0"),
                         photo(5, 1, L"G", 1)});
    struct Case {
        int id, slot;
        const wchar_t* path;
    };
    // Slots 10 and -1 and the unknown id 77 give an empty path. Photo 4 shows that the "0" rule
    // applies to the slot and not to the row: slot 0 is empty, slot 9 still has its path.
    for (const Case& c : {Case{1, 0, L"Photoitem/PC_C/F.png"}, Case{2, 0, L"Photoitem/F.png"},
                          Case{3, 0, L"Photoitem/F.png"}, Case{4, 0, L""}, Case{4, 9, L"Photoitem/PC_I/last.png"},
                          Case{1, 10, L""}, Case{1, -1, L""}, Case{77, 0, L""}}) {
        SCOPED_TRACE(testing::Message() << c.id << " slot " << c.slot);
        EXPECT_EQ(CPhotoManager::GetPhotoImagePath(c.id, c.slot), c.path);
    }
    // Paths are values: a later call leaves an earlier result as it was.
    const std::wstring kept = CPhotoManager::GetPhotoImagePath(1, 0);
    (void)CPhotoManager::GetPhotoImagePath(2, 0);
    EXPECT_EQ(kept, L"Photoitem/PC_C/F.png");
    // Photo 1 and the unknown id 77 give the same index. Photo 5, the one with portraitKind 1,
    // gives another for the same first two arguments.
    EXPECT_EQ(CPhotoManager::GetPhotoFrameIndex(4, 2, 1), 64);
    EXPECT_EQ(CPhotoManager::GetPhotoFrameIndex(4, 2, 5), 4);
    EXPECT_EQ(CPhotoManager::GetPhotoFrameIndex(4, 2, 77), 64);
}

TEST_F(CommunityManagers, TheCountdownShowsTheLastMinuteAndZeroOncePassed) {
    SetClock(1000);
    STPhotoList list;
    // Against the clock at 1000, photo 11 has 59 seconds left and is shown, 12 has exactly 60 and
    // is not yet shown, 13 has passed and shows 0. An expiry of 0 means no countdown at all, so
    // photo 14 stays silent.
    list.photos = {{11, 0, 0, 0, 1059}, {12, 0, 0, 0, 1060}, {13, 0, 0, 0, 900}, {14, 0, 0, 0, 0},
                   {11, 0, 0, 0, 5000}};
    CPhotoManager::GetInstance().LoadProfilePhotos(list);
    EXPECT_EQ(CPhotoManager::GetInstance().FindPhoto(11)->expiry, 1059);  // the first of a repeated id
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(65044, L"{0}s")});
    // Two frames give two full rounds of calls: the lines are sent again every frame, and a photo
    // whose time has passed stays in the collection.
    Frame();
    Frame();
    EXPECT_EQ(Calls("UpdatePhotoLimitedTime"),
              (std::vector<std::string>{"UpdatePhotoLimitedTime(11, L\"59s\")", "UpdatePhotoLimitedTime(13, L\"0s\")",
                                        "UpdatePhotoLimitedTime(11, L\"59s\")", "UpdatePhotoLimitedTime(13, L\"0s\")"}));
    // Outside the play scene nothing is counted.
    UiMovie::ClearJournal();
    // Restarting the scene manager leaves it without a play scene, while the photos and the clock
    // stay as they were. The silence afterwards therefore comes from the scene check.
    SceneManager::GetInstance().DeInit();
    SceneManager::GetInstance().Init();
    Frame();
    EXPECT_TRUE(Calls("UpdatePhotoLimitedTime").empty());
}

TEST_F(CommunityManagers, AddedExtendedAndRemovedPhotos) {
    TB_PHOTO_ITEM row{};
    row.key = 21, row.nameTextId = 7021, row.folder = 2;
    row.files[0] = L"P";
    Rows<TB_PHOTO_ITEM>({row});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(7021, L"Sunset"), uitest::TextRow(65027, L"New photo"),
                                         uitest::TextRow(65045, L"{0} expired.")});
    // The box needs a popup row to open with. Its texts all reuse 7021, because the test checks
    // only whether the box is open.
    TB_UI_POPUP extended{};
    extended.key = CPhotoManager::kExtendedBox;
    extended.titleTextId = 7021;
    extended.bodyTextId = 7021;
    extended.buttonTextId[0] = 7021;
    extended.buttonCount = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({extended});
    CPhotoManager& photos = CPhotoManager::GetInstance();
    // A new photo: stored with its new flag, the panel's signal.
    photos.OnPhotoAdded({{21, 0, 0, 0, 5000}, 0});
    ASSERT_NE(photos.FindPhoto(21), nullptr);
    // The message sends no flag, so the 1 is set by the manager.
    EXPECT_EQ(photos.FindPhoto(21)->newFlag, 1);
    // The picture path comes from folder code 2 and file slot 0, the name from the photo's row,
    // and the heading from text 65027.
    EXPECT_EQ(Calls("ShowGetPhotoSignal"),
              std::vector<std::string>{"ShowGetPhotoSignal(L\"Photoitem/PC_B/P.png\", L\"Sunset\", L\"New photo\", 3)"});
    // An earlier expiry replaces without a box; a later one opens 65025.
    photos.OnPhotoAdded({{21, 0, 1, 0, 4000}, 0});
    EXPECT_FALSE(box->IsMessageBoxOpen(CPhotoManager::kExtendedBox));
    EXPECT_EQ(photos.FindPhoto(21)->expiry, 4000);
    EXPECT_EQ(photos.FindPhoto(21)->favorite, 1);
    // The comparison is with the stored expiry, now 4000, so 9000 counts as an extension.
    photos.OnPhotoAdded({{21, 0, 1, 0, 9000}, 0});
    EXPECT_TRUE(box->IsMessageBoxOpen(CPhotoManager::kExtendedBox));
    EXPECT_EQ(photos.FindPhoto(21)->newFlag, 1);
    // Removed: the chat line, the photo gone.
    photos.OnPhotoAdded({{21, 0, 0, 0, 0}, 1});
    EXPECT_EQ(photos.FindPhoto(21), nullptr);
    ASSERT_FALSE(Lines().empty());
    EXPECT_EQ(Lines().back().text, L"Sunset expired.");
    // Without the status window the collection still changes.
    panel->SetInGameUI(16, new uitest::ProbeDialog());
    status = nullptr;
    photos.OnPhotoAdded({{22, 0, 0, 0, 0}, 0});
    EXPECT_NE(photos.FindPhoto(22), nullptr);
    EXPECT_EQ(photos.FindPhoto(22)->newFlag, 0);  // no row
}

// ---- Customer credit

TEST_F(CommunityManagers, CreditRatesDiscountsAndUnlocks) {
    // The key is the group times ten plus the level: 15 is group 1 at level 5. A row has six
    // benefit slots, so pass at most six ids.
    auto grade = [](std::uint16_t key, std::uint8_t threshold, std::vector<std::uint32_t> benefits) {
        TB_CUSTOMER_GRADE r{};
        r.key = key;
        r.requirement = threshold;
        std::uint32_t* slots[] = {&r.benefits[0], &r.benefits[1], &r.benefits[2], &r.benefits[3], &r.benefits[4], &r.benefits[5]};
        for (std::size_t i = 0; i < benefits.size(); ++i) *slots[i] = benefits[i];
        return r;
    };
    // Values of the rate kinds are in ten-thousandths: 2500 is a rate of 0.25.
    auto benefit = [](std::uint32_t key, std::uint8_t kind, std::uint16_t value, std::uint32_t item = 0) {
        TB_CUSTOMER_BENEFIT r{};
        r.key = key;
        r.kind = kind;
        r.value = value;
        r.itemIds[0] = item;
        return r;
    };
    Rows<TB_CUSTOMER_GRADE>({grade(12, 0, {1001, 1002}), grade(13, 0, {1003}), grade(15, 5, {1006, 1008}),
                             grade(26, 0, {1007})});
    Rows<TB_CUSTOMER_BENEFIT>({benefit(1001, 1, 1000), benefit(1002, 2, 2000), benefit(1003, 1, 3000),
                               benefit(1006, 6, 2500), benefit(1007, 6, 3333), benefit(1008, 8, 0, 7001)});
    // Group 1 has an NPC and group 2 has none. Group 2 still gets its grade info from the grade
    // rows, with NPC id 0.
    TB_NPC npc{};
    npc.key = 301;
    npc.nameTextId = 8301;
    npc.affinityGroup = 1;
    Rows<TB_NPC>({npc});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(8301, L"Odo"), uitest::TextRow(21000, L"{0} +{1}"),
                                         uitest::TextRow(21001, L"{0} level {1}"),
                                         uitest::TextRow(21031, L"{0} can rise")});
    CCustomerGradeMgr& credit = CCustomerGradeMgr::GetInstance();
    // Init builds the grade info from the tables, so every row has to be loaded before it.
    credit.Init();
    ASSERT_NE(credit.FindGradeInfo(1), nullptr);
    EXPECT_EQ(credit.FindGradeInfo(1)->npcId, 301u);
    ASSERT_NE(credit.FindGradeInfo(2), nullptr);
    EXPECT_EQ(credit.FindGradeInfo(2)->npcId, 0u);

    credit.SetNpcCredit(1, 2, 40, 1, false);
    credit.SetNpcCredit(1, 3, 50, 2, false);  // the level-3 row names only kind 1
    // The level-3 rate replaces the level-2 one: 0.3, not 0.1 + 0.3. Kind 2 is missing from the
    // level-3 row and keeps the 0.2 of level 2.
    EXPECT_FLOAT_EQ(credit.GetBenefitRate(1, 1), 0.3f);
    EXPECT_FLOAT_EQ(credit.GetBenefitRate(1, 2), 0.2f);
    credit.SetNpcCredit(2, 6, 0, 0, false);
    credit.SetNpcCredit(1, 5, 60, 3, false);
    struct Case {
        std::uint16_t group;
        int kind, price, expected;
    };
    // A rate of 0.25 takes 1000 to 750, and 0.3333 leaves 666.7, which becomes 667. A kind without
    // a benefit, kind 0 and an unknown group leave the price as it is.
    for (const Case& c : {Case{1, 6, 1000, 750}, Case{2, 6, 1000, 667}, Case{1, 7, 1000, 1000},
                          Case{1, 0, 1000, 1000}, Case{9, 1, 1000, 1000}}) {
        SCOPED_TRACE(testing::Message() << c.group << "/" << c.kind);
        EXPECT_EQ(credit.ApplyDiscount(c.group, c.kind, c.price), c.expected);
    }
    // Level 5: the next-level check reads the level-5 row again (5 needed).
    EXPECT_EQ(credit.FindGradeRow(1, -1)->key, 15);
    EXPECT_FALSE(credit.CanAdvanceGrade(1));
    // The fourth argument is compared with the row's requirement of 5: 3 was too few, and exactly
    // 5 is enough.
    credit.SetNpcCredit(1, 5, 60, 5, false);
    EXPECT_TRUE(credit.CanAdvanceGrade(1));

    // The unlock lives in the first table; clearing drops it, the second
    // table's counts stay.
    ASSERT_NE(credit.FindFirstShopBuyCount(1, 7001), nullptr);
    // Level 5 names benefit 1008, whose kind 8 unlocks item 7001 with a count of 1. Setting a
    // count for an item that is already there does not overwrite it.
    EXPECT_EQ(credit.FindFirstShopBuyCount(1, 7001)->second, 1);
    credit.SetFirstShopBuyCount(1, 7001, 3);
    EXPECT_EQ(credit.FindFirstShopBuyCount(1, 7001)->second, 1);
    credit.SetSecondShopBuyCount(1, 7002, 4);
    credit.ClearNpcCredits();
    EXPECT_EQ(credit.FindFirstShopBuyCount(1, 7001), nullptr);
    ASSERT_NE(credit.FindSecondShopBuyCount(1, 7002), nullptr);
    EXPECT_EQ(credit.FindSecondShopBuyCount(1, 7002)->count, 4);
    // The discounts go with the credits, while the grade info built by Init stays, so no second
    // Init is needed after clearing.
    EXPECT_EQ(credit.ApplyDiscount(1, 6, 1000), 1000);
    EXPECT_EQ(credit.FindGradeInfo(1)->npcId, 301u);

    // Notices: daily growth, level growth, a reachable next level.
    chat()->ClearLines();
    // The last argument switches the notices on. After the clearing, level 4 and the amount 6 are
    // both growth, and 6 meets the requirement of 5 in the level-5 row, so all three lines appear
    // in this order.
    credit.SetNpcCredit(1, 4, 10, 6, true);
    std::vector<std::wstring> texts;
    for (const auto& line : Lines()) texts.push_back(line.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"Odo +6", L"Odo level 4", L"Odo can rise"}));
}

}  // namespace community_managers_test
