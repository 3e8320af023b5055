// SkillDialog_cl: the social, emoticon, voice-ring and win-motion pages
// and their movie events.
#include "Table/Rows/RowRules.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_DECK_BONUS.h"
#include "Table/Rows/TB_DIVERGENCE.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_GESTURE.h"
#include "Table/Rows/TB_GESTURE_SLOT_EXTEND.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_LEVELUP_POINT.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "Table/Rows/TB_REINFORCE_OPTION.h"
#include "Table/Rows/TB_SKILL.h"
#include "Table/Rows/TB_SKILL_OPTION.h"
#include "Table/Rows/TB_SKILL_SCRIPT.h"
#include "Table/Rows/TB_SKILL_SLOT_EXTEND.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TOOLTIP_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "Table/Rows/TB_VOICERING.h"
#include "Table/Rows/TB_WIN_POSE.h"
#include "UI/Dialog/Skills/SkillDialog_cl.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "Combat/CMySkillList.h"
#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CHelperManager.h"
#include "Manager/CServerOptionManager.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include <cstdint>
#include "Table/Rows/ItemRules.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/GestureRecords.h"
#include "Network/Records/SkillRecords.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/Framework/VUserInterfaceSlot.h"
#include "Engine/TextConvert.h"
#include "Manager/COptionManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UiMovie/ScaleformMovie.h"
#include "UI/Framework/VUserInterfaceMovie.h"

// ===== social, emoticon, voice-ring and win-motion pages =====

namespace SkillWindowSocial {
// tb_Gesture: class, name text, icon and the column that must be 0 for the
// window to list the row.
// tb_Emoticon: free flag, sort value, icon and tooltip string.
// tb_Gesture_Slot_Extend: the byte sent with the purchase and the item.

constexpr std::uint8_t kEmoticonType = 1;
// Passed first in the slot update request that both pages share. It is what tells an emoticon
// change from a voice ring change, because slot and id follow in the same form for both.
constexpr std::uint8_t kVoiceRingType = 2;

// Copies the whole gesture bar, not one changed slot, so it has to be called after m_SocialSlots
// has been written. The senders below build it inside the send call for that reason.
STGestureSlotInfo GestureSlots() {
    STGestureSlotInfo info;
    const CMySkillList& skills = CMySkillList::GetInstance();
    // Slots are signed and the record is unsigned. Without the clamp a slot of -1 would go out as
    // 4294967295; with it, slots 12, -1, 0 become 12, 0, 0.
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        info.gestureIds[i] = static_cast<std::uint32_t>(std::max(skills.m_SocialSlots[i], 0));
    return info;
}

// Zero and negative values both count as empty. A full bar gives -1, so callers must test the
// result before they use it as an index.
int FirstEmptyGestureSlot() {
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i)
        if (skills.m_SocialSlots[i] <= 0) return i;
    return -1;
}

// The sign test comes before the cast so that a negative slot cannot match a large id. Id 0 is
// never found, even when the bar has empty slots.
bool InGestureSlot(std::uint32_t id) {
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (std::int32_t slot : skills.m_SocialSlots)
        if (slot > 0 && static_cast<std::uint32_t>(slot) == id) return true;
    return false;
}

// Does nothing when the panel or the quick slot dialog is missing. The slots live in CMySkillList,
// so a change made there stands whether or not the bar could be redrawn.
void RefreshBar(InGamePanel_cl* panel) {
    if (auto* bar = panel ? panel->GetDialogAs<QuickSlotDialog_cl>(QuickSlotDialog_cl::kWindowIndex) : nullptr)
        bar->RefreshGestureSlots();
}

}  // namespace SkillWindowSocial

// Resets the entries but not m_iSocialCount or m_iOwnedGestureCount. The caller sets those to zero
// as well, or the draw loops would run over blank entries.
void SkillDialog_cl::ClearSocialEntries() {
    for (SocialEntry& e : m_SocialEntries) e = SocialEntry{};
    for (SocialEntry& e : m_OwnedGestureEntries) e = SocialEntry{};
}

// One number covers two arrays: 0 to kSocialEntries - 1 are the listed gestures, and the rest are
// the owned ones. For example, n = kSocialEntries + 2 gives m_OwnedGestureEntries[2]. An n outside
// both ranges gives null.
const SkillDialog_cl::SocialEntry* SkillDialog_cl::GetSocialEntry(int n) const {
    if (n < 0 || n >= kSocialEntryTotal) return nullptr;
    return n < kSocialEntries ? &m_SocialEntries[n] : &m_OwnedGestureEntries[n - kSocialEntries];
}

// Returns 0 for an index out of range and for an entry whose index is negative, so callers need
// only one test for "no gesture here".
std::uint32_t SkillDialog_cl::GetSocialId(int n) const {
    const SocialEntry* entry = GetSocialEntry(n);
    return entry && entry->index >= 0 ? entry->gestureId : 0;
}

// Rebuilds the page from three sources in turn: table rows of the class, gestures of the active
// costume sets, and gestures the player owns. It also has a lasting effect: costume gestures are
// put into empty bar slots, and the changed bar is sent to the server.
void SkillDialog_cl::ApplySocialSkillDataList(int characterClass) {
    namespace G = SkillWindowSocial;
    m_iSocialCount = 0;
    m_iOwnedGestureCount = 0;
    ClearSocialEntries();
    for (const TB_GESTURE& row : CTableManager::GetTable<TB_GESTURE>()) {
        // Class rows are taken in table order and may use up all the cells, in which case no
        // costume gesture is listed further down.
        if (m_iSocialCount >= kSocialEntries) break;
        if (row.classNumber != characterClass || row.unlisted != 0) continue;
        // The first value is 1 for a class row and 2 for a gesture that comes from the player. The
        // second is the entry's place in the numbering GetSocialEntry uses, so it must be read
        // before the count goes up.
        m_SocialEntries[m_iSocialCount] = {1, m_iSocialCount, row.key};
        ++m_iSocialCount;
    }
    // Without a local player the page still shows the class rows; only the costume and owned parts
    // are left out.
    CMyPlayer* me = GetMyPlayer();
    bool placed = false;
    if (me) {
        CMySkillList& skills = CMySkillList::GetInstance();
        for (std::uint32_t id : me->GetActiveCostumeSetList()) {
            const TB_GESTURE* row = CTableManager::FindGesture(id);
            if (!row) continue;
            // A full page skips only the listing. The gesture can still go into a bar slot below.
            if (m_iSocialCount < kSocialEntries) {
                m_SocialEntries[m_iSocialCount] = {2, m_iSocialCount, id};
                ++m_iSocialCount;
            }
            // Keeps repeated calls from filling the bar with copies of the same costume gesture.
            if (G::InGestureSlot(id)) continue;
            const int free = G::FirstEmptyGestureSlot();
            // Goes on instead of leaving the loop, because later costume gestures still have to be
            // listed when the bar is full.
            if (free < 0) continue;
            skills.m_SocialSlots[free] = static_cast<std::int32_t>(id);
            placed = true;
        }
        for (std::uint32_t id : me->GetOwnedList(CMyPlayer::eOwned_Gesture)) {
            if (m_iOwnedGestureCount >= kOwnedGestureEntries) break;
            if (!CTableManager::FindGesture(id)) continue;
            // The stored index is offset by kSocialEntries: the first owned gesture gets
            // kSocialEntries itself, the second one more. That matches the index
            // _DrawSocialEntries gives the movie.
            m_OwnedGestureEntries[m_iOwnedGestureCount] = {2, kSocialEntries + m_iOwnedGestureCount, id};
            ++m_iOwnedGestureCount;
        }
    }
    // The bar is redrawn and sent once after the loop, however many gestures were placed. The flag
    // is set only inside the player branch, so me is not null here.
    if (placed) {
        G::RefreshBar(_Panel());
        (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(G::GestureSlots());
        me->PreloadGestureAnimations();
    }
    _DrawSocialEntries();
}

// Works in a fixed order: reset the clip, fill one cell per entry, then tell the movie that the
// data is complete. It reads only the entry arrays and counts, so those must be up to date first.
void SkillDialog_cl::_DrawSocialEntries() {
    namespace G = SkillWindowSocial;
    InvokeMovieValue(kSocialClip, "ResetSocial");
    auto draw = [this](const SocialEntry& entry, int index) {
        const TB_GESTURE* row = CTableManager::FindGesture(entry.gestureId);
        // A gesture without a table row leaves its cell blank; the entries after it keep their own
        // index.
        if (!row) return;
        // Both strings are held in locals because the call below receives bare pointers into them.
        const std::string icon = TextConvert::WideToUtf8(row->iconName);
        const std::wstring name = GetUITextW(row->nameTextId);
        InvokeMovieValue(kSocialClip, "SocialInit", {static_cast<double>(index), icon.c_str(), name.c_str(), L"", true});
    };
    for (int j = 0; j < m_iSocialCount; ++j) draw(m_SocialEntries[j], j);
    // Owned gestures start at kSocialEntries, not right after the last listed one. With 3 class
    // and costume entries, the cells from 3 up to kSocialEntries stay empty.
    for (int j = 0; j < m_iOwnedGestureCount; ++j) draw(m_OwnedGestureEntries[j], kSocialEntries + j);
    InvokeMovieValue(kSocialClip, "ApplySocialSkillDataList");
}

// Puts the gesture under the cursor into the first empty bar slot and returns true only if it was
// placed. Nothing happens while the player is flying or when the hover flag is not set.
bool SkillDialog_cl::_RClickSocialEntry(int n) {
    namespace G = SkillWindowSocial;
    const CMyPlayer* me = GetMyPlayer();
    if (!me || me->IsFlying() || !(m_dwState & eDialogState_SlotHover)) return false;
    // Only the listed entries can be placed this way. Indexes from kSocialEntries upward, the
    // owned gestures, are logged and refused.
    if (n < 0 || n >= kSocialEntries) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::OnRClickIcon>> social entry %d is not listed", n);
        return false;
    }
    const int free = G::FirstEmptyGestureSlot();
    if (free < 0) return false;
    const std::uint32_t id = GetSocialId(n);
    // An empty cell gives id 0. Writing that into the slot would change nothing but still cause a
    // redraw and a request.
    if (id == 0) return false;
    CMySkillList::GetInstance().m_SocialSlots[free] = static_cast<std::int32_t>(id);
    G::RefreshBar(_Panel());
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_GESTURE_SLOT_UPDATE(G::GestureSlots());
    return true;
}

void SkillDialog_cl::ExpandSocialSlot() {
    namespace G = SkillWindowSocial;
    // Rows are keyed by the step to buy, which is one above the steps already bought: after 2
    // expansions, row 3 is looked up.
    const TB_GESTURE_SLOT_EXTEND* row = CTableManager::GetTable<TB_GESTURE_SLOT_EXTEND>().Find(
        static_cast<std::uint8_t>(m_bySocialExpansions + 1));
    // At 0xFF the key above wraps from 256 to 0, so a row found then would not be the next step.
    // The second test stops that case.
    if (!row || m_bySocialExpansions == 0xFF) return;
    InGamePanel_cl* panel = _Panel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex) : nullptr;
    if (!inventory) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    const std::wstring name = GetItemScriptNameW(row->priceItemId);
    // A serial other than 0 means the bag holds the price item. Only this branch attaches an
    // answer callback; the other box just names the item and has an empty one, so closing it sends
    // nothing.
    if (inventory->GetSerialOfItem(row->priceItemId) != 0) {
        // The callback is static and receives only the button, so the step is kept in the window
        // until _AnswerSocialExpand reads it back.
        m_bySocialExpandStep = row->expandStep;
        box->ShowMessageBox(kExpandWithItemBox, kExpandWithItemBox, &SkillDialog_cl::_AnswerSocialExpand, name.c_str());
        return;
    }
    box->ShowMessageBox(kExpandWithoutItemBox, kExpandWithoutItemBox, MessageBoxCallback(), name.c_str());
}

// The answer finds the window again: it may be gone by then.
void SkillDialog_cl::_AnswerSocialExpand(int button) {
    // Button 0 is the confirming answer; any other value ends here with nothing sent.
    if (button != 0) return;
    SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>();
    if (!window) return;
    // Only an item drag is cancelled: a skill or social drag goes on.
    if (InGamePanel_cl* panel = window->_Panel(); panel && panel->IsDragging(false)) panel->ClearDragIcon(false);
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_ITEM_ADD_SLOT_GESTURE(window->m_bySocialExpandStep);
}

// The new number of open slots is stored but not yet shown. The movie first gets the call that
// opens the slot, and EndSocialSlotExpandMotion passes on the number afterwards.
void SkillDialog_cl::OnSocialSlotExpanded(std::uint8_t expansions, std::int32_t openSlots) {
    m_bySocialExpansions = expansions;
    m_iSocialOpenSlots = openSlots;
    InvokeMovieValue(kSocialClip, "SetSlotExpandOpen");
}

void SkillDialog_cl::EndSocialSlotExpandMotion() {
    InvokeMovieValue(kSocialClip, "SetSocialSlotOpenNum", {static_cast<double>(m_iSocialOpenSlots)});
}

// Writes every slot position, inserting or deleting an icon, so nothing of an earlier bar remains.
// A slot whose id has no table row is treated as empty.
void SkillDialog_cl::RefreshGestureSlotIcons() {
    namespace G = SkillWindowSocial;
    InGamePanel_cl* panel = _Panel();
    if (!panel) return;
    const CMySkillList& skills = CMySkillList::GetInstance();
    for (int i = 0; i < CMySkillList::kSocialSlots; ++i) {
        const std::int32_t id = skills.m_SocialSlots[i];
        const TB_GESTURE* row = id > 0 ? CTableManager::FindGesture(static_cast<std::uint32_t>(id)) : nullptr;
        // Slot icons are numbered from kFirstSocialIconIndex: slot 0 has that index and slot 2 has
        // two more.
        const double index = static_cast<double>(kFirstSocialIconIndex + i);
        if (row) panel->InvokeMovieValue("IconManager", "InsertIcon", {4.0, index, row->iconName.c_str(), 1.0});
        else panel->InvokeMovieValue("IconManager", "DeleteIcon", {4.0, index});
    }
}

// One icon object is created on first use, owned by the window and refilled on each call. A caller
// must finish with the pointer before asking for another entry, since the next call overwrites its
// contents. A valid but empty cell gives an icon with id 0.
VUserInterfaceSocial* SkillDialog_cl::GetSocialIcon(int n) {
    if (n < 0 || n >= kSocialEntryTotal) return nullptr;
    if (!m_pSocialIcon) m_pSocialIcon = std::make_unique<VUserInterfaceSocial>();
    m_pSocialIcon->Set(kWindowIndex, n, n + kFirstSocialIconIndex, GetSocialId(n));
    return m_pSocialIcon.get();
}

// ---- Emoticons and voice rings

namespace SkillWindowSocial {
// The clip's movie, for the object arrays; null without the local player,
// the panel's movie instance or the bound clip.
Scaleform::GFx::Movie* ListMovie(const SkillDialog_cl& window, InGamePanel_cl* panel, const char* clip) {
    // The player test matters to the callers: once they get a movie from here, they use
    // GetMyPlayer() without a check of their own.
    if (!GetMyPlayer() || !panel || !panel->GetMovieInstance()) return nullptr;
    VSmartPtr<VScaleformValue> value = window.GetMovieValue(clip);
    return value ? value->GetGFxValue().GetMovie() : nullptr;
}
}  // namespace SkillWindowSocial

// Sends every emoticon in the table, including those the player lacks; bHave tells the movie which
// ones are available.
void SkillDialog_cl::SetEmoticonList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kEmoticonClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const TB_EMOTICON& row : CTableManager::GetTable<TB_EMOTICON>()) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        const std::wstring icon = row.iconName + L".png";
        item.SetMember("sIconPath", icon.c_str());
        item.SetMember("nSort", static_cast<double>(row.sortValue));
        // A row marked free counts as owned for everyone, so the player's own record is asked only
        // for the others.
        item.SetMember("bHave", row.free == 1 || me->HasEmoticon(row.key));
        item.SetMember("nId", static_cast<double>(row.key));
        list.PushBack(item);
    }
    InvokeMovieValue(kEmoticonClip, "SetEmoticonList", {list});
}

void SkillDialog_cl::SetEmoticonSlotList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kEmoticonClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // Each slot adds an item, even an empty one, because the position in the array is the only
    // thing that tells the movie which slot it is.
    for (int i = 0; i < kEmoticonSlots; ++i) {
        const std::uint32_t id = me->GetEmoticonSlot(i);
        const TB_EMOTICON* row = CTableManager::FindEmoticon(id);
        // An id without a row gets an empty icon path, while the id itself is still sent
        // unchanged.
        const std::wstring icon = row ? row->iconName + L".png" : std::wstring();
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sIconPath", icon.c_str());
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    InvokeMovieValue(kEmoticonClip, "SetEmoticonSlotList", {list});
}

void SkillDialog_cl::SetVoiceRingList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kVoiceRingClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const TB_VOICERING& row : CTableManager::GetTable<TB_VOICERING>()) {
        // Unlike emoticons, voice rings belong to a class, so those of other classes are left out
        // entirely and not shown as missing.
        if (row.characterClass != me->GetClass()) continue;
        const std::wstring title = GetUITextW(row.titleTextId);
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sTitle", title.c_str());
        item.SetMember("nSort", static_cast<double>(row.sortOrder));
        item.SetMember("bHave", row.ownedByAll == 1 || me->HasVoiceRing(row.key));
        item.SetMember("nId", static_cast<double>(row.key));
        list.PushBack(item);
    }
    InvokeMovieValue(kVoiceRingClip, "SetVoiceRingList", {list});
}

void SkillDialog_cl::SetVoiceRingSlotList() {
    namespace G = SkillWindowSocial;
    Scaleform::GFx::Movie* movie = G::ListMovie(*this, _Panel(), kVoiceRingClip);
    if (!movie) return;
    // Dereferencing the player is valid here because ListMovie returns null without one.
    InvokeMovieValue(kVoiceRingClip, "SetVoiceRingSlotList", {MakeVoiceRingSlotList(*movie, *GetMyPlayer())});
}

// Uses only its arguments and no window state. The array is created by the movie passed in, so the
// result should be handed to that same movie.
Scaleform::GFx::Value SkillDialog_cl::MakeVoiceRingSlotList(Scaleform::GFx::Movie& movie, const CMyPlayer& me) {
    Scaleform::GFx::Value list;
    movie.CreateArray(&list);
    for (int i = 0; i < CMyPlayer::kVoiceRingSlots; ++i) {
        const std::uint32_t id = me.GetVoiceRingSlot(i);
        const TB_VOICERING* row = CTableManager::FindVoiceRing(id);
        const std::wstring title = row ? GetUITextW(row->titleTextId) : std::wstring();
        Scaleform::GFx::Value item;
        movie.CreateObject(&item);
        item.SetMember("sTitle", title.c_str());
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    return list;
}

void SkillDialog_cl::ShowEmoticonTooltip(std::uint32_t emoticonId) {
    namespace G = SkillWindowSocial;
    ToolTip_cl* tooltip = GetToolTip();
    const TB_EMOTICON* row = CTableManager::FindEmoticon(emoticonId);
    const TB_TOOLTIP_STRING* text = row ? CTableManager::FindTooltipString(row->tooltipStringId) : nullptr;
    // Both lookups are settled before anything changes, so the shown flag is set only when a
    // tooltip was really requested.
    if (!tooltip || !text) return;
    tooltip->ShowTextTooltipRecord(*text);
    m_dwState |= eDialogState_ToolTipShown;
}

// Sends a request and leaves the player's slots alone, so the page does not change through this
// call. Id 0 is let through; only negative values are refused.
void SkillDialog_cl::ChangeEmoticonSlot(std::int32_t id, std::int32_t slot) {
    // The checks must come before the unsigned casts below, which would turn -1 into 4294967295.
    if (slot < 0 || slot >= kEmoticonSlots || id < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeEmoticonSlot>> slot %d id %d ignored", slot, id);
        return;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(
        SkillWindowSocial::kEmoticonType, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(id));
}

// Same path as ChangeEmoticonSlot with the voice ring type and slot limit. Note the order: this
// method takes id then slot, while the request takes slot then id.
void SkillDialog_cl::ChangeVoiceRingSlot(std::int32_t id, std::int32_t slot) {
    if (slot < 0 || slot >= kVoiceRingSlots || id < 0) {
        CDebugLog::ShowLog(1, "SkillDialog_cl::ChangeVoiceRingSlot>> slot %d id %d ignored", slot, id);
        return;
    }
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SLOT_UPDATE_REQ(
        SkillWindowSocial::kVoiceRingType, static_cast<std::uint32_t>(slot), static_cast<std::uint32_t>(id));
}

// ---- Win motions

void SkillDialog_cl::SetWinMotionList() {
    Scaleform::GFx::Movie* movie = SkillWindowSocial::ListMovie(*this, _Panel(), kWinMotionClip);
    if (!movie) return;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // Walks the player's own motions, not the table, so a motion missing from that collection is
    // not listed at all. Entries with bHave false can still appear.
    for (const auto& [id, entry] : me->GetWinMotions()) {
        const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
        if (!row) continue;
        const TB_UI_STRING* name = CTableManager::FindUIString(row->nameTextId);
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        // A missing name text leaves the title empty but keeps the motion in the list, where it
        // can still be clicked and checked.
        item.SetMember("sMotionName", name ? name->text.c_str() : L"");
        item.SetMember("bHave", entry.owned);
        item.SetMember("bCheck", entry.selected);
        item.SetMember("nId", static_cast<double>(id));
        list.PushBack(item);
    }
    InvokeMovieValue(kWinMotionClip, "SetWinMotionList", {list});
}

void SkillDialog_cl::RefreshWinMotionPage() { SetWinMotionList(); }

// An unknown id or a motion without a preview movie returns early, and a preview that is already
// running is left as it is.
void SkillDialog_cl::PreviewWinMotion(std::uint32_t id) {
    const TB_WIN_POSE* row = CTableManager::FindWinPose(id);
    if (!row) return;
    const std::wstring movie = QmWinPosePreviewMovie(*row);
    if (movie.empty()) return;
    PlayWinMotionPreview(TextConvert::WideToUtf8(movie));
}

void SkillDialog_cl::PlayWinMotionPreview(const std::string& file) {
    InGamePanel_cl* panel = _Panel();
    VScaleformMovieInstance* movie = panel ? panel->GetMovieInstance() : nullptr;
    // Tested before the old widget is replaced, so a missing movie does not cost the running
    // preview.
    if (!movie) return;
    // A stopped widget takes no other video: the old one goes with its video.
    m_pPreview = std::make_unique<VUserInterfaceMovie>(movie);
    // A failed start is only logged. The new widget stays in m_pPreview until the next preview
    // replaces it.
    if (!m_pPreview->Play(kWinMotionBitmap, file.c_str(), 545, 410, 1, 0, 0))
        CDebugLog::ShowLog(1, "SkillDialog_cl::PlayWinMotionPreview>> %s did not start", file.c_str());
}

void SkillDialog_cl::AskClearWinMotions() {
    if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
        box->ShowMessageBox(kClearWinMotionsBox, kClearWinMotionsBox, &SkillDialog_cl::_AnswerClearWinMotions);
}

void SkillDialog_cl::_AnswerClearWinMotions(int button) {
    if (button != 0) return;
    // The selection belongs to the player and is cleared even if the window has closed meanwhile.
    // It has to come before the list is rebuilt, which reads the selected flags for bCheck.
    if (CMyPlayer* me = GetMyPlayer()) me->ClearWinMotionSelection();
    if (SkillDialog_cl* window = FindInGameDialog<SkillDialog_cl>()) window->SetWinMotionList();
}

// ---- The pages' movie events

ScaleformListenerResult_t* SkillDialog_cl::onClickExpandSocialSlot(VOnExternalInterfaceCall*) {
    ExpandSocialSlot();
    return nullptr;
}

// The movie raises this when its opening motion is over, and only then is the new slot count sent
// to it.
ScaleformListenerResult_t* SkillDialog_cl::onEndSocialSlotExpandMotion(VOnExternalInterfaceCall*) {
    EndSocialSlotExpandMotion();
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onOverSkillEmoticon(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Ids arrive from the movie as signed numbers. Zero and negative ones are dropped before the
    // cast to unsigned.
    if (id > 0) ShowEmoticonTooltip(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeEmoticonSlot(VOnExternalInterfaceCall* call) {
    // The arguments are id, then slot. They are passed on unchecked because ChangeEmoticonSlot
    // tests the range itself.
    ChangeEmoticonSlot(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onPlayVoiceRing(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // Playing goes straight to the player and involves no slot, so a voice ring can be heard
    // without being placed in one.
    if (CMyPlayer* me = GetMyPlayer(); me && id > 0) me->PlayVoiceRing(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onChangeVoiceRingSlot(VOnExternalInterfaceCall* call) {
    ChangeVoiceRingSlot(UIArgInt(call, 0), UIArgInt(call, 1));
    return nullptr;
}

// A click only plays the preview. Choosing the motion is a separate event, handled by
// onCheckWinMotion.
ScaleformListenerResult_t* SkillDialog_cl::onClickWinMotionList(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    if (id > 0) PreviewWinMotion(static_cast<std::uint32_t>(id));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onCheckWinMotion(VOnExternalInterfaceCall* call) {
    const int id = UIArgInt(call, 0);
    // The result is dropped and the list is not rebuilt here, so the movie gets no answer from
    // this handler about whether the selection was accepted.
    if (CMyPlayer* me = GetMyPlayer(); me && id > 0) (void)me->SelectWinMotion(static_cast<std::uint32_t>(id), UIArgBool(call, 1));
    return nullptr;
}

ScaleformListenerResult_t* SkillDialog_cl::onClickAllRandomWinMotion(VOnExternalInterfaceCall*) {
    // Only opens the question. The selection is cleared in _AnswerClearWinMotions, once the player
    // confirms.
    AskClearWinMotions();
    return nullptr;
}
