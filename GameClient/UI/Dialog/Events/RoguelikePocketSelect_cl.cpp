/*
 * Runs the roguelike window in three modes: choosing a reward pocket, showing the run's result,
 * and the upgrade shop. The mode has to be set before ShowUI(true), which fills the movie from the
 * roguelike manager's data and then resets the mode. If the movie is not loaded yet, ShowUI stores
 * the request and starts the load, and ProcessToggleReservation sets the texts and carries the
 * request out. The movie's callbacks turn clicks into packets, and hovering an item drives the
 * shared tooltip.
 */
#include "UI/Dialog/Events/RoguelikePocketSelect_cl.h"

#include <cstdio>
#include <string>

#include "Combat/SkillLookups.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CRoguelikeGameModeManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"
#include "UI/Dialog/Events/RoguelikeUpgradeTexts.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_INGAME_UI(RoguelikePocketSelect_cl);

namespace RoguelikePockets {

using Value = Scaleform::GFx::Value;

// The position in this array is the argument position in the movie's "SetText", so reordering the
// ids moves texts to other labels.
constexpr std::uint32_t kFixedTexts[] = {37201, 37202, 37211, 37221, 37222, 37212, 37223,
                                         37224, 37225, 37226, 37213, 37214, 37215, 37378};
constexpr std::uint32_t kShopTexts[] = {37370, 37371, 37372, 37373, 37374, 37375, 37376};
constexpr std::uint32_t kTitleText = 37203;
constexpr std::uint32_t kUsesText = 37377;
constexpr std::uint32_t kLevelText = 2122;

CRoguelikeGameModeManager& Manager() { return CRoguelikeGameModeManager::GetInstance(); }
CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }

// The three texts one pocket entry shows: icon, name and option.
struct EntryTexts {
    std::wstring icon, name, option;
};
// A missing row gives three empty texts. A skill row whose skill has no name keeps the icon but
// leaves name and option empty.
EntryTexts TextsOf(std::uint32_t upgradeId) {
    namespace C = RoguelikeUpgradeTexts;
    EntryTexts texts;
    const TB_MODE_BI_UPGRADE* row = CTableManager::FindModeBIUpgrade(upgradeId);
    if (!row) return texts;
    texts.icon = row->iconName + L".png";
    if ((row->characterClass != 0)) {
        const std::wstring name = GetSkillNameText(row->targetId);
        if (name.empty()) return texts;
        texts.name = C::ShortSkillName(name);
        // The option of a skill is the uses text, a blank and the skill's current maximum from the
        // manager, so a maximum of 5 ends the text in " 5".
        texts.option = GetUITextW(kUsesText) + L" " + std::to_wstring(Manager().GetSkillMaxUses(row->targetId));
    } else if (const TB_OPTION_STRING* option = C::OptionOf(*row)) {
        texts.name = GetUITextW(static_cast<std::uint32_t>(option->nameTextId));
        texts.option = C::ValueText(row->amount, option->valueFormat);
    }
    return texts;
}

std::wstring LevelText(int level) {
    const std::wstring number = std::to_wstring(level);
    return FormatUITextW(kLevelText, {number.c_str()});
}

// Null when the panel, its movie instance or the inner movie is absent. The list builders need
// this movie to create their arrays and objects, so they stop on null before sending anything.
Scaleform::GFx::Movie* PanelMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

}  // namespace RoguelikePockets

// The three upgrade events share one handler, because the shop id they pass already tells a
// level-up, added uses and a status upgrade apart.
std::span<const UICallbackEntry> RoguelikePocketSelect_cl::CallbackTable() {
    using D = RoguelikePocketSelect_cl;
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadRoguelike"),
        UICallback<&D::onSelectRoguelikeReward>("onSelectRoguelikeReward", "?"),
        UICallback<&D::onClickRoguelikeExit>("onClickRoguelikeExit", "*"),
        UICallback<&D::onOverRoguelikeItem>("onOverRoguelikeItem", "?"),
        UICallback<&D::onOutRoguelikeItem>("onOutRoguelikeItem", "*"),
        UICallback<&D::onClickRoguelikeUpgrade>("onClickRoguelikeSkillLevelup", "?"),
        UICallback<&D::onClickRoguelikeUpgrade>("onClickRoguelikeAddSkillCount", "?"),
        UICallback<&D::onClickRoguelikeUpgrade>("onClickRoguelikeStatusLevelup", "?"),
        UICallback<&D::onCloseRoguelikeUpgradeShop>("onCloseRoguelikeUpgradeShop", "*"),
    };
    return kTable;
}

void RoguelikePocketSelect_cl::OnUnload() {
    InGameWindow_cl::OnUnload();
    // Both flags change together after the base class's unload, so the window is not left marked
    // as loaded and unloaded at once.
    m_uFlags = (m_uFlags | UI_FLAG_UNLOADED) & ~static_cast<unsigned>(UI_FLAG_LOADED);
}

void RoguelikePocketSelect_cl::ProcessToggleReservation() {
    using V = RoguelikePockets::Value;
    std::wstring t[14];
    // The array size, this loop's bound and the argument list below all have to match the 14 ids;
    // the shop texts follow the same pattern with 7.
    for (int i = 0; i < 14; ++i) t[i] = GetUITextW(RoguelikePockets::kFixedTexts[i]);
    InvokeRoot("SetText", {V(t[0]), V(t[1]), V(t[2]), V(t[3]), V(t[4]), V(t[5]), V(t[6]), V(t[7]), V(t[8]), V(t[9]),
                           V(t[10]), V(t[11]), V(t[12]), V(t[13])});
    std::wstring s[7];
    for (int i = 0; i < 7; ++i) s[i] = GetUITextW(RoguelikePockets::kShopTexts[i]);
    InvokeRoot("SetUpgradeShopText", {V(s[0]), V(s[1]), V(s[2]), V(s[3]), V(s[4]), V(s[5]), V(s[6])});
    // Runs last, so the labels are in place before the window becomes visible.
    ShowUI(m_bReservedShow);
}

void RoguelikePocketSelect_cl::ShowUI(bool show) {
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    // Looked up once and kept; while it is null, each call tries again. It comes before the
    // loading check, so even a call that just starts the load can fetch it.
    if (!m_pToolTip) m_pToolTip = panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip);
    if (!IsLoaded()) {
        // The early return leaves m_nMode untouched, so the mode chosen by the caller is still
        // there when the reserved toggle runs.
        if (!(m_uFlags & UI_FLAG_TOGGLE_RESERVED)) {
            // The flag is kept as a value: the caller's argument does not
            // outlive the call.
            m_bReservedShow = show;
            ReserveToggle(2, kHudPosition, nullptr);
            panel->LoadDialogUI(kHudPosition);
        }
        return;
    }
    if (!GetRootValue()) return;
    InvokeRoot("SetVisible", {RoguelikePockets::Value(show)});
    m_bShow = show;
    SetVisible(show);
    if (show) {
        // Each mode builds its content anew from the manager at this moment. With kNone the window
        // is shown with whatever the movie already holds.
        switch (m_nMode) {
        case kPockets: SetSelectRewardList(); break;
        case kResult: SetResultInfo(); break;
        case kShop: RefreshUpgradeShop(); break;
        default: break;
        }
    } else if (m_pToolTip) {
        // Hiding the window under the cursor may bring no out event, so an open item tooltip is
        // removed here.
        m_pToolTip->RemoveTooltip(false);
    }
    panel->SetCursorModeLock(show);
    // The cursor mode is switched just when it differs from the wanted state: showing while UI
    // mode is already on leaves it alone, and so does hiding while it is off.
    if (show && !panel->IsUIMode())
        panel->SetCursorMode(true);
    else if (!show && panel->IsUIMode())
        panel->SetCursorMode(false);
    // Applies to showing and hiding alike; a player who is stepping away is left to finish that
    // move.
    if (CMyPlayer* me = GetMyPlayer(); me && !me->IsSteppingAway()) me->StopMoving();
    // A mode serves one completed call, hiding included, so a later show without a new mode does
    // not rebuild old content.
    m_nMode = kNone;
}

// Builds kPocketCount rows with kEntriesShown entries each, whatever the manager holds. A missing
// pocket or a short entry list yields empty texts instead of absent members, and entries beyond
// kEntriesShown are dropped.
void RoguelikePocketSelect_cl::SetSelectRewardList() {
    using V = RoguelikePockets::Value;
    Scaleform::GFx::Movie* movie = RoguelikePockets::PanelMovie();
    if (!movie) return;
    const std::wstring title = GetUITextW(RoguelikePockets::kTitleText);
    V rows;
    movie->CreateArray(&rows);
    for (int p = 0; p < kPocketCount; ++p) {
        V row;
        movie->CreateObject(&row);
        row.SetMember("sTitle", V(title));
        RoguelikePockets::EntryTexts texts[kEntriesShown];
        if (const RoguelikePocket* pocket = RoguelikePockets::Manager().GetPocket(p))
            for (std::size_t e = 0; e < pocket->entries.size() && e < kEntriesShown; ++e)
                texts[e] = RoguelikePockets::TextsOf(pocket->entries[e]);
        for (int e = 0; e < kEntriesShown; ++e) {
            // The entry number becomes part of the member name: entry 0 fills sIconPath0,
            // sItemName0 and sItemOption0.
            const std::string n = std::to_string(e);
            row.SetMember(("sIconPath" + n).c_str(), V(texts[e].icon));
            row.SetMember(("sItemName" + n).c_str(), V(texts[e].name));
            row.SetMember(("sItemOption" + n).c_str(), V(texts[e].option));
        }
        rows.SetElement(static_cast<unsigned>(p), row);
    }
    InvokeRoot("SetSelectRewardList", {rows});
}

// Sends the whole result in one call: the reward item, one row per sector, and one shared list for
// skill and status upgrades.
void RoguelikePocketSelect_cl::SetResultInfo() {
    using V = RoguelikePockets::Value;
    Scaleform::GFx::Movie* movie = RoguelikePockets::PanelMovie();
    if (!movie) return;
    CRoguelikeGameModeManager& manager = RoguelikePockets::Manager();
    std::wstring icon;
    if (manager.GetRewardItemId() != 0) {
        // The icon is found through the item's script row; if either row is missing the path stays
        // empty, while the item id and count are still sent.
        const TB_ITEM* item = CTableManager::FindItem(manager.GetRewardItemId());
        const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
        if (script) icon = script->iconName + L".png";
    }
    V sectors;
    movie->CreateArray(&sectors);
    unsigned n = 0;
    for (const RoguelikeSectorResult& sector : manager.SectorResults()) {
        V row;
        movie->CreateObject(&row);
        const TB_MAZE_INFO* maze = CTableManager::FindMazeInfo(sector.mazeId);
        row.SetMember("nClearSectorNum", V(static_cast<double>(static_cast<std::int32_t>(sector.clearedSector))));
        row.SetMember("bClearBoss", V(sector.bossCleared));
        // Milliseconds become whole seconds with the rest cut off: 61999 gives 61.
        row.SetMember("nTime", V(static_cast<double>(static_cast<std::int64_t>(sector.timeMs * 0.001))));
        // A sector whose maze row is missing keeps its place in the list, with an empty image
        // path.
        row.SetMember("sImagePath", V(maze ? maze->listString : std::wstring()));
        sectors.SetElement(n++, row);
    }
    V upgrades;
    movie->CreateArray(&upgrades);
    // The index restarts for the second array and advances just for rows that are added, so
    // skipped upgrades leave no gaps.
    n = 0;
    for (int i = 0; i < CRoguelikeGameModeManager::kSkillSlots; ++i) {
        const RoguelikeSkillUpgrade* skill = manager.GetSkillUpgrade(i);
        if (!skill || skill->IsUntouched()) continue;
        V row;
        movie->CreateObject(&row);
        row.SetMember("sIconPath", V(skill->iconPath));
        row.SetMember("sLevel", V(RoguelikePockets::LevelText(skill->level)));
        // nType tells the two kinds apart in the shared list: 1 for a skill, 0 for a status
        // upgrade, which has no uses and sends 0 as nMaxBullet.
        row.SetMember("nType", V(1.0));
        row.SetMember("nMaxBullet", V(static_cast<double>(skill->maxUses)));
        upgrades.SetElement(n++, row);
    }
    // Status rows continue at the index where the skills ended; restarting it would overwrite the
    // skill rows.
    for (const auto& [shopId, status] : manager.StatusUpgrades()) {
        if (status.level == 0) continue;
        V row;
        movie->CreateObject(&row);
        row.SetMember("sIconPath", V(status.iconPath));
        row.SetMember("sLevel", V(RoguelikePockets::LevelText(status.level)));
        row.SetMember("nType", V(0.0));
        row.SetMember("nMaxBullet", V(0.0));
        upgrades.SetElement(n++, row);
    }
    InvokeRoot("SetResultInfo", {V(icon), V(static_cast<double>(manager.GetRewardCount())),
                                 V(static_cast<double>(manager.GetRewardItemId())), sectors, upgrades});
}

// Fills the slots and the coin count first and calls "ShowUpgradeShop" last, so the shop opens
// with its data in place.
void RoguelikePocketSelect_cl::RefreshUpgradeShop() {
    CRoguelikeGameModeManager& manager = RoguelikePockets::Manager();
    for (int i = 0; i < CRoguelikeGameModeManager::kSkillSlots; ++i) SetSkillUpgradeSlot(i, manager.GetSkillUpgrade(i));
    for (int i = 0; i < CRoguelikeGameModeManager::kStatusSlots; ++i)
        SetStatusUpgradeSlot(i, manager.GetStatusUpgradeSlot(i));
    SetRoguelikeCoin(manager.GetCoin());
    InvokeRoot("ShowUpgradeShop");
}

// A null record or a slot out of range sends nothing, so the movie's slot keeps its content.
// RefreshUpgradeShop relies on this and passes the manager's pointers unchecked.
void RoguelikePocketSelect_cl::SetSkillUpgradeSlot(int slot, const RoguelikeSkillUpgrade* r) {
    using V = RoguelikePockets::Value;
    if (slot < 0 || slot >= CRoguelikeGameModeManager::kSkillSlots || !r) return;
    // Each of the two purchases has its own price and shop id here, and the click handler expects
    // such an id back.
    InvokeRoot("SetSkillUpgradeSlot",
               {V(static_cast<double>(slot)), V(r->iconPath), V(static_cast<double>(r->level)),
                V(static_cast<double>(r->maxUses)), V(static_cast<double>(r->usesPerPurchase)),
                V(static_cast<double>(r->levelUpPrice)), V(static_cast<double>(r->addUsesPrice)),
                V(static_cast<double>(r->levelUpShopId)), V(static_cast<double>(r->addUsesShopId)),
                V(static_cast<double>(r->maxLevel))});
}

// Name and value arrive as finished texts in the record; just the numbers are converted, because
// the movie takes them as doubles.
void RoguelikePocketSelect_cl::SetStatusUpgradeSlot(int slot, const RoguelikeStatusUpgrade* r) {
    using V = RoguelikePockets::Value;
    if (slot < 0 || slot >= CRoguelikeGameModeManager::kStatusSlots || !r) return;
    InvokeRoot("SetStatusUpgradeSlot", {V(static_cast<double>(slot)), V(r->iconPath), V(static_cast<double>(r->level)),
                                        V(r->name), V(r->valueText), V(static_cast<double>(r->price)),
                                        V(static_cast<double>(r->shopId))});
}

void RoguelikePocketSelect_cl::SetRoguelikeCoin(int coins) {
    InvokeRoot("SetRoguelikeCoin", {RoguelikePockets::Value(static_cast<double>(coins))});
}

// ---- Callbacks --------------------------------------------------------------------------

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onSelectRoguelikeReward(VOnExternalInterfaceCall* call) {
    // The movie passes the pocket's position, while the packet needs the pocket's own id. A
    // position without a pocket sends nothing, and the window stays open after the choice.
    if (const RoguelikePocket* pocket = RoguelikePockets::Manager().GetPocket(UIArgInt(call, 0)))
        RoguelikePockets::Socket().send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SELECT_POCKET(pocket->pocketId);
    return nullptr;
}

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onClickRoguelikeExit(VOnExternalInterfaceCall*) {
    // The log belongs to another window, which may be absent; the exit request is sent either way.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* log = panel->GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex))
            log->ClearLog();
    RoguelikePockets::Socket().send_eSUB_CMD_EXIT_MAZE_REQ(0, 0, 0, 1);
    ShowUI(false);
    return nullptr;
}

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onOverRoguelikeItem(VOnExternalInterfaceCall* call) {
    if (!m_pToolTip) return nullptr;
    if (const TB_ITEM* item = CTableManager::FindItem(static_cast<std::uint32_t>(UIArgInt(call, 0)))) {
        // The tooltip is given a local copy instead of the table's own row.
        const TB_ITEM copy = *item;
        m_pToolTip->ShowItemTooltipByData(copy);
    }
    return nullptr;
}

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onOutRoguelikeItem(VOnExternalInterfaceCall*) {
    if (m_pToolTip) m_pToolTip->RemoveTooltip(false);
    return nullptr;
}

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onClickRoguelikeUpgrade(VOnExternalInterfaceCall* call) {
    const int shopId = UIArgInt(call, 0);
    // Just ids above 0 are sent, which keeps -1 out of this path: the close handler uses that
    // value in the same packet. Coins and levels are not changed here.
    if (shopId > 0) RoguelikePockets::Socket().send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY(static_cast<std::uint32_t>(shopId));
    return nullptr;
}

ScaleformListenerResult_t* RoguelikePocketSelect_cl::onCloseRoguelikeUpgradeShop(VOnExternalInterfaceCall*) {
    // Closing uses the buy packet with -1, sent as 4294967295, in place of a shop id, and then
    // hides the window without waiting for an answer.
    RoguelikePockets::Socket().send_eSUB_CMD_MODE_MAZE_ROGUELIKE_SHOP_BUY(static_cast<std::uint32_t>(-1));
    ShowUI(false);
    return nullptr;
}
