#pragma once
// The option group interface and the key tables the groups are made of.
//
// Every option group (control, game, graphic, sound, key, chat) derives from
// COptionBase. A group's plain values are one table of keys, one row each:
// the field, its ini key, its kind, the text read when the key is missing,
// the reset and construction values and its display, slider, step and
// server indexes. Load, Save, IsChanged, the copy, Reset and the accessors
// walk that table; only what is no plain number (texts, colours, key text)
// is written by hand in the group.
#include <climits>
#include <cstdint>
#include <cstring>
#include <span>

class COptionBase {
public:
    virtual ~COptionBase() = default;
    // Every field to the group's reset values.
    virtual void Reset() = 0;
    // Reads every key of the group from `file`; `version` is the file's option
    // file version, or -1 for a default file (no migration then).
    virtual bool Load(int version, const char* file) = 0;
    // Writes every key into the group's own option file.
    virtual void Save() = 0;
    // False for null or another group class; else whether a stored field differs.
    virtual bool IsChanged(const COptionBase* other) const = 0;
};

// The group types by which the manager addresses its live groups.
enum eOptionGroupType {
    eOptionGroup_Control = 1,
    eOptionGroup_Game = 2,
    eOptionGroup_Graphic = 3,
    eOptionGroup_Sound = 4,
    eOptionGroup_Key = 5,
    eOptionGroup_Chat = 6,
};

namespace OptionTable {

// The current option file version.
constexpr int kFileVersion = 222;
// Reset leaves the field as it is.
constexpr int kUnchanged = INT_MIN;
constexpr std::int8_t kNoIndex = -1;

// One key of a group G: a number, an on/off byte or a position (a float
// stored as a whole number).
template <class G>
struct Key {
    const char* ini = nullptr;          // null: kept in memory only
    int G::*number = nullptr;
    bool G::*flag = nullptr;
    float G::*real = nullptr;
    const char* loadDefault = nullptr;  // null: written, never read back
    int reset = kUnchanged;
    int construct = 0;
    std::int8_t display = kNoIndex;
    bool inverted = false;  // display value 0 for on, 1 for off
    std::int8_t slider = kNoIndex;
    std::int8_t step = kNoIndex;
    std::int8_t server = kNoIndex;  // index in the server option string

    constexpr Key Display(int index) const { return With(&Key::display, index); }
    constexpr Key DisplayInverted(int index) const {
        Key k = With(&Key::display, index);
        k.inverted = true;
        return k;
    }
    constexpr Key Slider(int index) const { return With(&Key::slider, index); }
    constexpr Key Step(int index) const { return With(&Key::step, index); }
    constexpr Key Server(int index) const { return With(&Key::server, index); }

    int Get(const G& g) const {
        if (number) return g.*number;
        if (flag) return g.*flag ? 1 : 0;
        // A real from a file may hold anything: saturate, and NaN reads 0.
        const float value = g.*real;
        if (!(value == value)) return 0;
        if (value >= 2147483647.0f) return 2147483647;
        if (value <= -2147483648.0f) return -2147483647 - 1;
        return static_cast<int>(value);
    }
    void Set(G& g, int value) const {
        if (number) g.*number = value;
        else if (flag) g.*flag = value != 0;
        else g.*real = static_cast<float>(value);
    }
    bool Same(const G& a, const G& b) const {
        if (number) return a.*number == b.*number;
        if (flag) return a.*flag == b.*flag;
        return a.*real == b.*real;
    }
    void Copy(G& to, const G& from) const {
        if (number) to.*number = from.*number;
        else if (flag) to.*flag = from.*flag;
        else to.*real = from.*real;
    }

private:
    constexpr Key With(std::int8_t Key::*column, int index) const {
        Key k = *this;
        k.*column = static_cast<std::int8_t>(index);
        return k;
    }
};

template <class G>
constexpr Key<G> Int(int G::*field, const char* ini, const char* loadDefault, int reset, int construct) {
    Key<G> k;
    k.ini = ini;
    k.number = field;
    k.loadDefault = loadDefault;
    k.reset = reset;
    k.construct = construct;
    return k;
}
template <class G>
constexpr Key<G> Flag(bool G::*field, const char* ini, const char* loadDefault, int reset, int construct) {
    Key<G> k;
    k.ini = ini;
    k.flag = field;
    k.loadDefault = loadDefault;
    k.reset = reset;
    k.construct = construct;
    return k;
}
template <class G>
constexpr Key<G> Real(float G::*field, const char* ini, const char* loadDefault, int reset, int construct) {
    Key<G> k;
    k.ini = ini;
    k.real = field;
    k.loadDefault = loadDefault;
    k.reset = reset;
    k.construct = construct;
    return k;
}

// A number as the profile functions hold it: the leading decimal number of
// the text, 0 when it starts with none; beyond the int range it stops at the
// range's end.
int ParseNumber(const char* text);
int ReadNumber(const char* section, const char* key, const char* loadDefault, const char* file);
void WriteNumber(const char* section, const char* key, int value, const char* file);

// One migration: loading a file of version from..below-1 (not a default
// file, and below the current version) sets the group's key to the value.
struct Migration {
    int group;  // eOptionGroupType
    const char* ini;
    int from;
    int below;
    int value;
};
std::span<const Migration> GetMigrations();
bool AppliesTo(const Migration& m, int group, int version);

template <class G>
const Key<G>* Find(std::span<const Key<G>> keys, const char* ini);

// ---- Walkers

template <class G>
void Construct(G& g, std::span<const Key<G>> keys) {
    for (const Key<G>& k : keys) k.Set(g, k.construct);
}

template <class G>
void Reset(G& g, std::span<const Key<G>> keys) {
    for (const Key<G>& k : keys)
        if (k.reset != kUnchanged) k.Set(g, k.reset);
}

template <class G>
void Load(G& g, std::span<const Key<G>> keys, const char* section, const char* file) {
    for (const Key<G>& k : keys)
        if (k.ini && k.loadDefault) k.Set(g, ReadNumber(section, k.ini, k.loadDefault, file));
}

template <class G>
void Save(const G& g, std::span<const Key<G>> keys, const char* section, const char* file) {
    for (const Key<G>& k : keys)
        if (k.ini) WriteNumber(section, k.ini, k.Get(g), file);
}

template <class G>
bool Differs(const G& a, const G& b, std::span<const Key<G>> keys) {
    for (const Key<G>& k : keys)
        if (!k.Same(a, b)) return true;
    return false;
}

template <class G>
void Copy(G& to, const G& from, std::span<const Key<G>> keys) {
    for (const Key<G>& k : keys) k.Copy(to, from);
}

template <class G>
const Key<G>* Find(std::span<const Key<G>> keys, const char* ini) {
    for (const Key<G>& k : keys)
        if (k.ini && ini && std::strcmp(k.ini, ini) == 0) return &k;
    return nullptr;
}

// The group's migrations for a file of that version.
template <class G>
void Migrate(G& g, std::span<const Key<G>> keys, int group, int version) {
    for (const Migration& m : GetMigrations())
        if (AppliesTo(m, group, version))
            if (const Key<G>* k = Find(keys, m.ini)) k->Set(g, m.value);
}

// Display values (0 for on, 1 for off where inverted), slider and step
// values by index; 0 for an index no key has.
template <class G>
int DisplayValue(const G& g, std::span<const Key<G>> keys, int index) {
    for (const Key<G>& k : keys)
        if (k.display == index && index >= 0) return k.inverted ? (k.Get(g) ? 0 : 1) : k.Get(g);
    return 0;
}
template <class G>
int SliderValue(const G& g, std::span<const Key<G>> keys, int index) {
    for (const Key<G>& k : keys)
        if (k.slider == index && index >= 0) return k.Get(g);
    return 0;
}
template <class G>
int StepValue(const G& g, std::span<const Key<G>> keys, int index) {
    for (const Key<G>& k : keys)
        if (k.step == index && index >= 0) return k.Get(g);
    return 0;
}

}  // namespace OptionTable
