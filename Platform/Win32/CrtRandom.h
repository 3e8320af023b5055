#pragma once
// The C runtime's pseudo-random generator as the client's formulas expect it:
// the classic linear congruential sequence with RAND_MAX 32767 and one state
// for the whole process, seedable so that tests can fix it. The C library's
// own rand() differs on Linux (RAND_MAX 2^31-1) and is never used.

inline constexpr int QM_RAND_MAX = 32767;

// The next number, 0..QM_RAND_MAX.
int QmRand();
// Restarts the sequence (the process starts as if seeded with 1).
void QmSrand(unsigned seed);
