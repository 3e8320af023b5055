// The windows' options: skills, achievements, the event windows, rankings
// and the own character's lists.
#include <chrono>
#include <memory>
#include <mutex>

#include "OptionFamilies.h"
#include "ScriptedAchievements.h"
#include "ScriptedAttendance.h"
#include "ScriptedCharacter.h"
#include "ScriptedEvents.h"
#include "ScriptedLogin.h"
#include "ScriptedNetCafe.h"
#include "ScriptedRankings.h"
#include "ScriptedSkills.h"
#include "ScriptedWeekly.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// With --skills the skill window's requests are answered (see
// ScriptedSkills.h): learns (--learn-answer refused refuses them; learned-reset follows the
// learn with a reset of the form and new points), resets,
// page openings, page selects and the page data sent on closing, the
// emoticon and voice-ring slots, the win-motion ticks and the social-slot
// expansions. Without --combat the play scene's channels request brings the
// skill pages (the fight sends its own).
void InstallSkills(ServerSetup& setup) {
    auto skills = std::make_shared<ScriptedSkills>(setup.Server());
    if (setup.Options().Value("--learn-answer") == "refused")
        skills->SetLearnAnswer(ScriptedSkills::LearnAnswer::kRefused);
    else if (setup.Options().Value("--learn-answer") == "learned-reset")
        skills->SetLearnAnswer(ScriptedSkills::LearnAnswer::kLearnedThenReset);
    setup.Watch([&setup, skills, channelRequests = 0, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        if (!setup.Fight() && ServerSetup::IsChannelRequest(frame) &&
            ++channelRequests == setup.PlaySceneChannelRequest())
            skills->SendSkillPages();
        if (skills->OnRequest(frame)) setup.PrintNew(skills->GetJournal(), printed, "skills: ");
    });
}

// The achievement journal's lines, printed from the server's thread
// (answers) and from the ticks (the timed update).
struct AchievementLines {
    std::mutex lock;
    std::size_t printed = 0;
};

// With --achievements the achievement window's reward requests (3, 116) and
// share-point reward requests (3, 99) are answered (see
// ScriptedAchievements.h); each step is printed as an "achieve:" line. With
// --login the play scene's second channel request also brings the
// achievement list and, 2 s later, an update completing two more.
void InstallAchievements(ServerSetup& setup) {
    auto achievements = std::make_shared<ScriptedAchievements>(setup.Server());
    achievements->EnableLists(setup.PlaySceneChannelRequest());
    auto lines = std::make_shared<AchievementLines>();
    setup.Watch([&setup, achievements, lines](const ReceivedFrame& frame) {
        if (!achievements->OnRequest(frame)) return;
        std::lock_guard<std::mutex> guard(lines->lock);
        setup.PrintNew(achievements->GetJournal(), lines->printed, "achieve: ");
    });
    setup.OnTick([&setup, achievements, lines] {
        achievements->Poll();
        std::lock_guard<std::mutex> guard(lines->lock);
        setup.PrintNew(achievements->GetJournal(), lines->printed, "achieve: ");
    });
}

// With --events the play scene's channel request brings the attendance load
// and reward and the battle-pass load, and the pass's reward and expansion
// requests are answered (see ScriptedAttendance.h; lines "event:"); it also
// brings the roulette, rock-scissors-paper and dice loads, and the event
// mini-game and world event windows' requests are answered (see
// ScriptedEvents.h); every request is printed as an "events:" line. The
// internet-café window's receive, mission and coupon requests are answered
// too (see ScriptedNetCafe.h; lines "event:"). The first channel request
// brings the weekly missions' week, whose mission and week rewards are
// answered, and world-mode maze entries (4, 65) are printed (see
// ScriptedWeekly.h; "weekly:" lines); the second (with --login) brings the
// world-mode schedule of a world boss running now. The login then has the
// weekly missions' switch (8) on.
void InstallAttendance(ServerSetup& setup) {
    ScriptedAttendance::Script attendanceSetup;
    attendanceSetup.startAtChannelRequest = setup.PlaySceneChannelRequest();
    setup.WatchAnswers(std::make_shared<ScriptedAttendance>(setup.Server(), attendanceSetup), "event: ");
}

// The event mini-games, the internet café and the weekly missions (the
// later part of --events, after the rankings).
void InstallEventWindows(ServerSetup& setup) {
    auto events = std::make_shared<ScriptedEvents>(setup.Server());
    setup.Watch([&setup, events, channelRequests = 0, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        if (ServerSetup::IsChannelRequest(frame) && ++channelRequests == setup.PlaySceneChannelRequest())
            events->SendLoads();
        events->OnRequest(frame);
        setup.PrintNew(events->GetJournal(), printed, "events: ");
    });
    ScriptedNetCafe::Script netCafeSetup;
    if (setup.Login()) netCafeSetup.accountNumber = setup.Login()->GetScript().accountNumber;
    setup.WatchAnswers(std::make_shared<ScriptedNetCafe>(setup.Server(), netCafeSetup), "event: ");
    ScriptedWeekly::Script weeklySetup;
    if (setup.Login()) weeklySetup.serverTime = setup.Login()->GetScript().serverTime;
    auto weekly = std::make_shared<ScriptedWeekly>(setup.Server(), weeklySetup);
    setup.Watch([&setup, weekly, channelRequests = 0, printed = std::size_t{0}](const ReceivedFrame& frame) mutable {
        if (ServerSetup::IsChannelRequest(frame)) {
            ++channelRequests;
            if (channelRequests == 1) weekly->SendWeek();
            // The world boss schedule once the district is entered for good.
            if (channelRequests == setup.PlaySceneChannelRequest()) weekly->SendSchedule();
        }
        weekly->OnRequest(frame);
        setup.PrintNew(weekly->GetJournal(), printed, "weekly: ");
    });
}

// With --rankings the ranking list and reward requests are answered and the
// raid ranking comes at the play scene's channel request (see
// ScriptedRankings.h); lines "ranking:".
void InstallRankings(ServerSetup& setup) {
    ScriptedRankings::Script rankingSetup;
    rankingSetup.startAtChannelRequest = setup.PlaySceneChannelRequest();
    if (setup.Login()) rankingSetup.ownId = setup.Login()->GetScript().characters.front().objectId;
    setup.WatchAnswers(std::make_shared<ScriptedRankings>(setup.Server(), rankingSetup), "ranking: ");
}

// With --character the title and photo lists come once the play scene asks
// for its channels, three stat lists follow 50 ms apart two seconds later,
// and the profile, worn-title and favourite requests are answered (see
// ScriptedCharacter.h); --character-answer refuse-favorite refuses the
// favourites with an error reply. Each line is printed as "character:".
void InstallCharacter(ServerSetup& setup) {
    ScriptedCharacter::Script characterSetup;
    if (setup.Login())
        characterSetup.ownId = setup.Login()->GetScript().characters.front().objectId;
    else
        characterSetup.startAtChannelRequest = 1;
    characterSetup.refuseFavorite = setup.Options().Value("--character-answer") == "refuse-favorite";
    auto character = std::make_shared<ScriptedCharacter>(setup.Server(), characterSetup);
    setup.Watch([character](const ReceivedFrame& frame) { (void)character->OnRequest(frame); });
    setup.OnTick([&setup, character, burstSent = false, burstAt = std::chrono::steady_clock::time_point{},
                  printed = std::size_t{0}]() mutable {
        if (!burstSent && character->IsStarted()) {
            if (burstAt == std::chrono::steady_clock::time_point{}) {
                burstAt = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            } else if (std::chrono::steady_clock::now() >= burstAt) {
                burstSent = true;
                (void)character->SendStatBurst();
            }
        }
        setup.PrintNew(character->GetJournal(), printed);
    });
}

const OptionRow kWindowRows[] = {
    {.name = "--skills",
     .help = "the skill window's learns, resets, pages and slots are answered (see ScriptedSkills.h)",
     .install = InstallSkills},
    {.name = "--learn-answer",
     .argument = "learned|refused|learned-reset",
     .help = "how the skill learns are answered (default learned; learned-reset: then a reset and new points)",
     .choice = true},
    {.name = "--achievements",
     .help = "the achievement window's rewards; with --login the list and an update (see ScriptedAchievements.h)",
     .install = InstallAchievements},
    {.name = "--events",
     .help = "attendance, battle pass, event mini-games, internet café, weekly missions (see ScriptedAttendance.h)",
     .install = InstallAttendance},
    {.name = "--rankings",
     .help = "the ranking lists and rewards, and the raid ranking (see ScriptedRankings.h)",
     .install = InstallRankings},
    {.name = "--events", .install = InstallEventWindows},
    {.name = "--character",
     .help = "the own character's titles, photos, stat lists and profile answers (see ScriptedCharacter.h)",
     .install = InstallCharacter},
    {.name = "--character-answer",
     .argument = "refuse-favorite",
     .help = "the favourites are refused with an error reply",
     .needs = "--character",
     .choice = true},
};

}  // namespace

namespace options {
std::span<const OptionRow> WindowRows() { return kWindowRows; }
}  // namespace options

}  // namespace qmloop
