#pragma once
// The engine's XML document classes over tinyxml2. A document is loaded from
// the engine file system (bounded in size) or parsed from memory; its
// elements are reached as pointers that live as long as the document. The
// writing side makes elements, sets integer attributes, appends and removes
// children and saves the document to a disk path.
//
//   TiXmlDocument doc;
//   if (!doc.LoadFile("Character\\ActionData\\PC_Warrior.xml")) return false;
//   for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement("Item")) ...
#include <cstddef>
#include <memory>

class TiXmlDocument;
class VString;

class TiXmlElement {
public:
    // The element's name.
    const char* Value() const;
    // The element's own text (its first text child), or null when it has none.
    const char* GetText() const;
    // The attribute's text, or null when the element has none of that name.
    const char* Attribute(const char* name) const;
    // The first child element (of that name, when a name is given), or null.
    TiXmlElement* FirstChildElement(const char* name = nullptr) const;
    // The next sibling element (of that name, when a name is given), or null.
    TiXmlElement* NextSiblingElement(const char* name = nullptr) const;

    // Writing: an integer attribute set (added or replaced); every child node
    // removed; an element of the same document appended as the last child
    // (false for null or an element of another document).
    void SetAttribute(const char* name, int value);
    void Clear();
    bool LinkEndChild(TiXmlElement* child);

private:
    friend class TiXmlDocument;
    TiXmlElement(TiXmlDocument* document, const void* node) : m_pDocument(document), m_pNode(node) {}
    TiXmlDocument* m_pDocument;
    const void* m_pNode;  // the tinyxml2 element
};

class TiXmlDocument {
public:
    // Files larger than this are refused.
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    TiXmlDocument();
    ~TiXmlDocument();
    TiXmlDocument(const TiXmlDocument&) = delete;
    TiXmlDocument& operator=(const TiXmlDocument&) = delete;

    // Reads the file through the engine file system ('\' reads as '/');
    // false when it is missing, too large or not well-formed XML.
    [[nodiscard]] bool LoadFile(const char* path);
    // Parses text; false when it is not well-formed XML.
    [[nodiscard]] bool Parse(const char* text, std::size_t length);
    // The root element, or null (nothing loaded, or a document without one).
    TiXmlElement* RootElement();

    // Writing: a new element of this document, not yet linked anywhere (it
    // lives as long as the document); an element appended as a top-level node
    // (false for null or another document's element); the document written to
    // a disk path without a declaration (false when the file cannot be
    // written). A new document counts as loaded once a node is linked to it.
    TiXmlElement* NewElement(const char* name);
    bool LinkEndChild(TiXmlElement* child);
    [[nodiscard]] bool SaveFile(const char* path) const;
    // Text lying outside every element (which a load accepts but a written
    // file could not be read back with) is removed.
    void RemoveTopLevelText();

private:
    friend class TiXmlElement;
    TiXmlElement* Wrap(const void* node);
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

// Reading attributes into values (the engine's exchange helpers; only the
// reading direction exists here: `write` true changes nothing and returns
// false). A missing or unreadable attribute gives 0 (or empty text) and false.
namespace XMLHelper {
bool Exchange_Float(TiXmlElement* node, const char* attribute, float& value, bool write);
bool Exchange_Int(TiXmlElement* node, const char* attribute, int& value, bool write);
bool Exchange_VString(TiXmlElement* node, const char* attribute, VString& value, bool write);
}  // namespace XMLHelper
