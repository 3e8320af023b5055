// Ini-file functions: reads, defaults and writes that keep the rest of a file.
#include <gtest/gtest.h>

#include <cstring>

#include "Support/TestSupport.h"
#include "Win32/Profile.h"

namespace {

const char* kIni =
    "; settings\r\n"
    "[Screen]\r\n"
    "WIDTH = 1920 \r\n"
    "Quoted=\"  spaced  \"\r\n"
    "\r\n"
    "[network info]\r\n"
    "IP=10.0.0.1\r\n"
    "PORT=-1\r\n"
    "[Screen]\r\n"
    "WIDTH=800\r\n";

struct ReadCase {
    const char* section;
    const char* key;
    const char* def;
    const char* expected;
    DWORD lastError;
};

class ProfileRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ProfileRead, ValueOrDefault) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "a.ini", kIni);
    const ReadCase& c = GetParam();
    char buf[64];
    DWORD n = GetPrivateProfileStringA(c.section, c.key, c.def, buf, sizeof(buf), (dir / "a.ini").c_str());
    EXPECT_STREQ(buf, c.expected);
    EXPECT_EQ(n, std::strlen(c.expected));
    EXPECT_EQ(GetLastError(), c.lastError);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileRead,
    ::testing::Values(ReadCase{"Screen", "WIDTH", "0", "1920", ERROR_SUCCESS},         // trimmed, first section wins
                      ReadCase{"SCREEN", "width", "0", "1920", ERROR_SUCCESS},         // case-insensitive
                      ReadCase{"Screen", "Quoted", "", "  spaced  ", ERROR_SUCCESS},   // quotes removed
                      ReadCase{"Network Info", "IP", "", "10.0.0.1", ERROR_SUCCESS},
                      ReadCase{"Screen", "HEIGHT", "720  ", "720", ERROR_FILE_NOT_FOUND},  // default, blanks cut
                      ReadCase{"Nowhere", "WIDTH", "x", "x", ERROR_FILE_NOT_FOUND},
                      ReadCase{"Screen", "WIDTH", nullptr, "1920", ERROR_SUCCESS}));

TEST(Profile, MissingFileReadsDefaults) {
    qmtest::TempDir dir;
    char buf[16];
    GetPrivateProfileStringA("A", "B", "def", buf, sizeof(buf), (dir / "none.ini").c_str());
    EXPECT_STREQ(buf, "def");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(GetPrivateProfileIntA("A", "B", 7, (dir / "none.ini").c_str()), 7u);
}

TEST(Profile, IntegersAndTruncation) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "a.ini", kIni);
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Network Info", "PORT", 0, (dir / "a.ini").c_str())), -1);
    char small[4];
    DWORD n = GetPrivateProfileStringA("Screen", "WIDTH", "", small, sizeof(small), (dir / "a.ini").c_str());
    EXPECT_STREQ(small, "192");
    EXPECT_EQ(n, 3u);
}

TEST(Profile, WriteKeepsEveryOtherLine) {
    qmtest::TempDir dir;
    const std::string path = dir / "a.ini";
    qmtest::WriteFile(path, kIni);
    ASSERT_TRUE(WritePrivateProfileStringA("SCREEN", "width", "1024", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("Screen", "HEIGHT", "600", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("New", "Key", "v", path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path),
              "; settings\r\n"
              "[Screen]\r\n"
              "width=1024\r\n"
              "Quoted=\"  spaced  \"\r\n"
              "HEIGHT=600\r\n"
              "\r\n"
              "[network info]\r\n"
              "IP=10.0.0.1\r\n"
              "PORT=-1\r\n"
              "[Screen]\r\n"
              "WIDTH=800\r\n"
              "\r\n"
              "[New]\r\n"
              "Key=v\r\n");
}

TEST(Profile, WriteCreatesFileAndDeletes) {
    qmtest::TempDir dir;
    const std::string path = dir / "new.ini";
    ASSERT_TRUE(WritePrivateProfileStringA("S", "A", "1", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "B", "2", path.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringA("S", "A", nullptr, path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nB=2\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "");
}

TEST(Profile, WriteIntoMissingDirectoryFails) {
    qmtest::TempDir dir;
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", (dir / "no/such/dir.ini").c_str()));
}

TEST(Profile, SectionAndKeyLists) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "a.ini", "[A]\nx=1\ny=2\n[B]\n");
    char buf[32];
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof(buf), (dir / "a.ini").c_str());
    EXPECT_EQ(std::string(buf, n), std::string("A\0B\0", 4));
    n = GetPrivateProfileStringA("A", nullptr, "", buf, sizeof(buf), (dir / "a.ini").c_str());
    EXPECT_EQ(std::string(buf, n), std::string("x\0y\0", 4));
}

}  // namespace
