// The keep-alive secret setting: the shipped file equals the built-in secret,
// a malformed file changes nothing, and the secret never reaches the log.
#include <gtest/gtest.h>

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Network/XKeepAliveSecret.h"
#include "Support/TestSupport.h"
#include "Support/TestPaths.h"

namespace {

// Finds the text anywhere in a line. An empty text matches every line, so callers must not pass
// one to prove absence.
bool LogMentions(const std::string& text) {
    for (const std::string& line : CDebugLog::GetHistory())
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(KeepAliveSecret, ShippedFileEqualsTheBuiltInSecret) {
    // The secret is shared by the whole process, so the test first drops whatever another one
    // loaded.
    XKeepAliveSecret::UseBuiltIn();
    const std::string builtIn = XKeepAliveSecret::MakeProofText(123456789);
    for (const std::string& root : {std::string(QM_SAMPLE_ROOT), std::string(QM_SOURCE_DIR) + "/sample/root"}) {
        // Must be an ASSERT: a failed load keeps the secret in use, here the built-in one, and the
        // comparison below would then pass without the file.
        ASSERT_TRUE(XKeepAliveSecret::Load((root + "/KeepAlive.ini").c_str())) << root;
        EXPECT_EQ(XKeepAliveSecret::MakeProofText(123456789), builtIn);
    }
    EXPECT_EQ(builtIn.size(), XKeepAliveSecret::kLength);
}

struct FileCase {
    const char* name;
    const char* content;  // null: no file
    const char* value;    // the value that must not be logged
};

class MalformedSecret : public ::testing::TestWithParam<FileCase> {};

TEST_P(MalformedSecret, KeepsTheSecretInUseAndLogsNoValue) {
    qmtest::TempDir dir;
    // Puts a valid secret other than the built-in one in use, so a failed load that fell back to
    // the built-in would change the proof.
    qmtest::WriteFile(dir / "KeepAlive.ini", "[KeepAlive]\nSecret=ZYXWVUTSRQPONMLKJIH\n");
    ASSERT_TRUE(XKeepAliveSecret::Load((dir / "KeepAlive.ini").c_str()));
    const std::string before = XKeepAliveSecret::MakeProofText(987654321);
    // Drops the lines of the good load, so the checks below see only what the failing one logs.
    CDebugLog::ClearAll();
    const FileCase& c = GetParam();
    const std::string path = dir / "Other.ini";
    if (c.content) qmtest::WriteFile(path, c.content);
    EXPECT_FALSE(XKeepAliveSecret::Load(path.c_str()));
    EXPECT_EQ(XKeepAliveSecret::MakeProofText(987654321), before);
    EXPECT_TRUE(LogMentions("XKeepAliveSecret::Load>> "));
    // Rows without a value have an empty string, which would match any line.
    if (*c.value) {
        EXPECT_FALSE(LogMentions(c.value));
    }
    EXPECT_FALSE(LogMentions("ZYXWVUTSRQPONMLKJIH"));
    // Later tests must not inherit the secret loaded above.
    XKeepAliveSecret::UseBuiltIn();
}

// The values are 18 characters for TooShort and 20 for TooLong. ControlCharacter and OtherSection
// have the right 19, so only the tab or the section name can be the reason for refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedSecret,
    ::testing::Values(FileCase{"NoFile", nullptr, ""}, FileCase{"NoKey", "[KeepAlive]\nOther=1\n", ""},
                      FileCase{"TooShort", "[KeepAlive]\nSecret=abcdefghijklmnopq1\n", "abcdefghijklmnopq1"},
                      FileCase{"TooLong", "[KeepAlive]\nSecret=abcdefghijklmnopqrs2\n", "abcdefghijklmnopqrs2"},
                      FileCase{"ControlCharacter", "[KeepAlive]\nSecret=abcdefghi\tjklmnopq3\n", "jklmnopq3"},
                      FileCase{"OtherSection", "[Keep]\nSecret=abcdefghijklmnopqr4\n", "abcdefghijklmnopqr4"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeepAliveSecret, OnlyNineteenPrintableCharactersAreASecret) {
    EXPECT_TRUE(XKeepAliveSecret::IsValid("qm-ka-7Hc2Vx9pLr4Ns"));
    // Space and tilde are the two ends of the printable ASCII range, and both are accepted.
    EXPECT_TRUE(XKeepAliveSecret::IsValid("                  ~"));
    EXPECT_FALSE(XKeepAliveSecret::IsValid(nullptr));
    EXPECT_FALSE(XKeepAliveSecret::IsValid(""));
    EXPECT_FALSE(XKeepAliveSecret::IsValid("qm-ka-7Hc2Vx9pLr4N"));
    EXPECT_FALSE(XKeepAliveSecret::IsValid("qm-ka-7Hc2Vx9pLr4Ns\x7f"));
    // The length is right, so the last byte alone causes the refusal. It lies above ASCII and is
    // negative where char is signed.
    EXPECT_FALSE(XKeepAliveSecret::IsValid("qm-ka-7Hc2Vx9pLr4N\xc3"));
}

}  // namespace
