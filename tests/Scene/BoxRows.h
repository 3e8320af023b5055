#pragma once
// Message boxes for the scene tests: the popup rows of the given box ids, each
// titled "Title" with the body text given and one "OK" button, and the text
// rows they name. Unload takes both tables back to empty.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "Support/TableRows.h"
#include "Table/Rows/TB_UI_POPUP.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace scenetest {

constexpr std::uint32_t kTitleText = 1;
constexpr std::uint32_t kBodyText = 2;
constexpr std::uint16_t kOkText = 10;

// `extraTexts` join the box texts in the text table.
inline void LoadBoxRows(std::initializer_list<int> boxIds, const wchar_t* body,
                        std::vector<TB_UI_STRING> extraTexts = {}) {
    TB_UI_STRING title{};
    title.key = kTitleText;
    title.text = L"Title";
    TB_UI_STRING bodyRow{};
    bodyRow.key = kBodyText;
    bodyRow.text = body;
    TB_UI_STRING ok{};
    ok.key = kOkText;
    ok.text = L"OK";
    extraTexts.insert(extraTexts.begin(), {title, bodyRow, ok});
    qmtest::LoadTableRows<TB_UI_STRING>(extraTexts);
    std::vector<TB_UI_POPUP> popups;
    for (int id : boxIds) {
        TB_UI_POPUP row{};
        row.key = static_cast<std::uint16_t>(id);
        row.buttonTextId[0] = kOkText;
        row.bodyTextId = kBodyText;
        row.titleTextId = kTitleText;
        popups.push_back(row);
    }
    qmtest::LoadTableRows<TB_UI_POPUP>(popups);
}

inline void UnloadBoxRows() {
    qmtest::LoadTableRows<TB_UI_STRING>({});
    qmtest::LoadTableRows<TB_UI_POPUP>({});
}

}  // namespace scenetest
