// The end of a motion's sequence: which motions keep playing when their
// sequence wraps around, and which end there (the mover then moves on to the
// motion that follows, as ClearMotion chooses it).
#pragma once

// True for the motions whose sequence loops until something else ends them:
// stand, walk, gaze and run, the jump, dash and dash-jump loops, lying dead,
// the super-armour break loop, the lower-body walk, the interaction loop, the
// login poses, and the lying and air-loop steps (2, 3 and 6) of a knock-down.
bool MotionLoopsAtSequenceEnd(int motion, int knockStep);
