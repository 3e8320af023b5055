// Sweeps the movie call names of every UI class: no name may be answered by
// two classes (the registry keeps only the first), every table is well
// formed, and every UI object the client creates has its table in the list.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/InGame/InGameWindowCatalogue.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/QuillmarchPanelBase_cl.h"
#include "UI/Framework/UICallbackCatalogue.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/UITestSupport.h"

namespace {

using uitest::UITest;

// The panels of the scene steps: one at a time is current, and its movie is
// unloaded (its names erased) before the next one's registers, so these may
// answer the same names (the login and server select panels share their
// buttons).
const std::set<std::string> kStepPanels = {"LoginPanel_cl",          "ServerSelectPanel_cl",
                                           "CharacterSelectPanel_cl", "CharacterCreatePanel_cl",
                                           "CharacterCustormizingPanel_cl", "LoadingPanel_cl"};

bool AllStepPanels(const std::vector<std::string>& classes) {
    for (const auto& c : classes)
        if (!kStepPanels.count(c)) return false;
    return true;
}

TEST(CallbackSweep, EveryNameBelongsToOneUIClass) {
    std::map<std::string, std::vector<std::string>> owners;
    for (const UICallbackTableRef& table : GetUICallbackCatalogue())
        for (const UICallbackEntry& entry : table.entries) owners[entry.name].push_back(table.className);
    std::vector<std::string> duplicates;
    for (const auto& [name, classes] : owners) {
        if (classes.size() < 2 || AllStepPanels(classes)) continue;
        std::string line = name + ":";
        for (const auto& c : classes) line += " " + c;
        duplicates.push_back(line);
    }
    EXPECT_TRUE(duplicates.empty()) << ::testing::PrintToString(duplicates);
    EXPECT_FALSE(owners.empty());
}

TEST(CallbackSweep, EveryTableIsWellFormed) {
    std::set<std::string> classes;
    for (const UICallbackTableRef& table : GetUICallbackCatalogue()) {
        EXPECT_TRUE(classes.insert(table.className).second) << table.className << " listed twice";
        for (const UICallbackEntry& entry : table.entries) {
            SCOPED_TRACE(std::string(table.className) + "::" + (entry.name ? entry.name : "(null)"));
            ASSERT_NE(entry.name, nullptr);
            EXPECT_GT(std::strlen(entry.name), 0u);
            EXPECT_NE(entry.thunk, nullptr);
            EXPECT_TRUE(IsValidUICallbackSignature(entry.args));
            // Every row checks its arguments: load rows too, for the clip
            // they bind.
            ASSERT_NE(entry.args, nullptr);
            if (entry.thunk == &UICallbackBindThunk) {
                EXPECT_STREQ(entry.args, "o*");
            }
            if (entry.bindValue) {
                EXPECT_LE(std::strlen(entry.bindValue), 31u);
            }
        }
    }
}

TEST(CallbackSweep, WindowIndexesAreUniqueAndInRange) {
    std::set<int> indexes;
    int previous = -1;
    for (const InGameUIRow& row : GetInGameUICatalogue()) {
        EXPECT_TRUE(indexes.insert(row.index).second) << row.className;
        EXPECT_GT(row.index, previous) << "rows in index order";
        previous = row.index;
        EXPECT_GE(row.index, 0);
        EXPECT_LT(row.index, InGamePanel_cl::kUICount);
    }
}

TEST_F(UITest, EveryCreatedUIObjectAnswersWithItsListedTable) {
    std::map<std::string, const UICallbackEntry*> listed;
    for (const UICallbackTableRef& table : GetUICallbackCatalogue()) listed[table.className] = table.entries.data();

    UIManager& ui = UIManager::GetInstance();
    ui.PreInit();
    std::vector<QuillmarchUIBase_cl*> objects;
    for (int i = 0; i < ui.GetPanelCount(); ++i) {
        QuillmarchPanelBase_cl* panel = ui.GetPanel(i);
        objects.push_back(panel);
        for (int c = 0; c < panel->GetChildCount(); ++c) objects.push_back(panel->GetChild(c));
    }
    objects.push_back(ui.GetMessageBox());
    for (QuillmarchUIBase_cl* object : objects) {
        SCOPED_TRACE(object->GetClassName());
        auto it = listed.find(object->GetClassName());
        ASSERT_NE(it, listed.end()) << "not in the callback catalogue";
        EXPECT_EQ(object->GetCallbackTable().data(), it->second) << "GetCallbackTable differs from CallbackTable";
    }

    // Registering every object's names loses none of them; only the names
    // the step panels share are dropped (those panels are never loaded
    // together).
    std::set<std::string> names;
    for (QuillmarchUIBase_cl* object : objects) {
        object->RegisterCallbacks();
        for (const UICallbackEntry& entry : object->GetCallbackTable()) names.insert(entry.name);
    }
    EXPECT_EQ(ui.GetCallbackRegistry().Size(), names.size());
    for (const std::string& line : uitest::LogLinesWith("CallbackRegistry>>")) {
        bool stepPanel = false;
        for (const char* panel : {"ServerSelectPanel_cl", "CharacterSelectPanel_cl", "CharacterCreatePanel_cl",
                                  "CharacterCustormizingPanel_cl"})
            stepPanel |= line.find(std::string(panel) + " dropped: already registered by LoginPanel_cl") !=
                         std::string::npos;
        EXPECT_TRUE(stepPanel) << line;
    }
}

}  // namespace
