#pragma once
// Shared checks of the camera tests.
#include <gtest/gtest.h>

#include "Engine/hkvMath.h"

namespace camtest {

// Vectors equal within eps in every component, with both in the message.
inline ::testing::AssertionResult Near(const hkvVec3& a, const hkvVec3& b, float eps = 0.01f) {
    if (a.isEqual(b, eps)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") is not (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

}  // namespace camtest
