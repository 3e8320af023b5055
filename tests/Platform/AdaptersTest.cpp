// The adapter list: the two-call buffer protocol, the linked records, and the
// login's adapter text chosen by the connection's local address.
#include <gtest/gtest.h>

#include <vector>

#include "Win32/Adapters.h"

namespace {

// Replaces the machine's adapters with two known ones. The replacement is process-wide, so
// TearDown switches back to the system's list.
class AdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second adapter carries two addresses, one of them loopback, so a match can fall on
        // an adapter that is not the first and on an address that is not its first.
        Win32Adapters::SetFixed({
            {"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, {"10.0.0.5"}},
            {"wlan0", {0xAA, 0xBB, 0xCC, 0x0D, 0x0E, 0x0F}, {"192.168.1.20", "127.0.0.1"}},
        });
    }
    void TearDown() override { Win32Adapters::UseSystem(); }
};

TEST_F(AdaptersTest, ReportsTheSizeFirstThenLinkedRecords) {
    ULONG size = 0;
    ASSERT_EQ(GetAdaptersInfo(nullptr, &size), ERROR_BUFFER_OVERFLOW);
    ASSERT_GT(size, 2 * sizeof(IP_ADAPTER_INFO) - 1);
    std::vector<unsigned char> small(size - 1);
    // One byte too few is refused as a whole, and the needed size is written back. A separate
    // variable keeps the original size for the comparison.
    ULONG smallSize = size - 1;
    EXPECT_EQ(GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(small.data()), &smallSize), ERROR_BUFFER_OVERFLOW);
    EXPECT_EQ(smallSize, size);

    // The linked records lie inside this buffer, so it must outlive the pointers read from it and
    // must not be resized meanwhile.
    std::vector<unsigned char> buffer(size);
    const auto* info = reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data());
    ASSERT_EQ(GetAdaptersInfo(reinterpret_cast<PIP_ADAPTER_INFO>(buffer.data()), &size), ERROR_SUCCESS);
    EXPECT_STREQ(info->AdapterName, "eth0");
    EXPECT_EQ(info->AddressLength, 6u);
    EXPECT_EQ(info->Address[1], 0x1A);
    EXPECT_STREQ(info->IpAddressList.IpAddress.String, "10.0.0.5");
    EXPECT_EQ(info->IpAddressList.Next, nullptr);
    const IP_ADAPTER_INFO* second = info->Next;
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Next, nullptr);
    ASSERT_NE(second->IpAddressList.Next, nullptr);
    EXPECT_STREQ(second->IpAddressList.Next->IpAddress.String, "127.0.0.1");
    EXPECT_EQ(GetAdaptersInfo(nullptr, nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(AdaptersTest, AdapterTextIsTheAdapterOfTheLocalAddressElseTheFirst) {
    // The address is the second one of wlan0, so the search covers an adapter's whole address
    // list. An unknown or null address falls back to eth0.
    EXPECT_EQ(Win32Adapters::MakeAdapterText("127.0.0.1"), "AA-BB-CC-0D-0E-0F");
    EXPECT_EQ(Win32Adapters::MakeAdapterText("10.0.0.5"), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(Win32Adapters::MakeAdapterText("10.9.9.9"), "00-1A-2B-3C-4D-5E");
    EXPECT_EQ(Win32Adapters::MakeAdapterText(nullptr), "00-1A-2B-3C-4D-5E");
}

TEST_F(AdaptersTest, NoAdapterOrNoSixByteAddressGivesNoText) {
    Win32Adapters::SetFixed({});
    ULONG size = 0;
    EXPECT_EQ(GetAdaptersInfo(nullptr, &size), ERROR_NO_DATA);
    EXPECT_EQ(Win32Adapters::MakeAdapterText("10.0.0.5"), "");
    // The address matches this adapter, but it has no hardware bytes to print, so the text is
    // empty.
    Win32Adapters::SetFixed({{"tun0", {}, {"10.8.0.2"}}});
    EXPECT_EQ(Win32Adapters::MakeAdapterText("10.8.0.2"), "");
}

TEST_F(AdaptersTest, TheMachinesOwnListIsWellFormed) {
    Win32Adapters::UseSystem();
    const std::string text = Win32Adapters::MakeAdapterText("127.0.0.1");
    // Six bytes as two hex digits plus five dashes make 12 + 5 = 17 characters. Empty is accepted
    // because a machine may have no suitable adapter.
    EXPECT_TRUE(text.empty() || text.size() == 17u) << text;
}

}  // namespace
