#pragma once
// A long run of the client in the sample's offline maze with the in-game
// panel's windows in, as the soak test and the Release benchmark tree run it
// (the same driver, so both builds measure the same run).
//
// The client starts in its root (a copy of the built sample root, set for
// the offline maze 20001), on a clock that moves 1/120 s a frame. Its user
// script binds the in-game container and the windows the play scene opens
// (chat, party, quick menu, quest alarm, the HUD's own state) and the
// minimap, as the demo's user does. Once the play scene shows its panel,
// every window the panel holds is opened, and from then on, as a player
// would meet them:
//   - a chat line arrives every half second (a normal line of the own
//     character), through the socket's receive entry, so the chat window
//     keeps drawing and dropping lines at its cap;
//   - the quest list arrives once, with the sample's episode 3 accepted
//     (condition 301, a talk with the demo NPC) but not pinned, and a count
//     update of it every two and a half seconds: the quest alarm pops it as
//     its latest entry and redraws;
//   - the player walks forward (W) for two seconds and back (S) for two,
//     over and over: the minimap follows the player.
// With a crowd (crowdScale above 0), as soon as the player is in play a
// crowd stands around it as the whole-frame benchmark makes one
// (Support/Crowd.h): crowdScale times 100 other players, 300 monsters of the
// sample's demo row under their AI and 200 drops.
// The resident memory and the live heap are read at the end of the settle
// frames and at the end of the run.
//
// The movie stand-in's journal keeps the last 4,096 movie calls in memory
// for in-process readers; with the windows in, it fills over the first
// 9,000 frames or so and then holds about 1.2 MB, which reads as growth
// though it is bounded. Nothing here reads it (the user script sees the
// calls through its listener), so the run keeps none, as the sanitizer
// program turns off the allocator's quarantine; it is given back after.
#include <malloc.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "Engine/VInputCallbacks.h"
#include "Engine/VisError.h"
#include "Engine/VisionAppHelpers.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Monster/CMonster.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/CDebugLog.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ChatRecordLayouts.h"
#include "Network/Records/QuestRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/Records/SmallCodecLayouts.h"
#include "Network/XPacket.h"
#include "Scene/GameWorldManager.h"
#include "Scene/SceneManager.h"
#include "Support/Crowd.h"
#include "System/ClientLifecycle.h"
#include "System/LoadTimeObjects.h"
#include "System/QMFramework.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/Map/MiniMapControl_cl.h"
#include "UI/Dialog/Quest/QuestAlram.h"
#include "UI/Dialog/Quest/QuestAlramDialog_cl.h"
#include "UI/Framework/QuillmarchDialogBase_cl.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UiMovie/UiMovieJournal.h"
#include "Win32/Time.h"
#include "Win32/Window.h"

#if defined(__SANITIZE_ADDRESS__)
#define QM_SOAK_RUN_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QM_SOAK_RUN_UNDER_ASAN 1
#endif
#endif
#ifdef QM_SOAK_RUN_UNDER_ASAN
#include <sanitizer/allocator_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace soakrun {

inline constexpr std::uint64_t kCounterTicksPerSecond = 1000000000ull;
inline constexpr std::int64_t kAllowedGrowth = 1 << 20;
// The sample's quest the alarm tracks: episode 3, whose condition 301 is a
// talk with the demo NPC.
inline constexpr std::uint32_t kTrackedEpisode = 3;
inline constexpr std::uint32_t kTrackedCondition = 301;
// The walking keys (W forward, S back) and their half period in frames.
inline constexpr int kForwardKey = 87;
inline constexpr int kBackKey = 83;
inline constexpr int kWalkFrames = 240;
inline constexpr int kChatEveryFrames = 60;
inline constexpr int kQuestEveryFrames = 300;
// The crowd's monster row (the sample's demo monster) and drop item.
inline constexpr std::uint32_t kCrowdMonsterRow = 301;
inline constexpr std::uint32_t kCrowdDropItem = 100200;

// The crowd scale QM_SOAK_CROWD asks for (0 without it): the soak tests run
// with it by hand, e.g. QM_SOAK_CROWD=4 for four times the base crowd.
inline int CrowdScaleFromEnvironment() {
    const char* text = std::getenv("QM_SOAK_CROWD");
    const int scale = text ? std::atoi(text) : 0;
    return scale > 0 && scale <= 8 ? scale : 0;
}

// The process's resident memory of the kind named ("RssAnon", "RssFile")
// from /proc/self/status, in bytes; -1 when it cannot be read.
inline std::int64_t ResidentBytes(const char* kind) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    std::int64_t kb = -1;
    const std::size_t length = std::strlen(kind);
    while (std::fgets(line, sizeof(line), f)) {
        if (std::strncmp(line, kind, length) == 0 && line[length] == ':') {
            kb = std::atoll(line + length + 1);
            break;
        }
    }
    std::fclose(f);
    return kb < 0 ? -1 : kb * 1024;
}

// What the allocator holds for the program: the sanitizer's allocator's
// figure there, the C library's otherwise.
inline std::int64_t LiveHeapBytes() {
#ifdef QM_SOAK_RUN_UNDER_ASAN
    return static_cast<std::int64_t>(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
#endif
}

struct Memory {
    std::int64_t resident = 0;  // RssAnon
    std::int64_t file = 0;      // RssFile
    std::int64_t heap = 0;
    static Memory Now() { return {ResidentBytes("RssAnon"), ResidentBytes("RssFile"), LiveHeapBytes()}; }
};

struct Result {
    std::string error;  // why the run could not start; empty when it ran
    bool ran = false;   // every frame ran (the client never asked to quit)
    int framesRun = 0;
    Memory atSettle, atEnd;
    // At the end of the settle frames.
    bool playingAtSettle = false;
    std::uint32_t mazeAtSettle = 0;
    bool panelAtSettle = false;
    int monstersUnderAi = 0;
    // At the end.
    bool stillPlaying = false;
    std::size_t errorJournal = 0;
    std::set<int> aiStates;
    // The windows' part.
    int windowsOpened = 0;
    int windowsInPanel = 0;
    int chatLinesSent = 0;
    int questUpdatesSent = 0;
    bool chatLinesDelivered = false;    // every line sent was taken by the socket
    bool questUpdatesDelivered = false;
    std::size_t chatLinesQueued = 0;    // the chat window's queue at the end
    bool lastChatLineShown = false;     // the last line sent reached the chat window
    bool questTracked = false;          // the alarm shows the episode at the end (listed, or as the
                                        // alarm of the latest update)
    float playerTravel = 0;             // the farthest the player got from where it stood
    float minimapTravel = 0;            // the same of the minimap's player point
    // The crowd's part: the frame it was made (0: none) and what it holds.
    int crowdMadeAt = 0;
    int crowdPlayers = 0, crowdMonsters = 0, crowdDrops = 0;
};

// A received frame: the header the socket's framing reads, then the record.
template <class R>
std::vector<std::uint8_t> ReceivedFrame(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    const std::uint8_t* body = packet->GetBody();
    const std::size_t fields = packet->GetBodyLength() - 2;
    const std::size_t total = 7 + fields;
    std::vector<std::uint8_t> frame(total);
    const std::uint8_t header[7] = {2, 0, static_cast<std::uint8_t>(total & 0xFF), static_cast<std::uint8_t>(total >> 8),
                                    1, mainCmd, subCmd};
    std::memcpy(frame.data(), header, sizeof(header));
    if (fields > 0) std::memcpy(frame.data() + sizeof(header), body + 2, fields);
    return frame;
}

// Hands a frame to the client's socket as the network delivers one.
inline bool Deliver(const std::vector<std::uint8_t>& frame) {
    XPacket view{std::span<const std::uint8_t>(frame)};
    return CPacketParser::GetInstance().GetSocket().OnPacket(view);
}

inline void PressKey(int key, bool press) {
    VCallback& callback = press ? VInputCallbacks::OnKeyDown : VInputCallbacks::OnKeyUp;
    VInputKeyDataObject data(&callback, key);
    callback.TriggerCallbacks(&data);
}

// The demo's user without its end and its mouse steps, and the minimap's
// load calls.
inline std::string WindowsScript(const std::filesystem::path& root) {
    std::ifstream demo(root / "UiScript/demo.txt");
    std::ostringstream script;
    for (std::string line; std::getline(demo, line);)
        if (line.find("=> quit") == std::string::npos && line.find("=> mouse") == std::string::npos) script << line << '\n';
    script << "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMap clip:minimap\n"
              "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadMinimap clip:minimappanel\n"
              "at UILoad(\".gfx\", L\"minimap\") => GameContainer registerMiniMapView 0 143\n";
    return script.str();
}

// Runs the soak in a copy of `sampleRoot` (the built sample root). The
// current directory, the application folder and QM_UI_SCRIPT are the run's
// while it runs and given back after.
inline Result RunOfflineMazeSoak(const std::string& sampleRoot, bool windows, int frames = 30000,
                                 int settleFrames = 1000, int crowdScale = 0) {
    namespace fs = std::filesystem;
    Result result;
    std::error_code ec;
    const fs::path root = fs::temp_directory_path() / ("qm_soak_" + std::to_string(::getpid()));
    fs::remove_all(root, ec);
    fs::copy(sampleRoot, root, fs::copy_options::recursive, ec);
    if (ec) {
        result.error = "the sample root could not be copied: " + ec.message();
        return result;
    }
    struct Cleanup {
        fs::path root, previous;
        ~Cleanup() {
            std::error_code ignored;
            fs::current_path(previous, ignored);
            fs::remove_all(root, ignored);
        }
    } cleanup{root, fs::current_path()};

    // The offline maze in place of the sample district.
    {
        std::ifstream in(root / "General.ini");
        std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (const auto& [from, to] : {std::pair<std::string, std::string>{"TestSceneType=1", "TestSceneType=2"},
                                       {"TestScene=10001", "TestScene=20001"}}) {
            const std::size_t at = ini.find("\n" + from + "\n");
            if (at == std::string::npos) {
                result.error = "the sample's General.ini has no line " + from;
                return result;
            }
            ini.replace(at + 1, from.size(), to);
        }
        std::ofstream(root / "General.ini", std::ios::binary) << ini;
    }
    const char* scriptBefore = std::getenv("QM_UI_SCRIPT");
    const std::string scriptWas = scriptBefore ? scriptBefore : "";
    if (windows) {
        std::ofstream(root / "UiScript/soak.txt") << WindowsScript(root);
        ::setenv("QM_UI_SCRIPT", "UiScript/soak.txt", 1);
    }

    // A run before this one in the process (another soak, a test) may have
    // left its application object, windows and timers.
    g_spApplication = nullptr;
    Win32Window::ResetAll();
    Win32Clock::KillAllTimers();
    fs::current_path(root, ec);
    VBaseAppHelpers::SetApplicationDir(root.c_str());
    CDebugLog::SetEcho(false);
    RunLoadTimeList();
    Win32Clock::SetManual(true);
    Win32Clock::SetMilliseconds(100000);
    Win32Clock::SetCounter(100 * kCounterTicksPerSecond);
    if (!InitClient()) {
        result.error = "the client did not start";
        Win32Clock::SetManual(false);
        return result;
    }
    const std::size_t journalCapacity = UiMovie::GetJournalCapacity();
    UiMovie::SetJournalCapacity(0);

    std::unique_ptr<qmtest::Crowd> crowd;
    bool opened = false, walkingForward = false;
    int openedAt = 0;
    hkvVec3 standing{};
    hkvVec2 minimapStanding{};
    bool delivered = true, questDelivered = true;
    bool ran = true;
    InGamePanel_cl* panel = nullptr;
    for (int frame = 1; frame <= frames && ran; ++frame) {
        Win32Clock::SetCounter(100 * kCounterTicksPerSecond + frame * kCounterTicksPerSecond / 120);
        Win32Clock::SetMilliseconds(static_cast<DWORD>(100000 + frame * 1000ll / 120));
        ran = RunClientFrame();
        result.framesRun = frame;
        if (frame % 30 == 0 && g_pObjectMng)
            g_pObjectMng->ForEachMonster([&](CMonster* m) { result.aiStates.insert(m->GetAi() ? m->GetAiState() : -1); });

        if (crowdScale > 0 && !crowd && g_pObjectMng && g_pObjectMng->GetMyPlayer() &&
            SceneManager::GetInstance().IsCurrentScene("PlayScene")) {
            crowd = std::make_unique<qmtest::Crowd>(
                g_pObjectMng->GetMyPlayer()->GetPosition(),
                qmtest::Crowd::Counts{100 * crowdScale, 300 * crowdScale, 200 * crowdScale},
                qmtest::Crowd::Kinds{1, kCrowdMonsterRow, kCrowdDropItem});
            result.crowdMadeAt = frame;
            result.crowdPlayers = static_cast<int>(crowd->players.size());
            result.crowdMonsters = static_cast<int>(crowd->monsters.size());
            result.crowdDrops = crowd->drops;
        }

        if (windows && !opened && IsInGamePanelCurrent() && g_pObjectMng && g_pObjectMng->GetMyPlayer() &&
            SceneManager::GetInstance().IsCurrentScene("PlayScene") && (panel = GetInGamePanel())) {
            // Every window the panel holds, opened.
            for (int index = 0; index < InGamePanel_cl::kDialogCount; ++index)
                if (auto* dialog = panel->GetDialogAs<QuillmarchDialogBase_cl>(index)) {
                    ++result.windowsInPanel;
                    if (!dialog->IsVisible()) {
                        dialog->SetVisible(true);
                        ++result.windowsOpened;
                    }
                }
            STQuestList list;
            STQuestProgress accepted;
            // Not pinned to the alarm list (which the maze fills only in a
            // sector): each count update pops it as the alarm's latest entry.
            accepted.stateFlag = 0;
            accepted.progressValue = 0;
            accepted.objectives[0] = {kTrackedCondition, 0};
            list.progress[kTrackedEpisode] = accepted;
            questDelivered = Deliver(ReceivedFrame(21, 2, list)) && questDelivered;
            standing = g_pObjectMng->GetMyPlayer()->GetPosition();
            opened = true;
            openedAt = frame;
        }
        if (opened) {
            const int since = frame - openedAt;
            if (since % kChatEveryFrames == 0) {
                STChatNormalNotice line;
                line.senderId = g_pObjectMng && g_pObjectMng->GetMyPlayer() ? g_pObjectMng->GetMyPlayer()->GetID() : 0;
                line.chatKind = 1;
                line.text = L"Line " + std::to_wstring(result.chatLinesSent) + L": the lanterns are lit below.";
                delivered = Deliver(ReceivedFrame(7, 1, line)) && delivered;
                ++result.chatLinesSent;
            }
            if (since % kQuestEveryFrames == 0) {
                STIdBytePairList update;
                update.pairs.push_back({kTrackedCondition, 0});
                questDelivered = Deliver(ReceivedFrame(21, 7, update)) && questDelivered;
                ++result.questUpdatesSent;
            }
            if (since % kWalkFrames == 0) {
                if (since > 0) PressKey(walkingForward ? kForwardKey : kBackKey, false);
                walkingForward = !walkingForward;
                PressKey(walkingForward ? kForwardKey : kBackKey, true);
            }
            if (CMyPlayer* player = g_pObjectMng ? g_pObjectMng->GetMyPlayer() : nullptr) {
                const hkvVec3 at = player->GetPosition();
                const float dx = at.x - standing.x, dy = at.y - standing.y;
                result.playerTravel = std::max(result.playerTravel, std::sqrt(dx * dx + dy * dy));
            }
            if (auto* minimap = panel->GetDialogAs<MiniMapControl_cl>(MiniMapControl_cl::kWindowIndex)) {
                const hkvVec2 point = *minimap->GetPlayerMapPosition();
                if (since == 0) minimapStanding = point;
                const float dx = point.x - minimapStanding.x, dy = point.y - minimapStanding.y;
                result.minimapTravel = std::max(result.minimapTravel, std::sqrt(dx * dx + dy * dy));
            }
        }
        if (frame == settleFrames) {
            result.playingAtSettle = SceneManager::GetInstance().IsCurrentScene("PlayScene");
            result.mazeAtSettle = GameWorldManager::GetInstance().GetCurrentMazeId();
            result.panelAtSettle = opened || !windows;
            if (g_pObjectMng)
                g_pObjectMng->ForEachMonster([&](CMonster* m) { result.monstersUnderAi += m->GetAi() != nullptr; });
            result.atSettle = Memory::Now();
        }
    }
    if (opened) PressKey(walkingForward ? kForwardKey : kBackKey, false);
    result.ran = ran;
    result.atEnd = Memory::Now();
    result.chatLinesDelivered = delivered && result.chatLinesSent > 0;
    result.questUpdatesDelivered = questDelivered && result.questUpdatesSent > 0;
    if (panel && opened) {
        if (auto* chat = panel->GetDialogAs<ChattingDialog_cl>(InGameWindowIndex::kChatting))
            result.chatLinesQueued = chat->GetLines().size();
        if (auto* alarm = panel->GetDialogAs<QuestAlramDialog_cl>(QuestAlramDialog_cl::kWindowIndex))
            result.questTracked = alarm->GetShownEpisodes().count(kTrackedEpisode) > 0 ||
                                  (alarm->GetTempAlram() && alarm->GetTempAlram()->GetEpisodeId() == kTrackedEpisode);
    }
#ifdef QM_SOAK_RUN_UNDER_ASAN
    // QM_SOAK_PROFILE=1 prints what the heap holds at the end, by the
    // allocation's place: where to look when the run grows.
    if (std::getenv("QM_SOAK_PROFILE")) __sanitizer_print_memory_profile(90, 40);
#endif
    if (result.chatLinesSent > 0) {
        const std::string last = "Line " + std::to_string(result.chatLinesSent - 1) + ": the lanterns";
        for (const auto& line : CDebugLog::GetHistory()) result.lastChatLineShown |= line.find(last) != std::string::npos;
    }
    result.stillPlaying = SceneManager::GetInstance().IsCurrentScene("PlayScene");
    result.errorJournal = VisError_cl::Journal().size();
    ShutdownClient();
    // The application object goes while the debug log it writes to on its
    // way out still exists.
    g_spApplication = nullptr;
    UiMovie::SetJournalCapacity(journalCapacity);
    Win32Clock::SetManual(false);
    if (windows) {
        if (scriptBefore)
            ::setenv("QM_UI_SCRIPT", scriptWas.c_str(), 1);
        else
            ::unsetenv("QM_UI_SCRIPT");
    }
    return result;
}

// The run's figures on one line.
inline std::string Describe(const Result& r, int settleFrames, int frames) {
    char text[512];
    std::snprintf(text, sizeof(text),
                  "resident anonymous %lld -> %lld bytes, file %lld -> %lld bytes, live heap %lld -> %lld bytes "
                  "(frames %d to %d)",
                  static_cast<long long>(r.atSettle.resident), static_cast<long long>(r.atEnd.resident),
                  static_cast<long long>(r.atSettle.file), static_cast<long long>(r.atEnd.file),
                  static_cast<long long>(r.atSettle.heap), static_cast<long long>(r.atEnd.heap), settleFrames, frames);
    return text;
}

}  // namespace soakrun
