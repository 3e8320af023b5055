-- Scene script of the sample maze: started when the maze has loaded. The
-- client spawns no monsters of its own in a maze, so the script places the
-- demo monster (row 301, kind 9: the client runs its AI) a few steps ahead
-- of the player, with the next client-side ID, and gives the player the
-- sentinel's chain on its first skill key (quick-slot group 0).

function OnStartSceneScript(player, party)
    print("OnStartSceneScript: " .. swig_type(player) .. ", " .. swig_type(party))
    SpawnMazeMonster(player)
    SetChainSkills()
end

-- Rising Cut, Cross Cut, Falling Cut (tb_Skill 2001 to 2003) in the first
-- three slots of group 0: a press of the group's key fires the first, the
-- next presses the ones after it. Group 1 holds the sentinel's skill 2101,
-- whose uses the roguelike maze counts, group 2 the move skill Running Cut
-- (tb_Skill 2301), group 3 the dash skill Dash Cut (2401), group 4 the
-- Counter Stance (2402) and group 5 Stage Cut (2403), played in a scene of
-- its own.
function SetChainSkills()
    local helper = Quillmarch.GetHelper()
    if helper == nil then return end
    helper:SetSkillDect(0, 0, "2001")
    helper:SetSkillDect(1, 0, "2002")
    helper:SetSkillDect(2, 0, "2003")
    helper:SetSkillDect(0, 1, "2101")
    helper:SetSkillDect(0, 2, "2301")
    helper:SetSkillDect(0, 3, "2401")
    helper:SetSkillDect(0, 4, "2402")
    helper:SetSkillDect(0, 5, "2403")
end

function OnTriggerSectorEvent(a, b, c, d)
end

function OnTimerComplete(timerId)
end

function SpawnMazeMonster(player)
    local registry = Quillmarch.ObjectManager()
    if registry == nil then return end
    local x, y, z = 0, 0, 0
    if player ~= nil then
        local at = player:GetPosition()
        x, y, z = at.x, at.y, at.z
    end
    local id = registry:GetNextMonsterID()
    local monster = registry:CreateMonster(Quillmarch.hkvVec3(x, y - 250, z), id, 301, "DemoMonster")
    if monster == nil then
        print("maze monster: not created")
        return
    end
    print(string.format("maze monster: %.0f", id))
end

function OnSpawnMonster(id, monster)
    print(string.format("OnSpawnMonster(%.0f)", id))
end

function OnObjectStatus(monster)
end

-- The maze's progress as the server reports it: each call prints its name
-- and arguments.
local function PrintCall(name, ...)
    local parts = {}
    for i, v in ipairs({...}) do parts[i] = tostring(v) end
    print(name .. "(" .. table.concat(parts, ", ") .. ")")
end

function OnEnterAgain(again) PrintCall("OnEnterAgain", again) end
function OnGateOpenFromServer(id) PrintCall("OnGateOpenFromServer", id) end
function OnSectorClearInfoFromServer(id) PrintCall("OnSectorClearInfoFromServer", id) end
function OnSectorClearFromServer(id) PrintCall("OnSectorClearFromServer", id) end
function OnPortalEnableFromServer(id) PrintCall("OnPortalEnableFromServer", id) end
function OnDieMonsterFromServer(key) PrintCall("OnDieMonsterFromServer", key) end
function OnDefenceMode(mode) PrintCall("OnDefenceMode", mode) end
function OnMazeBox(id, parameter) PrintCall("OnMazeBox", id, parameter) end
function OnEscortPoint(id, parameter) PrintCall("OnEscortPoint", id, parameter) end
function OnInteractionEnable(id, usable) PrintCall("OnInteractionEnable", id, usable) end
function OnLeverRun(id) PrintCall("OnLeverRun", id) end
function OnClientSync(a, b) PrintCall("OnClientSync", a, b) end
-- A monster's HP phase as the server reports it (its object id, the
-- phase): the monster takes the form of the phase and plays its form-change
-- motion (motion 46, "B_FormChange" of the sample's monster animations); the
-- new body comes when that motion ends.
function OnMonsterProcessHP(id, phase)
    PrintCall("OnMonsterProcessHP", id, phase)
    local registry = Quillmarch.ObjectManager()
    local monster = registry and registry:GetMonster(id) or nil
    if monster == nil then return end
    monster:ApplyMonsterForm(phase)
    monster:ChangeMotion(46)
end

-- The maze result window closed: the way out opens.
function OnMazeResultEnd()
    print("OnMazeResultEnd: the way out opens")
end
