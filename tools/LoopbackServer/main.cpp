// qm_loopback_server: a game server on 127.0.0.1 for trying the client by
// hand. It accepts one client at a time, sends it a keep-alive every few
// seconds, prints every frame the client sends and stops by itself. With
// --login it also answers the login conversation up to the world entry;
// --answer NAME changes one answer of it (a refusal, an error, silence).
// The first channels answer of --login also carries the world date (4, 3),
// which sets the client's server clock.
// The log-in answer is followed by the option answer (2, 49): the client's
// default options and key string (MazeRetry on F, the screenshot on Print
// Screen); --answer no-key-string leaves the key string empty, and the
// client's key update (1, 1) is printed as a "keys:" line.
// With --combat it also runs a fight: a monster comes into view once the
// play scene asks for its channels (the second time with --login, after the
// district entry), and the player's skill uses are answered, hit it and kill
// it; --skill-answer refuse|silence changes the answers. With --login
// --answer maze-entry the character enters the sample maze and the monster
// comes a second after the client reports the maze loaded; the skill uses of
// other movers (the monsters whose AI the client runs) are printed and left
// unanswered. With --player-dies the monster's bites hit the player until
// its HP is 0, then the player dies (3, 65); its revival request (3, 66) is
// answered with the revival (3, 68). With --boss the monster is the sample's
// boss (a kind-4 row with a death camera and a directing time), and --drops
// then sends its drop list as a boss's, with a gold jackpot.
//
// --secret FILE names the server's keep-alive secret file: the login's
// keep-alive answer goes on only when its proof matches.
//
// With --party the client's character leads a party once the play scene asks
// for its channels (the second time with --login), and the party changes
// once a second until it is deleted; then another player invites it, and
// the client's accept, maze consent and entry into the maze server move
// that party on into the sample maze (see ScriptedParty.h); right after the
// party information the party search follows (two recruit notices, a
// matching with Kai, Kai leading, its ready check) and the recruit board's
// requests are answered (the list, a recruit's members, apply, withdraw, the own
// recruit with Kai's application, its deletion, the accept), and the party
// matching's entry (18, 48) with the matching of Kai; each message is
// printed as a "party:" line. With --party-member instead the client's
// character joins a party another player leads, and its leave request is
// answered with the leave notice that empties the party.
// With --force (and --login) "Rin" invites the client's character into a
// force at the second channel request; the acceptance (46, 2) is answered
// with the force, its matching, the match found and the ready check, the
// ready answer with Rin's level, hit points and going offline, and the leave
// request with the leave (see ScriptedForce.h); each request and message is
// printed as a "force:" line. With --maze-ready as well, Rin then starts a
// maze entry: the ready check (17, 75) for the sample maze, whose answer
// (17, 76) is followed by three script values (42, 16).
// With --myroom (and --login) the own room's index (38, 18) comes at the
// second channel request, and the room-enter request (38, 17) is answered
// with the move into the room's world (17, 68); once that is loaded (17, 34)
// the room of account 70001 and four placed items (38, 1) follow, or the
// other order with --myroom-order load-first, then the doors, a pot, a care
// item and the cube (see ScriptedRoom.h); "room:" lines.
// The room board's pages, writing, rankings, favourites and reward, and the
// flowerpot's planting, care item, cancel and harvest are answered too (see
// ScriptedRoomBoard.h); each such request is printed as a "myroom:" line.
//
// With --cutscene every cutscene report (3, 25) is printed as a "cutscene:"
// line with its flag and name; a skip request (flag 0) is answered (3, 32)
// 2 (wait) at once and (3, 32) 1 (skip now) half a second later.
//
// With --quests the server plays the quest road (see ScriptedQuests.h) once
// the play scene asks for its channels (the second time with --login): the
// completed list and the quest list, then the answers to the client's
// accept of the offered episode; the client's quest requests are printed
// as "quests:" lines. An item use is answered with the box result; with
// --reward-after SECONDS the box result also goes out unprompted that long
// after the road started (the world entry). With --tracked the road plays
// its tracked variation: the counted errand in the sample maze accepted and
// tracked, one tracked daily mission, the errand's count update four
// seconds after the road started; give-ups, alarm requests and mission
// accepts are answered on either road. A Feralogue claim (33, 5) is answered
// with the completion; with --feralogue-claim the road leaves its entry all
// found for the client to claim instead of completing it.
//
// With --chat a second player enters once the play scene asks for its
// channels (the second time with --login) and, a second later, the chat
// scene plays (see ScriptedChat.h): its lines, whispers (one an error),
// notices, system texts, a megaphone, debug figures and a kill notice; each
// step is printed as a "chat:" line.
//
// With --progress the server sends the own character's progress (see
// ScriptedProgress.h) once the play scene asks for its channels (the second
// time with --login): stats, experience, a level-up, buffs, an aura, skill
// points and a learn result; the client's timing answers are printed as
// "progress:" lines.
//
// With --items the server sends the item stores' loads and then a scripted
// sequence of item changes (see ScriptedItems.h) at the same moment; the
// client's timing answer of the move is printed as an "items:" line. Once
// the other player in view is built (the client asks for its special
// options), that player puts on a weapon, the item uses follow and then the
// crafting part (see ScriptedCrafting.h). The upgrade window's requests
// (24, 2), (24, 19), (24, 3) and (24, 68) are answered and printed as
// "items:" lines (see ScriptedUpgrade.h); --craft-answer refuse answers the
// upgrade (24, 2) with an error reply instead.
// The inventory's own requests (item
// use, discard, merge, split, renames, the costume extraction and the trade
// password, see ScriptedItemUse.h) are answered and printed as "items:"
// lines; the login's character list then says a trade password exists.
// The option change window's re-roll (24, 39) is answered not final, its
// choice (24, 56) final; its rank change (24, 41) and tag change (24, 55)
// succeed (see ScriptedOptionChange.h). A production (24, 1) brings the
// make notice and the limits with flag 1 (see ScriptedProduction.h).
// The card book's card list (8, 87), collected groups (24, 53) and deck
// page (8, 38) follow at the same moment; its liberation (24, 21) and page
// opening (8, 115), and the card-making window's synthesis (24, 23),
// imprint (24, 37, answered with (24, 20) for the own player) and combine
// (24, 51) are answered and printed as "cards:" lines (see ScriptedCards.h).
// The bank's money moves (8, 36), its item moves, the restore (24, 34), the
// unseal (24, 36) and the dye (24, 54) are answered and printed as "bank:"
// lines (see ScriptedBank.h); row purchases and line-ups of the bank's
// bags are answered as the inventory's are.
//
// With --trade another player comes into view and asks to trade once the
// play scene asks for its channels (the second time with --login); the
// client's acceptance (10, 2) answers with the trade and the partner's offer;
// the client's item, money, check and confirmation (10, 3) to (10, 6) are
// echoed for its id, its check followed by the partner's, its confirmation
// by the result and a personal shop; its NPC-shop requests are answered
// (see ScriptedTrade.h). All are printed as "trade:" lines. At the
// same channel request the charge page's address (9, 50) opens the web shop,
// and the same answer comes again three seconds later, while the shop is
// open (see ScriptedWebShop.h); printed as "webshop:" lines.
//
// With --market the market window's searches, bookmarks, own listings,
// registrations, purchases and recalls are answered (see ScriptedMarket.h;
// lines "market:"); with --login the market's switch (11) is on.
// With --cashshop the premium shop's catalogue, tabs, counts, banners, sets
// and looks answer the client's catalogue request (9, 32); its sets,
// purchases, gifts and looks are answered too (see ScriptedCashShop.h),
// printed as "cashshop:" lines; so are the balance refresh (8, 51), the
// gacha draw (9, 38), the uses of the inventory's boxes (8, 17) with their
// contents, the select box's picks (8, 103) and the repackage (8, 113).
// With --items the cash bag also holds twelve capsules and two boxes.
// With --maze (after --answer maze-entry) the server runs the sample maze
// (see ScriptedMaze.h) once the client reports the maze loaded (17, 34):
// gates, sectors, portals, notices, timers, script boxes, the escort,
// interactions, the directing box, a warp, the boss sector, the reward,
// the result members and the force's rows, with keys, offer A on the reward
// and the exit gate so that the result window opens; printed as a "maze:"
// line. The maze entrances' create request (4, 65) for the sample maze
// 20001 is answered by the maze entry (17, 68) into it, and each paid maze
// reward (8, 71) by (8, 71) with result 1 (see ScriptedMazeEntrance.h),
// printed as "maze:" lines. The
// sample's maze warden (tb_NPC 520) comes into view beside the client once
// the play scene asks for its channels (the second time with --login); its
// function opens the district's map of maze portals.
// With --roguelike as well, the maze's first load moves the client on into
// the sample roguelike maze 20015 instead, whose load brings three pockets
// (51, 33); the choice (51, 34) is answered and brings the upgrade shop
// (51, 38) with its coins; a purchase (51, 39) is answered with result 0
// and leaving the shop with a refusal (see ScriptedRoguelike.h); printed as
// "roguelike:" lines.
//
// With --npc the sample's demo NPC comes into view beside the client once the
// play scene asks for its channels (the second time with --login), with the
// quest state its conversation lists (see ScriptedNpc.h); what the server
// sent and the client's quest requests are printed as "npc:" lines. The
// sample's episode 3 then runs its whole road in the conversation: its
// accept, its talk event and its completion are answered.
//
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
// "unknown-item" puts two items the tables lack into it, and "invitation"
// starts outside any guild with an invitation whose acceptance brings the
// guild "Loopers". The
// officers' notice, board, public, position-name, authority and leaving
// requests are answered, and two applications arrive after the league. The
// guild skill learn and reset, the emblem change, the raid ranking and
// opening and the check-in are answered as well (the check-in followed by
// league experience and a level-up).
//
// With --character the title and photo lists come once the play scene asks
// for its channels, three stat lists follow 50 ms apart two seconds later,
// and the profile, worn-title and favourite requests are answered (see
// ScriptedCharacter.h); --character-answer refuse-favorite refuses the
// favourites with an error reply. Each line is printed as "character:".
//
// With --character-info every request for another character's information
// (3, 117) and for a friend's (25, 50) is answered with one fixture
// character (see ScriptedCharacterInfo.h); each line is printed as
// "character-info:".
// With --channel (and --login) every channels request (241, 1) is also
// answered with the channel list 1, 2 and 3, and a channel change (241, 2)
// with the change to that channel in the same world (see
// ScriptedChannels.h); each line is printed as "channel:".
// With --transport (and --login) a transport take (5, 22) is answered with
// the own boarding notice and a district transport (4, 64) with an error
// reply (see ScriptedTransport.h); the sample carrier (tb_NPC 510) comes into
// view beside the entry position with the play scene's channel list; each
// line is printed as "transport:".
// With --arena (and --login) the character is at level 55 with both arena
// tabs on; the reward count (51, 58) is answered with 2 of 5, the matching
// requests (51, 1) and (51, 49) as accepted ((51, 1) then with the open
// schedule (51, 6)), the second reward count by the maze match (51, 5) of four
// and the entry into the arena maze, whose load brings the rival, the
// battle's scores, the rival's kill and the result (see ScriptedArena.h);
// the exit (17, 35) is printed with its flag; each line is printed as "arena:".
// With --tower (and --login) the tower state (40, 1), chapter 1 cleared and
// entry count 1, comes with the play scene's second channels request; the
// entry request (40, 2) is printed with its chapter and answered by the maze
// entry (17, 68) onto the floor (maze 20072), whose load (17, 34) brings the
// stage reward (40, 4), clear time 754; a next-stage request (40, 3) is
// answered with the reward again (see ScriptedTower.h); each line is printed
// as "tower:".
// With --lobby (and --login) the system menu's return to the lobby (3, 96) is
// answered with this server's address for the character selection (see
// ScriptedLobby.h); each line is printed as "lobby:".
//
// With --mail the mail box's counters and received list come once the play
// scene asks for its channels (the second time with --login), and sent mails
// and the read, receipt, save and delete requests and receipt steps are answered (see ScriptedMail.h); with --community the
// community window's set: six friends, two blocks, and the search,
// invitation, block and unblock answers, five recommended players, the
// recruit board (by class), the recruit register, withdraw and state
// answers and the friend deletion (see ScriptedCommunity.h). Their
// lines are printed as "mail:" and "community:". With --social a social item
// in view, the local player's use of it and a megaphone in the bag come at
// the same moment, and the
// stop and megaphone requests are answered (see ScriptedSocial.h); once the
// local player left that item its own card-match table comes into view and
// the game's board, moves and stop are answered with a guest "Mio" (see
// ScriptedCardMatch.h); their lines are printed as "social:". In the sample
// maze (--answer maze-entry) it starts at the world-loaded report, lists one
// helper and answers its summon (39, 2) with the helper monster in view.
// The start also loads the sample gesture into the first gesture slot and
// answers the gesture request (35, 1); with --myroom beside it the own room,
// whose quick-slot keys are unlocked, is where the first skill key plays it.
// With --achievements the achievement window's reward requests (3, 116)
// and share-point reward requests (3, 99) are answered (see
// ScriptedAchievements.h); each step is printed as an "achieve:" line. With
// --login the play scene's second channel request also brings the
// achievement list and, 2 s later, an update completing two more.
// With --events the play scene's channel request brings the attendance
// load and reward and the battle-pass load, and the pass's reward and
// expansion requests are answered (see ScriptedAttendance.h; lines
// "event:"); it also brings the roulette, rock-scissors-paper and dice
// loads, and the event mini-game and world event windows' requests are
// answered (see ScriptedEvents.h); every request is printed as an
// "events:" line. The internet-café window's receive, mission and coupon
// requests are answered too (see ScriptedNetCafe.h; lines "event:").
// "events:" line. The first channel request brings the weekly missions'
// week, whose mission and week rewards are answered, and world-mode maze
// entries (4, 65) are printed (see ScriptedWeekly.h; "weekly:" lines); the
// second (with --login) brings the world-mode schedule of a world boss
// running now.
// With --rankings the ranking list and reward requests are answered and the
// raid ranking comes at the play scene's channel request (see
// ScriptedRankings.h); lines "ranking:".
//
// With --skills the skill window's requests are answered (see
// ScriptedSkills.h): learns (--learn-answer refused refuses them), resets,
// page openings, page selects and the page data sent on closing, the
// emoticon and voice-ring slots, the win-motion ticks and the social-slot
// expansions.
//
//   qm_loopback_server [--port N] [--keepalive SECONDS] [--seconds SECONDS] [--login [--answer NAME] [--secret FILE]]
//                      [--combat [--skill-answer accept|refuse|silence] [--player-dies] [--boss]] [--party] [--party-member] [--force [--maze-ready]] [--myroom [--myroom-order load-first]]
//                      [--cutscene] [--quests] [--progress] [--chat] [--items] [--trade] [--cashshop] [--market] [--maze [--roguelike]] [--npc] [--league] [--drops]
//                      [--skills [--learn-answer learned|refused]] [--achievements] [--events] [--rankings]
//                      [--league-answer no-league|guild-list|accept-error|guild-inventory|unknown-item|invitation]...
//                      [--character [--character-answer refuse-favorite]]
//                      [--character-info] [--mail] [--community] [--social] [--channel] [--transport]
#include <atomic>
#include <chrono>
#include <mutex>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "LoopbackServer.h"
#include "Network/Commands/CommandCatalogue.h"
#include "Network/Commands/CommandIds.h"
#include "ScriptedCards.h"
#include "ScriptedCharacter.h"
#include "ScriptedCharacterInfo.h"
#include "ScriptedChannels.h"
#include "ScriptedArena.h"
#include "ScriptedTower.h"
#include "ScriptedRoguelike.h"
#include "ScriptedTransport.h"
#include "ScriptedUpgrade.h"
#include "ScriptedLobby.h"
#include "ScriptedOptionChange.h"
#include "ScriptedProduction.h"
#include "ScriptedSockets.h"
#include "ScriptedBrooches.h"
#include "ScriptedChat.h"
#include "ScriptedCombat.h"
#include "ScriptedCommunity.h"
#include "ScriptedCardMatch.h"
#include "ScriptedSocial.h"
#include "ScriptedCrafting.h"
#include "ScriptedCutscene.h"
#include "ScriptedDrops.h"
#include "ScriptedLogin.h"
#include "ScriptedMail.h"
#include "ScriptedForce.h"
#include "ScriptedRoom.h"
#include "ScriptedRoomBoard.h"
#include "ScriptedParty.h"
#include "ScriptedMaze.h"
#include "ScriptedMazeEntrance.h"
#include "ScriptedProgress.h"
#include "ScriptedItems.h"
#include "ScriptedBank.h"
#include "ScriptedItemUse.h"
#include "ScriptedLeague.h"
#include "ScriptedNpc.h"
#include "ScriptedQuests.h"
#include "ScriptedTrade.h"
#include "ScriptedWebShop.h"
#include "ScriptedCashShop.h"
#include "ScriptedSkills.h"
#include "ScriptedAchievements.h"
#include "ScriptedAttendance.h"
#include "ScriptedEvents.h"
#include "ScriptedNetCafe.h"
#include "ScriptedMarket.h"
#include "ScriptedWeekly.h"
#include "ScriptedRankings.h"

namespace {

// The key bindings the client keeps on the server (1, 1): "keys: account N
// text ..." with the text up to its terminator.
void PrintKeyOptionUpdate(const qmloop::ReceivedFrame& frame) {
    constexpr std::size_t kAccountAt = 2, kTextAt = 6;
    if (frame.Main() != 1 || frame.Sub() != 1 || frame.body.size() < kTextAt) return;
    std::uint32_t account = 0;
    for (std::size_t i = 0; i < 4; ++i) account |= static_cast<std::uint32_t>(frame.body[kAccountAt + i]) << (8 * i);
    std::string text;
    for (std::size_t i = kTextAt; i < frame.body.size() && frame.body[i] != 0; ++i) text += static_cast<char>(frame.body[i]);
    std::printf("keys: account %u text %s\n", account, text.c_str());
}

// The operation a cinematic talk has ended (17, 98): its id.
void PrintOperationEnd(const qmloop::ReceivedFrame& frame) {
    constexpr std::size_t kOperationAt = 2;
    if (frame.Main() != 17 || frame.Sub() != 98 || frame.body.size() < kOperationAt + 4) return;
    std::uint32_t operation = 0;
    for (std::size_t i = 0; i < 4; ++i) operation |= static_cast<std::uint32_t>(frame.body[kOperationAt + i]) << (8 * i);
    std::printf("operation end: %d\n", static_cast<std::int32_t>(operation));
}

void PrintFrame(const qmloop::ReceivedFrame& frame) {
    const char* name = CommandCatalogue::GetName(frame.Main(), frame.Sub());
    std::printf("client sent (%u, %u) %s, %zu bytes\n", frame.Main(), frame.Sub(), name ? name : "?",
                frame.body.size() + XPacket::kHeaderSize);
    PrintKeyOptionUpdate(frame);
    PrintOperationEnd(frame);
    std::fflush(stdout);
}

// The crafting part of --items: sent once the other player in view is built.
void WatchItemsCrafting(qmloop::ScriptedCrafting& crafting, const qmloop::ReceivedFrame& frame) {
    if (!crafting.IsTrigger(frame)) return;
    std::printf("items: crafting sent: %s\n", crafting.Send() ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0;
    int keepAliveSeconds = 5;
    int runSeconds = 60;
    bool questTracked = false;  // --tracked: the quest road's tracked variation
    bool questFeralogueClaim = false;  // --feralogue-claim: the client claims the Feralogue entry
    int rewardAfterSeconds = -1;  // --reward-after: the box result unprompted after the world entry
    bool login = false;
    bool combat = false;
    bool partyScript = false;
    bool partyMember = false;  // --party-member: the member road (see ScriptedParty.h)
    bool forceScript = false;  // --force: a force formed and matched (see ScriptedForce.h)
    bool mazeReady = false;    // --maze-ready (with --force): the force master's maze-entry ready check
    bool roomScript = false;   // --myroom: the own room and its entry (see ScriptedRoom.h)
    bool roomLoadFirst = false;  // --myroom-order load-first
    bool cutscene = false;
    bool questRoad = false;
    bool progress = false;
    bool items = false;
    bool craftRefuse = false;  // --craft-answer refuse: the upgrade is answered with an error reply
    bool chatScene = false;
    bool tradeScene = false;
    bool cashShop = false;
    bool marketWindow = false;
    bool mazeRun = false;
    bool roguelikeRun = false;
    bool npcTalk = false;
    bool leagueScene = false;
    bool skillWindow = false;
    bool achievementWindow = false;
    bool eventWindows = false;
    bool rankingWindows = false;
    std::string learnAnswer = "learned";
    bool dropScene = false;
    std::string variation;
    std::string secretFile;  // the server's keep-alive secret (--secret FILE)
    std::string skillAnswer = "accept";
    std::vector<std::string> leagueAnswers;  // --league-answer, repeatable
    bool characterScene = false;
    std::string characterAnswer;
    bool characterInfo = false;
    bool mailBox = false;
    bool community = false;
    bool social = false;
    bool channelScene = false;
    bool transportScene = false;
    bool arenaScene = false;
    bool towerScene = false;
    bool lobbyScene = false;
    // The monster's bites bring the player to 0 HP; its revival request is
    // answered.
    bool playerDies = false;
    // The monster is the sample's boss; its drops come as a boss's.
    bool bossFight = false;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--login") {
            login = true;
        } else if (option == "--combat") {
            combat = true;
        } else if (option == "--player-dies") {
            playerDies = true;
        } else if (option == "--boss") {
            bossFight = true;
        } else if (option == "--party") {
            partyScript = true;
        } else if (option == "--force") {
            forceScript = true;
        } else if (option == "--myroom") {
            roomScript = true;
        } else if (option == "--myroom-order" && i + 1 < argc) {
            roomLoadFirst = std::string(argv[++i]) == "load-first";
        } else if (option == "--party-member") {
            partyScript = true;
            partyMember = true;
        } else if (option == "--cutscene") {
            cutscene = true;
        } else if (option == "--quests") {
            questRoad = true;
        } else if (option == "--tracked") {
            questTracked = true;
        } else if (option == "--feralogue-claim") {
            questFeralogueClaim = true;
        } else if (option == "--progress") {
            progress = true;
        } else if (option == "--items") {
            items = true;
        } else if (i + 1 < argc && option == "--craft-answer") {
            craftRefuse = std::string(argv[++i]) == "refuse";
        } else if (option == "--chat") {
            chatScene = true;
        } else if (option == "--trade") {
            tradeScene = true;
        } else if (option == "--cashshop") {
            cashShop = true;
        } else if (option == "--market") {
            marketWindow = true;
        } else if (option == "--maze") {
            mazeRun = true;
        } else if (option == "--maze-ready") {
            mazeReady = true;
        } else if (option == "--roguelike") {
            roguelikeRun = true;
        } else if (option == "--npc") {
            npcTalk = true;
        } else if (option == "--league") {
            leagueScene = true;
        } else if (option == "--skills") {
            skillWindow = true;
        } else if (option == "--achievements") {
            achievementWindow = true;
        } else if (option == "--events") {
            eventWindows = true;
        } else if (option == "--rankings") {
            rankingWindows = true;
        } else if (i + 1 < argc && option == "--learn-answer") {
            learnAnswer = argv[++i];
        } else if (i + 1 < argc && option == "--league-answer") {
            leagueAnswers.push_back(argv[++i]);
        } else if (option == "--character") {
            characterScene = true;
        } else if (option == "--character-info") {
            characterInfo = true;
        } else if (option == "--mail") {
            mailBox = true;
        } else if (option == "--community") {
            community = true;
        } else if (option == "--social") {
            social = true;
        } else if (option == "--channel") {
            channelScene = true;
        } else if (option == "--transport") {
            transportScene = true;
        } else if (option == "--arena") {
            arenaScene = true;
        } else if (option == "--tower") {
            towerScene = true;
        } else if (option == "--lobby") {
            lobbyScene = true;
        } else if (i + 1 < argc && option == "--character-answer") {
            characterAnswer = argv[++i];
        } else if (option == "--drops") {
            dropScene = true;
        } else if (i + 1 < argc && option == "--skill-answer") {
            skillAnswer = argv[++i];
        } else if (i + 1 < argc && option == "--port") {
            port = std::atoi(argv[++i]);
        } else if (i + 1 < argc && option == "--keepalive") {
            keepAliveSeconds = std::atoi(argv[++i]);
        } else if (i + 1 < argc && option == "--reward-after") {
            rewardAfterSeconds = std::atoi(argv[++i]);
        } else if (i + 1 < argc && option == "--seconds") {
            runSeconds = std::atoi(argv[++i]);
        } else if (i + 1 < argc && option == "--answer") {
            variation = argv[++i];
        } else if (i + 1 < argc && option == "--secret") {
            secretFile = argv[++i];
        } else {
            std::fprintf(stderr,
                         "usage: %s [--port N] [--keepalive SECONDS] [--seconds SECONDS] [--login [--answer NAME] [--secret FILE]]\n"
                         "          [--combat [--skill-answer accept|refuse|silence] [--player-dies] [--boss]] [--party] [--party-member]\n"
                         "          [--cutscene] [--quests [--tracked] [--feralogue-claim] [--reward-after SECONDS]]\n"
                         "          [--progress] [--chat] [--items [--craft-answer refuse]] [--trade] [--cashshop] [--market] [--maze] [--npc] [--league] [--drops]\n"
                         "          [--skills [--learn-answer learned|refused]] [--achievements] [--events] [--rankings]\n"
                         "          [--league-answer no-league|guild-list|accept-error|guild-inventory|unknown-item|invitation]...\n"
                         "          [--character [--character-answer refuse-favorite]] [--character-info] [--mail] [--community]\n"
                         "          [--social] [--channel] [--transport] [--arena] [--tower] [--lobby]\n"
                         "answers:\n",
                         argv[0]);
            for (const auto& v : qmloop::ScriptedLogin::GetVariations())
                std::fprintf(stderr, "  %-22s (%u, %u): %s\n", v.name, v.mainCmd, v.subCmd, v.what);
            return 2;
        }
    }
    const bool knownSkillAnswer = (skillAnswer == "accept" || skillAnswer == "refuse" || skillAnswer == "silence") &&
                                  (learnAnswer == "learned" || learnAnswer == "refused");
    const bool loginOnly = !variation.empty() || !secretFile.empty();
    bool knownLeagueAnswers = leagueAnswers.empty() || leagueScene;
    for (const std::string& answer : leagueAnswers)
        knownLeagueAnswers =
            knownLeagueAnswers && (answer == "no-league" || answer == "guild-list" || answer == "accept-error" ||
                                                answer == "guild-inventory" || answer == "unknown-item" ||
                                                answer == "invitation");
    if (port < 0 || port > 65535 || runSeconds <= 0 || (loginOnly && !login) || !knownSkillAnswer ||
        !knownLeagueAnswers || (dropScene && !combat) || (playerDies && !combat) || (bossFight && !combat) ||
        (!characterAnswer.empty() && (!characterScene || characterAnswer != "refuse-favorite")) ||
        (channelScene && !login)) {
        std::fprintf(stderr, "%s: bad option value\n", argv[0]);
        return 2;
    }
    qmloop::LoopbackServer server;
    std::unique_ptr<qmloop::ScriptedLogin> script;
    std::unique_ptr<qmloop::ScriptedCombat> fight;
    int channelRequests = 0;
    std::size_t fightLines = 0;
    std::function<void(const qmloop::ReceivedFrame&)> watch = PrintFrame;
    // A maze entry (--answer maze-entry) asks for no channels: the monster
    // comes a second after the client reports the maze loaded (17, 34).
    std::atomic<bool> mazeReported{false};
    bool spawned = false;
    std::chrono::steady_clock::time_point spawnAt;
    if (login) {
        qmloop::ScriptedLogin::Script loginScript;
        loginScript.keepAliveSecretFile = secretFile;
        // With the items the account has a trade password not entered yet.
        if (items) {
            loginScript.tradePasswordState = 1;
            loginScript.switchesOn = {1, 11};
        }
        if (arenaScene) qmloop::ScriptedArena::PrepareLogin(loginScript);
        // With the events the weekly missions (switch 8) are on.
        if (eventWindows) loginScript.switchesOn.push_back(8);
        // With the market its switch (11) is on.
        if (marketWindow) loginScript.switchesOn.push_back(11);
        script = std::make_unique<qmloop::ScriptedLogin>(server, loginScript);
    }
    if (combat) {
        qmloop::ScriptedCombat::Script fightScript;
        // Only the character the login hands out is answered.
        if (script) fightScript.playerId = script->GetScript().characters.front().objectId;
        fightScript.playerDies = playerDies;
        // The boss stands beside the place the maze entry puts the player,
        // so that its drops land within the player's reach.
        if (bossFight) {
            fightScript.monsterTable = qmloop::ScriptedCombat::kSampleBossTable;
            fightScript.monsterPosition[0] = 120.0f;
        }
        fight = std::make_unique<qmloop::ScriptedCombat>(server, fightScript);
        if (skillAnswer == "refuse") fight->SetAnswer(qmloop::ScriptedCombat::Answer::kRefuse);
        if (skillAnswer == "silence") fight->SetAnswer(qmloop::ScriptedCombat::Answer::kSilence);
        watch = [&](const qmloop::ReceivedFrame& frame) {
            PrintFrame(frame);
            if (fight->OnRequest(frame)) {
                const std::vector<std::string> journal = fight->GetJournal();
                for (std::size_t i = fightLines; i < journal.size(); ++i) std::printf("fight: %s\n", journal[i].c_str());
                fightLines = journal.size();
            }
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO && ++channelRequests == (login ? 2 : 1))
            {
                std::printf("monster spawned: %s\n", fight->Spawn() ? "yes" : "no");
                std::printf("skill pages sent: %s\n", fight->SendSkillPages() ? "yes" : "no");
            }
            if (frame.Main() == 17 && frame.Sub() == 34) mazeReported = true;
        };
    }
    std::unique_ptr<qmloop::ScriptedParty> party;
    std::size_t partyLines = 0;
    if (partyScript) {
        qmloop::ScriptedParty::Script partySetup;
        if (script) {
            partySetup.ownId = script->GetScript().characters.front().objectId;
            partySetup.ownLocation = static_cast<std::uint64_t>(script->GetEnterKey());
            partySetup.worldId = script->GetScript().worldId;
        } else {
            partySetup.startAtChannelRequest = 1;
        }
        partySetup.inviteAfterLead = !partyMember;
        partySetup.memberRoad = partyMember;
        partySetup.partySearch = !partyMember;
        partySetup.answerMatching = !partyMember;
        party = std::make_unique<qmloop::ScriptedParty>(server, partySetup);
        watch = [&party, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            party->OnRequest(frame);
        };
    }
    // The force (--force): Rin's invitation, then the force and its matching.
    std::unique_ptr<qmloop::ScriptedForce> force;
    if (forceScript) {
        qmloop::ScriptedForce::Script forceSetup;
        if (script) {
            forceSetup.ownId = script->GetScript().characters.front().objectId;
            forceSetup.ownLocation = static_cast<std::uint64_t>(script->GetEnterKey());
        } else {
            forceSetup.startAtChannelRequest = 1;
        }
        forceSetup.mazeReady = mazeReady;
        force = std::make_unique<qmloop::ScriptedForce>(server, forceSetup);
        watch = [&force, inner = watch, printed = std::size_t{0}](const qmloop::ReceivedFrame& frame) mutable {
            if (inner) inner(frame);
            force->OnRequest(frame);
            const std::vector<std::string> lines = force->GetJournal();
            for (; printed < lines.size(); ++printed) std::printf("force: %s\n", lines[printed].c_str());
            std::fflush(stdout);
        };
    }
    // The personal room (--myroom): the own room's index, then its entry.
    std::unique_ptr<qmloop::ScriptedRoom> room;
    std::unique_ptr<qmloop::ScriptedRoomBoard> board;
    if (roomScript) {
        qmloop::ScriptedRoom::Script roomSetup;
        if (script) {
            roomSetup.accountNumber = script->GetScript().accountNumber;
            roomSetup.serverTime = script->GetScript().serverTime;
        } else {
            roomSetup.startAtChannelRequest = 1;
        }
        roomSetup.loadFirst = roomLoadFirst;
        room = std::make_unique<qmloop::ScriptedRoom>(server, roomSetup);
        // The room board's and the flowerpots' answers (ScriptedRoomBoard.h).
        board = std::make_unique<qmloop::ScriptedRoomBoard>(
            server, qmloop::ScriptedRoomBoard::Script{roomSetup.accountNumber, roomSetup.serverTime});
        watch = [&room, &board, inner = watch, printed = std::size_t{0}, edits = std::size_t{0},
                 boardLines = std::size_t{0}](const qmloop::ReceivedFrame& frame) mutable {
            if (inner) inner(frame);
            room->OnRequest(frame);
            board->OnRequest(frame);
            const std::vector<std::string> answered = board->GetJournal();
            for (; boardLines < answered.size(); ++boardLines)
                std::printf("myroom: %s\n", answered[boardLines].c_str());
            const std::vector<std::string> lines = room->GetJournal();
            for (; printed < lines.size(); ++printed) std::printf("room: %s\n", lines[printed].c_str());
            const std::vector<std::string> edited = room->GetEditJournal();
            for (; edits < edited.size(); ++edits) std::printf("myroom: %s\n", edited[edits].c_str());
            std::fflush(stdout);
        };
    }
    // Cutscene reports and the skip's answers (--cutscene).
    std::unique_ptr<qmloop::ScriptedCutscene> cutscenes;
    if (cutscene) {
        cutscenes = std::make_unique<qmloop::ScriptedCutscene>(server);
        cutscenes->SetPrinter([](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);
        });
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            cutscenes->OnRequest(frame);
        };
    }
    std::unique_ptr<qmloop::ScriptedQuests> quests;
    int questChannelRequests = 0;
    // The unprompted box result's time (set on the world entry; read by the
    // loop below, set from the server's thread).
    std::mutex questRewardLock;
    std::chrono::steady_clock::time_point questRewardAt{};
    std::chrono::steady_clock::time_point questCountAt{};
    if (questRoad) {
        qmloop::ScriptedQuests::Script questScript;
        questScript.tracked = questTracked;
        questScript.feralogueClaim = questFeralogueClaim;
        quests = std::make_unique<qmloop::ScriptedQuests>(server, questScript);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (quests->OnRequest(frame)) std::printf("quests: %s\n", quests->GetJournal().back().c_str());
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++questChannelRequests == (login ? 2 : 1)) {
                std::printf("quests: road started: %s\n", quests->Start() ? "yes" : "no");
                if (questTracked) {
                    std::lock_guard<std::mutex> guard(questRewardLock);
                    questCountAt = std::chrono::steady_clock::now() + std::chrono::seconds(4);
                }
                if (rewardAfterSeconds >= 0) {
                    std::lock_guard<std::mutex> guard(questRewardLock);
                    questRewardAt = std::chrono::steady_clock::now() + std::chrono::seconds(rewardAfterSeconds);
                }
            }
            std::fflush(stdout);
        };
    }
    std::unique_ptr<qmloop::ScriptedProgress> progressScript;
    int progressChannelRequests = 0;
    if (progress) {
        progressScript = std::make_unique<qmloop::ScriptedProgress>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (progressScript->OnRequest(frame))
                std::printf("progress: %s\n", progressScript->GetJournal().back().c_str());
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++progressChannelRequests == (login ? 2 : 1))
                std::printf("progress: started: %s\n", progressScript->Start() ? "yes" : "no");
            std::fflush(stdout);
        };
    }
    // The maze run (--maze): once the maze is reported loaded. The
    // entrances' create request for the sample maze and the paid rewards
    // are answered too.
    std::unique_ptr<qmloop::ScriptedMaze> mazeScript;
    std::unique_ptr<qmloop::ScriptedMazeEntrance> entranceScript;
    std::size_t entranceLines = 0;
    bool mazeStarted = false;
    std::unique_ptr<qmloop::ScriptedRoguelike> roguelikeScript;
    std::size_t roguelikeLines = 0;
    if (mazeRun && roguelikeRun) roguelikeScript = std::make_unique<qmloop::ScriptedRoguelike>(server);
    if (mazeRun) {
        qmloop::ScriptedMaze::Script mazeSetup;
        if (script) mazeSetup.playerId = script->GetScript().characters.front().objectId;
        mazeSetup.resultRound = true;
        mazeScript = std::make_unique<qmloop::ScriptedMaze>(server, mazeSetup);
        entranceScript = std::make_unique<qmloop::ScriptedMazeEntrance>(server);
        std::shared_ptr<int> wardenChannelRequests = std::make_shared<int>(0);
        const std::uint16_t wardenWorld = script ? script->GetScript().worldId : 10001;
        watch = [&, inner = watch, wardenChannelRequests, wardenWorld](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            // The maze warden comes into view with the play scene's channel list.
            const bool warden = MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                                ++*wardenChannelRequests == (login ? 2 : 1) && entranceScript->BringNpc(wardenWorld);
            if (entranceScript->OnRequest(frame) || warden) {
                const std::vector<std::string> journal = entranceScript->GetJournal();
                for (std::size_t i = entranceLines; i < journal.size(); ++i)
                    std::printf("maze: %s\n", journal[i].c_str());
                entranceLines = journal.size();
            }
            if (roguelikeScript) {
                if (roguelikeScript->OnRequest(frame)) {
                    const std::vector<std::string> lines = roguelikeScript->GetJournal();
                    for (std::size_t i = roguelikeLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                    roguelikeLines = lines.size();
                }
            } else if (!mazeStarted && frame.Main() == 17 && frame.Sub() == 34) {
                mazeStarted = true;
                std::printf("maze: started: %s\n", mazeScript->Start() ? "yes" : "no");
            }
            std::fflush(stdout);
        };
    }
    // The item stores (--items): the loads, then the scripted changes.
    std::unique_ptr<qmloop::ScriptedItems> itemScript;
    int itemChannelRequests = 0;
    std::unique_ptr<qmloop::ScriptedCrafting> craftingScript;
    // The upgrade window's requests (--items): the load's sword at 2/1.
    std::unique_ptr<qmloop::ScriptedUpgrade> upgradeScript;
    std::size_t upgradeLines = 0;
    if (items) {
        upgradeScript = std::make_unique<qmloop::ScriptedUpgrade>(server);
        upgradeScript->SetRefusing(craftRefuse);
        STItemInfo sword;
        sword.itemId = qmloop::ScriptedItems::Script{}.sword;
        sword.serial = 12;
        sword.count = 1;
        sword.durability = 100;
        upgradeScript->SetItem(2, 1, sword);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (!upgradeScript->OnRequest(frame)) return;
            const std::vector<std::string> lines = upgradeScript->GetJournal();
            for (; upgradeLines < lines.size(); ++upgradeLines) std::printf("items: %s\n", lines[upgradeLines].c_str());
            std::fflush(stdout);
        };
    }
    // The inventory's own actions (--items): item use, discard, merge and
    // split, the renames, the costume extraction and the trade password.
    std::unique_ptr<qmloop::ScriptedItemUse> itemUseScript;
    if (items) {
        qmloop::ScriptedItemUse::Script useSetup;
        // With the premium shop, the boxes' uses are answered with their contents there.
        if (cashShop)
            useSetup.leftSerials = {qmloop::ScriptedItems::Script{}.packageBoxSerial,
                                    qmloop::ScriptedItems::Script{}.randomBoxSerial};
        itemUseScript = std::make_unique<qmloop::ScriptedItemUse>(server, useSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (itemUseScript->OnRequest(frame)) std::printf("items: %s\n", itemUseScript->GetJournal().back().c_str());
            std::fflush(stdout);
        };
    }
    // The bank and the single-item services (--items).
    std::unique_ptr<qmloop::ScriptedBank> bankScript;
    if (items) {
        qmloop::ScriptedBank::Script bankSetup;
        bankSetup.inventoryMoney = static_cast<std::int64_t>(qmloop::ScriptedItems::Script{}.money[2]);
        bankScript = std::make_unique<qmloop::ScriptedBank>(server, bankSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (bankScript->OnRequest(frame)) std::printf("bank: %s\n", bankScript->GetJournal().back().c_str());
            std::fflush(stdout);
        };
    }
    // The option change window's re-roll (--items): the load's sword at 2/1.
    std::unique_ptr<qmloop::ScriptedOptionChange> optionScript;
    std::size_t optionLines = 0;
    if (items) {
        optionScript = std::make_unique<qmloop::ScriptedOptionChange>(server);
        STItemInfo sword;
        sword.itemId = qmloop::ScriptedItems::Script{}.sword;
        sword.serial = 12;
        sword.count = 1;
        sword.durability = 100;
        optionScript->SetItem(2, 1, sword);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (!optionScript->OnRequest(frame)) return;
            const std::vector<std::string> lines = optionScript->GetJournal();
            for (; optionLines < lines.size(); ++optionLines) std::printf("items: %s\n", lines[optionLines].c_str());
            std::fflush(stdout);
        };
    }
    // The production window's request (--items): recipe 722501 makes item
    // 722502 (the sample's harbour tonic) for the own character.
    std::unique_ptr<qmloop::ScriptedProduction> productionScript;
    std::size_t productionLines = 0;
    if (items) {
        const std::uint32_t own = script ? script->GetScript().characters.front().objectId : 0;
        productionScript = std::make_unique<qmloop::ScriptedProduction>(server, own);
        productionScript->SetRecipe(722501, 722502);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (!productionScript->OnRequest(frame)) return;
            const std::vector<std::string> lines = productionScript->GetJournal();
            for (; productionLines < lines.size(); ++productionLines)
                std::printf("items: %s\n", lines[productionLines].c_str());
            std::fflush(stdout);
        };
    }
    // The socket window's requests (--items): the load's sword at 2/1.
    std::unique_ptr<qmloop::ScriptedSockets> socketScript;
    std::size_t socketLines = 0;
    if (items) {
        socketScript = std::make_unique<qmloop::ScriptedSockets>(server);
        STItemInfo sword;
        sword.itemId = qmloop::ScriptedItems::Script{}.sword;
        sword.serial = 12;
        sword.count = 1;
        sword.durability = 100;
        socketScript->SetItem(2, 1, sword);
        // The soul stone extraction's results: the sample's Moon Gem and Soul Ruby II.
        socketScript->SetExtractionItems({9001, 720402}, 9001);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (!socketScript->OnRequest(frame)) return;
            const std::vector<std::string> lines = socketScript->GetJournal();
            for (; socketLines < lines.size(); ++socketLines) std::printf("items: %s\n", lines[socketLines].c_str());
            std::fflush(stdout);
        };
    }
    // The brooch window's requests (--items): unlocking and placing.
    std::unique_ptr<qmloop::ScriptedBrooches> broochScript;
    std::size_t broochLines = 0;
    if (items) {
        broochScript = std::make_unique<qmloop::ScriptedBrooches>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (!broochScript->OnRequest(frame)) return;
            const std::vector<std::string> lines = broochScript->GetJournal();
            for (; broochLines < lines.size(); ++broochLines) std::printf("items: %s\n", lines[broochLines].c_str());
            std::fflush(stdout);
        };
    }
    // The card book (--items): the card list and collected groups at the
    // world entry, then the liberation and page-opening answers.
    std::unique_ptr<qmloop::ScriptedCards> cardScript;
    int cardChannelRequests = 0;
    if (items) {
        qmloop::ScriptedCards::Script cardSetup;
        if (script) cardSetup.ownId = script->GetScript().characters.front().objectId;
        cardScript = std::make_unique<qmloop::ScriptedCards>(server, cardSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (cardScript->OnRequest(frame)) std::printf("cards: %s\n", cardScript->GetJournal().back().c_str());
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++cardChannelRequests == (login ? 2 : 1))
                std::printf("cards: loads sent: %s\n", cardScript->SendLoads() ? "yes" : "no");
            std::fflush(stdout);
        };
    }
    if (items) {
        qmloop::ScriptedItems::Script itemSetup;
        itemSetup.boxItems = true;  // the capsules and boxes of the cash bag
        itemScript = std::make_unique<qmloop::ScriptedItems>(server, itemSetup);
        craftingScript = std::make_unique<qmloop::ScriptedCrafting>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (itemScript->IsEquipmentTrigger(frame))
                std::printf("items: equipment change and item uses sent: %s\n", itemScript->SendEquipmentChange() ? "yes" : "no");
            WatchItemsCrafting(*craftingScript, frame);
            if (itemScript->OnRequest(frame)) std::printf("items: %s\n", itemScript->GetJournal().back().c_str());
            if (itemScript->OnInventoryRequest(frame))
                std::printf("items: (8, %d) %s\n", frame.Sub(), itemScript->GetJournal().back().c_str());
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++itemChannelRequests == (login ? 2 : 1)) {
                const bool loaded = itemScript->SendLoads();
                std::printf("items: started: %s\n", loaded && itemScript->Start() ? "yes" : "no");
            }
            std::fflush(stdout);
        };
    }
    // The chat scene (--chat).
    std::unique_ptr<qmloop::ScriptedChat> chat;
    int chatChannelRequests = 0;
    std::size_t chatLines = 0;
    if (chatScene) {
        qmloop::ScriptedChat::Script chatSetup;
        if (script) {
            const auto& own = script->GetScript().characters.front();
            chatSetup.ownName = own.base.name;
            chatSetup.ownId = own.objectId;
            chatSetup.charClass = own.base.charClass;
            chatSetup.worldId = script->GetScript().worldId;
        }
        chat = std::make_unique<qmloop::ScriptedChat>(server, chatSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            chat->OnRequest(frame);
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++chatChannelRequests == (login ? 2 : 1))
                std::printf("chat: scene started: %s\n", chat->Start() ? "yes" : "no");
            std::fflush(stdout);
        };
    }
    // The trade, the personal shop and the NPC shop (--trade).
    std::unique_ptr<qmloop::ScriptedTrade> trade;
    int tradeChannelRequests = 0;
    std::size_t tradeLines = 1;  // the start line is printed as "started"
    if (tradeScene) {
        qmloop::ScriptedTrade::Script tradeSetup;
        if (script) {
            tradeSetup.ownId = script->GetScript().characters.front().objectId;
            tradeSetup.worldId = script->GetScript().worldId;
        }
        // The checks and the result wait for the client's own marks.
        tradeSetup.clientMarks = true;
        trade = std::make_unique<qmloop::ScriptedTrade>(server, tradeSetup);
        if (items) {
            // The load's sword at 2/1, as the client may offer it.
            STItemInfo sword;
            sword.itemId = qmloop::ScriptedItems::Script{}.sword;
            sword.serial = 12;
            sword.count = 1;
            sword.durability = 100;
            trade->SetItem(2, 1, sword);
        }
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (trade->OnRequest(frame)) {
                const std::vector<std::string> lines = trade->GetJournal();
                for (std::size_t i = tradeLines; i < lines.size(); ++i) std::printf("trade: %s\n", lines[i].c_str());
                tradeLines = lines.size();
            }
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++tradeChannelRequests == (login ? 2 : 1))
                std::printf("trade: started: %s\n", trade->Start() ? "yes" : "no");
            std::fflush(stdout);
        };
    }
    // The charge page's address for the web shop (--trade).
    std::unique_ptr<qmloop::ScriptedWebShop> webShop;
    int webShopChannelRequests = 0;
    std::size_t webShopLines = 0;
    if (tradeScene) {
        webShop = std::make_unique<qmloop::ScriptedWebShop>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++webShopChannelRequests == (login ? 2 : 1))
                (void)webShop->Start();
        };
    }
    // The premium shop (--cashshop): the catalogue when the client asks for
    // it, the sets, purchases, gifts and looks echoed (see ScriptedCashShop.h).
    std::unique_ptr<qmloop::ScriptedCashShop> shop;
    if (cashShop) {
        qmloop::ScriptedCashShop::Script shopSetup;
        if (script) shopSetup.ownId = script->GetScript().characters.front().objectId;
        shop = std::make_unique<qmloop::ScriptedCashShop>(server, shopSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            const std::size_t before = shop->GetJournal().size();
            if (shop->OnRequest(frame)) {
                const std::vector<std::string> lines = shop->GetJournal();
                for (std::size_t i = before; i < lines.size(); ++i) std::printf("cashshop: %s\n", lines[i].c_str());
            }
            std::fflush(stdout);
        };
    }
    // The market window (--market): searches, bookmarks, own listings,
    // registrations, purchases and recalls (see ScriptedMarket.h).
    std::unique_ptr<qmloop::ScriptedMarket> marketScript;
    if (marketWindow) {
        qmloop::ScriptedMarket::Script marketSetup;
        if (script) {
            marketSetup.characterId = script->GetScript().characters.front().objectId;
            marketSetup.now = script->GetScript().serverTime;
        }
        marketScript = std::make_unique<qmloop::ScriptedMarket>(server, marketSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            const std::size_t before = marketScript->GetJournal().size();
            if (marketScript->OnRequest(frame)) {
                const std::vector<std::string> lines = marketScript->GetJournal();
                for (std::size_t i = before; i < lines.size(); ++i) std::printf("market: %s\n", lines[i].c_str());
            }
            std::fflush(stdout);
        };
    }
    // The demo NPC and the quest state of its conversation (--npc).
    std::unique_ptr<qmloop::ScriptedNpc> npcScript;
    int npcChannelRequests = 0;
    std::size_t npcLines = 0;
    if (npcTalk) {
        qmloop::ScriptedNpc::Script npcSetup;
        if (script) npcSetup.worldId = script->GetScript().worldId;
        npcScript = std::make_unique<qmloop::ScriptedNpc>(server, npcSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            npcScript->OnRequest(frame);
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++npcChannelRequests == (login ? 2 : 1))
                (void)npcScript->Start();
            const std::vector<std::string> lines = npcScript->GetJournal();
            for (std::size_t i = npcLines; i < lines.size(); ++i) std::printf("npc: %s\n", lines[i].c_str());
            npcLines = lines.size();
            std::fflush(stdout);
        };
    }
    // The guild (--league): the world date and the league once the play
    // scene asks for its channels; its kick, position and attendance answers.
    std::unique_ptr<qmloop::ScriptedLeague> league;
    std::size_t leagueLines = 0;
    if (leagueScene) {
        qmloop::ScriptedLeague::Script leagueSetup;
        if (script) {
            const auto& own = script->GetScript().characters.front();
            leagueSetup.ownId = own.objectId;
            leagueSetup.ownName = own.base.name;
        } else {
            leagueSetup.startAtChannelRequest = 1;
        }
        for (const std::string& answer : leagueAnswers) {
            if (answer == "no-league") leagueSetup.startInLeague = false;
            if (answer == "guild-list") leagueSetup.pushListAtStart = true;
            if (answer == "accept-error") leagueSetup.acceptError = true;
            if (answer == "guild-inventory") leagueSetup.pushInventoryAtStart = true;
            if (answer == "unknown-item") leagueSetup.unknownItems = true;
            if (answer == "invitation") {
                leagueSetup.startInLeague = false;
                leagueSetup.inviteAtStart = true;
            }
        }
        league = std::make_unique<qmloop::ScriptedLeague>(server, leagueSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (league->OnRequest(frame)) {
                const std::vector<std::string> lines = league->GetJournal();
                for (std::size_t i = leagueLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                leagueLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // Another character's information (--character-info).
    std::unique_ptr<qmloop::ScriptedCharacterInfo> characterInfoScript;
    std::size_t characterInfoLines = 0;
    if (characterInfo) {
        qmloop::ScriptedCharacterInfo::Script infoSetup;
        infoSetup.equipmentItem = 30001;
        infoSetup.costumeItem = 30008;
        infoSetup.appearanceItem = 30003;
        characterInfoScript = std::make_unique<qmloop::ScriptedCharacterInfo>(server, infoSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (characterInfoScript->OnRequest(frame)) {
                const std::vector<std::string> lines = characterInfoScript->GetJournal();
                for (std::size_t i = characterInfoLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                characterInfoLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The mail box (--mail) and the friend list (--community).
    std::unique_ptr<qmloop::ScriptedMail> mailScript;
    std::size_t mailLines = 0;
    if (mailBox) {
        qmloop::ScriptedMail::Script mailSetup;
        mailSetup.startAtChannelRequest = login ? 2 : 1;
        mailScript = std::make_unique<qmloop::ScriptedMail>(server, mailSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (mailScript->OnRequest(frame)) {
                const std::vector<std::string> lines = mailScript->GetJournal();
                for (std::size_t i = mailLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                mailLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    std::unique_ptr<qmloop::ScriptedCommunity> communityScript;
    std::size_t communityLines = 0;
    if (community) {
        qmloop::ScriptedCommunity::Script communitySetup;
        communitySetup.startAtChannelRequest = login ? 2 : 1;
        communitySetup.windowSet = true;
        if (script) communitySetup.ownId = script->GetScript().characters.front().objectId;
        communityScript = std::make_unique<qmloop::ScriptedCommunity>(server, communitySetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (communityScript->OnRequest(frame)) {
                const std::vector<std::string> lines = communityScript->GetJournal();
                for (std::size_t i = communityLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                communityLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The social item in use and the megaphone (--social).
    std::unique_ptr<qmloop::ScriptedSocial> socialScript;
    std::size_t socialLines = 0;
    // After the stop of that item, the own card-match table (--social).
    std::unique_ptr<qmloop::ScriptedCardMatch> matchScript;
    std::size_t cardMatchLines = 0;
    if (social) {
        qmloop::ScriptedSocial::Script socialSetup;
        socialSetup.startAtChannelRequest = login ? 2 : 1;
        // A maze entry asks for no channels: the start comes at its
        // world-loaded report, with the helper list.
        socialSetup.startAtMazeLoaded = login && variation == "maze-entry";
        if (script) socialSetup.ownId = script->GetScript().characters.front().objectId;
        socialScript = std::make_unique<qmloop::ScriptedSocial>(server, socialSetup);
        qmloop::ScriptedCardMatch::Script matchSetup;
        matchSetup.ownId = socialSetup.ownId;
        matchScript = std::make_unique<qmloop::ScriptedCardMatch>(server, matchSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (socialScript->OnRequest(frame)) {
                const std::vector<std::string> lines = socialScript->GetJournal();
                for (std::size_t i = socialLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                socialLines = lines.size();
            }
            (void)matchScript->OnRequest(frame);
            const std::vector<std::string> matchLines = matchScript->GetJournal();
            for (std::size_t i = cardMatchLines; i < matchLines.size(); ++i) std::printf("%s\n", matchLines[i].c_str());
            cardMatchLines = matchLines.size();
            std::fflush(stdout);
        };
    }
    // The channel list and channel changes (--channel, with --login).
    std::unique_ptr<qmloop::ScriptedChannels> channelScript;
    std::size_t channelLines = 0;
    if (channelScene && script) {
        qmloop::ScriptedChannels::Script channelSetup;
        channelSetup.worldId = script->GetScript().worldId;
        channelSetup.enterKey = script->GetEnterKey();
        channelSetup.address = script->GetScript().address;
        channelScript = std::make_unique<qmloop::ScriptedChannels>(server, channelSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (channelScript->OnRequest(frame)) {
                const std::vector<std::string> lines = channelScript->GetJournal();
                for (std::size_t i = channelLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                channelLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The regional map's transport requests (--transport, with --login).
    std::unique_ptr<qmloop::ScriptedTransport> transportScript;
    std::size_t transportLines = 0;
    if (transportScene && script) {
        transportScript = std::make_unique<qmloop::ScriptedTransport>(server, script->GetScript().worldId);
        std::shared_ptr<int> transportChannelRequests = std::make_shared<int>(0);
        watch = [&, inner = watch, transportChannelRequests](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            // The carrier comes into view with the play scene's channel list.
            const bool carrier = MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                                 ++*transportChannelRequests == 2 && transportScript->BringCarrier();
            if (transportScript->OnRequest(frame) || carrier) {
                const std::vector<std::string> lines = transportScript->GetJournal();
                for (std::size_t i = transportLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                transportLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The battle arena's requests (--arena, with --login).
    std::unique_ptr<qmloop::ScriptedArena> arenaScript;
    std::size_t arenaLines = 0;
    if (arenaScene && script) {
        const STCharInfo& own = script->GetScript().characters.front();
        arenaScript = std::make_unique<qmloop::ScriptedArena>(server, own.objectId, own.base.name,
                                                              static_cast<std::int64_t>(script->GetScript().serverTime));
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (arenaScript->OnRequest(frame)) {
                const std::vector<std::string> lines = arenaScript->GetJournal();
                for (std::size_t i = arenaLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                arenaLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The infinite tower's requests (--tower, with --login).
    std::unique_ptr<qmloop::ScriptedTower> towerScript;
    std::size_t towerLines = 0;
    if (towerScene && script) {
        towerScript = std::make_unique<qmloop::ScriptedTower>(server);
        std::shared_ptr<int> towerChannelRequests = std::make_shared<int>(0);
        watch = [&, inner = watch, towerChannelRequests](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            // The tower state comes with the play scene's channel list.
            const bool state = MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                               ++*towerChannelRequests == 2 && towerScript->SendTowerState();
            if (towerScript->OnRequest(frame) || state) {
                const std::vector<std::string> lines = towerScript->GetJournal();
                for (std::size_t i = towerLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                towerLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The return to the lobby (--lobby, with --login).
    std::unique_ptr<qmloop::ScriptedLobby> lobbyScript;
    std::size_t lobbyLines = 0;
    if (lobbyScene && script) {
        lobbyScript = std::make_unique<qmloop::ScriptedLobby>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (lobbyScript->OnRequest(frame)) {
                const std::vector<std::string> lines = lobbyScript->GetJournal();
                for (std::size_t i = lobbyLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
                lobbyLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The skill window's requests (--skills).
    std::unique_ptr<qmloop::ScriptedSkills> skillScript;
    std::size_t skillLines = 0;
    if (skillWindow) {
        skillScript = std::make_unique<qmloop::ScriptedSkills>(server);
        if (learnAnswer == "refused") skillScript->SetLearnAnswer(qmloop::ScriptedSkills::LearnAnswer::kRefused);
        std::shared_ptr<int> skillChannelRequests = std::make_shared<int>(0);
        watch = [&, inner = watch, skillChannelRequests](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            // The log-in's skill pages, unless the fight sends its own.
            if (!fight && MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++*skillChannelRequests == (login ? 2 : 1))
                skillScript->SendSkillPages();
            if (skillScript->OnRequest(frame)) {
                const std::vector<std::string> lines = skillScript->GetJournal();
                for (std::size_t i = skillLines; i < lines.size(); ++i) std::printf("skills: %s\n", lines[i].c_str());
                skillLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The achievement window's reward buttons (--achievements).
    std::unique_ptr<qmloop::ScriptedAchievements> achievementScript;
    std::size_t achievementLines = 0;
    std::mutex achievementPrint;  // the server thread and the timed update print
    if (achievementWindow) {
        achievementScript = std::make_unique<qmloop::ScriptedAchievements>(server);
        achievementScript->EnableLists(login ? 2 : 1);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (achievementScript->OnRequest(frame)) {
                std::lock_guard<std::mutex> printing(achievementPrint);
                const std::vector<std::string> lines = achievementScript->GetJournal();
                for (std::size_t i = achievementLines; i < lines.size(); ++i)
                    std::printf("achieve: %s\n", lines[i].c_str());
                achievementLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The attendance and battle-pass answers (--events).
    std::unique_ptr<qmloop::ScriptedAttendance> attendanceScript;
    std::size_t attendanceLines = 0;
    if (eventWindows) {
        qmloop::ScriptedAttendance::Script attendanceSetup;
        attendanceSetup.startAtChannelRequest = login ? 2 : 1;
        attendanceScript = std::make_unique<qmloop::ScriptedAttendance>(server, attendanceSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (attendanceScript->OnRequest(frame)) {
                const std::vector<std::string> lines = attendanceScript->GetJournal();
                for (std::size_t i = attendanceLines; i < lines.size(); ++i)
                    std::printf("event: %s\n", lines[i].c_str());
                attendanceLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The ranking answers and the raid ranking (--rankings).
    std::unique_ptr<qmloop::ScriptedRankings> rankingScript;
    std::size_t rankingLines = 0;
    if (rankingWindows) {
        qmloop::ScriptedRankings::Script rankingSetup;
        rankingSetup.startAtChannelRequest = login ? 2 : 1;
        rankingScript = std::make_unique<qmloop::ScriptedRankings>(server, rankingSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (rankingScript->OnRequest(frame)) {
                const std::vector<std::string> lines = rankingScript->GetJournal();
                for (std::size_t i = rankingLines; i < lines.size(); ++i) std::printf("ranking: %s\n", lines[i].c_str());
                rankingLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The event mini-game and world event windows (--events): the loads at
    // the play scene's channel request, then the windows' answers.
    std::unique_ptr<qmloop::ScriptedEvents> eventScript;
    std::size_t eventLines = 0;
    int eventChannelRequests = 0;
    if (eventWindows) {
        eventScript = std::make_unique<qmloop::ScriptedEvents>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO &&
                ++eventChannelRequests == (login ? 2 : 1))
                eventScript->SendLoads();
            eventScript->OnRequest(frame);
            const std::vector<std::string> lines = eventScript->GetJournal();
            for (std::size_t i = eventLines; i < lines.size(); ++i) std::printf("events: %s\n", lines[i].c_str());
            eventLines = lines.size();
            std::fflush(stdout);
        };
    }
    // The internet-café benefit and coupon windows' answers (--events).
    std::unique_ptr<qmloop::ScriptedNetCafe> netCafeScript;
    std::size_t netCafeLines = 0;
    if (eventWindows) {
        netCafeScript = std::make_unique<qmloop::ScriptedNetCafe>(server);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (netCafeScript->OnRequest(frame)) {
                const std::vector<std::string> lines = netCafeScript->GetJournal();
                for (std::size_t i = netCafeLines; i < lines.size(); ++i) std::printf("event: %s\n", lines[i].c_str());
                netCafeLines = lines.size();
            }
            std::fflush(stdout);
        };
    }
    // The weekly missions and world-mode entries (--events).
    std::unique_ptr<qmloop::ScriptedWeekly> weekly;
    std::size_t weeklyLines = 0;
    int weeklyChannelRequests = 0;
    if (eventWindows) {
        qmloop::ScriptedWeekly::Script weeklySetup;
        if (script) weeklySetup.serverTime = script->GetScript().serverTime;
        weekly = std::make_unique<qmloop::ScriptedWeekly>(server, weeklySetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (MakeCommand(frame.Main(), frame.Sub()) == eSUB_CMD_CHANNEL_INFO) {
                ++weeklyChannelRequests;
                if (weeklyChannelRequests == 1) weekly->SendWeek();
                // The world boss schedule once the district is entered for good.
                if (weeklyChannelRequests == (script ? 2 : 1)) weekly->SendSchedule();
            }
            weekly->OnRequest(frame);
            const std::vector<std::string> lines = weekly->GetJournal();
            for (std::size_t i = weeklyLines; i < lines.size(); ++i) std::printf("weekly: %s\n", lines[i].c_str());
            weeklyLines = lines.size();
            std::fflush(stdout);
        };
    }
    // The fight's drops (--drops): the list once the monster has died, the
    // pick-up answers.
    std::unique_ptr<qmloop::ScriptedDrops> drops;
    std::size_t dropLines = 0;
    if (dropScene) {
        qmloop::ScriptedDrops::Script dropSetup;
        dropSetup.sourceId = fight->GetScript().monsterId;
        for (int k = 0; k < 3; ++k) dropSetup.position[k] = fight->GetScript().monsterPosition[k];
        if (bossFight) {
            dropSetup.bossDrop = true;
            dropSetup.jackpotItem = 800000001u;  // gold
            dropSetup.jackpotValue = 3;
        }
        drops = std::make_unique<qmloop::ScriptedDrops>(server, dropSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            if (fight->IsMonsterGone()) (void)drops->SendDrops();
            (void)drops->OnRequest(frame);
            const std::vector<std::string> lines = drops->GetJournal();
            for (std::size_t i = dropLines; i < lines.size(); ++i) std::printf("drop: %s\n", lines[i].c_str());
            dropLines = lines.size();
            std::fflush(stdout);
        };
    }
    // The character's lists and answers (--character).
    std::unique_ptr<qmloop::ScriptedCharacter> character;
    std::size_t characterLines = 0;
    if (characterScene) {
        qmloop::ScriptedCharacter::Script characterSetup;
        if (script) characterSetup.ownId = script->GetScript().characters.front().objectId;
        else characterSetup.startAtChannelRequest = 1;
        characterSetup.refuseFavorite = characterAnswer == "refuse-favorite";
        character = std::make_unique<qmloop::ScriptedCharacter>(server, characterSetup);
        watch = [&, inner = watch](const qmloop::ReceivedFrame& frame) {
            if (inner) inner(frame);
            (void)character->OnRequest(frame);
        };
    }
    auto burstAt = std::chrono::steady_clock::time_point{};
    bool burstSent = false;
    if (login) {
        script->SetWatcher(watch);
        if (!variation.empty() && !script->UseVariation(variation)) {
            std::fprintf(stderr, "%s: no answer named %s\n", argv[0], variation.c_str());
            return 2;
        }
    } else {
        server.SetOnFrame(watch);
    }
    if (!server.Start(static_cast<std::uint16_t>(port))) {
        std::fprintf(stderr, "%s: cannot listen on 127.0.0.1:%d\n", argv[0], port);
        return 1;
    }
    std::printf("listening on 127.0.0.1:%u for %d seconds%s\n", server.GetPort(), runSeconds,
                login ? ", answering the login" : "");
    std::fflush(stdout);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(runSeconds);
    auto nextKeepAlive = std::chrono::steady_clock::now() + std::chrono::seconds(keepAliveSeconds);
    std::int32_t number = 1000;
    bool questRewardSent = false;
    bool questCountSent = false;
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (achievementScript) {
            achievementScript->Poll();
            std::lock_guard<std::mutex> printing(achievementPrint);
            const std::vector<std::string> lines = achievementScript->GetJournal();
            for (std::size_t i = achievementLines; i < lines.size(); ++i) std::printf("achieve: %s\n", lines[i].c_str());
            achievementLines = lines.size();
            std::fflush(stdout);
        }
        if (quests && !questCountSent) {
            std::unique_lock<std::mutex> guard(questRewardLock);
            const auto at = questCountAt;
            guard.unlock();
            if (at != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= at) {
                questCountSent = true;
                std::printf("quests: count update sent: %s\n", server.Send(quests->CountUpdateFrame()) ? "yes" : "no");
                std::fflush(stdout);
            }
        }
        if (quests && !questRewardSent) {
            std::unique_lock<std::mutex> guard(questRewardLock);
            const auto at = questRewardAt;
            guard.unlock();
            if (at != std::chrono::steady_clock::time_point{} && std::chrono::steady_clock::now() >= at) {
                questRewardSent = true;
                std::printf("quests: box result sent: %s\n", server.Send(quests->BoxResultFrame()) ? "yes" : "no");
                std::fflush(stdout);
            }
        }
        if (fight && !spawned && mazeReported) {
            if (spawnAt == std::chrono::steady_clock::time_point{}) {
                spawnAt = std::chrono::steady_clock::now() + std::chrono::seconds(1);
            } else if (std::chrono::steady_clock::now() >= spawnAt) {
                spawned = true;
                std::printf("monster spawned in the maze: %s\n", fight->Spawn() ? "yes" : "no");
                std::fflush(stdout);
            }
        }
        if (party) {
            party->Tick();
            const std::vector<std::string> lines = party->GetJournal();
            for (std::size_t i = partyLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
            partyLines = lines.size();
            std::fflush(stdout);
        }
        if (character) {
            if (!burstSent && character->IsStarted()) {
                if (burstAt == std::chrono::steady_clock::time_point{}) {
                    burstAt = std::chrono::steady_clock::now() + std::chrono::seconds(2);
                } else if (std::chrono::steady_clock::now() >= burstAt) {
                    burstSent = true;
                    (void)character->SendStatBurst();
                }
            }
            const std::vector<std::string> lines = character->GetJournal();
            for (std::size_t i = characterLines; i < lines.size(); ++i) std::printf("%s\n", lines[i].c_str());
            characterLines = lines.size();
            std::fflush(stdout);
        }
        if (cutscenes) (void)cutscenes->Tick();
        if (mazeScript && mazeScript->Tick()) {
            std::printf("maze: directing %d\n", mazeScript->GetDirectingSent());
            std::fflush(stdout);
        }
        if (trade) {
            (void)trade->Tick();
            const std::vector<std::string> lines = trade->GetJournal();
            for (std::size_t i = tradeLines; i < lines.size(); ++i) std::printf("trade: %s\n", lines[i].c_str());
            tradeLines = lines.size();
            std::fflush(stdout);
        }
        if (webShop) {
            (void)webShop->Tick();
            const std::vector<std::string> lines = webShop->GetJournal();
            for (std::size_t i = webShopLines; i < lines.size(); ++i) std::printf("webshop: %s\n", lines[i].c_str());
            webShopLines = lines.size();
            std::fflush(stdout);
        }
        if (chat) {
            const std::vector<std::string> lines = chat->GetJournal();
            for (std::size_t i = chatLines; i < lines.size(); ++i) std::printf("chat: %s\n", lines[i].c_str());
            chatLines = lines.size();
            std::fflush(stdout);
        }
        if (keepAliveSeconds > 0 && std::chrono::steady_clock::now() >= nextKeepAlive) {
            nextKeepAlive += std::chrono::seconds(keepAliveSeconds);
            qmloop::Bytes fields;
            qmloop::Put<std::int32_t>(fields, ++number);
            if (server.Send(qmloop::MakeFrame(1, 5, fields))) std::printf("sent keep-alive %d\n", number);
        }
    }
    server.Stop();
    return 0;
}
