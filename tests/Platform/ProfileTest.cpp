// Ini-file functions: reads, defaults and writes that keep the rest of a file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>

#include <cstring>
#include <fstream>
#include <string>

#include "Support/TestSupport.h"
#include "Win32/Profile.h"

namespace {

// Runs the private-profile calls on files in temporary directories and compares the returned
// values and the exact bytes left on disk. A read turns section and key into a value or the
// default; a write changes one entry and keeps the others. The later tests cover the cache in
// front of the files, which must save reads yet notice outside changes, and WriteBatch, which
// holds writes back until the outermost batch ends. This sample has two [Screen] sections, so
// reads and writes must both settle on the first.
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

// The last error tells a stored value from a default of the same text: ERROR_SUCCESS for a key
// that was found, ERROR_FILE_NOT_FOUND where the default was used. The default may be null when
// the key exists.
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
    // The count leaves out the terminating zero.
    EXPECT_EQ(n, std::strlen(c.expected));
    // Nothing clears the last error before the call, so a successful read has to set ERROR_SUCCESS
    // itself; otherwise an error left by an earlier case could show through.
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
    // The integer call falls back in the same way, and its result is unsigned, hence 7u.
    EXPECT_EQ(GetPrivateProfileIntA("A", "B", 7, (dir / "none.ini").c_str()), 7u);
}

TEST(Profile, IntegersAndTruncation) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "a.ini", kIni);
    // The function returns a UINT, so a stored -1 arrives as the largest unsigned value and the
    // cast brings the sign back.
    EXPECT_EQ(static_cast<int>(GetPrivateProfileIntA("Network Info", "PORT", 0, (dir / "a.ini").c_str())), -1);
    char small[4];
    // Four bytes hold three characters and the terminator: "1920" becomes "192", and the count is
    // the 3 characters copied, not the 4 that were stored.
    DWORD n = GetPrivateProfileStringA("Screen", "WIDTH", "", small, sizeof(small), (dir / "a.ini").c_str());
    EXPECT_STREQ(small, "192");
    EXPECT_EQ(n, 3u);
}

TEST(Profile, WriteKeepsEveryOtherLine) {
    qmtest::TempDir dir;
    const std::string path = dir / "a.ini";
    qmtest::WriteFile(path, kIni);
    // Names match without regard to case. The key line is written anew in the caller's spelling
    // and without blanks, so "WIDTH = 1920 " becomes "width=1024", while the header stays
    // "[Screen]".
    ASSERT_TRUE(WritePrivateProfileStringA("SCREEN", "width", "1024", path.c_str()));
    // A new key joins the end of the first matching section, ahead of the blank line that sets off
    // the next one.
    ASSERT_TRUE(WritePrivateProfileStringA("Screen", "HEIGHT", "600", path.c_str()));
    // A new section goes to the end of the file, after a blank line.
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
    // A null value deletes the key, and a null key further down deletes the whole section. The
    // file itself remains, even when nothing is left in it.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "A", nullptr, path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nB=2\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", nullptr, nullptr, path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "");
}

TEST(Profile, WriteIntoMissingDirectoryFails) {
    qmtest::TempDir dir;
    // A write creates a missing file but not a missing directory.
    EXPECT_FALSE(WritePrivateProfileStringA("S", "A", "1", (dir / "no/such/dir.ini").c_str()));
}

TEST(Profile, SectionAndKeyLists) {
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "a.ini", "[A]\nx=1\ny=2\n[B]\n");
    char buf[32];
    // A null section asks for the section names, and a null key for the keys of one section. Each
    // name ends in a zero, and the count includes these: "A" and "B" give 4.
    DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", buf, sizeof(buf), (dir / "a.ini").c_str());
    // Both strings are built with a length, as the zeros inside would otherwise end them after the
    // first name.
    EXPECT_EQ(std::string(buf, n), std::string("A\0B\0", 4));
    n = GetPrivateProfileStringA("A", nullptr, "", buf, sizeof(buf), (dir / "a.ini").c_str());
    EXPECT_EQ(std::string(buf, n), std::string("x\0y\0", 4));
}

// "Key " names the key "Key" on writing as on reading: the line is replaced,
// not written a second time, and a new line is written without the blank.
TEST(Profile, WriteTrimsTheKeyAndSection) {
    qmtest::TempDir dir;
    const std::string path = dir / "a.ini";
    qmtest::WriteFile(path, "[Test Info]\r\nCreateUserLogFile =1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("Test Info", "CreateUserLogFile ", "0", path.c_str()));
    // Tabs are trimmed as well as blanks, and the section name is treated like the key.
    ASSERT_TRUE(WritePrivateProfileStringA(" New ", " Key\t", "v", path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[Test Info]\r\nCreateUserLogFile=0\r\n\r\n[New]\r\nKey=v\r\n");
    char buf[8];
    // Reading with the trailing blank finds the line that was written without it.
    GetPrivateProfileStringA("Test Info", "CreateUserLogFile ", "", buf, sizeof(buf), path.c_str());
    EXPECT_STREQ(buf, "0");
}

// Read system calls this process has made so far.
long ReadCalls() {
    // The kernel lists its counters here as pairs of a name with a colon and a number, which is
    // why the loop takes two items at a time.
    std::ifstream io("/proc/self/io");
    std::string name;
    long value = 0;
    while (io >> name >> value)
        if (name == "syscr:") return value;
    // Tells the caller that the counter could not be had; the test stops on it rather than compare
    // nonsense.
    return -1;
}

// Gives a file a modification time an hour back, as a file of an installed
// client root has.
void MakeOld(const std::string& path) {
    // utimes takes the access time first and the modification time second; both get the same
    // value.
    timeval times[2];
    gettimeofday(&times[0], nullptr);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    // A failing ASSERT in a helper returns from the helper only. The calling test goes on, though
    // it is marked as failed.
    ASSERT_EQ(utimes(path.c_str(), times), 0);
}

TEST(ProfileCache, AFileIsReadAndParsedOnceForManyKeys) {
    qmtest::TempDir dir;
    const std::string path = dir / "many.ini";
    std::string ini = "[Keys]\r\n";
    for (int i = 0; i < 150; ++i) ini += "K" + std::to_string(i) + "=" + std::to_string(i) + "\r\n";
    qmtest::WriteFile(path, ini);
    MakeOld(path);

    const long before = ReadCalls();
    ASSERT_GE(before, 0);
    for (int i = 0; i < 150; ++i)
        ASSERT_EQ(GetPrivateProfileIntA("Keys", ("K" + std::to_string(i)).c_str(), -1, path.c_str()),
                  static_cast<UINT>(i));
    // One read per lookup would come to 150 or more. The small allowance also has to cover reads
    // of /proc/self/io made by the measurement itself.
    EXPECT_LE(ReadCalls() - before, 4);
}

// The change is a plain function pointer, so the lambdas in the table cannot capture anything and
// get the path as an argument.
struct ChangeCase {
    const char* what;
    void (*change)(const std::string& path);
    const char* expected;
};

// Every way the file can change is seen by the next read, whenever it happens.
class ProfileCacheChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(ProfileCacheChange, NextReadSeesIt) {
    // Both ages matter because file times have a limited resolution. Rewriting an hour-old file
    // moves its time plainly, while two writes in quick succession can carry the same time.
    for (const bool old : {false, true}) {
        qmtest::TempDir dir;
        const std::string path = dir / "a.ini";
        qmtest::WriteFile(path, "[S]\nV=1\n");
        if (old) MakeOld(path);
        char buf[16];
        // This read gives the cache its chance to hold the old value; without it the second read
        // would prove nothing about noticing a change.
        GetPrivateProfileStringA("S", "V", "", buf, sizeof(buf), path.c_str());
        ASSERT_STREQ(buf, "1");
        GetParam().change(path);
        // The default differs from every value the cases write, so "none" can only mean that the
        // key was not found.
        GetPrivateProfileStringA("S", "V", "none", buf, sizeof(buf), path.c_str());
        EXPECT_STREQ(buf, GetParam().expected) << GetParam().what << (old ? " (old file)" : " (new file)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileCacheChange,
    ::testing::Values(
        // Same size, same inode, at once: only the content shows the change.
        ChangeCase{"rewritten in place", [](const std::string& p) { qmtest::WriteFile(p, "[S]\nV=2\n"); }, "2"},
        ChangeCase{"written through the functions",
                   [](const std::string& p) { WritePrivateProfileStringA("S", "V", "3", p.c_str()); }, "3"},
        ChangeCase{"removed", [](const std::string& p) { std::remove(p.c_str()); }, "none"},
        ChangeCase{"replaced by another file",
                   [](const std::string& p) {
                       // The new file has the same length as the old one and takes over its path
                       // by renaming, so the path then leads to a different inode.
                       qmtest::WriteFile(p + ".new", "[S]\nV=4\n");
                       std::rename((p + ".new").c_str(), p.c_str());
                   },
                   "4"}));

// Gives 0 if the file cannot be examined.
ino_t InodeOf(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Saving a configuration writes every key: one that holds its value already
// leaves the file as it is.
TEST(ProfileCache, AWriteThatChangesNothingIsNotMade) {
    qmtest::TempDir dir;
    const std::string path = dir / "a.ini";
    qmtest::WriteFile(path, "[S]\r\nV=1\r\n");
    const ino_t before = InodeOf(path);
    // The counters run on across tests, so only the difference from this point is compared.
    const auto stats = Win32Profile::GetStatistics();
    ASSERT_TRUE(WritePrivateProfileStringA("S", "V", "1", path.c_str()));
    // Blanks around the names are trimmed before the comparison, so this too counts as unchanged.
    ASSERT_TRUE(WritePrivateProfileStringA(" S ", " V ", "1", path.c_str()));
    EXPECT_EQ(InodeOf(path), before);  // a write goes beside the file and is renamed over it
    EXPECT_EQ(Win32Profile::GetStatistics().unchangedWrites, stats.unchangedWrites + 2);
    // The key as the caller spells it is a change.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "v", "1", path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nv=1\r\n");
    ASSERT_TRUE(WritePrivateProfileStringA("S", "V", "2", path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nV=2\r\n");
    // Still two: neither the new spelling "v" nor the new value "2" was taken for an unchanged
    // write.
    EXPECT_EQ(Win32Profile::GetStatistics().unchangedWrites, stats.unchangedWrites + 2);
}

TEST(ProfileWriteBatch, WritesReachTheFileOnceWhenTheOutermostBatchEnds) {
    qmtest::TempDir dir;
    const std::string path = dir / "batch.ini";
    const std::string untouched = dir / "read-only-in-batch.ini";
    qmtest::WriteFile(path, "[S]\r\nA=1\r\n");
    char buf[16];
    {
        Win32Profile::WriteBatch outer;
        ASSERT_TRUE(WritePrivateProfileStringA("S", "A", "2", path.c_str()));
        {
            Win32Profile::WriteBatch inner;
            // Goes to the same file as the outer write, so the final content must hold both
            // changes.
            ASSERT_TRUE(WritePrivateProfileStringA("T", "B", "3", path.c_str()));
            EXPECT_TRUE(inner.Commit());  // the outer batch still holds the writes
        }
        // Nothing on disk yet, but this thread reads what it wrote.
        EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nA=1\r\n");
        // Reads through the profile functions and sees the pending value 2, while ReadFile above
        // still found 1 on disk.
        GetPrivateProfileStringA("S", "A", "", buf, sizeof(buf), path.c_str());
        EXPECT_STREQ(buf, "2");
        // A delete of what is not there, or a read, writes no file.
        ASSERT_TRUE(WritePrivateProfileStringA("S", "X", nullptr, untouched.c_str()));
        // The lookup finds neither file nor key, and must not make the batch create the file
        // either.
        GetPrivateProfileStringA("S", "A", "none", buf, sizeof(buf), untouched.c_str());
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nA=2\r\n\r\n[T]\r\nB=3\r\n");
    struct stat st{};
    // stat has to fail here: the batch touched this path by a delete and a read, yet no file came
    // of it.
    EXPECT_NE(stat(untouched.c_str(), &st), 0);
    // After the batch, writes go to disk at once again.
    ASSERT_TRUE(WritePrivateProfileStringA("S", "A", "4", path.c_str()));
    EXPECT_EQ(qmtest::ReadFile(path), "[S]\r\nA=4\r\n\r\n[T]\r\nB=3\r\n");
}

TEST(ProfileWriteBatch, AFileThatCannotBeWrittenFailsTheCommit) {
    qmtest::TempDir dir;
    Win32Profile::WriteBatch batch;
    // Inside a batch the write reports success even though the directory is missing, unlike the
    // same call without a batch. The failure comes out at Commit, so a caller that batches has to
    // check that result.
    EXPECT_TRUE(WritePrivateProfileStringA("S", "A", "1", (dir / "no/such/dir.ini").c_str()));
    EXPECT_FALSE(batch.Commit());
    EXPECT_FALSE(batch.Commit());  // the answer stays
}

TEST(ProfileCache, OversizedFileReadsAsMissing) {
    qmtest::TempDir dir;
    const std::string path = dir / "big.ini";
    // The key stands at the very start, ahead of 2 << 20 = 2,097,152 semicolons. Reading "none"
    // therefore shows that the file is refused as a whole, not cut off at a limit.
    qmtest::WriteFile(path, "[S]\nV=1\n" + std::string(2 << 20, ';'));
    char buf[16];
    GetPrivateProfileStringA("S", "V", "none", buf, sizeof(buf), path.c_str());
    EXPECT_STREQ(buf, "none");
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

}  // namespace
