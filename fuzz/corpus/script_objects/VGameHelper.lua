-- Every row of the script class VGameHelper, driven on the global "h";
-- "mesh" is a static-mesh instance, "monster" an entity.
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: the row reads its own arguments (no convention checks to sweep).
self_name = "h"
rows = {
    {"CreateEntity", Quillmarch.hkvVec3(1, 2, 3), 'VisBaseEntity_cl', 'm', 'sweep', 'v', fails = true},
    {"SetMuteBGSound", false},
    {"DoScreenFadeInOut", 2},
    {"SetObjectBehavior", Quillmarch.BT_Play_VFX, 'door', 'fx', 0.5, forms = {3, 4}},
    {"ExecuteSpawnBox", 3},
    {"SetCameraDistance", 300},
    {"SetCameraHeightOffset", 20},
    {"ShowInteractionBox", 4, true},
    {"DespawnNPC", 400, 'die'},
    {"DespawnMonster", 300, ''},
    {"MessageBox", 'hello'},
    {"MessageToChat", 'line'},
    {"SetSkillDect", 1, 2, '12'},
    {"ExitMaze"},
    {"SkipInTutorial02"},
    {"GetQuestMgr"},
    {"SetCollision_StaticMesh", mesh, 2, true},
    {"GetSurfaceByStaticMesh", mesh, 0},
    {"GetStaticSubMeshCount", mesh},
    {"SetIgnoreGravity", monster, true},
    {"SetCameraShaking", 1, 0.1, 2},
    {"SetWaitResult", false},
    {"EnterTutorial2"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
