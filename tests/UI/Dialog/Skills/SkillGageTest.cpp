// The skill gauge over the movie journal: what each call sends on the value
// "SkillGage", and that nothing reaches the movie before its load call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/Dialog/Skills/SkillGageUI_cl.h"
#include "UI/UITestSupport.h"
#include "UiMovie/UiMovieJournal.h"
#include "UiMovie/VScaleformManager.h"

namespace {

class SkillGage : public uitest::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        m_movie = MakeMovie("GUI\\skillgage.gfx");
        m_gauge = new SkillGageUI_cl;
        m_gauge->Create();
        m_gauge->RegisterCallbacks();
        UiMovie::ClearJournal();
    }
    void TearDown() override {
        if (m_gauge) m_gauge->UnregisterCallbacks();
        m_gauge = nullptr;
        UITest::TearDown();
    }
    void Load() { Fire(m_movie, "onLoadSkillGage", {UiMovie::Root(m_movie)}); }
    // The gauge's calls in order, as "function(args)" text.
    std::vector<std::string> Sent() const {
        std::vector<std::string> out;
        for (const UiMovie::JournalEntry& e : UiMovie::Find(UiMovie::EntryKind::Invoke, m_movie)) {
            const std::size_t dot = e.text.find('.');
            out.push_back(dot == std::string::npos ? e.text : e.text.substr(dot + 1));
        }
        return out;
    }

    VScaleformMovieInstance* m_movie = nullptr;
    VSmartPtr<SkillGageUI_cl> m_gauge;
};

TEST_F(SkillGage, TheRowBindsTheRootAsSkillGage) {
    EXPECT_STREQ(m_gauge->GetRootValueName(), "SkillGage");
    EXPECT_EQ(m_gauge->GetLoadGroupMask(), 0x8u);
    ASSERT_EQ(m_gauge->GetMoviePartNames().size(), 1u);
    EXPECT_EQ(m_gauge->GetMoviePartNames()[0], L"skillgage");
    Load();
    EXPECT_TRUE(m_gauge->IsLoaded());
    EXPECT_TRUE(m_gauge->GetMovieValue("SkillGage"));
}

TEST_F(SkillGage, EveryCallBeforeTheLoadIsDroppedSilently) {
    m_gauge->SetGaugeRange(120.0f, 200.0f, 20.0f);
    m_gauge->ShowSkillGage(3.0f);
    m_gauge->HideSkillGage();
    m_gauge->SetSp(1.0f, 2.0f, 3.0f, true);
    m_gauge->SetSkillGage(2, 4.0f, "text");
    EXPECT_TRUE(UiMovie::Find(UiMovie::EntryKind::Invoke).empty());
    Load();
    m_gauge->HideSkillGage();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"SetSkillGageDelete()"}));
}

TEST_F(SkillGage, EachOperationSendsItsFunctionWithItsArguments) {
    Load();
    struct Case {
        const char* name;
        void (*call)(SkillGageUI_cl&);
        const char* sent;
    };
    const Case cases[] = {
        {"range", [](SkillGageUI_cl& g) { g.SetGaugeRange(120.0f, 200.0f, 20.0f); }, "SetSp(120, 200, 100, false)"},
        {"range_falling", [](SkillGageUI_cl& g) { g.SetGaugeRange(30.0f, 200.0f, -15.0f); },
         "SetSp(30, 200, 45, false)"},
        {"range_full", [](SkillGageUI_cl& g) { g.SetGaugeRange(250.0f, 250.0f, 0.0f); },
         "SetSp(250, 250, 250, false)"},
        {"sp", [](SkillGageUI_cl& g) { g.SetSp(5.0f, 10.0f, 7.0f, true); }, "SetSp(5, 10, 7, true)"},
        {"show", [](SkillGageUI_cl& g) { g.ShowSkillGage(2.5f); }, "SetSkillGage(1, 2.5, L\"\")"},
        {"gauge_text", [](SkillGageUI_cl& g) { g.SetSkillGage(3, 8.0f, "Zoë"); }, "SetSkillGage(3, 8, L\"Zoë\")"},
        {"gauge_null_text", [](SkillGageUI_cl& g) { g.SetSkillGage(2, 1.0f, nullptr); },
         "SetSkillGage(2, 1, L\"\")"},
        {"hide", [](SkillGageUI_cl& g) { g.HideSkillGage(); }, "SetSkillGageDelete()"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMovie::ClearJournal();
        c.call(*m_gauge);
        EXPECT_EQ(Sent(), (std::vector<std::string>{c.sent}));
    }
}

TEST_F(SkillGage, UnloadingTakesTheLoadCallOut) {
    m_gauge->OnUnload();
    EXPECT_FALSE(m_gauge->GetFlags() & UI_FLAG_LOADED);
    Fire(m_movie, "onLoadSkillGage", {UiMovie::Root(m_movie)});
    EXPECT_FALSE(m_gauge->IsLoaded());
}

}  // namespace
