-- Every row of the script class TutorialDialog_cl, driven on the global
-- "tutorial" (the in-game panel's tutorial window).
-- A row: the method name and its arguments after self (n: their count when
-- one is nil); unsigned: the positions of unsigned numbers among them.
tutorial = InGamePanel:GetTutorialDialog()
self_name = "tutorial"
rows = {
    {"ShowControlTutorial", 2},
    {"HideControlTutorial"},
    {"ShowTutorialSmallPopup", 1, 100, 101, forms = {3, 4}},
    {"ShowTutorialSmallPopup", 1, 100, 101, "tutorial01.bik", forms = {3, 4}},
    {"HideTutorialSmallPopup"},
    {"SetTutorial", 3},
    {"SetTutorialNotics", 100},
    {"DeleteTutorialNotics"},
    {"ShowTutorialFlash", 3},
    {"SetCasualRaidNotice", 100, 5.0},
    {"SetCasualRaidNoticeEx", 100, 5.0, 1, "12", 0},
}
local self = _G[self_name]
for _, row in ipairs(rows) do
    local f = self[row[1]]
    if row.fails then pcall(f, self, unpack(row, 2, row.n or #row)) else f(self, unpack(row, 2, row.n or #row)) end
end
