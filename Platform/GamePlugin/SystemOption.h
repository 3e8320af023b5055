#pragma once
// The game plug-in's sink of the graphic settings. Headless: every call keeps
// its value (the getters answer from them) and is recorded in a bounded
// journal with its value and, for the per-entity calls, the entity.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string_view>

class VisBaseEntity_cl;

class SystemOption {
public:
    static SystemOption& GetInstance();

    // The shared random number of a trap index: a fixed table of 1024
    // numbers (0..32767) that every client and the test server share, so the
    // same indices place the same random traps everywhere.
    static constexpr int kTrapRandCount = 1024;
    static int nTrapRand(std::uint32_t index);

    void SetSelectLevel(int level);
    void SetShadowExpression(int type);
    void SetShadowQuality(int quality);
    void SetVisibility(int quality);
    void SetParticleVisibility(int quality);
    void SetObjectVisibility(int quality);
    void InitTerrainVisibility(int quality);
    void SetTerrainVisibility(int quality);
    void InitBrightness(int value);
    void SetBrightness(int value);
    void InitContrast(int value);
    void SetContrast(int value);
    void InitGamma(int value);
    void SetGamma(int value);
    void SetRadialBlur(bool on);
    void SetScreenBlur(bool on);
    void SetFakeGlowEffect(bool on);
    void InitDepthOfField(bool on);
    void SetDepthOfField(bool on);
    void InitDestructionPhysics(bool on);
    void SetDestructionPhysics(bool on);
    void InitVSync(bool on);
    void SetVSync(bool on);
    void SetMotionBlur(bool on);
    // Multisample count: 2 or 0.
    void SetAntiAliasing(int multisample);
    // The zone's forced terrain visibility; -1 none.
    void SetForceOption(int option);

    // Per entity: the character shadow expression and the far-clip distance
    // of the object visibility level.
    void _getAddShadowExpression(VisBaseEntity_cl* entity);
    void _getRemoveShadowExpression(VisBaseEntity_cl* entity);
    void _getObjectVisibility(VisBaseEntity_cl* entity);

    int GetForceOption() const { return m_iForceOption; }
    // The character shadow expression last set (1 real shadows, other values
    // blob shadows; 0 until set).
    int GetShadowExpression() const { return m_iShadowExpression; }
    // The far-clip distance of the object visibility; what tests set.
    float GetObjectVisibilityValue() const { return m_fObjectVisibilityValue; }
    // The distance beyond which particle effects are not made.
    float GetParticleVisibilityValue() const { return m_fParticleVisibilityValue; }
    void SetParticleVisibilityValue(float distance) { m_fParticleVisibilityValue = distance; }
    // The particle visibility level last set.
    int GetParticleVisibility() const { return m_iParticleVisibility; }
    // The object visibility level last set (0 until set).
    int GetObjectVisibility() const { return m_iObjectVisibility; }
    // Takes the blob shadow off the entity (recorded with it).
    void RemoveBlobShadow(VisBaseEntity_cl* entity);
    // Destroyed monsters break into physics pieces (on by default).
    bool GetDestructionPhysics() const { return m_bDestructionPhysics; }
    // The anti-aliasing last set, and the number of sets since the last
    // reset (a setting applied again shows as one more set).
    int GetAntiAliasing() const { return m_iAntiAliasing; }
    int GetAntiAliasingSetCount() const { return m_iAntiAliasingSets; }

    // ---- Stand-in
    struct Call {
        std::string_view name;
        int value = 0;
        const VisBaseEntity_cl* entity = nullptr;
        bool operator==(const Call&) const = default;
    };
    static constexpr std::size_t kJournalLimit = 1024;
    // The calls so far, oldest first; the oldest go beyond kJournalLimit.
    const std::deque<Call>& GetJournal() const { return m_Journal; }
    void ClearJournal() { m_Journal.clear(); }
    // The value the last call of that name passed (0 when none was made).
    int GetLastValue(std::string_view name) const;
    void SetObjectVisibilityValue(float distance) { m_fObjectVisibilityValue = distance; }
    // Back to the state at start: no calls, no force option.
    void Reset();

private:
    void _Record(std::string_view name, int value, const VisBaseEntity_cl* entity = nullptr);

    std::deque<Call> m_Journal;
    int m_iShadowExpression = 0;
    int m_iForceOption = -1;
    int m_iParticleVisibility = 1;
    int m_iObjectVisibility = 0;
    bool m_bDestructionPhysics = true;
    float m_fObjectVisibilityValue = 10000.0f;
    float m_fParticleVisibilityValue = 10000.0f;
    int m_iAntiAliasing = 0;
    int m_iAntiAliasingSets = 0;
};
