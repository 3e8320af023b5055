/*
 * Records option calls in a bounded journal, by method name, value and, for some, entity. A few
 * setters also store their value in a field before recording it. GetLastValue searches the
 * journal, so it finds a call only under the exact name its method recorded. Adding or removing a
 * character's shadow is noted in the appearance journal as well. Apart from this, nTrapRand serves
 * numbers from a fixed table that no option influences.
 */
#include "GamePlugin/SystemOption.h"

#include "GamePlugin/AppearanceJournal.h"
#include "GamePlugin/CMover.h"

SystemOption& SystemOption::GetInstance() {
    static SystemOption instance;
    return instance;
}

void SystemOption::_Record(std::string_view name, int value, const VisBaseEntity_cl* entity) {
    // Drops the oldest call to make room, so a long run of calls can push out the last record of
    // an option set early on.
    if (m_Journal.size() >= kJournalLimit) m_Journal.pop_front();
    m_Journal.push_back(Call{name, value, entity});
}

int SystemOption::GetLastValue(std::string_view name) const {
    // Searches from the newest call back: after SetGamma(3) and SetGamma(5) the answer is 5. The
    // result 0 can mean a recorded 0, a name never recorded or a call already dropped.
    for (auto it = m_Journal.rbegin(); it != m_Journal.rend(); ++it)
        if (it->name == name) return it->value;
    return 0;
}

// Sets the fields directly and records nothing, so afterwards GetLastValue gives 0 for every name,
// even for particle visibility, whose field returns to 1.
void SystemOption::Reset() {
    m_Journal.clear();
    m_iForceOption = -1;
    m_iShadowExpression = 0;
    m_iParticleVisibility = 1;
    m_iObjectVisibility = 0;
    m_bDestructionPhysics = true;
    m_fObjectVisibilityValue = 10000.0f;
    m_fParticleVisibilityValue = 10000.0f;
    m_iAntiAliasing = 0;
    m_iAntiAliasingSets = 0;
}

void SystemOption::SetSelectLevel(int level) { _Record("SetSelectLevel", level); }
void SystemOption::SetShadowExpression(int type) {
    m_iShadowExpression = type;
    _Record("SetShadowExpression", type);
}
void SystemOption::SetShadowQuality(int quality) { _Record("SetShadowQuality", quality); }
void SystemOption::SetVisibility(int quality) { _Record("SetVisibility", quality); }
void SystemOption::SetParticleVisibility(int quality) {
    m_iParticleVisibility = quality;
    _Record("SetParticleVisibility", quality);
}
void SystemOption::SetObjectVisibility(int quality) {
    m_iObjectVisibility = quality;
    _Record("SetObjectVisibility", quality);
}
// The entity calls record the value 0, so GetLastValue cannot tell whether one was made.
void SystemOption::RemoveBlobShadow(VisBaseEntity_cl* entity) { _Record("RemoveBlobShadow", 0, entity); }
void SystemOption::InitTerrainVisibility(int quality) { _Record("InitTerrainVisibility", quality); }
void SystemOption::SetTerrainVisibility(int quality) { _Record("SetTerrainVisibility", quality); }
void SystemOption::InitBrightness(int value) { _Record("InitBrightness", value); }
void SystemOption::SetBrightness(int value) { _Record("SetBrightness", value); }
void SystemOption::InitContrast(int value) { _Record("InitContrast", value); }
void SystemOption::SetContrast(int value) { _Record("SetContrast", value); }
void SystemOption::InitGamma(int value) { _Record("InitGamma", value); }
void SystemOption::SetGamma(int value) { _Record("SetGamma", value); }
// The switches convert to int in the journal: on reads back as 1, off as 0.
void SystemOption::SetRadialBlur(bool on) { _Record("SetRadialBlur", on); }
void SystemOption::SetScreenBlur(bool on) { _Record("SetScreenBlur", on); }
void SystemOption::SetFakeGlowEffect(bool on) { _Record("SetFakeGlowEffect", on); }
void SystemOption::InitDepthOfField(bool on) { _Record("InitDepthOfField", on); }
void SystemOption::SetDepthOfField(bool on) { _Record("SetDepthOfField", on); }
// Shares its field with SetDestructionPhysics but records its own name, so the field holds the
// later of the two calls while the journal keeps them apart.
void SystemOption::InitDestructionPhysics(bool on) {
    m_bDestructionPhysics = on;
    _Record("InitDestructionPhysics", on);
}
void SystemOption::SetDestructionPhysics(bool on) {
    m_bDestructionPhysics = on;
    _Record("SetDestructionPhysics", on);
}
void SystemOption::InitVSync(bool on) { _Record("InitVSync", on); }
void SystemOption::SetVSync(bool on) { _Record("SetVSync", on); }
void SystemOption::SetMotionBlur(bool on) { _Record("SetMotionBlur", on); }
void SystemOption::SetAntiAliasing(int multisample) {
    m_iAntiAliasing = multisample;
    // Counts each call, also one that sets the same value again.
    ++m_iAntiAliasingSets;
    _Record("SetAntiAliasing", multisample);
}
void SystemOption::SetForceOption(int option) {
    m_iForceOption = option;
    _Record("SetForceOption", option);
}

namespace {
// A character's shadow as the appearance journal shows it: "ShadowExpression
// add|remove <id>".
void NoteShadowExpression(const char* change, const VisBaseEntity_cl* entity) {
    // The cast gives null for a null entity or one that is no CMover; such a call is still in the
    // option journal but adds no appearance line.
    if (const auto* mover = dynamic_cast<const CMover*>(entity))
        AppearanceJournal::Add("ShadowExpression %s %u", change, static_cast<unsigned>(mover->GetID()));
}
}  // namespace

void SystemOption::_getAddShadowExpression(VisBaseEntity_cl* entity) {
    _Record("_getAddShadowExpression", 0, entity);
    NoteShadowExpression("add", entity);
}
void SystemOption::_getRemoveShadowExpression(VisBaseEntity_cl* entity) {
    _Record("_getRemoveShadowExpression", 0, entity);
    NoteShadowExpression("remove", entity);
}
void SystemOption::_getObjectVisibility(VisBaseEntity_cl* entity) { _Record("_getObjectVisibility", 0, entity); }

namespace {
// The table: the classic linear congruential sequence from seed 1, fixed
// here so that it never depends on a process's random state.
struct TrapRandTable {
    int values[SystemOption::kTrapRandCount];
    constexpr TrapRandTable() : values() {
        std::uint32_t state = 1;
        for (int& v : values) {
            // Unsigned arithmetic wraps at 32 bits, which the sequence relies on. From state 1 the
            // first step gives 214013 + 2531011 = 2745024; its upper half, masked to 15 bits, is
            // 41. Values therefore run from 0 to 32767.
            state = state * 214013u + 2531011u;
            v = static_cast<int>((state >> 16) & 0x7FFFu);
        }
    }
};
// Being constexpr, the table is computed at compile time and is ready before any static
// constructor runs.
constexpr TrapRandTable kTrapRand;
}  // namespace

int SystemOption::nTrapRand(std::uint32_t index) {
    // The remainder keeps any 32-bit index inside the table: 0 and kTrapRandCount both give 41.
    // The same index gives the same number in every process.
    return kTrapRand.values[index % static_cast<std::uint32_t>(kTrapRandCount)];
}
