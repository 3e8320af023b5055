// The plug-in scene manager's batch files and its per-frame box test.
//
//   <batch>
//     <box type="0" id="1" pos="0 0 0" rot="90 0 0" size="200 200 200" layer="-1"/>
//     <box type="1" id="20" pos=".." monster="5001" monsterBoxType="0" waypoint="0" sector="1" action="" key=""/>
//     <box type="1" id="21" pos=".." monster="5001" chance="6000" slots="5002 0 4000 7001 1 0"/>
//     <box type="5" id="30" pos=".." effect="0" jump="0" map="20001" target="1" gui="0" guiId="0" uiString="0"/>
//     <box type="11" id="1111" pos=".." mode="0" function="OnBox" arg="0"/>
//     <box type="12" id="50" pos=".." interaction="30" rigidBody="1"/>   (1: with a rigid body)
//     <box type="14" id="40" pos=".." cutscene="Intro"/>
//     <box type="7" id="1203" pos=".." generate="300003" title="5003" portal="12" sectorType="1"/>
//     <box type="5" id="31" pos=".." opening="0" completing="8100"/>   (quest episodes)
//     <box type="6" id="60" pos=".."/>                                  (a server gate)
//     <box type="4" id="70" pos=".." cutscene="Ambush" loop="2"/>       (0: no limit)
//     <escort id="501" pos=".." function="OnEscort" arg="7" next="502"/>  (an escort point; next: the point after it)
//   </batch>
//
// Every box needs a type (0 to 255), an id and a position; the other
// attributes default to 0 or empty. An escort point needs an id and a
// position; of the other attributes it reads function, arg and next. A spawn box's first monster is its slot
// 0 (chance defaults to 10000 of 10000); "slots" fills slots 1 to 9 in order
// with triples of monster id, box type and chance. Reading is bounded and all-or-nothing.
// Batches written in the plain form above are read without building an XML
// document; any other well-formed text is read through the XML reader.
#include <tinyxml2.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Engine/VLiveObjects.h"
#include "Engine/VisFile.h"
#include "Engine/VisXmlNumbers.h"
#include "GamePlugin/BlockArena.h"
#include "GamePlugin/GamePlugin.h"
#include "GamePlugin/VEventBoxes.h"
#include "Physics/vHavokRigidBody.h"

namespace {

constexpr std::size_t kMaxText = 255;
constexpr int kIntLow = -2147483647;
constexpr int kIntHigh = 2147483647;

// The attributes a <box> element may have.
enum class BoxKey : std::uint8_t {
    type, id, pos, rot, size, layer, monster, monsterBoxType, waypoint, sector, action, key, effect, jump, map, target, gui, guiId, uiString, mode, function, arg, cutscene, generate, title, portal, chance, slots, interaction, sectorType, opening, completing, loop, next, rigidBody, spawnEffect,
    count
};
constexpr std::array<const char*, static_cast<std::size_t>(BoxKey::count)> kBoxKeyNames = {
    "type", "id", "pos", "rot", "size", "layer", "monster", "monsterBoxType", "waypoint", "sector", "action", "key", "effect", "jump", "map", "target", "gui", "guiId", "uiString", "mode", "function", "arg", "cutscene", "generate", "title", "portal", "chance", "slots", "interaction", "sectorType", "opening", "completing", "loop", "next", "rigidBody", "spawnEffect"};

// The box attribute names by length and first letter: no two names share
// both, so one look-up and one compare find a name's key.
constexpr std::size_t kNameSlots = 16 * 32;
constexpr std::size_t NameSlot(std::size_t length, char first) {
    return length * 32 + (static_cast<unsigned char>(first) & 31u);
}
constexpr std::array<BoxKey, kNameSlots> kBoxKeyBySlot = [] {
    std::array<BoxKey, kNameSlots> slots{};
    slots.fill(BoxKey::count);
    for (std::size_t key = 0; key < kBoxKeyNames.size(); ++key) {
        const std::string_view name = kBoxKeyNames[key];
        if (name.size() >= 16) throw "a box attribute name is too long for the slot table";
        BoxKey& slot = slots[NameSlot(name.size(), name[0])];
        if (slot != BoxKey::count) throw "two box attribute names share a slot";
        slot = static_cast<BoxKey>(key);
    }
    return slots;
}();

// Whether the first N characters of a and b are the same (N a constant, so
// that the compare is a load or two, not a call).
template <std::size_t N>
bool SameStart(const char* a, const char* b) {
    return std::memcmp(a, b, N) == 0;
}

// The attribute a <box> name stands for; `count` for a name no box reads.
BoxKey BoxKeyOf(std::string_view name) {
    if (name.empty() || name.size() >= 16) return BoxKey::count;
    const BoxKey key = kBoxKeyBySlot[NameSlot(name.size(), name[0])];
    if (key == BoxKey::count) return key;
    const char* a = name.data();
    const char* b = kBoxKeyNames[static_cast<std::size_t>(key)];
    bool same = false;
    switch (name.size()) {
    case 2: same = SameStart<2>(a, b); break;
    case 3: same = SameStart<3>(a, b); break;
    case 4: same = SameStart<4>(a, b); break;
    case 5: same = SameStart<5>(a, b); break;
    case 6: same = SameStart<6>(a, b); break;
    case 7: same = SameStart<7>(a, b); break;
    case 8: same = SameStart<8>(a, b); break;
    case 10: same = SameStart<10>(a, b); break;
    case 11: same = SameStart<11>(a, b); break;
    case 14: same = SameStart<14>(a, b); break;
    default: same = std::memcmp(a, b, name.size()) == 0; break;
    }
    return same ? key : BoxKey::count;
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
    // The text is readable up to `end`, past the values of the element.
    explicit PlainBoxAttributes(const char* end) : m_end(end) {}
    const char* TextEnd() const { return m_end; }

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
    const char* m_end;
};

// Numbers of a plain text, read eight characters at a time where the text
// goes on for eight more (a value is followed by its closing quote and, in a
// whole batch, the end tag). Only a whole number of one to seven digits with
// an optional '-' is read so, with the same value ReadXmlFloats and
// ReadXmlInt give it; any other token is left to them.
//
// The digits of the word at p: a byte is a digit when neither b - '0' nor
// b + 0x46 ('9' + 0x46 = 0x7F) sets its top bit. The lowest marked byte is
// the first non-digit truly (a borrow or carry only ever runs upwards).
// The digits, moved to the top of the word, make the number in three
// multiply-and-add steps (pairs, fours, the eight).
struct ShortWhole {
    std::uint32_t value;
    int digits;  // 1..7; 0 for a token not read here
};
ShortWhole ReadShortWhole(const char* p) {
    if constexpr (std::endian::native != std::endian::little) return {0, 0};
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    constexpr std::uint64_t kZeros = 0x3030303030303030ull;
    const std::uint64_t less = word - kZeros;
    const std::uint64_t stops = ((word + 0x4646464646464646ull) | less) & 0x8080808080808080ull;
    const int digits = std::countr_zero(stops) / 8;
    if (digits == 0 || digits > 7) return {0, 0};
    std::uint64_t v = less << (8 * (8 - digits));
    v = v * 10 + (v >> 8);
    v = (((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32))) +
         (((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32)))) >>
        32;
    return {static_cast<std::uint32_t>(v), digits};
}

// As ReadXmlFloats(text, out, count), from a plain text readable up to `end`.
bool ReadPlainFloats(std::string_view text, const char* end, float* out, int count) {
    const char* p = text.data();
    const char* const stop = p + text.size();
    for (int i = 0; i < count; ++i) {
        while (p < stop && *p == ' ') ++p;
        const bool negative = p < stop && *p == '-';
        const char* const digits = p + (negative ? 1 : 0);
        if (end - digits < 8) return ReadXmlFloats(text, out, count);
        const ShortWhole whole = ReadShortWhole(digits);
        const char* const next = digits + whole.digits;
        if (whole.digits == 0 || next > stop || (next < stop && (*next == '.' || *next == 'e' || *next == 'E')))
            return ReadXmlFloats(text, out, count);
        const float value = static_cast<float>(whole.value);
        out[i] = negative ? -value : value;
        p = next;
    }
    while (p < stop && *p == ' ') ++p;
    return p == stop;
}

// As ReadXmlInt(text, value, low, high), from a plain text readable up to `end`.
bool ReadPlainInt(std::string_view text, const char* end, int& value, int low, int high) {
    const char* const p = text.data();
    const bool negative = !text.empty() && *p == '-';
    const char* const digits = p + (negative ? 1 : 0);
    if (end - digits < 8) return ReadXmlInt(text, value, low, high);
    const ShortWhole whole = ReadShortWhole(digits);
    if (whole.digits == 0 || digits + whole.digits != p + text.size()) return ReadXmlInt(text, value, low, high);
    const long long read = negative ? -static_cast<long long>(whole.value) : static_cast<long long>(whole.value);
    if (read < low || read > high) return false;
    value = static_cast<int>(read);
    return true;
}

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

bool Vec(const PlainBoxAttributes& a, BoxKey key, hkvVec3& v, bool required) {
    std::string_view text;
    if (!a.Find(key, text)) return !required;
    float f[3];
    if (!ReadPlainFloats(text, a.TextEnd(), f, 3)) return false;
    v = {f[0], f[1], f[2]};
    return true;
}

bool Int(const PlainBoxAttributes& a, BoxKey key, int& value, int low = kIntLow, int high = kIntHigh) {
    value = 0;
    std::string_view text;
    return !a.Find(key, text) || ReadPlainInt(text, a.TextEnd(), value, low, high);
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

// The box the attributes describe, placed in the arena; null for one the
// reader refuses.
template <class Attributes>
std::unique_ptr<VEventBox> ReadBox(const Attributes& e, BlockArena& arena) {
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
            !Text(e, BoxKey::action, spawn.spawnAction) || !Text(e, BoxKey::key, spawn.monsterObjectKey) ||
            !Text(e, BoxKey::spawnEffect, spawn.creationEffect))
            return nullptr;
        spawn.monsterId = static_cast<std::uint32_t>(monster);
        constexpr int kMoreSlots = VMonsterSpawnBox::kSlotCount - 1;
        int chance = VMonsterSpawnBox::kFullChance, more[kMoreSlots * 3], count = 0;
        if (!Int(e, BoxKey::chance, chance, 0, VMonsterSpawnBox::kFullChance) ||
            !IntList(e, BoxKey::slots, more, kMoreSlots * 3, count, 0, kIntHigh) || count % 3 != 0)
            return nullptr;
        if (!Has(e, BoxKey::chance)) chance = VMonsterSpawnBox::kFullChance;
        auto spawnBox = VEventObject::MakeIn<VMonsterSpawnBox>(&arena, id, pos, rot, std::move(spawn));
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
        box = VEventObject::MakeIn<VPortalBox>(&arena, id, pos, rot, s);
        break;
    }
    case VLuaFunctionBox::BOX_TYPE: {
        int mode = 0, arg = 0;
        std::string function;
        if (!Int(e, BoxKey::mode, mode) || !Int(e, BoxKey::arg, arg) || !Text(e, BoxKey::function, function)) return nullptr;
        box = VEventObject::MakeIn<VLuaFunctionBox>(&arena, id, pos, rot, mode, std::move(function), arg);
        break;
    }
    case VInterActionBox::BOX_TYPE: {
        int interaction = 0, rigidBody = 0;
        if (!Int(e, BoxKey::interaction, interaction, 0, kIntHigh) || !Int(e, BoxKey::rigidBody, rigidBody, 0, 1))
            return nullptr;
        auto interactionBox =
            VEventObject::MakeIn<VInterActionBox>(&arena, id, pos, rot, static_cast<std::uint32_t>(interaction));
        if (rigidBody) interactionBox->SetRigidBody(std::make_shared<vHavokRigidBody>());
        box = std::move(interactionBox);
        break;
    }
    case VCutSceneBox::BOX_TYPE: {
        std::string name;
        if (!Text(e, BoxKey::cutscene, name)) return nullptr;
        box = VEventObject::MakeIn<VCutSceneBox>(&arena, id, pos, rot, std::move(name));
        break;
    }
    case VCheckSceneDirectingBox::BOX_TYPE: {
        std::string name;
        int loop = 0;
        if (!Text(e, BoxKey::cutscene, name) || !Int(e, BoxKey::loop, loop, 0, kIntHigh)) return nullptr;
        box = VEventObject::MakeIn<VCheckSceneDirectingBox>(&arena, id, pos, rot, std::move(name), loop);
        break;
    }
    case VCheckEventSpawnBox::BOX_TYPE:
        box = VEventObject::MakeIn<VCheckEventSpawnBox>(&arena, id, pos, rot);
        break;
    case VSafeAreaBox::BOX_TYPE:
        box = VEventObject::MakeIn<VSafeAreaBox>(&arena, id, pos, rot);
        break;
    case VSectorBox::BOX_TYPE: {
        int generate = 0, title = 0, portal = -1;
        if (!Int(e, BoxKey::generate, generate) || !Int(e, BoxKey::title, title)) return nullptr;
        if (Has(e, BoxKey::portal) && !Int(e, BoxKey::portal, portal)) return nullptr;
        int sectorType = 0;
        if (!Int(e, BoxKey::sectorType, sectorType)) return nullptr;
        auto sector = VEventObject::MakeIn<VSectorBox>(&arena, id, pos, rot, generate, title, portal);
        sector->SetSectorType(sectorType);
        box = std::move(sector);
        break;
    }
    case VServerGateBox::BOX_TYPE:
        box = VEventObject::MakeIn<VServerGateBox>(&arena, id, pos, rot);
        break;
    default:
        box = VEventObject::MakeIn<VEventBox>(&arena, type, id, pos, rot);
        break;
    }
    box->SetSize(size);
    box->SetLayer(layer);
    return box;
}

// The escort point the attributes describe, placed in the arena; null for
// one the reader refuses (no id or position, or a bad value). Attributes an
// escort point does not read are left alone, as a box leaves those of other
// box types.
template <class Attributes>
std::unique_ptr<VEscortPoint> ReadEscort(const Attributes& e, BlockArena& arena) {
    int id = 0, arg = 0, next = 0;
    hkvVec3 pos;
    std::string function;
    if (!Has(e, BoxKey::id) || !Int(e, BoxKey::id, id) || !Vec(e, BoxKey::pos, pos, true) || !Int(e, BoxKey::arg, arg) ||
        !Int(e, BoxKey::next, next) || !Text(e, BoxKey::function, function))
        return nullptr;
    return VEventObject::MakeIn<VEscortPoint>(&arena, id, pos, std::move(function), arg, next);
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

// The first character from p on that may end the quick scan of a value (a
// stop, or '#'), or end. Eight characters are tested at a time: a byte of a
// word XOR-ed with a character is zero where the word holds it, and
// (v - 0x01..) & ~v & 0x80.. marks the lowest zero byte of v truly (a false
// mark only ever lies above a true one). OR-ing a byte with 0x05 makes both
// quote marks, '&' and '#' alike (0x27), so three tests find all five.
const char* FindValueStop(const char* p, const char* end) {
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t kOnes = 0x0101010101010101ull;
        constexpr std::uint64_t kHigh = 0x8080808080808080ull;
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, sizeof word);
            const std::uint64_t quotes = (word | (kOnes * 0x05)) ^ (kOnes * 0x27);
            const std::uint64_t angles = word ^ (kOnes * '<');
            const std::uint64_t returns = word ^ (kOnes * '\r');
            const std::uint64_t stops = ((quotes - kOnes) & ~quotes) | ((angles - kOnes) & ~angles) |
                                        ((returns - kOnes) & ~returns);
            if (stops & kHigh) return p + std::countr_zero(stops & kHigh) / 8;
            p += 8;
        }
    }
    while (p < end && !kValueStop[static_cast<unsigned char>(*p)]) ++p;
    return p;
}

// Character classes of the plain form: blanks, and the start and the rest of a name.
enum : std::uint8_t { kBlank = 1, kNameStart = 2, kNameChar = 4 };
constexpr std::array<std::uint8_t, 256> kCharClass = [] {
    std::array<std::uint8_t, 256> classes{};
    for (const char c : {' ', '\t', '\n', '\r'}) classes[static_cast<unsigned char>(c)] = kBlank;
    for (int c = 0; c < 256; ++c) {
        const bool start = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
        if (start) classes[static_cast<std::size_t>(c)] = kNameStart | kNameChar;
        if ((c >= '0' && c <= '9') || c == '.' || c == '-') classes[static_cast<std::size_t>(c)] = kNameChar;
    }
    return classes;
}();

bool IsBlank(char c) { return kCharClass[static_cast<unsigned char>(c)] & kBlank; }
bool IsNameStart(char c) { return kCharClass[static_cast<unsigned char>(c)] & kNameStart; }
bool IsNameChar(char c) { return kCharClass[static_cast<unsigned char>(c)] & kNameChar; }

// Reads a batch in its plain form: an optional XML declaration, comments, and
// the <batch> root holding only <box .../> and <escort .../> elements, whose quoted values hold
// no reference, '<' or carriage return; no NUL anywhere. Answers false for any
// other text (the XML reader then reads it, with the same result for every
// plain text) and for a box the reader would refuse, so its error comes from
// the XML reader too.
class PlainBatchReader {
public:
    PlainBatchReader(const char* text, std::size_t length) : m_p(text), m_end(text + length) {}

    bool Read(std::vector<std::unique_ptr<VEventObject>>& read, BlockArena& arena) {
        // The XML reader ends the text at a NUL.
        if (std::memchr(m_p, 0, static_cast<std::size_t>(m_end - m_p))) return false;
        // No box is shorter than <box type='0' id='0' pos='0 0 0'/>: room
        // for as many as the text can hold, so the list is not moved as it grows.
        constexpr std::size_t kShortestBox = 34;
        read.reserve(std::min(static_cast<std::size_t>(m_end - m_p) / kShortestBox + 1,
                              static_cast<std::size_t>(VGamePlugInSceneManager::kMaxBatchBoxes)));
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
            const bool escort = Take("<escort");
            if ((!escort && !Take("<box")) || m_p == m_end || !(IsBlank(*m_p) || *m_p == '/')) return false;
            PlainBoxAttributes attributes(m_end);
            if (!ReadAttributes(attributes)) return false;
            if (read.size() >= static_cast<std::size_t>(VGamePlugInSceneManager::kMaxBatchBoxes)) return false;
            std::unique_ptr<VEventObject> object;
            if (escort)
                object = ReadEscort(attributes, arena);
            else
                object = ReadBox(attributes, arena);
            if (!object) return false;
            read.push_back(std::move(object));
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
    // Reads `name="value"` pairs up to and including "/>". The cursor stays
    // in a local for the whole element.
    bool ReadAttributes(PlainBoxAttributes& attributes) {
        const char* p = m_p;
        const char* const end = m_end;
        for (;;) {
            while (p < end && IsBlank(*p)) ++p;
            if (p == end) return false;
            if (*p == '/') {
                if (end - p < 2 || p[1] != '>') return false;
                m_p = p + 2;
                return true;
            }
            if (!IsNameStart(*p)) return false;
            const char* name = p++;
            while (p < end && IsNameChar(*p)) ++p;
            const std::string_view nameText(name, static_cast<std::size_t>(p - name));
            while (p < end && IsBlank(*p)) ++p;
            if (p == end || *p != '=') return false;
            ++p;
            while (p < end && IsBlank(*p)) ++p;
            if (p == end || (*p != '"' && *p != '\'')) return false;
            const char quote = *p++;
            const char* value = p;
            for (;;) {
                p = FindValueStop(p, end);
                if (p == end) return false;
                if (*p == quote) break;
                // The other quote mark (and '#', which the quick scan stops
                // at too) belongs to the value; anything else is for the XML reader.
                if (kValueStop[static_cast<unsigned char>(*p)] && *p != '"' && *p != '\'') return false;
                ++p;
            }
            const std::string_view valueText(value, static_cast<std::size_t>(p - value));
            ++p;
            if (p == end || !(IsBlank(*p) || *p == '/')) return false;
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
    // The boxes of one text join the live objects together.
    VLiveObjects::AddBatch liveBatch;
    if (text) {
        // The text's boxes lie one after another in the arena's blocks.
        BlockArena arena;
        std::vector<std::unique_ptr<VEventObject>> read;
        if (PlainBatchReader(text, length).Read(read, arena)) {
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
    BlockArena arena;
    std::vector<std::unique_ptr<VEventObject>> read;
    // Boxes and escort points in the file's order; other elements are not
    // read.
    for (const tinyxml2::XMLElement* e = root->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const bool escort = std::strcmp(e->Name(), "escort") == 0;
        if (!escort && std::strcmp(e->Name(), "box") != 0) continue;
        if (read.size() >= static_cast<std::size_t>(kMaxBatchBoxes)) {
            error = "too many boxes";
            return false;
        }
        std::unique_ptr<VEventObject> object;
        if (escort)
            object = ReadEscort(XmlBoxAttributes(e), arena);
        else
            object = ReadBox(XmlBoxAttributes(e), arena);
        if (!object) {
            error = std::string(escort ? "bad escort point" : "bad box") + " (line " + std::to_string(e->GetLineNum()) +
                    ")";
            return false;
        }
        read.push_back(std::move(object));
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

void VGamePlugInSceneManager::OnAfterCollisionedEventObject(VEventObject* object, int enter) {
    if (!object) return;
    VEventObjectCallData data(&OnCollisionEventObjectCallBack, object, enter);
    OnCollisionEventObjectCallBack.TriggerCallbacks(&data);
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
