// The game's files are named as on a file system that ignores case: the
// client asks for "FXs\..." in one place and "Fxs\..." in another. The file
// opener finds a loose file whatever the case of its folders and name; an
// exact spelling still wins, and a missing file stays missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Engine/VisFile.h"
#include "Engine/VisFileStream.h"
#include "Support/TestSupport.h"

namespace {

class FileNameCase : public ::testing::Test {
protected:
    void SetUp() override {
        qmtest::WriteFile(root / "Fxs/Warrior.XML", "warrior");
        qmtest::WriteFile(root / "Twins/X.txt", "upper");
        qmtest::WriteFile(root / "Twins/x.txt", "lower");
    }
    void TearDown() override { VisFile_cl::RemoveAllDataDirectories(); }

    static std::string Read(const std::string& name) {
        std::string content;
        if (!VisFile_cl::LoadFile(name.c_str(), content)) return "<missing>";
        return content;
    }

    qmtest::TempDir root;
};

TEST_F(FileNameCase, ADataDirectoryFindsFilesWhateverTheirCase) {
    ASSERT_TRUE(VisFile_cl::AddDataDirectory(root.path().c_str()));
    struct Case {
        const char* name;
        const char* content;
    };
    const Case cases[] = {
        {"Fxs\\Warrior.XML", "warrior"},
        {"FXs\\Warrior.XML", "warrior"},
        {"fxs/warrior.xml", "warrior"},
        {"./FXS/WARRIOR.XML", "warrior"},
        // Exact names win; of two names that differ only in case, the
        // first in byte order is taken.
        {"Twins/x.txt", "lower"},
        {"Twins/X.txt", "upper"},
        {"twins/X.TXT", "upper"},
        {"FXs\\Mage.XML", "<missing>"},
        {"Nowhere/Warrior.XML", "<missing>"},
        {"FXs\\Warrior.XML\\more", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.name), c.content);
        EXPECT_EQ(VisFile_cl::Exists(c.name), std::string(c.content) != "<missing>");
    }
    std::unique_ptr<IVFileInStream> stream(Vision::File::Open("FXS\\warrior.xml", 0));
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(stream->GetSize(), 7);
    EXPECT_EQ(VisFile_cl::ResolvePath("FXs\\Warrior.XML"), root / "Fxs/Warrior.XML");
}

TEST_F(FileNameCase, WithoutDataDirectoriesTheCurrentFolderAndAbsoluteNamesToo) {
    {
        qmtest::ScopedCurrentDirectory here(root.path());
        EXPECT_EQ(Read("FXs\\Warrior.XML"), "warrior");
        EXPECT_EQ(Read("FXs\\Mage.XML"), "<missing>");
    }
    std::string absolute = root / "FXS/WARRIOR.xml";
    EXPECT_EQ(Read(absolute), "warrior");
}

}  // namespace
