<batch>
  <box type="1" id="21" pos="0 0 0" monster="5001" chance="6000" slots="5002 0 4000 7001 1 0"/>
  <box type="1" id="22" pos="10 0 0" monster="5003" slots="0 0 0 5004 0 100"/>
</batch>
