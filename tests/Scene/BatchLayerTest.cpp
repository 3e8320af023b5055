// The personal room's furniture: the furniture object's models, turns,
// bounds, tint and bodies; the placement layer's grid, footprints,
// conflicts, heights and layout report on the wire; the edit mode driven
// through the engine's input callbacks with a set mouse and camera; and the
// room's surfaces, doors and flowerpots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Camera/CLogicCamera_cl.h"
#include "Engine/VInputCallbacks.h"
#include "Engine/VInputManager.h"
#include "Engine/VPrefab.h"
#include "Engine/VisBaseEntity.h"
#include "Engine/VisCamera.h"
#include "Engine/VisFile.h"
#include "Engine/VisGame.h"
#include "Engine/VisLoadableResources.h"
#include "Engine/VisMeshBuffer.h"
#include "Engine/VisParticleEffect.h"
#include "Engine/VisStaticMeshInstance.h"
#include "Engine/VisTextureManager.h"
#include "Engine/Vision.h"
#include "Camera/CLogicCamera_cl.h"
#include "Camera/CameraBatchModifier.h"
#include "GameObject/CBatchLayer.h"
#include "GameObject/Objects/CBatchObject.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/PlanarWater.h"
#include "GamePlugin/VEventObject.h"
#include "GamePlugin/VGateEntity.h"
#include "GamePlugin/VSimpleAnimationComponent.h"
#include "LoopbackServer.h"
#include "Network/Records/MyRoomRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/ValueBodyLayouts.h"
#include "ScriptedRoom.h"
#include "Manager/CMyRoomMgr.h"
#include "Physics/vHavokRigidBody.h"
#include "PlayMessagesFixture.h"
#include "Scene/PlayScene.h"
#include "Scene/PlaySceneServices.h"
#include "Scene/SceneManager.h"
#include "Scene/WorldFlags.h"
#include "Sound/VFmodManager.h"
#include "Support/CameraFileRoot.h"
#include "Support/ParserSocket.h"
#include "Support/TableRows.h"
#include "System/GameSoundSystem.h"
#include "Table/Rows/TB_CULTIVATION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_MYROOM_FURNITURE.h"
#include "Table/Rows/TB_MYROOM_GREED.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UiMovie/UiMovieJournal.h"

namespace batch_layer_test {
namespace {

// Items (furniture rows are item + 1000).
enum Item : std::uint32_t {
    kTable = 501,
    kSmall = 502,
    kLong = 503,       // 3 × 1
    kRug = 504,        // kind 8
    kWallPiece = 505,  // kind 2
    kPrefab = 506,
    kWallpaper = 507,
    kFrontDoor = 508,
    kDefaultWallpaper = 509,
    kPair = 510,  // 2 × 1
    kWallOverlay = 511,
    kWaterPrefab = 512,
    kMeshBody = 513,
    // The item row exists, but SetUp points it at furniture 99999, for which no row is loaded. A
    // lookup therefore succeeds for the item and fails for its furniture.
    kNoFurnitureRow = 520,
};
constexpr std::uint32_t kAnchorId = 100;
// 16 floor cells and four walls of 4 × 2, so 48 cells. The expected cell numbers in the edit tests
// assume the 4 columns: the cell above n on the floor is n + 4.
constexpr std::uint32_t kRoomGrid = 1;   // 4 × 4 × 2
constexpr std::uint32_t kSmallGrid = 2;  // 4 × 3 × 2 with a blocked wall region
constexpr std::uint32_t kSeed = 9100;

// Builds a row with the fields most tests need; the rest stay zero from the value initialisation.
// The name L"0" stands for "none": with it as the collision mesh a floor piece gets a box body,
// and with it as a door sound nothing plays. Kind, not model kind, decides where a piece may go;
// model kind 0 is a plain model and 2 a prefab.
TB_MYROOM_FURNITURE Furniture(std::uint32_t item, std::uint32_t modelKind, const wchar_t* model, std::uint32_t kind,
                              std::uint32_t width, std::uint32_t depth, std::uint32_t cls = 0) {
    TB_MYROOM_FURNITURE r{};
    r.key = item + 1000;
    r.modelKind = modelKind;
    r.modelName = model;
    r.kind = kind;
    r.width = width;
    r.depth = depth;
    r.furnitureClass = cls;
    r.edgeFlags = 0;
    r.collisionMesh = L"0";
    r.blockerName = L"0";
    return r;
}

// Ties the item to its furniture row by the same + 1000 that Furniture() uses for its key; the two
// have to stay in step.
TB_ITEM ItemRow(std::uint32_t item) {
    TB_ITEM r{};
    r.key = item;
    r.furnitureId = item + 1000;
    return r;
}

// The fields of a frame the client sent (behind main and sub).
std::vector<std::uint8_t> Fields(const qmloop::ReceivedFrame& frame) {
    // Skips the two command bytes at the front of the body. The frame must hold at least those
    // two, since the range is not checked.
    return std::vector<std::uint8_t>(frame.body.begin() + 2, frame.body.end());
}

// Adds the raw bytes of a value in the machine's own byte order. It suits plain integers; a struct
// would bring its padding bytes along. Callers name T outright where the literal's type would give
// the wrong width, as with Append<std::uint16_t>(out, 1).
template <class T>
void Append(std::vector<std::uint8_t>& out, T value) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    out.insert(out.end(), p, p + sizeof(T));
}

// One furniture entry as it stands on the wire: serial 8 bytes, item 4, direction 1, cell 4, so 17
// bytes with no gap. Appending field by field keeps the cell at offset 13, where a struct copy
// would pad it to 16.
std::vector<std::uint8_t> Placement(std::int64_t serial, std::uint32_t item, std::uint8_t direction,
                                    std::uint32_t cell) {
    std::vector<std::uint8_t> out;
    Append(out, serial);
    Append(out, item);
    Append(out, direction);
    Append(out, cell);
    return out;
}

// Fixture for tests that need a room but no running game: it writes the asset files, loads the
// four tables, puts the player out of the way and connects the client socket to a loopback server.
// No layer exists until a test calls MakeLayer, so a test can first add scene entities or change
// the boxes. Singletons and globals outlive a test, which is why SetUp clears them and TearDown
// clears them again.
class BatchLayerTest : public playmsgtest::PlayMessagesTest {
protected:
    void SetUp() override {
        PlayMessagesTest::SetUp();
        // Remembered so that TearDown ends the engine only if this test started it; another test
        // in the same process may already have it running.
        startedEngine = !Vision::Video::IsInitialized();
        if (startedEngine) Vision::NoteEngineStarted("Quillmarch");
        savedWidth = Vision::Video::GetXRes();
        savedHeight = Vision::Video::GetYRes();
        // AimAt works with the screen centre (400, 300) of this mode. Another size would send its
        // mouse positions to other cells.
        Vision::Video::SetVideoMode(800, 600);
        Vision::Camera().Reset();
        VSimpleAnimationComponent::ClearJournal();
        // The doors' sounds: no mute or talk ducking another test left on, and
        // the sound kit reads this test's main project afresh (an earlier test
        // may have had it read, without the door's event, or found it missing).
        VFmodManager::GlobalManager().ResetForTests();
        GameSoundSystem::GetInstance().ResetForTests();
        ResetLoadableResourceManagers();
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        CMyRoomMgr::GetInstance().ClearPendingItemAdd();
        // Model, prefab and effect files.
        for (const char* model : {"Furniture/Table.model", "Furniture/Small.model", "Furniture/Long.model",
                                  "Furniture/Rug.model", "Furniture/Wall.model", "Furniture/Pair.model",
                                  "Furniture/Door.model", "Furniture/Window.model", "Plants/Sprout1.model",
                                  "Plants/Sprout3.model", "Furniture/Body.vmesh", "Furniture/MeshBody.model"})
            files.AddBytes(model, "model");
        // Both entities are alpha entities, so the test of model kinds can check that each is
        // bound to the instance and that the first one becomes the object's entity.
        files.AddBytes("Furniture/Shelf.vprefab",
                       "<prefab><entity class=\"VAlphaStaticEntity_cl\" pos=\"0 0 0\" key=\"ShelfA\"/>"
                       "<entity class=\"VAlphaStaticEntity_cl\" pos=\"0 0 0\" key=\"ShelfB\"/></prefab>");
        // The water comes first and the rim second. The tint test reads them by index 0 and 1 and
        // relies on the walk meeting the water before the rim.
        files.AddBytes("Furniture/Pond.vprefab",
                       "<prefab><entity class=\"PlanarWater_cl\" pos=\"0 0 0\" key=\"Water\"/>"
                       "<entity class=\"VAlphaStaticEntity_cl\" pos=\"0 0 0\" key=\"Rim\"/></prefab>");
        files.AddBytes("Furniture/Empty.vprefab", "<prefab><entity class=\"PlanarWater_cl\" pos=\"0 0 0\" key=\"W\"/></prefab>");
        for (const char* effect :
             {"FXs/Common/EF_Greed_Nomal.vpfx", "FXs/Common/EF_Greed_Green.vpfx", "FXs/Common/EF_Greed_Red.vpfx"})
            files.AddBytes(effect, "effect");
        files.AddBytes("Rooms/Blue.dds", "dds");
        // Declares the one event that the front door's row names as its open sound. The file has
        // to exist before the sound kit first reads the project.
        files.AddBytes("Sounds/QM_Project.sndproj", "event Room/Door_Open category=SFX length=1\n");
        files.AddBytes("Rooms/Default.dds", "dds");
        // The model files hold only placeholder bytes, so the bounds are set on the loaded meshes
        // here. The sizes fit their footprints at 50 units a cell: the table is 140 × 40 on 3 × 1
        // cells (150 × 50), the pair 90 × 40 on 2 × 1 (100 × 50).
        SetBox("Furniture/Table.model", hkvVec3(-70, -20, 0), hkvVec3(70, 20, 40));
        SetBox("Furniture/Small.model", hkvVec3(-10, -10, 0), hkvVec3(10, 10, 20));
        SetBox("Furniture/Long.model", hkvVec3(-70, -20, 0), hkvVec3(70, 20, 30));
        SetBox("Furniture/Pair.model", hkvVec3(-45, -20, 0), hkvVec3(45, 20, 30));

        std::vector<TB_MYROOM_FURNITURE> rows;
        // The table is the one piece that can carry another. Placed at cell 4 it covers 4, 5 and
        // 6, its inner region is cell 5, and what stands there is raised by the top height of 40.
        TB_MYROOM_FURNITURE table = Furniture(kTable, 0, L"Furniture/Table", 1, 3, 1, 2);
        table.innerColumn = 1, table.innerRow = 0, table.innerColumns = 1, table.innerRows = 1;  // inner region: the middle cell
        table.topHeight = 40;                                            // top height
        rows.push_back(table);
        // Class 1, where the table has class 2 and the long piece class 0. The conflict test
        // expects this piece to be allowed on the table's inner region and the long piece not.
        rows.push_back(Furniture(kSmall, 0, L"Furniture/Small", 1, 1, 1, 1));
        rows.push_back(Furniture(kLong, 0, L"Furniture/Long", 1, 3, 1));
        rows.push_back(Furniture(kRug, 0, L"Furniture/Rug", 8, 2, 2));
        rows.push_back(Furniture(kWallPiece, 0, L"Furniture/Wall", 2, 1, 1));
        rows.push_back(Furniture(kPrefab, 2, L"Furniture/Shelf", 1, 1, 1));
        // A surface item of kind 3: its model name is a texture, and it has no footprint, so it
        // takes up no cell.
        rows.push_back(Furniture(kWallpaper, 0, L"Rooms/Blue", 3, 0, 0));
        TB_MYROOM_FURNITURE door = Furniture(kFrontDoor, 0, L"Furniture/Door", 6, 0, 0);
        door.openSound = L"Room/Door_Open", door.closeSound = L"0", door.blockerName = L"Door_Blocker";
        door.closedIdle = L"Closed_Idle", door.openAnimation = L"Open", door.openedIdle = L"Opened_Idle", door.closeAnimation = L"Close";
        rows.push_back(door);
        rows.push_back(Furniture(kDefaultWallpaper, 0, L"Rooms/Default", 3, 0, 0));
        rows.push_back(Furniture(kPair, 0, L"Furniture/Pair", 1, 2, 1));
        // Same model and size as the wall piece; only the kind differs, 9 against 2. A different
        // result for the two therefore comes from the kind.
        rows.push_back(Furniture(kWallOverlay, 0, L"Furniture/Wall", 9, 1, 1));
        rows.push_back(Furniture(kWaterPrefab, 2, L"Furniture/Pond", 1, 1, 1));
        // Names a real collision mesh in place of L"0", which gives it a mesh body where the table
        // gets a box.
        TB_MYROOM_FURNITURE meshBody = Furniture(kMeshBody, 0, L"Furniture/MeshBody", 1, 1, 1);
        meshBody.collisionMesh = L"Furniture/Body";
        rows.push_back(meshBody);
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>(rows);
        std::vector<TB_ITEM> items;
        for (std::uint32_t item : {kTable, kSmall, kLong, kRug, kWallPiece, kPrefab, kWallpaper, kFrontDoor,
                                   kDefaultWallpaper, kPair, kWallOverlay, kWaterPrefab, kMeshBody})
            items.push_back(ItemRow(item));
        // An item whose furniture row is missing, for the paths that must ignore such an item.
        TB_ITEM orphan = ItemRow(kNoFurnitureRow);
        orphan.furnitureId = 99999;
        items.push_back(orphan);
        qmtest::LoadTableRows<TB_ITEM>(items);
        TB_MYROOM_GREED room{};
        room.key = kRoomGrid;
        room.gridX = 4, room.gridY = 4, room.gridZ = 2;
        // The items the room falls back to per kind. GetDefaultItem reads them back: 3 gives the
        // default wallpaper, while a kind without an entry, such as 1, gives -1.
        room.defaultItemKind3 = kDefaultWallpaper, room.defaultItemKind6 = kFrontDoor;
        room.anchorId = kAnchorId;
        TB_MYROOM_GREED small{};
        small.key = kSmallGrid;
        small.gridX = 4, small.gridY = 3, small.gridZ = 2;
        // On the wire of cell numbers this takes out 3000002 and 3000003, so wall 3 keeps four of
        // its six cells.
        small.blockedRegions[0] = 2, small.blockedRegions[1] = 3, small.blockedRegions[2] = 2, small.blockedRegions[3] = 1;  // wall 3, start 2, 2 × 1
        small.anchorId = kAnchorId;
        qmtest::LoadTableRows<TB_MYROOM_GREED>({room, small});
        TB_CULTIVATION plant{};
        // Only the files of Sprout1 and Sprout3 are written above, so a test that grows a plant
        // has to use a growth value that picks one of these.
        plant.key = kSeed;
        plant.growthModel1 = L"Plants/Sprout1", plant.growthModel2 = L"Plants/Sprout2", plant.growthModel3 = L"Plants/Sprout3";
        plant.growthModel4 = L"Plants/Sprout4", plant.growthModel5 = L"Plants/Sprout5";
        TB_CULTIVATION other = plant;
        other.key = kSeed + 1;
        qmtest::LoadTableRows<TB_CULTIVATION>({plant, other});

        // The cell a player stands on counts as blocked for placing, so a player left in the room
        // would turn cells red in the edit tests.
        me().SetPosition(hkvVec3(1000.0f, 1000.0f, 0.0f));  // away from the grid
        // The grid's floor lies 1 above the anchor. With the anchor at z 0 the floor cells are at
        // z 1, the height FloorCell uses.
        AddBox(kAnchorId, hkvVec3(0, 0, 0), hkvVec3(0, 0, 0), 0.0f);
        // The server must listen before the socket connects. A failed ASSERT here skips the test
        // body, but TearDown still runs and has to cope with a half-built fixture.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(qmtest::ConnectParserSocket(server));
        // The received frames and the recorded requests are cleared together. Sent() waits until
        // their counts agree, so anything the connection itself sent would otherwise upset each
        // later check.
        server.ClearFrames();
        socket().m_SentRequests.clear();
    }
    void TearDown() override {
        // The layer goes first, while the tables, boxes and scene entities it was built from still
        // exist. The rows it points to are unloaded further down.
        layer.reset();
        VGamePlugInSceneManager::GetInstance().ClearEventObjects();
        qmtest::ResetParserSocket();
        server.Stop();
        qmtest::LoadTableRows<TB_MYROOM_FURNITURE>({});
        qmtest::LoadTableRows<TB_ITEM>({});
        qmtest::LoadTableRows<TB_MYROOM_GREED>({});
        qmtest::LoadTableRows<TB_CULTIVATION>({});
        CMyRoomMgr::GetInstance().Reset();
        CMyRoomMgr::GetInstance().ClearAll();
        CMyRoomMgr::GetInstance().ClearPendingItemAdd();
        // Removing only marks the entities; FreeRemovedEntities then frees them. The list is
        // emptied so that no dangling pointer stays behind.
        for (VisBaseEntity_cl* entity : sceneEntities) VisGame_cl::RemoveEntity(entity);
        sceneEntities.clear();
        VisGame_cl::FreeRemovedEntities();
        ResetLoadableResourceManagers();
        Vision::Video::SetVideoMode(savedWidth, savedHeight);
        if (startedEngine) Vision::NoteEngineEnded();
        VInputManagerPC::GetMouse().SetPosition(0.0f, 0.0f);
        Vision::Camera().Reset();
        g_bWorldLoaded = 0;
        PlayMessagesTest::TearDown();
    }

    static CQMSocket& socket() { return CPacketParser::GetInstance().GetSocket(); }
    // An entity of the room's scene, found by its key.
    VisBaseEntity_cl* SceneEntity(const std::string& key, const hkvVec3& at) {
        // The entity is noted in sceneEntities so that TearDown can remove it. The layer's doors,
        // windows and flowerpots are found by key, so the tests that use them create them before
        // MakeLayer.
        VisBaseEntity_cl* entity = VisGame_cl::CreateEntity("VisBaseEntity_cl", at);
        EXPECT_NE(entity, nullptr);
        if (!entity) return nullptr;
        entity->SetObjectKey(key.c_str());
        sceneEntities.push_back(entity);
        return entity;
    }
    // Changes the shared mesh, not a copy: a later load of the same file name returns this mesh,
    // so objects loaded afterwards read these bounds. The ASSERT leaves only this helper, but it
    // still marks the test as failed.
    static void SetBox(const char* model, const hkvVec3& low, const hkvVec3& high) {
        VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh(model, true, true);
        ASSERT_NE(mesh, nullptr) << model;
        mesh->SetBoundingBox(hkvAlignedBBox(low, high));
    }
    // The yaw goes in the first component of the orientation, and the size is the full extent, so
    // a box of size 40 at the origin reaches from -20 to 20. The scene manager takes ownership; a
    // test that wants its own anchor clears the old boxes first.
    static void AddBox(int id, const hkvVec3& at, const hkvVec3& size, float yaw) {
        auto box = std::make_unique<VEventBox>(6, id, at, hkvVec3(yaw, 0, 0));
        box->SetSize(size);
        VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    }
    // Builds a layer on the given grid row. The centre set here is a starting value: the anchor
    // box, if there is one, replaces it while the grid is built. The reference is good until the
    // next MakeLayer or TearDown.
    CBatchLayer& MakeLayer(std::uint32_t grid = kRoomGrid) {
        layer = std::make_unique<CBatchLayer>(GetInGamePanel());
        layer->SetRoomCentre(hkvVec3(0, 0, 0));
        layer->BuildPlacementGrid(grid);
        return *layer;
    }
    // Frames arrive over a real socket, some time after the call that sent them. This waits until
    // the server has received as many as the socket recorded, then returns everything since the
    // last clear, in order of arrival.
    std::vector<qmloop::ReceivedFrame> Sent() {
        EXPECT_TRUE(server.WaitForFrames(socket().m_SentRequests.size(), 3000));
        return server.GetFrames();
    }
    std::vector<std::pair<int, int>> SentCommands() {
        std::vector<std::pair<int, int>> out;
        for (const auto& frame : Sent()) out.emplace_back(frame.Main(), frame.Sub());
        return out;
    }
    // Waits before clearing. Otherwise a frame still on its way would land after the clear and be
    // counted in the next step.
    void ClearSent() {
        Sent();
        server.ClearFrames();
        socket().m_SentRequests.clear();
    }
    // Points the mouse at a world point from the camera (which looks along
    // +y with +z up in this build).
    static void AimAt(const hkvVec3& camera, const hkvVec3& point) {
        // Looking along +y, left -x, up +z (the columns).
        Vision::Camera().Set(hkvMat3(0, -1, 0, 1, 0, 0, 0, 0, 1), camera);
        // Projects the point to the screen: depth is the y distance, which must be positive. The
        // factor 400 is half the screen width on both axes, a 90 degree horizontal view. From (0,
        // -400, 300) to the cell centre (-25, -25, 1) the offset is (-25, 375, -299), so the mouse
        // x is 400 - 25 / 375 × 400, about 373.3.
        const hkvVec3 d = point - camera;
        // The height is subtracted because screen y grows downwards while world z grows upwards.
        VInputManagerPC::GetMouse().SetPosition(400.0f + d.x / d.y * 400.0f, 300.0f - d.z / d.y * 400.0f);
    }
    // The centre of a floor cell of the 4 × 4 room centred at the origin.
    static hkvVec3 FloorCell(int column, int row) {
        // Column and row count from the corner (-100, -100), and 25 is half a cell. Column 1, row
        // 1 gives (-25, -25, 1), which is cell number 1 × 4 + 1 = 5.
        return hkvVec3(-100.0f + 25.0f + 50.0f * column, -100.0f + 25.0f + 50.0f * row, 1.0f);
    }
    // Goes through the engine's callback instead of calling the layer, so it also checks that the
    // layer is registered for input. There is no matching press: the layer acts on the release.
    // Button 0 places what is held, button 1 picks a placed piece.
    static void Release(int button) {
        VInputMouseButtonDataObject data(&VInputCallbacks::OnMouseButtonUp, button);
        VInputCallbacks::OnMouseButtonUp.TriggerCallbacks(&data);
    }
    static void KeyUp(int key) {
        VInputKeyDataObject data(&VInputCallbacks::OnKeyUp, key);
        VInputCallbacks::OnKeyUp.TriggerCallbacks(&data);
    }
    std::vector<int> CellStates(std::initializer_list<std::uint32_t> ids) {
        std::vector<int> out;
        for (std::uint32_t id : ids) {
            const PlacementCell* cell = layer->FindCell(id);
            out.push_back(cell ? cell->state : -1);
        }
        return out;
    }
    // True only if green shows and red does not, so a cell with both markers lit counts as neither
    // green nor red. A missing cell gives false.
    bool Green(std::uint32_t id) {
        const PlacementCell* cell = layer->FindCell(id);
        return cell && cell->green && cell->green->IsVisible() && !cell->red->IsVisible();
    }
    bool Red(std::uint32_t id) {
        const PlacementCell* cell = layer->FindCell(id);
        return cell && cell->red && cell->red->IsVisible() && !cell->green->IsVisible();
    }
    // Finds calls by a piece of text, so an argument can be part of the name, as in
    // "SetMyroomArrangeVisible(true)". The journal keeps growing, so tests clear it just before
    // the step they check; back() is then the latest call.
    static std::vector<std::string> PanelCalls(const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (line.find(name) != std::string::npos) out.push_back(line);
        return out;
    }

    qmtest::ScopedCameraFiles files;
    qmloop::LoopbackServer server;
    // Some tests also publish this pointer with SetActiveFurnitureLayer so that server packets
    // reach it. They set it back to null before the end, because TearDown destroys the layer.
    std::unique_ptr<CBatchLayer> layer;
    std::vector<VisBaseEntity_cl*> sceneEntities;
    bool startedEngine = false;
    int savedWidth = 0, savedHeight = 0;
};

// ---- the furniture object

TEST_F(BatchLayerTest, ModelKindsZeroAndTwoLoadAndOthersLoadNothing) {
    struct Case {
        int kind;
        const char* name;
        bool loaded;
        bool prefab;
    };
    // Kinds 1 and 3 get a model name that does exist, so the refusal comes from the kind and not
    // from a missing file.
    for (const Case& c : {Case{0, "Furniture/Table", true, false}, Case{1, "Furniture/Table", false, false},
                          Case{2, "Furniture/Shelf", true, true}, Case{3, "Furniture/Table", false, false}}) {
        SCOPED_TRACE(c.kind);
        CBatchObject object;
        EXPECT_EQ(object.Load(c.kind, c.name), c.loaded);
        EXPECT_EQ(object.IsLoaded(), c.loaded);
        EXPECT_EQ(object.GetPrefabInstance() != nullptr, c.prefab);
        if (c.kind == 0) EXPECT_NE(dynamic_cast<VAlphaStaticEntity_cl*>(object.GetEntity()), nullptr);
        if (c.prefab) {
            // Every alpha entity of the instance is bound to it.
            const VPrefabInstanceInfo* instance = object.GetPrefabInstance();
            ASSERT_EQ(instance->GetCount(), 2);
            for (int i = 0; i < 2; ++i)
                EXPECT_EQ(dynamic_cast<VAlphaStaticEntity_cl*>(instance->GetObject(i))->GetFrom(), instance);
            // The object uses the first alpha entity of the instance as its own, the one that
            // height, position and tint go through.
            EXPECT_EQ(object.GetEntity(), instance->GetObject(0));
        }
    }
}

TEST_F(BatchLayerTest, SurfaceRotationTurnsFloorAndWallObjects) {
    struct Case {
        std::uint32_t item;
        int surface;
        int direction;
        float roomYaw;
        hkvVec3 orientation;  // yaw, pitch, roll
    };
    // On the floor the direction turns the yaw, 90 degrees a step, on top of 180. On a wall the
    // yaw comes from the wall and the direction goes into the pitch: direction 2 on wall 2 gives
    // pitch 180. The room's yaw is taken off: 180 + 180 - 30 = 330.
    const std::vector<Case> cases = {
        {kLong, 0, 3, 0.0f, {90, 0, 0}},        // 180 + 270 - 360
        {kLong, 0, 0, 0.0f, {180, 0, 0}},
        {kWallPiece, 3, 1, 0.0f, {90, 90, 0}},  // 180 + 270 - 360, pitch 90
        {kWallPiece, 1, 0, 0.0f, {180, 0, 0}},
        {kWallPiece, 2, 2, 30.0f, {330, 180, 0}},
        {kWallpaper, 0, 1, 0.0f, {0, 0, 0}},    // a surface item does not turn
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item * 10 + c.surface);
        CBatchObject object;
        object.Reset();
        // The row is set before the rotation because its kind decides whether the piece turns. The
        // same wall model serves every case, since the mesh plays no part in the result.
        object.SetFurnitureRow(CTableManager::FindMyroomFurniture(c.item + 1000));
        ASSERT_TRUE(object.Load(0, "Furniture/Wall"));
        object.m_iDirection = c.direction;
        object.ApplySurfaceRotation(c.surface, c.roomYaw);
        EXPECT_EQ(object.GetOrientation(), c.orientation);
    }
}

TEST_F(BatchLayerTest, AnUnloadedObjectReadsZeroAndIgnoresTintAndVisibility) {
    CBatchObject object;
    object.Reset();
    EXPECT_TRUE(object.IsEmpty());
    object.SetPlacementTint(true);
    object.SetVisible(false);
    // Without an entity the position has nowhere to go. The read below must give zero, not (5, 5,
    // 5).
    object.SetPosition(hkvVec3(5, 5, 5));
    EXPECT_EQ(object.GetPosition(), hkvVec3());
    EXPECT_EQ(object.GetOrientation(), hkvVec3());
    EXPECT_EQ(object.GetHeight(), 0.0f);
    EXPECT_EQ(object.GetDiameter(), 0.0f);
    const hkvAlignedBBox box = object.GetBoundingBox();
    // The empty box has its minimum at the largest float and its maximum at the smallest, so it is
    // invalid and must be tested with isValid() before its size is used.
    EXPECT_FALSE(box.isValid());
    EXPECT_FLOAT_EQ(box.m_vMin.x, 3.4028235e38f);
    EXPECT_FLOAT_EQ(box.m_vMax.x, -3.4028235e38f);
    // A loaded one reads its model's bounds.
    ASSERT_TRUE(object.Load(0, "Furniture/Table"));
    EXPECT_FLOAT_EQ(object.GetHeight(), 40.0f);
    // The distance from the model's origin to its far corner, sqrt(4900 + 400 + 1600), about
    // 83.07. It is not the box's full diagonal, which would be about 151.
    EXPECT_FLOAT_EQ(object.GetDiameter(), hkvVec3(70, 20, 40).getLength());
}

TEST_F(BatchLayerTest, OnlyFloorFurnitureGetsABody) {
    struct Case {
        std::uint32_t item;
        const char* model;
        vHavokRigidBody::Shape shape;  // None: no body
    };
    for (const Case& c : {Case{kTable, "Furniture/Table", vHavokRigidBody::Shape::Box},
                          Case{kMeshBody, "Furniture/MeshBody", vHavokRigidBody::Shape::Mesh},
                          Case{kWallPiece, "Furniture/Wall", vHavokRigidBody::Shape::None},
                          Case{kRug, "Furniture/Rug", vHavokRigidBody::Shape::None}}) {
        SCOPED_TRACE(c.item);
        CBatchObject object;
        object.Reset();
        object.SetFurnitureRow(CTableManager::FindMyroomFurniture(c.item + 1000));
        ASSERT_TRUE(object.Load(0, c.model));
        object.CreateRigidBody();
        vHavokRigidBody* body = object.GetRigidBody();
        // None stands for "no body at all", so the checks below, which read through the pointer,
        // are skipped for these cases.
        if (c.shape == vHavokRigidBody::Shape::None) {
            EXPECT_EQ(body, nullptr);
            continue;
        }
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetShape(), c.shape);
        // The expected settings are the same for the box and the mesh body; only the shape
        // differs.
        EXPECT_EQ(body->GetInitTemplate().kind, 5);
        EXPECT_EQ(body->GetInitTemplate().quality, 0);
        EXPECT_EQ(body->GetCollisionLayer(), 21);
        EXPECT_EQ(body->GetCollisionSubsystem(), 2);
        EXPECT_EQ(body->GetCollisionDontCollideWith(), 0);
        EXPECT_EQ(body->GetCollisionGroup(), 0);
        EXPECT_EQ(body->GetFriction(), 0.0f);
        EXPECT_EQ(body->GetOwner(), object.GetEntity());
        // The box takes the model's full extent, not half of it: from -70 to 70 is 140, from -20
        // to 20 is 40, from 0 to 40 is 40.
        if (c.shape == vHavokRigidBody::Shape::Box) EXPECT_EQ(body->GetBoxSize(), hkvVec3(140, 40, 40));
    }
}

TEST_F(BatchLayerTest, TintingAPondSwitchesTheWaterThenTintsTheFirstAlphaEntity) {
    CBatchObject pond;
    ASSERT_TRUE(pond.Load(2, "Furniture/Pond"));
    auto* water = dynamic_cast<PlanarWater_cl*>(pond.GetPrefabInstance()->GetObject(0));
    auto* rim = dynamic_cast<VAlphaStaticEntity_cl*>(pond.GetPrefabInstance()->GetObject(1));
    ASSERT_NE(water, nullptr);
    ASSERT_NE(rim, nullptr);
    EXPECT_EQ(pond.GetEntity(), rim);  // a water plane is no model
    // The tint for "cannot stand here" is half transparent and red, and it marks the entity as a
    // temporary item. The walk goes through the instance in order and changes the water's surface
    // before it reaches the rim.
    pond.SetPlacementTint(true);
    EXPECT_FALSE(water->GetSurfaces()[0].transparencySwitch);
    EXPECT_EQ(water->GetSurfaces()[0].transparencyMode, 2);
    EXPECT_FALSE(water->GetSurfaces()[0].hasEffect);
    EXPECT_EQ(rim->GetAlpha(), 0.5f);
    EXPECT_EQ(rim->GetAdditiveColor(), hkvVec3(0.7f, 0.0f, 0.0f));
    EXPECT_TRUE(rim->IsActive_TempItem());
    pond.SetPlacementTint(false);
    EXPECT_TRUE(water->GetSurfaces()[0].transparencySwitch);
    EXPECT_EQ(rim->GetAdditiveColor(), hkvVec3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rim->GetAlpha(), 0.5f);  // alpha untouched when plain
    EXPECT_FALSE(rim->IsActive_TempItem());
    pond.SetWaterDepthTexture(true);
    EXPECT_TRUE(water->GetRequiresDepthTexture());
    // Hiding reaches the water as well as the rim, unlike the colour, which goes to the alpha
    // entity.
    pond.SetVisible(false);
    EXPECT_EQ(water->GetVisibleBitmask(), 0u);
    EXPECT_EQ(rim->GetVisibleBitmask(), 0u);
    // Water without a surface list ends the walk.
    water->SetHasSurfaceList(false);
    pond.SetPlacementTint(true);
    // The rim still has the plain colour from the last SetPlacementTint(false). Had the walk gone
    // past the water, the colour would be (0.7, 0, 0).
    EXPECT_EQ(rim->GetAdditiveColor(), hkvVec3(0.0f, 0.0f, 0.0f));
}

// ---- the grid

TEST_F(BatchLayerTest, TheGridNumbersItsCellsPerSurfaceLessTheBlockedRegion) {
    CBatchLayer& grid = MakeLayer(kSmallGrid);
    std::vector<std::uint32_t> ids;
    for (const auto& [id, cell] : grid.GetCells()) ids.push_back(id);
    std::vector<std::uint32_t> expected;
    // A cell number is the surface times 1000000 plus the index on that surface. The floor is 4 ×
    // 3 = 12; walls 1 and 2 run along the 4 columns and have 4 × 2 = 8; walls 3 and 4 run along
    // the 3 rows and have 3 × 2 = 6. The list is compared in ascending order, the order in which
    // the cells are stored.
    for (std::uint32_t i = 0; i < 12; ++i) expected.push_back(i);
    for (std::uint32_t i = 0; i < 8; ++i) expected.push_back(1000000 + i);
    for (std::uint32_t i = 0; i < 8; ++i) expected.push_back(2000000 + i);
    for (std::uint32_t i = 0; i < 6; ++i)
        if (i != 2 && i != 3) expected.push_back(3000000 + i);
    for (std::uint32_t i = 0; i < 6; ++i) expected.push_back(4000000 + i);
    EXPECT_EQ(ids, expected);
    // The cells' places: the first floor cell, a wall-3 cell one row up.
    EXPECT_EQ(grid.FindCell(0)->gridPoint, hkvVec3(-75, -50, 1));
    EXPECT_EQ(grid.FindCell(3000004)->gridPoint, hkvVec3(-100, 0, 76));  // row 1, column 1
    // Each cell has its three effects, hidden, scaled so a particle spans a cell.
    const PlacementCell* first = grid.FindCell(0);
    ASSERT_TRUE(first->normal && first->green && first->red);
    EXPECT_FALSE(first->normal->IsVisible());
    EXPECT_FLOAT_EQ(first->normal->GetScaling(), 50.0f / 20.0f);
    // The box is flat: lowest and highest z are both the floor's 1. Checks against it therefore
    // have to leave the height out.
    EXPECT_EQ(grid.GetGridBox(), hkvAlignedBBox(hkvVec3(-100, -75, 1), hkvVec3(100, 75, 1)));
}

TEST_F(BatchLayerTest, TheAnchorBoxPlacesTheRoomAndTheRoomBoxFallsBackToTheGrid) {
    // SetUp has already added a box with the anchor's number. It has to go, or two anchors would
    // compete.
    VGamePlugInSceneManager::GetInstance().ClearEventObjects();
    AddBox(kAnchorId, hkvVec3(300, 200, 50), hkvVec3(), 90.0f);
    CBatchLayer& grid = MakeLayer();
    // The anchor's position with the floor offset of 1 added to z: 50 becomes 51. The centre that
    // MakeLayer set has been replaced.
    EXPECT_EQ(grid.GetRoomCentre(), hkvVec3(300, 200, 51));
    EXPECT_EQ(grid.GetRoomYaw(), 90.0f);
    EXPECT_EQ(grid.GetRoomBox(), grid.GetGridBox());
    // The world point of a cell is turned about the centre.
    const PlacementCell* cell = grid.FindCell(0);
    // gridPoint is the unturned place and worldPoint the same place turned by the room's yaw. A
    // turn keeps the distance to the centre, and turning back, with true, must return to the grid
    // point. The margin of 1e-3 allows for rounding in the sine and cosine.
    const hkvVec3 offset = cell->worldPoint - grid.GetRoomCentre();
    EXPECT_NEAR(offset.getLength(), (cell->gridPoint - grid.GetRoomCentre()).getLength(), 1e-3f);
    EXPECT_NEAR((grid.RotateAboutCentre(cell->worldPoint, true) - cell->gridPoint).getLength(), 0.0f, 1e-3f);
    // With box 9001 and 9002 the room and edit zone come from them.
    AddBox(9001, hkvVec3(0, 0, 0), hkvVec3(20, 40, 60), 0.0f);
    AddBox(9002, hkvVec3(10, 10, 0), hkvVec3(2, 2, 2), 0.0f);
    // The boxes are read while the grid is built, so boxes added later take effect only after a
    // rebuild.
    grid.ReleaseCells();
    grid.BuildPlacementGrid(kRoomGrid);
    EXPECT_EQ(grid.GetRoomBox(), hkvAlignedBBox(hkvVec3(-10, -20, -30), hkvVec3(10, 20, 30)));
    EXPECT_EQ(grid.GetEditZoneBox(), hkvAlignedBBox(hkvVec3(9, 9, -1), hkvVec3(11, 11, 1)));
    // An unknown grid key leaves the grid as it was.
    const std::size_t cells = grid.GetCells().size();
    grid.BuildPlacementGrid(77);
    EXPECT_EQ(grid.GetCells().size(), cells);
}

TEST_F(BatchLayerTest, FootprintsAndConflicts) {
    CBatchLayer& grid = MakeLayer();
    CBatchObject pair;
    pair.Reset();
    // At direction 0 the piece would cover 5 and 6. One turn swaps width and depth, so it covers 5
    // and the cell one row on, 5 + 4 = 9.
    pair.m_dwCell = 5, pair.m_iWidth = 2, pair.m_iDepth = 1, pair.m_iDirection = 1;
    std::vector<std::uint32_t> cells;
    grid.GetFootprint(pair, cells);
    EXPECT_EQ(cells, (std::vector<std::uint32_t>{5, 9}));

    // Makes an object with just a row, a cell and a size. No model is loaded and nothing is added
    // to the layer, so each pair is judged without any other furniture around.
    auto object = [](std::uint32_t item, std::uint32_t cell, int w, int d) {
        auto o = std::make_unique<CBatchObject>();
        o->Reset();
        o->SetFurnitureRow(CTableManager::FindMyroomFurniture(item + 1000));
        o->m_dwCell = cell, o->m_iWidth = w, o->m_iDepth = d;
        return o;
    };
    const auto table = object(kTable, 4, 3, 1);  // cells 4, 5, 6; inner region: 5
    struct Case {
        const char* name;
        std::uint32_t item;
        std::uint32_t cell;
        int w, d;
        int conflict;
    };
    // The table covers 4, 5 and 6. The rug covers 4, 5, 8 and 9 and shares two cells with it, yet
    // rugs may lie under furniture. The long piece at 5 covers 5, 6 and 7 and conflicts; at 12 it
    // covers 12, 13 and 14 and shares nothing.
    for (const Case& c : {Case{"rug over floor furniture", kRug, 4, 2, 2, 0},
                          Case{"a wall overlay is no floor pair", kWallOverlay, 4, 1, 1, 1},
                          Case{"small item outside the inner region", kSmall, 4, 1, 1, 1},
                          Case{"small item inside the inner region", kSmall, 5, 1, 1, 0},
                          Case{"ordinary furniture over the table", kLong, 5, 3, 1, 1},
                          Case{"apart", kLong, 12, 3, 1, 0}}) {
        SCOPED_TRACE(c.name);
        const auto other = object(c.item, c.cell, c.w, c.d);
        EXPECT_EQ(grid.IsConflicting(other.get(), table.get()), c.conflict);
        // The order of the two objects must not matter, because the held piece can be either the
        // one below or the one on top.
        EXPECT_EQ(grid.IsConflicting(table.get(), other.get()), c.conflict);
    }
    // A wall piece against a wall overlay: never.
    const auto wall = object(kWallPiece, 1000000, 1, 1), overlay = object(kWallOverlay, 1000000, 1, 1);
    EXPECT_EQ(grid.IsConflicting(overlay.get(), wall.get()), 0);
    // A missing object counts as a conflict, so a failed lookup refuses a placement and does not
    // allow it.
    EXPECT_EQ(grid.IsConflicting(nullptr, wall.get()), 1);
}

TEST_F(BatchLayerTest, ASmallItemOnTheTablesInnerRegionStandsOnItsTop) {
    CBatchLayer& grid = MakeLayer();
    grid.AddOrUpdateObject(0x10, kTable, 4, 0);
    grid.AddOrUpdateObject(0x11, kSmall, 5, 0);
    grid.AddOrUpdateObject(0x12, kSmall, 8, 0);
    // The small item is on cell 5, the table's inner cell, so it gets the table's top height of 40
    // plus the floor's 1. The other one, on cell 8, is off the table and stands on the floor.
    EXPECT_FLOAT_EQ(grid.FindBatchObject(0x11)->GetPosition().z, 40.0f + 1.0f);
    EXPECT_FLOAT_EQ(grid.FindBatchObject(0x12)->GetPosition().z, 1.0f);
    // The table's entity is listed for picking; the small items too.
    EXPECT_EQ(grid.GetEntityCollection().GetNumEntries(), 3);
    EXPECT_EQ(grid.GetFurnitureKind(kRug), 8);
    // 255 is the answer for "no furniture row", so callers must not take it for a real kind.
    EXPECT_EQ(grid.GetFurnitureKind(kNoFurnitureRow), 255);
    // Items without rows are ignored.
    grid.AddOrUpdateObject(0x13, kNoFurnitureRow, 0, 0);
    EXPECT_EQ(grid.FindBatchObject(0x13), nullptr);
    // The search goes in order of serial. Given an object, it goes on behind that one, so a caller
    // can step through all pieces of a kind.
    EXPECT_EQ(grid.FindObjectByKind(1)->GetSerial(), 0x10);
    EXPECT_EQ(grid.FindObjectByKind(1, grid.FindBatchObject(0x10))->GetSerial(), 0x11);
}

// ---- the layout report

TEST_F(BatchLayerTest, TheLayoutReportListsMovedAndNewObjectsOnTheWire) {
    CBatchLayer& grid = MakeLayer();
    grid.AddOrUpdateObject(0x21, kLong, 0, 0);
    grid.AddOrUpdateObject(0x22, kSmall, 12, 0);
    grid.AddOrUpdateObject(0x23, kSmall, 13, 0);
    // Moved and moved back: nothing.
    grid.FindBatchObject(0x21)->m_dwCell = 4;
    grid.FindBatchObject(0x21)->m_dwCell = 0;
    grid.CollectLayout();
    // Moved: listed.
    grid.FindBatchObject(0x22)->m_dwCell = 14;
    grid.FindBatchObject(0x22)->m_iDirection = 2;
    grid.CollectLayout();
    // Removed locally, then the server closes editing: the counterpart goes.
    grid.RemoveObject(0x23);
    grid.ReapplyAll();
    EXPECT_EQ(grid.FindServerObject(0x23), nullptr);
    grid.CollectLayout();
    // A new object is listed only with its changed flag.
    grid.AddObject(0x24, kSmall, 15, 0);
    grid.CollectLayout();
    grid.FindBatchObject(0x24)->m_bChanged = 1;
    grid.CollectLayout();
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    // One frame for each of the five calls: a report is sent even if it lists nothing.
    ASSERT_EQ(frames.size(), 5u);
    // A report is a 16-bit count followed by that many 17-byte entries. An empty one is thus 2
    // bytes long and one with a single piece 19.
    std::vector<std::uint8_t> none;
    Append<std::uint16_t>(none, 0);
    std::vector<std::uint8_t> moved;
    Append<std::uint16_t>(moved, 1);
    for (std::uint8_t b : Placement(0x22, kSmall, 2, 14)) moved.push_back(b);
    std::vector<std::uint8_t> added;
    Append<std::uint16_t>(added, 1);
    for (std::uint8_t b : Placement(0x24, kSmall, 0, 15)) added.push_back(b);
    for (const auto& frame : frames) {
        EXPECT_EQ(frame.Main(), 38);
        EXPECT_EQ(frame.Sub(), 6);
    }
    EXPECT_EQ(Fields(frames[0]), none);
    EXPECT_EQ(Fields(frames[1]), moved);
    EXPECT_EQ(Fields(frames[2]), none);  // the reapply agreed the move
    EXPECT_EQ(Fields(frames[3]), none);
    EXPECT_EQ(Fields(frames[4]), added);
}

// ---- edit mode

class BatchEditTest : public BatchLayerTest {
protected:
    // Stands for the moment after the server has opened editing; without the edit flag the layer
    // ignores input. The camera is 400 behind the room's centre and 300 up, so every floor cell
    // lies in front of it and AimAt never divides by zero.
    void SetUp() override {
        BatchLayerTest::SetUp();
        MakeLayer();
        layer->SetEditFlag(true);
        camera = hkvVec3(0.0f, -400.0f, 300.0f);
    }
    // The long piece taken from the cube inventory, its first probe due.
    void TakeLong(std::int64_t serial = 0x31) {
        // Aims before the piece is taken, so the first probe already finds cell 5. The long piece
        // is centred on the cell aimed at and so covers 4, 5 and 6.
        AimAt(camera, FloorCell(1, 1));
        layer->StartPlacement(serial, kLong, 0);
    }
    hkvVec3 camera;
};

TEST_F(BatchEditTest, AHeldPieceTurnsItsCellsGreenAndAClickPlacesAndSelectsIt) {
    TakeLong();
    EXPECT_TRUE(layer->IsEditMode());
    EXPECT_TRUE(UIManager::GetInstance().IsMouseCursorShown());
    // The first probe 0.05 s later.
    layer->Update(0.0f);
    layer->Update(0.05f);
    EXPECT_EQ(layer->GetFreeList(), (std::vector<std::uint32_t>{4, 5, 6}));
    EXPECT_TRUE(Green(4) && Green(5) && Green(6));
    EXPECT_TRUE(layer->FindCell(0)->normal->IsVisible());  // the free cells show plain
    UiMovie::ClearJournal();
    Release(0);
    // The click empties the hand and turns the piece into the selection. It is not yet a placed
    // object: that takes the confirm command and the server's answer.
    ASSERT_NE(layer->GetSelected(), nullptr);
    EXPECT_EQ(layer->GetSelected()->m_dwCell, 4u);
    EXPECT_TRUE(layer->GetHand().IsEmpty());
    EXPECT_TRUE(layer->GetSelected()->IsLoaded());
    EXPECT_FALSE(PanelCalls("SetMyroomArrangeVisible(true)").empty());
    EXPECT_FALSE(PanelCalls("SetMyroomArrangePosition(").empty());
    // A right release while something is selected does nothing.
    Release(1);
    EXPECT_EQ(layer->GetSelected()->m_dwCell, 4u);
}

TEST_F(BatchEditTest, AnOverhangingFootprintOrTheCellUnderThePlayerIsRedAndAClickDoesNothing) {
    struct Case {
        const char* name;
        hkvVec3 aim;
        hkvVec3 player;
        std::vector<std::uint32_t> red;
    };
    // Aimed at column 0, the 3-wide piece reaches one cell past the edge, so only 4 and 5 are
    // inside the grid. In the second case the footprint is complete, but the player stands on
    // column 2, row 1, which is cell 6.
    for (const Case& c : {Case{"over the edge", FloorCell(0, 1), hkvVec3(1000, 1000, 0), {4, 5}},
                          Case{"under the player", FloorCell(1, 1), FloorCell(2, 1), {4, 5, 6}}}) {
        SCOPED_TRACE(c.name);
        me().SetPosition(c.player);
        AimAt(camera, c.aim);
        layer->StartPlacement(0x31, kLong, 0);
        layer->Update(0.05f);
        // One red cell is enough here. The rule that matters is the next check: a footprint with a
        // blocked or missing cell is not complete, and so cannot be placed.
        bool anyRed = false;
        for (std::uint32_t id : c.red) anyRed = anyRed || Red(id);
        EXPECT_TRUE(anyRed);
        EXPECT_FALSE(layer->IsFootprintComplete(3, 1));
        Release(0);
        EXPECT_EQ(layer->GetSelected(), nullptr);
        EXPECT_FALSE(layer->GetHand().IsEmpty());
        // A right release while holding does nothing either.
        Release(1);
        EXPECT_EQ(layer->GetSelected(), nullptr);
        // Puts the held piece away and moves the player out of the room, so that the next case
        // does not start with the state of this one.
        layer->LeaveEditMode();
        me().SetPosition(hkvVec3(1000, 1000, 0));
    }
}

TEST_F(BatchEditTest, RotatingKeepsTheCentreAndAWallObjectDoesNotTurn) {
    // Anchored at row 1, column 0 of the 4 × 4 grid: cells 4, 5, 6.
    AimAt(camera, FloorCell(1, 1));
    layer->StartPlacement(0x31, kLong, 0);
    layer->Update(0.05f);
    Release(0);
    ASSERT_NE(layer->GetSelected(), nullptr);
    // Turns the selection one step. The middle cell 5 stays where it is, so the piece that lay on
    // 4, 5, 6 now lies on 1, 5, 9, and its anchor, the lowest cell, moves from 4 to 1.
    layer->OnMenuCommand(0);
    CBatchObject* selected = layer->GetSelected();
    EXPECT_EQ(selected->m_iDirection, 1);
    EXPECT_EQ(selected->m_dwCell, 1u);
    std::vector<std::uint32_t> cells;
    layer->GetFootprint(*selected, cells);
    EXPECT_EQ(cells, (std::vector<std::uint32_t>{1, 5, 9}));
    // Command 4 turns the other way, back from 1 to 0.
    layer->OnMenuCommand(4);
    EXPECT_EQ(selected->m_iDirection, 0);
    layer->LeaveEditMode();
    // A wall piece keeps its direction.
    layer->AddOrUpdateObject(0x41, kWallPiece, 1000001, 0);
    layer->SelectObject(layer->FindBatchObject(0x41));
    layer->OnMenuCommand(0);
    EXPECT_EQ(layer->FindBatchObject(0x41)->m_iDirection, 0);
}

TEST_F(BatchEditTest, ConfirmingANewPieceSendsTheAddAndRemovingAPlacedOneSendsTheDelete) {
    TakeLong();
    layer->Update(0.05f);
    Release(0);
    ClearSent();
    // Confirming sends the add but changes nothing on the client. The selection becomes a placed
    // object only when the server answers.
    layer->OnMenuCommand(2);
    EXPECT_NE(layer->GetSelected(), nullptr);  // kept until the answer
    layer->MoveSelected(STFurniture{0x31, kLong, 0, 4});  // the answer
    layer->CancelHeld();
    layer->SetEditMode(false);
    ASSERT_NE(layer->FindBatchObject(0x31), nullptr);
    EXPECT_EQ(layer->GetSelected(), nullptr);
    // Pick the placed piece and remove it (its entity traced by its box).
    layer->FindBatchObject(0x31)->GetEntity()->SetCustomTraceBBox(
        hkvAlignedBBox(hkvVec3(-70, -20, -5), hkvVec3(70, 20, 30)));
    AimAt(camera, FloorCell(1, 1));
    Release(1);
    ASSERT_EQ(layer->GetSelected(), layer->FindBatchObject(0x31));
    EXPECT_GE(layer->GetTraceCapacity(), 1u);
    layer->OnMenuCommand(3);
    EXPECT_NE(layer->GetSelected(), nullptr);  // kept until the answer
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    ASSERT_EQ(frames.size(), 2u);
    // Commands in order: 32 adds a piece and carries the full 17-byte entry, 33 deletes one and
    // carries the 8-byte serial alone.
    EXPECT_EQ(std::make_pair(int(frames[0].Main()), int(frames[0].Sub())), std::make_pair(38, 32));
    EXPECT_EQ(Fields(frames[0]), Placement(0x31, kLong, 0, 4));
    EXPECT_EQ(std::make_pair(int(frames[1].Main()), int(frames[1].Sub())), std::make_pair(38, 33));
    std::vector<std::uint8_t> serial;
    Append<std::int64_t>(serial, 0x31);
    EXPECT_EQ(Fields(frames[1]), serial);
    // The delete answer: the piece goes, the edit menu is hidden.
    SetActiveFurnitureLayer(layer.get());
    UiMovie::ClearJournal();
    XPacket answer(38, 33);
    ASSERT_TRUE(Wire::WriteRecord(answer, STValueBody<std::int64_t>{0x31}));
    Deliver(answer);
    SetActiveFurnitureLayer(nullptr);
    EXPECT_EQ(layer->FindBatchObject(0x31), nullptr);
    EXPECT_EQ(layer->GetSelected(), nullptr);
    EXPECT_FALSE(PanelCalls("SetMyroomArrangeVisible(false)").empty());
    EXPECT_EQ(layer->GetEntityCollection().GetNumEntries(), 0);
}

TEST_F(BatchEditTest, TakingAWallpaperOverAPlacedOneDeletesFirstAndAddsWithTheAnswer) {
    layer->AddOrUpdateObject(0x51, kWallpaper, 0, 0);
    ClearSent();
    // A surface item never goes into the hand: it is sent straight away. Only one wallpaper can be
    // placed, so the old one is deleted first and the new one waits in the room manager. The last
    // argument, 3, leaves no trace: the waiting entry has direction 0 and cell 0.
    layer->StartPlacement(0x52, kDefaultWallpaper, 3);
    EXPECT_EQ(SentCommands(), (std::vector<std::pair<int, int>>{{38, 33}}));
    EXPECT_EQ(CMyRoomMgr::GetInstance().GetPendingItemAdd(), (STFurniture{0x52, kDefaultWallpaper, 0, 0}));
    // Without one placed the add goes at once.
    layer->RemoveObject(0x51);
    ClearSent();
    // The first part left a waiting item behind, since no delete answer came. It is cleared so
    // that the second part shows only its own add.
    CMyRoomMgr::GetInstance().ClearPendingItemAdd();
    layer->StartPlacement(0x53, kWallpaper, 0);
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 32);
    EXPECT_EQ(Fields(frames[0]), Placement(0x53, kWallpaper, 0, 0));
}

TEST_F(BatchEditTest, TheDeleteAnswerSendsThePendingWallpaperOnce) {
    SetActiveFurnitureLayer(layer.get());
    layer->AddOrUpdateObject(0x51, kWallpaper, 0, 0);
    layer->StartPlacement(0x52, kDefaultWallpaper, 0);
    ClearSent();
    // The second answer is a repeat. By then the waiting item has been used up and 0x51 is gone,
    // so it must not send the add again.
    for (int i = 0; i < 2; ++i) {
        XPacket answer(38, 33);
        ASSERT_TRUE(Wire::WriteRecord(answer, STValueBody<std::int64_t>{0x51}));
        Deliver(answer);
    }
    EXPECT_EQ(layer->FindBatchObject(0x51), nullptr);
    const std::vector<qmloop::ReceivedFrame> frames = Sent();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Sub(), 32);
    EXPECT_EQ(Fields(frames[0]), Placement(0x52, kDefaultWallpaper, 0, 0));
    // The grid answer of an add moves the selection into place.
    TakeLong(0x55);
    layer->Update(0.05f);
    Release(0);
    // The answer to an add uses the same command pair as the request. It turns the selection into
    // a placed object and leaves edit mode.
    XPacket added(38, 32);
    ASSERT_TRUE(Wire::WriteRecord(added, STFurniture{0x55, kLong, 0, 4}));
    Deliver(added);
    ASSERT_NE(layer->FindBatchObject(0x55), nullptr);
    EXPECT_EQ(layer->GetSelected(), nullptr);
    EXPECT_FALSE(layer->IsEditMode());
    SetActiveFurnitureLayer(nullptr);
}

// The loopback server's room answers the edit requests the layer sends and
// names what they carry.
TEST_F(BatchEditTest, TheScriptedRoomAnswersEachEditRequest) {
    qmloop::ScriptedRoom scripted(server, qmloop::ScriptedRoom::Script{});
    socket().send_eSUB_CMD_MYROOM_EDIT_START();
    TakeLong(0x31);
    layer->Update(0.05f);
    Release(0);
    layer->OnMenuCommand(2);
    layer->AddOrUpdateObject(0x61, kSmall, 12, 0);
    // Moved on the client only, so it differs from the server's copy and the report has to list
    // it.
    layer->FindBatchObject(0x61)->m_dwCell = 13;
    layer->CollectLayout();
    socket().send_eSUB_CMD_MYROOM_ITEM_DEL(0x61, 0);
    for (const qmloop::ReceivedFrame& frame : Sent()) scripted.OnRequest(frame);
    // The journal writes serials in decimal: 0x31 is 49 and 0x61 is 97. The edit end counts one
    // moved piece because the long one is still a selection waiting for its answer.
    EXPECT_EQ(scripted.GetEditJournal(),
              (std::vector<std::string>{"edit start (38, 5)", "item add (38, 32) serial 49 item 503 direction 0 cell 4",
                                        "edit end (38, 6) 1 moved (97 502 0 13)", "item delete (38, 33) serial 97"}));
}

// The server's edit start hands the room's centre, box and yaw to the main
// camera's room-edit camera (mode 3); the edit end brings the follow camera
// back.
TEST_F(BatchEditTest, TheEditStartFliesTheRoomCameraAndTheEditEndReturnsToTheFollowCamera) {
    SetActiveFurnitureLayer(layer.get());
    g_spMainCamera = new CLogicCamera_cl();
    // The modifiers have to exist before one can be fetched by number: 13 is the room-edit camera,
    // 1 the follow camera. The cast is unchecked, so it holds only while 13 keeps that type.
    g_spMainCamera->CreateModifiers();
    auto* batch = static_cast<CameraBatchModifier*>(g_spMainCamera->GetModifier(13));
    ASSERT_NE(batch, nullptr);
    // This fixture's player is not the camera's local player: the camera
    // starts where it stands.
    g_spMainCamera->m_vPosition = hkvVec3(30.0f, 40.0f, 500.0f);
    Deliver(XPacket(38, 5));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Filming);
    EXPECT_TRUE(batch->IsEnabled());
    EXPECT_FALSE(g_spMainCamera->GetModifier(1)->IsEnabled());
    // The edit camera takes over the main camera's position, so the view does not jump when
    // editing opens.
    EXPECT_FLOAT_EQ(batch->GetPosition().x, 30.0f);
    EXPECT_FLOAT_EQ(batch->GetPosition().z, 500.0f);
    ASSERT_TRUE(layer->GetRoomBox().isValid());
    EXPECT_FLOAT_EQ(batch->GetRoomBox().m_vMin.x, layer->GetRoomBox().m_vMin.x);
    // The camera's box is the room's box with the top raised by 1500, which lets the camera rise
    // far above the room while staying within its sides.
    EXPECT_FLOAT_EQ(batch->GetRoomBox().m_vMax.z, layer->GetRoomBox().m_vMax.z + 1500.0f);
    Deliver(XPacket(38, 6));
    EXPECT_EQ(g_spMainCamera->m_iCameraMode, eCameraMode_Follow);
    EXPECT_FALSE(batch->IsEnabled());
    EXPECT_TRUE(g_spMainCamera->GetModifier(1)->IsEnabled());
    g_spMainCamera = nullptr;
    SetActiveFurnitureLayer(nullptr);
}

TEST_F(BatchEditTest, ReleasingKey27ShowsAgainAnObjectHiddenByATakeBack) {
    layer->AddOrUpdateObject(0x61, kLong, 4, 0);
    CBatchObject* placed = layer->FindBatchObject(0x61);
    layer->SelectObject(placed);
    // The taken piece is copied into the hand, while the placed object stays in the layer, hidden.
    // Leaving edit mode can therefore bring it back without asking the server.
    layer->OnMenuCommand(1);  // back into the hand
    EXPECT_FALSE(layer->GetHand().IsEmpty());
    EXPECT_EQ(placed->GetEntity()->GetVisibleBitmask(), 0u);
    KeyUp(27);
    EXPECT_TRUE(layer->GetHand().IsEmpty());
    EXPECT_FALSE(layer->IsEditMode());
    EXPECT_EQ(placed->GetEntity()->GetVisibleBitmask(), 0xFFFFFFFFu);
    // Input does nothing while the server has not opened editing.
    layer->SetEditFlag(false);
    layer->SelectObject(placed);
    layer->OnMenuCommand(1);
    KeyUp(27);
    EXPECT_FALSE(layer->GetHand().IsEmpty());
}

// ---- surfaces, doors and flowerpots

TEST_F(BatchLayerTest, AWallpaperRetexturesTheRoomAndTheLastOneGoneRestoresTheDefault) {
    VisStaticMeshInstance_cl room("MR_Room_IN", std::vector<std::string>{"MT_Floor", "MT_Wallpaper", "MT_Ceiling"});
    CBatchLayer& grid = MakeLayer();
    VisSurface_cl* wallpaper = room.GetSubmeshInstance(1)->GetSurface();
    grid.AddOrUpdateObject(0x71, kWallpaper, 0, 0);
    ASSERT_NE(wallpaper->GetBaseTexture(), nullptr);
    // The texture manager returns the same texture for the same file name, so comparing pointers
    // is enough. The floor's surface has to stay without a texture: the change goes by material
    // name.
    EXPECT_EQ(wallpaper->GetBaseTexture(), VisTextureManager_cl::Load2DTexture("Rooms/Blue.dds", 0));
    EXPECT_EQ(room.GetSubmeshInstance(0)->GetSurface()->GetBaseTexture(), nullptr);
    grid.RemoveObject(0x71);
    // Removing the wallpaper does not bring the default back by itself; this call does, from the
    // item in the room's grid row.
    grid.RestoreDefaultSurfaces();
    EXPECT_EQ(wallpaper->GetBaseTexture(), VisTextureManager_cl::Load2DTexture("Rooms/Default.dds", 0));
    EXPECT_EQ(grid.GetDefaultItem(3), static_cast<int>(kDefaultWallpaper));
    EXPECT_EQ(grid.GetDefaultItem(1), -1);
}

TEST_F(BatchLayerTest, DoorsAnimateOnceSoundAndSettleWithTheirBlocker) {
    std::vector<VisBaseEntity_cl*> doors;
    for (int i = 0; i < 3; ++i) {
        doors.push_back(SceneEntity(std::string("FrontDoor_") + char('A' + i), hkvVec3(100.0f * i, 0, 0)));
    }
    VisBaseEntity_cl* blocker = SceneEntity("Door_Blocker", hkvVec3());
    auto* body = new vHavokRigidBody();
    blocker->AddComponent(body);
    CBatchLayer& grid = MakeLayer();
    // The 3-D sound events started, with where they play.
    auto doorSounds = [] {
        std::vector<hkvVec3> at;
        for (const VFmodJournalEntry& e : VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start))
            if (e.name == "Room/Door_Open") at.push_back(e.position);
        return at;
    };
    VFmodManager::GlobalManager().ClearJournal();
    // Doors are numbered from the letter at the end of their key: 0 is A, 1 is B, 2 is C.
    grid.SetDoorState(2, 1);
    EXPECT_EQ(doorSounds(), (std::vector<hkvVec3>{hkvVec3(200, 0, 0)}));  // at door C
    VFmodManager::GlobalManager().ClearJournal();
    grid.SetDoorState(2, 1);  // no change: nothing
    EXPECT_TRUE(doorSounds().empty());
    EXPECT_EQ(VSimpleAnimationComponent::GetJournal(), (std::vector<std::string>{"FrontDoor_C Open"}));
    EXPECT_EQ(grid.GetDoorState(2), 1);
    EXPECT_EQ(grid.GetDoorAnimLength(2), 1.0f);  // no sequence: one second
    // After the animation: the opened idle animation, the blocker off.
    grid.UpdateDoors(0.6f);
    EXPECT_TRUE(body->IsActive());
    grid.UpdateDoors(0.6f);
    EXPECT_EQ(VSimpleAnimationComponent::GetJournal().back(), "FrontDoor_C Opened_Idle");
    EXPECT_FALSE(body->IsActive());
    // Closing plays no sound ("0").
    VFmodManager::GlobalManager().ClearJournal();
    grid.SetDoorState(2, 0);
    EXPECT_EQ(VSimpleAnimationComponent::GetJournal().back(), "FrontDoor_C Close");
    // Not even an event is created, so L"0" is caught before the sound kit is asked for it.
    EXPECT_TRUE(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::CreateEvent).empty());
    EXPECT_TRUE(VFmodManager::GlobalManager().GetJournal(VFmodJournalEntry::Start).empty());
    // With a mesh, the animation's sequence gives the length: type 2 first.
    VDynamicMesh* mesh = VisGame_cl::LoadDynamicMesh("Furniture/Door.model", true, true);
    VSmartPtr<VisAnimSequenceSet_cl> sequences = new VisAnimSequenceSet_cl(nullptr);
    // Two sequences of the same name but different type. The one of type 2 wins, though it was
    // added later and is shorter, so the length is 0.5.
    sequences->AddSequence("Open", 1, 2.0f);
    sequences->AddSequence("Open", 2, 0.5f);
    mesh->AddSequenceSet(sequences.GetPtr());
    doors[0]->SetMesh(mesh);
    grid.SetDoorState(0, 1);
    EXPECT_FLOAT_EQ(grid.GetDoorAnimLength(0), 0.5f);
    // 0.4 is before the end at 0.5 and 0.4 + 0.2 = 0.6 behind it, so the idle animation starts
    // with the second step.
    grid.UpdateDoors(0.4f);
    EXPECT_EQ(VSimpleAnimationComponent::GetJournal().back(), "FrontDoor_A Open");
    grid.UpdateDoors(0.2f);
    EXPECT_EQ(VSimpleAnimationComponent::GetJournal().back(), "FrontDoor_A Opened_Idle");
    // Doors 3 to 9 never change; picks try A to C, equal distances keep the lower.
    for (int door = 3; door < 10; ++door) {
        grid.SetDoorState(door, 1);
        EXPECT_EQ(grid.GetDoorState(door), 0) << door;
    }
    // A number out of range reads as a closed door with the default length of 1, and a negative
    // one as the zero position; none of them reads past the door list.
    EXPECT_EQ(grid.GetDoorState(12), 0);
    EXPECT_EQ(grid.GetDoorAnimLength(12), 1.0f);
    // The last argument is the reach. From x 190 door C at 200 is 10 away and wins; from 1000 the
    // nearest door is 800 away, out of reach, which gives -1.
    EXPECT_EQ(grid.PickDoor(50, 0, 0, 80), 0);  // 50 from A, 50 from B
    EXPECT_EQ(grid.PickDoor(190, 0, 0, 80), 2);
    EXPECT_EQ(grid.PickDoor(1000, 0, 0, 80), -1);
    EXPECT_EQ(grid.GetDoorPosition(1), hkvVec3(100, 0, 0));
    EXPECT_EQ(grid.GetDoorPosition(-1), hkvVec3());
}

// The play scene's room set-up when the room data has arrived: the layer
// is built at the player, filled from the room's items and opens the
// listed doors; it answers as the active layer, runs in the frame, takes
// the arrange menu's commands and reports the layout, and goes with the
// scene.
TEST_F(BatchLayerTest, TheRoomSetUpBuildsTheLayerFromTheRoomData) {
    for (int i = 0; i < 3; ++i) SceneEntity(std::string("FrontDoor_") + char('A' + i), hkvVec3(60.0f * i, 120, 0));
    // These globals tell the scene which room it is in; the world number doubles as the key of the
    // grid row. They are put back by hand after the block.
    g_bInMaze = 1;
    g_nCurrentMazeKind = 6;
    const int savedWorld = g_nCurrentWorldID;
    g_nCurrentWorldID = static_cast<int>(kRoomGrid);
    // Packs a room item the way the server sends it: serial at 0, item at 8, direction at 12, cell
    // at 13. The cell is not aligned, so it is copied with memcpy and not written through a
    // pointer.
    auto record = [](std::int64_t serial, std::uint32_t item, std::uint8_t direction, std::uint32_t cell) {
        CMyPlayer::RoomRecord r{};
        std::memcpy(r.data(), &serial, 8);
        std::memcpy(r.data() + 8, &item, 4);
        r[12] = direction;
        std::memcpy(r.data() + 13, &cell, 4);
        return r;
    };
    me().SetPosition(hkvVec3(0, 0, -1));
    me().AddRoomObjects({record(0x81, kTable, 0, 4), record(0x82, kSmall, 0, 5), record(0x83, kWallPiece, 0, 1000001),
                         record(0x84, kWallpaper, 0, 0)});
    // The list holds door numbers, not states: 1 opens door B, and A and C stay closed.
    me().AddRoomDoorStates({1});
    // The boxes of the arranging: 22012 asks to start it, 22013 to end it.
    std::vector<TB_UI_POPUP> popups(2);
    popups[0].key = 22012, popups[1].key = 22013;
    for (TB_UI_POPUP& row : popups) row.buttonCount = 2;
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
    // The play scene as the client registers it; it goes with the scenes
    // at the end of the block, its layer with it.
    struct ScopedPlayScene {
        // The scene member is created by its initialiser before this body runs, so it is ready to
        // be added. The destructor takes down the scenes even if an ASSERT leaves the block early.
        ScopedPlayScene() { SceneManager::GetInstance().AddScene("PlayScene", scene); }
        ~ScopedPlayScene() { SceneManager::GetInstance().DeInit(); }
        PlayScene* scene = new PlayScene();
    };
    {
        ScopedPlayScene registered;
        PlayScene& room = *registered.scene;
        PlaySceneServices::Get().roomStep = 3;
        room.InitMyRoomData();
        CBatchLayer* built = room.GetBatchLayer();
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(GetActiveFurnitureLayer(), built);
        // What the room data brings counts as known to the server, so each piece is both placed
        // and synced, and a report straight after would be empty.
        EXPECT_EQ(built->GetPlacedObjects().size(), 4u);
        EXPECT_EQ(built->GetSyncedObjects().size(), 4u);
        EXPECT_EQ(built->GetCells().size(), 16u + 2 * 8 + 2 * 8);
        EXPECT_FLOAT_EQ(built->FindBatchObject(0x82)->GetPosition().z, 40.0f + 1.0f);
        EXPECT_EQ(VSimpleAnimationComponent::GetJournal(), (std::vector<std::string>{"FrontDoor_B Open"}));
        // Just past the default animation length of 1 second, so one step is enough to settle the
        // door.
        built->Update(1.01f);
        EXPECT_EQ(VSimpleAnimationComponent::GetJournal().back(), "FrontDoor_B Opened_Idle");
        // The room menu's edit button asks the server for the edit (the
        // room's setting 1 asks no question); the arrange menu's command
        // turns a piece; the box that ends the arranging reports the layout.
        CMyRoomMgr& rooms = CMyRoomMgr::GetInstance();
        rooms.SetRoomSetting(1, L"Den");
        ClearSent();
        rooms.OnMenuButton(1);
        EXPECT_TRUE(rooms.IsArrangeMode());
        EXPECT_EQ(SentCommands(), (std::vector<std::pair<int, int>>{{38, 5}}));
        built->SelectObject(built->FindBatchObject(0x81));
        room.OnBatchMenuCommand(0);
        EXPECT_EQ(built->FindBatchObject(0x81)->m_iDirection, 1);
        ClearSent();
        // The selection is held: Escape first puts it down, then asks.
        ASSERT_TRUE(rooms.IsPlacementMode());
        EXPECT_TRUE(rooms.OnEscapeKey());
        EXPECT_FALSE(rooms.IsPlacementMode());
        EXPECT_TRUE(rooms.OnEscapeKey());
        EXPECT_TRUE(uitest::AnswerBox(22013, 0));
        EXPECT_FALSE(rooms.IsArrangeMode());
        const std::vector<qmloop::ReceivedFrame> frames = Sent();
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0].Main(), 38);
        EXPECT_EQ(frames[0].Sub(), 6);
        std::vector<std::uint8_t> moved;
        Append<std::uint16_t>(moved, 1);
        // The turn moves the anchor: the table on 4, 5, 6 is turned about cell 5. The new cell is
        // read from the object, and only the table is listed, as the other pieces have not moved.
        const std::uint32_t cell = built->FindBatchObject(0x81)->m_dwCell;
        for (std::uint8_t b : Placement(0x81, kTable, 1, cell)) moved.push_back(b);
        EXPECT_EQ(Fields(frames[0]), moved);
    }
    EXPECT_EQ(GetActiveFurnitureLayer(), nullptr);
    CMyRoomMgr::GetInstance().Reset();
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
    g_nCurrentWorldID = savedWorld;
    PlaySceneServices::Get().roomStep = 0;
}

TEST_F(BatchLayerTest, TheLayerAnswersTheCameraAndThePlayersQueries) {
    TB_MYROOM_FURNITURE faded = Furniture(kPrefab, 2, L"Furniture/Shelf", 1, 1, 1);
    faded.cameraFade = 1;
    CBatchLayer& grid = MakeLayer();
    grid.AddOrUpdateObject(0x91, kPrefab, 0, 0);
    grid.AddOrUpdateObject(0x92, kLong, 8, 0);
    const CBatchObject* shelf = grid.FindBatchObject(0x91);
    ASSERT_NE(shelf->GetPrefabInstance(), nullptr);
    // Only rows with the camera-fade flag fade; the sample shelf has none.
    EXPECT_FALSE(grid.IsCameraFadeFurniture(shelf->GetPrefabInstance()->GetObject(1)));
    EXPECT_FALSE(grid.IsCameraFadeFurniture(nullptr));
    // The object keeps the pointer and does not copy the row: the top height set further down is
    // seen through it. The row is local to this test, so the object is given its table row again
    // before the end.
    grid.FindBatchObject(0x91)->SetFurnitureRow(&faded);
    EXPECT_TRUE(grid.IsCameraFadeFurniture(shelf->GetPrefabInstance()->GetObject(1)));
    EXPECT_FALSE(grid.IsCameraFadeFurniture(grid.FindBatchObject(0x92)->GetEntity()));
    // The follow camera asks the layer which of the room's alpha shapes fade,
    // and a seated player's camera height comes from its furniture's row.
    ASSERT_NE(g_pCameraHousingLayer, nullptr) << "the layer installs its port";
    const auto* shape = dynamic_cast<const VAlphaStaticEntity_cl*>(shelf->GetPrefabInstance()->GetObject(1));
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(g_pCameraHousingLayer->IsPlacedAlphaEntity(shape));
    faded.topHeight = 65;
    me().SetFurnitureObjectID(0x91);
    // The seated player's camera height is the top height of the used furniture's row. If the
    // object is not found, the height is 0.
    EXPECT_FLOAT_EQ(me().GetUsedObjectCameraHeight(), 65.0f);
    me().SetFurnitureObjectID(0x93);  // no such object
    EXPECT_FLOAT_EQ(me().GetUsedObjectCameraHeight(), 0.0f);
    me().SetFurnitureObjectID(-1);
    grid.FindBatchObject(0x91)->SetFurnitureRow(CTableManager::FindMyroomFurniture(kPrefab + 1000));
    EXPECT_FALSE(g_pCameraHousingLayer->IsPlacedAlphaEntity(shape));
    // The grid box, bounds included, at the centre's height.
    EXPECT_TRUE(grid.IsInsideGrid(&me()) == false);
    // A corner of the room, 500 up. The edges count as inside and the height is ignored; half a
    // unit further, at 100.5, the player is outside.
    me().SetPosition(hkvVec3(100, -100, 500));
    EXPECT_TRUE(grid.IsInsideGrid(&me()));
    me().SetPosition(hkvVec3(100.5f, 0, 0));
    EXPECT_FALSE(grid.IsInsideGrid(&me()));
    EXPECT_FALSE(grid.IsInsideGrid(nullptr));
    // The edit zone enables the room menu's arrange button.
    AddBox(9002, hkvVec3(0, 0, 0), hkvVec3(40, 40, 40), 0.0f);
    // Box 9002 was added after the grid was built, so a rebuild is needed to pick it up. It is 40
    // wide around the origin: x 10 is inside, whatever the height, and x 30 is outside.
    grid.ReleaseCells();
    grid.BuildPlacementGrid(kRoomGrid);
    me().SetPosition(hkvVec3(10, 10, 300));
    grid.Update(0.0f);
    EXPECT_TRUE(CMyRoomMgr::GetInstance().IsMenuButton1Enabled());
    me().SetPosition(hkvVec3(30, 10, 0));
    grid.Update(0.0f);
    EXPECT_FALSE(CMyRoomMgr::GetInstance().IsMenuButton1Enabled());
}

TEST_F(BatchLayerTest, TheArrangeButtonFollowsTheEditZoneFromTheRoomsEntry) {
    // Entering the own room (38, 17) enables the menu's buttons; the layer's
    // frame then turns the arrange button (1) off while the player stands
    // outside the edit zone, once, and on again inside it.
    socket().SetAccountNumber(70001);
    STMyRoomInfo room;
    room.roomValue = 70001;
    room.setupText = L"Den";
    XPacket enter(38, 17);
    ASSERT_TRUE(Wire::WriteRecord(enter, room));
    Deliver(enter);
    ASSERT_TRUE(CMyRoomMgr::GetInstance().IsInRoom());
    AddBox(9002, hkvVec3(0, 0, 0), hkvVec3(40, 40, 40), 0.0f);
    CBatchLayer& grid = MakeLayer();
    const auto buttonOne = [] {
        std::vector<std::string> out;
        for (const std::string& line : UiMovie::JournalLines({UiMovie::EntryKind::Invoke}))
            if (const std::size_t at = line.find("SetMyRoomMenuBtnEnable(1, "); at != std::string::npos)
                out.push_back(line.substr(at));
        return out;
    };
    UiMovie::ClearJournal();
    // Two updates but one expected call: the button is sent to the panel only when its state
    // changes, not on every frame.
    grid.Update(0.0f);  // the player stands at (1000, 1000)
    grid.Update(0.0f);
    EXPECT_EQ(buttonOne(), std::vector<std::string>{"SetMyRoomMenuBtnEnable(1, false)"});
    UiMovie::ClearJournal();
    me().SetPosition(hkvVec3(10, 10, 300));
    grid.Update(0.0f);
    EXPECT_EQ(buttonOne(), std::vector<std::string>{"SetMyRoomMenuBtnEnable(1, true)"});
}

TEST_F(BatchLayerTest, AFailedWindowModelKeepsTheScenesModel) {
    VisBaseEntity_cl* window = SceneEntity("Normal_Window_A", hkvVec3());
    VDynamicMesh* own = VisGame_cl::LoadDynamicMesh("Furniture/Window.model", true, true);
    window->SetMesh(own);
    // The file of this row was never written, so the load fails. The window must then keep the
    // mesh it had and not be left without one. The rows are passed directly, so they need no entry
    // in the table.
    TB_MYROOM_FURNITURE broken = Furniture(600, 0, L"Furniture/Missing", 5, 0, 0);
    TB_MYROOM_FURNITURE good = Furniture(601, 0, L"Furniture/Door", 5, 0, 0);
    CBatchLayer& grid = MakeLayer();
    grid.ApplyRoomSurface(&broken);
    EXPECT_EQ(window->GetMesh(), own);
    grid.ApplyRoomSurface(&good);
    EXPECT_EQ(window->GetMesh(), VisGame_cl::LoadDynamicMesh("Furniture/Door.model", true, true));
}

TEST_F(BatchLayerTest, FlowerpotsGrowTheirPlantsAndShowTheirMarkersWhileSeen) {
    VisBaseEntity_cl* pot = SceneEntity("Flowerpot_Normal_A", hkvVec3(0, 300, 0));
    CBatchLayer& grid = MakeLayer();
    MyRoomPollenInfo record;
    record.pollenIndex = 1;
    record.cultivationItemId = kSeed;
    UiMovie::ClearJournal();
    // A growth of 150 with this record picks the third model. The plant is an entity of its own,
    // placed 50 above the pot at (0, 300, 0).
    grid.UpdateFlowerpot(1, 150.0f, &record);
    FlowerpotState* state = grid.FindFlowerpotState(1);
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->plant, nullptr);
    EXPECT_EQ(state->plant->GetMesh(), VisGame_cl::LoadDynamicMesh("Plants/Sprout3.model", true, true));
    EXPECT_EQ(state->plant->GetPosition(), hkvVec3(0, 300, 50));
    EXPECT_TRUE(state->markerShown);
    const std::vector<std::string> markers = PanelCalls("SetCultivationTarget");
    ASSERT_FALSE(markers.empty());
    EXPECT_NE(markers.back().find(", 1, false, false)"), std::string::npos) << markers.back();
    // At 250 with the second item: still model 3, stage 1.
    record.values[1] = 1;
    VisBaseEntity_cl* plant = state->plant;
    grid.UpdateFlowerpot(1, 250.0f, &record);
    // Crossing 200 replaces the plant even though the model is the same, so a pointer to the plant
    // must not be kept across updates. The old one is only compared here.
    EXPECT_NE(state->plant, plant);  // 200 crossed: a new plant
    EXPECT_EQ(state->plant->GetMesh(), VisGame_cl::LoadDynamicMesh("Plants/Sprout3.model", true, true));
    EXPECT_NE(PanelCalls("SetCultivationTarget").back().find(", 1, false, true)"), std::string::npos);
    // Out of view: the marker goes; seen again: it comes back.
    VGamePlugInSceneManager::GetInstance().SetVisibleLastFrame(pot, false);
    grid.UpdateFlowerpot(1, 250.0f, &record);
    EXPECT_FALSE(state->markerShown);
    EXPECT_FALSE(PanelCalls("RemoveCultivationTarget").empty());
    VGamePlugInSceneManager::GetInstance().SetVisibleLastFrame(pot, true);
    grid.UpdateFlowerpot(1, 250.0f, &record);
    EXPECT_TRUE(state->markerShown);
    VGamePlugInSceneManager::GetInstance().SetVisibleLastFrame(pot, true);
    // Falling to 0 hides the plant.
    grid.UpdateFlowerpot(1, 0.0f, &record);
    // The plant entity is kept and hidden, not removed, so state->plant is still valid at growth
    // 0.
    EXPECT_EQ(state->plant->GetVisibleBitmask(), 0u);
    EXPECT_FALSE(state->markerShown);
    // Picking: the ordinary pot by its horizontal distance.
    EXPECT_EQ(grid.PickFlowerpot(0, 310, 500, 20), 0);
    EXPECT_EQ(grid.PickFlowerpot(0, 400, 0, 20), -1);
}

// After the head-up display dropped every cultivation marker (activation,
// scene change), the pots count their markers as not shown, and the next
// update shows them again.
TEST_F(BatchLayerTest, FlowerpotMarkersResetAreShownAgainAtTheNextUpdate) {
    SceneEntity("Flowerpot_Normal_A", hkvVec3(0, 300, 0));
    CBatchLayer& grid = MakeLayer();
    MyRoomPollenInfo record;
    record.pollenIndex = 1;
    record.cultivationItemId = kSeed;
    grid.UpdateFlowerpot(1, 150.0f, &record);
    FlowerpotState* state = grid.FindFlowerpotState(1);
    ASSERT_NE(state, nullptr);
    ASSERT_TRUE(state->markerShown);
    grid.ResetFlowerpotMarkers();
    // The reset changes the layer's own note only. Without it the layer would take the marker for
    // shown, and the next update would send nothing.
    EXPECT_FALSE(state->markerShown);
    UiMovie::ClearJournal();
    grid.UpdateFlowerpot(1, 150.0f, &record);
    EXPECT_TRUE(state->markerShown);
    // Exactly one call: the update shows the marker again without first removing one that the
    // display no longer has.
    EXPECT_EQ(PanelCalls("SetCultivationTarget").size(), 1u);
    EXPECT_TRUE(PanelCalls("RemoveCultivationTarget").empty());
}

}  // namespace
}  // namespace batch_layer_test
