// Data directories: the archive scan over a temporary tree, the key choice,
// the registration order of each archive mode and what the engine's file
// system then serves, the removal, and the two resource managers.
#include <filesystem>

#include "Combat/VActionResourceManager.h"
#include "Combat/VAkashicResourceManager.h"
#include "Engine/VisArchive.h"
#include "Engine/VisFile.h"
#include "Engine/VisResourceSystem.h"
#include "GeneralFixture.h"
#include "System/ResourceManagers.h"

namespace {

using qmtest::WriteFile;
namespace fs = std::filesystem;
using Files = std::vector<std::pair<std::string, std::string>>;

// The registered directories and the log are static state that outlives a test, so they are
// cleared both before and after the body. Tests run with the client folder as working directory,
// which is why registrations such as "a.vArc" or "../Assets" can be relative.
class DataDirectories : public ::testing::Test {
protected:
    void SetUp() override {
        base = fs::canonical(tmp.path()).string();
        // The client folder sits one level below the temporary directory, so that the "../Assets"
        // of loose mode still falls inside the tree that is thrown away.
        root = base + "/client";
        fs::create_directories(root);
        cwd = std::make_unique<qmtest::ScopedCurrentDirectory>(root);
        VisFile_cl::RemoveAllDataDirectories();
        CDebugLog::ClearAll();
        WriteFile(root + "/Deployment.ini", qmtest::kTestDeployment);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with
        // settings that did not load.
        ASSERT_TRUE(settings.Load((root + "/Deployment.ini").c_str()));
    }
    void TearDown() override {
        VisFile_cl::RemoveAllDataDirectories();
        CDebugLog::ClearAll();
        // The scoped working directory is given up before the members are destroyed, so the
        // process no longer depends on it when the tree goes.
        cwd.reset();
    }
    // Packs the files into an archive below root, making its parent folders first; a null key
    // leaves it openable without one. The ASSERT ends only this helper, not the calling test, so a
    // failed write is reported and the test goes on.
    void Archive(const std::string& rel, const Files& files, const char* key = nullptr) {
        fs::create_directories(fs::path(root + "/" + rel).parent_path());
        ASSERT_TRUE(VisPackedArchive::Write((root + "/" + rel).c_str(), files, key)) << rel;
    }
    // The scan gets the root twice, as a search pattern with a backslash and as the prefix that
    // the results are relative to: root/datas/data13.v comes back as "datas\data13.v".
    std::vector<std::string> Scan() {
        std::vector<std::string> list;
        ScanArchives((root + "\\*.*").c_str(), root.c_str(), list);
        return list;
    }
    // A failed load gives "(none)", which keeps a missing file apart from an empty one, whose
    // content would be "".
    static std::string Load(const char* path) {
        std::string content;
        return VisFile_cl::LoadFile(path, content) ? content : "(none)";
    }

    // Declared first and therefore destroyed last, after the working directory object that points
    // into it.
    qmtest::TempDir tmp;
    std::string base, root;
    // Held by pointer because the folder it enters exists only once SetUp has created it.
    std::unique_ptr<qmtest::ScopedCurrentDirectory> cwd;
    DeploymentSettings settings;
};

TEST_F(DataDirectories, ScanFindsArchivesDepthFirstInNameOrder) {
    for (const char* file : {"data12.vArc", "B.v", "a.VARC", "notes.txt", "x.vArcx", "x.v.bak", "datas/data13.v",
                             "datas/deep/er/data73.vArc", "datas/deep/er/readme.v.txt", "Zed/last.V"})
        WriteFile(root + "/" + file, "x");
    fs::create_directories(root + "/empty");
    // The link leads back to the root, so following it would list the same archives again under
    // datas/loop and then descend once more.
    fs::create_directory_symlink(root, root + "/datas/loop");  // not followed
    EXPECT_EQ(Scan(), (std::vector<std::string>{"a.VARC", "B.v", "data12.vArc", "datas\\data13.v",
                                                "datas\\deep\\er\\data73.vArc", "Zed\\last.V"}));
}

// A folder that does not exist is no error, just an empty list. The second scan does have a folder
// to read, but its only file is the Deployment.ini from SetUp, which is no archive.
TEST_F(DataDirectories, ScanOfAMissingOrEmptyRootFindsNothing) {
    std::vector<std::string> list;
    ScanArchives((base + "/nowhere\\*.*").c_str(), (base + "/nowhere").c_str(), list);
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(Scan().empty());
}

struct KeyCase {
    const char* path;
    bool found;
    const char* key;
};
// The fixture already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ArchiveKey : public DataDirectories, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ArchiveKey, FirstPatternInTableOrderChoosesTheKey) {
    // Starting from a non-empty string shows that a failed lookup clears the output: for
    // "Data12.v" the key must end as "", not "stale".
    std::string key = "stale";
    EXPECT_EQ(GetArchiveKey(settings, GetParam().path, key), GetParam().found);
    EXPECT_EQ(key, GetParam().key);
}

// A pattern may match anywhere in the path, folder or extra suffix included. In
// "x\data02_data12.v" both data02 and data12 match, and data12 wins by its place in the table
// although data02 stands earlier in the name.
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveKey,
                         ::testing::Values(KeyCase{"data12.vArc", true, "key-12"},
                                           KeyCase{"datas\\data13.v", true, "key-13"},
                                           KeyCase{"pack\\data73_02.v", true, "key-73"},
                                           KeyCase{"data02.v", true, "key-02"},
                                           KeyCase{"x\\data02_data12.v", true, "key-12"},  // two patterns
                                           KeyCase{"Data12.v", false, ""},                 // letter case counts
                                           KeyCase{"datas\\other.v", false, ""}, KeyCase{"", false, ""}));

TEST_F(DataDirectories, KeysThatAreNotValidAreLeftOut) {
    // "zz" is not hexadecimal, "313" has an odd number of digits and the data02 value runs to 130
    // digits. A bad value counts as no key at all, so the lookup returns false instead of handing
    // out a partial key.
    WriteFile(root + "/Deployment.ini",
              "[Archive Keys]\nMask=5A\ndata12=zz\ndata13=313\ndata73=5a5a\ndata02=" + std::string(130, 'a') + "\n");
    // Loading again has to replace the table from SetUp; if its entries stayed, data12 would still
    // be found with key-12.
    ASSERT_TRUE(settings.Load((root + "/Deployment.ini").c_str()));
    std::string key;
    for (const char* path : {"data12.v", "data13.v", "data73.v", "data02.v"})
        EXPECT_FALSE(GetArchiveKey(settings, path, key)) << path;
    // Here the data12 value is well formed and the mask is at fault, with three digits. Without a
    // usable mask the entry gives no key either.
    WriteFile(root + "/Deployment.ini", "[Archive Keys]\nMask=5A5\ndata12=313f23776b68\n");
    ASSERT_TRUE(settings.Load((root + "/Deployment.ini").c_str()));
    EXPECT_FALSE(GetArchiveKey(settings, "data12.v", key));
    // The text of a key must not reach the log, so the lines gathered since SetUp are searched for
    // it.
    for (const auto& line : CDebugLog::GetHistory()) EXPECT_EQ(line.find("key-12"), std::string::npos) << line;
}

// An archive that fails to open is logged and left out, and the ones after it are still
// registered. Shared.zip is not found by the scan, as .zip is not an archive extension there; it
// is added last and writes no log line.
TEST_F(DataDirectories, PackedModeRegistersArchivesInScanOrderThenTheSharedFolder) {
    Archive("a.vArc", {{"common.txt", "from a"}, {"only_a.txt", "a"}});
    Archive("data12.vArc", {{"common.txt", "from data12"}, {"only12.txt", "12"}}, "key-12");
    Archive("datas/data13.v", {{"only13.txt", "13"}}, "another key");  // the configured key does not open it
    Archive("sub/deep/z.v", {{"models/m.txt", "model"}});
    // Only what lies below the part after '?' is served: Shared/data/shared.txt is reached as
    // shared.txt, while outside.txt cannot be reached.
    Archive("Shared.zip", {{"Shared/data/shared.txt", "shared"}, {"outside.txt", "no"}});

    AddDataDirectories(1, root.c_str(), settings);
    EXPECT_EQ(VisFile_cl::GetDataDirectories(),
              (std::vector<std::string>{"a.vArc", "data12.vArc", "sub/deep/z.v", "Shared.zip?Shared/data"}));
    // The log keeps the scan's backslashes, whereas the registered names above have '/'.
    EXPECT_EQ(CDebugLog::GetUserLog(),
              (std::vector<std::string>{"a.vArc Load : true", "data12.vArc Load : true", "datas\\data13.v Load : false",
                                        "sub\\deep\\z.v Load : true"}));
    // The first registered directory that holds a file serves it.
    EXPECT_EQ(Load("common.txt"), "from a");
    EXPECT_EQ(Load("only12.txt"), "12");
    EXPECT_EQ(Load("only13.txt"), "(none)");
    EXPECT_EQ(Load("models\\m.txt"), "model");
    EXPECT_EQ(Load(".\\shared.txt"), "shared");
    EXPECT_EQ(Load("outside.txt"), "(none)");
    std::string where;
    ASSERT_TRUE(VisFile_cl::LocateFile("only12.txt", where));
    // LocateFile names the registered directory that holds the file, not a path to the file
    // itself.
    EXPECT_EQ(where, "data12.vArc");

    // Removal gets no settings, only the mode and root, and must still take out the nested archive
    // and the shared folder.
    RemoveDataDirectories(1, root.c_str());
    EXPECT_TRUE(VisFile_cl::GetDataDirectories().empty());
}

// text.txt exists in the archive, in Localization and in the shared folder, so its content shows
// who wins. The archives come first, which means a localized file is seen only when no archive has
// the same name, as with only.txt.
TEST_F(DataDirectories, LocalizedModeAddsTheLocalizationFolder) {
    Archive("a.v", {{"text.txt", "archive"}});
    Archive("Shared.zip", {{"Shared/data/text.txt", "shared"}});
    WriteFile(root + "/Localization/text.txt", "localized");
    WriteFile(root + "/Localization/only.txt", "localized only");
    AddDataDirectories(2, root.c_str(), settings);
    EXPECT_EQ(VisFile_cl::GetDataDirectories(),
              (std::vector<std::string>{"a.v", "Localization", "Shared.zip?Shared/data"}));
    EXPECT_EQ(Load("text.txt"), "archive");
    EXPECT_EQ(Load("only.txt"), "localized only");
    RemoveDataDirectories(2, root.c_str());
    EXPECT_TRUE(VisFile_cl::GetDataDirectories().empty());
}

TEST_F(DataDirectories, LooseModeRegistersTheAssetFolders) {
    Archive("a.v", {{"text.txt", "archive"}});  // not registered in loose mode
    Archive("Shared.zip", {{"Shared/data/shared.txt", "shared"}});
    WriteFile(base + "/Assets/text.txt", "assets");
    WriteFile(base + "/Assets/Scenes/text.txt", "scenes");
    WriteFile(base + "/Assets/Scenes/town.vscene", "town");
    AddDataDirectories(0, root.c_str(), settings);
    EXPECT_EQ(VisFile_cl::GetDataDirectories(),
              (std::vector<std::string>{"../Assets", "../Assets/Scenes", "Shared.zip?Shared/data"}));
    // The user log has lines for scanned archives only, and this mode scans none, so a.v leaves no
    // trace.
    EXPECT_TRUE(CDebugLog::GetUserLog().empty());
    EXPECT_EQ(Load("text.txt"), "assets");
    // Scenes is registered in its own right besides its parent, so a scene is found by its bare
    // file name; for text.txt, present in both, Assets comes first.
    EXPECT_EQ(Load("town.vscene"), "town");
    EXPECT_EQ(Load("shared.txt"), "shared");
    // For a loose file the resolved path is the registered folder plus the name, relative to the
    // working directory.
    EXPECT_EQ(VisFile_cl::ResolvePath("town.vscene"), "../Assets/Scenes/town.vscene");
    RemoveDataDirectories(0, root.c_str());
    EXPECT_TRUE(VisFile_cl::GetDataDirectories().empty());
}

TEST_F(DataDirectories, EmptyTreeLeavesOnlyTheSharedFolder) {
    Archive("Shared.zip", {{"Shared/data/shared.txt", "shared"}});
    AddDataDirectories(1, root.c_str(), settings);
    EXPECT_EQ(VisFile_cl::GetDataDirectories(), std::vector<std::string>{"Shared.zip?Shared/data"});
    EXPECT_TRUE(CDebugLog::GetUserLog().empty());
}

// The engine's file system on its own: what a registration accepts.
struct RegistrationCase {
    const char* path;
    const char* key;
    bool accepted;
};
// Takes the fixture for its temporary working directory and for the emptied directory list, which
// lets the test expect exactly one entry or none.
class Registration : public DataDirectories, public ::testing::WithParamInterface<RegistrationCase> {};

TEST_P(Registration, ArchivesMustOpenLooseFoldersNeedNot) {
    Archive("open.v", {{"f.txt", "1"}});
    Archive("locked.vArc", {{"f.txt", "1"}}, "secret");
    Archive("folder.zip", {{"in/f.txt", "1"}});
    // The first four bytes are the right magic, so the refusal has to come from what follows: the
    // 15 bytes are fewer than the 32 of a header.
    WriteFile(root + "/broken.v", "QMPK not really");
    EXPECT_EQ(VisFile_cl::AddDataDirectory(GetParam().path, GetParam().key), GetParam().accepted);
    // A refused registration must not leave an entry behind, hence the count of 0.
    EXPECT_EQ(VisFile_cl::GetDataDirectories().size(), GetParam().accepted ? 1u : 0u);
}

// A key given for an unlocked archive is ignored, and a key is compared with its letter case. A
// loose folder may be registered before it exists, but an archive, with or without a '?' part,
// must be there and open.
INSTANTIATE_TEST_SUITE_P(Cases, Registration,
                         ::testing::Values(RegistrationCase{"open.v", nullptr, true},
                                           RegistrationCase{"open.v", "unused", true},
                                           RegistrationCase{"locked.vArc", "secret", true},
                                           RegistrationCase{"locked.vArc", "Secret", false},
                                           RegistrationCase{"locked.vArc", nullptr, false},
                                           RegistrationCase{"folder.zip?in", nullptr, true},
                                           RegistrationCase{"missing.zip?in", nullptr, false},
                                           RegistrationCase{"missing.vArc", nullptr, false},
                                           RegistrationCase{"broken.v", nullptr, false},
                                           RegistrationCase{"..\\not\\there\\yet", nullptr, true},
                                           RegistrationCase{"", nullptr, false}));

TEST_F(DataDirectories, SearchOrderIsRegistrationOrderAndBackslashesReadAsSlashes) {
    WriteFile(root + "/first/models/a.txt", "first");
    WriteFile(root + "/second/models/a.txt", "second");
    WriteFile(root + "/second/models/b.txt", "second b");
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(".\\first\\"));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory("second"));
    // Registering a known directory again succeeds but neither adds a second entry nor moves the
    // first one.
    ASSERT_TRUE(VisFile_cl::AddDataDirectory("first"));  // already there: stays first
    EXPECT_EQ(VisFile_cl::GetDataDirectories(), (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(Load("models\\a.txt"), "first");
    EXPECT_EQ(Load("models/b.txt"), "second b");
    // Removal brings the path into the same form as registration, so ".\first" finds the entry
    // added as ".\first\".
    EXPECT_TRUE(VisFile_cl::RemoveDataDirectory(".\\first"));
    EXPECT_EQ(Load("models\\a.txt"), "second");
    EXPECT_FALSE(VisFile_cl::RemoveDataDirectory("never"));
}

// The read listener hears each file read whole, loose or packed, by the
// path it was asked for with '/' separators; a missing file, one over the
// size limit and a file only tested for are not heard.
std::vector<std::string> g_heard;
// The listener is passed as a plain function address and can carry no state, so the paths are
// collected in a global.
void HearRead(const char* path) { g_heard.emplace_back(path); }

TEST_F(DataDirectories, TheReadListenerHearsEachFileReadByTheAskedPath) {
    WriteFile(root + "/loose/Camera/Sweep.CAM", "sweep");
    Archive("packed.vArc", {{"Camera/Packed.CAM", "packed"}});
    ASSERT_TRUE(VisFile_cl::AddDataDirectory("loose"));
    ASSERT_TRUE(VisFile_cl::AddDataDirectory("packed.vArc"));
    g_heard.clear();
    VisFile_cl::SetReadListener(&HearRead);
    EXPECT_EQ(Load("Camera\\Sweep.CAM"), "sweep");
    EXPECT_EQ(Load("Camera/Packed.CAM"), "packed");
    EXPECT_EQ(Load("Camera\\Missing.CAM"), "(none)");
    std::string content;
    // The limit is 4 bytes and "sweep" has 5, so the load fails and the listener is not called.
    EXPECT_FALSE(VisFile_cl::LoadFile("Camera/Sweep.CAM", content, 4));
    EXPECT_TRUE(VisFile_cl::Exists("Camera/Sweep.CAM"));
    // TearDown does not unset the listener, so it is done here; the read that follows must leave
    // the list at two entries.
    VisFile_cl::SetReadListener(nullptr);
    EXPECT_EQ(Load("Camera/Sweep.CAM"), "sweep");
    EXPECT_EQ(g_heard, (std::vector<std::string>{"Camera/Sweep.CAM", "Camera/Packed.CAM"}));
}

TEST_F(DataDirectories, ResourceManagersLiveFromStartUpToShutdown) {
    // The registrations and the journal are static, so they are reset for the exact counts of 2
    // and 7 below to hold.
    VisResourceSystem_cl::Reset();
    RegisterGameResourceManagers();
    ASSERT_NE(g_pActionResourceManager, nullptr);
    ASSERT_NE(g_pAkashicResourceManager, nullptr);
    const auto& regs = VisResourceSystem_cl::GetRegistrations();
    ASSERT_EQ(regs.size(), 2u);
    EXPECT_EQ(regs[0].manager, g_pActionResourceManager);
    EXPECT_EQ(regs[1].manager, g_pAkashicResourceManager);
    EXPECT_EQ(regs[0].viewerColor, 0xFF808080u);
    EXPECT_EQ(regs[1].viewerColor, 0xFF808080u);

    UnregisterGameResourceManagers();
    EXPECT_EQ(g_pActionResourceManager, nullptr);
    EXPECT_EQ(g_pAkashicResourceManager, nullptr);
    EXPECT_TRUE(VisResourceSystem_cl::GetRegistrations().empty());
    // Both managers are purged before either is unregistered, with the viewer step in between, and
    // each round keeps the order of registration.
    EXPECT_EQ(VisResourceSystem_cl::GetJournal(),
              (std::vector<std::string>{"register VActionResourceManager", "register VAkashicResourceManager",
                                        "purge VActionResourceManager", "purge VAkashicResourceManager", "viewer",
                                        "unregister VActionResourceManager", "unregister VAkashicResourceManager"}));
    UnregisterGameResourceManagers();  // a second shutdown finds nothing to do
    // Seven is two registrations, two purges, the viewer step and two removals; the second
    // shutdown adds nothing.
    EXPECT_EQ(VisResourceSystem_cl::GetJournal().size(), 7u);
}

}  // namespace

namespace {

// Archive bytes from outside: every damaged index is refused as a whole.
std::string Header(std::uint16_t version, std::uint16_t flags, std::uint32_t count, std::uint32_t indexSize) {
    std::string h = "QMPK";
    // Writes the lowest byte first, so 15 in four bytes becomes 0F 00 00 00. The fields add up to
    // a header of 4 + 2 + 2 + 16 + 4 + 4 = 32 bytes.
    auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) h.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(version, 2);
    put(flags, 2);
    h.append(16, '\0');  // key digest
    put(count, 4);
    put(indexSize, 4);
    return h;
}
// An index entry is a two-byte name length, the name, then offset and size in four bytes each, low
// byte first. It takes 10 bytes more than the name; the offset counts from the start of the
// archive, header included.
std::string Entry(const std::string& name, std::uint32_t offset, std::uint32_t size) {
    std::string e;
    e.push_back(static_cast<char>(name.size() & 0xFF));
    e.push_back(static_cast<char>(name.size() >> 8));
    e += name;
    for (std::uint32_t v : {offset, size})
        for (int i = 0; i < 4; ++i) e.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return e;
}

struct ArchiveBytesCase {
    const char* what;
    // A std::string and not a C string, because the header and the entries contain zero bytes.
    std::string bytes;
    bool opens;
};

class ArchiveBytes : public ::testing::TestWithParam<ArchiveBytesCase> {};

TEST_P(ArchiveBytes, DamagedIndexIsRefused) {
    const std::string& b = GetParam().bytes;
    VisPackedArchive archive;
    EXPECT_EQ(archive.ParseIndex(reinterpret_cast<const std::uint8_t*>(b.data()), b.size(), b.size(), nullptr),
              GetParam().opens)
        << GetParam().what;
    if (!GetParam().opens) {
        // Names read before the fault was met must be dropped as well: in "name twice" the first
        // entry is good on its own.
        EXPECT_TRUE(archive.GetNames().empty());
    }
}

// One entry "a.txt" (5 + 2 + 8 = 15 index bytes) holding "hello" at offset 47.
const std::string kGoodIndex = Entry("a.txt", 47, 5);
// The good archive has data from 32 + 15 = 47 to its end at 52. Size 6 would reach 53, and offset
// 40 lies in the index. Offset 0xFFFFFFFF plus 5 is 4 in 32 bits, so a wrapped sum would pass a
// check against the end. The bad names "../ax", "a//tx" and "/a.tx" have five letters like
// "a.txt", which keeps the index at 15 bytes and leaves the name as the only fault. An index with
// no entries is valid.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveBytes,
    ::testing::Values(
        ArchiveBytesCase{"good", Header(1, 0, 1, 15) + kGoodIndex + "hello", true},
        ArchiveBytesCase{"short header", Header(1, 0, 1, 15).substr(0, 31), false},
        ArchiveBytesCase{"wrong magic", "QMPX" + Header(1, 0, 1, 15).substr(4) + kGoodIndex + "hello", false},
        ArchiveBytesCase{"other version", Header(2, 0, 1, 15) + kGoodIndex + "hello", false},
        ArchiveBytesCase{"locked, no key", Header(1, 1, 1, 15) + kGoodIndex + "hello", false},
        ArchiveBytesCase{"index past the end", Header(1, 0, 1, 400) + kGoodIndex + "hello", false},
        ArchiveBytesCase{"more entries than fit", Header(1, 0, 0x10000000, 15) + kGoodIndex + "hello", false},
        ArchiveBytesCase{"data past the end", Header(1, 0, 1, 15) + Entry("a.txt", 47, 6) + "hello", false},
        ArchiveBytesCase{"data inside the index", Header(1, 0, 1, 15) + Entry("a.txt", 40, 5) + "hello", false},
        ArchiveBytesCase{"offset wraps", Header(1, 0, 1, 15) + Entry("a.txt", 0xFFFFFFFF, 5) + "hello", false},
        ArchiveBytesCase{"name leaves the archive", Header(1, 0, 1, 15) + Entry("../ax", 47, 5) + "hello", false},
        ArchiveBytesCase{"name with an empty part", Header(1, 0, 1, 15) + Entry("a//tx", 47, 5) + "hello", false},
        ArchiveBytesCase{"absolute name", Header(1, 0, 1, 15) + Entry("/a.tx", 47, 5) + "hello", false},
        ArchiveBytesCase{"empty name", Header(1, 0, 1, 10) + Entry("", 42, 5) + "hello", false},
        ArchiveBytesCase{"name twice", Header(1, 0, 2, 30) + Entry("a.txt", 62, 5) + Entry("a.txt", 62, 5) + "hello",
                         false},
        ArchiveBytesCase{"index longer than its entries", Header(1, 0, 1, 16) + kGoodIndex + "-hello", false},
        ArchiveBytesCase{"empty archive", Header(1, 0, 0, 0), true}));

}  // namespace
