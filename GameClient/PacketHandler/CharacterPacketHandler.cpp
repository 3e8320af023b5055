// The play scene's handlers of the character group: stats, level,
// experience and echelon, death, revival and forced motions, the maze-entry
// check and the kick-out. Each reads its whole body before it applies
// anything; a body that does not read changes nothing (one log line).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Camera/CutSceneManager_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Engine/Vision.h"
#include "Engine/VisionApp.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CAchievementManager.h"
#include "Manager/CBattleOperationManager.h"
#include "Manager/CForceMgr.h"
#include "Manager/CHelperManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecordLayouts.h"
#include "Network/Records/PhotoRecordLayouts.h"
#include "Network/Records/ProgressRecordLayouts.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "Network/ServerNumbers.h"
#include "Network/XPacket.h"
#include "PacketHandler/HandlerBody.h"
#include "PacketHandler/MoverPlacement.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Craft/BroachDialog_cl.h"
#include "UI/Dialog/Craft/SoulStoneManagementDialog_cl.h"
#include "Scene/LoginScene.h"
#include "Scene/PlayScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_MAZE_INFO.h"
#include "Table/Rows/TB_OPTION_STRING.h"
#include "UI/Dialog/Items/EqualizerDialog_cl.h"
#include "UI/Dialog/Items/EquipmentDialog_cl.h"
#include "UI/Dialog/Character/AchievementDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/Dialog/Hud/RevivalDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "Network/Records/LoginRecords.h"
#include "Manager/CTitleManager.h"
#include "Network/Records/SmallCodecs.h"
#include "UI/Dialog/Character/TitleDialog_cl.h"
#include "Network/Records/ProgressRecords.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"

// The quick-menu switch is the login scene's handler: the play scene hands the
// message on to it, so both scenes apply the switch the same way.
void PlayScene::receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(XPacket& packet) {
    // The packet is passed on unread, so the login handler reads the body from its start. The cast
    // relies on the scene registered under this name being a LoginScene; without that scene the
    // message is dropped.
    if (auto* login = static_cast<LoginScene*>(SceneManager::GetInstance().GetScene("LoginScene"))) {
        login->receive_eSUB_CMD_CHARACTER_QUICK_MENU_SWITCH(packet);
    }
}

// The trade-password answer also comes during play (the guarded actions ask
// in the world): {result, state}, applied by the inventory as at login.
void PlayScene::receive_eSUB_CMD_TRADE_PASSWORD(XPacket& packet) {
    // A general pair record serves here: `id` carries the result and `value` the state.
    STIdBytePair answer;
    if (!HandlerBody::Read(packet, answer, "receive_eSUB_CMD_TRADE_PASSWORD")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_TRADE_PASSWORD");
    if (InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>())
        inventory->OnTradePasswordAnswer(answer.id, answer.value);
}

// The server's answer to a cutscene's skip request: 0 accepted, 1 skip now,
// 2 wait for the others.
void PlayScene::receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE(XPacket& packet) {
    STValueBody<std::uint32_t> body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE")) return;
    const int answer = static_cast<int>(body.value);
    if (g_pCutSceneManager) g_pCutSceneManager->OnPlayCutsceneAnswer(answer);
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PLAY_CUTSCENE%d", answer);
}

// ---- Stats -------------------------------------------------------------------

namespace {

// Bounds each index into floatStats. It is taken from the array's own size, so the check and the
// storage cannot drift apart.
constexpr int kCharacterStatCount = CMoverEx::ServerNoticeState::kFloatStats;
// From here to kStatMoveSpeed the numbers are both the server's stat indexes and the positions in
// floatStats, so no mapping lies between the two.
constexpr int kStatHp = 1;
constexpr int kStatClassSp = 2;
constexpr int kStatSkillGauge = 3;
constexpr int kStatMaxHp = 10;
constexpr int kStatClassSpMax = 12;
constexpr int kStatSkillGaugeEnd = 14;
constexpr int kStatQuickSlotValue = 16;
constexpr int kStatMoveSpeed = 18;
// Both ends belong to the range; the single-stat handler refills the status window's secondary
// stats for a change inside it.
constexpr int kFirstSubStat = 63;
constexpr int kLastSubStat = 76;
constexpr std::uint8_t kShownOptionKind = 1;
constexpr std::uint8_t kHealNumberKind = 3;
// The motion given to RealDie when a stat message brings the HP to 0; the death message passes -1
// instead.
constexpr int kDeathMotion = 12;
// While the player is in a maze of this kind, changed stats write no chat lines.
constexpr int kStatMazeKindWithoutLines = 1;

// The player of an id: the local player for its own id.
CPlayer* FindCharacter(std::uint32_t id) {
    if (!g_pObjectMng) return nullptr;
    // The test for 0 keeps an id of 0 from being taken for the local player while the own id is
    // still unset; it goes to the general lookup instead.
    if (id != 0 && id == g_pObjectMng->GetMyPlayerID()) return g_pObjectMng->GetMyPlayer();
    return g_pObjectMng->GetPlayer(id);
}

// Compares the objects and not their ids. A null player, a missing object manager or a missing
// local player all give false, so a caller that got true may use the pointer.
bool IsOwnCharacter(const CPlayer* player) {
    return player && g_pObjectMng && player == static_cast<const CPlayer*>(g_pObjectMng->GetMyPlayer());
}

// The stat index as the server means it: a signed 16-bit value; only 0 to 76
// name a stat.
int SignedStatIndex(std::uint16_t wire) { return static_cast<std::int16_t>(wire); }
// Meant for the result of SignedStatIndex: the wire value 0xFFFF becomes -1 there and is refused
// here. An index must pass this test before it is used on floatStats.
bool IsStatIndex(int index) { return index >= 0 && index < kCharacterStatCount; }

std::wstring DecimalText(std::int64_t value) { return std::to_wstring(value); }

// Two decimals and, when asked, a percent sign; the value is not scaled, so 12.5 becomes "12.50%"
// and not "1250.00%". A number too long for the buffer makes swprintf return a negative count, and
// the result is then an empty text.
std::wstring FixedText(double value, bool percent) {
    wchar_t buffer[64];
    const int n = std::swprintf(buffer, 64, percent ? L"%.2f%%" : L"%.2f", value);
    return n > 0 ? std::wstring(buffer, static_cast<std::size_t>(n)) : std::wstring();
}

// The chat line of a changed stat of the local player: the stat's option row
// (of the shown kind) and its text must exist. HP lines show `hpGain`, the
// rise in whole HP.
void WriteStatLine(int index, double before, double after, std::int64_t hpGain) {
    const TB_OPTION_STRING* row = CTableManager::FindOptionString(static_cast<std::uint16_t>(index));
    if (!row || row->statLineKind != kShownOptionKind) return;
    const std::wstring name = GetUITextW(row->nameTextId);
    if (name.empty()) return;
    ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    if (index == kStatHp) {
        // HP writes a line for a rise alone: going from 900 to 1000 shows 100, while a loss or an
        // unchanged HP writes nothing.
        if (hpGain > 0) chat->ReceiveSystemMessage(2, 7, DecimalText(hpGain), L"", 0);
        return;
    }
    // Rows of kind 1 and 3 are shown as percentages. A negative value is shown as 0.00 in the
    // line, while the stat array keeps the value that was sent.
    const bool percent = row->kind == 1 || row->kind == 3;
    chat->ReceiveSystemMessage(3, 8, name, FixedText(after < 0.0 ? 0.0 : after, percent), 0);
}

// An HP that reached 0 makes a mover not yet dead die; a rise is shown as a
// heal number.
// The single-stat message logs its death with "(2)".
void ApplyHpChange(CPlayer& player, std::int64_t before, std::int64_t after, bool singleStat) {
    // The status test keeps a mover already marked dead or without HP from dying a second time
    // when another HP of 0 or below arrives.
    if (after <= 0 && !player.IsStatus(CMoverEx::ST_DEAD | CMoverEx::ST_NO_HP)) {
        const std::string name = player.GetName();
        if (singleStat)
            CDebugLog::ShowLog(1, "Yet died that stat is hp 0(2)>> %s(%d)", name.c_str(), static_cast<int>(player.GetID()));
        else
            CDebugLog::ShowLog(1, "Yet died that stat is hp 0>> %s(%d)", name.c_str(), static_cast<int>(player.GetID()));
        player.RealDie(kDeathMotion);
    }
    // The rise is passed as a negative number: from 300 to 450 HP, the number handed over is -150.
    // The saturating subtraction holds the difference at the limit of its range where a plain one
    // would overflow.
    if (after > before && player.IsDamageInfoVisible(0))
        player.ShowDamageNumber(-ServerNumbers::SaturatingSub(after, before), kHealNumberKind, false, 0);
}

// What a stat list changed that the windows show afterwards.
struct StatChanges {
    bool quickSlotValue = false;
    bool classSp = false;
    bool skillGauge = false;
    // Old value minus new, so a falling gauge gives a positive number. When a list holds several
    // gauge entries, the last one decides; a new gauge end sets it to 0.
    float skillGaugeChange = 0.0f;
};

// Runs once, after the whole list is stored: the values come from floatStats as they stand at the
// end, and `changes` tells which windows need them. With `onlyClassSp` the status window is left
// alone, while the head-up display gets the class SP on each call.
void RefreshOwnStatWindows(CPlayer& me, const StatChanges& changes, bool onlyClassSp) {
    if (!GetInGamePanel()) return;
    const float* stats = me.GetServerNotice().floatStats;
    if (!onlyClassSp) {
        if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>(); status && status->IsOpen()) {
            status->SetStatusTarget(&me);
            status->SetSubStatus(false);
        }
    }
    if (changes.quickSlotValue)
        if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>())
            bar->UpdateBreakSkill(static_cast<int>(stats[kStatQuickSlotValue]));
    // The stored value plus the change gives back the value before the message: a fall from 80 to
    // 50 stores 50 with a change of 30, so the range starts at 50 + 30 = 80. Outside a maze the
    // gauge is not touched.
    if (changes.skillGauge && g_bInMaze)
        if (SkillGageUI_cl* gauge = FindInGameDialog<SkillGageUI_cl>())
            gauge->SetGaugeRange(stats[kStatSkillGauge] + changes.skillGaugeChange, stats[kStatSkillGaugeEnd],
                                 changes.skillGaugeChange);
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
        hud->SetClassWeaponSp(me.GetClass(), HeadUpDisplay_cl::GaugeValue(stats[kStatClassSp]),
                              HeadUpDisplay_cl::GaugeValue(stats[kStatClassSpMax]));
}

// The target frame shows one player, the local player's current target, so a change on anyone else
// asks for no redraw.
void RefreshTargetFrameOf(const CPlayer& player) {
    const CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me || me->GetTargetID() != player.GetID()) return;
    if (TargetUI_cl* frame = FindInGameDialog<TargetUI_cl>()) frame->RequestRefresh(&player);
}

}  // namespace

// Works in three steps: a check that may refuse the whole list, a loop that stores the entries in
// their order, and one refresh of the windows. The check has to be finished before the first
// store, since a refusal halfway would leave some stats new and others old.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST");
    STCharacterStatList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST")) return;
    const std::uint32_t id = body.update.objectId;
    CPlayer* player = FindCharacter(id);
    if (!player) {
        // A player still being created has no object to hold its stats, so they go to its pending
        // record. An id that is neither known nor pending is logged and dropped.
        if (g_pObjectMng && g_pObjectMng->IsPendingPlayer(id)) {
            // All the list or none of it.
            for (const STStatValueInfo& stat : body.update.stats)
                if (!CObjectMng::IsPendingPlayerStatValue(stat.statIndex, static_cast<float>(stat.GetValue()))) {
                    CDebugLog::ShowLog(1, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST : stat %d value %g of a waiting "
                                          "player is no whole number; the message is refused",
                                       static_cast<int>(stat.statIndex), stat.GetValue());
                    return;
                }
            for (const STStatValueInfo& stat : body.update.stats)
                g_pObjectMng->UpdatePendingPlayerStat(id, stat.statIndex, static_cast<float>(stat.GetValue()));
            return;
        }
        CDebugLog::ShowLog(1, "Wrong Stat User[CHARACTER_UPDATE_STAT_LIST] >> %d ", static_cast<int>(id));
        return;
    }
    // A quick-slot value is a whole number: one that is not (NaN, an
    // infinity, past the int range) refuses the whole list.
    for (const STStatValueInfo& stat : body.update.stats) {
        // The converted number is thrown away; what counts is that the conversion works. The
        // window refresh later casts the stored float to int, which C++ leaves undefined for NaN
        // or a value out of range, so such a value must not get past this loop.
        int quickSlotValue = 0;
        if (SignedStatIndex(stat.statIndex) == kStatQuickSlotValue &&
            !ServerNumbers::ReadInteger(stat.value, quickSlotValue, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT_LIST",
                                        "the quick-slot value"))
            return;
    }
    const bool own = IsOwnCharacter(player);
    // Four conditions for chat lines: the own character, a message not marked quiet, the scene's
    // switch, and no maze of the kind that goes without them.
    const bool lines = own && body.quiet == 0 && m_bStatLines && !(g_bInMaze && g_nCurrentMazeKind == kStatMazeKindWithoutLines);
    // Points into the player's own state, so each store below changes the live array at once.
    float* stats = player->GetServerNotice().floatStats;
    StatChanges changes;
    for (const STStatValueInfo& stat : body.update.stats) {
        const int index = SignedStatIndex(stat.statIndex);
        // A bad index drops its own entry and the rest of the list still applies. Without the
        // check, the store below would write outside the array.
        if (!IsStatIndex(index)) {
            CDebugLog::ShowLog(1, "Wrong Stat index >> %d : %.2f", index, static_cast<double>(stat.value));
            continue;
        }
        // Read before the store below overwrites it; the chat line and the gauge change both need
        // the old value.
        double before = stats[index];
        double after = stat.value;
        // HP and the maximum HP are whole 64-bit numbers, kept as such.
        std::int64_t hpBefore = 0;
        std::int64_t hpAfter = 0;
        if (index == kStatHp || index == kStatMaxHp) {
            // HP comes from the 64-bit field because a float holds each whole number exactly just
            // up to 16,777,216: 16,777,217 would already turn into 16,777,216.
            const auto large = static_cast<std::int64_t>(stat.largeValue);
            hpBefore = index == kStatHp ? player->GetHP() : player->GetMaxHP();
            hpAfter = large;
            before = static_cast<double>(hpBefore);
            after = static_cast<double>(large);
            if (index == kStatHp) player->SetHP(large);
            else player->SetMaxHP(large);
        }
        // The array gets a float copy of HP and maximum HP as well, which may be rounded; code
        // that needs the exact numbers has to ask the player for them.
        stats[index] = static_cast<float>(after);
        // For stats other than HP and maximum HP both 64-bit numbers are still 0, so the gain
        // passed on is 0; the line then uses the values before and after.
        if (lines) WriteStatLine(index, before, after, ServerNumbers::SaturatingSub(hpAfter, hpBefore));
        // The reactions follow the store, so a death, the overhead gauges and the move speed
        // refresh find the new value already in place.
        switch (index) {
            case kStatQuickSlotValue: changes.quickSlotValue = true; break;
            case kStatClassSp: changes.classSp = true; break;
            case kStatSkillGauge:
                changes.skillGauge = true;
                // A gauge going from 30 to 45 gives -15, one going from 45 to 30 gives 15.
                changes.skillGaugeChange = static_cast<float>(before - after);
                break;
            case kStatSkillGaugeEnd:
                changes.skillGauge = true;
                // A new end changes the range but moves no points, so there is no change to show.
                changes.skillGaugeChange = 0.0f;
                break;
            case kStatHp:
                ApplyHpChange(*player, hpBefore, hpAfter, false);
                player->RefreshHeadUpGauges();
                break;
            case kStatMoveSpeed: player->RefreshMoveSpeed(); break;
            default: break;
        }
    }
    if (own) {
        // A list that holds class SP and nothing else spares the status window its refill; a
        // second entry of any kind brings it back.
        const bool onlyClassSp =
            body.update.stats.size() == 1 && SignedStatIndex(body.update.stats.front().statIndex) == kStatClassSp;
        RefreshOwnStatWindows(*player, changes, onlyClassSp);
    } else {
        RefreshTargetFrameOf(*player);
    }
}

// This message carries no player id and applies to the local player. Its value is a float even for
// HP, unlike the list message, which has a 64-bit field for it, so whole numbers have to be
// converted here.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_STAT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT");
    STFloatStatValue body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_STAT")) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    const int index = SignedStatIndex(body.statIndex);
    if (!IsStatIndex(index)) {
        CDebugLog::ShowLog(1, "Wrong Stat index>> %d : %.2f", index, static_cast<double>(body.value));
        return;
    }
    // HP and the quick-slot value become whole numbers: a value that cannot
    // (NaN, an infinity, past the range) refuses the message.
    static constexpr const char* kHandler = "receive_eSUB_CMD_CHARACTER_UPDATE_STAT";
    std::int64_t hp = 0;
    int quickSlotValue = 0;
    // Both conversions come before the first store, so a refused value leaves the player and the
    // windows as they were.
    if (index == kStatHp && !ServerNumbers::ReadInteger(body.value, hp, kHandler, "the HP")) return;
    if (index == kStatQuickSlotValue &&
        !ServerNumbers::ReadInteger(body.value, quickSlotValue, kHandler, "the quick-slot value"))
        return;
    float* stats = me->GetServerNotice().floatStats;
    if (index == kStatHp) {
        // Taken before SetHP replaces it; the difference between the two decides whether a heal
        // number is shown.
        const std::int64_t before = me->GetHP();
        const std::int64_t after = hp;
        stats[index] = body.value;
        me->SetHP(after);
        ApplyHpChange(*me, before, after, true);
    } else {
        stats[index] = body.value;
    }
    if (!GetInGamePanel()) return;
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>(); status && status->IsOpen()) {
        status->SetStatusTarget(me);
        // An index from 63 to 76 also refills the secondary stats; a change of HP, index 1, renews
        // the main part alone.
        if (index >= kFirstSubStat && index <= kLastSubStat) status->SetSubStatus(false);
    }
    if (index == kStatQuickSlotValue)
        if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>())
            bar->UpdateBreakSkill(quickSlotValue);
}

void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_ORIGIN_STAT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_ORIGIN_STAT");
    STOriginStatList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_ORIGIN_STAT")) return;
    CPlayer* player = FindCharacter(body.playerId);
    if (!player) {
        CDebugLog::ShowLog(1, "Wrong Stat User[CHARACTER_UPDATE_ORIGIN_STAT] >> %d ", static_cast<int>(body.playerId));
        return;
    }
    for (const STFloatStatValue& stat : body.stats) {
        const int index = SignedStatIndex(stat.statIndex);
        // SetOriginStat judges the index itself and reports a bad one by returning false. Such an
        // entry is logged and the loop goes on with the next.
        if (!player->SetOriginStat(index, stat.value))
            CDebugLog::ShowLog(1, "Wrong Stat index >> %d : %.2f", index, static_cast<double>(stat.value));
    }
    if (!IsOwnCharacter(player) || !GetInGamePanel()) return;
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>(); status && status->IsOpen())
        status->SetStatusTarget(player);
}

// ---- Level, experience, echelon ------------------------------------------------

namespace {

constexpr int kLevelUpHelperEntries[] = {0, 1, 2, 5};
// This and the two numbers below choose the automatic message the option manager sends: for the
// own level-up, for a companion's rise in level or echelon, and for the own death in a party.
constexpr int kAutoWordOwnLevelUp = 4;
constexpr int kAutoWordPartyLevelUp = 5;
constexpr int kAutoWordOwnDeath = 7;
constexpr std::uint32_t kEchelonLineTemplate = 683;
constexpr int kLevelUpHelpPopup = 301;

// True for a member of either group. A player in neither group is done after the first test,
// without a member lookup.
bool IsPartyOrForceMember(std::uint32_t id) {
    const CParty& party = CParty::GetInstance();
    const CForceMgr& force = CForceMgr::GetInstance();
    if (!party.IsParty() && !force.IsInForce()) return false;
    return party.IsPartyMember(id) || force.FindMember(id) != nullptr;
}

// Fills the frame from the character's present data, so it has to be called after a new level,
// promotion or photo is stored; before that it would show the old one.
void ShowOwnCharacterOnHud(const CPlayer& me) {
    if (!IsInGamePanelCurrent()) return;
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>())
        hud->SetMyCharacter(me.GetClass(), me.GetPromotionLevel(), me.GetLevel(), me.GetCharInfo().base.profilePhoto,
                            me.GetNameW());
}

// The echelon change on the panel: each echelon's icon (its image name and
// ".png") and its two texts; an echelon without a row shows empty places.
void ShowEchelonChange(InGamePanel_cl& panel, int before, int after) {
    struct Shown {
        std::wstring icon, title, text;
    };
    const auto shownOf = [](int echelon) {
        Shown shown;
        // The table key is one byte. Cut down to a byte, 256 would find the row of echelon 0, so a
        // number outside 0 to 255 returns with its texts empty.
        if (echelon < 0 || echelon > 0xFF) return shown;
        if (const TB_ECHELON* row = CTableManager::FindEchelon(static_cast<std::uint8_t>(echelon))) {
            shown.icon = row->iconName + L".png";
            shown.title = GetUITextW(row->nameTextId);
            shown.text = GetUITextW(row->textId);
        }
        return shown;
    };
    const Shown old = shownOf(before), now = shownOf(after);
    panel.ShowEchelonUp(old.icon, now.icon, old.title, old.text, now.title, now.text);
}

// The gain of an experience line: the gain without its bonus, then the bonus
// in brackets when there is one.
std::wstring GainText(std::int32_t gained, std::int32_t bonus) {
    // 150 gained with a bonus of 50 gives "100 (+50)"; with no bonus it is "150". The subtraction
    // runs in 64 bits because a negative bonus could push the result past the 32-bit range.
    std::wstring text = std::to_wstring(static_cast<std::int64_t>(gained) - bonus);
    if (bonus > 0) text += L" (+" + std::to_wstring(bonus) + L")";
    return text;
}

}  // namespace

void PlayScene::receive_eSUB_CMD_CHARACTER_LEVEL_UP(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LEVEL_UP");
    STTwoIdsAndByte body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_LEVEL_UP")) return;
    if (!g_pObjectMng) return;
    CPlayer* player = FindCharacter(body.first);
    const bool own = IsOwnCharacter(player);
    // The level arrives as 32 bits and is held to one byte's range here: 300 becomes 255, where a
    // plain cut to a byte would give 44.
    const int level = static_cast<int>(body.second > 255 ? 255 : body.second);
    if (player) {
        // The message's last byte decides whether the effect plays; for the own character it also
        // decides whether the panel announces the level.
        player->SetLevelWithEffect(level, body.value != 0);
        if (own)
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
                chat->ReceiveSystemMessage(9, 9, player->GetNameW(), std::to_wstring(level), 0);
    }
    // For anyone else the matter ends here. Membership is tested by id, so the automatic message
    // also goes out for a companion who has no object in this client's world.
    if (!own) {
        if (IsPartyOrForceMember(body.first)) COptionManager::GetInstance().SendAutoWordMessage(kAutoWordPartyLevelUp);
        return;
    }
    // `own` is true just for a player that was found, so the pointer is not null from here on.
    ShowOwnCharacterOnHud(*player);
    CHelperManager& helper = CHelperManager::GetInstance();
    for (int entry : kLevelUpHelperEntries) helper.SetHelperDone(entry);
    helper.ShowContentHelpPopup(level);
    helper.ShowHelpPopup(kLevelUpHelpPopup);
    CQuestMgr::GetInstance().SetPlayerLevel(body.second);
    COptionManager::GetInstance().SendAutoWordMessage(kAutoWordOwnLevelUp);
    // The steps above work without the panel; those below are for its windows and are left out
    // when there is none.
    InGamePanel_cl* panel = GetInGamePanel();
    if (!panel) return;
    if (body.value != 0) panel->SetLevel(level);
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>()) status->SetMyCharacter();
    if (InventoryDialog_cl* inventory = FindInGameDialog<InventoryDialog_cl>()) inventory->RequestSlotRefresh(false);
    if (BankDialog_cl* bank = FindInGameDialog<BankDialog_cl>()) bank->RequestSlotRefresh(false);
    // The achievements that can now start are added before the window refreshes, so that its
    // refreshed list can include them.
    CAchievementManager::GetInstance().AddStartableAchievements();
    if (AchievementDialog_cl* achievements = FindInGameDialog<AchievementDialog_cl>()) achievements->RefreshForLevel();
}

void PlayScene::receive_eSUB_CMD_CHARACTER_EXP(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_EXP");
    STExpUpdateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_EXP")) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    // The unsigned fields are taken as signed numbers: 0xFFFFFFFF becomes -1, which is not above 0
    // and so writes no chat line.
    const auto gained = static_cast<std::int32_t>(body.gained);
    const auto bonus = static_cast<std::int32_t>(body.bonus);
    if (gained > 0)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->ReceiveSystemMessage(7, 9, GainText(gained, bonus), L"", 0);
    // The server sends the new total and not a difference, so it replaces the old value even when
    // nothing was gained.
    me->SetExp(static_cast<std::int64_t>(body.experience));
}

void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_ECHELON_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_ECHELON_INFO");
    STEchelonInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_ECHELON_INFO")) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    // The points are kept before the show flag and the panel are looked at, so a message that
    // shows nothing still updates them.
    me->SetEchelonExperience(body.echelonPoints);
    const auto gained = static_cast<std::int32_t>(body.gainedPoints);
    if (gained > 0)
        if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>())
            chat->ReceiveSystemMessage(7, 9, GainText(gained, static_cast<std::int32_t>(body.bonusPoints)), L"",
                                       kEchelonLineTemplate);
    InGamePanel_cl* panel = GetInGamePanel();
    if (body.showFlag == 0 || !panel) return;
    // Read before the call below replaces it; the panel needs the old echelon for its comparison.
    const int before = me->GetEchelon();
    me->SetEchelonWithEffect(body.echelon);
    // An old echelon below 1 is shown as 1, so a rise from 0 to 2 appears as 1 to 2. Reaching
    // echelon 1 is not announced.
    if (body.echelon > 1) ShowEchelonChange(*panel, before < 1 ? 1 : before, body.echelon);
}

void PlayScene::receive_eSUB_CMD_CHARACTER_ECHELON_LEVEL(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_ECHELON_LEVEL");
    STIdBytePair body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_ECHELON_LEVEL")) return;
    if (CPlayer* player = FindCharacter(body.id)) player->SetEchelonWithEffect(body.value);
    // Tested by id, as in the level-up handler, so a party or force member without an object here
    // still counts.
    if (!IsOwnCharacter(FindCharacter(body.id)) && IsPartyOrForceMember(body.id))
        COptionManager::GetInstance().SendAutoWordMessage(kAutoWordPartyLevelUp);
}

// ---- Death, revival, forced motion ----------------------------------------------

namespace {

// The entered maze's kind of the battle arena (the world type is only ever
// district, maze or lobby).
constexpr int kBattleArenaMazeKind = 12;
constexpr std::uint8_t kReviveInPlaceKinds[] = {2, 6};
// Another player is moved for this kind alone, while the local player is moved for both kinds in
// the list above.
constexpr std::uint8_t kReviveOtherPlacedKind = 6;
constexpr std::uint32_t kReviveTextKind0 = 670;
// The revival kind of a player that stands up where it fell.
constexpr std::uint8_t kReviveWhereFallenKind = 0;
constexpr std::uint32_t kReviveTextKind1 = 671;
// Motion keys 15 to 21, both ends included, bring a hit status along.
constexpr int kForcedHitFirst = 15;
constexpr int kForcedHitLast = 21;

// Without a resource handler this is false, and the death handler then neither masks names nor
// reports the kill.
bool IsBattleArena() {
    return g_pWorldResourceHandler && g_pWorldResourceHandler->GetCurrentMazeKind() == kBattleArenaMazeKind;
}

bool RevivesInPlace(std::uint8_t kind) {
    for (std::uint8_t k : kReviveInPlaceKinds)
        if (k == kind) return true;
    return false;
}

}  // namespace

void PlayScene::receive_eSUB_CMD_CHARACTER_DIE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_DIE");
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_DIE")) return;
    const std::uint32_t deadId = body.values[0];
    const std::uint32_t killerId = body.values[1];
    CPlayer* player = FindCharacter(deadId);
    if (!player) return;
    // Stored before RealDie, so that the killer is known while the death runs.
    player->SetHitID(killerId);
    player->RealDie(-1);
    const bool own = IsOwnCharacter(player);
    if (own) {
        // The local player's death rules (the revival window among them).
        static_cast<CMyPlayer*>(player)->OnDeath();
        if (CParty::GetInstance().IsParty()) COptionManager::GetInstance().SendAutoWordMessage(kAutoWordOwnDeath);
        // A cutscene that is playing controls the camera itself, so the return to the follow
        // camera is left out while it runs.
        if (g_spMainCamera && !(g_pCutSceneManager && g_pCutSceneManager->IsPlay()))
            g_spMainCamera->ResetToFollowCamera(true);
    }
    const bool arena = IsBattleArena();
    if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
        // In the arena the names of other players are masked, and the death line has to keep to
        // that; the own name is shown in full.
        const std::wstring name = arena && !own ? MaskNameW(player->GetNameW(), false) : std::wstring(player->GetNameW());
        chat->ReceiveSystemMessage(4, 8, name, L"", 0);
    }
    if (arena) CBattleOperationManager::GetInstance().OnCharacterKilled(deadId, killerId);
}

void PlayScene::receive_eSUB_CMD_CHARACTER_REVIVE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REVIVE");
    STRelocateInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_REVIVE")) return;
    CPlayer* player = FindCharacter(body.objectId);
    if (!player) {
        // A player still being created has no object to stand up, so the revival is noted on its
        // pending record.
        if (g_pObjectMng) g_pObjectMng->RevivePendingPlayer(body.objectId);
        return;
    }
    const hkvVec3 position(body.position[0], body.position[1], body.position[2]);
    // A NaN or an infinity in the position or the yaw would be carried into the mover's placement.
    // Such a message still revives the player, just without moving it.
    const bool placeable = std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z) &&
                           std::isfinite(body.yaw);
    if (IsOwnCharacter(player)) {
        auto* me = static_cast<CMyPlayer*>(player);
        // Kinds 2 and 6 move the local player to the position sent. For the other kinds the
        // position is left unused and the player stays where it is.
        if (RevivesInPlace(body.relocateByte) && placeable)
            MoverPlacement::PlaceMover(*me, position, body.yaw, 2);
        if (IsInGamePanelCurrent()) {
            if (ChattingDialog_cl* chat = FindInGameDialog<ChattingDialog_cl>()) {
                // Kinds 0 and 1 each have a chat text; for another kind, such as 2, no line is
                // written.
                if (body.relocateByte == 1) chat->AddSystemMessageArgs(kReviveTextKind1, {});
                else if (body.relocateByte == 0) chat->AddSystemMessageArgs(kReviveTextKind0, {});
            }
            if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) hud->SetCharacterIsLife(1);
        }
        ShowZoneName();
        // Standing up where it fell, the player uses its class's revival
        // skill; the revival closes the revival window.
        me->OnRevive(body.relocateByte == kReviveWhereFallenKind ? 1 : 0);
        return;
    }
    // Runs for each kind of revival. The placement below then applies to kind 6 alone and ends in
    // a forced standing motion.
    player->OnRevive();
    if (body.relocateByte == kReviveOtherPlacedKind && placeable) {
        MoverPlacement::PlaceMover(*player, position, body.yaw, 2);
        player->SetMotion(CMoverEx::MOTION_STAND, true, 1);
    }
}

void PlayScene::receive_eSUB_CMD_CHARACTER_REVIVAL_PARTY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REVIVAL_PARTY");
    STTwoU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_REVIVAL_PARTY")) return;
    if (!IsInGamePanelCurrent()) return;
    if (RevivalDialog_cl* revival = FindInGameDialog<RevivalDialog_cl>()) revival->RecvRevivalParty(body.first, body.second);
}

void PlayScene::receive_eSUB_CMD_CHARACTER_REVIVAL_INFO(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_REVIVAL_INFO");
    STThreeU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_REVIVAL_INFO")) return;
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr)
        me->SetRevivalValues(body.values[1], body.values[2]);
}

void PlayScene::receive_eSUB_CMD_CHARACTER_MOTION(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_MOTION");
    STCharacterMotion body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_MOTION")) return;
    CPlayer* player = FindCharacter(body.playerId);
    // A held player keeps its pose: neither the hit status nor the motion is taken.
    if (!player || player->IsHold()) return;
    // The hit status is stored before the motion starts, so that it is in place when the motion
    // begins. For keys outside the range the former status stays.
    if (body.motionKey >= kForcedHitFirst && body.motionKey <= kForcedHitLast)
        player->GetServerNotice().hitStatus = body.hitStatus;
    // A negative key names no motion, and as it also lies outside the hit range, the message then
    // changes nothing.
    if (body.motionKey >= 0) player->SetMotion(body.motionKey, true, 1);
}

// ---- Maze-entry check and kick-out ----------------------------------------------

namespace {

constexpr int kPartyMazeBox = 20007;
constexpr int kMemberMazeBox = 20033;
constexpr int kMazeRefusedBox = 20034;
// A maze of this kind takes the server's check value along in its request; in requests built from
// rows of other kinds, both halves stay 0.
constexpr std::uint8_t kMazeTypeWithValues = 18;

// Holds what the create request needs. The box's callback keeps a copy, because the button is
// pressed after the handler has returned and its locals are gone.
struct MazeEntryRequest {
    std::uint16_t mazeId = 0;
    std::uint32_t entryValue = 0;
    std::uint32_t low = 0;
    std::uint32_t high = 0;
};

// Joins the two halves into one 64-bit number: high 1 and low 2 give 0x100000002, which is
// 4294967298. The high half is widened before the shift, since shifting a 32-bit value by 32
// places is undefined.
void SendMazeCreate(const MazeEntryRequest& request) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_MAZE_CREATE_REQ(
        request.mazeId, request.entryValue,
        static_cast<std::int64_t>((static_cast<std::uint64_t>(request.high) << 32) | request.low), {});
}

// A box whose first button asks for the maze; either button closes it.
void AskMazeEntry(int boxId, const MazeEntryRequest& request) {
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    if (!box) return;
    box->ShowMessageBox(boxId, boxId, [request](int button) {
        if (button == 0) SendMazeCreate(request);
    });
}

// The request of a maze row: its id and its second 16-bit entry value.
MazeEntryRequest RequestOfRow(const TB_MAZE_INFO& row) {
    MazeEntryRequest request;
    request.mazeId = static_cast<std::uint16_t>(row.key);
    request.entryValue = row.mazeGroup;  // the second 16-bit value of the row
    return request;
}

}  // namespace

void PlayScene::receive_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE");
    STEnterCheckResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE")) return;
    // The 64-bit check value is split into its halves here; SendMazeCreate puts them together
    // again in the same order.
    const auto low = static_cast<std::uint32_t>(body.checkValue);
    const auto high = static_cast<std::uint32_t>(body.checkValue >> 32);
    // Result 1 asks for the party's dungeon, 2 for that of the force or the party, 3 shows a
    // refusal, and 4 takes the maze from the check value itself. Other results show nothing.
    switch (body.result) {
        case 1:
            // Without a row there is no maze to ask for, and no box appears.
            if (const TB_MAZE_INFO* row = CParty::GetInstance().FindMemberDungeon())
                AskMazeEntry(kPartyMazeBox, RequestOfRow(*row));
            break;
        case 2: {
            // A check byte other than 0 looks the maze up through the force, 0 through the party.
            const TB_MAZE_INFO* row = body.checkByte != 0 ? CForceMgr::GetInstance().GetMembersMazeType()
                                                          : CParty::GetInstance().FindMemberDungeon();
            if (!row) break;
            MazeEntryRequest request = RequestOfRow(*row);
            if (row->mazeKind == kMazeTypeWithValues) request.low = low, request.high = high;
            AskMazeEntry(kMemberMazeBox, request);
            break;
        }
        case 3:
            if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
                box->ShowMessageBox(kMazeRefusedBox, kMazeRefusedBox, nullptr);
            break;
        case 4:
            if (body.checkByte == 2) {
                MazeEntryRequest request;
                // The maze id is the low 16 bits of the high half: a high half of 0x00010005 gives
                // maze 5. There is no table row in this case, so the entry value stays 0, and both
                // halves go along whole.
                request.mazeId = static_cast<std::uint16_t>(static_cast<std::int16_t>(high & 0xFFFFu));
                request.low = low, request.high = high;
                AskMazeEntry(kMemberMazeBox, request);
            }
            break;
        default: break;
    }
}

namespace {

// The normal shutdown: the application leaves its frame loop.
void QuitApplication() {
    if (IVisApp_cl* app = Vision::GetApplication()) app->Quit();
}

// Button 0 is the box's first button; any other number does nothing here, and the program runs on.
void QuitOnKickOut(int button) {
    if (button != 0) return;
    CDebugLog::ShowLog(0, "PlayScene::receive_eSUB_CMD_CHARACTER_KICK_OUT -> g_spApp->Quit()");
    QuitApplication();
}

}  // namespace

void PlayScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_KICK_OUT");
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
    MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox();
    // Tested before the body is read: with no box to show the reason in, the client quits at once,
    // whatever the message says.
    if (!box) {
        CDebugLog::ShowLog(0, "PlayScene::receive_eSUB_CMD_CHARACTER_KICK_OUT(MessageBoxDialog_cl==NULL) -> g_spApp->Quit()");
        QuitApplication();
        return;
    }
    STKickOutInfo info;
    if (!HandlerBody::Read(packet, info, "receive_eSUB_CMD_CHARACTER_KICK_OUT")) return;
    MessageBoxRequest request;
    request.m_sTitle = L"Error";
    request.m_sBody = LoginScene::KickOutText(info.reason, info.message);
    request.m_iBoxId = 1;
    const std::wstring ok = GetUITextW(1);
    // Falls back to a fixed label, so that the button has a text even when the table gives none.
    request.m_sButton[0] = ok.empty() ? L"Ok" : ok;
    // The quit waits for the button, so the player can read the reason first.
    request.m_Callback = &QuitOnKickOut;
    box->OpenMessageBox(std::move(request));
}

// ---- Promotion and profile photos ------------------------------------------------

void PlayScene::receive_eSUB_CMD_CHARACTER_PROMOTION(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PROMOTION");
    if (!SceneManager::GetInstance().IsCurrentScene("PlayScene")) return;
    // The four fields are read in the order they have in the message, and a change of order would
    // shift the bytes of those after it. The error flag is tested once, after the last read and
    // before any value is used.
    const auto playerId = packet.Read<std::uint32_t>();
    const auto level = packet.Read<std::uint8_t>();
    const auto portrait = packet.Read<std::uint32_t>();
    const auto effect = packet.Read<std::uint8_t>();
    if (packet.HasError()) {
        CDebugLog::ShowLog(1, "receive_eSUB_CMD_CHARACTER_PROMOTION : unreadable body");
        return;
    }
    CPlayer* player = FindCharacter(playerId);
    if (!player) return;
    // Two paths: an effect byte of 0 sets the level quietly and leaves, and a level already worn
    // then does nothing at all. Any other byte plays the effect and takes the portrait too.
    if (effect == 0) {
        // Shown without its effect: the new level and its weapon, nothing plays.
        if (player->GetPromotionLevel() == level) return;
        player->SetPromotionWithoutEffect(level);
        if (level != 0) player->AttachSubWeapon();
        return;
    }
    player->SetPromotionWithEffect(level);
    const STCharInfoEx& info = player->GetCharInfo();
    // The portrait alone comes from the message; the class variant and the base value are those
    // already in the character's record.
    player->SetPhoto(info.base.classVariant, portrait, info.base.baseValue);
    // On this path the weapon is attached at level 1 and not while it is hidden; the quiet path
    // attaches it at any level but 0.
    if (level == 1 && player->GetSubWeaponHidden() == 0) player->AttachSubWeapon();
    // For other players the change is complete here; what follows concerns the windows of the
    // local character.
    if (!IsOwnCharacter(player)) return;
    // The own promotion: its record, the grade-up notice, the HUD and the
    // windows that draw the character by its promotion.
    player->GetCharInfo().levelByte = level;
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->SetGradeUp(level);
    ShowOwnCharacterOnHud(*player);
    if (BroachDialog_cl* brooch = FindInGameDialog<BroachDialog_cl>()) brooch->RefreshCharacterShadowType();
    if (SoulStoneManagementDialog_cl* soulStone = FindInGameDialog<SoulStoneManagementDialog_cl>())
        soulStone->RefreshMyCharacter();
}

void PlayScene::receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_LIST(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_LIST");
    STPhotoList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_LIST")) return;
    // The manager takes the list whether or not there is a panel; the status window is refreshed
    // after it, so that it can show the new photos.
    CPhotoManager::GetInstance().LoadProfilePhotos(body);
    if (GetInGamePanel())
        if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>()) status->RefreshPhotoListIfOpen();
}

void PlayScene::receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_UPDATE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_UPDATE");
    STPhotoUpdate body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_UPDATE")) return;
    CPhotoManager::GetInstance().OnPhotoAdded(body);
}

// The own portrait: the status window and the head-up frame show it.
void PlayScene::receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE");
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE")) return;
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    if (!me) return;
    const STCharInfoEx& info = me->GetCharInfo();
    me->SetPhoto(info.base.classVariant, body.value, info.base.baseValue);
    // Both displays are renewed after SetPhoto: the head-up frame takes its photo from the
    // character's record and would otherwise be filled too early.
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>()) status->SetMyCharacter();
    ShowOwnCharacterOnHud(*me);
}

// ---- The community profile -----------------------------------------------------

// The profile the server holds: the status window shows its dropdown choice,
// notice and memo.
void PlayScene::receive_eSUB_CMD_CHARACTER_COMMUNITY(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_COMMUNITY");
    STCommunityInfo body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_COMMUNITY")) return;
    if (!GetInGamePanel()) return;
    StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>();
    if (!status) return;
    status->SelectedProfileDropdownMenu(body.communityKind);
    status->SetProfileNoticeText(body.firstText.c_str());
    status->SetProfileMemoText(body.secondText.c_str());
}

// ---- The worn titles ---------------------------------------------------------------

// The four title ids the server took (as the request carried them): the
// title manager keeps them, the status window redraws its secondary list and
// the summary.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_TITLE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_TITLE");
    STTitleUpdateResult body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_TITLE")) return;
    // The order counts: the first two ids are the prefix and the suffix, which also go to the name
    // plate, while the title manager takes all four.
    const std::uint32_t* ids = body.info.values;
    // A success flag of 0: the server kept the titles worn before.
    CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr;
    // Both tests come before the first store, so a refused change leaves the title manager and the
    // name plate alike.
    if (body.result == 0 || !me) return;
    CTitleManager::GetInstance().SetEquipped(ids[0], ids[1], ids[2], ids[3]);
    // The name plate wears the new prefix and suffix at once.
    me->SetTitles(static_cast<int>(ids[0]), static_cast<int>(ids[1]));
    // Follows SetTitles, since the plate has to be redrawn with the new titles and not the old.
    me->UpdateNamePlate();
    if (!GetInGamePanel()) return;
    if (StatusDialog_cl* status = FindInGameDialog<StatusDialog_cl>(); status && status->IsOpen()) {
        status->SetMyCharacter();
        status->SetSubStatus(false);
    }
}

// The own title list: every title of the class, the owned ones with their
// favourite flag, the revealed ones.
void PlayScene::receive_eSUB_CMD_CHARACTER_LOAD_TITLE(XPacket& packet) {
    STTitleList body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_LOAD_TITLE")) return;
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_LOAD_TITLE");
    std::vector<std::pair<std::uint32_t, std::uint8_t>> owned;
    // Each pair holds the title id first and its state byte second, the form in which
    // BuildTitleList takes the owned titles.
    for (const STTitleState& title : body.owned) owned.emplace_back(title.titleId, title.titleState);
    CTitleManager& titles = CTitleManager::GetInstance();
    // The old list goes once the new one has been read, so an unreadable message keeps it.
    // Clearing comes before the build, so that no title of the former list is left over.
    titles.Clear();
    titles.BuildTitleList(owned, body.secondTitleIds);
    // The own overhead display is made once the titles it shows are known.
    if (CMyPlayer* me = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) me->CreateOverheadDisplay();
}

// A title was revealed: the open title window lists it again.
void PlayScene::receive_eSUB_CMD_CHARACTER_UPDATE_OPEN_TITLE(XPacket& packet) {
    STOneU32 body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_UPDATE_OPEN_TITLE")) return;
    CTitleManager& titles = CTitleManager::GetInstance();
    titles.SetTitleState(body.value, CTitleManager::kStateOpen);
    // Sorted after the state has changed and before the window fills its list, so that the open
    // window shows the new order.
    titles.SortTitles();
    if (GetInGamePanel())
        if (TitleDialog_cl* window = FindInGameDialog<TitleDialog_cl>(); window && window->IsOpen()) window->SetTitleList();
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_UPDATE_OPEN_TITLE");
}

// The favourite answer: the own title takes the flag and the open window
// puts its check box to it; the pending request is over either way.
void PlayScene::receive_eSUB_CMD_CHARACTER_FAVORITE_TITLE(XPacket& packet) {
    CDebugLog::ShowLog(2, "receive_eSUB_CMD_CHARACTER_FAVORITE_TITLE");
    STTwoIdsAndByte body;
    if (!HandlerBody::Read(packet, body, "receive_eSUB_CMD_CHARACTER_FAVORITE_TITLE")) return;
    const std::uint32_t me = g_pObjectMng ? g_pObjectMng->GetMyPlayerID() : 0;
    // An answer for another character is ignored. The test for 0 covers the time without a local
    // player, when a body with id 0 would otherwise match.
    if (me == 0 || body.first != me) return;
    CTitleManager::GetInstance().SetTitleFavorite(body.second, body.value);
    if (!GetInGamePanel()) return;
    TitleDialog_cl* window = FindInGameDialog<TitleDialog_cl>();
    if (!window) return;
    if (window->IsOpen()) window->SetTitleFavorite(body.second);
    // Cleared for a closed window as well; otherwise the request would still count as pending when
    // the window is opened again.
    window->ClearFavoritePending();
}
