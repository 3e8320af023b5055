#pragma once
// The engine's on-screen messages: nothing is drawn. Messages (Add) and the
// screen text printed each frame (Print) are kept in two journals for tests,
// each holding the latest kJournalSize entries.
#include <string>
#include <vector>

class VisMessage_cl {
public:
    static constexpr std::size_t kJournalSize = 256;

    // A message shown for a few seconds.
    static void Add(const char* text);
    static std::vector<std::string> GetMessages();

    // Text drawn at a screen position for one frame; `priority` orders
    // overlapping texts.
    static void Print(int priority, int x, int y, const char* format, ...) __attribute__((format(printf, 4, 5)));
    struct PrintedText {
        int priority;
        int x;
        int y;
        std::string text;
    };
    static std::vector<PrintedText> GetPrinted();

    // Empties both journals.
    static void Clear();
};
