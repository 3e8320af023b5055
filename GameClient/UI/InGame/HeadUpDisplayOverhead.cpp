// The HUD's overhead displays: the list it owns, the pool of released name
// plates, their creation, lookups, visibility, removal and frame step.
#include <memory>
#include <utility>

#include "Engine/VisMeshBuffer.h"
#include "GameObject/MyPlayer/LocalPlayer.h"
#include "GamePlugin/VEventObject.h"
#include "Scene/WorldFlags.h"
#include "UI/InGame/EntityHeadUpDisplay.h"
#include "UI/InGame/HeadUpDisplay_cl.h"
#include "UI/InGame/HeadUpPlan3DObject.h"
#include "UI/InGame/SpeechBubbleHeadUpDisplay.h"
#include "UI/Framework/UIText.h"

namespace {
constexpr float kPortalPullBack = 50.0f;
constexpr int kMaskedLeagueMazeKind = 12;
}  // namespace

// Both id and kind must match, because one object can carry several displays under the same id,
// such as a name plate and a speech bubble. The list keeps ownership, so the pointer is good only
// until that display is removed.
EntityHeadUpDisplay* HeadUpDisplay_cl::_FindOverhead(std::uint32_t objectId, int kind) const {
    for (const auto& display : m_OverheadDisplays)
        if (display->GetObjectID() == objectId && display->GetDisplayKind() == kind) return display.get();
    return nullptr;
}

// Takes ownership whatever the outcome: on failure the display is destroyed here and the caller
// gets null, on success the list owns it and the caller gets a plain pointer. A plate from the
// pool goes through Init again too, and does not return to the pool when that fails.
EntityHeadUpDisplay* HeadUpDisplay_cl::_AdoptOverhead(std::unique_ptr<EntityHeadUpDisplay> display, int kind) {
    // A display whose resources cannot be made goes at once.
    if (!display || !display->Init()) return nullptr;
    display->SetDisplayKind(kind);
    // Read before the move, which leaves display empty.
    EntityHeadUpDisplay* kept = display.get();
    m_OverheadDisplays.push_back(std::move(display));
    return kept;
}

// The caller owns the returned pointer; both callers wrap it in a unique_ptr at once.
CharacterHeadUpDisplay* HeadUpDisplay_cl::_TakeCharacterDisplay(std::uint32_t objectId, std::uint32_t targetId,
                                                                float heightOffset) {
    if (m_OverheadPool.empty()) return new CharacterHeadUpDisplay(objectId, targetId, heightOffset);
    // The oldest released plate, keyed again; a reused plate sits at height
    // offset 0.
    CharacterHeadUpDisplay* display = m_OverheadPool.front().release();
    m_OverheadPool.pop_front();
    // Sets again the keys that RemoveEntityDisplay cleared. The kind is the character one even for
    // a shop sign, until _AdoptOverhead writes the final kind after Init.
    display->SetObjectID(objectId);
    display->SetDisplayKind(EntityHeadUpDisplay::kDisplayCharacter);
    display->SetTargetID(targetId);
    display->SetHeightOffset(0.0f);
    display->SetVisible(true);
    return display;
}

// A second request for the same object gives null, not the existing plate, which
// FindCharacterDisplay returns. Both tests come before _TakeCharacterDisplay, so a refused call
// uses up no pooled plate.
CharacterHeadUpDisplay* HeadUpDisplay_cl::CreateEntityDisplay(std::uint32_t objectId, std::uint32_t targetId,
                                                              float heightOffset) {
    if (!m_bOverheadReady) return nullptr;
    if (_FindOverhead(objectId, EntityHeadUpDisplay::kDisplayCharacter)) return nullptr;
    std::unique_ptr<EntityHeadUpDisplay> display(_TakeCharacterDisplay(objectId, targetId, heightOffset));
    return static_cast<CharacterHeadUpDisplay*>(
        _AdoptOverhead(std::move(display), EntityHeadUpDisplay::kDisplayCharacter));
}

// The sign is a character plate under another kind, keyed by the owner's id with the shop object
// as its target. The owner's name plate shares that id, so only the kind tells the two apart.
CharacterHeadUpDisplay* HeadUpDisplay_cl::CreatePrivateShopDisplay(std::uint32_t ownerId, std::uint32_t shopObjectId,
                                                                   float heightOffset) {
    if (!m_bOverheadReady) return nullptr;
    std::unique_ptr<EntityHeadUpDisplay> display(_TakeCharacterDisplay(ownerId, shopObjectId, heightOffset));
    return static_cast<CharacterHeadUpDisplay*>(
        _AdoptOverhead(std::move(display), EntityHeadUpDisplay::kDisplayPrivateShop));
}

MonsterHeadUpDisplay* HeadUpDisplay_cl::CreateMonsterMarker(std::uint32_t objectId, float heightOffset) {
    if (!m_bOverheadReady) return nullptr;
    return static_cast<MonsterHeadUpDisplay*>(_AdoptOverhead(
        std::make_unique<MonsterHeadUpDisplay>(objectId, heightOffset), EntityHeadUpDisplay::kDisplayMonsterMarker));
}

void HeadUpDisplay_cl::CreatePortalDisplay(const wchar_t* text, std::uint32_t boxId, VEventBox* eventBox,
                                           float heightOffset) {
    if (!m_bOverheadReady) return;
    // The box moves against its own direction: with direction (1, 0, 0), a box at x = 100 goes to
    // x = 50. This happens before the display is made, so the box stays moved even if
    // _AdoptOverhead gives null.
    if (eventBox) eventBox->SetPos(eventBox->GetPos() - eventBox->GetObjectDirection() * kPortalPullBack);
    auto* portal = static_cast<PortalHeadUpDisplay*>(_AdoptOverhead(
        std::make_unique<PortalHeadUpDisplay>(boxId, heightOffset), EntityHeadUpDisplay::kDisplayPortal));
    if (!portal) return;
    portal->SetPortalText(text ? text : L"");
    if (VisMeshBufferObject_cl* object = portal->GetSceneObject())
        object->SetOrder(HeadUpDisplay3D_base::kRenderOrder, 0);
}

// The casts in these lookups are unchecked. They hold because each creator passes _AdoptOverhead
// the kind that belongs to the class it builds; a new kind must keep that pairing.
CharacterHeadUpDisplay* HeadUpDisplay_cl::FindCharacterDisplay(std::uint32_t objectId) const {
    return static_cast<CharacterHeadUpDisplay*>(_FindOverhead(objectId, EntityHeadUpDisplay::kDisplayCharacter));
}

CharacterHeadUpDisplay* HeadUpDisplay_cl::FindPrivateShopDisplay(std::uint32_t objectId) const {
    return static_cast<CharacterHeadUpDisplay*>(_FindOverhead(objectId, EntityHeadUpDisplay::kDisplayPrivateShop));
}

PortalHeadUpDisplay* HeadUpDisplay_cl::FindPortalDisplay(std::uint32_t boxId) const {
    return static_cast<PortalHeadUpDisplay*>(_FindOverhead(boxId, EntityHeadUpDisplay::kDisplayPortal));
}

MonsterHeadUpDisplay* HeadUpDisplay_cl::FindMonsterMarker(std::uint32_t objectId) const {
    return static_cast<MonsterHeadUpDisplay*>(_FindOverhead(objectId, EntityHeadUpDisplay::kDisplayMonsterMarker));
}

// Ignores the kind and gives the earliest listed display of the object, so a caller must check
// GetDisplayKind before casting the result.
EntityHeadUpDisplay* HeadUpDisplay_cl::FindAnyDisplay(std::uint32_t objectId) const {
    for (const auto& display : m_OverheadDisplays)
        if (display->GetObjectID() == objectId) return display.get();
    return nullptr;
}

void HeadUpDisplay_cl::SetPlayerDisplayInfo(std::uint32_t objectId, const std::wstring& leagueText1,
                                            const std::wstring& leagueText2, const std::wstring& statText1,
                                            const std::wstring& statText2, const std::wstring& statText3,
                                            const std::wstring& statText4, int colourType, int rankPoints,
                                            const std::wstring& echelonIcon) {
    // Nothing is kept for an object without a plate: the texts are dropped and must be sent again
    // once the plate exists.
    CharacterHeadUpDisplay* plate = FindCharacterDisplay(objectId);
    if (!plate) return;
    // In a maze of zone type 12 another player's league name is star-masked.
    const bool me = LocalPlayer::Exists();
    // The own id is asked for only when a local player exists; without one, all plates in such a
    // maze are masked.
    const bool masked = g_bInMaze != 0 && g_nCurrentMazeKind == kMaskedLeagueMazeKind && !(me && LocalPlayer::GetID() == objectId);
    plate->SetDisplayInfo(leagueText1, leagueText2, statText1, statText2, statText3,
                          masked ? MaskNameW(statText4.c_str(), false) : statText4, colourType, rankPoints,
                          echelonIcon);
}

void HeadUpDisplay_cl::SetPlayerGaugeVisible(std::uint32_t objectId, bool visible) {
    if (CharacterHeadUpDisplay* plate = FindCharacterDisplay(objectId)) plate->SetGaugeVisible(visible);
}

void HeadUpDisplay_cl::SetPlayerGaugeRatios(std::uint32_t objectId, double hp, double superArmour) {
    if (CharacterHeadUpDisplay* plate = FindCharacterDisplay(objectId)) plate->SetGaugeRatios(hp, superArmour);
}

void HeadUpDisplay_cl::SetPlayerPointInfo(std::uint32_t objectId, bool visible, int value) {
    if (CharacterHeadUpDisplay* plate = FindCharacterDisplay(objectId)) plate->SetPointInfo(visible, value);
}

void HeadUpDisplay_cl::SetVisibleAll(bool visible) {
    // Speech bubbles are only hidden: showing them again is their own line's.
    for (const auto& display : m_OverheadDisplays)
        if (display->GetDisplayKind() != EntityHeadUpDisplay::kDisplaySpeechBubble || !visible)
            display->SetVisible(visible);
}

// Removes at most one display. Name plates and shop signs are recycled through the pool, other
// kinds are destroyed when the local pointer goes out of scope.
void HeadUpDisplay_cl::RemoveEntityDisplay(std::uint32_t objectId, int kind) {
    // A removed display's hidden mark goes with it.
    m_EntityDisplays.erase({objectId, kind});
    for (auto it = m_OverheadDisplays.begin(); it != m_OverheadDisplays.end(); ++it) {
        if ((*it)->GetObjectID() != objectId || (*it)->GetDisplayKind() != kind) continue;
        // Taken out of the list before the erase, which would otherwise destroy the display before
        // it can be cleared or pooled. The erase also invalidates the iterator, so the function
        // returns without advancing it.
        std::unique_ptr<EntityHeadUpDisplay> display = std::move(*it);
        m_OverheadDisplays.erase(it);
        if (kind == EntityHeadUpDisplay::kDisplaySpeechBubble)
            static_cast<SpeechBubbleHeadUpDisplay*>(display.get())->ClearSpeech();
        if (kind == EntityHeadUpDisplay::kDisplayCharacter || kind == EntityHeadUpDisplay::kDisplayPrivateShop) {
            auto* plate = static_cast<CharacterHeadUpDisplay*>(display.release());
            // The plate is pooled hidden and without its keys, and a former shop sign becomes a
            // character plate again, so nothing of the old owner is left for the next one.
            plate->SetObjectID(0);
            plate->SetDisplayKind(EntityHeadUpDisplay::kDisplayCharacter);
            plate->SetTargetID(0);
            plate->SetHeightOffset(0.0f);
            plate->SetVisible(false);
            plate->ResetStat();
            m_OverheadPool.emplace_back(plate);
        }
        return;
    }
}

// Displays of the kind are destroyed, not pooled. The pool and the plane mesh cache are emptied
// whatever the kind.
void HeadUpDisplay_cl::RemoveAllOfKind(int kind) {
    std::erase_if(m_OverheadDisplays, [kind](const auto& display) { return display->GetDisplayKind() == kind; });
    m_OverheadPool.clear();
    ReleasePlaneMeshCache();
}

void HeadUpDisplay_cl::RefreshAllDisplays() {
    // RequestRedraw skips the displays of the speech-bubble movie.
    for (const auto& display : m_OverheadDisplays) display->RequestRedraw();
    ReadStageSize();
}

// Runs after UpdateMonsterTargets in the frame callback, so bubbles the movie has closed are
// already gone. An Update must not add or remove displays, since that could invalidate this loop.
void HeadUpDisplay_cl::UpdateOverheadDisplays() {
    for (const auto& display : m_OverheadDisplays) display->Update();
}

void HeadUpDisplay_cl::_DestroyOverheadDisplays() {
    m_OverheadDisplays.clear();
    m_OverheadPool.clear();
}
