#pragma once
// The guild window object the in-game panel creates under index 55: the
// guild window with its skill, emblem and card pages (those pages come
// later; today it adds nothing).
#include "UI/Dialog/LeagueInfoDialog_cl.h"

class LeagueInfoDialogEx_cl : public LeagueInfoDialog_cl {
public:
    static constexpr const char* kClassName = "LeagueInfoDialogEx_cl";
};
