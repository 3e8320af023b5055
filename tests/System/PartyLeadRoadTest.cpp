// The party's lead road alone, without the invitation and the party search
// the `--party` option adds after it (the run itself is the scenario
// party-frames): the built client against the scripted login and the
// party's lead road, the headless user binding the in-game container and the
// party frames' part as the demo's user does. Beyond the run, this shows
// that nothing is called on the frames once the party is deleted.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedParty.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

// The position past each text found in order after `from`; npos (with a
// failure naming the text) when one is missing.
std::size_t ExpectPartyCallsInOrder(const std::string& text, const std::vector<std::string>& parts, std::size_t from = 0) {
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return at;
        from = at + part.size();
    }
    return from;
}

// The login rules without their quit, the container and the party frames
// bound when the container lays itself out, and the end of the run two
// seconds after the party's deletion closed the window (the window opens
// with the first frames; the next toggle after Ash's frame is the closing).
std::string PartyUserScript(const std::string& loginRules, std::uint32_t ashId) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadParty clip:party\n";
    rules += "when Invoke GameContainer/party.AddParty(1, " + std::to_string(ashId) + ", => mouse 0 release\n";
    rules += "when Invoke GameContainer/party.onToggleUI() => mouse 0 release\n";
    rules += "after 2.0 => quit\n";
    return rules;
}

TEST(PartyLeadRoad, TheFramesFollowThePartyAndAreLeftAloneOnceItIsDeleted) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedParty::Script setup;
    setup.ownId = login.GetScript().characters.front().objectId;
    setup.ownLocation = static_cast<std::uint64_t>(login.GetEnterKey());
    qmloop::ScriptedParty party(server, setup);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { party.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/run.txt", PartyUserScript(qmtest::ReadFile(root / "UiScript/login.txt"), setup.ashId));

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/run.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=20000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120, [&] { party.Tick(); });
    server.Stop();
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    EXPECT_EQ(exitCode, 0) << log;
    ASSERT_TRUE(party.IsDone()) << log;
    EXPECT_EQ(party.GetJournal().size(), static_cast<std::size_t>(qmloop::ScriptedParty::kStepCount));

    const std::string frames = "Invoke GameContainer/party.";
    const std::string rin = std::to_string(setup.rinId), kai = std::to_string(setup.kaiId),
                      mio = std::to_string(setup.mioId), ash = std::to_string(setup.ashId);
    auto addParty = [&](const std::string& id, const char* name) {
        return frames + "AddParty(1, " + id + ", 30, L\"" + name + "\"";
    };
    // The party information: three frames, none for the own character, and
    // the window opening before the leader step.
    const std::size_t formed = journal.find(addParty(rin, "Rin"));
    ASSERT_NE(formed, std::string::npos) << journal;
    const std::size_t rebuild = journal.rfind(frames + "AllClearParty()", formed);
    ASSERT_NE(rebuild, std::string::npos);
    ExpectPartyCallsInOrder(journal,
                  {frames + "AllClearParty()", frames + "ResetReady()", addParty(rin, "Rin"), addParty(kai, "Kai"),
                   addParty(mio, "Mio"), frames + "onToggleUI()", frames + "SetPartyLeaderClear()"},
                  rebuild);
    EXPECT_EQ(journal.find("L\"Own\""), std::string::npos) << "a frame for the own character";
    // Rin's hit points, then his state; Ash joins; Rin leads; Kai comes to
    // the own place.
    const std::size_t afterKai = ExpectPartyCallsInOrder(
        journal,
        {frames + "SetPartyState(" + rin + ", 150, 300)", frames + "SetPartyListState(" + rin + ", 0, L\"\")",
         frames + "SetPartyState(" + rin + ", 0, 300)", frames + "SetPartyListState(" + rin + ", 1, L\"\")",
         addParty(ash, "Ash"), frames + "SetPartyLeader(" + rin + ")",
         frames + "SetPartyListState(" + kai + ", 0, L\"\")"},
        formed);
    ASSERT_NE(afterKai, std::string::npos);
    // Ash leaves: the rebuild after it has no frame for him.
    const std::size_t left = ExpectPartyCallsInOrder(
        journal, {frames + "AllClearParty()", addParty(rin, "Rin"), addParty(kai, "Kai"), addParty(mio, "Mio")},
        afterKai);
    ASSERT_NE(left, std::string::npos);
    EXPECT_EQ(journal.find(addParty(ash, "Ash"), afterKai), std::string::npos);
    // The party is deleted: the frames are cleared and the window closes;
    // nothing is called on the frames after that.
    const std::size_t deleted = ExpectPartyCallsInOrder(journal, {frames + "AllClearParty()", frames + "onToggleUI()"}, left);
    ASSERT_NE(deleted, std::string::npos);
    EXPECT_EQ(journal.find(frames, deleted), std::string::npos) << journal.substr(deleted);

    // The log: the member elsewhere reported, the HUD's leave button shown.
    const std::string report = "Party Report : <<PartyStatue_DisableExp>> bLoginStatus(true), MapID(" +
                               std::to_string(party.Kai().location) + ", " + std::to_string(setup.ownLocation) + ")";
    EXPECT_NE(log.find(report), std::string::npos) << report << "\n" << log;
    EXPECT_NE(log.find("HeadUpDisplay_cl::ShowPartyLeaveButton>> true"), std::string::npos);
    ExpectPartyCallsInOrder(log, {"receive_eSUB_CMD_PARTY_USER_INFO", "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP",
                        "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_HP", "receive_eSUB_CMD_PARTY_ADD_MEMBER",
                        "receive_eSUB_CMD_PARTY_CHANGE_MASTER", "receive_eSUB_CMD_PARTY_UPDATE_MEMBER_INFO",
                        "receive_eSUB_CMD_PARTY_LEAVE", "receive_eSUB_CMD_PARTY_DELETE"});
}

}  // namespace
