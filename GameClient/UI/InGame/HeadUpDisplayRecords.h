#pragma once
// The data an overhead display hands the overhead display manager to draw:
// the stat record of the name plates, shop signs and portal names, the
// speech block of the speech bubbles and the marker block of the quest
// target markers. Each carries the texture the picture is drawn into, so a
// queued draw needs nothing of the display that asked for it.
#include <cstdint>
#include <string>

#include "Engine/VRefCounter.h"
#include "Engine/VisTextureManager.h"

// The stat record: the league icon's two texts, the four stat texts, the
// colour, the echelon icon, the enemy state (-1 unset), the rank points (-1
// unset), the gauge and point flags and the point value. The two gauge
// ratios are read by the gauge planes every frame and never sent to the
// movie.
struct HeadUpDisplayStatInfo {
    std::wstring texts[6];
    std::uint32_t colour = 0;
    std::wstring echelonIcon;
    VSmartPtr<VTextureObject> texture;
    int enemy = -1;
    int rankPoints = 0;
    bool gaugeVisible = false;
    bool pointVisible = false;
    int pointInfo = 0;
    double hpRatio = 1.0;
    double superArmourRatio = 1.0;
    // Colour 0, enemy and rank points unset (-1), texture released, league
    // texts empty, gauges hidden at full ratios, no point mark; the four stat
    // texts and the echelon icon stay until the next SetDisplayInfo.
    void Reset();
};

// The speech block: up to three lines, the speaker, the chat type of the
// newest line and the line count (0 to 3).
struct HeadUpDisplaySpeechInfo {
    static constexpr int kMaxLines = 3;
    std::wstring lines[kMaxLines];
    std::uint32_t speakerId = 0;
    int chatType = 0;
    int lineCount = 0;
    VSmartPtr<VTextureObject> texture;
};

// The marker block: the marked object and the marker type.
struct HeadUpDisplayMarkerInfo {
    std::uint32_t objectId = 0;
    int markerType = 0;
    VSmartPtr<VTextureObject> texture;
};
