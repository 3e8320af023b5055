// The character selection panel's preview: the selected slot's character as
// a player model in the login scene, dressed from the slot record, turned by
// dragging, rebuilt after a background change and removed with the panel.
#include "UI/OutGame/CharacterSelectPanel_cl.h"
#include "UI/OutGame/CharacterSelectPanelParts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputManager.h"
#include "Engine/VisError.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "Table/Rows/TB_BUFF.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerDynamicLoadingSet.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CItem.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CMyBroachManager.h"
#include "Network/Records/CharacterRecords.h"
#include "Sound/VFmodManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "UI/Framework/UIManager.h"

namespace {

// Equipment slots emptied before the model is dressed, in this order.
constexpr int kPreviewUndressedSlots[] = {8, 15, 12, 13, 6, 10, 11, 16};
// Lobby stances: without weapon, with weapon, the turn on a new selection.
constexpr int kLobbyStand = 0;
constexpr int kLobbyWeaponStand = 8;
constexpr int kLobbySelected = 9;
constexpr const char* kSelectFadeInEffect = "FXs/Common/FX_Select_Fade_In.vpfx";
// Customisation kinds and the slot and base part of the hair.
constexpr int kKindHairColour = 1;
constexpr int kKindEyes = 2;
constexpr int kKindBodyColour = 3;
constexpr int kKindFace = 4;
constexpr int kHairSlot = 12;
constexpr int kHairBasePart = 1;
// The record's equipment entry of the head item.
constexpr int kHeadEntry = 1;
// The equipment container's "from the item's classify row" slot.
constexpr int kSlotFromItem = 255;
constexpr const char* kPreviewPositionEntity = "PC_Position";
// The equipment display of the lobby.
constexpr int kPlaceLobby = 0;
// Effects of any kind, looping or not, on no one's behalf.
constexpr int kAnyLoop = 255;
constexpr std::uint32_t kNoOwner = 0xFFFFFFFFu;
constexpr const char* kFailurePrefix = "Scaleform Character Create Failed : ";

using Part = STCharBaseInfo::Part;

// The second set's value where it is not 0, else the first set's.
std::uint16_t Overridden(const STCharInfo& record, Part first, Part second) {
    const std::uint16_t override = record.base.parts[second];
    return override != 0 ? override : record.base.parts[first];
}

bool IsNoItem(std::uint32_t itemId) { return itemId == STEquipSlotInfo::kEmptyItem || itemId == 0; }

void Dress(CPlayer& player, const STCharInfo& record) {
    CPlayer::PlayerDynamicLoadingSet& set = player.GetDynamicLoadingSet();
    for (const STEquipSlotInfo& entry : record.equipment)
        if (!IsNoItem(entry.itemId)) set.EquipItem(kSlotFromItem, entry.itemId, entry.serverItemId, 0, entry.dyeId);
    for (const STEquipSlotInfo& entry : record.appearance)
        if (!IsNoItem(entry.itemId)) set.EquipItem(kSlotFromItem, entry.itemId, entry.serverItemId, 0, entry.dyeId);
    // The weapon with its upgrade level, in the slot of its equip part code;
    // a weapon without its item or classify row is not worn.
    if (IsNoItem(record.slot0ItemId)) return;
    const TB_ITEM* row = CTableManager::FindItem(record.slot0ItemId);
    const TB_ITEM_CLASSIFY* classify = row ? CTableManager::FindItemClassify(row->classifyId) : nullptr;
    if (!classify) return;
    const int type = VGamePlugInSceneManager::GenerateCItemType(classify->equipSlot);
    auto weapon = std::make_unique<CItem>(row->key, type);
    weapon->SetUpgrade(record.slot0Upgrade);
    player.EquipChange(std::move(weapon), 0, type);
}

void ApplyHair(CPlayer& player, const STCharInfo& record) {
    const std::uint16_t secondStyle = record.base.parts[Part::kSecondHairStyle];
    const std::uint16_t style = secondStyle > 0 ? secondStyle : record.base.parts[Part::kHairStyle];
    const int colour = record.base.parts[Part::kSecondHairColour];
    const TB_APPEARANCE* row = CTableManager::FindAppearance(style);
    if (!row) {
        player.ChangeCustomizePart(colour, kKindHairColour, false);
        return;
    }
    player.ChangePartsBaseEquip(row->parts, kHairBasePart, kHairSlot);
    const CItem* hairItem = player.GetEquip()->GetEquipItem(kHairSlot);
    if (!hairItem || !hairItem->IsValid()) {
        player.ChangeCustomizePart(colour, kKindHairColour, false);
        return;
    }
    // A worn hair item covers the base hair; its own colour row wins.
    if (CItem* base = player.GetEquip()->GetBaseEquipItem(kHairBasePart)) base->ShowEntity(false, 1);
    if (!CTableManager::FindColor(hairItem->GetID())) player.ChangeCustomizePart(colour, kKindHairColour, false);
}

bool HoldsWeapon(const CPlayer* player) { return player && player->GetEquip()->IsEquip(0); }

}  // namespace

CPlayer* CharacterSelectPanel_cl::PreviewPlayer() const {
    if (m_iPreviewObjectId < 0 || !g_pObjectMng) return nullptr;
    return g_pObjectMng->GetPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
}

int CharacterSelectPanel_cl::GetPreviewThinkCount() const {
    const CPlayer* preview = PreviewPlayer();
    return preview ? preview->GetThinkCount() : -1;
}

void CharacterSelectPanel_cl::TearDownPreview() {
    CPlayer* preview = PreviewPlayer();
    if (!preview) {
        m_PreviewEffects.clear();
        return;
    }
    for (int handle : m_PreviewEffects) preview->RemoveLinkEffect(handle);
    m_PreviewEffects.clear();
    VFmodManager::GlobalManager().SetListenerObject(nullptr);
    g_pObjectMng->DestroyPlayer(static_cast<std::uint32_t>(m_iPreviewObjectId));
}

void CharacterSelectPanel_cl::ShowCharacter(int selectIndex) {
    if (selectIndex == -1) {
        TearDownPreview();
        m_iPreviewObjectId = -1;
        return;
    }
    // Indices below -1 are refused like those past the last slot.
    if (selectIndex < -1 || selectIndex >= kSlotCount) {
        VisError_cl::Warning("%siSelectIndex(%d) >= MAX_CHARACTER_TOTAL_COUNT", kFailurePrefix, selectIndex);
        return;
    }
    const STCharInfo* slot = GetCharacterSlot(selectIndex);
    if (!slot) {
        VisError_cl::Warning("%sm_aCharSelectInfos[ iSelectIndex(%d) ].uxActorID.dwActorID == DWORD(-1)",
                             kFailurePrefix, selectIndex);
        return;
    }
    const STCharInfo record = *slot;
    VFmodManager::GlobalManager().SetListenerObject(nullptr);
    TearDownPreview();
    m_iPreviewObjectId = -1;
    if (!g_pObjectMng) return;

    char name[64] = "";
    UIManager::WideToMultiByte(name, sizeof(name), record.base.name.c_str());
    CPlayer* player = g_pObjectMng->CreatePlayer(hkvVec3(0.0f, 0.0f, 0.0f), name, record.base.charClass,
                                                 static_cast<std::uint32_t>(selectIndex), 0, 0, 0, false, true);
    if (!player) {
        // No model: the panel shows none rather than an id without a player.
        VisError_cl::Warning("%sno model for iSelectIndex(%d)", kFailurePrefix, selectIndex);
        return;
    }
    m_iPreviewObjectId = selectIndex;
    player->SetPreviewModel(true);
    for (int i = 0; i < Part::kPartCount; ++i) player->SetAppearanceKey(i, record.base.parts[i]);
    VFmodManager::GlobalManager().SetListenerObject(player);
    player->SetNameW(record.base.name.c_str());

    player->SuspendPostEffects();
    for (int slotIndex : kPreviewUndressedSlots) player->EquipChange(nullptr, 0, slotIndex);
    player->SetPhoto(record.base.classVariant, record.base.profilePhoto, record.base.baseValue);
    Dress(*player, record);
    if (m_vPreviewPosition == hkvVec3(0.0f, 0.0f, 0.0f))
        if (VisBaseEntity_cl* anchor = VisGame_cl::SearchEntity(kPreviewPositionEntity))
            m_vPreviewPosition = anchor->GetPosition();
    // A head item that shows no hair takes the hair style away.
    if (const std::uint32_t head = record.equipment[kHeadEntry].itemId; !IsNoItem(head))
        if (const TB_ITEM* row = CTableManager::FindItem(head); row && (row->hidesHair == 1))
            player->ChangeHairStyle(0);
    player->ResumePostEffects();
    player->SetPosition(m_vPreviewPosition);
    // The lobby's action set, even when it is the one already set.
    player->ApplyEquipDisplayMode(kPlaceLobby, true);

    player->ChangeCustomizePart(record.base.parts[Part::kFace], kKindFace, false);
    player->ChangeCustomizePart(Overridden(record, Part::kSkin, Part::kSecondSkin), kKindBodyColour, false);
    player->ChangeCustomizePart(Overridden(record, Part::kEyes, Part::kSecondEyes), kKindEyes, false);
    ApplyHair(*player, record);
    // Only a weapon id above 0 (as a signed value) takes the weapon stance.
    player->SetLobbyPose(static_cast<std::int32_t>(record.slot0ItemId) > 0 ? kLobbyWeaponStand : kLobbyStand);
    player->SyncEquipAnimation();
    m_fPreviewYaw = 0.0f;
    player->SetOrientation(hkvVec3(0.0f, 0.0f, 0.0f));
    player->SetLocationFlag(VLocationSnapshot_cl::FLAG_SUSPENDED);
    charselect::InitOutline(*player);
    PlayBroachEffects(*player, record);
    CMover::m_vMyPlayerPos = hkvVec3(0.0f, 0.0f, 0.0f);
}

void CharacterSelectPanel_cl::PlayBroachEffects(CPlayer& preview, const STCharInfo& record) {
    const int buff = CMyBroachManager::FindBroachBuff(record.buffs);
    const TB_BUFF* row = buff > 0 && buff <= 0xFFFF ? CTableManager::FindBuff(static_cast<std::uint16_t>(buff)) : nullptr;
    if (!row) return;
    // The row's three running effects, in row order.
    for (int i = 0; i < kBuffEffectPairs; ++i) {
        const int effect = QmBuffActiveEffect(*row, i);
        if (effect <= 0) continue;
        const int handle = preview.CreateResVFX(effect, kAnyLoop, false, kNoOwner);
        if (handle != -1) m_PreviewEffects.push_back(handle);
    }
}

void CharacterSelectPanel_cl::PresentSelection() {
    CPlayer* preview = PreviewPlayer();
    if (!preview) return;
    if (HoldsWeapon(preview)) preview->ChangeBattlePose(true, false);
    if (!g_spMainCamera) return;
    const TB_CHARACTER_INFO* row = preview->GetCharacterInfoRow();
    VString resource;
    if (row) UIManager::WideToVString(resource, row->resourceName.c_str());
    char file[256];
    std::snprintf(file, sizeof(file), "Camera/%s/%s_L_Stand_Change.CAM", resource.AsChar(), resource.AsChar());
    if (!g_spMainCamera->PlayCameraAnimation(file, preview->GetPosition(), preview->GetYaw(), 1.0f, 0.0f, nullptr, 1))
        CDebugLog::ShowLog(2, "CharacterSelectPanel_cl::PresentSelection - no camera flight %s", file);
    preview->SetLobbyPose(kLobbySelected);
    // The chosen character fades in where it stands.
    VisParticleEffectFile_cl* fade = VisParticleGroupManager_cl::GlobalManager().LoadFromFile(kSelectFadeInEffect);
    VSmartPtr<VisParticleEffect_cl> effect =
        fade ? fade->CreateParticleEffectInstance(preview->GetPosition(), hkvVec3(0.0f, 0.0f, 0.0f), 0, 0) : nullptr;
    if (effect)
        effect->SetRemoveWhenFinished(true);
    else
        CDebugLog::ShowLog(1, "CharacterSelectPanel_cl::PresentSelection - %s not created", kSelectFadeInEffect);
    g_spMainCamera->m_bPaused = false;
}

void CharacterSelectPanel_cl::CharacterCreateAfterBackgroundChange() {
    CDebugLog::ShowLog(2, "CharacterCreateAfterBackgroundChange : %d", m_iSelectedIndex);
    ShowCharacter(m_iSelectedIndex);
    charselect::PausePhysics();
    CPlayer* preview = PreviewPlayer();
    if (HoldsWeapon(preview)) preview->ChangeBattlePose(true, false);
    if (g_spMainCamera && preview) preview->SetLobbyPose(kLobbyWeaponStand);
}

float CharacterSelectPanel_cl::TurnedYaw(float yaw, float lastX, float x) {
    yaw += std::clamp(x - lastX, -kMaxTurnPerFrame, kMaxTurnPerFrame);
    if (yaw <= -360.0f) yaw += 360.0f;
    if (yaw >= 360.0f) yaw -= 360.0f;
    return yaw;
}

void CharacterSelectPanel_cl::UpdatePanelScene() {
    if (m_iMouseButtons <= 0) return;
    CPlayer* preview = PreviewPlayer();
    if (!preview) return;
    const float x = VInputManagerPC::GetMouse().GetControlValue(CT_MOUSE_ABS_X);
    m_fPreviewYaw = TurnedYaw(m_fPreviewYaw, m_fLastMouseX, x);
    m_fLastMouseX = x;
    preview->SetOrientation(hkvVec3(m_fPreviewYaw, 0.0f, 0.0f));
}
