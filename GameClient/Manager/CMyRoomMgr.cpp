#include "Manager/CMyRoomMgr.h"

#include <cstdint>
#include <string>

#include "Engine/EngineClock.h"
#include "Engine/IVTimer.h"
#include "Engine/Vision.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_UI_STRING.h"
#include "UiMovie/ScaleformValue.h"

namespace {

// The game timer's time; 0 before a timer is installed.
float GameTime() {
    return EngineClock::Now();
}

// The localized text of an id; empty when the table has none.
Scaleform::GFx::Value Text(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return Scaleform::GFx::Value(row ? row->text : std::wstring());
}

}  // namespace

bool CMyRoomMgr::IsInEnterCoolTime() const { return GameTime() < m_fEnterTime; }

void CMyRoomMgr::SetEnterCoolTime(bool sent) {
    m_fEnterTime = GameTime() + (sent ? kEnterCoolTimeSent : kEnterCoolTimeNotSent);
}

void CMyRoomMgr::SetRoomMenuTexts(Scaleform::GFx::Value& menu) {
    const Scaleform::GFx::Value arrange[] = {Text(29022), Text(29023), Text(29024)};
    menu.Invoke("SetMyroomArrangeText", nullptr, arrange, 3);
    const Scaleform::GFx::Value setting[] = {Text(29007), Text(29014), Text(29011), Text(29012), Text(1)};
    menu.Invoke("SetMyroomSettingText", nullptr, setting, 5);
    const Scaleform::GFx::Value items[] = {Text(29000), Text(29007), Text(29006), Text(29020), Text(29005)};
    menu.Invoke("SetMyroomMenuText", nullptr, items, 5);
    const Scaleform::GFx::Value keys[] = {Text(29055), Text(29056), Text(29057), Text(29058), Text(29059)};
    menu.Invoke("SetMyroomKeyText", nullptr, keys, 5);
}
