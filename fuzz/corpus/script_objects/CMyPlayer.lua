-- Every row of the script class CMyPlayer, driven on the global "me" (a
-- local-player object of the script's own).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
self_name = "me"
rows = {
    {"ActionProcess", 1},
    {"InputProcess", 0, 0},
    {"MoveKeyCheck"},
    {"CheckSendMovePacket"},
    {"IsCanMove"},
    {"IsCanAttack"},
    {"IsCanJump"},
    {"ActionJump"},
    {"ActionRun"},
    {"ActionTargetChange"},
    {"ActionAttack", 0, false},
    {"ActionSkill", 1},
    {"CheckPreAttackKey"},
    {"ChangeBattlePose", false, false},
    {"SetTutorialLock", false},
    {"ResetTutorialActionList"},
    {"AddTutorialActionSkill", 15, unsigned = {1}},
    {"WarpToPortal", 7},
    {"AddAlphaObject", nil, n = 2},
    {"RemoveAlphaObject", nil, n = 2},
    {"GetUserClass"},
    {"LearnSkill", "100"},
    {"IsLearn", "100"},
    {"SetUseMaxHeightOffSet"},
    {"GetPosition"},
    {"PlayAnimation", "Idle", true},
    {"SetVisibleEquipedWeapon", true},
    {"SetVisiblePlayer", true},
    {"Destroy"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
