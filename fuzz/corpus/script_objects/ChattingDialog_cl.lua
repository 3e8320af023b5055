-- Every row of the script class ChattingDialog_cl, driven on the global
-- "chatting" (the in-game panel's window).
-- A row: the method name and its arguments after self.
chatting = InGamePanel:GetChattingDialog_cl()
self_name = "chatting"
rows = {
    {"SetChattingUseToggle", false},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
