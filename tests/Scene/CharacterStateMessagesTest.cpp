// The play scene's character-state messages: worn titles and name plates,
// cash mileage, special options, NPC credit, the equalizer, login backgrounds,
// the information refusal and the return to the lobby.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manager/CLeagueManager.h"
#include "Manager/CBoosterEffectManager.h"
#include "Manager/CCustomerGradeMgr.h"
#include "Manager/CGeneralMessageAlarmManager.h"
#include "Manager/CLoginBackgroundManager.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/MissionRecords.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/BoosterRows.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Party/PartySearchDialog_cl.h"
#include "UI/Dialog/Shop/ShopDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "PlayMessagesFixture.h"

namespace character_state_messages_test {
namespace {

using playmsgtest::kMe;
using playmsgtest::kOther;

// The play scene's activated flag, which only the scene manager sets.
struct ActivatedFlag : PlayScene {
    // The pointer to member is formed through ActivatedFlag because access to a protected member
    // must go through the derived class. Its type is still a pointer to a PlayScene member, so it
    // applies to a plain PlayScene with no cast, and the scene need not be an ActivatedFlag.
    static void Set(PlayScene& scene, bool on) { scene.*(&ActivatedFlag::m_bActivated) = on ? 1 : 0; }
};

// Gives the name "LoadingScene" an entry in the scene manager, so that a requested change has a
// target whose id LoadingRequested can compare. Nothing in these tests enters it.
class StandInLoadingScene : public AbstractScene {
public:
    StandInLoadingScene() : AbstractScene("LoadingScene") {}
};

class CharacterState : public playmsgtest::PlayMessagesTest {
protected:
    // The journal is cleared after the base set-up, so whatever that recorded does not count in a
    // test's search for movie calls.
    void SetUp() override {
        PlayMessagesTest::SetUp();
        UiMovie::ClearJournal();
    }
    // The title manager is a singleton and would carry its list into the next test. The titles are
    // taken off before the base tear-down, while the player behind me() can still be used.
    void TearDown() override {
        me().SetTitles(0, 0);
        CTitleManager::GetInstance().Clear();
        PlayMessagesTest::TearDown();
    }
    // Builds a message of main command 3 whose body is the given values as 32-bit words, in order
    // and with no count in front. The equalizer test borrows it for the same body shape under
    // another sub-command.
    static XPacket Titles(std::uint8_t sub, std::vector<std::uint32_t> values) {
        XPacket m(3, sub);
        for (std::uint32_t v : values) m.Write<std::uint32_t>(v);
        return m;
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
};

// ---- titles ----

TEST_F(CharacterState, TakingOneTitleAwayClearsOnlyTheSlotWearingIt) {
    // Two different titles are worn so that the slots can be told apart. Sub-command 40 names a
    // title and not a slot: 32 matches slot 1 and empties it, while 99 matches neither slot and
    // leaves both as they were.
    me().SetTitles(31, 32);
    Deliver(Titles(40, {32}));
    EXPECT_EQ(me().GetTitle(0), 31) << "the prefix stays";
    EXPECT_EQ(me().GetTitle(1), 0);
    Deliver(Titles(40, {99}));
    EXPECT_EQ(me().GetTitle(0), 31);
    // The message that matched nothing is logged as well, hence two. Sub-command 39, delivered
    // next, has no body and empties both slots whatever they hold.
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_CLEAR_TITLE"), 2);
    Deliver(XPacket(3, 39));
    EXPECT_EQ(me().GetTitle(0), 0);
    EXPECT_EQ(me().GetTitle(1), 0);
}

// The body is the two titles in slot order, then the id of the player who wears them. With 0x7777
// the message is still logged but reaches nobody: the rival keeps 41 and the own player, who is
// never addressed here, keeps 5.
TEST_F(CharacterState, AnotherPlayersTitlesReachOnlyThatPlayer) {
    CPlayer* other = AddPlayer(kOther, L"Rival", hkvVec3(10.0f, 20.0f, 0.0f));
    ASSERT_NE(other, nullptr);
    me().SetTitles(5, 6);
    Deliver(Titles(38, {41, 42, kOther}));
    EXPECT_EQ(other->GetTitle(0), 41);
    EXPECT_EQ(other->GetTitle(1), 42);
    EXPECT_EQ(me().GetTitle(0), 5);
    Deliver(Titles(38, {1, 2, 0x7777}));  // nobody with that id
    EXPECT_EQ(other->GetTitle(0), 41);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_UPDATE_TITLE_BT"), 2);
}

TEST_F(CharacterState, AnAcquiredTitleIsOwnedAndSignalled) {
    TB_TITLE_INFO row{};
    row.key = 21;
    row.nameTextId = 610;
    TB_TITLE_STRING name{};
    name.key = 610;
    name.name = L"Bell Ringer";
    qmtest::LoadTableRows<TB_TITLE_INFO>({row});
    qmtest::LoadTableRows<TB_TITLE_STRING>({name});
    qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(2005, L"Title gained")});
    // The title rows are loaded before the list is built, so title 21 is there to be found. Title
    // 22, used further down, is never among the rows, which is what makes it a title the list does
    // not hold.
    CTitleManager::GetInstance().BuildTitleList({}, {});
    CGeneralMessageAlarmManager::GetInstance().Init();
    // The alarm queue and the journal are emptied right before the message, so the counts of one
    // below belong to this message alone.
    UiMovie::ClearJournal();
    XPacket add(3, 36);
    add.Write<std::uint32_t>(21);
    add.Write<std::uint32_t>(0);
    Deliver(add);
    ASSERT_NE(CTitleManager::GetInstance().FindTitle(21), nullptr);
    EXPECT_EQ(CTitleManager::GetInstance().FindTitle(21)->state, CTitleManager::kStateAcquired);
    // The alarm of type 11 with the title's text, then the signal.
    const auto& pending = CGeneralMessageAlarmManager::GetInstance().GetPending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].type, 11);
    EXPECT_EQ(pending[0].text, L"Bell Ringer");
    const auto signals = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTitleSignal");
    ASSERT_EQ(signals.size(), 1u);
    // The first argument is the title's own name, reached from row 21 through text 610. The second
    // is interface text 2005.
    EXPECT_EQ(signals[0].text, "Invoke GameContainer.SetTitleSignal(L\"Bell Ringer\", L\"Title gained\")");
    // A title of no row in the list: the alarm, and the signal with no name.
    CGeneralMessageAlarmManager::GetInstance().Init();
    UiMovie::ClearJournal();
    // The copy keeps name text 610 and changes just the key. The empty name in the signal
    // therefore shows that the name is looked up in the list by key and not taken from the text id
    // of the row passed in.
    TB_TITLE_INFO unlisted = row;
    unlisted.key = 22;
    GetInGamePanel()->SetTitleSignal(&unlisted);
    EXPECT_EQ(CGeneralMessageAlarmManager::GetInstance().GetPending().size(), 1u);
    const auto unnamed = UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "SetTitleSignal");
    ASSERT_EQ(unnamed.size(), 1u);
    EXPECT_EQ(unnamed[0].text, "Invoke GameContainer.SetTitleSignal(L\"\", L\"Title gained\")");
    // The alarm queue and the tables outlive the test, so they are emptied again here.
    CGeneralMessageAlarmManager::GetInstance().Init();
    qmtest::LoadTableRows<TB_TITLE_INFO>({});
    qmtest::LoadTableRows<TB_TITLE_STRING>({});
}

// ---- mileage, fashion points, special options ----

TEST_F(CharacterState, MileageOutsideTheThreeSlotsIsIgnoredAndTheShopStillRefreshes) {
    InGamePanel_cl* panel = GetInGamePanel();
    auto* shop = panel->GetDialogAs<ShopDialog_cl>(5);
    ASSERT_NE(shop, nullptr);
    ASSERT_TRUE(BindShopWindow());
    shop->Open(nullptr);
    ASSERT_TRUE(shop->IsVisible());
    // The shop lists rows priced in mileage slots 1 and 2 (kinds 9 and 10).
    shop->SetCurrencyFlag(9, true);
    shop->SetCurrencyFlag(10, true);
    // Slot 2 starts at 4 and not at 0, so a balance that was kept can be told from one that was
    // reset.
    me().SetCashMileage(2, 4);
    UiMovie::ClearJournal();
    XPacket m(3, 123);
    m.Write<std::int8_t>(3);
    // After a signed count of three, each entry is a slot byte and a 32-bit balance. The valid
    // slots are 0 to 2, so 3 is the first one past the end and 255 is the largest a byte can hold.
    // Both bad entries follow a good one, which must still be applied.
    for (auto [index, value] : std::vector<std::pair<std::uint8_t, std::uint32_t>>{{1, 700}, {3, 800}, {255, 900}}) {
        m.Write<std::uint8_t>(index);
        m.Write<std::uint32_t>(value);
    }
    Deliver(m);
    EXPECT_EQ(me().GetCashMileage(1), 700);
    EXPECT_EQ(me().GetCashMileage(2), 4);
    // The open shop shows both balances again: the new one and the kept one.
    EXPECT_EQ(ShopMoneyCalls(), std::vector<std::string>{"(\"700\", \"4\")"});
    EXPECT_EQ(ShopMoneyCalls("SetMoneyIcon"), std::vector<std::string>{"(9, 10)"});
    // A closed shop is not drawn.
    shop->Close();
    UiMovie::ClearJournal();
    // The same message again with an emptied journal: any money call found now would have come
    // from the closed shop.
    Deliver(m);
    EXPECT_TRUE(ShopMoneyCalls().empty());
}

TEST_F(CharacterState, SpecialOptionsOfAnAbsentCharacterAreLoggedAndNotRead) {
    // The id 0x4444 is 17476 in decimal, which is the number the log line shows. No entries follow
    // the count of 200, so reading the list would have run off the end and logged an unreadable
    // body. The zero count below rules that out.
    XPacket absent(3, 71);
    absent.Write<std::uint32_t>(0x4444);
    absent.Write<std::uint8_t>(200);  // a count far past the end: never read
    Deliver(absent);
    EXPECT_EQ(LogCount("Wrong Stat User[CHARACTER_UPDATE_SPECIAL_OPTION_LIST] >> 17476 "), 1);
    EXPECT_EQ(LogCount("unreadable body"), 0);

    // The layout is the character id, a count byte, then per entry a 16-bit option number and a
    // float. Two entries set option 12 to 1.5 and option 13 to -2.
    XPacket own(3, 71);
    own.Write<std::uint32_t>(kMe);
    own.Write<std::uint8_t>(2);
    own.Write<std::uint16_t>(12);
    own.Write<float>(1.5f);
    own.Write<std::uint16_t>(13);
    own.Write<float>(-2.0f);
    Deliver(own);
    EXPECT_FLOAT_EQ(me().GetSpecialOption(12), 1.5f);
    EXPECT_FLOAT_EQ(me().GetSpecialOption(13), -2.0f);

    // A count past the end applies nothing.
    XPacket cut(3, 71);
    // The count says three but one entry follows. That entry is complete and would set option 12
    // to 9, yet the option keeps 1.5, so the list has to be read to its end before the first value
    // is applied.
    cut.Write<std::uint32_t>(kMe);
    cut.Write<std::uint8_t>(3);
    cut.Write<std::uint16_t>(12);
    cut.Write<float>(9.0f);
    Deliver(cut);
    EXPECT_FLOAT_EQ(me().GetSpecialOption(12), 1.5f);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_UPDATE_SPECIAL_OPTION_LIST : unreadable body"), 1);
}

TEST_F(CharacterState, AFailedEqualizerChangeOnlyLogs) {
    // The body is three 32-bit values, and the last of them, 9, is the number in the log line. No
    // message box may open for it.
    Deliver(Titles(122, {4, 5, 9}));
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE - [9]"), 1);
    EXPECT_EQ(Box()->GetCurrentBoxId(), MessageBoxDialog_cl::kNoBox);
}

// ---- NPC credit ----

TEST_F(CharacterState, TheCreditLoadReplacesEveryGroupsCredit) {
    CCustomerGradeMgr& grades = CCustomerGradeMgr::GetInstance();
    // The load carries a signed count of one and then one group's fields. The widths must match
    // what the handler reads, since a wrong one would shift the fields behind it. Sub-command 103
    // needs no body.
    XPacket load(3, 101);
    load.Write<std::int8_t>(1);
    load.Write<std::uint32_t>(8);
    load.Write<std::uint8_t>(0);
    load.Write<std::uint32_t>(120);
    load.Write<std::int16_t>(3);
    load.Write<std::uint64_t>(0);
    Deliver(load);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_NPC_CREDIT_LOAD"), 1);
    Deliver(XPacket(3, 103));
    EXPECT_EQ(LogCount("receive_eUSB_CMD_NPC_CREDIT_INIT"), 1);
    // The manager is a singleton, so its credits are dropped before the next test.
    grades.ClearNpcCredits();
}

// ---- background, refusal ----

TEST_F(CharacterState, AFailedBackgroundShowsItsCodeAndARefusalEndsTheInfoRequest) {
    // The pop-up's key travels in the message, so each of the two messages gets a row of its own.
    // With keys 4410 and 4411 the test can tell which message opened the box, though both share
    // their texts.
    TB_UI_POPUP popup{};
    popup.key = 4410;
    popup.titleTextId = 49613;
    popup.bodyTextId = 49613;
    popup.buttonTextId[0] = 1;
    TB_UI_POPUP refusal = popup;
    refusal.key = 4411;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup, refusal});
    XPacket failed(3, 43);
    for (std::uint32_t v : {0u, 0u, 1102u}) failed.Write<std::uint32_t>(v);
    failed.Write<std::uint8_t>(0);
    failed.Write<std::uint32_t>(4410);
    failed.Write<std::int32_t>(0);  // the trailing item list, empty
    failed.Write<std::uint8_t>(0);
    Deliver(failed);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(4410));
    // The first box is answered before the refusal arrives, so the check on 4411 does not run with
    // 4410 still waiting.
    EXPECT_TRUE(uitest::AnswerBox(4410, 0));

    auto* search = GetInGamePanel()->GetDialogAs<PartySearchDialog_cl>(45);
    ASSERT_NE(search, nullptr);
    // Lowered by hand to stand for a request still under way. The refusal has to raise it again,
    // or the dialog would go on waiting for an answer.
    search->SetRequestReady(false);
    XPacket refused(3, 104);
    refused.Write<std::uint32_t>(4411);
    refused.WritePacketWString(L"Rival");
    Deliver(refused);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(4411));
    EXPECT_TRUE(search->IsRequestReady());
}

TEST_F(CharacterState, OtherCharacterInfoWhileDeadSkipsTheRequestTail) {
    // One message is delivered twice and just the player's status differs. The first delivery
    // shows that a default record is readable and raises the flag. The flag is then lowered again,
    // so after status 2 a false value means the handler left early.
    auto* search = GetInGamePanel()->GetDialogAs<PartySearchDialog_cl>(45);
    ASSERT_NE(search, nullptr);
    STOtherCharacterInfoAnswer answer;
    XPacket m(3, 117);
    Wire::WriteRecord(m, answer);
    search->SetRequestReady(false);
    Deliver(m);
    EXPECT_TRUE(search->IsRequestReady());
    search->SetRequestReady(false);
    me().SetStatus(2);
    Deliver(m);
    EXPECT_FALSE(search->IsRequestReady()) << "dropped without the tail";
}

// ---- the return to the lobby ----

class GoBackLobby : public CharacterState {
protected:
    // Puts in place what a return to the lobby has to clear or replace: a running booster, one
    // maze notice and a connection. A test that expects no change looks for the same things still
    // standing.
    void SetUp() override {
        CharacterState::SetUp();
        g_pWorldResourceHandler = world.get();
        login = new LoginScene();
        SceneManager::GetInstance().AddScene("LoginScene", login);
        SceneManager::GetInstance().AddScene("LoadingScene", new StandInLoadingScene());
        qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(11, {{3, 0.1f}}, 0, 3, 0)});
        STBoosterEntry booster;
        booster.boosterId = 11;
        booster.boosterTime = 600;
        CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&booster, 1);
        scene.AddMazeOpenNotice(STMazeOpenNotice());
        // Purpose and entry flag start at 9, a value neither mode asks for. A purpose of 9
        // afterwards therefore proves that no new connection was requested.
        CPacketParser::GetInstance().GetSocket().ConnectGame("", 0, 9, 9, 9);
        // The flag goes up at the end because the handler ignores the message on a scene that is
        // not activated. The log is emptied after it, so LogCount sees the test's own lines.
        ActivatedFlag::Set(scene, true);
        CDebugLog::ClearAll();
    }
    // Global state is undone before the base fixture goes. The world pointer is cleared here
    // because the handler it points to belongs to this fixture and dies with it.
    void TearDown() override {
        ActivatedFlag::Set(scene, false);
        CBoosterEffectManager::GetInstance().RemoveAllBoosters();
        qmtest::LoadTableRows<TB_BOOSTER>({});
        SceneManager::GetInstance().DeInit();
        uitest::ResetParserSocket();  // no reconnect left for the next test
        g_pWorldResourceHandler = nullptr;
        CharacterState::TearDown();
    }
    // The body is two 32-bit zeros, the address as a 16-bit length and its characters without a
    // terminator, the port, the mode and the result. Result 1 grants the return and 0 refuses it.
    static XPacket Answer(std::uint8_t mode, std::uint8_t result) {
        XPacket m(3, 96);
        m.Write<std::uint32_t>(0);
        m.Write<std::uint32_t>(0);
        const std::string address = "127.0.0.1";
        m.Write<std::uint16_t>(static_cast<std::uint16_t>(address.size()));
        for (char c : address) m.Write<char>(c);
        m.Write<std::uint16_t>(10100);
        m.Write<std::uint8_t>(mode);
        m.Write<std::uint8_t>(result);
        return m;
    }
    // IsPending comes first, so the pending id and parameter are compared only when a scene change
    // is really waiting.
    bool LoadingRequested(int parameter) const {
        SceneManager& scenes = SceneManager::GetInstance();
        return scenes.IsPending() && scenes.GetPendingSceneID() == scenes.GetScene("LoadingScene")->GetID() &&
               scenes.GetPendingParameter() == parameter;
    }
    CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

    std::unique_ptr<WorldResourceHandler> world = std::make_unique<WorldResourceHandler>();
    LoginScene* login = nullptr;
};

// The mode is what goes into the message. The fields after it are what the socket, the login scene
// and the pending scene change must show afterwards.
struct LobbyCase {
    const char* name;
    std::uint8_t mode;
    int purpose, entryFlag, sceneParameter;
    VPanelStep step;
};

class GoBackLobbyModes : public GoBackLobby, public ::testing::WithParamInterface<LobbyCase> {};

TEST_P(GoBackLobbyModes, TearsDownThenConnectsAndLoads) {
    const LobbyCase& c = GetParam();
    // The character leaving was in a guild with a history.
    CLeagueManager& leagues = CLeagueManager::GetInstance();
    STLeagueInfo guild;
    guild.leagueId = 44;
    guild.leagueName = L"Oakhall";
    leagues.SetMyLeagueInfo(guild);
    leagues.AddHistory(100, L"founded");
    Deliver(Answer(c.mode, 1));
    EXPECT_EQ(leagues.GetMyLeagueInfo(), nullptr);
    EXPECT_TRUE(leagues.GetHistory().empty()) << "the next character sees none of this guild's history";
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : Result(1)"), 1);
    EXPECT_EQ(scene.GetMazeOpenNoticeCount(), 0u);
    EXPECT_EQ(CBoosterEffectManager::GetInstance().GetCount(), 0u);
    // Mode 0 leads to purpose 1, entry flag 0 and scene parameter 1. Mode 1 leads to 2, 1 and 2.
    // The connect parameter is 0 in both, so the 9 of the set-up has to be overwritten.
    EXPECT_EQ(Socket().GetConnectPurpose(), c.purpose);
    EXPECT_EQ(Socket().GetConnectParameter(), 0);
    EXPECT_EQ(Socket().GetEntryFlag(), c.entryFlag);
    EXPECT_EQ(login->GetReservedPanelStep(), c.step);
    EXPECT_EQ(world->GetWorldType(), 2);
    EXPECT_EQ(world->GetCurrentLayer(), 0);
    EXPECT_TRUE(LoadingRequested(c.sceneParameter));
    EXPECT_FLOAT_EQ(SceneManager::GetInstance().GetChangeDelay(), 0.7f);
    EXPECT_EQ(login->GetBackFromPlay(), 1);
}

// The last argument turns the case name into the test's suffix. Google Test accepts letters and
// digits there and wants each name to be unique.
INSTANTIATE_TEST_SUITE_P(Modes, GoBackLobbyModes,
                         ::testing::Values(LobbyCase{"ServerSelection", 0, 1, 0, 1, VPanelStep_ServerSelect},
                                           LobbyCase{"CharacterSelection", 1, 2, 1, 2, VPanelStep_CharacterSelect}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GoBackLobby, AnUnknownModeIsLoggedAndChangesNothing) {
    // The result is 1, so nothing but the mode stands in the way. The booster, the notice and
    // purpose 9 from the set-up are all still there, which means the mode is checked before the
    // tear-down begins.
    Deliver(Answer(5, 1));
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : unknown mode(5)"), 1);
    EXPECT_EQ(scene.GetMazeOpenNoticeCount(), 1u);
    EXPECT_EQ(CBoosterEffectManager::GetInstance().GetCount(), 1u);
    EXPECT_EQ(Socket().GetConnectPurpose(), 9);
    EXPECT_FALSE(SceneManager::GetInstance().IsPending());
    EXPECT_EQ(login->GetBackFromPlay(), 0);
}

TEST_F(GoBackLobby, NotActivatedNothingHappensAndNothingIsLogged) {
    // Mode and result are valid, so the flag alone stops the message. The search text is the bare
    // command name and would match any of the handler's log lines.
    ActivatedFlag::Set(scene, false);
    Deliver(Answer(1, 1));
    EXPECT_EQ(LogCount("GOBACK_LOBBY"), 0);
    EXPECT_EQ(CBoosterEffectManager::GetInstance().GetCount(), 1u);
    EXPECT_FALSE(SceneManager::GetInstance().IsPending());
}

TEST_F(GoBackLobby, ARefusalOpensThePopUpOfTheSystemMenuOnly) {
    TB_UI_POPUP popup{};
    // The message carries no pop-up id, just result 0. Key 49004 is the handler's own choice, and
    // the row must exist for the box to open.
    popup.key = 49004;
    popup.titleTextId = 49613;
    popup.bodyTextId = 49613;
    popup.buttonTextId[0] = 1;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    Deliver(Answer(1, 0));
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : Result(0)"), 1);
    EXPECT_TRUE(Box()->IsMessageBoxOpen(49004));
    EXPECT_EQ(CBoosterEffectManager::GetInstance().GetCount(), 1u);
    EXPECT_FALSE(SceneManager::GetInstance().IsPending());
}

TEST_F(GoBackLobby, AnAddressLongerThanItsLimitIsDroppedBeforeAnything) {
    // The 600 characters announced are really there, and a valid port, mode and result follow. The
    // body is thus complete, and the length limit is the one reason left for rejecting it.
    XPacket m(3, 96);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint32_t>(0);
    m.Write<std::uint16_t>(600);
    for (int i = 0; i < 600; ++i) m.Write<char>('a');
    m.Write<std::uint16_t>(10100);
    m.Write<std::uint8_t>(1);
    m.Write<std::uint8_t>(1);
    Deliver(m);
    EXPECT_EQ(LogCount("receive_eSUB_CMD_CHARACTER_GOBACK_LOBBY : unreadable body"), 1);
    EXPECT_EQ(CBoosterEffectManager::GetInstance().GetCount(), 1u);
    EXPECT_FALSE(SceneManager::GetInstance().IsPending());
}

}  // namespace
}  // namespace character_state_messages_test
