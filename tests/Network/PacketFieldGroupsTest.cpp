// Packet field groups: the cash-shop catalogue, tab and banner lists (their
// bytes field by field, the refused banner text, counts beyond the bytes
// left, the play scene reading what the loopback server sends) and the
// target-position group the loopback server receives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "GameObject/Mover/CMoverEx.h"
#include "Network/CPacketParser.h"
#include "Network/Records/ShopRecordLayouts.h"
#include "Network/Records/ShopRecords.h"
#include "NetworkTestUtil.h"
#include "Scene/PlayScene.h"
#include "TransportFixture.h"

namespace {

using namespace nettest;
using qmloop::LoopbackServer;
using qmloop::MakeFrame;
using qmloop::Put;

// Checks how the cash-shop product, tab and banner records are read and written. The first tests
// build field bytes by hand, wrap them in a frame and read them through a packet laid over that
// frame. The fixture tests push frames through a real local connection instead and judge the play
// scene by its log lines. Each view built here reads straight from the caller's keep buffer, so
// that buffer must stay alive and unchanged as long as the packet is used. The fixture works on
// the shared parser and socket and puts both back afterwards.
XPacket View(const Bytes& fields, Bytes& keep) {
    keep = FrameWithFields(fields, 9, 32);
    return XPacket(std::span<const std::uint8_t>(keep));
}

// One product with its options, field by field in wire order.
Bytes ProductBytes(std::uint32_t id, int options) {
    Bytes b;
    // The option count leads the product although the options themselves come last, so a reader
    // has to hold on to it over the eleven fields between.
    Put<std::uint8_t>(b, static_cast<std::uint8_t>(options));
    Put<std::uint32_t>(b, id);
    Put<std::uint8_t>(b, 1);              // listed
    Put<std::uint32_t>(b, 3);             // value 3
    Put<std::int16_t>(b, -4);             // level limit
    Put<std::uint32_t>(b, 5);             // value 5
    Put<std::uint8_t>(b, 6);              // value 6
    Put<std::uint16_t>(b, 0x0031);        // flags
    Put<std::uint64_t>(b, 0x0102030405060708ull);
    Put<std::uint64_t>(b, 0x1112131415161718ull);
    Put<std::uint8_t>(b, 9);              // purchase limit
    Put<std::uint32_t>(b, 11);            // value 11
    // A product without options takes 40 bytes and each option adds 14, so two options give 68.
    // The values differ by index to show up swapped or repeated entries.
    for (int i = 0; i < options; ++i) {
        Put<std::uint32_t>(b, 100u + static_cast<std::uint32_t>(i));
        Put<std::int16_t>(b, static_cast<std::int16_t>(-1 - i));
        Put<std::uint32_t>(b, 200u + static_cast<std::uint32_t>(i));
        Put<std::uint32_t>(b, 300u + static_cast<std::uint32_t>(i));
    }
    return b;
}

// Builds one banner: a signed 16-bit length, the text, then four numbers counting up from first. A
// length outside 1 to 499 is written as given but gets no text bytes, so BannerBytes(500, 'x', 1)
// is 2 + 16 = 18 bytes long.
Bytes BannerBytes(std::int16_t length, char fill, std::uint32_t first) {
    Bytes b;
    Put<std::int16_t>(b, length);
    if (length > 0 && length <= 499) b.insert(b.end(), static_cast<std::size_t>(length), static_cast<std::uint8_t>(fill));
    for (std::uint32_t i = 0; i < 4; ++i) Put<std::uint32_t>(b, first + i);
    return b;
}

TEST(CashShopLists, AProductReadsEveryFieldInWireOrderAndItsOptionsAfterThem) {
    struct Case {
        int options;
    };
    // Zero options covers a product that ends with its fixed fields; two covers the loop over the
    // options.
    for (const Case c : {Case{0}, Case{2}}) {
        SCOPED_TRACE(c.options);
        Bytes fields;
        Put<std::uint8_t>(fields, 1);  // last part
        Put<std::int32_t>(fields, 1);
        const Bytes product = ProductBytes(0xA1B2C3D4, c.options);
        fields.insert(fields.end(), product.begin(), product.end());
        Bytes keep;
        XPacket view = View(fields, keep);
        STCashShopProductList list;
        ASSERT_TRUE(ReadCashShopProducts(view, list));
        // Nothing may be left over: a field read too narrow would leave bytes behind even if the
        // values before it matched.
        EXPECT_EQ(view.GetRemaining(), 0u);
        EXPECT_EQ(list.last, 1);
        ASSERT_EQ(list.products.size(), 1u);
        const STCashShopProduct& p = list.products[0];
        EXPECT_EQ(p.productId, 0xA1B2C3D4u);
        EXPECT_EQ(p.onSale, 1);
        EXPECT_EQ(p.unused3, 3u);
        EXPECT_EQ(p.levelLimit, -4);
        EXPECT_EQ(p.displayOrder, 5u);
        EXPECT_EQ(p.unused7, 6);
        EXPECT_EQ(p.flags, 0x31);
        EXPECT_EQ(p.saleStart, 0x0102030405060708ll);
        EXPECT_EQ(p.saleEnd, 0x1112131415161718ll);
        EXPECT_EQ(p.purchaseLimit, 9);
        EXPECT_EQ(p.unused12, 11u);
        ASSERT_EQ(p.options.size(), static_cast<std::size_t>(c.options));
        if (c.options == 2) {
            // Index 1 gives 100 + 1, -1 - 1, 200 + 1 and 300 + 1. The negative second value shows
            // that the field keeps its sign.
            EXPECT_EQ(p.options[1], (STCashShopOption{101, -2, 201, 301}));
        }
        // Written back, the record gives the same bytes.
        auto out = std::make_unique<XPacket>(9, 32);
        ASSERT_TRUE(Wire::WriteRecord(*out, list));
        // Comparing against the handmade bytes ties the writer to the same layout as the reader,
        // so the two cannot drift together unnoticed.
        EXPECT_EQ(Fields(*out), fields);
    }
}

TEST(CashShopLists, TabsAndBannersReadTheirEntriesAndCountsOfZeroOrLessReadNothing) {
    Bytes tabs;
    // One tab with id 7 and order 2, then its own count of two sub entries of six bytes each: 70
    // with order 1 and 71 with order 0.
    Put<std::int32_t>(tabs, 1);
    Put<std::uint32_t>(tabs, 7);
    Put<std::int16_t>(tabs, 2);
    Put<std::int32_t>(tabs, 2);
    Put<std::uint32_t>(tabs, 70);
    Put<std::int16_t>(tabs, 1);
    Put<std::uint32_t>(tabs, 71);
    Put<std::int16_t>(tabs, 0);
    Bytes keep;
    XPacket tabView = View(tabs, keep);
    STCashShopTabList tabList;
    ASSERT_TRUE(ReadCashShopTabs(tabView, tabList));
    ASSERT_EQ(tabList.tabs.size(), 1u);
    EXPECT_EQ(tabList.tabs[0].mainCategoryId, 7u);
    EXPECT_EQ(tabList.tabs[0].order, 2);
    EXPECT_EQ(tabList.tabs[0].subs,
              (std::vector<STCashShopTabEntry>{STCashShopTabEntry{70, 1}, STCashShopTabEntry{71, 0}}));

    Bytes banners;
    Put<std::int32_t>(banners, 2);
    // 499 is the longest text accepted. Putting it second also shows that the reader finds the
    // next banner right after the first one's four numbers.
    const Bytes one = BannerBytes(3, 'a', 10), two = BannerBytes(499, 'b', 20);
    banners.insert(banners.end(), one.begin(), one.end());
    banners.insert(banners.end(), two.begin(), two.end());
    Bytes keepBanners;
    XPacket bannerView = View(banners, keepBanners);
    STCashShopBannerList bannerList;
    ASSERT_TRUE(ReadCashShopBanners(bannerView, bannerList));
    ASSERT_EQ(bannerList.banners.size(), 2u);
    EXPECT_EQ(bannerList.banners[0].text, "aaa");
    // The numbers start at 10, so the fourth is 10 + 3 = 13.
    EXPECT_EQ(bannerList.banners[0].values[3], 13u);
    EXPECT_EQ(bannerList.banners[1].text, std::string(499, 'b'));
    EXPECT_EQ(bannerList.banners[1].values[0], 20u);

    // INT32_MIN is included because it has no positive counterpart: a count that is negated or
    // turned unsigned would go wrong there first.
    for (const std::int32_t count : {0, -1, INT32_MIN}) {
        SCOPED_TRACE(count);
        Bytes fields;
        Put<std::int32_t>(fields, count);
        Bytes k1, k2, k3;
        XPacket a = View(fields, k1), b = View(fields, k2);
        STCashShopTabList t;
        STCashShopBannerList n;
        EXPECT_TRUE(ReadCashShopTabs(a, t));
        EXPECT_TRUE(ReadCashShopBanners(b, n));
        EXPECT_TRUE(t.tabs.empty());
        EXPECT_TRUE(n.banners.empty());
        // The product list has its last-part byte before the count, so the same four count bytes
        // need one byte in front of them here.
        Bytes products{1};
        products.insert(products.end(), fields.begin(), fields.end());
        XPacket c = View(products, k3);
        STCashShopProductList p;
        EXPECT_TRUE(ReadCashShopProducts(c, p));
        EXPECT_TRUE(p.products.empty());
    }
}

TEST(CashShopLists, ABannerLengthOutsideOneTo499FlagsThePacketTakesNoTextAndKeepsNothing) {
    // One above the upper limit, one below the lower limit, and a negative length that would be
    // huge if taken as unsigned.
    for (const std::int16_t length : {std::int16_t{500}, std::int16_t{0}, std::int16_t{-1}}) {
        SCOPED_TRACE(length);
        const Bytes fields = BannerBytes(length, 'x', 40);
        Bytes keep;
        XPacket view = View(fields, keep);
        STCashShopBanner banner;
        // The frame carries 40 to 43, so 99 survives only if the reader leaves the record alone.
        banner.values[0] = 99;
        EXPECT_FALSE(Wire::ReadRecord(view, banner));
        // The error must be the field flag: the failure comes from the value of the length, not
        // merely from running out of bytes.
        EXPECT_NE(view.GetError() & XPacket::kErrorField, 0u);
        // The length was read, no text bytes were taken, and the flagged
        // record is not applied: the text stays empty, the numbers as they were.
        EXPECT_EQ(view.GetCursor(), 2u + 2);
        EXPECT_TRUE(banner.text.empty());
        EXPECT_EQ(banner.values[0], 99u);
    }
}

TEST(CashShopLists, AListStopsAtTheFlagOrACountBeyondTheBytesLeftAndKeepsNothing) {
    Bytes banners;
    Put<std::int32_t>(banners, 3);
    // The refused banner stands between two good ones, so a reader that kept the entries before
    // it, or went on to those after it, would be noticed.
    const Bytes good = BannerBytes(2, 'o', 1), bad = BannerBytes(500, 'x', 5);
    banners.insert(banners.end(), good.begin(), good.end());
    banners.insert(banners.end(), bad.begin(), bad.end());
    banners.insert(banners.end(), good.begin(), good.end());
    Bytes keep;
    XPacket view = View(banners, keep);
    STCashShopBannerList list;
    // The list starts with an entry of its own to show that a failed read leaves the earlier
    // content in place instead of clearing it or mixing in the first good banner.
    list.banners.resize(1);
    list.banners[0].text = "before";
    EXPECT_FALSE(ReadCashShopBanners(view, list));
    ASSERT_EQ(list.banners.size(), 1u);
    EXPECT_EQ(list.banners[0].text, "before");

    // A count of a million products in a few bytes allocates nothing.
    Bytes products;
    Put<std::uint8_t>(products, 0);
    // At 40 bytes or more per product the count would need some 40 million bytes, while a single
    // product follows.
    Put<std::int32_t>(products, 1000000);
    const Bytes one = ProductBytes(1, 0);
    products.insert(products.end(), one.begin(), one.end());
    Bytes keepProducts;
    XPacket productView = View(products, keepProducts);
    STCashShopProductList productList;
    EXPECT_FALSE(ReadCashShopProducts(productView, productList));
    EXPECT_TRUE(productList.products.empty());

    // An option count beyond the bytes left.
    Bytes options;
    Put<std::uint8_t>(options, 0);
    Put<std::int32_t>(options, 1);
    Bytes product = ProductBytes(1, 0);
    // Byte 0 of a product is its option count. 200 options would need 200 * 14 = 2800 bytes, and
    // the product ends after its fixed fields.
    product[0] = 200;
    options.insert(options.end(), product.begin(), product.end());
    Bytes keepOptions;
    XPacket optionView = View(options, keepOptions);
    EXPECT_FALSE(ReadCashShopProducts(optionView, productList));
    EXPECT_TRUE(productList.products.empty());
}

// ---------------------------------------------------- from the loopback server

class FieldGroupsFromServer : public ::testing::Test {
protected:
    // The server has to run first because its port is only known then. Both ends are waited for:
    // the server seeing a client does not yet mean that the socket counts itself connected, and a
    // test may send in either direction at once.
    void SetUp() override {
        CDebugLog::ClearAll();
        previousLevel = CDebugLog::GetNormalLogLv();
        CDebugLog::SetNormalLogLv(0);
        // A failed assertion here is fatal for the set-up, so the test body does not run without a
        // connection.
        ASSERT_TRUE(server.Start());
        ASSERT_TRUE(socket.Connect("127.0.0.1", server.GetPort()));
        ASSERT_TRUE(server.WaitForClients(1, 5000));
        ASSERT_TRUE(WaitUntil([&] { return socket.IsConnected(); }));
    }
    // The log level and the socket belong to the whole process. The socket is shut down and
    // initialised again so that the next test can connect, and the server stops only after its
    // client is gone.
    void TearDown() override {
        CDebugLog::SetNormalLogLv(previousLevel);
        socket.Shutdown(0);
        ASSERT_TRUE(socket.Init(0, "127.0.0.1", 5001, 1536));
        server.Stop();
    }
    template <class T>
    void SendRecord(std::uint8_t sub, const T& record) {
        // The packet only serves to turn the record into field bytes; the frame itself comes from
        // MakeFrame. A failed assertion leaves this helper but not the calling test, which would
        // then fail at its wait for the log line.
        auto packet = std::make_unique<XPacket>(9, sub);
        ASSERT_TRUE(Wire::WriteRecord(*packet, record));
        ASSERT_TRUE(server.Send(MakeFrame(9, sub, Fields(*packet))));
    }
    // Every poll runs the parser before it looks, as received frames are handled only when it is
    // updated. The whole history is searched, so a line from an earlier message also satisfies a
    // later call.
    bool Logged(const std::string& needle) {
        return WaitUntil([&] {
            parser.Update(0.01f);
            for (const auto& line : CDebugLog::GetHistory())
                if (line.find(needle) != std::string::npos) return true;
            return false;
        });
    }
    // Looks once without waiting or updating the parser, so it says something only after Logged
    // has seen the messages in question arrive.
    bool Unreadable() {
        for (const auto& line : CDebugLog::GetHistory())
            if (line.find("unreadable body") != std::string::npos) return true;
        return false;
    }

    int previousLevel = 0;
    CPacketParser& parser = CPacketParser::GetInstance();
    // Taken from parser, which must therefore stay declared above it: members are initialised in
    // the order of their declaration.
    CQMSocket& socket = parser.GetSocket();
    LoopbackServer server;
};

TEST_F(FieldGroupsFromServer, ThePlaySceneReadsEveryListTheServerWritesAndDropsARefusedBanner) {
    PlayScene scene;
    STCashShopProductList products;
    products.last = 1;
    products.products.resize(2);
    // Only the second product has options, so the count has to be taken per product and not once
    // for the list.
    products.products[1].options.resize(3);
    SendRecord(32, products);
    // The same record goes out under two sub commands, since both messages share one layout; the
    // tab list below does likewise.
    SendRecord(42, products);
    STCashShopTabList tabs;
    tabs.tabs.resize(2);
    tabs.tabs[0].subs.resize(4);
    SendRecord(41, tabs);
    SendRecord(43, tabs);
    STCashShopBannerList banners;
    banners.banners.resize(2);
    banners.banners[0].text = "sale";
    banners.banners[1].text = std::string(499, 'z');
    SendRecord(40, banners);
    for (const char* name : {"receive_eSUB_CMD_SHOP_CASH_LOAD", "receive_eSUB_CMD_SHOP_CASH_UPDATE",
                             "receive_eSUB_CMD_SHOP_CASH_TAB_LOAD", "receive_eSUB_CMD_SHOP_CASH_TAB_UPDATE",
                             "receive_eSUB_CMD_SHOP_BANNER_LOAD"}) {
        EXPECT_TRUE(Logged(name)) << name;
    }
    // A refused message logs its handler's name as well, so finding the five names is not enough
    // to show that the bodies were read.
    EXPECT_FALSE(Unreadable());

    // Put together by hand, because the frame must carry a length of 500, which the reader does
    // not accept.
    Bytes refused;
    Put<std::int32_t>(refused, 1);
    const Bytes bad = BannerBytes(500, 'x', 1);
    refused.insert(refused.end(), bad.begin(), bad.end());
    ASSERT_TRUE(server.Send(MakeFrame(9, 40, refused)));
    // The needle includes the reason, as the name alone is already in the history from the
    // accepted banner list above.
    EXPECT_TRUE(Logged("receive_eSUB_CMD_SHOP_BANNER_LOAD : unreadable body"));
}

TEST_F(FieldGroupsFromServer, TheTargetPositionGroupIsTwoU32AnS16AndThePosition) {
    CMoverEx monster;
    monster.SetID(0x01020304);
    ASSERT_TRUE(socket.SendMonsterWrongPosition(monster, 7, hkvVec3(1.0f, 2.0f, -1.0f)));
    ASSERT_TRUE(server.WaitForFrames(1, 5000));
    // 17 55 are main 23 and sub 85. The id and the 7 follow with their low bytes first, then a
    // 16-bit zero and three floats: 1.0 is 3F800000, 2.0 is 40000000 and -1.0 is BF800000.
    EXPECT_EQ(ToHex(server.GetFrames()[0].body),
              ToHex(Hex("17 55 | 04 03 02 01 | 07 00 00 00 | 00 00 | 00 00 80 3F | 00 00 00 40 | 00 00 80 BF")));
}

}  // namespace
