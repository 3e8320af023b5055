#pragma once
// The plug-in's simple animation component: plays one named animation of
// its owner's model. Nothing animates; every start is kept in a journal
// ("<owner key> <animation>") that tests read.
#include <string>
#include <vector>

class VisBaseEntity_cl;

class VSimpleAnimationComponent {
public:
    // Starts the animation on the entity; false without an entity or name.
    static bool StartAnimation(VisBaseEntity_cl* owner, const char* animation);
    static const std::vector<std::string>& GetJournal();
    static void ClearJournal();
};
