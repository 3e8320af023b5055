#pragma once
// Plays cutscenes.

class CutSceneManager_cl {
public:
    bool IsPlay() const { return false; }
};

// Created by start-up, deleted by shutdown; null outside that time.
inline CutSceneManager_cl* g_pCutSceneManager = nullptr;
