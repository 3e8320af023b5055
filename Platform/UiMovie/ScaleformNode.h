#pragma once
// Internal to the movie stand-in: a managed script object.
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

    // By name without a copy of it, so that a lookup allocates nothing.
    Value* FindMember(std::string_view name) {
        for (auto& m : members)
            if (m.first == name) return &m.second;
        return nullptr;
    }
};

// Access to a value's internals for the stand-in's own sources.
struct ValueAccess {
    static const std::shared_ptr<ValueNode>& Node(const Value& v) { return v.m_node; }
    static Value FromNode(std::shared_ptr<ValueNode> node) {
        Value v;
        v.m_type = node->kind;
        v.m_node = std::move(node);
        return v;
    }
};

}  // namespace Scaleform::GFx
