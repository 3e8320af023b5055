// The guild inventory window's two large jobs while it is open on page 0
// with its movie bound:
//
// GuildContentsAnswer: a contents answer (34, 86) of 144 items, three full
// pages, through the play scene's receive path: every slot written and the
// shown page drawn. 144 slots is the guild inventory of the shipped
// tb_League_Info's highest level, the most it holds. Both budgets (5 % of
// the frame) are within the 1 ms of any refresh.
// GuildPageRefresh: a full page's RefreshSlots.
//
// "budget%" is the share of a 120 Hz frame (8.33 ms) one job takes.
//
// budget: GuildContentsAnswer cpu_us < 417 us (5 % of the frame)
// budget: GuildPageRefresh cpu_us < 417 us (5 % of the frame)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/CLeagueManager.h"
#include "Network/RemoteSnapshot.h"
#include "Network/Records/LeagueManagementRecordLayouts.h"
#include "Network/XPacket.h"
#include "Scene/PlayScene.h"
#include "System/LoadTimeObjects.h"
#include "Table/CTableWriter.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_LEAGUE_INFO.h"
#include "UI/Dialog/Guild/LeagueInventoryDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

constexpr int kGuildItems = 144;
constexpr std::uint32_t kGuildItem = 6001, kGuildClassify = 71, kGuildLevel = 2;

struct GuildStorage {
    GuildStorage() {
        RunLoadTimeList();
        CDebugLog::SetEcho(false);
        tables = std::filesystem::temp_directory_path() / ("qm_bench_guild_inventory_" + std::to_string(::getpid()));
        TB_ITEM item{};
        item.key = kGuildItem;
        item.classifyId = kGuildClassify;
        TB_ITEM_CLASSIFY kind{};
        kind.key = kGuildClassify;
        TB_LEAGUE_INFO level{};
        level.key = kGuildLevel;
        level.level = 2;
        level.inventorySlots = kGuildItems;  // the storage slots of the level
        if (!QmLoadTableRows(tables, std::vector<TB_ITEM>{item}) ||
            !QmLoadTableRows(tables, std::vector<TB_ITEM_CLASSIFY>{kind}) ||
            !QmLoadTableRows(tables, std::vector<TB_LEAGUE_INFO>{level}))
            return;
        world = std::make_unique<qmbench::MoverGrid>(0);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        InGamePanel_cl* panel = shown.panel;
        VScaleformMovieInstance* movie = shown.movie;
        const Scaleform::GFx::Value& root = shown.root;
        UiMovie::FireExternalInterface(movie, "onLoadIconManager", {UiMovie::AddClip(root, "IconManager")});
        Scaleform::GFx::Value clip = UiMovie::AddClip(root, "LeagueInvenClip");
        for (const char* tab : {"page1", "page2", "page3"}) UiMovie::AddClip(clip, tab);
        UiMovie::FireExternalInterface(movie, "onLoadLeagueInven", {clip});
        UiMovie::SetJournalCapacity(0);
        // The local player, master of a level-2 guild.
        CLeagueManager& league = CLeagueManager::GetInstance();
        STLeagueInfo info;
        info.leagueId = 900;
        info.leagueLevel = kGuildLevel;
        info.masterId = world->me->GetID();
        league.SetMyLeagueInfo(info);
        LeagueMemberInfo self;
        self.characterId = world->me->GetID();
        league.SetMembers({self});
        window = panel->GetDialogAs<LeagueInventoryDialog_cl>(LeagueInventoryDialog_cl::kWindowIndex);
        if (!window) return;
        STLeagueInventoryInfo contents;
        for (int i = 0; i < kGuildItems; ++i) {
            STItemInfo entry;
            entry.itemId = static_cast<std::int32_t>(kGuildItem);
            entry.serial = 1000 + i;
            entry.count = 1;
            contents.items.push_back(STItemSlotInfo{
                STItemPos{LeagueInventoryDialog_cl::kLeagueType, static_cast<std::uint16_t>(i)}, entry});
        }
        XPacket written(34, 86);
        Wire::WriteRecord(written, contents);
        message.assign(written.GetBody(), written.GetBody() + written.GetBodyLength());
        Deliver();
        window->Open(nullptr);
    }
    ~GuildStorage() {
        CLeagueManager::GetInstance().Release();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
        world.reset();
        std::error_code ignored;
        std::filesystem::remove_all(tables, ignored);
    }
    GuildStorage(const GuildStorage&) = delete;
    GuildStorage& operator=(const GuildStorage&) = delete;

    // The answer as the socket hands it on: main, sub and the fields.
    void Deliver() {
        XPacketHeader header;
        header.wTotalLength = static_cast<std::uint16_t>(message.size() + XPacket::kHeaderSize);
        XPacket view(&header, message.data(), message.size());
        IRemoteSnapshot snapshot;
        snapshot.SetCurrent(&view);
        scene.Notify(snapshot, view.GetMainCmd(), STNotifyArgs{view.GetSubCmd()});
    }
    bool Ready() const { return window && window->IsOpen() && window->GetItem(kGuildItems - 1) != nullptr; }

    qmbench::MovieRoot movieRoot;
    std::filesystem::path tables;
    std::unique_ptr<qmbench::MoverGrid> world;
    LeagueInventoryDialog_cl* window = nullptr;
    PlayScene scene;
    std::vector<std::uint8_t> message;
};

void GuildContentsAnswer(benchmark::State& state) {
    GuildStorage storage;
    if (!storage.Ready()) {
        state.SkipWithError("the guild inventory did not open with its 144 items");
        return;
    }
    for (auto _ : state) storage.Deliver();
    if (!storage.Ready()) state.SkipWithError("the contents did not stay");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(GuildContentsAnswer)->Unit(benchmark::kMicrosecond);

void GuildPageRefresh(benchmark::State& state) {
    GuildStorage storage;
    if (!storage.Ready()) {
        state.SkipWithError("the guild inventory did not open with its 144 items");
        return;
    }
    for (auto _ : state) storage.window->RefreshSlots();
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(GuildPageRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
