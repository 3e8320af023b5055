-- Every row of the script class CMover, driven on the global "npc" (an NPC
-- overrides none of them).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them;
-- fails: no value a script can hold passes (the call must fail).
self_name = "npc"
rows = {
    {"ProcessExtraMoving"},
    {"AddExtraMoving", 1, 2, 3},
    {"SetExtraMoving", 1, 2, 3, 1, unsigned = {4}},
    {"CreateLinkEffect", "fx", "bone", forms = {2, 3, 4, 5, 6, 7}},
    {"RemoveLinkEffect", 5, unsigned = {1}},
    {"InitialObjectInfo", 301, 400, "Guard", unsigned = {1, 2}},
    {"SetMovePosition", 1, 2},
    {"SetDirectionTo", Quillmarch.hkvVec3(4, 5, 6)},
    {"CheckMoveTick", 1},
    {"MoveingClientStop"},
    {"SetSlowTime", 1, forms = {1, 2}},
    {"IsFlying"},
    {"GetTableIDString"},
    {"ChangeSequence", "Idle", forms = {1, 2}},
    {"SetDieFadeTime", 1},
    {"GetChatPosX"},
    {"GetChatPosY"},
    {"GetNamePosX"},
    {"GetNamePosY"},
    {"GetLevel"},
    {"GetHP"},
    {"GetHitID"},
    {"GetTargetID"},
    {"GetMoveSpeed"},
    {"IsMoving"},
    {"GetObjectIndex"},
    {"GetPosition"},
    {"SetPosition", 1, 2, 3},
    {"GetObjectID"},
    {"GetObjectName"},
    {"GetTableID"},
    {"IsTableID", "12"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
