/*
 * Extends the guild window with its skill and emblem pages and with refreshes on demand. Open
 * sends the texts and the first contents; later, raised refresh bits make Update run the matching
 * routines while the window is open. These read CLeagueManager and the static tables, build GFx
 * arrays in the owner panel's movie and hand them to lists of the window or of the master popup.
 * Learning, resetting and changing the emblem check the same data, ask through the message box and
 * then send a request. The emblem lists, select callbacks and emblem button share the selected
 * symbol and background.
 */
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ItemRecords.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_COMMON.h"
#include "Table/Rows/TB_LEAGUESKILL_SCRIPT.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "Table/Rows/TB_LEAGUE_SKILL.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/ToolTip_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"

QM_REGISTER_INGAME_UI(LeagueInfoDialogEx_cl);

namespace LeagueSkillEmblemPages {

using GValue = Scaleform::GFx::Value;
using Skill = CLeagueManager::LeagueSkillRecord;

constexpr const char* kDataProviderClass = "scaleform.clik.data.DataProvider";
// This path and the next start at the window's root value; the box1 and box2 paths start at the
// master popup.
constexpr const char* kHistoryList = "list2.StileList";
constexpr const char* kWindowSkillList = "LeagueSkill.SkillList";
constexpr const char* kBasicList = "box1.BasicList";
constexpr const char* kNormalList = "box1.NormalList";
constexpr const char* kSymbolList = "box2.SymbolList";
constexpr const char* kBackgroundList = "box2.BackgroundList";
constexpr const char* kEmblemButton = "box2.btn";
constexpr const char* kSymbolView = "box2.Symbol";
constexpr const char* kBackgroundView = "box2.Background";
constexpr std::uint32_t kLevelUpLine = 28123;
constexpr std::uint32_t kPointsLine = 28229;
// A text with two places, used for a skill's level and top level and also for the skill points
// left and in total.
constexpr std::uint32_t kLevelText = 28221;
constexpr std::uint32_t kCostText = 28244;
constexpr std::uint32_t kExpTooltipText = 28222;
constexpr std::uint32_t kEmblemCountText = 28724;
// Both id lists go to the movie as positional arguments, so their order has to match what the
// movie's functions expect.
constexpr std::uint32_t kSkillTexts[] = {28240, 28241, 28259, 28741};
constexpr std::uint32_t kEmblemTexts[] = {28234, 28232, 28233, 1, 28725};
constexpr int kLeagueChatType = 4;
constexpr int kLeagueChatChannel = 2;
constexpr int kInventoryWindow = 0;

CQMSocket& Socket() { return CPacketParser::GetInstance().GetSocket(); }
MessageBoxDialog_cl* Box() { return UIManager::GetInstance().GetMessageBox(); }
void ShowBox(int id) {
    if (MessageBoxDialog_cl* box = Box()) box->ShowMessageBox(id, id, nullptr);
}

// A member by a dotted path ("box2.SymbolList"), one member at a time.
VSmartPtr<VScaleformValue> MemberAt(const VSmartPtr<VScaleformValue>& from, const char* path) {
    VSmartPtr<VScaleformValue> value = from;
    std::string part;
    // The loop runs on into the terminator so that the last part is looked up too. For
    // "box2.SymbolList" the dot asks for box2, and the terminator asks that value for SymbolList.
    for (const char* c = path;; ++c) {
        if (*c == '.' || *c == '\0') {
            // A missing member on the way ends the walk here, before it is used for the next
            // lookup; a missing last member comes back as null from the return below.
            if (!value) return nullptr;
            value = value->GetMemberValue(part.c_str());
            part.clear();
            if (*c == '\0') break;
        } else {
            part.push_back(*c);
        }
    }
    return value;
}

// The first tb_League_Info row of a level, or null.
const TB_LEAGUE_INFO* LevelRow(int level) {
    for (const TB_LEAGUE_INFO& row : CTableManager::GetTable<TB_LEAGUE_INFO>())
        if (static_cast<int>(row.level) == level) return &row;
    return nullptr;
}

// The movie the window's arrays and objects are made in: the owner panel's.
Scaleform::GFx::Movie* PanelMovie() {
    // Null while the panel or its movie does not exist; callers then leave their lists untouched.
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

// The array as the list's data: a new data provider, "rowCount" lowered to
// the entries when asked, "validateNow".
void SetListData(Scaleform::GFx::Movie& movie, VScaleformValue& list, GValue& array, unsigned count,
                 bool lowerRowCount, const char* failLine) {
    GValue provider;
    movie.CreateObject(&provider, kDataProviderClass, &array, 1);
    // A failure is only logged; the row count and validateNow below still follow.
    if (!provider.IsObject() || !list.SetMember("dataProvider", provider)) CDebugLog::ShowLog(2, "%s", failLine);
    if (lowerRowCount) {
        const VScaleformValueConst rows = list.GetMember("rowCount");
        // The count is lowered but never raised: 8 rows with 3 entries become 3, and 3 rows with 8
        // entries stay 3.
        if (rows.GetGFxValue().IsNumeric() && rows.GetGFxValue().GetNumber() > static_cast<double>(count))
            list.SetMember("rowCount", GValue(static_cast<int>(count)));
    }
    list.Invoke("validateNow");
}

// A skill's icon: its script's icon name and ".png"; empty without the row
// or its script.
std::wstring SkillIcon(const Skill& skill) {
    // The script is looked up by the low 16 bits of scriptId, so 65537 would find script 1.
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(skill.rowId);
    const TB_LEAGUESKILL_SCRIPT* script =
        row ? CTableManager::FindLeagueSkillScript(static_cast<std::uint16_t>(row->scriptId & 0xFFFF)) : nullptr;
    return script ? script->iconName + L".png" : std::wstring();
}

std::wstring Decimal(std::int64_t value) { return std::to_wstring(value); }

// An unsigned 32-bit id from a movie number (0 for anything else).
std::uint32_t ArgId(const VOnExternalInterfaceCall* call, int index) {
    if (!call || index >= call->m_iArgCount || !call->m_pArgs[index].IsNumeric()) return 0;
    const double v = call->m_pArgs[index].GetNumber();
    // The range is tested before the cast, since converting a double outside the target's range is
    // undefined. NaN fails the comparisons and gives 0, and 12.9 gives 12.
    return v >= 0.0 && v <= 4294967295.0 ? static_cast<std::uint32_t>(v) : 0;
}

// "SetName"(league name, the level's experience percentage).
void ShowNameAndPercent(VScaleformValue& rootValue, const STLeagueInfo& league) {
    // The percentage depends on level and experience alike, so RefreshLeagueExp and
    // RefreshLeagueLevel both end with this call.
    const auto percent = LeagueInfoDialog_cl::GetLevelExpPercent(league.leagueLevel,
                                                                 static_cast<std::int64_t>(league.experience));
    rootValue.Invoke("SetName", {league.leagueName, static_cast<double>(percent)});
}

std::uint32_t OwnId() {
    const CMyPlayer* me = GetMyPlayer();
    return me ? LocalPlayer::GetID() : 0;
}

}  // namespace LeagueSkillEmblemPages

std::span<const UICallbackEntry> LeagueInfoDialogEx_cl::CallbackTable() {
    using D = LeagueInfoDialogEx_cl;
    // Built on the first call and kept from then on, because the returned span points into the
    // vector. Nothing may change the vector afterwards.
    static const std::vector<UICallbackEntry> kTable = [] {
        // begin and end come from two separate calls, so the base table must return the same
        // storage both times.
        std::vector<UICallbackEntry> rows(LeagueInfoDialog_cl::CallbackTable().begin(),
                                          LeagueInfoDialog_cl::CallbackTable().end());
        static constexpr UICallbackEntry kOwn[] = {
            UICallback<&D::onClickAddLeagueSkill>("onClickAddLeagueSkill", "n*"),
            UICallback<&D::onClickLeagueMasterEmblemBtn>("onClickLeagueMasterEmblemBtn", "*"),
            UICallback<&D::onSelectEmblemSymbol>("onSelectEmblemSymbol", "n*"),
            UICallback<&D::onSelectEmblemBackground>("onSelectEmblemBackground", "n*"),
            UICallback<&D::onOverLeagueSkill>("onOverLeagueSkill", "?n*"),
            UICallback<&D::onOutLeagueSkill>("onOutLeagueSkill", "*"),
            UICallback<&D::onClickResetLeagueSkill>("onClickResetLeagueSkill", "*"),
        };
        // The base entries stay in the table and the window's own follow, so the movie's calls for
        // the inherited pages still find their handlers.
        rows.insert(rows.end(), std::begin(kOwn), std::end(kOwn));
        return rows;
    }();
    return kTable;
}

// ---- Lifecycle ------------------------------------------------------------------------

void LeagueInfoDialogEx_cl::Open(void* openData) {
    LeagueInfoDialog_cl::Open(openData);
    // The tooltip window is taken from the panel at each Open; onOverLeagueSkill does nothing
    // while it is null.
    if (InGamePanel_cl* panel = GetInGamePanel()) SetToolTip(panel->GetDialogAs<ToolTip_cl>(InGameWindowIndex::kToolTip));
    SetLeagueMasterPopupSkillText();
    SetLeagueMasterPopupEmblemText();
    InitLeagueSkillInfo();
    SetLeagueEmblem();
    SetLeagueEmblemChangeValue();
}

void LeagueInfoDialogEx_cl::Update(float seconds) {
    LeagueInfoDialog_cl::Update(seconds);
    if (!IsOpen() || GetRefreshBits() == 0) return;
    // Works on a copy of the bits, because the routines clear their own while this runs. A bit
    // raised during the pass is not in the copy and is left to a later Update.
    const std::uint32_t bits = GetRefreshBits();
    if (bits & kRefreshExp) RefreshLeagueExp();
    if (bits & kRefreshInfo) RefreshInfoPageIfShown();
    // The skill points have no bit of their own. They are redrawn with the level, which can grant
    // points, and with the skills, which cost them.
    if (bits & kRefreshLevel) {
        RefreshLeagueLevel();
        RefreshSkillPoints();
    }
    if (bits & kRefreshEmblem) SetLeagueEmblem();
    if (bits & kRefreshSkills) {
        // Cleared here because InitMasterPopupSkillInfo clears no bit; InitLeagueSkillInfo clears
        // the same one again, which changes nothing.
        ClearRefreshBits(kRefreshSkills);
        InitMasterPopupSkillInfo();
        InitLeagueSkillInfo();
        RefreshSkillPoints();
    }
    if (bits & kRefreshHistory) UpdateHistoryList();
}

void LeagueInfoDialogEx_cl::RefreshMasterPopupPages() {
    InitMasterPopupSkillInfo();
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!league) return;
    // The mark packs two ids, the symbol in the low 16 bits and the background above them: 131075
    // is 2 * 65536 + 3, so symbol 3 and background 2. Both must be set before InitEmblemLists,
    // which searches its lists for them.
    m_dwSelectedSymbol = league->leagueMark & 0xFFFF;
    m_dwSelectedBackground = league->leagueMark >> 16;
    InitEmblemLists();
    RefreshSkillPoints();
}

// Announces the new level in the chat, adjusts the guild inventory window and has the level and
// experience parts redrawn. The level is read from the league record, which must already hold the
// new one when this is called.
void LeagueInfoDialogEx_cl::OnLeagueLevelUp() {
    namespace P = LeagueSkillEmblemPages;
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    InGamePanel_cl* panel = GetInGamePanel();
    if (!league || !panel) return;
    RaiseRefreshBits(kRefreshLevel);
    const TB_LEAGUE_INFO* row = P::LevelRow(league->leagueLevel);
    // Without a table row for the level, the capacity goes out as 0 and the chat line about points
    // is left out.
    const int capacity = row ? static_cast<int>(row->inventorySlots) : 0;
    const std::uint32_t points = row ? row->skillPoints : 0;
    if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(ChattingDialog_cl::kWindowIndex)) {
        const std::wstring level = P::Decimal(league->leagueLevel);
        chat->AddMessage(FormatUITextW(P::kLevelUpLine, {level.c_str()}), 0, nullptr, P::kLeagueChatType,
                         P::kLeagueChatChannel, nullptr, L"", 0, L"");
        if (points != 0) {
            const std::wstring granted = P::Decimal(points);
            chat->AddMessage(FormatUITextW(P::kPointsLine, {granted.c_str()}), 0, nullptr, P::kLeagueChatType,
                             P::kLeagueChatChannel, nullptr, L"", 0, L"");
        }
    }
    if (auto* inventory = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex))
        inventory->SetCapacity(capacity);
    // The experience goal belongs to the level, so the experience display has to follow a new
    // level too.
    RaiseRefreshBits(kRefreshExp);
    if (IsOpen()) RefreshLeagueInfo();
}

// Recounts the emblem items only, since changing an existing emblem requires one; the emblem
// picture itself is redrawn through kRefreshEmblem.
void LeagueInfoDialogEx_cl::OnLeagueCardChanged() { SetLeagueEmblemChangeValue(); }

// ---- Refresh routines ------------------------------------------------------------------

void LeagueInfoDialogEx_cl::RefreshLeagueExp() {
    namespace P = LeagueSkillEmblemPages;
    // Cleared before the checks, so a refresh that finds no movie or no guild is dropped instead
    // of being tried again in each Update.
    ClearRefreshBits(kRefreshExp);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!rootValue || !league) return;
    const TB_LEAGUE_INFO* row = P::LevelRow(league->leagueLevel);
    const double experience = static_cast<double>(static_cast<std::int64_t>(league->experience));
    // A level without a next goal sends its own experience as the goal, so the movie gets 500 of
    // 500 and not 500 of 0.
    const double goal = row && row->nextLevelExp != 0 ? static_cast<double>(row->nextLevelExp) : experience;
    rootValue->Invoke("SetLeagueExp", {experience, goal});
    P::ShowNameAndPercent(*rootValue, *league);
}

void LeagueInfoDialogEx_cl::RefreshInfoPageIfShown() {
    ClearRefreshBits(kRefreshInfo);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    if (!rootValue || !CLeagueManager::GetInstance().GetMyLeagueInfo()) return;
    // The member valueTxt1 serves as the sign that the information page is loaded; without it
    // there is nothing to fill.
    if (rootValue->HasMember("valueTxt1")) RefreshLeagueInfo();
}

void LeagueInfoDialogEx_cl::RefreshLeagueLevel() {
    namespace P = LeagueSkillEmblemPages;
    ClearRefreshBits(kRefreshLevel);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!rootValue || !league) return;
    if (VSmartPtr<VScaleformValue> level = rootValue->GetMemberValue("valueTxt0"))
        level->SetMember("text", P::GValue(P::Decimal(league->leagueLevel)));
    const TB_LEAGUE_INFO* row = P::LevelRow(league->leagueLevel);
    if (VSmartPtr<VScaleformValue> tooltip = P::MemberAt(rootValue, "tooltipExp.txt1")) {
        const std::wstring value = P::Decimal(row ? row->expTooltipValue : 0);
        tooltip->SetMember("text", P::GValue(FormatUITextW(P::kExpTooltipText, {value.c_str()})));
    }
    P::ShowNameAndPercent(*rootValue, *league);
}

void LeagueInfoDialogEx_cl::UpdateHistoryList() {
    namespace P = LeagueSkillEmblemPages;
    ClearRefreshBits(kRefreshHistory);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    Scaleform::GFx::Movie* movie = P::PanelMovie();
    if (!rootValue || !movie) return;
    VSmartPtr<VScaleformValue> list = P::MemberAt(rootValue, P::kHistoryList);
    if (!list) return;
    P::GValue array;
    // Created even for an empty history, so that the list receives an empty array and drops its
    // old lines.
    movie->CreateArray(&array);
    unsigned count = 0;
    for (const CLeagueManager::LeagueHistoryRecord& record : CLeagueManager::GetInstance().GetHistory()) {
        // Times come from the server: only a time after the epoch is
        // measured against the clock.
        std::wstring elapsed;
        // A record without such a time keeps its row and gets an empty second column.
        if (record.time > 0) FormatElapsedTime(record.time, elapsed);
        P::GValue entry;
        movie->CreateObject(&entry);
        entry.SetMember("txt0", P::GValue(record.text));
        entry.SetMember("txt1", P::GValue(elapsed));
        array.SetElement(count++, entry);
    }
    P::SetListData(*movie, *list, array, count, false, "UpdateRewardInfo error setmember dataprovider");
}

// ---- Skill pages -----------------------------------------------------------------------

void LeagueInfoDialogEx_cl::SetLeagueMasterPopupSkillText() {
    VSmartPtr<VScaleformValue> popup = GetMovieValue(kMasterPopupValue);
    if (!popup) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : LeagueSkillEmblemPages::kSkillTexts) args->Add(GetUITextW(id));
    popup->Invoke("SetLeagueMasterPopupSkillText", args.GetPtr());
}

// Fills the window's own list with learned skills, whereas InitMasterPopupSkillInfo lists the
// unlearned ones too.
void LeagueInfoDialogEx_cl::InitLeagueSkillInfo() {
    namespace P = LeagueSkillEmblemPages;
    ClearRefreshBits(kRefreshSkills);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    Scaleform::GFx::Movie* movie = P::PanelMovie();
    if (!rootValue || !movie) return;
    VSmartPtr<VScaleformValue> list = P::MemberAt(rootValue, P::kWindowSkillList);
    if (!list) return;
    P::GValue array;
    movie->CreateArray(&array);
    unsigned count = 0;
    for (const auto& [slot, skill] : CLeagueManager::GetInstance().GetLeagueSkills()) {
        if (!skill.learned || !CTableManager::FindLeagueSkill(skill.rowId)) continue;
        P::GValue entry;
        movie->CreateObject(&entry);
        entry.SetMember("iconpath0", P::GValue(P::SkillIcon(skill)));
        entry.SetMember("iconnum0", P::GValue(static_cast<double>(skill.level)));
        entry.SetMember("iconEnabled", P::GValue(true));
        // The slot goes to the movie as the entry's id, the same key that FindLeagueSkill takes
        // when a callback brings a slot back.
        entry.SetMember("id", P::GValue(static_cast<int>(slot)));
        // count advances only for entries that are added, so skipped skills leave no gaps in the
        // array.
        array.SetElement(count++, entry);
    }
    P::SetListData(*movie, *list, array, count, true, "InitLeagueSkillInfo error setmember dataprovider");
}

// Splits the skills over two lists by kind: 0 goes to the basic list, anything else to the normal
// list with its level, cost and learn button. Nothing is refreshed unless both lists exist.
void LeagueInfoDialogEx_cl::InitMasterPopupSkillInfo() {
    namespace P = LeagueSkillEmblemPages;
    VSmartPtr<VScaleformValue> popup = GetMovieValue(kMasterPopupValue);
    Scaleform::GFx::Movie* movie = P::PanelMovie();
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!popup || !movie) return;
    VSmartPtr<VScaleformValue> basic = P::MemberAt(popup, P::kBasicList);
    VSmartPtr<VScaleformValue> normal = P::MemberAt(popup, P::kNormalList);
    if (!basic || !normal || !league) return;
    P::GValue basicArray, normalArray;
    movie->CreateArray(&basicArray);
    movie->CreateArray(&normalArray);
    // One counter per list, so each array is filled from 0 without gaps although both kinds come
    // mixed from the same loop.
    unsigned basicCount = 0, normalCount = 0;
    for (const auto& [slot, skill] : manager.GetLeagueSkills()) {
        const std::wstring icon = P::SkillIcon(skill);
        const std::wstring level = P::Decimal(skill.level), top = P::Decimal(skill.topLevel);
        const std::wstring cost = P::Decimal(skill.pointCost);
        P::GValue entry;
        movie->CreateObject(&entry);
        entry.SetMember("iconpath0", P::GValue(icon));
        if (skill.kind == 0) {
            entry.SetMember("iconnum0", P::GValue(static_cast<double>(skill.level)));
            entry.SetMember("iconEnabled", P::GValue(skill.learned ? 1.0 : 0.0));
            entry.SetMember("id", P::GValue(static_cast<int>(slot)));
            basicArray.SetElement(basicCount++, entry);
        } else {
            entry.SetMember("txt0", P::GValue(FormatUITextW(P::kLevelText, {level.c_str(), top.c_str()})));
            entry.SetMember("txt1", P::GValue(FormatUITextW(P::kCostText, {cost.c_str()})));
            entry.SetMember("iconEnabled", P::GValue(skill.learned));
            // The same level test as in onClickAddLeagueSkill: a skill that requires level 4 has
            // its button off in a guild of level 3.
            entry.SetMember("btnEnabled", P::GValue(skill.requiredLevel <= league->leagueLevel));
            entry.SetMember("bMaster", P::GValue(skill.topReached));
            entry.SetMember("id", P::GValue(static_cast<int>(slot)));
            normalArray.SetElement(normalCount++, entry);
        }
    }
    P::SetListData(*movie, *basic, basicArray, basicCount, true, "InitLeagueSkillInfo error setmember dataprovider");
    P::SetListData(*movie, *normal, normalArray, normalCount, true, "InitLeagueSkillInfo error setmember dataprovider");
}

void LeagueInfoDialogEx_cl::RefreshSkillPoints() {
    namespace P = LeagueSkillEmblemPages;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!GetMovieValue(kMasterPopupValue) || !league) return;
    // secondByte holds the points still to be spent; onClickAddLeagueSkill compares the same field
    // with a skill's cost.
    const std::int32_t available = league->secondByte;
    const std::int32_t total = manager.GetSkillPointTotal();
    const std::wstring a = P::Decimal(available), t = P::Decimal(total);
    InvokeMovieValue(kMasterPopupValue, "SetLeagueSkillPoint", {FormatUITextW(P::kLevelText, {a.c_str(), t.c_str()})});
    // A reset is offered once something has been spent: 5 of 12 enables the button, 12 of 12 does
    // not.
    InvokeMovieValue(kMasterPopupValue, "SetEnabledLeagueSkillReset", {available < total});
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onClickAddLeagueSkill(VOnExternalInterfaceCall* call) {
    namespace P = LeagueSkillEmblemPages;
    // The ready flag is lowered below once a request has gone out, so further clicks do nothing
    // until it is set again.
    if (!call || call->m_iArgCount < 1 || !IsSkillLearnReady()) return nullptr;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league) return nullptr;
    const int slot = UIArgInt(call, 0);
    // The slot is tested before the cast, as -1 would turn into 4294967295.
    const P::Skill* skill = slot > 0 ? manager.FindLeagueSkill(static_cast<std::uint32_t>(slot)) : nullptr;
    if (!skill) return nullptr;
    // Missing points or funds lead to a box, whereas a guild level that is too low ends silently,
    // since the popup already shows that button disabled.
    if (league->secondByte < skill->pointCost) {
        P::ShowBox(kNoPointsBox);
        return nullptr;
    }
    if (league->leagueLevel < skill->requiredLevel) return nullptr;
    if (static_cast<std::int64_t>(league->fund) < static_cast<std::int64_t>(skill->fundCost)) {
        P::ShowBox(kNoFundBox);
        return nullptr;
    }
    const TB_LEAGUE_SKILL* row = CTableManager::FindLeagueSkill(skill->rowId);
    if (!row) return nullptr;
    // The request carries just the low byte of a row id, so 261 goes out as 5. An unlearned skill
    // sends its own row with flag 0; a learned one sends the next row's key with flag 1.
    std::uint8_t skillByte = static_cast<std::uint8_t>(skill->rowId & 0xFF);
    std::uint8_t learnedFlag = 0;
    if (skill->learned) {
        const TB_LEAGUE_SKILL* next = row->nextRowId ? CTableManager::FindLeagueSkill(row->nextRowId) : nullptr;
        // A learned skill without a next row cannot go any higher, so there is nothing to ask.
        if (!next) return nullptr;
        learnedFlag = 1;
        skillByte = static_cast<std::uint8_t>(next->key & 0xFF);
    }
    const TB_LEAGUESKILL_SCRIPT* script = CTableManager::FindLeagueSkillScript(static_cast<std::uint16_t>(row->scriptId & 0xFFFF));
    MessageBoxDialog_cl* box = P::Box();
    if (!script || !box) return nullptr;
    const int boxId = row->level == 1 ? kLearnFirstBox : kLearnNextBox;
    const std::wstring points = P::Decimal(skill->pointCost), fund = P::Decimal(skill->fundCost);
    const std::uint32_t leagueId = league->leagueId;
    const std::uint32_t me = P::OwnId();
    // The ids and the skill byte are copied when the box opens, since the records behind them may
    // change before the player answers.
    box->ShowMessageBox(boxId, boxId,
                        [this, leagueId, me, skillByte, learnedFlag](int button) {
                            if (button != 0) return;
                            P::Socket().send_eSUB_CMD_LEAGUE_SKILL_LEARN(leagueId, me, skillByte, learnedFlag);
                            // Lowered only after a confirmed request, so that a cancelled box
                            // leaves the learn buttons working.
                            SetSkillLearnReady(false);
                        },
                        script->markedText.c_str(), points.c_str(), fund.c_str());
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onClickResetLeagueSkill(VOnExternalInterfaceCall* call) {
    namespace P = LeagueSkillEmblemPages;
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    const TB_COMMON* row = CTableManager::FindCommon(kResetCostRow);
    MessageBoxDialog_cl* box = P::Box();
    if (!call || !league || !row || !box) return nullptr;
    const float cost = row->value;
    char printed[64];
    // The cost is a float; "%.0f" prints it without decimals, 1500.0 as 1500. The largest float
    // has 39 digits, so 64 characters are enough.
    std::snprintf(printed, sizeof printed, "%.0f", static_cast<double>(cost));
    // The printed characters are plain ASCII, so widening them one by one gives the right text.
    const std::wstring shown(printed, printed + std::char_traits<char>::length(printed));
    const std::uint32_t leagueId = league->leagueId;
    box->ShowMessageBox(kResetConfirmBox, kResetConfirmBox,
                        [leagueId, cost](int button) {
                            if (button != 0) return;
                            // The fund is read again at the answer, because it can change while
                            // the box is open. Without a guild it counts as 0.
                            const STLeagueInfo* now = CLeagueManager::GetInstance().GetMyLeagueInfo();
                            const double fund = now ? static_cast<double>(static_cast<std::int64_t>(now->fund)) : 0.0;
                            if (static_cast<double>(cost) > fund) {
                                P::ShowBox(kResetNoFundBox);
                                return;
                            }
                            P::Socket().send_eSUB_CMD_LEAGUE_SKILL_RESET(leagueId, P::OwnId());
                        },
                        shown.c_str());
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onOverLeagueSkill(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 2) return nullptr;
    // The slot is the second argument here, not the first as in onClickAddLeagueSkill, which is
    // why two arguments are required.
    const int slot = UIArgInt(call, 1);
    const CLeagueManager::LeagueSkillRecord* skill =
        slot > 0 ? CLeagueManager::GetInstance().FindLeagueSkill(static_cast<std::uint32_t>(slot)) : nullptr;
    if (!skill || !GetToolTip()) return nullptr;
    GetToolTip()->ShowLeagueSkillTooltip(static_cast<std::uint32_t>(slot));
    m_dwState |= eDialogState_ToolTipShown;
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onOutLeagueSkill(VOnExternalInterfaceCall*) {
    RemoveShownTooltip();
    return nullptr;
}

// ---- Emblem page -----------------------------------------------------------------------

void LeagueInfoDialogEx_cl::SetLeagueMasterPopupEmblemText() {
    VSmartPtr<VScaleformValue> popup = GetMovieValue(kMasterPopupValue);
    if (!popup) return;
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (std::uint32_t id : LeagueSkillEmblemPages::kEmblemTexts) args->Add(GetUITextW(id));
    popup->Invoke("SetLeagueMasterPopupEmblemText", args.GetPtr());
}

// Fills both emblem lists, sets their selection and switches the emblem button. It reads
// m_dwSelectedSymbol and m_dwSelectedBackground, so these must be set before the call.
void LeagueInfoDialogEx_cl::InitEmblemLists() {
    namespace P = LeagueSkillEmblemPages;
    VSmartPtr<VScaleformValue> popup = GetMovieValue(kMasterPopupValue);
    Scaleform::GFx::Movie* movie = P::PanelMovie();
    if (!popup || !movie) return;
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    // Fills one list; the position of the selected id, -1 when not listed.
    auto fill = [&](const char* name, const std::vector<CLeagueManager::EmblemRecord>& records, std::uint32_t selected) {
        int position = -1;
        VSmartPtr<VScaleformValue> list = P::MemberAt(popup, name);
        if (!list) return position;
        P::GValue array;
        movie->CreateArray(&array);
        unsigned count = 0;
        for (const CLeagueManager::EmblemRecord& record : records) {
            // position is the index in the list, not the id: ids 4, 7 and 9 with 7 selected give
            // 1. If an id is listed twice, the first one counts.
            if (record.id == selected && position < 0) position = static_cast<int>(count);
            P::GValue entry;
            movie->CreateObject(&entry);
            entry.SetMember("iconpath0", P::GValue(record.iconPath));
            entry.SetMember("id", P::GValue(record.id));
            array.SetElement(count++, entry);
        }
        P::SetListData(*movie, *list, array, count, true, "InitEmblemLists error setmember dataprovider");
        return position;
    };
    const int symbol = fill(P::kSymbolList, manager.GetSymbolList(), m_dwSelectedSymbol);
    const int background = fill(P::kBackgroundList, manager.GetBackgroundList(), m_dwSelectedBackground);
    // onClickLeagueMasterEmblemBtn tests the same skill slot again, so the two conditions have to
    // change together.
    if (VSmartPtr<VScaleformValue> button = P::MemberAt(popup, P::kEmblemButton))
        button->SetMember("enabled", P::GValue(manager.IsLeagueSkillLearned(kEmblemSkillSlot) != 0));
    // The selection follows the new data, because an index refers to the entries the list holds
    // now; -1 selects nothing.
    if (VSmartPtr<VScaleformValue> list = P::MemberAt(popup, P::kSymbolList))
        list->SetMember("selectedIndex", P::GValue(symbol));
    if (VSmartPtr<VScaleformValue> list = P::MemberAt(popup, P::kBackgroundList))
        list->SetMember("selectedIndex", P::GValue(background));
    // With no listed selection the preview could go on showing an earlier picture, so it is
    // cleared.
    if (symbol == -1)
        if (VSmartPtr<VScaleformValue> view = P::MemberAt(popup, P::kSymbolView)) view->Invoke("Clear");
    if (background == -1)
        if (VSmartPtr<VScaleformValue> view = P::MemberAt(popup, P::kBackgroundView)) view->Invoke("Clear");
}

void LeagueInfoDialogEx_cl::SetLeagueEmblem() {
    namespace P = LeagueSkillEmblemPages;
    ClearRefreshBits(kRefreshEmblem);
    VSmartPtr<VScaleformValue> rootValue = GetRootValue();
    const STLeagueInfo* league = CLeagueManager::GetInstance().GetMyLeagueInfo();
    if (!rootValue || !league) return;
    // The guild's mark also becomes the selection, so a choice in the popup that was not yet
    // confirmed is dropped. The split is the one in RefreshMasterPopupPages.
    m_dwSelectedSymbol = league->leagueMark & 0xFFFF;
    m_dwSelectedBackground = league->leagueMark >> 16;
    rootValue->Invoke("SetLeagueEmblem", {CLeagueManager::GetMarkIconPath(m_dwSelectedSymbol),
                                          CLeagueManager::GetMarkIconPath(m_dwSelectedBackground)});
}

void LeagueInfoDialogEx_cl::SetLeagueEmblemChangeValue() {
    namespace P = LeagueSkillEmblemPages;
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(P::kInventoryWindow) : nullptr;
    if (!GetMovieValue(kMasterPopupValue) || !CLeagueManager::GetInstance().GetMyLeagueInfo() || !inventory) return;
    // Counts the same kind of item that the emblem button looks for when the guild already has an
    // emblem.
    const std::wstring count = P::Decimal(inventory->GetItemCountByKind(kEmblemItemKind));
    InvokeMovieValue(kMasterPopupValue, "SetLeagueEmblemChangeValue",
                     {FormatUITextW(P::kEmblemCountText, {count.c_str()})});
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onSelectEmblemSymbol(VOnExternalInterfaceCall* call) {
    // Anything that is not a usable number becomes 0, which the emblem button treats as no choice.
    if (call && call->m_iArgCount >= 1) m_dwSelectedSymbol = LeagueSkillEmblemPages::ArgId(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onSelectEmblemBackground(VOnExternalInterfaceCall* call) {
    if (call && call->m_iArgCount >= 1) m_dwSelectedBackground = LeagueSkillEmblemPages::ArgId(call, 0);
    return nullptr;
}

ScaleformListenerResult_t* LeagueInfoDialogEx_cl::onClickLeagueMasterEmblemBtn(VOnExternalInterfaceCall* call) {
    namespace P = LeagueSkillEmblemPages;
    InGamePanel_cl* panel = GetInGamePanel();
    const auto* inventory = panel ? panel->GetDialogAs<InventoryDialog_cl>(P::kInventoryWindow) : nullptr;
    if (!call || !inventory) return nullptr;
    if (m_dwSelectedSymbol == 0 || m_dwSelectedBackground == 0) {
        P::ShowBox(kNoEmblemChoiceBox);
        return nullptr;
    }
    const CLeagueManager& manager = CLeagueManager::GetInstance();
    const STLeagueInfo* league = manager.GetMyLeagueInfo();
    if (!league || manager.IsLeagueSkillLearned(kEmblemSkillSlot) == 0) return nullptr;
    const std::uint32_t card = league->leagueMark;
    std::uint16_t position = 0;
    // A first emblem needs no item and sends position 0. Once a mark is set, an item has to be
    // found, and its slot goes into the request.
    if (card != 0) {
        // The inventory searches bag 2 before bag 13.
        STItemPos where;
        if (!inventory->FindItemByKind(kEmblemItemKind, true, where)) {
            P::ShowBox(kNoEmblemItemBox);
            return nullptr;
        }
        position = where.slotPos;
    }
    // A guild without a mark never matches here, as both selected ids are nonzero by now. The item
    // is looked for first, so a player without one gets that box even for an unchanged emblem.
    if ((card >> 16) == m_dwSelectedBackground && (card & 0xFFFF) == m_dwSelectedSymbol) {
        P::ShowBox(kSameEmblemBox);
        return nullptr;
    }
    MessageBoxDialog_cl* box = P::Box();
    if (!box) return nullptr;
    const int boxId = card != 0 ? kChangeEmblemBox : kFirstEmblemBox;
    const std::uint32_t leagueId = league->leagueId;
    // Both ids are cut to 16 bits, the width of the two halves of leagueMark.
    const auto symbol = static_cast<std::uint16_t>(m_dwSelectedSymbol & 0xFFFF);
    const auto background = static_cast<std::uint16_t>(m_dwSelectedBackground & 0xFFFF);
    // The choice is captured by value, so selecting something else while the box waits does not
    // change what is sent.
    box->ShowMessageBox(boxId, boxId, [leagueId, symbol, background, position](int button) {
        if (button == 0) P::Socket().send_eSUB_CMD_LEAGUE_CARD_CHANGE(leagueId, symbol, background, position);
    });
    return nullptr;
}
