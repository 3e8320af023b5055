#pragma once
// Shared fixture of the media tests: a client root with sound projects and
// test videos as the engine's data directory, an engine clock the test moves,
// and the media services reset around each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/IVTimer.h"
#include "Support/TestSupport.h"

namespace mediatest {

class ManualTimer final : public IVTimer {
public:
    void Init() override {}
    void Update() override {}
};

// The sound projects of the fixture root.
extern const char* const kMainProjectText;

class MediaTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Moves the engine clock forward.
    void Advance(float seconds);
    float Now() const { return m_pTimer->GetTime(); }
    void WriteRootFile(const std::string& rel, const std::string& content);
    // Log lines containing `part`.
    static std::vector<std::string> LogLinesWith(const std::string& part);

    qmtest::TempDir m_root;
    ManualTimer* m_pTimer = nullptr;
    // The configuration's client root before the test pointed it at m_root.
    std::string m_savedRoot;
};

}  // namespace mediatest
