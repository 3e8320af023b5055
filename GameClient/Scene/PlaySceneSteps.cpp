// The pieces of the play scene's activation: the start-of-play requests, the
// collision pairs, the in-game window refresh, the personal room, the
// client-side monsters, the aura effects and the photo frames.
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include <cstring>

#include "GameObject/CBatchLayer.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/CMover.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Manager/CBattleRoomManager.h"
#include "Manager/CItemExchangeManager.h"
#include "Manager/COptionManager.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Scene/PlayScene.h"
#include "Manager/CMyRoomMgr.h"
#include "Scene/PlaySceneRoomInteraction.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/WorldFlags.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Quest/CinemaTalkDialog_cl.h"
#include "UI/Dialog/Maze/CasualRaidTimerUI_cl.h"
#include "System/AreaPorts.h"
#include "System/GeneralHelpers.h"
#include "Table/CTableManager.h"
#include "Table/Rows/AllRows.h"
#include "UI/Dialog/Events/RoguelikePocketSelectHistory_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Map/WorldMapDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerDialog_cl.h"
#include "UI/Dialog/Maze/InfiniteTowerEnterUI_cl.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisParticleEffect.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"
#include "UiMovie/VScaleformManager.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Items/BankDialog_cl.h"
#include "UI/Dialog/Items/InventoryDialog_cl.h"
#include "UI/Dialog/Cards/AkashicRecordBookDialog_cl.h"
#include "UI/Dialog/Items/CubeInventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/InGame/InGameWindowIndex.h"
#include "UI/Framework/QuillmarchUIBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"

namespace {

CQMSocket& StepsSocket() { return CPacketParser::GetInstance().GetSocket(); }

// The collision group pairs that never collide in play.
struct CollisionPair {
    int a;
    int b;
};
constexpr CollisionPair kDisabledCollisionPairs[] = {
    {18, 17}, {18, 18}, {18, 16}, {18, 20}, {18, 21}, {15, 15}, {15, 20}, {15, 21}, {15, 22}, {15, 25}, {15, 17},
    {15, 18}, {20, 17}, {20, 16}, {20, 20}, {20, 21}, {24, 20}, {24, 21}, {25, 20}, {25, 21}, {25, 18},
};

// The in-game windows the refresh opens.
constexpr int kDialogChat = InGameWindowIndex::kChatting;
constexpr int kDialogParty = 10;
constexpr int kDialogQuestAlarm = InGameWindowIndex::kQuestAlarm;
constexpr int kDialogQuickMenu = InGameWindowIndex::kQuickMenu;
constexpr int kDialogCardMatch = 103;
// The photo item file a profile frame shows.
constexpr int kPhotoFrameSlot = 9;
// The world kinds with HUD layouts of their own, and the arena's pieces.
constexpr int kBattleRoomWorldKind = 10;
constexpr int kArenaWorldKind = 12;
constexpr int kRoguelikeWorldKind = 15;
constexpr int kArenaPieces[] = {23, 24};
constexpr int kTowerMazeKind = 7;
// The maze kinds whose raid timer shows a score: 14 and 18 with the score
// timer, 19 with the score-only timer.
constexpr int kScoreMazeKinds[] = {14, 18};
constexpr int kScoreOnlyMazeKind = 19;
// A monster that a client-side spawn may create has this kind.
constexpr int kClientMonsterKind = 9;
constexpr int kChanceTotal = 10000;

void OpenIfHidden(InGamePanel_cl& panel, int index) {
    QuillmarchUIBase_cl* dialog = panel.GetDialog(index);
    if (dialog && !dialog->IsVisible()) panel.Toggle(index, nullptr);
}

void CloseIfShown(InGamePanel_cl& panel, int index) {
    QuillmarchUIBase_cl* dialog = panel.GetDialog(index);
    if (dialog && dialog->IsVisible()) panel.Toggle(index, nullptr);
}

// The HUD layout of the world: the battle room (world kind 10) and the
// roguelike maze (15) close the quest alarms and take their own layout; the
// arena (12) shows its two pieces. The roguelike run's log follows the
// roguelike layout; outside the battle room its windows close and its state
// goes.
void RefreshModeHeadUpDisplay(InGamePanel_cl& panel, int worldKind) {
    panel.SetRoguelikeHUD(false);
    panel.SetBattleRoomHUD(false);
    const bool battleRoom = g_bInMaze && worldKind == kBattleRoomWorldKind;
    const bool roguelike = g_bInMaze && worldKind == kRoguelikeWorldKind;
    if (battleRoom || roguelike) CloseIfShown(panel, kDialogQuestAlarm);
    if (g_bInMaze && worldKind == kArenaWorldKind)
        for (int piece : kArenaPieces) OpenIfHidden(panel, piece);
    if (roguelike)
        panel.SetRoguelikeHUD(true);
    else if (battleRoom)
        panel.SetBattleRoomHUD(true);
    if (auto* log = panel.GetDialogAs<RoguelikePocketSelectHistory_cl>(RoguelikePocketSelectHistory_cl::kWindowIndex))
        log->ShowUI(roguelike);
    // A room the server opened keeps its score display wherever it is
    // played (the sample's battle room runs in its arena maze).
    CBattleRoomManager& room = CBattleRoomManager::GetInstance();
    if (battleRoom || room.IsActive()) {
        room.ShowRoomInfo();
        return;
    }
    CloseIfShown(panel, CBattleRoomManager::kScoreWindow);
    CloseIfShown(panel, CBattleRoomManager::kResultWindow);
    room.Reset();
}

// The activation's head-up display step: HP and class gauge, the crosshair
// reset and shown, no target or cultivation marks (the room's flowerpots
// show theirs again at their next update), and the super-armour gauge of
// versus mazes.
void RefreshPlayHeadUpDisplay(CBatchLayer* room) {
    HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>();
    if (!hud) return;
    if (const CMyPlayer* me = GetMyPlayer()) {
        hud->SetHp(HeadUpDisplay_cl::HpValue(me->GetHP()), HeadUpDisplay_cl::HpValue(me->GetMaxHP()));
        const float* stats = me->GetServerNotice().floatStats;
        hud->SetClassWeaponSp(me->GetClass(), HeadUpDisplay_cl::GaugeValue(stats[2]),
                              HeadUpDisplay_cl::GaugeValue(stats[12]));
    }
    hud->SetCrossHairType(0);
    hud->SetCrossHairVisible(true);
    hud->RemoveAllDropTarget();
    hud->RemoveAllCultivationTarget();
    if (room) room->ResetFlowerpotMarkers();
    hud->SetVisibleClassCrosshair(0);
    hud->SetVisibleTovaCrosshair(false);
    hud->SetVisibleReinforcedShot(false);
    // In a maze other than the personal room: the class crosshair, and the
    // shell crosshair of class 9.
    if (const CMyPlayer* me = GetMyPlayer(); me && g_bInMaze && PlaySceneServices::Get().WorldKind() != 6) {
        hud->SetVisibleClassCrosshair(me->GetClass());
        if (me->GetClass() == 9) hud->SetVisibleTovaCrosshair(true);
    }
    if (CObjectMng::IsVersusMaze()) {
        hud->ShowSuperArmorGauge(true);
        hud->SetSuperArmorGaugeOn(false);
        hud->SetSuperArmorGaugeAmount(1.0f);
    } else {
        hud->ShowSuperArmorGauge(false);
    }
    if (room) room->ReleasePreviewObjects();
}

}  // namespace

void PlayScene::InitOnFirstActivate() {
    CQMSocket& socket = StepsSocket();
    const std::uint32_t ownId = socket.GetSelectedCharacterId();
    // The market's looked-up data belongs to the character that was in
    // play; the bag shows the new character's items.
    CItemExchangeManager& exchange = CItemExchangeManager::GetInstance();
    exchange.ClearSearchResults();
    exchange.ClearPriceHistory();
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* bag = panel->GetDialogAs<InventoryDialog_cl>(InventoryDialog_cl::kWindowIndex)) bag->RequestSlotRefresh(true);
    socket.send_eSUB_CMD_ITEM_INVEN_INFO({0, 3, 1, 2, 4, 13});
    socket.send_eSUB_CMD_PARTY_UPDATE_INFO();
    socket.send_eSUB_CMD_PARTY_RECRUIT_LIST();
    socket.send_eSUB_CMD_PARTY_RECRUIT_MY_APPLY_LIST();
    // The bank is emptied, its money mode reset and its contents asked for.
    if (InGamePanel_cl* panel = GetInGamePanel())
        if (auto* bank = panel->GetDialogAs<BankDialog_cl>(BankDialog_cl::kWindowIndex)) bank->ResetForPlayStart();
    socket.send_eSUB_CMD_ITEM_BANK_INFO({});
    socket.send_eSUB_CMD_FRIEND_RECOMMAND_LIST();
    socket.send_eSUB_CMD_FRIEND_RECRUIT_LIST(0, 0, 0);
    socket.send_eSUB_CMD_FRIEND_RECRUIT_INFO();
    // The market's lists belong to the character that was in play: both are
    // emptied on every start of play, and asked for again only while the
    // market is open on this server.
    CItemExchangeManager& market = CItemExchangeManager::GetInstance();
    market.ClearInterests();
    PlaySceneServices::Get().Record("ResetExchangeInterestList");
    if (ServerOptionPort().GetOption(11)) socket.send_eSUB_CMD_EXCHANGE_INTEREST_LIST(ownId);
    market.ClearRegistrations();
    PlaySceneServices::Get().Record("ResetExchangeMyList");
    if (ServerOptionPort().GetOption(11)) socket.send_eSUB_CMD_EXCHANGE_MY_LIST(ownId);
    // The own-state panel: the character frame, alive, the leave button and
    // the crosshair at the screen centre.
    if (HeadUpDisplay_cl* hud = FindInGameDialog<HeadUpDisplay_cl>()) {
        if (const CMyPlayer* me = GetMyPlayer())
            hud->SetMyCharacter(me->GetClass(), me->GetPromotionLevel(), me->GetLevel(),
                                me->GetCharInfo().base.profilePhoto, me->GetNameW());
        hud->SetCharacterIsLife(1);
        hud->ShowPartyLeaveButton();
        hud->UpdateCrossHair(true);
    }
    // The titles once per character (the lobby return lets them go).
    if (CTitleManager::GetInstance().GetTitleCount() == 0) socket.send_eSUB_CMD_CHARACTER_LOAD_TITLE();
    socket.SendPostInfoRequest();
    // The card book shows no cards of the character that was in play.
    if (!m_bAkashicBookCleared) {
        if (auto* book = FindInGameDialog<AkashicRecordBookDialog_cl>()) book->ClearCards();
        m_bAkashicBookCleared = true;
    }
    socket.send_eSUB_CMD_CHARACTER_CHECK_ENTER_MAZE();
    // The server held no key bindings at login: it gets the client's.
    if (g_bKeyBindingDefault) COptionManager::GetInstance().SendKeyOptionToServer();
    m_bFirstActivate = false;
}

void PlayScene::DisableCollisionGroups() {
    for (const CollisionPair& pair : kDisabledCollisionPairs)
        PlaySceneServices::Get().Record("SetGroupsCollision(" + std::to_string(pair.a) + "," + std::to_string(pair.b) + ",false)");
}

void PlayScene::RefreshInGameUI() {
    InGamePanel_cl* found = GetInGamePanel();
    if (!found) return;
    InGamePanel_cl& panel = *found;
    RefreshPlayHeadUpDisplay(m_pBatchLayer);
    LoadWorldMiniMap();
    // The minimap's own option change since the last activation: saved, and
    // the server's option string updated.
    if (auto* minimap = FindInGameDialog<MiniMapControl_cl>(); minimap && minimap->HasPendingOptionSave()) {
        COptionManager& options = COptionManager::GetInstance();
        options.SaveOptionGroup(eOptionGroup_Game);
        options.SendOptionUpdate();
        minimap->ClearPendingOptionSave();
    }
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> ClearPartyMemberAllBuff");
    const int worldKind = PlaySceneServices::Get().WorldKind();
    if (QuillmarchUIBase_cl* alarm = panel.GetDialog(kDialogQuestAlarm)) {
        if ((alarm->IsVisible() && worldKind == 12) || !alarm->IsVisible()) panel.Toggle(kDialogQuestAlarm, nullptr);
        // The panel's next pass fills its alarms (or recomputes their routes).
        if (auto* quests = dynamic_cast<QuestAlramDialog_cl*>(alarm)) quests->SetFilled(false);
    }
    CDebugLog::ShowLog(0, "Play Scene ActivateScene >> QuestAlram");
    RefreshModeHeadUpDisplay(panel, worldKind);
    OpenIfHidden(panel, kDialogQuickMenu);
    if (auto* menu = panel.GetDialogAs<QuickMenuDialog_cl>(kDialogQuickMenu)) menu->InitialiseForPlay();
    OpenIfHidden(panel, kDialogParty);
    if (auto* chat = panel.GetDialogAs<ChattingDialog_cl>(kDialogChat))
        chat->OnPlaySceneActivated(worldKind, g_pObjectMng ? static_cast<std::uint32_t>(g_pObjectMng->GetMyPlayerID()) : 0);
    else
        OpenIfHidden(panel, kDialogChat);
    panel.ShowTutorialEndButton(false);
    VScaleformManager::GlobalManager().UseIME(false);
    // A tower floor: the stage HUD opens and the entrance closes where the
    // player stands.
    if (g_bInMaze && PlaySceneServices::Get().MazeKind() == kTowerMazeKind) {
        if (auto* tower = panel.GetDialogAs<InfiniteTowerDialog_cl>(InfiniteTowerDialog_cl::kWindowIndex))
            tower->SetOpenUI(true, true);
        if (auto* entrance = panel.GetDialogAs<InfiniteTowerEnterUI_cl>(InfiniteTowerEnterUI_cl::kWindowIndex))
            entrance->SetOpenUI(false, false);
    }
    PlaySceneServices::Get().quickSlotLocked = !PlaySceneServices::QuickSlotsOpen(g_nCurrentWorldID);
    // The world map works in districts and the open mazes (kinds 5, 11);
    // elsewhere it is off and the auto-move it may have started stops.
    if (QuillmarchUIBase_cl* worldMap = panel.GetDialog(WorldMapDialog_cl::kWindowIndex)) {
        const bool closedMaze = g_bInMaze && worldKind != 5 && worldKind != 11;
        worldMap->SetEnable(!closedMaze);
        if (closedMaze)
            if (CMyPlayer* me = GetMyPlayer()) me->SetAutoRun(false);
    }
    // The cinematic talks speak to the player's class; the common talks (the
    // player's death and the like) are loaded once, in a maze.
    if (auto* talk = panel.GetDialogAs<CinemaTalkDialog_cl>(CinemaTalkDialog_cl::kWindowIndex)) {
        if (const CMyPlayer* me = GetMyPlayer()) talk->SetCharacterClass(me->GetClass());
        if (g_bInMaze) talk->LoadCommonTalk(CinemaTalkDialog_cl::kCommonTalkFile);
    }
    // A scored maze shows its score from 0; the score-only maze also its
    // timer (replayed by the timer piece once its movie has loaded).
    if (g_bInMaze) {
        if (auto* timer = panel.GetDialogAs<CasualRaidTimerUI_cl>(CasualRaidTimerUI_cl::kWindowIndex)) {
            const int mazeKind = PlaySceneServices::Get().MazeKind();
            if (mazeKind == kScoreOnlyMazeKind) {
                timer->ShowScoreOnlyTimer();
                timer->ShowScore(0);
            } else if (std::find(std::begin(kScoreMazeKinds), std::end(kScoreMazeKinds), mazeKind) !=
                       std::end(kScoreMazeKinds)) {
                timer->ShowScore(0);
            }
        }
    }
    // A card match still shown is closed. After a world change its window
    // has lost its movie with the panel's: a toggle would only ask for the
    // load and, once loaded, leave the open window as it was; so it is
    // closed as it stands.
    if (auto* cardMatch = panel.GetDialogAs<QuillmarchDialogBase_cl>(kDialogCardMatch);
        cardMatch && cardMatch->IsVisible()) {
        if (cardMatch->IsLoaded()) {
            panel.Toggle(kDialogCardMatch, nullptr);
        } else {
            cardMatch->Close();
            panel.RemoveFromStack(cardMatch);
        }
    }
    panel.HideMazeRetryBtn();
}

void PlayScene::InitMyRoomData() {
    if (!GetInGamePanel()) return;
    CMyRoomMgr::GetInstance().SetEnterCoolTime(false);
    if (!g_bInMaze || PlaySceneServices::Get().WorldKind() != 6) {
        PlaySceneServices::Get().Record("OnLeaveMyRoom");
        CMyRoomMgr::GetInstance().OnLeaveMyRoom();
        return;
    }
    const int step = PlaySceneServices::Get().roomStep;
    if (step == 1 || step == 2) {
        CMyPlayer* player = GetMyPlayer();
        char text[256];
        std::snprintf(text, sizeof(text), "InitMyRoomData. IsWaitMyRoomPacket is true . UserName : %s, step : %d",
                      player ? player->GetName() : "", step);
        StepsSocket().SendClientLog(11, text);
        WindowPort().ShowMessageBox(22015, [](int button) {
            if (button == 0) {
                PlaySceneServices::Get().roomStep = 0;
                StepsSocket().send_eSUB_CMD_MYROOM_EXIT_REQ();
            }
            return true;
        });
        return;
    }
    SetUpRoomLayer();
    if (auto* cube = FindInGameDialog<CubeInventoryDialog_cl>()) cube->RefreshPlacedItems();
}

void PlayScene::SetUpRoomLayer() {
    CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    if (!m_pBatchLayer) m_pBatchLayer = new CBatchLayer(GetInGamePanel());
    CBatchLayer& layer = *m_pBatchLayer;
    layer.ReleaseCells();
    layer.SetRoomCentre(me->GetPosition());
    layer.BuildPlacementGrid(static_cast<std::uint32_t>(g_nCurrentWorldID));
    for (const CMyPlayer::RoomRecord& record : me->GetRoomObjects()) {
        std::int64_t serial = 0;
        std::uint32_t itemId = 0, cell = 0;
        std::memcpy(&serial, record.data(), sizeof(serial));
        std::memcpy(&itemId, record.data() + 8, sizeof(itemId));
        std::memcpy(&cell, record.data() + 13, sizeof(cell));
        layer.AddOrUpdateObject(serial, itemId, cell, record[12]);
    }
    for (std::uint8_t door : me->GetRoomDoorStates()) layer.SetDoorState(door, 1);
    const std::size_t doorsOpen = me->GetRoomDoorStates().size();
    me->ClearRoomRecords();
    SetActiveFurnitureLayer(&layer);
    if (!m_pRoomInteraction)
        m_pRoomInteraction = std::make_unique<PlaySceneRoomInteraction>([this] { return m_pBatchLayer; });
    SetMyPlayerInteraction(m_pRoomInteraction.get());
    CDebugLog::ShowLog(2, "InitMyRoomData>> room layer of world %d: %zu cells, %zu objects, %zu doors open",
                       g_nCurrentWorldID, layer.GetCells().size(), layer.GetPlacedObjects().size(), doorsOpen);
}

void PlayScene::SpawnClientMonsters() {
    // Only where the server placed no monsters of its own; the client's own
    // (a scene script's, earlier client spawns) do not count.
    if (g_bInMaze || !g_pObjectMng || g_pObjectMng->GetServerMonsterCount() > 0) return;
    m_DelayedSpawns.clear();
    for (VEventBox* box : VGamePlugInSceneManager::GetInstance().GetSortedEventBoxList(VMonsterSpawnBox::BOX_TYPE)) {
        auto* spawn = dynamic_cast<VMonsterSpawnBox*>(box);
        if (!spawn) continue;
        const int roll = RandomIntInRange(0, kChanceTotal);
        int sum = 0;
        std::uint32_t chosen = 0;
        for (int i = 0; i < VMonsterSpawnBox::kSlotCount; ++i) {
            const VMonsterSpawnBox::Slot& slot = spawn->GetSlot(i);
            if (slot.monsterId == 0 || slot.monsterBoxType != 0) continue;
            const TB_MONSTER* row = CTableManager::FindMonster(slot.monsterId);
            if (!row || row->kind != kClientMonsterKind) continue;
            sum += slot.chance;
            if (roll < sum) {
                chosen = slot.monsterId;
                break;
            }
        }
        if (chosen == 0) continue;
        if (spawn->GetCreationDelay() > 0.0f) {
            m_DelayedSpawns.push_back({spawn->GetID(), static_cast<int>(chosen), spawn->GetCreationDelay(), spawn->GetPos()});
            CDebugLog::ShowLog(0, "SpawnClientMonsters >> box %d: monster %u after %.2f s", spawn->GetID(), chosen,
                               static_cast<double>(spawn->GetCreationDelay()));
        } else {
            const std::uint32_t id = CMover::m_sCreateMonsterID++;
            const bool made = g_pObjectMng->CreateMonster(spawn->GetPos(), id, chosen, nullptr, nullptr) != nullptr;
            CDebugLog::ShowLog(0, "SpawnClientMonsters >> box %d: monster %u as %u%s", spawn->GetID(), chosen, id,
                               made ? "" : " not created");
        }
    }
}

void PlayScene::LoadPhotoFrames() {
    CMyPlayer* me = GetMyPlayer();
    VGamePluginScaleformReceiverManager* receivers = UIManager::GetInstance().GetMovieReceiverManager();
    if (!me || !receivers) return;
    // The battle room's profile frames: the player's own photo, or one per
    // photo of the list, each in the next target.
    std::vector<CPhotoManager::PhotoListEntry> photos;
    CPhotoManager::GetInstance().GetPhotoList(photos);
    const STCharInfoEx& info = me->GetCharInfo();
    if (photos.empty()) {
        const int photo = static_cast<int>(info.base.profilePhoto);
        receivers->SetProfilePhoto(1, CPhotoManager::GetPhotoFrameIndex(me->GetClass(), info.base.classVariant, photo),
                                   CPhotoManager::GetPhotoImagePath(photo, kPhotoFrameSlot).c_str());
        return;
    }
    int target = 1;
    for (const CPhotoManager::PhotoListEntry& entry : photos) {
        const int photo = static_cast<int>(entry.photoId);
        receivers->SetProfilePhoto(target++, CPhotoManager::GetPhotoFrameIndex(me->GetClass(), info.base.classVariant, photo),
                                   CPhotoManager::GetPhotoImagePath(photo, kPhotoFrameSlot).c_str());
    }
}

namespace {

// The chaos aura's six particle effects of the world, by their keys.
constexpr int kChaosAuraEffects = 6;
std::string ChaosAuraKey(int n) {
    char key[32];
    std::snprintf(key, sizeof(key), "EF_Aura_ChaosParticle_%02d", n);
    return key;
}

}  // namespace

void PlayScene::SetChaosAuraEffect(bool on) {
    CMyPlayer* me = GetMyPlayer();
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    for (int n = 1; n <= kChaosAuraEffects; ++n) {
        VisParticleEffect_cl* effect = effects.FindEffectByKey(ChaosAuraKey(n).c_str());
        if (!effect) continue;
        if (!on) {
            effect->SetFinished();
            continue;
        }
        if (me) effect->SetPosition(me->GetPosition());
        effect->Restart();
    }
    PlaySceneServices::Get().Record(on ? "SetChaosAuraEffect(true)" : "SetChaosAuraEffect(false)");
}

void PlayScene::PlaceAuraParticles(bool find) {
    CMyPlayer* me = GetMyPlayer();
    VisParticleGroupManager_cl& effects = VisParticleGroupManager_cl::GlobalManager();
    if (find) {
        // Every aura effect the world holds goes to the player; the one that
        // runs is remembered.
        for (int n = 1; n <= kChaosAuraEffects; ++n) {
            const std::string key = ChaosAuraKey(n);
            VisParticleEffect_cl* effect = effects.FindEffectByKey(key.c_str());
            if (!effect) continue;
            if (me) effect->SetPosition(me->GetPosition());
            if (!effect->IsFinished() && !effect->IsPaused()) m_strAuraEffectKey = key.c_str();
        }
        return;
    }
    if (m_strAuraEffectKey.IsEmpty()) return;
    VisParticleEffect_cl* effect = effects.FindEffectByKey(m_strAuraEffectKey.AsChar());
    if (!effect) return;
    if (me) effect->SetPosition(me->GetPosition());
    effect->SetPause(false);
    effect->Restart();
}
