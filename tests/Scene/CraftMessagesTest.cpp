// The crafting and enhancement answers as the players see them: the effect
// and 3-D sound on the acting character, the announcements and own result
// lines in the chat window, the request windows' results, the inventory and
// bank refreshes, the cursor and the transfer's box.
#include "Support/ItemTooltipSeen.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Network/Records/CraftResultRecordLayouts.h"
#include "Network/Records/ItemEnhanceRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "PlayMessagesFixture.h"
#include "Sound/VFmodManager.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/Dialog/Craft/DisAssembleRewardDlg_cl.h"
#include "UI/Dialog/Craft/ProductionDialog_cl.h"
#include "UI/Dialog/Craft/RandomOptionChangeDlg_cl.h"
#include "UI/Dialog/Craft/UpgradeDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/ItemFixingDialog_cl.h"
#include "UI/Dialog/Items/ItemSealingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"
#include "Engine/TextConvert.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UiMovie/UiMovieJournal.h"

namespace craft_messages_test {

namespace crafttest {

using playmsgtest::ChatLine;
using playmsgtest::kMe;
using playmsgtest::kOther;
using playmsgtest::PlayMessagesTest;

// Items: a sword (grade 4, category 1), a shield (grade 3, category 2), a
// stone (grade 5, category 7), a disassembly tool (category 58).
constexpr std::uint32_t kSword = 1001;
constexpr std::uint32_t kShield = 1002;
constexpr std::uint32_t kStone = 1003;
constexpr std::uint32_t kTool = 1004;
// SetUp loads no TB_ITEM row for this id, so a disassembly entry that names it stands for an item
// the client cannot look up.
constexpr std::uint32_t kUnknown = 9999;

// One started sound: the event name and the position it was started at, which tells whose
// character it was played on.
struct SoundSeen {
    std::string event;
    hkvVec3 at;
};

// The row is value-initialised, so each column not set here is zero. The item's name and category
// are not in this row: they are reached through scriptId and classifyId, so an item needs a
// matching row in all three tables.
TB_ITEM ItemRow(std::uint32_t id, std::uint32_t classify, std::uint8_t grade, std::uint32_t script) {
    TB_ITEM r{};
    r.key = id;
    r.classifyId = classify;
    r.grade = grade;
    r.scriptId = script;
    return r;
}
TB_ITEM_SCRIPT ScriptRow(std::uint32_t id, const wchar_t* name) {
    TB_ITEM_SCRIPT r{};
    r.key = id;
    r.markedText = name;
    return r;
}
// The category lands in itemKind. An item of classify 17 reaches category 7 through
// ClassifyRow(17, 7).
TB_ITEM_CLASSIFY ClassifyRow(std::uint32_t id, std::uint8_t category) {
    TB_ITEM_CLASSIFY r{};
    r.key = id;
    r.itemKind = category;
    return r;
}

// The serial matters as much as the id: the tests place an item in a slot under the same serial
// that a later answer carries.
STItemInfo Item(std::uint32_t id, std::int64_t serial, std::uint8_t upgrade) {
    STItemInfo item;
    item.itemId = static_cast<std::int32_t>(id);
    item.serial = serial;
    item.count = 1;
    item.upgrade = upgrade;
    return item;
}

// The message builders check the write with EXPECT_TRUE because gtest's ASSERT macros return
// without a value and cannot be used in a function that returns a packet.
XPacket MakeMessage(std::uint32_t maker, std::uint32_t item) {
    XPacket m(24, 1);
    EXPECT_TRUE(Wire::WriteRecord(m, STTwoU32{maker, item}));
    return m;
}
XPacket UpgradeMessage(std::uint32_t object, std::uint8_t result, const STItemInfo& item) {
    XPacket m(24, 2);
    EXPECT_TRUE(Wire::WriteRecord(m, STItemUpgradeResult{object, result, item}));
    return m;
}
// The same body serves two subcommands: the tests send 4 for the answer told in the chat and 24
// for the one that fills the reward window.
XPacket DisassemblyMessage(std::uint8_t sub, std::vector<STDisassembleEntry> entries) {
    XPacket m(24, sub);
    EXPECT_TRUE(Wire::WriteRecord(m, STDisassembleResult{std::move(entries)}));
    return m;
}
XPacket TransferMessage(const STItemInfo& item) {
    XPacket m(24, 68);
    EXPECT_TRUE(Wire::WriteRecord(m, STItemRecordBody{item}));
    return m;
}

class CraftMessages : public PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // The results' sounds are checked below: a sound project an earlier
        // fixture looked up and found missing must not stay remembered here.
        GameSoundSystem::GetInstance().ResetForTests();
        // Both singletons outlive a single test, so they are reset before anything here can start
        // a sound.
        VFmodManager::GlobalManager().ResetForTests();
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        inventory = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
        bank = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex);
        upgrade = panel->GetDialogAs<UpgradeDialog_cl>(UpgradeDialog_cl::kWindowIndex);
        production = panel->GetDialogAs<ProductionDialog_cl>(ProductionDialog_cl::kWindowIndex);
        ASSERT_TRUE(inventory && bank && upgrade && production);
        // The chain for one item: kSword has classify 11, which gives category 1, and script 501,
        // which gives the name "Sword". Its grade 4 is in the item row itself.
        qmtest::LoadTableRows<TB_ITEM>({ItemRow(kSword, 11, 4, 501), ItemRow(kShield, 12, 3, 502),
                                        ItemRow(kStone, 17, 5, 503), ItemRow(kTool, 58, 1, 504)});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({ScriptRow(501, L"Sword"), ScriptRow(502, L"Shield"),
                                               ScriptRow(503, L"Stone"), ScriptRow(504, L"Chisel")});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>(
            {ClassifyRow(11, 1), ClassifyRow(12, 2), ClassifyRow(17, 7), ClassifyRow(58, 58)});
        // The placeholders make the arguments visible in the result. Text 2, "{0}|{1}]", puts a
        // mark on both sides of {1}, so an empty second argument still shows, as in "Sword +5|]".
        std::vector<TB_UI_STRING> texts = {
            uitest::TextRow(1, L"Title"), uitest::TextRow(2, L"{0}|{1}]"), uitest::TextRow(10, L"OK"),
            uitest::TextRow(976, L"Upgrade succeeded"), uitest::TextRow(977, L"Upgrade failed"),
            uitest::TextRow(978, L"Item destroyed"), uitest::TextRow(979, L"Upgrade failed, kept"),
            uitest::TextRow(881, L"{0} gave {1} x{2} ({3})"), uitest::TextRow(882, L"Nothing came out"),
            uitest::TextRow(1450, L"{0} upgraded {1} to +{2}"), uitest::TextRow(1451, L"{0} lost {1} at +{2}"),
            uitest::TextRow(1453, L"{0} made {1}"), uitest::TextRow(900, L"HP"), uitest::TextRow(901, L"Strength")};
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        // The transfer's box: title text 1, body text 2 and a single button with text 10. The
        // transfer test looks the open box up by this key.
        TB_UI_POPUP box{};
        box.key = 28750;
        box.titleTextId = 1;
        box.bodyTextId = 2;
        box.buttonTextId[0] = 10;
        box.buttonCount = 1;
        qmtest::LoadTableRows<TB_UI_POPUP>({box});
        // The position differs from the own player's, so a sound played on the wrong character
        // shows up in its coordinates.
        other = AddPlayer(kOther, L"Rin", hkvVec3(-200.0f, 75.0f, 3.0f));
        ASSERT_NE(other, nullptr);
        for (CPlayer* p : {static_cast<CPlayer*>(&me()), other})
            if (!p->GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)))
                p->AddComponent(new VCharacterParticleComponent("FXs\\PC_Blade.XML"));
        // The journals are cleared as the last step of the set-up, so that nothing recorded while
        // players and windows were prepared counts in a test.
        AppearanceJournal::Enable(true);
        AppearanceJournal::Clear();
        VFmodManager::GlobalManager().ClearJournal();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        // The box belongs to the UIManager singleton and would still be open when the next test
        // starts.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->RemoveIfOpen(28750);
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        PlayMessagesTest::TearDown();
    }
public:
    // The registry without a local player, the other player in view again.
    void WithoutLocalPlayer() {
        // The old scoped player is destroyed before the new one is built. A plain assignment of
        // make_unique would construct the new one first, and the old one's destructor would then
        // run after it. The method is public because the case's lambda calls it through a
        // CraftMessages reference, where a derived test class has no protected access.
        m_player.reset();
        m_player = std::make_unique<qmtest::ScopedLocalPlayer>(false);
        // The pointer set in SetUp refers to the replaced registry, so it is taken anew along with
        // the player.
        other = AddPlayer(kOther, L"Rin", hkvVec3(-200.0f, 75.0f, 3.0f));
        ASSERT_NE(other, nullptr);
        other->AddComponent(new VCharacterParticleComponent("FXs\\PC_Blade.XML"));
        ASSERT_EQ(GetMyPlayer(), nullptr);
    }
protected:
    // Binds a window's root value as its movie's load call would.
    void Bind(int index, const char* loadCall) {
        // A false return is accepted if the window is loaded already, so a window whose movie is
        // in place can still be bound.
        ASSERT_TRUE(panel->LoadDialogSubMovies(index) || panel->GetDialog(index)->IsLoaded());
        VScaleformMovieInstance* movie = panel->GetMovieInstance();
        ASSERT_NE(movie, nullptr);
        // The load call gets a fresh clip under the movie's root as its argument, named after the
        // call itself. Callers wrap Bind in ASSERT_NO_FATAL_FAILURE, since a failed ASSERT in here
        // only leaves Bind and not the test.
        UiMovie::FireExternalInterface(movie, loadCall, {UiMovie::AddClip(UiMovie::Root(movie), loadCall)});
        ASSERT_TRUE(panel->GetDialog(index)->IsLoaded());
    }
    // The effect files started on each object id: (file, object id).
    static std::vector<std::pair<std::string, std::uint32_t>> EffectsSeen() {
        // An effect is spread over two journal lines that share a handle. "Particle 3 load a.xml"
        // and "Particle 3 entity 77" give the pair (a.xml, 77). The pairs come out in the order of
        // the load lines.
        std::vector<std::pair<std::string, std::uint32_t>> out;
        const std::vector<std::string> lines = AppearanceJournal::LinesStartingWith("Particle ");
        for (const std::string& load : lines) {
            int handle = 0;
            // The 255 in the format leaves one byte of the buffer for the terminator; the two
            // numbers have to change together.
            char file[256] = {};
            // For an "entity" line the scan stops at the word "load" after one converted field, so
            // a count other than 2 filters out the lines of the other kind.
            if (std::sscanf(load.c_str(), "Particle %d load %255s", &handle, file) != 2) continue;
            // The whole list is searched again for each load, so it does not matter which of the
            // two lines was written first. An effect that was loaded but never put on an object
            // gives no pair.
            for (const std::string& attach : lines) {
                int h = 0;
                unsigned id = 0;
                if (std::sscanf(attach.c_str(), "Particle %d entity %u", &h, &id) == 2 && h == handle)
                    out.emplace_back(file, id);
            }
        }
        return out;
    }
    static std::vector<SoundSeen> SoundsSeen() {
        std::vector<SoundSeen> out;
        // Only Start entries are taken, so stops or other journal entries do not add to the
        // expected sounds.
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
            out.push_back({e.name, e.position});
        return out;
    }
    static std::string LastBoxCall() {
        const auto calls = UiMovie::Calls(uitest::MessageBoxHostMovie(), "OpenMessageBox");
        // Without a call the result is an empty string, which keeps back() off an empty list and
        // lets the caller's comparison fail normally.
        return calls.empty() ? std::string() : calls.back().text;
    }

    // These pointers are borrowed from the in-game panel and the player registry; SetUp fills them
    // again for each test.
    InGamePanel_cl* panel = nullptr;
    InventoryDialog_cl* inventory = nullptr;
    BankDialog_cl* bank = nullptr;
    UpgradeDialog_cl* upgrade = nullptr;
    ProductionDialog_cl* production = nullptr;
    CPlayer* other = nullptr;
};

// ---- upgrade and production: one table of what each result shows ------------------------

TEST_F(CraftMessages, EachResultShowsItsEffectAnnouncementAndWindowResult) {
    // otherAt repeats the position given to AddPlayer, and meAt has to equal the own player's
    // position in the fixture. In a case without sounds the value is not looked at.
    const hkvVec3 otherAt(-200.0f, 75.0f, 3.0f);
    const hkvVec3 meAt(120.0f, -340.0f, 8.0f);
    struct Case {
        const char* name;
        // Optional: nullptr makes an empty function, which the loop tests before calling.
        std::function<void(CraftMessages&)> arrange;
        XPacket message;
        std::vector<ChatLine> lines;
        std::vector<std::pair<std::string, std::uint32_t>> effects;
        std::vector<std::string> sounds;
        hkvVec3 soundAt;
        // The number of entries is what the loop compares, one for each SetBackGroundAniReset
        // call. The values tell the reader which result code the window was given.
        std::vector<int> windowResults;
    };
    // A success is announced with the level the item carries: 7 gives "+7", while a success at 6
    // gives no announcement. A destruction is announced one level higher, so an item at 6 is lost
    // "at +7". For productions, grade 4 in category 1 is announced, but neither grade 3 nor grade
    // 5 in category 7. The object id in the message decides whose character gets the effect and
    // the sound.
    const std::vector<Case> cases = {
        {"another player's level-7 success: 1450 and the effect, the local window untouched",
         nullptr,
         UpgradeMessage(kOther, 1, Item(kSword, 70, 7)),
         {{7, 4, L"Rin upgraded Sword to +7"}},
         {{"FXs/Common/FX_ReinForce_Success.xml", kOther}},
         {"UI/Act/Item_Upgrade_Success"},
         otherAt,
         {}},
        {"the own level-6 destruction: 1451 with level 7 and line 978",
         nullptr,
         UpgradeMessage(kMe, 3, Item(kSword, 71, 6)),
         {{7, 4, L"Hero lost Sword at +7"}, {7, 4, L"Item destroyed"}},
         {{"FXs/Common/FX_ReinForce_Distroy.xml", kMe}},
         {"UI/Act/Item_Upgrade_Destruction"},
         meAt,
         {3}},
        {"the own level-6 success: no announcement, line 976",
         nullptr,
         UpgradeMessage(kMe, 1, Item(kSword, 72, 6)),
         {{7, 4, L"Upgrade succeeded"}},
         {{"FXs/Common/FX_ReinForce_Success.xml", kMe}},
         {"UI/Act/Item_Upgrade_Success"},
         meAt,
         {1}},
        {"an own failure (4): the failure effect and line 979",
         nullptr,
         UpgradeMessage(kMe, 4, Item(kSword, 73, 9)),
         {{7, 4, L"Upgrade failed, kept"}},
         {{"FXs/Common/FX_ReinForce_Fail.xml", kMe}},
         {"UI/Act/Item_Upgrade_fail"},
         meAt,
         {4}},
        {"a result of 5 plays nothing, adds no line and is handed on",
         nullptr,
         UpgradeMessage(kMe, 5, Item(kSword, 74, 9)),
         {},
         {},
         {},
         meAt,
         {5}},
        {"a grade-4 sword made by another player: the effect and 1453",
         nullptr,
         MakeMessage(kOther, kSword),
         {{7, 4, L"Rin made Sword"}},
         {{"FXs/Common/FX_Make_Complete.xml", kOther}},
         {"UI/Act/Item_Produce"},
         otherAt,
         {}},
        {"a grade-3 production shows the effect and no line",
         nullptr,
         MakeMessage(kOther, kShield),
         {},
         {{"FXs/Common/FX_Make_Complete.xml", kOther}},
         {"UI/Act/Item_Produce"},
         otherAt,
         {}},
        {"a grade-5 item of category 7 is not announced",
         nullptr,
         MakeMessage(kMe, kStone),
         {},
         {{"FXs/Common/FX_Make_Complete.xml", kMe}},
         {"UI/Act/Item_Produce"},
         meAt,
         {}},
        {"an upgrade by a character not in view shows nothing",
         nullptr,
         UpgradeMessage(0x00300001, 1, Item(kSword, 76, 9)),
         {},
         {},
         {},
         meAt,
         {}},
        // Last: it takes the local player away.
        {"with no local player the result still reaches the window",
         [](CraftMessages& t) { t.WithoutLocalPlayer(); },
         UpgradeMessage(kOther, 2, Item(kShield, 75, 3)),
         {{7, 4, L"Upgrade failed"}},
         {{"FXs/Common/FX_ReinForce_Fail.xml", kOther}},
         {"UI/Act/Item_Upgrade_fail"},
         otherAt,
         {2}},
    };
    // Bind loads the window but does not show it, and results are taken all the same. The loop
    // below puts serials 71 to 75 into slots 10 to 14 (serial minus 61). Serial 75 is the shield,
    // to match the last case. Serials 70 and 76 are left out because their answers do not reach
    // the window.
    ASSERT_NO_FATAL_FAILURE(Bind(UpgradeDialog_cl::kWindowIndex, "onLoadUpgrade"));
    // The own answers' swords are in the bag (an answer for an item the
    // client does not hold is refused by the window).
    for (std::int64_t serial = 71; serial <= 75; ++serial)
        ASSERT_TRUE(
            inventory->SetSlotItem(2, static_cast<int>(serial - 61), Item(serial == 75 ? kShield : kSword, serial, 5)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All four records are emptied for each case, because the expectations are exact lists and
        // would otherwise include the previous case's entries. The arrange step runs after this,
        // so anything it records counts towards its case.
        chat()->ClearLines();
        AppearanceJournal::Clear();
        VFmodManager::GlobalManager().ClearJournal();
        UiMovie::ClearJournal();
        if (c.arrange) c.arrange(*this);
        Deliver(c.message);
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(EffectsSeen(), c.effects);
        const std::vector<SoundSeen> sounds = SoundsSeen();
        std::vector<std::string> names;
        for (const SoundSeen& s : sounds) {
            names.push_back(s.event);
            // x and y are enough to tell the two characters apart: -200 and 75 against 120 and
            // -340.
            EXPECT_FLOAT_EQ(s.at.x, c.soundAt.x);
            EXPECT_FLOAT_EQ(s.at.y, c.soundAt.y);
        }
        EXPECT_EQ(names, c.sounds);
        // Each result the window takes starts its background animation again.
        std::vector<int> results;
        for (const auto& call : UiMovie::Calls(panel->GetMovieInstance(), "SetBackGroundAniReset")) {
            (void)call;
            results.push_back(0);
        }
        EXPECT_EQ(results.size(), c.windowResults.size());
    }
}

TEST_F(CraftMessages, AnUpgradeCutShortAppliesNothing) {
    // The packet is built whole and shortened at delivery. With a complete body this level-9
    // success would give chat lines, an effect and a window call, so the empty results below show
    // that nothing is applied from a partly read record.
    const XPacket m = UpgradeMessage(kMe, 1, Item(kSword, 80, 9));
    Deliver(m, 10);
    EXPECT_TRUE(Lines().empty());
    EXPECT_TRUE(EffectsSeen().empty());
    EXPECT_TRUE(UiMovie::Calls(panel->GetMovieInstance(), "SetBackGroundAniReset").empty());
    EXPECT_EQ(LogCount("receive_eSUB_CMD_ITEM_UPGRADE : unreadable body"), 1);
}

TEST_F(CraftMessages, TheOwnProductionEndsTheVisibleProductionWindowsWaitAndShowsTheRecipeAgain) {
    ASSERT_NO_FATAL_FAILURE(Bind(ProductionDialog_cl::kWindowIndex, "onLoadProduction"));
    panel->Toggle(ProductionDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(production->IsVisible());
    // The selection is made before the journal is cleared, so that any list calls it causes are
    // not counted as the answer's.
    production->SetSelectedIndex(4401);
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    UiMovie::ClearJournal();
    // The other player's answer comes first, while the count is still zero. Since the journal is
    // not cleared in between, the single EndProduction further down belongs to the own answer.
    Deliver(MakeMessage(kOther, kShield));
    EXPECT_TRUE(UiMovie::Calls(movie, "EndProduction").empty()) << "another player's production";
    Deliver(MakeMessage(kMe, kShield));
    EXPECT_EQ(UiMovie::Calls(movie, "EndProduction").size(), 1u);
    EXPECT_EQ(UiMovie::Calls(movie, "SetMaterialListClear").size(), 1u) << "the selected row shown again";
    EXPECT_EQ(production->GetSelectedIndex(), 4401);
}

// ---- disassembly ----------------------------------------------------------------------------

TEST_F(CraftMessages, DisassemblyLinesNameBothItemsAndTheWindowsAreRefreshed) {
    struct Case {
        const char* name;
        std::vector<STDisassembleEntry> entries;
        // The item in the slot the tool cursor points at when the answer arrives.
        std::uint32_t toolItem;
        std::vector<ChatLine> lines;
        int cursor;
    };
    // Text 881 filled from {kSword, kStone, 3, 1} reads "Sword gave Stone x3 (1)". The unknown
    // item's entry is skipped without ending the list, as the shield's line after it shows. The
    // cursor stays at 1 while the slot holds the category 58 tool and goes to 0 when it holds a
    // sword.
    const Case cases[] = {
        {"three entries, one with an unknown item: two lines",
         {{kSword, kStone, 3, 1}, {kUnknown, kStone, 1, 0}, {kShield, kStone, 2, 5}},
         kTool,
         {{7, 4, L"Sword gave Stone x3 (1)"}, {7, 4, L"Shield gave Stone x2 (5)"}},
         1},
        {"an empty list: line 882, the windows still refreshed", {}, kSword, {{7, 4, L"Nothing came out"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chat()->ClearLines();
        // The slot is overwritten for each case before the cursor is pointed at it, so the tool
        // check sees this case's item.
        ASSERT_TRUE(inventory->SetSlotItem(2, 5, Item(c.toolItem, 900, 0)));
        panel->SetCursorToolPos(2, 5);
        // The counters keep running across cases, so the values are taken just before the
        // delivery. An increase of exactly one means a refresh per answer and not per entry: the
        // three-entry list and the empty one give the same.
        const int inventoryRefreshes = inventory->GetRefreshRequestCount();
        const int bankRefreshes = bank->GetRefreshRequestCount();
        Deliver(DisassemblyMessage(4, c.entries));
        EXPECT_EQ(Lines(), c.lines);
        EXPECT_EQ(UIManager::GetInstance().GetInputHandler().GetCurrentCursor(), c.cursor);
        EXPECT_EQ(inventory->GetRefreshRequestCount(), inventoryRefreshes + 1);
        EXPECT_EQ(bank->GetRefreshRequestCount(), bankRefreshes + 1);
    }
}

TEST_F(CraftMessages, TheRewardListGoesToTheRewardWindowAndAnEmptyOneToTheChat) {
    auto* reward = panel->GetDialogAs<DisAssembleRewardDlg_cl>(DisAssembleRewardDlg_cl::kWindowIndex);
    ASSERT_NE(reward, nullptr);
    ASSERT_NO_FATAL_FAILURE(Bind(DisAssembleRewardDlg_cl::kWindowIndex, "onLoadDivision"));
    // The empty list is sent while the window is still hidden, so the checks below can show that
    // it does not open it.
    Deliver(DisassemblyMessage(24, {}));
    EXPECT_EQ(Lines(), (std::vector<ChatLine>{{7, 4, L"Nothing came out"}}));
    EXPECT_TRUE(reward->GetShownLines().empty());
    EXPECT_FALSE(reward->IsVisible());
    const std::vector<STDisassembleEntry> entries = {{kSword, kStone, 3, 1}, {kShield, kStone, 1, 0}};
    Deliver(DisassemblyMessage(24, entries));
    EXPECT_TRUE(reward->IsVisible());
    ASSERT_FALSE(reward->GetShownLines().empty());
    // The two entries carry 1 and 0 in their last field, which add up to the 1 at the start of
    // this line.
    EXPECT_EQ(reward->GetShownLines()[0].name.find(L"1 "), 0u) << "the ether line first";
    EXPECT_EQ(UiMovie::Calls(panel->GetMovieInstance(), "SetResult").size(), 1u);
    // Hovering a produced item's line shows that item's tooltip; leaving it hides it.
    qmtest::DeliverTooltipClips(panel->GetMovieInstance());
    // The hover starts from an empty journal, so calls made while the tooltip clips were delivered
    // are not mixed with its own.
    UiMovie::ClearJournal();
    // The item id is passed as a double because numbers from a Flash movie arrive in that form.
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOverDisassembleItem", {static_cast<double>(kStone)});
    EXPECT_EQ(qmtest::ShownTooltips().size(), 1u);
    EXPECT_EQ(qmtest::ShownItemNames(), std::vector<std::wstring>{L"Stone"});
    // Both bits have to be set together; comparing with the full mask would fail if just one of
    // them were.
    EXPECT_EQ(reward->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover),
              eDialogState_ToolTipShown | eDialogState_SlotHover);
    UiMovie::FireExternalInterface(panel->GetMovieInstance(), "onOutDisassembleItem", {});
    EXPECT_EQ(reward->GetState() & (eDialogState_ToolTipShown | eDialogState_SlotHover), 0u);
    // Escape through the in-game panel closes it.
    ASSERT_TRUE(reward->IsOpen());
    EXPECT_TRUE(panel->HandleEscape());
    EXPECT_FALSE(reward->IsOpen());
    EXPECT_FALSE(reward->OnEscKey()) << "a closed window leaves the key";
}

TEST_F(CraftMessages, ADisassemblyListLongerThanItsBytesAppliesNothing) {
    // The body is written by hand, since WriteRecord would produce a count that fits its entries.
    // Here 1000 entries are announced and a single 4-byte value follows.
    XPacket m(24, 4);
    m.Write<std::int32_t>(1000);  // a count the body cannot hold
    m.Write<std::uint32_t>(kSword);
    // An empty list still refreshes the windows once, so an unchanged counter is what separates a
    // refused message from an empty one.
    const int refreshes = inventory->GetRefreshRequestCount();
    Deliver(m);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(inventory->GetRefreshRequestCount(), refreshes);
}

// ---- the exchange page, restore, unseal, option and rank change, transfer ------------------------

TEST_F(CraftMessages, TheExchangeAnswerShowsThePageAgainWithTheSameEntrySelected) {
    ASSERT_NO_FATAL_FAILURE(Bind(UpgradeDialog_cl::kWindowIndex, "onLoadUpgrade"));
    VScaleformMovieInstance* movie = panel->GetMovieInstance();
    UiMovie::ClearJournal();
    // The answer has no body; its subcommand alone asks for the page to be shown again.
    Deliver(XPacket(24, 3));
    EXPECT_TRUE(UiMovie::Calls(movie, "SetListClear").empty()) << "a hidden window is left alone";
    panel->Toggle(UpgradeDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(upgrade->IsVisible());
    // Showing the window may build the list by itself, so the journal is cleared again before the
    // second delivery.
    UiMovie::ClearJournal();
    Deliver(XPacket(24, 3));
    EXPECT_EQ(UiMovie::Calls(movie, "SetListClear").size(), 1u) << "the trade list is built again";
}

TEST_F(CraftMessages, RestoreAndUnsealResultsAreWrittenIntoTheInventorySlotAtOnce) {
    // One item carries both conditions, so each answer can be seen to lift its own: the restore
    // changes flagA and the unseal changes state.
    STItemInfo broken = Item(kSword, 444, 0);
    broken.flagA = 2;  // broken
    broken.state = 1;  // sealed
    ASSERT_TRUE(inventory->SetSlotItem(2, 3, broken));
    XPacket restore(24, 34);
    // The answer names the item by serial 444 and not by slot. The second value is the new count.
    // Restore sends 1 and unseal sends 2, so a count written to the wrong field would show.
    ASSERT_TRUE(Wire::WriteRecord(restore, STItemSerialResult{444, 1}));
    Deliver(restore);
    EXPECT_EQ(inventory->GetSlotRecord(2, 3).flagA, 0) << "restored before the effect ends";
    EXPECT_EQ(inventory->GetSlotRecord(2, 3).flagE, 1) << "the restore count of the answer";
    EXPECT_TRUE(panel->IsCursorModeLocked()) << "the effect holds the cursor";
    panel->GetDialogAs<ItemFixingDialog_cl>(ItemFixingDialog_cl::kWindowIndex)->Close();
    EXPECT_FALSE(panel->IsCursorModeLocked()) << "closing releases the lock";
    XPacket unseal(24, 36);
    ASSERT_TRUE(Wire::WriteRecord(unseal, STItemSerialResult{444, 2}));
    Deliver(unseal);
    EXPECT_EQ(inventory->GetSlotRecord(2, 3).state, 0) << "unsealed";
    EXPECT_EQ(inventory->GetSlotRecord(2, 3).flagF, 2) << "the unseal count of the answer";
}

TEST_F(CraftMessages, OptionAndRankChangesStoreTheLow32BitsOfTheMileageAndWriteTheSlot) {
    auto* window = panel->GetDialogAs<RandomOptionChangeDlg_cl>(RandomOptionChangeDlg_cl::kWindowIndex);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(inventory->SetSlotItem(2, 8, Item(kSword, 555, 2)));
    // Same serial as the item in slot 8, which is how the answer's options find their slot.
    // Entries 0 and 4 are filled and the ones between stay empty, so the positions must be kept.
    STItemInfo changed = Item(kSword, 555, 2);
    changed.options[0] = {7, 120};
    changed.options[4] = {9, 3};
    XPacket renovate(24, 39);
    // The mileage needs more than 32 bits: of 0x1'0000'0123 the low half, 0x123, is kept.
    ASSERT_TRUE(Wire::WriteRecord(renovate, STItemRenovateResult{changed, 0x1'0000'0123ll, 0}));
    Deliver(renovate);
    // The mileage goes to the player even while the window is hidden, whereas the slot is not
    // written until the window is visible.
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kOptionChangeMileage), 0x123);
    EXPECT_EQ(window->GetResultCount(), 0) << "a hidden window is left alone";
    EXPECT_EQ(inventory->GetSlotRecord(2, 8).options[0].optionId, 0);

    ASSERT_NO_FATAL_FAILURE(Bind(RandomOptionChangeDlg_cl::kWindowIndex, "onLoadItemOptionChange"));
    panel->Toggle(RandomOptionChangeDlg_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(window->IsVisible());
    // The same packet is delivered a second time, so the window's visibility is the only thing
    // that differs from the first delivery.
    Deliver(renovate);
    EXPECT_EQ(inventory->GetSlotRecord(2, 8).options[0], (STItemOption{7, 120}));
    EXPECT_EQ(inventory->GetSlotRecord(2, 8).options[4], (STItemOption{9, 3}));
    EXPECT_EQ(window->GetShownMileage(), 0x123);

    // This answer carries a position as well as the item. Slot 9 was not filled before in this
    // test, and the complete record is expected there afterwards.
    STItemRefineResult refine;
    refine.pos = {2, 9};
    refine.item = Item(kShield, 556, 1);
    refine.item.options[1] = {4, 44};
    refine.valueByte = 6;
    refine.value64 = 0x2'0000'0077ll;
    XPacket refineMessage(24, 41);
    ASSERT_TRUE(Wire::WriteRecord(refineMessage, refine));
    Deliver(refineMessage);
    // 0x2'0000'0077 is cut to 0x77 in the same way, but under the rank change's own mileage entry.
    EXPECT_EQ(me().GetCashMileage(CMyPlayer::kRankChangeMileage), 0x77);
    EXPECT_TRUE(window->GetRankChangeFlag()) << "kept for the next placement, which the shield does not make";
    EXPECT_EQ(inventory->GetSlotRecord(2, 9), refine.item);
}

TEST_F(CraftMessages, TheTransferBoxNamesTheItemWithItsLevelAndItsOptionLines) {
    struct Case {
        const char* name;
        STItemInfo item;
        std::string body;
    };
    // Option ids below 1000 are kept under id + 200.
    qmtest::LoadTableRows<TB_OPTION_STRING>(
        {playmsgtest::OptionRow(201, 1, 900, 0), playmsgtest::OptionRow(204, 1, 901, 0)});
    // Both items share serial 600 with the one put into slot 12 for each case, so the answer finds
    // it.
    STItemInfo plain = Item(kSword, 600, 5);
    STItemInfo optioned = Item(kSword, 600, 3);
    // Options 1 and 3 are set with gaps at 0 and 2. The expected text has no blank lines, so
    // unused entries must be skipped. Option ids 1 and 4 use the rows 201 and 204 loaded above.
    optioned.options[1] = {1, 40};
    optioned.options[3] = {4, 12};
    // The expected lines come from BuildItemOptionText itself, so this test covers their order and
    // joining but not their wording. The two checks below keep an empty text from making the
    // comparison meaningless.
    const std::wstring first = BuildItemOptionText(1, 40);
    const std::wstring second = BuildItemOptionText(4, 12);
    ASSERT_FALSE(first.empty());
    ASSERT_FALSE(second.empty());
    // The journal writes the line feed as "\n".
    const std::string joined = TextConvert::WideToUtf8(L"Sword +3|" + first) + "\\n" +
                               TextConvert::WideToUtf8(second) + "]";
    const Case cases[] = {
        {"an item without options shows an empty {1}", plain, "Sword +5|]"},
        {"the option lines in order, joined by line feeds", optioned, joined},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A box left open by the previous case would satisfy the open check below, so it is closed
        // first.
        UIManager::GetInstance().GetMessageBox()->RemoveIfOpen(28750);
        // The slot goes back to level 0 without options, so the values checked afterwards must
        // come from this case's answer.
        ASSERT_TRUE(inventory->SetSlotItem(2, 12, Item(kSword, 600, 0)));
        Deliver(TransferMessage(c.item));
        ASSERT_TRUE(UIManager::GetInstance().GetMessageBox()->IsMessageBoxOpen(28750));
        const std::string call = LastBoxCall();
        EXPECT_NE(call.find(c.body), std::string::npos) << call;
        // The slot takes the level, the transfer count and the options.
        EXPECT_EQ(inventory->GetSlotRecord(2, 12).upgrade, c.item.upgrade);
        EXPECT_EQ(inventory->GetSlotRecord(2, 12).flagI, c.item.flagI);
        for (int i = 0; i < STItemInfo::kOptions; ++i)
            EXPECT_EQ(inventory->GetSlotRecord(2, 12).options[i], c.item.options[i]);
        EXPECT_TRUE(inventory->IsNewSlot(2, 12));
    }
}

}  // namespace crafttest

}  // namespace craft_messages_test
