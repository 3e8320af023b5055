#include "UI/Dialog/Hud/DefensiveWeaponUI_cl.h"

#include "Engine/EngineClock.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIRegistry.h"

QM_REGISTER_INGAME_UI(DefensiveWeaponUI_cl);

namespace {

constexpr const char* kMechHudValue = "MechHud";

std::int64_t WeaponCurrentValue(const CMoverEx& weapon) {
    if (const auto* monster = dynamic_cast<const CMonster*>(&weapon)) return monster->GetHP();
    if (const auto* player = dynamic_cast<const CPlayer*>(&weapon)) return player->GetHP();
    return weapon.GetHp();
}

std::int64_t WeaponMaximumValue(const CMoverEx& weapon) {
    if (const auto* monster = dynamic_cast<const CMonster*>(&weapon)) return monster->GetMaxHP();
    if (const auto* player = dynamic_cast<const CPlayer*>(&weapon)) return player->GetMaxHP();
    return weapon.GetMaxHp();
}

// The movie takes the low 32 bits.
std::int32_t Low32(std::int64_t value) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(value)); }

}  // namespace

DefensiveWeaponUI_cl::DefensiveWeaponUI_cl() { SetRootValueName(kMechHudValue); }

std::span<const UICallbackEntry> DefensiveWeaponUI_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMechHud"),
    };
    return kTable;
}

void DefensiveWeaponUI_cl::Create() {
    InGameWindow_cl::Create();
    SetRootValueName(kMechHudValue);
}

void DefensiveWeaponUI_cl::Destroy() {
    InGameWindow_cl::Destroy();
    m_fPollTime = 0.0f;
    m_iCurrent = 0;
    m_iMaximum = 1;
    m_dwWeaponId = 0;
}

void DefensiveWeaponUI_cl::OnUnload() {
    _SetLoadedFlags(false);
    UnregisterCallbacks();
}

bool DefensiveWeaponUI_cl::_CanCallMovie() const { return IsLoaded() || (GetFlags() & UI_FLAG_TOGGLE_RESERVED) != 0; }

void DefensiveWeaponUI_cl::SetWeapon(CMoverEx* weapon) {
    m_dwWeaponId = weapon ? weapon->GetID() : 0;
    if (weapon) {
        m_iMaximum = WeaponMaximumValue(*weapon);
        m_iCurrent = WeaponCurrentValue(*weapon);
    }
    _Poll();
}

void DefensiveWeaponUI_cl::ShowGauge() {
    m_byShown = 1;
    if (_CanCallMovie()) {
        InvokeMovieValue(kMechHudValue, "SetVisible", {true});
        InvokeMovieValue(kMechHudValue, "HudOn");
        InvokeMovieValue(kMechHudValue, "SetGauge", {false, Low32(m_iCurrent), Low32(m_iMaximum), 10.0, 0.0});
        return;
    }
    ReserveToggle(2, kHudPosition, nullptr);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
}

void DefensiveWeaponUI_cl::HideGauge() {
    m_byShown = 0;
    if (_CanCallMovie()) {
        m_dwWeaponId = 0;
        InvokeMovieValue(kMechHudValue, "SetVisible", {false});
        return;
    }
    ReserveToggle(2, kHudPosition, nullptr);
    if (InGamePanel_cl* panel = GetInGamePanel()) panel->LoadDialogUI(kHudPosition);
}

void DefensiveWeaponUI_cl::ProcessToggleReservation() {
    if (m_byShown) ShowGauge();
    else HideGauge();
}

void DefensiveWeaponUI_cl::_Poll() {
    if (m_dwWeaponId == 0 || !g_pObjectMng) return;
    CMoverEx* weapon = g_pObjectMng->GetMoverObject(m_dwWeaponId);
    if (!weapon) return;
    const std::int64_t current = WeaponCurrentValue(*weapon);
    if (current == m_iCurrent || m_iMaximum <= 0) return;
    m_iCurrent = current;
    InvokeMovieValue(kMechHudValue, "SetGauge", {true, Low32(m_iCurrent), Low32(m_iMaximum), 10.0, 0.5});
}

void DefensiveWeaponUI_cl::Update(float seconds) {
    InGameWindow_cl::Update(seconds);
    const float now = EngineClock::Now();
    if (!m_byShown || now - m_fPollTime <= kPollSeconds) return;
    // The poll time is kept, so the weapon is read at most every 0.16 s.
    m_fPollTime = now;
    _Poll();
}
