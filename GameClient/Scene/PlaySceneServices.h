#pragma once
// What the play scene needs of managers whose own areas are not built yet:
// the pop-up managers, the world-event
// request, the chat auto-words and the personal-room layer. Each keeps the
// least state its callers read and records what the scene asked of it, so
// tests and the headless run observe the scene's steps. The area that builds
// the real manager takes the call over here.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class CBatchLayer;
class PlayScene;

struct PlaySceneServices {
    static PlaySceneServices& Get();
    // Back to the state at start (tests).
    void Reset() { *this = PlaySceneServices(); }

    // The account flag of the login answer: keep the user log file open.
    bool keepUserLog = true;
    float WorkingSetMB() const;
    // The kind byte of the current world's row (0 without one).
    int WorldKind() const;
    // The current maze kind (22 outside a maze).
    int MazeKind() const;

    // The forced graphics option of a world's maze row: 0 -> 2, 2 -> 1,
    // 3 -> 0, anything else or no row -> -1.
    static int ForcedGraphicsOption(int worldId);

    void SendAutoWordMessage(int event);

    // Pop-up managers.
    bool weeklyMissionEntries = false;
    bool weeklyMissionShowOnEntry = false;
    bool weeklyMissionShown = false;
    bool noticeEntries = false;
    bool noticePending = false;
    bool attendancePending = false;
    bool attendanceQueued = false;
    void QueuePopups(PlayScene& scene);

    void RequestWorldEvent(std::uint32_t eventId);

    // The chat window's line limit and the quick-slot lock the refresh set.
    bool quickSlotLocked = false;
    // True when the world's maze row leaves the quick-slot pages open.
    static bool QuickSlotsOpen(int worldId);
    // The personal room's packet step (1 or 2: its packets have not arrived).
    int roomStep = 0;

    // The name of the window the pad focuses (the UI's gamepad manager).
    std::string padFocusWindow;
    // A pad focus point in screen pixels: moved by the window's position
    // when it has one, otherwise scaled from the focused window's layout.
    static void ToScreenFocusPosition(float point[2], int offsetX, int offsetY);
    // The top left of a pad panel centred on the screen (its bounds' size).
    static void CentredPadPanel(const std::string& name, int& x, int& y);

    static void DeleteBatchLayer(CBatchLayer*& layer);

    // Whether the play scene's clear record of a maze group lists the maze
    // (the maze entrances ask); false without the play scene.
    static bool HasClearedMaze(std::uint16_t shareGroup, std::uint32_t mazeId);

    // What the scene asked, in order ("Name(args)"), bounded.
    std::vector<std::string> calls;
    void Record(std::string call);
};
