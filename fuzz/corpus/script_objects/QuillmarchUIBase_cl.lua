-- Every row of the script class QuillmarchUIBase_cl, driven on the global
-- "ui" (the in-game panel's inventory window); "width" and "height" are
-- "int &" cells.
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
ui = InGamePanel:GetDialog(0)
self_name = "ui"
rows = {
    {"GetClassName"},
    {"SetSize", 320, 240},
    {"GetSize", width, height},
    {"SetVisible", true},
    {"GetVisible"},
    {"IsTextFocus"},
    {"IsInRect"},
    {"SetEnable", true},
    {"GetEnable"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
