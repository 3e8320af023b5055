-- Every row of the script class CObjectMng, driven on the global "om".
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
self_name = "om"
rows = {
    {"InitNextMonsterID", 5, unsigned = {1}},
    {"GetNextMonsterID"},
    {"CreateMonster", Quillmarch.hkvVec3(1, 2, 3), 50, 300, forms = {3, 4}},
    {"GetMonster", 50, forms = {1, 2}},
    {"AddDestoryObject", 50, unsigned = {1}},
    {"DestroyMonster", 50, unsigned = {1}},
    {"CreateNpc", Quillmarch.hkvVec3(), 61, 400, forms = {3, 4}},
    {"GetNpc", 61, forms = {1}},
    {"DestroyNpc", 61, unsigned = {1}},
    {"CreatePlayer", Quillmarch.hkvVec3(), 'p', 10, 9, 0, 0, forms = {6, 7, 8}},
    {"GetPlayer", 9, forms = {1}},
    {"DestroyPlayer", 9, unsigned = {1}},
    {"GetMoverObject", 1, unsigned = {1}},
    {"GetMyPlayerID"},
    {"GetMyPlayer"},
    {"AddClipCheckIgnoreMonster", '300'},
    {"AddClipCheckIgnoreEntityByObjectKey", 'rock'},
    {"ReloadAllActionTriggerFiles"},
    {"DestroyMyPlayer"},
    {"DestroyAllPlayer"},
    {"DestroyAllMonster"},
    {"DestroyAllNpc"},
    {"DeleteAll"},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
