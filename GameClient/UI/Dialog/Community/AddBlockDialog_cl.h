#pragma once
// The add-block window (in-game window 25, movie "blockfriend"): puts a
// typed name on the block list. Blocking a friend who is not plainly a
// friend (states other than 1, 10 and 11) asks first; after a sent request
// the window closes itself.
#include <span>
#include <string>

#include "UI/Framework/InGameWindow_cl.h"

class AddBlockDialog_cl : public InGameWindow_cl<AddBlockDialog_cl, 25> {
public:
    static constexpr const char* kClassName = "AddBlockDialog_cl";
    static constexpr const char* kValueName = "AddBlockDialog";
    static constexpr std::size_t kInputUnits = 128;
    static constexpr std::size_t kBlockNameUnits = 21;
    static constexpr int kBlockedBox = 55105;
    static constexpr int kConfirmBox = 2130;
    static std::span<const UICallbackEntry> CallbackTable();

    void OnUnload() override;
    void Open(void* openData) override;
    void Close() override;
    bool OnEnterKey() override;
    void SetBlockFriendText();

    // The block ladder: the own name silent, an already blocked name box
    // 55105, a friend in another state than 1, 10 or 11 box 2130, otherwise
    // FRIEND_BLOCK_ADD and the window closes. A name longer than the
    // request's field is refused, not cut.
    void OnBlock(const std::wstring& name);

protected:
    ScaleformListenerResult_t* onClickBlackFriendEvent(VOnExternalInterfaceCall* call);
};
