-- Every row of the script class CParty, driven on the global "party" (a
-- party with at least one member).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
self_name = "party"
rows = {
    {"AddPartyUser", nil, n = 2},
    {"RefreshPartyUI"},
    {"ChangePartyLeader", 5, unsigned = {1}},
    {"IsPartyLeader"},
    {"IsParty"},
    {"IsPartyMember", 5, unsigned = {1}},
    {"UpdatePartyMemberStatus"},
    {"GetPartyLeaderID"},
    {"GetPartyMemberCount"},
    {"GetPartyMember", 0},
    -- Last: these empty the party the rows above read.
    {"DeletePartyUser", 5, unsigned = {1}},
    {"DeleteParty"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
local info = Quillmarch.SPartyInfo()
info.dwMemberID = 7
info.strName = "member"
info.byLevel = 300
info.byClass = 3
info.nMapID = 10
info.nChannel = 2
info.nHP = 100
info.bLogin = true
local text = tostring(self) .. info.strName .. info.byLevel .. tostring(info.bLogin)
