// The world's options, each on the login's road: channels, transports, the
// battle arena, the infinite tower and the return to the lobby. Without
// --login these install nothing (--channel refuses to start without it).
#include <memory>
#include <string_view>

#include "OptionFamilies.h"
#include "ScriptedArena.h"
#include "ScriptedChannels.h"
#include "ScriptedLobby.h"
#include "ScriptedLogin.h"
#include "ScriptedTower.h"
#include "ScriptedTransport.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// With --channel (and --login) every channels request (241, 1) is also
// answered with the channel list 1, 2 and 3, and a channel change (241, 2)
// with the change to that channel in the same world (see
// ScriptedChannels.h); each line is printed as "channel:".
void InstallChannels(ServerSetup& setup) {
    const ScriptedLogin* login = setup.Login();
    if (!login) return;
    ScriptedChannels::Script channelSetup;
    channelSetup.worldId = login->GetScript().worldId;
    channelSetup.enterKey = login->GetEnterKey();
    channelSetup.address = login->GetScript().address;
    setup.WatchAnswers(std::make_shared<ScriptedChannels>(setup.Server(), channelSetup));
}

// With --transport (and --login) a transport take (5, 22) is answered with
// the own boarding notice, a district transport (4, 64) with an error
// reply and a warp through a district portal (4, 7) with the own warp to
// the district's far west (see ScriptedTransport.h); the sample carrier (tb_NPC 510) comes
// into view beside the entry position with the play scene's channel list;
// each line is printed as "transport:".
void InstallTransport(ServerSetup& setup) {
    const ScriptedLogin* login = setup.Login();
    if (!login) return;
    auto transport = std::make_shared<ScriptedTransport>(setup.Server(), login->GetScript().worldId,
                                                         login->GetScript().characters.front().objectId);
    setup.Watch([&setup, transport, channelRequests = 0, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        // The carrier comes into view with the play scene's channel list.
        const bool carrier =
            ServerSetup::IsChannelRequest(frame) && ++channelRequests == 2 && transport->BringCarrier();
        if (transport->OnRequest(frame) || carrier) setup.PrintNew(transport->GetJournal(), printed);
    });
}

// With --arena (and --login) the character is at level 55 with both arena
// tabs on; the reward count (51, 58) is answered with 2 of 5, the matching
// requests (51, 1) and (51, 49) as accepted ((51, 1) then with the open
// schedule (51, 6), (51, 49) with the battle room's match and maze entry,
// where the client's ready (17, 37) is answered with the game's start
// (17, 37), the room states 1 to 3, a won game result and, 3 s later, the
// world entry back to the district), the second reward count by the maze match (51, 5) of
// four and the entry into the arena maze, whose load brings the rival, the
// battle's scores, the rival's kill and the result (see ScriptedArena.h);
// the exit (17, 35) is printed with its flag; each line is printed as
// "arena:".
void InstallArena(ServerSetup& setup) {
    const ScriptedLogin* login = setup.Login();
    if (!login) return;
    const STCharInfo& own = login->GetScript().characters.front();
    auto arena = std::make_shared<ScriptedArena>(setup.Server(), own.objectId, own.base.name,
                                                 static_cast<std::int64_t>(login->GetScript().serverTime),
                                                 login->DistrictEntryFrame());
    setup.WatchAnswers(arena);
    setup.OnTick([&setup, arena] {
        if (arena->Tick()) setup.Print("arena: (4, 2) back to the district\n");
    });
}

// With --tower (and --login) the character enters the district in the
// tower's portal (ScriptedTower::PrepareLogin); the tower state (40, 1), chapter 1 cleared and
// entry count 1, comes with the play scene's second channels request; the
// entry request (40, 2) is printed with its chapter and answered by the maze
// entry (17, 68) onto the floor (maze 20072), whose load (17, 34) brings the
// stage reward (40, 4), clear time 754; a next-stage request (40, 3) is
// answered with the reward again (see ScriptedTower.h); each line is printed
// as "tower:".
void InstallTower(ServerSetup& setup) {
    if (!setup.Login()) return;
    auto tower = std::make_shared<ScriptedTower>(setup.Server());
    setup.Watch([&setup, tower, channelRequests = 0, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        // The tower state comes with the play scene's channel list.
        const bool state = ServerSetup::IsChannelRequest(frame) && ++channelRequests == 2 && tower->SendTowerState();
        if (tower->OnRequest(frame) || state) setup.PrintNew(tower->GetJournal(), printed);
    });
}

// With --login (which gives --lobby) the system menu's return to the lobby
// (3, 96) is answered with this server's address for the character
// selection (see ScriptedLobby.h), as a user who logs in expects the return
// to the character list to work; --lobby refuse answers it with the
// refusal (result 0) instead; each line is printed as "lobby:".
void InstallLobby(ServerSetup& setup) {
    if (!setup.Login()) return;
    setup.WatchAnswers(std::make_shared<ScriptedLobby>(setup.Server(), setup.Options().Value("--lobby") == "refuse"));
}

const OptionRow kWorldRows[] = {
    {.name = "--channel",
     .help = "the channel list 1, 2 and 3 and the channel changes (see ScriptedChannels.h)",
     .needs = "--login",
     .install = InstallChannels},
    {.name = "--transport",
     .help = "with --login: the transport takes, the district portal warps and the sample carrier (see ScriptedTransport.h)",
     .install = InstallTransport},
    {.name = "--arena",
     .help = "with --login: the battle arena's rewards, matching, arena maze and battle room (see ScriptedArena.h)",
     .install = InstallArena},
    {.name = "--tower",
     .help = "with --login: the infinite tower's state, entry and stage rewards (see ScriptedTower.h)",
     .install = InstallTower},
    {.name = "--lobby",
     .argument = "[refuse]",
     .help = "with --login (which gives it): the return to the lobby; refuse: answered with the refusal (see "
             "ScriptedLobby.h)",
     .optional = true,
     .accepts = [](std::string_view value) { return value == "refuse"; },
     .refusal = "no --lobby variation",
     .install = InstallLobby},
};

}  // namespace

namespace options {
std::span<const OptionRow> WorldRows() { return kWorldRows; }
}  // namespace options

}  // namespace qmloop
