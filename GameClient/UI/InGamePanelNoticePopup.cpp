#include "UI/InGamePanel_cl.h"

void InGamePanel_cl::AddPopupNotice(const std::wstring& title, const std::wstring& image) {
    ++m_iPopupNoticeCount;
    InvokeRoot("AddPopupNotice", {title, image});
}

void InGamePanel_cl::SetPopupNoticeVisible(bool visible) {
    m_bPopupNoticeVisible = visible;
    InvokeRoot("SetPopupNoticeVisible", {visible});
}

// ---- The icon drag ----------------------------------------------------------------

void InGamePanel_cl::SetDragging(int kind, bool dragging) {
    if (kind >= 0 && kind < kDragKinds) m_bDragging[kind] = dragging;
}

bool InGamePanel_cl::IsDragging(int kind) const { return kind >= 0 && kind < kDragKinds && m_bDragging[kind]; }

void InGamePanel_cl::ClearDragIcon(int kind) {
    if (!IsDragging(kind)) return;
    m_bDragging[kind] = false;
    InvokeRoot("ClearDragIcon", {static_cast<double>(kind)});
}
