#include "Engine/VisXml.h"

#include <tinyxml2.h>

#include <cmath>
#include <deque>
#include <string>
#include <unordered_map>

#include "Engine/VString.h"
#include "Engine/VisFile.h"

struct TiXmlDocument::Impl {
    tinyxml2::XMLDocument document;
    bool loaded = false;
    // One wrapper per element handed out, so that pointers stay stable.
    std::deque<TiXmlElement> wrappers;
    std::unordered_map<const void*, TiXmlElement*> index;
};

namespace {
const tinyxml2::XMLElement* Node(const void* node) { return static_cast<const tinyxml2::XMLElement*>(node); }
// The document owns its nodes; the wrappers only keep them as const.
tinyxml2::XMLElement* Writable(const void* node) {
    return const_cast<tinyxml2::XMLElement*>(static_cast<const tinyxml2::XMLElement*>(node));
}
}  // namespace

const char* TiXmlElement::Value() const { return Node(m_pNode)->Name(); }

const char* TiXmlElement::GetText() const { return Node(m_pNode)->GetText(); }

const char* TiXmlElement::Attribute(const char* name) const {
    return name ? Node(m_pNode)->Attribute(name) : nullptr;
}

TiXmlElement* TiXmlElement::FirstChildElement(const char* name) const {
    return m_pDocument->Wrap(Node(m_pNode)->FirstChildElement(name));
}

TiXmlElement* TiXmlElement::NextSiblingElement(const char* name) const {
    return m_pDocument->Wrap(Node(m_pNode)->NextSiblingElement(name));
}

void TiXmlElement::SetAttribute(const char* name, int value) {
    if (name) Writable(m_pNode)->SetAttribute(name, value);
}

void TiXmlElement::Clear() { Writable(m_pNode)->DeleteChildren(); }

bool TiXmlElement::LinkEndChild(TiXmlElement* child) {
    if (!child || child->m_pDocument != m_pDocument || child == this) return false;
    return Writable(m_pNode)->InsertEndChild(Writable(child->m_pNode)) != nullptr;
}

TiXmlDocument::TiXmlDocument() : m_pImpl(std::make_unique<Impl>()) {}
TiXmlDocument::~TiXmlDocument() = default;

bool TiXmlDocument::LoadFile(const char* path) {
    std::string content;
    if (!path || !VisFile_cl::LoadFile(path, content, kMaxFileBytes)) {
        m_pImpl->document.Clear();
        m_pImpl->loaded = false;
        return false;
    }
    return Parse(content.data(), content.size());
}

bool TiXmlDocument::Parse(const char* text, std::size_t length) {
    m_pImpl->wrappers.clear();
    m_pImpl->index.clear();
    m_pImpl->loaded = text && m_pImpl->document.Parse(text, length) == tinyxml2::XML_SUCCESS;
    if (!m_pImpl->loaded) m_pImpl->document.Clear();
    return m_pImpl->loaded;
}

TiXmlElement* TiXmlDocument::RootElement() {
    return m_pImpl->loaded ? Wrap(m_pImpl->document.RootElement()) : nullptr;
}

TiXmlElement* TiXmlDocument::NewElement(const char* name) {
    return name ? Wrap(m_pImpl->document.NewElement(name)) : nullptr;
}

bool TiXmlDocument::LinkEndChild(TiXmlElement* child) {
    if (!child || child->m_pDocument != this) return false;
    if (!m_pImpl->document.InsertEndChild(Writable(child->m_pNode))) return false;
    m_pImpl->loaded = true;
    return true;
}

bool TiXmlDocument::SaveFile(const char* path) const {
    return path && m_pImpl->document.SaveFile(path) == tinyxml2::XML_SUCCESS;
}

void TiXmlDocument::RemoveTopLevelText() {
    tinyxml2::XMLNode* node = m_pImpl->document.FirstChild();
    while (node) {
        tinyxml2::XMLNode* next = node->NextSibling();
        if (node->ToText()) m_pImpl->document.DeleteChild(node);
        node = next;
    }
}

TiXmlElement* TiXmlDocument::Wrap(const void* node) {
    if (!node) return nullptr;
    auto it = m_pImpl->index.find(node);
    if (it != m_pImpl->index.end()) return it->second;
    TiXmlElement* element = &m_pImpl->wrappers.emplace_back(TiXmlElement(this, node));
    m_pImpl->index.emplace(node, element);
    return element;
}

namespace XMLHelper {

bool Exchange_Float(TiXmlElement* node, const char* attribute, float& value, bool write) {
    if (write) return false;
    value = 0.0f;
    const char* text = node ? node->Attribute(attribute) : nullptr;
    float read = 0.0f;
    if (!text || !tinyxml2::XMLUtil::ToFloat(text, &read) || !std::isfinite(read)) return false;
    value = read;
    return true;
}

bool Exchange_Int(TiXmlElement* node, const char* attribute, int& value, bool write) {
    if (write) return false;
    value = 0;
    const char* text = node ? node->Attribute(attribute) : nullptr;
    int read = 0;
    if (!text || !tinyxml2::XMLUtil::ToInt(text, &read)) return false;
    value = read;
    return true;
}

bool Exchange_VString(TiXmlElement* node, const char* attribute, VString& value, bool write) {
    if (write) return false;
    value.Reset();
    const char* text = node ? node->Attribute(attribute) : nullptr;
    if (!text) return false;
    value = VString(text);
    return true;
}

}  // namespace XMLHelper
