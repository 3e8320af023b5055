/*
 * Takes a new character or league name from the movie and sends it to the server once the player
 * confirms. Open picks the mode from the item's use type and holds the item by serial. The send
 * button leads to SubmitName, which runs the checks in order and stops at the first failure with
 * at most one box. The confirmation callback looks the item up again and sends the request. Both
 * Open and Close go through _Release, so a held item's inventory mark is taken back before the
 * hold is forgotten.
 */
#include "UI/Dialog/Shop/NameChangeDialog_cl.h"

#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LeagueRecords.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include <cstdint>
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_RANDOM_GET_GROUP.h"
#include "Table/Rows/TB_SOCIAL_ITEM.h"
#include "Table/Rows/ItemRules.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(NameChangeDialog_cl);

std::span<const UICallbackEntry> NameChangeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadCashNameChangePopup"),
        UICallback<&NameChangeDialog_cl::onCashNameChangePopupSendButton>("onCashNameChangePopupSendButton", "*"),
    };
    return kTable;
}

void NameChangeDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName("NameChangeDialog");
}

namespace NameChangePopup {

// Both text arrays are indexed by mode: character mode (0) shows 45206 and 45213, league mode (1)
// shows 45207 and 45212.
constexpr std::uint32_t kFirstTexts[2] = {45206, 45207};
constexpr std::uint32_t kThirdTexts[2] = {45213, 45212};
constexpr int kTooShortBox = 1132;
constexpr int kTooLongBox = 21038;
constexpr int kBadCharacterBox = 49621;
constexpr int kConfirmCharacterBox = 18069;
constexpr int kSameLeagueNameBox = 18085;
constexpr int kConfirmLeagueBox = 18086;
constexpr std::size_t kMinCharacterName = 2;
constexpr std::size_t kMaxLeagueName = 9;

// Does nothing when there is no message box; the callback is then dropped, so a confirmation asked
// this way sends nothing.
void Box(int id, MessageBoxCallback callback = nullptr, const wchar_t* t1 = nullptr, const wchar_t* t2 = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(id, id, std::move(callback), t1, t2);
}

void RefusalBox(MessageBoxCallback answer = nullptr) {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) (void)box->ShowBannedWordNotice(std::move(answer));
}

// The held item's place now (found by its serial); false when it went.
bool PlaceOf(std::int64_t serial, std::uint8_t& bag, std::uint16_t& position) {
    // The place is looked up at the moment of sending because the item can move or disappear while
    // the confirmation is open. Serial 0 means no item is held, and on false the two outputs are
    // left untouched.
    InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>();
    const VUserInterfaceItem* slot = inventory && serial != 0 ? inventory->FindSlotByServerID(serial) : nullptr;
    if (!slot) return false;
    bag = static_cast<std::uint8_t>(slot->GetContainerKind());
    position = static_cast<std::uint16_t>(slot->GetOwnerIndex());
    return true;
}

}  // namespace NameChangePopup

void NameChangeDialog_cl::SetMode(int mode) {
    namespace N = NameChangePopup;
    m_iMode = mode;
    InvokeRoot("SetType", {static_cast<double>(mode)});
    // Guards the array lookups below: a mode other than 0 or 1 would index outside them, so it
    // gets empty first and third texts instead.
    const bool known = mode == kCharacterMode || mode == kLeagueMode;
    const std::wstring first = known ? GetUITextW(N::kFirstTexts[mode]) : std::wstring();
    const std::wstring third = known ? GetUITextW(N::kThirdTexts[mode]) : std::wstring();
    (void)SetText3(first, GetUITextW(1), third);
}

// Gives up the held item and can be called repeatedly: a serial of 0 skips the inventory call. The
// slot state must be reset before m_uItemId is cleared, since that id tells the inventory which
// item to restore. The mode and the last typed name are kept.
void NameChangeDialog_cl::_Release() {
    if (m_i64Serial != 0)
        if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) inventory->SetItemSlotState(m_uItemId, 0);
    m_i64Serial = 0;
    m_uItemId = 0;
    m_ItemName.clear();
}

void NameChangeDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Releases an item still held from an earlier Open; otherwise its slot would keep the held
    // state once the new id overwrites the old one.
    _Release();
    const auto* item = static_cast<const VUserInterfaceItem*>(openData);
    InGamePanel_cl* panel = GetInGamePanel();
    // Type 0 stands for a missing item, item row or classify row, and the check below turns it
    // away like any other unsupported type. Past that check, item is known to be non-null.
    const std::uint8_t type =
        item && item->GetItemRow() && item->GetClassifyRow() ? item->GetClassifyRow()->useType : 0;
    if (type != 65 && type != 66) {
        // Nothing is held at this point, so the window is toggled without any inventory state to
        // undo.
        if (panel) panel->Toggle(kWindowIndex, nullptr);
        return;
    }
    SetMode(type == 65 ? kCharacterMode : kLeagueMode);
    m_i64Serial = item->GetItemData().serial;
    m_uItemId = item->GetItemId();
    m_ItemName = item->GetScriptRow() ? item->GetScriptRow()->markedText : std::wstring();
    // State 1 marks the item as held; _Release sets it back to 0.
    if (InventoryDialog_cl* inventory = InGameWindows::Dialog<InventoryDialog_cl>()) inventory->SetItemSlotState(m_uItemId, 1);
}

void NameChangeDialog_cl::Close() {
    _Release();
    InGameWindow_cl::Close();
}

ScaleformListenerResult_t* NameChangeDialog_cl::onCashNameChangePopupSendButton(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    const std::wstring name = UIArgText(call, 0, kInputUnits);
    SubmitName(UIManager::WideToUTF8String(name).c_str());
    return nullptr;
}

// Validates a typed name and asks for confirmation; nothing is sent from here directly. Length
// comes first, then the character check, then forbidden words, and league mode also compares with
// the current league name.
void NameChangeDialog_cl::SubmitName(const char* utf8Name) {
    namespace N = NameChangePopup;
    if (!utf8Name) return;
    // One unit more than the limit, for the terminator. A 30-character league name is cut to 21,
    // still exceeds 9 and is refused as too long.
    wchar_t buffer[kNameUnits + 1] = {};
    (void)UIManager::UTF8ToWide(buffer, kNameUnits + 1, utf8Name);  // cut to 21 characters
    // Stored before the checks, so GetName returns the last submitted name even if it was refused.
    m_Name = buffer;
    const std::size_t length = m_Name.size();
    if (m_iMode == kCharacterMode && length < N::kMinCharacterName) {
        N::Box(N::kTooShortBox);
        return;
    }
    if (m_iMode == kLeagueMode && length > N::kMaxLeagueName) {
        N::Box(N::kTooLongBox);
        return;
    }
    // The two checks report in opposite senses: here 0 means the name passes, while
    // CheckForbiddenWords returns true when it passes.
    if (UIManager::CheckNameCharacters(m_Name.c_str()) != 0) {
        if (m_iMode == kCharacterMode)
            N::Box(N::kBadCharacterBox);
        else
            N::RefusalBox();
        return;
    }
    if (!UIManager::CheckForbiddenWords(m_Name.c_str())) {
        N::RefusalBox([](int) {});
        return;
    }
    // The callbacks capture copies instead of this, so the answer still works on the confirmed
    // name and item if the dialog has closed or taken another name meanwhile.
    const std::int64_t serial = m_i64Serial;
    const std::wstring name = m_Name;
    if (m_iMode == kCharacterMode) {
        N::Box(
            N::kConfirmCharacterBox,
            [serial, name](int button) {
                std::uint8_t bag = 0;
                std::uint16_t position = 0;
                // Button 0 is the confirming answer; any other button, or an item that is gone,
                // ends the request without sending.
                if (button != 0 || !N::PlaceOf(serial, bag, position)) return;
                // The bag goes in the low half and the position in the high half: bag 2, position
                // 5 gives 0x00050002. The cast before the shift keeps large positions out of
                // signed overflow.
                const std::uint32_t packed = bag | (static_cast<std::uint32_t>(position) << 16);
                (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_NAME_CHANGE(name.c_str(), packed);
            },
            m_ItemName.c_str(), m_ItemName.c_str());
        return;
    }
    // Stops the initial mode -1, or any other unknown mode, from reaching the league request.
    if (m_iMode != kLeagueMode) return;
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    // Without league data there is no id to send, so the submission ends with no box.
    if (!league) return;
    if (name == league->leagueName) {
        N::Box(N::kSameLeagueNameBox);
        return;
    }
    // The id is copied out so that the callback does not depend on the league record still being
    // there when the player answers.
    const std::uint32_t leagueId = league->leagueId;
    N::Box(
        N::kConfirmLeagueBox,
        [serial, name, leagueId](int button) {
            std::uint8_t bag = 0;
            std::uint16_t position = 0;
            // Same rule as for the character name, but this request takes bag and position as
            // separate values instead of packed.
            if (button != 0 || !N::PlaceOf(serial, bag, position)) return;
            (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_LEAGUE_NAME_CHANGE(leagueId, bag, position,
                                                                                         name.c_str());
        },
        name.c_str(), m_ItemName.c_str());
}
