// The player's character information, its name plate and head-up entries,
// and the equalizer replacements of its effects and sounds.
#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "Engine/VisFile.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "GameObject/Player/CPlayer.h"
#include "GameObject/Player/PlayerNeighbours.h"
#include "GameObject/Player/PlayerTables.h"
#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/GameParticle.h"
#include "GamePlugin/GamePluginComponents.h"
#include "Scene/WorldFlags.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_ECHELON.h"
#include "Table/Rows/TB_LEAGUE_MARK.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIText.h"

namespace {

// Fills a player from its information record and table rows, and passes the result on to the
// head-up display, sounds and effects. ApplyCharInfo copies the record into members that the other
// methods read later; UpdateNamePlate builds the whole plate anew from them each time it is
// called. Head-up calls need the entity display made by CreateOverheadDisplay, which in turn needs
// the character-info row. Level and promotion changes set a pending flag and a time, which
// ShowLevelUpEffect checks. LoadActionEffectData prepares the file names, folders and summon map
// from which the equalizer getters answer.
constexpr float kLevelUpWindow = 0.5f;
constexpr const char* kLevelUpSound = "PC/Common/Level_UP";
constexpr const char* kLevelUpEffect = "FXs/Common/FX_LEVELUP01_01";

std::string InfoNarrow(const std::wstring& text) { return UIManager::WideToString(text.c_str()); }

// An unknown mark gives an empty string instead of a bare ".png", so no file name is made up for
// it.
std::wstring LeagueMarkImage(std::uint16_t markId) {
    const TB_LEAGUE_MARK* row = CTableManager::FindLeagueMark(markId);
    return row ? row->imageName + L".png" : std::wstring();
}

// Two lookups lead to the text: the title's row gives a text ID, and that ID gives the string.
// Title 0 or a missing row at either step gives an empty string.
std::wstring TitleText(int titleId) {
    if (titleId == 0) return {};
    const TB_TITLE_INFO* info = CTableManager::FindTitleInfo(static_cast<std::uint32_t>(titleId));
    if (!info) return {};
    const TB_TITLE_STRING* text = CTableManager::FindTitleString(info->nameTextId);
    return text ? text->name : std::wstring();
}

// Copies text into the caller's buffer, cut to fit.
void CopyOut(char* buffer, std::size_t capacity, const std::string& text) {
    if (!buffer || capacity == 0) return;
    // snprintf ends the text with a zero inside the capacity, so at most capacity - 1 characters
    // are kept: "ABCDE" with capacity 4 becomes "ABC".
    std::snprintf(buffer, capacity, "%s", text.c_str());
}

}  // namespace

// --- Character-info row -------------------------------------------------------------

void CPlayer::ApplyCharacterInfoRow(const TB_CHARACTER_INFO* row) {
    // The row must be stored before CreateOverheadDisplay runs, because that method reads the
    // class height from it and gives up without a row.
    m_pCharacterInfoRow = row;
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!IsMyPlayer() && n.panels && n.panels->IsInGamePanelCurrent()) CreateOverheadDisplay();
    const int c = GetClass();
    // Classes 4, 5, 6 and 9 start in form state 0; every other class gets -1.
    SetFormState(c == 4 || c == 5 || c == 6 || c == 9 ? 0 : -1);
}

// Returns false when the row or the head-up display is missing or the display refuses the entry;
// nothing else is set up then. The name plate and the state, gauge and value calls come after the
// creation, since the setters here do nothing for an ID without a display.
bool CPlayer::CreateOverheadDisplay() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!m_pCharacterInfoRow || !n.headUp ||
        !n.headUp->CreateEntityDisplay(GetID(), static_cast<float>(m_pCharacterInfoRow->classHeight)))
        return false;
    UpdateNamePlate();
    if (n.panels && n.panels->IsVersusMaze()) {
        SetHeadUpDisplayState(1);
        // Both gauges start full; later changes of HP or super armour replace them through
        // RefreshHeadUpGauges.
        SetHeadUpGauges(1.0, 1.0);
        SetHeadUpDisplayValues(g_nCurrentMazeKind == 12 ? 1 : 0, 0);
    } else {
        SetHeadUpDisplayState(0);
    }
    return true;
}

// Without a row the scale is 1, the neutral factor, just as the offset below falls back to 0.
float CPlayer::GetLinkEffectScale() const {
    return m_pCharacterInfoRow ? m_pCharacterInfoRow->linkEffectScale : 1.0f;
}

float CPlayer::GetLinkEffectOffsetZ() const {
    return m_pCharacterInfoRow ? m_pCharacterInfoRow->linkEffectOffsetZ : 0.0f;
}

float CPlayer::GetHeadHeight() const {
    return m_pCharacterInfoRow ? static_cast<float>(m_pCharacterInfoRow->headHeight) : 160.0f;
}

// --- Character information ----------------------------------------------------------

void CPlayer::ApplyCharInfo(const STCharInfoEx& info) {
    m_CharInfo = info;
    SetTargetYaw(info.header.direction);
    // Mode 1 turns the player at once instead of letting it turn towards the new direction.
    ApplyYaw(info.header.direction, 1);
    m_nRoomID = static_cast<int>(info.roomId);
    SetNameW(info.base.name.c_str());
    ApplyPersonalShopInfo(info.privateShopState, info.privateShopTitle);
    SetLevel(info.level);
    m_nEchelon = info.echelon;
    m_nEchelonValue = static_cast<int>(info.echelonPoints);
    // The promotion level travels in the level byte; its two values in the
    // counter and the status value.
    m_nPromotionLevel = info.levelByte;
    m_nPromotionValueA = static_cast<int>(info.counterValue);
    m_nPromotionValueB = static_cast<int>(info.statusValue);
    ApplyAbilityValues(info.points);
    SetTitles(static_cast<int>(info.titlePrefix), static_cast<int>(info.titleSuffix));
    // One 32-bit value holds both marks, the first in the low half and the second in the high
    // half: 0x00020005 gives mark 5 and mark 2.
    const std::wstring mark1 = LeagueMarkImage(static_cast<std::uint16_t>(info.leagueMarks & 0xFFFFu));
    const std::wstring mark2 = LeagueMarkImage(static_cast<std::uint16_t>(info.leagueMarks >> 16));
    SetLeagueInfo(static_cast<int>(info.leagueId), info.leagueName, mark1, mark2);
    CopyAppearanceIDs(info);
    // The maximum goes in before the current value, because SetCurSuperArmorGage may redraw the
    // gauges and the ratio drawn there divides by the maximum.
    SetMaxSuperArmorGage(info.maxSuperArmour);
    SetCurSuperArmorGage(info.curSuperArmour);
    m_nOperatorGrade = info.adminLevel;
    LoadActionEffectData(static_cast<int>(info.actionEffectOwner), info.actionEffectSet);
}

void CPlayer::CopyAppearanceIDs(const STCharInfoEx& info) {
    // Four appearance words of two keys each (low half first), then the face.
    using P = STCharBaseInfo;
    const std::uint16_t* parts = info.base.parts;
    // The style is in the low 16 bits and the colour in the high 16: style 3 with colour 2 gives
    // 0x00020003. The second key is widened to an unsigned 32-bit value first, so that the shift
    // cannot run into the sign bit of an int.
    m_nAppearance[0] = parts[P::kHairStyle] | (std::uint32_t{parts[P::kHairColour]} << 16);
    m_nAppearance[1] = parts[P::kEyes] | (std::uint32_t{parts[P::kSkin]} << 16);
    m_nAppearance[2] = parts[P::kSecondHairStyle] | (std::uint32_t{parts[P::kSecondHairColour]} << 16);
    m_nAppearance[3] = parts[P::kSecondEyes] | (std::uint32_t{parts[P::kSecondSkin]} << 16);
    m_nAppearanceFace = parts[P::kFace];
}

void CPlayer::ApplyAbilityValues(const STCharPointInfo& points) {
    const auto& cur = points.current;
    const auto& max = points.maximum;
    m_fAbility[0] = static_cast<float>(cur[0]);
    // The bound never lies below the current value: a current value of 120 with a maximum of 100
    // gives a bound of 120.
    m_fAbilityBound[0] = static_cast<float>(std::max(max[0], cur[0]));
    SetHP(cur[0]);
    // Reads m_nHP, so it has to follow SetHP. With it the maximum is at least the current HP, and
    // GetHPRatio does not exceed 1 after this call.
    m_nMaxHP = std::max<std::int64_t>(max[0], m_nHP);
    // Pairs two to four: values 1 and 6, 3 and 8, 2 and 7; each bound the larger.
    const int pairs[3][2] = {{1, 1}, {3, 3}, {2, 2}};
    for (int i = 0; i < 3; ++i) {
        const int v = pairs[i][0];
        m_fAbility[i + 1] = static_cast<float>(cur[v]);
        m_fAbilityBound[i + 1] = static_cast<float>(std::max(max[v], cur[v]));
    }
    m_fAbilityRate[0] = points.factors[0];
    m_fAbilityRate[1] = points.factors[1];
}

// The gauges are redrawn only in a versus maze, the same case in which CreateOverheadDisplay sets
// them up.
void CPlayer::SetHP(std::int64_t hp) {
    m_nHP = hp;
    IPlayerPanels* panels = GetPlayerNeighbours().panels;
    if (panels && panels->IsVersusMaze()) RefreshHeadUpGauges();
}

void CPlayer::SetCurSuperArmorGage(float value) {
    // The base class stores the value first, since the redraw below reads it back through
    // GetSuperArmourRatio.
    CMover::SetCurSuperArmorGage(value);
    IPlayerPanels* panels = GetPlayerNeighbours().panels;
    if (panels && panels->IsVersusMaze()) RefreshHeadUpGauges();
}

double CPlayer::GetHPRatio() const {
    // A maximum of 0 or less gives 0 instead of a division by zero. The casts keep the fraction:
    // 50 of 200 HP is 0.25, where integers would give 0.
    return m_nMaxHP > 0 ? static_cast<double>(m_nHP) / static_cast<double>(m_nMaxHP) : 0.0;
}

double CPlayer::GetSuperArmourRatio() const {
    const double max = GetMaxSuperArmorGage();
    return max > 0.0 ? GetCurSuperArmorGage() / max : 0.0;
}

// --- Level-up, promotion and echelon effects ---------------------------------------

int CPlayer::_ShowLevelUp() {
    if (IPlayerSound* sound = GetPlayerNeighbours().sound) sound->PlaySound3D(kLevelUpSound, GetPosition());
    const int handle = CreateLinkEffect(kLevelUpEffect, "Fx_Middle", 1, 7);
    AppearanceJournal::Add("CreateLinkEffect %u %s Fx_Middle 1 7 %d", GetID(), kLevelUpEffect, handle);
    ++m_nLevelUpShown;
    return handle;
}

void CPlayer::ShowLevelUpEffect() {
    // The window is open at its end: a change at 10.0 can show its effect while the time is below
    // 10.5. When the window has passed, the flag stays set but has no effect until a new time is
    // stored.
    if (!m_bLevelUpPending || Now() >= m_fLevelUpTime + kLevelUpWindow) return;
    const int handle = _ShowLevelUp();
    // With the character's effects the effect follows the bone's position
    // only, and it is shown once; without them it starts again on the next
    // frame while the window lasts.
    auto* particles =
        static_cast<VCharacterParticleComponent*>(GetComponentOfType(V_RUNTIME_CLASS(VCharacterParticleComponent)));
    if (!particles) return;
    // The particle may not be found under the handle, or be of another class; the effect then
    // keeps its normal bone binding and still counts as shown.
    if (auto* particle = dynamic_cast<GameParticle_cl*>(particles->FindParticleObject(handle)))
        particle->SetEnableOnlyTranslateBonePos(true);
    m_bLevelUpPending = false;
}

void CPlayer::SetPromotionWithEffect(int level) {
    m_nPromotionLevel = static_cast<std::uint8_t>(level);
    // Nothing is shown here. The flag and the time are what ShowLevelUpEffect waits for, so it has
    // to be called within the window.
    m_bLevelUpPending = true;
    m_fLevelUpTime = Now();
}

void CPlayer::SetPromotionWithoutEffect(int level) {
    // The old level must be saved before the next line overwrites it. The pending flag is not
    // touched, so an effect already waiting still appears.
    m_nPrevPromotionLevel = m_nPromotionLevel;
    m_nPromotionLevel = static_cast<std::uint8_t>(level);
}

void CPlayer::SetLevelWithEffect(int level, bool effect) {
    SetLevel(static_cast<std::uint8_t>(level));
    // Passing false also cancels an effect that is still waiting from an earlier change.
    m_bLevelUpPending = effect;
    m_fLevelUpTime = Now();
}

void CPlayer::SetEchelonWithEffect(int echelon) {
    m_nEchelon = static_cast<std::uint8_t>(echelon);
    // Unlike the level and promotion setters this shows the effect right away, and the plate is
    // rebuilt because its echelon icon depends on m_nEchelon.
    _ShowLevelUp();
    UpdateNamePlate();
}

void CPlayer::UpdateHeadUpEnemyMark() {
    // The maze kind counts only inside a maze (the byte keeps the last
    // maze's kind after it).
    const int mazeKind = g_bInMaze ? g_nCurrentMazeKind : 0;
    // Outside maze kinds 5 and 10 the mark is left as it is, not cleared.
    if (mazeKind != 5 && mazeKind != 10) return;
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!n.headUp || !n.headUp->HasEntityDisplay(GetID())) return;
    IPlayerCommunity* c = n.community;
    const bool member = c && (c->IsPartyMember(GetID()) || c->IsLeagueMember(GetID()));
    // Kind 10 is versus by itself, while kind 5 also needs the community's versus mode. Without a
    // community nobody counts as a member, so in kind 10 every player but the own one is marked.
    const bool versus = mazeKind == 10 || (c && c->IsVersusMode());
    n.headUp->SetEnemyMark(GetID(), !IsMyPlayer() && !member && versus);
}

void CPlayer::SetCashMileage(int index, int value) {
    // An index outside 0 to 2 is ignored here and reads as 0 in the getter, so neither can leave
    // the array.
    if (index >= 0 && index < 3) m_nCashMileage[index] = value;
}

int CPlayer::GetCashMileage(int index) const { return index >= 0 && index < 3 ? m_nCashMileage[index] : 0; }

// --- Name plate and head-up display ------------------------------------------------

void CPlayer::SetLeagueInfo(int id, const std::wstring& name, const std::wstring& mark1, const std::wstring& mark2) {
    m_nLeagueID = id;
    m_strLeagueName = name;
    m_strLeagueMark1 = mark1;
    m_strLeagueMark2 = mark2;
}

void CPlayer::GetLeagueInfo(int& id, std::wstring& name, std::wstring& mark1, std::wstring& mark2) const {
    id = m_nLeagueID;
    name = m_strLeagueName;
    mark1 = m_strLeagueMark1;
    mark2 = m_strLeagueMark2;
}

void CPlayer::UpdateNamePlate() {
    PlayerNeighbours& n = GetPlayerNeighbours();
    if (!n.panels || !n.panels->IsInGamePanelCurrent()) return;
    // In shop states 1 and 2 the shop sign is updated and the name plate is left alone.
    if (m_byPersonalShopState == 1 || m_byPersonalShopState == 2) {
        if (n.headUp) n.headUp->UpdatePersonalShopSign(GetID());
        return;
    }
    // Comes before the head-up check, so the monster bar options are passed on even when there is
    // no head-up display.
    n.panels->PassMonsterBarOptions();
    if (!n.headUp) return;
    const bool me = IsMyPlayer();
    const bool inMaze = g_bInMaze != 0;
    const int mazeKind = inMaze ? g_nCurrentMazeKind : 0;
    IPlayerHeadUpDisplay::NamePlate plate;
    plate.name = GetNameW();
    // A player "Ann" with number 3 appears as "Ann (3)" in maze kind 5; number 0 adds nothing.
    if (mazeKind == 5 && m_nNameNumber != 0) plate.name += L" (" + std::to_wstring(m_nNameNumber) + L")";
    // Maze kind 12 hides the other players' names the way its chat lines
    // and league names do.
    if (mazeKind == 12 && !me) plate.name = MaskNameW(GetNameW(), false);
    // The cut comes after the number is added, so the 255 characters include it.
    if (plate.name.size() > 255) plate.name.resize(255);
    IPlayerCommunity* c = n.community;
    const bool party = c && c->IsPartyMember(GetID());
    const bool league = c && c->IsLeagueMember(GetID());
    const bool circle = party || league || (c && c->IsForceMember(GetID()));
    // The own player is kind 0. In maze kind 10 all others are kind 1, even party members;
    // elsewhere party, league and force members are 2 and the rest 1. Force members count for this
    // colour but not for option 1 below.
    plate.colourKind = me ? 0 : (mazeKind == 10 ? 1 : (circle ? 2 : 1));
    // Option 0 shows for everyone, 1 for the own circle, other values never.
    auto allowed = [&](int option) { return option == 0 || (option == 1 && (me || party || league)); };
    IPlayerOptions* o = n.options;
    if (n.panels->HasTitleWindow() && allowed(o ? o->TitleOption() : 0)) {
        int first = m_nTitleID1, second = m_nTitleID2;
        // The stored titles go in as starting values, and for the own player the panels may
        // replace them.
        if (me) n.panels->GetMyTitles(first, second);
        plate.title1 = TitleText(first);
        plate.title2 = TitleText(second);
    }
    // Echelon 0 means no icon, and an echelon without a table row leaves the icon empty too.
    if (m_nEchelon != 0 && allowed(o ? o->EchelonOption() : 0))
        if (const TB_ECHELON* row = CTableManager::FindEchelon(m_nEchelon)) plate.echelonIcon = row->iconName + L".png";
    const int leagueOption = o ? o->LeagueOption() : 0;
    // Option 0 shows each player's league name. Option 1 shows it only for players whose league ID
    // equals the own player's, and takes the text from the own player. Any other value leaves it
    // empty; the marks below do not depend on the option.
    if (leagueOption == 0) {
        plate.leagueName = m_strLeagueName;
    } else if (leagueOption == 1 && g_pObjectMng) {
        if (const CPlayer* mine = g_pObjectMng->GetMyPlayer())
            if (mine->m_nLeagueID == m_nLeagueID) plate.leagueName = mine->m_strLeagueName;
    }
    plate.leagueMark1 = m_strLeagueMark1;
    plate.leagueMark2 = m_strLeagueMark2;
    plate.promotionValue = m_nPromotionValueB;
    n.headUp->SetCharacterNamePlate(GetID(), plate);
}

void CPlayer::SetHeadUpDisplayState(int state) {
    // Without a head-up display or an entry for this ID the call is dropped, and the state is not
    // remembered for a display created later. The two setters below behave the same way.
    if (IPlayerHeadUpDisplay* h = GetPlayerNeighbours().headUp; h && h->HasEntityDisplay(GetID())) h->SetState(GetID(), state);
}

void CPlayer::SetHeadUpDisplayValues(int first, int second) {
    if (IPlayerHeadUpDisplay* h = GetPlayerNeighbours().headUp; h && h->HasEntityDisplay(GetID()))
        h->SetValues(GetID(), first, second);
}

void CPlayer::SetHeadUpGauges(double hpRatio, double superArmourRatio) {
    if (IPlayerHeadUpDisplay* h = GetPlayerNeighbours().headUp; h && h->HasEntityDisplay(GetID()))
        h->SetGauges(GetID(), hpRatio, superArmourRatio);
}

void CPlayer::RefreshHeadUpGauges() { SetHeadUpGauges(GetHPRatio(), GetSuperArmourRatio()); }

// --- Equalizer -----------------------------------------------------------------------

void CPlayer::LoadActionEffectData(int soundId, int effectId) {
    m_nSoundEqualizerID = soundId;
    m_nEffectEqualizerID = effectId;
    // The class's row has the class number times 1000 as its key: class 4 uses row 4000.
    const TB_CHARACTER_INFO* classRow = CTableManager::FindCharacterInfo(GetClass() * 1000);
    if (effectId <= 0) {
        m_strEqualizerEffectFile.clear();
        m_strClassEffectFolder.clear();
        m_strEqualizerEffectFolder.clear();
        m_mapEqualizerSummon.clear();
    } else {
        const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(effectId));
        if (!row || !classRow) return;
        const std::string effect = InfoNarrow(row->effect);
        m_strEqualizerEffectFile = "FXs\\" + effect + ".XML";
        // The backslashes on both sides make the later search match a whole folder name only:
        // "\Abc\" is not found in "\Abcd\".
        m_strClassEffectFolder = "\\" + InfoNarrow(classRow->effectFolder) + "\\";
        m_strEqualizerEffectFolder = "\\" + effect + "\\";
        // Emptied before it is filled, so that replacements of the former equalizer do not live
        // on.
        m_mapEqualizerSummon.clear();
        for (const TB_EQUALIZER_SUMMON& summon : CTableManager::GetTable<TB_EQUALIZER_SUMMON>())
            if (static_cast<int>(summon.equalizerId) == effectId)
                m_mapEqualizerSummon.emplace(static_cast<int>(summon.summonedMonster), static_cast<int>(summon.replacementMonster));
    }
    if (soundId <= 0) {
        m_strEqualizerSoundFile.clear();
        return;
    }
    const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(soundId));
    if (row && classRow) m_strEqualizerSoundFile = "Sounds\\ActionData\\" + InfoNarrow(row->voice) + ".XML";
}

// Without an equalizer file the buffer is not written at all, not even with an empty string. The
// caller has to give it a valid content beforehand; the two sound getters below need the same.
void CPlayer::GetEqualizerEffectFileName(char* buffer, std::size_t capacity) const {
    if (!m_strEqualizerEffectFile.empty()) CopyOut(buffer, capacity, m_strEqualizerEffectFile);
}

void CPlayer::GetEqualizerSoundFileName(char* buffer, std::size_t capacity) const {
    if (!m_strEqualizerSoundFile.empty()) CopyOut(buffer, capacity, m_strEqualizerSoundFile);
}

void CPlayer::GetEqualizerSoundName(char* buffer, std::size_t capacity) const {
    // The voice is replaced only inside a maze, and not in maze kind 6.
    if (!g_bInMaze || g_nCurrentMazeKind == 6 || m_nSoundEqualizerID <= 0) return;
    if (const TB_EQUALIZER_INFO* row = CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(m_nSoundEqualizerID)))
        CopyOut(buffer, capacity, InfoNarrow(row->voice));
}

// Changes path in place. True means that a folder was exchanged, not that the equalizer's file
// exists.
bool CPlayer::GetEqualizerProjectileFxFileName(std::string& path) const {
    // The class folder must not be empty: find would match an empty string at position 0 and the
    // equalizer folder would be put in front of the path.
    if (m_nEffectEqualizerID <= 0 || !CTableManager::FindEqualizerInfo(static_cast<std::uint32_t>(m_nEffectEqualizerID)) ||
        !CTableManager::FindCharacterInfo(GetClass() * 1000) || m_strClassEffectFolder.empty())
        return false;
    auto replace = [&path](const std::string& from, const std::string& to) {
        const std::size_t at = path.find(from);
        if (at == std::string::npos) return false;
        path.replace(at, from.size(), to);
        return true;
    };
    // With class folder "\A\" and equalizer folder "\B\", "FXs\A\Shot.xml" becomes
    // "FXs\B\Shot.xml", which is kept if that file exists.
    if (replace(m_strClassEffectFolder, m_strEqualizerEffectFolder) && VisFile_cl::Exists(path.c_str())) return true;
    // Reached when the new file does not exist or the class folder was not in the path. In the
    // first case it puts "\A\" back and returns true; a path with neither folder stays unchanged
    // and gives false.
    return replace(m_strEqualizerEffectFolder, m_strClassEffectFolder);
}

// A monster without a replacement gives back its own ID, so callers can use the result without a
// check.
int CPlayer::GetEqualizerSummonmobID(int monsterId) const {
    auto it = m_mapEqualizerSummon.find(monsterId);
    return it == m_mapEqualizerSummon.end() ? monsterId : it->second;
}
