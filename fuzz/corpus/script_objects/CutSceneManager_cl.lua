-- Every row of the script class CutSceneManager_cl, driven on the global "cine".
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
self_name = "cine"
rows = {
    {"Clear"},
    {"Start", "intro"},
    {"AddGroup", "chapter", "intro"},
    {"StartGroup", "chapter"},
    {"Skip"},
    {"Pause"},
    {"Resume"},
    {"IsPlay"},
    {"IsGroupPlay", "chapter"},
    {"IsCutPlay", "intro"},
    {"IsPause"},
    {"SkipMessageBox", 77},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
