// The story's options: cutscenes, the quest road and the own character's
// progress.
#include <chrono>
#include <climits>
#include <memory>
#include <mutex>

#include "OptionFamilies.h"
#include "ScriptedCutscene.h"
#include "ScriptedLogin.h"
#include "ScriptedProgress.h"
#include "ScriptedQuests.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// The sample maze's start box (World/Table/Maze_1.bat, box 1): x, y, z, yaw.
constexpr float kSampleMazeStart[4] = {0.0f, -2800.0f, 10.0f, 180.0f};

// With --cutscene every cutscene report (3, 25) is printed as a "cutscene:"
// line with its flag and name; a skip request (flag 0) is answered (3, 32)
// 2 (wait) at once and (3, 32) 1 (skip now) half a second later. A maze
// entry (--login --answer maze-entry) puts the character on the sample
// maze's start box (Maze_1.bat box 1, facing as the box does), so that the
// cutscene box 50 lies a second's walk behind it, as offline.
void InstallCutscene(ServerSetup& setup) {
    if (ScriptedLogin* login = setup.Login())
        login->SetMazeEntryPosition(kSampleMazeStart[0], kSampleMazeStart[1], kSampleMazeStart[2], kSampleMazeStart[3]);
    auto cutscenes = std::make_shared<ScriptedCutscene>(setup.Server());
    cutscenes->SetPrinter([&setup](const std::string& line) { setup.Print("%s\n", line.c_str()); });
    setup.Watch([cutscenes](const ReceivedFrame& frame) { cutscenes->OnRequest(frame); });
    setup.OnTick([cutscenes] { (void)cutscenes->Tick(); });
}

// The quest road's timed sends: set on the server's thread at the road's
// start, read by the ticks.
struct QuestTimes {
    std::mutex lock;
    std::chrono::steady_clock::time_point rewardAt{};
    std::chrono::steady_clock::time_point countAt{};
    bool rewardSent = false;
    bool countSent = false;
};

// With --quests the server plays the quest road (see ScriptedQuests.h) once
// the play scene asks for its channels (the second time with --login; after a
// maze entry, once the client reports the maze loaded): the
// completed list and the quest list, then the answers to the client's
// accept of the offered episode; the client's quest requests are printed as
// "quests:" lines. Without --items the road first loads the bag with the
// sample's quest scroll at 2/0; its use (8, 17) is answered with the scroll
// used up (8, 18) and its episode 8 accepted (21, 3). Any other item use is
// answered with the box result; with
// --reward-after SECONDS the box result also goes out unprompted that long
// after the road started (the world entry). With --tracked the road plays
// its tracked variation: the counted errand in the sample maze accepted and
// tracked, one tracked daily mission, the errand's count update four
// seconds after the road started; give-ups, alarm requests and mission
// accepts are answered on either road. A Feralogue claim (33, 5) is
// answered with the completion; with --feralogue-claim the road leaves its
// entry all found for the client to claim instead of completing it.
void InstallQuests(ServerSetup& setup) {
    const ServerOptions& options = setup.Options();
    ScriptedQuests::Script questScript;
    questScript.tracked = options.Has("--tracked");
    questScript.feralogueClaim = options.Has("--feralogue-claim");
    // The bag holds the quest scroll unless --items loads the bag itself.
    questScript.bagScroll = !options.Has("--items");
    const int rewardAfterSeconds = options.Number("--reward-after", -1);
    auto quests = std::make_shared<ScriptedQuests>(setup.Server(), questScript);
    auto times = std::make_shared<QuestTimes>();
    setup.Watch([&setup, quests, times, tracked = questScript.tracked, rewardAfterSeconds,
                 channelRequests = 0, started = false](const ReceivedFrame& frame) mutable {
        if (quests->OnRequest(frame)) setup.Print("quests: %s\n", quests->GetJournal().back().c_str());
        // A maze entry asks for no channels: there the road starts when the
        // client reports the maze loaded (17, 34).
        const bool channels = ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest();
        const bool mazeLoaded = frame.Main() == 17 && frame.Sub() == 34;
        if (!started && (channels || mazeLoaded)) {
            started = true;
            setup.Print("quests: road started: %s\n", quests->Start() ? "yes" : "no");
            std::lock_guard<std::mutex> guard(times->lock);
            if (tracked) times->countAt = std::chrono::steady_clock::now() + std::chrono::seconds(4);
            if (rewardAfterSeconds >= 0)
                times->rewardAt = std::chrono::steady_clock::now() + std::chrono::seconds(rewardAfterSeconds);
        }
    });
    setup.OnTick([&setup, quests, times] {
        const auto due = [](std::chrono::steady_clock::time_point at) {
            return at != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= at;
        };
        std::unique_lock<std::mutex> guard(times->lock);
        const bool count = !times->countSent && due(times->countAt);
        const bool reward = !times->rewardSent && due(times->rewardAt);
        times->countSent = times->countSent || count;
        times->rewardSent = times->rewardSent || reward;
        guard.unlock();
        if (count)
            setup.Print("quests: count update sent: %s\n", setup.Server().Send(quests->CountUpdateFrame()) ? "yes" : "no");
        if (reward)
            setup.Print("quests: box result sent: %s\n", setup.Server().Send(quests->BoxResultFrame()) ? "yes" : "no");
    });
}

// With --progress the server sends the own character's progress (see
// ScriptedProgress.h) once the play scene asks for its channels (the second
// time with --login): stats, experience, a level-up, buffs, an aura, skill
// points and a learn result; the client's timing answers are printed as
// "progress:" lines. The first timing answer brings a promotion of the own
// character without its effect.
void InstallProgress(ServerSetup& setup) {
    auto progress = std::make_shared<ScriptedProgress>(setup.Server());
    setup.Watch([&setup, progress, channelRequests = 0, promoted = false](const ReceivedFrame& frame) mutable {
        if (progress->OnRequest(frame)) {
            setup.Print("progress: %s\n", progress->GetJournal().back().c_str());
            if (!promoted) {
                promoted = true;
                setup.Print("progress: promotion %d without its effect sent: %s\n",
                            int{progress->GetScript().promotionLevel}, progress->SendPromotion() ? "yes" : "no");
            }
        }
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            setup.Print("progress: started: %s\n", progress->Start() ? "yes" : "no");
    });
}

const OptionRow kQuestRows[] = {
    {.name = "--cutscene",
     .help = "prints the cutscene reports and answers a skip: wait, then skip half a second later; a maze entry starts on the maze's start box",
     .install = InstallCutscene},
    {.name = "--quests",
     .help = "the quest road at the play scene's channels request, or a maze entry's maze loaded report (see ScriptedQuests.h)",
     .install = InstallQuests},
    {.name = "--tracked", .help = "with --quests: the tracked variation (a counted errand, a daily mission; with --combat the fight's monster is the errand's moth)"},
    {.name = "--feralogue-claim", .help = "with --quests: the Feralogue entry is left all found for the client to claim"},
    {.name = "--reward-after",
     .argument = "SECONDS",
     .help = "with --quests: the box result also goes out unprompted SECONDS after the road started",
     .number = true,
     .low = INT_MIN,
     .high = INT_MAX},
    {.name = "--progress",
     .help = "the own character's stats, experience, level-up, buffs and skill points; a promotion without its effect after the first timing answer (see ScriptedProgress.h)",
     .install = InstallProgress},
};

}  // namespace

namespace options {
std::span<const OptionRow> QuestRows() { return kQuestRows; }
}  // namespace options

}  // namespace qmloop
