#pragma once
// Reading numbers from the attribute texts of the world files.

// Reads exactly `count` blank-separated finite numbers, each within
// -limit..limit, and nothing else; false otherwise.
bool ReadXmlFloats(const char* text, float* out, int count, float limit = 1.0e7f);
// Reads one whole decimal integer within low..high; false otherwise.
bool ReadXmlInt(const char* text, int& value, int low, int high);
