// The chat window's emoticons and voice rings: the emoticon list handed to
// the movie, the two sends and the three movie callbacks.
#include <cstdint>
#include <string>

#include "GameObject/MyPlayer/CMyPlayer.h"
#include "GameObject/Registry/CObjectMng.h"
#include "Manager/CMyRoomMgr.h"
#include "Network/CPacketParser.h"
#include "Network/CQMSocket.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EMOTICON.h"
#include "Table/Rows/TB_VOICERING.h"
#include "UI/Dialog/Community/ChattingDialog_cl.h"
#include "UI/InGame/InGamePanel_cl.h"
#include "UI/Framework/UICallback.h"
#include "UI/Framework/UIPanelLookup.h"
#include "UI/Framework/UIText.h"
#include "UiMovie/ScaleformMovie.h"
#include "UiMovie/VScaleformManager.h"

namespace {

// An emoticon and a voice ring leave through the same send, so the kind byte is what tells the
// receiver which table the row key beside it belongs to.
constexpr std::uint8_t kEmoticonKind = 1;
constexpr std::uint8_t kVoiceRingKind = 2;
// A voice ring is sent on this channel whatever the window has selected; an emoticon takes the
// selected channel instead.
constexpr std::uint8_t kVoiceRingChannel = 3;
// These two are compared with the selected channel only to refuse an emoticon there; neither is
// sent from this code.
constexpr int kWhisperSendChannel = 5;
constexpr int kMegaphoneSendChannel = 13;

// Builds one entry of the movie's list. The sort argument is the slot number for a shortcut and
// the table's sort value for the rest. The key goes as a double because it is unsigned and its
// upper half would not fit an int.
Scaleform::GFx::Value EmoticonEntry(Scaleform::GFx::Movie& movie, const TB_EMOTICON& row, bool shortcut, int sort) {
    Scaleform::GFx::Value entry;
    movie.CreateObject(&entry);
    const std::wstring icon = row.iconName + L".png";
    entry.SetMember("sIconPath", Scaleform::GFx::Value(icon.c_str()));
    entry.SetMember("nId", Scaleform::GFx::Value(static_cast<double>(row.key)));
    entry.SetMember("bBookMark", Scaleform::GFx::Value(shortcut));
    entry.SetMember("nSort", Scaleform::GFx::Value(sort));
    return entry;
}

// An emoticon is usable when its row is free or the player holds it. The list of all emoticons
// filters by this test, while the shortcut slots are listed without it, so UseEmoticon has to ask
// again before sending.
bool MayUseEmoticon(const CMyPlayer& me, const TB_EMOTICON& row) {
    return row.free == 1 || me.HasEmoticon(row.key);
}

}  // namespace

// Builds the whole list anew and hands it over in one call. With no root value, player or movie it
// returns before that call, so the movie keeps what it last received.
void ChattingDialog_cl::RefreshEmoticonList() {
    const CMyPlayer* me = GetMyPlayer();
    InGamePanel_cl* panel = GetInGamePanel();
    VScaleformMovieInstance* instance = panel ? panel->GetMovieInstance() : nullptr;
    Scaleform::GFx::Movie* movie = instance ? instance->GetGFxMovieInstance() : nullptr;
    if (!GetRootValue() || !me || !movie) return;
    Scaleform::GFx::Value list;
    movie->CreateArray(&list);
    // A slot whose key has no table row adds nothing, and the others keep their places through
    // nSort: with slots 0 and 2 filled, the entries carry 0 and 2.
    for (int slot = 0; slot < CMyPlayer::kEmoticonSlots; ++slot)
        if (const TB_EMOTICON* row = CTableManager::FindEmoticon(me->GetEmoticonSlot(slot)))
            list.PushBack(EmoticonEntry(*movie, *row, true, slot));
    // A usable emoticon that also sits in a shortcut slot is added a second time here, with
    // bBookMark false and the table's own order.
    for (const TB_EMOTICON& row : CTableManager::GetTable<TB_EMOTICON>())
        if (MayUseEmoticon(*me, row)) list.PushBack(EmoticonEntry(*movie, row, false, row.sortValue));
    InvokeRoot("SetEmoticonList", {list});
}

// The refusals run before anything is sent or recorded. Only a muted player is told why; arrange
// mode, a refused channel and an unusable emoticon end silently.
void ChattingDialog_cl::UseEmoticon(int emoticonId) {
    if (CMyRoomMgr::GetInstance().IsArrangeMode()) return;
    if (IsMuted()) {
        ShowMuteNotice();
        return;
    }
    const int channel = GetSelectedChannel();
    if (channel == kWhisperSendChannel || channel == kMegaphoneSendChannel || RefusesGroupChannel(channel)) return;
    const CMyPlayer* me = GetMyPlayer();
    // A negative id is turned away before the cast, which would make 4294967295 of -1 and look
    // that key up.
    const TB_EMOTICON* row = emoticonId >= 0 ? CTableManager::FindEmoticon(static_cast<std::uint32_t>(emoticonId)) : nullptr;
    if (!me || !row || !MayUseEmoticon(*me, *row)) return;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SHOW(
        static_cast<std::uint8_t>(channel), kEmoticonKind, row->key);
    // The icon name is recorded as it stands in the table, without the ".png" that the list and
    // the drawn line add.
    RecordSentLine(row->iconName);
}

// Follows the same order as UseEmoticon but has no channel test, since the ring's channel is
// fixed.
void ChattingDialog_cl::UseVoiceRing(int voiceRingId) {
    if (CMyRoomMgr::GetInstance().IsArrangeMode()) return;
    if (IsMuted()) {
        ShowMuteNotice();
        return;
    }
    const TB_VOICERING* row =
        voiceRingId >= 0 ? CTableManager::FindVoiceRing(static_cast<std::uint32_t>(voiceRingId)) : nullptr;
    if (!row) return;
    (void)CPacketParser::GetInstance().GetSocket().send_eSUB_CMD_EMOTICON_VOICERING_SHOW(kVoiceRingChannel,
                                                                                          kVoiceRingKind, row->key);
    RecordSentLine(GetUITextW(row->titleTextId));
}

ScaleformListenerResult_t* ChattingDialog_cl::OnVisibleEmoticonList(VOnExternalInterfaceCall*) {
    RefreshEmoticonList();
    return nullptr;
}

// The argument count is checked first because UIArgInt reads argument 0. OnEscKey runs after the
// attempt whether or not UseEmoticon sent anything.
ScaleformListenerResult_t* ChattingDialog_cl::OnClickUseEmoticon(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    UseEmoticon(UIArgInt(call, 0));
    OnEscKey();
    return nullptr;
}

ScaleformListenerResult_t* ChattingDialog_cl::OnClickChattingVoiceRing(VOnExternalInterfaceCall* call) {
    if (!call || call->m_iArgCount != 1) return nullptr;
    // Played here only; the head-up display's choice sends it to the group.
    if (CMyPlayer* me = GetMyPlayer()) me->PlayVoiceRing(static_cast<std::uint32_t>(UIArgInt(call, 0)));
    return nullptr;
}
