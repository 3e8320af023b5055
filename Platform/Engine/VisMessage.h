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
};
