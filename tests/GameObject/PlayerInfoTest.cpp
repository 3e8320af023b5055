// The player's character information, name plate and head-up entries,
// equalizer data, animation table and loop motions, and its per-frame work.
#include <gtest/gtest.h>
#include "Combat/MeshAttachmentManager.h"

#include "GameObject/Monster/CMonster.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventObject.h"
#include "Network/NetworkTestUtil.h"
#include "Network/Records/CharacterRecordLayouts.h"
#include "Network/Records/RecordCodec.h"
#include "Network/XPacket.h"
#include "PlayerFixture.h"
#include "Table/Rows/TB_EQUALIZER_INFO.h"
#include "Table/Rows/TB_EQUALIZER_SUMMON.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_POLLEN.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "Win32/CrtRandom.h"

namespace regtest {
namespace {

// The record a server sends for another player, through the landed codec.
STCharInfoEx DecodedFixture() {
    // The record is written to a packet, serialized and decoded again, and the decoded copy is
    // returned. Tests therefore see what survives the wire format; a field the codec dropped would
    // come back with its default value.
    STCharInfoEx sent;
    sent.objectId = 77;
    sent.base.name = L"Rowan";
    sent.base.charClass = 2;
    // Hair style and colour share one appearance value and so do eyes and skin, the second of each
    // pair in the upper 16 bits. Here that gives 11 | (12 << 16) = 786443 and 13 | (14 << 16) =
    // 917517. The face is kept apart.
    sent.base.parts[STCharBaseInfo::kHairStyle] = 11;
    sent.base.parts[STCharBaseInfo::kHairColour] = 12;
    sent.base.parts[STCharBaseInfo::kEyes] = 13;
    sent.base.parts[STCharBaseInfo::kSkin] = 14;
    sent.base.parts[STCharBaseInfo::kFace] = 19;
    sent.level = 42;
    sent.levelByte = 3;  // promotion level
    sent.counterValue = 1001;
    sent.statusValue = 2002;
    sent.points.current[0] = 4000;
    sent.points.maximum[0] = 3500;  // below the current value: the larger wins
    sent.points.current[1] = 50;
    sent.points.maximum[1] = 80;
    sent.titlePrefix = 501;
    sent.titleSuffix = 502;
    sent.leagueId = 9;
    sent.leagueName = L"Gale";
    // Two mark ids are packed into one number: 1 in the low half for the first mark, 2 in the high
    // half for the second.
    sent.leagueMarks = (2u << 16) | 1u;
    sent.echelon = 0;
    sent.adminLevel = 0;
    sent.header.direction = 90.0f;
    sent.curSuperArmour = 30.0f;
    sent.maxSuperArmour = 0.0f;
    auto packet = std::make_unique<XPacket>(5, 1);
    EXPECT_TRUE(Wire::WriteRecord(*packet, sent));
    // The bytes are kept in a named local so that they outlive the view that is made over them.
    const nettest::Bytes frame = nettest::Serialized(*packet);
    XPacket view{std::span<const std::uint8_t>(frame)};
    STCharInfoEx received;
    EXPECT_TRUE(ReadCharInfoEx(view, received));
    return received;
}

class PlayerInfo : public PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        TB_LEAGUE_MARK mark{};
        mark.key = 1;
        mark.imageName = L"Mark_Wolf";
        LoadRows<TB_LEAGUE_MARK>("tb_League_Mark", {mark});  // mark 2 has no row
        TB_TITLE_INFO t1{}, t2{};
        // A title is resolved in two steps: id 501 leads to text id 601 in tb_Title_Info, and
        // tb_Title_String turns 601 into "Brave". Both tables are needed for a plate to show a
        // title.
        t1.key = 501, t1.nameTextId = 601;
        t2.key = 502, t2.nameTextId = 602;
        LoadRows<TB_TITLE_INFO>("tb_Title_Info", {t1, t2});
        TB_TITLE_STRING s1{}, s2{};
        s1.key = 601, s1.name = L"Brave";
        s2.key = 602, s2.name = L"Wanderer";
        LoadRows<TB_TITLE_STRING>("tb_Title_String", {s1, s2});
    }
};

TEST_F(PlayerInfo, DecodedRecordAppliedToANewPlayer) {
    m_players.inGame = true;
    CPlayer* player = NewPlayer(77);
    // The record has to be applied before the plate is updated, since the plate is built from the
    // player's stored values.
    player->ApplyCharInfo(DecodedFixture());
    player->UpdateNamePlate();
    // back() on an empty list is undefined, so the test stops here if no plate was pushed. The
    // last plate is the one examined, however many were pushed before it.
    ASSERT_FALSE(m_players.plates.empty());
    const IPlayerHeadUpDisplay::NamePlate& plate = m_players.plates.back();
    int leagueId = 0;
    std::wstring leagueName, mark1, mark2;
    player->GetLeagueInfo(leagueId, leagueName, mark1, mark2);
    struct Row {
        const char* what;
        std::wstring got;
        std::wstring want;
    };
    // Numbers become wide text by way of double, so one table can hold names and values alike. The
    // values used here are exact in a double, which makes the text comparison reliable: 42 is
    // "42.000000" on both sides.
    auto num = [](double v) { return std::to_wstring(v); };
    const Row rows[] = {
        {"name", player->GetNameW(), L"Rowan"},
        {"level", num(player->GetLevel()), num(42)},
        {"promotion", num(player->GetPromotionLevel()), num(3)},
        {"hp", num(static_cast<double>(player->GetHP())), num(4000)},
        {"max hp (the larger)", num(static_cast<double>(player->GetMaxHP())), num(4000)},
        {"hp bound (the larger)", num(player->GetAbilityBound(0)), num(4000)},
        {"second pair", num(player->GetAbilityValue(1)), num(50)},
        {"second bound", num(player->GetAbilityBound(1)), num(80)},
        {"title 1", num(player->GetTitle(0)), num(501)},
        {"title 2", num(player->GetTitle(1)), num(502)},
        {"league mark 1", mark1, L"Mark_Wolf.png"},
        {"league mark 2 (no row)", mark2, L""},
        {"appearance 0", num(player->GetAppearance(0)), num(11 | (12 << 16))},
        {"appearance 1", num(player->GetAppearance(1)), num(13 | (14 << 16))},
        {"face", num(player->GetAppearanceFace()), num(19)},
        {"yaw", num(player->GetTargetYaw()), num(90)},
        {"super-armour ratio (maximum 0)", num(player->GetSuperArmourRatio()), num(0)},
        {"upper body", num(player->GetEquip()->GetBaseEquipItem(3)->GetID()), num(kUpperPart)},
        {"main mesh", std::wstring(L"") + (player->GetMeshModelPath()[0] ? L"set" : L""), L"set"},
        {"plate name", plate.name, L"Rowan"},
        {"plate mark 1", plate.leagueMark1, L"Mark_Wolf.png"},
        {"plate mark 2", plate.leagueMark2, L""},
        {"plate title 1", plate.title1, L"Brave"},
        {"plate title 2", plate.title2, L"Wanderer"},
        {"plate league", plate.leagueName, L"Gale"},
        {"plate colour", num(plate.colourKind), num(1)},
        {"plate promotion value", num(plate.promotionValue), num(2002)},
        {"plate echelon", plate.echelonIcon, L""},
    };
    // Each row is checked with EXPECT and labelled, so one run reports all the differing fields.
    for (const Row& r : rows) EXPECT_EQ(r.got, r.want) << r.what;
    // The paths of places 0 to 3 for this player's row.
    const wchar_t* suffixes[] = {L"_Lobby", L"_District", L"", L""};
    for (std::uint8_t place = 0; place < 4; ++place) {
        g_nPlaceKind = place;
        std::string effect, action;
        CObjectMng::GetCharacterResourcePaths(player->GetCharacterInfoRow(), &effect, &action);
        // Place 0 adds "_Lobby" and place 1 "_District"; places 2 and 3 share the plain file. The
        // widening works character by character, which is enough for ASCII paths.
        EXPECT_EQ(std::wstring(effect.begin(), effect.end()), L"FXs\\PC_Blade" + std::wstring(suffixes[place]) + L".XML");
    }
}

TEST_F(PlayerInfo, NamePlateRulesByOptionAndRelation) {
    m_players.inGame = true;
    CPlayer* stranger = NewPlayer(10);
    CPlayer* friendly = NewPlayer(11);
    // Party membership is the one relation set up here. It makes player 11 part of the circle and
    // leaves player 10 a stranger.
    m_players.party.insert(11);
    stranger->SetTitles(501, 502), friendly->SetTitles(501, 502);
    // The league is called "Other", the same text both players show as their name, so the cases
    // below have to be read by column.
    stranger->SetLeagueInfo(3, L"Other", L"a.png", L"b.png");
    struct Case {
        const char* what;
        int titleOption;
        int leagueOption;
        std::uint8_t mazeKind;
        int nameNumber;
        CPlayer* player;
        std::wstring title1;
        std::wstring league;
        std::wstring name;
        int colour;
    };
    // Title option 0 shows titles to everyone, 1 to the circle, 2 to nobody. League option 1
    // removes the name of a foreign league. The name gets its number in maze kind 5 unless the
    // number is 0, and kind 12 replaces it with a mask longer than the name itself. Colour is 1
    // for the stranger and 2 for the party member, except in kind 10, where the party member gets
    // 1 as well.
    const Case cases[] = {
        {"titles for everyone", 0, 0, 0, 0, stranger, L"Brave", L"Other", L"Other", 1},
        {"titles only for the circle: stranger", 1, 0, 0, 0, stranger, L"", L"Other", L"Other", 1},
        {"titles only for the circle: party", 1, 0, 0, 0, friendly, L"Brave", L"", L"Other", 2},
        {"titles never", 2, 0, 0, 0, friendly, L"", L"", L"Other", 2},
        {"league of another league hidden", 0, 1, 0, 0, stranger, L"Brave", L"", L"Other", 1},
        {"number in maze kind 5", 0, 0, 5, 3, stranger, L"Brave", L"Other", L"Other (3)", 1},
        {"no number when 0", 0, 0, 5, 0, stranger, L"Brave", L"Other", L"Other", 1},
        {"masked in kind 12", 0, 2, 12, 0, stranger, L"Brave", L"", L"**t********", 1},
        {"kind 10: party is plain", 0, 2, 10, 0, friendly, L"Brave", L"", L"Other", 1},
    };
    for (const Case& c : cases) {
        m_players.titleOption = c.titleOption;
        m_players.leagueOption = c.leagueOption;
        // A maze kind of 0 stands for being outside a maze, so the flag and the kind stay
        // consistent in each case.
        g_bInMaze = c.mazeKind != 0;
        g_nCurrentMazeKind = c.mazeKind;
        c.player->SetNameNumber(c.nameNumber);
        // The list is cleared after the name number is set, so the single plate expected below is
        // the one UpdateNamePlate pushes.
        m_players.plates.clear();
        c.player->UpdateNamePlate();
        ASSERT_EQ(m_players.plates.size(), 1u) << c.what;
        const auto& plate = m_players.plates[0];
        EXPECT_EQ(plate.title1, c.title1) << c.what;
        EXPECT_EQ(plate.leagueName, c.league) << c.what;
        EXPECT_EQ(plate.name, c.name) << c.what;
        EXPECT_EQ(plate.colourKind, c.colour) << c.what;
        // The friendly player was given no league marks, so the emblem is checked for the stranger
        // alone. It stays even where the league name is hidden or the player name masked.
        if (c.player == stranger) EXPECT_EQ(plate.leagueMark1, L"a.png") << c.what;  // emblems always pass
    }
    // A player in personal-shop state updates its sign instead.
    stranger->SetPersonalShopState(1);
    // Clearing the plates first lets the empty list prove that the sign took the place of the
    // plate.
    m_players.plates.clear();
    stranger->UpdateNamePlate();
    EXPECT_TRUE(m_players.plates.empty());
    EXPECT_EQ(Lines("UpdatePersonalShopSign 10").size(), 1u);
}

TEST_F(PlayerInfo, LevelUpShownOnceInsideItsWindow) {
    CPlayer* player = NewPlayer(1);
    struct Case {
        float firstUpdate;
        int shown;
        bool pendingAfter;
    };
    // An update 0.4 s after the level change falls inside the window and shows the effect once,
    // although more updates follow. With the first update at 0.6 s the window has passed: nothing
    // is shown and the request stays pending.
    const Case cases[] = {{0.4f, 1, false}, {0.6f, 0, true}};
    for (const Case& c : cases) {
        m_journal.clear();
        // Both cases use the same player and its counter keeps running, so the difference is
        // compared and not the total.
        const int before = player->GetLevelUpShowCount();
        Clock(100.0f);
        player->SetLevelWithEffect(43, true);
        // The updates continue up to about 0.7 s, which gives the effect several chances to appear
        // a second time.
        for (float t = c.firstUpdate; t < 0.7f; t += 0.05f) {
            Clock(100.0f + t);
            player->ShowLevelUpEffect();
        }
        EXPECT_EQ(player->GetLevelUpShowCount() - before, c.shown) << c.firstUpdate;
        EXPECT_EQ(Lines("PlaySound3D PC/Common/Level_UP").size(), static_cast<std::size_t>(c.shown));
        EXPECT_EQ(player->IsLevelUpPending(), c.pendingAfter);
    }
}

TEST_F(PlayerInfo, RatiosWithoutAMaximumAreZero) {
    CPlayer* player = NewPlayer(1);
    // Gauges are pushed in versus mazes and to a player that has a display, so both conditions are
    // set up before the values change.
    m_players.versusMaze = true;
    m_players.displays.insert(1);
    player->SetMaxHP(0);
    player->SetHP(50);
    player->SetMaxSuperArmorGage(0.0f);
    player->SetCurSuperArmorGage(10.0f);
    // A maximum of 0 must give a ratio of 0 and no division: 50 of 0 health and 10 of 0 armour
    // both read as 0.0.
    EXPECT_EQ(player->GetHPRatio(), 0.0);
    EXPECT_EQ(player->GetSuperArmourRatio(), 0.0);
    // The four setters above leave exactly two such lines in the journal, both ratios printed as
    // 0.00.
    EXPECT_EQ(Lines("SetGauges 1 0.00 0.00").size(), 2u);
    m_players.versusMaze = false;
    m_journal.clear();
    player->SetHP(10);
    EXPECT_TRUE(Lines("SetGauges").empty());  // outside versus mazes nothing is pushed
}

TEST_F(PlayerInfo, EnemyMarksInKinds5And10) {
    CPlayer* stranger = NewPlayer(10);
    CPlayer* partner = NewPlayer(11);
    m_players.party.insert(11);
    m_players.displays = {10, 11};
    struct Case {
        std::uint8_t kind;
        bool versusMode;
        CPlayer* player;
        const char* line;  // null: nothing pushed
        std::uint8_t inMaze = 1;
    };
    // The number at the end of a line is the mark: 1 sets it, 0 takes it away. Kind 10 marks a
    // stranger whatever the mode, kind 5 marks one in versus mode alone, and a party member gets
    // 0. Kind 6 pushes nothing, which is a different result from pushing 0.
    const Case cases[] = {
        {10, false, stranger, "SetEnemyMark 10 1"}, {5, false, stranger, "SetEnemyMark 10 0"},
        {5, true, stranger, "SetEnemyMark 10 1"},   {10, false, partner, "SetEnemyMark 11 0"},
        {6, true, stranger, nullptr},
        // Back in a district the kind byte still says 10: no marks there.
        {10, false, stranger, nullptr, 0},
    };
    for (const Case& c : cases) {
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        m_players.versusMode = c.versusMode;
        m_journal.clear();
        c.player->UpdateHeadUpEnemyMark();
        // A null line turns into an empty list, so a case that expects silence fails when any mark
        // is pushed, even one with 0.
        EXPECT_EQ(Lines("SetEnemyMark"), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{})
            << int(c.kind);
    }
}

// A scene change marks the player for maze kind 10 (bit 1) or anywhere
// else (bit 2); a district entered after such a maze is anywhere else.
TEST_F(PlayerInfo, ASceneChangeMarksMazeKindTenOnlyInsideIt) {
    CPlayer* player = NewPlayer(10);
    g_nCurrentMazeKind = 10;
    // The same player goes through both passes, the maze first. The second result must be 2 and
    // not 3, so setting one bit has to clear the other.
    for (const std::uint8_t inMaze : {1, 0}) {
        g_bInMaze = inMaze;
        player->SceneChanged();
        EXPECT_EQ(player->GetFlagSet2(), inMaze ? 1 : 2) << int(inMaze);
    }
    // The maze globals are shared with other tests and are put back to the state outside a maze.
    g_bInMaze = 0;
    g_nCurrentMazeKind = 0;
}

TEST_F(PlayerInfo, CashMileageAndOneLineQueries) {
    CPlayer* player = NewPlayer(1);
    // The write to index -1 must do no harm: slot 2 still takes its own value afterwards, and slot
    // 3, which was not written, reads 0.
    player->SetCashMileage(-1, 5);
    player->SetCashMileage(2, 7);
    EXPECT_EQ(player->GetCashMileage(3), 0);
    EXPECT_EQ(player->GetCashMileage(2), 7);
    player->SetClass(3);
    player->SetPromotionWithEffect(2);
    // Class 3 and promotion 2 give 3 * 100000 + 2 = 300002.
    EXPECT_EQ(player->GetPromotionSubWeaponIndex(), 300002);
    EXPECT_FLOAT_EQ(player->GetLinkEffectScale(), 1.5f);
    EXPECT_FALSE(player->HasEqualizer());
}

// --- Equalizer ----------------------------------------------------------------------

class PlayerEqualizer : public PlayerInfo {
protected:
    void SetUp() override {
        PlayerInfo::SetUp();
        TB_EQUALIZER_INFO sound{}, effect{};
        // A row names two files, and an id is used for one of them depending on the argument it is
        // passed in. Both columns are filled in both rows, so picking the wrong column gives a
        // wrong name and not an empty one.
        sound.key = 5, sound.voice = L"Snd_Ice", sound.effect = L"Fx_Ice";
        effect.key = 6, effect.voice = L"Snd_Fire", effect.effect = L"Fx_Fire";
        LoadRows<TB_EQUALIZER_INFO>("tb_Equalizer_Info", {sound, effect});
        TB_EQUALIZER_SUMMON summon{};
        // The replacement of 300 by 301 belongs to equalizer 6, so it takes effect when 6 is
        // loaded as the effect id.
        summon.key = 1, summon.summonedMonster = 300, summon.replacementMonster = 301, summon.equalizerId = 6;
        LoadRows<TB_EQUALIZER_SUMMON>("tb_Equalizer_Summon", {summon});
    }
    static std::string EffectFile(const CPlayer* p) {
        // The buffer starts as an empty string, so a getter that writes nothing yields "".
        char buffer[128] = "";
        p->GetEqualizerEffectFileName(buffer, sizeof(buffer));
        return buffer;
    }
    static std::string SoundFile(const CPlayer* p) {
        char buffer[128] = "";
        p->GetEqualizerSoundFileName(buffer, sizeof(buffer));
        return buffer;
    }
};

TEST_F(PlayerEqualizer, IdsChooseTheReplacementFiles) {
    CPlayer* player = NewPlayer(1);
    // The first argument is the sound id and the second the effect id; 0 means none.
    player->LoadActionEffectData(0, 6);
    EXPECT_EQ(EffectFile(player), "FXs\\Fx_Fire.XML");
    EXPECT_EQ(player->GetEqualizerSummonmobID(300), 301);
    // A monster without a replacement comes back unchanged, so callers can pass each id through
    // this function.
    EXPECT_EQ(player->GetEqualizerSummonmobID(302), 302);
    // {5, 0}: every effect replacement cleared, only the sound file named.
    player->LoadActionEffectData(5, 0);
    EXPECT_EQ(EffectFile(player), "");
    EXPECT_EQ(SoundFile(player), "Sounds\\ActionData\\Snd_Ice.XML");
    EXPECT_EQ(player->GetEqualizerSummonmobID(300), 300);
    // One named file is enough to count as having an equalizer; here it is the sound file alone.
    EXPECT_TRUE(player->HasEqualizer());
    // An effect id without a row keeps the old names and skips the sound part.
    player->LoadActionEffectData(5, 6);
    // Row 6 exists and would name "Snd_Fire". The sound still stays "Snd_Ice", because the effect
    // id is looked up first and a missing row ends the call.
    player->LoadActionEffectData(6, 99);
    EXPECT_EQ(EffectFile(player), "FXs\\Fx_Fire.XML");
    EXPECT_EQ(SoundFile(player), "Sounds\\ActionData\\Snd_Ice.XML");
}

TEST_F(PlayerEqualizer, MissingProjectileFileFallsBackToTheClassFolder) {
    CPlayer* player = NewPlayer(1);
    player->LoadActionEffectData(0, 6);
    std::string path = "FXs\\Projectile\\Blade\\Arrow.XML";
    // The path is passed by reference and may be rewritten. With no projectile file for the effect
    // it keeps the class folder, and the result is still true because an effect is loaded. Without
    // one the result is false.
    EXPECT_TRUE(player->GetEqualizerProjectileFxFileName(path));
    EXPECT_EQ(path, "FXs\\Projectile\\Blade\\Arrow.XML");
    player->LoadActionEffectData(0, 0);
    EXPECT_FALSE(player->GetEqualizerProjectileFxFileName(path));
}

// --- Animation sets and loop motions --------------------------------------------------

class PlayerAnim : public PlayerTest {
protected:
    // A class catalogue with the names given (motion 99 so that only the
    // player's table gives them a motion).
    void UseAnimations(CPlayer* player, std::initializer_list<const char*> names) {
        auto set = std::make_shared<VAnimationSet>();
        int key = 1;
        // Keys count up from 1 in the order of the names, and the names start with variant 0 and
        // stance 0.
        for (const char* name : names) set->RegisterAnimInfo(key++, 99, 0, name, 0, 1.0f);
        player->GetAnimEntity().SetAnimationSet(set);
    }
    std::string NameOf(CPlayer* player, int motion, int variant, int stance) {
        // The motion, variant and stance give a key, and the key gives the name. A combination
        // that was not registered ends up as empty text, which the tests use to show that nothing
        // was found.
        return player->GetAnimEntity().GetAnimName(player->GetAnimEntity().GetAnimIndex(motion, variant, stance));
    }
};

TEST_F(PlayerAnim, DashJumpFallbacks) {
    struct Case {
        std::initializer_list<const char*> files;
        const char* motion36;
        const char* motion37;
    };
    // With the dash files present they are used. Without them motion 36 falls back to the ordinary
    // jump loop and motion 37 to the landing. If those are missing too, both motions stay
    // unregistered.
    const Case cases[] = {
        {{"B_Dash_Jump_Loop", "B_Dash_Jump_End", "B_Jump_Loop", "B_Jump_Land_C"}, "B_Dash_Jump_Loop", "B_Dash_Jump_End"},
        {{"B_Jump_Loop", "B_Jump_Land_C"}, "B_Jump_Loop", "B_Jump_Land_C"},
        {{"N_Stand"}, "", ""},
    };
    for (const Case& c : cases) {
        CPlayer* player = NewPlayer(1);
        UseAnimations(player, c.files);
        player->RegisterStandardAnimations();
        EXPECT_EQ(NameOf(player, 36, 0, 1), c.motion36);
        EXPECT_EQ(NameOf(player, 37, 0, 1), c.motion37);
        // The next round creates a player under id 1 again, so this one has to go first, along
        // with the motions registered for it.
        m_registry->DestroyPlayer(1);
    }
    CPlayer* player = NewPlayer(1);
    UseAnimations(player, {"B_Jump_Start_F", "Login_Class_Select"});
    player->RegisterStandardAnimations();
    // One start animation serves all five variants of motion 9, since the set has no animation for
    // the single directions.
    for (int v = 0; v <= 4; ++v) EXPECT_EQ(NameOf(player, 9, v, 1), "B_Jump_Start_F") << v;
    EXPECT_EQ(NameOf(player, 43, 6, 1), "Login_Class_Select");
}

// The loaded animations give a player every mover's standard motions as well
// as its own table.
TEST_F(PlayerAnim, LoadedAnimationsRegisterTheStandardMotionsAndThePlayerTable) {
    CPlayer* player = NewPlayer(1);
    UseAnimations(player, {"B_Stun", "N_Spawn", "B_Death_Stand", "N_Stand", "B_Dash_Jump_Loop"});
    // The names were registered under motion 99, so finding them under 22, 0, 12, 1 and 36 proves
    // that this one call filled in both tables.
    player->OnMeshAnimationsLoaded();
    EXPECT_EQ(NameOf(player, 22, 0, 1), "B_Stun");
    EXPECT_EQ(NameOf(player, 0, 0, 0), "N_Spawn");
    EXPECT_EQ(NameOf(player, 12, 0, 1), "B_Death_Stand");
    EXPECT_EQ(NameOf(player, 1, 0, 0), "N_Stand");
    EXPECT_EQ(NameOf(player, 36, 0, 1), "B_Dash_Jump_Loop");
}

TEST_F(PlayerAnim, LoopMotionWithOnlyAnEndPlaysOnce) {
    CPlayer* player = NewPlayer(1);
    UseAnimations(player, {"Sit_End"});
    // Phases are 0 for the start, 1 for the loop and 2 for the end. With the first two names empty
    // the motion begins in phase 2, and the next step finishes it.
    player->SetLoopMotion("", "", "Sit_End", nullptr);
    EXPECT_TRUE(player->IsLoopMotion());
    EXPECT_EQ(player->GetLoopMotionPhase(), 2);
    EXPECT_FALSE(player->AdvanceLoopMotion());
    EXPECT_FALSE(player->IsLoopMotion());
}

TEST_F(PlayerAnim, LoopMotionRepeatsItsLoopThenEnds) {
    CPlayer* player = NewPlayer(1);
    UseAnimations(player, {"Sit_Start", "Sit_Loop", "Sit_End"});
    player->SetLoopMotion("Sit_Start", "Sit_Loop", "Sit_End", "");
    EXPECT_EQ(player->GetLoopMotionPhase(), 0);
    EXPECT_TRUE(player->AdvanceLoopMotion());
    EXPECT_EQ(player->GetLoopMotionPhase(), 1);
    // In phase 1 a step restarts the loop and reports true, so a loop does not end by itself.
    // ResetToIdlePose is what moves it on to phase 2.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(player->AdvanceLoopMotion());  // the loop repeats
    EXPECT_EQ(player->GetLoopMotionPhase(), 1);
    player->ResetToIdlePose();  // goes on to the end animation
    EXPECT_EQ(player->GetLoopMotionPhase(), 2);
    EXPECT_FALSE(player->AdvanceLoopMotion());
    EXPECT_FALSE(player->IsLoopMotion());
}

// A player whose running skill plays "Skill_A" (the skill data is not loaded
// in these tests).
class SkillPlayer : public CPlayer {
public:
    // The skill number is ignored and the key is found by name, so the number 7 passed to
    // StartSkill needs no table row.
    int FindSkillAnimation(int) const override { return GetAnimEntity().GetAnimIndex("Skill_A"); }
};

class PlayerSkillMotion : public PlayerAnim {
protected:
    // Keys are grouped by role: 1 is the whole skill, 2 its single upper-body variant, 3 to 6 the
    // upper-body variants by direction, 10 to 13 the runs and 20 to 23 the lower-body walks. The
    // skill animations last 2 seconds, which the blend lengths in the tests are computed from. The
    // player belongs to the returned pointer and is not created through the registry.
    std::unique_ptr<SkillPlayer> MakePlayer(int playerClass, int partCount, int variants) {
        auto set = std::make_shared<VAnimationSet>();
        set->RegisterAnimInfo(1, 99, 0, "Skill_A", 0, 2.0f);
        set->RegisterAnimInfo(2, 99, 1, "Skill_A_U", 0, 2.0f);
        for (int d = 0; d < 4; ++d) {
            set->RegisterAnimInfo(3 + d, 99, 2 + d, ("Skill_A_U" + std::to_string(d)).c_str(), 0, 2.0f);
            set->RegisterAnimInfo(10 + d, 5, d, ("B_Run_" + std::to_string(d)).c_str(), 1, 1.0f);
            set->RegisterAnimInfo(20 + d, 31, d, ("B_LowerWalk_" + std::to_string(d)).c_str(), 1, 1.0f);
        }
        // The skill is marked as an upper-body animation, which lets it be layered over a walk or
        // a run.
        set->GetInfo(1)->upperBody = true;
        auto player = std::make_unique<SkillPlayer>();
        // The class and the skill's shape are set before the skill starts, because the layer mode
        // chosen from them decides what is played.
        player->SetClass(static_cast<std::uint8_t>(playerClass));
        player->GetAnimEntity().SetAnimationSet(set);
        player->GetAnimEntity().SetUpperVariantCount(variants);
        player->SetSkillShape(partCount, 0);
        player->StartSkill(7, 0);
        return player;
    }
    static std::string Name(const CPlayer& player, int key) { return player.GetAnimEntity().GetAnimName(key); }
};

TEST_F(PlayerSkillMotion, UpperBodyOverTheMoveByLayerModeAndVariants) {
    struct Case {
        const char* what;
        int playerClass, partCount, variants, direction;
        bool moving;
        float blend;
        const char* upper;  // playing upper-body animation afterwards
        const char* lower;  // playing (lower-body) animation afterwards; null: unchanged
        bool upperFlag;
    };
    // Class 2 with two parts gives mode 3, class 3 with one part mode 2, and class 2 with one part
    // mode 1. With two variants the upper body follows the direction, so direction 1 plays
    // "Skill_A_U1"; with one variant it is "Skill_A" itself. In mode 2 the legs know only forward
    // and back: direction 2 walks forward and direction 3 stays backward.
    const Case cases[] = {
        {"standing plays the skill itself", 2, 1, 1, 0, false, 0.1f, "Skill_A", "Skill_A", false},
        {"standing class 3 plays its upper variant", 3, 1, 1, 0, false, 0.1f, "Skill_A_U", "Skill_A_U", false},
        {"mode 3 runs in the move direction", 2, 2, 2, 1, true, 0.1f, "Skill_A_U1", "B_Run_1", true},
        {"mode 2 walks forward sideways", 3, 1, 2, 2, true, 0.1f, "Skill_A_U2", "B_LowerWalk_0", true},
        {"mode 2 keeps walking back", 3, 1, 2, 3, true, 0.1f, "Skill_A_U3", "B_LowerWalk_3", true},
        {"mode 1 walks in the move direction", 2, 1, 1, 1, true, 0.1f, "Skill_A", "B_LowerWalk_1", true},
        {"one variant without a blend time waits", 2, 1, 1, 1, true, 0.0f, "", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Clock(10.0f);
        auto player = MakePlayer(c.playerClass, c.partCount, c.variants);
        player->SetMoveDirType(c.direction);
        // A target position is what makes the player count as moving. Without it the skill plays
        // on the whole body.
        if (c.moving) player->SetMovePosition(100.0f, 0.0f);
        player->SetActionTiming(0.0f, c.blend);
        // The layer mode comes from the skill's start (which may end the
        // skill's row when it changes the motion: the skill runs on).
        player->ApplyUpperBodyMotion(player->GetAnimEntity().GetActionDesc(1));
        player->StartSkill(7, 0);
        // The lower animation is read before the update, so that a case with a null entry can
        // require that it did not change.
        const std::string lowerBefore = Name(*player, player->GetCurAnimKey());
        EXPECT_TRUE(player->UpdateMoveSkillMotion());
        EXPECT_EQ(Name(*player, player->GetUpperBodyBlendKey()), c.upper);
        // The explicit string gives both branches one type and is built only when the pointer is
        // not null.
        EXPECT_EQ(Name(*player, player->GetCurAnimKey()), c.lower ? std::string(c.lower) : lowerBefore);
        EXPECT_EQ(player->IsUpperBodyFlag(), c.upperFlag);
        // The waiting case also moves but has no upper-body animation, so there is no blend to
        // measure for it.
        if (c.moving && c.upper[0]) {
            EXPECT_TRUE(player->IsStatus(CMoverEx::ST_ACTION));
            // The sequence time equals the blend time of 0.1 s. The blend length is the full 2
            // seconds because the start offset is 0.
            EXPECT_FLOAT_EQ(player->GetAnimEntity().GetSequenceTime(), c.blend);
            EXPECT_FLOAT_EQ(player->GetUpperBodyBlendLength(), 2.0f);
        }
    }
}

TEST_F(PlayerSkillMotion, BlendsWaitTheirGapAndTakeTheStartOffset) {
    Clock(10.0f);
    auto player = MakePlayer(2, 2, 2);
    player->SetMovePosition(100.0f, 0.0f);
    player->SetActionTiming(0.5f, 0.1f);
    player->ApplyUpperBodyMotion(player->GetAnimEntity().GetActionDesc(1));
    player->StartSkill(7, 0);
    ASSERT_TRUE(player->UpdateMoveSkillMotion());
    EXPECT_EQ(Name(*player, player->GetUpperBodyBlendKey()), "Skill_A_U0");
    EXPECT_FLOAT_EQ(player->GetUpperBodyBlendLength(), 1.5f);  // sequence length minus the start offset
    // A turn within 0.3 s keeps the playing variant; after it the new one blends in.
    player->SetMoveDirType(2);
    // The first blend began at 10.0. At 10.25 the gap of 0.3 s has not passed and the turn to
    // direction 2 is held back; at 10.31 it has, and both the upper body and the run change to
    // direction 2.
    Clock(10.25f);
    player->UpdateMoveSkillMotion();
    EXPECT_EQ(Name(*player, player->GetUpperBodyBlendKey()), "Skill_A_U0");
    Clock(10.31f);
    player->UpdateMoveSkillMotion();
    EXPECT_EQ(Name(*player, player->GetUpperBodyBlendKey()), "Skill_A_U2");
    EXPECT_EQ(Name(*player, player->GetCurAnimKey()), "B_Run_2");
}

TEST_F(PlayerSkillMotion, WholeBodyActionsAndNoSkill) {
    Clock(10.0f);
    auto player = MakePlayer(2, 2, 2);
    player->SetMovePosition(100.0f, 0.0f);
    player->SetActionTiming(0.0f, 0.1f);
    // The playing action keeps the whole body: its single upper variant plays.
    player->ChangeMotionSequence(1, false);
    // The animation set is out of reach here, so the entry is changed through the const pointer.
    // The cast is allowed because the entry itself is not const; MakePlayer wrote to it through
    // GetInfo.
    const_cast<VAnimationInfo*>(player->GetAnimEntity().GetActionDesc(1))->upperBodyPermission = false;
    EXPECT_TRUE(player->UpdateMoveSkillMotion());
    EXPECT_EQ(Name(*player, player->GetCurAnimKey()), "Skill_A_U");
    // A key of -1 means that no upper-body animation is blended in; the action has taken over the
    // current animation instead.
    EXPECT_EQ(player->GetUpperBodyBlendKey(), -1);
    // Without a running skill nothing is done.
    player->EndSkill();
    // The false result tells the caller that no skill motion was handled.
    EXPECT_FALSE(player->UpdateMoveSkillMotion());
}

TEST_F(PlayerTest, CreationInTheWorldAsksTheSnapshotToPlaceThePlayer) {
    m_players.inGame = true;
    CPlayer* player = NewPlayer(60);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->HasLocationTarget());
    // Creation leaves a target together with the request flag, so the placing itself is left to
    // the location snapshot.
    EXPECT_TRUE(player->HasLocationFlag(VLocationSnapshot_cl::FLAG_REQUESTED));
    m_players.inGame = false;
    // A second id is used so that this player is created anew with the world flag off, and not
    // affected by the first one.
    CPlayer* outside = NewPlayer(61);
    ASSERT_NE(outside, nullptr);
    EXPECT_FALSE(outside->HasLocationTarget());
}

TEST_F(PlayerAnim, IdleVariationsBySeededChance) {
    struct Case {
        int chance;
        bool target;
        bool played;
    };
    // A chance of 0 rules the variation out, and so does a target even at a chance of 100. With
    // chance 100 and no target it has to play.
    const Case cases[] = {{0, false, false}, {100, true, false}, {100, false, true}};
    for (const Case& c : cases) {
        CPlayer* player = NewPlayer(1);
        UseAnimations(player, {"N_Idle_01", "N_Idle_02"});
        player->SetIdleRule(1.0f, c.chance);
        player->SetCurMotion(CMoverEx::MOTION_STAND);
        // 0xFFFFFFFF is the id that stands for no target.
        player->SetTargetID(c.target ? 5u : 0xFFFFFFFFu);
        // The seed fixes the sequence of random numbers, so a failure can be repeated.
        QmSrand(7);
        for (int step = 1; step <= 10; ++step) {
            // The checks are 2 s apart, longer than the 1 s of the idle rule, so each of the ten
            // steps gets past the waiting time.
            Clock(static_cast<float>(step) * 2.0f);
            player->CheckIdleTime();
            if (player->GetCurMotion() == CMoverEx::MOTION_IDLE) break;
        }
        EXPECT_EQ(player->GetCurMotion() == CMoverEx::MOTION_IDLE, c.played) << c.chance << c.target;
        m_registry->DestroyPlayer(1);
    }
}

TEST_F(PlayerAnim, PollenWithoutARowRemembersTheId) {
    CPlayer* player = NewPlayer(1);
    UseAnimations(player, {"N_Stand", "Pollen_Dance"});
    player->RegisterStandardAnimations();
    const int motion = player->GetCurMotion();
    // No row is loaded for 33, so the id is kept while the motion and the time stay untouched.
    player->SetPollenMotion(33, true);
    EXPECT_EQ(player->GetPollenID(), 33);
    EXPECT_EQ(player->GetCurMotion(), motion);
    EXPECT_EQ(player->GetPollenTime(), 0.0f);
    TB_POLLEN row{};
    row.key = 34, row.animationName = L"Pollen_Dance", row.durationMs = 1500;
    LoadRows<TB_POLLEN>("tb_Pollen", {row});
    player->SetPollenMotion(34, true);
    // The duration is given in milliseconds in the row and kept in seconds by the player: 1500
    // becomes 1.5.
    EXPECT_FLOAT_EQ(player->GetPollenTime(), 1.5f);
    // The think step counts it down and ends it.
    Clock(10.0f, 1.0f);
    player->ThinkFunction();
    EXPECT_FLOAT_EQ(player->GetPollenTime(), 0.5f);
    // Another second would take 0.5 down to -0.5. The time stops at 0 instead, and the player goes
    // back to standing.
    player->ThinkFunction();
    EXPECT_EQ(player->GetPollenTime(), 0.0f);
    EXPECT_EQ(player->GetCurMotion(), CMoverEx::MOTION_STAND);
}

// --- Per-frame work and held objects -----------------------------------------------

TEST_F(PlayerTest, QueuedSoundRechecksEveryTenthOfASecond) {
    CPlayer* player = NewPlayer(1);
    // Handle 55 counts as playing as long as it is in this set, and the queued sound waits for it.
    m_players.playing.insert(55);
    player->QueueSoundAfter(55, 0.0f, "PC/Voice/Hello");
    // Each think step takes 0.05 s from the wait, so the 0.1 s are used up after two steps.
    Clock(1.0f, 0.05f);
    player->ThinkFunction();  // still playing: wait 0.1 s
    EXPECT_TRUE(player->IsSoundQueued());
    m_players.playing.clear();
    player->ThinkFunction();  // 0.05 s of the wait
    player->ThinkFunction();  // 0.1 s: the wait is used up, but the recheck is due next frame
    EXPECT_TRUE(Lines("PlaySound3D PC/Voice/Hello").empty());
    player->ThinkFunction();
    // The extra step gives the sound a chance to start twice; exactly one line may be in the
    // journal.
    player->ThinkFunction();
    EXPECT_EQ(Lines("PlaySound3D PC/Voice/Hello").size(), 1u);
    EXPECT_FALSE(player->IsSoundQueued());
    // The handle of the newly started sound is kept, so that the next queued sound can wait for
    // this one.
    EXPECT_NE(player->GetQueuedSoundHandle(), -1);
}

TEST_F(PlayerTest, FrameWorkWaitsForCreationAndTheWorld) {
    CPlayer* player = NewPlayer(1);
    Clock(1.0f, 0.1f);
    g_bWorldActive = false;
    player->ThinkFunction();
    // With the world inactive the think step returns before it counts, so none of the frame's work
    // is done.
    EXPECT_EQ(player->GetThinkCount(), 0);
    g_bWorldActive = true;
    player->ThinkFunction();
    EXPECT_EQ(player->GetThinkCount(), 1);
    // The registry hides a player whose creation has not finished: step 20 is not found, step 36
    // is. Code that looks players up does not meet a half-built one.
    player->m_nCreateStep = 20;
    EXPECT_EQ(m_registry->GetPlayer(1), nullptr);
    player->m_nCreateStep = 36;
    EXPECT_EQ(m_registry->GetPlayer(1), player);
}

TEST_F(PlayerTest, HeldObjectsAreLookedUpByIdAndNeverDangle) {
    CPlayer* player = NewPlayer(1);
    auto* form = Add<CMonster>("CMonster", 500);
    // The player stores the id and looks the monster up on each request. Once the monster is
    // destroyed the lookup gives null, where a stored pointer would be left pointing at freed
    // memory.
    player->SetMonsterFormObject(500);
    EXPECT_EQ(player->GetMonsterForm(), form);
    m_registry->DestroyAllMonster();
    EXPECT_EQ(player->GetMonsterForm(), nullptr);
    // The vehicle is created under the player's own ID and goes with it.
    Add<CMonster>("CMonster", 1);
    // A monster and a player can share the id 1 because they are looked up separately.
    player->SetTransportVehicle(1);
    ASSERT_NE(player->GetTransportVehicle(), nullptr);
    player->OnBeforeSceneChange();
    EXPECT_EQ(m_registry->GetMonster(1), nullptr);
    EXPECT_EQ(player->GetTransportVehicle(), nullptr);
}

// Before the scene changes the meshes attached to the player go and its
// summons fade out; they are not destroyed with the old place.
TEST_F(PlayerTest, BeforeASceneChangeAttachedMeshesGoAndSummonsFadeOut) {
    CPlayer* player = NewPlayer(1);
    auto* summon = Add<CMonster>("CMonster", 600);
    player->AddSummon(3, 600);
    MeshAttachmentManager& meshes = MeshAttachmentManager::GetInstance();
    meshes.AttachMesh(player, 1, {}, {}, "", nullptr);
    // Checking that the mesh is attached beforehand gives the later false its meaning: the scene
    // change removed it.
    ASSERT_TRUE(meshes.HasKeyedOwner(1));
    player->OnBeforeSceneChange();
    EXPECT_FALSE(meshes.HasKeyedOwner(1));
    // The summon is still the same object in the registry, hidden and fading towards an alpha of
    // 0.
    ASSERT_EQ(m_registry->GetMonster(600), summon);
    EXPECT_TRUE(summon->IsSummonHidden());
    EXPECT_FLOAT_EQ(summon->GetAlphaFade().to, 0.0f);
}

TEST_F(PlayerTest, AllowedAreaByMazeKind) {
    CPlayer* player = NewPlayer(1);
    struct Case {
        bool inMaze;
        std::uint8_t kind;
        bool allowed;
    };
    // Outside a maze and in kind 6 the area is open. The other kinds refuse it here because no
    // area box exists yet.
    const Case cases[] = {{false, 0, true}, {true, 6, true}, {true, 5, false}, {true, 11, false}, {true, 3, false}};
    for (const Case& c : cases) {
        g_bInMaze = c.inMaze;
        g_nCurrentMazeKind = c.kind;
        EXPECT_EQ(player->IsInAllowedArea(), c.allowed) << int(c.kind);
    }
    // Kinds 5 and 11 allow the inside of an area box (type 18).
    auto box = std::make_unique<VEventBox>(18, 1, player->GetPosition());
    // The box is built at the player's own position, so any positive size contains the player.
    box->SetSize(hkvVec3(100, 100, 100));
    // Ownership moves to the scene manager, so the box lives on after this scope.
    VGamePlugInSceneManager::GetInstance().AddEventObject(std::move(box));
    // The maze flag is still on from the last case above, so changing the kind is enough. Kind 5
    // was refused without the box and is allowed with it.
    g_nCurrentMazeKind = 5;
    EXPECT_TRUE(player->IsInAllowedArea());
}

}  // namespace
}  // namespace regtest
