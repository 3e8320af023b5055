-- Every row of the script class InGamePanel_cl, driven on the global
-- "panel" (the in-game panel); "notice" is a VString.
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- bare: the name the row's errors carry.
panel = InGamePanel
self_name = "panel"
rows = {
    {"GetClassName"},
    {"GetDialog", Quillmarch.eInGamePanelDialogType_Tutorial},
    {"SetVisibleDialog", 14, false},
    {"Toggle", 14, nil, n = 3},
    {"SearchDialog", Quillmarch.E_INVEN_TYPE_COSTUME},
    {"NoticeMessage", notice},
    {"ShowHelpText", 100, bare = "NoticeMessage"},
    {"AddTimer", 7, 2.0},
    {"AddTimerEx", "OnNamedTimer", 1.0},
    {"RemoveTimer", 7},
    {"ClearAllTimers"},
    {"CheckShowTutorialEndButton"},
    {"ShowTutorialEndButton", true},
    {"GetTutorialDialog"},
    {"GetQuestAlramDialog"},
    {"GetTutorialLargePopupDialog"},
    {"GetQuickSlotDialog_cl"},
    {"GetChattingDialog_cl"},
    {"GetCinemaTalkDialog"},
    {"GetQuickMenuDialog_cl"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
