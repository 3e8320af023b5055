// The plug-in scene manager's batch files and its per-frame box test.
//
//   <batch>
//     <box type="0" id="1" pos="0 0 0" rot="90 0 0" size="200 200 200" layer="-1"/>
//     <box type="1" id="20" pos=".." monster="5001" monsterBoxType="0" waypoint="0" sector="1" action="" key=""/>
//     <box type="1" id="21" pos=".." monster="5001" chance="6000" slots="5002 0 4000 7001 1 0"/>
//     <box type="5" id="30" pos=".." effect="0" jump="0" map="20001" target="1" gui="0" guiId="0" uiString="0"/>
//     <box type="11" id="1111" pos=".." mode="0" function="OnBox" arg="0"/>
//     <box type="12" id="50" pos=".." interaction="30"/>
//     <box type="14" id="40" pos=".." cutscene="Intro"/>
//     <box type="7" id="1203" pos=".." generate="300003" title="5003" portal="12" sectorType="1"/>
//     <box type="5" id="31" pos=".." opening="0" completing="8100"/>   (quest episodes)
//     <box type="6" id="60" pos=".."/>                                  (a server gate)
//     <box type="4" id="70" pos=".." cutscene="Ambush" loop="2"/>       (0: no limit)
//   </batch>
//
// Every box needs a type (0 to 255), an id and a position; the other
// attributes default to 0 or empty. A spawn box's first monster is its slot
// 0 (chance defaults to 10000 of 10000); "slots" fills slots 1 to 9 in order
// with triples of monster id, box type and chance. Reading is bounded and all-or-nothing.
// Batches written in the plain form above are read without building an XML
// document; any other well-formed text is read through the XML reader.
#include <tinyxml2.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"

namespace {

constexpr std::size_t kMaxText = 255;
constexpr int kIntLow = -2147483647;
constexpr int kIntHigh = 2147483647;

// The attributes a <box> element may have.
enum class BoxKey : std::uint8_t {
    type, id, pos, rot, size, layer, monster, monsterBoxType, waypoint, sector, action, key, effect, jump, map, target, gui, guiId, uiString, mode, function, arg, cutscene, generate, title, portal, chance, slots, interaction, sectorType, opening, completing, loop,
    count
};
constexpr std::array<const char*, static_cast<std::size_t>(BoxKey::count)> kBoxKeyNames = {
    "type", "id", "pos", "rot", "size", "layer", "monster", "monsterBoxType", "waypoint", "sector", "action", "key", "effect", "jump", "map", "target", "gui", "guiId", "uiString", "mode", "function", "arg", "cutscene", "generate", "title", "portal", "chance", "slots", "interaction", "sectorType", "opening", "completing", "loop"};

// The attribute a <box> name stands for; `count` for a name no box reads.
BoxKey BoxKeyOf(std::string_view name) {
    switch (name.size()) {
    case 2:
        if (name == "id") return BoxKey::id;
        break;
    case 3:
        if (name == "pos") return BoxKey::pos;
        if (name == "rot") return BoxKey::rot;
        if (name == "key") return BoxKey::key;
        if (name == "map") return BoxKey::map;
        if (name == "gui") return BoxKey::gui;
        if (name == "arg") return BoxKey::arg;
        break;
    case 4:
        if (name == "type") return BoxKey::type;
        if (name == "size") return BoxKey::size;
        if (name == "jump") return BoxKey::jump;
        if (name == "mode") return BoxKey::mode;
        if (name == "loop") return BoxKey::loop;
        break;
    case 5:
        if (name == "layer") return BoxKey::layer;
        if (name == "title") return BoxKey::title;
        if (name == "guiId") return BoxKey::guiId;
        if (name == "slots") return BoxKey::slots;
        break;
    case 6:
        if (name == "sector") return BoxKey::sector;
        if (name == "action") return BoxKey::action;
        if (name == "effect") return BoxKey::effect;
        if (name == "target") return BoxKey::target;
        if (name == "portal") return BoxKey::portal;
        if (name == "chance") return BoxKey::chance;
        break;
    case 7:
        if (name == "monster") return BoxKey::monster;
        if (name == "opening") return BoxKey::opening;
        break;
    case 10:
        if (name == "sectorType") return BoxKey::sectorType;
        if (name == "completing") return BoxKey::completing;
        break;
    case 8:
        if (name == "waypoint") return BoxKey::waypoint;
        if (name == "uiString") return BoxKey::uiString;
        if (name == "function") return BoxKey::function;
        if (name == "cutscene") return BoxKey::cutscene;
        if (name == "generate") return BoxKey::generate;
        break;
    case 11:
        if (name == "interaction") return BoxKey::interaction;
        break;
    case 14:
        if (name == "monsterBoxType") return BoxKey::monsterBoxType;
        break;
    default:
        break;
    }
    return BoxKey::count;
}

// The attributes of one <box> element, read from the XML document.
class XmlBoxAttributes {
public:
    explicit XmlBoxAttributes(const tinyxml2::XMLElement* e) : m_e(e) {}
    bool Find(BoxKey key, std::string_view& value) const {
        const char* text = m_e->Attribute(kBoxKeyNames[static_cast<std::size_t>(key)]);
        if (!text) return false;
        value = text;
        return true;
    }

private:
    const tinyxml2::XMLElement* m_e;
};

// The attributes of one <box> element, read straight from plain text. Names
// no box reads are kept only to refuse a repeated one, as the XML reader does.
class PlainBoxAttributes {
public:
    // False for a repeated name or too many unknown ones.
    bool Add(std::string_view name, std::string_view value) {
        const BoxKey key = BoxKeyOf(name);
        if (key == BoxKey::count) {
            if (m_otherCount == kMaxOther) return false;
            for (int i = 0; i < m_otherCount; ++i)
                if (std::string_view(m_other[i].text, m_other[i].length) == name) return false;
            m_other[m_otherCount++] = {name.data(), name.size()};
            return true;
        }
        const auto bit = std::uint64_t{1} << static_cast<unsigned>(key);
        if (m_present & bit) return false;
        m_present |= bit;
        m_values[static_cast<std::size_t>(key)] = {value.data(), value.size()};
        return true;
    }
    bool Find(BoxKey key, std::string_view& value) const {
        if (!(m_present & (std::uint64_t{1} << static_cast<unsigned>(key)))) return false;
        const Span& span = m_values[static_cast<std::size_t>(key)];
        value = std::string_view(span.text, span.length);
        return true;
    }

private:
    // Left unset until added: only entries with their bit present are read.
    struct Span {
        const char* text;
        std::size_t length;
    };
    static constexpr int kMaxOther = 8;
    Span m_values[static_cast<std::size_t>(BoxKey::count)];
    Span m_other[kMaxOther];
    // One bit per attribute name of BoxKey.
    std::uint64_t m_present = 0;
    static_assert(static_cast<std::size_t>(BoxKey::count) <= 64);
    int m_otherCount = 0;
};

template <class Attributes>
bool Has(const Attributes& a, BoxKey key) {
    std::string_view unused;
    return a.Find(key, unused);
}

template <class Attributes>
bool Vec(const Attributes& a, BoxKey key, hkvVec3& v, bool required) {
    std::string_view text;
    if (!a.Find(key, text)) return !required;
    float f[3];
    if (!ReadXmlFloats(text, f, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

template <class Attributes>
bool Int(const Attributes& a, BoxKey key, int& value, int low = kIntLow, int high = kIntHigh) {
    value = 0;
    std::string_view text;
    return !a.Find(key, text) || ReadXmlInt(text, value, low, high);
}

// A blank-separated list of up to `capacity` integers within low..high.
template <class Attributes>
bool IntList(const Attributes& a, BoxKey key, int* out, int capacity, int& count, int low, int high) {
    count = 0;
    std::string_view text;
    if (!a.Find(key, text)) return true;
    std::size_t at = 0;
    while (true) {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n')) ++at;
        if (at == text.size()) return true;
        std::size_t end = at;
        while (end < text.size() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n') ++end;
        if (count == capacity || !ReadXmlInt(text.substr(at, end - at), out[count], low, high)) return false;
        ++count;
        at = end;
    }
}

template <class Attributes>
bool Text(const Attributes& a, BoxKey key, std::string& value) {
    std::string_view text;
    if (!a.Find(key, text)) return true;
    if (text.size() > kMaxText) return false;
    value = text;
    return true;
}

template <class Attributes>
std::unique_ptr<VEventBox> ReadBox(const Attributes& e) {
    int type = 0, id = 0, layer = -1;
    hkvVec3 pos, rot, size{100.0f, 100.0f, 100.0f};
    if (!Has(e, BoxKey::type) || !Has(e, BoxKey::id) || !Int(e, BoxKey::type, type, 0, VGamePlugInSceneManager::kMaxBoxType) ||
        !Int(e, BoxKey::id, id) || !Vec(e, BoxKey::pos, pos, true) || !Vec(e, BoxKey::rot, rot, false) || !Vec(e, BoxKey::size, size, false) ||
        size.x < 0.0f || size.y < 0.0f || size.z < 0.0f)
        return nullptr;
    if (Has(e, BoxKey::layer) && !Int(e, BoxKey::layer, layer, -1, 27)) return nullptr;
    std::unique_ptr<VEventBox> box;
    switch (type) {
    case VMonsterSpawnBox::BOX_TYPE: {
        VMonsterSpawnBox::Spawn spawn;
        int monster = 0;
        if (!Int(e, BoxKey::monster, monster, 0, kIntHigh) || !Int(e, BoxKey::monsterBoxType, spawn.monsterBoxType) ||
            !Int(e, BoxKey::waypoint, spawn.waypoint) || !Int(e, BoxKey::sector, spawn.sector) ||
            !Text(e, BoxKey::action, spawn.spawnAction) || !Text(e, BoxKey::key, spawn.monsterObjectKey))
            return nullptr;
        spawn.monsterId = static_cast<std::uint32_t>(monster);
        constexpr int kMoreSlots = VMonsterSpawnBox::kSlotCount - 1;
        int chance = VMonsterSpawnBox::kFullChance, more[kMoreSlots * 3], count = 0;
        if (!Int(e, BoxKey::chance, chance, 0, VMonsterSpawnBox::kFullChance) ||
            !IntList(e, BoxKey::slots, more, kMoreSlots * 3, count, 0, kIntHigh) || count % 3 != 0)
            return nullptr;
        if (!Has(e, BoxKey::chance)) chance = VMonsterSpawnBox::kFullChance;
        auto spawnBox = std::make_unique<VMonsterSpawnBox>(id, pos, rot, std::move(spawn));
        spawnBox->SetSlot(0, {static_cast<std::uint32_t>(monster), spawnBox->GetFirstMonsterBoxType(), chance});
        for (int i = 0; i < count / 3; ++i) {
            if (more[i * 3 + 2] > VMonsterSpawnBox::kFullChance) return nullptr;
            spawnBox->SetSlot(i + 1, {static_cast<std::uint32_t>(more[i * 3]), more[i * 3 + 1], more[i * 3 + 2]});
        }
        box = std::move(spawnBox);
        break;
    }
    case VPortalBox::BOX_TYPE: {
        VPortalBox::Settings s;
        int gui = 0;
        if (!Int(e, BoxKey::effect, s.effectType) || !Int(e, BoxKey::jump, s.jumpType) || !Int(e, BoxKey::map, s.jumpMap) ||
            !Int(e, BoxKey::target, s.jumpEventObject) || !Int(e, BoxKey::gui, gui, 0, 1) || !Int(e, BoxKey::guiId, s.gui) ||
            !Int(e, BoxKey::uiString, s.uiString))
            return nullptr;
        s.showGUI = gui != 0;
        int opening = 0, completing = 0;
        if (!Int(e, BoxKey::opening, opening, 0, kIntHigh) || !Int(e, BoxKey::completing, completing, 0, kIntHigh))
            return nullptr;
        s.openingEpisode = static_cast<std::uint32_t>(opening);
        s.completingEpisode = static_cast<std::uint32_t>(completing);
        box = std::make_unique<VPortalBox>(id, pos, rot, s);
        break;
    }
    case VLuaFunctionBox::BOX_TYPE: {
        int mode = 0, arg = 0;
        std::string function;
        if (!Int(e, BoxKey::mode, mode) || !Int(e, BoxKey::arg, arg) || !Text(e, BoxKey::function, function)) return nullptr;
        box = std::make_unique<VLuaFunctionBox>(id, pos, rot, mode, std::move(function), arg);
        break;
    }
    case VInterActionBox::BOX_TYPE: {
        int interaction = 0;
        if (!Int(e, BoxKey::interaction, interaction, 0, kIntHigh)) return nullptr;
        box = std::make_unique<VInterActionBox>(id, pos, rot, static_cast<std::uint32_t>(interaction));
        break;
    }
    case VCutSceneBox::BOX_TYPE: {
        std::string name;
        if (!Text(e, BoxKey::cutscene, name)) return nullptr;
        box = std::make_unique<VCutSceneBox>(id, pos, rot, std::move(name));
        break;
    }
    case VCheckSceneDirectingBox::BOX_TYPE: {
        std::string name;
        int loop = 0;
        if (!Text(e, BoxKey::cutscene, name) || !Int(e, BoxKey::loop, loop, 0, kIntHigh)) return nullptr;
        box = std::make_unique<VCheckSceneDirectingBox>(id, pos, rot, std::move(name), loop);
        break;
    }
    case VCheckEventSpawnBox::BOX_TYPE:
        box = std::make_unique<VCheckEventSpawnBox>(id, pos, rot);
        break;
    case VSafeAreaBox::BOX_TYPE:
        box = std::make_unique<VSafeAreaBox>(id, pos, rot);
        break;
    case VSectorBox::BOX_TYPE: {
        int generate = 0, title = 0, portal = -1;
        if (!Int(e, BoxKey::generate, generate) || !Int(e, BoxKey::title, title)) return nullptr;
        if (Has(e, BoxKey::portal) && !Int(e, BoxKey::portal, portal)) return nullptr;
        int sectorType = 0;
        if (!Int(e, BoxKey::sectorType, sectorType)) return nullptr;
        auto sector = std::make_unique<VSectorBox>(id, pos, rot, generate, title, portal);
        sector->SetSectorType(sectorType);
        box = std::move(sector);
        break;
    }
    case VServerGateBox::BOX_TYPE:
        box = std::make_unique<VServerGateBox>(id, pos, rot);
        break;
    default:
        box = std::make_unique<VEventBox>(type, id, pos, rot);
        break;
    }
    box->SetSize(size);
    box->SetLayer(layer);
    return box;
}

// Characters that end the quick scan of a value: both quote marks, and those
// the plain form leaves to the XML reader.
constexpr std::array<bool, 256> kValueStop = [] {
    std::array<bool, 256> stop{};
    stop[static_cast<unsigned char>('"')] = stop[static_cast<unsigned char>('\'')] = true;
    stop[static_cast<unsigned char>('&')] = stop[static_cast<unsigned char>('<')] = true;
    stop[static_cast<unsigned char>('\r')] = true;
    return stop;
}();

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsNameStart(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':'; }
bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '.' || c == '-'; }

// Reads a batch in its plain form: an optional XML declaration, comments, and
// the <batch> root holding only <box .../> elements, whose quoted values hold
// no reference, '<' or carriage return; no NUL anywhere. Answers false for any
// other text (the XML reader then reads it, with the same result for every
// plain text) and for a box the reader would refuse, so its error comes from
// the XML reader too.
class PlainBatchReader {
public:
    PlainBatchReader(const char* text, std::size_t length) : m_p(text), m_end(text + length) {}

    bool Read(std::vector<std::unique_ptr<VEventObject>>& read) {
        // The XML reader ends the text at a NUL.
        if (std::memchr(m_p, 0, static_cast<std::size_t>(m_end - m_p))) return false;
        SkipBlanks();
        if (Take("<?xml") && !SkipPast("?>")) return false;
        if (!SkipBlanksAndComments() || !Take("<batch")) return false;
        SkipBlanks();
        if (!Take(">")) return false;
        for (;;) {
            if (!SkipBlanksAndComments()) return false;
            if (Take("</batch")) {
                SkipBlanks();
                if (!Take(">") || !SkipBlanksAndComments()) return false;
                return m_p == m_end;
            }
            if (!Take("<box") || m_p == m_end || !(IsBlank(*m_p) || *m_p == '/')) return false;
            PlainBoxAttributes attributes;
            if (!ReadAttributes(attributes)) return false;
            if (read.size() >= static_cast<std::size_t>(VGamePlugInSceneManager::kMaxBatchBoxes)) return false;
            std::unique_ptr<VEventBox> box = ReadBox(attributes);
            if (!box) return false;
            read.push_back(std::move(box));
        }
    }

private:
    // The scans keep the cursor in a local: a store through a char pointer
    // could otherwise change it, and it would be written back every step.
    void SkipBlanks() {
        const char* p = m_p;
        while (p < m_end && IsBlank(*p)) ++p;
        m_p = p;
    }
    bool SkipPast(std::string_view word) {
        const std::string_view rest(m_p, static_cast<std::size_t>(m_end - m_p));
        const std::size_t at = rest.find(word);
        if (at == std::string_view::npos) return false;
        m_p += at + word.size();
        return true;
    }
    // False for a comment without its end.
    bool SkipBlanksAndComments() {
        for (;;) {
            SkipBlanks();
            if (!Take("<!--")) return true;
            if (!SkipPast("-->")) return false;
        }
    }
    template <std::size_t N>
    bool Take(const char (&word)[N]) {
        constexpr std::size_t length = N - 1;
        if (static_cast<std::size_t>(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0) return false;
        m_p += length;
        return true;
    }
    // Reads `name="value"` pairs up to and including "/>".
    bool ReadAttributes(PlainBoxAttributes& attributes) {
        for (;;) {
            SkipBlanks();
            if (Take("/>")) return true;
            if (m_p == m_end || !IsNameStart(*m_p)) return false;
            const char* name = m_p;
            const char* p = m_p;
            while (p < m_end && IsNameChar(*p)) ++p;
            m_p = p;
            const std::string_view nameText(name, static_cast<std::size_t>(m_p - name));
            SkipBlanks();
            if (!Take("=")) return false;
            SkipBlanks();
            if (m_p == m_end || (*m_p != '"' && *m_p != '\'')) return false;
            const char quote = *m_p++;
            const char* value = m_p;
            p = m_p;
            for (;;) {
                while (p < m_end && !kValueStop[static_cast<unsigned char>(*p)]) ++p;
                if (p == m_end) return false;
                if (*p == quote) break;
                // The other quote mark belongs to the value; anything else
                // is for the XML reader.
                if (*p != '"' && *p != '\'') return false;
                ++p;
            }
            const std::string_view valueText(value, static_cast<std::size_t>(p - value));
            m_p = p + 1;
            if (m_p == m_end || !(IsBlank(*m_p) || *m_p == '/')) return false;
            if (!attributes.Add(nameText, valueText)) return false;
        }
    }

    const char* m_p;
    const char* m_end;
};

}  // namespace

bool VGamePlugInSceneManager::ParseBatch(const char* text, std::size_t length,
                                         std::vector<std::unique_ptr<VEventObject>>& objects, std::string& error) {
    objects.clear();
    if (text) {
        std::vector<std::unique_ptr<VEventObject>> read;
        if (PlainBatchReader(text, length).Read(read)) {
            objects = std::move(read);
            error.clear();
            return true;
        }
    }
    return ParseBatchXml(text, length, objects, error);
}

bool VGamePlugInSceneManager::ParseBatchXml(const char* text, std::size_t length,
                                            std::vector<std::unique_ptr<VEventObject>>& objects, std::string& error) {
    objects.clear();
    tinyxml2::XMLDocument doc;
    const tinyxml2::XMLElement* root = ParseXmlRoot(doc, text, length, "batch", error);
    if (!root) return false;
    std::vector<std::unique_ptr<VEventObject>> read;
    for (const tinyxml2::XMLElement* e = root->FirstChildElement("box"); e; e = e->NextSiblingElement("box")) {
        if (read.size() >= static_cast<std::size_t>(kMaxBatchBoxes)) {
            error = "too many boxes";
            return false;
        }
        std::unique_ptr<VEventBox> box = ReadBox(XmlBoxAttributes(e));
        if (!box) {
            error = "bad box (line " + std::to_string(e->GetLineNum()) + ")";
            return false;
        }
        read.push_back(std::move(box));
    }
    objects = std::move(read);
    error.clear();
    return true;
}

bool VGamePlugInSceneManager::LoadBatch(const char* file, int layer, std::uint32_t layerMask) {
    std::string content;
    if (!file || !VisFile_cl::LoadFile(file, content, 16 * 1024 * 1024)) return false;
    std::vector<std::unique_ptr<VEventObject>> objects;
    std::string error;
    if (!ParseBatch(content.data(), content.size(), objects, error)) return false;
    ClearEventObjects();
    m_EventObjects.reserve(objects.size());
    for (auto& object : objects) AddEventObject(std::move(object));
    m_iBatchLayer = layer;
    m_uVisibleLayerMask = layerMask;
    return true;
}

void VGamePlugInSceneManager::Tick(float, const hkvVec3& position) {
    const std::uint32_t generation = m_uGeneration;
    for (std::size_t i = 0; i < m_EventObjects.size(); ++i) {
        VEventObject* object = m_EventObjects[i].get();
        if (object->GetType() != VEventObject::OBJECT_TYPE_EVENT_BOX) continue;
        auto* box = static_cast<VEventBox*>(object);
        const bool inside = box->IsInLayerMask(m_uVisibleLayerMask) && box->IsPointInside(position);
        if (inside == box->m_bPlayerInside) continue;
        box->m_bPlayerInside = inside;
        VEventObjectCallData data(&OnCollisionEventObjectCallBack, box, inside ? 1 : 0);
        OnCollisionEventObjectCallBack.TriggerCallbacks(&data);
        // A handler that loaded another batch ends this tick.
        if (generation != m_uGeneration) return;
    }
}
