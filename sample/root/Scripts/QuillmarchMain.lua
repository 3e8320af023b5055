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

-- Quest events: the condition that starts or ends and the completed
-- episode, each given as its id in decimal text.
function OnQuestConditionStart(conditionId)
    print("OnQuestConditionStart " .. conditionId)
end

function OnQuestConditionEnd(conditionId)
    print("OnQuestConditionEnd " .. conditionId)
end

function OnQuestComplete(episodeId)
    print("OnQuestComplete " .. episodeId)
end

-- The conversation window has closed on a speech chain: the id of the
-- chain's last speech, in decimal text.
function OnCompleteNPCSpeech(speechId)
    print("OnCompleteNPCSpeech " .. speechId)
end

-- A cinematic talk has ended the server operation of the id; the last talk
-- of a talk group has ended.
function OnCinemaTalkEnd(operationId)
    print(string.format("OnCinemaTalkEnd %d", operationId))
end

function OnCinemaTalkGroupEnd(groupId)
    print(string.format("OnCinemaTalkGroupEnd %d", groupId))
end

-- A value the server set for the scripts, one call per value in the order
-- they came.
function OnLuaValue(value)
    print("OnLuaValue " .. tostring(value))
end
