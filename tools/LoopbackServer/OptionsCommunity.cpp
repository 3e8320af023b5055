// The people's options: the demo NPC, the guild, other characters'
// information, mail, the friend list and the social items.
#include <memory>

#include "OptionFamilies.h"
#include "ScriptedCardMatch.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedCommunity.h"
#include "ScriptedLeague.h"
#include "ScriptedLogin.h"
#include "ScriptedMail.h"
#include "ScriptedNpc.h"
#include "ScriptedSocial.h"
#include "ServerSetup.h"
#include "SampleIds.h"

namespace qmloop {

namespace {

// With --npc the sample's demo NPC comes into view beside the client once
// the play scene asks for its channels (the second time with --login; with
// --answer maze-entry in the sample maze, once the client reports it
// loaded), with the quest state its conversation lists (see ScriptedNpc.h); what the
// server sent and the client's quest requests are printed as "npc:" lines.
// The sample's episode 3 then runs its whole road in the conversation: its
// accept, its talk event and its completion are answered.
void InstallNpc(ServerSetup& setup) {
    ScriptedNpc::Script npcSetup;
    if (setup.Login()) npcSetup.worldId = setup.Login()->GetScript().worldId;
    // With --answer maze-entry the character starts in the sample maze: the
    // NPC stands there and comes once the client reports the maze loaded
    // (17, 34).
    const bool inMaze = setup.Login() && setup.Options().Value("--answer") == "maze-entry";
    if (inMaze) npcSetup.worldId = sample::kSampleMaze;
    // The NPC's roads start from its name plate: the log-in's walk-away,
    // sent on its own pace, must not take the same NPC away first.
    if (setup.Login()) setup.Login()->KeepNpc();
    auto npc = std::make_shared<ScriptedNpc>(setup.Server(), npcSetup);
    setup.Watch([&setup, npc, inMaze, started = false, channelRequests = 0,
                 npcLines = std::size_t{0}](const ReceivedFrame& frame) mutable {
        npc->OnRequest(frame);
        if (!inMaze && ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            (void)npc->Start();
        if (inMaze && !started && frame.Main() == 17 && frame.Sub() == 34) {
            started = true;
            (void)npc->Start();
        }
        setup.PrintNew(npc->GetJournal(), npcLines, "npc: ");
    });
}

// With --league the client's character is the master of a guild: the world
// date and the league information come once the play scene asks for its
// channels (the second time with --login), and the kick, position change and
// attendance requests are answered (see ScriptedLeague.h); each request and
// answer is printed as a "league:" line. The founding, name check, list,
// search, application, dissolution and hand-over requests are answered too;
// --league-answer NAME (repeatable) varies them: "no-league" starts outside
// any guild, "guild-list" also sends the guild list unasked with the start,
// "accept-error" answers the first applicant accept with an error reply,
// "guild-inventory" pushes the league inventory after the league,
// "unknown-item" puts two items the tables lack into it, "repair-skill"
// gives the guild its repair discount (slot 7) learned with its second
// level-2 point (none left unspent), and "invitation" starts outside any
// guild with an invitation whose acceptance brings the guild "Loopers".
// The officers' notice, board, public, position-name, authority and
// leaving requests are answered, and two applications arrive after the
// league. The guild skill learn and reset, the emblem change, the
// raid ranking and opening and the check-in are answered as well (the
// check-in followed by league experience and a level-up).
void InstallLeague(ServerSetup& setup) {
    ScriptedLeague::Script leagueSetup;
    if (const ScriptedLogin* login = setup.Login()) {
        const auto& own = login->GetScript().characters.front();
        leagueSetup.ownId = own.objectId;
        leagueSetup.ownName = own.base.name;
    } else {
        leagueSetup.startAtChannelRequest = 1;
    }
    for (const std::string& answer : setup.Options().Values("--league-answer")) {
        if (answer == "no-league" || answer == "founding") leagueSetup.startInLeague = false;
        if (answer == "guild-list") leagueSetup.pushListAtStart = true;
        if (answer == "accept-error") leagueSetup.acceptError = true;
        if (answer == "guild-inventory") leagueSetup.pushInventoryAtStart = true;
        if (answer == "unknown-item") leagueSetup.unknownItems = true;
        if (answer == "repair-skill") leagueSetup.repairSkill = true;
        if (answer == "invitation") {
            leagueSetup.startInLeague = false;
            leagueSetup.inviteAtStart = true;
        }
    }
    setup.WatchAnswers(std::make_shared<ScriptedLeague>(setup.Server(), leagueSetup));
}

// With --character-info every request for another character's information
// (3, 117) and for a friend's (25, 50) is answered with one fixture
// character (see ScriptedCharacterInfo.h); each line is printed as
// "character-info:".
void InstallCharacterInfo(ServerSetup& setup) {
    ScriptedCharacterInfo::Script infoSetup;
    infoSetup.equipmentItem = sample::kStarterWeapon;
    infoSetup.costumeItem = sample::kStarterCostume;
    infoSetup.appearanceItem = sample::kStarterLook;
    setup.WatchAnswers(std::make_shared<ScriptedCharacterInfo>(setup.Server(), infoSetup));
}

// With --mail the mail box's counters and received list come once the play
// scene asks for its channels (the second time with --login), and sent
// mails and the read, receipt, save and delete requests and receipt steps
// are answered (see ScriptedMail.h); lines "mail:".
void InstallMail(ServerSetup& setup) {
    ScriptedMail::Script mailSetup;
    mailSetup.startAtChannelRequest = setup.PlaySceneChannelRequest();
    setup.WatchAnswers(std::make_shared<ScriptedMail>(setup.Server(), mailSetup));
}

// With --community the community window's set: six friends, two blocks,
// and the search, invitation, block and unblock answers, five recommended
// players, the recruit board (by class), the recruit register, withdraw and
// state answers and the friend deletion (see ScriptedCommunity.h); lines
// "community:". --community-answer requests plays the friend-request road
// instead: carl's request with its 3 s deadline, bob's request and the
// answers to them.
void InstallCommunity(ServerSetup& setup) {
    ScriptedCommunity::Script communitySetup;
    communitySetup.startAtChannelRequest = setup.PlaySceneChannelRequest();
    communitySetup.windowSet = setup.Options().Value("--community-answer") != "requests";
    if (setup.Login()) communitySetup.ownId = setup.Login()->GetScript().characters.front().objectId;
    setup.WatchAnswers(std::make_shared<ScriptedCommunity>(setup.Server(), communitySetup));
}

// With --social a social item in view, the local player's use of it and a
// megaphone in the bag come at the play scene's channels request, and the
// stop and megaphone requests are answered (see ScriptedSocial.h); once the
// local player left that item its own card-match table comes into view and
// the game's board, moves and stop are answered with a guest "Mio" (see
// ScriptedCardMatch.h); their lines are printed as "social:". In the sample
// maze (--answer maze-entry) it starts at the world-loaded report, lists one
// helper and answers its summon (39, 2) with the helper monster in view.
// The start also loads the sample gesture into the first gesture slot and
// answers the gesture request (35, 1); with --myroom beside it the own room,
// whose quick-slot keys are unlocked, is where the first skill key plays it.
void InstallSocial(ServerSetup& setup) {
    ScriptedSocial::Script socialSetup;
    socialSetup.startAtChannelRequest = setup.PlaySceneChannelRequest();
    // A maze entry asks for no channels: the start comes at its world-loaded
    // report, with the helper list.
    socialSetup.startAtMazeLoaded = setup.Login() && setup.Options().Value("--answer") == "maze-entry";
    if (setup.Login()) {
        // The megaphone's line comes back under the own character's id and name.
        socialSetup.ownId = setup.Login()->GetScript().characters.front().objectId;
        socialSetup.ownName = setup.Login()->GetScript().characters.front().base.name;
    }
    auto social = std::make_shared<ScriptedSocial>(setup.Server(), socialSetup);
    ScriptedCardMatch::Script matchSetup;
    matchSetup.ownId = socialSetup.ownId;
    auto match = std::make_shared<ScriptedCardMatch>(setup.Server(), matchSetup);
    setup.Watch([&setup, social, match, socialLines = std::size_t{0},
                 matchLines = std::size_t{0}](const ReceivedFrame& frame) mutable {
        if (social->OnRequest(frame)) setup.PrintNew(social->GetJournal(), socialLines);
        (void)match->OnRequest(frame);
        setup.PrintNew(match->GetJournal(), matchLines);
    });
}

const OptionRow kCommunityRows[] = {
    {.name = "--npc",
     .help = "the sample's demo NPC and the quest state its conversation lists; episode 3's road (see ScriptedNpc.h); the log-in's NPC stays for the run",
     .install = InstallNpc},
    {.name = "--league",
     .help = "the character is the master of a guild; the guild windows' requests are answered (see ScriptedLeague.h)",
     .install = InstallLeague},
    {.name = "--league-answer",
     .argument = "no-league|guild-list|accept-error|guild-inventory|unknown-item|invitation|founding|repair-skill",
     .help = "varies the guild's start and answers",
     .needs = "--league",
     .choice = true,
     .repeatable = true},
    {.name = "--character-info",
     .help = "another character's and a friend's information requests are answered (see ScriptedCharacterInfo.h)",
     .install = InstallCharacterInfo},
    {.name = "--mail",
     .help = "the mail box's counters and list; the mail requests are answered (see ScriptedMail.h)",
     .install = InstallMail},
    {.name = "--community",
     .help = "the community window: friends, blocks, recommendations, the recruit board (see ScriptedCommunity.h)",
     .install = InstallCommunity},
    {.name = "--community-answer",
     .argument = "requests",
     .help = "the friend-request road instead of the window's set: carl's and bob's requests and their answers",
     .needs = "--community",
     .choice = true},
    {.name = "--social",
     .help = "a social item in use, a megaphone, the card-match table, the gesture slot (see ScriptedSocial.h)",
     .install = InstallSocial},
};

}  // namespace

namespace options {
std::span<const OptionRow> CommunityRows() { return kCommunityRows; }
}  // namespace options

}  // namespace qmloop
