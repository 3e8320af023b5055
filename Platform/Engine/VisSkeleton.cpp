/*
 * Stores bones in a flat list searched by exact name, and converts between Euler angles and
 * rotation matrices. A bone's index is its place in the list; since bones are only appended or
 * overwritten, an index stays good for the skeleton's life. The two conversions must keep the same
 * rotation order, because the second reads its angles from fixed elements of the first one's
 * product.
 */
#include "Engine/VisSkeleton.h"

#include <cmath>
#include <cstring>

int VisSkeleton_cl::AddBone(const char* name, const hkvVec3& offset, const hkvMat3& rotation) {
    if (!name) return -1;
    if (const int index = GetBoneIndexByName(name); index >= 0) {
        m_Bones[static_cast<std::size_t>(index)] = {name, offset, rotation};
        return index;
    }
    m_Bones.push_back({name, offset, rotation});
    return static_cast<int>(m_Bones.size()) - 1;
}

int VisSkeleton_cl::GetBoneIndexByName(const char* name) const {
    if (!name) return -1;
    for (std::size_t i = 0; i < m_Bones.size(); ++i)
        if (m_Bones[i].name == name) return static_cast<int>(i);
    return -1;
}

// The pointer goes into the vector's storage, so an AddBone that appends may invalidate it; keep
// the index instead.
const VisSkeleton_cl::Bone* VisSkeleton_cl::GetBone(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < m_Bones.size() ? &m_Bones[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

hkvMat3 hkvEulerUtil::ConvertEulerToMat3_Rad(float x, float y, float z, int mode) {
    (void)mode;
    const float cx = std::cos(x), sx = std::sin(x);
    const float cy = std::cos(y), sy = std::sin(y);
    const float cz = std::cos(z), sz = std::sin(z);
    const hkvMat3 rx(1, 0, 0, 0, cx, -sx, 0, sx, cx);
    const hkvMat3 ry(cy, 0, sy, 0, 1, 0, -sy, 0, cy);
    const hkvMat3 rz(cz, -sz, 0, sz, cz, 0, 0, 0, 1);
    return rz * ry * rx;
}

void hkvEulerUtil::ConvertMat3ToEuler_Rad(const hkvMat3& m, float& x, float& y, float& z, int mode) {
    (void)mode;
    // m = rz * ry * rx: row 2 column 0 is -sin y; row 1 / row 0 of column 0
    // give z, row 2 of columns 1 and 2 give x.
    const float r20 = m.m_Column[0][2];
    // Rounding can push the element slightly past 1 in size, where asin would give NaN, so it is
    // clamped: -1.0000001 gives y = asin(1), a quarter turn. y always comes back within a quarter
    // turn of 0.
    y = std::asin(r20 < -1.0f ? 1.0f : r20 > 1.0f ? -1.0f : -r20);
    z = std::atan2(m.m_Column[0][1], m.m_Column[0][0]);
    x = std::atan2(m.m_Column[1][2], m.m_Column[2][2]);
}
