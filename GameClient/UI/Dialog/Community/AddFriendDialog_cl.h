#pragma once
// The add-friend window (in-game window 24, movie "addfriend"): searches
// players by name and invites a search result. The results live in
// CCommunityManager; the FRIEND_FIND answer stores them and shows them here,
// and closing the window drops them.
#include <cstdint>
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class AddFriendDialog_cl : public InGameWindow_cl<AddFriendDialog_cl, 24> {
public:
    static constexpr const char* kClassName = "AddFriendDialog_cl";
    static constexpr const char* kValueName = "AddfriendDialog";
    static constexpr std::size_t kInputUnits = 128;
    static constexpr std::size_t kFindNameUnits = 20;
    static constexpr std::size_t kInviteNameUnits = 21;
    static constexpr int kAlreadyFriendBox = 55101;
    static constexpr int kBlockedBox = 55105;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    void OnEnterGameServer() override;
    bool OnEnterKey() override;

    // "FriendListClear", then one "AddFriendList" per search result.
    void ShowFindResults();
    void SetAddFriendText();

    // --- What the movie's controls do (also the callbacks' work).
    // A name longer than the request's field is refused, not cut.
    void OnSearch(const std::wstring& name);
    void OnInvite(std::uint32_t characterId);

protected:
    ScaleformListenerResult_t* onClickFriendSearchEvent(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickFriendReset(VOnExternalInterfaceCall* call);
    ScaleformListenerResult_t* onClickAddFriendList(VOnExternalInterfaceCall* call);
};
