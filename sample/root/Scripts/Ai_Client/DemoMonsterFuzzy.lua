-- Fuzzy terms of the demo monster: it attacks more when the target is near
-- and moves more when the target is far.

function Initial_Normal(monster)
    local ai = monster:GetAi()
    if ai == nil then return 0 end
    ai:RegisterFuzzyConditions(0, 2, 1.0, 600, 150)
    ai:RegisterFuzzyConditions(1, 2, 1.0, 150, 600)
    ai:RegisterFuzzyConditions(0, 10, 0.5, 20, 80)
    return 1
end
