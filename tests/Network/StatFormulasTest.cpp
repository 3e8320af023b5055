// The four stat formulas: the worked examples, and random inputs against a
// reference that narrows to float at the same points (each narrowing point is
// shown to matter: leaving any one out changes some results).
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <random>
#include <string>

#include "Network/Records/StatFormulas.h"

namespace {

TEST(StatFormulasTest, WorkedExamples) {
    EXPECT_EQ(CalcStatLinear(10, 2, 5, 0, 50, 0, 0, 0, 0), 30.0f);
    EXPECT_EQ(CalcStatHundredfold(0.5f, 1, 2, 3), 56.0f);
    EXPECT_EQ(CalcStatTenfold(12345.0f, 2, 3, 4, 100, 0, 0, 0, 0), 128.0f);
    EXPECT_EQ(CalcStatTenfold(-1.0f, 2, 3, 4, 100, 0, 0, 0, 0), 128.0f);
    EXPECT_EQ(CalcStatProduct(3, 4, 1, 0, 1, 0, 1, 0), 15.0f);
    // A percentage sum of -100 takes the multiplicative forms to 0.
    EXPECT_EQ(CalcStatTenfold(0, 2, 3, 4, -100, 0, 0, 0, 0), 0.0f);
    EXPECT_EQ(CalcStatTenfold(0, 2, 3, 4, -40, 0, -30, 0, -30), 0.0f);
    EXPECT_EQ(CalcStatProduct(3, 4, 1, -100, 1, 0, 1, 0), 0.0f);
}

// The reference: step i narrows to float only when bit i of keep is set.
class Reference {
public:
    explicit Reference(unsigned keep) : m_Keep(keep) {}

    double Linear(const float* p) {
        m_Step = 0;
        const double base = N(double(p[1]) * p[2] + p[0]);
        const double pct = N(double(p[4]) + p[6] + p[8]);
        const double bonus = N(base * pct * kPercent);
        const double flat = N(double(p[3]) + p[5] + p[7]);
        return N(base + bonus + flat);
    }
    double Hundredfold(const float* p) {
        m_Step = 0;
        const double t = N(double(p[0]) * 100.0);
        return N(t + p[1] + p[2] + p[3]);
    }
    double Tenfold(const float* p) {
        m_Step = 0;
        const double flat = N(double(p[3]) + p[5] + p[7]);
        const double scaled = N(double(p[2]) * 10.0 * p[1]);
        const double pct = N((double(p[4]) + p[6] + p[8]) * kPercent);
        return N((flat + scaled) * (pct + 1.0));
    }
    double Product(const float* p) {
        m_Step = 0;
        const double flat = N(double(p[2]) + p[4] + p[6]);
        const double product = N(double(p[0]) * p[1]);
        const double pct = N((double(p[3]) + p[5] + p[7]) * kPercent);
        return N((flat + product) * (pct + 1.0));
    }

private:
    static constexpr double kPercent = static_cast<double>(0.01f);
    double N(double x) { return (m_Keep >> m_Step++ & 1) ? static_cast<double>(static_cast<float>(x)) : x; }

    unsigned m_Keep;
    unsigned m_Step = 0;
};

struct FormulaCase {
    const char* name;
    int steps;
    std::function<double(const float*)> formula;
    std::function<double(Reference&, const float*)> reference;
};

const FormulaCase kFormulas[] = {
    {"Linear", 5,
     [](const float* p) { return double(CalcStatLinear(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8])); },
     [](Reference& r, const float* p) { return r.Linear(p); }},
    {"Hundredfold", 2, [](const float* p) { return double(CalcStatHundredfold(p[0], p[1], p[2], p[3])); },
     [](Reference& r, const float* p) { return r.Hundredfold(p); }},
    {"Tenfold", 4,
     [](const float* p) { return double(CalcStatTenfold(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8])); },
     [](Reference& r, const float* p) { return r.Tenfold(p); }},
    {"Product", 4,
     [](const float* p) { return double(CalcStatProduct(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7])); },
     [](Reference& r, const float* p) { return r.Product(p); }},
};

class StatFormulaTest : public ::testing::TestWithParam<FormulaCase> {};

TEST_P(StatFormulaTest, NarrowsAtEachOfItsPoints) {
    const FormulaCase& c = GetParam();
    std::mt19937 random(12345);
    std::uniform_real_distribution<float> value(-3000.0f, 3000.0f);
    std::uniform_real_distribution<float> small(-150.0f, 150.0f);
    const unsigned all = (1u << c.steps) - 1;
    std::array<int, 8> missed{};  // per left-out point: inputs where it changed the result
    for (int n = 0; n < 4000; ++n) {
        float p[9];
        for (int i = 0; i < 9; ++i) p[i] = (i % 2 == 0) ? value(random) : small(random) / 3.0f;
        Reference exact(all);
        const double expected = c.reference(exact, p);
        ASSERT_EQ(c.formula(p), expected) << "input " << n;
        for (int step = 0; step < c.steps; ++step) {
            Reference loose(all & ~(1u << step));
            if (c.reference(loose, p) != expected) ++missed[static_cast<std::size_t>(step)];
        }
    }
    for (int step = 0; step < c.steps; ++step) {
        EXPECT_GT(missed[static_cast<std::size_t>(step)], 0) << "leaving out narrowing point " << step + 1
                                                             << " changes no result";
    }
}

INSTANTIATE_TEST_SUITE_P(Stat, StatFormulaTest, ::testing::ValuesIn(kFormulas),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
