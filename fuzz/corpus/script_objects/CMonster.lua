-- Every row of the script class CMonster, driven on the global "monster".
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
self_name = "monster"
rows = {
    {"MoveTick"},
    {"ActionBufferProcess", 0, fails = true},
    {"CalcAbility"},
    {"IsCanHit", 1, 0},
    {"IsDamageMotionDisplay", 1, unsigned = {1}},
    {"GetDamageCalc", 10, 1, 1.0, unsigned = {2}},
    {"DamageProcessHP", 7, monster:GetMaxHP(), 0, 0, unsigned = {1, 3, 4}},
    {"ClearMotion"},
    {"ChangeMotion", 1},
    {"ApplySkillDamageFrame", 100, 1, 1, Quillmarch.hkvVec3(1, 2, 3), 1.5, 2, true, unsigned = {3}},
    {"ActionProcess", 1},
    {"GetHP"},
    {"GetMaxHP"},
    {"LoadDefaultItems"},
    {"IsCanMove"},
    {"IsCanAI"},
    {"IsCanAttack"},
    {"IsBoss"},
    {"StopMoving"},
    {"GetNextMotion"},
    {"ActionAttack"},
    {"SetHide", true},
    {"GetAi"},
    {"SetNotifyToLua", false},
    {"ApplyMonsterForm", 1, unsigned = {1}},
    {"Destroy"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
