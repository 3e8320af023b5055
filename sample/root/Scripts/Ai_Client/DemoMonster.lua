-- AI of the sample maze's demo monster. The client runs it for a monster of
-- row kind 9: it waits, takes the local player as its target, chooses between
-- attacking, moving beside the player and holding its ground, uses its first
-- skill and goes home when led too far from its spawn point.

function Initial_Normal(monster)
    local ai = monster:GetAi()
    if ai == nil then return 0 end

    -- Tuning.
    ai:SetAiCheckTime(0.5)
    ai:SetFindEnemyInfo(1, 1.0, 800)
    ai:SetTargetLostInfo(2500)
    ai:SetReturnDistance(1500)
    ai:SetDmgAggroReset(8, 1800)
    ai:SetDmgAggressive(2000, 0)
    ai:SetRunawayInfo(25, 1, 0, 0)
    ai:SetRequestHelpInfo(1, 1200, 0, 2)
    ai:SetCommonAction(0, "Roar")
    ai:SetEscapeInfo(6, 3000, 0, 0, 4, 0, "800")

    -- States with built-in behaviour beyond the default set.
    ai:RegisterStateFunctions(8)
    ai:RegisterStateFunctions(19)
    ai:RegisterStateFunctions(31)

    -- Wait: a target starts the fight.
    ai:RegisterConditions(1, 3, 1, "=", 1)
    -- SelectAct decides every 1 to 2 s among attack, battle move and wait.
    ai:RegisterStateVars(3, 0, 1000, 2000)
    ai:RegisterStateVars(3, 4, 8, 60)
    ai:RegisterStateVars(3, 4, 5, 20)
    ai:RegisterStateVars(3, 4, 4, 20)
    -- BMove: 150 to 250 away, on a side of the target.
    ai:RegisterStateVars(5, 2, 0, 0)
    ai:RegisterStateVars(5, 3, 150, 250)
    ai:RegisterStateVars(5, 0, 3000, 0)
    -- BWait holds a second.
    ai:RegisterStateVars(4, 0, 1000, 0)
    -- Attack: group 0 only, through Skill_1 when the target is near.
    ai:SetSkillGroupRate(10, 0, 0, 0, 0, 0, 0, 0, 0, 0)
    ai:SetSkillGroupInfo(0, 0, 1, 0, 0)
    ai:RegisterConditions(8, 9, 2, "<", 600)
    ai:RegisterConditions(8, 34, 2, ">", 599)
    -- After Skill_1: a roar now and then, else back to the decision.
    ai:RegisterActionAfterSkill(1, 19, 12, "<", 3000, 0, 0)
    -- Skills give up when the monster is badly hurt.
    ai:RegisterCancelSkillConditions(10, "<", 10)
    -- A hurt monster calls for help once.
    ai:SetReservedCondition(0, 10, "<", 50)
    ai:SetReservedCondition(1, 16, ">", 0)
    ai:CombineReservedConditions(3, 31, 0, 1)

    ai:SetFuzzyScript("Scripts/Ai_Client/DemoMonsterFuzzy.lua")
    return 1
end
