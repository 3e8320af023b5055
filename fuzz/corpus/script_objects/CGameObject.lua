-- Every row of the script class CGameObject, driven on the global "go" (a
-- game object of the script's own).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
go = go or Quillmarch.CGameObject()
self_name = "go"
rows = {
    {"GetName"},
    {"GetStatus"},
    {"IsStatus", 1, unsigned = {1}},
    {"GetType"},
    {"GetID"},
    {"GetSector"},
    {"SetName", "Gate"},
    {"SetID", 12, unsigned = {1}},
    {"SetSector", 3},
    {"ResetStatus"},
    {"SetStatus", 4, unsigned = {1}},
    {"ClearStatus", 4, unsigned = {1}},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
