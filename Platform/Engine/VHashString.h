#pragma once
// The engine's string hash: names that differ only in letter case hash alike.
struct VHashString {
    static int GetHash(const char* text);
};
