// The group roads' options: the party (leader or member), the force and the
// own room.
#include <memory>

#include "OptionFamilies.h"
#include "ScriptedForce.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "ScriptedRoom.h"
#include "ScriptedRoomBoard.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// With --party the client's character leads a party once the play scene
// asks for its channels (the second time with --login), and the party
// changes once a second until it is deleted; then another player invites
// it, and the client's accept, maze consent and entry into the maze server
// move that party on into the sample maze (see ScriptedParty.h); right after
// the party information the party search follows (two recruit notices, a
// matching with Kai, Kai leading, its ready check) and the recruit board's
// requests are answered (the list, a recruit's members, apply, withdraw, the
// own recruit with Kai's application, its deletion, the accept), and the
// party matching's entry (18, 48) with the matching of Kai; each message is
// printed as a "party:" line. With --party-member instead the client's
// character joins a party another player leads, and its leave request is
// answered with the leave notice that empties the party.
void InstallParty(ServerSetup& setup) {
    const bool member = setup.Options().Has("--party-member");
    ScriptedParty::Script partySetup;
    if (const ScriptedLogin* login = setup.Login()) {
        partySetup.ownId = login->GetScript().characters.front().objectId;
        partySetup.ownLocation = static_cast<std::uint64_t>(login->GetEnterKey());
        partySetup.worldId = login->GetScript().worldId;
    } else {
        partySetup.startAtChannelRequest = 1;
    }
    partySetup.inviteAfterLead = !member;
    partySetup.memberRoad = member;
    partySetup.partySearch = !member;
    partySetup.answerMatching = !member;
    auto party = std::make_shared<ScriptedParty>(setup.Server(), partySetup);
    setup.Watch([party](const ReceivedFrame& frame) { party->OnRequest(frame); });
    setup.OnTick([&setup, party, partyLines = std::size_t{0}]() mutable {
        party->Tick();
        setup.PrintNew(party->GetJournal(), partyLines);
    });
}

// With --force (and --login) "Rin" invites the client's character into a
// force at the second channel request; the acceptance (46, 2) is answered
// with the force, its matching, the match found and the ready check, the
// ready answer with Rin's level, hit points and going offline, and the leave
// request with the leave (see ScriptedForce.h); each request and message is
// printed as a "force:" line. With --maze-ready as well, Rin then starts a
// maze entry: the ready check (17, 75) for the sample maze, whose answer
// (17, 76) is followed by three script values (42, 16).
void InstallForce(ServerSetup& setup) {
    ScriptedForce::Script forceSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        forceSetup.ownId = login->GetScript().characters.front().objectId;
        forceSetup.ownLocation = static_cast<std::uint64_t>(login->GetEnterKey());
    } else {
        forceSetup.startAtChannelRequest = 1;
    }
    forceSetup.mazeReady = setup.Options().Has("--maze-ready");
    auto force = std::make_shared<ScriptedForce>(setup.Server(), forceSetup);
    setup.Watch([&setup, force, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        force->OnRequest(frame);
        setup.PrintNew(force->GetJournal(), printed, "force: ");
    });
}

// With --myroom (and --login) the own room's index (38, 18) comes at the
// second channel request, and the room-enter request (38, 17) is answered
// with the move into the room's world (17, 68); once that is loaded (17, 34)
// the room of account 70001 and four placed items (38, 1) follow, or the
// other order with --myroom-order load-first, then the doors, a pot, a care
// item and the cube (see ScriptedRoom.h); an enter request for account
// 70002's room is a visit, answered with that room and its two items;
// "room:" lines. The room board's
// pages, writing, rankings, favourites and reward, and the flowerpot's
// planting, care item, cancel and harvest are answered too (see
// ScriptedRoomBoard.h); each such request is printed as a "myroom:" line.
void InstallRoom(ServerSetup& setup) {
    ScriptedRoom::Script roomSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        roomSetup.accountNumber = login->GetScript().accountNumber;
        roomSetup.serverTime = login->GetScript().serverTime;
    } else {
        roomSetup.startAtChannelRequest = 1;
    }
    roomSetup.loadFirst = setup.Options().Value("--myroom-order") == "load-first";
    auto room = std::make_shared<ScriptedRoom>(setup.Server(), roomSetup);
    auto board = std::make_shared<ScriptedRoomBoard>(
        setup.Server(), ScriptedRoomBoard::Script{roomSetup.accountNumber, roomSetup.serverTime});
    setup.Watch([&setup, room, board, printed = std::size_t{0}, edits = std::size_t{0},
                 boardLines = std::size_t{0}](const ReceivedFrame& frame) mutable {
        room->OnRequest(frame);
        board->OnRequest(frame);
        setup.PrintNew(board->GetJournal(), boardLines, "myroom: ");
        setup.PrintNew(room->GetJournal(), printed, "room: ");
        setup.PrintNew(room->GetEditJournal(), edits, "myroom: ");
    });
}

const OptionRow kPartyRows[] = {
    {.name = "--party",
     .help = "the character leads a party, then joins another's into the sample maze; the party search (see ScriptedParty.h)",
     .install = InstallParty},
    {.name = "--party-member",
     .help = "the character joins a party another player leads instead, and leaves it; the district's portal 22 opens after the party information",
     .implies = "--party"},
    {.name = "--force",
     .help = "Rin invites the character into a force, matched and ready-checked (see ScriptedForce.h)",
     .install = InstallForce},
    {.name = "--maze-ready", .help = "with --force: Rin then starts a maze entry with its ready check"},
    {.name = "--myroom",
     .help = "the own room: its index, its entry, its items, the room board and the flowerpot (see ScriptedRoom.h)",
     .install = InstallRoom},
    {.name = "--myroom-order",
     .argument = "load-first",
     .help = "with --myroom: the placed items before the room",
     .choice = true},
};

}  // namespace

namespace options {
std::span<const OptionRow> PartyRows() { return kPartyRows; }
}  // namespace options

}  // namespace qmloop
