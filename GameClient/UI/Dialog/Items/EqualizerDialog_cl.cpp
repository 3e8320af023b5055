/*
 * Fills a window with two lists, one of voice and one of effect equalizers, and sends the chosen
 * pair to the server. The entries come from the equipment dialog into one vector that both lists
 * share; each list keeps the rows that have a part of its kind and marks the player's current one.
 * A ready flag, set by the toggle step and cleared on unload, decides whether opening refills the
 * lists. Selecting a row only shows its name and description; nothing is sent until confirm.
 */
#include "UI/Dialog/Items/EqualizerDialog_cl.h"

#include <algorithm>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CUISoundManager.h"
#include "Network/CPacketParser.h"
#include "Scene/WorldFlags.h"
#include "Network/CQMSocket.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/ScaleformValue.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/InGame/InGameWindows.h"

QM_REGISTER_INGAME_UI(EqualizerDialog_cl);

namespace EqualizerWindow {

// In the order the movie's SetText takes its seven arguments, so reordering the ids moves the
// texts.
constexpr std::uint32_t kTexts[7] = {20002, 1522, 1520, 1523, 1521, 20005, 20008};
constexpr std::uint32_t kDefaultText[2] = {1538, 1539};
// These values also go to the movie as the last argument of each list call, so they must match the
// kinds it uses.
constexpr int kVoiceList = 0, kEffectList = 1;
constexpr int kDistrictWorld = 0;
constexpr int kTownMapType = 6;

// A district, or an entered world whose map is of type 6.
bool PlaceAllows() {
    if (g_pWorldResourceHandler && g_pWorldResourceHandler->GetWorldType() == kDistrictWorld) return true;
    const CPacketParser& parser = CPacketParser::GetInstance();
    return parser.IsWorldEntered() && !IsInMazeNotType6();
}

// An id without a table row gets 0xFFFF, the largest key, so it sorts to the end instead of
// failing.
std::uint16_t SortOf(std::uint32_t id) {
    const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(id);
    return row ? row->sortKey : 0xFFFF;
}

}  // namespace EqualizerWindow

std::span<const UICallbackEntry> EqualizerDialog_cl::CallbackTable() {
    // Static, because the returned span only points at the table and must stay valid after the
    // call.
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadEqualizer", kValueName),
        UICallback<&EqualizerDialog_cl::OnSelectEqualizerVoiceList>("onSelectEqualizerVoiceList", "n"),
        UICallback<&EqualizerDialog_cl::OnSelectEqualizerEffectList>("onSelectEqualizerEffectList", "n"),
        UICallback<&EqualizerDialog_cl::OnClickEqualizerConfirm>("onClickEqualizerConfirm", "nn"),
    };
    return kTable;
}

void EqualizerDialog_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kValueName);
}

void EqualizerDialog_cl::OnLoadMovieValue(const char* name) {
    InGameWindow_cl::OnLoadMovieValue(name);
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    namespace E = EqualizerWindow;
    // Keeps the strings alive while the call below uses their raw pointers.
    std::wstring texts[7];
    for (int i = 0; i < 7; ++i) texts[i] = GetUITextW(E::kTexts[i]);
    InvokeMovieValue(kValueName, "SetText",
                     {texts[0].c_str(), texts[1].c_str(), texts[2].c_str(), texts[3].c_str(), texts[4].c_str(),
                      texts[5].c_str(), texts[6].c_str()});
}

void EqualizerDialog_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    m_bReady = false;
}

void EqualizerDialog_cl::ProcessToggleReservation() {
    InGameWindow_cl::ProcessToggleReservation();
    m_bReady = true;
    RefreshLists();
}

void EqualizerDialog_cl::Open(void* openData) {
    InGameWindow_cl::Open(openData);
    // Before the toggle step has run the lists are not filled here; ProcessToggleReservation fills
    // them itself.
    if (m_bReady) RefreshLists();
    CUISoundManager::PlayButtonSound("Window_Normal", 2);
}

void EqualizerDialog_cl::Close() {
    InGameWindow_cl::Close();
    CUISoundManager::PlayButtonSound("Window_Normal", 3);
}

void EqualizerDialog_cl::RefreshLists() {
    namespace E = EqualizerWindow;
    InGamePanel_cl* panel = GetInGamePanel();
    EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>();
    // Counts every request, including those that return just below without drawing.
    ++m_iRefreshes;
    if (!FindMovieValue(kValueName) || !panel || !panel->GetMovieInstance() || !GetMyPlayer() || !equipment) return;
    // Collected once for both lists; cleared first so that repeated refreshes don't pile up
    // duplicates.
    m_vecEntries.clear();
    equipment->CollectEqualizers(m_vecEntries);
    ShowEqualizerList(E::kVoiceList);
    ShowEqualizerList(E::kEffectList);
}

void EqualizerDialog_cl::ShowEqualizerList(int kind) {
    namespace E = EqualizerWindow;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const auto [voice, effect] = me->GetEqualizerIDs();
    const int current = kind == E::kVoiceList ? voice : effect;
    // Names the default row, and stays as the current name when no listed entry matches the
    // player's id.
    const std::wstring defaultText = GetUITextW(E::kDefaultText[kind == E::kVoiceList ? 0 : 1]);
    std::wstring currentName = defaultText;
    int selected = 0;
    Scaleform::GFx::Value list;
    CreatePanelMovieArray(list, true);
    VScaleformMovieInstance* movie = GetInGamePanel() ? GetInGamePanel()->GetMovieInstance() : nullptr;
    auto element = [&](const std::wstring& label, std::uint32_t id) {
        Scaleform::GFx::Value object;
        if (movie && movie->GetGFxMovieInstance()) movie->GetGFxMovieInstance()->CreateObject(&object);
        object.SetMember("label", label.c_str());
        object.SetMember("nId", static_cast<double>(id));
        return object;
    };
    // With no entries even the default row is left out: the movie gets an empty list, selection 0
    // and the default name.
    if (!m_vecEntries.empty()) {
        list.PushBack(element(defaultText, 0));
        // Sorts the shared vector in place. The sort is stable, so entries with equal keys keep
        // their collected order in both lists.
        std::stable_sort(m_vecEntries.begin(), m_vecEntries.end(),
                         [](const EqualizerEntry& a, const EqualizerEntry& b) { return E::SortOf(a.id) < E::SortOf(b.id); });
        // Position in the movie's list, where 0 is the default row. It advances only for rows
        // really added: if the first of three entries has voice "0", the second gets position 1 in
        // the voice list but can get 2 in the effect list.
        int next = 1;
        for (const EqualizerEntry& entry : m_vecEntries) {
            const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(entry.id);
            if (!row || (kind == E::kEffectList && row->effect == L"0") || (kind == E::kVoiceList && row->voice == L"0"))
                continue;
            // An entry without a name text is skipped too, and takes no position.
            const std::wstring name = GetUITextW(row->nameTextId);
            if (name.empty()) continue;
            if (static_cast<int>(entry.id) == current) {
                currentName = name;
                selected = next;
            }
            Scaleform::GFx::Value object = element(name, entry.id);
            object.SetMember("bBind", entry.owned != 0);
            list.PushBack(object);
            ++next;
        }
    }
    InvokeMovieValue(kValueName, "SetEqualizerList", {list, static_cast<double>(selected), static_cast<double>(kind)});
    InvokeMovieValue(kValueName, "SetCurrentEqualizerName", {currentName.c_str(), static_cast<double>(kind)});
    // Blanks the details of an earlier selection, which may no longer match the refilled list.
    InvokeMovieValue(kValueName, "SetSelectedEqualizerInfo", {L"", L"", static_cast<double>(kind)});
}

void EqualizerDialog_cl::_ShowSelection(int id, int kind) {
    namespace E = EqualizerWindow;
    std::wstring name, description;
    // The default row's id 0 and ids missing from the table leave both strings empty, which clears
    // the details shown.
    if (id > 0)
        if (const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(id))) {
            name = GetUITextW(row->nameTextId);
            description = GetUITextW(row->descriptionTextId);
        }
    InvokeMovieValue(kValueName, "SetSelectedEqualizerInfo", {name.c_str(), description.c_str(), static_cast<double>(kind)});
}

ScaleformListenerResult_t* EqualizerDialog_cl::OnSelectEqualizerVoiceList(VOnExternalInterfaceCall* call) {
    _ShowSelection(UIArgInt(call, 0), EqualizerWindow::kVoiceList);
    return nullptr;
}

ScaleformListenerResult_t* EqualizerDialog_cl::OnSelectEqualizerEffectList(VOnExternalInterfaceCall* call) {
    _ShowSelection(UIArgInt(call, 0), EqualizerWindow::kEffectList);
    return nullptr;
}

// Checks the place, the change and both ids, and returns silently when one fails. Nothing is
// changed locally here: the player's ids and the lists stay as they were after sending.
ScaleformListenerResult_t* EqualizerDialog_cl::OnClickEqualizerConfirm(VOnExternalInterfaceCall* call) {
    namespace E = EqualizerWindow;
    const CMyPlayer* me = GetMyPlayer();
    if (!me || !E::PlaceAllows()) return nullptr;
    EquipmentDialog_cl* equipment = InGameWindows::Dialog<EquipmentDialog_cl>();
    if (!equipment) return nullptr;
    const int voice = UIArgInt(call, 0);
    const int effect = UIArgInt(call, 1);
    // The pair must be built as voice, then effect, the order in which GetEqualizerIDs returns
    // them. An unchanged choice sends nothing.
    if (std::pair<int, int>{voice, effect} == me->GetEqualizerIDs()) return nullptr;
    // Id 0 means the default and needs no table row or availability, so voice 0 with effect 5
    // checks only 5. One failing id rejects the whole pair.
    for (int value : {voice, effect})
        if (value > 0 && (!CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(value)) ||
                          !equipment->IsEqualizerAvailable(static_cast<std::uint32_t>(value))))
            return nullptr;
    // The packet takes the effect first, the reverse of the movie's argument order; both have the
    // same type, so the compiler would not notice a swap.
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_EQUALIZER_UPDATE(static_cast<std::uint32_t>(effect),
                                                                                      static_cast<std::uint32_t>(voice));
    return nullptr;
}
