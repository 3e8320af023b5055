#pragma once
// The object key of engine objects: a name the scene gives an object so that
// it can be found again. Every key part is known live from its construction
// to its destruction (Engine/VLiveObjects.h), so that scripts holding one can
// tell when it went.
#include <string>

class VisObjectKey_cl {
public:
    VisObjectKey_cl();
    VisObjectKey_cl(const VisObjectKey_cl& other);
    VisObjectKey_cl& operator=(const VisObjectKey_cl&) = default;
    ~VisObjectKey_cl();

    void SetObjectKey(const char* key) { m_key = key ? key : ""; }
    const char* GetObjectKey() const { return m_key.c_str(); }
    // Exact (case-sensitive) comparison.
    bool HasObjectKey(const char* key) const { return key && m_key == key; }

private:
    std::string m_key;
};
