// The built client logged in against the loopback server's scripted login
// into the sample maze, whose scene script puts the sentinel's chain (Rising
// Cut, Cross Cut, Falling Cut: tb_Skill 2001 to 2003) into quick-slot group
// 0. The user binds the in-game container's quick-slot bar and chain
// navigation, then presses the group's key (1) twice: the first press fires
// the chain's first skill and opens the navigation with the two skills after
// it, the second fires the next one and moves the navigation on. The server
// answers every skill use, so the next press is not held back.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "OnlineRun.h"
#include "SampleIniEdit.h"
#include "ScriptedCombat.h"
#include "ScriptedLogin.h"
#include "Support/ClientProcess.h"
#include "Support/TestPaths.h"
#include "Support/TestSupport.h"

namespace {

std::size_t CountChainRunText(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

void ExpectChainRunOrder(const std::string& text, const std::vector<std::string>& parts) {
    std::size_t from = 0;
    for (const std::string& part : parts) {
        const std::size_t found = text.find(part, from);
        ASSERT_NE(found, std::string::npos) << "missing after position " << from << ": " << part << "\n" << text;
        from = found + part.size();
    }
}

// The login rules without their quit on entering the world; the container,
// the bar and the navigation bind their parts as the movie would; once the
// play scene shows the container (the panel current) and the chain is on the
// bar, two presses of the first skill key (engine key 49, bound to
// UseSkill1) a second apart, then the end of the run.
std::string ChainUserScript(const std::string& loginRules) {
    std::string rules = qmtest::WithoutQuitInWorld(loginRules);
    rules += "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadHotkey clip:hotkey\n";
    rules += "at SetViewAlignment GameContainer => GameContainer onLoadSkillNavikey clip:skillnavi\n";
    rules += "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n";
    // The first press once the maze's scene script has put the chain on the bar.
    rules += "when hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_RisingCut.png\") => key 49 press\n";
    rules += "after 0.1 => key 49 release\n";
    rules += "after 1.0 => key 49 press\nafter 0.1 => key 49 release\n";
    rules += "after 2.0 => quit\n";
    return rules;
}

TEST(SkillChainRun, TheQuickSlotKeyOpensTheSampleChainAndItsNextPressAdvancesIt) {
    qmtest::TempDir root;
    qmtest::CopyTree(QM_SAMPLE_ROOT, root.path());
    qmloop::LoopbackServer server;
    qmloop::ScriptedLogin login(server);
    ASSERT_TRUE(login.UseVariation("maze-entry"));
    qmloop::ScriptedCombat::Script fightScript;
    fightScript.playerId = login.GetScript().characters.front().objectId;
    // The chain's uses are answered without damage frames (no monster of the
    // server is in view).
    for (std::uint32_t skill : {2001u, 2002u, 2003u}) fightScript.damageTable[skill] = {};
    qmloop::ScriptedCombat fight(server, fightScript);
    login.SetWatcher([&](const qmloop::ReceivedFrame& frame) { fight.OnRequest(frame); });
    ASSERT_TRUE(server.Start());
    const std::string port = std::to_string(server.GetPort());
    UseLoopbackLogin(root.path(), port);
    qmtest::WriteFile(root / "UiScript/chain.txt", ChainUserScript(qmtest::ReadFile(root / "UiScript/login.txt")));

    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(root, "chain.txt", 12000, 120, port);
    server.Stop();
    const std::string& journal = run.journal;
    const std::string& log = run.log;
    EXPECT_EQ(run.exitCode, 0) << run.LogTail();

    // The bar shows the group as a chain with its first skill; the first
    // press lists the two later skills (each with the time window of the
    // skill before it: its 0.4 s slash and two seconds) and shows the next
    // one on the key; the second press shows the chain's last skill on the
    // key and highlights the navigation's next entry.
    ExpectChainRunOrder(journal, {"Invoke GameContainer/hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_RisingCut.png\")",
                                  "Invoke GameContainer/hotkey.HotKeyIsChain(0, true)",
                                  "Invoke GameContainer/skillnavi.AllClearSkillNavi()",
                                  "Invoke GameContainer/skillnavi.AddSkillNavi(L\"Cross Cut\", "
                                  "L\"Icon/Skill/Sentinel_CrossCut.png\", 2400, false)",
                                  "Invoke GameContainer/skillnavi.AddSkillNavi(L\"Falling Cut\", "
                                  "L\"Icon/Skill/Sentinel_FallingCut.png\", 2400, false)",
                                  "Invoke GameContainer/hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_CrossCut.png\")",
                                  "Invoke GameContainer/hotkey.HotKeyInit(0, L\"Icon/Skill/Sentinel_FallingCut.png\")",
                                  "Invoke GameContainer/skillnavi.NaxtSkillNavi()"});
    EXPECT_EQ(CountChainRunText(journal, "skillnavi.AddSkillNavi("), 2u) << "the chain opened once";
    EXPECT_EQ(CountChainRunText(journal, "skillnavi.NaxtSkillNavi()"), 1u);

    // Each press sent its skill of the chain, in the chain's order, and the
    // server answered both.
    ExpectChainRunOrder(log, {"SendSkillUse 2001", "receive_eSUB_CMD_SKILL_USE_RESULT", "SendSkillUse 2002",
                              "receive_eSUB_CMD_SKILL_USE_RESULT"});
    EXPECT_EQ(CountChainRunText(log, "SendSkillUse 2003"), 0u);
    std::string served;
    for (const std::string& line : fight.GetJournal()) served += line + "\n";
    ExpectChainRunOrder(served, {"use 2001 seq ", "use 2002 seq "});
}

}  // namespace
