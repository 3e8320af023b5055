// The engine's XML documents: loading through the file system, the element
// walk and the attribute readers.
#include <gtest/gtest.h>

#include <string>

#include "Engine/VString.h"
#include "Engine/VisFile.h"
#include "Engine/VisXml.h"
#include "Support/TestSupport.h"

namespace {

// Loads XML files through the data directories, walks their elements and reads attributes into
// typed values. The fixture makes a temporary directory the only data directory and removes it
// from the list afterwards, because that list is shared by the whole process. The attribute test
// parses its text from memory and needs no directory.
class XmlFile : public ::testing::Test {
protected:
    void SetUp() override {
        // A directory left over from elsewhere could supply a file of the same name, such as
        // "missing.xml".
        VisFile_cl::RemoveAllDataDirectories();
        ASSERT_TRUE(VisFile_cl::AddDataDirectory(m_dir.path().c_str()));
    }
    void TearDown() override { VisFile_cl::RemoveAllDataDirectories(); }
    qmtest::TempDir m_dir;
};

TEST_F(XmlFile, LoadsThroughTheDataDirectoriesWithBackslashes) {
    qmtest::WriteFile(m_dir / "sub.xml", "<Root><A/><B x='1'/><A/></Root>");
    TiXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile("sub.xml"));
    TiXmlElement* root = doc.RootElement();
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->Value(), "Root");
    TiXmlElement* first = root->FirstChildElement();
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->Value(), "A");
    // Named sibling walk skips other names; the same element gives the same pointer.
    TiXmlElement* nextA = first->NextSiblingElement("A");
    ASSERT_NE(nextA, nullptr);
    EXPECT_EQ(nextA->NextSiblingElement(), nullptr);
    EXPECT_EQ(root->FirstChildElement("B"), first->NextSiblingElement());
}

TEST_F(XmlFile, RefusesMissingMalformedAndOversizedFiles) {
    qmtest::WriteFile(m_dir / "bad.xml", "<Root><A></Root>");
    // The blanks alone fill kMaxFileBytes and the tags add 7 bytes. The text is well formed, so
    // its size is the only reason to refuse it.
    qmtest::WriteFile(m_dir / "big.xml", "<R>" + std::string(TiXmlDocument::kMaxFileBytes, ' ') + "</R>");
    TiXmlDocument doc;
    EXPECT_FALSE(doc.LoadFile("missing.xml"));
    EXPECT_FALSE(doc.LoadFile("bad.xml"));
    // After a failed load there is no root, so callers must check before using it.
    EXPECT_EQ(doc.RootElement(), nullptr);
    EXPECT_FALSE(doc.LoadFile("big.xml"));
    EXPECT_FALSE(doc.LoadFile(nullptr));
}

TEST(XmlHelper, ReadsAttributesWithZeroForMissingOrUnreadable) {
    TiXmlDocument doc;
    const std::string text = "<E f='2.5' i='-7' s='Bip01 Head' bad='x1' inf='inf'/>";
    ASSERT_TRUE(doc.Parse(text.data(), text.size()));
    TiXmlElement* e = doc.RootElement();
    float f = 9.0f;
    int i = 9;
    VString s("old");
    EXPECT_TRUE(XMLHelper::Exchange_Float(e, "f", f, false));
    EXPECT_FLOAT_EQ(f, 2.5f);
    EXPECT_TRUE(XMLHelper::Exchange_Int(e, "i", i, false));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(XMLHelper::Exchange_VString(e, "s", s, false));
    EXPECT_STREQ(s.AsChar(), "Bip01 Head");

    EXPECT_FALSE(XMLHelper::Exchange_Float(e, "none", f, false));
    // f held 2.5 from the read above, so a failed read overwrites the value with zero.
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(XMLHelper::Exchange_Float(e, "bad", f, false));
    EXPECT_EQ(f, 0.0f);
    // Number parsers commonly accept "inf", but here an infinite value counts as unreadable.
    EXPECT_FALSE(XMLHelper::Exchange_Float(e, "inf", f, false));
    EXPECT_EQ(f, 0.0f);
    EXPECT_FALSE(XMLHelper::Exchange_Int(e, "bad", i, false));
    EXPECT_EQ(i, 0);
    EXPECT_FALSE(XMLHelper::Exchange_VString(e, "none", s, false));
    EXPECT_TRUE(s.IsEmpty());
    // Only reading exists: the write direction leaves the value alone.
    i = 5;
    EXPECT_FALSE(XMLHelper::Exchange_Int(e, "i", i, true));
    EXPECT_EQ(i, 5);
}

}  // namespace
