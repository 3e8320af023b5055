#pragma once
// The plug-in's attack judgments of a mover's playing action: those whose
// start lies in [from, to) of the sequence time fire (CMoverTimeline.cpp).
// CMover::CheckAnimationEnd calls it for the time each frame advances.
class CMover;
void FireTimelineJudgments(CMover& mover, float from, float to);
