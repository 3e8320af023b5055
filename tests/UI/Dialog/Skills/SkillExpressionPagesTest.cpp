// The skill window's social, emoticon, voice-ring and win-motion tabs over
// the movie journal and the bytes a loopback server receives: the gesture
// lists with the costume gestures placed on the bar, the slot expansion,
// the emoticon and voice-ring lists and slots, the win-motion ticks and the
// previews, and the expression answers of the server.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

#include "Combat/CMySkillList.h"
#include "Engine/VAnimationEntity.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "LoopbackServer.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Commands/CommandIds.h"
#include "Network/NetworkTestUtil.h"
#include "Network/TransportFixture.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "Support/LocalPlayer.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "Sound/VFmodManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Framework/ScaleformListener.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/Framework/VUserInterfaceMovie.h"
#include "Video/BandiVideo.h"

namespace skill_expression_pages_test {

namespace skillexpressiontest {
namespace {

using Scaleform::GFx::Value;
using UiMovie::EntryKind;

// The tests load small tables, fire the calls the movie would make or deliver built server
// packets, and then check the movie journal, the player's state and the frames that reached a
// loopback server. Table rows must be in place before the window opens or changes tab, because the
// lists are built from them at that moment. Gestures placed on the six-slot bar live in the
// CMySkillList singleton, which the window fills and the tests also write directly. That
// singleton, the tables and the parser's socket are shared between tests, so the fixture sets them
// up and empties them again. Two derived fixtures add the rows for the slot expansion and the win
// motions.
constexpr int kClass = 3;
constexpr std::uint32_t kExpandItem = 8800;
constexpr std::uint32_t kCostumeItem = 5100;
// Ties two rows together: the costume item names this set, and the set row with this key names the
// granted gestures.
constexpr std::uint32_t kCostumeSet = 60;

// Derives the row's other fields from the key, so a test can foretell them: key 139 gives text
// 20139, icon "gesture_139" and animation "anim_139". The fixture loads texts 20000 to 20699, so
// keys from 700 up have no name text. A non-zero unlisted value keeps the row out of the list.
TB_GESTURE Gesture(std::uint32_t key, int cls, std::uint16_t unlisted = 0) {
    TB_GESTURE r{};
    r.key = key;
    r.classNumber = static_cast<std::uint8_t>(cls);
    r.nameTextId = 20000 + key;
    r.iconName = L"gesture_" + std::to_wstring(key);
    r.unlisted = unlisted;
    r.playKind = 1;
    r.anims[0] = L"anim_" + std::to_wstring(key);
    return r;
}

// The tooltip id is 600 plus the key, so emoticon 2 shows tooltip 602. The icon name has no
// extension here; the window sends it with ".png" added.
TB_EMOTICON Emoticon(std::uint32_t key, std::uint8_t free, std::uint8_t sort) {
    TB_EMOTICON r{};
    r.key = key;
    r.free = free;
    r.sortValue = sort;
    r.iconName = L"emo_" + std::to_wstring(key);
    r.tooltipStringId = 600 + key;
    return r;
}

// The title is text 30000 plus the key, and the fixture has such texts for keys 71 to 73. A ring
// with free set to 1 counts as owned without being in the player's list.
TB_VOICERING Ring(std::uint32_t key, int cls, std::uint8_t free, std::uint8_t sort) {
    TB_VOICERING r{};
    r.key = key;
    r.titleTextId = 30000 + key;
    r.characterClass = static_cast<std::uint8_t>(cls);
    r.ownedByAll = free;
    r.sortOrder = sort;
    r.soundEvent = L"Voice/Ring" + std::to_wstring(key);
    return r;
}

// The name is text 40000 plus the key, loaded for keys 31 to 33. The clip is a path without
// extension, and L"0" means that the motion has no preview.
TB_WIN_POSE Pose(std::uint32_t key, const wchar_t* clip) {
    TB_WIN_POSE r{};
    r.key = key;
    r.nameTextId = 40000 + key;
    r.classNumber = static_cast<std::uint8_t>(kClass);
    r.previewMovie = clip;
    return r;
}

// Little-endian hex of 32-bit values, as the server log shows them.
std::string Hex32(std::initializer_list<std::uint32_t> values) {
    std::string out;
    char part[16];
    for (std::uint32_t v : values) {
        // Takes the lowest byte first: 3002 is 0x0BBA and becomes "BA 0B 00 00".
        for (int b = 0; b < 4; ++b) {
            // The space goes before a byte unless the output is still empty, so several values
            // join into one evenly spaced string with none at the end, ready to compare with ToHex
            // output.
            std::snprintf(part, sizeof part, "%s%02X", out.empty() ? "" : " ", (v >> (8 * b)) & 0xFF);
            out += part;
        }
    }
    return out;
}

// Gives each test a loaded game container, a level 30 player of class kClass, an empty gesture bar
// and a live connection to the loopback server, with the skill window loaded but not open.
class SkillExpressionPages : public uitest::UIManagerTest {
protected:
    // Texts and popups are loaded before the panel and window are used, the player before the
    // skill list, and the server is started before the socket connects to it. The load calls of
    // the tabs come last, followed by clearing the journal.
    void SetUp() override {
        UIManagerTest::SetUp();
        uitest::ResetParserSocket();
        std::vector<TB_UI_STRING> texts;
        for (std::uint32_t id = 20000; id < 20700; ++id) texts.push_back(uitest::TextRow(id, L"G" + std::to_wstring(id)));
        for (std::uint32_t id : {30071u, 30072u, 30073u}) texts.push_back(uitest::TextRow(id, L"R" + std::to_wstring(id)));
        for (std::uint32_t id : {40031u, 40032u, 40033u}) texts.push_back(uitest::TextRow(id, L"W" + std::to_wstring(id)));
        texts.push_back(uitest::TextRow(9100, L"Use {0}?"));
        texts.push_back(uitest::TextRow(9101, L"{0} needed"));
        texts.push_back(uitest::TextRow(9102, L"Clear all?"));
        // The 9100 rows were added last, so the sort moves them in front of 20000 and the table
        // receives its rows in ascending key order.
        std::sort(texts.begin(), texts.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        qmtest::LoadTableRows<TB_UI_STRING>(texts);
        std::vector<TB_UI_POPUP> popups;
        for (std::uint16_t id : {1546, 2158, 2159}) {
            TB_UI_POPUP row{};
            row.key = id;
            row.titleTextId = 9102;
            // Chooses the body by box: 2158 gets "Use {0}?", 2159 gets "{0} needed" and 1546 gets
            // "Clear all?". The tests tell the boxes' texts apart by this.
            row.bodyTextId = id == 2158 ? 9100 : id == 2159 ? 9101 : 9102;
            popups.push_back(row);
        }
        qmtest::LoadTableRows<TB_UI_POPUP>(popups);

        // The player is made here and not with the fixture, so that it comes after the base setup
        // and can be released before the base teardown.
        me.emplace();
        (*me)->SetID(77);
        (*me)->SetLevel(30);
        (*me)->SetClass(kClass);
        panel = GetInGamePanel();
        ASSERT_NE(panel, nullptr);
        UIManager::SetCurrentPanel(panel);
        movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(movie, nullptr);
        root = UiMovie::Root(movie);
        Fire(movie, "onLoadGameContainer", {root});
        // The tooltip's main clip, which text tooltips are built in.
        Fire(movie, "onLoadTooltip", {UiMovie::AddClip(root, "TipClip"), Scaleform::GFx::Value(1)});
        window = panel->GetDialogAs<SkillDialog_cl>(SkillDialog_cl::kWindowIndex);
        ASSERT_NE(window, nullptr);
        CMySkillList& skills = CMySkillList::GetInstance();
        skills.Clear();
        skills.CreateSkillSets();
        skills.SetInGamePanel(panel);
        skills.AddSkillPage(0);
        skills.SetCurrentSkillSet(0);
        // Zero marks an empty slot, so the bar starts out with room for six gestures.
        for (std::int32_t& slot : skills.m_SocialSlots) slot = 0;
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The clip names given here become part of the journal paths, and Calls filters on them. A
        // renamed clip would leave the lookups below empty.
        Fire(movie, "onLoadSkill", {UiMovie::AddClip(root, "SkillRoot")});
        Fire(movie, "onLoadClassSkill", {UiMovie::AddClip(root, "ClassClip")});
        Fire(movie, "onLoadSocialSkill", {UiMovie::AddClip(root, "SocialClip")});
        Fire(movie, "onLoadEmoticonSkill", {UiMovie::AddClip(root, "EmoticonClip")});
        Fire(movie, "onLoadVoiceRingSkill", {UiMovie::AddClip(root, "VoiceRingClip")});
        Fire(movie, "onLoadWinMotion", {UiMovie::AddClip(root, "WinMotionClip")});
        Fire(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManagerClip")});
        // Cleared last, so that the calls made while loading are not counted by the tests.
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        if (window && window->IsOpen()) window->Close();
        for (int id : {1546, 2158, 2159})
            if (Box()) Box()->RemoveIfOpen(id);
        CMySkillList::GetInstance().Clear();
        // The client side is dropped before the server it talks to is stopped.
        qmtest::ResetParserSocket();
        server.Stop();
        // The unary plus turns each lambda into a plain function pointer. Without it the lambdas
        // would have different types and could not share one initializer list.
        for (auto* clear : {+[] { qmtest::LoadTableRows<TB_UI_POPUP>({}); }, +[] { qmtest::LoadTableRows<TB_UI_STRING>({}); },
                            +[] { qmtest::LoadTableRows<TB_GESTURE>({}); }, +[] { qmtest::LoadTableRows<TB_EMOTICON>({}); },
                            +[] { qmtest::LoadTableRows<TB_VOICERING>({}); }, +[] { qmtest::LoadTableRows<TB_WIN_POSE>({}); },
                            +[] { qmtest::LoadTableRows<TB_GESTURE_SLOT_EXTEND>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM>({}); }, +[] { qmtest::LoadTableRows<TB_ITEM_SCRIPT>({}); },
                            +[] { qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({}); },
                            +[] { qmtest::LoadTableRows<TB_TOOLTIP_STRING>({}); }})
            clear();
        me.reset();
        UIManagerTest::TearDown();
    }

    // Keeps the journal entries of one function whose path contains the clip name. The match is by
    // substring, so a clip name must not be part of another one; the names used in these tests are
    // distinct in that sense.
    std::vector<UiMovie::JournalEntry> Calls(const char* clip, std::string_view function) const {
        std::vector<UiMovie::JournalEntry> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(EntryKind::Invoke, movie, function))
            if (e.path.find(clip) != std::string::npos) out.push_back(e);
        return out;
    }
    static std::vector<Value> Elements(const Value& list) {
        std::vector<Value> out;
        for (std::uint32_t i = 0; i < list.GetArraySize(); ++i) {
            Value v;
            list.GetElement(i, &v);
            out.push_back(v);
        }
        return out;
    }
    static Value Member(const Value& record, const char* name) {
        Value v;
        record.GetMember(name, &v);
        return v;
    }
    // The elements of the last call of a list function.
    std::vector<Value> LastList(const char* clip, std::string_view function) const {
        // A list is sent again whenever its tab is redrawn, so the last call holds the current
        // state. Without any call the result is empty, and a size check fails before an element is
        // read.
        const auto calls = Calls(clip, function);
        return calls.empty() ? std::vector<Value>{} : Elements(calls.back().Arg(0));
    }
    // The body text of the last box shown.
    std::wstring LastBoxBody() const {
        const auto shown = UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox");
        // The second argument of the call is the body text; an empty string means that no box was
        // shown since the journal was cleared.
        return shown.empty() ? L"" : shown.back().Arg(1).GetStringW();
    }
    // Returns the frames the server got since the previous call, without waiting for a fixed time.
    // It sends a marker frame and waits until that arrives; the connection keeps order, so
    // whatever was sent earlier has arrived by then too. An empty result therefore proves that
    // nothing was sent. Results look like "18 43 | 2A": two command bytes, a bar, then the rest of
    // the body.
    std::vector<std::string> Received() {
        CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
        EXPECT_TRUE(socket.SendTargetChange(0x7E7E7E7E));
        auto isMarker = [](const qmloop::ReceivedFrame& f) {
            // The id 0x7E7E7E7E follows the two command bytes and fills bytes 2 to 5, so its first
            // and last byte identify the marker. The size test comes first because byte 5 is read.
            return f.body.size() >= 6 && f.body[2] == 0x7E && f.body[5] == 0x7E;
        };
        EXPECT_TRUE(nettest::WaitUntil([&] {
            const auto frames = server.GetFrames();
            // The start is held to the number of frames, so the iterator cannot pass the end.
            return std::any_of(frames.begin() + static_cast<std::ptrdiff_t>(std::min(seen, frames.size())),
                               frames.end(), isMarker);
        }));
        std::vector<std::string> out;
        const auto frames = server.GetFrames();
        for (std::size_t i = seen; i < frames.size(); ++i) {
            if (isMarker(frames[i])) continue;
            const auto& body = frames[i].body;
            out.push_back(nettest::ToHex(std::span(body).first(2)) + " | " + nettest::ToHex(std::span(body).subspan(2)));
        }
        // Moves past the marker as well, so that the next call begins after it.
        seen = frames.size();
        return out;
    }
    // A server message through the play scene's receive table.
    void Deliver(const XPacket& built) {
        // The packet is turned into bytes and read back, so the handler parses a body as it would
        // arrive. The bytes stay in this local for the whole handler call.
        nettest::Bytes frame = nettest::Serialized(built);
        XPacket view{std::span<const std::uint8_t>(frame)};
        // The handler is looked up by main and sub command, so a message that is not registered in
        // the scene's table fails here.
        const auto handler = PlayScene::FindReceiveFunction(MakeReceiveKey(view.GetMainCmd(), view.GetSubCmd()));
        ASSERT_NE(handler, nullptr);
        (scene.*handler)(view);
    }
    static MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
    static bool BoxOpen(int id) { return Box() && Box()->IsMessageBoxOpen(id); }
    InventoryDialog_cl* Inventory() const {
        return panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex);
    }
    // Writing through this pointer changes the bar without a redraw or a message, which lets a
    // test lay out a starting state that leaves no trace in the journal or on the server.
    static std::int32_t* GestureSlots() { return CMySkillList::GetInstance().m_SocialSlots; }
    // The player wears a costume piece whose set grants up to three gestures.
    void WearCostumeGranting(std::uint32_t a, std::uint32_t b = 0, std::uint32_t c = 0) {
        TB_ITEM hat{};
        hat.key = kCostumeItem;
        hat.costumeSetId = kCostumeSet;
        TB_ITEM ticket{};
        ticket.key = kExpandItem;
        ticket.scriptId = 70;
        // Loading rows replaces the table, so the expansion item is put in together with the hat.
        // The hat leads to the set, and the set to the gestures.
        qmtest::LoadTableRows<TB_ITEM>({hat, ticket});
        TB_ITEM_COSTUMESET set{};
        set.key = kCostumeSet;
        set.gestureCount1 = 1, set.gestureId1 = a;
        // An id of 0 also gets a count of 0, so an argument left out grants nothing.
        set.gestureCount2 = b ? 1 : 0, set.gestureId2 = b;
        set.gestureCount3 = c ? 1 : 0, set.gestureId3 = c;
        qmtest::LoadTableRows<TB_ITEM_COSTUMESET>({set});
        ASSERT_EQ((*me)->EquipChange(std::make_unique<CItem>(kCostumeItem, 7), 0, 7), 1);
        // Wearing it may already have placed the gestures: each test sets
        // the bar itself.
        for (int i = 0; i < CMySkillList::kSocialSlots; ++i) GestureSlots()[i] = 0;
        (void)Received();
        UiMovie::ClearJournal();
    }
    // The first argument of SocialInit is the entry's index. Class and costume gestures start at 0
    // and the player's own gestures at 40, so {0, 40} means one of each range.
    std::vector<int> SocialInitIndexes() const {
        std::vector<int> out;
        for (const auto& e : Calls("SocialClip", "SocialInit")) out.push_back(e.Arg(0).GetInt());
        return out;
    }

    std::optional<qmtest::ScopedLocalPlayer> me;
    InGamePanel_cl* panel = nullptr;
    VScaleformMovieInstance* movie = nullptr;
    Value root;
    SkillDialog_cl* window = nullptr;
    qmloop::LoopbackServer server;
    // The number of server frames that Received has already dealt with, markers included.
    std::size_t seen = 0;
    // Deliver calls the receive handlers, which are member functions, on this object.
    PlayScene scene;
};

// ---- The social lists -----------------------------------------------------------------

TEST_F(SkillExpressionPages, FortyFiveClassGesturesShowTheFirstFortyAndNoCostumeGestureOnceFull) {
    std::vector<TB_GESTURE> rows;
    // Keys 100 to 144 make 45 rows. The list takes 40 of them, so 139 is the last one shown.
    for (std::uint32_t k = 100; k < 145; ++k) rows.push_back(Gesture(k, kClass));
    rows.push_back(Gesture(3001, 0));
    qmtest::LoadTableRows<TB_GESTURE>(rows);
    WearCostumeGranting(3001);
    GestureSlots()[0] = 3001;  // already on the bar: nothing is placed
    window->ApplySocialSkillDataList(kClass);
    EXPECT_EQ(window->GetSocialCount(), 40);
    for (int n = 0; n < 40; ++n) {
        ASSERT_EQ(window->GetSocialId(n), 100u + static_cast<std::uint32_t>(n)) << n;
        // Kind 1 marks a class gesture; a costume gesture has kind 2.
        EXPECT_EQ(window->GetSocialEntry(n)->kind, 1u);
    }
    EXPECT_EQ(window->GetSocialId(40), 0u) << "no costume gesture once the first array is full";
    const auto inits = Calls("SocialClip", "SocialInit");
    ASSERT_EQ(inits.size(), 40u);
    // The last entry ties the numbers together: index 39 holds key 139, which leads to icon
    // "gesture_139" and text 20139.
    EXPECT_EQ(inits[39].Arg(0).GetInt(), 39);
    EXPECT_EQ(inits[39].Arg(1).GetString(), std::string("gesture_139"));
    EXPECT_EQ(inits[39].Arg(2).GetStringW(), L"G20139");
    EXPECT_EQ(inits[39].Arg(3).GetStringW(), L"");
    EXPECT_TRUE(inits[39].Arg(4).GetBool());
    EXPECT_TRUE(Received().empty()) << "nothing placed, nothing sent";
}

// Listing and placing are separate: the costume gesture still gets its entry after the class
// gesture, but as slot 3 holds it already, no slot is written, nothing is sent and no animation is
// preloaded.
TEST_F(SkillExpressionPages, ACostumeGestureAlreadyOnTheBarIsNotPlacedAgainAndNothingIsSent) {
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass), Gesture(3001, 0)});
    WearCostumeGranting(3001);
    GestureSlots()[3] = 3001;
    window->ApplySocialSkillDataList(kClass);
    EXPECT_EQ(window->GetSocialCount(), 2);
    EXPECT_EQ(window->GetSocialEntry(1)->kind, 2u);
    EXPECT_EQ(window->GetSocialId(1), 3001u);
    EXPECT_EQ(std::count(GestureSlots(), GestureSlots() + 6, 3001), 1);
    EXPECT_TRUE(Received().empty());
    EXPECT_TRUE((*me)->GetPreloadedGestureAnimations().empty());
}

TEST_F(SkillExpressionPages, APlacedCostumeGestureSendsTheSixSlotsRedrawsTheBarAndPreloads) {
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass), Gesture(3001, 0), Gesture(3002, 0)});
    auto anims = std::make_shared<VAnimationSet>();
    // The catalogue knows the animations of 3001 and 100 but not that of 3002, so one of the three
    // gestures on the bar cannot be preloaded.
    ASSERT_TRUE(anims->RegisterAnimInfo(1, 1, 0, "anim_3001", 0));
    ASSERT_TRUE(anims->RegisterAnimInfo(2, 2, 0, "anim_100", 0));
    (*me)->GetAnimEntity().SetAnimationSet(anims);
    WearCostumeGranting(3001, 3002);
    GestureSlots()[0] = 100;
    GestureSlots()[1] = 3002;  // one of the two is on the bar already
    window->ApplySocialSkillDataList(kClass);
    // Slots 0 and 1 are taken, so 3001 goes into the first empty slot, index 2, while 3002 is not
    // placed a second time.
    EXPECT_EQ(std::vector<std::int32_t>(GestureSlots(), GestureSlots() + 6),
              (std::vector<std::int32_t>{100, 3002, 3001, 0, 0, 0}));
    // One message carries the complete bar, empty slots as zeros, and not just the slot that
    // changed.
    EXPECT_EQ(Received(), (std::vector<std::string>{"23 03 | " + Hex32({100, 3002, 3001, 0, 0, 0})}));
    // The bar's gesture slots were drawn, and the window's icons with them.
    const auto inserted = Calls("IconManagerClip", "InsertIcon");
    // Three slots are filled and three are empty, which gives three inserted icons here and three
    // deleted ones below.
    ASSERT_EQ(inserted.size(), 3u);
    EXPECT_EQ(inserted[2].Arg(1).GetInt(), 33);
    EXPECT_EQ(inserted[2].Arg(2).GetStringW(), L"gesture_3001");
    EXPECT_EQ(Calls("IconManagerClip", "DeleteIcon").size(), 3u);
    // Gesture 3002 has no sequence in the catalogue: logged, not kept.
    EXPECT_EQ((*me)->GetPreloadedGestureAnimations(), (std::vector<std::string>{"anim_100", "anim_3001"}));
    EXPECT_TRUE(uitest::LogHas("InAdvanceUpdateAnimSequence (anim_3002) Find Fail."));
    (*me)->GetAnimEntity().SetAnimationSet(nullptr);
}

TEST_F(SkillExpressionPages, UnlistedRowsOtherClassesAndTheOwnGesturesFillTheirArrays) {
    // Of the class rows, 101 is unlisted and 102 belongs to another class, which leaves 100 and
    // 103. Rows 700 and 701 have class 0 and appear just because the player owns them.
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass), Gesture(101, kClass, 1), Gesture(102, kClass + 1),
                                       Gesture(103, kClass), Gesture(700, 0), Gesture(701, 0)});
    (*me)->SetOwnedGestures({701, 999, 700});  // 999 has no row
    window->ApplySocialSkillDataList(kClass);
    EXPECT_EQ(window->GetSocialCount(), 2);
    EXPECT_EQ(window->GetSocialId(0), 100u);
    EXPECT_EQ(window->GetSocialId(1), 103u) << "a row whose last column is not 0 is not listed";
    EXPECT_EQ(window->GetOwnedGestureCount(), 2);
    // The own gestures keep the order of the owned list, 701 before 700, and the id without a row
    // leaves no gap.
    EXPECT_EQ(window->GetSocialId(40), 701u);
    EXPECT_EQ(window->GetSocialId(41), 700u);
    EXPECT_EQ(window->GetSocialEntry(41)->index, 41);
    EXPECT_EQ(SocialInitIndexes(), (std::vector<int>{0, 1, 40, 41}));
    const auto reset = Calls("SocialClip", "ResetSocial");
    const auto applied = Calls("SocialClip", "ApplySocialSkillDataList");
    ASSERT_EQ(reset.size(), 1u);
    ASSERT_EQ(applied.size(), 1u);
    // The movie needs its calls in this order: reset, then the entries, then the apply call. The
    // sequence numbers prove it across different functions.
    EXPECT_LT(reset[0].sequence, Calls("SocialClip", "SocialInit").front().sequence);
    EXPECT_GT(applied[0].sequence, Calls("SocialClip", "SocialInit").back().sequence);
    // Index 42 is the first empty place after the two own gestures, and 120 is the first one past
    // the end. Both give id 0, as does a negative index.
    for (int n : {-1, 42, 120, 500}) EXPECT_EQ(window->GetSocialId(n), 0u) << n;
    EXPECT_EQ(window->GetSocialEntry(120), nullptr);
}

TEST_F(SkillExpressionPages, TheSocialTabIsBuiltOnOpeningAndOnTheTabSwitch) {
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass)});
    // The tab is remembered while the window is closed, so opening it later builds the social list
    // without another tab call.
    Fire(movie, "onSkillChangeTab", {Value(3.0)});
    EXPECT_TRUE(Calls("SocialClip", "SocialInit").empty()) << "nothing before the first opening";
    window->Open(nullptr);
    EXPECT_EQ(SocialInitIndexes(), (std::vector<int>{0}));
    UiMovie::ClearJournal();
    // Leaves tab 3 and returns to it, because it is the switch that rebuilds the list.
    Fire(movie, "onSkillChangeTab", {Value(1.0)});
    Fire(movie, "onSkillChangeTab", {Value(3.0)});
    EXPECT_EQ(SocialInitIndexes(), (std::vector<int>{0}));
    // A gesture added while the tab is shown rebuilds it.
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass), Gesture(700, 0)});
    (*me)->AddOwnedGesture(700);
    UiMovie::ClearJournal();
    window->RefreshMotionList();
    EXPECT_EQ(SocialInitIndexes(), (std::vector<int>{0, 40}));
}

TEST_F(SkillExpressionPages, TheSocialIconAndTheRightClickTakeTheEntry) {
    qmtest::LoadTableRows<TB_GESTURE>({Gesture(100, kClass), Gesture(101, kClass), Gesture(700, 0)});
    (*me)->SetOwnedGestures({700});
    window->Open(nullptr);
    window->ChangeTab(3);
    VUserInterfaceSocial* icon = window->GetSocialIcon(40);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->GetListIndex(), 3);
    EXPECT_EQ(icon->GetSlotIndex(), 40);
    EXPECT_EQ(icon->GetGestureId(), 700u);
    // The same object is filled again at each call, so a pointer from an earlier call now
    // describes entry 1. Whoever needs the old values must read them before asking for another
    // icon.
    EXPECT_EQ(window->GetSocialIcon(1), icon) << "one reusable icon";
    EXPECT_EQ(icon->GetGestureId(), 101u);
    EXPECT_EQ(window->GetSocialIcon(120), nullptr);
    EXPECT_EQ(window->GetSocialIcon(-1), nullptr);

    EXPECT_FALSE(window->OnRClickIcon(1)) << "the pointer is not over a slot";
    // A right click counts only while the pointer is over a slot; this hover stays in force for
    // the clicks below.
    window->OnOverSlot(1);
    // With slot 0 taken, the click on entry 1 puts gesture 101 into slot 1, the first empty one.
    GestureSlots()[0] = 100;
    EXPECT_TRUE(window->OnRClickIcon(1));
    EXPECT_EQ(GestureSlots()[1], 101);
    EXPECT_EQ(Received(), (std::vector<std::string>{"23 03 | " + Hex32({100, 101, 0, 0, 0, 0})}));
    EXPECT_FALSE(window->OnRClickIcon(5)) << "an empty entry";
    EXPECT_FALSE(window->OnRClickIcon(40)) << "the own gestures are dragged, not right-clicked";
    EXPECT_FALSE(window->OnRClickIcon(-3));
    // Fills slots 2 to 5. Together with 100 and 101 the bar now has no empty slot.
    for (int i = 2; i < 6; ++i) GestureSlots()[i] = 100;
    EXPECT_FALSE(window->OnRClickIcon(0)) << "the bar is full";
    (*me)->SetFlying(true);
    // Frees a slot while the player flies, so that the refusal cannot come from a full bar.
    GestureSlots()[5] = 0;
    EXPECT_FALSE(window->OnRClickIcon(0)) << "refused while flying";
    (*me)->SetFlying(false);
    // Received was last read after the accepted click, so this covers the refusals that followed
    // it.
    EXPECT_TRUE(Received().empty());
}

// ---- The slot expansion ----------------------------------------------------------------

class SocialSlotExpansion : public SkillExpressionPages {
protected:
    // Adds two purchasable steps with keys 1 and 2, both paid with the same item. The item's name
    // in the boxes comes by way of its script row: item 8800 points to script 70, whose text is
    // "Gesture Slot Key".
    void SetUp() override {
        SkillExpressionPages::SetUp();
        TB_GESTURE_SLOT_EXTEND first{};
        first.key = 1;
        first.expandStep = 42;  // the byte sent with the purchase
        first.priceItemId = kExpandItem;
        TB_GESTURE_SLOT_EXTEND second = first;
        second.key = 2;
        second.expandStep = 43;
        qmtest::LoadTableRows<TB_GESTURE_SLOT_EXTEND>({first, second});
        TB_ITEM ticket{};
        ticket.key = kExpandItem;
        ticket.scriptId = 70;
        qmtest::LoadTableRows<TB_ITEM>({ticket});
        TB_ITEM_SCRIPT script{};
        script.key = 70;
        script.markedText = L"Gesture Slot Key";
        qmtest::LoadTableRows<TB_ITEM_SCRIPT>({script});
    }
    // Having this item decides which box a click on the expansion shows: 2158 asks whether to use
    // it, and without it 2159 says that it is needed.
    void PutTicketInTheBag() {
        STItemInfo item;
        item.itemId = static_cast<std::int32_t>(kExpandItem);
        item.serial = 901;
        item.count = 1;
        ASSERT_TRUE(Inventory()->SetSlotItem(2, 4, item));
    }
};

TEST_F(SocialSlotExpansion, WithTheItemTheFirstAnswerSendsTheStepByte) {
    PutTicketInTheBag();
    Fire(movie, "onClickExpandSocialSlot", {});
    ASSERT_TRUE(BoxOpen(2158));
    EXPECT_EQ(LastBoxBody(), L"Use Gesture Slot Key?");
    ASSERT_TRUE(uitest::AnswerBox(2158, 0));
    // 2A is 42, the expandStep of the first row. The message carries that value and not the row's
    // key 1.
    EXPECT_EQ(Received(), (std::vector<std::string>{"18 43 | 2A"}));
}

// The answer cancels an item drag only (the panel's item-drag query and
// clear); a gesture held from the social page stays in the hand.
TEST_F(SocialSlotExpansion, TheAnswerLeavesAGestureDragGoing) {
    PutTicketInTheBag();
    panel->SetCursorModeLock(true);  // the box closing must not take the panel to game mode (that ends drags)
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Social, SkillDialog_cl::kWindowIndex, 0, 0);  // a gesture held
    Fire(movie, "onClickExpandSocialSlot", {});
    ASSERT_TRUE(uitest::AnswerBox(2158, 0));
    EXPECT_TRUE(panel->IsDragging(true)) << "only an item drag is cancelled";
    // SetClearIcon would take the dragged icon off the pointer, so its absence shows that the drag
    // was left alone in the movie as well.
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "SetClearIcon").empty());
    EXPECT_EQ(Received(), (std::vector<std::string>{"18 43 | 2A"}));
}

TEST_F(SocialSlotExpansion, AnyOtherAnswerSendsNothing) {
    PutTicketInTheBag();
    panel->SetCursorModeLock(true);  // the box closing must not take the panel to game mode (that ends drags)
    panel->BeginIconDrag(InGamePanel_cl::eIconDrag_Social, SkillDialog_cl::kWindowIndex, 0, 0);  // a gesture held
    Fire(movie, "onClickExpandSocialSlot", {});
    // Answer 1 is the refusal. The box closes, but neither a purchase nor the end of the drag
    // follows.
    ASSERT_TRUE(uitest::AnswerBox(2158, 1));
    EXPECT_TRUE(panel->IsDragging(true));
    EXPECT_TRUE(Received().empty());
}

TEST_F(SocialSlotExpansion, WithoutTheItemBox2159NamesItAndNoRowOrNoInventoryDoesNothing) {
    Fire(movie, "onClickExpandSocialSlot", {});
    ASSERT_TRUE(BoxOpen(2159));
    EXPECT_FALSE(BoxOpen(2158));
    EXPECT_EQ(LastBoxBody(), L"Gesture Slot Key needed");
    ASSERT_TRUE(uitest::AnswerBox(2159, 0));
    EXPECT_TRUE(Received().empty());

    // Both steps bought: no next row.
    window->OnSocialSlotExpanded(2, 10);
    UiMovie::ClearJournal();
    // The item is in the bag this time, so a lack of it cannot be the reason that no box opens.
    PutTicketInTheBag();
    Fire(movie, "onClickExpandSocialSlot", {});
    EXPECT_TRUE(UiMovie::Find(EntryKind::Invoke, movie, "OpenMessageBox").empty());
}

TEST_F(SocialSlotExpansion, TheAnswerStoresBothValuesAndTheMotionsEndShowsTheOpenSlots) {
    window->OnSocialSlotExpanded(2, 8);
    EXPECT_EQ(window->GetSocialExpansions(), 2);
    EXPECT_EQ(window->GetSocialOpenSlots(), 8);
    EXPECT_EQ(Calls("SocialClip", "SetSlotExpandOpen").size(), 1u);
    // The answer first starts the opening motion; the number of open slots reaches the movie when
    // the motion reports its end.
    Fire(movie, "onEndSocialSlotExpandMotion", {});
    const auto shown = Calls("SocialClip", "SetSocialSlotOpenNum");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Arg(0).GetInt(), 8);
    // The server's answer (24, 67) reaches the same step.
    XPacket answer(24, 67);
    // The body is the number of expansions as one byte, then the number of open slots as 32 bits.
    // The values differ from those stored above, so the check proves that they were replaced.
    answer.Write<std::uint8_t>(1);
    answer.Write<std::uint32_t>(7);
    Deliver(answer);
    EXPECT_EQ(window->GetSocialExpansions(), 1);
    EXPECT_EQ(window->GetSocialOpenSlots(), 7);
}

// ---- Emoticons and voice rings -------------------------------------------------------------

TEST_F(SkillExpressionPages, TheEmoticonListMarksFreeAndOwnedAndASlotWithoutARowKeepsItsId) {
    // Emoticon 1 is free, 3 is owned and 2 is neither, which covers the three ways bHave is
    // decided.
    qmtest::LoadTableRows<TB_EMOTICON>({Emoticon(1, 1, 3), Emoticon(2, 0, 1), Emoticon(3, 0, 2)});
    (*me)->SetOwnedList(CMyPlayer::eOwned_Emoticon, {3});
    (*me)->SetEmoticonSlot(0, 3);
    (*me)->SetEmoticonSlot(2, 55);  // no row
    window->Open(nullptr);
    window->ChangeTab(4);
    const auto list = LastList("EmoticonClip", "SetEmoticonList");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Member(list[0], "sIconPath").GetStringW(), L"emo_1.png");
    // The list arrives in key order although the sort values run 3, 1, 2; the value is passed
    // along as nSort.
    EXPECT_EQ(Member(list[0], "nSort").GetInt(), 3);
    EXPECT_TRUE(Member(list[0], "bHave").GetBool()) << "free";
    EXPECT_FALSE(Member(list[1], "bHave").GetBool());
    EXPECT_TRUE(Member(list[2], "bHave").GetBool()) << "owned";
    EXPECT_EQ(Member(list[2], "nId").GetInt(), 3);
    const auto slots = LastList("EmoticonClip", "SetEmoticonSlotList");
    // Four slots are sent whether filled or not. An empty one has id 0, and one whose id has no
    // row keeps the id but gets an empty icon path.
    ASSERT_EQ(slots.size(), 4u);
    EXPECT_EQ(Member(slots[0], "sIconPath").GetStringW(), L"emo_3.png");
    EXPECT_EQ(Member(slots[1], "nId").GetInt(), 0);
    EXPECT_EQ(Member(slots[2], "sIconPath").GetStringW(), L"");
    EXPECT_EQ(Member(slots[2], "nId").GetInt(), 55);
}

TEST_F(SkillExpressionPages, VoiceRingsOfThePlayersClassOnly) {
    // Ring 72 is free but belongs to another class, so it is not listed; being free does not lift
    // the class filter.
    qmtest::LoadTableRows<TB_VOICERING>({Ring(71, kClass, 1, 2), Ring(72, kClass + 1, 1, 1), Ring(73, kClass, 0, 1)});
    (*me)->SetVoiceRingSlot(4, 73);
    window->Open(nullptr);
    window->ChangeTab(5);
    const auto list = LastList("VoiceRingClip", "SetVoiceRingList");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(Member(list[0], "sTitle").GetStringW(), L"R30071");
    EXPECT_TRUE(Member(list[0], "bHave").GetBool());
    EXPECT_EQ(Member(list[1], "nId").GetInt(), 73);
    EXPECT_FALSE(Member(list[1], "bHave").GetBool());
    (*me)->SetOwnedList(CMyPlayer::eOwned_VoiceRing, {73});
    // The list is redrawn by hand, since the new ownership was set directly on the player and not
    // by a server message.
    window->SetVoiceRingList();
    EXPECT_TRUE(Member(LastList("VoiceRingClip", "SetVoiceRingList")[1], "bHave").GetBool());
    const auto slots = LastList("VoiceRingClip", "SetVoiceRingSlotList");
    ASSERT_EQ(slots.size(), 5u);
    EXPECT_EQ(Member(slots[4], "sTitle").GetStringW(), L"R30073");
    EXPECT_EQ(Member(slots[0], "sTitle").GetStringW(), L"");
}

TEST_F(SkillExpressionPages, SlotChangesAskTheServerWithTheSlotFirstAndBadSlotsAreIgnored) {
    window->Open(nullptr);
    // The movie passes the id first and the slot second, while the message has the slot in front
    // of the id.
    Fire(movie, "onChangeEmoticonSlot", {Value(7.0), Value(2.0)});
    Fire(movie, "onChangeVoiceRingSlot", {Value(73.0), Value(4.0)});
    // Emoticon slots run from 0 to 3 and voice-ring slots from 0 to 4, so 4 and -1 are refused
    // here and 5 below. The negative id after that is refused as well.
    for (double slot : {4.0, -1.0}) Fire(movie, "onChangeEmoticonSlot", {Value(7.0), Value(slot)});
    Fire(movie, "onChangeVoiceRingSlot", {Value(73.0), Value(5.0)});
    Fire(movie, "onChangeEmoticonSlot", {Value(-7.0), Value(1.0)});
    // After eight zero bytes comes 01 for an emoticon or 02 for a voice ring, then the slot and
    // the id in 32 bits each: slot 2 with id 7, and slot 4 with id 73, which is 0x49.
    EXPECT_EQ(Received(), (std::vector<std::string>{"23 11 | 00 00 00 00 00 00 00 00 01 02 00 00 00 07 00 00 00",
                                                    "23 11 | 00 00 00 00 00 00 00 00 02 04 00 00 00 49 00 00 00"}));
}

TEST_F(SkillExpressionPages, AVoiceRingPlaysItsSoundAndTheEmoticonTooltipShowsItsText) {
    qmtest::LoadTableRows<TB_VOICERING>({Ring(71, kClass, 1, 2)});
    qmtest::LoadTableRows<TB_EMOTICON>({Emoticon(2, 0, 1)});
    TB_TOOLTIP_STRING tip{};
    // Matches emoticon 2, whose tooltip id is 600 + 2.
    tip.key = 602;
    tip.title = L"Smile";
    tip.body = L"A smile.";
    qmtest::LoadTableRows<TB_TOOLTIP_STRING>({tip});
    window->Open(nullptr);
    // The sound journal names every event the game asked for.
    auto asked = [](const char* name) {
        int n = 0;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal())
            if (e.name == name) ++n;
        return n;
    };
    Fire(movie, "onPlayVoiceRing", {Value(72.0)});
    EXPECT_EQ(asked("Voice/Ring72"), 0) << "no row: nothing";
    Fire(movie, "onPlayVoiceRing", {Value(71.0)});
    EXPECT_GT(asked("Voice/Ring71"), 0);

    ToolTip_cl* tooltip = window->GetToolTip();
    ASSERT_NE(tooltip, nullptr);
    UiMovie::ClearJournal();
    // Counts the journal lines that contain the tooltip's title, so the test does not depend on
    // which movie call carries the text.
    auto smiles = [] {
        int n = 0;
        for (const std::string& line : UiMovie::JournalLines())
            if (line.find("Smile") != std::string::npos) ++n;
        return n;
    };
    Fire(movie, "onOverSkillEmoticon", {Value(9.0)});  // no row
    EXPECT_EQ(smiles(), 0);
    Fire(movie, "onOverSkillEmoticon", {Value(2.0)});
    EXPECT_GT(smiles(), 0);
}

TEST_F(SkillExpressionPages, TheSlotAndListAnswersRedrawTheTabs) {
    qmtest::LoadTableRows<TB_EMOTICON>({Emoticon(7, 0, 1)});
    qmtest::LoadTableRows<TB_VOICERING>({Ring(73, kClass, 0, 1)});
    // The crosshair's ring choice is drawn from the same slots.
    auto* hud = panel->GetDialogAs<HeadUpDisplay_cl>(InGamePanel_cl::kHeadUpDisplayIndex);
    ASSERT_NE(hud, nullptr);
    // Binds a clip for the crosshair directly, so that the ring choice drawn by the other window
    // also shows up in the journal under a path Calls can find.
    ScaleformListener_cl::BindMovieValue(hud, "CrossHair", UiMovie::AddClip(root, "CrossHair"));
    window->Open(nullptr);
    // Two counts of 0 stand for empty owned lists; after them come four emoticon slots and five
    // voice-ring slots.
    XPacket slots(35, 17);
    slots.Write<std::int16_t>(0);
    slots.Write<std::int16_t>(0);
    for (std::uint32_t id : {0u, 0u, 7u, 0u}) slots.Write<std::uint32_t>(id);
    for (std::uint32_t id : {0u, 0u, 0u, 0u, 73u}) slots.Write<std::uint32_t>(id);
    Deliver(slots);
    EXPECT_EQ((*me)->GetEmoticonSlot(2), 7u);
    EXPECT_EQ((*me)->GetVoiceRingSlot(4), 73u);
    const auto drawn = LastList("EmoticonClip", "SetEmoticonSlotList");
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(Member(drawn[2], "nId").GetInt(), 7);
    EXPECT_EQ(Member(drawn[2], "sIconPath").GetStringW(), L"emo_7.png");
    const auto ring = LastList("CrossHair", "SetVoiceRingList");
    ASSERT_EQ(ring.size(), 5u);
    EXPECT_EQ(Member(ring[4], "nId").GetInt(), 73);
    EXPECT_EQ(Member(ring[4], "sTitle").GetStringW(), L"R30073");
    EXPECT_EQ(Member(ring[0], "nId").GetInt(), 0);
    EXPECT_EQ(Calls("CrossHair", "SetVoiceRingList").size(), 1u);

    XPacket owned(35, 18);
    // The same layout with one owned emoticon: count 1, id 7, then a count of 0 and the nine
    // slots. Slot 0 changes to 5, which proves that the slots are read from this message too.
    owned.Write<std::int16_t>(1);
    owned.Write<std::uint32_t>(7);
    owned.Write<std::int16_t>(0);
    // The update carries the whole record: its slots replace the player's too.
    for (std::uint32_t id : {5u, 0u, 7u, 0u}) owned.Write<std::uint32_t>(id);
    for (std::uint32_t id : {0u, 0u, 0u, 0u, 73u}) owned.Write<std::uint32_t>(id);
    Deliver(owned);
    EXPECT_TRUE((*me)->HasEmoticon(7));
    EXPECT_EQ((*me)->GetEmoticonSlot(0), 5u);
    EXPECT_EQ((*me)->GetEmoticonSlot(2), 7u);
    EXPECT_TRUE(Member(LastList("EmoticonClip", "SetEmoticonList")[0], "bHave").GetBool());
    // The crosshair had its one call from the slot answer; the owned lists redraw the emoticon tab
    // but add no second call here.
    EXPECT_EQ(Calls("CrossHair", "SetVoiceRingList").size(), 1u) << "the owned lists leave the ring choice";

    // A cut body changes nothing.
    XPacket cut(35, 17);
    // The body stops after its first count, so the slots are missing. Slot 2 still holding 7 shows
    // that a short body does not overwrite them with zeros.
    cut.Write<std::int16_t>(0);
    Deliver(cut);
    EXPECT_EQ((*me)->GetEmoticonSlot(2), 7u);
}

// ---- Win motions -------------------------------------------------------------------------

class WinMotionPage : public SkillExpressionPages {
protected:
    void SetUp() override {
        SkillExpressionPages::SetUp();
        // The three rows differ in what the tests need: 31 and 33 have clips, while 32 has the "0"
        // that stands for no preview.
        qmtest::LoadTableRows<TB_WIN_POSE>({Pose(31, L"clip31"), Pose(32, L"0"), Pose(33, L"clip33")});
        // 31 and 32 are owned, 32 ticked; 33 is not owned.
        (*me)->SetWinMotionList({{31, 0}, {32, 1}});
        (*me)->SetWinMotionChanged(false);
    }
    // Returns the ids in the order the movie got them, so a comparison checks the order along with
    // the contents.
    std::vector<std::uint32_t> ListedIds() const {
        std::vector<std::uint32_t> out;
        for (const Value& v : LastList("WinMotionClip", "SetWinMotionList"))
            out.push_back(static_cast<std::uint32_t>(Member(v, "nId").GetInt()));
        return out;
    }
};

TEST_F(WinMotionPage, TheTabListsTheMotionsInIdOrderWithTheirMarks) {
    // The tab is chosen before the window opens, and the opening then builds it.
    Fire(movie, "onSkillChangeTab", {Value(6.0)});
    window->Open(nullptr);
    const auto list = LastList("WinMotionClip", "SetWinMotionList");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(Member(list[0], "sMotionName").GetStringW(), L"W40031");
    EXPECT_TRUE(Member(list[0], "bHave").GetBool());
    EXPECT_FALSE(Member(list[0], "bCheck").GetBool());
    EXPECT_TRUE(Member(list[1], "bCheck").GetBool());
    EXPECT_FALSE(Member(list[2], "bHave").GetBool());
    EXPECT_EQ(ListedIds(), (std::vector<std::uint32_t>{31, 32, 33}));
    EXPECT_EQ(Calls("WinMotionClip", "SetWinMotionMaxCheckNum").front().Arg(0).GetInt(), 5);
}

TEST_F(WinMotionPage, AnUnownedTickChangesNothingAndAnUndoneTickSendsTheUnchangedTicks) {
    window->Open(nullptr);
    // Motion 33 is in the table but not owned, so the tick is ignored and the changed flag stays
    // down.
    Fire(movie, "onCheckWinMotion", {Value(33.0), Value(true)});
    EXPECT_FALSE((*me)->IsWinMotionChanged());
    EXPECT_FALSE((*me)->GetWinMotions().at(33).selected);
    Fire(movie, "onCheckWinMotion", {Value(32.0), Value(true)});
    EXPECT_FALSE((*me)->IsWinMotionChanged()) << "the flag is the same";
    // Ticks are sent when the window closes, and only if the changed flag is up.
    window->Close();
    EXPECT_TRUE(Received().empty()) << "nothing changed, nothing sent";

    window->Open(nullptr);
    Fire(movie, "onCheckWinMotion", {Value(31.0), Value(true)});
    // The ticks are back to where they began, but the flag stays up, because it records that a
    // change was made and does not compare the lists. The closing therefore sends.
    Fire(movie, "onCheckWinMotion", {Value(31.0), Value(false)});
    EXPECT_TRUE((*me)->IsWinMotionChanged());
    window->Close();
    // After four zero bytes, 4D is 77, the id the fixture gives the player; 01 00 counts one
    // ticked motion, and 20 is motion 32.
    EXPECT_EQ(Received(), (std::vector<std::string>{"23 13 | 00 00 00 00 4D 00 00 00 01 00 20 00 00 00"}));
}

TEST_F(WinMotionPage, AMotionWithoutARowIsNotListedButKeepsItsTickAndIsSent) {
    Fire(movie, "onCheckWinMotion", {Value(31.0), Value(true)});
    ASSERT_TRUE((*me)->IsWinMotionChanged());
    // The table is replaced after the tick was made, so the player holds a ticked motion that the
    // window can no longer describe.
    qmtest::LoadTableRows<TB_WIN_POSE>({Pose(31, L"clip31"), Pose(33, L"clip33")});  // 32 has gone
    window->Open(nullptr);
    window->ChangeTab(6);
    EXPECT_EQ(ListedIds(), (std::vector<std::uint32_t>{31, 33}));
    window->Close();
    // The count is 2 with 1F for 31 and 20 for 32. The message is built from the player's ticks
    // and not from the rows shown, so 32 is not lost.
    EXPECT_EQ(Received(),
              (std::vector<std::string>{"23 13 | 00 00 00 00 4D 00 00 00 02 00 1F 00 00 00 20 00 00 00"}));
}

TEST_F(WinMotionPage, APreviewPlaysTheClipAndClipZeroShowsNone) {
    // The process id in the name keeps test runs at the same time from sharing one file.
    const std::string dir = ::testing::TempDir() + "winmotion_clip_" + std::to_string(::getpid());
    const std::string clipFile = dir + ".avi";
    {
        std::FILE* f = std::fopen(clipFile.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // A header is enough for the player to start. The file is closed at the end of this block,
        // before the window opens it.
        const std::string header = BandiVideoHeader::Make(540, 340, 30, 1000);
        std::fwrite(header.data(), 1, header.size(), f);
        std::fclose(f);
    }
    // The row holds the path without ".avi"; the file name checked below shows that the window
    // adds the extension.
    qmtest::LoadTableRows<TB_WIN_POSE>({Pose(31, std::wstring(dir.begin(), dir.end()).c_str()), Pose(32, L"0")});
    window->Open(nullptr);
    Fire(movie, "onClickWinMotionList", {Value(32.0)});
    EXPECT_EQ(window->GetPreviewPlayer(), nullptr) << "clip 0: no preview";
    Fire(movie, "onClickWinMotionList", {Value(99.0)});
    EXPECT_EQ(window->GetPreviewPlayer(), nullptr) << "no row: no preview";
    Fire(movie, "onClickWinMotionList", {Value(31.0)});
    const VUserInterfaceMovie* preview = window->GetPreviewPlayer();
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->IsPlaying());
    EXPECT_EQ(preview->GetElement(), "winmotion_preview");
    EXPECT_EQ(preview->GetFile(), clipFile);
    // The header says 540 by 340, so the expected 545 by 410 is the size of the preview and not
    // that of the clip.
    EXPECT_EQ(preview->GetWidth(), 545);
    EXPECT_EQ(preview->GetHeight(), 410);
    std::remove(clipFile.c_str());
}

TEST_F(WinMotionPage, Box1546ClearsEveryTickOnTheFirstAnswerOnly) {
    window->Open(nullptr);
    window->ChangeTab(6);
    Fire(movie, "onClickAllRandomWinMotion", {});
    ASSERT_TRUE(BoxOpen(1546));
    // Clears the journal after the tab was drawn, so that the empty list check below speaks for
    // the refused box alone.
    UiMovie::ClearJournal();
    ASSERT_TRUE(uitest::AnswerBox(1546, 1));
    EXPECT_TRUE((*me)->GetWinMotions().at(32).selected);
    EXPECT_TRUE(Calls("WinMotionClip", "SetWinMotionList").empty());
    Fire(movie, "onClickAllRandomWinMotion", {});
    ASSERT_TRUE(uitest::AnswerBox(1546, 0));
    EXPECT_FALSE((*me)->GetWinMotions().at(32).selected);
    // Clearing the ticks counts as a change, like ticking one by hand.
    EXPECT_TRUE((*me)->IsWinMotionChanged());
    const auto list = LastList("WinMotionClip", "SetWinMotionList");
    ASSERT_EQ(list.size(), 3u);
    for (const Value& v : list) EXPECT_FALSE(Member(v, "bCheck").GetBool());
}

TEST_F(WinMotionPage, TheWinMotionAnswersReplaceTheListAndRedrawIt) {
    window->Open(nullptr);
    XPacket update(35, 19);
    // A count of 2, then an id and a tick byte per motion: 31 ticked and 33 not. Motion 32 is left
    // out.
    update.Write<std::int16_t>(2);
    update.Write<std::uint32_t>(31);
    update.Write<std::uint8_t>(1);
    update.Write<std::uint32_t>(33);
    update.Write<std::uint8_t>(0);
    UiMovie::ClearJournal();
    Deliver(update);
    EXPECT_TRUE((*me)->GetWinMotions().at(31).selected);
    // Being in the message makes a motion owned, whatever its tick byte says.
    EXPECT_TRUE((*me)->GetWinMotions().at(33).owned);
    const auto list = LastList("WinMotionClip", "SetWinMotionList");
    // The tab still shows three motions, since it lists the table's rows; the message changes
    // their marks.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(Member(list[0], "bCheck").GetBool());
    EXPECT_TRUE(Member(list[2], "bHave").GetBool());
}

}  // namespace
}  // namespace skillexpressiontest

}  // namespace skill_expression_pages_test
