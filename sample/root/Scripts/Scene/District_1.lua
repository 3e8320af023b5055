-- Scene script of the sample district: started when the district has loaded.

function OnStartSceneScript(player, party)
    print("OnStartSceneScript: " .. swig_type(player) .. ", " .. swig_type(party))
end

function OnTriggerSectorEvent(a, b, c, d)
    print(string.format("OnTriggerSectorEvent(%d, %d, %d, %d)", a, b, c, d))
end

function OnTimerComplete(timerId)
    print("OnTimerComplete: " .. timerId)
end
