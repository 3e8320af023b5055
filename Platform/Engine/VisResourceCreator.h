#pragma once
// Resource creators: what the engine's resource loads ask while they build
// resources, such as a replacement for a file name.
class IVResourceCreator {
public:
    virtual ~IVResourceCreator() = default;
    // The file to load instead of `fileName`, or null to load it as named.
    virtual const char* GetReplacementFile(const char* fileName) = 0;
};

// The engine's plain creator: no replacements.
class VisionResourceCreator_cl : public IVResourceCreator {
public:
    const char* GetReplacementFile(const char*) override { return nullptr; }
};
