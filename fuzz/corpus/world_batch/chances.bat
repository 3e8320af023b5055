<batch>
  <box type="1" id="30" pos="0 0 0" monster="5001" chance="0"/>
  <box type="1" id="31" pos="0 0 0" monster="5001" chance="10000" slots="5002 0 0 5003 0 10000 5004 1 2500 5005 0 1 5006 0 2 5007 0 3 5008 0 4 5009 0 5 5010 0 6"/>
  <box type="1" id="32" pos="0 0 0" monster="5001" monsterBoxType="1" chance="2500"/>
</batch>
