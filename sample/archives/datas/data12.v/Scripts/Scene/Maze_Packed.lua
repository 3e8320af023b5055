-- Scene script of the packed maze (tb_Maze_Info row 20030, the sample maze's
-- world): it ships only inside the packed archive datas/data12.v, which
-- the client registers when General.ini [System Info] "File Archive" is not
-- 0. Started when the maze has loaded.

function OnStartSceneScript(player, party)
    print("OnStartSceneScript: the packed maze's script, " .. swig_type(player))
end
