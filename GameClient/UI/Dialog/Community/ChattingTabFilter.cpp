// The chat window's tab filter: the rows of the first four tabs, the two
// movie callbacks that open a tab's check boxes and change an entry, and the
// machine's filter file with one element per account:
//
//   <ChattingSetting_1.3>
//     <User_1001>
//       <chattingTabFilter0 Type0="1" ... Type12="1"/>  (four tabs, 13 kinds)
//     </User_1001>
//   </ChattingSetting_1.3>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/VisXml.h"
#include "GamePlugin/CDebugLog.h"
#include "Manager/COptionManager.h"
#include "System/General.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace {

// The kinds each tab shows by default.
constexpr bool kDefaultTabFilter[ChattingDialog_cl::kFilterTabs][ChattingDialog_cl::kFilterKinds] = {
    {true, true, true, true, true, false, false, false, false, true, true, true, true},
    {false, true, false, false, false, false, false, false, false, false, false, false, false},
    {false, false, true, false, false, false, false, false, false, false, false, false, false},
    {false, false, false, true, false, false, false, false, false, false, false, false, false},
};

// Each account has its own element in the shared file: account 1001 reads and writes "User_1001".
// LoadTabFilter and SaveTabFilter both build the name here, so a change would orphan the stored
// rows.
std::string AccountElementName() {
    char name[64];
    std::snprintf(name, sizeof(name), "User_%d", static_cast<int>(CGeneral::GetInstance().m_dwAccountNumber));
    return name;
}

std::string TabElementName(int tab) {
    char name[64];
    std::snprintf(name, sizeof(name), "chattingTabFilter%d", tab);
    return name;
}

// The number is the column in m_TabFilter, so renumbering the kinds would give stored settings
// another meaning.
std::string KindAttributeName(int kind) {
    char name[32];
    std::snprintf(name, sizeof(name), "Type%d", kind);
    return name;
}

// The root element of a valid filter file, or null.
TiXmlElement* TabFilterRoot(TiXmlDocument& document, const std::string& path) {
    // The returned element belongs to the document, so the caller must keep the document alive
    // while using it.
    if (!document.LoadFile(path.c_str())) return nullptr;
    TiXmlElement* root = document.RootElement();
    // The root's name carries the format version, so a file of another version counts as invalid
    // here, just like a missing one.
    return root && std::string(root->Value()) == ChattingDialog_cl::kTabFilterRoot ? root : nullptr;
}

// Null while the panel, its movie instance or the movie itself is absent; ApplyTabFilter then
// sends nothing.
Scaleform::GFx::Movie* TabFilterMovie() {
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}

}  // namespace

std::string ChattingDialog_cl::TabFilterPath() {
    char path[260];
    std::snprintf(path, sizeof(path), "%s/%s/%s", COptionManager::GetRootDirectory().c_str(),
                  COptionManager::kUserDataDirectory, kTabFilterFile);
    return path;
}

// The bounds are tested before the array is read, so a tab past the fourth or an unknown kind
// yields false.
bool ChattingDialog_cl::IsKindShown(int tab, int kind) const {
    return tab >= 0 && tab < kFilterTabs && kind >= 0 && kind < kFilterKinds && m_TabFilter[tab][kind];
}

void ChattingDialog_cl::ResetTabFilter() {
    for (int tab = 0; tab < kFilterTabs; ++tab)
        for (int kind = 0; kind < kFilterKinds; ++kind) m_TabFilter[tab][kind] = kDefaultTabFilter[tab][kind];
    // The rows go to the movie only after the whole table is filled.
    for (int tab = 0; tab < kFilterTabs; ++tab) ApplyTabFilter(tab);
}

// Sends one tab's row to the movie as an array of 13 booleans, in kind order. Without a root value
// or a movie nothing is sent, but m_TabFilter keeps its values and a later call can still send
// them.
void ChattingDialog_cl::ApplyTabFilter(int tab) {
    Scaleform::GFx::Movie* movie = TabFilterMovie();
    if (!GetRootValue() || tab < 0 || tab >= kFilterTabs || !movie) return;
    Scaleform::GFx::Value row;
    // The value must be made an array by the movie before PushBack can add to it.
    movie->CreateArray(&row);
    for (int kind = 0; kind < kFilterKinds; ++kind) row.PushBack(Scaleform::GFx::Value(m_TabFilter[tab][kind]));
    InvokeRoot("SetChattingOption", {static_cast<double>(tab), row});
}

// Only the yes or no leaves this method, as the element dies with the local document.
bool ChattingDialog_cl::IsTabFilterFileValid() const {
    TiXmlDocument document;
    return TabFilterRoot(document, TabFilterPath()) != nullptr;
}

void ChattingDialog_cl::LoadTabFilter() {
    // Starting from the defaults gives a value to each row that the file does not contain.
    ResetTabFilter();
    // No file, an unreadable one or another version's: a new one with the
    // default rows.
    if (!IsTabFilterFileValid()) {
        SaveTabFilter();
        return;
    }
    TiXmlDocument document;
    TiXmlElement* root = TabFilterRoot(document, TabFilterPath());
    TiXmlElement* account = root ? root->FirstChildElement(AccountElementName().c_str()) : nullptr;
    // A valid file without this account: the defaults are added for it, and SaveTabFilter keeps
    // the other accounts.
    if (!account) {
        SaveTabFilter();
        return;
    }
    for (int tab = 0; tab < kFilterTabs; ++tab) {
        TiXmlElement* element = account->FirstChildElement(TabElementName(tab).c_str());
        // A missing tab element keeps that tab's default row.
        if (!element) continue;
        for (int kind = 0; kind < kFilterKinds; ++kind) {
            const std::string attribute = KindAttributeName(kind);
            // The start value decides for a missing attribute: it stays 1 and the kind is shown.
            // Type5="0" gives 0 and hides it, and a text that is not a number is set to 0 as well.
            int value = 1;
            if (element->Attribute(attribute.c_str()) && !XMLHelper::Exchange_Int(element, attribute.c_str(), value, false))
                value = 0;  // present but not a number
            m_TabFilter[tab][kind] = value > 0;
        }
    }
    // ResetTabFilter has already sent the default rows, so the loaded ones must be sent after
    // them.
    for (int tab = 0; tab < kFilterTabs; ++tab) ApplyTabFilter(tab);
}

// Works on the file as it stands on disk and replaces only the current account's element, so the
// settings of other accounts on this machine survive.
void ChattingDialog_cl::SaveTabFilter() {
    const std::string path = TabFilterPath();
    const std::string accountName = AccountElementName();
    TiXmlDocument document;
    TiXmlElement* root = TabFilterRoot(document, path);
    TiXmlElement* account = nullptr;
    if (root) {
        account = root->FirstChildElement(accountName.c_str());
        // Without clearing, each save would add four more rows behind the old ones, and
        // LoadTabFilter, which takes the first match, would go on reading the oldest.
        if (account) account->Clear();
    } else {
        // A new document (an empty parse clears what was loaded): another
        // version's accounts are not kept.
        (void)document.Parse("", 0);
        root = document.NewElement(kTabFilterRoot);
        document.LinkEndChild(root);
    }
    // An existing account element is already part of the tree, so only a new one is linked at the
    // end, once its rows are complete.
    const bool added = account == nullptr;
    if (added) account = document.NewElement(accountName.c_str());
    for (int tab = 0; tab < kFilterTabs; ++tab) {
        TiXmlElement* element = document.NewElement(TabElementName(tab).c_str());
        for (int kind = 0; kind < kFilterKinds; ++kind)
            element->SetAttribute(KindAttributeName(kind).c_str(), m_TabFilter[tab][kind] ? 1 : 0);
        account->LinkEndChild(element);
    }
    if (added) root->LinkEndChild(account);
    document.RemoveTopLevelText();
    std::error_code error;
    // The error_code form does not throw. If the directory cannot be made, the failure shows when
    // the file is saved.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    if (!document.SaveFile(path.c_str()))
        CDebugLog::ShowLog(1, "ChattingDialog_cl::SaveTabFilter>> %s could not be written", path.c_str());
}

ScaleformListenerResult_t* ChattingDialog_cl::OnTabButtonRightClick(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount < 1 || !GetRootValue()) return nullptr;
    // The movie counts the tabs from 1.
    int number = 0;
    // Tabs 1 to 4 pass, so number 2 becomes row 1. For others the method returns before
    // m_iCurrentTab changes.
    if (!UIArgInRange(call, 0, 1, kFilterTabs, number)) return nullptr;
    const int tab = number - 1;
    // The check box callback gets no tab from the movie and changes the row remembered here.
    m_iCurrentTab = tab;
    const bool* row = m_TabFilter[tab];
    InvokeRoot("SetCheckBoxOpen", {row[0], row[1], row[2], row[3], row[4], row[5], row[6], row[7], row[8], row[9],
                                   row[10], row[11], row[12]});
    CDebugLog::ShowLog(1, "onTabButtonRightClick iTabIdx:%d", tab);
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnCheckBoxWinCheckBtnChange(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 2) return nullptr;
    const int kind = UIArgInt(call, 0);
    const bool selected = UIArgBool(call, 1);
    // The tab buttons past the fourth select tabs without a row: nothing to change.
    if (kind < 0 || kind >= kFilterKinds || m_iCurrentTab < 0 || m_iCurrentTab >= kFilterTabs) return nullptr;
    bool& entry = m_TabFilter[m_iCurrentTab][kind];
    // The movie is told only about a real change, while the file is written on each valid call.
    if (entry != selected) {
        entry = selected;
        ApplyTabFilter(m_iCurrentTab);
    }
    SaveTabFilter();
    CDebugLog::ShowLog(1, "onCheckBoxWinCheckBtnChange iTabType:%d, bIsselected:%s", kind, selected ? "true" : "false");
    return nullptr;
}
