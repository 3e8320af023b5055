/*
 * Passes popup notices to the movie while counting them and remembering whether they are shown.
 */
#include "UI/InGamePanel_cl.h"

void InGamePanel_cl::AddPopupNotice(const std::wstring& title, const std::wstring& image) {
    ++m_iPopupNoticeCount;
    InvokeRoot("AddPopupNotice", {title, image});
}

void InGamePanel_cl::SetPopupNoticeVisible(bool visible) {
    m_bPopupNoticeVisible = visible;
    InvokeRoot("SetPopupNoticeVisible", {visible});
}

