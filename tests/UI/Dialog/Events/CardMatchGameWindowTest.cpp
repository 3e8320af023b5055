// The card-match game window over the movie journal and a loopback
// connection: the take-over of a placed kind-3 social item, the shuffle and
// the start request, the board of the server's start record, the local
// player's scoring with its streak and faction bonus, the turn rule and its
// time-out, relayed moves with the matched cards, the end of the animation
// with the result, the instant mode, the caption's release and leaving.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CSocialItemObject.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "LoopbackServer.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SocialItemRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/LoadTimeObjects.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MODE_CARDMATCH_CARD.h"
#include "Table/Rows/TB_MODE_CARDMATCH_FACTION.h"
#include "Table/Rows/TB_MODE_CARDMATCH_RULE.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Events/CardMatchGameDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Window.h"

namespace card_match_game_window_test {

namespace {

// Runs the post-translate callbacks directly with the message, so no message queue or pump is
// involved, and returns whether a callback marked the message as processed.
bool SendMessageToUI(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    VWindowsMessageDataObject data(&VInputCallbacks::OnPostTranslateMessage, Vision::Video::GetWindow(), message,
                                   wParam, lParam);
    VInputCallbacks::OnPostTranslateMessage.TriggerCallbacks(&data);
    return data.m_bProcessed;
}

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The local player's id is compared with the table's owner to choose the seat: a table owned by
// kMe makes the local player the host, player 0, and one owned by kGuest makes it player 1.
constexpr std::uint32_t kMe = 5, kGuest = 6;
constexpr std::uint32_t kObject = 930, kPlacedItem = 720001;
constexpr std::uint16_t kMatchKey = 73;
constexpr std::uint32_t kWinItem = 720101, kLoseItem = 720102;
// Rule: start 100, 30 s a turn, match 10, penalty 5, finish 50, streak 3.
constexpr int kStart = 100, kTurnSeconds = 30, kMatch = 10, kPenalty = 5, kFinish = 50, kStreak = 3;
constexpr std::uint32_t kFactionRow = 41;  // slot 2 of group 9: thresholds 2, 4, 6; bonuses 7, 11, 13

// Drives the real window from three sides: Fire plays the movie's calls, Deliver plays the
// server's records, and direct calls on the window stand for the handlers. Results are read from
// the movie journal, from the frames the loopback server received and from the window's getters.
class CardMatchGameWindowTest : public uitest::UIManagerTest {
protected:
    void SetUp() override {
        UIManagerTest::SetUp();
        // The server has to listen before the parser socket can connect to it; the window's
        // requests leave through that connection.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        TB_SOCIAL_ITEM social{};
        social.key = kMatchKey;
        social.f2 = 18100;
        social.f6 = 4;
        qmtest::LoadTableRows<TB_SOCIAL_ITEM>({social});
        TB_MODE_CARDMATCH_RULE rule{};
        // The rule row shares its key with the social item row, and TakeOver puts the same key
        // into the placed object, which is how the window gets from a table to its rule.
        rule.key = kMatchKey;
        rule.startScore = kStart;
        rule.turnSeconds = kTurnSeconds;
        rule.matchPoints = kMatch;
        rule.penalty = kPenalty;
        rule.finishPoints = kFinish;
        rule.streakBonus = kStreak;
        // The two display values differ, so the check of SetGameInfo can tell its first argument
        // from its fourth.
        rule.displayValue1 = 4;
        rule.displayValue2 = 6;
        rule.factionGroup = 9;
        rule.winnerItem = kWinItem;
        rule.loserItem = kLoseItem;
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_RULE>({rule});
        std::vector<TB_MODE_CARDMATCH_CARD> cards;
        // Eighteen cards, each dealt twice, fill the 36 positions of a board.
        for (std::uint32_t id = 1; id <= 18; ++id) {
            TB_MODE_CARDMATCH_CARD card{};
            card.key = id;
            // Card 1 alone belongs to faction slot 2, the slot with a row in the rule's group 9.
            // The other cards have slot 1, which has no row in that group.
            card.factionSlot = static_cast<std::uint8_t>(id == 1 ? 2 : 1);
            card.iconName = L"card" + std::to_wstring(id);
            cards.push_back(card);
        }
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_CARD>(cards);
        TB_MODE_CARDMATCH_FACTION faction{};
        faction.key = kFactionRow;
        faction.group = 9;
        faction.slot = 2;
        faction.nameTextId = 1700;
        faction.thresholds[0] = 2, faction.thresholds[1] = 4, faction.thresholds[2] = 6;
        faction.bonuses[0] = 7, faction.bonuses[1] = 11, faction.bonuses[2] = 13;
        // A row for slot 1 in the foreign group 8. A lookup that ignored the group would find it
        // and pay bonuses for the cards of slot 1.
        TB_MODE_CARDMATCH_FACTION otherGroup = faction;
        otherGroup.key = 42;
        otherGroup.group = 8;
        otherGroup.slot = 1;
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_FACTION>({faction, otherGroup});
        TB_ITEM win{};
        win.key = kWinItem;
        win.scriptId = 61;
        // The loser's item copies the winner's and changes the key and the script, so the reward
        // texts Trophy and Ribbon tell which item the window picked.
        TB_ITEM lose = win;
        lose.key = kLoseItem;
        lose.scriptId = 62;
        qmtest::LoadTableRows<TB_ITEM>({win, lose});
        TB_ITEM_SCRIPT winScript{};
        winScript.key = 61;
        winScript.iconName = L"icon_trophy";
        winScript.markedText = L"Trophy";
        TB_ITEM_SCRIPT loseScript = winScript;
        loseScript.key = 62;
        loseScript.iconName = L"icon_ribbon";
        loseScript.markedText = L"Ribbon";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({winScript, loseScript});
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1600, L"Card Match"), uitest::TextRow(1700, L"Wolves")});
        TB_UI_POPUP leave{};
        leave.key = CardMatchGameDialog_cl::kLeaveBox;
        leave.bodyTextId = 1600;
        qmtest::LoadTableRows<TB_UI_POPUP>({leave});
        RunLoadTimeList();
        RegisterGamePluginTypes();
        // The player is built here and not with the fixture, after the tables are loaded and the
        // plugin types are registered. TearDown resets it before the socket goes.
        me.emplace();
        (*me)->SetID(kMe);
        (*me)->SetNameW(L"Own");
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        // The container's load event comes before the window's own clip is announced. The window
        // registers its callbacks in between, ahead of the event that hands it that clip.
        Fire(movie, "onLoadGameContainer", {root});
        window = panel->GetDialogAs<CardMatchGameDialog_cl>(CardMatchGameDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        window->RegisterCallbacks();
        Fire(movie, "onLoadCardMatchGame", {UiMovie::AddClip(root, "CardMatchClip")});
        // Setting up already writes to the journal, and tests count calls exactly, so they start
        // from an empty journal and no frames.
        Clean();
    }
    void TearDown() override {
        // The window closes first, while its table rows, the local player and the connection still
        // exist.
        if (window->IsOpen()) window->Close();
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_FACTION>({});
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_CARD>({});
        qmtest::LoadTableRows<TB_MODE_CARDMATCH_RULE>({});
        qmtest::LoadTableRows<TB_SOCIAL_ITEM>({});
        me.reset();
        qmtest::ResetParserSocket();
        server.Stop();
        UIManagerTest::TearDown();
    }
    // Empties both records together. The counts that Calls and Requests give are therefore counts
    // since the last Clean, and a test that leaves it out also sees the earlier steps.
    void Clean() {
        UiMovie::ClearJournal();
        server.ClearFrames();
    }
    // Sends a record through the real receive path: it is written into a packet of main command
    // 45, turned into bytes, read back as a received packet and given to the PlayScene handler
    // registered for that command pair. A failed assertion here ends this helper and not the
    // calling test.
    template <class Body>
    void Deliver(std::uint8_t sub, const Body& body) {
        XPacket built(45, sub);
        ASSERT_TRUE(Wire::WriteRecord(built, body));
        // The bytes are kept in a named local because the packet below is built over a span of
        // them, and they must live until the handler returns.
        const nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    // The table placed by `owner`, taken over, the window open on it.
    void TakeOver(std::uint32_t owner) {
        // Placing the object goes through the receive handler, since the window is handed the
        // object that the object manager holds. The take-over must come before Open: it ties the
        // window to the table and its rule and decides who is host.
        STSocialItemInInfo in;
        in.info.objectId = kObject;
        in.info.ownerId = owner;
        in.info.itemId = kPlacedItem;
        in.info.socialItemId = kMatchKey;
        in.info.socialValue64 = 600000;
        Deliver(5, in);
        const CSocialItemObject* object = g_pObjectMng->GetSocialItemObject(kObject);
        ASSERT_NE(object, nullptr);
        window->OnSocialItemUse(object);
        ASSERT_TRUE(window->IsGameReady());
        window->Open(nullptr);
    }
    // The server's start record of a board: pairs of cards 1..18.
    static STSocialItemPlayStart Board(std::uint32_t objectId = kObject) {
        STSocialItemPlayStart start;
        // The record names its game by the object id; the window ignores a board whose id is not
        // its own table's.
        start.value = objectId;
        // Position i holds card i / 2 + 1, so neighbours form the pairs: 0 and 1 are card 1, 8 and
        // 9 are card 5, 34 and 35 are card 18. The positions and cards used in the tests mostly
        // follow this layout.
        for (std::uint8_t i = 0; i < 36; ++i) start.cards.push_back({i, static_cast<std::uint32_t>(i / 2 + 1)});
        return start;
    }
    // Passing kMe or kGuest as the owner chooses the local seat. The closing Clean drops the calls
    // of the opening and of the board, among them the first SetTurn, so a test finds just what its
    // own steps cause.
    void StartGame(std::uint32_t owner) {
        TakeOver(owner);
        window->SetCardList(Board());
        Clean();
    }
    // A relayed move: `next` owns the next turn.
    static STCardTurn Move(std::uint32_t kind, std::uint32_t card, std::uint8_t position, int next,
                           std::int32_t score0 = kStart, std::int32_t score1 = kStart, bool over = false) {
        STCardTurn turn;
        turn.turnValue = kObject;
        turn.cardValue = card;
        turn.cardIndex = position;
        turn.turnFlag = over ? 1 : 0;
        // Kind 0 is a turned card and kind 1 a change of turn, for which the tests pass 0 as card
        // and position.
        turn.turnResult = kind;
        turn.playerA.playerValue = static_cast<std::uint32_t>(score0);
        turn.playerB.playerValue = static_cast<std::uint32_t>(score1);
        // In a move, winFlag marks the owner of the next turn and not a winner. The end of the
        // game is carried by turnFlag, and the winner is worked out from the two scores.
        turn.playerA.winFlag = next == 0 ? 1 : 0;
        turn.playerB.winFlag = next == 1 ? 1 : 0;
        return turn;
    }
    std::vector<UiMovie::JournalEntry> Calls(std::string_view function) const {
        return UiMovie::Find(EntryKind::Invoke, nullptr, function);
    }
    // The bodies (after the command bytes) of the requests the server got.
    std::vector<nettest::Bytes> Requests(std::uint8_t sub, std::size_t expected) {
        // With requests expected, this waits up to five seconds for that many frames. With none
        // expected, it gives a stray frame 200 ms to show up, so such a check costs that time on
        // each run. The wait counts frames of any command; the filter for the wanted one comes
        // after it.
        if (expected > 0)
            EXPECT_TRUE(server.WaitForFrames(expected, 5000));
        else
            EXPECT_FALSE(server.WaitForFrames(1, 200));
        std::vector<nettest::Bytes> bodies;
        for (const qmloop::ReceivedFrame& frame : server.GetFrames())
            if (frame.Main() == 45 && frame.Sub() == sub)
                bodies.emplace_back(frame.body.begin() + 2, frame.body.end());
        return bodies;
    }
    // The host sits at index 0 and the guest at index 1, so the local block depends on who owns
    // the table.
    int LocalScore() const { return window->GetPlayer(window->IsHost() ? 0 : 1).score; }

    qmloop::LoopbackServer server;
    std::optional<qmtest::ScopedLocalPlayer> me;
    PlayScene scene;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    CardMatchGameDialog_cl* window = nullptr;
};

TEST_F(CardMatchGameWindowTest, OpeningSendsTheTextsWithFallbacksAndTheLocalPlayer) {
    TakeOver(kMe);
    const auto texts = Calls("SetText");
    ASSERT_EQ(texts.size(), 1u);
    ASSERT_EQ(texts[0].args.size(), 19u);
    EXPECT_EQ(texts[0].Arg(0).GetStringW(), L"Card Match");
    // The string table holds just rows 1600 and 1700, so TURN and WAIT are the window's own
    // fallback texts, while the last text has no fallback and stays empty.
    EXPECT_EQ(texts[0].Arg(6).GetStringW(), L"TURN");
    EXPECT_EQ(texts[0].Arg(7).GetStringW(), L"WAIT");
    EXPECT_EQ(texts[0].Arg(18).GetStringW(), L"");
    const auto info = Calls("SetGameInfo");
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].Arg(0).GetInt(), 4);
    EXPECT_EQ(info[0].Arg(1).GetInt(), 1);
    EXPECT_EQ(info[0].Arg(2).GetInt(), kTurnSeconds);
    EXPECT_EQ(info[0].Arg(3).GetInt(), 6);
    const auto user = Calls("SetUserInfo");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0].Arg(0).GetInt(), 0) << "the owner is player 0";
    EXPECT_TRUE(user[0].Arg(1).GetBool());
    EXPECT_EQ(user[0].Arg(2).GetStringW(), L"Own");
    EXPECT_TRUE(window->IsHost());
    // The texts go out once in the window's lifetime.
    window->Close();
    // A closed window has to take the table over again before it opens. The journal is not cleared
    // here, so a second sending of the texts would raise the count to 2.
    window->OnSocialItemUse(g_pObjectMng->GetSocialItemObject(kObject));
    window->Open(nullptr);
    EXPECT_EQ(Calls("SetText").size(), 1u);
}

TEST_F(CardMatchGameWindowTest, ShuffleSendsTheStartRequestOnlyForThirtySixKnownCards) {
    TakeOver(kMe);
    Fire(movie, "onStartCardMatchGame");
    const auto shuffle = Calls("ShuffleCard");
    ASSERT_EQ(shuffle.size(), 1u);
    // The movie gets the 18 different card ids and does the dealing itself; it answers with a list
    // of 36, which the loop below plays.
    EXPECT_EQ(shuffle[0].Arg(0).GetArraySize(), 18u);
    struct Case {
        const char* what;
        std::vector<double> ids;
        bool sent;
    };
    std::vector<double> dealt, tooFew, unknown;
    for (int i = 0; i < 36; ++i) dealt.push_back(i / 2 + 1);
    tooFew.assign(dealt.begin(), dealt.end() - 1);
    unknown = dealt;
    // Id 99 has no card row. It replaces one card 3, so the length is still right and the id alone
    // makes the list fail.
    unknown[5] = 99;
    // The refused lists come first, so the last case also shows that a refusal does not keep a
    // later valid list from being sent.
    for (const Case& c : {Case{"35 cards", tooFew, false}, Case{"an unknown card", unknown, false},
                          Case{"36 known cards", dealt, true}}) {
        Clean();
        Value array;
        movie->GetGFxMovieInstance()->CreateArray(&array);
        for (std::uint32_t i = 0; i < c.ids.size(); ++i) array.SetElement(i, Value(c.ids[i]));
        Fire(movie, "onShuffleMatchCard", {array});
        const auto bodies = Requests(8, c.sent ? 1 : 0);
        ASSERT_EQ(bodies.size(), c.sent ? 1u : 0u) << c.what;
        if (!c.sent) continue;
        // The body is the 4-byte object id, a count byte and 36 entries of 5 bytes, a position
        // byte and a 4-byte card id: 185 bytes.
        ASSERT_EQ(bodies[0].size(), 4u + 1u + 36u * 5u);
        // The id is little-endian and 930 fits into its low two bytes, 0xA2 and 0x03, so the upper
        // two are not read.
        EXPECT_EQ(bodies[0][0] | bodies[0][1] << 8, static_cast<int>(kObject));
        EXPECT_EQ(bodies[0][4], 36);
        EXPECT_EQ(bodies[0][5], 0);  // position 0
        EXPECT_EQ(bodies[0][6], 1);  // card 1
        // Entry 35 starts at 5 + 35 * 5 = 180, with its card id from 181 on.
        EXPECT_EQ(bodies[0][5 + 35 * 5], 35);
        EXPECT_EQ(bodies[0][6 + 35 * 5], 18);
    }
}

TEST_F(CardMatchGameWindowTest, TheBoardOfTheOwnGameStartsWithTheHostsTurn) {
    TakeOver(kMe);
    Clean();
    window->SetCardList(Board(kObject + 1));
    EXPECT_TRUE(Calls("SetCardList").empty()) << "another game's board is ignored";
    STSocialItemPlayStart unknown = Board();
    // One unknown card refuses the whole board, not just its own position. The valid board sent
    // afterwards is still accepted, so neither refusal changes the window for good.
    unknown.cards[3].cardValue = 77;
    window->SetCardList(unknown);
    EXPECT_TRUE(Calls("SetCardList").empty()) << "a card without a row leaves the board empty";
    window->SetCardList(Board());
    const auto list = Calls("SetCardList");
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].Arg(0).GetArraySize(), 36u);
    Value first, icon, faction;
    ASSERT_TRUE(list[0].Arg(0).GetElement(0, &first));
    ASSERT_TRUE(first.GetMember("sIconPath", &icon));
    EXPECT_EQ(icon.GetStringW(), L"card1.png");
    // Position 0 holds card 1, the card with faction slot 2.
    ASSERT_TRUE(first.GetMember("nFaction", &faction));
    EXPECT_EQ(faction.GetNumber(), 2);
    EXPECT_EQ(Calls("SetScore").size(), 2u);
    EXPECT_EQ(Calls("StartGame").size(), 1u);
    const auto turn = Calls("SetTurn");
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].Arg(0).GetInt(), 0);
    // The second argument says whether the turn is shown in instant mode; the test of that mode
    // expects true here.
    EXPECT_FALSE(turn[0].Arg(1).GetBool());
    EXPECT_TRUE(window->IsMyTurn());
    // The run counts turns in a row by the same owner, starting at 1. It decides whether a
    // time-out costs the penalty.
    EXPECT_EQ(window->GetTurnRun(), 1);
    EXPECT_FLOAT_EQ(window->GetRemainTime(), static_cast<float>(kTurnSeconds));
}

TEST_F(CardMatchGameWindowTest, ScoringOfTheLocalPlayersPairs) {
    struct Case {
        const char* what;
        int missesBefore;  // misses off the start score first (5 each)
        bool matched;
        int streak;
        int faction;
        int after;
    };
    // A match gives 10, and a streak of 2 adds 3: 100 + 10 + 3 = 113. Slot 2 pays nothing at its
    // first pair because its lowest threshold is 2, and slot 3 has no row in group 9. A miss costs
    // 5 unless the streak is 2. In the last case twenty misses bring 100 down to 0, and one more
    // does not take it below.
    const Case cases[] = {
        {"a match", 0, true, 1, 0, 110},
        {"a match on a streak", 0, true, 2, 0, 113},
        {"a faction card's first match: count 1, no bonus", 0, true, 1, 2, 110},
        {"a slot without a faction row", 0, true, 1, 3, 110},
        {"a miss", 0, false, 1, 0, 95},
        {"a miss on a streak costs nothing", 0, false, 2, 0, 100},
        {"a miss at 0 stays at 0", 20, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Scores and faction counts add up over a game, so each case plays a new one and closes it
        // at the end.
        StartGame(kMe);
        for (int i = 0; i < c.missesBefore; ++i) window->ScorePair(false, 0, 0);
        // The arguments are whether the pair matched, the streak and the faction slot, with 0 for
        // no faction. The movie judges the pair and the window does the scoring.
        Fire(movie, "onCardMatchCurrectCard", {Value(c.matched), Value(static_cast<double>(c.streak)),
                                               Value(static_cast<double>(c.faction))});
        EXPECT_EQ(window->GetPlayer(0).score, c.after) << c.what;
        EXPECT_EQ(window->GetPlayer(1).score, kStart) << c.what << ": the other block is not touched";
        window->Close();
    }
    // A wrong argument count does nothing.
    StartGame(kMe);
    // The handler wants exactly three arguments; with two it leaves the score alone, although the
    // first says that the pair matched.
    Fire(movie, "onCardMatchCurrectCard", {Value(true), Value(1.0)});
    EXPECT_EQ(window->GetPlayer(0).score, kStart);
}

TEST_F(CardMatchGameWindowTest, TheFactionBonusIsPaidAtAnExactThresholdAndThePlusScoreSumsReachedOnes) {
    const TB_MODE_CARDMATCH_FACTION* row = CTableManager::FindModeCardMatchFaction(kFactionRow);
    ASSERT_NE(row, nullptr);
    struct Case {
        int count;
        int bonus;
        int plus;
    };
    // The bonus is paid at the moment a count equals a threshold, so count 3 pays 0. The plus
    // score is the total so far: count 4 has passed 2 and 4 and shows 7 + 11 = 18, and count 7
    // keeps 7 + 11 + 13 = 31.
    for (const Case& c : {Case{1, 0, 0}, Case{2, 7, 7}, Case{3, 0, 7}, Case{4, 11, 18}, Case{5, 0, 18},
                          Case{6, 13, 31}, Case{7, 0, 31}}) {
        EXPECT_EQ(CardMatchGameDialog_cl::FactionBonusAt(*row, c.count), c.bonus) << c.count;
        EXPECT_EQ(CardMatchGameDialog_cl::FactionPlusScore(*row, c.count), c.plus) << c.count;
    }
    // Over the game: the second faction pair pays the first bonus, and the
    // end of the animation shows the count with its plus score.
    StartGame(kMe);
    window->ScorePair(true, 1, 2);
    EXPECT_EQ(window->GetPlayer(0).score, kStart + kMatch);
    // The second pair reaches threshold 2: 100 + 10 + 10 + 7 = 127.
    window->ScorePair(true, 1, 2);
    EXPECT_EQ(window->GetPlayer(0).score, kStart + 2 * kMatch + 7);
    // Faction slots count from 1 and the array from 0, so slot 2 is index 1.
    EXPECT_EQ(window->GetPlayer(0).factionCounts[1], 2);
    STCardTurn relayed = Move(0, 1, 0, 0);
    // The relayed record brings a count of 4 where the local count is 2. The list below shows 4
    // with plus score 18, so the record's counts replace the local ones.
    relayed.playerA.cardMarks[1] = 4;
    window->OnPlayGame(relayed);
    // A relayed move does not refresh the faction list by itself; that waits until the movie
    // reports the end of its animation.
    Fire(movie, "onEndCardMatchAni");
    const auto factions = Calls("SetFactionScore");
    ASSERT_EQ(factions.size(), 1u);
    // A slot with count 0 gets no entry: player 0 has one, and player 1, without any faction pair,
    // has an empty list.
    ASSERT_EQ(factions[0].Arg(0).GetArraySize(), 1u);
    EXPECT_EQ(factions[0].Arg(1).GetArraySize(), 0u);
    Value entry, name, score, plus;
    ASSERT_TRUE(factions[0].Arg(0).GetElement(0, &entry));
    ASSERT_TRUE(entry.GetMember("sName", &name) && entry.GetMember("nScore", &score) &&
                entry.GetMember("nPlusScore", &plus));
    EXPECT_EQ(name.GetStringW(), L"Wolves");
    EXPECT_EQ(score.GetNumber(), 4);
    EXPECT_EQ(plus.GetNumber(), 18);
}

TEST_F(CardMatchGameWindowTest, TheFinishAdjustmentIsNotClampedAndATieIsTheHostsWin) {
    struct Case {
        std::uint32_t owner;
        std::int32_t score0, score1;
        bool win;
        const wchar_t* reward;
    };
    // At 120 to 120 the host wins and the guest loses. At 90 to 120 the second player is ahead, so
    // the guest wins. The reward text follows the result and not the seat.
    for (const Case& c : {Case{kMe, 120, 120, true, L"Trophy"}, Case{kGuest, 120, 120, false, L"Ribbon"},
                          Case{kMe, 90, 120, false, L"Ribbon"}, Case{kGuest, 90, 120, true, L"Trophy"}}) {
        StartGame(c.owner);
        // The local score at 0, then the finish: points minus the match points.
        while (LocalScore() > 0) window->ScorePair(false, 0, 0);
        Fire(movie, "onCardMatchFinish");
        // The finish adds 50 - 10 = 40. The match points are taken off because the last pair is
        // also scored as a match, so that pair and the finish bring 50 together.
        EXPECT_EQ(LocalScore(), kFinish - kMatch);
        EXPECT_TRUE(window->IsGameOver());
        EXPECT_EQ(window->GetFinishCount(), 1u);
        // The result comes from the scores in this record, not from the local ones: the window
        // itself stood at 40, far below the 120 that wins in the first case.
        window->OnPlayGame(Move(0, 3, 4, 0, c.score0, c.score1, true));
        Fire(movie, "onEndCardMatchAni");
        const auto result = Calls("ResultGame");
        ASSERT_EQ(result.size(), 1u);
        EXPECT_EQ(result[0].Arg(0).GetBool(), c.win) << c.owner << " " << c.score0;
        EXPECT_EQ(result[0].Arg(2).GetStringW(), c.reward);
        EXPECT_TRUE(Calls("SetTurn").empty()) << "no turn after the game";
        window->Close();
    }
}

TEST_F(CardMatchGameWindowTest, TheTurnTimeOutCostsThePenaltyOnlyOnTheFirstTurnOfARun) {
    struct Case {
        const char* what;
        int run;
        int requests;
        int penalty;
        std::size_t sent;
    };
    // An unused first turn costs 5 and passes on. An unused second turn in a row passes on for
    // free. After two card requests the time-out neither costs nor sends anything, so the two
    // frames are the cards themselves.
    for (const Case& c : {Case{"run 1", 1, 0, kPenalty, 1}, Case{"run 2", 2, 0, 0, 1},
                          Case{"after two requests", 1, 2, 0, 2}}) {
        StartGame(kMe);
        // A change of turn that names the host again keeps the owner and raises the run to 2.
        if (c.run == 2) window->OnPlayGame(Move(1, 0, 0, 0));
        ASSERT_EQ(window->GetTurnRun(), c.run) << c.what;
        for (int i = 0; i < c.requests; ++i)
            Fire(movie, "onSelectCardMatchCard", {Value(static_cast<double>(i)), Value(1.0)});
        // After 29 of 30 seconds the timer must still run; the next step takes the total to 30.5
        // and past the limit.
        window->Update(kTurnSeconds - 1.0f);
        EXPECT_TRUE(window->IsTurnTimerArmed()) << c.what;
        window->Update(1.5f);
        // This binds just the cases with fewer than two requests; after two, the timer may be in
        // either state.
        EXPECT_FALSE(window->IsTurnTimerArmed() && c.requests < 2) << c.what;
        EXPECT_EQ(window->GetPlayer(0).score, kStart - c.penalty) << c.what;
        const auto moves = Requests(9, c.sent);
        ASSERT_EQ(moves.size(), c.sent) << c.what;
        if (c.requests == 0) {
            // The kind stands at byte 14, behind the object id (4), the card (4), the position
            // (1), the over flag (1) and the finish count (4).
            EXPECT_EQ(moves.back()[14], 1) << c.what << ": a turn change";
            EXPECT_EQ(window->GetNextTurnOwner(), 1) << c.what;
        }
        window->Close();
    }
}

TEST_F(CardMatchGameWindowTest, ACardTurnedMoveHasTheseBytes) {
    StartGame(kMe);
    window->ScorePair(true, 1, 2);  // 110, faction slot 2 counted
    // The movie passes the position first and the card second; position 7 does hold card 4 on this
    // board.
    Fire(movie, "onSelectCardMatchCard", {Value(7.0), Value(4.0)});
    const auto moves = Requests(9, 1);
    ASSERT_EQ(moves.size(), 1u);
    // The record has 42 bytes, numbers little-endian: 18 for the move, then 12 a player with the
    // score, seven faction counts and the next-turn mark. The match scored above shows as 0x6E =
    // 110 and as a 1 in the second faction count.
    const nettest::Bytes expected = {
        0xA2, 0x03, 0x00, 0x00,  // game object 930
        0x04, 0x00, 0x00, 0x00,  // card 4
        0x07,                    // position 7
        0x00,                    // not over
        0x00, 0x00, 0x00, 0x00,  // finish count
        0x00, 0x00, 0x00, 0x00,  // kind 0: a card
        0x6E, 0x00, 0x00, 0x00,  // player 0: 110
        0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,  // faction counts
        0x01,                    // the next turn is player 0's: a new board sets owner 0 next
        0x64, 0x00, 0x00, 0x00,  // player 1: 100
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
        0x00,
    };
    EXPECT_EQ(moves[0], expected);
    EXPECT_EQ(window->GetRequestsThisTurn(), 1);
}

TEST_F(CardMatchGameWindowTest, RelayedPairsAreRememberedAndATurnChangeForgetsTheFirstCard) {
    StartGame(kMe);
    window->OnPlayGame(Move(0, 5, 8, 0));
    window->OnPlayGame(Move(0, 5, 9, 0));  // cards 8 and 9 match
    window->OnPlayGame(Move(0, 6, 10, 0));
    // Positions 10 and 11 both hold card 6. If card 10 were still remembered after the change of
    // turn, the next move would complete a pair and the matched list would have four entries.
    window->OnPlayGame(Move(1, 0, 0, 1));  // the turn changes: card 10 is forgotten
    window->OnPlayGame(Move(0, 6, 11, 1));
    window->OnPlayGame(Move(0, 7, 12, 1));  // 11 and 12 differ
    ASSERT_EQ(window->GetMatchedCards().size(), 2u);
    EXPECT_EQ(window->GetMatchedCards()[0].position, 8);
    EXPECT_EQ(window->GetMatchedCards()[1].position, 9);
    EXPECT_EQ(window->GetMatchedCards()[0].owner, 0);
    // Five of the six moves turn a card; the change of turn shows none.
    EXPECT_EQ(Calls("SelectCard").size(), 5u);
    EXPECT_EQ(window->GetCurrentTurnOwner(), 1);
    EXPECT_FALSE(window->IsMyTurn());
}

// A relayed card off the board (36, or -1 as its byte), the pair's first
// card again or a matched one is dropped with one log line: no pair, no
// memory changed, nothing shown; a valid pair afterwards still counts.
TEST_F(CardMatchGameWindowTest, AMoveOffTheBoardOrOntoATakenCardIsDropped) {
    StartGame(kMe);
    window->OnPlayGame(Move(0, 5, 8, 0));
    window->OnPlayGame(Move(0, 5, 9, 0));  // 8 and 9 match
    window->OnPlayGame(Move(0, 6, 10, 0));  // the first card of the next pair
    ASSERT_EQ(window->GetMatchedCards().size(), 2u);
    struct Case {
        const char* name;
        std::uint8_t position;
        // All four moves carry card 6, the same as the card waiting at position 10. A move that
        // slipped through would therefore count as a match and raise the list from two to four. As
        // a byte, -1 is 255.
        std::uint32_t card;
    } cases[] = {{"past the board", 36, 6}, {"-1", static_cast<std::uint8_t>(-1), 6},
                 {"the first card again", 10, 6}, {"a matched card", 9, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log and the journal are emptied for each case, so the single refusal line and the
        // missing SelectCard belong to this move.
        CDebugLog::ClearAll();
        UiMovie::ClearJournal();
        window->OnPlayGame(Move(0, c.card, c.position, 0));
        EXPECT_EQ(window->GetMatchedCards().size(), 2u);
        EXPECT_EQ(window->GetFirstCardSlot(), 10);
        EXPECT_EQ(window->GetFirstCardId(), 6);
        EXPECT_TRUE(Calls("SelectCard").empty());
        EXPECT_EQ(uitest::LogLinesWith("CardMatchGameDialog_cl::OnPlayGame>> move refused: position " +
                                       std::to_string(c.position)).size(),
                  1u);
    }
    // The waiting card has outlived the four refusals: position 10 pairs with 11, and slot -1 then
    // means that no first card is waiting.
    window->OnPlayGame(Move(0, 6, 11, 0));  // 10 and 11 match
    ASSERT_EQ(window->GetMatchedCards().size(), 4u);
    EXPECT_EQ(window->GetMatchedCards()[2].position, 10);
    EXPECT_EQ(window->GetMatchedCards()[3].position, 11);
    EXPECT_EQ(window->GetFirstCardSlot(), -1);
}

TEST_F(CardMatchGameWindowTest, InstantModeRunsTheEndStepAtTheSecondCard) {
    StartGame(kMe);
    // The test needs a window it can minimise. It creates one if the process has none and destroys
    // just the one it made itself.
    const bool ownWindow = Vision::Video::GetWindow() == nullptr;
    if (ownWindow) Win32Window::CreateMainWindow("Game");
    // A minimised game window puts the match into instant mode, in which the window does not wait
    // for the movie's animation.
    ShowWindow(Vision::Video::GetWindow(), SW_MINIMIZE);
    ASSERT_TRUE(CardMatchGameDialog_cl::IsInstant());
    window->OnPlayGame(Move(0, 5, 8, 1));
    EXPECT_TRUE(window->IsAnimationEndPending()) << "the first card waits";
    // The second card runs the end step at once. No onEndCardMatchAni is fired in this test, so
    // the SetTurn below can come only from the move itself.
    window->OnPlayGame(Move(0, 6, 9, 1));
    EXPECT_FALSE(window->IsAnimationEndPending());
    const auto turn = Calls("SetTurn");
    ASSERT_EQ(turn.size(), 1u);
    EXPECT_EQ(turn[0].Arg(0).GetInt(), 1);
    EXPECT_TRUE(turn[0].Arg(1).GetBool());
    const auto select = Calls("SelectCard");
    ASSERT_EQ(select.size(), 2u);
    EXPECT_TRUE(select[1].Arg(2).GetBool());
    // Instant mode follows the window's state, so restoring the window ends it.
    ShowWindow(Vision::Video::GetWindow(), SW_RESTORE);
    EXPECT_FALSE(CardMatchGameDialog_cl::IsInstant());
    if (ownWindow) Win32Window::DestroyMainWindow();
}

TEST_F(CardMatchGameWindowTest, TheCaptionsReleaseResendsTheMatchedCardsAndTheTimeLeft) {
    StartGame(kMe);
    window->OnPlayGame(Move(0, 5, 8, 0));
    window->OnPlayGame(Move(0, 5, 9, 0));
    window->Update(2.0f);
    Clean();
    // Pressing the caption counts as instant mode, like a minimised window.
    SendMessageToUI(WM_NCLBUTTONDOWN);
    EXPECT_TRUE(CardMatchGameDialog_cl::IsInstant()) << "the caption is held";
    // No button-up message is sent: the release shows in the key state, and the window notices it
    // at the next timer message.
    Win32Window::SetKeyDown(VK_LBUTTON, false);
    SendMessageToUI(WM_TIMER, 1);
    EXPECT_FALSE(CardMatchGameDialog_cl::IsInstant());
    const auto cards = Calls("RefreshCurrectCard");
    ASSERT_EQ(cards.size(), 1u);
    ASSERT_EQ(cards[0].Arg(0).GetArraySize(), 2u);
    // The movie is brought up to date with what it may have missed: the matched cards with
    // position and owner, and the time left, here 30 - 2 = 28 seconds.
    Value entry, index, owner;
    ASSERT_TRUE(cards[0].Arg(0).GetElement(1, &entry));
    ASSERT_TRUE(entry.GetMember("nIndex", &index) && entry.GetMember("nTurn", &owner));
    EXPECT_EQ(index.GetNumber(), 9);
    EXPECT_EQ(owner.GetNumber(), 0);
    const auto time = Calls("RefreshRemainTime");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(time[0].Arg(0).GetNumber()), kTurnSeconds - 2.0f);
}

TEST_F(CardMatchGameWindowTest, AGameAfterOneThatEndedOnTheHostsTurnStartsWithRunOne) {
    StartGame(kMe);
    // Leaves the run at 2 with the host as owner. If the next game kept these values, its opening
    // turn would count as a further one in a row and its time-out would be free.
    window->OnPlayGame(Move(1, 0, 0, 0));  // the host keeps the turn: run 2
    ASSERT_EQ(window->GetTurnRun(), 2);
    window->Close();
    StartGame(kMe);
    EXPECT_EQ(window->GetTurnRun(), 1);
    EXPECT_EQ(window->GetCurrentTurnOwner(), 0);
    // One step past the full 30 seconds gives 100 - 5 = 95, the price of a first turn.
    window->Update(kTurnSeconds + 1.0f);
    EXPECT_EQ(window->GetPlayer(0).score, kStart - kPenalty) << "the opening turn's time-out costs the penalty";
}

TEST_F(CardMatchGameWindowTest, LeavingAsksTheHostAndSendsTheStopOnlyThroughTheUseGate) {
    StartGame(kMe);
    (*me)->SetSocialItemReady(true);
    // The ready flag set above is the use gate. For the host the click opens a message box and
    // sends nothing yet.
    Fire(movie, "onClickCloseCardMatch");
    const auto boxes = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(Requests(3, 0).empty()) << "the host is asked first";
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    ASSERT_NE(box, nullptr);
    // Saying yes is what sends the stop request.
    box->AnswerCurrent(true);
    EXPECT_EQ(Requests(3, 1).size(), 1u);
    // The window is still open here: it closes when the server's stop result arrives, and the
    // loopback server just records the request.
    window->Close();

    StartGame(kGuest);
    (*me)->SetSocialItemReady(true);
    Fire(movie, "onClickCloseCardMatch");
    EXPECT_EQ(Requests(3, 1).size(), 1u) << "the guest leaves at once";
    // The flag is not set again, so the first leave request has used up the gate and a second
    // click sends nothing.
    Clean();
    Fire(movie, "onClickCloseCardMatch");
    EXPECT_TRUE(Requests(3, 0).empty()) << "the use gate is closed until the answer";
}

// The social-item handlers drive the window: the own use of a kind-3 table
// opens it once, the game's records reach it, the own stop closes it, and
// the table leaving closes it only before a game started.
TEST_F(CardMatchGameWindowTest, TheHandlersOpenTheWindowOnTheOwnUseAndCloseItOnTheOwnStop) {
    TB_SOCIAL_ITEM table{};
    table.key = kMatchKey;
    table.f2 = 18100;
    table.f6 = 2;
    // The fixture's row leaves useKind at 0. The handler opens this window for kind 3, so the row
    // is replaced before the table is placed.
    table.useKind = 3;  // a card-match table
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({table});
    STSocialItemInInfo in;
    in.info.objectId = kObject;
    in.info.ownerId = kMe;
    in.info.itemId = kPlacedItem;
    in.info.socialItemId = kMatchKey;
    Deliver(5, in);
    // Builds the server's answer to a use: the user is named in the record, in the table's user
    // list and in its first slot. The info is copied, so the placed table's data stays unchanged
    // between calls.
    const auto use = [&](std::uint32_t user) {
        STSocialItemUseResult record;
        record.userId = user;
        record.info = in.info;
        record.info.users = {user};
        record.info.slots[0] = {user, 1};
        Deliver(2, record);
    };
    const auto stop = [&](std::uint32_t user) {
        STSocialItemStopResult record;
        record.userId = user;
        record.info = in.info;
        Deliver(3, record);
    };
    // A use by someone else comes first, while the window is closed, to show that it is the local
    // id that opens it.
    use(kGuest);
    EXPECT_FALSE(window->IsOpen()) << "another user's use";
    use(kMe);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_TRUE(window->IsGameReady());
    EXPECT_TRUE(window->IsHost());
    EXPECT_EQ(window->GetGameObjectId(), kObject);
    Deliver(8, Board());
    EXPECT_TRUE(window->IsGameStarted());
    ASSERT_EQ(Calls("StartGame").size(), 1u);
    // Taking the table over again would throw the running game away; the started flag shows that
    // it survives.
    use(kMe);
    EXPECT_TRUE(window->IsGameStarted()) << "open: the use does not take the table over again";
    STCardUserInfo guest;
    guest.characterName = L"Mio";
    guest.characterClass = 2;
    Deliver(16, guest);
    // The window's own player was sent with the same call when it opened, so the guest's entry is
    // the last one.
    const auto users = Calls("SetUserInfo");
    ASSERT_FALSE(users.empty());
    EXPECT_EQ(users.back().Arg(2).GetStringW(), L"Mio");
    Deliver(9, Move(0, 4, 7, 0));
    ASSERT_FALSE(Calls("SelectCard").empty());
    EXPECT_EQ(Calls("SelectCard").back().Arg(0).GetInt(), 7);
    // Sub command 7 takes the table away. With the board already received, the window stays and
    // waits for the own stop.
    Deliver(7, in.info);
    EXPECT_TRUE(window->IsOpen()) << "a started game keeps the window when the table goes";
    stop(kGuest);
    EXPECT_TRUE(window->IsOpen()) << "another user's stop";
    stop(kMe);
    EXPECT_FALSE(window->IsOpen()) << "the own stop closes it";
    EXPECT_FALSE(window->IsGameReady());

    // Closed, a board changes nothing that shows.
    Clean();
    // The board names the same object as before, but closing has ended the tie to that table, so
    // it is not shown.
    Deliver(8, Board());
    EXPECT_TRUE(Calls("StartGame").empty()) << "a board for no game";
}

TEST_F(CardMatchGameWindowTest, TheTableLeavingBeforeItsGameStartedClosesTheWindow) {
    TB_SOCIAL_ITEM table{};
    table.key = kMatchKey;
    table.f6 = 2;
    table.useKind = 3;
    qmtest::LoadTableRows<TB_SOCIAL_ITEM>({table});
    STSocialItemInInfo in;
    in.info.objectId = kObject;
    in.info.ownerId = kGuest;
    in.info.itemId = kPlacedItem;
    in.info.socialItemId = kMatchKey;
    Deliver(5, in);
    STSocialItemUseResult use;
    use.userId = kMe;
    use.info = in.info;
    use.info.users = {kMe};
    use.info.slots[0] = {kMe, 1};
    Deliver(2, use);
    ASSERT_TRUE(window->IsOpen());
    EXPECT_FALSE(window->IsHost()) << "another player's table";
    // No board was delivered, so the game has not started and the leaving table closes the window,
    // unlike in the test before.
    Deliver(7, in.info);
    EXPECT_FALSE(window->IsOpen());
}

// Two windows, the host's (the panel's) and a guest's of its own, play one
// scripted game through the test's relay: every move the server reads is
// handed to both, as the game server sends each move to both players. Each
// window's movie calls are made on it as its movie would make them. The
// finishing click scores its pair and finishes before the last card goes
// out, so that card carries the game's end and both final scores.
class TwoWindowMatch : public CardMatchGameWindowTest {
protected:
    void SetUp() override {
        CardMatchGameWindowTest::SetUp();
        // Both windows use the same root value name, but the guest is bound to a clip of its own.
        // The clip's name in the journal path is what tells their calls apart.
        guest.SetRootValueName(window->GetRootValueName());
        ScaleformListener_cl::BindMovieValue(&guest, window->GetRootValueName(),
                                             UiMovie::AddClip(root, "GuestMatchClip"));
        ASSERT_TRUE(guest.IsLoaded());
    }
    void TearDown() override {
        // The guest lives as long as the fixture, so its movie values are released by hand before
        // the base class takes the user interface down.
        guest.ReleaseMovieValues();
        CardMatchGameWindowTest::TearDown();
    }
    using Handler = ScaleformListenerResult_t* (CardMatchGameDialog_cl::*)(VOnExternalInterfaceCall*);
    // A movie call on `w` with its arguments.
    void On(CardMatchGameDialog_cl& w, Handler handler, std::vector<Value> values = {}) {
        // Calls the handler directly on the chosen window, because an event fired on the movie
        // reaches the panel's window and not the guest's.
        std::vector<VScaleformValueConst> args;
        for (const Value& v : values) args.emplace_back(v);
        VOnExternalInterfaceCall call(&VOnExternalInterfaceCall::OnExternalInterfaceCallback, movie, "card", args.data(),
                                      static_cast<int>(args.size()));
        (void)(w.*handler)(&call);
    }
    // Hands the moves the server read since the last relay to both windows.
    void Relay(std::size_t expected) {
        ASSERT_TRUE(server.WaitForFrames(expected, 5000));
        std::vector<qmloop::ReceivedFrame> frames = server.GetFrames();
        // The frames are taken over and cleared at once, so the next Relay waits for and counts
        // just the newer moves.
        server.ClearFrames();
        std::size_t moves = 0;
        for (const qmloop::ReceivedFrame& frame : frames) {
            if (frame.Main() != 45 || frame.Sub() != 9) continue;
            ++moves;
            // The received body is packed into a new frame and read back as a move record, so both
            // windows work on what really went over the connection.
            const nettest::Bytes bytes =
                nettest::FrameWithFields(nettest::Bytes(frame.body.begin() + 2, frame.body.end()), 45, 9);
            XPacket view{std::span<const std::uint8_t>(bytes)};
            STCardTurn turn;
            ASSERT_TRUE(Wire::ReadRecord(view, turn));
            window->OnPlayGame(turn);
            guest.OnPlayGame(turn);
        }
        EXPECT_EQ(moves, expected);
    }
    // Both movies end their animation.
    void EndAnimations() {
        // The panel's window gets the event through the movie and the guest by a direct call. Both
        // must get it, since each one holds back its turn and result until then.
        Fire(movie, "onEndCardMatchAni");
        On(guest, &CardMatchGameDialog_cl::onEndCardMatchAni);
    }
    // The "ResultGame" win flags shown on a clip.
    static std::vector<bool> Results(const std::string& clip) {
        std::vector<bool> out;
        // The search covers both clips; the path then picks out the calls of one window.
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, nullptr, "ResultGame"))
            if (e.path.find(clip) != std::string::npos) out.push_back(e.Arg(0).GetBool());
        return out;
    }

    CardMatchGameDialog_cl guest;
};

TEST_F(TwoWindowMatch, HostAndGuestEndWithEqualScoresAndOppositeResults) {
    TakeOver(kMe);
    (*me)->SetID(kGuest);  // the guest's process: its own character is the other seat
    guest.OnSocialItemUse(g_pObjectMng->GetSocialItemObject(kObject));
    (*me)->SetID(kMe);
    // The two take-overs differ just in the local id at that moment, and that is enough to give
    // the windows opposite seats.
    ASSERT_TRUE(window->IsHost());
    ASSERT_FALSE(guest.IsHost());
    window->SetCardList(Board());
    guest.SetCardList(Board());
    Clean();

    // The host turns the pair at 0 and 1 (card 1) and passes the turn.
    On(*window, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(0), Value(1)});
    On(*window, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(1), Value(1)});
    Relay(2);
    // The pair is scored after its cards went out, so those records still carry 100. The 110
    // reaches the guest with the change of turn.
    On(*window, &CardMatchGameDialog_cl::onCardMatchCurrectCard, {Value(true), Value(1), Value(0)});
    EndAnimations();
    On(*window, &CardMatchGameDialog_cl::onChangeCardMatchTurn, {Value(1), Value(true)});
    Relay(1);
    // The guest turns 2 and 4 (cards 2 and 3), misses and passes back.
    On(guest, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(2), Value(2)});
    On(guest, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(4), Value(3)});
    Relay(2);
    // The miss takes the guest from 100 to 95, which the host learns in the same way from the next
    // relayed move.
    On(guest, &CardMatchGameDialog_cl::onCardMatchCurrectCard, {Value(false), Value(1), Value(0)});
    EndAnimations();
    On(guest, &CardMatchGameDialog_cl::onChangeCardMatchTurn, {Value(0), Value(true)});
    Relay(1);
    // The host turns the pair at 2 and 3 (card 2), the last of this game.
    On(*window, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(2), Value(2)});
    Relay(1);
    // Here the order is turned round: scoring gives 120 and the finish 160 before the last card is
    // sent. That record ends the game, and no later one could bring the missing points to the
    // guest.
    On(*window, &CardMatchGameDialog_cl::onCardMatchCurrectCard, {Value(true), Value(1), Value(0)});
    On(*window, &CardMatchGameDialog_cl::onCardMatchFinish);
    On(*window, &CardMatchGameDialog_cl::onSelectCardMatchCard, {Value(3), Value(2)});
    Relay(1);
    EndAnimations();

    // The host ends with 100 + 10 + 10 + 40 = 160 and the guest with 100 - 5 = 95.
    const int host = kStart + kMatch + kMatch + (kFinish - kMatch), guestScore = kStart - kPenalty;
    for (const CardMatchGameDialog_cl* w : {static_cast<const CardMatchGameDialog_cl*>(window),
                                            static_cast<const CardMatchGameDialog_cl*>(&guest)}) {
        EXPECT_EQ(w->GetPlayer(0).score, host) << (w->IsHost() ? "host" : "guest");
        EXPECT_EQ(w->GetPlayer(1).score, guestScore) << (w->IsHost() ? "host" : "guest");
    }
    // Comparing whole lists also proves that each window showed its result exactly once.
    EXPECT_EQ(Results("CardMatchClip"), std::vector<bool>{true});
    EXPECT_EQ(Results("GuestMatchClip"), std::vector<bool>{false});
}

}  // namespace

}  // namespace card_match_game_window_test
