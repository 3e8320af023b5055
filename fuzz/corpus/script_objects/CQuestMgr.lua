-- Every row of the script class CQuestMgr, driven on the global "quest";
-- "episode" is a "DWORD &" cell.
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
self_name = "quest"
rows = {
    {"IsRegisterEpisodeAlarm", 1001, unsigned = {1}},
    {"HasEpisode", 1001, unsigned = {1}},
    {"GetEpisodeStatus", 1001, unsigned = {1}},
    {"GetIssueEpisodeFromNPC", 20001, unsigned = {1}},
    {"GetEpisodeStatusByNPCID", 20001, episode, unsigned = {1}},
    {"GetEpisodeTalkFromNPC", 20001, unsigned = {1}},
    {"IsCompleteEpisode", 1001, unsigned = {1}},
    {"IsProgressCondition", 3001, unsigned = {1}},
    {"IsCompleteCondition", 3001, unsigned = {1}},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
local own = Quillmarch.CQuestMgr()
local answer = own:HasEpisode(1) + own:GetEpisodeTalkFromNPC(2)
own = nil
collectgarbage()
