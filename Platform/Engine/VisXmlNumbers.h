#pragma once
// Reading the world files: the root element of their XML text, and numbers
// from attribute texts.
#include <cstddef>
#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLDocument;
class XMLElement;
}  // namespace tinyxml2

// Parses the text into `doc` and returns its root element when it is named
// `rootName`; otherwise null, with `error` set ("not well-formed XML" or
// "no <rootName> root").
const tinyxml2::XMLElement* ParseXmlRoot(tinyxml2::XMLDocument& doc, const char* text, std::size_t length,
                                         const char* rootName, std::string& error);

// Reads exactly `count` blank-separated finite numbers, each within
// -limit..limit, and nothing else; false otherwise.
bool ReadXmlFloats(const char* text, float* out, int count, float limit = 1.0e7f);
bool ReadXmlFloats(std::string_view text, float* out, int count, float limit = 1.0e7f);
// Reads one whole decimal integer within low..high; false otherwise.
bool ReadXmlInt(const char* text, int& value, int low, int high);
bool ReadXmlInt(std::string_view text, int& value, int low, int high);
