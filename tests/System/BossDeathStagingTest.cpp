// A close test of the boss's death directing, against the loopback
// server's own program (--login --answer maze-entry --combat --boss --drops;
// the road itself, the boss's death with its camera file and its drop list,
// is the scenario combat-boss). Its root differs from the sample's: its
// maze gets a plain sector around the entry (drops show only inside the
// player's sector) and its sound project the pick-up sound. The player's
// hits kill the boss (tb_Monster 310, kind 4), whose death is staged: the
// in-game panel hides, the camera flies the boss's death camera file
// (Camera/MON_Boss_Die.CAM) along its path at the boss (the camera
// journal's placements), and the panel comes back. The boss's drop list,
// sent with the boss-drop flag and a gold jackpot, waits for that
// directing: only then the drops land, with the jackpot's effect and
// display; the money drop is asked for by itself, the sword once the user
// picks it from the drop list, and each pick-up shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "OnlineRun.h"

namespace boss_death_staging_test {

namespace {

// Where the server's --boss places the boss, and the serials and items of
// its drop list.
constexpr float kBossX = 120.0f, kBossY = 80.0f;
constexpr const char* kMoneySerial = "4294967297";
constexpr const char* kSwordSerial = "4294967298";

// The pick-up sound in the root's sound project: the client plays it only
// for an event the project has.
constexpr const char* kPickUpSoundEvent = "event UI/Act/Item_Get_Pop category=SFX length=0.5\n";

// The user: the login rules without their quit, the container's load as in
// demo.txt (so the HUD reaches the in-game movie), then the fight's presses, repeated
// until the boss's target frame goes (its killing hit) however many miss
// on a loaded machine.
// The drops' landing spots are drawn from the client's one random sequence
// once the directing has shown the panel again, after however many numbers
// the frames took (the player's idle and attack rolls); the server lists
// them at the maze entry, where the player fights from, so the sword lands
// within its reach and gets the pick-up marker whichever spot is drawn.
// When a marker is made with the sword's serial as its id (the last argument of
// "SetDropTarget"), the user clicks it: the movie calls "onClickDropItem"
// with that id. The player turns a click down while it attacks or while
// the money drop's pick-up request waits for its answer, as it may when the
// marker comes, so the user clicks again each time the marker moves with
// the sword's serial, until the sword is taken. The road ends with the
// sword's pop-up: the server answers in the order it was asked, and the
// player asks for nothing while the money's request waits, so the money's
// answer is in by then. The last step quits only if the pop-up never
// comes, long after the fight.
std::string BossRunScript(const qmtest::TempDir& root) {
    const std::string click = std::string(" => GameContainer onClickDropItem \"") + kSwordSerial + "\"\n";
    std::string rules = "at SetViewScaleMode GameContainer => GameContainer onLoadGameContainer root\n";
    rules += "at UILoad(\".gfx\", L\"minimap\") => GameContainer onLoadHelpAlarm clip:helpalarm\n";
    rules += std::string("every , L\"") + kSwordSerial + "\")" + click;
    rules += std::string("every SetDropTargetPosition(L\"") + kSwordSerial + "\"" + click;
    rules += "every SetDropItemInfo(\"Icon/Item/Sword.png\" => quit\n";
    rules += "when SetDisplayInfo GameContainer visible=true => mouse 0 release\n";
    rules += "after 8.0 => mouse 0 release\n";
    rules += "after 0.6 => mouse 0 press\nafter 0.1 => mouse 0 release\n";
    rules += "unless GameContainer.RemoveMonsterTarget(14680065) => again 2\n";
    rules += "after 90.0 => quit\n";
    return qmtest::LoginRulesWithoutQuit(root, rules);
}

// One placement of the camera journal: time, position, look axis.
struct CameraLine {
    float t = 0.0f;
    float x = 0.0f, y = 0.0f, z = 0.0f;
    float lx = 0.0f, ly = 0.0f, lz = 0.0f;
};

std::vector<CameraLine> ReadCameraJournal(const std::string& text) {
    std::vector<CameraLine> lines;
    std::istringstream in(text);
    CameraLine l;
    while (in >> l.t >> l.x >> l.y >> l.z >> l.lx >> l.ly >> l.lz) lines.push_back(l);
    return lines;
}

// The camera file's path placed at the boss: 398.5 units from it across
// the ground at its start and end (120, 380), 400 at its middle (0, 400),
// and no nearer than 394 between them (the frames are joined by straight
// lines); 180 above the boss's ground (a little above 0) at both ends and
// 200 at the middle.
bool OnTheBossPath(const CameraLine& l) {
    const float across = std::hypot(l.x - kBossX, l.y - kBossY);
    return across > 393.5f && across < 401.0f && l.z > 179.5f && l.z < 205.0f;
}

TEST(BossDeathStaging, TheBossDeathIsStagedWithItsCameraFileBeforeItsDropsLandWithTheGoldJackpot) {
    qmtest::TempDir serverDir;
    qmtest::LoopbackProgramRun server;
    qmtest::StartLoopbackProgram(server, serverDir,
                                 {"--port", "0", "--seconds", "120", "--keepalive", "0", "--login", "--answer",
                                  "maze-entry", "--combat", "--boss", "--drops"});
    ASSERT_FALSE(server.port.empty()) << qmtest::ReadFile(server.output);

    qmtest::TempDir root;
    qmtest::PrepareLoopbackRoot(root, server.port);
    // Drops show only inside the player's sector: this root's maze gets a
    // plain sector around the place the player enters at.
    {
        std::string batch = qmtest::ReadFile(root / "World/Table/Maze_1.bat");
        const std::size_t end = batch.find("</batch>");
        ASSERT_NE(end, std::string::npos);
        batch.insert(end, "  <box type=\"7\" id=\"1290\" pos=\"0 0 0\" size=\"1000 1000 600\" sectorType=\"0\"/>\n");
        qmtest::WriteFile(root / "World/Table/Maze_1.bat", batch);
    }
    const std::string project = root / "Sounds/QM_Project.sndproj";
    qmtest::WriteFile(project, qmtest::ReadFile(project) + kPickUpSoundEvent);
    qmtest::WriteFile(root / "UiScript/boss-run.txt", BossRunScript(root));
    const qmtest::OnlineRunResult run = qmtest::RunOnlineClient(
        root, "boss-run.txt", 20000, 150, server.port, {},
        {"QM_APPEARANCE_JOURNAL=AppearanceJournal.txt", "QM_SOUND_JOURNAL=SoundJournal.txt",
         "QM_CAMERA_JOURNAL=CameraJournal.txt"});
    ASSERT_EQ(run.exitCode, 0) << run.LogTail();
    const std::string serverLog = qmtest::ReadFile(server.output);

    // The server: the boss came and died, its list went out as a boss's with
    // the gold jackpot, and both drops were asked for and granted.
    const std::size_t listed = qmtest::ExpectInOrder(
        serverLog, {"monster spawned in the maze: yes", "fight: die",
                    std::string("drop: list 14680065 money ") + kMoneySerial + " item " + kSwordSerial +
                        " boss jackpot 800000001 3\n"});
    ASSERT_NE(listed, std::string::npos) << serverLog;
    qmtest::ExpectInOrder(serverLog, {std::string("drop: pick-up 800000001 ") + kMoneySerial,
                                      std::string("drop: answer ") + kMoneySerial + " 0"},
                          listed);
    qmtest::ExpectInOrder(serverLog, {std::string("drop: pick-up 100200 ") + kSwordSerial,
                                      std::string("drop: answer ") + kSwordSerial + " 0"},
                          listed);

    // The client held the boss's list while the death was staged, and placed
    // it once the directing had set its mark, not by the fallback.
    const std::size_t held = qmtest::ExpectInOrder(
        run.log, {"RealDie>>> ID : 14680065 / Anim : 12", "GameDirecting : Boss", "CDropObject::SetCreation()"});
    ASSERT_NE(held, std::string::npos) << run.LogTail();
    const std::size_t bossList = run.log.find("receive_eSUB_CMD_DROP_INFOS : [Boss Drop -> TRUE]");
    ASSERT_NE(bossList, std::string::npos) << run.LogTail();
    EXPECT_LT(bossList, run.log.find("CDropObject::SetCreation()"));
    EXPECT_EQ(run.log.find("without the boss death directing"), std::string::npos) << run.LogTail();
    EXPECT_EQ(qmtest::CountOf(run.log, "GameDirecting : Boss"), 1);

    // The movie journal: from the boss's death on, the panel hides, the
    // boss's camera file is read and flown, the panel comes back, and only
    // then the jackpot display, the sword's marker and its pick-up pop-up
    // follow.
    const std::size_t died = run.journal.find("Invoke GameContainer.RemoveMonsterTarget(14680065)");
    ASSERT_NE(died, std::string::npos) << run.LogTail();
    const std::size_t shown = qmtest::ExpectInOrder(run.journal,
                                                    {"SetDisplayInfo GameContainer visible=false",
                                                     "CameraFile Camera/MON_Boss_Die.CAM\n",
                                                     "SetDisplayInfo GameContainer visible=true"},
                                                    died);
    ASSERT_NE(shown, std::string::npos);
    EXPECT_EQ(qmtest::CountOf(run.journal, "CameraFile "), 1) << "read once, before the panel came back";
    EXPECT_EQ(run.journal.find("Invoke GameContainer.SetJackPotInfo("),
              run.journal.find("Invoke GameContainer.SetJackPotInfo(0, 3)", shown))
        << "the jackpot shows after the directing";
    EXPECT_EQ(qmtest::CountOf(run.journal, "SetJackPotInfo("), 1);
    EXPECT_EQ(run.journal.find("Invoke GameContainer.SetDropTarget("),
              run.journal.find("Invoke GameContainer.SetDropTarget(", shown));
    // Each marker made carries the sword's serial as its id, the id the
    // user's click hands back.
    int markers = 0;
    for (std::size_t at = run.journal.find("Invoke GameContainer.SetDropTarget("); at != std::string::npos;
         at = run.journal.find("Invoke GameContainer.SetDropTarget(", at + 1), ++markers) {
        const std::string line = run.journal.substr(at, run.journal.find('\n', at) - at);
        const std::string id = std::string(", L\"") + kSwordSerial + "\")";
        EXPECT_TRUE(line.size() > id.size() && line.compare(line.size() - id.size(), id.size(), id) == 0) << line;
    }
    EXPECT_GE(markers, 1);
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.SetDropTarget(", std::string(", L\"") + kSwordSerial + "\")\n",
                           std::string("ExternalInterface GameContainer onClickDropItem(L\"") + kSwordSerial + "\")"},
                          shown);
    qmtest::ExpectInOrder(run.journal,
                          {"Invoke GameContainer.SetJackPotInfo(0, 3)", "Invoke GameContainer.SetDropTarget(",
                           "Invoke GameContainer.SetDropItemInfo(\"Icon/Item/Sword.png\", L\"Long Sword\", "},
                          shown);
    EXPECT_EQ(qmtest::CountOf(run.journal, "SetDropItemInfo("), 1) << "the money drop shows no item pop-up";

    // The jackpot's effect where the money drop was scattered from.
    const std::string appearance = qmtest::ReadFile(root / "AppearanceJournal.txt");
    EXPECT_EQ(qmtest::CountOf(appearance, "HudParticle FXs/Common/Drop_Gold_Start02.vpfx ("), 1) << appearance;
    // Each granted pick-up plays the pick-up sound.
    const std::string sounds = qmtest::ReadFile(root / "SoundJournal.txt");
    EXPECT_EQ(qmtest::CountOf(sounds, " Start UI/Act/Item_Get_Pop "), 2) << sounds;

    // The camera: one run of placements on the file's path at the boss, the
    // file's 1.5 s long, the look axis turned once by the boss's yaw and
    // held, rising by 20 to the middle and back. The placements are the
    // frames': the path between them is not seen, so the times and heights
    // are compared within what the longest step between two frames of the
    // run can hide (the height changes by 20 in 0.75 s).
    const std::vector<CameraLine> camera = ReadCameraJournal(qmtest::ReadFile(root / "CameraJournal.txt"));
    std::size_t first = 0;
    while (first < camera.size() && !OnTheBossPath(camera[first])) ++first;
    ASSERT_LT(first, camera.size()) << "the camera never flew the boss's camera file";
    std::size_t last = first;
    while (last + 1 < camera.size() && OnTheBossPath(camera[last + 1])) ++last;
    float step = 0.0f;
    for (std::size_t i = first; i < last; ++i) step = std::max(step, camera[i + 1].t - camera[i].t);
    const float rise = 20.0f / 0.75f * step;  // the height one step can hide
    EXPECT_NEAR(camera[last].t - camera[first].t, 1.5f, 0.1f + step);
    float top = 0.0f;
    for (std::size_t i = first; i <= last; ++i) {
        top = std::max(top, camera[i].z);
        EXPECT_LT(camera[i].z - camera[first].z, 20.5f + rise);
        EXPECT_NEAR(camera[i].lx, camera[first].lx, 0.001f);
        EXPECT_NEAR(camera[i].ly, camera[first].ly, 0.001f);
        EXPECT_NEAR(camera[i].lz, 0.0f, 0.001f);
    }
    EXPECT_NEAR(top - camera[first].z, 20.0f, 0.5f + rise);
    EXPECT_NEAR(camera[last].z, camera[first].z, 0.5f + rise);
    EXPECT_EQ(std::count_if(camera.begin() + static_cast<std::ptrdiff_t>(last) + 1, camera.end(), OnTheBossPath), 0)
        << "the file played once";
}

}  // namespace

}  // namespace boss_death_staging_test
