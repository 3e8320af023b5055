#pragma once
// The engine's on-screen messages: nothing is drawn. Messages (Add) and the
// screen texts printed each frame (Print) are kept in two journals for tests,
// each holding only the latest entries.
#include <cstddef>
#include <string>
#include <vector>

class VisMessage_cl {
public:
    // A message shown for a few seconds; the last kMessagesKept are kept.
    static constexpr std::size_t kMessagesKept = 256;
    static void Add(const char* text);
    static std::vector<std::string> GetMessages();
    static void Clear();

    // Text printed at a screen position for one frame in the current text
    // colour (RGBA, white by default); `layer` orders overlapping texts. The
    // text is printed as it stands.
    static void SetTextColor(unsigned rgba);
    static unsigned GetTextColor();
    static void Print(int layer, int x, int y, const char* text);
    struct Printed {
        int x, y;
        unsigned color;
        std::string text;
        int layer = 0;
    };
    // The last kPrintedKept printed texts, oldest first.
    static constexpr std::size_t kPrintedKept = 1024;
    static std::vector<Printed> GetPrinted();
    static void ClearPrinted();
};
