// The helper window (53) over the movie journal and the socket: Open's
// calls and request, the summon toggle's refusal notices and the recall box,
// the order steps and the stat line texts; the equipment slots (equip by
// drop and from the inventory, unequip by double click and the context
// menu, the slot tooltip) with the bytes a loopback server receives.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "LoopbackServer.h"
#include "Manager/CCommunityManager.h"
#include "Manager/CHelperDatacontroller.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Network/Records/RankingRecords.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/Records/HelperRecordLayouts.h"
#include "Network/Records/HelperRecords.h"
#include "Network/Records/RecordCodec.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldResourceHandler.h"
#include "Support/ParserSocket.h"
#include "System/General.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Party/HelperInfoDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "PlayMessagesFixture.h"
#include "UI/UITestSupport.h"

namespace helper_window_test {
namespace {

using Scaleform::GFx::Value;
using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// Each pair is the two leading bytes of a request, the same two that start a body in EquipBytes.
// The socket's log of sent requests holds such pairs, and a request's cool time is cleared by
// them.
const std::pair<std::uint8_t, std::uint8_t> kSummon{39, 2};
const std::pair<std::uint8_t, std::uint8_t> kSupportList{39, 8};
const std::pair<std::uint8_t, std::uint8_t> kChangeOrder{39, 18};

// Builds an owned helper with empty equipment. A nonzero supporter means a friend's orb is
// attached, which is what makes a recall ask first.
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
        // The rows are written in order of use (567, 769, 58005, then 900), so they are put in
        // ascending key order before loading.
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
        // The helper data and the party live in singletons and would carry over from one test to
        // the next, so both are reset here and again in TearDown.
        data().Reset();
        CParty::GetInstance() = CParty();
        SceneManager& scenes = SceneManager::GetInstance();
        scenes.Init();
        scenes.AddScene("PlayScene", new playmsgtest::StandInPlayScene());
        ASSERT_TRUE(scenes.ChangeSceneEx("PlayScene", 0, 0.0f));
        scenes.Update(0.0f);
        // World type 1 lets a summon through; the refusal test sets 0 to get the district notice.
        world.SetWorldType(1);
        world.SetCurrentWorldId(300);
        // The global points at a member of this fixture, so TearDown must set it back to null
        // before the fixture object goes away.
        g_pWorldResourceHandler = &world;
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        window = panel->GetDialogAs<HelperInfoDialog_cl>(53);
        ASSERT_NE(window, nullptr);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        // A false return from the load call is accepted as long as the window reports itself
        // loaded.
        ASSERT_TRUE(panel->LoadDialogSubMovies(53) || window->IsLoaded());
        // The clip's name matters: Called keeps only the journal entries whose path contains
        // onLoadHelper.
        Fire(movie, "onLoadHelper", {UiMovie::AddClip(UiMovie::Root(movie), "onLoadHelper")});
        ClearCoolTimes();
        // Done last, so the calls made during set-up do not count in a test's expectations.
        Clean();
    }
    // Boxes and the window are closed while the scene and the helper data still exist. The scene
    // manager is shut down after that, and the base fixture comes last.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            for (int id : {21546, 58005, 58006, 58007, 58008}) box->RemoveIfOpen(id);
        if (window->IsOpen()) window->Close();
        // Index 0 stands for no selection, so the next test does not begin with this one's helper
        // selected.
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
    // Covers the summon and support list requests only. The order test sends kChangeOrder twice in
    // a row without clearing anything, and the equip request has its own ClearEquipCoolTime.
    static void ClearCoolTimes() {
        for (auto request : {kSummon, kSupportList}) Socket().ClearRequestCoolTime(request.first, request.second);
    }
    // Empties the journal and the request log but leaves cool times alone. A test that expects the
    // same request a second time needs ClearCoolTimes as well.
    static void Clean() {
        UiMovie::ClearJournal();
        Socket().m_SentRequests.clear();
    }
    // Returns the text of each matching call, arguments included, in the order the journal lists
    // them. The path check drops functions of the same name called on other clips of the same
    // movie.
    std::vector<std::string> Called(std::string_view function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("onLoadHelper") != std::string::npos) out.push_back(e.text);
        return out;
    }
    // With no message box dialog at all this counts as closed, so a test that expects a box fails
    // instead of crashing.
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
    // Open sends the support list request even when no helper is owned.
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSupportList});
    window->Close();

    // With helpers: the smallest order is selected, the shared wait shown once.
    Load({Owned(71, 2), Owned(72, 1)});
    // Both helpers get the same 4000 ms, yet the movie is told to start a cool time only once, not
    // once per helper.
    data().SetAllCooldowns(4000);
    Clean();
    window->Open(nullptr);
    const auto selected = Called("SelectHelperList");
    ASSERT_EQ(selected.size(), 1u);
    // Helper 71 has order 2 and 72 has order 1, so 72 is picked although it stands second in the
    // loaded list.
    EXPECT_NE(selected[0].find("72"), std::string::npos) << selected[0];
    ASSERT_EQ(Called("CooltimeStart").size(), 1u);
    EXPECT_NE(Called("CooltimeStart")[0].find("10000"), std::string::npos);
    EXPECT_TRUE(Called("SetText").empty());  // the static texts go once
    // Open only tells the movie what to select. The window's own index stays 0 here; the tests
    // that need a selection fire onHelperListIndexChange.
    EXPECT_EQ(window->GetCurrentIndex(), 0);
}

// The support list as the server sends it: each orb names its frame from
// the supporter's class and portrait set, and the orb item's name.
TEST_F(HelperWindow, TheSupportListShowsEachOrbsFrameAndItemName) {
    // The orb's name takes two lookups: the item row under kAttackOrbItemId gives scriptId 9101,
    // and the script row 9101 gives the text. Both tables need a row for the name to appear.
    TB_ITEM attack{};
    attack.key = HelperInfoDialog_cl::kAttackOrbItemId;
    attack.scriptId = 9101;
    TB_ITEM_SCRIPT attackScript{};
    attackScript.key = 9101;
    attackScript.markedText = L"Attack orb";
    qmtest::LoadTableRows<TB_ITEM>({attack});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({attackScript});
    STHelperSupportList list;
    STHelperSupportEntry entry;
    entry.ownerId = 901;
    entry.orbKind = 0;  // an attack orb
    entry.ownerName = L"Ann";
    entry.displayNumber = 12;
    entry.characterClass = 3;
    entry.photoVariant = 2;
    list.entries = {entry};
    // The same entry is reused with a new owner and orb kind. Class 3 and portrait set 2 stay as
    // they were, which is why the loop below expects frame 63 for both orbs.
    entry.ownerId = 902;
    entry.orbKind = 1;  // a defence orb, whose item has no row here
    list.entries.push_back(entry);
    // The answer carries the same 39, 8 pair as the request that Open sends.
    XPacket built(39, 8);
    ASSERT_TRUE(Wire::WriteRecord(built, list));
    Deliver(built);
    const auto orbs = UiMovie::Find(UiMovie::EntryKind::Invoke, movie, "AddFriendOrb");
    // The second orb is still added although its item has no row; only its name stays empty.
    ASSERT_EQ(orbs.size(), 2u);
    for (const auto& orb : orbs) {
        ASSERT_EQ(orb.args.size(), 10u);
        EXPECT_EQ(orb.Arg(1).GetNumber(), 63) << "class 3 in portrait set 2";
        EXPECT_EQ(orb.Arg(9).GetStringW(), L"") << "no photo item";
    }
    EXPECT_EQ(orbs[0].Arg(4).GetStringW(), L"Attack orb");
    EXPECT_EQ(orbs[1].Arg(4).GetStringW(), L"");
    // The fixture's own TearDown does not empty these two tables, so the test does it itself.
    qmtest::LoadTableRows<TB_ITEM>({});
    qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
}

// Each case breaks one condition of an otherwise allowed summon and expects its own notice and no
// request. The last click, with nothing broken, shows that the starting state does allow a summon.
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
             // Three players in the party leave no place for a helper; the summon key test uses
             // the same number.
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
        // All three conditions are put back before each case, so a notice can only come from the
        // one that setup changes.
        world.SetWorldType(1);
        CParty::GetInstance() = CParty();
        data().SetAllCooldowns(0);
        c.setup();
        Clean();
        // The arguments are the helper's id and the wanted state: true summons, false recalls. The
        // movie passes ids as doubles.
        Fire(movie, "onClickHelperToggleSummon", {Value(81.0), Value(true)});
        EXPECT_TRUE(BoxOpen(c.box)) << c.name;
        EXPECT_TRUE(Socket().m_SentRequests.empty()) << c.name;
        // The notice is pieced together from rows 58005, 567 and 769 around the number: "Cooling",
        // " wait ", 9, "s". 9999 / 1000 gives 9, so the part of a second is cut off and not
        // rounded up.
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
    // Cool times are not cleared before this click, so it also shows that the three refused clicks
    // did not use up the summon request's cool time.
    Fire(movie, "onClickHelperToggleSummon", {Value(81.0), Value(true)});
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});
}

TEST_F(HelperWindow, ARecallWithAFriendOrbWaitsForTheFirstButton) {
    // Both helpers are out. 91 has no friend orb and is recalled at once, while 92 has the orb of
    // supporter 555 and must ask first.
    Load({Owned(91, 1, 1, 0), Owned(92, 2, 1, 555)});
    window->Open(nullptr);
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(91.0), Value(false)});
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});

    // The recall of 91 has just sent the summon request. Without this, a missing request below
    // could be due to its cool time instead of the open box.
    ClearCoolTimes();
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(92.0), Value(false)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
    ASSERT_TRUE(BoxOpen(21546));
    // Answer 1 is the second button: the box closes and nothing is sent. Answer 0, the first
    // button, sends the recall.
    ASSERT_TRUE(uitest::AnswerBox(21546, 1));
    EXPECT_TRUE(Socket().m_SentRequests.empty());

    // The click must open the box again after a refusal. No cool time needs clearing, as the
    // refused box sent nothing.
    Fire(movie, "onClickHelperToggleSummon", {Value(92.0), Value(false)});
    ASSERT_TRUE(uitest::AnswerBox(21546, 0));
    EXPECT_EQ(Socket().m_SentRequests, Sent{kSummon});

    // A helper that is not out, or not owned: nothing.
    ClearCoolTimes();
    Clean();
    Fire(movie, "onClickHelperToggleSummon", {Value(93.0), Value(false)});
    // This call leaves out the second argument, the wanted state, and nothing is sent.
    Fire(movie, "onClickHelperToggleSummon", {Value(91.0)});
    EXPECT_TRUE(Socket().m_SentRequests.empty());
}

// Ids equal orders here, so the cases can be read as positions 1 to 4. From 1 a step of -1 would
// give 0, and from 4 a step of 1 would give 5, so neither is sent. From 2 a step of 5 would give
// 7, which is held to 4 and sent as a real move. From 3 a step of -1 gives 2.
TEST_F(HelperWindow, OrderStepsStopAtTheEndsAndClampTheTarget) {
    Load({Owned(1, 1), Owned(2, 2), Owned(3, 3), Owned(4, 4)});
    window->Open(nullptr);
    struct Case {
        double selected;
        double step;
        bool sent;
    };
    for (const Case& c : std::vector<Case>{{1, -1, false}, {4, 1, false}, {2, 5, true}, {3, -1, true}}) {
        // The step event carries no helper id; it applies to the selected helper, so the selection
        // has to be fired first.
        Fire(movie, "onHelperListIndexChange", {Value(c.selected)});
        Clean();
        Fire(movie, "onHelperOrderChange", {Value(c.step)});
        EXPECT_EQ(Socket().m_SentRequests, c.sent ? Sent{kChangeOrder} : Sent{}) << c.selected << " " << c.step;
    }
}

// The value is the user's figure and the bonus is total minus user, both with two decimals. For
// key 1, 15.5 - 12.5 gives "+3.00%", the percent sign on both texts. For key 4, 3 - 5 gives
// "-2.00", and a difference of zero leaves the bonus empty. Key 6 is shown nowhere and key 9 has
// no row, so all three texts stay empty.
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

// The helper summon key summons the first helper that is ready, only with
// start-up feature switch 0 on and a place left for a helper.
TEST_F(HelperWindow, TheSummonKeySummonsTheFirstReadyHelper) {
    // Helper 61 is already out, so 62 is the first one that can still be summoned.
    Load({Owned(61, 1, 1), Owned(62, 2), Owned(63, 3)});
    // The key is looked up from the default bindings, so an earlier change of the options cannot
    // alter which key the test presses.
    COptionManager::GetInstance().m_Key.Reset();  // the default bindings
    const int key = COptionManager::GetInstance().m_Key.GetKey(CKeyOption::SupporterQuick);
    ASSERT_GE(key, 0);
    CGeneral& general = CGeneral::GetInstance();
    // The switch belongs to a singleton and is put back after the loop. The loop uses EXPECT and
    // not ASSERT, so a failing case cannot skip that.
    const std::uint8_t saved = general.m_byFeatureSwitch[0];
    struct Case {
        const char* name;
        bool switchOn;
        int coolDown;
        int partyPlayers;
        bool sent;
    };
    // Only the second case meets every condition; each of the others spoils one. A single
    // millisecond of cool down is enough to refuse.
    const std::vector<Case> cases = {
        {"switch off", false, 0, 0, false},
        {"ready", true, 0, 0, true},
        {"cooling down", true, 1, 0, false},
        {"no place left", true, 0, 3, false},
    };
    for (const Case& c : cases) {
        general.m_byFeatureSwitch[0] = c.switchOn ? 1 : 0;
        data().SetAllCooldowns(c.coolDown);
        CParty::GetInstance() = CParty();
        for (int i = 0; i < c.partyPlayers; ++i) {
            STPartyMemberInfo m;
            m.characterId = 51u + static_cast<std::uint32_t>(i);
            CParty::GetInstance().AddPartyUser(m);
        }
        // The "ready" case sends a request, whose cool time could otherwise keep the next two
        // cases silent for the wrong reason.
        ClearCoolTimes();
        Clean();
        (void)me().InputProcess(key, CMyPlayer::eKeyState_Press);
        (void)me().InputProcess(key, CMyPlayer::eKeyState_Release);
        EXPECT_EQ(Socket().m_SentRequests, c.sent ? Sent{kSummon} : Sent{}) << c.name;
    }
    general.m_byFeatureSwitch[0] = saved;
    EXPECT_FALSE(window->IsOpen()) << "the key needs no open window";
}

// ---- Equipment slots --------------------------------------------------------------

constexpr std::uint32_t kHelper = 81;
constexpr std::uint8_t kHelperClass = 4;
// Items: a ring any class may wear (equip type 240), a cloak of the
// helper's class (241), a ring of level 50, a ring of another class, a
// sword of no helper slot.
constexpr std::uint32_t kRing = 722601, kCloak = 722602, kHighRing = 722603, kOtherRing = 722604, kSword = 722605;
// An item's classifyId names one of these kinds, and the kind carries the equip type. The three
// rings share a kind, so they differ only in class and level.
constexpr std::uint32_t kRingKind = 7301, kCloakKind = 7302, kSwordKind = 7303;
// What the helper wears in slot 0.
constexpr std::int64_t kWornSerial = 5001;

// Appends a value lowest byte first, whatever the host's byte order. The argument's type sets the
// width: kRing, 722601 or 0x0B06A9, becomes A9 06 0B 00 as a 32-bit value. The cast to an unsigned
// 64-bit type comes before the shift, so signed serials shift cleanly too.
template <class T>
void PutLe(std::vector<std::uint8_t>& out, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
}

// The (39, 16) body: source storage, item, slot, serial; helper, its item,
// its slot, that item's serial.
std::vector<std::uint8_t> EquipBytes(std::uint8_t storage, std::uint32_t item, std::uint16_t slot,
                                     std::int64_t serial, std::uint32_t helper, std::uint32_t oldItem,
                                     std::uint16_t helperSlot, std::int64_t oldSerial) {
    // The fields follow each other without padding: 2 leading bytes, then 1 + 4 + 2 + 8 for the
    // source and 4 + 4 + 2 + 8 for the helper, 35 bytes in all. The parameter types above set
    // these widths, so changing one changes the layout.
    std::vector<std::uint8_t> out = {39, 16};
    PutLe(out, storage);
    PutLe(out, item);
    PutLe(out, slot);
    PutLe(out, serial);
    PutLe(out, helper);
    PutLe(out, oldItem);
    PutLe(out, helperSlot);
    PutLe(out, oldSerial);
    return out;
}

// Adds to the base fixture a stocked bag 2, a selected helper that wears a ring in slot 0, and a
// real connection to a loopback server, so tests can compare whole request bodies and not just the
// logged pairs.
class HelperEquip : public HelperWindow {
protected:
    void SetUp() override {
        HelperWindow::SetUp();
        const auto item = [](std::uint32_t key, std::uint32_t kind, std::uint8_t classByte, std::uint16_t level) {
            TB_ITEM row{};
            row.key = key;
            row.classifyId = kind;
            row.requiredLevel = level;
            row.itemClass = classByte;
            return row;
        };
        // Class byte 199 is the one any class may wear. With the player at level 10, set below,
        // the cloak's level 5 passes and the high ring's 50 does not.
        qmtest::LoadTableRows<TB_ITEM>({item(kRing, kRingKind, 199, 1), item(kCloak, kCloakKind, kHelperClass, 5),
                                        item(kHighRing, kRingKind, kHelperClass, 50),
                                        item(kOtherRing, kRingKind, 9, 1), item(kSword, kSwordKind, 199, 1)});
        const auto kind = [](std::uint32_t key, std::uint8_t equipSlot) {
            TB_ITEM_CLASSIFY row{};
            row.key = key;
            row.equipSlot = equipSlot;
            row.inventoryType = 2;  // inventory type
            return row;
        };
        // Equip type 240 belongs to helper slot 0 and 241 to slot 1. The sword's type 5 matches no
        // helper slot.
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({kind(kRingKind, 240), kind(kCloakKind, 241), kind(kSwordKind, 5)});
        TB_HELPER helperRow{};
        helperRow.key = kHelper;
        helperRow.classNumber = kHelperClass;
        qmtest::LoadTableRows<TB_HELPER>({helperRow});
        std::vector<TB_UI_STRING> texts = {uitest::TextRow(1, L"Confirm"), uitest::TextRow(409, L"Take off"),
                                           uitest::TextRow(28001, L"Wrong class")};
        // This replaces the base fixture's texts. The three keys are already in ascending order,
        // so no sort is needed.
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        TB_UI_POPUP refused{};
        refused.key = 52009;
        refused.bodyTextId = 28001;
        refused.titleTextId = 28001;
        qmtest::LoadTableRows<TB_UI_POPUP>({refused});
        me().SetLevel(10);

        inventory = panel->GetDialogAs<InventoryDialog_cl>(0);
        ASSERT_NE(inventory, nullptr);
        // The bag slots and serials below appear in the expected request bytes, so the bag must
        // start empty and be filled at fixed places.
        inventory->ClearBag(2);
        // The same item id as the worn ring but a different serial, so it counts as another ring
        // and may be swapped in. The ring in slot 7 has the worn serial as well and is refused.
        Put(3, kRing, 6001);
        Put(4, kCloak, 6002);
        Put(5, kHighRing, 6003);
        Put(6, kOtherRing, 6004);
        Put(7, kRing, kWornSerial);  // the same ring the helper wears
        Put(8, kSword, 6005);

        STHelperInfo owned = Owned(kHelper, 1);
        owned.equip[0].itemId = static_cast<std::int32_t>(kRing);
        owned.equip[0].serial = kWornSerial;
        Load({owned});
        // IconCalls looks for this clip name in the path, as Called does for the window's own
        // clip.
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(UiMovie::Root(movie), "IconManager")});
        window->Open(nullptr);
        // The equip methods act on the selected helper, so the selection is made here through the
        // same event the list fires.
        Fire(movie, "onHelperListIndexChange", {Value(static_cast<double>(kHelper))});
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        ClearEquipCoolTime();
        Clean();
    }
    // The connection is reset before the server stops, and the base TearDown runs last because it
    // still uses the window. The inventory is checked for null, since SetUp may have stopped
    // before finding it.
    void TearDown() override {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(52009);
        ClearEquipCoolTime();
        qmtest::ResetParserSocket();
        server.Stop();
        if (inventory) inventory->ClearBag(2);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_HELPER>({});
        HelperWindow::TearDown();
    }
    static void ClearEquipCoolTime() { Socket().ClearRequestCoolTime(39, 16); }
    // A failed ASSERT leaves only this helper function, not the calling test, though the failure
    // is still recorded.
    void Put(int slot, std::uint32_t id, std::int64_t serial) {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(id);
        item.serial = serial;
        item.count = 1;
        ASSERT_TRUE(inventory->SetSlotItem(2, slot, item));
    }
    VUserInterfaceItem* Bag(int slot) const { return inventory->GetBagSlotItem(2, slot); }
    // The bodies the server received since the last call.
    std::vector<std::vector<std::uint8_t>> Received() {
        // A marker request is sent after whatever the test sent. The connection keeps the order,
        // so once the marker arrives, everything before it has arrived too. This also proves that
        // nothing was sent, without waiting for a fixed time.
        EXPECT_TRUE(Socket().SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            // The four bytes after the two leading ones are the marker's id, all 0x7E. An equip
            // body has its storage number in byte 2, which is 2 or 4 in these tests, so it is not
            // taken for a marker.
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The minimum keeps the start iterator inside the list, and begin and end come from
            // the same local list while the server may still be adding frames.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::vector<std::uint8_t>> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i)
            if (!isMarker(frames[i])) out.emplace_back(frames[i].body.begin(), frames[i].body.end());
        // Moves past the marker too, so the next call reports only what came after this one.
        seen = frames.size();
        return out;
    }
    std::vector<std::string> IconCalls(std::string_view function) const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, movie, function))
            if (e.path.find("IconManager") != std::string::npos) out.push_back(e.text);
        return out;
    }

    InventoryDialog_cl* inventory = nullptr;
    qmloop::LoopbackServer server;
    // Number of server frames that Received has already gone through.
    std::size_t seen = 0;
};

TEST_F(HelperEquip, TheEquipRulesRefuseInTheirOrderAndTheDropSendsBothItems) {
    struct Case {
        const char* name;
        int bagSlot;
        int helperSlot;
        // An empty list also means that OnMoveItemIcon must return false.
        std::vector<std::uint8_t> sent;  // empty: nothing
        bool classBox;
    };
    // The accepted cases show both forms of the request. The ring from bag 2, slot 3 names the
    // worn ring and its serial as the item it replaces; the cloak goes to an empty slot, so the
    // old item and serial are 0. Of the refusals only the wrong class opens box 52009; the others
    // stay silent.
    const std::vector<Case> cases = {
        {"an any-class ring on the worn slot", 3, 0, EquipBytes(2, kRing, 3, 6001, kHelper, kRing, 0, kWornSerial),
         false},
        {"a ring on the cloak slot", 3, 1, {}, false},
        {"a cloak of the helper's class on its empty slot", 4, 1, EquipBytes(2, kCloak, 4, 6002, kHelper, 0, 1, 0),
         false},
        {"a ring above the player's level", 5, 0, {}, false},
        {"a ring of another class", 6, 0, {}, true},
        {"the ring the helper already wears", 7, 0, {}, false},
        {"a sword of no helper slot", 8, 2, {}, false},
        {"a slot past the three", 3, 3, {}, false},
    };
    for (const Case& c : cases) {
        // An accepted case starts the request's cool time, which could make a later case look
        // refused by the rules.
        ClearEquipCoolTime();
        const bool taken = window->OnMoveItemIcon(Bag(c.bagSlot), c.helperSlot);
        EXPECT_EQ(taken, !c.sent.empty()) << c.name;
        const auto received = Received();
        if (c.sent.empty()) {
            EXPECT_TRUE(received.empty()) << c.name;
        } else {
            // ASSERT and not EXPECT, because the next line reads the first element.
            ASSERT_EQ(received.size(), 1u) << c.name;
            EXPECT_EQ(nettest::ToHex(received[0]), nettest::ToHex(c.sent)) << c.name;
        }
        EXPECT_EQ(BoxOpen(52009), c.classBox) << c.name;
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(52009);
    }

    // The inventory's equip shortcut picks the slot by the equip type.
    ClearEquipCoolTime();
    // The cloak's type 241 leads to slot 1, giving the same bytes as the drop in the cases above.
    // The sword's type has no helper slot, so it adds no second request.
    EXPECT_TRUE(window->EquipFromInventory(Bag(4)));
    EXPECT_FALSE(window->EquipFromInventory(Bag(8)));
    const auto shortcut = Received();
    ASSERT_EQ(shortcut.size(), 1u);
    EXPECT_EQ(nettest::ToHex(shortcut[0]), nettest::ToHex(EquipBytes(2, kCloak, 4, 6002, kHelper, 0, 1, 0)));

    // Without a selection, or for a helper without its tb_Helper row: nothing.
    qmtest::LoadTableRows<TB_HELPER>({});
    // This ring fits any class and was accepted above. With the tb_Helper table empty the helper's
    // class cannot be looked up, and the drop is refused.
    STHelperInfo bare = Owned(kHelper, 1);
    Load({bare});
    Fire(movie, "onHelperListIndexChange", {Value(static_cast<double>(kHelper))});
    ClearEquipCoolTime();
    EXPECT_FALSE(window->OnMoveItemIcon(Bag(3), 0));
    window->SetCurrentIndex(0);
    EXPECT_FALSE(window->OnMoveItemIcon(Bag(3), 0));
    EXPECT_TRUE(Received().empty());
}

TEST_F(HelperEquip, UnequipNeedsAFreePlaceInBagTwo) {
    // The worn ring fills slot 0; slot 1 is empty.
    ASSERT_NE(window->GetSlotItem(0), nullptr);
    EXPECT_EQ(window->GetSlotItem(0)->GetItemData().serial, kWornSerial);
    EXPECT_EQ(window->GetSlotItem(1), nullptr);
    EXPECT_FALSE(window->OnDoubleClickIcon(1));

    // Bag 2 full: nothing, no message.
    std::int64_t serial = 7000;
    // FindEmptySlot returns -1 once the bag is full, which ends the loop. Each sword gets its own
    // serial, from 7001 up.
    for (int slot = inventory->FindEmptySlot(2, 1); slot != -1; slot = inventory->FindEmptySlot(2, 1))
        Put(slot, kSword, ++serial);
    EXPECT_FALSE(window->OnDoubleClickIcon(0));
    EXPECT_TRUE(Received().empty());

    // One place free: the ring goes there.
    inventory->EmptySlot(2, 11, false);
    // Slot 11 is the only free place, so the slot number in the request is known in advance.
    ASSERT_EQ(inventory->FindEmptySlot(2, 1), 11);
    EXPECT_TRUE(window->OnDoubleClickIcon(0));
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    // Taking an item off uses the same request as equipping, with the source side naming the free
    // place: bag 2, item 0, slot 11, serial 0. The helper side names the ring that leaves slot 0.
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(EquipBytes(2, 0, 11, 0, kHelper, kRing, 0, kWornSerial)));
}

// The worn ring dragged from the window onto the inventory's empty slot
// comes off through the helper's equip request (not a plain item move), into
// its own bag (4, not the one shown): its first free slot.
TEST_F(HelperEquip, TheWornItemDroppedOnTheInventoryComesOffThroughTheHelpersRequest) {
    VUserInterfaceItem worn = *window->GetSlotItem(0);
    // The copied icon keeps the helper window's list index, which marks it as coming from there
    // and not from a bag.
    ASSERT_EQ(worn.GetListIndex(), HelperInfoDialog_cl::kWindowIndex);
    const int bag = InventoryDialog_cl::TargetBagOfItem(worn);
    ASSERT_EQ(bag, 4);
    // The ring is dropped on slot 20, but the bytes below ask for bag 4, slot 0. The place under
    // the cursor does not decide where the item goes.
    EXPECT_TRUE(inventory->OnMoveItemIcon(&worn, 20));
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(nettest::ToHex(sent[0]), nettest::ToHex(EquipBytes(4, 0, 0, 0, kHelper, kRing, 0, kWornSerial)));
}

TEST_F(HelperEquip, TheSlotMenuHasOneEntryThatTakesTheItemOff) {
    EXPECT_FALSE(window->OnRClickIcon(1));  // empty
    EXPECT_TRUE(IconCalls("RightMenuOpen").empty());
    EXPECT_TRUE(window->OnRClickIcon(0));
    EXPECT_TRUE(panel->IsRightMenuOpened());
    const std::string icons = "Invoke GameContainer/IconManager.";
    EXPECT_EQ(IconCalls("RightMenuType"), std::vector<std::string>{icons + "RightMenuType(1)"});
    // The arguments hold the text of row 409 and the entry number 0, the same number that
    // OnRightMenuClick takes as its second argument below.
    EXPECT_EQ(IconCalls("RightMenuOpen"), std::vector<std::string>{icons + "RightMenuOpen(L\"Take off\", 0, true)"});

    // Another entry does nothing; entry 0 unequips as the double click.
    EXPECT_TRUE(window->OnRightMenuClick(0, 1));
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE(window->OnRightMenuClick(0, 0));
    const auto sent = Received();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][0], 39);
    EXPECT_EQ(sent[0][1], 16);

    // Without a selection the menu stays shut.
    window->SetCurrentIndex(0);
    // The menu calls from earlier in the test are still in the journal and would be found by the
    // check below.
    UiMovie::ClearJournal();
    EXPECT_FALSE(window->OnRClickIcon(0));
    EXPECT_TRUE(IconCalls("RightMenuType").empty());
}

// The tooltip is followed through the window's state bits: hovering a filled slot sets SlotHover
// and ToolTipShown, and leaving it clears both.
TEST_F(HelperEquip, TheSlotAndListTooltips) {
    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    EXPECT_FALSE(window->OnOverSlot(1));  // empty
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);

    // While an icon is dragged no tooltip comes.
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Skill, 3, 0, 1);
    EXPECT_FALSE(window->OnOverSlot(0));
    // The drag has to end first, as the same hover over slot 0 was refused while it lasted.
    panel->ClearDragIcon(true);

    EXPECT_TRUE(window->OnOverSlot(0));
    EXPECT_EQ(tooltip->GetShownItemSerial(), static_cast<std::uint64_t>(kWornSerial));
    EXPECT_NE(window->GetState() & eDialogState_SlotHover, 0u);
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    EXPECT_TRUE(window->OnOutSlot(0));
    EXPECT_EQ(window->GetState() & (eDialogState_SlotHover | eDialogState_ToolTipShown), 0u);

    // The list's rollover shows the helper's tooltip; the rollout removes it.
    Fire(movie, "onRolloverHelperList", {Value(static_cast<double>(kHelper))});
    EXPECT_NE(window->GetState() & eDialogState_ToolTipShown, 0u);
    Fire(movie, "onRolloutHelperList");
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
    // Id 999 is not an owned helper, so the rollover shows nothing. The rollout before it has
    // cleared the bit, so an old tooltip cannot hide a mistake.
    Fire(movie, "onRolloverHelperList", {Value(999.0)});
    EXPECT_EQ(window->GetState() & eDialogState_ToolTipShown, 0u);
}

// The answers redraw the selected helper once: a friend's orb leaves the
// offer list, new equipment fills its slot.
TEST_F(HelperEquip, TheOrbAndEquipAnswersRedrawTheSelectedHelperOnce) {
    // The answer carries a whole helper record, so the worn ring is filled in again beside the new
    // supporter 4101.
    STHelperSupportEquipResult orb;
    orb.helper = Owned(kHelper, 1, 0, 4101);
    orb.helper.equip[0].itemId = static_cast<std::int32_t>(kRing);
    orb.helper.equip[0].serial = kWornSerial;
    XPacket orbAnswer(39, 9);
    ASSERT_TRUE(Wire::WriteRecord(orbAnswer, orb));
    Deliver(orbAnswer);
    EXPECT_EQ(Called("SetHelper").size(), 1u);
    // The orb is taken off the offer list by its owner's id, here the supporter's 4101.
    EXPECT_EQ(Called("DelFriendOrb"), std::vector<std::string>{"Invoke GameContainer/onLoadHelper.DelFriendOrb(4101)"});
    const auto orbs = Called("SetFriendEquipOrb");
    ASSERT_FALSE(orbs.empty());
    // This function may be called more than once during the redraw; the last call decides what is
    // shown, so only that one is checked.
    EXPECT_EQ(orbs.back(), "Invoke GameContainer/onLoadHelper.SetFriendEquipOrb(1)");
    // The controller's stored helper must take the new supporter too, not just the movie.
    EXPECT_EQ(data().FindOwnedHelper(kHelper)->supporterId, 4101u);

    // The cloak arrives in slot 1.
    Clean();
    // Clears the first answer's calls, so the second answer's single SetHelper can be counted by
    // itself.
    STHelperEquipResult equip;
    // Starts from the helper of the first answer, so the orb and the ring stay and only slot 1
    // changes.
    equip.helper = orb.helper;
    equip.helper.equip[1].itemId = static_cast<std::int32_t>(kCloak);
    equip.helper.equip[1].serial = 6002;
    XPacket equipAnswer(39, 16);
    ASSERT_TRUE(Wire::WriteRecord(equipAnswer, equip));
    Deliver(equipAnswer);
    EXPECT_EQ(Called("SetHelper").size(), 1u);
    ASSERT_NE(window->GetSlotItem(1), nullptr);
    EXPECT_EQ(window->GetSlotItem(1)->GetItemData().serial, 6002);
    // Slot 2 was given no item and must stay empty after the redraw.
    EXPECT_EQ(window->GetSlotItem(2), nullptr);
}

}  // namespace
}  // namespace helper_window_test
