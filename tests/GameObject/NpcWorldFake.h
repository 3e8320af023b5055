/*
 * Serves the NPC code's queries straight from public fields that a test fills in beforehand, and
 * turns its commands into short text lines in one shared vector, so a test can compare both the
 * calls and their order. Two commands also write back into the dialog map, which the state queries
 * read, so code that toggles or hides a panel sees the result on its next query. The remaining
 * commands leave the fields as they were.
 */
#pragma once
// A recording stand-in for what NPCs, shop stands and social items ask of
// the in-game panel, the head-up display, the quests and the world: answers
// set by the test, every call that changes something written to a journal.
#include <map>
#include <string>
#include <vector>

#include "GameObject/Npc/NpcNeighbours.h"

namespace npctest {

// The defaults describe a quiet world: panel and HUD present, no dialogs, no episodes, nothing
// playing. A test therefore sets only what differs.
class RecordingNpcWorld : public INpcWorld {
public:
    std::vector<std::string> journal;
    bool panel = true;
    bool cursorLocked = false;
    int arenaState = 0;
    std::map<int, int> dialogs;  // index -> state; missing: kMissing
    bool dragging = false;
    bool productionRunning = false;
    bool hud = true;
    std::map<std::uint32_t, std::pair<int, std::uint32_t>> npcEpisodes;  // npc -> status, episode
    // Read only by FindCompleteEpisode, while IsCompleteEpisode reads the list below; filling one
    // does not affect the other.
    std::map<std::uint32_t, int> entries;                                // episode -> state
    std::vector<std::uint32_t> complete;
    bool cutScene = false;
    bool directing = false;
    int worldId = 0;
    int mapType = 0;
    hkvVec3 camera;
    float visibility = 3000.0f;

    bool HasInGamePanel() override { return panel; }
    bool IsCursorModeLocked() override { return cursorLocked; }
    int GetArenaMatchingState() override { return arenaState; }
    void ShowMessageBox(int textId) override { journal.push_back("MessageBox " + std::to_string(textId)); }
    int GetDialogState(int index) override {
        auto it = dialogs.find(index);
        return it == dialogs.end() ? kMissing : it->second;
    }
    void ToggleDialog(int index, CNpc* npc) override {
        journal.push_back("Toggle " + std::to_string(index) + (npc ? " npc" : " close"));
        // Only an index the test has entered flips, and any state other than kVisible becomes
        // kVisible. An unknown index is still journalled but stays kMissing.
        if (dialogs.count(index)) dialogs[index] = dialogs[index] == kVisible ? kHidden : kVisible;
    }
    // HUD components and dialogs share one map, so the same index in both means the same entry.
    int GetHudComponentState(int index) override { return GetDialogState(index); }
    void HideHudComponent(int index) override {
        journal.push_back("HideHud " + std::to_string(index));
        // The assignment creates the entry if there was none, so a component that was kMissing
        // reads as kHidden afterwards.
        dialogs[index] = kHidden;
    }
    bool IsDragging() override { return dragging; }
    bool IsProductionRunning() override { return productionRunning; }
    bool HasHeadUpDisplay() override { return hud; }
    void SetCrossHairType(int type) override { journal.push_back("CrossHair " + std::to_string(type)); }
    void CreateEntityDisplay(std::uint32_t id, float height, const std::wstring&, const std::wstring&) override {
        // The height is cut to a whole number, so 187.9 is logged as 187, and the two strings are
        // not logged.
        journal.push_back("CreateDisplay " + std::to_string(id) + " " + std::to_string(static_cast<int>(height)));
    }
    void SetEntityDisplayVisible(std::uint32_t id, int kind, bool visible) override {
        journal.push_back("DisplayVisible " + std::to_string(id) + " " + std::to_string(kind) + " " +
                          std::to_string(visible ? 1 : 0));
    }
    void RemoveEntityDisplay(std::uint32_t id, int kind) override {
        journal.push_back("RemoveDisplay " + std::to_string(id) + " " + std::to_string(kind));
    }
    void RemoveDropTarget(std::uint64_t serial) override { journal.push_back("RemoveDropTarget " + std::to_string(serial)); }
    int GetEpisodeStatusByNPCID(std::uint32_t npcId, std::uint32_t& episode) override {
        auto it = npcEpisodes.find(npcId);
        // The output is written even for an unknown NPC, which gets episode 0 and status 0.
        episode = it == npcEpisodes.end() ? 0 : it->second.second;
        return it == npcEpisodes.end() ? 0 : it->second.first;
    }
    bool IsCompleteEpisode(std::uint32_t episode) override {
        for (std::uint32_t e : complete)
            if (e == episode) return true;
        return false;
    }
    bool FindCompleteEpisode(std::uint32_t episode, int& state) override {
        auto it = entries.find(episode);
        // On a miss the caller's state keeps its old value, so only the return value tells whether
        // it was filled.
        if (it == entries.end()) return false;
        state = it->second;
        return true;
    }
    bool IsCutScenePlaying() override { return cutScene; }
    bool IsCameraDirectingActive() override { return directing; }
    int GetWorldId() override { return worldId; }
    int GetMapType() override { return mapType; }
    hkvVec3 GetCameraPosition() override { return camera; }
    float GetObjectVisibility() override { return visibility; }
};

}  // namespace npctest
