// The maze's options: the sample maze's run, its entrances and warden, and
// the roguelike maze.
#include <memory>

#include "Network/Records/WorldEntryRecordLayouts.h"
#include "Network/Records/WorldEntryRecords.h"
#include "OptionFamilies.h"
#include "ScriptedLogin.h"
#include "ScriptedMaze.h"
#include "ScriptedMazeEntrance.h"
#include "ScriptedRoguelike.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// With --maze (after --answer maze-entry) the server runs the sample maze
// (see ScriptedMaze.h) once the client reports the maze loaded (17, 34) and
// its play scene has started (the maze-entry check (3, 64) after it):
// gates, sectors, portals, notices, timers, script boxes, the escort,
// interactions, the directing box, a warp, the boss sector, the reward, the
// result members and the force's rows, with keys, offer A on the reward and
// the exit gate so that the result window opens; printed as a "maze:" line.
// The maze entrances' create request (4, 65) for the sample maze 20001 is
// answered by the maze entry (17, 68) into it, and each paid maze reward
// (8, 71) by (8, 71) with result 1 (see ScriptedMazeEntrance.h), printed as
// "maze:" lines. The sample's maze warden (tb_NPC 520) comes into view
// beside the client once the play scene asks for its channels (the second
// time with --login); its function opens the district's map of maze portals.
// With --roguelike as well, the maze's first load moves the client on into
// the sample roguelike maze 20015 instead, whose load brings three pockets
// (51, 33); the choice (51, 34) is answered and brings the upgrade shop
// (51, 38) with its coins; a purchase (51, 39) is answered with result 0
// and leaving the shop with a refusal (see ScriptedRoguelike.h); printed as
// "roguelike:" lines. After --answer roguelike-entry the login has put the
// client into the roguelike maze itself, whose first load brings the pockets.
void InstallMaze(ServerSetup& setup) {
    std::shared_ptr<ScriptedRoguelike> roguelike;
    if (setup.Options().Has("--roguelike")) roguelike = std::make_shared<ScriptedRoguelike>(setup.Server());
    if (roguelike && setup.Options().Value("--answer") == "roguelike-entry") roguelike->StartInRoguelikeMaze();
    ScriptedMaze::Script mazeSetup;
    if (setup.Login()) mazeSetup.playerId = setup.Login()->GetScript().characters.front().objectId;
    mazeSetup.resultRound = true;
    auto maze = std::make_shared<ScriptedMaze>(setup.Server(), mazeSetup);
    auto entrance = std::make_shared<ScriptedMazeEntrance>(setup.Server());
    const std::uint16_t wardenWorld = setup.Login() ? setup.Login()->GetScript().worldId : 10001;
    setup.Watch([&setup, maze, entrance, roguelike, wardenWorld, wardenChannelRequests = 0,
                 entranceLines = std::size_t{0}, roguelikeLines = std::size_t{0}, loaded = false,
                 started = false](const ReceivedFrame& frame) mutable {
        // The maze warden comes into view with the play scene's channel list.
        const bool warden = ServerSetup::IsChannelRequest(frame) &&
                            ++wardenChannelRequests == setup.PlaySceneChannelRequest() &&
                            entrance->BringNpc(wardenWorld);
        if (entrance->OnRequest(frame) || warden) setup.PrintNew(entrance->GetJournal(), entranceLines, "maze: ");
        if (frame.Main() == 4 && frame.Sub() == 1) {
            XPacket view = frame.View();
            STWorldEnterRequest enter;
            if (Wire::ReadRecord(view, enter) && enter.value5 == maze->GetScript().exitPortal) {
                setup.Print("maze: (4, 1) world %u through portal %u\n", static_cast<unsigned>(enter.value16a),
                            static_cast<unsigned>(enter.value5));
                if (setup.Login())
                    setup.Print("maze: (4, 2) back to the district%s\n",
                                setup.Server().Send(setup.Login()->WorldEntryFrame(wardenWorld)) ? "" : " (not sent)");
            }
        }
        if (roguelike) {
            if (roguelike->OnRequest(frame)) setup.PrintNew(roguelike->GetJournal(), roguelikeLines);
        } else if (!loaded && frame.Main() == 17 && frame.Sub() == 34) {
            loaded = true;
        } else if (loaded && !started &&
                   ((frame.Main() == 3 && frame.Sub() == 64) || (frame.Main() == 42 && frame.Sub() == 34))) {
            // The client reports the maze loaded from its loading screen; a
            // player can play it once the play scene has started, whose
            // first request is the maze-entry check (3, 64) after a login
            // into the maze, or the world-event request (42, 34) after an
            // entry from a district's maze entrance.
            started = true;
            setup.Print("maze: started: %s\n", maze->Start() ? "yes" : "no");
        }
    });
    setup.OnTick([&setup, maze] {
        if (maze->Tick()) setup.Print("maze: directing %d\n", maze->GetDirectingSent());
    });
}

const OptionRow kMazeRows[] = {
    {.name = "--maze",
     .help = "runs the sample maze once the client reports it loaded; its entrances and warden (see ScriptedMaze.h)",
     .install = InstallMaze},
    {.name = "--roguelike", .help = "with --maze: the maze's first load moves the client on into the roguelike maze"},
};

}  // namespace

namespace options {
std::span<const OptionRow> MazeRows() { return kMazeRows; }
}  // namespace options

}  // namespace qmloop
