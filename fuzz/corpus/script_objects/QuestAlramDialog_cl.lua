-- Every row of the script class QuestAlramDialog_cl, driven on the global
-- "questalarm" (the in-game panel's window).
-- A row: the method name and its arguments after self.
questalarm = InGamePanel:GetQuestAlramDialog()
self_name = "questalarm"
rows = {
    {"OnWarp", 30001},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
