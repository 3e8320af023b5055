// The helper data of the community manager: the owned helpers with their
// cool-downs, the summon rules, the summon answer's effect on the summoned
// helper object, the party and the map, and the support records.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/CParty.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/HelperRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/RankingRecords.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/Rows/AllRows.h"
#include "GameObject/Registry/ObjectMngNeighbours.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/CMapDataManager.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "PlayMessagesFixture.h"

namespace helper_data_test {
namespace {

// Object ids name a monster in the world and are separate from helper ids, which name an entry in
// the owned list.
constexpr std::uint32_t kOwnHelperObject = 4001;
// Serves as the monster table row of the helper objects, and in the frames and minimap test also
// as the owned helper's id.
constexpr std::uint32_t kHelperMonsterRow = 600;

// The summoned flag defaults to 0, so a helper counts as waiting at home unless a test says
// otherwise.
STHelperInfo Info(std::uint32_t id, std::uint8_t order, std::uint8_t summoned = 0) {
    STHelperInfo info;
    info.helperId = id;
    info.order = order;
    info.summoned = summoned;
    return info;
}

STHelperList List(std::vector<STHelperInfo> helpers) {
    STHelperList list;
    list.helpers = std::move(helpers);
    return list;
}

STPartyMemberInfo Member(std::uint32_t id, const wchar_t* name, std::uint8_t level) {
    STPartyMemberInfo member;
    member.characterId = id;
    member.name = name;
    member.byLevel = level;
    member.bLogin = 1;
    return member;
}

// Gives each test the same starting point, in which a waiting helper may be summoned: play scene
// current, world type 1, maze 300, empty party, no cool-downs. The helper data, the party, the
// scenes and the tables are shared by the whole process, so they are cleared both before and after
// a test.
class HelperData_ : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        data().Reset();
        CParty::GetInstance() = CParty();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
        // The scene has to be current before a test asks for a summon, since outside the play
        // scene the answer is 3. The Update after the change lets the scene manager run once
        // before the tests begin.
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        world.SetWorldType(1);
        world.SetCurrentWorldId(300);
        // The global points at a member of this fixture, so TearDown has to clear it before the
        // fixture is destroyed.
        g_pWorldResourceHandler = &world;
        // Maze 300 is open and 301 is banned. 302 is left without a row on purpose, for the case
        // that a missing row does not ban.
        TB_MAZE_INFO open{}, banned{};
        open.key = 300;
        banned.key = 301;
        banned.helperBanned = 1;
        qmtest::LoadTableRows<TB_MAZE_INFO>({open, banned});
        TB_MONSTER helperRow{};
        helperRow.key = kHelperMonsterRow;
        helperRow.kind = 10;
        helperRow.mapIconType = 10;  // the helper marker on the minimap
        qmtest::LoadTableRows<TB_MONSTER>({helperRow});
        // An unusual level, so that a helper showing 42 later can be seen to have taken it from
        // its owner.
        me().SetLevel(42);
    }
    void TearDown() override {
        data().Reset();
        CParty::GetInstance() = CParty();
        g_pWorldResourceHandler = nullptr;
        SceneManager::GetInstance().DeInit();
        // Loading empty sets keeps these rows from leaking into tests that run later in the same
        // process.
        qmtest::LoadTableRows<TB_MAZE_INFO>({});
        qmtest::LoadTableRows<TB_MONSTER>({});
        PlayMessagesTest::TearDown();
    }
    static CHelperDatacontroller& data() { return CCommunityManager::GetInstance().GetHelperDatacontroller(); }
    // Lists the cool-downs in the order of the owned list, so a comparison checks the number of
    // helpers as well as their waits.
    static std::vector<int> Cooldowns() {
        std::vector<int> out;
        for (const HelperData& h : data().GetOwnedHelpers()) out.push_back(h.coolDown);
        return out;
    }
    static std::vector<std::uint32_t> OwnedIds() {
        std::vector<std::uint32_t> out;
        for (const HelperData& h : data().GetOwnedHelpers()) out.push_back(h.id);
        return out;
    }
    // Puts a helper monster into the world under the given id, built from the table row that SetUp
    // loads. It returns null after recording a failure, so callers assert on the result before
    // they use it.
    CMonster* AddHelperMonster(std::uint32_t id, const wchar_t* name) {
        auto* monster = static_cast<CMonster*>(VisGame_cl::CreateEntity("CMonster", hkvVec3(0, 0, 0)));
        EXPECT_NE(monster, nullptr);
        if (!monster) return nullptr;
        monster->InitialObjectInfo(id, kHelperMonsterRow, "");
        monster->SetID(id);
        monster->SetupFromMonsterTable();
        monster->SetNameW(name);
        g_pObjectMng->AppendEntity(id, monster);
        return monster;
    }
    // The field names mislead here: value carries the owner's character id and helperId the world
    // object's id, while the id of the owned helper sits inside the nested helper record. A flag
    // of 1 is a summon, 0 a recall.
    static STHelperSummonResult Summon(std::uint32_t owner, std::uint32_t object, std::uint8_t flag,
                                       std::uint32_t helperId) {
        STHelperSummonResult r;
        r.value = owner;
        r.helperId = object;
        r.summon = flag;
        r.helper = Info(helperId, 1, flag);
        return r;
    }

public:
    WorldResourceHandler world;
};

TEST_F(HelperData_, TheTickCountsDownAcrossTheCountersWrapAndIgnoresOtherCallbacks) {
    data().LoadHelperList(List({Info(11, 1), Info(12, 2)}));
    // The first tick gives the counter its starting value while the cool-downs are still 0. The
    // next tick then measures from 0xFFFFFF00, and unsigned subtraction gives 0x100 - 0xFFFFFF00 =
    // 0x200, or 512 ms, leaving 10000 - 512 = 9488.
    data().TickCooldowns(0xFFFFFF00u);
    data().SetAllCooldowns(10000);
    data().TickCooldowns(0x00000100u);  // 0x200 ms later, past the wrap
    EXPECT_EQ(Cooldowns(), (std::vector<int>{9488, 9488}));
    // The step is 0x3000 - 0x100 = 12032 ms against 9488 left, so a plain subtraction would go
    // negative.
    data().TickCooldowns(0x00003000u);  // more than is left: stops at 0
    EXPECT_EQ(Cooldowns(), (std::vector<int>{0, 0}));

    data().SetAllCooldowns(500);
    // A data object sent by another callback, and a null one, must both leave the waits at 500.
    IVisCallbackDataObject_cl other(&Vision::Callbacks().OnUpdateSceneFinished);
    data().OnHandleCallback(&other);
    data().OnHandleCallback(nullptr);
    EXPECT_EQ(Cooldowns(), (std::vector<int>{500, 500}));
}

TEST_F(HelperData_, AListLoadSortsByOrderKeepsTheAutoSummonAndSkipsStatKeysFrom77) {
    STHelperInfo a = Info(21, 3), b = Info(22, 1), c = Info(23, 2);
    // Key 76 is the last one accepted; 77 and 200 must be dropped. Key 5 comes twice to show that
    // the second value replaces the first and is not added to it.
    a.stats = {{76, 1.5f}, {77, 9.0f}, {200, 3.0f}, {5, 1.0f}, {5, 2.0f}};
    a.bonusStats = {{0, 0.25f}, {77, 4.0f}};
    STHelperList list = List({a, b, c});
    list.autoSummon = 1;
    data().LoadHelperList(list);
    EXPECT_EQ(OwnedIds(), (std::vector<std::uint32_t>{22, 23, 21}));
    EXPECT_TRUE(data().IsAutoSummon());
    const HelperData* helper = data().FindOwnedHelper(21);
    ASSERT_NE(helper, nullptr);
    // The sums catch values that landed in a wrong slot: 1.5 + 2.0 = 3.5 for the user stats, and
    // 0.25 for the bonus stats once key 77 is dropped.
    float userSum = 0, bonusSum = 0;
    for (float v : helper->userStats) userSum += v;
    for (float v : helper->bonusStats) bonusSum += v;
    EXPECT_FLOAT_EQ(helper->userStats[76], 1.5f);
    EXPECT_FLOAT_EQ(helper->userStats[5], 2.0f);  // the later pair wins
    EXPECT_FLOAT_EQ(userSum, 3.5f);
    EXPECT_FLOAT_EQ(bonusSum, 0.25f);

    // An order change of two held helpers re-sorts; one missing helper changes nothing.
    data().SwapHelperOrder(STHelperOrderChange{0, 22, 3, 21, 1, 0});
    // Helper 22 moved to order 3 and 21 to order 1, while 23 kept 2, so the list reads 21, 23, 22.
    EXPECT_EQ(OwnedIds(), (std::vector<std::uint32_t>{21, 23, 22}));
    // Helper 99 is not held, so 22 must not take order 1 either; a half-done change would leave 21
    // and 22 with the same order.
    data().SwapHelperOrder(STHelperOrderChange{0, 22, 1, 99, 3, 0});
    EXPECT_EQ(OwnedIds(), (std::vector<std::uint32_t>{21, 23, 22}));
}

// When several rules apply, the first one decides the code, and the combined cases fix that order:
// a banned maze (2) comes before already summoned (1), that before a full party (4), and that
// before not owned (6).
TEST_F(HelperData_, TheSummonRulesAnswerInTheirOrder) {
    struct Case {
        const char* name;
        std::function<void(HelperData_&)> setup;
        std::uint32_t helperId;
        int code;
    };
    const auto fullParty = [](HelperData_&) {
        for (std::uint32_t id : {51u, 52u, 53u}) CParty::GetInstance().AddPartyUser(Member(id, L"P", 10));
    };
    // Helper 31 is waiting, 32 is already out and 99 is not in the list. Each setup changes just
    // what its case needs, starting from the state the loop restores.
    const std::vector<Case> cases = {
        {"ready", [](HelperData_&) {}, 31, 0},
        {"cooling down", [](HelperData_&) { data().SetAllCooldowns(1); }, 31, 5},
        {"not owned", [](HelperData_&) {}, 99, 6},
        {"not owned in a full party gives 4 before 6", fullParty, 99, 4},
        {"three players leave no place", fullParty, 31, 4},
        {"summoned in a full party gives 1 before 4", fullParty, 32, 1},
        {"summoned", [](HelperData_&) {}, 32, 1},
        {"district", [](HelperData_& t) { t.world.SetWorldType(0); }, 31, 3},
        {"banned maze", [](HelperData_& t) { t.world.SetCurrentWorldId(301); }, 31, 2},
        {"banned maze before summoned", [](HelperData_& t) { t.world.SetCurrentWorldId(301); }, 32, 2},
        {"maze without a row is not banned", [](HelperData_& t) { t.world.SetCurrentWorldId(302); }, 31, 0},
        {"outside the play scene", [](HelperData_&) { SceneManager::GetInstance().DeInit(); }, 31, 3},
    };
    for (const Case& c : cases) {
        // Cases change the party, the world and even the scene, so the starting state is rebuilt
        // before each one and their order does not matter.
        CParty::GetInstance() = CParty();
        world.SetWorldType(1);
        world.SetCurrentWorldId(300);
        SceneManager& scenes = SceneManager::GetInstance();
        // A case that shuts the scenes down would otherwise make any case placed after it answer
        // 3.
        if (!scenes.IsCurrentScene("PlayScene")) {
            scenes.Init();
            scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
            ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
            scenes.Update(0.0f);
        }
        // Reloading also has to clear the wait left by the "cooling down" case, since a later case
        // expects 0 for the same helper 31.
        data().LoadHelperList(List({Info(31, 1), Info(32, 2, 1)}));
        c.setup(*this);
        EXPECT_EQ(data().CanSummon(c.helperId), c.code) << c.name;
    }
}

TEST_F(HelperData_, TheFirstSummonableHelperSkipsSummonedOnesAndStopsOnPlaceRules) {
    // Helper 41 comes first in order but is already out, so the search has to pass over it and
    // reach 42.
    data().LoadHelperList(List({Info(41, 1, 1), Info(42, 2), Info(43, 3)}));
    data().SetAllCooldowns(300);
    const HelperData* first = data().FindFirstSummonable();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->id, 42u);  // still cooling down: the caller checks that

    struct Case {
        const char* name;
        std::function<void(HelperData_&)> setup;
    };
    // These rules concern the place or the party, not a single helper, so no other helper could do
    // better and the search gives null. Helpers 42 and 43 are still loaded and waiting, which
    // shows that the null comes from the rule and not from an empty choice.
    const std::vector<Case> stops = {
        {"banned (2)", [](HelperData_& t) { t.world.SetCurrentWorldId(301); }},
        {"district (3)", [](HelperData_& t) { t.world.SetWorldType(0); }},
        {"no place (4)",
         [](HelperData_&) {
             for (std::uint32_t id : {51u, 52u, 53u}) CParty::GetInstance().AddPartyUser(Member(id, L"P", 10));
         }},
    };
    for (const Case& c : stops) {
        CParty::GetInstance() = CParty();
        world.SetWorldType(1);
        world.SetCurrentWorldId(300);
        c.setup(*this);
        EXPECT_EQ(data().FindFirstSummonable(), nullptr) << c.name;
    }
    CParty::GetInstance() = CParty();
    world.SetWorldType(1);
    world.SetCurrentWorldId(300);
    // With the one owned helper already out there is nothing left to pick, even though the place
    // allows a summon.
    data().LoadHelperList(List({Info(41, 1, 1)}));
    EXPECT_EQ(data().FindFirstSummonable(), nullptr);
}

TEST_F(HelperData_, TheOwnSummonWaitsEveryHelperAndNamesTheHelperOnlyOnceItExists) {
    data().LoadHelperList(List({Info(61, 1), Info(62, 2)}));
    CParty::GetInstance().AddPartyUser(Member(55, L"Rin", 30));

    // Another member's summon leaves the own cool-downs; its owner comes from the party.
    data().OnSummonResult(Summon(55, 4100, 1, 700));
    // Helper id 700 is not in the own list, and the owner is character 55, so neither own helper
    // starts to wait.
    EXPECT_EQ(Cooldowns(), (std::vector<int>{0, 0}));
    const SummonedHelperData* other = data().FindSummonedHelper(4100);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->ownerName, L"Rin");
    EXPECT_EQ(other->ownerLevel, 30u);
    EXPECT_FALSE(data().HasMySummonedHelper());

    // The own summon before the monster is in view: waiting, listed, not renamed.
    data().OnSummonResult(Summon(playmsgtest::kMe, kOwnHelperObject, 1, 61));
    // Both helpers wait although just 61 was summoned: the cool-down is shared by the whole owned
    // list.
    EXPECT_EQ(Cooldowns(), (std::vector<int>{10000, 10000}));
    EXPECT_TRUE(data().HasMySummonedHelper());
    // The answer arrived before the object, so there is no monster yet to take a name and level
    // from for a party entry.
    EXPECT_EQ(CParty::GetInstance().FindPartyUser(kOwnHelperObject), nullptr);
    EXPECT_TRUE(data().FindOwnedHelper(61)->summoned);

    // A later answer once it exists: "A(B)", the owner's level, a kind-2 party member.
    CMonster* monster = AddHelperMonster(kOwnHelperObject, L"Ivy");
    ASSERT_NE(monster, nullptr);
    GetObjectMngNeighbours().mapIcons = &CMapDataManager::GetInstance();  // as start-up installs it
    // The same answer is delivered a second time, which adds a second entry for object 4001. The
    // recall checks further down depend on that duplicate.
    data().OnSummonResult(Summon(playmsgtest::kMe, kOwnHelperObject, 1, 61));
    GetObjectMngNeighbours().mapIcons = nullptr;
    EXPECT_STREQ(monster->GetNameW(), L"Ivy(Hero)");
    EXPECT_EQ(monster->GetLevel(), 42);
    const SPartyInfo* member = CParty::GetInstance().FindPartyUser(kOwnHelperObject);
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->dwKind, SPartyInfo::kKindHelper);
    // Its target bar and its minimap marker (the helper category).
    bool bar = false;
    // The journal is searched for the object id inside the call's text, so any such call that
    // mentions 4001 counts.
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "NewCreateMonterTarget"))
        bar = bar || e.text.find(std::to_string(kOwnHelperObject)) != std::string::npos;
    EXPECT_TRUE(bar);
    EXPECT_NE(MiniMapControl_cl::GetCategoryList(8)->FindById(static_cast<int>(kOwnHelperObject)), nullptr);

    // A recall for an unknown object only restarts the own wait.
    data().SetAllCooldowns(0);
    // There are three entries here: Rin's 4100 and the own 4001 twice.
    const std::size_t before = data().GetSummonedHelpers().size();
    data().OnSummonResult(Summon(playmsgtest::kMe, 9999, 0, 61));
    EXPECT_EQ(Cooldowns(), (std::vector<int>{10000, 10000}));
    EXPECT_EQ(data().GetSummonedHelpers().size(), before);
    // The recall of the own object takes only its first entry.
    data().OnSummonResult(Summon(playmsgtest::kMe, kOwnHelperObject, 0, 61));
    // Three entries become two, and the remaining 4001 entry is why the lookup on the next line
    // still finds the object.
    EXPECT_EQ(data().GetSummonedHelpers().size(), before - 1);
    EXPECT_NE(data().FindSummonedHelper(kOwnHelperObject), nullptr);
    // Removal by owner takes whatever is left of the own entries, unlike a recall, and must leave
    // Rin's 4100 alone.
    data().RemoveOwnerHelpers(playmsgtest::kMe);
    EXPECT_FALSE(data().HasMySummonedHelper());
    ASSERT_EQ(data().GetSummonedHelpers().size(), 1u);
    EXPECT_EQ(data().GetSummonedHelpers()[0].objectId, 4100u);

    // Both lists are treated differently: the summoned helpers are dropped, while the two owned
    // ones stay and their waits fall from 10000 to 0.
    data().ResetForWorldChange();
    EXPECT_TRUE(data().GetSummonedHelpers().empty());
    EXPECT_EQ(data().GetSummonedCount(), 0);
    EXPECT_EQ(Cooldowns(), (std::vector<int>{0, 0}));
}

// The party frames, the minimap's helper markers and IsOwner all read the
// one helper model: after each step they name the same helpers.
TEST_F(HelperData_, SummonReleaseAndAListReplaceLeaveThePartyFramesTheMinimapAndIsOwnerAgreeing) {
    constexpr std::uint32_t kRin = 55, kRinsHelper = 4100;
    PartyDialog_cl* frames = FindPartyDialog();
    ASSERT_NE(frames, nullptr);
    VScaleformMovieInstance* movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
    ASSERT_NE(movie, nullptr);
    // Binds a clip to the party dialog by hand, as the movie would on loading. The dialog counts
    // as loaded after this, which the drawing checks below rely on.
    ScaleformListener_cl::BindMovieValue(frames, "onLoadParty", UiMovie::AddClip(UiMovie::Root(movie), "party"));
    ASSERT_TRUE(frames->IsLoaded());
    // The owned helper's id equals the one carried in the summon answers below, so those answers
    // can switch its summoned flag.
    data().LoadHelperList(List({Info(kHelperMonsterRow, 1)}));
    CParty::GetInstance().AddPartyUser(Member(kRin, L"Rin", 30));
    ASSERT_NE(AddHelperMonster(kOwnHelperObject, L"Ivy"), nullptr);
    ASSERT_NE(AddHelperMonster(kRinsHelper, L"Owl"), nullptr);
    GetObjectMngNeighbours().mapIcons = &CMapDataManager::GetInstance();
    // Sends the record through the wire format and the message handler instead of calling the
    // helper data directly, so encoding and dispatch are covered too. Sub-id 1 carries the helper
    // list and 2 a summon answer. A failed assertion in here leaves just the lambda, not the test.
    const auto deliver = [this](std::uint8_t sub, const auto& body) {
        XPacket message(39, sub);
        ASSERT_TRUE(Wire::WriteRecord(message, body));
        Deliver(message);
    };
    // What one action does and what every reader of the model must show afterwards. Steps build on
    // each other and nothing is reset between them, so inserting or moving one changes the
    // expectations of those that follow.
    struct Step {
        const char* name;
        std::function<void()> act;
        std::vector<std::uint32_t> frameHelpers;  // the kind-2 frames drawn, in order
        int ownMarker;                             // the own helper's minimap frame, 0: no marker
        int rinsMarker;
        bool iOwn, rinOwns;
        bool ownSummonedFlag;
    };
    // Frame 2 marks the own helper and 3 somebody else's. After the own release the monster is
    // still in the world, so its marker turns from 2 to 3 instead of vanishing. Summoned again, it
    // goes to the end, behind Rin's helper.
    const Step steps[] = {
        {"the own summon", [&] { deliver(2, Summon(playmsgtest::kMe, kOwnHelperObject, 1, kHelperMonsterRow)); },
         {kOwnHelperObject}, 2, 0, true, false, true},
        {"Rin's summon", [&] { deliver(2, Summon(kRin, kRinsHelper, 1, kHelperMonsterRow)); },
         {kOwnHelperObject, kRinsHelper}, 2, 3, true, true, true},
        {"the own release", [&] { deliver(2, Summon(playmsgtest::kMe, kOwnHelperObject, 0, kHelperMonsterRow)); },
         {kRinsHelper}, 3, 3, false, true, false},
        {"summoned again", [&] { deliver(2, Summon(playmsgtest::kMe, kOwnHelperObject, 1, kHelperMonsterRow)); },
         {kRinsHelper, kOwnHelperObject}, 2, 3, true, true, true},
        // A list replace changes the owned helpers, not who is out.
        {"a list replace", [&] { deliver(1, List({Info(kHelperMonsterRow, 1, 1), Info(kHelperMonsterRow + 1, 2)})); },
         {kRinsHelper, kOwnHelperObject}, 2, 3, true, true, true},
        // The party goes: the own helper stays in the frames, Rin's with Rin.
        {"the party deleted", [&] { CParty::GetInstance().DeleteParty(); }, {kOwnHelperObject}, 2, 3, true, true,
         true},
        {"Rin's helpers removed", [&] { data().RemoveOwnerHelpers(kRin); }, {kOwnHelperObject}, 2, 3, true, false,
         true},
    };
    for (const Step& step : steps) {
        step.act();
        // The frames as the party draws them now, and each helper re-marked.
        UiMovie::ClearJournal();
        // The journal was emptied just before, so the frames collected below come from this redraw
        // and not from earlier steps.
        CParty::GetInstance().RefreshPartyUI();
        std::vector<std::uint32_t> drawn;
        // The first argument is the member kind and the second the object id; frames of kinds
        // other than 2, such as those of players, are passed over.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "AddParty"))
            if (e.Arg(0).GetInt() == 2) drawn.push_back(e.Arg(1).GetUInt());
        EXPECT_EQ(drawn, step.frameHelpers) << step.name;
        // Adds the icon again before reading it, so the frame reflects who owns the helper now and
        // not at an earlier step.
        const auto marker = [](std::uint32_t id) {
            CMapDataManager::GetInstance().AddMoverMapIcon(id);
            const VUserInterfaceMapEntity* entity = MiniMapControl_cl::GetCategoryList(8)->FindById(static_cast<int>(id));
            return entity ? entity->m_iFrame : 0;
        };
        EXPECT_EQ(marker(kOwnHelperObject), step.ownMarker) << step.name;
        // A 0 switches this check off, as in the first step, where Rin's helper has not been
        // summoned yet.
        if (step.rinsMarker != 0) EXPECT_EQ(marker(kRinsHelper), step.rinsMarker) << step.name;
        EXPECT_EQ(data().IsOwner(playmsgtest::kMe), step.iOwn) << step.name;
        // Two separate questions to the model, which must give the same answer for the own
        // character.
        EXPECT_EQ(data().HasMySummonedHelper(), step.iOwn) << step.name;
        EXPECT_EQ(data().IsOwner(kRin), step.rinOwns) << step.name;
        // Stops the test here if the helper is gone, since the next line dereferences the same
        // lookup.
        ASSERT_NE(data().FindOwnedHelper(kHelperMonsterRow), nullptr) << step.name;
        EXPECT_EQ(data().FindOwnedHelper(kHelperMonsterRow)->summoned, step.ownSummonedFlag) << step.name;
        // Each kind-2 frame is a summoned helper of the model.
        for (std::uint32_t id : drawn) EXPECT_NE(data().FindSummonedHelper(id), nullptr) << step.name << " " << id;
    }
    // The neighbour set outlives this test, so the pointer goes back to null as in the summon test
    // above.
    GetObjectMngNeighbours().mapIcons = nullptr;
}

TEST_F(HelperData_, SupportStateAndSupportRowsMapTheirKinds) {
    struct Case {
        std::uint32_t marker;
        std::uint8_t orbKind;
        std::uint8_t rewardByte;
        int kind;
        bool reward;
    };
    // With a marker set, orb kinds 0 and 1 become kinds 1 and 2, and anything else becomes 0.
    // Without a marker the kind is 0 whatever the orb says. A reward needs both the byte and a
    // kind other than 0, which is why the last two rows expect false despite a byte of 1.
    for (const Case& c : std::vector<Case>{{5, 0, 1, 1, true},
                                           {5, 1, 0, 2, false},
                                           {5, 2, 1, 0, false},
                                           {0, 0, 1, 0, false}}) {
        STHelperSupportInfo info;
        info.registeredId = c.marker;
        info.orbKind = c.orbKind;
        info.value = 2.5f;
        info.rewardTime = 123456;
        info.rewardLocked = c.rewardByte;
        data().SetSupportState(&info);
        const HelperSupportState& state = data().GetSupportState();
        EXPECT_EQ(state.kind, c.kind) << int(c.orbKind);
        EXPECT_EQ(state.reward, c.reward) << int(c.orbKind);
        // Time and value are taken over even when the kind comes out as 0.
        EXPECT_EQ(state.endTime, 123456);
        EXPECT_FLOAT_EQ(state.value, 2.5f);
    }
    // Null means no support: it has to wipe the kind and the end time that the last case left at
    // 123456.
    data().SetSupportState(nullptr);
    EXPECT_EQ(data().GetSupportState().kind, 0);
    EXPECT_EQ(data().GetSupportState().endTime, 0);

    std::vector<STHelperSupportEntry> rows(3);
    rows[0].ownerId = 81, rows[0].orbKind = 0, rows[0].ownerName = L"Ash", rows[0].displayNumber = 12;
    rows[0].valueA = 1.0f, rows[0].valueB = 3.0f, rows[0].characterClass = 4, rows[0].photoVariant = 2;
    rows[1].ownerId = 82, rows[1].orbKind = 1;
    // An orb kind outside the known ones must keep its row, with kind 0, instead of being dropped
    // from the list.
    rows[2].ownerId = 83, rows[2].orbKind = 5;
    data().LoadSupportList(rows);
    const auto& supports = data().GetSupports();
    ASSERT_EQ(supports.size(), 3u);
    EXPECT_EQ(supports[0].kind, 1);
    EXPECT_EQ(supports[1].kind, 2);
    EXPECT_EQ(supports[2].kind, 0);
    EXPECT_EQ(supports[0].name, L"Ash");
    EXPECT_EQ(supports[0].level, 12);
    EXPECT_EQ(supports[0].portraitValue, 4u);
    EXPECT_EQ(supports[0].portraitPage, 2);
    // The two values cross over: valueA lands in secondValue and valueB in value. They differ (1
    // and 3) so that a mix-up shows.
    EXPECT_FLOAT_EQ(supports[0].secondValue, 1.0f);
    EXPECT_FLOAT_EQ(supports[0].value, 3.0f);
    // The row with the unknown orb kind still counts as usable, so kind 0 alone does not disable
    // an entry.
    EXPECT_TRUE(supports[2].usable);
    EXPECT_EQ(supports[2].photoItemId, 0u);
}

}  // namespace
}  // namespace helper_data_test
