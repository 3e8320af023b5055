// The publisher's charge page: its two hosts, read from the deployment file,
// and the address the login answer's server kind and site code choose.
#include <gtest/gtest.h>

#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Manager/CWMAuthManager.h"
#include "Network/Records/LoginRecords.h"
#include "Support/TestSupport.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"

namespace charge_page_address_test {

namespace {

struct HostCase {
    const char* file;
    const char* live;
    const char* test;
};

TEST(ChargeSiteHosts, AreReadFromTheDeploymentFileAndCheckedAsHosts) {
    const std::string forty(40, 'h');
    const std::string fortyOne(41, 'h');
    const HostCase cases[] = {
        {"[Charge Site]\nLiveHost=shop.example\nTestHost=10.0.0.5:8443\n", "shop.example", "10.0.0.5:8443"},
        {"[Server]\nFallback=127.0.0.1\n", "", ""},  // not configured
        // Anything that would change the address is refused.
        {"[Charge Site]\nLiveHost=https://shop.example\nTestHost=shop.example/evil\n", "", ""},
        {"[Charge Site]\nLiveHost=user@shop.example\nTestHost=shop example\n", "", ""},
        {"[Charge Site]\nLiveHost=shop.example:\nTestHost=shop.example:123456\n", "", ""},
        {"[Charge Site]\nLiveHost=:443\nTestHost=shop.example:44x\n", "", ""},
    };
    for (const HostCase& c : cases) {
        qmtest::TempDir dir;
        qmtest::WriteFile(dir / "Deployment.ini", c.file);
        DeploymentSettings settings;
        ASSERT_TRUE(settings.Load((dir / "Deployment.ini").c_str()));
        EXPECT_EQ(settings.liveChargeHost, c.live) << c.file;
        EXPECT_EQ(settings.testChargeHost, c.test) << c.file;
    }
    qmtest::TempDir dir;
    qmtest::WriteFile(dir / "Deployment.ini", "[Charge Site]\nLiveHost=" + forty + "\nTestHost=" + fortyOne + "\n");
    DeploymentSettings settings;
    ASSERT_TRUE(settings.Load((dir / "Deployment.ini").c_str()));
    EXPECT_EQ(settings.liveChargeHost, forty);
    EXPECT_EQ(settings.testChargeHost, "");
}

class ChargePageAddress : public ::testing::Test {
protected:
    void SetUp() override {
        saved = settings();
        settings().liveChargeHost = "live.example";
        settings().testChargeHost = "test.example:8080";
        CWMAuthManager::GetInstance().Reset();
    }
    void TearDown() override {
        settings() = saved;
        CWMAuthManager::GetInstance().Reset();
    }
    static DeploymentSettings& settings() {
        return const_cast<DeploymentSettings&>(CGeneral::GetInstance().GetDeploymentSettings());
    }
    static void Answer(int kind, int site) {
        STWmAuthInfo block;
        block.authText = "publisher";
        block.authByte1 = static_cast<std::uint8_t>(kind);
        block.authByte2 = static_cast<std::uint8_t>(site);
        CWMAuthManager::GetInstance().SetLoginAnswer(block);
    }
    static std::string Address() {
        std::string out = "stale";
        CWMAuthManager::GetInstance().BuildChargePageAddress(&out);
        return out;
    }
    DeploymentSettings saved;
};

TEST_F(ChargePageAddress, TheServerKindChoosesTheHostAndTheSiteCodeThePath) {
    struct Case {
        int kind, site;
        const char* address;
    };
    const Case cases[] = {
        {3, 12, "https://live.example/charge/12"},
        {1, 12, "https://test.example:8080/charge/12"},
        {0, 0, "https://test.example:8080/charge/0"},
        {255, 255, "https://test.example:8080/charge/255"},
    };
    for (const Case& c : cases) {
        Answer(c.kind, c.site);
        EXPECT_EQ(Address(), c.address) << c.kind << " " << c.site;
    }
}

TEST_F(ChargePageAddress, AnUnsetValueOrAMissingHostGivesNoAddress) {
    // No login answer yet: both values are -1.
    EXPECT_EQ(Address(), "");
    std::wstring text = L"catalogue_";
    CWMAuthManager::GetInstance().AppendSiteCode(&text);
    EXPECT_EQ(text, L"catalogue_");

    Answer(3, 12);
    CWMAuthManager::GetInstance().AppendSiteCode(&text);
    EXPECT_EQ(text, L"catalogue_12");
    settings().liveChargeHost.clear();
    EXPECT_EQ(Address(), "");
    EXPECT_EQ(CWMAuthManager::GetInstance().GetSiteCode(), 12);
    CWMAuthManager::GetInstance().BuildChargePageAddress(nullptr);  // nothing to fill
}

}  // namespace

}  // namespace charge_page_address_test
