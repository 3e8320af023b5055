-- Every row of the script class QuillmarchDialogBase_cl, driven on the
-- global "ui" (the in-game panel's inventory window).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
ui = InGamePanel:GetDialog(0)
self_name = "ui"
rows = {
    {"DialogToggle"},
    {"SearchItemFromScaleformIndex", 0},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
