// Flash movies on the world's displays: the receiver manager's naming,
// registration, replacement and removal, the profile photos and the
// receiver's movie.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePlugin/CDebugLog.h"
#include "GamePlugin/MovieReceiver.h"
#include "GamePlugin/VElectronicDisplay.h"
#include "UI/Framework/VGamePluginScaleformReceiverManager.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"
#include "Engine/VisBaseEntity.h"
#include "Support/CameraFileRoot.h"

namespace scaleform_receiver_test {
namespace {

class ScaleformReceivers : public ::testing::Test {
protected:
    void SetUp() override {
        VGamePluginScaleformReceiverManager::ResetReceiverNumber();
        CDebugLog::ClearAll();
        manager = std::make_unique<VGamePluginScaleformReceiverManager>();
    }
    void TearDown() override {
        manager->RemoveAllReceivers();
        manager.reset();
    }
    // A display that lives until the receivers are given back.
    VSmartPtr<VElectronicDisplay_cl> Display(const char* key = nullptr) {
        VSmartPtr<VElectronicDisplay_cl> display = new VElectronicDisplay_cl();
        if (key) display->SetObjectKey(key);
        m_displays.push_back(display);
        return display;
    }
    std::vector<VSmartPtr<VElectronicDisplay_cl>> m_displays;
    std::unique_ptr<VGamePluginScaleformReceiverManager> manager;
};

TEST_F(ScaleformReceivers, TheManagerIsTheReceiverManagerOfType16WhileItLives) {
    EXPECT_EQ(IVMovieReceiverManager_cl::GetInstance(16), manager.get());
    manager.reset();
    EXPECT_EQ(IVMovieReceiverManager_cl::GetInstance(16), nullptr);
    manager = std::make_unique<VGamePluginScaleformReceiverManager>();
}

TEST_F(ScaleformReceivers, UnnamedDisplaysAreNumberedAndGetTheirReceiver) {
    VSmartPtr<VElectronicDisplay_cl> first = Display(), second = Display();
    ASSERT_TRUE(manager->CreateReceiver(first.GetPtr()));
    ASSERT_TRUE(manager->CreateReceiver(second.GetPtr()));
    EXPECT_STREQ(first->GetObjectKey(), "ScaleformReceiver  0");
    EXPECT_STREQ(second->GetObjectKey(), "ScaleformReceiver  1");
    EXPECT_EQ(first->GetReceiver(), manager->FindReceiver("ScaleformReceiver  0"));
    EXPECT_NE(first->GetReceiver(), nullptr);
    VSmartPtr<VisBaseEntity_cl> other = new VisBaseEntity_cl();
    EXPECT_FALSE(manager->CreateReceiver(other.GetPtr())) << "not a display";
    EXPECT_EQ(manager->GetReceiverCount(), 2);
}

TEST_F(ScaleformReceivers, ASecondReceiverForANameReplacesTheStoredOne) {
    VSmartPtr<VElectronicDisplay_cl> display = Display("Screen");
    ASSERT_TRUE(manager->CreateReceiver(display.GetPtr()));
    IVMovieReceiver_cl* firstReceiver = display->GetReceiver();
    ASSERT_TRUE(manager->CreateReceiver(display.GetPtr()));
    EXPECT_NE(display->GetReceiver(), firstReceiver);
    EXPECT_EQ(manager->FindReceiver("Screen"), display->GetReceiver());
    EXPECT_EQ(manager->GetReceiverCount(), 1);
}

TEST_F(ScaleformReceivers, RemovalTellsTheDisplayAndAnUnlistedOneIsLogged) {
    VSmartPtr<VElectronicDisplay_cl> display = Display("Screen"), stranger = Display("Stranger");
    ASSERT_TRUE(manager->CreateReceiver(display.GetPtr()));
    EXPECT_TRUE(manager->RemoveReceiver(display.GetPtr()));
    EXPECT_EQ(display->GetReceiver(), nullptr);
    EXPECT_EQ(manager->GetReceiverCount(), 0);
    EXPECT_FALSE(manager->RemoveReceiver(stranger.GetPtr()));
    bool logged = false;
    for (const std::string& line : CDebugLog::GetHistory())
        logged = logged || line.find("ScaleformReceiver : Stranger object has not receiver") != std::string::npos;
    EXPECT_TRUE(logged);
    // Removing all: every display gives its receiver back; an empty manager
    // does nothing.
    VSmartPtr<VElectronicDisplay_cl> a = Display("A"), b = Display("B");
    ASSERT_TRUE(manager->CreateReceiver(a.GetPtr()));
    ASSERT_TRUE(manager->CreateReceiver(b.GetPtr()));
    manager->RemoveAllReceivers();
    EXPECT_EQ(a->GetReceiver(), nullptr);
    EXPECT_EQ(b->GetReceiver(), nullptr);
    manager->RemoveAllReceivers();
    EXPECT_EQ(manager->GetReceiverCount(), 0);
}

TEST_F(ScaleformReceivers, ProfilePhotosGoToTheirDisplaysOnly) {
    qmtest::ScopedCameraFiles files;  // a data folder for the movie
    files.AddBytes("GUI/Profile.gfx", "movie");
    VSmartPtr<VElectronicDisplay_cl> profile = Display("PlayerProfile_01");
    ASSERT_TRUE(manager->CreateReceiver(profile.GetPtr()));
    auto* receiver = manager->FindReceiver("PlayerProfile_01");
    ASSERT_NE(receiver, nullptr);
    ASSERT_TRUE(receiver->LoadMovie("GUI/Profile.gfx"));
    EXPECT_EQ(profile->GetTextureWidth(), receiver->GetMovieWidth());
    EXPECT_EQ(profile->GetScreenPreparationCount(), 1);
    EXPECT_FALSE(receiver->GetMovieInstance()->IsHandlingInput());
    EXPECT_TRUE(receiver->GetMovieInstance()->IsAnotherRendering());
    UiMovie::ClearJournal();
    manager->SetProfilePhoto(3, 7, L"Nobody");
    manager->SetProfilePhoto(2, 7, L"Nobody");  // no such display
    EXPECT_EQ(profile->GetDisplayOnCount(), 0);
    manager->SetProfilePhoto(1, 7, L"Hero");
    EXPECT_EQ(profile->GetDisplayOnCount(), 1);
    bool invoked = false;
    for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, receiver->GetMovieInstance()))
        invoked = invoked || e.text.find("SetPhoto(7, L\"Hero\")") != std::string::npos;
    EXPECT_TRUE(invoked);
    EXPECT_FALSE(receiver->LoadMovie("")) << "an empty name does nothing";
    EXPECT_NE(receiver->GetMovieInstance(), nullptr);
}

}  // namespace
}  // namespace scaleform_receiver_test
