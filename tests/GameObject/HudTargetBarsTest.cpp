// The head-up display's target bars over engaged monsters (one entry per
// object in the list in use, the movie bar made on the in-game root and
// written in the target layer, moved and faded every frame, its HP sent only
// when it changed, removed when the monster dies) and its world markers on
// the in-game root.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>
#include <gtest/gtest.h>

#include "Engine/VisMeshBuffer.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CDropObject.h"
#include "GamePlugin/DropDirecting.h"
#include "GameObject/Npc/CNpc.h"
#include "GameObject/Player/CPlayer.h"
#include "MyPlayerFixture.h"
#include "Support/TableRows.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/COptionManager.h"
#include "Network/Records/SocialItemRecords.h"
#include "System/AreaPorts.h"
#include "System/InGamePorts.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

namespace regtest::hud_target_bars_test {
namespace {

using Scaleform::GFx::Value;

// Key of the one monster row the fixture loads; the monsters made by Monster() all refer to it for
// their height.
constexpr std::uint32_t kBarRow = 7100;
// The row's height plus the bar's lift of 15.
constexpr float kBarRise = 100.0f;
// The point the fade distances are measured from. Monster() places its monsters relative to it, so
// a change here moves both together.
const hkvVec3 kPlayerAt(120.0f, 400.0f, 30.0f);

// Builds the UI, a video mode and the in-game movie root around the player fixture, then records
// what the display sends in the movie journal. The tests choose for themselves whether the target
// layer and the bar clips exist, since several of them depend on one being absent.
class HudTargetBars : public MyPlayerTest {
protected:
    void SetUp() override {
        MyPlayerTest::SetUp();
        UIManager::GetInstance().PreInit();
        UIManager::GetInstance().Init();
        TB_MONSTER row{};
        row.key = kBarRow;
        // The row stores 100 - 15 = 85, so that the height plus the bar's lift comes back to
        // kBarRise.
        row.height = static_cast<std::uint16_t>(kBarRise - 15.0f);
        qmtest::LoadTableRows<TB_MONSTER>({row});
        // The texts the bars are built from: 8200 for level and name, the other three for the time
        // left on a timer bar.
        qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(8200, L"Lv.{0} {1}"),
                                             qmtest::UIStringRow(28267, L"{0}h {1}m"),
                                             qmtest::UIStringRow(28268, L"{0}m"), qmtest::UIStringRow(28269, L"{0}s")});
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3(0, -1000, 0));
        // A video of the stage's size: stage points are the screen points.
        m_savedWidth = Vision::Video::GetXRes();
        m_savedHeight = Vision::Video::GetYRes();
        // Read before the engine is noted as started, so that TearDown ends it only when this
        // fixture was the one to start it.
        m_bStartedEngine = !Vision::Video::IsInitialized();
        if (m_bStartedEngine) Vision::NoteEngineStarted("Quillmarch");
        Vision::Video::SetVideoMode(1920, 1080);
        me->SetPosition(kPlayerAt);
        hud = FindInGameDialog<HeadUpDisplay_cl>();
        ASSERT_NE(hud, nullptr);
        // The in-game movie's root, bound as the container's load binds it.
        VScaleformMovieInstance* movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        container = UiMovie::Root(movie);
        ScaleformListener_cl::BindMovieValue(GetInGamePanel(), "InGamePanel", container);
        ASSERT_TRUE(GetInGamePanel()->GetRootValue());
        // Setting up the UI and the movie may already have left entries; the tests count from an
        // empty journal.
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The display belongs to the UI manager, so the borrowed pointer is dropped before the
        // manager shuts down.
        hud = nullptr;
        UIManager::GetInstance().Shutdown();
        VisRenderContext_cl::GetMainRenderContext()->SetCameraPosition(hkvVec3());
        Vision::Video::SetVideoMode(m_savedWidth, m_savedHeight);
        if (m_bStartedEngine) Vision::NoteEngineEnded();
        // The tables are shared between tests. Loading empty lists leaves no monster or string
        // rows behind for the next one.
        qmtest::LoadTableRows<TB_MONSTER>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        MyPlayerTest::TearDown();
    }
    // The target layer of the in-game root, bound as the movie's load does.
    Value BindLayer() {
        // The clip has to exist before OnLoad runs, because that is when the display picks up its
        // layer. Its name is also the start of the path MemberSets looks for.
        layer = UiMovie::AddClip(container, "m_mcMonsterTargetDisplayLayer");
        hud->OnLoad();
        return layer;
    }
    // Stands in for the clip the movie would make for a bar, for example monterTarget_20 for id
    // 20. The layer is its parent, so BindLayer has to come first. A bar without this clip has
    // nothing for its members to be written to.
    Value AddBar(std::uint32_t id) { return UiMovie::AddClip(layer, ("monterTarget_" + std::to_string(id)).c_str()); }
    // A monster whose bar point lies `distance` ahead of the player.
    CMonster* Monster(std::uint32_t id, float distance, int hp = 700) {
        // The bar point lies kBarRise above the monster's feet. With the player at z 30 the feet
        // go to -70 and the bar point to 30 again, so the distance to the player is exactly
        // `distance`, with no part from height.
        const hkvVec3 at(kPlayerAt.x, kPlayerAt.y + distance, kPlayerAt.z - kBarRise);
        auto* m = Add<CMonster>("CMonster", id, at);
        m->InitialObjectInfo(id, kBarRow, "Wolf");
        // Needs the row key given in the line before. Name, level and HP are set afterwards, so
        // the values the tests compare are these and not the row's.
        m->SetupFromMonsterTable();
        m->SetNameW(L"Wolf");
        m->SetLevel(12);
        m->SetMaxHP(1000);
        m->SetHP(hp);
        return m;
    }
    // The root's calls of the function, as journal lines.
    static std::vector<std::string> RootCalls(const std::string& function) {
        std::vector<std::string> out;
        // The leading dot and the opening bracket make the whole name match: a search for
        // ClearMonsterTarget does not count a longer name that merely contains it.
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find("." + function + "(") != std::string::npos) out.push_back(line);
        return out;
    }
    // The values a bar's member was set to, in order.
    static std::vector<Value> MemberSets(std::uint32_t id, const char* member) {
        std::vector<Value> out;
        // The path is searched for as part of a longer one, so an id that begins another id would
        // match both, as 4 does with 40. Ids used together in one test need the same number of
        // digits.
        const std::string path = "m_mcMonsterTargetDisplayLayer/monterTarget_" + std::to_string(id);
        for (const UiMovie::JournalEntry& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::SetMember && e.path.find(path) != std::string::npos &&
                e.function == member)
                out.push_back(e.Arg(0));
        return out;
    }
    // The names of the members set on a bar, in the order they were written and with repeats kept.
    // Comparing the whole list shows both the order and that nothing was written twice.
    static std::vector<std::string> MemberOrder(std::uint32_t id) {
        std::vector<std::string> out;
        const std::string path = "monterTarget_" + std::to_string(id);
        for (const UiMovie::JournalEntry& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::SetMember && e.path.find(path) != std::string::npos)
                out.push_back(e.function);
        return out;
    }

    HeadUpDisplay_cl* hud = nullptr;
    int m_savedWidth = 0, m_savedHeight = 0;
    bool m_bStartedEngine = false;
    Value container;
    Value layer;
};

TEST_F(HudTargetBars, ASecondCreateMakesOneEntryAndOneCallWithTheMembersInOrder) {
    BindLayer();
    AddBar(20);
    Monster(20, 600.0f);
    hud->CreateMonsterTarget(20, 0, 0);
    // The second create finds the entry of the first and stops there. One entry, one root call and
    // one set of members below all rest on this.
    hud->CreateMonsterTarget(20, 0, 0);
    ASSERT_EQ(hud->GetMonsterTargets().size(), 1u);
    const HeadUpDisplay_cl::MonsterTargetEntry& entry = hud->GetMonsterTargets()[0];
    EXPECT_EQ(entry.objectId, 20u);
    // A monster's entry has type 2; a player's has type 1, as the player test shows.
    EXPECT_EQ(entry.objectType, 2);
    EXPECT_EQ(entry.lastHp, 700);
    EXPECT_EQ(RootCalls("NewCreateMonterTarget").size(), 1u);
    // The full list of twelve writes made at creation. The first position goes out as x and y,
    // while the frame updates write PosX and PosY, which is why neither of those appears here.
    EXPECT_EQ(MemberOrder(20), (std::vector<std::string>{"CurHp", "MaxHp", "CharName", "ShowName", "BgType",
                                                         "TargetType", "ShowHelperIcon", "HpType", "ShowHpBar",
                                                         "IsEscort", "x", "y"}));
    ASSERT_EQ(MemberSets(20, "CharName").size(), 1u);
    EXPECT_EQ(MemberSets(20, "CharName")[0].GetStringW(), std::wstring(L"Lv.12 Wolf"));
    EXPECT_EQ(MemberSets(20, "CurHp")[0].GetNumber(), 700.0);
    EXPECT_EQ(MemberSets(20, "MaxHp")[0].GetNumber(), 1000.0);
    // The monster has 700 HP; the black look is sent for one created with none.
    EXPECT_TRUE(RootCalls("SetMonsterTargetBlack").empty());
}

// A player's name-plate refresh passes the monster name and HP-bar options
// ("MonsterName Show" and "MonsterHP Show", 0 shows) through the in-game
// panel to the head-up display: the next monster bar carries them.
TEST_F(HudTargetBars, ANamePlateRefreshPassesTheMonsterBarOptions) {
    BindLayer();
    // The options travel from the player through the ports to the current panel, so both the ports
    // and the panel have to be in place before a name plate is refreshed.
    InstallInGamePorts();
    UIManager::SetCurrentPanel(GetInGamePanel());
    ASSERT_TRUE(IsInGamePanelCurrent());
    auto* other = Add<CPlayer>("CPlayer", 31, hkvVec3(kPlayerAt.x, kPlayerAt.y + 300.0f, kPlayerAt.z));
    CGameOption& game = COptionManager::GetInstance().m_Game;
    // The options live in a singleton that outlasts the test, so the old values are kept and put
    // back at the end.
    const int savedName = game.monsterNameShow, savedHp = game.monsterHPShow;
    // 0 shows and 1 hides. The third case sets the two apart, so swapping the name and HP options
    // on the way would be noticed.
    const struct {
        int nameOption, hpOption;
        bool name, hp;
    } cases[] = {{0, 0, true, true}, {1, 1, false, false}, {0, 1, true, false}};
    std::uint32_t id = 40;
    for (const auto& c : cases) {
        SCOPED_TRACE(id);
        game.monsterNameShow = c.nameOption;
        game.monsterHPShow = c.hpOption;
        // The refresh hands the changed options over. It comes before the create because a bar
        // takes its two flags when it is made.
        other->UpdateNamePlate();
        AddBar(id);
        Monster(id, 600.0f);
        UiMovie::ClearJournal();
        hud->CreateMonsterTarget(id, 0, 0);
        ASSERT_EQ(MemberSets(id, "ShowName").size(), 1u);
        EXPECT_EQ(MemberSets(id, "ShowName")[0].GetBool(), c.name);
        ASSERT_EQ(MemberSets(id, "ShowHpBar").size(), 1u);
        EXPECT_EQ(MemberSets(id, "ShowHpBar")[0].GetBool(), c.hp);
        // A fresh id for the next case: creating a target again for an id already listed would
        // write nothing.
        ++id;
    }
    game.monsterNameShow = savedName;
    game.monsterHPShow = savedHp;
    UIManager::SetCurrentPanel(nullptr);
    RemoveInGamePorts();
}

// Players are tracked in the same list, but neither the creation nor the frames touch the movie.
// The journal is checked whole, so even a stray member write would fail the test.
TEST_F(HudTargetBars, APlayerGetsAnEntryAndNoMovieCall) {
    BindLayer();
    auto* other = Add<CPlayer>("CPlayer", 31, hkvVec3(kPlayerAt.x, kPlayerAt.y + 300.0f, kPlayerAt.z));
    hud->CreateMonsterTarget(31, 0, 0);
    ASSERT_TRUE(hud->HasMonsterTarget(31));
    EXPECT_EQ(hud->GetMonsterTargets()[0].objectType, 1);
    EXPECT_TRUE(UiMovie::JournalLines().empty());
    // Its frames make no bar either.
    hud->UpdateMonsterTargets();
    hud->UpdateMonsterTargets();
    EXPECT_TRUE(UiMovie::JournalLines().empty());
    (void)other;
}

TEST_F(HudTargetBars, AlphaFadesWithDistanceFromThePlayer) {
    BindLayer();
    struct Case {
        std::uint32_t id;
        float distance;
        double alpha;
    };
    // The alpha is 1 - distance / 3000, held at 0 from there on: 1500 gives 0.5, 3000 gives 0, and
    // 4500 stays at 0 where the plain formula would give -0.5.
    const Case cases[] = {{40, 0.0f, 1.0}, {41, 1500.0f, 0.5}, {42, 3000.0f, 0.0}, {43, 4500.0f, 0.0}};
    for (const Case& c : cases) {
        AddBar(c.id);
        Monster(c.id, c.distance);
        hud->CreateMonsterTarget(c.id, 0, 0);
    }
    // Creation has written its own values; after this the journal holds those of one single frame,
    // which is why each bar shows one alpha and one position.
    UiMovie::ClearJournal();
    hud->UpdateMonsterTargets();
    for (const Case& c : cases) {
        const std::vector<Value> alpha = MemberSets(c.id, "alpha");
        ASSERT_EQ(alpha.size(), 1u) << c.distance;
        EXPECT_NEAR(alpha[0].GetNumber(), c.alpha, 1e-6) << c.distance;
        EXPECT_EQ(MemberSets(c.id, "PosX").size(), 1u);
        EXPECT_EQ(MemberSets(c.id, "PosY").size(), 1u);
        // HP unchanged: not sent again.
        EXPECT_TRUE(MemberSets(c.id, "CurHp").empty());
    }
}

TEST_F(HudTargetBars, HpIsSentOnlyWhenItChanged) {
    BindLayer();
    AddBar(50);
    CMonster* wolf = Monster(50, 500.0f);
    hud->CreateMonsterTarget(50, 0, 0);
    UiMovie::ClearJournal();
    hud->UpdateMonsterTargets();
    // The create stored 700 as the last HP sent, so a frame with the same HP has nothing to send.
    EXPECT_TRUE(MemberSets(50, "CurHp").empty());
    wolf->SetHP(640);
    hud->UpdateMonsterTargets();
    ASSERT_EQ(MemberSets(50, "CurHp").size(), 1u);
    EXPECT_EQ(MemberSets(50, "CurHp")[0].GetNumber(), 640.0);
    EXPECT_EQ(hud->GetMonsterTargets()[0].lastHp, 640);
    hud->UpdateMonsterTargets();
    // The journal was not cleared after the change, so the count still being 1 means this last
    // frame added nothing.
    EXPECT_EQ(MemberSets(50, "CurHp").size(), 1u);
}

TEST_F(HudTargetBars, NoHpAtCreationSendsTheBlackLook) {
    BindLayer();
    // No bar clip is added, as none is needed: the black look is a call on the root that names the
    // bar by its id, not a member of the bar.
    Monster(60, 500.0f, 0);
    hud->CreateMonsterTarget(60, 0, 0);
    const std::vector<std::string> black = RootCalls("SetMonsterTargetBlack");
    ASSERT_EQ(black.size(), 1u);
    EXPECT_NE(black[0].find("SetMonsterTargetBlack(60, true)"), std::string::npos) << black[0];
}

TEST_F(HudTargetBars, ADeadMonsterLeavesInTheNextFrame) {
    BindLayer();
    AddBar(70);
    CMonster* wolf = Monster(70, 500.0f);
    hud->CreateMonsterTarget(70, 0, 0);
    UiMovie::ClearJournal();
    // The HP is still 700. The status alone is what makes the next frame drop the bar.
    wolf->SetStatus(CMoverEx::ST_DEAD);
    hud->UpdateMonsterTargets();
    const std::vector<std::string> removed = RootCalls("RemoveMonsterTarget");
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_NE(removed[0].find("RemoveMonsterTarget(70)"), std::string::npos) << removed[0];
    EXPECT_FALSE(hud->HasMonsterTarget(70));
    // The frame that removes a bar does not move it first, so no position is written for a clip
    // that is going away.
    EXPECT_TRUE(MemberSets(70, "PosX").empty());
}

TEST_F(HudTargetBars, TimerTextsByTheTimeLeft) {
    struct Case {
        float seconds;
        const wchar_t* text;
    };
    // The two largest units are shown and the rest is cut off, not rounded: 3725 s is 1 h 2 min 5
    // s and reads "1h 2m", 125 s reads "2m", and 30.5 s reads "30s". Time that has run out is held
    // at 0.
    for (const Case& c : {Case{3725.0f, L"1h 2m"}, Case{125.0f, L"2m"}, Case{30.5f, L"30s"}, Case{-4.0f, L"0s"}})
        EXPECT_EQ(HeadUpDisplay_cl::MonsterTargetTimeText(c.seconds), std::wstring(c.text)) << c.seconds;
    // A timer bar shows the text and no HP.
    BindLayer();
    AddBar(80);
    CMonster* totem = Monster(80, 500.0f);
    hud->CreateTimerTarget(totem, 125.0f);
    // A second create for the same object changes nothing, so the text below is still the "2m" of
    // the first. New times have to go through UpdateTimerTarget.
    hud->CreateTimerTarget(totem, 30.0f);
    EXPECT_EQ(RootCalls("NewCreateMonterTarget").size(), 1u);
    EXPECT_EQ(MemberSets(80, "CharName")[0].GetStringW(), std::wstring(L"2m"));
    EXPECT_EQ(MemberSets(80, "TargetType")[0].GetNumber(), 2.0);
    EXPECT_TRUE(MemberSets(80, "CurHp").empty());
    // A timer entry starts with 100 as its last HP and not with the monster's 700, in keeping with
    // no HP being sent for it.
    EXPECT_EQ(hud->GetMonsterTargets()[0].lastHp, 100);
    hud->UpdateTimerTarget(80, 30.5f);
    EXPECT_EQ(MemberSets(80, "CharName").back().GetStringW(), std::wstring(L"30s"));
}

TEST_F(HudTargetBars, ShowHpTextWithItsCurrentValueDoesNothing) {
    BindLayer();
    AddBar(90);
    Monster(90, 500.0f);
    hud->CreateMonsterTarget(90, 0, 0);
    UiMovie::ClearJournal();
    // Off is the starting state, so this call returns without writing.
    hud->ShowHpText(false);
    EXPECT_TRUE(UiMovie::JournalLines().empty());
    hud->ShowHpText(true);
    // Switching the text on sends both HP values again ahead of the flag, so the bar has current
    // figures by the time it shows them.
    EXPECT_EQ(MemberOrder(90), (std::vector<std::string>{"CurHp", "MaxHp", "ShowHpText"}));
    EXPECT_TRUE(hud->IsShowHpText());
}

TEST_F(HudTargetBars, BossModeSwitchesTheListEveryOperationSees) {
    BindLayer();
    Monster(100, 500.0f);
    Monster(101, 600.0f);
    hud->CreateMonsterTarget(100, 0, 0);
    // The display keeps one list for normal play and one for boss mode, and the switch merely
    // changes which is in use. The normal entry for 100 is kept, as the switch back shows, but
    // cannot be seen in between.
    hud->SetBossMode(true);
    EXPECT_FALSE(hud->HasMonsterTarget(100));
    hud->CreateMonsterTarget(100, 0, 0);  // the boss list does not hold it yet
    hud->CreateMonsterTarget(101, 0, 0);
    EXPECT_EQ(hud->GetMonsterTargets().size(), 2u);
    // This works on the boss list, so the normal list still holds its single entry afterwards.
    hud->RemoveMonsterTarget(101);
    EXPECT_EQ(hud->GetMonsterTargets().size(), 1u);
    hud->SetBossMode(false);
    ASSERT_EQ(hud->GetMonsterTargets().size(), 1u);
    EXPECT_EQ(hud->GetMonsterTargets()[0].objectId, 100u);
    // The clear takes both lists.
    UiMovie::ClearJournal();
    hud->ClearMonsterTarget();
    // Monster 100 is in both lists by now and 101 is gone, so one removal per list makes two,
    // followed by a single clear call for the movie.
    EXPECT_EQ(RootCalls("RemoveMonsterTarget").size(), 2u);
    EXPECT_EQ(RootCalls("ClearMonsterTarget").size(), 1u);
    EXPECT_TRUE(hud->GetMonsterTargets().empty());
    // Looks at the boss list as well, since the check before saw the normal one only.
    hud->SetBossMode(true);
    EXPECT_TRUE(hud->GetMonsterTargets().empty());
}

TEST_F(HudTargetBars, ABarMadeWithoutTheLayerIsMadeOnceTheLayerIsThere) {
    Monster(110, 500.0f);
    hud->CreateMonsterTarget(110, 0, 0);
    // The root is there, so its call goes out at once even though the layer is missing. What has
    // to wait is writing the members.
    EXPECT_EQ(RootCalls("NewCreateMonterTarget").size(), 1u);
    // A frame without the layer leaves the bar pending; it must neither write nor give up.
    hud->UpdateMonsterTargets();
    BindLayer();
    AddBar(110);
    hud->UpdateMonsterTargets();
    hud->UpdateMonsterTargets();
    EXPECT_EQ(RootCalls("NewCreateMonterTarget").size(), 1u) << "the root's call is not repeated";
    EXPECT_EQ(MemberSets(110, "CharName").size(), 1u) << "the members are written once";
    // Two frames ran once the layer was there. The first wrote the members and the position, the
    // second the position alone.
    EXPECT_EQ(MemberSets(110, "PosX").size(), 2u);
}

TEST_F(HudTargetBars, WithoutTheInGameRootNothingIsSentButTheEntryStays) {
    Monster(120, 500.0f);
    // Takes away the root that SetUp bound, leaving the panel and the display themselves in place.
    GetInGamePanel()->RemoveMovieValue("InGamePanel");
    ASSERT_FALSE(GetInGamePanel()->GetRootValue());
    hud->CreateMonsterTarget(120, 0, 0);
    EXPECT_TRUE(hud->HasMonsterTarget(120));
    EXPECT_TRUE(RootCalls("NewCreateMonterTarget").empty());
}

// ---- World markers --------------------------------------------------------------

class HudMarkers : public HudTargetBars {
protected:
    // Arguments of the root's calls of a function, oldest first.
    static std::vector<std::vector<Value>> Args(const char* function) {
        // Unlike RootCalls this compares the exact function name and returns the arguments as
        // values, so that numbers and wide texts can be checked without parsing journal lines.
        std::vector<std::vector<Value>> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Journal())
            if (e.kind == UiMovie::EntryKind::Invoke && e.function == function) out.push_back(e.args);
        return out;
    }
    // A social item placed from item 3001 with the time left.
    CSocialItemObject* SocialItem(std::uint32_t id, std::int64_t remainingMs) {
        // The rows form a chain that has to agree: the record names social item 5 and item 3001,
        // and the item row names script 3001, which holds the icon. Changing one key means
        // changing the others with it.
        TB_SOCIAL_ITEM row{};
        row.key = 5, row.footprint = 80, row.resourceName = L"Bench", row.modelName = L"Props/Bench.model";
        LoadRows<TB_SOCIAL_ITEM>("tb_Social_Item", {row});
        TB_ITEM item{};
        item.key = 3001, item.attachKind = 2, item.scriptId = 3001;
        qmtest::LoadTableRows<TB_ITEM>({item});
        TB_ITEM_SCRIPT script{};
        script.key = 3001, script.iconName = L"Icon/Item/Bench";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
        STSocialItemInInfo record;
        record.info.objectId = id, record.info.socialItemId = 5, record.info.itemId = 3001;
        record.info.ownerId = kMe;
        // The time left travels in the record's general 64-bit value, in milliseconds.
        record.info.socialValue64 = static_cast<std::uint64_t>(remainingMs);
        record.y = 300.0f;
        CSocialItemObject* object = m_registry->CreateSocialItemObject(record);
        // The creation may give null; the caller checks for that, so the info is set only on a
        // real object.
        if (object) object->SetInfo(record.info);
        return object;
    }
    void TearDown() override {
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        HudTargetBars::TearDown();
    }
};

// Gold that is picked up by itself shows its amount once, at the drop's
// point on the stage; an item picked up by itself shows none.
TEST_F(HudMarkers, AutoPickedGoldShowsItsAmountWhereItLies) {
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(3113, L"Coins")});
    // Makes a drop and takes it through its pickup by the same steps for both items, so that the
    // item id is the one difference between a coin text and none.
    const auto pickUp = [](std::uint32_t itemId) {
        auto* drop = static_cast<CDropObject*>(VisGame_cl::CreateEntity("CDropObject", hkvVec3(0, 0, 0)));
        drop->SetID(itemId);
        drop->SetItemRow(nullptr);
        auto* mesh = new VDirectingOfDropMeshComponent();
        mesh->SetTimes(0.4f, 0.6f);
        drop->AddComponent(mesh);
        drop->SetLandingPosition(hkvVec3(0, 0, 0));
        drop->SetAmount(120);
        // The amount and the automatic flag have to be set before the pickup below, which is the
        // step that shows the coins.
        drop->SetAutoPickup(true);
        drop->SetPickupPending();
        drop->SetPickup();
        return drop;
    };
    UiMovie::ClearJournal();
    CDropObject* gold = pickUp(CDropObject::kItemGold);
    const auto coins = Args("SetDropCoin");
    ASSERT_EQ(coins.size(), 1u);
    ASSERT_EQ(coins[0].size(), 4u);
    EXPECT_EQ(coins[0][0].GetStringW(), std::wstring(L"+120"));
    EXPECT_EQ(coins[0][1].GetStringW(), std::wstring(L"Coins"));
    float x = 0.0f, y = 0.0f, depth = 0.0f;
    // Projects the drop's own position again for the expected point. The two can be compared
    // directly because the video has the stage's size and screen and stage points coincide.
    ASSERT_TRUE(VisRenderContext_cl::GetMainRenderContext()->Project2D(gold->GetPosition(), x, y, depth));
    EXPECT_DOUBLE_EQ(coins[0][2].GetNumber(), static_cast<double>(x));
    EXPECT_DOUBLE_EQ(coins[0][3].GetNumber(), static_cast<double>(y));
    UiMovie::ClearJournal();
    CDropObject* sword = pickUp(100200);
    EXPECT_TRUE(Args("SetDropCoin").empty());
    // These drops were created straight through the engine and not through the fixture, so the
    // test removes them itself.
    VisGame_cl::RemoveEntity(gold);
    VisGame_cl::RemoveEntity(sword);
}

// A scene change drops every target and cultivation marker of the head-up
// display, and the room's flowerpots show theirs again at their next update.
TEST_F(HudMarkers, ASceneChangeDropsTheCultivationMarkersAndTheFlowerpotsShowThemAgain) {
    // This is the fixture's own list of calls, separate from the movie journal that Args reads.
    // The flowerpot reset is recorded here, the two removals there.
    m_journal.clear();
    m_world.panel = true;
    me->SceneChanged();
    EXPECT_EQ(Args("RemoveAllDropTarget").size(), 1u);
    EXPECT_EQ(Args("RemoveAllCultivationTarget").size(), 1u);
    EXPECT_EQ(std::count(m_journal.begin(), m_journal.end(), "ResetFlowerpotMarkers"), 1);
}

// An NPC whose quest mark is hidden takes its marker off the screen: the
// head-up display's removal with the NPC's id; shown again, nothing is
// removed.
TEST_F(HudMarkers, HidingAnNpcRemovesTheMarkerOfItsId) {
    // The game's own head-up display port, as in play.
    InGameHudPort port;
    // The port is a local variable and the setter keeps hold of it, so it has to be unset again
    // before the test returns.
    SetHudPort(&port);
    CNpc* npc = Add<CNpc>("CNpc", 14680065, hkvVec3(0, 100, 0));
    ASSERT_NE(npc, nullptr);
    UiMovie::ClearJournal();
    npc->SetShown(false);
    const auto removed = Args("RemoveDropTarget");
    ASSERT_EQ(removed.size(), 1u);
    // The id reaches the movie as decimal text and not as a number, the same form as the serials
    // of dropped items.
    EXPECT_EQ(removed[0][0].GetStringW(), std::wstring(L"14680065"));
    UiMovie::ClearJournal();
    npc->SetShown(true);
    EXPECT_TRUE(Args("RemoveDropTarget").empty());
    SetHudPort(nullptr);
}

TEST_F(HudMarkers, ASerialAbove32BitsIsSentAsItsFullDecimalText) {
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(581, L"Pick up")});
    // This is 2^32 + 1. Cut to 32 bits it would come out as "1", so a narrowing anywhere on the
    // way shows in the text.
    const std::int64_t serial = 4294967297LL;
    hud->SetDropTarget(1, 960.0f, 540.0f, serial);
    hud->SetDropTargetPosition(serial, 970.0f, 545.0f);
    hud->RemoveDropTarget(serial);
    const auto set = Args("SetDropTarget"), moved = Args("SetDropTargetPosition"), removed = Args("RemoveDropTarget");
    ASSERT_EQ(set.size(), 1u);
    ASSERT_EQ(set[0].size(), 5u);
    EXPECT_EQ(set[0][1].GetStringW(), std::wstring(L"Pick up"));
    EXPECT_EQ(set[0][4].GetStringW(), std::wstring(L"4294967297"));
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0][0].GetStringW(), std::wstring(L"4294967297"));
    ASSERT_EQ(removed.size(), 1u);
    EXPECT_EQ(removed[0][0].GetStringW(), std::wstring(L"4294967297"));
    EXPECT_EQ(HeadUpDisplay_cl::DropTargetSerialText(-5), std::wstring(L"-5"));
    // The removal also drops the display's own record of the marker, not just the one in the
    // movie.
    EXPECT_TRUE(hud->GetDropTargets().empty());
}

// The marker moves every frame: each move carries its own serial and stage
// point, a shorter serial after a longer one included.
TEST_F(HudMarkers, EveryMoveCarriesItsOwnSerialAndPoint) {
    struct Move {
        std::int64_t serial;
        const wchar_t* text;
    };
    // The order matters: "7" follows a text of nineteen digits, so leftovers of the longer one
    // would show. The smallest value is written as a subtraction because its digits alone do not
    // fit the signed type.
    const Move moves[] = {
        {9223372036854775807LL, L"9223372036854775807"},
        {7, L"7"},
        {-9223372036854775807LL - 1, L"-9223372036854775808"},
        {0, L"0"},
        {4294967297LL, L"4294967297"},
    };
    float x = 100.0f;
    for (const Move& move : moves) {
        // No marker was set for these serials, and the move is sent all the same.
        hud->SetDropTargetPosition(move.serial, x, 200.0f);
        x += 100.0f;
    }
    const auto moved = Args("SetDropTargetPosition");
    ASSERT_EQ(moved.size(), std::size(moves));
    for (std::size_t i = 0; i < moved.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(moved[i].size(), 3u);
        EXPECT_EQ(moved[i][0].GetStringW(), std::wstring(moves[i].text));
        EXPECT_TRUE(moved[i][1].IsNumber());
        // The screen points rise by 100 from one move to the next, so a point carried over from
        // the move before would fail here.
        if (i > 0) EXPECT_GT(moved[i][1].GetNumber(), moved[i - 1][1].GetNumber());
        EXPECT_EQ(HeadUpDisplay_cl::DropTargetSerialText(moves[i].serial), std::wstring(moves[i].text));
    }
}

// While the video's width or height is 0 no screen point has a place on the
// stage: no marker, move, coin, gain figure, buff text or cultivation marker
// reaches the movie, the marker keeps its state, and the first move with a
// known size sends the whole marker at its new point.
TEST_F(HudMarkers, WithoutAVideoSizeNothingIsPlacedAndTheFirstKnownFrameSendsTheMarker) {
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(581, L"Pick up"), qmtest::UIStringRow(3113, L"Gold")});
    const char* const placed[] = {"SetDropTarget", "SetDropTargetPosition", "SetDropItemInfo",
                                  "SetDropCoin",   "SetBuffGetInfo",        "SetCultivationTarget"};
    struct Size {
        int width, height;
    };
    std::int64_t serial = 40;
    // Either side being 0 is enough to leave the stage scale undefined, so each is tried alone and
    // then both together.
    for (const Size size : {Size{0, 1080}, Size{1920, 0}, Size{0, 0}}) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        // A new serial per round keeps the state of one size from carrying over into the next.
        ++serial;
        Vision::Video::SetVideoMode(size.width, size.height);
        UiMovie::ClearJournal();
        hud->SetDropTarget(1, 960.0f, 540.0f, serial);
        hud->SetDropTargetPosition(serial, 970.0f, 545.0f);
        hud->SetDropItemInfo("Icon/Item/Goods/Goods_Gold.png", L"Gold", 960.0f, 540.0f, 100, 1, true);
        hud->SetDropCoin(250, 960.0f, 540.0f);
        hud->SetBuffGetInfo(L"Haste", 960.0f, 540.0f, 0xFFFFFF);
        hud->SetCultivationTarget(3, 960.0f, 540.0f, 2, true, false);
        for (const char* function : placed) EXPECT_TRUE(Args(function).empty()) << function;
        // The marker is kept with its last point.
        const auto kept = hud->GetDropTargets().find(serial);
        ASSERT_NE(kept, hud->GetDropTargets().end());
        EXPECT_EQ(kept->second.kind, 1);
        // The set gave 960 and the move 970. The kept point is the later one, so moves are
        // recorded even while nothing can be sent.
        EXPECT_EQ(kept->second.x, 970.0f);
        EXPECT_EQ(kept->second.y, 545.0f);

        // The first frame with a size: the marker itself, at the stage
        // point of its new place; the frames after it only move it.
        Vision::Video::SetVideoMode(1920, 1080);
        UiMovie::ClearJournal();
        hud->SetDropTargetPosition(serial, 980.0f, 550.0f);
        const auto set = Args("SetDropTarget");
        ASSERT_EQ(set.size(), 1u);
        ASSERT_EQ(set[0].size(), 5u);
        EXPECT_EQ(set[0][1].GetStringW(), std::wstring(L"Pick up"));
        // The stage point equals the screen point at 1920 by 1080, so 980 arrives unchanged. It is
        // the point of this move and not the remembered 970.
        EXPECT_EQ(set[0][2].GetNumber(), 980.0);
        EXPECT_EQ(set[0][3].GetNumber(), 550.0);
        EXPECT_EQ(set[0][4].GetStringW(), HeadUpDisplay_cl::DropTargetSerialText(serial));
        // The full marker already carries the new point, so a separate move in the same call would
        // be redundant.
        EXPECT_TRUE(Args("SetDropTargetPosition").empty());
        UiMovie::ClearJournal();
        hud->SetDropTargetPosition(serial, 990.0f, 555.0f);
        EXPECT_TRUE(Args("SetDropTarget").empty());
        const auto moved = Args("SetDropTargetPosition");
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(moved[0][1].GetNumber(), 990.0);
        hud->RemoveDropTarget(serial);
    }
    // With a size, each of them is placed at once.
    UiMovie::ClearJournal();
    hud->SetDropTarget(1, 960.0f, 540.0f, 12);
    hud->SetDropTargetPosition(12, 970.0f, 545.0f);
    hud->SetDropItemInfo("Icon/Item/Goods/Goods_Gold.png", L"Gold", 960.0f, 540.0f, 100, 1, true);
    hud->SetDropCoin(250, 960.0f, 540.0f);
    hud->SetBuffGetInfo(L"Haste", 960.0f, 540.0f, 0xFFFFFF);
    hud->SetCultivationTarget(3, 960.0f, 540.0f, 2, true, false);
    // The same six calls as in the loop, with a size from the start: the set sends the marker, so
    // the move after it goes out as a plain move and both counts are 1.
    for (const char* function : placed) EXPECT_EQ(Args(function).size(), 1u) << function;
}

TEST_F(HudMarkers, ASocialItemShowsItsTimeLeftInHoursAndMinutes) {
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(20401, L"soon"), qmtest::UIStringRow(29061, L"Use")});
    struct Case {
        std::uint32_t id;
        std::int64_t ms;
        const wchar_t* shown;
    };
    // 3900000 ms are 3900 s or 65 minutes, shown as "01:05". 59000 ms are less than a minute and
    // would read "00:00", so the text of row 20401 takes its place.
    for (const Case& c : {Case{900, 3900000, L"01:05"}, Case{901, 59000, L"soon"}}) {
        ASSERT_NE(SocialItem(c.id, c.ms), nullptr);
        UiMovie::ClearJournal();
        // For kind 3 the serial is the object's id; the display looks the object up by it to find
        // the icon and the time.
        hud->SetDropTarget(3, 900.0f, 500.0f, c.id);
        const auto set = Args("SetDropTarget");
        ASSERT_EQ(set.size(), 1u);
        // Kind 3 sends eleven arguments where kind 1 sends five; the icon at 5 and the time at 7
        // lie in the added part.
        ASSERT_EQ(set[0].size(), 11u);
        EXPECT_EQ(set[0][1].GetStringW(), std::wstring(L"Use"));
        // The script row holds the icon without an ending, and ".png" is added when it is sent.
        EXPECT_EQ(set[0][5].GetString(), std::string("Icon/Item/Bench.png"));
        EXPECT_EQ(set[0][7].GetStringW(), std::wstring(c.shown)) << c.ms;
    }
    // A social item that is not there sends nothing.
    UiMovie::ClearJournal();
    hud->SetDropTarget(3, 900.0f, 500.0f, 999);
    EXPECT_TRUE(Args("SetDropTarget").empty());
}

TEST_F(HudMarkers, CoinsRewardsAndTheMissingRoot) {
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(3113, L"Gold"), qmtest::UIStringRow(726, L"{0} gold")});
    hud->SetDropCoin(250, 960.0f, 540.0f);
    const auto coin = Args("SetDropCoin");
    ASSERT_EQ(coin.size(), 1u);
    EXPECT_EQ(coin[0][0].GetStringW(), std::wstring(L"+250"));
    EXPECT_EQ(coin[0][1].GetStringW(), std::wstring(L"Gold"));
    // A title reward whose row is missing sends nothing; gold does.
    CMonster* wolf = Monster(130, 500.0f);
    // Kind 6 is a title and 77 its key. No such row is loaded, so there is no text to show and the
    // call ends without reaching the movie.
    hud->ShowRewardInfo(wolf, 6, 77);
    EXPECT_TRUE(Args("SetDropItemInfo").empty());
    // Kind 0 is gold and the number is the amount itself, put into the text of row 726.
    hud->ShowRewardInfo(wolf, 0, 1200);
    const auto gold = Args("SetDropItemInfo");
    ASSERT_EQ(gold.size(), 1u);
    EXPECT_EQ(gold[0][0].GetString(), std::string("Icon/Item/Goods/Goods_Gold.png"));
    EXPECT_EQ(gold[0][1].GetStringW(), std::wstring(L"1200 gold"));
    EXPECT_EQ(gold[0][4].GetNumber(), 100.0);
    // Without the in-game root nothing reaches the movie.
    GetInGamePanel()->RemoveMovieValue("InGamePanel");
    UiMovie::ClearJournal();
    hud->SetDropTarget(1, 960.0f, 540.0f, 12);
    hud->SetDropCoin(5, 960.0f, 540.0f);
    hud->RemoveAllDropTarget();
    hud->SetCultivationTarget(3, 1.0f, 2.0f, 4, true, false);
    hud->ShowRewardInfo(wolf, 0, 1);
    EXPECT_TRUE(UiMovie::JournalLines({UiMovie::EntryKind::Invoke}).empty());
    // A long run's gains and floating texts: only the latest are kept.
    for (std::uint32_t i = 0; i < 3 * HeadUpDisplay_cl::kKeptShownRecords; ++i) {
        hud->ShowRewardInfo(wolf, 0, i);
        hud->SetBuffGetInfo(std::to_wstring(i), 1.0f, 2.0f, 0);
    }
    const std::uint32_t last = 3 * HeadUpDisplay_cl::kKeptShownRecords - 1;
    // The size stays at the limit and the last record is the newest, so it is the oldest ones that
    // are dropped. The running number i doubles as amount and text to tell the records apart.
    ASSERT_EQ(hud->GetShownRewardGains().size(), HeadUpDisplay_cl::kKeptShownRecords);
    EXPECT_EQ(hud->GetShownRewardGains().back().second, last);
    ASSERT_EQ(hud->GetBuffGetInfos().size(), HeadUpDisplay_cl::kKeptShownRecords);
    EXPECT_EQ(hud->GetBuffGetInfos().back().text, std::to_wstring(last));
}

}  // namespace
}  // namespace regtest::hud_target_bars_test
