// The local player's additions to the mover's buffs, target and gauges: the
// head-up display mirrors each change, two buff effects take the player's
// control, buffs from party members are thanked, the versus-maze gauge and
// the second form's special shots are shown.
#include <cmath>
#include <cwchar>

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Manager/CForceMgr.h"
#include "Manager/CParty.h"
#include "Scene/PlaySceneServices.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_BUFF.h"
#include "Table/Rows/TB_BUFF_SCRIPT.h"
#include "UI/Dialog/Hud/ComboUI_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Skills/QuickSlotDialog_cl.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Hud/TargetUI_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

// The head-up display, when the in-game panel has one.
HeadUpDisplay_cl* BuffHud() { return FindInGameDialog<HeadUpDisplay_cl>(); }

// Buff effect kinds the local player acts on.
constexpr int kEffectExSkill = 33;
constexpr int kEffectPullToCaster = 125;
constexpr int kEffectRandomWalk = 126;
// The auto word event of a buff received from a party member.
constexpr int kThankYouWordEvent = 6;
// The chat window's line type and channel of the debug lines.
constexpr int kDebugLineType = 7;
constexpr int kDebugChannel = 4;
constexpr std::size_t kComboTextLimit = 1023;

// The tb_Buff fields read here: display kind (0 buff, 1 debuff, others no
// icon), effect kind, its value in milliseconds, the buff-script id.
bool HasIcon(const TB_BUFF& row) { return static_cast<int>(row.displayKind) == 0 || static_cast<int>(row.displayKind) == 1; }

// A debug line in the chat window while the scope visualiser is on.
void ScopeLine(const wchar_t* format, int buffId) {
    if (!AnimationTriggerDetectorComponent::IsScopeVisualizerEnabled()) return;
    auto* chat = FindInGameDialog<ChattingDialog_cl>();
    if (!chat) return;
    wchar_t line[64];
    std::swprintf(line, sizeof line / sizeof line[0], format, buffId);
    chat->AddMessage(line, 0, nullptr, kDebugLineType, kDebugChannel, nullptr, L"", 0, L"");
}

}  // namespace

void MyPlayerCombat::ComboBuffTexts(std::uint16_t scriptId, std::wstring& name, std::wstring& icon) {
    name.clear(), icon.clear();
    const TB_BUFF_SCRIPT* script = CTableManager::FindBuffScript(scriptId);
    if (!script) return;
    // The script's name and its icon name (the field after the description).
    const std::wstring& shownName = script->markedText;
    const std::wstring& iconName = script->iconName;
    if (!shownName.empty() && shownName[0] != L'0') name = shownName.substr(0, kComboTextLimit);
    if (!iconName.empty() && iconName[0] != L'0') icon = (iconName + L".png").substr(0, kComboTextLimit);
}

void MyPlayerCombat::SetBuffStatus(std::uint16_t buffId, std::uint32_t casterId, std::uint8_t show) {
    CMoverEx::SetBuffStatus(buffId, casterId, show);
    // The mover's own operation has logged a missing row already.
    const TB_BUFF* row = CTableManager::FindBuff(buffId);
    if (!row) return;
    if (HasIcon(*row)) Record("AddBuffIcon", buffId, static_cast<int>(row->displayKind));
    // Every row reaches the HUD: one without an icon may still move a
    // crosshair counter.
    if (HeadUpDisplay_cl* hud = BuffHud()) hud->AddBuffIcon(*row);
    const float seconds = static_cast<float>(row->effectValueMs) * 0.001f;
    if (static_cast<int>(row->effectKind) == kEffectPullToCaster) SetPullToCasterState(true, seconds, casterId);
    if (static_cast<int>(row->effectKind) == kEffectRandomWalk) SetRandomWalkState(true, seconds);

    // The thank-you word for a buff from a party member, or from a monster a
    // party member owns. Force member records carry no character id, so only
    // the party answers the membership test.
    const CParty& party = CParty::GetInstance();
    if (party.IsParty() || CForceMgr::GetInstance().IsInForce()) {
        const std::uint32_t me = GetID();
        auto isMember = [&](std::uint32_t id) { return id != me && id != 0 && party.IsPartyMember(id); };
        bool thank = isMember(casterId);
        if (!thank && casterId != me && g_pObjectMng) {
            if (const CMonster* monster = g_pObjectMng->GetMonster(casterId);
                monster && monster->m_dwOwnerID != kNoObject)
                thank = isMember(monster->m_dwOwnerID);
        }
        if (thank) PlaySceneServices::Get().SendAutoWordMessage(kThankYouWordEvent);
    }
    ScopeLine(L"버프 등록 : %d", buffId);
}

void MyPlayerCombat::ClearBuffStatus(std::uint16_t buffId, std::uint8_t notifyOwner, std::uint32_t ownerId) {
    CMoverEx::ClearBuffStatus(buffId, notifyOwner, ownerId);
    const TB_BUFF* row = CTableManager::FindBuff(buffId);
    if (!row) return;
    if (HasIcon(*row)) Record("RemoveBuffIcon", buffId, static_cast<int>(row->displayKind));
    if (HeadUpDisplay_cl* hud = BuffHud()) hud->RemoveBuffIcon(*row);
    switch (static_cast<int>(row->effectKind)) {
        case kEffectExSkill:
            m_bExSkillState = false;
            Record("ExSkillState", 0);
            if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetExSkillState();
            break;
        case kEffectPullToCaster: SetPullToCasterState(false, 0.0f, 0); break;
        case kEffectRandomWalk: SetRandomWalkState(false, 0.0f); break;
        default: break;
    }
    ScopeLine(L"버프 삭제 : %d", buffId);
}

void MyPlayerCombat::SetBuffTime(int slot, float seconds, std::uint8_t stack) {
    CMoverEx::SetBuffTime(slot, seconds, stack);
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    const std::uint16_t buffId = GetBuffSlot(slot).buffId;
    const TB_BUFF* row = CTableManager::FindBuff(buffId);
    if (!row) return;
    if (HasIcon(*row)) Record("SetBuffIconTime", buffId, stack, static_cast<int>(std::lround(seconds * 1000.0f)));
    if (HeadUpDisplay_cl* hud = BuffHud()) hud->UpdateBuffIcon(*row, stack, seconds);
    if (static_cast<int>(row->effectKind) == kEffectExSkill) {
        m_bExSkillState = true;
        Record("ExSkillState", 1);
        if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetExSkillState(row);
    }
    if (static_cast<int>(row->displayKind) == 0) {
        std::wstring name, icon;
        ComboBuffTexts(row->scriptId, name, icon);
        Record("ComboAddBuff", buffId, name.empty() ? 0 : 1, icon.empty() ? 0 : 1);
        if (ComboUI_cl* combo = FindInGameDialog<ComboUI_cl>()) combo->AddBuff(buffId, name, icon);
    }
}

void MyPlayerCombat::SetBuffDotCount(int slot, std::uint8_t count) {
    if (slot < 0 || slot >= CMoverBuff::SLOT_COUNT) return;
    const std::uint8_t before = GetBuffSlot(slot).shownTickCount;
    CMoverEx::SetBuffDotCount(slot, count);
    // The mover keeps an unchanged count as it is; so does the icon.
    if (before == count || GetBuffSlot(slot).shownTickCount != count) return;
    const std::uint16_t buffId = GetBuffSlot(slot).buffId;
    if (const TB_BUFF* row = CTableManager::FindBuff(buffId)) {
        if (HasIcon(*row)) Record("SetBuffIconDotCount", buffId, count);
        if (HeadUpDisplay_cl* hud = BuffHud()) hud->SetBuffIconDotCount(*row, count);
    }
}

void MyPlayerCombat::SetTargetID(std::uint32_t id) {
    if (id == GetTargetID()) return;
    CMoverEx* target = id != kNoObject && g_pObjectMng ? g_pObjectMng->GetMoverObject(id) : nullptr;
    Record("TargetFrame", target ? static_cast<int>(id) : -1);
    if (TargetUI_cl* frame = TargetUI_cl::Find()) frame->SetTargetByID(id, true);
    CPlayer::SetTargetID(id);
    if (CMonster* form = GetMonsterForm()) form->SetTargetID(id);
}

void MyPlayerCombat::SetCurSuperArmorGage(float value) {
    IPlayerPanels* panels = GetPlayerNeighbours().panels;
    if (panels && panels->IsVersusMaze()) {
        const float current = GetCurSuperArmorGage();
        HeadUpDisplay_cl* hud = BuffHud();
        if (value <= 0.0f && current > 0.0f) {
            Record("SuperArmorGaugeOn", 1);
            if (hud) hud->SetSuperArmorGaugeOn(true);
        }
        if (value > 0.0f && current <= 0.0f) {
            Record("SuperArmorGaugeOn", 0);
            if (hud) hud->SetSuperArmorGaugeOn(false);
        }
        const float maximum = GetMaxSuperArmorGage();
        const float amount = maximum > 0.0f ? value / maximum : 0.0f;
        // The amount in thousandths.
        Record("SuperArmorGaugeAmount", static_cast<int>(std::lround(amount * 1000.0f)));
        if (hud) hud->SetSuperArmorGaugeAmount(amount);
    }
    CPlayer::SetCurSuperArmorGage(value);
}

void CMyPlayer::ClearDropTarget(std::uint32_t objectId, bool repick) {
    if (m_dwDropTarget == kNoObject || (objectId != 0 && objectId != m_dwDropTarget)) return;
    Record("RemoveDropTarget", static_cast<int>(m_dwDropTarget));
    _RemoveMarker(TK_SOCIAL_ITEM);
    m_dwDropTarget = kNoObject;
    if (repick) m_bRepickDropTarget = true;
}

void MyPlayerCombat::ConsumeSpecialShot() {
    if (GetStanceRevertTime() <= 0.0f) return;
    if (m_nSpecialShotCount == 0 || m_nSpecialShotCount == 255) return;
    --m_nSpecialShotCount;
    // Each class counts down on the counter its special mode shows: the
    // counter-use count of class 4, the reinforced shots of class 9.
    HeadUpDisplay_cl* hud = BuffHud();
    if (GetClass() == 4) {
        Record("CounterUseCount", m_nSpecialShotCount);
        if (hud) hud->UpdateCounterUseCount(m_nSpecialShotCount);
    }
    if (GetClass() == 9) {
        Record("ReinforcedShotCount", m_nSpecialShotCount);
        if (hud) hud->SetReinforcedShotCount(m_nSpecialShotCount);
    }
}

void MyPlayerCombat::SetSpecialModeId(std::uint32_t mode) {
    CPlayer::SetSpecialModeId(mode);
    const int classNumber = GetClass();
    if (classNumber != 4 && classNumber != 5 && classNumber != 9) return;
    if (QuickSlotDialog_cl* bar = FindInGameDialog<QuickSlotDialog_cl>()) bar->SetSpecialModeDisplay(mode == 1);
}

void MyPlayerCombat::CheckBuffEndSkill(std::uint32_t skillValue) { Record("BuffEndSkill", static_cast<int>(skillValue)); }
