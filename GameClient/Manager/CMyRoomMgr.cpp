/*
 * Keeps the state of the player room being shown and drives its part of the in-game panel: entry
 * and exit, menu, settings window, furniture arranging and plant pots. Most setters store a member
 * and then push it to the panel's movie, and they tolerate a missing panel. Menu buttons and keys
 * end up in SetArrangeMode, SetMode or SetSettingVisible, sometimes from a message box callback
 * that reaches the manager through GetInstance. The owner account stored on entry decides whose
 * room it is. Pots live in two separate lists, one for the shown room and one for the player's own
 * pots, both searched by pot index.
 */
#include "Manager/CMyRoomMgr.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "Engine/EngineClock.h"
#include "Engine/VInputManager.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Objects/FurnitureLayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/VScaleformGamePadManager.h"
#include "UiMovie/ScaleformValue.h"

namespace MyRoomMenu {

// The play scene, owner of the room's placement layer; null before the
// scenes are registered.
PlayScene* RoomPlayScene() { return dynamic_cast<PlayScene*>(SceneManager::GetInstance().GetScene("PlayScene")); }

// The game timer's time; 0 before a timer is installed.
float GameTime() { return EngineClock::Now(); }

// The localized text of an id; empty when the table has none.
std::wstring Text(std::uint32_t id) {
    // The row is tested because an id without text must still give a value: the menu texts are
    // passed by position.
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? row->text : std::wstring();
}
Scaleform::GFx::Value TextValue(std::uint32_t id) { return Scaleform::GFx::Value(Text(id)); }

// The server's clock; 0 while none was received.
std::int64_t Now() {
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    // With 0 as the time, stage times above 0 all lie in the future, so no pot looks ripe before
    // the clock is known.
    return clock.IsValid() ? clock.GetServerTime() : 0;
}

// The logged-in account.
std::uint32_t MyAccount() { return CPacketParser::GetInstance().GetSocket().GetAccountNumber(); }

// The result can be null, and the callers test it before they touch the dialog.
CubeInventoryDialog_cl* Cube(InGamePanel_cl& panel) {
    return panel.GetDialogAs<CubeInventoryDialog_cl>(CMyRoomMgr::kCubeInventoryIndex);
}

constexpr std::uint32_t kArrangeEndText = 29009;
constexpr std::uint32_t kArrangeText = 29006;

}  // namespace MyRoomMenu

// Converts the wire record by position: the first word is the pot index that the lists search by,
// the second the cultivated item, the other two are carried over unnamed.
MyRoomPollenInfo MyRoomPollenInfo::From(const STPollenInfo& record) {
    MyRoomPollenInfo info;
    info.pollenIndex = record.values[0];
    info.cultivationItemId = record.values[1];
    info.values[0] = record.values[2];
    info.values[1] = record.values[3];
    // Copies as many times as the wire record holds, so stageTimes needs room for that many.
    std::copy(std::begin(record.times), std::end(record.times), std::begin(info.stageTimes));
    info.state = record.state;
    for (const STPollenHelp& help : record.helps) {
        MyRoomPollenHelper helper;
        helper.bytes[0] = help.bytes[0];
        helper.bytes[1] = help.bytes[1];
        helper.value = help.values[0];
        // The second word is the id that HasObjectHelper compares; the first is only carried
        // along.
        helper.helperId = help.values[1];
        helper.name = help.name;
        info.helpers.push_back(std::move(helper));
    }
    return info;
}

// ---- lifecycle

void CMyRoomMgr::Reset() {
    m_bInRoom = m_bMyRoom = m_bArrangeMode = m_bPlacementMode = false;
    m_wSetting = 0;
    // Starts as true because SetMenuButton1Enabled sends nothing when the value does not change.
    m_bMenuButton1 = true;
    m_dwRipeAnnounced = 0;
    m_fEnterCoolTimeEnd = 0.0f;
    m_sRoomName = L"MyRoom";
}

// Drops the pots of both lists but leaves the room and mode flags as they are. Pointers obtained
// earlier from the pot finders are invalid afterwards.
void CMyRoomMgr::ClearAll() {
    m_RoomPollens.clear();
    m_MyPollens.clear();
    m_dwRipeAnnounced = 0;
}

// ---- room information

void CMyRoomMgr::SetRoomIndex(std::int16_t first, std::int16_t second) {
    m_sRoomIndex[0] = first;
    m_sRoomIndex[1] = second;
    // The pair 0, 0 means no room; one non-zero half is enough to count as having one.
    m_bHasRoom = first != 0 || second != 0;
}

void CMyRoomMgr::SetRoomSetting(std::uint8_t setting, const std::wstring& name) {
    m_wSetting = setting;
    // Cuts the name to 511 characters; a shorter or empty name is kept whole.
    m_sRoomName = name.substr(0, 511);
}

// Takes over the entered room. Nothing changes when the entry failed or the panel's movie is not
// there, so the room flag is set only together with the HUD.
void CMyRoomMgr::OnEnterMyRoom(bool ok, const STMyRoomInfo& room) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!ok || !panel || !panel->FindMovieValue("InGamePanel")) return;
    m_bInRoom = true;
    // The room belongs to the player when its value equals the logged-in account; the visitor
    // layout follows from this one test.
    const bool mine = room.roomValue == MyRoomMenu::MyAccount();
    m_dwOwnerAccountId = room.roomValue;
    for (int button = 0; button < 3; ++button) SetMenuButtonEnable(button, mine);
    // Also stores the ownership flag that UpdateBoardInfo reads for later board changes.
    SetMenuVisible(mine, false);
    SetArrangeVisible(false);
    SetSettingVisible(false);
    SetKeyVisible(false);
    SetMenuButton1Enabled(true);
    SetMenuName(room.setupText);
    // The first argument is the visitor flag, hence the negation. In the own room both toggles are
    // forced to false, whatever the record says.
    SetBoardInfo(!mine, static_cast<int>(room.values[0]), static_cast<int>(room.values[1]),
                 mine ? false : room.bytes[1] != 0, mine ? false : room.bytes[0] != 0);
    panel->ShowMyRoomHudUI(0, false);
}

// Undoes the room's panel state and frees the furniture the player is using. Without the panel's
// movie it returns before changing anything, the room flag included.
void CMyRoomMgr::OnLeaveMyRoom() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->FindMovieValue(panel->GetRootValueName())) return;
    panel->CloseShopAndTradeDialogs();
    m_bInRoom = false;
    SetMenuVisible(false, true);
    // Hides the key help and the arrange window as well, and closes the cube inventory if it is
    // open.
    SetArrangeMode(false);
    SetSettingVisible(false);
    // A player seated on room furniture stands up where it is.
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    IFurnitureLayer* layer = GetActiveFurnitureLayer();
    // An object id of -1 means that no furniture is in use.
    if (layer && me && me->GetFurnitureObjectID() != -1) {
        // The 64-bit id is handed over as two halves, low one first: 0x0000000500000007 goes out
        // as 7 and 5.
        const auto serial = static_cast<std::uint64_t>(me->GetFurnitureObjectID());
        me->ReleaseUsedFurniture(layer, static_cast<std::uint32_t>(serial), static_cast<std::uint32_t>(serial >> 32),
                                 me->GetPosition(), me->GetYaw());
    }
    panel->ShowMyRoomHudUI(0, true);
}

// ---- the room menu

void CMyRoomMgr::SetRoomMenuTexts(Scaleform::GFx::Value& menu) {
    using MyRoomMenu::TextValue;
    // The order of the ids is the order in which the movie receives the texts, and the count in
    // each call must match its array.
    const Scaleform::GFx::Value arrange[] = {TextValue(29022), TextValue(29023), TextValue(29024)};
    menu.Invoke("SetMyroomArrangeText", nullptr, arrange, 3);
    const Scaleform::GFx::Value setting[] = {TextValue(29007), TextValue(29014), TextValue(29011), TextValue(29012),
                                            TextValue(1)};
    menu.Invoke("SetMyroomSettingText", nullptr, setting, 5);
    const Scaleform::GFx::Value items[] = {TextValue(29000), TextValue(29007), TextValue(29006), TextValue(29020),
                                          TextValue(29005)};
    menu.Invoke("SetMyroomMenuText", nullptr, items, 5);
    const Scaleform::GFx::Value keys[] = {TextValue(29055), TextValue(29056), TextValue(29057), TextValue(29058),
                                         TextValue(29059)};
    menu.Invoke("SetMyroomKeyText", nullptr, keys, 5);
}

// The two flags are independent: entering another player's room passes false, false and shows the
// menu, while leaving passes false, true and hides it.
void CMyRoomMgr::SetMenuVisible(bool mine, bool hide) {
    m_bMyRoom = mine;
    m_bMenuVisible = !hide;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->InvokeRoot("SetMyroomMenuVisible", {!hide});
}

void CMyRoomMgr::SetArrangeVisible(bool on) {
    // Stored before the panel is looked up, so the flag changes even when there is no panel to
    // show it.
    m_bArrangeVisible = on;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetMyroomArrangeVisible(on);
}

// Shows or hides the settings window. The flag changes only when the movie is there, since
// OnEscapeKey and OnEnterKey take it to mean that the window is open.
void CMyRoomMgr::SetSettingVisible(bool on) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel || !panel->FindMovieValue(panel->GetRootValueName())) return;
    m_bSettingVisible = on;
    panel->InvokeRoot("SetMyroomSettingVisible", {on});
    if (!on) return;
    // The stored setting and name are sent on each opening, so the window starts from the current
    // values.
    panel->InvokeRoot("SetMyroomSettingSelected", {static_cast<double>(m_wSetting)});
    panel->InvokeRoot("SetMyroomSettingName", {m_sRoomName.c_str()});
    // With the cursor shown and the pad in use, the pad takes the window and
    // the cursor goes to its focused button.
    if (!panel->IsPadNavigationOn()) return;
    VScaleformGamePadManager& pad = VScaleformGamePadManager::GetInstance();
    pad.SetActivePanel(kSettingPadPanel);
    // The focus position is relative to the pad panel; the panel's centred left and top turn it
    // into a screen position before the mouse is moved.
    float point[2] = {0.0f, 0.0f};
    if (!pad.GetFocusPosition(kSettingPadPanel, point[0], point[1])) return;
    int left = 0, top = 0;
    PlaySceneServices::CentredPadPanel(kSettingPadPanel, left, top);
    PlaySceneServices::ToScreenFocusPosition(point, left, top);
    VInputManagerPC::GetMouse().SetPosition(point[0], point[1]);
}

void CMyRoomMgr::SetKeyVisible(bool on) {
    m_bKeyVisible = on;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->InvokeRoot("SetMyroomKeyVisible", {on});
}

void CMyRoomMgr::SetMenuName(const std::wstring& name) {
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->InvokeMovieValue("InGamePanel", "SetMyroomMenuName", {name.c_str()});
}

void CMyRoomMgr::SetMenuButtonEnable(int index, bool enabled) {
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->InvokeMovieValue("InGamePanel", "SetMyRoomMenuBtnEnable", {index, enabled});
}

void CMyRoomMgr::SetMenuText(int index, const std::wstring& text) {
    if (InGamePanel_cl* panel = GetInGamePanel())
        panel->InvokeMovieValue("InGamePanel", "SetMyRoomMenuText", {index, text.c_str()});
}

void CMyRoomMgr::SetBoardInfo(bool visitor, int counterA, int counterB, bool toggleA, bool toggleB) {
    // Negative counters become 0 before the unsigned cast, so -5 is stored as 0 and not as a huge
    // number.
    m_dwBoardCounterA = static_cast<std::uint32_t>(std::max(counterA, 0));
    m_dwBoardCounterB = static_cast<std::uint32_t>(std::max(counterB, 0));
    m_bBoardToggleA = toggleA;
    m_bBoardToggleB = toggleB;
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // A double holds every 32-bit value exactly, so the counters reach the movie unchanged.
    const auto a = static_cast<double>(m_dwBoardCounterA);
    const auto b = static_cast<double>(m_dwBoardCounterB);
    // The toggles are stored in either case but sent only for a visitor; the owner's call has
    // three arguments instead of five.
    if (visitor)
        panel->InvokeMovieValue("InGamePanel", "SetMyRoomMenuBoardInfo", {visitor, a, b, toggleA, toggleB});
    else
        panel->InvokeMovieValue("InGamePanel", "SetMyRoomMenuBoardInfo", {visitor, a, b});
}

void CMyRoomMgr::UpdateBoardInfo(int counterA, int counterB, bool toggleA, bool toggleB) {
    // Ownership comes from the flag that SetMenuVisible stored, so the menu has to be set up
    // before board updates arrive.
    SetBoardInfo(!m_bMyRoom, counterA, counterB, toggleA, toggleB);
}

void CMyRoomMgr::SetMenuButton1Enabled(bool on) {
    // Only a change is sent to the movie; repeated calls with the same value cost nothing.
    if (on == m_bMenuButton1) return;
    m_bMenuButton1 = on;
    SetMenuButtonEnable(1, on);
}

// ---- modes and keys

void CMyRoomMgr::SetArrangeMode(bool on) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    SetKeyVisible(on);
    if (!on) SetArrangeVisible(false);
    // Compared before the member is overwritten; afterwards the change could no longer be seen.
    const bool changed = m_bArrangeMode != on;
    m_bArrangeMode = on;
    // The room's HUD goes into (or out of) its edit look when the mode
    // changes: a leave that was never arranging opens no HUD windows.
    if (changed) panel->SetMyRoomHudMode(1, on);
    if (on) {
        SetSettingVisible(false);
        // Toggle flips a dialog, so it is called only for a visible system menu; otherwise it
        // would open one.
        if (QuillmarchUIBase_cl* menu = panel->GetDialog(kSystemMenuIndex); menu && menu->IsVisible())
            panel->Toggle(kSystemMenuIndex, nullptr);
    }
    if (CubeInventoryDialog_cl* cube = MyRoomMenu::Cube(*panel)) {
        // Flips the inventory only when its state differs from the wanted one, so calling with the
        // same mode twice leaves it alone.
        if (cube->IsOpen() != on) panel->Toggle(kCubeInventoryIndex, nullptr);
        cube->SetVisibleCloseBtn(false);
        cube->SetVisibleCubeEquipWindow(on);
        if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) me->UpdateTargetMarkers(false);
        panel->SetRoomEditLayout(on);
        // Buttons 0, 2 and 3 are off while arranging. Button 1 is not touched here, because it is
        // the one that ends the mode and its text changes to say so.
        SetMenuButtonEnable(0, !on);
        SetMenuButtonEnable(2, !on);
        SetMenuButtonEnable(3, !on);
        SetMenuText(1, MyRoomMenu::Text(on ? MyRoomMenu::kArrangeEndText : MyRoomMenu::kArrangeText));
    }
}

void CMyRoomMgr::SetMode(bool on) {
    // Set before the dialog test, so OnEscapeKey knows the mode even when the inventory dialog
    // does not exist.
    m_bPlacementMode = on;
    InGamePanel_cl* panel = GetInGamePanel();
    CubeInventoryDialog_cl* cube = panel ? MyRoomMenu::Cube(*panel) : nullptr;
    if (!cube) return;
    if (cube->IsOpen() == on) panel->Toggle(kCubeInventoryIndex, nullptr);
    // Placing needs the cursor, so it is switched on if the panel is not in UI mode yet; leaving
    // the mode does not switch it off.
    if (on && !panel->IsUIMode()) panel->ToggleCursorMode(true);
    SetMenuButtonEnable(1, !on);
}

// Closes one layer per key press: the settings window first, then placement, then arranging. True
// means the key was used here, false that the caller may handle it.
bool CMyRoomMgr::OnEscapeKey() {
    if (m_bSettingVisible) {
        SetSettingVisible(false);
        return true;
    }
    InGamePanel_cl* panel = GetInGamePanel();
    if (m_bPlacementMode && panel) {
        panel->Toggle(kCubeInventoryIndex, nullptr);
        SetMode(false);
        return true;
    }
    if (m_bArrangeMode) {
        // The mode does not end here but in the callback, and only for button 0; any other button
        // keeps arranging. The key counts as used even when no message box is available.
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kArrangeEndBox, kArrangeEndBox, [](int button) {
                if (button != 0) return;
                // The play scene's placement layer reports its layout with the
                // edit end; without a layer nothing goes to the server.
                if (PlayScene* play = MyRoomMenu::RoomPlayScene()) play->CollectBatchLayout();
                CMyRoomMgr::GetInstance().SetArrangeMode(false);
            });
        return true;
    }
    return false;
}

// Confirms the settings window by raising its OK event in the movie; false leaves the key to
// others.
bool CMyRoomMgr::OnEnterKey() {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!m_bSettingVisible || !panel) return false;
    const Scaleform::GFx::Value* root = panel->FindMovieValue(panel->GetRootValueName());
    if (!root) return false;
    Scaleform::GFx::Value setting, visible;
    // The movie's own visible flag is asked too, since the stored flag alone does not prove that
    // the window is on screen.
    if (!root->GetMember("m_MyroomSetting", &setting) || !setting.GetMember("visible", &visible)) return false;
    if (!visible.IsBool() || !visible.GetBool()) return false;
    setting.Invoke("DispatchMyRoomSettingOkEvent", nullptr, nullptr, 0);
    return true;
}

void CMyRoomMgr::OnMenuButton(int button) {
    InGamePanel_cl* panel = GetInGamePanel();
    switch (button) {
    case 0:
        // The same button opens and closes the window.
        SetSettingVisible(!m_bSettingVisible);
        break;
    case 1: {
        const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        // Arranging cannot start or end from the menu while the player uses a room object or
        // furniture.
        if (!me || me->IsRoomObjectInUse() || me->IsFurnitureInUse()) break;
        if (m_bArrangeMode) {
            // Ending goes through the escape handling, so the same question is asked and the same
            // callback ends the mode.
            OnEscapeKey();
            break;
        }
        // The play scene asks for the edit only while its placement layer is
        // there; the room enters its arrange mode either way.
        const auto requestEdit = [] {
            if (PlayScene* play = MyRoomMenu::RoomPlayScene()) play->RequestMyRoomEditStart();
        };
        // Setting 1 starts arranging at once; with another setting the player is asked first and
        // only answer 0 starts it.
        if (m_wSetting == 1) {
            requestEdit();
            SetArrangeMode(true);
        } else if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) {
            // The callback holds its own copy of requestEdit, so it does not depend on this call's
            // local variables when the answer arrives.
            box->ShowMessageBox(22012, 22012, [requestEdit](int answer) {
                if (answer != 0) return;
                requestEdit();
                CMyRoomMgr::GetInstance().SetArrangeMode(true);
            });
        }
        break;
    }
    case 2:
        // Ignored while arranging, because that mode opens and closes the inventory itself.
        if (CubeInventoryDialog_cl* cube = !m_bArrangeMode && panel ? MyRoomMenu::Cube(*panel) : nullptr) {
            panel->Toggle(kCubeInventoryIndex, nullptr);
            // SetArrangeMode hides the close button, so it has to be shown again when the
            // inventory is opened from the menu.
            cube->SetVisibleCloseBtn(true);
        }
        break;
    case 3: {
        // Leaving the room asks first, while the server's door flag is set.
        const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
        MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
        if (!me || me->GetRoomDoorFlag() == 0 || !box) break;
        box->ShowMessageBox(kLeaveRoomBox, kLeaveRoomBox, [](int answer) {
            if (answer != 0) return;
            (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MYROOM_EXIT_REQ();
            // The room is left on screen directly after the request, without waiting for a reply.
            CMyRoomMgr::GetInstance().OnLeaveMyRoom();
        });
        break;
    }
    default:
        break;
    }
}

// ---- ownership

bool CMyRoomMgr::IsMyRoom() const {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // Compares accounts, not object ids, and answers false while there is no own player object.
    return me && MyRoomMenu::MyAccount() == m_dwOwnerAccountId;
}

bool CMyRoomMgr::IsPlayerInRoom(std::uint32_t objectId) const {
    if (!g_pObjectMng) return false;
    // The local player: in its own room (only its own account is known).
    if (g_pObjectMng->GetMyPlayerID() == objectId)
        return g_pObjectMng->GetPlayer(objectId) && MyRoomMenu::MyAccount() == m_dwOwnerAccountId;
    // Another player (loading ones too): in the shown room when the room its
    // character information names is the shown room's owner account.
    const CPlayer* player = m_bInRoom ? g_pObjectMng->GetPlayer(objectId, true) : nullptr;
    // No player is looked up while no room is shown, so the answer for others is then false.
    return player && static_cast<std::uint32_t>(player->GetRoomID()) == m_dwOwnerAccountId;
}

// ---- pots

namespace MyRoomMenu {

// The pointer leads into the vector: adding a pot or clearing the list can invalidate it, so it
// should not be kept.
MyRoomPollenInfo* FindIn(std::vector<MyRoomPollenInfo>& list, std::uint32_t index) {
    auto found = std::find_if(list.begin(), list.end(), [index](const MyRoomPollenInfo& p) { return p.pollenIndex == index; });
    return found == list.end() ? nullptr : &*found;
}

// Keeps one record per pot index: a known pot is overwritten in place and keeps its position, a
// new one goes to the end.
void AddOrReplace(std::vector<MyRoomPollenInfo>& list, const MyRoomPollenInfo& record) {
    if (MyRoomPollenInfo* kept = FindIn(list, record.pollenIndex)) {
        *kept = record;  // every field and the whole helper list
        return;
    }
    list.push_back(record);
}

}  // namespace MyRoomMenu

void CMyRoomMgr::AddPollenInfo(const MyRoomPollenInfo& record) { MyRoomMenu::AddOrReplace(m_RoomPollens, record); }

MyRoomPollenInfo* CMyRoomMgr::FindRoomObject(std::uint32_t pollenIndex) {
    return MyRoomMenu::FindIn(m_RoomPollens, pollenIndex);
}

MyRoomPollenInfo* CMyRoomMgr::GetRoomObjectAt(std::size_t n) { return n < m_RoomPollens.size() ? &m_RoomPollens[n] : nullptr; }

void CMyRoomMgr::ResetRoomObject(std::uint32_t pollenIndex) {
    if (MyRoomPollenInfo* pot = FindRoomObject(pollenIndex)) {
        *pot = MyRoomPollenInfo{};
        // The index is put back after the wipe; without it the pot could no longer be found under
        // its number.
        pot->pollenIndex = pollenIndex;
    }
}

// Takes over only the item and the stage times; state and helpers stay. Growth for a pot that is
// not in the room list is dropped.
void CMyRoomMgr::UpdateRoomObjectGrowth(const STPollenCultivation& growth) {
    MyRoomPollenInfo* pot = FindRoomObject(growth.values[0]);
    if (!pot) return;
    pot->cultivationItemId = growth.values[1];
    std::copy(std::begin(growth.times), std::end(growth.times), std::begin(pot->stageTimes));
}

// Gives the progress through the growth stages, 100 per stage, so the number rises with time. With
// stage times 1000, 2000, 4000, 8000 and the clock at 3000, the second stage is half done: 100 +
// 50 = 150. An unknown pot gives 0.
float CMyRoomMgr::GetObjectRemainTime(std::uint32_t pollenIndex) const {
    auto found = std::find_if(m_RoomPollens.begin(), m_RoomPollens.end(),
                              [pollenIndex](const MyRoomPollenInfo& p) { return p.pollenIndex == pollenIndex; });
    if (found == m_RoomPollens.end()) return 0.0f;
    const std::int64_t now = MyRoomMenu::Now();
    const std::int64_t* t = found->stageTimes;
    // A stage of no length counts as complete.
    const auto ratio = [now](std::int64_t from, std::int64_t to) {
        return to > from ? static_cast<double>(now - from) / static_cast<double>(to - from) : 1.0;
    };
    // Kept when the last stage time has passed: 300 + 100 = 400, the highest result.
    double base = 300.0, part = 1.0;
    if (now < t[1]) {
        base = 0.0, part = ratio(t[0], t[1]);
    } else if (now < t[2]) {
        base = 100.0, part = ratio(t[1], t[2]);
    } else if (now < t[3]) {
        base = 200.0, part = ratio(t[2], t[3]);
    }
    // The clamp keeps a clock before the first stage time from giving a negative result.
    return static_cast<float>(base + std::clamp(part * 100.0, 0.0, 100.0));
}

// Looks only at the shown room's pots, and the first pot with the index decides.
bool CMyRoomMgr::HasObjectHelper(std::uint32_t pollenIndex, std::uint32_t helperId) const {
    for (const MyRoomPollenInfo& pot : m_RoomPollens)
        if (pot.pollenIndex == pollenIndex)
            return std::any_of(pot.helpers.begin(), pot.helpers.end(),
                               [helperId](const MyRoomPollenHelper& h) { return h.helperId == helperId; });
    return false;
}

void CMyRoomMgr::AddMyPollenInfo(const MyRoomPollenInfo& record) { MyRoomMenu::AddOrReplace(m_MyPollens, record); }

MyRoomPollenInfo* CMyRoomMgr::FindMyPollenInfo(std::uint32_t pollenIndex) {
    return MyRoomMenu::FindIn(m_MyPollens, pollenIndex);
}

// Counts own pots whose second stage time has passed. A time of 0 is not counted, and one equal to
// the clock is not yet ripe: with times 0, 500 and 900 at clock 800 the result is 1.
int CMyRoomMgr::CountRipeMyPollen() const {
    const std::int64_t now = MyRoomMenu::Now();
    return static_cast<int>(std::count_if(m_MyPollens.begin(), m_MyPollens.end(), [now](const MyRoomPollenInfo& p) {
        return p.stageTimes[1] != 0 && p.stageTimes[1] < now;
    }));
}

// ---- enter cool time

bool CMyRoomMgr::IsInEnterCoolTime() const { return MyRoomMenu::GameTime() < m_fEnterCoolTimeEnd; }

void CMyRoomMgr::SetEnterCoolTime(bool afterRequest) {
    // The end is an absolute game time that IsInEnterCoolTime compares with the timer. A new call
    // replaces the old end, even with an earlier one.
    m_fEnterCoolTimeEnd = MyRoomMenu::GameTime() + (afterRequest ? kEnterCoolTimeSent : kEnterCoolTimeNotSent);
}
