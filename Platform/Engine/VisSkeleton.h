#pragma once
// A model's skeleton as far as the client asks it: bones by name, each with
// its place relative to the entity and its rotation. Models in this build
// carry no bone data of their own; whoever sets up a mover adds the bones
// it needs.
#include <string>
#include <vector>

#include "Engine/hkvMat3.h"
#include "Engine/hkvMath.h"

class VisSkeleton_cl {
public:
    struct Bone {
        std::string name;
        hkvVec3 offset;    // from the entity's position, in world axes
        hkvMat3 rotation;  // the bone's world rotation
    };
    // Adds a bone (a name already present is replaced); its index.
    int AddBone(const char* name, const hkvVec3& offset, const hkvMat3& rotation = hkvMat3());
    // The index of the bone of that exact name, or -1.
    int GetBoneIndexByName(const char* name) const;
    // The bone of an index, or null outside the list.
    const Bone* GetBone(int index) const;
    int GetBoneCount() const { return static_cast<int>(m_Bones.size()); }

private:
    std::vector<Bone> m_Bones;
};

namespace hkvEulerUtil {
// The rotation of Euler angles in radians: about x, then y, then z (mode 0,
// the only one the client uses).
hkvMat3 ConvertEulerToMat3_Rad(float x, float y, float z, int mode = 0);
// The Euler angles in radians of a rotation made as above.
void ConvertMat3ToEuler_Rad(const hkvMat3& m, float& x, float& y, float& z, int mode = 0);
}  // namespace hkvEulerUtil
