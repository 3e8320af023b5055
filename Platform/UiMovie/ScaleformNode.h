#pragma once
// Internal to the movie stand-in: a managed script object.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "UiMovie/ScaleformValue.h"

namespace Scaleform::GFx {

struct ValueNode {
    Value::ValueType kind = Value::VT_Object;
    // The readable path for objects of the movie tree ("GameContainer/
    // IconManager"); a label such as "Object#3" for objects a client made.
    std::string label;
    // Objects of the tree are written by their path; objects a client made
    // are written with their contents.
    bool inTree = false;
    bool dead = false;
    std::weak_ptr<Movie> movie;
    std::vector<std::pair<std::string, Value>> members;  // in the order they were first set
    std::vector<Value> elements;
    double x = 0.0, y = 0.0, rotation = 0.0, alpha = 100.0;
    bool visible = true;
    Render::Matrix2F matrix;

    // Makes the object a fresh one (no members, elements or label, default
    // display properties) while keeping the room its lists and label took,
    // so that a row object made again after a refresh allocates nothing for
    // them. Members and elements are released, which may release others.
    void Reset() {
        members.clear();
        elements.clear();
        kind = Value::VT_Object;
        label.clear();
        inTree = false;
        dead = false;
        movie.reset();
        x = y = rotation = 0.0;
        alpha = 100.0;
        visible = true;
        matrix = Render::Matrix2F();
        memberSlots.clear();
        hashedMembers = 0;
    }

    // By name without a copy of it, so that a lookup allocates nothing. A
    // short member list is searched as it stands; a longer one (a layer of
    // many clips) through a hash table of its names kept beside the list,
    // brought up to date on the first lookup after members were added.
    Value* FindMember(std::string_view name) {
        if (members.size() <= kMembersSearchedPlainly) return _FindMemberPlainly(name);
        _SyncMemberSlots();
        const auto hash = static_cast<std::uint32_t>(HashName(name));
        const std::size_t mask = memberSlots.size() - 1;
        for (std::size_t i = hash & mask; memberSlots[i].member != 0; i = (i + 1) & mask) {
            const MemberSlot& slot = memberSlots[i];
            if (slot.hash == hash && members[slot.member - 1].first == name) return &members[slot.member - 1].second;
        }
        // Not in the table: the plain search decides, and a member it finds
        // means the table was out of date (the list was changed in place),
        // so it is made anew on the next lookup.
        Value* found = _FindMemberPlainly(name);
        if (found) hashedMembers = kTableOutOfDate;
        return found;
    }

    // A multiply-and-shift hash over the name's bytes, eight at a time
    // (member names are short, and an inline hash beats a library call).
    static std::size_t HashName(std::string_view name) {
        std::uint64_t hash = 0xcbf29ce484222325ull ^ name.size();
        std::size_t i = 0;
        for (; i + 8 <= name.size(); i += 8) {
            std::uint64_t word;
            std::memcpy(&word, name.data() + i, 8);
            hash = (hash ^ word) * 0x100000001b3ull;
            hash ^= hash >> 29;
        }
        std::uint64_t tail = 0;
        if (i < name.size()) std::memcpy(&tail, name.data() + i, name.size() - i);
        hash = (hash ^ tail) * 0x100000001b3ull;
        // A final mix, so that every byte reaches the low bits a table uses.
        hash ^= hash >> 33;
        hash *= 0xff51afd7ed558ccdull;
        hash ^= hash >> 33;
        return static_cast<std::size_t>(hash);
    }

private:
    static constexpr std::size_t kMembersSearchedPlainly = 24;
    static constexpr std::size_t kTableOutOfDate = static_cast<std::size_t>(-1);
    struct MemberSlot {
        std::uint32_t hash = 0;    // the name's hash, its low half
        std::uint32_t member = 0;  // the member's index + 1; 0: an empty slot
    };
    // Open addressing, a power of two in size, at most half full.
    std::vector<MemberSlot> memberSlots;
    std::size_t hashedMembers = 0;  // the members entered in memberSlots

    // Names of one object mostly differ in their length or last letter:
    // those are compared before the whole name.
    Value* _FindMemberPlainly(std::string_view name) {
        const std::size_t size = name.size();
        if (size == 0) {
            for (auto& m : members)
                if (m.first.empty()) return &m.second;
            return nullptr;
        }
        const char last = name[size - 1];
        for (auto& m : members)
            if (m.first.size() == size && m.first[size - 1] == last && std::memcmp(m.first.data(), name.data(), size) == 0)
                return &m.second;
        return nullptr;
    }
    void _EnterMember(std::size_t index) {
        const auto hash = static_cast<std::uint32_t>(HashName(members[index].first));
        const std::size_t mask = memberSlots.size() - 1;
        std::size_t i = hash & mask;
        while (memberSlots[i].member != 0) i = (i + 1) & mask;
        memberSlots[i] = {hash, static_cast<std::uint32_t>(index + 1)};
    }
    void _SyncMemberSlots() {
        // A shorter list than the table knows was cleared (and maybe filled
        // again): the table is made anew, as when it would be over half full.
        bool rebuild = hashedMembers > members.size();
        if (memberSlots.size() < 2 * members.size()) {
            std::size_t size = 16;
            while (size < 2 * members.size()) size *= 2;
            memberSlots.resize(size);
            rebuild = true;
        }
        if (rebuild) {
            std::fill(memberSlots.begin(), memberSlots.end(), MemberSlot{});
            hashedMembers = 0;
        }
        for (; hashedMembers < members.size(); ++hashedMembers) _EnterMember(hashedMembers);
    }
};

// Access to a value's internals for the stand-in's own sources.
struct ValueAccess {
    static const std::shared_ptr<ValueNode>& Node(const Value& v) {
        static const std::shared_ptr<ValueNode> kNone;
        return v.m_held == Value::Held::Node ? v.m_u.node : kNone;
    }
    // The object itself, or null (no reference taken; for the hot paths).
    static ValueNode* NodeOf(const Value& v) { return v.m_held == Value::Held::Node ? v.m_u.node.get() : nullptr; }
    static void Assign(Value& to, const Value& from) { to = from; }
    static Value FromNode(std::shared_ptr<ValueNode> node) {
        Value v;
        v.m_type = node->kind;
        new (&v.m_u.node) std::shared_ptr<ValueNode>(std::move(node));
        v.m_held = Value::Held::Node;
        return v;
    }
};

}  // namespace Scaleform::GFx
