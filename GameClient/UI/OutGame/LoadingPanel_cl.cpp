#include "UI/OutGame/LoadingPanel_cl.h"

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CForceMgr.h"
#include "Manager/CLoadingTipManager.h"
#include "Manager/CParty.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_TITLE_INFO.h"
#include "Table/Rows/TB_TITLE_STRING.h"
#include "UI/Framework/UIRegistry.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

QM_REGISTER_UI_CLASS(LoadingPanel_cl);

namespace {

// Battle-room tip pick key.
constexpr int kBattleTipKey = 0;

std::wstring TitleText(int titleId) {
    const TB_TITLE_INFO* info = CTableManager::FindTitleInfo(static_cast<std::uint32_t>(titleId));
    if (!info) return {};
    const TB_TITLE_STRING* text = CTableManager::FindTitleString(info->nameTextId);
    return text ? std::wstring(text->name) : std::wstring();
}

// What each loading kind sends besides "Open", the image, tip and progress.
struct LoadingKindRow {
    int kind;
    void (*send)(LoadingPanel_cl& panel);
};

}  // namespace

// The fill steps by kind, in the order the movie expects them.
struct LoadingPanelFill {
    static void Party(LoadingPanel_cl& p) {
        p._FillPartyList(true);
        p._SendUserInfo();
        p._PickTip();
    }
    static void Force(LoadingPanel_cl& p) {
        p._FillForceList();
        p._SendUserInfo();
        p._PickTip();
    }
    static void Battle(LoadingPanel_cl& p) {
        p.InvokeRoot("SetBattleTitle", {p.m_iBattleTitle});
        p.InvokeRoot("SetBattleText", {p.m_sBattleText});
        p._SendUserInfo();
        p._PickBattleTip();
    }
    static void BattleRoom(LoadingPanel_cl& p) {
        p.InvokeRoot("SetBattleRoomCoverImg", {p.m_sCoverImagePath});
        p._SendBattleRoomUserInfo();
        p._PickBattleTip();
    }
    static void Plain(LoadingPanel_cl& p) { p._PickTip(); }
};

namespace {
constexpr LoadingKindRow kKindRows[] = {
    {LoadingPanel_cl::eLoadingType_Normal, &LoadingPanelFill::Plain},
    {LoadingPanel_cl::eLoadingType_Solo, &LoadingPanelFill::Party},
    {LoadingPanel_cl::eLoadingType_Party, &LoadingPanelFill::Party},
    {LoadingPanel_cl::eLoadingType_Force, &LoadingPanelFill::Force},
    {LoadingPanel_cl::eLoadingType_Battle, &LoadingPanelFill::Battle},
    {LoadingPanel_cl::eLoadingType_BattleRoom, &LoadingPanelFill::BattleRoom},
};
}  // namespace

LoadingPanel_cl::LoadingPanel_cl(const char* movieFileName) : QuillmarchPanelBase_cl(movieFileName) {}

std::span<const UICallbackEntry> LoadingPanel_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadLoadingContainer"),
        UICallback<&LoadingPanel_cl::onLoadingFinish>("onLoadingFinish", "*"),
    };
    return kTable;
}

void LoadingPanel_cl::Create() {
    QuillmarchPanelBase_cl::Create();
    SetRootValueName(kRootValueName);
}

void LoadingPanel_cl::Show() {
    QuillmarchPanelBase_cl::Show();
    m_bFinished = false;
}

void LoadingPanel_cl::Hide() {
    QuillmarchPanelBase_cl::Hide();
    SetVisible(false);
    m_sLoadingImagePath.clear();
    m_sCoverImagePath.clear();
    m_sTipText.clear();
}

void LoadingPanel_cl::UpdatePanel() {
    if (!m_sLoadingImagePath.empty()) return;
    SetVisible(true);
    InvokeRoot("Open", {m_iLoadingType});
    void (*send)(LoadingPanel_cl&) = &LoadingPanelFill::Plain;
    for (const LoadingKindRow& row : kKindRows)
        if (row.kind == m_iLoadingType) send = row.send;
    send(*this);
    if (!m_sLoadingImagePath.empty() && !m_sTipText.empty()) {
        InvokeRoot("SetImg", {m_sLoadingImagePath});
        InvokeRoot("SetText", {m_sTipText});
    }
    InvokeRoot("SetProgess", {0u});
}

void LoadingPanel_cl::SetProgress(int percent) { InvokeRoot("SetProgess", {static_cast<unsigned>(percent)}); }

void LoadingPanel_cl::SetBattleInfo(int title, const std::wstring& text, const std::vector<LoadingUserInfo>& users) {
    m_iBattleTitle = title;
    m_sBattleText = text;
    m_UserList = users;
}

void LoadingPanel_cl::SetBattleRoomInfo(const std::string& coverImagePath, const std::vector<LoadingUserInfo>& users) {
    m_sCoverImagePath = coverImagePath;
    m_UserList = users;
}

ScaleformListenerResult_t* LoadingPanel_cl::onLoadingFinish(VOnExternalInterfaceCall*) {
    m_bFinished = true;
    return nullptr;
}

void LoadingPanel_cl::_FillPartyList(bool withParty) {
    m_UserList.clear();
    if (const CMyPlayer* player = GetMyPlayer()) {
        const CMyPlayer::Profile& profile = player->GetProfile();
        LoadingUserInfo me;
        me.nCharacter = profile.characterType;
        me.nPortraitSet = profile.portraitSet;
        me.nLevel = player->GetLevel();
        me.sName = profile.name;
        me.nPhotoItemId = profile.photoItemId;
        me.nRankingPoint = profile.rankingPoints;
        m_UserList.push_back(std::move(me));
    }
    const CParty& party = CParty::GetInstance();
    if (!withParty || !party.IsParty()) return;
    for (const SPartyInfo& member : party.GetMemberList()) {
        LoadingUserInfo info;
        info.sName = member.GetName();
        info.nLevel = member.byLevel;
        info.nCharacter = member.byClass;
        info.nPortraitSet = member.byPortrait;
        info.nPhotoItemId = static_cast<int>(member.dwPhotoItemID);
        info.nRankingPoint = static_cast<int>(member.dwRankingPoint);
        m_UserList.push_back(std::move(info));
    }
}

void LoadingPanel_cl::_FillForceList() {
    m_UserList.clear();
    std::vector<const ForceMemberInfo*> members;
    CForceMgr::GetInstance().GetMemberList(members);
    for (const ForceMemberInfo* member : members) {
        LoadingUserInfo info;
        info.sName = member->name;
        info.nLevel = member->level;
        info.nCharacter = member->characterNumber;
        info.nPortraitSet = member->portraitSet;
        info.nPhotoItemId = member->photoItemId;
        info.nRankingPoint = member->rankingPoints;
        m_UserList.push_back(std::move(info));
    }
}

void LoadingPanel_cl::_SendUserInfo() {
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const LoadingUserInfo& user : m_UserList) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        item.SetMember("sUserName", user.sName);
        item.SetMember("nLevel", user.nLevel);
        item.SetMember("nCharacter",
                       CPhotoManager::GetPhotoFrameIndex(user.nCharacter, user.nPortraitSet, user.nPhotoItemId));
        item.SetMember("sPhotoPath", CPhotoManager::GetPhotoImagePath(user.nPhotoItemId, kPhotoSlot));
        item.SetMember("nRankingTier", CRankingManager::GetTierByPoint(user.nRankingPoint));
        list.PushBack(item);
    }
    InvokeRoot("SetUserInfo", {list});
}

void LoadingPanel_cl::_SendBattleRoomUserInfo() {
    VScaleformMovieInstance* instance = GetMovieInstance();
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!movie) return;
    const std::wstring recordFormat = GetUITextW(kRecordTextId);
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    for (const LoadingUserInfo& user : m_UserList) {
        Scaleform::GFx::Value item;
        movie->CreateObject(&item);
        const std::wstring record = std::to_wstring(user.nRecord);
        item.SetMember("sUserName", user.sName);
        item.SetMember("sTitle", TitleText(user.nTitleId1) + L" " + TitleText(user.nTitleId2));
        item.SetMember("sRecord", FormatTextW(recordFormat, {record.c_str()}));
        item.SetMember("nCharacter",
                       CPhotoManager::GetPhotoFrameIndex(user.nCharacter, user.nPortraitSet, user.nPhotoItemId));
        item.SetMember("sPhotoPath", CPhotoManager::GetPhotoImagePath(user.nPhotoItemId, kPhotoSlot));
        item.SetMember("nLv", user.nLevel);
        list.PushBack(item);
    }
    InvokeRoot("SetBattleRoomUserInfo", {list});
}

void LoadingPanel_cl::_PickTip() { CLoadingTipManager::GetInstance().GetTip(m_sTipText, m_sLoadingImagePath); }

void LoadingPanel_cl::_PickBattleTip() {
    CLoadingTipManager::GetInstance().GetTipFor(kBattleTipKey, m_sTipText, m_sLoadingImagePath, m_sCoverImagePath);
}
