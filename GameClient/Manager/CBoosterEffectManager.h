#pragma once
// The player's active boosters: timed bonuses, each a tb_Booster row with up
// to eight effect type/value pairs. The manager owns one state per booster
// id, counts the remaining time down on the engine timer (only while the
// server clock is set), shows and removes the icons through the in-game
// panel's booster display, and answers how much of an effect type the
// active boosters give together.
//
// Other parts of the client name one operation differently; it is the same
// operation: AddBooster = AddOrUpdateBooster.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct STBoosterEntry;

struct BoosterState {
    std::uint16_t nBoosterId = 0;
    std::int64_t m_nRemainSeconds = 0;
    bool bCounting = false;
    bool bIconShown = false;  // the booster display was available when last set
    float m_fLastTick = 0.0f;
    std::int32_t nShownValue = 0;  // hours, else minutes, else seconds last shown
};

class CBoosterEffectManager {
public:
    static constexpr int kFirstOnlyEffect = 15;
    static constexpr int kMarketBoosterMode = 2;

    static CBoosterEffectManager& GetInstance() {
        static CBoosterEffectManager instance;
        return instance;
    }
    CBoosterEffectManager() = default;
    virtual ~CBoosterEffectManager();
    CBoosterEffectManager(const CBoosterEffectManager&) = delete;
    CBoosterEffectManager& operator=(const CBoosterEffectManager&) = delete;

    // A new id gets a state (its icon added when the display is available);
    // a known one its time and icon refreshed; the count rule decides
    // whether it counts down. The market window in mode 2 refreshes its
    // booster display for effect types 14-16.
    void AddOrUpdateBooster(const STBoosterEntry* record, std::uint8_t mode);
    // The icon removed, the state freed; a shown booster tooltip hides and
    // the market window in mode 2 refreshes.
    void RemoveBooster(std::uint16_t id);
    // Every icon removed and every state freed.
    void RemoveAllBoosters();
    // Every state freed without touching the UI (shutdown).
    void Release();
    const BoosterState* FindBooster(std::uint16_t id) const;
    bool HasBoosterOfGroup(std::uint16_t group) const;
    // The sum over the active boosters' slots of the type (type 15: the
    // first match alone); false (and 0) when none has it.
    bool GetEffectValue(int type, float* out) const;
    bool HasEffectType(std::uint16_t boosterId, int type) const;
    // Appends each active booster listing the type, at most once per id.
    void CollectBoostersWithEffect(int type, std::vector<std::uint16_t>* out) const;
    // On play-scene activation: icons for states created while the display
    // was not available.
    void ShowMissingIcons();
    // Once per frame: whole seconds off every counting booster, the
    // fraction carried; an icon refreshed only when its shown number
    // changes; expired boosters removed after the walk.
    void UpdateBoosters();
    std::size_t GetCount() const { return m_mapBoosters.size(); }

    // The number an icon shows for a remaining time: whole hours, else whole
    // minutes, else seconds (0 for no time left).
    static std::int32_t ShownValueOf(std::int64_t remainSeconds);

private:
    void _ApplyCountRule(BoosterState& state, std::uint8_t mode);
    void _RefreshMarket(std::uint16_t id, bool dependentValues) const;

    std::map<std::uint16_t, std::unique_ptr<BoosterState>> m_mapBoosters;
    std::vector<std::uint16_t> m_vecExpired;  // reused by the countdown
    // No counting state steps before this engine time (the earliest last
    // tick + 1 s): most frames end the countdown here.
    float m_fEarliestStep = 0.0f;
};
