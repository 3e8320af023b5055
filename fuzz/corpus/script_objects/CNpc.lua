-- Every row of the script class CNpc, driven on the global "npc".
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
self_name = "npc"
rows = {
    {"GetSwitchEnable"},
    {"GetSwitchStatus"},
    {"GetHighlightStatus"},
    {"SetSwitchEnable", true},
    {"SetSwitchStatus", false},
    {"SetHighlightStatus", false},
    {"Destroy"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
