// League answers of any bytes reaching the play scene while the guild window
// is open with its movie bound: each input is a run of messages, each a sub
// command byte, a length byte and that many field bytes of main command 34;
// after each message the window runs a frame (servicing the refresh bits
// the answers raise) and shows its popup, ranking and attendance pages. The
// client must never read past a body or crash on what the answers store.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "FuzzBody.h"
#include "FuzzByteReader.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CAsyncLoadManager.h"
#include "Manager/CLeagueManager.h"
#include "Network/Commands/CommandIds.h"
#include "Scene/PlayScene.h"
#include "Scene/WorldResourceHandler.h"
#include "UI/Dialog/Guild/LeagueInfoDialogEx_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

struct GuildWindowWorld {
    LeagueInfoDialogEx_cl* window = nullptr;
    VScaleformMovieInstance* movie = nullptr;
};

GuildWindowWorld& Setup() {
    static GuildWindowWorld world = [] {
        GuildWindowWorld w;
        qmfuzz::QuietLog();
        UIManager& ui = UIManager::GetInstance();
        ui.PreInit();
        ui.Init();
        InGamePanel_cl* panel = GetInGamePanel();
        w.movie = UiMovie::CreateMovie("GUI\\GameContainer.gfx");
        if (!panel || !w.movie) return w;
        UIManager::SetCurrentPanel(panel);
        const Scaleform::GFx::Value root = UiMovie::Root(w.movie);
        UiMovie::FireExternalInterface(w.movie, "onLoadGameContainer", {root});
        w.window = panel->GetDialogAs<LeagueInfoDialogEx_cl>(LeagueInfoDialogEx_cl::kWindowIndex);
        Scaleform::GFx::Value clip = UiMovie::AddClip(root, "LeagueWindowClip");
        UiMovie::AddClip(UiMovie::AddClip(clip, "LeagueSkill"), "SkillList");
        UiMovie::AddClip(UiMovie::AddClip(clip, "list2"), "StileList");
        UiMovie::AddClip(clip, "valueTxt0");
        UiMovie::AddClip(clip, "valueTxt1");
        Scaleform::GFx::Value popup = UiMovie::AddClip(root, "LeagueMasterClip");
        Scaleform::GFx::Value box1 = UiMovie::AddClip(popup, "box1");
        UiMovie::AddClip(box1, "BasicList");
        UiMovie::AddClip(box1, "NormalList");
        Scaleform::GFx::Value box2 = UiMovie::AddClip(popup, "box2");
        UiMovie::AddClip(box2, "SymbolList");
        UiMovie::AddClip(box2, "BackgroundList");
        UiMovie::FireExternalInterface(w.movie, "onLoadLeagueWindow", {clip});
        UiMovie::FireExternalInterface(w.movie, "onLoadLeagueMasterPopup", {popup});
        UiMovie::SetJournalCapacity(0);
        return w;
    }();
    return world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    GuildWindowWorld& world = Setup();
    if (!world.window) return 0;
    static CObjectMng registry;
    static WorldResourceHandler place;
    static CAsyncLoadManager loader;
    static PlayScene scene;
    g_pObjectMng = &registry;
    g_pWorldResourceHandler = &place;
    g_pAsyncLoadManager = &loader;
    place.SetWorldType(0);
    CLeagueManager& league = CLeagueManager::GetInstance();
    league.Release();
    STLeagueInfo info;
    info.leagueId = 3;
    info.masterId = 1;
    league.SetMyLeagueInfo(info);
    if (!world.window->IsOpen()) world.window->Open(nullptr);
    fuzzinput::ByteReader in{data, size};
    for (int messages = 0; in.More() && messages < 16; ++messages) {
        const std::uint8_t sub = in.Byte();
        const std::size_t length = in.Byte();
        std::vector<std::uint8_t> body{34, sub};
        body.resize(2 + length);
        in.Bytes(body.data() + 2, length);
        XPacket packet = qmfuzz::BodyView(body.data(), body.size());
        if (PlayScene::ReceiveFunction handler =
                PlayScene::FindReceiveFunction(MakeReceiveKey(packet.GetMainCmd(), packet.GetSubCmd())))
            (scene.*handler)(packet);
        world.window->Update(1.0f / 120.0f);
        world.window->RefreshMasterPopupPages();
        world.window->RefreshRaidRanking();
        world.window->RefreshAttendance();
    }
    loader.FinishAll();
    registry.DestroyAllPlayer(true);
    return 0;
}
