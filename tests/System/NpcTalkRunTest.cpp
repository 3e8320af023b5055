// The built client talking to the sample's demo NPC against the loopback
// server's scripted login and NPC: the server brings the NPC beside the
// player with the quest state its list is built from, the headless user
// presses the PickupItem key, pages the default speech, uses the shop button
// and so closes the conversation; the movie journal, the debug log and the
// server's lines show the round trip.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedLogin.h"
#include "ScriptedNpc.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace npc_talk_run_test {

namespace {

// Each text found after the one before it; the position past the last, or
// npos (with a failure naming the text) when one is missing.
std::size_t NpcTalkInOrder(const std::string& text, const std::vector<std::string>& parts, std::size_t from = 0) {
    for (const std::string& part : parts) {
        const std::size_t at = text.find(part, from);
        EXPECT_NE(at, std::string::npos) << "missing in order: " << part;
        if (at == std::string::npos) return at;
        from = at + part.size();
    }
    return from;
}

int NpcTalkCount(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

TEST(NpcTalkRun, TheDemoNpcTalksPagesItsSpeechAndItsShopButtonClosesTheConversation) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    // The NPC stands within the talk range (300) of the entry position.
    const float dx = npcSetup.position[0] - login.GetScript().entryPosition[0];
    const float dy = npcSetup.position[1] - login.GetScript().entryPosition[1];
    ASSERT_LT(dx * dx + dy * dy, 300.0f * 300.0f);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) npc.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    // The login script without its quit in the world; the container, the
    // quest alarm and the conversation bound as their parts load. Once the
    // follower episode is accepted the user takes a short step forward (a
    // moved player picks its targets again) and presses PickupItem by the NPC,
    // pages the speech once, uses the first function (the shop) and quits
    // two seconds later.
    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n"
             "at UILoad(\".gfx\", L\"NPC_conv\") => GameContainer onLoadNpcTalk clip:NPC_conv\n"
             "when SetQuestMainAlram(L\"Quest accepted: Boar trouble\") => key 87 press\n"
             "after 0.2 => key 87 release\n"
             "after 0.5 => key 70 press\n"
             "when NPC_conv.SetSpeechText(L\"Welcome to the harbour, traveller.\") => GameContainer onClickNPCBtnNext\n"
             "when NPC_conv.SetSpeechText(L\"The boar has been trouble all week.\") => GameContainer onClickFunction 0\n"
             "after 0.1 => key 70 release\n"
             "after 2.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/npctalk.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/npctalk.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=3000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 90);
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The server: the NPC and the quest state sent, the client's accept of
    // the follower answered, no other quest request.
    EXPECT_EQ(npc.GetJournal(), (std::vector<std::string>{"sent (4, 19) npc 500", "sent (21, 1) completed 8",
                                                          "sent (21, 2) empty", "client (21, 3) accept 2",
                                                          "sent (21, 3) accepted 2"}));

    // The journal: the conversation opened on the NPC with its two function
    // buttons under its name, the quest list holding the accepted episode
    // and the default layer with the default speech's first step; the next
    // step on "next"; the shop button closes the conversation and asks for
    // the shop's movie.
    const std::string talk = "Invoke GameContainer/NPC_conv.";
    const std::size_t opened = NpcTalkInOrder(
        journal,
        {talk + "onToggleUI()", talk + "SetNpcTalkBtnText(",
         talk + "SetFunctionDialog(L\"Quartermaster Bren\", L\"1. Shop\", L\"2. Bank\", L\"3. Production\")",
         // The offered episode 3 and the accepted follower 2, both starting
         // at the NPC.
         talk + "SetQuestListDialog(3, 0, L\"Report to the quartermaster\", L\"\", false, 2, 0, L\"Boar trouble\", "
                "L\"[In progress]\", false)",
         talk + "ShowDefaultButtonLayer(", talk + "SetSpeechText(L\"Welcome to the harbour, traveller.\")",
         "ExternalInterface GameContainer onClickNPCBtnNext(",
         talk + "SetSpeechText(L\"The boar has been trouble all week.\")",
         "ExternalInterface GameContainer onClickFunction(0)", talk + "onToggleUI()",
         "Invoke GameContainer.UILoad(\".gfx\", L\"shop\")"});
    EXPECT_NE(opened, std::string::npos);
    EXPECT_EQ(NpcTalkCount(journal, talk + "SetSpeechText(L\"Come back when you are ready.\")"), 0)
        << "one page only";
    // The log: input off on opening, on again after closing.
    NpcTalkInOrder(log, {"SetEnableInputProcess(FALSE) => from 'NPCTalkDialog_cl::OpenDialog",
                         "SetEnableInputProcess(TRUE) => from 'NPCTalkDialog_cl::CloseDialog()'"});
    EXPECT_EQ(log.find("unreadable body"), std::string::npos);
}

// The quest road of the sample's episode 3 through the conversation: the
// user lists the NPC's quests, chooses episode 3, pages the offer to the
// accept prompt and accepts; the server's accept brings the accepted speech,
// the quest list again and the talk condition's speech, whose end sends the
// talk event; the server's update brings the report speech and the complete
// prompt, where the user chooses the first selectable reward and completes;
// the server's completion brings the completion speech and the user closes
// the window, on which the sample script logs the last speech id.
TEST(NpcTalkRun, TheSampleQuestIsAcceptedTalkedThroughAndCompletedInTheConversation) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    qmloop::ScriptedNpc::Script npcSetup;
    npcSetup.worldId = login.GetScript().worldId;
    qmloop::ScriptedNpc npc(server, npcSetup);
    std::mutex lock;
    int channelRequests = 0;
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) {
        std::lock_guard<std::mutex> guard(lock);
        npc.OnRequest(frame);
        if (frame.Main() == 241 && frame.Sub() == 1 && ++channelRequests == 2) npc.Start();
    });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);

    std::string rules = qmtest::WithoutQuitInWorld(qmtest::ReadFile(root / "UiScript/login.txt"));
    const std::string conv = "NPC_conv.";
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n"
             "at SetViewAlignment GameContainer => GameContainer onLoadQuestAlarm clip:questalarm\n"
             "at UILoad(\".gfx\", L\"NPC_conv\") => GameContainer onLoadNpcTalk clip:NPC_conv\n"
             "when SetQuestMainAlram(L\"Quest accepted: Boar trouble\") => key 87 press\n"
             "after 0.2 => key 87 release\n"
             "after 0.5 => key 70 press\n"
             "when " + conv + "SetSpeechText(L\"Welcome to the harbour, traveller.\") => key 70 release\n"
             "after 0.1 => GameContainer onClickBtnQuest\n"
             "when " + conv + "ShowQuestListButtonLayer() => GameContainer onClickQuestList 3\n"
             "when " + conv + "SetSpeechText(L\"I need someone to check the harbour stores.\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "SetSpeechText(L\"Will you report back to me when you have looked?\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "SetSpeechText(L\"Report to the quartermaster\") => GameContainer onClickBtnQuestAccept\n"
             "when " + conv + "SetSpeechText(L\"Good, Aldra. Take your time.\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "ShowQuestListButtonLayer() => GameContainer onClickQuestList 3\n"
             "when " + conv + "SetSpeechText(L\"So, what did you find in the stores?\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "SetSpeechText(L\"Rats, and a broken lantern. Well spotted.\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "SetSpeechText(L\"Here is something for your trouble.\") => GameContainer onClickNPCBtnNext\n"
             "when " + conv + "ShowQuestCompleteButtonLayer() => GameContainer onClickChoiceRewardSlot 0\n"
             "after 0.1 => GameContainer onClickBtnQuestComplete\n"
             "when " + conv + "SetSpeechText(L\"Safe travels, Aldra.\") => GameContainer onClickNPCBtnEsc\n"
             "after 1.0 => quit\n";
    qmtest::WriteFile(root / "UiScript/npcquest.txt", rules);

    qmtest::ClientCopy client;
    qmtest::ClientRun process = qmtest::StartClient(
        client.path(), root.path(),
        {"QM_UI_SCRIPT=UiScript/npcquest.txt", "QM_MOVIE_JOURNAL=MovieJournal.txt", "QM_LOG_QUIET=1",
         "QM_HEADLESS_FRAMES=4000"},
        {"IP:127.0.0.1", "PORT:" + port});
    const int exitCode = qmtest::WaitClientFor(process, 120);
    server.Stop();
    const std::string journal = qmtest::ReadFile(root / "MovieJournal.txt");
    const std::string log = qmtest::ReadFile(root / "DebugLog.txt");
    const std::string userLog = qmtest::ReadFile(root / "UserLog.txt");
    EXPECT_EQ(exitCode, 0) << log.substr(log.size() > 4000 ? log.size() - 4000 : 0);

    // The server: the accept with show-help, the talk event with the NPC's
    // table id, the completion with the chosen row slot's value (31).
    EXPECT_EQ(npc.GetJournal(),
              (std::vector<std::string>{"sent (4, 19) npc 500", "sent (21, 1) completed 8", "sent (21, 2) empty",
                                        "client (21, 3) accept 2", "sent (21, 3) accepted 2",
                                        "client (21, 3) accept 3", "sent (21, 3) accepted 3 show-help 1",
                                        "client (21, 8) talk 3 301 500", "sent (21, 7) condition 301 done",
                                        "client (21, 5) complete 3 31", "sent (21, 5) completed 3"}));

    // The journal: the offer's prompt with the summary, the rewards (the
    // helper first, then the two items; two selectable rows), the accepted
    // speech with the player's name, the report and the completion.
    const std::string talk = "Invoke GameContainer/NPC_conv.";
    NpcTalkInOrder(journal,
                   {talk + "SetQuestTitle(0, L\"Report to the quartermaster\")",
                    talk + "SetBasicReward(L\"Rewards\", L\"120 Gold\", L\"350 EXP\", L\"0\", L\"0\", L\"\", L\"\")",
                    talk + "SetBasicRewardItem(L\"Icon/Helper/Owl.png\", L\"Icon/Item/System/slot_mask_0.png\", 1, "
                           "L\"Icon/Item/Herb.png\", L\"Icon/Item/System/slot_mask_1.png\", 2, L\"Icon/Item/Ore.png\", "
                           "L\"Icon/Item/System/slot_mask_2.png\", 1)",
                    talk + "SetChoiceReward(L\"Choose one\")", talk + "SetChoiceRewardItem(",
                    talk + "SetSpeechText(L\"I need someone to check the harbour stores.\")",
                    talk + "SetObjectLayout(0, 1, 3, 4)", talk + "ShowQuestAcceptButtonLayer()",
                    talk + "SetSpeechText(L\"Report to the quartermaster\")",
                    talk + "SetSpeechText(L\"Good, Aldra. Take your time.\")",
                    talk + "SetSpeechText(L\"So, what did you find in the stores?\")",
                    talk + "SetSpeechText(L\"Rats, and a broken lantern. Well spotted.\")",
                    talk + "ShowQuestCompleteButtonLayer()",
                    talk + "SetSpeechText(L\"Safe travels, Aldra.\")", talk + "onToggleUI()"});
    EXPECT_EQ(journal.find("%username%"), std::string::npos);
    // The sample script's line: the completion speech was the last on show.
    EXPECT_NE(userLog.find("OnCompleteNPCSpeech 9241"), std::string::npos) << userLog;
    EXPECT_EQ(log.find("unreadable body"), std::string::npos);
}

}  // namespace

}  // namespace npc_talk_run_test
