-- Scene script of the sample district: started when the district has loaded.

function OnStartSceneScript(player, party)
    print("OnStartSceneScript: " .. swig_type(player) .. ", " .. swig_type(party))
    SpawnDemoMonster()
    SpawnDemoNpc()
    OpenDemoTutorial()
end

-- The play scene has started in the district (the in-game panel is shown
-- and its timers run from here on).
function OnPlaySceneActivate()
    StartDemoTalk()
end

function OnTriggerSectorEvent(a, b, c, d)
    print(string.format("OnTriggerSectorEvent(%d, %d, %d, %d)", a, b, c, d))
end

function OnTimerComplete(timerId)
    print("OnTimerComplete: " .. timerId)
end

-- The demo monster: a client-side ID from the counter, the registry's spawn
-- call, then two hits processed by the script, each reported back through
-- "OnObjectStatus" while the notify mark is set.
function SpawnDemoMonster()
    local registry = Quillmarch.ObjectManager()
    if registry == nil then return end
    local id = registry:GetNextMonsterID()
    local monster = registry:CreateMonster(Quillmarch.hkvVec3(0, 0, 0), id, 300, "DemoBoar")
    if monster == nil then
        print("demo monster: not created")
        return
    end
    monster:SetNotifyToLua(true)
    print(string.format("demo monster: %.0f", id))
    monster:DamageProcessHP(0, monster:GetMaxHP(), 0, 0)
    monster:DamageProcessHP(0, monster:GetMaxHP(), 0, 0)
end

-- The demo NPC: tb_NPC row 500, beside the monster; its presence comes from
-- the row alone.
function SpawnDemoNpc()
    local registry = Quillmarch.ObjectManager()
    if registry == nil then return end
    local id = registry:GetNextMonsterID()
    local npc = registry:CreateNpc(Quillmarch.hkvVec3(300, 0, 0), id, 500)
    if npc == nil then
        print("demo npc: not created")
        return
    end
    print(string.format("demo npc: %.0f", id))
end

-- The large tutorial pop-up of the sample's walking pages (type 2), once
-- the player stands in the district: the user turns its pages with the
-- mouse or Escape. Without the in-game panel (a script run on its own)
-- there is no pop-up.
function OpenDemoTutorial()
    if InGamePanel == nil then return end
    local popup = InGamePanel:GetTutorialLargePopupDialog()
    if popup == nil then return end
    popup:OpenPopup(2)
end

-- The harbour's arrival talk, a second after the player stands in the
-- district: the talk window picks the file of the character's class when
-- there is one (CT_Harbour_PC_A.xml for class 1) and plays its talk 1.
function StartDemoTalk()
    if InGamePanel == nil then return end
    InGamePanel:AddTimerEx("PlayDemoTalk", 1.0)
end

function PlayDemoTalk()
    if InGamePanel == nil then return end
    local talk = InGamePanel:GetCinemaTalkDialog()
    if talk == nil then return end
    talk:LoadCinemaTalk("Scripts/CinemaTalk/CT_Harbour.xml")
    talk:Play(1)
end

function OnSpawnMonster(id, monster)
    print(string.format("OnSpawnMonster(%.0f)", id))
end

function OnObjectStatus(monster)
    print(string.format("OnObjectStatus(%.0f)", monster:GetID()))
end

-- The server switched a collectable object on or off.
function OnInteractionEnable(id, usable)
    print(string.format("OnInteractionEnable(%.0f, %s)", id, tostring(usable)))
end
