local s = tostring(monster) .. monster
local t = 'x' .. monster
monster:SetName('Wolf') monster:SetID(5) monster:SetStatus(3) monster:ClearStatus(1)
monster:IsStatus(2) monster:GetSector() monster:SetSector(-4)
monster:CreateLinkEffect('fx', '0', 1, 7)
monster:SetSlowTime(1) monster:SetSlowTime(1, 2)
monster:ChangeSequence('idle') monster:ChangeSequence('run', 0)
monster:IsTableID('12ab') monster:IsTableID(nil)
local p = monster:GetPosition() monster:SetPosition(1, 2, 3)
local hp = monster:GetHP()
pcall(monster.SetSlowTime, monster)
