// The zone test: a box widened on x and y by a radius, inclusive bounds in
// single precision.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Engine/hkvAlignedBBox.h"
#include "Scene/WorldMath.h"

namespace {

// Runs IsPointInBoxWithRadius over a table of boxes, radii and points, one test for each BoxCase.
// The rows sit on or just past a bound, where a wrong comparison or a radius applied to z would
// show, and also cover inverted boxes, rounding and NaN.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The name becomes the end of the test's name, so it must be unique and made of letters and
// digits.
struct BoxCase {
    const char* name;
    hkvAlignedBBox box;
    float radius;
    hkvVec3 point;
    bool inside;
};

const hkvAlignedBBox kBox({0.0f, 0.0f, 0.0f}, {100.0f, 100.0f, 50.0f});

class PointInBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(PointInBox, Answers) {
    const BoxCase& c = GetParam();
    EXPECT_EQ(IsPointInBoxWithRadius(c.box, c.radius, c.point), c.inside);
}

// With radius 10, kBox spans -10 to 110 on x and y but still 0 to 50 on z. With -60 the x range
// runs from 60 to 40 and nothing fits. Near 1.0e8 floats are 8 apart, so 1.0e8 - 1 rounds back to
// 1.0e8 and the next float below stays outside.
INSTANTIATE_TEST_SUITE_P(
    Cases, PointInBox,
    ::testing::Values(
        BoxCase{"Centre", kBox, 10.0f, {50.0f, 50.0f, 25.0f}, true},
        BoxCase{"OnWidenedMinX", kBox, 10.0f, {-10.0f, 50.0f, 25.0f}, true},
        BoxCase{"OnWidenedMaxY", kBox, 10.0f, {50.0f, 110.0f, 25.0f}, true},
        BoxCase{"PastWidenedMaxX", kBox, 10.0f, {std::nextafter(110.0f, 200.0f), 50.0f, 25.0f}, false},
        BoxCase{"OnOwnMinZ", kBox, 10.0f, {50.0f, 50.0f, 0.0f}, true},
        BoxCase{"OnOwnMaxZ", kBox, 10.0f, {50.0f, 50.0f, 50.0f}, true},
        BoxCase{"AboveMaxZWhateverTheRadius", kBox, 1000.0f, {50.0f, 50.0f, 50.5f}, false},
        BoxCase{"BelowMinZ", kBox, 1000.0f, {50.0f, 50.0f, -0.5f}, false},
        BoxCase{"RadiusZeroIsThePlainBox", kBox, 0.0f, {100.0f, 0.0f, 10.0f}, true},
        BoxCase{"RadiusZeroOutside", kBox, 0.0f, {100.5f, 0.0f, 10.0f}, false},
        BoxCase{"NegativeRadiusShrinks", kBox, -10.0f, {5.0f, 50.0f, 25.0f}, false},
        BoxCase{"NegativeRadiusInside", kBox, -10.0f, {10.0f, 90.0f, 25.0f}, true},
        BoxCase{"ShrunkPastItsMiddleHoldsNothing", kBox, -60.0f, {50.0f, 50.0f, 25.0f}, false},
        BoxCase{"InvertedZHoldsNothing", hkvAlignedBBox({0, 0, 10}, {100, 100, 0}), 50.0f, {50, 50, 5}, false},
        BoxCase{"TinyRadiusLeavesALargeBoundAlone", hkvAlignedBBox({1.0e8f, 0, 0}, {2.0e8f, 1, 1}), 1.0f,
                {std::nextafter(1.0e8f, 0.0f), 0.5f, 0.5f}, false},
        BoxCase{"NaNPoint", kBox, 10.0f, {kNaN, 50.0f, 25.0f}, false},
        BoxCase{"NaNRadius", kBox, kNaN, {50.0f, 50.0f, 25.0f}, false},
        BoxCase{"NaNBound", hkvAlignedBBox({0, 0, kNaN}, {100, 100, 50}), 10.0f, {50, 50, 25}, false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
