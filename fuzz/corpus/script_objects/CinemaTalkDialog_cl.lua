-- Every row of the script class CinemaTalkDialog_cl, driven on the global
-- "cinematalk" (the in-game panel's window).
-- A row: the method name and its arguments after self.
cinematalk = InGamePanel:GetCinemaTalkDialog()
self_name = "cinematalk"
rows = {
    {"LoadCinemaTalk", "talk01.xml"},
    {"Play", 3},
    {"RamdomPlay", 3},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
