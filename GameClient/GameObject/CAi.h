#pragma once
// A monster's client-side AI. Scripts make one with its script constructor
// (owned and freed by Lua) before they set it up; states, conditions,
// skills and moves are added with the AI itself.
class CAi {
public:
    CAi() = default;
    virtual ~CAi() = default;
    CAi(const CAi&) = delete;
    CAi& operator=(const CAi&) = delete;
};
