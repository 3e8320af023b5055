/*
 * Turns enhancement results into calls on a Scaleform movie. Each public show packs its arguments
 * into a Request and offers it to _Wait, which either lets the caller draw at once or keeps the
 * request in m_Waiting and reserves the load. ProcessToggleReservation later empties that queue,
 * and _Show picks the drawing method by reservedKind, so a direct and a delayed show end in the
 * same _ShowItem, _ShowCard or _ShowList. Card and list shows carry only ids and resolve their
 * table rows when they are drawn.
 */
#include "UI/Dialog/Hud/UpgradeResultUI_cl.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CUISoundManager.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_AKASHIC_DISASSEMBLE.h"
#include "Table/Rows/TB_AKASHIC_RECORDS.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Dialog/Craft/UpgradeDialogText.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(UpgradeResultUI_cl);

namespace UpgradeResultDisplay {

constexpr int kSoundMode = 4;
constexpr std::uint32_t kListTitle = 101011;
constexpr std::uint32_t kGuideText = 806;

// UI string ids, not texts: _ShowCard looks the id up and formats the card's name into the text it
// finds.
std::uint32_t TitleOf(int kind) {
    switch (kind) {
        case 0: return 6033;
        case 1: return 65043;
        case 2: return 6034;
        case 3:
        case 4: return 6048;
        default: return 0;
    }
}
// Null means the kind has no sound; _ShowCard tests for it before playing.
const char* SoundOf(int kind) {
    switch (kind) {
        case 0:
        case 3: return "Upgrade_Success";
        case 1:
        case 2: return "Akashic_Break";
        case 4: return "Akashic_Records_Use";
        default: return nullptr;
    }
}

// A card row of a type 1 to 7, or null.
const TB_AKASHIC_RECORDS* Card(std::uint32_t cardId) {
    const TB_AKASHIC_RECORDS* row = CTableManager::FindAkashicRecords(cardId);
    // A missing row becomes type 0, so the range test below rejects unknown ids and unwanted types
    // alike.
    const int type = row ? row->kind : 0;
    return type >= 1 && type <= 7 ? row : nullptr;
}

// _ShowCard sends each progress value twice, once as a number and once as this text.
std::wstring OneDecimal(float value) { return CGeneral::GetInstance().FormatFixedPoint(value, 1, true, false); }

}  // namespace UpgradeResultDisplay

std::span<const UICallbackEntry> UpgradeResultUI_cl::CallbackTable() {
    // Static storage keeps the table alive after the return; the span only points into it.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadUpgradeResult"),
        UICallback<&UpgradeResultUI_cl::BlockTypePlayFailEffet>("BlockTypePlayFailEffet", ""),
    };
    return kTable;
}

void UpgradeResultUI_cl::Destroy() {
    // Dropped before the window goes, so a later load cannot replay shows from before the
    // teardown.
    m_Waiting.clear();
    InGameWindow_cl::Destroy();
}

ScaleformListenerResult_t* UpgradeResultUI_cl::BlockTypePlayFailEffet(VOnExternalInterfaceCall*) {
    CUISoundManager::PlayActSound("Upgrade_Failed", UpgradeResultDisplay::kSoundMode);
    return nullptr;
}

// ---- Show now or once the movie is there ------------------------------------------

bool UpgradeResultUI_cl::_Wait(Request request) {
    // A loaded movie is not enough: while older shows still wait, a new one has to queue behind
    // them or it would be drawn out of order.
    if (IsLoaded() && m_Waiting.empty()) return false;
    // The first shows are the ones drawn once the movie is there; a later one
    // past the bound is dropped (logged) rather than kept without end.
    if (m_Waiting.size() >= kMaxWaiting) {
        CDebugLog::ShowLog(1, "UpgradeResultUI_cl>> %zu shows already wait for the movie; kind %d dropped",
                           m_Waiting.size(), request.reservedKind);
        // True even though the request was dropped, because false would make the caller draw it
        // right away.
        return true;
    }
    m_Waiting.push_back(std::move(request));
    // One reservation serves the whole queue: shows that arrive while it is pending only join
    // m_Waiting and do not ask for the load again.
    if (!(m_uFlags & UI_FLAG_TOGGLE_RESERVED)) {
        ReserveToggle(2, kHudPosition, nullptr);
        if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
    }
    return true;
}

void UpgradeResultUI_cl::ProcessToggleReservation() {
    // Every show that came during the load, in the order it came.
    std::vector<Request> waiting;
    // The swap leaves m_Waiting empty before anything is drawn. The replay calls _Show and not
    // _Wait, so a request cannot end up back in the queue.
    waiting.swap(m_Waiting);
    for (const Request& r : waiting) _Show(r);
}

void UpgradeResultUI_cl::_Show(const Request& request) {
    switch (request.reservedKind) {
        case 1: _ShowItem(request); break;
        case 2: _ShowCard(request); break;
        case 3: _ShowList(request); break;
        default: break;
    }
}

void UpgradeResultUI_cl::ShowItemResult(int kind, const TB_ITEM_SCRIPT* script, std::uint64_t serial,
                                        std::uint8_t level, std::uint8_t grade, std::uint32_t tagId) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!script || !panel || !panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex)) return;
    Request r;
    // Only the pointer to the script row is kept, so the row has to stay valid for as long as the
    // request may wait.
    r.reservedKind = 1, r.kind = kind, r.script = script, r.serial = serial, r.level = level, r.grade = grade,
    r.tagId = tagId;
    if (!_Wait(r)) _ShowItem(r);
}

void UpgradeResultUI_cl::ShowResult(int kind, std::uint32_t cardId, float first, float second) {
    Request r;
    r.reservedKind = 2, r.kind = kind, r.cardId = cardId, r.first = first, r.second = second;
    if (!_Wait(r)) _ShowCard(r);
}

void UpgradeResultUI_cl::ShowMultiLiberation(int kind, const std::vector<STThreeU32>& records) {
    Request r;
    // The records are copied into the request, so the caller's vector may change or go away while
    // the movie loads.
    r.reservedKind = 3, r.kind = kind, r.records = records;
    if (!_Wait(r)) _ShowList(r);
}

// ---- What each shows --------------------------------------------------------------

void UpgradeResultUI_cl::_ShowItem(const Request& r) {
    if (!r.script) return;
    const std::wstring tag = GetItemTitleTextW(r.tagId);
    const std::wstring& name = r.script->markedText;
    wchar_t buffer[1100];
    std::wstring text;
    if (r.level > 0) {
        // A name "Sword" at level 3 gives "Sword +3", and with the tag "Old" it gives "Old Sword
        // +3". At level 0 the suffix is left out.
        const int n = tag.empty() ? std::swprintf(buffer, 1100, L"%ls +%d", name.c_str(), r.level)
                                  : std::swprintf(buffer, 1100, L"%ls %ls +%d", tag.c_str(), name.c_str(), r.level);
        // swprintf returns a negative number when the text does not fit the buffer; text then
        // stays empty.
        if (n > 0) text.assign(buffer, static_cast<std::size_t>(n));
    } else {
        text = tag.empty() ? name : tag + L" " + name;
    }
    // Held in a local because the call below receives only its character pointer.
    const std::string icon = UpgradeText::Icon(*r.script);
    InvokeRoot("OpenUpgradeResult", {r.kind, text, icon.c_str(), static_cast<double>(r.grade)});
}

void UpgradeResultUI_cl::_ShowCard(const Request& r) {
    namespace D = UpgradeResultDisplay;
    const TB_AKASHIC_RECORDS* card = D::Card(r.cardId);
    if (!card) return;
    std::wstring icon, gradePath, itemName;
    int itemGrade = 0;
    // Only a dismantled card names an item it gave. For the other kinds, or when a row of the
    // chain is missing, the icon, frame and name stay empty and the grade 0, and the movie is
    // still opened.
    if (r.kind == 2)
        if (const TB_AKASHIC_DISASSEMBLE* part = CTableManager::FindAkashicDisassemble(r.cardId)) {
            const TB_ITEM* item = UpgradeText::Item(part->itemId);
            if (const TB_ITEM_SCRIPT* script = UpgradeText::Script(item)) {
                icon = UpgradeText::IconW(*script);
                gradePath = UpgradeText::GradeFrame(*item);
                itemName = script->markedText;
                itemGrade = item->grade;
            }
        }
    const TB_UI_STRING* title = CTableManager::FindUIString(D::TitleOf(r.kind));
    const TB_UI_STRING* cardName = CTableManager::FindUIString(card->nameTextId);
    // Both strings are required, since the title is built around the card's name.
    if (!title || !cardName) return;
    const std::wstring titleText = FormatTextW(title->text, {cardName->text.c_str()});
    const std::wstring image = GetAkashicCardImageNameW(*card) + L".png";
    const int group = GetAkashicCardTypeGroup(card);
    // A card without a type group is not shown, and as this returns before the call it plays no
    // sound either.
    if (group < 0) return;
    // The movie receives these by position, so the order here and the order it reads them in must
    // change together.
    InvokeRoot("OpenAkashicMakeResult",
               {r.kind, titleText, image, cardName->text, card->specialFlag == 1,
                static_cast<double>(card->rank), static_cast<double>(card->rarity),
                card->hidden == 1, group, GetUITextW(D::kGuideText), static_cast<double>(r.first),
                static_cast<double>(r.second), UIManager::GetAkashicEffectNameW(card),
                UIManager::GetAkashicEffectDescriptionW(card), icon, gradePath, itemGrade, itemName,
                D::OneDecimal(r.first), D::OneDecimal(r.second)});
    if (const char* sound = D::SoundOf(r.kind)) CUISoundManager::PlayActSound(sound, D::kSoundMode);
}

void UpgradeResultUI_cl::_ShowList(const Request& r) {
    namespace D = UpgradeResultDisplay;
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    // The movie itself is needed here, not just the root value, because it creates the array and
    // the objects that are passed.
    if (!movie || !GetRootValue()) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // Each record stands alone: one whose card, dismantle row, item or script is not found is
    // skipped, so three records with one unknown card give a list of two.
    for (const STThreeU32& record : r.records) {
        const TB_AKASHIC_RECORDS* card = D::Card(record.values[0]);
        const TB_AKASHIC_DISASSEMBLE* part = card ? CTableManager::FindAkashicDisassemble(record.values[0]) : nullptr;
        const TB_ITEM* item = part ? UpgradeText::Item(part->itemId) : nullptr;
        const TB_ITEM_SCRIPT* script = UpgradeText::Script(item);
        if (!script) continue;
        Scaleform::GFx::Value object;
        movie->CreateObject(&object);
        object.SetMember("sItemName", script->markedText.c_str());
        object.SetMember("sIconPath", UpgradeText::IconW(*script).c_str());
        object.SetMember("sGradePath", UpgradeText::GradeFrame(*item).c_str());
        object.SetMember("nRank", static_cast<int>(item->grade));
        list.PushBack(object);
    }
    // Opens the list with whatever was collected, even an empty one; the request's kind is not
    // passed on.
    InvokeRoot("OpenAkashicMultiLiberation", {GetUITextW(D::kListTitle), list});
}
