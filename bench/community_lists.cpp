// The community window's two list tabs in one frame.
//
// CommunityTabs: the friends tab rebuilt with 200 friends (20 waiting
// requests, 90 online in districts and dungeons, 90 offline), then the
// blocks tab with 100 blocked names ("dataArray" refilled), one after the
// other as a frame would run them. The friend list's answer carries a 32-bit
// count and the window sets no cap of its own: 200 friends and 100 blocks
// stand for a full list. The budget (5 % of the frame) is within the 1 ms of
// any refresh. The movie calls go to the UI stand-in
// with its journal off. Texts come from no table (the empty text).
// Budget: under 5 % of the 8.33 ms frame of 120 Hz.
//
// budget: CommunityTabs cpu_us < 417 us (5 % of the frame)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BenchMovieRoot.h"
#include "BenchPanel.h"
#include "BenchWorld.h"
#include "Engine/Vision.h"
#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/GamePlugin.h"
#include "Manager/CCommunityManager.h"
#include "Network/Records/FriendRecords.h"
#include "System/LoadTimeObjects.h"
#include "UI/Dialog/Community/CommunityDialog_cl.h"
#include "UI/Dialog/Hud/QuickMenuDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

struct TabsFixture {
    TabsFixture() {
        RunLoadTimeList();
        RegisterGamePluginTypes();
        CDebugLog::SetEcho(false);
        const qmbench::ShownPanel shown = qmbench::ShowInGamePanel();
        if (!shown) return;
        InGamePanel_cl* panel = shown.panel;
        VScaleformMovieInstance* movie = shown.movie;
        const Scaleform::GFx::Value& root = shown.root;
        Scaleform::GFx::Value clip = UiMovie::AddClip(root, "CommunityClip");
        UiMovie::FireExternalInterface(movie, "onLoadCommunity", {clip});
        Scaleform::GFx::Value data;
        movie->GetGFxMovieInstance()->CreateArray(&data);
        clip.SetMember("dataArray", data);
        window = panel->GetDialogAs<CommunityDialog_cl>(CommunityDialog_cl::kWindowIndex);
        UiMovie::SetJournalCapacity(0);
        std::vector<STFriendInfo> friends;
        for (std::uint32_t i = 0; i < 200; ++i) {
            STFriendInfo row;
            row.characterId = 1000 + i;
            row.name = L"Friend" + std::to_wstring((i * 7919u) % 200);
            row.level = static_cast<std::uint8_t>(1 + i % 60);
            row.state = i < 20 ? 2 : 1;
            row.online = i >= 20 && i < 110 ? 1 : 0;
            row.locationCode = static_cast<std::uint16_t>(i % 2 ? 10001 : 20001);
            row.channel = 3;
            row.expiryTime = 1'000'000 + i * 600;
            friends.push_back(row);
        }
        std::vector<STBlockInfo> blocks;
        for (std::uint32_t i = 0; i < 100; ++i)
            blocks.push_back({5000 + i, L"Blocked" + std::to_wstring((i * 31u) % 100), static_cast<std::uint8_t>(i % 60)});
        CCommunityManager::GetInstance().LoadFriends(friends);
        CCommunityManager::GetInstance().LoadBlockList(blocks);
        if (window) panel->Toggle(CommunityDialog_cl::kWindowIndex, nullptr);
    }
    ~TabsFixture() {
        if (window && window->IsOpen()) window->Close();
        CCommunityManager::GetInstance().Clear();
        UIManager::GetInstance().Shutdown();
        UiMovie::ResetAll();
    }
    TabsFixture(const TabsFixture&) = delete;
    TabsFixture& operator=(const TabsFixture&) = delete;

    qmbench::MovieRoot movieRoot;
    CommunityDialog_cl* window = nullptr;
};

void CommunityTabs(benchmark::State& state) {
    TabsFixture tabs;
    if (!tabs.window || !tabs.window->IsOpen()) {
        state.SkipWithError("the community window or its movie is missing");
        return;
    }
    for (auto _ : state) {
        tabs.window->RefreshFriendList();
        tabs.window->RefreshBlock();
    }
    if (tabs.window->GetRequestCount() + tabs.window->GetOnlineCount() + tabs.window->GetOfflineCount() != 200)
        state.SkipWithError("the friend tree did not hold the 200 friends");
    qmbench::SetFrameBudgetCounter(state);
}
BENCHMARK(CommunityTabs)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
