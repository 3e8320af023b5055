<batch>
  <box type="12" id="50" pos="-200 -310 100" size="100 100 100" interaction="30"/>
  <box type="12" id="51" pos="0 0 0" interaction="-1"/>
</batch>
