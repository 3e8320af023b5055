#include "UI/Dialog/MyRoom/MyRoomNoticeDialog_cl.h"

#include "Manager/CMyRoomNoticeManager.h"
#include "UI/UIRegistry.h"

QM_REGISTER_INGAME_UI(MyRoomNoticeDialog_cl);

std::span<const UICallbackEntry> MyRoomNoticeDialog_cl::CallbackTable() {
    static constexpr UICallbackEntry kTable[] = {
        UILoadCallback("onLoadMyroomboard", kValueName),
    };
    return kTable;
}

void MyRoomNoticeDialog_cl::OnBoardList() {
    InvokeRoot("OnBoardList",
               {static_cast<double>(CMyRoomNoticeManager::GetInstance().GetBoardPosts().size()),
                static_cast<double>(m_dwPageTotal)});
}

void MyRoomNoticeDialog_cl::FillBoardPosts() {
    const STRoomBoardPost& post = CMyRoomNoticeManager::GetInstance().GetCurrentPost();
    InvokeRoot("FillBoardPosts", {static_cast<double>(post.values[0]), post.text.c_str()});
}

void MyRoomNoticeDialog_cl::CloseMyroomBoardWritePopup() { InvokeRoot("CloseMyroomBoardWritePopup"); }

void MyRoomNoticeDialog_cl::SetMyroomboardWriteItemList(const std::vector<std::uint32_t>& itemIds) {
    InvokeRoot("SetMyroomboardWriteItemList", {static_cast<double>(itemIds.size())});
}

void MyRoomNoticeDialog_cl::SetBoardFavoriteList() {
    InvokeRoot("SetBoardFavoriteList",
               {static_cast<double>(CMyRoomNoticeManager::GetInstance().GetFavorites().size())});
}

void MyRoomNoticeDialog_cl::ShowRankListA() {
    InvokeRoot("ShowRankListA", {static_cast<double>(CMyRoomNoticeManager::GetInstance().GetRankListA().size())});
}

void MyRoomNoticeDialog_cl::ShowRankListB() {
    InvokeRoot("ShowRankListB", {static_cast<double>(CMyRoomNoticeManager::GetInstance().GetRankListB().size())});
}
