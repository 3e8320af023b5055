/*
 * Turns window calls into plain strings, so a test can compare what the player code asked for and
 * in which order. Queries write nothing to the journal and answer from public fields that the test
 * fills beforehand. The constructor registers the object through SetMyPlayerWindows and the
 * destructor registers null, so the instance has to live as long as the calls it should record.
 */
#pragma once
// A recording stand-in of the local player's windows: each call is one line
// of the journal given; the answers are the fields below. Installed for its
// lifetime.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/MyPlayerWindows.h"

namespace regtest {

class RecordingWindows : public IMyPlayerWindows {
public:
    // The journal is kept by reference and has to outlive this object; other recorders may write
    // into the same vector.
    explicit RecordingWindows(std::vector<std::string>& journal) : m_journal(journal) { SetMyPlayerWindows(this); }
    ~RecordingWindows() override { SetMyPlayerWindows(nullptr); }

    bool HasSkillWindow() override { return skillWindow; }
    void RefreshSkillMotionList() override { Note("RefreshSkillMotionList"); }
    bool IsMarketWindowOpen() override { return marketOpen; }
    // The flag flips with each call, so a later IsMarketWindowOpen answers with the new state.
    void ToggleMarketWindow() override {
        Note("ToggleMarketWindow");
        marketOpen = !marketOpen;
    }
    // On a miss slot and bagPosition stay as the caller left them.
    bool FindInventoryItem(std::uint32_t itemId, int& slot, int& bagPosition) override {
        const auto it = inventory.find(itemId);
        if (it == inventory.end()) return false;
        slot = it->second.first, bagPosition = it->second.second;
        return true;
    }
    // Without the equipment window, or for a list other than 0 and 1, out is left untouched.
    bool GetEquipmentSlotList(int list, std::vector<EquipSlot>& out) override {
        if (!equipmentWindow || list < 0 || list > 1) return false;
        out = slots[list];
        return true;
    }
    void SetFashionPointGauge(int total, int booster, int bonus, const std::wstring& text) override {
        Note("FPGage " + std::to_string(total) + " " + std::to_string(booster) + " " + std::to_string(bonus) + " " +
             TextConvert::WideToUtf8(text));
    }
    void SetFashionPointToolTip(const std::wstring& title, const std::wstring& body) override {
        Note("FPToolTip " + TextConvert::WideToUtf8(title) + "|" + TextConvert::WideToUtf8(body));
    }
    void SetPostureState(bool secondForm) override { Note(std::string("Posture ") + (secondForm ? "1" : "0")); }
    void UpdateBattleMode() override { Note("BattleMode"); }
    void ShowControlTutorial(int kind) override { Note("ShowControlTutorial " + std::to_string(kind)); }
    void HideControlTutorial() override { Note("HideControlTutorial"); }
    void SetTransportView(const TransportView& view) override {
        std::string line = "TransportView " + std::to_string(view.before);
        for (const std::int16_t value : view.values) line += " " + std::to_string(value);
        Note(line + " " + std::to_string(view.after));
    }

    bool skillWindow = false, marketOpen = false, equipmentWindow = false;
    // Item id to slot and bag position, in that order.
    std::map<std::uint32_t, std::pair<int, int>> inventory;
    std::vector<EquipSlot> slots[2];

private:
    void Note(const std::string& line) { m_journal.push_back(line); }
    std::vector<std::string>& m_journal;
};

}  // namespace regtest
