#pragma once
// The engine's on-screen messages: nothing is drawn; every message is kept
// in a journal.
#include <string>
#include <vector>

class VisMessage_cl {
public:
    static void Add(const char* text);
    static const std::vector<std::string>& GetMessages();
    static void Clear();

    // Text printed at a screen position in the current text colour (RGBA,
    // white by default). The text is printed as it stands.
    static void SetTextColor(unsigned rgba);
    static unsigned GetTextColor();
    static void Print(int layer, int x, int y, const char* text);
    struct Printed {
        int x, y;
        unsigned color;
        std::string text;
    };
    // The last kPrintedKept printed texts, oldest first.
    static constexpr size_t kPrintedKept = 1024;
    static std::vector<Printed> GetPrinted();
    static void ClearPrinted();
};
