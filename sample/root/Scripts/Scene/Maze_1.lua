-- Scene script of the sample maze: started when the maze has loaded. The
-- client spawns no monsters of its own in a maze, so the script places the
-- demo monster (row 301, kind 9: the client runs its AI) a few steps ahead
-- of the player, with the next client-side ID.

function OnStartSceneScript(player, party)
    print("OnStartSceneScript: " .. swig_type(player) .. ", " .. swig_type(party))
    SpawnMazeMonster(player)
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
