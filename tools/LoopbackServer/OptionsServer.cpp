// The server's own options and the login's: where it listens, how long it
// runs, the keep-alive, and the login conversation with its variations.
#include <charconv>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "OptionFamilies.h"
#include "ScriptedArena.h"
#include "ScriptedLogin.h"
#include "ScriptedTower.h"
#include "ServerSetup.h"

namespace qmloop {

namespace {

// Reads "money=N,soul-points=N" (either or both, in any order, each once)
// into the record; false, and the record untouched, on anything else.
bool ReadLoginRecord(std::string_view text, ScriptedLogin::Script& record) {
    std::uint64_t money = record.money, soulPoints = record.soulPoints;
    bool moneyGiven = false, soulPointsGiven = false;
    while (true) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t eq = item.find('=');
        if (eq == std::string_view::npos) return false;
        const std::string_view key = item.substr(0, eq), number = item.substr(eq + 1);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        if (number.empty() || error != std::errc{} || end != number.data() + number.size()) return false;
        if (key == "money" && !moneyGiven) {
            money = value;
            moneyGiven = true;
        } else if (key == "soul-points" && !soulPointsGiven) {
            soulPoints = value;
            soulPointsGiven = true;
        } else {
            return false;
        }
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    record.money = money;
    record.soulPoints = soulPoints;
    return true;
}

bool IsLoginRecord(std::string_view text) {
    ScriptedLogin::Script record;
    return ReadLoginRecord(text, record);
}

// With --login the server answers the login conversation up to the world
// entry. The first channels answer also carries the world date (4, 3),
// which sets the client's server clock. The log-in answer is followed by
// the option answer (2, 49): the client's default options and key string
// (MazeRetry on F, the screenshot on Print Screen); --answer no-key-string
// leaves the key string empty, and the client's key update (1, 1) is
// printed as a "keys:" line. The other families change the login a little:
// with --items the account has a trade password not entered yet (switches 1
// and 11 on), --arena puts the character at level 55 with both arena tabs
// on, --tower puts it in the district's tower portal, --cutscene puts a
// maze entry at the sample maze's start, --events turns the weekly missions (switch 8) on and --market the
// market's switch (11) and --cashshop the premium shop's (4). The record
// values --login takes (money=N,soul-points=N) replace the selected
// character's money and soul points; the item balances count from them.
// --login gives --lobby: the system menu's return to the character list is
// answered too. --league-answer founding gives the character the founding
// money with the demo NPC beside it, and the NPC stays for the run (the
// founding window works at it).
void InstallLogin(ServerSetup& setup) {
    const ServerOptions& options = setup.Options();
    ScriptedLogin::Script loginScript;
    if (const std::string record = options.Value("--login"); !record.empty())
        (void)ReadLoginRecord(record, loginScript);
    loginScript.keepAliveSecretFile = options.Value("--secret");
    if (options.Has("--items")) {
        loginScript.tradePasswordState = 1;
        loginScript.switchesOn = {1, 11};
    }
    if (options.Has("--arena")) ScriptedArena::PrepareLogin(loginScript);
    if (options.Has("--tower")) ScriptedTower::PrepareLogin(loginScript);
    if (options.Has("--events")) loginScript.switchesOn.push_back(8);
    if (options.Has("--market")) loginScript.switchesOn.push_back(11);
    if (options.Has("--cashshop")) loginScript.switchesOn.push_back(4);
    bool founding = false;
    for (const std::string& answer : options.Values("--league-answer")) {
        if (answer != "founding") continue;
        founding = true;
        // Founding asks for 100,000 money, and a window opened with an NPC
        // closes once the player is away from it: the demo NPC stands where
        // the player is moved to.
        loginScript.money = 250000;
        loginScript.npcPosition[0] = loginScript.parkedTarget[0];
        loginScript.npcPosition[1] = loginScript.parkedTarget[1];
    }
    auto login = std::make_unique<ScriptedLogin>(setup.Server(), loginScript);
    if (options.Has("--answer")) (void)login->UseVariation(options.Value("--answer"));
    if (founding) login->KeepNpc();
    setup.SetLogin(std::move(login));
}

bool IsLoginVariation(std::string_view name) {
    for (const auto& v : ScriptedLogin::GetVariations())
        if (name == v.name) return true;
    return false;
}

// The --answer variations, after the table.
std::string LoginVariationHelp() {
    std::string text = "answers of --answer NAME:\n";
    for (const auto& v : ScriptedLogin::GetVariations()) {
        char line[256];
        std::snprintf(line, sizeof(line), "  %-22s (%u, %u): %s\n", v.name, v.mainCmd, v.subCmd, v.what);
        text += line;
    }
    return text;
}

const OptionRow kServerRows[] = {
    {.name = "--help", .help = "prints this table and exits"},
    // The server accepts one client at a time on 127.0.0.1 and prints every
    // frame the client sends.
    {.name = "--port",
     .argument = "N",
     .help = "listens on 127.0.0.1:N (0, the default: a free port)",
     .number = true,
     .low = 0,
     .high = 65535},
    // It sends the client a keep-alive (1, 5) every few seconds.
    {.name = "--keepalive",
     .argument = "SECONDS",
     .help = "sends a keep-alive every SECONDS (default 5; 0: none)",
     .number = true,
     .low = INT_MIN,
     .high = INT_MAX},
    // It stops by itself.
    {.name = "--seconds",
     .argument = "SECONDS",
     .help = "stops after SECONDS (default 60)",
     .number = true,
     .low = 1,
     .high = INT_MAX},
    // --login RECORD sets the selected character's record values the
    // character information carries: money=N and soul-points=N, joined by
    // commas (without it: the record's own 5000 and 300).
    {.name = "--login",
     .argument = "[money=N,soul-points=N]",
     .help = "answers the login conversation up to the world entry; the character's money and soul points as "
             "given (default 5000 and 300; see ScriptedLogin.h)",
     .implies = "--lobby",
     .optional = true,
     .accepts = IsLoginRecord,
     .refusal = "no record values",
     .install = InstallLogin},
    // --answer NAME changes one answer of the login (a refusal, an error,
    // silence); the names are printed below the table.
    {.name = "--answer",
     .argument = "NAME",
     .help = "changes one answer of the login (the answers below)",
     .needs = "--login",
     .accepts = IsLoginVariation,
     .refusal = "no answer named",
     .moreHelp = LoginVariationHelp},
    // --secret FILE names the server's keep-alive secret file: the login's
    // keep-alive answer goes on only when its proof matches.
    {.name = "--secret",
     .argument = "FILE",
     .help = "answers the login's keep-alive only when its proof matches the secret in FILE",
     .needs = "--login"},
};

}  // namespace

namespace options {
std::span<const OptionRow> ServerRows() { return kServerRows; }
}  // namespace options

}  // namespace qmloop
