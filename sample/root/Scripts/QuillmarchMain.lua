-- The main game script: run each time the common game scene is activated.
-- InitScript receives the client root directory and answers whether the
-- script is ready.

function InitScript(rootDirectory)
    print("InitScript: client root " .. tostring(rootDirectory))
    return true
end

-- A cutscene has closed: its group (empty outside a group) and its cut.
function OnCinematicMovieClose(group, cut)
    print("OnCinematicMovieClose: group \"" .. tostring(group) .. "\", cut \"" .. tostring(cut) .. "\"")
end
