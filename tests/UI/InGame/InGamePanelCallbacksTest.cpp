// The game container's callback names: the panel answers the container's 59
// names in the container's order, and the common controls among them do what
// the player asked (a window closed or gripped, the item cursor left, the
// text field focus taken and given back, a request sent, a tooltip or sound,
// a value bound), while arguments outside their range change nothing; one
// table holds a row for every name. The panel's engine events: the scene's
// unloading (the panel kept among the HUD parts stops taking input) and a
// video that hides the UI and the scene's fake HDR glow.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Engine/VSceneLoader.h"
#include <filesystem>
#include <unistd.h>
#include "Support/TestSupport.h"
#include "Scene/WorldResourceHandler.h"
#include "Manager/CBoosterEffectManager.h"
#include "Network/Records/MissionRecords.h"
#include "Engine/VisGame.h"
#include "Engine/Vision.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/CDropObject.h"
#include "GameObject/Objects/DropObjectHandler.h"
#include "GamePlugin/DropDirecting.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CHelperManager.h"
#include "Manager/CMyRoomMgr.h"
#include "Manager/CNoticePopupManager.h"
#include "Manager/CParty.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Network/Records/MyRoomRecords.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/ContentsSnapshot.h"
#include "Network/Commands/CommandIds.h"
#include "Support/BoosterRows.h"
#include "Support/LocalPlayer.h"
#include "Support/ManualTimer.h"
#include "Support/TableRows.h"
#include "System/GameVideoSystem.h"
#include "Table/Rows/TB_BOOSTER.h"
#include "Table/Rows/TB_BOOSTER_SCRIPT.h"
#include "Table/Rows/TB_HELP.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Party/PartyDialog_cl.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "Sound/VFmodManager.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UIEventCallbacks.h"
#include "UI/Framework/VUserInterfaceHandler.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Win32/Process.h"

namespace in_game_panel_callbacks_test {

using Scaleform::GFx::Value;

// The container's names, in the order the panel inserts them.
const std::vector<std::string> kContainerNames = {
    "onLoadGameContainer",        "onClickDropItem",
    "onClickDivideBoxOK",         "onClickDivideBoxDragIconOK",
    "BrakeSkillUIEffectComplete", "onClickPersonalShopDivideBoxOK",
    "onClickPersonalShopDivideBoxRemove", "onLoadIconManager",
    "DeleteIcon",                 "DeleteIconError",
    "DragIcon",                   "onSlotShiftClick",
    "MoveIcon",                   "DivideIcon",
    "RClickIcon",                 "onDoubleClick",
    "onOverSlot",                 "onOutSlot",
    "onRightMenuClick",           "RightMenuClose",
    "onClickCloseUI",             "DisassembleEnd",
    "RepairEnd",                  "SellEnd",
    "onGripDragUI",               "onClickRightPartyMenu",
    "onClickMyRightPartyMenu",    "onItemDurabilityMouseOver",
    "onItemDurabilityMouseOut",   "onLoadGameContainerUISound",
    "GameContainerUISoundCall",   "GameContainerUIActSoundCall",
    "GameContainerUIEtcSoundCall", "DeleteEtherInfo",
    "onHelpClick",                "onDivideBoxRemove",
    "DivideBoxPoint",             "onTutorialEndButtonClick",
    "onLoadHiddenquest",          "onLoadSpecialbuff",
    "onClickBuffIconOver",        "onClickBuffIconOut",
    "onCloseInGameNoticePopup",   "onClickInGameNoticeLink",
    "onMyroomButtonClick",        "onMyroomMenuBtnClick",
    "onMyroomArrangeBtnClick",    "onMyroomSettingBtnClick",
    "onClickMyroomMenuRecommend", "onClickMyroomMenuFavorite",
    "onOverButtonToolTip",        "onOutButtonToolTip",
    "onSWFOverlapLoadError",      "onSWFLoadError",
    "SetFocusInputText",          "OnDivideDlgCall",
    "onConfirmTradeMessage",      "onCancelTradeMessage",
    "onClickMazeRetry",
};

// Compares the two lists as whole vectors, so a missing, an extra or a swapped entry fails. The
// size check guards the expected list itself: a name dropped from both the table and the list
// would still compare equal, but would no longer make 59.
TEST(InGamePanelNames, TheTableHoldsTheContainersNamesInItsOrder) {
    std::vector<std::string> names;
    // Copied into strings so that the comparison below goes by content and not by the address of
    // the name.
    for (const UICallbackEntry& entry : InGamePanel_cl::CallbackTable()) names.emplace_back(entry.name);
    EXPECT_EQ(kContainerNames.size(), 59u);
    EXPECT_EQ(names, kContainerNames);
}

// A window with its dialog attributes, loaded and shown while open, and a
// journal of the slot events the panel hands it.
class ControlWindow : public QuillmarchDialogBase_cl {
public:
    static constexpr const char* kClassName = "ControlWindow";
    // The tests pass 0 for a window that makes no demand on the cursor, and the cursor attributes
    // where the scene's unload is to treat the window differently.
    explicit ControlWindow(unsigned flags = eDialogAttribute_Default) : QuillmarchDialogBase_cl(flags) {}
    const char* GetClassName() const override { return kClassName; }
    bool IsVisible() override { return IsOpen(); }
    bool IsLoaded() const override { return true; }
    // Each override writes one line of text, the event's word and then its numbers, and the rows
    // compare that line exactly. Slot 3 deleted with fromDrag 0 is noted as "delete 3 0", so
    // changing the wording or the spacing here breaks the rows that look for it.
    bool OnDeleteIcon(int slot, int fromDrag) override { return Note("delete " + std::to_string(slot) + " " + std::to_string(fromDrag)); }
    bool OnRClickIcon(int slot) override { return Note("rclick " + std::to_string(slot)); }
    bool OnOverSlot(int slot) override { return Note("over " + std::to_string(slot)); }
    bool OnDoubleClickIcon(int slot) override { return Note("double " + std::to_string(slot)); }
    bool OnOutSlot(int slot) override { return Note("out " + std::to_string(slot)); }
    // The slot is noted before the choice. In the RightMenuChoice row a right click on slot 3
    // comes first, and the call {2, 1} is then noted as "menu 3 2": the slot is the one remembered
    // from the right click and the choice is the call's first argument.
    bool OnRightMenuClick(int slot, int choice) override {
        return Note("menu " + std::to_string(slot) + " " + std::to_string(choice));
    }
    bool OnDivideBoxOK(std::int64_t amount) override { return Note("divide " + std::to_string(amount)); }
    bool OnDragIcon(int slot) override { return Note("drag " + std::to_string(slot)); }
    // The item pointer is not looked at; only the target slot is noted, so "move 7" says where the
    // icon was dropped and not what was dropped.
    bool OnMoveItemIcon(VUserInterfaceItem*, int slot) override { return Note("move " + std::to_string(slot)); }
    bool OnDivideIcon(VUserInterfaceItem*, int slot, int count) override {
        return Note("split " + std::to_string(slot) + " " + std::to_string(count));
    }
    // The one item slot, once filled: movie index 50, own index 2.
    VUserInterfaceItem* SearchItemFromScaleformIndex(int index) override {
        // The two lookups use different numbers for the same item, which lets a test tell which
        // index a callback works with: DragIcon finds it at 50, DivideIcon at 2. While the item
        // holds no data both give null, as for an empty slot.
        return index == 50 && item.HasItemData() ? &item : nullptr;
    }
    VUserInterfaceItem* GetSlotItem(int index) override { return index == 2 && item.HasItemData() ? &item : nullptr; }
    VUserInterfaceItem item;
    // Returns true so that an override can note its event and report success in one expression.
    bool Note(const std::string& event) {
        events.push_back(event);
        return true;
    }
    // Looks for the exact line among all events since the window was made. It tells neither how
    // often nor in which order an event came.
    bool Saw(const std::string& event) const {
        for (const std::string& e : events)
            if (e == event) return true;
        return false;
    }
    std::vector<std::string> events;
};

// The index the fixture's window is put at. A row that names it reaches m_window, so the effect
// can be read there.
constexpr int kWindow = 6;

using Sent = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

// Gives each test the panel as the current one, its container movie loaded, a local player and one
// open window, and empties the journals at the end of SetUp. A test therefore sees only the
// requests, sounds and movie calls that it caused itself.
class PanelControls : public uitest::UIManagerTest {
public:
    // The world loader's unload of the scene it leaves (before every world
    // it loads): a world is loaded, then unloaded.
    static void UnloadScene() {
        // The process id in the name keeps test processes that run at the same time from writing
        // and removing each other's scene file.
        const std::string path = ::testing::TempDir() + "/panel_scene_" + std::to_string(::getpid()) + ".vscene";
        qmtest::WriteFile(path, "<vscene><entity name='Camera_Position' pos='0 0 0'/></vscene>");
        VSceneLoader loader;
        // The world must really be loaded before it is unloaded: an unload with no world loaded
        // leaves the panel's windows as they are, and the tests that wait for the unload's effect
        // would see nothing.
        ASSERT_TRUE(loader.LoadScene(path.c_str(), VSceneLoader::LF_None));
        WorldResourceHandler().UnloadWorld();
        std::filesystem::remove(path);
    }
    void SetUp() override {
        UIManagerTest::SetUp();
        m_panel = GetInGamePanel();
        ASSERT_NE(m_panel, nullptr);
        // The engine's events reach the panel only while it (or the loading panel) is current, so
        // the unload and video tests depend on this line.
        UIManager::SetCurrentPanel(m_panel);
        m_movie = VScaleformManager::GlobalManager().GetMovie("GUI\\GameContainer.gfx");
        ASSERT_NE(m_movie, nullptr);
        // Plays the movie's own load call first, so the tests start from a loaded container. The
        // movie calls it causes are wiped below; otherwise the ContainerLoad row would count one
        // SetUseRenewalStatus too many.
        Fire(m_movie, "onLoadGameContainer", {UiMovie::Root(m_movie)});
        SetMyPlayer(m_player.get());
        // Handed to the panel as a raw pointer and not deleted by the fixture; m_window is kept
        // only to look at the window and its events.
        m_window = new ControlWindow(0);
        ASSERT_TRUE(m_panel->SetInGameUI(kWindow, m_window));
        m_panel->Toggle(kWindow, nullptr);
        ASSERT_TRUE(m_window->IsOpen());
        // The clearing stands last because loading the container and opening the window may leave
        // entries of their own. Many rows expect a journal to hold exactly one entry, or none.
        Socket().m_SentRequests.clear();
        VFmodManager::GlobalManager().ClearJournal();
        UiMovie::ClearJournal();
        CDebugLog::ClearAll();
    }
    void TearDown() override {
        // Cursor, modal window, room, party, tables and journals live outside the fixture and
        // outlast it, so whatever a case may have changed is put back here. A case that touches
        // another shared object needs its own line here. The base class comes last, because the
        // lines above still use the panel and the input handler.
        Input().SetMouseCursorType(0, false);
        QuillmarchDialogBase_cl::SetModal(nullptr);
        m_panel->SetInputTextFocused(false);
        CMyRoomMgr::GetInstance().Reset();
        // Loading an empty list takes away the rows that a case put into the table, so the next
        // test does not find them.
        qmtest::LoadTableRows<TB_UI_POPUP>({});
        qmtest::LoadTableRows<TB_BOOSTER>({});
        qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        qmtest::LoadTableRows<TB_HELP>({});
        CHelperManager::GetInstance().Clear();
        CParty::GetInstance() = CParty();
        // The object manager may not exist in a given test, hence the check. Drops left by the
        // pick-up row would otherwise still be there for the next test.
        if (g_pObjectMng) g_pObjectMng->DestroyAllDropObject();
        Win32Process::ClearShellJournal();
        AppearanceJournal::Clear();
        AppearanceJournal::Enable(false);
        // The video test switches the glow off; if it stops half way, this line brings the glow
        // back for the tests that follow.
        VGamePlugInSceneManager::GetInstance().SetVisibleFakeHDR(true);
        UIManagerTest::TearDown();
    }
    static CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
    static VUserInterfaceHandler& Input() { return UIManager::GetInstance().GetInputHandler(); }
    // Returns a copy, so a list taken by a test does not change when the socket's journal is
    // cleared later.
    static Sent SentRequests() { return Socket().m_SentRequests; }
    // Splits a command into its main and sub number, the form in which the socket's journal keeps
    // a request, so that an expected list can be written with command names.
    static std::pair<std::uint8_t, std::uint8_t> Pair(eSUB_CMD command) {
        return {GetMainCmd(command), GetSubCmd(command)};
    }
    // Counts the calls made on the container's movie since the journal was last cleared, including
    // those made by a row's set-up.
    std::size_t CallsOf(const char* function) const { return UiMovie::Calls(m_movie, function).size(); }

    InGamePanel_cl* m_panel = nullptr;
    VScaleformMovieInstance* m_movie = nullptr;
    ControlWindow* m_window = nullptr;
    qmtest::ScopedLocalPlayer m_player;
};

// One row per control: what is set up, the arguments of a valid call and
// its observed effect, and calls with bad arguments after which the effect
// is not seen.
struct ControlCase {
    // Becomes the end of the test's name, so it has to be unique in the table and may hold only
    // letters, digits and underscores.
    const char* name;
    // Several rows may name the same callback, each with another set-up or another effect, as the
    // two rows for RightMenuClose do.
    const char* callback;
    // Null where the fixture's state is enough. It runs once, before the bad calls, and what it
    // writes to the journals stays there: a row whose effect counts calls must clear the movie's
    // journal itself if its set-up could make the same call.
    std::function<void(PanelControls&)> setUp;
    // Not used when validIsClip is set, since the clip does not exist yet when the table is built.
    std::vector<Value> valid;
    // Each inner list is one call. {{}} is therefore one call without arguments, while {} means
    // that there is no bad call to try.
    std::vector<std::vector<Value>> bad;
    // Must be false before the valid call and true after it. It is asked once after each bad call
    // and once more after the valid one, so an effect that changes something when asked depends on
    // the number of bad calls. Null marks a name for which there is nothing to see.
    std::function<bool(PanelControls&)> effect;
    // Load calls: the valid call hands over the container's root clip.
    bool validIsClip = false;
};

// The case functions take the plain fixture, because the rows are declared before they know the
// test they run in. T() turns that fixture back into this class, whose short accessors keep the
// rows readable.
class PanelControlTable : public PanelControls, public ::testing::WithParamInterface<ControlCase> {
public:
    // The fixture's members for the case lambdas.
    InGamePanel_cl& P() { return *m_panel; }
    ControlWindow& W() { return *m_window; }
    std::size_t Calls(const char* f) const { return CallsOf(f); }
    using PanelControls::Input;
    using PanelControls::Pair;
    using PanelControls::SentRequests;
};

// The bad calls come first on purpose. Most effects stay once they are there (a window stays
// closed, an event stays noted), so after a valid call a bad one that acted could no longer be
// told apart. In this order an effect seen at the end comes from the valid call.
TEST_P(PanelControlTable, ValidArgumentsActBadOnesChangeNothing) {
    const ControlCase& c = GetParam();
    auto& self = static_cast<PanelControls&>(*this);
    // May be null, see the rows that start from the fixture's state alone.
    if (c.setUp) c.setUp(self);
    if (!c.effect) {
        // A name that needs nothing of the client: accepted with any
        // arguments, and nothing happens on the movie, on the wire or to
        // the open window.
        Fire(m_movie, c.callback, c.valid);
        // Without an effect to look for, the bad calls are held to the same rule as the valid one:
        // the checks below come once, after all of them, and cover them together.
        for (const std::vector<Value>& args : c.bad) Fire(m_movie, c.callback, args);
        EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
        EXPECT_TRUE(SentRequests().empty());
        EXPECT_TRUE(m_window->IsOpen());
        return;
    }
    for (const std::vector<Value>& args : c.bad) {
        Fire(m_movie, c.callback, args);
        // Asked after each call and not once at the end, so the first call that acted is the one
        // reported.
        EXPECT_FALSE(c.effect(self)) << "bad arguments acted";
    }
    // The root clip belongs to the movie that SetUp opened, so it can only be fetched here and not
    // in the constant table.
    Fire(m_movie, c.callback, c.validIsClip ? std::vector<Value>{UiMovie::Root(m_movie)} : c.valid);
    EXPECT_TRUE(c.effect(self));
    // A case's running booster ends with it.
    CBoosterEffectManager::GetInstance().RemoveAllBoosters();
}

// The cast holds only because the rows are run by PanelControlTable alone. A function that uses
// T() must not be called from a test on the plain PanelControls fixture.
PanelControlTable& T(PanelControls& f) { return static_cast<PanelControlTable&>(f); }

constexpr int kQuickSlotBar = 4;

void EnterRoom() {
    // Enters a room with the owner value 777. The requests are cleared at the end, so that
    // anything sent on entering does not count: the room rows compare the whole list with a single
    // request.
    STMyRoomInfo room;
    room.roomValue = 777;
    room.bytes[0] = 1;
    CMyRoomMgr::GetInstance().OnEnterMyRoom(true, room);
    ASSERT_TRUE(CMyRoomMgr::GetInstance().IsInRoom());
    CPacketParser::GetInstance().GetSocket().m_SentRequests.clear();
}

// The names of the started sounds in the order they were started. The rows compare the whole list,
// so a second sound, or the right sound played twice, fails as well.
std::vector<std::string> StartedSounds() {
    std::vector<std::string> names;
    for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
        names.push_back(e.name);
    return names;
}


// The fixture's window given an item (serial 9) in its one slot.
void FillSlot(PanelControls& f) {
    // The rows hang together by their keys: the record's item 700 is the TB_ITEM row, and that
    // row's classifyId 3 is the TB_ITEM_CLASSIFY row. Both tables are loaded before the item is
    // built from the record.
    TB_ITEM_CLASSIFY classify{};
    classify.key = 3;
    TB_ITEM row{};
    row.key = 700;
    row.classifyId = 3;
    qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
    qmtest::LoadTableRows<TB_ITEM>({row});
    STItemInfo record;
    record.itemId = 700;
    record.serial = 9;
    // A pile of 5, so that the DivideIcon row can split off 4 and still leave one behind.
    record.count = 5;
    // 2 is the slot's own index and 50 its index in the movie, the same pair that ControlWindow's
    // two lookups answer to. Change one and the other has to follow.
    ASSERT_TRUE(T(f).W().item.Init(kWindow, 2, 50, record, 4, false));
}

// A window with a filled slot put in place of the panel's window at the
// index (the bags' indexes take the slot-linking and divide calls).
ControlWindow* FilledWindowAt(PanelControls& f, int index) {
    // The item is made in the fixture's window first and then copied, so afterwards both windows
    // hold an item with serial 9. The new window is not opened; the rows that use it work on a
    // closed window.
    FillSlot(f);
    auto* window = new ControlWindow(0);
    window->item = T(f).W().item;
    // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and cannot stand
    // in a function that returns one.
    EXPECT_TRUE(T(f).P().SetInGameUI(index, window));
    return window;
}

constexpr int kBankWindow = 2;
constexpr int kEquipmentWindow = 1;
constexpr int kCubeInventory = 52;
// Key of the text row that the PartyOwnMenu case loads for the entry of the player's own frame.
constexpr int kOwnFrameText = 504;
// Above the largest int (2147483647). Turning such a double into an int is undefined in C++, so a
// callback has to check the range before it converts.
constexpr double kTooBig = 2.5e9;
// Every ordered comparison with NaN is false, so a check that only asks whether a value is too
// small or too large lets it pass. The rows use it to make sure that it is turned down as well.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInfinity = std::numeric_limits<double>::infinity();

// The result may be null, which is why the row that uses it asks for the dialog before it looks
// for the link.
ChattingDialog_cl* Chat(PanelControls& f) {
    return T(f).P().GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting);
}

PartyDialog_cl* PartyFrames(PanelControls& f) {
    return T(f).P().GetDialogAs<PartyDialog_cl>(PartyDialog_cl::kWindowIndex);
}

// The play scene's asks to its furniture layer.
std::vector<std::string> ArrangeCommands() {
    // Searching backwards from position 0 can only match at the very start, so this keeps the
    // calls that begin with the prefix. The argument stays in the text, and the row can compare
    // "OnMenuCommand(2)" as a whole.
    std::vector<std::string> out;
    for (const std::string& call : PlaySceneServices::Get().calls)
        if (call.rfind("OnMenuCommand(", 0) == 0) out.push_back(call);
    return out;
}

// True once the local player was asked to pick something up since the action journal was cleared,
// which the row's set-up does last. Without a local player it is false and not an error.
bool PickedUp() {
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return false;
    const auto& journal = me->GetActionJournal();
    return std::any_of(journal.begin(), journal.end(),
                       [](const CMyPlayer::ActionCall& call) { return std::string(call.name) == "ActionPickup"; });
}

// The order in a row is name, callback, set-up, valid arguments, bad calls, effect. The bad calls
// go by kind: an index outside the range, a number with a fraction or too big for an int, a text
// where a number belongs, and too few or too many arguments.
const ControlCase kControlCases[] = {
    {"CloseUI", "onClickCloseUI", nullptr, {kWindow},
     {{-1}, {106}, {5.0}, {"6"}, {}},
     [](PanelControls& f) { return !T(f).W().IsOpen(); }},
    {"GripDrag", "onGripDragUI", nullptr, {kWindow},
     {{-3}, {106}, {5.0}, {true}},
     [](PanelControls& f) { return T(f).P().GetGripDragIndex() == kWindow; }},
    {"RightMenuClose", "RightMenuClose", [](PanelControls& f) { T(f).P().SetRightMenuOpened(true); }, {}, {},
     [](PanelControls& f) { return !T(f).P().IsRightMenuOpen(); }},
    {"RepairEnd", "RepairEnd",
     [](PanelControls& f) {
         (void)PanelControls::Input().SetMouseCursorType(3, true);
         // A modal window keeps the cursor: the bad call below.
         QuillmarchDialogBase_cl::SetModal(&T(f).W());
     },
     {}, {{}},
     [](PanelControls&) {
         // The order matters. The bad call of this row has the same empty arguments as the valid
         // one and differs only by the modal window. The cursor is read while that window is still
         // set, and then the window is released, so that the valid call that follows can put the
         // cursor back.
         const bool normal = PanelControls::Input().GetCurrentCursor() == 0;
         QuillmarchDialogBase_cl::SetModal(nullptr);
         return normal;
     }},
    {"SellEnd", "SellEnd", [](PanelControls&) { (void)PanelControls::Input().SetMouseCursorType(5, true); }, {}, {},
     [](PanelControls& f) {
         // Both sides have to agree: the input handler's cursor is back at 0, and the last cursor
         // call to the movie carried 0 too. The list is checked for being empty before its last
         // entry is read.
         const auto told = UiMovie::Calls(T(f).m_movie, "SetMouseCuserType");
         return PanelControls::Input().GetCurrentCursor() == 0 && !told.empty() && told.back().Arg(0).GetInt() == 0;
     }},
    {"DisassembleEnd", "DisassembleEnd", [](PanelControls&) { (void)PanelControls::Input().SetMouseCursorType(1, true); },
     {}, {},
     [](PanelControls&) { return PanelControls::Input().GetCurrentCursor() == 0; }},
    {"FocusTaken", "SetFocusInputText", nullptr, {true}, {{1}, {"true"}, {}},
     [](PanelControls& f) { return T(f).P().IsInputTextFocused(); }},
    {"FocusGiven", "SetFocusInputText", [](PanelControls& f) { T(f).P().SetInputTextFocused(true); }, {false},
     {{0}, {}},
     [](PanelControls& f) { return !T(f).P().IsInputTextFocused(); }},
    {"NoticePopupClosed", "onCloseInGameNoticePopup",
     [](PanelControls& f) { CNoticePopupManager::GetInstance().ShowNoticePopup(true, false); }, {}, {},
     [](PanelControls& f) {
         // Closed without a movie call of its own.
         return !CNoticePopupManager::GetInstance().IsOpen() && T(f).Calls("SetPopupNoticeVisible") == 0;
     }},
    {"MazeRetryYes", "onClickMazeRetry", nullptr, {0}, {{3}, {-1}, {0, 0}, {}},
     [](PanelControls& f) { return T(f).SentRequests() == Sent{PanelControls::Pair(eSUB_CMD_RESTART_UPDATE)}; }},
    {"MazeRetryStart", "onClickMazeRetry", nullptr, {2}, {{2.5e9}, {"2"}},
     [](PanelControls& f) { return T(f).SentRequests() == Sent{PanelControls::Pair(eSUB_CMD_RESTART_START)}; }},
    {"BuffTooltip", "onClickBuffIconOver",
     [](PanelControls&) {
         // Booster 7 points to the script row 70 for its text. Of the bad ids, 65543 is 65536 + 7
         // and would turn into 7 if it were cut down to 16 bits, and 8 is a number that neither
         // the table nor the running boosters know.
         qmtest::LoadTableRows<TB_BOOSTER>({qmtest::BoosterRow(7, {{1, 10.0f}}, 0, 0, 70)});
         TB_BOOSTER_SCRIPT script{};
         script.key = 70;
         script.markedText = L"Swift";
         qmtest::LoadTableRows<TB_BOOSTER_SCRIPT>({script});
         // The icon's booster runs for 1 h 2 min 5 s more.
         CBoosterEffectManager::GetInstance().RemoveAllBoosters();
         STBoosterEntry running;
         running.boosterId = 7;
         running.boosterTime = 3725;
         CBoosterEffectManager::GetInstance().AddOrUpdateBooster(&running, 1);
     },
     {7}, {{65543}, {-1}, {"7"}, {8}},
     [](PanelControls& f) { return T(f).Calls("SetTooltipComplete") == 1; }},
    // The load calls: the clip is bound under its value name.
    {"ContainerLoad", "onLoadGameContainer", nullptr, {}, {{1}, {}},
     [](PanelControls& f) { return T(f).Calls("SetUseRenewalStatus") == 1; }, true},
    {"IconManagerBound", "onLoadIconManager", nullptr, {}, {{1}, {"IconManager"}},
     [](PanelControls& f) { return T(f).P().FindMovieValue("IconManager") != nullptr; }, true},
    {"SpecialbuffBound", "onLoadSpecialbuff", nullptr, {}, {{1}},
     [](PanelControls& f) { return T(f).P().FindMovieValue("BoosterEffectBuff") != nullptr; }, true},
    {"HiddenQuestBound", "onLoadHiddenquest", nullptr, {}, {{1}, {"clip"}},
     [](PanelControls& f) { return T(f).P().FindMovieValue("HiddenQuestMainEffect") != nullptr; }, true},
    {"UISoundBound", "onLoadGameContainerUISound", nullptr, {}, {{1}},
     [](PanelControls& f) { return T(f).P().FindMovieValue("InGameUISound") != nullptr; }, true},
    // The slot events reach the named window.
    {"DeleteIcon", "DeleteIcon", nullptr, {kWindow, 3}, {{106, 3}, {-1, 3}, {2, 3}},
     [](PanelControls& f) { return T(f).W().Saw("delete 3 0"); }},
    {"RClickIcon", "RClickIcon", nullptr, {kWindow, 3}, {{106, 3}, {-1, 3}, {kWindow}},
     [](PanelControls& f) { return T(f).W().Saw("rclick 3") && T(f).P().GetRightClickedSlot() == 3; }},
    {"OverSlot", "onOverSlot", nullptr, {kWindow, 4}, {{106, 4}, {-2, 4}},
     [](PanelControls& f) { return T(f).W().Saw("over 4"); }},
    {"OutSlot", "onOutSlot", nullptr, {kWindow, 4}, {{106, 4}, {-2, 4}},
     [](PanelControls& f) { return T(f).W().Saw("out 4"); }},
    {"RightMenuChoice", "onRightMenuClick",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "RClickIcon", {kWindow, 3}); }, {2, 1},
     {{2, 99}, {2}},
     [](PanelControls& f) { return T(f).W().Saw("menu 3 2"); }},
    // The quick-slot bar's double-click goes to the bar itself.
    {"DoubleClickBar", "onDoubleClick",
     [](PanelControls& f) { ASSERT_TRUE(T(f).P().SetInGameUI(kQuickSlotBar, new ControlWindow(0))); }, {kQuickSlotBar, 2},
     {{106, 2}, {-1, 2}},
     [](PanelControls& f) { return T(f).P().GetDialogAs<ControlWindow>(kQuickSlotBar)->Saw("double 2"); }},
    // The room menu's rows for the shown room (owner 777, a favourite).
    {"RoomRecommend", "onClickMyroomMenuRecommend", [](PanelControls&) { EnterRoom(); }, {}, {},
     [](PanelControls& f) { return T(f).SentRequests() == Sent{PanelControls::Pair(eSUB_CMD_MYROOM_RECOMMEND)}; }},
    {"RoomFavorite", "onClickMyroomMenuFavorite", [](PanelControls&) { EnterRoom(); }, {}, {},
     [](PanelControls& f) { return T(f).SentRequests() == Sent{PanelControls::Pair(eSUB_CMD_MYROOM_FAVORITE)}; }},
    // The divide box.
    {"DivideBoxOK", "onClickDivideBoxOK", [](PanelControls& f) { T(f).P().OpenDivideBox(kWindow, 0, 30, 0, 0, false); },
     // (A confirm naming another window removes the box: those indices are
     // in the trade window's routing test.)
     {25, kWindow}, {{25}},
     [](PanelControls& f) { return T(f).W().Saw("divide 25") && !T(f).P().IsDivideBoxOpen(); }},
    {"DivideBoxPoint", "DivideBoxPoint", nullptr, {100, 200}, {},
     [](PanelControls& f) { return T(f).P().IsDivideBoxOpen(); }},
    {"DivideBoxRemove", "onDivideBoxRemove",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "DivideBoxPoint", {100, 200}); }, {}, {},
     [](PanelControls& f) { return !T(f).P().IsDivideBoxOpen() && T(f).P().GetDivideKind() == -1; }},
    {"DivideBoxDragIconOK", "onClickDivideBoxDragIconOK",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "DivideBoxPoint", {100, 200}); }, {}, {},
     [](PanelControls& f) { return !T(f).P().IsDivideBoxOpen(); }},
    // The shop's quantity box.
    {"TradeBoxCancel", "onCancelTradeMessage",
     [](PanelControls& f) { T(f).P().OpenShopTradeBox(1, 0, 0, 1, 0, 0, false, false, 0, L""); }, {}, {},
     [](PanelControls& f) { return T(f).P().GetShopBoxMode() == 0; }},
    {"TradeBoxConfirm", "onConfirmTradeMessage",
     [](PanelControls& f) { T(f).P().OpenShopTradeBox(2, 0, 0, 1, 0, 0, false, false, 0, L""); }, {1}, {},
     [](PanelControls& f) { return T(f).P().GetShopBoxMode() == 0; }},
    // The container's tooltips.
    {"ButtonTooltip", "onOverButtonToolTip", nullptr, {"Close"}, {{"Close", 1}, {}},
     [](PanelControls& f) { return T(f).Calls("SetTooltipComplete") == 1; }},
    {"ButtonTooltipOut", "onOutButtonToolTip",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "onOverButtonToolTip", {"Close"}); }, {}, {},
     [](PanelControls& f) { return T(f).Calls("RemoveTooltip") == 1; }},
    {"BuffTooltipOut", "onClickBuffIconOut",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "onOverButtonToolTip", {"Buff"}); }, {}, {},
     [](PanelControls& f) { return T(f).Calls("RemoveTooltip") == 1; }},
    {"DurabilityOut", "onItemDurabilityMouseOut",
     [](PanelControls& f) { UiMovie::FireExternalInterface(T(f).m_movie, "onOverButtonToolTip", {"Wear"}); }, {}, {},
     [](PanelControls& f) { return T(f).Calls("RemoveTooltip") == 1; }},
    // The container's sounds.
    {"ButtonSound", "GameContainerUISoundCall", nullptr, {"Click", 2}, {{"Click", 16}, {"Click", -1}, {"Click"}},
     [](PanelControls&) { return StartedSounds() == std::vector<std::string>{"UI/Button/Click"}; }},
    {"ActSound", "GameContainerUIActSoundCall", nullptr, {"GameSetting_On"}, {},
     [](PanelControls&) { return StartedSounds() == std::vector<std::string>{"UI/Act/GameSetting_On"}; }},
    {"EtcSound", "GameContainerUIEtcSoundCall", nullptr, {"Room/Door_Open"}, {{}},
     [](PanelControls&) { return StartedSounds() == std::vector<std::string>{"Room/Door_Open"}; }},
    // ---- The icon protocol on the fixture's window (its slot at movie
    // index 50, own index 2, holds serial 9).
    {"DragIcon", "DragIcon", [](PanelControls& f) { FillSlot(f); }, {kWindow, 50},
     {{106, 50}, {-1, 50}, {INT_MIN, 50}, {kWindow, 51}, {kWindow, kTooBig}, {kWindow}, {}},
     [](PanelControls& f) { return T(f).W().Saw("drag 50") && T(f).P().IsDragging(false); }},
    {"MoveIcon", "MoveIcon",
     [](PanelControls& f) {
         // A real drag is started through DragIcon, because MoveIcon only finishes a drag that is
         // under way. The valid call then reads: from window 6, slot 50, to window 6, slot 7,
         // noted as "move 7".
         FillSlot(f);
         UiMovie::FireExternalInterface(T(f).m_movie, "DragIcon", {kWindow, 50});
         // Without this check the effect's "no longer dragging" could hold simply because no drag
         // had ever begun.
         ASSERT_TRUE(T(f).P().IsDragging(false));
     },
     {kWindow, 50, kWindow, 7},
     // Dropped from another window than the drag's: the drag goes on.
     {{kWindow + 1, 50, kWindow, 7}, {INT_MIN, 50, kWindow, 7}, {kWindow, 50, kWindow}, {}},
     [](PanelControls& f) { return T(f).W().Saw("move 7") && !T(f).P().IsDragging(false); }},
    {"DivideIcon", "DivideIcon",
     [](PanelControls& f) {
         // The divide target carries serial 9, the same as the filled item. The valid call takes 4
         // pieces from own index 2 of window 6 into slot 3, noted as "split 3 4"; the first bad
         // call names slot 3 as the source, where no item lies.
         FillSlot(f);
         T(f).P().SetDivideTarget(-1, 9);
     },
     {kWindow, 2, kWindow, 3, 4},
     {{kWindow, 3, kWindow, 3, 4}, {106, 2, kWindow, 3, 4}, {-1, 2, kWindow, 3, 4}, {kWindow, 2, kWindow, 3}, {}},
     [](PanelControls& f) { return T(f).W().Saw("split 3 4"); }},
    {"DivideTarget", "OnDivideDlgCall", [](PanelControls& f) { (void)FilledWindowAt(f, kBankWindow); },
     {kBankWindow, 2},
     {{-1, 2}, {106, 2}, {INT_MAX, 2}, {kBankWindow, -1}, {kBankWindow, kTooBig}, {"2", 2}, {kBankWindow, kNaN},
      {kBankWindow}, {}},
     [](PanelControls& f) {
         // The index comes from the call and the serial from the item found in that slot, so both
         // together show that the slot was really looked up.
         return T(f).P().GetDivideTargetIndex() == 2 && T(f).P().GetDivideTargetSerial() == 9;
     }},
    {"ShiftClickLink", "onSlotShiftClick", [](PanelControls& f) { (void)FilledWindowAt(f, kEquipmentWindow); },
     {kEquipmentWindow, 50},
     {{kEquipmentWindow, 51}, {5, 50}, {-1, 50}, {INT_MIN, 50}, {kEquipmentWindow}, {}},
     [](PanelControls& f) { return Chat(f) && Chat(f)->FindLink(9) != nullptr; }},
    // ---- The drop under the marker, landed: the local player picks it up.
    {"DropPickedUp", "onClickDropItem",
     [](PanelControls& f) {
         // Builds a drop the way the game gets one: table rows, a record handed to the handler,
         // the landing, and one pass of the handler. The order matters, since each step works on
         // what the one before it left behind.
         ASSERT_NE(g_pObjectMng, nullptr);
         TB_ITEM_CLASSIFY classify{};
         classify.key = 3;
         TB_ITEM item{};
         item.key = 700;
         item.classifyId = 3;
         qmtest::LoadTableRows<TB_ITEM_CLASSIFY>({classify});
         qmtest::LoadTableRows<TB_ITEM>({item});
         VTypeManager::RegisterType(V_RUNTIME_CLASS(CDropObject));
         DropObjectHandler& drops = ContentsSnapshot::GetInstance().GetDropObjectHandler();
         DropFollowUpRecord record{};
         // The two halves make the drop's 64-bit serial: 1 * 4294967296 + 2 = 4294967298. The
         // click names it as text, and neither its neighbour 4294967297 nor the low half 2 alone
         // may find the drop.
         record.itemId = 700, record.amount = 1, record.serialLow = 2, record.serialHigh = 1;
         // A group has a fixed size of three records; the two left at their defaults stand for no
         // further drop, as the single active drop counted below shows.
         const CDropObject::FollowUps group = {record, DropFollowUpRecord{}, DropFollowUpRecord{}};
         drops.CreateDropObjects(&group, 1, false);
         CDropObject* drop = g_pObjectMng->GetDropObject(4294967298ull);
         ASSERT_NE(drop, nullptr);
         // Tells the drop that it has landed, in place of playing its fall.
         VisGame_cl::SendMsg(drop, VDirectingOfDropMeshComponent::MSG_LANDED, 0, 0);
         // One frame long enough for the handler's pass.
         std::optional<qmtest::ScopedManualTimer> own;
         // Makes a timer only if the engine has none, and that one ends with this function. A
         // timer that was already there is borrowed, so its time step has to be put back below.
         if (!Vision::GetTimer()) own.emplace();
         IVTimer* timer = Vision::GetTimer();
         timer->SetTimeDifference(0.2f);
         drops.Update();
         // Back to no elapsed time, so that the long frame does not run on into the valid call or
         // a later test.
         timer->SetTimeDifference(0.0f);
         ASSERT_EQ(drops.GetActiveCount(), 1);
         // Cleared last, so that only a pick-up caused by a click counts for PickedUp().
         T(f).m_player->ClearActionJournal();
     },
     {"4294967298"}, {{"4294967297"}, {""}, {2}, {}},
     [](PanelControls&) { return PickedUp(); }},
    // ---- The party frames' menus.
    {"PartyMemberMenu", "onClickRightPartyMenu", nullptr, {77}, {{-1}, {INT_MIN}, {kTooBig}, {"77"}, {kNaN}, {}},
     [](PanelControls& f) { return PartyFrames(f) && PartyFrames(f)->GetSelectedMemberId() == 77; }},
    {"PartyOwnMenu", "onClickMyRightPartyMenu",
     [](PanelControls& f) {
         // Binds the icon manager before the menu is asked for, as the Escape test for the right
         // menu does too. The journal is cleared at the end of this set-up, so the single
         // RightMenuOpen call that the effect wants can only come from the click.
         UiMovie::FireExternalInterface(T(f).m_movie, "onLoadIconManager", {UiMovie::Root(T(f).m_movie)});
         qmtest::LoadTableRows<TB_UI_STRING>({uitest::TextRow(kOwnFrameText, L"Leave party")});
         SPartyInfo member;
         member.dwKind = SPartyInfo::kKindPlayer;
         member.dwMemberID = 88;
         // Puts one player into the party, since the entry of the own frame is about leaving a
         // party.
         CParty::GetInstance().SetMemberList({member});
         UiMovie::ClearJournal();
     },
     {}, {},
     [](PanelControls& f) { return T(f).P().IsRightMenuOpened() && T(f).Calls("RightMenuOpen") == 1; }},
    // ---- The durability indicator and the notice pop-up's link.
    {"DurabilityTooltip", "onItemDurabilityMouseOver", nullptr, {}, {},
     [](PanelControls& f) {
         // The tooltip dialog is looked up and checked for null first; then its state has to be
         // the durability one, so another tooltip being shown would not pass.
         auto* tooltip = T(f).P().GetDialogAs<ToolTip_cl>(ToolTip_cl::kWindowIndex);
         return tooltip && tooltip->GetState() == ToolTip_cl::eTooltipState_Durability;
     }},
    {"NoticeLink", "onClickInGameNoticeLink", [](PanelControls&) { Win32Process::ClearShellJournal(); },
     {"https://notice.example/event"},
     {{"file:///etc/passwd"}, {"calc.exe"}, {""}, {"https://notice.example/event", "extra"}, {7}, {}},
     [](PanelControls&) {
         // Exactly one entry: the refused addresses have opened nothing, and the valid one was
         // opened once, unchanged and with the verb "open". The right address with an extra
         // argument is refused too.
         const auto& shell = Win32Process::ShellJournal();
         return shell.size() == 1 && shell[0].verb == "open" && shell[0].file == "https://notice.example/event";
     }},
    // ---- The room's buttons.
    {"RoomButton", "onMyroomButtonClick",
     [](PanelControls& f) { ASSERT_TRUE(T(f).P().SetInGameUI(kCubeInventory, new ControlWindow(0))); }, {true},
     {{false}, {"yes"}, {}},
     [](PanelControls& f) {
         // The window was put in place closed, so finding it open shows that the button did it.
         auto* cube = T(f).P().GetDialogAs<ControlWindow>(kCubeInventory);
         return cube && cube->IsOpen();
     }},
    {"RoomMenuSettings", "onMyroomMenuBtnClick", nullptr, {0}, {{-1}, {4}, {INT_MAX}, {INT_MIN}, {"0"}, {kNaN}, {}},
     [](PanelControls&) { return CMyRoomMgr::GetInstance().IsSettingVisible(); }},
    {"RoomArrange", "onMyroomArrangeBtnClick",
     [](PanelControls&) {
         // The arrange button speaks to the play scene's furniture layer, so a scene with that
         // layer has to exist. The calls are cleared after the layer is set up, so that only the
         // button's command is left to compare.
         auto* play = new PlayScene();
         SceneManager::GetInstance().AddScene("PlayScene", play);
         play->SetUpRoomLayer();
         PlaySceneServices::Get().calls.clear();
     },
     {2}, {{-1}, {5}, {INT_MAX}, {"2"}, {kNaN}, {}},
     [](PanelControls&) { return ArrangeCommands() == std::vector<std::string>{"OnMenuCommand(2)"}; }},
    {"RoomSettingSent", "onMyroomSettingBtnClick", nullptr, {1, "Nook"},
     {{1}, {1, ""}, {256, "Nook"}, {-1, "Nook"}, {INT_MAX, "Nook"}, {"1", "Nook"}, {}},
     [](PanelControls& f) { return T(f).SentRequests() == Sent{PanelControls::Pair(eSUB_CMD_MYROOM_SETUP)}; }},
    // ---- The help button of a help slot: the entry at slot 3 (index 2).
    {"HelpSlot", "onHelpClick",
     [](PanelControls& f) {
         // The help row sits at slot 3, and the click counts from 0, so argument 2 selects it.
         // Argument 0 is a bad call here because slot 1 has no entry.
         TB_HELP row{};
         row.key = 5;
         row.kind = 1;
         row.category = 1;
         row.description = L"five";
         row.slot = 3;
         qmtest::LoadTableRows<TB_HELP>({row});
         // Reads the help entries from the table, so it has to come after the row was loaded.
         ASSERT_TRUE(CHelperManager::GetInstance().LoadHelperData());
         UiMovie::FireExternalInterface(T(f).m_movie, "onLoadHelp",
                                        {UiMovie::AddClip(UiMovie::Root(T(f).m_movie), "HelpDialog")});
         // Loading the help dialog may select an entry by itself; clearing here leaves only the
         // selection made by the click.
         UiMovie::ClearJournal();
     },
     {2}, {{-1}, {0}, {106}, {INT_MAX}, {"2"}, {kNaN}, {}},
     [](PanelControls& f) { return T(f).Calls("SelectHelpContents") == 1; }},
    // ---- The tutorial's end button asks first.
    {"TutorialEndAsks", "onTutorialEndButtonClick",
     [](PanelControls&) {
         TB_UI_POPUP popup{};
         // The key of the pop-up row behind the tutorial's question, the same one that the two
         // tutorial tests below answer.
         popup.key = 18306;
         qmtest::LoadTableRows<TB_UI_POPUP>({popup});
     },
     {}, {},
     [](PanelControls& f) { return T(f).Calls("OpenMessageBox") == 1; }},
    // ---- The right menu's close puts its position back with its flag.
    {"RightMenuCloseAt", "RightMenuClose",
     [](PanelControls& f) {
         T(f).P().SetRightMenuOpened(true);
         // Set to a place other than 0, 0, so that the zeros expected afterwards can only come
         // from the close.
         T(f).P().SetRightMenuPosition(30.7f, -40.2f);
     },
     {}, {},
     [](PanelControls& f) {
         // Started at -1, so that zeros are known to come from the panel and not from these
         // variables.
         int x = -1, y = -1;
         T(f).P().GetRightMenuPosition(x, y);
         return !T(f).P().IsRightMenuOpen() && x == 0 && y == 0;
     }},
    // ---- The divide box's position: both finite numbers or nothing.
    {"DivideBoxAt", "DivideBoxPoint", nullptr, {100.9, -20.5},
     {{kNaN, 200}, {100, kInfinity}, {-kInfinity, 1}, {1e39, 1}, {"100", 200}, {100}, {}},
     [](PanelControls& f) {
         // The fractions are cut off towards zero: 100.9 gives 100 (rounding would give 101) and
         // -20.5 gives -20 (rounding down would give -21). Among the bad calls, 1e39 is finite as
         // a double but above the largest float, about 3.4e38.
         int x = 0, y = 0;
         T(f).P().GetDivideBoxPosition(x, y);
         return T(f).P().IsDivideBoxOpen() && x == 100 && y == -20;
     }},
    // ---- The ether display gone: the next ether picked up starts a new sum.
    {"EtherInfoGone", "DeleteEtherInfo",
     [](PanelControls&) { ContentsSnapshot::GetInstance().GetDropObjectHandler().AddEther(500); },
     {}, {},
     [](PanelControls&) { return ContentsSnapshot::GetInstance().GetDropObjectHandler().GetEtherCounter() == 0; }},
    // ---- The names that need nothing of the client (no effect to see).
    {"SkillBreakEnd", "BrakeSkillUIEffectComplete", nullptr, {}, {{1}, {"x", 2}}, nullptr},
    {"PersonalShopAmount", "onClickPersonalShopDivideBoxOK", nullptr, {5}, {{-1}, {INT_MAX}, {}}, nullptr},
    {"PersonalShopCancel", "onClickPersonalShopDivideBoxRemove", nullptr, {}, {{1}}, nullptr},
    {"DeleteIconError", "DeleteIconError", nullptr, {}, {{kWindow, 3}}, nullptr},
    {"OverlapLoadError", "onSWFOverlapLoadError", nullptr, {"hud.gfx"}, {{}, {7}}, nullptr},
    {"LoadError", "onSWFLoadError", nullptr, {"hud.gfx"}, {{}, {7}}, nullptr},
};

// The generator uses the row's own name, so a failure reads as Controls/PanelControlTable with the
// case's name at the end instead of a bare number.
INSTANTIATE_TEST_SUITE_P(Controls, PanelControlTable, ::testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every name of the container has its row in the table above.
TEST(InGamePanelNames, EveryNameHasARowInTheControlTable) {
    // A set, because several rows may stand for one callback; here it counts only that a name
    // occurs at all. A name added to the container's list without a row fails with that name in
    // the message.
    std::set<std::string> covered;
    for (const ControlCase& c : kControlCases) covered.insert(c.callback);
    for (const std::string& name : kContainerNames) EXPECT_TRUE(covered.count(name)) << name;
}

// The calls that need nothing of the client, and the help and room rows
// without a help slot or a shown room: accepted, and nothing happens on the
// movie, on the wire or to the open window.
class QuietCall : public PanelControls, public ::testing::WithParamInterface<const char*> {};

// The arguments mix a number and a text, so the names are tried with something other than an empty
// call. No help entries are loaded and no room is entered here, which is what keeps the help and
// room names quiet.
TEST_P(QuietCall, ChangesNothing) {
    Fire(m_movie, GetParam(), {1, "text"});
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_TRUE(m_window->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(Names, QuietCall,
                         ::testing::Values("BrakeSkillUIEffectComplete", "onClickPersonalShopDivideBoxOK",
                                           "onClickPersonalShopDivideBoxRemove", "DeleteIconError", "DeleteEtherInfo",
                                           "onSWFOverlapLoadError", "onSWFLoadError", "onHelpClick",
                                           // Outside a room the room rows send nothing.
                                           "onClickMyroomMenuRecommend", "onClickMyroomMenuFavorite"));

TEST_F(PanelControls, ATextWhereAWindowOrASlotStandsReachesNoWindow) {
    // A text argument would read as 0: window 0 (the inventory's index), slot 0.
    auto* first = new ControlWindow(0);
    // The window has to stand at index 0, since that is where a text misread as 0 would lead. At
    // any other index the misread call would miss it and the test would pass without proving
    // anything.
    ASSERT_TRUE(m_panel->SetInGameUI(0, first));
    m_panel->Toggle(0, nullptr);
    ASSERT_TRUE(first->IsOpen());
    struct Case {
        const char* callback;
        std::vector<Value> args;
    };
    // Each call has exactly one text among its numbers, at a place where a window or a slot
    // belongs. The other arguments are plain numbers, so the text is the one thing of the wrong
    // type.
    const Case cases[] = {{"RClickIcon", {"0", 3}},      {"RClickIcon", {0, "3"}},  {"onOverSlot", {"x", 4}},
                          {"onOutSlot", {0, "4"}},        {"onDoubleClick", {"0", 2}}, {"DeleteIcon", {"0", 3}},
                          {"DragIcon", {0, "50"}},        {"MoveIcon", {0, 50, "0", 7}},
                          {"DivideIcon", {0, 2, 0, "3", 4}}, {"onSlotShiftClick", {"0", 50}}};
    for (const Case& c : cases) {
        Fire(m_movie, c.callback, c.args);
        // The message names the callback and the last event it caused. The events are cleared
        // after each case, so that one failure does not show up again in the cases that follow.
        EXPECT_TRUE(first->events.empty()) << c.callback << ": " << (first->events.empty() ? "" : first->events.back());
        first->events.clear();
    }
    // The same calls with numbers reach it.
    Fire(m_movie, "RClickIcon", {0, 3});
    // The counterpart: with two numbers the window is reached, so the silence above is not due to
    // a window that could not be reached at all.
    EXPECT_TRUE(first->Saw("rclick 3"));
}

TEST_F(PanelControls, TheBoundHiddenQuestEffectHidesWithTheHud) {
    // Before the clip is bound there is nothing to show or hide, so the request must make no movie
    // call.
    m_panel->SetHiddenQuestMainEffect(true);
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie, "SetVisible").empty());
    Fire(m_movie, "onLoadHiddenquest", {UiMovie::Root(m_movie)});
    // Switched off and on again, so that at least one of the two is a change whatever state the
    // panel kept from the first request.
    m_panel->SetHiddenQuestMainEffect(false);
    m_panel->SetHiddenQuestMainEffect(true);
    EXPECT_FALSE(UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie, "SetVisible").empty());
}

TEST_F(PanelControls, TheFocusedTextFieldKeepsTheHotKeysUntilItLosesTheFocus) {
    // Goes through the movie's callback and not the panel's setter, so the way from the text field
    // to the Escape key is covered as a whole.
    Fire(m_movie, "SetFocusInputText", {true});
    // Escape takes the focus back first (the field's own step of the chain).
    EXPECT_TRUE(m_panel->HandleEscape());
    EXPECT_FALSE(m_panel->IsInputTextFocused());
    // The movie is told as well; otherwise the field would go on holding the focus on its side.
    EXPECT_EQ(CallsOf("SetFocusOut"), 1u);
}

TEST_F(PanelControls, EscapeClosesTheRightMenuThatAWindowOpened) {
    // The party, guild and equipment windows mark the menu open the same
    // way the bags do: Escape closes it first.
    Fire(m_movie, "onLoadIconManager", {UiMovie::Root(m_movie)});
    // Set directly, as a window does it, without a right click on an icon before.
    m_panel->SetRightMenuOpened(true);
    EXPECT_TRUE(m_panel->HandleEscape());
    EXPECT_FALSE(m_panel->IsRightMenuOpened());
    EXPECT_EQ(CallsOf("RightMenuClose"), 1u);
    // One Escape does one step: the menu goes and the window behind it stays for the next press.
    EXPECT_TRUE(m_window->IsOpen());
}

TEST_F(PanelControls, TheTutorialEndAsksThenLeavesAndHidesItsButton) {
    TB_UI_POPUP popup{};
    popup.key = 18306;
    popup.titleTextId = 7000;
    popup.bodyTextId = 7000;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    Fire(m_movie, "onTutorialEndButtonClick");
    // Button 0 is the one that agrees. Only then does the request to leave go out, and the movie
    // is told with false to hide the end button.
    ASSERT_TRUE(uitest::AnswerBox(18306, 0));
    EXPECT_EQ(SentRequests(), Sent{Pair(eSUB_CMD_EXIT_MAZE_REQ)});
    const auto buttons = UiMovie::Calls(m_movie, "ShowTutorialEndButton");
    ASSERT_FALSE(buttons.empty());
    EXPECT_FALSE(buttons.back().Arg(0).GetBool());
}

TEST_F(PanelControls, TheTutorialEndsNotOnAnotherButton) {
    TB_UI_POPUP popup{};
    popup.key = 18306;
    qmtest::LoadTableRows<TB_UI_POPUP>({popup});
    Fire(m_movie, "onTutorialEndButtonClick");
    // Button 1 closes the question without any effect: no request is sent, and the end button is
    // not touched.
    ASSERT_TRUE(uitest::AnswerBox(18306, 1));
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_TRUE(UiMovie::Calls(m_movie, "ShowTutorialEndButton").empty());
}

// ---- The engine events

TEST_F(PanelControls, TheSceneUnloadClosesTheCinematicTalkAndTheCursorWindows) {
    // Two windows are opened that the unload has to close, the cinematic talk and one that needs
    // the cursor, next to the fixture's window, which needs none and has to stay.
    auto* talk = m_panel->GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex);
    ASSERT_NE(talk, nullptr);
    // The talk's movie parts are loaded and its clip is bound before it is toggled; the check
    // below makes sure that it is really open before the unload is tried.
    ASSERT_TRUE(m_panel->LoadDialogSubMovies(CinemaTalkDialog_cl::kWindowIndex));
    Fire(m_movie, "onLoadCinemaTalk", {UiMovie::Root(m_movie)});
    m_panel->Toggle(CinemaTalkDialog_cl::kWindowIndex, nullptr);
    ASSERT_TRUE(talk->IsOpen());
    auto* cursorWindow = new ControlWindow(eDialogAttribute_NeedCursor);
    ASSERT_TRUE(m_panel->SetInGameUI(7, cursorWindow));
    m_panel->Toggle(7, nullptr);
    ASSERT_TRUE(cursorWindow->IsOpen());
    // Set to the other value first, so that the 1 expected at the end is known to come from the
    // unload.
    g_iCursorMode = 0;
    UiMovie::ClearJournal();
    // The load of the first world unloads nothing: all stays.
    WorldResourceHandler().UnloadWorld();
    EXPECT_TRUE(talk->IsOpen());
    EXPECT_TRUE(cursorWindow->IsOpen());
    EXPECT_EQ(CallsOf("DeleteTutorialNotics"), 0u);
    UnloadScene();
    EXPECT_FALSE(talk->IsOpen());
    EXPECT_FALSE(cursorWindow->IsOpen());
    EXPECT_TRUE(m_window->IsOpen());  // needs no cursor
    // With the last window that needs the cursor gone, nothing holds the panel in UI mode any
    // longer, so it falls back to game mode.
    EXPECT_TRUE(m_panel->IsGameMode());
    EXPECT_EQ(g_iCursorMode, 1);
    EXPECT_EQ(CallsOf("DeleteTutorialNotics"), 1u);
    EXPECT_EQ(CallsOf("DeleteUnityPointNotics"), 1u);
}

// A panel kept among the HUD parts, with one child that takes every input.
class KeptPanel : public QuillmarchPanelBase_cl {
public:
    KeptPanel() : QuillmarchPanelBase_cl("kept.gfx") {}
    const char* GetClassName() const override { return "KeptPanel"; }
};

class InputWindow : public ControlWindow {
public:
    // Counts the input and reports it as taken; the comma expression does both in one return.
    bool HandleInput(VOnUserInterfaceCallback*) override { return ++taken, true; }
    int taken = 0;
};

TEST_F(PanelControls, TheSceneUnloadStopsThePanelKeptAmongTheHudPartsTakingInput) {
    constexpr int kKeptPanelIndex = 115;
    auto* kept = new KeptPanel;
    ASSERT_TRUE(m_panel->SetInGameUI(kKeptPanelIndex, kept));
    auto* child = new InputWindow;
    kept->AddChild(child);
    VOnUserInterfaceCallback input(nullptr, nullptr, child);
    EXPECT_TRUE(kept->IsActive());
    // Shows first that input does get through to the child. Without this the refusal after the
    // unload would prove nothing.
    EXPECT_TRUE(kept->HandleInput(&input));
    EXPECT_EQ(child->taken, 1);
    UnloadScene();
    EXPECT_FALSE(kept->IsActive());
    // The panel itself has to refuse: it returns false and does not pass the input on, so the
    // child's count stays at 1 although the child would still take it.
    EXPECT_FALSE(kept->HandleInput(&input));
    EXPECT_EQ(child->taken, 1);
}

TEST_F(PanelControls, AWindowHoldingTheCursorKeepsItThroughTheSceneUnload) {
    // The same kind of window as the cursor window that the unload closes, at the same index, with
    // the hold attribute added. That attribute alone makes the difference: the window stays open
    // and the panel stays in UI mode.
    auto* holder = new ControlWindow(eDialogAttribute_NeedCursor | eDialogAttribute_HoldCursor);
    ASSERT_TRUE(m_panel->SetInGameUI(7, holder));
    m_panel->Toggle(7, nullptr);
    UnloadScene();
    EXPECT_TRUE(holder->IsOpen());
    EXPECT_TRUE(m_panel->IsUIMode());
}

TEST_F(PanelControls, AVideoThatCoversTheScreenHidesTheUIAndTheEndShowsItAgain) {
    // Raises a video event directly on the callback list, so no video has to be played. The last
    // argument says whether the video covers the screen, the one thing that differs between the
    // two halves of the test.
    const auto video = [](int kind, bool covers) {
        VGameVideoDataObject_cl data(&g_GameVideoCallback, kind, 0, 0, 100, 100, covers);
        g_GameVideoCallback.TriggerCallbacks(&data);
    };
    // The journal has to be switched on for its lines to be kept; TearDown switches it off again.
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    video(VGameVideoDataObject_cl::kStarted, true);
    // The scene's fake HDR glow goes off with the UI, and comes back with it.
    EXPECT_FALSE(VGamePlugInSceneManager::GetInstance().IsFakeHDRVisible());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("SetVisibleFakeHDR"),
              std::vector<std::string>{"SetVisibleFakeHDR 0"});
    auto shown = UiMovie::Calls(m_movie, "ShowHudUI");
    // The journal is not cleared between start and stop, so the counts add up: one call after the
    // start, two after the stop, and the new one is at index 1.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].Arg(0).GetBool());
    EXPECT_FALSE(m_panel->IsHudShown());
    video(VGameVideoDataObject_cl::kStopped, true);
    shown = UiMovie::Calls(m_movie, "ShowHudUI");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].Arg(0).GetBool());
    EXPECT_TRUE(m_panel->IsHudShown());
    EXPECT_TRUE(VGamePlugInSceneManager::GetInstance().IsFakeHDRVisible());
    EXPECT_EQ(AppearanceJournal::LinesStartingWith("SetVisibleFakeHDR"),
              (std::vector<std::string>{"SetVisibleFakeHDR 0", "SetVisibleFakeHDR 1"}));
    // A video in a window leaves the HUD and the glow alone.
    UiMovie::ClearJournal();
    // Both journals are emptied before the second half, so that the empty results below speak of
    // the windowed video alone.
    AppearanceJournal::Clear();
    video(VGameVideoDataObject_cl::kStarted, false);
    video(VGameVideoDataObject_cl::kStopped, false);
    EXPECT_TRUE(UiMovie::Calls(m_movie, "ShowHudUI").empty());
    EXPECT_TRUE(AppearanceJournal::LinesStartingWith("SetVisibleFakeHDR").empty());
}

TEST_F(PanelControls, EventsReachThePanelOnlyWhileItOrTheLoadingPanelIsCurrent) {
    // Takes the panel out of its place as the current one; the panel object itself is still there
    // and can be asked below.
    UIManager::SetCurrentPanel(nullptr);
    // A start that covers the screen, the event that hides the HUD in the test above, so a HUD
    // still shown means that the event did not reach the panel.
    VGameVideoDataObject_cl data(&g_GameVideoCallback, VGameVideoDataObject_cl::kStarted, 0, 0, 1, 1, true);
    g_GameVideoCallback.TriggerCallbacks(&data);
    // (The panel's movie went with it.)
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke, nullptr, "ShowHudUI").empty());
    EXPECT_TRUE(m_panel->IsHudShown());
}

}  // namespace in_game_panel_callbacks_test
