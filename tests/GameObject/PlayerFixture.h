/*
 * Lets a test run a real CPlayer and see what it asked of its surroundings. Commands become
 * journal lines in call order, while queries are answered from public fields that the test sets
 * beforehand through m_players. PlayerTest ties this together: its SetUp installs the recorder and
 * loads the tables, NewPlayer supplies the object under test, and Lines or Appearance reads back
 * what happened. A derived fixture that overrides SetUp or TearDown has to call the versions here,
 * first in SetUp and last in TearDown.
 */
#pragma once
// Fixture of the player tests: the registry fixture plus recording fakes of
// the player's neighbours (head-up display, interaction, sound, options,
// community, panels, textures) writing to the same journal, the appearance
// journal turned on, and the rows of one dressed class in the tables.
#include <string>
#include <vector>

#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GamePlugin/AppearanceJournal.h"
#include "RegistryFixture.h"
#include "Scene/WorldFlags.h"
#include "Table/Rows/TB_CHARACTER_INFO.h"
#include "Table/Rows/TB_CHARACTER_PARTS.h"
#include "Table/Rows/TB_ITEM.h"

namespace regtest {

// One object stands behind all six interfaces, so calls to different neighbours land in one
// sequence and their relative order can be checked. It takes effect only after Install.
class RecordingPlayerNeighbours : public IPlayerHeadUpDisplay,
                                  public IPlayerInteraction,
                                  public IPlayerSound,
                                  public IPlayerOptions,
                                  public IPlayerCommunity,
                                  public IPlayerPanels {
public:
    explicit RecordingPlayerNeighbours(Journal& journal) : m_journal(journal) {}
    void Install();

    // Head-up display.
    bool CreateEntityDisplay(std::uint32_t id, float classHeight) override;
    // True once CreateEntityDisplay has run for the id, or when a test has put the id into
    // displays itself.
    bool HasEntityDisplay(std::uint32_t id) override { return displays.count(id) != 0; }
    void SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) override;
    void UpdatePersonalShopSign(std::uint32_t id) override { Note("UpdatePersonalShopSign", id); }
    void RemoveEntityDisplay(std::uint32_t id, int kind) override { Note("RemoveEntityDisplay", id, kind); }
    void SetState(std::uint32_t id, int state) override { Note("SetState", id, state); }
    void SetValues(std::uint32_t id, int a, int b) override { Note("SetValues", id, a, b); }
    void SetGauges(std::uint32_t id, double hp, double sa) override;
    void SetEnemyMark(std::uint32_t id, bool on) override { Note("SetEnemyMark", id, on ? 1 : 0); }
    // There is no id to record here, so the line is pushed directly instead of going through Note.
    void SetVisibleAll(bool visible) override { m_journal.push_back(visible ? "SetVisibleAll 1" : "SetVisibleAll 0"); }
    // Interaction.
    void AddObject(CPlayer& player) override { Note("InteractionAdd", player.GetID()); }
    void RemoveObject(CPlayer& player) override { Note("InteractionRemove", player.GetID()); }
    // An entity has no id to print; the number tells whether a pointer was passed (1) or null (0).
    void AddEntity(VisBaseEntity_cl* entity) override { Note("InteractionAddEntity", entity ? 1 : 0); }
    void RemoveEntity(VisBaseEntity_cl* entity) override { Note("InteractionRemoveEntity", entity ? 1 : 0); }
    // Sound.
    bool IsPlaying(int handle) override { return playing.count(handle) != 0; }
    int PlaySound3D(const char* event, const hkvVec3&) override;
    void StopSound(int handle) override { m_journal.push_back("StopSound " + std::to_string(handle)); }
    int PlayObjectEvent(const char* event, int material, const hkvVec3&) override {
        m_journal.push_back(std::string("PlayObjectEvent ") + event + " " + std::to_string(material));
        // A constant handle, apart from those of PlaySound3D, which count up from 100 by default.
        // The position is not recorded in either case.
        return 1;
    }
    // Options.
    bool ShowPromotionSubWeapon() override { return showSubWeapon; }
    bool ShowOtherPlayersEffects() override { return showOthersEffects; }
    int TitleOption() override { return titleOption; }
    int EchelonOption() override { return echelonOption; }
    int LeagueOption() override { return leagueOption; }
    void ApplyShadowOption(CPlayer* player) override;
    // Community.
    bool IsPartyMember(std::uint32_t id) override { return party.count(id) != 0; }
    void RefreshPartyUI() override { m_journal.push_back("RefreshPartyUI"); }
    bool IsForceMember(std::uint32_t id) override { return force.count(id) != 0; }
    void UpdateMyForceMemberInfo() override { m_journal.push_back("UpdateMyForceMemberInfo"); }
    void AddForceMemberFlags(std::uint32_t id, std::uint32_t flags) override;
    bool IsLeagueMember(std::uint32_t id) override { return league.count(id) != 0; }
    bool IsVersusMode() override { return versusMode; }
    // Fixed answer with no field behind it, unlike the party, force and league queries, which look
    // the id up in their sets.
    bool IsFriend(std::uint32_t) override { return false; }
    // Panels.
    bool IsInGameOrLoadingPanelCurrent() override { return inGame; }
    void AddPlayerMapIcon(std::uint32_t id) override { Note("AddPlayerMapIcon", id); }
    bool IsInGamePanelCurrent() override { return inGame; }
    bool HasTitleWindow() override { return titleWindow; }
    void GetMyTitles(int& first, int& second) override { first = myTitles[0], second = myTitles[1]; }
    bool IsVersusMaze() override { return versusMaze; }
    void OpenPlayerMenu(std::uint32_t id) override { Note("OpenPlayerMenu", id); }

    // Empty at the start, so no id is a member of anything until a test inserts it.
    std::set<std::uint32_t> displays, party, force, league;
    std::set<int> playing;
    // These defaults are the starting point of each test, as gtest builds a new fixture object
    // every time. Changing one alters tests that never set it.
    bool showSubWeapon = true, showOthersEffects = false, inGame = false, titleWindow = true, versusMaze = false,
         versusMode = false;
    int titleOption = 0, echelonOption = 0, leagueOption = 0;
    int myTitles[2] = {0, 0};
    // One entry for each SetCharacterNamePlate call, in the same order as its journal lines.
    std::vector<IPlayerHeadUpDisplay::NamePlate> plates;
    int nextSound = 100;

private:
    // The defaults mean "not given" and leave the number out of the line, which keeps a real 0
    // visible.
    void Note(const char* what, std::uint32_t id, int a = INT32_MIN, int b = INT32_MIN);
    // A reference to the fixture's journal, not a copy; the journal has to outlive this object.
    Journal& m_journal;
};

class PlayerTest : public RegistryTest {
protected:
    // Class 2 ("PC_Blade"): character info (in-game and out-of-game rows),
    // its parts, and the items the equipment tests wear.
    static constexpr std::uint8_t kClass = 2;
    // ClassRow names the first three as the class's face, upper and lower parts. The hair part has
    // a row but is not in ClassRow, so tests put it on themselves.
    static constexpr std::uint16_t kUpperPart = 2001, kLowerPart = 2002, kFacePart = 2003, kHairPart = 2004;
    // kNoRowItem must stay without a row in tb_Item: the test of a refused item depends on it.
    static constexpr std::uint32_t kHeadItem = 5003, kOnePiece = 5008, kGloves = 5005, kHairItem = 5012,
                                   kNoRowItem = 9999;

    void SetUp() override;
    void TearDown() override;
    void LoadPlayerTables();
    static TB_CHARACTER_INFO ClassRow(std::uint16_t key);
    // A created player (not the local one) of class 2 from the registry.
    CPlayer* NewPlayer(std::uint32_t id);
    // The result is handed over as a temporary, so the receiving call gets the ownership. The slot
    // is not checked here, which lets a test pass one that does not exist, such as 18.
    std::unique_ptr<CItem> Item(std::uint32_t id, int slot) { return std::make_unique<CItem>(id, slot); }
    // Journal lines (both journals) starting with the prefix.
    std::vector<std::string> Appearance(const std::string& prefix) const {
        // Searches the appearance journal alone; Lines covers m_journal as well.
        return AppearanceJournal::LinesStartingWith(prefix);
    }
    std::vector<std::string> Lines(const std::string& prefix) const;
    // The client has entered a world: a maze of kind 0, or a town (where
    // players are not put on relayed points). Undone by TearDown.
    static void EnterWorld(bool maze);
    // Sets an absolute time rather than advancing it: Clock(2.0f) after Clock(5.0f) goes back to
    // 2. Leaving dt out also resets the time difference to 0.
    void Clock(float now, float dt = 0.0f) {
        m_pTimer->SetTime(now);
        m_pTimer->SetTimeDifference(dt);
    }

    // The inherited m_journal is constructed before this member and destroyed after it, so the
    // reference held inside stays valid.
    RecordingPlayerNeighbours m_players{m_journal};
};

}  // namespace regtest
