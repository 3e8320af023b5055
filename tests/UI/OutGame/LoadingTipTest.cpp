// The loading tips over small loading tables: image paths as the movie
// takes them, the first row of a loading key, and a key without tips.
#include <gtest/gtest.h>

#include <string>

#include "Manager/CLoadingTipManager.h"
#include "Support/TableRows.h"
#include "Table/Rows/TB_LOADING.h"
#include "Table/Rows/TB_LOADING_IMG.h"
#include "Table/Rows/TB_LOADING_STRING.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace loading_tip_test {

namespace {

// The parameter named key fills screenKey, the value that SetTarget and GetTipFor search by; id is
// just the row's own key.
TB_LOADING LoadingRow(std::uint16_t id, std::uint16_t tipGroup, std::uint16_t key, std::uint16_t imageGroup) {
    TB_LOADING row{};
    row.key = id;
    row.tipGroup = tipGroup;
    row.screenKey = key;
    row.imageGroup = imageGroup;
    return row;
}

TB_LOADING_IMG ImageRow(std::uint16_t id, std::uint16_t group, const wchar_t* first, const wchar_t* second) {
    TB_LOADING_IMG row{};
    row.key = id;
    row.groupId = group;
    row.image = first;
    row.coverImage = second;
    return row;
}

TB_LOADING_STRING TipRow(std::uint16_t id, std::uint16_t group, std::uint16_t text) {
    TB_LOADING_STRING row{};
    row.key = id;
    row.groupId = group;
    row.textId = text;
    return row;
}

class LoadingTipTest : public ::testing::Test {
protected:
    // The tip manager is a singleton, so its entries and target are reset along with the tables;
    // otherwise key 10 would stay selected for the next test.
    void TearDown() override {
        qmtest::LoadTableRows<TB_LOADING>({});
        qmtest::LoadTableRows<TB_LOADING_IMG>({});
        qmtest::LoadTableRows<TB_LOADING_STRING>({});
        qmtest::LoadTableRows<TB_UI_STRING>({});
        tips().Release();
        tips().SetTarget(-1);
    }
    static CLoadingTipManager& tips() { return CLoadingTipManager::GetInstance(); }
};

TEST_F(LoadingTipTest, ImagePathsGetPngOnlyWithoutADotAndAKeyWithoutTipsStillPicksImages) {
    // Key 10 (first row wins over row 3): tip group 1, image group 5 (one
    // image without a dot); key 20: no tips, image group 6 (a dot in a
    // folder name only).
    qmtest::LoadTableRows<TB_LOADING>(
        {LoadingRow(1, 1, 10, 5), LoadingRow(2, 9, 20, 6), LoadingRow(3, 2, 10, 6)});
    // A dot counts only in the last path part: "Loading\forest" gains ".png" and
    // "Cover\forest.dds" stays as it is.
    qmtest::LoadTableRows<TB_LOADING_IMG>({ImageRow(1, 5, L"Loading\\forest", L"Cover\\forest.dds"),
                                           ImageRow(2, 6, L"Loading.v2\\maze", L"Cover\\maze")});
    qmtest::LoadTableRows<TB_LOADING_STRING>({TipRow(1, 1, 700), TipRow(2, 2, 701)});
    qmtest::LoadTableRows<TB_UI_STRING>({qmtest::UIStringRow(700, L"Rest to heal"), qmtest::UIStringRow(701, L"other")});
    // Init reads the tables, so it has to follow the loads. Three loading rows give two entries,
    // because rows 1 and 3 share key 10.
    tips().Init();
    EXPECT_EQ(tips().GetEntryCount(), 2);

    // The outputs start as "old", so a call that left them untouched would fail the checks.
    std::wstring tip = L"old";
    std::string image = "old", cover = "old";
    tips().SetTarget(10);
    tips().GetTip(tip, image);
    EXPECT_EQ(tip, L"Rest to heal");
    EXPECT_EQ(image, "Loading\\forest.png");

    tips().GetTipFor(10, tip, image, cover);
    EXPECT_EQ(image, "Loading\\forest.png");
    EXPECT_EQ(cover, "Cover\\forest.dds");

    // Key 20 names tip group 9, which has no tip row. The old tip is cleared, while both images
    // still come from group 6.
    tips().GetTipFor(20, tip, image, cover);
    EXPECT_EQ(tip, L"") << "no tip ids";
    EXPECT_EQ(image, "Loading.v2\\maze") << "a dot in a folder name keeps the path";
    EXPECT_EQ(cover, "Cover\\maze.png");

    // Image and cover still hold key 20's paths here, so empty results prove that an unknown key
    // clears them.
    tips().GetTipFor(30, tip, image, cover);
    EXPECT_TRUE(tip.empty() && image.empty() && cover.empty()) << "a key without an entry";
}

}  // namespace

}  // namespace loading_tip_test
