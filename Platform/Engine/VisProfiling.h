#pragma once
// The engine's profiling elements: named entries under a group node, each
// with an element id taken from the engine.
#include <string>
#include <vector>

class VisProfiling_cl {
public:
    static int GetFreeElementID();
    static void AddElement(int id, const char* name, const char* group);
    struct Element {
        int id;
        std::string name;
        std::string group;
    };
    static const std::vector<Element>& GetElements();
    static void Reset();
};
