#pragma once
// Helpers the quest manager's source files share: row lookups by id, the
// texts it shows and the main script's quest functions.
#include <cstdint>
#include <cstdio>
#include <string>

#include "GamePlugin/CDebugLog.h"
#include "Script/GameScriptManager.h"
#include "Table/CTableManager.h"
#include "Table/Rows/TB_EVENT_CONDITION.h"
#include "Table/Rows/TB_ITEM.h"
#include "Table/Rows/TB_ITEM_SCRIPT.h"
#include "Table/Rows/TB_MONSTER.h"
#include "Table/Rows/TB_MONSTER_SCRIPT.h"
#include "Table/Rows/TB_QUEST_CHAPTER.h"
#include "Table/Rows/TB_QUEST_CONDITION.h"
#include "Table/Rows/TB_QUEST_EPISODE.h"
#include "Table/Rows/TB_QUEST_SCRIPT.h"
#include "Table/Rows/TB_QUEST_SEASON.h"
#include "Table/Rows/TB_UI_STRING.h"

namespace QuestMgrSupport {

inline const TB_QUEST_CONDITION* FindConditionRow(std::uint32_t id) {
    return CTableManager::GetTable<TB_QUEST_CONDITION>().Find(id);
}
inline const TB_EVENT_CONDITION* FindEventConditionRow(std::uint32_t id) {
    return CTableManager::GetTable<TB_EVENT_CONDITION>().Find(id);
}
// The localized text of an id, or null when the row is missing.
inline const std::wstring* FindUIText(std::uint32_t id) {
    const TB_UI_STRING* row = CTableManager::FindUIString(id);
    return row ? &row->text : nullptr;
}
// The first text of a quest-script row, or null when the row is missing.
inline const std::wstring* FindScriptText(std::uint32_t scriptId) {
    const TB_QUEST_SCRIPT* row = CTableManager::FindQuestScript(scriptId);
    return row ? &row->markedText : nullptr;
}
// An item's name from its item and script rows; empty when either is missing.
inline std::wstring ItemName(std::uint32_t itemId) {
    const TB_ITEM* item = CTableManager::FindItem(itemId);
    const TB_ITEM_SCRIPT* script = item ? CTableManager::FindItemScript(item->scriptId) : nullptr;
    return script ? script->markedText : std::wstring();
}
// A monster's name from its monster and script rows; empty when either is
// missing.
inline std::wstring MonsterName(std::uint32_t monsterId) {
    const TB_MONSTER* monster = CTableManager::FindMonster(monsterId);
    const TB_MONSTER_SCRIPT* script = monster ? CTableManager::FindMonsterScript(monster->scriptId) : nullptr;
    return script ? script->text : std::wstring();
}
inline std::wstring Decimal(std::uint32_t value) { return std::to_wstring(value); }

// Calls a quest function of the main script (only when it defines it) with
// the id as decimal text, then logs the call.
inline void CallQuestScript(ScriptFunction function, std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(id));
    GameScriptManager::CallScriptFunction(function, static_cast<const char*>(text));
    switch (function) {
    case ScriptFunction::OnQuestConditionStart:
        CDebugLog::ShowLog(1, "ScriptQuestConditionStart>> %d", static_cast<int>(id));
        break;
    case ScriptFunction::OnQuestConditionEnd:
        CDebugLog::ShowLog(1, "ScriptQuestConditionEnd>> %d", static_cast<int>(id));
        break;
    default: CDebugLog::ShowLog(1, "LuaFunction_QuestComplete>> %d", static_cast<int>(id)); break;
    }
}

}  // namespace QuestMgrSupport
