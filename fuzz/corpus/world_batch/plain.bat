<batch>
  <box type="11" id="4" pos="1 -2.5 3" size="1e2 0 7" function="F" arg="-3" mode="1"/>
  <box type="1" id="5" pos="0 0 0" monster="7" action='a"b'/>
</batch>
