// The personal shop of a player: a vending-machine object that stands for
// the player while the shop is open, cross-faded with it, with the shop's
// title over it.
#include <string>

#include "Engine/TextConvert.h"
#include "GamePlugin/CDebugLog.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Objects/CPersonalShopObject.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UI/Framework/UIText.h"

namespace {

constexpr std::uint32_t kTextShopName = 3051;
constexpr std::uint32_t kTextShopPreparing = 3072;
constexpr int kCrossFadeKind = 5;
constexpr float kShopDisplayRaise = 60.0f;
constexpr std::size_t kShopNameBytes = 63;
constexpr std::size_t kShopTitleUnits = 20;

// The shop object stands where the player stands and as it faces.
void PlaceShopObject(CPersonalShopObject& shop, const CPlayer& player, const hkvVec3& position) {
    shop.SetPosition_ForLua(position);
    // Passes the current interval back in, so just the second argument changes the idle rule.
    shop.SetIdleRule(shop.GetIdleInterval(), 0);
    shop.SetCollisionEnable(true);
    shop.SetNation(player.GetNation());
    shop.ApplyYaw(player.GetYaw(), 2);
    shop.SetYaw(player.GetYaw());
}

}  // namespace

// Stores state and title, and opens the shop only for state 2. Other states are kept for
// UpdatePersonalShopTitle and do not close a shop that is shown; closing takes
// SetPersonalShopShown with a value other than 1.
void CPlayer::ApplyPersonalShopInfo(std::uint8_t state, const std::wstring& title) {
    m_byPersonalShopState = state;
    m_strShopTitle = title;
    // Must come before the shop is shown, because UpdatePersonalShopTitle puts m_strShopTitle on
    // the display as it stands.
    TextConvert::CutToUtf16Units(m_strShopTitle, kShopTitleUnits);
    if (state == 2) SetPersonalShopShown(1);
}

// Shows the shop for 1 and brings the player back for any other value. The player is stopped and
// put into the stand motion first, so the shop object and the player fade at one spot.
void CPlayer::SetPersonalShopShown(int shown) {
    StopMoving();
    SetMotion(MOTION_STAND, true, 1);
    const hkvVec3 position = GetPosition();
    if (!GetPersonalShopObject()) {
        const std::wstring name = FormatUITextStringW(kTextShopName, GetNameW());
        CreatePersonalShopObject(position, kShopModel, name);
    }
    CPersonalShopObject* shop = GetPersonalShopObject();
    if (shown == 1) {
        if (shop) shop->StartAlphaFade(0.0f, 1.0f, kShopFade, kCrossFadeKind);
        // Mirrors the shop's fade with the same duration and kind, so one goes from 1 to 0 while
        // the other goes from 0 to 1.
        StartAlphaFade(1.0f, 0.0f, kShopFade, kCrossFadeKind);
    } else {
        if (shop) shop->StartAlphaFade(1.0f, 0.0f, kShopFade, kCrossFadeKind);
        StartAlphaFade(0.0f, 1.0f, kShopFade, kCrossFadeKind);
    }
    // Repeated for a shop object that already existed, since the player may have moved or turned
    // since it was created.
    if (shop) PlaceShopObject(*shop, *this, position);
    if (shown == 1) {
        UpdatePersonalShopTitle();
    } else {
        SetTitles(m_nTitleID1, m_nTitleID2);
        UpdateNamePlate();
    }
}

// Creates the shop object once; a second call returns at the id test. The narrow name is limited
// to 63 bytes for the creation call, while the full wide name is set on the object afterwards.
void CPlayer::CreatePersonalShopObject(const hkvVec3& position, const char* model, const std::wstring& name) {
    if (m_dwShopObject != kNoObject || !g_pObjectMng) return;
    std::string narrow = TextConvert::WideToUtf8(name);
    if (narrow.size() > kShopNameBytes) narrow.resize(kShopNameBytes);
    CPersonalShopObject* shop = g_pObjectMng->CreatePersonalShopObject(position, GetID(), 0, model, narrow.c_str());
    if (!shop) return;
    PlaceShopObject(*shop, *this, position);
    shop->SetNameW(name.c_str());
    if (IPlayerHeadUpDisplay* headUp = GetPlayerNeighbours().headUp) {
        // The display hangs 60 units above the class height, so a height of 180 puts it at 240. It
        // starts with empty texts until UpdatePersonalShopTitle fills them.
        headUp->CreateShopDisplay(GetID(), GetClassHeight() + kShopDisplayRaise);
        headUp->SetShopDisplayInfo(GetID(), L"", L"", 1);
    }
    // Set last and only on success, so a failed creation leaves kNoObject and a later call can try
    // again. The shop goes by the player's own object id.
    m_dwShopObject = GetID();
}

// Picks the display text by shop state: the stored title for 2, the "preparing" table string for
// 1. Nothing happens without a display for this player.
void CPlayer::UpdatePersonalShopTitle() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!n.headUp || !n.headUp->HasEntityDisplay(GetID())) return;
    // Relation 0 is the local player, 2 a party member and 1 everybody else, including when there
    // is no community neighbour to ask.
    const int relation = IsMyPlayer() ? 0 : (n.community && n.community->IsPartyMember(GetID()) ? 2 : 1);
    std::wstring title;
    if (m_byPersonalShopState == 2) {
        title = m_strShopTitle;
    } else if (m_byPersonalShopState == 1) {
        const TB_UI_STRING* text = CTableManager::FindUIString(kTextShopPreparing);
        if (!text) return;
        title = text->text;
    } else {
        // In any other state the stored title is dropped and the display is left untouched.
        m_strShopTitle.clear();
        return;
    }
    const CPersonalShopObject* shop = GetPersonalShopObject();
    n.headUp->SetShopDisplayInfo(GetID(), title, shop ? std::wstring(shop->GetNameW()) : std::wstring(), relation);
}

// Changes the stored title only; the display follows at the next UpdatePersonalShopTitle.
void CPlayer::SetPersonalShopTitle(const std::wstring& title) {
    m_strShopTitle = title;
    if (TextConvert::CutToUtf16Units(m_strShopTitle, kShopTitleUnits))
        CDebugLog::ShowLog(1, "CPlayer::SetPersonalShopTitle>> title of %zu characters cut to %zu",
                           TextConvert::Utf16Length(title), kShopTitleUnits);
}
