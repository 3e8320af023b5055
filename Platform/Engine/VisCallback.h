#pragma once
// An engine callback object that carries an integer tag of its own.
#include "Engine/VCallback.h"

class VisCallback_cl : public VCallback {
public:
    explicit VisCallback_cl(int tag = 0) : m_iTag(tag) {}
    int GetTag() const { return m_iTag; }

private:
    int m_iTag;
};
