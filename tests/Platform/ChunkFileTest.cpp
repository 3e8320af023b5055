// Chunk files: the byte layout, nesting, bounded reads and skipping.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "Engine/VChunkFile.h"

namespace {

// Chunks are written with the writer and read back from its bytes, while malformed input is
// spelled out byte by byte. The helper appends one char at a time, so zero bytes stay part of the
// string. On both sides chunks nest like a stack: EndChunk closes the innermost open one, and
// reads are limited to that chunk. Apart from the file manager test, everything runs in memory.
std::string Bytes(std::initializer_list<unsigned> list) {
    std::string s;
    for (unsigned b : list) s.push_back(static_cast<char>(b));
    return s;
}

TEST(ChunkFile, WriterLaysOutIdLengthAndLittleEndianValues) {
    VChunkFileWriter w;
    w.StartChunk(VChunkFile::MakeId("VERS"));
    w.WriteShort(-2);
    w.StartChunk(VChunkFile::MakeId("NAME"));
    w.WriteString("ab");
    w.EndChunk();
    w.EndChunk();
    // A length counts what follows its own 8 byte header. The inner 6 is 4 for the string length
    // plus 2 characters; the outer 16 is 2 for the short, 8 for the inner header and 6 for its
    // content.
    const std::string expected = Bytes({'V', 'E', 'R', 'S', 16, 0, 0, 0,  // outer: id, length 16
                                        0xFE, 0xFF,                         // s16 -2
                                        'N', 'A', 'M', 'E', 6, 0, 0, 0,     // inner: id, length 6
                                        2, 0, 0, 0, 'a', 'b'});             // string: length, bytes
    EXPECT_EQ(w.GetBytes(), expected);
    EXPECT_EQ(w.GetOpenChunks(), 0);
}

TEST(ChunkFile, ReadsNestedChunksAndClosingSkipsTheRest) {
    VChunkFileWriter w;
    w.StartChunk(VChunkFile::MakeId("OUTR"));
    w.StartChunk(VChunkFile::MakeId("INNR"));
    w.WriteDWord(7);
    w.WriteDWord(8);  // left unread
    w.EndChunk();
    w.WriteFloat(1.5f);
    w.EndChunk();

    VChunkFile f;
    ASSERT_TRUE(f.OpenFromMemory(w.GetBytes().data(), w.GetBytes().size()));
    std::uint32_t id = 0, len = 0;
    ASSERT_TRUE(f.OpenChunk(&id, &len));
    EXPECT_EQ(id, VChunkFile::MakeId("OUTR"));
    // Inner header, two DWORDs and the float: 20 bytes.
    EXPECT_EQ(len, 8u + 8u + 4u);
    ASSERT_TRUE(f.OpenChunk(&id, &len, VChunkFile::MakeId("INNR")));
    std::uint32_t v = 0;
    EXPECT_EQ(f.ReadDWord(&v), 4);
    EXPECT_EQ(v, 7u);
    // Closing moves to the end of the chunk, past the unread 8. Without that the next read would
    // return those bytes instead of 1.5.
    EXPECT_TRUE(f.EndChunk());
    float x = 0;
    EXPECT_EQ(f.ReadDWord(&x), 4);
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(f.ReadDWord(&v), 0) << "nothing is left in the outer chunk";
    EXPECT_TRUE(f.EndChunk());
    EXPECT_FALSE(f.EndChunk());
}

TEST(ChunkFile, NoReadCrossesTheInnermostChunk) {
    VChunkFileWriter w;
    w.StartChunk(1);
    w.StartChunk(2);
    // The inner chunk holds 2 bytes but the outer one goes on behind it, so a limit taken from the
    // outer chunk or the file would let a 4 byte read through.
    w.WriteShort(5);
    w.EndChunk();
    w.WriteDWord(0xAABBCCDD);
    w.EndChunk();
    VChunkFile f;
    ASSERT_TRUE(f.OpenFromMemory(w.GetBytes().data(), w.GetBytes().size()));
    ASSERT_TRUE(f.OpenChunk(nullptr, nullptr));
    ASSERT_TRUE(f.OpenChunk(nullptr, nullptr));
    // The preset value shows that a refused ReadDWord leaves its target alone. It consumes nothing
    // either, as the two bytes are still there for Read, which takes what is left instead of
    // refusing.
    std::uint32_t v = 0x11;
    EXPECT_EQ(f.ReadDWord(&v), 0) << "two bytes left";
    EXPECT_EQ(v, 0x11u);
    char buf[8] = {};
    EXPECT_EQ(f.Read(buf, 8), 2);
    EXPECT_EQ(f.Read(buf, 8), 0);
    // The buffer starts non-empty to prove that a failed ReadString still writes a terminator.
    char s[8] = "x";
    EXPECT_EQ(f.ReadString(s, sizeof s), 0);
    EXPECT_STREQ(s, "");
}

TEST(ChunkFile, RefusesChunksThatDoNotFitOrDoNotMatch) {
    struct Case {
        const char* what;
        std::string bytes;
        std::int64_t expected;
        int opened;
    };
    // An expected value of -1 accepts any identifier. The first row claims 5 bytes where 4 follow;
    // the second has the largest 32-bit length, which would wrap if it were added to a position in
    // 32 bits.
    const Case cases[] = {
        {"length past the end", Bytes({'A', 'B', 'C', 'D', 5, 0, 0, 0, 1, 2, 3, 4}), -1, 0},
        {"huge length", Bytes({'A', 'B', 'C', 'D', 0xFF, 0xFF, 0xFF, 0xFF}), -1, 0},
        {"short header", Bytes({'A', 'B', 'C'}), -1, 0},
        {"other identifier", Bytes({'A', 'B', 'C', 'D', 0, 0, 0, 0}), VChunkFile::MakeId("WXYZ"), 0},
        {"any identifier", Bytes({'A', 'B', 'C', 'D', 0, 0, 0, 0}), -1, 1},
    };
    for (const Case& c : cases) {
        VChunkFile f;
        ASSERT_TRUE(f.OpenFromMemory(c.bytes.data(), c.bytes.size()));
        EXPECT_EQ(f.OpenChunk(nullptr, nullptr, c.expected), c.opened) << c.what;
        if (!c.opened) {
            // A refused open gives its header back, so the first row still has all 12 bytes left.
            EXPECT_EQ(f.GetBytesLeft(), c.bytes.size()) << c.what << ": position unchanged";
        }
    }
}

TEST(ChunkFile, StringsAreCutToTheBufferAndTerminated) {
    VChunkFileWriter w;
    w.StartChunk(1);
    w.WriteString("abcdefghij");
    w.WriteShort(9);
    w.EndChunk();
    VChunkFile f;
    ASSERT_TRUE(f.OpenFromMemory(w.GetBytes().data(), w.GetBytes().size()));
    ASSERT_TRUE(f.OpenChunk(nullptr, nullptr));
    char s[4];
    // Filled with non-zero bytes, so a missing terminator could not pass unnoticed.
    std::memset(s, 'Z', sizeof s);
    // The result counts bytes consumed from the chunk, not bytes stored: 4 for the length plus 10
    // characters, though only 3 and the terminator fit.
    EXPECT_EQ(f.ReadString(s, sizeof s), 14);
    EXPECT_STREQ(s, "abc");
    std::int16_t v = 0;
    EXPECT_EQ(f.Read(&v, 2, "s"), 2) << "the cut bytes are skipped";
    EXPECT_EQ(v, 9);
}

TEST(ChunkFile, SkipChunkPassesOneWholeChunk) {
    VChunkFileWriter w;
    w.StartChunk(1);
    w.WriteDWord(1);
    w.EndChunk();
    w.StartChunk(2);
    w.WriteDWord(2);
    w.EndChunk();
    VChunkFile f;
    ASSERT_TRUE(f.OpenFromMemory(w.GetBytes().data(), w.GetBytes().size()));
    // No chunk is open here; the skip passes the 8 byte header and 4 bytes of content, landing on
    // the second identifier.
    EXPECT_TRUE(f.SkipChunk());
    std::uint32_t id = 0;
    ASSERT_TRUE(f.OpenChunk(&id, nullptr));
    EXPECT_EQ(id, 2u);
}

TEST(ChunkFile, OpenGoesThroughTheFileManager) {
    VChunkFileWriter w;
    w.StartChunk(3);
    w.WriteDWord(42);
    w.EndChunk();
    // The process id keeps test runs going on at the same time from sharing one file.
    const std::string path = ::testing::TempDir() + "chunk_file_test_" + std::to_string(::getpid()) + ".bin";
    ASSERT_TRUE(w.SaveToFile(path.c_str()));
    VChunkFile f;
    ASSERT_TRUE(f.Open(path.c_str()));
    ASSERT_TRUE(f.OpenChunk(nullptr, nullptr));
    std::uint32_t v = 0;
    EXPECT_EQ(f.ReadDWord(&v), 4);
    EXPECT_EQ(v, 42u);
    EXPECT_FALSE(f.Open((path + ".missing").c_str()));
    std::remove(path.c_str());
}

}  // namespace
