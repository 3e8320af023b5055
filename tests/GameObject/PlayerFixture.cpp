/*
 * Turns the player's calls into its surroundings into text lines and builds the small world in
 * which a test creates that player. SetUp installs the recorder in the global neighbour table and
 * loads the rows; NewPlayer then asks the registry for a player, whose calls come back through
 * Note or a direct push into m_journal. Lines reads the result. Much of this state is global, so
 * TearDown has to put it back before the next test.
 */
#include "PlayerFixture.h"

#include "GameObject/Registry/CObjectMng.h"
#include "GamePlugin/GamePlugin.h"
#include "Network/CPacketParser.h"
#include "Table/Rows/TB_APPEARANCE.h"
#include "Table/Rows/TB_COLOR.h"
#include "Table/Rows/TB_ITEM_CLASSIFY.h"
#include "Table/Rows/TB_ITEM_COSTUMESET.h"
#include "Table/Rows/TB_ITEM_MODEL.h"

namespace regtest {

// The table receives raw pointers to this one object, so it must stay alive until TearDown resets
// the table.
void RecordingPlayerNeighbours::Install() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    n.headUp = this;
    n.interaction = this;
    n.sound = this;
    n.options = this;
    n.community = this;
    n.panels = this;
}

void RecordingPlayerNeighbours::Note(const char* what, std::uint32_t id, int a, int b) {
    std::string line = std::string(what) + " " + std::to_string(id);
    // INT32_MIN marks an argument that was not given: Note("SetState", 7, 2) records "SetState 7
    // 2", while a bare Note("AddPlayerMapIcon", 7) records "AddPlayerMapIcon 7".
    if (a != INT32_MIN) line += " " + std::to_string(a);
    if (b != INT32_MIN) line += " " + std::to_string(b);
    m_journal.push_back(line);
}

bool RecordingPlayerNeighbours::CreateEntityDisplay(std::uint32_t id, float classHeight) {
    // The cast drops the fraction, so the fixture's class height of 175 is written as plain "175".
    Note("CreateEntityDisplay", id, static_cast<int>(classHeight));
    displays.insert(id);
    return true;
}

void RecordingPlayerNeighbours::SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) {
    Note("SetCharacterNamePlate", id);
    // The journal line holds just the id; a test that checks the plate's contents reads this copy.
    plates.push_back(plate);
}

void RecordingPlayerNeighbours::SetGauges(std::uint32_t id, double hp, double sa) {
    char text[96];
    // Two fixed decimals keep the text predictable: id 1 with 0.5 and 1 gives "SetGauges 1 0.50
    // 1.00".
    std::snprintf(text, sizeof(text), "SetGauges %u %.2f %.2f", id, hp, sa);
    m_journal.push_back(text);
}

int RecordingPlayerNeighbours::PlaySound3D(const char* event, const hkvVec3&) {
    m_journal.push_back(std::string("PlaySound3D ") + event);
    // Consecutive calls get different handles, from 100 upwards. A handle counts as playing only
    // once a test inserts it into playing.
    return nextSound++;
}

void RecordingPlayerNeighbours::ApplyShadowOption(CPlayer* player) { Note("ApplyShadowOption", player->GetID()); }

void RecordingPlayerNeighbours::AddForceMemberFlags(std::uint32_t id, std::uint32_t flags) {
    Note("AddForceMemberFlags", id, static_cast<int>(flags));
}


TB_CHARACTER_INFO PlayerTest::ClassRow(std::uint16_t key) {
    TB_CHARACTER_INFO row{};
    row.key = key;
    row.faction = 4;  // faction
    row.resourceName = L"PC_Blade";
    row.effectFolder = L"Blade";
    row.collisionRadius = 30;  // collision radius and height
    row.collisionHeight = 180;
    row.headHeight = 170;
    row.linkEffectScale = 1.5f;
    // These three ids must have rows in tb_Character_Parts, which LoadPlayerTables supplies; the
    // tests expect them as the default parts.
    row.facePart = kFacePart;
    row.upperPart = kUpperPart;
    row.lowerPart = kLowerPart;
    row.classHeight = 175;  // class height
    row.modelName = L"Character\\PC_Blade\\PC_Blade";  // the bare model (cutscene double)
    row.groundMaterialKey = 3;    // ground-sound and ground-effect key
    row.hitEffectId = 150;  // hit-effect id
    row.classOpen = 1;
    return row;
}

void PlayerTest::LoadPlayerTables() {
    // Class 2 gives the keys 2000 and 2100, two rows that differ in nothing but the key.
    LoadRows<TB_CHARACTER_INFO>("tb_Character_Info", {ClassRow(kClass * 1000), ClassRow(kClass * 1000 + 100)});
    auto part = [](std::uint16_t key, const wchar_t* model, const wchar_t* anim, std::uint16_t subParts = 1) {
        TB_CHARACTER_PARTS row{};
        row.key = key;
        row.subPartCount = subParts;
        row.modelName = model;
        row.secondModelName = std::wstring(model) + L"_2";
        row.animationName = anim;
        row.textureName = L"Tex";
        return row;
    };
    LoadRows<TB_CHARACTER_PARTS>(
        "tb_Character_Parts",
        {part(kUpperPart, L"Character\\PC_Blade\\Upper.model", L"Character\\PC_Blade\\Blade.anim"),
         part(kLowerPart, L"Character\\PC_Blade\\Lower.model", L"Character\\PC_Blade\\Blade.anim"),
         part(kFacePart, L"Character\\PC_Blade\\Face.model", L"Character\\PC_Blade\\Blade.anim"),
         part(kHairPart, L"Character\\PC_Blade\\Hair.model", L"Character\\PC_Blade\\Blade.anim")});
    auto item = [](std::uint32_t key, std::uint32_t classify, const wchar_t* codes, std::uint8_t hidesHair = 0,
                   std::uint32_t costumeSet = 0) {
        TB_ITEM row{};
        row.key = key;
        row.classifyId = classify;
        row.hidesHair = hidesHair;
        row.costumeSetId = costumeSet;
        // The character at index n stands for slot n. kOnePiece has a 1 at 8 and at 15, which is
        // why the tests can wear it in either slot and find the other one covered.
        row.slotMask = codes;
        return row;
    };
    //                                slot:           0123456789012345678
    LoadRows<TB_ITEM>("tb_Item", {item(kHeadItem, 3, L"000100000000000000", 1),
                                  item(kOnePiece, 8, L"000000001000000100", 0, 77),
                                  item(kGloves, 5, L"000001000000000000", 0, 77),
                                  item(5006, 6, L"000000100000000000", 0, 77),
                                  item(kHairItem, 12, L"000000000000100000")});
    TB_ITEM_COSTUMESET set{};
    set.key = 77;
    // Three items carry set 77, so wearing all of them passes the threshold of 2 but not that of
    // 4, and the costume test expects 7001 alone.
    set.gestureCount1 = 2, set.gestureId1 = 7001;  // two pieces: effect A
    set.gestureCount2 = 4, set.gestureId2 = 7002;  // four pieces: effect B
    LoadRows<TB_ITEM_COSTUMESET>("tb_Item_CostumeSet", {set});
}

void PlayerTest::SetUp() {
    // The base fixture goes first because the steps below build on what it prepares.
    RegistryTest::SetUp();
    m_players.Install();
    AppearanceJournal::Enable(true);
    AppearanceJournal::Clear();
    g_nPlaceKind = 1;
    g_bWorldActive = true;
    g_nCurrentMazeKind = 0;
    LoadPlayerTables();
}

void PlayerTest::TearDown() {
    // Dropping the pointers first means nothing done by the later steps, the base teardown
    // included, can reach the recorder through the table.
    GetPlayerNeighbours() = {};
    AppearanceJournal::Clear();
    AppearanceJournal::Enable(false);
    g_nPlaceKind = 0;
    g_bWorldActive = true;
    g_nCurrentMazeKind = 0;
    g_bInMaze = false;
    // SetUp does not touch this value or g_bInMaze, so a test that called EnterWorld relies on the
    // reset here to leave nothing behind.
    CPacketParser::GetInstance().m_iWorldEntered = 0;
    RegistryTest::TearDown();
}

void PlayerTest::EnterWorld(bool maze) {
    CPacketParser::GetInstance().m_iWorldEntered = 1;
    g_bInMaze = maze;
    g_nCurrentMazeKind = 0;
}

CPlayer* PlayerTest::NewPlayer(std::uint32_t id) {
    CPlayer* player = m_registry->CreatePlayer(hkvVec3(10, 20, 0), "Other", kClass, id, 0, 0, 0, false);
    // EXPECT is used since a fatal ASSERT cannot stand in a function that returns a value; after a
    // failure the null pointer still reaches the caller.
    EXPECT_NE(player, nullptr);
    return player;
}

std::vector<std::string> PlayerTest::Lines(const std::string& prefix) const {
    std::vector<std::string> out;
    // Matches from m_journal come first and those from the appearance journal after them, so the
    // result does not show the order of calls between the two. The prefix is plain text: "SetState
    // 1" also matches "SetState 12 0".
    for (const std::string& line : m_journal)
        if (line.compare(0, prefix.size(), prefix) == 0) out.push_back(line);
    for (const std::string& line : AppearanceJournal::LinesStartingWith(prefix)) out.push_back(line);
    return out;
}

}  // namespace regtest
