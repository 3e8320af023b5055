-- Every row of the script class CPlayer, driven on the global "player".
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
self_name = "player"
rows = {
    {"CalcAbility"},
    {"IsCanHit", 1, 0},
    {"IsDamageMotionDisplay", 1, unsigned = {1}},
    {"GetDamageCalc", 10, 1, 1.0, unsigned = {2}},
    {"DamageProcessHP", 7, player:GetHP(), 0, 0, unsigned = {1, 3, 4}},
    {"ClearMotion"},
    {"ChangeMotion", 1, forms = {1}},
    {"ApplySkillDamageFrame", 100, 1, 1, Quillmarch.hkvVec3(1, 2, 3), 1.5, 2, true, unsigned = {3}},
    {"EventStartedClearValue"},
    {"GetNextMotion"},
    {"EquipChange", nil, 0, 1, n = 4, unsigned = {3}},
    {"LoadItem", nil, n = 2},
    {"LoadDefaultItems"},
    {"StopMoving"},
    {"JumpStart", false},
    {"CheckIdleTime"},
    {"ChangeHairColor", 1, unsigned = {1}},
    {"ChangeBodyColor", 1, unsigned = {1}},
    {"ChangeEyeTexture", 1, unsigned = {1}},
    {"ChangeSocks", 5, 1, unsigned = {1}},
    {"ChangeUnderwear", 5, 1, unsigned = {1}},
    {"GetExp"},
    {"GetGold"},
    {"GetAttackSpeed"},
    {"GetTeam"},
    {"GetReady"},
    {"GetMotionClass"},
    {"GetGender"},
    {"GetClass"},
    {"SetExp", -1},
    {"SetGold", 5, unsigned = {1}},
    {"SetAttackSpeed", 1.5},
    {"SetReady", 1, unsigned = {1}},
    {"SetTeam", 3, unsigned = {1}},
    {"SetGender", 1, unsigned = {1}},
    {"SetClass", 1, unsigned = {1}},
    {"SetVisiblePlayer", true},
    {"Destroy"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
