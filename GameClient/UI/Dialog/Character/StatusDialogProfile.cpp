// The status window's profile page: the profile labels and dropdown, the
// notice and memo with their limits and the banned-word check, the profile
// request, the own character's summary and the owned profile photos.
#include <string>
#include <vector>

#include "Engine/TextConvert.h"
#include "GameObject/MyPlayer/CMyPlayer.h"
#include "Manager/CPhotoManager.h"
#include "Manager/CRankingManager.h"
#include "Manager/CTitleManager.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Network/Records/LoginRecords.h"
#include "System/CGameServerTimeManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_PHOTO_ITEM.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/Dialog/System/MessageBoxDialog_cl.h"
#include "UI/Dialog/Character/StatusDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIManager.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"
#include "UiMovie/VScaleformValue.h"
#include "UI/Framework/VUserInterfaceMovie.h"

namespace StatusProfile {
// The order is the argument order of "SetProfileText": the movie gets the texts by position, so
// moving an id here moves its label.
constexpr std::uint32_t kProfileTexts[] = {30000, 30001, 30002, 19, 3, 2, 30003, 49333};
// An id's position becomes its element index in the dropdown array, so 30100 is element 0 and
// 30105 is element 5.
constexpr std::uint32_t kDropdownTexts[] = {30100, 30101, 30102, 30103, 30104, 30105};
// These four ids are format texts that each take one number as a string. The first three build the
// time left in the photo list; the seconds text serves UpdatePhotoRemainTime.
constexpr std::uint32_t kDaysText = 65028;
constexpr std::uint32_t kHoursText = 65030;
constexpr std::uint32_t kMinutesText = 65031;
constexpr std::uint32_t kRemainSecondsText = 65044;

// The first `limit` characters, never splitting a pair of UTF-16 units.
std::wstring Cut(const wchar_t* text, std::size_t limit) {
    // A null pointer gives an empty string, because constructing a std::wstring from null is
    // undefined.
    std::wstring out = text ? text : L"";
    TextConvert::CutToUtf16Units(out, limit);
    return out;
}
// The Flash movie that makes arrays and objects for the window.
Scaleform::GFx::Movie* MovieOf(const StatusDialog_cl& window) {
    VScaleformMovieInstance* instance = window.GetMovieInstance();
    // The window's own movie instance comes first and the in-game panel's is the fallback. The
    // result is null when neither exists, so callers must test it before making arrays.
    if (!instance)
        if (InGamePanel_cl* panel = GetInGamePanel()) instance = panel->GetMovieInstance();
    return instance ? instance->GetGFxMovieInstance() : nullptr;
}
}  // namespace StatusProfile

// Sends the page's fixed texts in two calls, labels first and dropdown second. Without a movie to
// create the array, the labels are still set and only the dropdown is left out. Open calls this
// once, on the first opening with data.
void StatusDialog_cl::SetProfile() {
    namespace P = StatusProfile;
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    if (!value) return;
    std::vector<std::wstring> texts;
    // All texts are collected before any pointer is taken: a growing vector can move its strings
    // and invalidate earlier c_str() results. The vector then outlives the Invoke, so the pointers
    // in args stay valid throughout the call.
    for (std::uint32_t id : P::kProfileTexts) texts.push_back(GetUITextW(id));
    VSmartPtr<VScaleformValueArg> args = new VScaleformValueArg();
    for (const std::wstring& text : texts) args->Add(text.c_str());
    value->Invoke("SetProfileText", args.GetPtr());
    Scaleform::GFx::Movie* movie = P::MovieOf(*this);
    if (!movie) return;
    Scaleform::GFx::Value menu;
    movie->CreateArray(&menu);
    std::uint32_t i = 0;
    for (std::uint32_t id : P::kDropdownTexts) menu.SetElement(i++, Scaleform::GFx::Value(GetUITextW(id)));
    value->Invoke("SetProfileDropdownMenu", {menu});
}

// Sets the choice from the code side and shows it in the movie. OnProfileDropdownMenuChange
// handles the other direction and only stores the value, since the movie already shows it.
void StatusDialog_cl::SelectedProfileDropdownMenu(int selection) {
    m_iProfileSelection = selection;
    InvokeMovieValue(kValueName, "SelectedProfileDropdownMenu", {static_cast<double>(selection)});
}

void StatusDialog_cl::SetProfileNoticeText(const wchar_t* text) {
    // Null means "leave as is": stored text and movie stay untouched. An empty string is a real
    // value and clears the notice.
    if (!text) return;
    // The cut text is stored first and the movie is given the stored copy, so what is shown and
    // what SendProfile later sends are the same.
    m_strNotice = StatusProfile::Cut(text, kNoticeLimit);
    InvokeMovieValue(kValueName, "SetProfileNoticeText", {m_strNotice.c_str()});
}

void StatusDialog_cl::SetProfileMemoText(const wchar_t* text) {
    if (!text) return;
    // Same rule as the notice with a smaller limit: a memo of 40 plain characters is kept as its
    // first 30.
    m_strMemo = StatusProfile::Cut(text, kMemoLimit);
    InvokeMovieValue(kValueName, "SetProfileMemoText", {m_strMemo.c_str()});
}

// Cuts both texts, checks each for banned words, then stores and sends. The texts are judged
// separately, so a banned notice does not discard a good memo. Every path ends in exactly one
// SendProfile, which reads the members, so the members must be settled before it is called.
void StatusDialog_cl::ApplyProfile(std::wstring notice, std::wstring memo) {
    TextConvert::CutToUtf16Units(notice, kNoticeLimit);
    TextConvert::CutToUtf16Units(memo, kMemoLimit);
    InGamePanel_cl* panel = _Panel();
    const ChattingDialog_cl* chat = panel ? panel->GetDialogAs<ChattingDialog_cl>(kChatWindow) : nullptr;
    bool noticeBanned = false, memoBanned = false;
    if (chat) {
        // The filter works on copies and only its result is used, so whatever it does to the text
        // never reaches the stored or sent profile.
        std::wstring noticeCopy = notice, memoCopy = memo;
        noticeBanned = chat->FilterBadWords(noticeCopy);
        memoBanned = chat->FilterBadWords(memoCopy);
    }
    if (noticeBanned || memoBanned) {
        if (noticeBanned) {
            // A banned text is dropped by putting the last stored one back into the movie, which
            // replaces what the user typed.
            const std::wstring kept = m_strNotice;
            SetProfileNoticeText(kept.c_str());
        } else {
            // An accepted text only needs storing here. With notice "hello" and a banned memo,
            // "hello" becomes the stored notice while the old memo is shown again.
            m_strNotice = notice;
        }
        if (memoBanned) {
            const std::wstring kept = m_strMemo;
            SetProfileMemoText(kept.c_str());
        } else {
            m_strMemo = memo;
        }
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox()) box->ShowBannedWordNotice();
        // The profile is sent even after a rejection, made up of the accepted text, the kept text
        // and the current dropdown choice.
        SendProfile();
        return;
    }
    SetProfileNoticeText(notice.c_str());
    SetProfileMemoText(memo.c_str());
    SendProfile();
}

void StatusDialog_cl::SendProfile() {
    STCommunityInfo record;
    // Only the low byte travels: choice 3 is sent as 3, and the initial -1 would be sent as 255.
    record.communityKind = static_cast<std::uint8_t>(m_iProfileSelection & 0xFF);
    record.firstText = m_strNotice;
    record.secondText = m_strMemo;
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_COMMUNITY(record);
}

void StatusDialog_cl::SetMyCharacter() {
    // Counted before the player check, so the counter covers requests that end without a movie
    // call.
    ++m_iMyCharacterRefreshes;
    const CMyPlayer* me = GetMyPlayer();
    if (!me) return;
    const std::wstring name = me->GetNameW();
    const std::uint32_t photo = me->GetCharInfo().base.profilePhoto;
    const int frame = CPhotoManager::GetPhotoFrameIndex(me->GetClass(), me->GetPromotionLevel(), static_cast<int>(photo));
    // Both title names stay empty when the title window does not exist, the slot holds no known
    // title, or there is no panel. The movie call is made in each case.
    std::wstring first, second;
    InGamePanel_cl* panel = _Panel();
    // Only the existence of the title window matters here, not whether it is open.
    if (panel && panel->GetDialogAs<QuillmarchDialogBase_cl>(kTitleWindow)) {
        const CTitleManager& titles = CTitleManager::GetInstance();
        // The displayed (checked) titles are the manager's slots 1 and 2.
        if (const CTitleManager::TitleEntry* t = titles.FindTitle(titles.GetEquipped(1))) first = t->name;
        if (const CTitleManager::TitleEntry* t = titles.FindTitle(titles.GetEquipped(2))) second = t->name;
    }
    const std::wstring path = CPhotoManager::GetPhotoImagePath(static_cast<int>(photo), 0);
    const int tier = CRankingManager::GetTierByPoint(me->GetRankingPoints());
    // The c_str() pointers refer to locals of this method, which live until the call returns.
    InvokeMovieValue(kValueName, "SetMyCharacter",
                     {name.c_str(), frame, static_cast<double>(me->GetLevel()), first.c_str(), second.c_str(),
                      path.c_str(), tier});
}

// Rebuilds the whole photo list in the movie from the manager's data. The movie first gets an
// empty list, then the filled one. With clearNewFlags the manager's new marks are reset along the
// way.
void StatusDialog_cl::RefreshPhotoList(bool clearNewFlags) {
    namespace P = StatusProfile;
    VSmartPtr<VScaleformValue> value = GetMovieValue(kValueName);
    Scaleform::GFx::Movie* movie = P::MovieOf(*this);
    if (!value || !movie) return;
    Scaleform::GFx::Value empty;
    movie->CreateArray(&empty);
    value->Invoke("SetPhotoList", {empty});

    CPhotoManager& photos = CPhotoManager::GetInstance();
    std::vector<CPhotoManager::PhotoListEntry> list;
    photos.GetPhotoList(list);
    const CGameServerTimeManager& clock = CGameServerTimeManager::GetInstance();
    const std::int64_t now = clock.IsValid() ? clock.GetServerTime() : 0;
    const CMyPlayer* me = GetMyPlayer();
    Scaleform::GFx::Value array;
    movie->CreateArray(&array);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const CPhotoManager::PhotoListEntry& entry = list[i];
        // The entry is a copy taken before the reset, so bNew below still shows the mark in this
        // rebuild and it disappears with the next one. The reset stands before the table lookup,
        // so entries without a row are cleared too.
        if (clearNewFlags && entry.newFlag) photos.SetPhotoNewFlag(entry.photoId, 0);
        const TB_PHOTO_ITEM* row = CTableManager::FindPhotoItem(entry.photoId);
        if (!row) continue;
        const std::wstring name = GetUITextW(row->nameTextId);
        const std::wstring path = CPhotoManager::GetPhotoImagePath(static_cast<int>(entry.photoId), 0);
        std::int64_t remaining = entry.expiry - now;
        if (remaining < 0) remaining = 0;
        const auto s = static_cast<std::int32_t>(static_cast<std::uint32_t>(remaining & 0xFFFFFFFF));
        std::wstring time;
        if (s > 0) {
            // For 93784 seconds this gives 1 day, 2 hours and 3 minutes; the last 4 seconds are
            // dropped. Parts that are zero are left out, so anything under a minute gives an empty
            // text.
            const int days = s / 86400, hours = (s % 86400) / 3600, minutes = (s % 3600) / 60;
            if (days > 0) time += FormatUITextW(P::kDaysText, {std::to_wstring(days).c_str()});
            if (hours > 0) time += FormatUITextW(P::kHoursText, {std::to_wstring(hours).c_str()});
            if (minutes > 0) time += FormatUITextW(P::kMinutesText, {std::to_wstring(minutes).c_str()});
        }
        int frame = 0;
        // The frame index is worked out only for a photo without an image path, using the local
        // player's class and promotion level. Otherwise it stays 0.
        if (path.empty() && me)
            frame = CPhotoManager::GetPhotoFrameIndex(me->GetClass(), me->GetPromotionLevel(),
                                                      static_cast<int>(entry.photoId));
        Scaleform::GFx::Value photo;
        movie->CreateObject(&photo);
        photo.SetMember("sPhotoName", Scaleform::GFx::Value(name));
        photo.SetMember("sPhotoPath", Scaleform::GFx::Value(path));
        photo.SetMember("sLimitedTime", Scaleform::GFx::Value(time));
        photo.SetMember("bNew", Scaleform::GFx::Value(entry.newFlag != 0));
        photo.SetMember("bEquip", Scaleform::GFx::Value(entry.inUse != 0));
        photo.SetMember("bFavorite", Scaleform::GFx::Value(entry.favorite != 0));
        // nRange equals the element index used below, so the movie can lead an object back to its
        // place in the list.
        photo.SetMember("nRange", Scaleform::GFx::Value(static_cast<int>(i)));
        photo.SetMember("nId", Scaleform::GFx::Value(static_cast<double>(row->key)));
        photo.SetMember("nCharacterIndex", Scaleform::GFx::Value(frame));
        array.SetElement(static_cast<std::uint32_t>(i), photo);
    }
    value->Invoke("SetPhotoList", {array});
}

// Keeps the new marks, as this refresh does not come from the user looking at the photos. While
// the window is closed nothing is rebuilt.
void StatusDialog_cl::RefreshPhotoListIfOpen() {
    if (IsOpen()) RefreshPhotoList(false);
}

void StatusDialog_cl::UpdatePhotoRemainTime(std::uint32_t photoId, int seconds) {
    UpdatePhotoLimitedTime(photoId, FormatUITextW(StatusProfile::kRemainSecondsText, {std::to_wstring(seconds).c_str()}));
}

// Replaces the time text of one photo by id, without rebuilding the list. A double holds every
// 32-bit id exactly.
void StatusDialog_cl::UpdatePhotoLimitedTime(std::uint32_t photoId, const std::wstring& text) {
    InvokeMovieValue(kValueName, "UpdatePhotoLimitedTime", {static_cast<double>(photoId), text.c_str()});
}

// Only sends the request with the photo id and 1 or 0; neither the photo manager nor the movie is
// changed here.
ScaleformListenerResult_t* StatusDialog_cl::OnChangePhotoFavorite(VOnExternalInterfaceCall* call) {
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_FAVORITE(
        static_cast<std::uint32_t>(UIArgInt(call, 0)), UIArgBool(call, 1) ? 1 : 0);
    return nullptr;
}

ScaleformListenerResult_t* StatusDialog_cl::OnClickChangePhoto(VOnExternalInterfaceCall* call) {
    const auto photo = static_cast<std::uint32_t>(UIArgInt(call, 0));
    const CMyPlayer* me = GetMyPlayer();
    // Choosing the photo already in use shows a message box and sends nothing. Without a local
    // player there is nothing to compare, so the request goes out.
    if (me && me->GetCharInfo().base.profilePhoto == photo) {
        if (MessageBoxDialog_cl* box = UIManager::GetInstance().GetMessageBox())
            box->ShowMessageBox(kCurrentPhotoBox, kCurrentPhotoBox, nullptr);
        return nullptr;
    }
    CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_CHARACTER_PROFILE_PHOTO_CAHNGE(photo);
    return nullptr;
}
