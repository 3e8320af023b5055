// The option manager's queries: the show and receive filters, the volume
// factors, the mouse speed, the choice texts of the option windows and the
// key queries of the player's input.
#include <cstdint>

#include "Manager/CCommunityManager.h"
#include "Manager/COptionManager.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/OptionNeighbours.h"
#include "UI/Framework/UIText.h"
#include "Win32/Window.h"

// ---- Show and receive filters: 0 everybody, 1 the own circle, else nobody.

bool COptionManager::_IsShownFor(int setting, int objectId) const {
    // Setting 0 answers before a neighbour is read, so names and bubbles stay visible even while
    // none is installed.
    if (setting == 0) return true;
    // Any value other than 0 and 1, a negative one included, hides everybody, the player's own
    // object too, because this returns before the id test.
    if (setting != 1) return false;
    // The circle is the player, the party and the force. Each of these neighbours may be null and
    // then drops out of the test, so with none installed setting 1 shows nobody.
    const OptionNeighbours& n = GetOptionNeighbours();
    if (n.objects && n.objects->GetMyPlayerID() == objectId) return true;
    if (n.party && n.party->IsPartyMember(objectId)) return true;
    return n.force && n.force->IsForceMember(objectId);
}

bool COptionManager::IsCharacterNameShownFor(int objectId) const {
    return _IsShownFor(m_Game.characterNameShow, objectId);
}

bool COptionManager::IsChatBubbleShownFor(int objectId) const {
    return _IsShownFor(m_Game.chattingBubbleShow, objectId);
}

// Works on a name where the other request filters take a character id. Under setting 0 a null name
// is accepted because it is not read; under setting 1 it is refused before the lookup.
bool COptionManager::AcceptsWhisperFrom(const wchar_t* name) const {
    if (m_Game.whisperMsgRecv == 0) return true;
    if (m_Game.whisperMsgRecv != 1 || !name) return false;
    // The installed friend list, else the community manager's.
    if (const IOptionFriends* friends = GetOptionNeighbours().friends) return friends->IsFriendName(name);
    return CCommunityManager::GetInstance().FindFriendByName(name) != nullptr;
}

namespace {
// Unlike the whisper filter this one has no second source to ask: with no friend list installed,
// setting 1 refuses everyone.
bool AcceptsFrom(int setting, int characterId) {
    if (setting == 0) return true;
    const IOptionFriends* friends = GetOptionNeighbours().friends;
    return setting == 1 && friends && friends->IsFriend(characterId);
}
}  // namespace

bool COptionManager::AcceptsTradeRequestFrom(int characterId) const {
    return AcceptsFrom(m_Game.personalTradeRecv, characterId);
}
bool COptionManager::AcceptsPartyInviteFrom(int characterId) const {
    return AcceptsFrom(m_Game.partyInviteRecv, characterId);
}
bool COptionManager::AcceptsLeagueInviteFrom(int characterId) const {
    return AcceptsFrom(m_Game.leagueInviteRecv, characterId);
}

// ---- Sound

float COptionManager::_ChannelVolume(bool on, int volume) const {
    // The focus mute, the master switch and the channel's own switch each silence the channel,
    // whatever the volumes say.
    if (m_bSoundFocusMuted || !m_Sound.soundOn || !on) return 0.0f;
    // Both volumes are percentages and multiply: a channel at 50 under a master volume of 80 gives
    // 0.5 * 0.8 = 0.4. Nothing is clamped here.
    return (static_cast<float>(volume) * 0.01f) * (static_cast<float>(m_Sound.soundVolume) * 0.01f);
}

float COptionManager::GetEffectSoundVolume() const { return _ChannelVolume(m_Sound.effOn, m_Sound.effVolume); }
float COptionManager::GetVoiceSoundVolume() const { return _ChannelVolume(m_Sound.voiceOn, m_Sound.voiceVolume); }
float COptionManager::GetBGSoundVolume() const { return _ChannelVolume(m_Sound.bgOn, m_Sound.bgVolume); }
float COptionManager::GetEnvSoundVolume() const { return _ChannelVolume(m_Sound.envOn, m_Sound.envVolume); }

// ---- Mouse

void COptionManager::ApplyMouseSpeed(int speed) {
    // A negative speed means "apply the stored one again"; zero and above is stored first. The
    // call below carries the number itself in its pointer argument, not an address.
    if (speed < 0) speed = m_Game.mouseSensitivity;
    else m_Game.mouseSensitivity = speed;
    // For this session only: the user's profile keeps its own speed.
    SystemParametersInfoA(SPI_SETMOUSESPEED, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(speed)),
                          SPIF_SENDCHANGE);
}

// ---- Choice texts

namespace {
// One row of a choice table. Ids left out of an initializer become 0 and add no entry, so a row
// may name fewer than four.
struct ChoiceTexts {
    int kind;
    int ids[4];  // 0 ends the list; -1 is an empty text
};
// The order of the ids in a row is the order of the entries the caller receives, so moving an id
// changes the position of its text.
constexpr ChoiceTexts kChoiceTexts[] = {
    {1, {22002, 22003, 22005}}, {2, {22002, 22004, 22005}}, {3, {22007, 22008}},
    {4, {22006, 22013, 22014, 22008}}, {5, {22013, 22014}}, {6, {22009, 22008}},
    {7, {22016, 22017, 22018}}, {8, {22033, 22034}}, {9, {49606, 49607}},
    {10, {49608, 49609}},
};
// Kinds are counted separately from the table above. Kind 1 here yields three texts and then one
// empty entry, four entries in all.
constexpr ChoiceTexts kExtraChoiceTexts[] = {
    {1, {22026, 22027, 22028, -1}},
    {2, {22012, 22026, 22027, 22028}},
};

// Taking the array by reference lets N follow from the argument, so tables of different length
// share this loop. It appends to out without clearing it, and an unknown kind leaves out as it
// was.
template <std::size_t N>
void AppendChoices(const ChoiceTexts (&table)[N], int kind, std::vector<std::wstring>& out) {
    for (const ChoiceTexts& row : table) {
        if (row.kind != kind) continue;
        for (int id : row.ids)
            if (id == -1)
                out.emplace_back();  // an empty entry, no text row
            else if (id != 0)
                out.push_back(GetUITextW(static_cast<std::uint32_t>(id)));
    }
}
}  // namespace

void COptionManager::GetChoiceTexts(int kind, std::vector<std::wstring>& out) { AppendChoices(kChoiceTexts, kind, out); }

void COptionManager::GetExtraChoiceTexts(int kind, std::vector<std::wstring>& out) {
    AppendChoices(kExtraChoiceTexts, kind, out);
}

// ---- Key queries

bool COptionManager::IsSkillSlotKey(int keyCode) const {
    // With no quick slot installed, or a locked one, no key counts as a slot key, whatever the key
    // settings hold.
    const IOptionQuickSlot* quickSlot = GetOptionNeighbours().quickSlot;
    return quickSlot && !quickSlot->IsLocked() && m_Key.IsSkillSlotKey(keyCode);
}

bool COptionManager::IsBreakSkillKey(int keyCode) const { return m_Key.IsBreakSkillKey(keyCode); }

std::wstring COptionManager::GetKeyText(int action) const {
    return FormatKeyTextW(m_Key.GetKey(action), m_Key.GetModifier(action));
}
bool COptionManager::IsAkashicSlotKey(int keyCode) const { return m_Key.IsAkashicSlotKey(keyCode); }

void COptionManager::GetScreenShotKeyName(std::wstring& out) const {
    // A key without a name gives null, and a wide string must not be assigned from null, so out
    // becomes empty instead.
    const wchar_t* name = FindKeyName(m_Game.screenShotKey);
    out = name ? name : L"";
}
