// The gacha windows as the player and the server see them: the capsule
// shown, the room and sale-period refusals, the confirmation by gacha kind,
// the busy state, the draw's bytes, and the result window's stagings on
// effect objects whose finished flags the test raises, its cards, its list,
// stepping, Escape and the use again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "GameObject/Objects/CGachaEffectObject.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/ServerErrorReplies.h"
#include "PlayMessagesFixture.h"
#include "Support/ParserSocket.h"
#include "System/CGameServerTimeManager.h"
#include "System/General.h"
#include "Sound/VFmodManager.h"
#include "Support/UiSoundProject.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Shop/GachaDialogs_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UiMovie/UiMovieJournal.h"

namespace gacha_windows_test {

namespace {

// Little-endian, 720102 is the byte run E6 FC 0A 00 that the draw tests expect after the two
// leading bytes, so changing kNormalCapsule means changing those byte arrays too.
constexpr std::uint32_t kCapsule = 720101;  // kind 1, dated group 9301
constexpr std::uint32_t kNormalCapsule = 720102;  // kind 3, group 9302
// Shares the classify row and the group of kCapsule and differs in its use kind, 4 instead of 5,
// so a refusal of this item can be traced to that one column.
constexpr std::uint32_t kNotCapsule = 720103;  // use type 4
constexpr std::uint32_t kCard = 720111, kPlain = 720112, kBrooch = 720113, kGem = 720114;
// The message boxes the tests expect: 45301 for too little room, 45302 for an ended sale period,
// and 45305 to 45308 for the confirmations. SetUp gives each one a popup row; a new box id has to
// be added here as well.
constexpr int kBoxes[] = {45301, 45302, 45305, 45306, 45307, 45308};

// The script id is set to the item's own key, so the Script row of an item must be loaded under
// the same number. For a capsule, group names the TB_RANDOM_GET_GROUP row that holds its kind and
// sale period; the drawn items pass 0.
TB_ITEM ItemRow(std::uint32_t key, std::uint32_t classify, std::uint16_t useType, std::uint32_t group,
                std::uint8_t grade = 0) {
    TB_ITEM r{};
    r.key = key;
    r.classifyId = classify;
    r.grade = grade;
    r.scriptId = key;
    r.useKind = useType;
    r.useValue = group;
    return r;
}

TB_ITEM_CLASSIFY Classify(std::uint32_t key, std::uint8_t type) {
    TB_ITEM_CLASSIFY r{};
    r.key = key;
    r.useType = type;
    return r;
}

// The icon path carries no extension here; the tests expect the windows to pass it on with ".png"
// added, as in "Icon/Item/Gacha.png".
TB_ITEM_SCRIPT Script(std::uint32_t key, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = key;
    r.iconName = L"Icon/Item/Gacha";
    r.markedText = name;
    return r;
}

// Writes the end date 2024-05-31 into undated groups as well, so dated and undated rows differ in
// the expiry flag and not in the date columns.
TB_RANDOM_GET_GROUP Group(std::uint16_t key, std::uint8_t kind, bool dated) {
    TB_RANDOM_GET_GROUP r{};
    r.key = key;
    r.gachaKind = kind;
    r.expiryFlag = dated ? 1 : 0;
    r.endYear = 2024;
    r.endMonth = 5;
    r.endDay = 31;
    return r;
}

STItemInfo Stack(std::uint32_t id, std::int64_t serial, std::uint16_t count) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = count;
    return item;
}

// The sound events asked for under the UI folders whose name holds the
// text, started or not (no sound project is loaded here).
int SoundLines(const std::string& name) {
    int n = 0;
    // The name is matched as a substring, so "Gacha_System_Loading" covers the loading sounds of
    // every kind, while a full path picks out one. The journal keeps growing until ClearJournal,
    // so a check for zero needs a clear before the step it looks at.
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
        if (e.name.find(name) != std::string::npos &&
            (e.op == VFmodJournalEntry::CreateEvent || e.op == VFmodJournalEntry::CreateEventFailed))
            ++n;
    return n;
}

// Fixture that wires the two gacha windows, the inventory and the message box to a small set of
// table rows and to a loopback server. A test drives the windows through movie callbacks and box
// answers, then reads the outcome from the movie journal, the sound journal and the frames the
// server received.
class GachaWindows : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, and the panel and its dialogs are looked up after it;
        // TearDown runs the other way round and leaves the base for last.
        PlayMessagesTest::SetUp();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        use = panel->GetDialogAs<GachaUseDialog_cl>(GachaUseDialog_cl::kWindowIndex);
        result = panel->GetDialogAs<GachaResultDialog_cl>(GachaResultDialog_cl::kWindowIndex);
        box = UIManager::GetInstance().GetMessageBox();
        ASSERT_TRUE(inventory && use && result && box);
        std::vector<TB_UI_POPUP> popups;
        for (const int id : kBoxes) {
            // All the boxes share text row 1 for title and body, because the tests tell them apart
            // by popup id and not by wording.
            TB_UI_POPUP row{};
            row.key = static_cast<std::uint16_t>(id);
            row.titleTextId = 1;
            row.bodyTextId = 1;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);
        // Row 45313 is the pattern behind the plural button's caption: with a plural count of 10,
        // "Use {0}" becomes "Use 10".
        qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(1, L"Gacha"), uitest::TextRow(45313, L"Use {0}")});
        // The classify type decides how a drawn item is shown: type 5 (kCard) goes out as
        // SetAkashicResult, 52 (kBrooch) as SetBroochResult and 1 (kPlain) as SetCommonResult.
        // Type 13 is the one the capsules carry.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({Classify(1, 13), Classify(2, 5), Classify(3, 52), Classify(4, 1)});
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kCapsule, 1, 5, 9301, 3), ItemRow(kNormalCapsule, 1, 5, 9302),
                                        ItemRow(kNotCapsule, 1, 4, 9301), ItemRow(kCard, 2, 0, 0, 1),
                                        ItemRow(kPlain, 4, 0, 0, 2), ItemRow(kBrooch, 3, 0, 0, 4),
                                        ItemRow(kGem, 4, 0, 0, 5)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({Script(kCapsule, L"Gold capsule"), Script(kNormalCapsule, L"Capsule"),
                                               Script(kNotCapsule, L"Stone"), Script(kCard, L"Card"),
                                               Script(kPlain, L"Plain"), Script(kBrooch, L"Brooch"),
                                               Script(kGem, L"Gem")});
        qmtest::LoadTableRows<TB_RANDOM_GET_GROUP>({Group(9301, 1, true), Group(9302, 3, false)});
        TB_AKASHIC_RECORDS card{};
        // The card record is stored under the item's own key, which links the drawn item 720111 to
        // its images.
        card.key = kCard;
        // The cash-card flag, the group rarity and the age grade each hold a
        // value of their own: a reader of a neighbour column shows another
        // image or no cash card.
        card.specialFlag = 1;  // a cash card
        card.groupRarity = 3;
        card.ageGrade = 2;
        card.imageName = L"Card/Image";
        card.youngImageName = L"Card/Safe";
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({card});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // Drops whatever arrived while connecting, so the frame counts and indexes in the tests
        // start at the first frame the test itself causes.
        server.ClearFrames();
    }
    void TearDown() override {
        box->ResetState();
        // The server time, the parser socket and the tables are shared by the whole test process,
        // so they are put back or emptied here; otherwise the next test would start with this
        // one's clock and rows.
        CGameServerTimeManager::GetInstance().m_i64ServerTime = 0;
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_RANDOM_GET_GROUP>({});
        qmtest::LoadTableRows<TB_AKASHIC_RECORDS>({});
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        PlayMessagesTest::TearDown();
    }
    // Brings a window to its loaded state without a real movie: requests its sub-movies, adds a
    // clip named after the load callback under the root, and fires that callback with the clip. A
    // failed ASSERT leaves just this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Bind(int index, const char* loadCall) {
        // LoadDialogSubMovies may return false for a window that is loaded already, so the loaded
        // state counts as success too.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // Plays the part of the movie calling back into the game, as a button press or the end of a
    // display would.
    void Fire(const char* name, std::initializer_list<Scaleform::GFx::Value> args = {}) {
        UiMovie::FireExternalInterface(panel->GetMovieInstance(), name, args);
    }
    // Returns the matching calls since the last UiMovie::ClearJournal. Tests that expect an exact
    // number therefore clear the journal right before the step they check.
    static std::vector<UiMovie::JournalEntry> Calls(const char* function) {
        return UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, function);
    }
    static std::vector<int> OpenedBoxes() {
        std::vector<int> out;
        // The third argument of OpenMessageBox is the popup row id, which lets a test compare the
        // opened boxes, in order, with the ids in kBoxes.
        for (const auto& call : Calls("OpenMessageBox")) out.push_back(call.Arg(2).GetInt());
        return out;
    }
    // The capsule stack in the cash bag, handed over and the window opened.
    void OpenWith(std::uint32_t id, std::uint16_t count, std::int64_t serial = 501) {
        // The stack goes into the bag first because the window is handed nothing but its serial.
        // Place 0 of bag 13 is used each time, so a second call in the same test replaces the
        // earlier stack.
        ASSERT_TRUE(inventory->SetSlotItem(13, 0, Stack(id, serial, count)));
        use->SetUseItem(serial);
        // Toggle closes a window that is open, so it is called only for a closed one. On an open
        // window SetUseItem alone has to refresh what is shown.
        if (!use->IsOpen()) ASSERT_TRUE(panel->Toggle(GachaUseDialog_cl::kWindowIndex, nullptr));
    }
    // Fills the cash bag until `left` places stay empty.
    void LeaveEmpty(int left) {
        std::int64_t serial = 900;
        // Asks for one place more than may stay empty: with left = 3 the loop goes on while four
        // places are free and stops at three. A bag that already has fewer free places is left as
        // it is.
        while (inventory->FindEmptySlot(13, left + 1) != -1) {
            const int slot = inventory->FindEmptySlot(13, 1);
            ASSERT_GE(slot, 0);
            // Serials run from 901 upwards, clear of the capsule's default 501, so the window's
            // lookup by serial cannot land on a filler stack.
            ASSERT_TRUE(inventory->SetSlotItem(13, slot, Stack(kNotCapsule, ++serial, 1)));
        }
    }
    std::vector<qmloop::ReceivedFrame> Sent(std::size_t count) {
        // Waits until at least count frames have arrived, then returns everything received since
        // the last clear. Frames are not consumed, so a later call returns the earlier ones again,
        // and callers check the exact size themselves.
        EXPECT_TRUE(server.WaitForFrames(count, 3000));
        return server.GetFrames();
    }

    // These pointers are borrowed from the panel and the UI manager and are never deleted here.
    // The server belongs to the fixture, and gtest builds a new fixture for each test.
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    GachaUseDialog_cl* use = nullptr;
    GachaResultDialog_cl* result = nullptr;
    MessageBoxDialog_cl* box = nullptr;
    qmloop::LoopbackServer server;
};

// ---- The use window

TEST_F(GachaWindows, TheCapsuleShowsItsStackAndThePluralCountCappedAtTen) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    struct Case {
        std::uint16_t count;
        int plural;
        const wchar_t* text;
    };
    // A stack of 25 gives min(25, 10) = 10 for the plural use, and a stack of 1 gives 1. The
    // second pass runs with the window still open and so covers the refresh without a toggle.
    for (const Case& c : {Case{25, 10, L"Use 10"}, Case{1, 1, L"Use 1"}}) {
        SCOPED_TRACE(c.count);
        UiMovie::ClearJournal();
        ASSERT_NO_FATAL_FAILURE(OpenWith(kCapsule, c.count));
        const auto tickets = Calls("SetGachaTicket");
        ASSERT_FALSE(tickets.empty());
        // Handing over the stack and opening the window may both send the ticket, so the last call
        // is the one that counts.
        const auto& t = tickets.back();
        EXPECT_EQ(t.Arg(0).GetInt(), 1);
        EXPECT_EQ(t.Arg(1).GetStringW(), L"Icon/Item/Gacha.png");
        // The count shown is that of the whole stack, 25, while the caption two checks below
        // carries the capped number, 10.
        EXPECT_EQ(t.Arg(3).GetInt(), c.count);
        EXPECT_EQ(t.Arg(4).GetStringW(), L"Gold capsule");
        EXPECT_EQ(t.Arg(5).GetStringW(), c.text);
        EXPECT_EQ(use->GetPluralCount(), c.plural);
    }
}

TEST_F(GachaWindows, ThreeEmptyPlacesRefuseThePluralUseButNotTheSingle) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    // With 25 capsules the plural use would draw ten at once, which three free places cannot hold;
    // a single draw still fits.
    ASSERT_NO_FATAL_FAILURE(OpenWith(kCapsule, 25));
    ASSERT_NO_FATAL_FAILURE(LeaveEmpty(3));
    UiMovie::ClearJournal();
    Fire("onUsePlural");
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45301});
    box->AnswerCurrent(true);
    // Answering the refusal box must report false to the movie, so that its button does not stay
    // in the waiting state while the window is idle.
    const auto refused = Calls("SuccessUseGacha");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_FALSE(refused[0].Arg(0).GetBool());
    EXPECT_FALSE(use->IsBusy());
    box->ResetState();
    UiMovie::ClearJournal();
    Fire("onUse");
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45307}) << "kind 1 asks with 45307";
}

TEST_F(GachaWindows, ADatedGroupIsOnSaleUntilLocalMidnightAfterItsEndDate) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    ASSERT_NO_FATAL_FAILURE(OpenWith(kCapsule, 2));
    const char* previous = std::getenv("TZ");
    // Copied into a string before setenv, because the pointer from getenv may no longer be valid
    // once the environment changes.
    const std::string saved = previous ? previous : "";
    // POSIX zone strings count westwards, so "JST-9" means nine hours ahead of UTC. The checks
    // from here to the restore are EXPECTs on purpose of control flow: a failed ASSERT would
    // return early and leave this zone to later tests.
    setenv("TZ", "JST-9", 1);
    tzset();
    // The group ends on 2024-05-31, so its last moment is the start of the next day in local time,
    // 15:00 UTC on the 31st.
    const std::int64_t midnight = 1717167600;  // 2024-06-01 00:00:00 JST
    struct Case {
        std::int64_t now;
        int boxId;
    };
    // The bound is inclusive: one second before midnight and midnight itself still lead to the
    // kind 1 confirmation 45307, and one second later the period box 45302 comes instead.
    for (const Case& c : {Case{midnight - 1, 45307}, Case{midnight, 45307}, Case{midnight + 1, 45302}}) {
        SCOPED_TRACE(c.now - midnight);
        // The confirmation of the previous pass was never answered; the reset removes it so that
        // each pass starts with no box open.
        box->ResetState();
        CGameServerTimeManager::GetInstance().m_i64ServerTime = c.now;
        UiMovie::ClearJournal();
        Fire("onUse");
        EXPECT_EQ(OpenedBoxes(), std::vector<int>{c.boxId});
    }
    // The period box's first button closes the window.
    box->AnswerCurrent(true);
    EXPECT_FALSE(use->IsOpen());
    if (previous) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();
}

TEST_F(GachaWindows, AStackThatIsNoCapsuleChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    // Cleared before the stack is handed over, so a ticket sent by SetUseItem or by the opening
    // would be caught as well.
    UiMovie::ClearJournal();
    ASSERT_NO_FATAL_FAILURE(OpenWith(kNotCapsule, 3));
    EXPECT_TRUE(Calls("SetGachaTicket").empty());
    EXPECT_FALSE(use->HasCapsule());
    Fire("onUse");
    EXPECT_TRUE(OpenedBoxes().empty());
}

TEST_F(GachaWindows, TheConfirmationByKindTheBusyStateAndTheDrawBytes) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    // Seven capsules lie below the cap of ten, so the plural count is the whole stack and the draw
    // below carries a 7.
    ASSERT_NO_FATAL_FAILURE(OpenWith(kNormalCapsule, 7));
    // Kind 3 asks with 45308; the second button refuses and leaves idle.
    UiMovie::ClearJournal();
    VFmodManager::GlobalManager().ClearJournal();
    Fire("onUse");
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45308});
    box->AnswerCurrent(false);
    auto answers = Calls("SuccessUseGacha");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].Arg(0).GetBool());
    EXPECT_FALSE(use->IsBusy());
    // An idle window does not take Escape and lets it pass; once a draw is confirmed the same call
    // returns true, which keeps the player from closing the window by key in the middle of it.
    EXPECT_FALSE(use->OnEscKey());
    EXPECT_EQ(SoundLines("Gacha_System_Loading"), 0) << "no sound for a refusal";
    // The first button: busy, Escape taken, the kind's loading sound.
    box->ResetState();
    UiMovie::ClearJournal();
    Fire("onUsePlural");
    box->AnswerCurrent(true);
    answers = Calls("SuccessUseGacha");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].Arg(0).GetBool());
    EXPECT_GT(SoundLines("UI/Act/Gacha_System_Loading_Normal"), 0);
    EXPECT_TRUE(use->IsBusy());
    EXPECT_TRUE(use->OnEscKey());
    // The loading display ends: plural sends 7, single 1.
    Fire("onCompleteUseGacha", {true});
    Fire("onCompleteUseGacha", {false});
    const auto frames = Sent(2);
    ASSERT_EQ(frames.size(), 2u);
    // The body is the pair 9 and 38, the item id in four little-endian bytes (0x000AFCE6 =
    // 720102), and the number of capsules in one byte.
    const qmloop::Bytes plural = {9, 38, 0xE6, 0xFC, 0x0A, 0x00, 7};
    const qmloop::Bytes single = {9, 38, 0xE6, 0xFC, 0x0A, 0x00, 1};
    EXPECT_EQ(frames[0].body, plural);
    EXPECT_EQ(frames[1].body, single);
    // The draw also passes the capsule and its kind to the result window, which is not open yet
    // and needs both to choose its staging and its kind of list.
    EXPECT_EQ(result->GetGachaItemId(), kNormalCapsule);
    EXPECT_EQ(result->GetGachaKind(), 3);
    // Closing while busy: idle, unlocked, the slot marks cleared.
    ASSERT_NE(inventory->GetSlot(13, 0), nullptr);
    EXPECT_TRUE(inventory->IsSlotInUse(13, 0));
    EXPECT_TRUE(me().IsInputLocked());
    // The window is open, so this toggle closes it. Closing has to undo all that the confirmation
    // set: the busy state, the input lock and the mark on the capsule's slot.
    ASSERT_TRUE(panel->Toggle(GachaUseDialog_cl::kWindowIndex, nullptr));
    EXPECT_FALSE(use->IsOpen());
    EXPECT_FALSE(use->IsBusy());
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_FALSE(inventory->IsSlotInUse(13, 0));
}

// With a sound project that holds the loading sounds, a confirmed use plays
// its kind's loading sound (kinds 0 and 3 the normal one) and asks with its
// kind's box; a refused use plays nothing.
TEST_F(GachaWindows, EachKindPlaysItsLoadingSound) {
    qmtest::ScopedUiSoundProject sounds({"UI/Act/Gacha_System_Loading_Normal", "UI/Act/Gacha_System_Loading_Akashic",
                                         "UI/Act/Gacha_System_Loading_Broach"});
    ASSERT_TRUE(sounds.IsLoaded());
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    // The confirmation ids do not follow the order of the kinds: kind 1 asks with 45307 and kind 2
    // with 45306.
    struct Case {
        std::uint8_t kind;
        int confirmation;
        const char* sound;
    } cases[] = {{0, 45305, "UI/Act/Gacha_System_Loading_Normal"},
                 {1, 45307, "UI/Act/Gacha_System_Loading_Akashic"},
                 {2, 45306, "UI/Act/Gacha_System_Loading_Broach"},
                 {3, 45308, "UI/Act/Gacha_System_Loading_Normal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.kind});
        // Reloads the group with the kind under test before the stack is handed over, so one
        // capsule item serves all four kinds.
        qmtest::LoadTableRows<TB_RANDOM_GET_GROUP>({Group(9301, 1, true), Group(9302, c.kind, false)});
        ASSERT_NO_FATAL_FAILURE(OpenWith(kNormalCapsule, 2));
        // Refused first: nothing plays.
        box->ResetState();
        UiMovie::ClearJournal();
        // Cleared once per pass: the refusal leaves the list of started sounds empty, so the later
        // comparison with a list of one also proves that the sound started a single time.
        VFmodManager::GlobalManager().ClearJournal();
        Fire("onUse");
        EXPECT_EQ(OpenedBoxes(), std::vector<int>{c.confirmation});
        box->AnswerCurrent(false);
        EXPECT_TRUE(qmtest::ScopedUiSoundProject::Started().empty());
        // Confirmed: the kind's loading sound starts once.
        box->ResetState();
        Fire("onUse");
        box->AnswerCurrent(true);
        EXPECT_EQ(qmtest::ScopedUiSoundProject::Started(), std::vector<std::string>{c.sound});
        // Closing ends the busy state left by the confirmed use, and the next pass can open the
        // window afresh through OpenWith.
        ASSERT_TRUE(panel->Toggle(GachaUseDialog_cl::kWindowIndex, nullptr));
        ASSERT_FALSE(use->IsOpen());
    }
}

TEST_F(GachaWindows, ADrawWithoutAnAnswerClosesTheWindowAfterFifteenSeconds) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    ASSERT_NO_FATAL_FAILURE(OpenWith(kNormalCapsule, 2));
    Fire("onUse");
    box->AnswerCurrent(true);
    Fire("onCompleteUseGacha", {false});
    ASSERT_EQ(Sent(1).size(), 1u);
    // The waiting time adds up over the updates: after 14.0 seconds the window still waits, and
    // after 14.0 + 1.5 = 15.5 it has passed the limit of fifteen and closes.
    use->Update(14.0f);
    EXPECT_TRUE(use->IsOpen());
    use->Update(1.5f);
    EXPECT_FALSE(use->IsOpen());
    EXPECT_FALSE(use->IsBusy());
}

TEST_F(GachaWindows, AnErrorReplyToTheDrawClosesTheBusyWindowAndUnlocksTheInput) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaUseDialog_cl::kWindowIndex, "onLoadGachaPopup"));
    ASSERT_NO_FATAL_FAILURE(OpenWith(kNormalCapsule, 2));
    Fire("onUse");
    box->AnswerCurrent(true);
    Fire("onCompleteUseGacha", {false});
    ASSERT_EQ(Sent(1).size(), 1u);
    ASSERT_TRUE(use->IsBusy());
    ASSERT_TRUE(me().IsInputLocked());
    ServerErrorReplies::Context refusal;
    // 9 and 38 are the same pair that opens the draw's body, and this is how the error reply is
    // matched to the draw.
    refusal.main = 9;
    refusal.sub = 38;
    refusal.code = 1;
    ServerErrorReplies::Handle(refusal);
    EXPECT_FALSE(use->IsOpen());
    EXPECT_FALSE(use->IsBusy());
    EXPECT_FALSE(me().IsInputLocked());
    EXPECT_FALSE(inventory->IsSlotInUse(13, 0));
    // Nothing is left to time out.
    use->Update(16.0f);
    EXPECT_EQ(Sent(1).size(), 1u);
    box->RemoveIfOpen(-1);
}

// ---- The result window

// Raises the object's finished flag as the end of its display animation
// does (nothing plays in the stand-in engine).
void Finish(CGachaEffectObject* object) {
    ASSERT_NE(object, nullptr);
    // One direct call of the think function stands for the end of the animation; the check that
    // follows confirms that it set the flag the window polls in Update.
    object->ThinkFunction();
    ASSERT_TRUE(object->IsFinished());
}

TEST_F(GachaWindows, KindOneStagesEachGradeThenShowsItsCardsAndTheListOfCards) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    // At 15 the card shows its ordinary image, at 14 the other one, so the age is fixed here to
    // make the expected path certain.
    CGeneral::GetInstance().m_iAge = 15;
    result->SetGachaItem(kCapsule, 1);
    result->ClearResults();
    for (const std::uint32_t grade : {1u, 0u, 2u}) result->AddResult(STTwoU32{kCard, grade});
    UiMovie::ClearJournal();
    VFmodManager::GlobalManager().ClearJournal();
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    // The object id is 99990 plus the grade, so the results with grades 1, 0 and 2 stand as 99991,
    // 99990 and 99992, in the order they were added.
    const std::uint32_t ids[] = {99991, 99990, 99992};
    const char* models[] = {"Item\\Gacha\\Gacha_Gold\\Gacha_Gold", "Item\\Gacha\\Gacha_Silver\\Gacha_Silver",
                            "Item\\Gacha\\Gacha_Bronze\\Gacha_Bronze"};
    const char* sounds[] = {"UI/Act/Gacha_System_Act_Gold", "UI/Act/Gacha_System_Act_Silver",
                            "UI/Act/Gacha_System_Act_Bronze"};
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(result->IsStaging());
        CGachaEffectObject* object = result->GetEffectObject();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetID(), ids[step]);
        EXPECT_EQ(object->GetStage(), 3u);
        EXPECT_STREQ(object->GetMeshModelPath(), models[step]);
        EXPECT_GT(SoundLines(sounds[step]), 0);
        // An ordinary frame with the flag still down must change nothing, so the staging cannot
        // end by elapsed time.
        result->Update(0.016f);
        EXPECT_TRUE(result->IsStaging()) << "a staging ends only on the object's finished flag";
        ASSERT_NO_FATAL_FAILURE(Finish(object));
        UiMovie::ClearJournal();
        result->Update(0.016f);
        EXPECT_FALSE(result->IsStaging());
        const auto cards = Calls("SetAkashicResult");
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_TRUE(cards[0].Arg(0).GetBool()) << "several";
        EXPECT_EQ(cards[0].Arg(1).GetStringW(), L"Card/Image.png");
        EXPECT_EQ(result->IsAtEnd(), step == 2);
        // Moves on to the next result and starts its staging. After the third there is none left,
        // and the same callback brings up the list checked below.
        Fire("onNextResult");
    }
    // The journal was last cleared in the third step, before its final onNextResult, so exactly
    // one list call can be in it.
    const auto lists = Calls("SetPluralResult");
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].Arg(0).GetInt(), 1);
    ASSERT_TRUE(lists[0].Arg(1).IsArray());
    EXPECT_EQ(lists[0].Arg(1).GetArraySize(), 3u);
    Scaleform::GFx::Value first, name;
    ASSERT_TRUE(lists[0].Arg(1).GetElement(0, &first));
    ASSERT_TRUE(first.GetMember("IconPath", &name));
    EXPECT_EQ(name.GetStringW(), L"Card/Image.png");
}

// Each staging shows the worn parts of its capsule and hides those of the
// capsule before it; a grade staged again shows its capsule again. No
// capsule is steered as the local player.
TEST_F(GachaWindows, EachStagingShowsItsCapsuleAndHidesTheOneBefore) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 1);
    result->ClearResults();
    for (const std::uint32_t grade : {1u, 0u, 1u}) result->AddResult(STTwoU32{kCard, grade});
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    // Takes base equip item 1 as the sign for the whole capsule: whether its entity is shown tells
    // whether the capsule stands visible on the stage.
    const auto shown = [](CGachaEffectObject* object) {
        return object->GetEquip()->GetBaseEquipItem(1)->IsEntityShown();
    };
    CGachaEffectObject* gold = result->GetEffectObject();
    ASSERT_NE(gold, nullptr);
    EXPECT_FALSE(gold->IsLocalControl());
    ASSERT_NO_FATAL_FAILURE(Finish(gold));
    result->Update(0.016f);
    Fire("onNextResult");
    CGachaEffectObject* silver = result->GetEffectObject();
    ASSERT_NE(silver, nullptr);
    ASSERT_NE(silver, gold);
    EXPECT_FALSE(shown(gold));
    EXPECT_TRUE(shown(silver));
    ASSERT_NO_FATAL_FAILURE(Finish(silver));
    result->Update(0.016f);
    Fire("onNextResult");
    // Grade 1 maps to the same object id both times, so the third staging gets the first object
    // back, and its parts, hidden during the silver staging, must be shown again.
    ASSERT_EQ(result->GetEffectObject(), gold) << "the registry stands the gold capsule again";
    EXPECT_TRUE(shown(gold));
    EXPECT_FALSE(shown(silver));
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
}

// With a sound project that holds the staging sounds, each grade's staging
// stands its own model on the stage and plays its own sound: 0 silver,
// 1 gold, 2 bronze. A grade without a staging plays nothing and stands none.
TEST_F(GachaWindows, EachGradesStagingHasItsModelAndItsSound) {
    qmtest::ScopedUiSoundProject sounds({"UI/Act/Gacha_System_Act_Gold", "UI/Act/Gacha_System_Act_Silver",
                                         "UI/Act/Gacha_System_Act_Bronze"});
    ASSERT_TRUE(sounds.IsLoaded());
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    struct Case {
        std::uint32_t grade;
        const char* model;  // null: no staging object
        std::vector<std::string> sound;
    } cases[] = {{0, "Item\\Gacha\\Gacha_Silver\\Gacha_Silver", {"UI/Act/Gacha_System_Act_Silver"}},
                 {1, "Item\\Gacha\\Gacha_Gold\\Gacha_Gold", {"UI/Act/Gacha_System_Act_Gold"}},
                 {2, "Item\\Gacha\\Gacha_Bronze\\Gacha_Bronze", {"UI/Act/Gacha_System_Act_Bronze"}},
                 {3, nullptr, {}}};
    // Each pass opens the window with a single result and closes it at the end, so the started
    // sounds and the object belong to that grade alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        result->SetGachaItem(kCapsule, 1);
        result->ClearResults();
        result->AddResult(STTwoU32{kCard, c.grade});
        VFmodManager::GlobalManager().ClearJournal();
        ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
        ASSERT_TRUE(result->IsOpen());
        EXPECT_EQ(qmtest::ScopedUiSoundProject::Started(), c.sound);
        CGachaEffectObject* object = result->GetEffectObject();
        if (c.model) {
            ASSERT_NE(object, nullptr);
            EXPECT_STREQ(object->GetMeshModelPath(), c.model);
        } else {
            EXPECT_EQ(object, nullptr);
        }
        ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
        ASSERT_FALSE(result->IsOpen());
    }
}

TEST_F(GachaWindows, AnEffectObjectGoneWithTheWorldEndsTheStagingWithTheResults) {
    // The window keeps the staging's effect object by id: when the registry
    // lets it go (a world change), the next frame ends the staging and
    // shows the results instead of reading the gone object.
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 1);
    result->ClearResults();
    result->AddResult(STTwoU32{kCard, 1});
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(result->IsStaging());
    ASSERT_NE(result->GetEffectObject(), nullptr);
    // The lookup by id now yields null although the window still counts itself as staging; it
    // takes the next Update to notice that.
    g_pObjectMng->DestroyAllGachaEffectObject();
    EXPECT_EQ(result->GetEffectObject(), nullptr);
    UiMovie::ClearJournal();
    result->Update(0.016f);
    EXPECT_FALSE(result->IsStaging());
    // A staging cut short this way goes to the list even for a single result, whereas one that
    // finishes normally shows the card first.
    EXPECT_EQ(Calls("SetPluralResult").size(), 1u);
}

TEST_F(GachaWindows, KindZeroShowsTheListOfItemsOnTheNextFrame) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kNormalCapsule, 0);
    result->ClearResults();
    for (const std::uint32_t grade : {1u, 0u, 2u}) result->AddResult(STTwoU32{kPlain, grade});
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    // Kind 0 has no staging, and opening alone shows nothing yet: the list is sent by the first
    // Update after it.
    EXPECT_EQ(result->GetEffectObject(), nullptr);
    EXPECT_TRUE(Calls("SetPluralResult").empty());
    UiMovie::ClearJournal();
    result->Update(0.016f);
    ASSERT_EQ(Calls("Clear").size(), 1u);
    const auto lists = Calls("SetPluralResult");
    ASSERT_EQ(lists.size(), 1u);
    // The first argument is the kind of the capsule, 0 here and 1 in the list of the staged cards.
    EXPECT_EQ(lists[0].Arg(0).GetInt(), 0);
    EXPECT_EQ(lists[0].Arg(1).GetArraySize(), 3u);
    Scaleform::GFx::Value item, grade;
    ASSERT_TRUE(lists[0].Arg(1).GetElement(2, &item));
    ASSERT_TRUE(item.GetMember("ItemGrade", &grade));
    EXPECT_EQ(grade.GetInt(), 2);
    EXPECT_TRUE(result->IsAtEnd());
}

TEST_F(GachaWindows, SeveralFlagsBroochGradesAndTheKindTwoList) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 2);
    // One brooch result: several false, at the end, grade 4 sent as 2.
    result->ClearResults();
    // The 7 is a grade that no expectation uses: for brooches the value sent comes from the item
    // row, where kBrooch has grade 4, which goes out as 2.
    result->AddResult(STTwoU32{kBrooch, 7});
    UiMovie::ClearJournal();
    // Called directly, without opening the window, so neither staging nor Update takes part in
    // what is checked.
    result->ShowResult(0);
    auto brooches = Calls("SetBroochResult");
    ASSERT_EQ(brooches.size(), 1u);
    EXPECT_FALSE(brooches[0].Arg(0).GetBool());
    EXPECT_EQ(brooches[0].Arg(3).GetInt(), 2);
    EXPECT_TRUE(result->IsAtEnd());
    // Two: true / false, then true / true.
    result->AddResult(STTwoU32{kPlain, 7});
    UiMovie::ClearJournal();
    result->ShowResult(0);
    EXPECT_FALSE(result->IsAtEnd());
    result->ShowResult(1);
    EXPECT_TRUE(result->IsAtEnd());
    const auto commons = Calls("SetCommonResult");
    ASSERT_EQ(commons.size(), 1u);
    EXPECT_TRUE(commons[0].Arg(0).GetBool());
    ASSERT_EQ(Calls("SetBroochResult").size(), 1u);
    EXPECT_TRUE(Calls("SetBroochResult")[0].Arg(0).GetBool());
    // The kind-2 list: grade 5 carries 3.
    result->ClearResults();
    // Here the result's own grade is 0 and the item row's is 5. The list must carry 3, the same
    // step of two down from the row's grade as for the brooch above.
    result->AddResult(STTwoU32{kGem, 0});
    UiMovie::ClearJournal();
    result->ShowAllResults(2);
    const auto lists = Calls("SetPluralResult");
    ASSERT_EQ(lists.size(), 1u);
    Scaleform::GFx::Value item, grade;
    ASSERT_TRUE(lists[0].Arg(1).GetElement(0, &item));
    ASSERT_TRUE(item.GetMember("ItemGrade", &grade));
    EXPECT_EQ(grade.GetInt(), 3);
}

TEST_F(GachaWindows, TheCardImageFollowsTheAccountAge) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 1);
    result->ClearResults();
    result->AddResult(STTwoU32{kCard, 1});
    // The two ages sit on either side of the limit: 14 gets the young image and 15 the ordinary
    // one.
    for (const auto& [age, image] : {std::pair{14, L"Card/Safe.png"}, std::pair{15, L"Card/Image.png"}}) {
        CGeneral::GetInstance().m_iAge = age;
        UiMovie::ClearJournal();
        result->ShowResult(0);
        const auto cards = Calls("SetAkashicResult");
        ASSERT_EQ(cards.size(), 1u);
        EXPECT_EQ(cards[0].Arg(1).GetStringW(), image) << age;
        EXPECT_TRUE(cards[0].Arg(3).GetBool()) << "the cash-card flag";
    }
    // The age lives in a singleton that outlives the test, so it is set explicitly and does not
    // depend on which case ran last.
    CGeneral::GetInstance().m_iAge = 15;
}

TEST_F(GachaWindows, EscapeDuringAStagingAndAtTheEnd) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 1);
    // Five results: Escape ends the staging with the list.
    result->ClearResults();
    for (int i = 0; i < 5; ++i) result->AddResult(STTwoU32{kCard, 1});
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(result->IsStaging());
    UiMovie::ClearJournal();
    // Escape skips all the stagings still to come, not just the current one: with five results it
    // goes straight to the list, and the window is then at its end.
    EXPECT_TRUE(result->OnEscKey());
    EXPECT_FALSE(result->IsStaging());
    EXPECT_EQ(Calls("SetPluralResult").size(), 1u);
    // At the end: taken with capsules left, passed on with none.
    ASSERT_TRUE(result->IsAtEnd());
    EXPECT_EQ(result->GetTicketCount(), 0);
    EXPECT_FALSE(result->OnEscKey());
    ASSERT_TRUE(inventory->SetSlotItem(13, 0, Stack(kCapsule, 601, 4)));
    // The ticket count is taken when the results are shown, so a stack put into the bag afterwards
    // counts only after showing them again.
    result->ShowAllResults(1);
    EXPECT_EQ(result->GetTicketCount(), 4);
    EXPECT_TRUE(result->OnEscKey());
    // One result, opened anew: Escape during the staging shows its card.
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    result->SetGachaItem(kCapsule, 1);
    result->AddResult(STTwoU32{kCard, 1});
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(result->IsStaging());
    UiMovie::ClearJournal();
    EXPECT_TRUE(result->OnEscKey());
    EXPECT_EQ(Calls("SetAkashicResult").size(), 1u);
    EXPECT_TRUE(Calls("SetPluralResult").empty());
}

TEST_F(GachaWindows, TwelveCapsulesLeftAndThePluralUseAgainSendsTen) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    ASSERT_TRUE(inventory->SetSlotItem(13, 0, Stack(kNormalCapsule, 701, 12)));
    result->SetGachaItem(kNormalCapsule, 3);
    result->ClearResults();
    result->AddResult(STTwoU32{kPlain, 0});
    UiMovie::ClearJournal();
    result->ShowAllResults(3);
    const auto tickets = Calls("SetGachaTicket");
    ASSERT_EQ(tickets.size(), 1u);
    // The result window sends its ticket with another argument order than the use window: the
    // caption is argument 2 here and argument 5 there, while argument 3 is the full count in both.
    EXPECT_EQ(tickets[0].Arg(2).GetStringW(), L"Use 10");
    EXPECT_EQ(tickets[0].Arg(3).GetInt(), 12);
    UiMovie::ClearJournal();
    Fire("onClickUsePlural");
    EXPECT_EQ(OpenedBoxes(), std::vector<int>{45308});
    // Using again from the result window sends the draw as soon as the box is confirmed, with no
    // loading display to wait for. Of the 12 capsules the byte asks for 10.
    box->AnswerCurrent(true);
    const auto frames = Sent(1);
    ASSERT_EQ(frames.size(), 1u);
    const qmloop::Bytes draw = {9, 38, 0xE6, 0xFC, 0x0A, 0x00, 10};
    EXPECT_EQ(frames[0].body, draw);
    // A new draw is under way, so the old results no longer count as the end of the window.
    EXPECT_FALSE(result->IsAtEnd());
}

TEST_F(GachaWindows, TheSlotTooltipAndTheInventoryAroundTheWindow) {
    ASSERT_NO_FATAL_FAILURE(Bind(GachaResultDialog_cl::kWindowIndex, "onLoadGachaResult"));
    result->SetGachaItem(kCapsule, 1);
    result->ClearResults();
    for (int i = 0; i < 3; ++i) result->AddResult(STTwoU32{kCard, 1});
    ASSERT_NO_FATAL_FAILURE(Bind(InventoryDialog_cl::kWindowIndex, "onLoadInven"));
    // The inventory has to be open before the result window is, because closing the result window
    // brings it back only as a window that was put away by the opening.
    if (!inventory->IsOpen()) ASSERT_TRUE(panel->Toggle(InventoryDialog_cl::kWindowIndex, nullptr));
    ASSERT_TRUE(inventory->IsOpen());
    ASSERT_TRUE(panel->Toggle(GachaResultDialog_cl::kWindowIndex, nullptr));
    EXPECT_FALSE(inventory->IsOpen()) << "opening closes the inventory";
    // The slot number sent by the movie is not simply the index of a result: with three results, 7
    // raises no hover state and 10 does.
    Fire("onSlotOver", {7});
    EXPECT_EQ(result->GetState() & eDialogState_SlotHover, 0u);
    Fire("onSlotOver", {10});
    EXPECT_NE(result->GetState() & eDialogState_SlotHover, 0u);
    Fire("onSlotOut");
    Fire("onClickCloseResult");
    EXPECT_FALSE(result->IsOpen());
    EXPECT_TRUE(inventory->IsOpen()) << "closing reopens it";
}

}  // namespace

}  // namespace gacha_windows_test
