// The login scene's developer test entry: without a server, the test
// character of the start-up configuration becomes the own player and the
// scene changes to the configured world.
#include "Camera/CLogicCamera_cl.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CQuestMgr.h"
#include "Network/CPacketParser.h"
#include "Network/Records/CharacterRecords.h"
#include "Physics/vHavokCharacterController.h"
#include "Scene/GameWorldManager.h"
#include "Scene/LoginScene.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "System/General.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_MAZE_INFO.h"

const LoginScene::TestCharacter LoginScene::kTestCharacter = {
    L"테스트용",  // "for testing"
    10001,
    1,
    1000,
    100,
    111000001,
    1000000,
    6,
};

namespace {

// Item kinds of the classification: the two weapons, then the equipment
// slots in order.
constexpr int kFirstWeaponKind = 1;
constexpr int kSecondWeaponKind = 2;
constexpr int kFirstEquipKind = 11;
constexpr int kLastEquipKind = 20;

int ItemKind(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_CLASSIFY* classify = item ? CTableManager::FindItemClassify(item->classifyId) : nullptr;
    return classify ? classify->itemKind : 0;
}

}  // namespace

bool LoginScene::IsTestPlaySceneEntry(const CGeneral& general) {
    return general.m_iTestClient != 0 && general.m_iTestSceneType == 0;
}

bool LoginScene::IsTestMazeEntry(const CGeneral& general) { return general.m_iTestSceneType == 2; }

void LoginScene::BuildTestCharacter(const CGeneral& general, STMyCharInfoEx& record) {
    const TestCharacter& test = kTestCharacter;
    record.Clear();
    record.objectId = test.id;
    record.base.name = test.name;
    record.base.charClass = static_cast<std::uint8_t>(general.m_iTestClass);
    record.level = test.level;
    record.points.current[0] = record.points.maximum[0] = test.hitPoints;
    record.points.current[1] = record.points.maximum[1] = test.secondGauge;
    record.header.mapId = static_cast<std::int16_t>(general.m_iTestScene);
    record.header.x = general.m_fTestScenePos[0];
    record.header.y = general.m_fTestScenePos[1];
    record.header.z = general.m_fTestScenePos[2];
    const int weaponClass =
        general.m_iTestClass >= 1 && general.m_iTestClass <= test.weaponClasses ? general.m_iTestClass : 1;
    record.slot0ItemId = test.firstWeapon + static_cast<std::uint32_t>(weaponClass - 1) * test.weaponClassStep;
    record.spareItemId = STCharInfo::kNoItem;
    for (int slot = 0; slot < CGeneral::kClassItemSlots; ++slot) {
        const int id = general.GetClassItemId(slot, general.m_iTestClass);
        if (id <= 0) continue;
        const auto itemId = static_cast<std::uint32_t>(id);
        const int kind = ItemKind(itemId);
        if (kind == kFirstWeaponKind)
            record.slot0ItemId = itemId;
        else if (kind == kSecondWeaponKind)
            record.spareItemId = itemId;
        else if (kind >= kFirstEquipKind && kind <= kLastEquipKind)
            record.equipment[kind - kFirstEquipKind].itemId = itemId;
    }
}

void LoginScene::TestLoadScene() {
    const CGeneral& general = CGeneral::GetInstance();
    CPacketParser& parser = CPacketParser::GetInstance();
    STMyCharInfoEx& record = parser.GetMyCharInfo();
    BuildTestCharacter(general, record);

    if (WorldResourceHandler* world = g_pWorldResourceHandler) {
        const bool maze = IsTestMazeEntry(general);
        world->SetCurrentWorldId(general.m_iTestScene);
        world->SetWorldType(maze ? 1 : 0);
        const TB_MAZE_INFO* row =
            maze ? CTableManager::FindMazeInfo(static_cast<std::uint32_t>(general.m_iTestScene)) : nullptr;
        int layer = 0;
        std::int32_t mask = 0;
        if (row) {
            WorldResourceHandler::DecodeLayerCode(row->layerCode, layer, mask);
            world->SetWorldLayer(layer, mask);
        }
        // As with the character-info answer, the maze and its place kind are
        // known before the record dresses the player (its stance and action
        // data follow them).
        if (row) {
            g_bWasInMaze = g_bInMaze;
            g_bInMaze = 1;
            g_nPlaceKind = 2;
        }
    }
    SceneManager::GetInstance().ChangeScene(IsTestPlaySceneEntry(general) ? "PlayScene" : "LoadingScene");

    parser.ApplyPlayerInfo(record, 1, true);
    CMyPlayer* player = GetMyPlayer();
    if (player) {
        player->SetLevel(record.level);
        player->UpdateNamePlate();
        // No server sends the deck bonuses: the level's rows are taken.
        player->InitDeckBonus();
    }
    // The quest state is built again for this character: its class, its
    // second class value as the sub-class, and its level.
    CQuestMgr& quests = CQuestMgr::GetInstance();
    quests.ClearAll();
    quests.SetClassInfo(record.base.charClass, record.base.classVariant);
    quests.SetPlayerLevel(record.level);
    const hkvVec3 position{record.header.x, record.header.y, record.header.z};
    GameWorldManager::GetInstance().SetLastSettingPosition(position);
    if (player) {
        if (vHavokCharacterController* controller = player->GetPhysicsControl()) controller->SetPosition(position);
        CDebugLog::ShowLog(1, "GetMyPlayer()->SetEnableInputProcess(FALSE) => from 'LoginScene::TestLoadScene()' ");
        player->AddInputLock(kOwnInputLock);
        if (CLogicCamera_cl* camera = g_spMainCamera.GetPtr())
            camera->SetTarget(player, record.base.charClass, true);
    }
    SetFlags(kFlagTestEntry);
}
