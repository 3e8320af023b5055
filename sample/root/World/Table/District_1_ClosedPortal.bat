<?xml version="1.0" encoding="UTF-8"?>
<!-- Event boxes of the sample district, with a closed warp portal (jump type 2,
     effect 1) where the character enters the district: walking in does
     nothing until the server opens it (the portal-opening run copies it over
     District_1.bat). -->
<batch>
  <box type="0" id="1" pos="-300 -310 110" rot="90 0 0" size="200 200 200"/>
  <box type="1" id="10" pos="1200 800 0" size="300 300 300" monster="5001" monsterBoxType="0" chance="10000" sector="1" action="Spawn_01"/>
  <box type="1" id="11" pos="1400 -800 0" size="300 300 300" monster="9001" monsterBoxType="1"/>
  <box type="5" id="20" pos="1800 0 100" size="200 400 300" effect="0" jump="1" map="20001" target="1" uiString="5001"/>
  <box type="18" id="30" pos="-300 -310 100" size="800 800 600"/>
  <box type="11" id="40" pos="0 1500 100" size="300 300 300" mode="0" function="OnWellBox" arg="0"/>
  <box type="12" id="50" pos="-200 -310 100" rot="90 0 0" size="100 100 100" interaction="30"/>
  <!-- The infinite tower's portal (jump type 6), off to the north-west. -->
  <box type="5" id="21" pos="-2400 1600 100" size="300 300 300" effect="0" jump="6" map="20071" target="1" uiString="46000"/>
  <box type="5" id="22" pos="120 80 100" size="300 300 300" effect="1" jump="2" map="0" target="2"/>
</batch>
