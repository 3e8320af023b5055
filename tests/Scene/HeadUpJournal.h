/*
 * Turns display calls into text lines such as "State 7 2", appended to one vector in call order,
 * so a test checks behaviour by comparing strings. The other overrides record nothing and give
 * fixed answers, apart from the versus answer, which a test sets through a field. The constructor
 * saves the whole neighbour set before redirecting two of its pointers here, and the destructor
 * writes that set back, so nested journals have to end in reverse order of creation.
 */
#pragma once
// The players' overhead displays and panels as a journal of calls, installed
// in the player neighbours for one test (the previous ones come back when it
// goes).
#include <algorithm>
#include <string>
#include <vector>

#include "GameObject/Player/PlayerNeighbours.h"

namespace qmtest {

class HeadUpJournal final : public IPlayerHeadUpDisplay, public IPlayerPanels {
public:
    HeadUpJournal() : m_saved(GetPlayerNeighbours()) {
        GetPlayerNeighbours().headUp = this;
        GetPlayerNeighbours().panels = this;
    }
    ~HeadUpJournal() override { GetPlayerNeighbours() = m_saved; }
    // A copy would write the saved neighbours back a second time, while the installed pointers
    // still lead to the first object.
    HeadUpJournal(const HeadUpJournal&) = delete;
    HeadUpJournal& operator=(const HeadUpJournal&) = delete;

    bool CreateEntityDisplay(std::uint32_t id, float) override {
        Note("Create " + std::to_string(id));
        return true;
    }
    bool HasEntityDisplay(std::uint32_t) override { return true; }
    void SetCharacterNamePlate(std::uint32_t id, const NamePlate& plate) override {
        Note("NamePlate " + std::to_string(id) + " " + std::string(plate.name.begin(), plate.name.end()));
    }
    void UpdatePersonalShopSign(std::uint32_t) override {}
    void RemoveEntityDisplay(std::uint32_t, int) override {}
    void SetState(std::uint32_t id, int state) override { Note("State " + std::to_string(id) + " " + std::to_string(state)); }
    void SetValues(std::uint32_t id, int a, int b) override {
        Note("Values " + std::to_string(id) + " " + std::to_string(a) + " " + std::to_string(b));
    }
    void SetGauges(std::uint32_t id, double hp, double armour) override {
        // Gauges are logged as whole percents cut towards zero: 0.5 gives 50, but 0.29 gives 28,
        // because the product lies just below 29.
        Note("Gauges " + std::to_string(id) + " " + std::to_string(static_cast<int>(hp * 100.0)) + " " +
             std::to_string(static_cast<int>(armour * 100.0)));
    }
    void SetEnemyMark(std::uint32_t, bool) override {}
    bool IsInGameOrLoadingPanelCurrent() override { return true; }
    void AddPlayerMapIcon(std::uint32_t) override {}
    bool IsInGamePanelCurrent() override { return true; }
    bool HasTitleWindow() override { return false; }
    void GetMyTitles(int& first, int& second) override { first = second = 0; }
    bool IsVersusMaze() override { return versus; }

    // Counts whole lines that match exactly, so "State 7" does not find "State 7 2".
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
    void Note(std::string line) { calls.push_back(std::move(line)); }

    bool versus = false;
    std::vector<std::string> calls;

private:
    PlayerNeighbours m_saved;
};

}  // namespace qmtest
