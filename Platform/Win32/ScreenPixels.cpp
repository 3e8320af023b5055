/*
 * Hands out counted device contexts for windows and answers pixel reads from one colour grid in
 * memory. The contexts share that grid whichever window they were made for, so a colour set once
 * is read through any of them. SetSize has to come before SetPixel, because the grid starts empty
 * and positions outside it are dropped.
 */
#include "Win32/ScreenPixels.h"

#include <cstddef>
#include <vector>

struct DeviceContextStub {
    HWND window = nullptr;
};

namespace {

struct ScreenGrid {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    int liveContexts = 0;
};
ScreenGrid& TheScreenGrid() {
    static ScreenGrid grid;
    return grid;
}
bool ScreenGridHolds(const ScreenGrid& g, int x, int y) { return x >= 0 && y >= 0 && x < g.width && y < g.height; }

}  // namespace

HDC GetDC(HWND window) {
    if (!window) return nullptr;
    ++TheScreenGrid().liveContexts;
    return new DeviceContextStub{window};
}

int ReleaseDC(HWND, HDC context) {
    if (!context) return 0;
    delete context;
    --TheScreenGrid().liveContexts;
    return 1;
}

COLORREF GetPixel(HDC context, int x, int y) {
    const ScreenGrid& g = TheScreenGrid();
    if (!context || !ScreenGridHolds(g, x, y)) return CLR_INVALID;
    // Rows lie one after another: in a grid 4 wide, x 1 and y 2 is element 2 * 4 + 1 = 9.
    return g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)];
}

namespace Win32ScreenPixels {
void SetSize(int width, int height) {
    ScreenGrid& g = TheScreenGrid();
    g.width = width > 0 ? width : 0;
    g.height = height > 0 ? height : 0;
    g.pixels.assign(static_cast<std::size_t>(g.width) * static_cast<std::size_t>(g.height), 0);
}
void SetPixel(int x, int y, COLORREF colour) {
    ScreenGrid& g = TheScreenGrid();
    if (!ScreenGridHolds(g, x, y)) return;
    g.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(g.width) + static_cast<std::size_t>(x)] = colour;
}
int LiveContexts() { return TheScreenGrid().liveContexts; }
// Empties the grid but keeps liveContexts, as contexts still held are yet to be released.
void Reset() { SetSize(0, 0); }
}  // namespace Win32ScreenPixels
