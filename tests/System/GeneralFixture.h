#pragma once
// A fresh client root for the start-up configuration: the current directory
// for the test, reset option, window and locale stand-ins, a quiet log, and a
// host resolver that answers from a fixed table.
#include <gtest/gtest.h>

#include <arpa/inet.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "Support/TestSupport.h"
#include "System/ClientLifecycle.h"
#include "System/DeploymentSettings.h"
#include "System/General.h"
#include "Win32/Locale.h"
#include "Win32/Window.h"

namespace qmtest {

// Names the tests resolve, and the addresses they stand for.
inline bool TableResolver(const char* host, std::string& dotted) {
    static const std::pair<const char*, const char*> kHosts[] = {
        {"game.example", "203.0.113.10"},    // an allowed server
        {"other.example", "198.51.100.7"},   // not allowed
        {"lan.example", "192.168.20.5"},     // private range
        {"shifty.example", "203.0.113.99"},  // public, not allowed
    };
    for (const auto& h : kHosts) {
        if (std::string(host) == h.first) {
            dotted = h.second;
            return true;
        }
    }
    // Numeric forms as the system resolver reads them ("127.1", "0300.0250.1.2").
    in_addr addr{};
    char text[INET_ADDRSTRLEN];
    if (inet_aton(host, &addr) && inet_ntop(AF_INET, &addr, text, sizeof(text))) {
        dotted = text;
        return true;
    }
    return false;
}

inline constexpr const char* kTestDeployment =
    "[Server]\n"
    "Allowed1=127.0.0.1\n"
    "Allowed2=203.0.113.10\n"
    "DefaultHost=game.example\n"
    "Fallback=192.168.0.250\n"
    "[Archive Keys]\n"
    "Mask=5A\n"
    // "key-12", "key-13", "key-73", "key-02" each combined with 0x5A.
    "data12=313f23776b68\n"
    "data13=313f23776b69\n"
    "data73=313f23776d69\n"
    "data02=313f23776a68\n";

class GeneralFixture : public ::testing::Test {
protected:
    void SetUp() override {
        cwd = std::make_unique<ScopedCurrentDirectory>(root.path());
        COptionManager::GetInstance() = COptionManager();
        Win32Window::ResetAll();
        Win32Locale::Reset();
        CDebugLog::ClearAll();
        SetHostResolver(TableResolver);
        savedFrameTime = GetMinimumFrameTime();
        WriteFile(root / "Deployment.ini", kTestDeployment);
    }
    void TearDown() override {
        general.reset();
        SetHostResolver(nullptr);
        SetMinimumFrameTime(savedFrameTime);
        CDebugLog::ClearAll();
        COptionManager::GetInstance() = COptionManager();
        cwd.reset();
    }
    // Builds the configuration object in the root, as start-up does.
    CGeneral& Load() {
        general.reset();
        general = std::make_unique<CGeneral>();
        return *general;
    }
    std::string GeneralIni() const { return WithoutCarriageReturns(ReadFile(root / "General.ini")); }
    static std::string WithoutCarriageReturns(std::string s) {
        s.erase(std::remove(s.begin(), s.end(), '\r'), s.end());
        return s;
    }
    static bool LogHas(const std::string& part) {
        for (const auto& line : CDebugLog::GetHistory())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

    TempDir root;
    std::unique_ptr<ScopedCurrentDirectory> cwd;
    std::unique_ptr<CGeneral> general;
    float savedFrameTime = 0.0f;
};

}  // namespace qmtest
