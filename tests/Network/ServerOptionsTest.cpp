// The loopback server's option table: what the parser accepts and refuses
// (unknown options, missing and bad values, an option without the one it
// needs), what it implies, the help text it prints, and the whole server
// built in process from an option list the way the program builds it: the
// client's socket is answered by the answer sets of the options given.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/ConnectionRecords.h"
#include "Network/Records/SmallCodecs.h"
#include "ScriptedLogin.h"
#include "ServerSetup.h"
#include "Support/ParserSocket.h"

namespace server_options_test {

namespace {

struct ParseCase {
    std::vector<std::string> args;
    const char* error;  // null: accepted
};

TEST(ServerOptions, TheParserRefusesWhatTheTableDoesNotAllow) {
    const ParseCase cases[] = {
        {{}, nullptr},
        {{"--login", "--items", "--combat", "--drops", "--boss"}, nullptr},
        {{"--bogus"}, "unknown option --bogus"},
        {{"--login", "-login"}, "unknown option -login"},
        {{"--port"}, "--port needs a value (N)"},
        {{"--port", "abc"}, "--port: 'abc' is not a whole number from 0 to 65535"},
        {{"--port", "65536"}, "--port: '65536' is not a whole number from 0 to 65535"},
        {{"--port", "-1"}, "--port: '-1' is not a whole number from 0 to 65535"},
        {{"--port", "12x"}, "--port: '12x' is not a whole number from 0 to 65535"},
        {{"--seconds", "0"}, "--seconds: '0' is not a whole number from 1 to 2147483647"},
        {{"--skill-answer", "maybe"}, "--skill-answer: no value 'maybe' (accept|refuse|refuse-first|silence|knock-down|monster-form|counter)"},
        {{"--skill-answer", "refuse"}, nullptr},
        {{"--skill-answer", "refuse-first"}, nullptr},
        {{"--myroom", "--myroom-order", "later"}, "--myroom-order: no value 'later' (load-first)"},
        {{"--league", "--league-answer", "guild"},
         "--league-answer: no value 'guild' (no-league|guild-list|accept-error|guild-inventory|unknown-item|invitation|"
         "founding|repair-skill)"},
        {{"--login", "--league", "--league-answer", "founding"}, nullptr},
        {{"--login", "--items", "--npc", "--league", "--league-answer", "repair-skill"}, nullptr},
        {{"--drops"}, "--drops needs --combat"},
        {{"--boss", "--login"}, "--boss needs --combat"},
        {{"--player-dies"}, "--player-dies needs --combat"},
        {{"--channel"}, "--channel needs --login"},
        {{"--answer", "maze-entry"}, "--answer needs --login"},
        {{"--login", "--answer", "no-such-answer"}, "no answer named no-such-answer"},
        {{"--secret", "KeepAlive.ini"}, "--secret needs --login"},
        {{"--league-answer", "invitation"}, "--league-answer needs --league"},
        {{"--character-answer", "refuse-favorite"}, "--character-answer needs --character"},
        {{"--character", "--character-answer", "refuse"},
         "--character-answer: no value 'refuse' (refuse-favorite)"},
        {{"--login", "money=5000,soul-points=300", "--items"}, nullptr},
        {{"--login", "soul-points=0"}, nullptr},
        {{"--login", "money=5000,money=6000"}, "no record values money=5000,money=6000"},
        {{"--login", "money=-1"}, "no record values money=-1"},
        {{"--login", "money=18446744073709551616"}, "no record values money=18446744073709551616"},
        {{"--login", "money="}, "no record values money="},
        {{"--login", "ether=7"}, "no record values ether=7"},
        {{"--login", "money=5,"}, "no record values money=5,"},
        {{"--login", "maze-entry"}, "no record values maze-entry"},
        {{"--community-answer", "requests"}, "--community-answer needs --community"},
        {{"--community", "--community-answer", "window"}, "--community-answer: no value 'window' (requests)"},
        {{"--community", "--community-answer", "requests"}, nullptr},
        {{"--login", "--items", "balances-after-purchase", "--npc"}, nullptr},
        {{"--login", "--items", "--npc"}, nullptr},
        {{"--login", "--items", "balances-later"}, "no --items variation balances-later"},
    };
    for (const ParseCase& c : cases) {
        qmloop::ServerOptions options;
        std::string error;
        const bool ok = qmloop::ParseOptions(c.args, options, error);
        const std::string line = ::testing::PrintToString(c.args);
        if (!c.error) {
            EXPECT_TRUE(ok) << line << ": " << error;
            continue;
        }
        EXPECT_FALSE(ok) << line;
        EXPECT_EQ(error, c.error) << line;
        EXPECT_FALSE(options.Has("--login")) << line << ": nothing of a refused list is kept";
    }
}

TEST(ServerOptions, ValuesImpliedOptionsAndRepeatsAreKeptAsGiven) {
    qmloop::ServerOptions options;
    std::string error;
    ASSERT_TRUE(qmloop::ParseOptions({"--port", "15001", "--port", "15002", "--party-member", "--league",
                                      "--league-answer", "no-league", "--league-answer", "guild-list",
                                      "--secret", "--login", "--login", "--keepalive", "-3"},
                                     options, error))
        << error;
    EXPECT_EQ(options.Number("--port", 0), 15002) << "the last value counts";
    EXPECT_TRUE(options.Has("--party")) << "--party-member gives the party road";
    EXPECT_EQ(options.Values("--league-answer"), (std::vector<std::string>{"no-league", "guild-list"}));
    EXPECT_EQ(options.Value("--secret"), "--login") << "a value is the next word, whatever it looks like";
    EXPECT_EQ(options.Number("--keepalive", 5), -3);
    EXPECT_EQ(options.Number("--seconds", 60), 60);
    EXPECT_FALSE(options.Has("--combat"));

    // --login gives the return to the lobby; its record values are optional:
    // the word after it is one only when it does not look like an option.
    ASSERT_TRUE(qmloop::ParseOptions({"--login", "--items"}, options, error)) << error;
    EXPECT_TRUE(options.Has("--lobby")) << "--login answers the return to the character list";
    EXPECT_TRUE(options.Has("--items"));
    EXPECT_EQ(options.Value("--login", "none"), "none");
    ASSERT_TRUE(qmloop::ParseOptions({"--login", "money=7,soul-points=9"}, options, error)) << error;
    EXPECT_EQ(options.Value("--login"), "money=7,soul-points=9");
    // --items takes its variation the same way.
    ASSERT_TRUE(qmloop::ParseOptions({"--items", "balances-after-purchase", "--npc"}, options, error)) << error;
    EXPECT_EQ(options.Value("--items"), "balances-after-purchase");
    EXPECT_TRUE(options.Has("--npc"));

    ASSERT_TRUE(qmloop::ParseOptions({"--login", "--help", "--bogus"}, options, error));
    EXPECT_TRUE(options.WantsHelp());
    EXPECT_FALSE(options.Has("--login"));
}

TEST(ServerOptions, TheHelpTextHasARowForEveryOptionAndTheLoginAnswers) {
    const std::string help = qmloop::OptionHelp();
    std::set<std::string> names;
    for (const qmloop::OptionRow& row : qmloop::GetOptionTable()) {
        ASSERT_NE(row.name, nullptr);
        if (!row.help) {
            // A row that only installs belongs to an earlier row's option.
            EXPECT_NE(qmloop::FindOption(row.name), nullptr) << row.name;
            EXPECT_NE(row.install, nullptr) << row.name;
            continue;
        }
        EXPECT_TRUE(names.insert(row.name).second) << row.name << " has two rows";
        std::string synopsis = std::string("\n  ") + row.name;
        if (row.argument) synopsis += std::string(" ") + row.argument;
        EXPECT_NE(help.find(synopsis), std::string::npos) << synopsis;
        EXPECT_NE(help.find(row.help), std::string::npos) << row.name;
        if (row.needs) EXPECT_NE(qmloop::FindOption(row.needs), nullptr) << row.name << " needs an unknown option";
        if (row.implies) EXPECT_NE(qmloop::FindOption(row.implies), nullptr) << row.name;
    }
    for (const char* name : {"--help", "--port", "--login", "--combat", "--items", "--events", "--character-answer"})
        EXPECT_EQ(names.count(name), 1u) << name;
    EXPECT_NE(help.find("\n  maze-entry "), std::string::npos) << help;
    EXPECT_NE(help.find("(needs --combat)"), std::string::npos);
}

// The setup's printed lines, collected.
struct Printed {
    std::mutex lock;
    std::string text;
    bool Holds(const std::string& part) {
        std::lock_guard<std::mutex> guard(lock);
        return text.find(part) != std::string::npos;
    }
};

bool WaitFor(Printed& printed, const std::string& part) {
    for (int i = 0; i < 2500 && !printed.Holds(part); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    return printed.Holds(part);
}

class ServerSetupRun : public ::testing::Test {
protected:
    void TearDown() override { qmtest::ResetParserSocket(); }
};

TEST_F(ServerSetupRun, TheOptionsAnswerSetsAnswerTheClientsSocketAndTheServerStopsOnRequest) {
    qmloop::ServerOptions options;
    std::string error;
    ASSERT_TRUE(qmloop::ParseOptions({"--port", "0", "--keepalive", "0", "--items", "--skills"}, options, error))
        << error;
    Printed printed;
    qmloop::ServerSetup setup(options, [&printed](std::string_view text) {
        std::lock_guard<std::mutex> guard(printed.lock);
        printed.text += text;
    });
    ASSERT_TRUE(setup.Start());
    EXPECT_TRUE(printed.Holds("listening on 127.0.0.1:" + std::to_string(setup.GetPort()) + " for 60 seconds\n"))
        << printed.text;
    ASSERT_TRUE(qmtest::ConnectParserSocket(setup.Server()));
    CQMSocket& socket = CPacketParser::GetInstance().GetSocket();
    // Without --login the first channels request is the play scene's: the
    // item stores' loads and their changes go out.
    ASSERT_TRUE(socket.send_eSUB_CMD_CHANNEL_INFO());
    ASSERT_TRUE(WaitFor(printed, "items: started: yes\n")) << printed.text;
    EXPECT_TRUE(printed.Holds("client sent (241, 1) ")) << printed.text;
    EXPECT_TRUE(printed.Holds("cards: loads sent: yes\n")) << printed.text;
    // No fight: the skill window's answers send the skill pages themselves.
    EXPECT_FALSE(printed.Holds("monster spawned")) << printed.text;
    setup.Tick();
    setup.Stop();
    EXPECT_FALSE(setup.Server().HasClient());
}

// With --cutscene a maze entry of the login starts on the sample maze's
// start box (so that its cutscene box lies a second's walk behind it);
// without it, on the maze's origin.
TEST(ServerSetup, TheCutsceneOptionMovesTheMazeEntryToTheStartBox) {
    struct Case {
        std::vector<std::string> args;
        float position[4];
    };
    const Case cases[] = {
        {{"--port", "0", "--login", "--answer", "maze-entry"}, {0.0f, 0.0f, 0.0f, 0.0f}},
        {{"--port", "0", "--login", "--answer", "maze-entry", "--cutscene"}, {0.0f, -2800.0f, 10.0f, 180.0f}},
    };
    for (const Case& c : cases) {
        qmloop::ServerOptions options;
        std::string error;
        ASSERT_TRUE(qmloop::ParseOptions(c.args, options, error)) << error;
        qmloop::ServerSetup setup(options, [](std::string_view) {});
        ASSERT_TRUE(setup.Start());
        ASSERT_NE(setup.Login(), nullptr);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(setup.Login()->GetScript().mazeEntryPosition[i], c.position[i]) << c.args.size() << " " << i;
        setup.Stop();
    }
}

// The record values --login takes are the selected character's: the login's
// character information carries them and the item balances count from them.
TEST(ServerSetup, TheLoginsRecordValuesSetTheCharactersMoneyAndSoulPoints) {
    struct Case {
        std::vector<std::string> args;
        std::uint64_t money, soulPoints;
    };
    const Case cases[] = {
        {{"--port", "0", "--login"}, 5000, 300},
        {{"--port", "0", "--login", "money=1234"}, 1234, 300},
        {{"--port", "0", "--login", "soul-points=77,money=18446744073709551615", "--items"},
         18446744073709551615ull, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        qmloop::ServerOptions options;
        std::string error;
        ASSERT_TRUE(qmloop::ParseOptions(c.args, options, error)) << error;
        qmloop::ServerSetup setup(options, [](std::string_view) {});
        ASSERT_TRUE(setup.Start());
        ASSERT_NE(setup.Login(), nullptr);
        EXPECT_EQ(setup.Login()->GetScript().money, c.money);
        EXPECT_EQ(setup.Login()->GetScript().soulPoints, c.soulPoints);
        setup.Stop();
    }
}

// A request as the server receives it: main, sub and the record's fields.
template <class R>
qmloop::ReceivedFrame RequestOf(std::uint8_t mainCmd, std::uint8_t subCmd, const R& record) {
    auto packet = std::make_unique<XPacket>(mainCmd, subCmd);
    Wire::WriteRecord(*packet, record);
    qmloop::ReceivedFrame frame;
    frame.body.assign(packet->GetBody(), packet->GetBody() + packet->GetBodyLength());
    frame.header = packet->GetHeader();
    frame.header.wTotalLength = static_cast<std::uint16_t>(XPacket::kHeaderSize + frame.body.size());
    return frame;
}

bool HoldsBytes(const qmloop::Bytes& batch, const qmloop::Bytes& frame) {
    return std::search(batch.begin(), batch.end(), frame.begin(), frame.end()) != batch.end();
}

// The log-in road's walk-away (the other player's move, stop and leave) goes
// out once the client has answered the play part's keep-alive and asked for
// that player's options; the road's NPC leaves with it unless an option
// whose windows work at the NPC keeps it: --items (its upgrade, soul stone,
// production and card windows) unless told npc-leaves, and the guild's
// founding.
TEST(ServerSetup, TheItemWindowsAndTheFoundingKeepTheLoginsNpcThroughTheWalkAway) {
    struct Case {
        std::vector<std::string> args;
        bool npcLeaves;
    };
    const Case cases[] = {
        {{"--login"}, true},
        {{"--login", "--items"}, false},
        {{"--login", "--items", "npc-leaves"}, true},
        {{"--login", "--items", "mending"}, false},
        {{"--login", "--league", "--league-answer", "founding"}, false},
        {{"--login", "--league"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.args));
        std::vector<std::string> args = {"--port", "0", "--keepalive", "0"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        qmloop::ServerOptions options;
        std::string error;
        ASSERT_TRUE(qmloop::ParseOptions(args, options, error)) << error;
        qmloop::ServerSetup setup(options, [](std::string_view) {});
        ASSERT_TRUE(setup.Start());
        qmloop::ScriptedLogin& login = *setup.Login();
        const qmloop::ScriptedLogin::Script& script = login.GetScript();
        // The two play starts, then the keep-alive's answer: nothing yet.
        for (int start = 0; start < 2; ++start) (void)login.ScriptedAnswer(RequestOf(241, 1, STNoFields{}));
        STKeepAliveAnswer answer;
        answer.number = script.keepAliveNumber;
        answer.proof = std::string(32, '0');  // no secret: only the number is checked
        EXPECT_TRUE(login.ScriptedAnswer(RequestOf(1, 5, answer)).empty());
        // The other player's option list: the walk-away.
        const std::vector<qmloop::Bytes> walk =
            login.ScriptedAnswer(RequestOf(3, 71, STOneU32{script.otherPlayerId}));
        ASSERT_EQ(walk.size(), 1u);
        EXPECT_TRUE(HoldsBytes(walk[0], login.StopFrame()));
        EXPECT_TRUE(HoldsBytes(walk[0], login.PlayerLeaveFrame()));
        EXPECT_EQ(HoldsBytes(walk[0], login.NpcLeaveFrame()), c.npcLeaves);
        EXPECT_EQ(login.KeepsNpc(), !c.npcLeaves);
        // It goes once.
        EXPECT_TRUE(login.ScriptedAnswer(RequestOf(3, 71, STOneU32{script.otherPlayerId})).empty());
        setup.Stop();
    }
}

TEST(ServerSetup, APortInUseIsRefused) {
    qmloop::LoopbackServer holder;
    ASSERT_TRUE(holder.Start());
    qmloop::ServerOptions options;
    std::string error;
    ASSERT_TRUE(qmloop::ParseOptions({"--port", std::to_string(holder.GetPort())}, options, error)) << error;
    qmloop::ServerSetup setup(options, [](std::string_view) {});
    EXPECT_FALSE(setup.Start());
    holder.Stop();
}

}  // namespace

}  // namespace server_options_test
