#pragma once
// Shared fixture of the option tests: a client root as the current directory
// with a start-up configuration built in it (account 7; one per test suite,
// the root emptied before each test), the option manager, the plug-in, video
// and window stand-ins reset around each test, and recording fakes of the
// option manager's neighbours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Manager/COptionManager.h"
#include "Manager/OptionNeighbours.h"
#include "Support/TestSupport.h"
#include "System/General.h"

namespace optiontest {

// What every fake records, in order ("minimap rotation 1", ...).
struct Calls {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

class FakeNeighbours : public IOptionWindow,
                       public IOptionQuickMenu,
                       public IOptionQuickSlot,
                       public IOptionMiniMap,
                       public IOptionChatWindow,
                       public IOptionCamera,
                       public IOptionParty,
                       public IOptionForce,
                       public IOptionFriends,
                       public IOptionObjects {
public:
    void SetGraphicWorkingCopy(const CGraphicOption& live) override;
    int RefreshTab(int tab) override;
    void ShowKeyText(int mode, int action, const std::wstring& text) override;
    void ShowPadText(int mode, int action, const std::wstring& text) override;
    void SetKeySettingInputOut(int action) override { calls.Add("input out " + std::to_string(action)); }
    void SetQuickMenuKey() override { calls.Add("quick menu keys"); }
    bool IsLocked() const override { return quickSlotLocked; }
    void SetRotationMode(bool rotate) override { calls.Add("minimap rotation " + std::to_string(rotate)); }
    void SetViewOperation(bool on) override { calls.Add("minimap view operation " + std::to_string(on)); }
    void RestoreWindowPosition(bool force) override { calls.Add("chat position " + std::to_string(force)); }
    void OnVideoChanged() override { calls.Add("camera video changed"); }
    bool IsPartyMember(int id) const override { return id == partyMember; }
    bool IsForceMember(int id) const override { return id == forceMember; }
    bool IsFriendName(const wchar_t* name) const override { return name && friendName == name; }
    bool IsFriend(int id) const override { return id == friendId; }
    int GetMyPlayerID() const override { return myPlayerId; }
    void ForEachCharacter(const std::function<void(CMover&)>& visit) override;
    void SetOtherPlayerEffectLevel(std::uint8_t level) override {
        calls.Add("other player effect level " + std::to_string(level));
    }
    int GetCurrentMapType() const override { return mapType; }

    // Installs every interface (or only those a test names afterwards).
    void InstallAll();

    Calls calls;
    bool quickSlotLocked = false;
    int partyMember = 101;
    int forceMember = 202;
    std::wstring friendName = L"Aria";
    int friendId = 303;
    int myPlayerId = 1;
    int mapType = 0;
    int graphicCopyQuality = -1;  // the working copy's GraphicQuality
    std::vector<CMover*> characters;
};

class OptionTest : public ::testing::Test {
protected:
    static constexpr int kAccount = 7;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    COptionManager& Options() { return COptionManager::GetInstance(); }
    std::string CommonFile() const { return root / "UserData/GameCommonOption.ini"; }
    std::string UserFile(int account = kAccount) const {
        return root / ("UserData/User_" + std::to_string(account) + "_Option.ini");
    }
    std::string Read(const std::string& path) const { return qmtest::ReadFile(path); }
    // The value of a key in an ini file, "missing" when there is none.
    static std::string Value(const std::string& file, const char* section, const char* key);
    static bool LogHas(const std::string& part);

    struct Suite {
        qmtest::TempDir root;
        qmtest::ScopedCurrentDirectory cwd{root.path()};
        CGeneral general;
    };
    static inline std::unique_ptr<Suite> s_suite;

    const qmtest::TempDir& root = s_suite->root;
    CGeneral* const general = &s_suite->general;
    FakeNeighbours fakes;
};

}  // namespace optiontest
