#pragma once
// The engine's locale: the code page of the narrow texts the client shows.
// Narrow text in this build is UTF-8; the code page is kept for the code
// that chooses by it.
class VLocale {
public:
    static void SetCurrentCodepage(unsigned codePage);
    // 0 until a code page is set.
    static unsigned GetCurrentCodepage();
};
