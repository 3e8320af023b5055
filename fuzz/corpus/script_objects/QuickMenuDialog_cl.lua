-- Every row of the script class QuickMenuDialog_cl, driven on the global
-- "quickmenu" (the in-game panel's window).
-- A row: the method name and its arguments after self.
quickmenu = InGamePanel:GetQuickMenuDialog_cl()
self_name = "quickmenu"
rows = {
    {"SetQuickMenuToggleUI", true},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
