<?xml version="1.0" encoding="UTF-8"?>
<!-- The sample maze (Maze_1.bat) with one sector more: the end room around
     the start box and the exit portal (box 32), whose portal is the exit
     portal, so that the minimap of the maze marks the portal once the
     player stands in that sector. The way-out run copies it over
     Maze_1.bat. -->
<batch>
  <box type="0" id="1" pos="0 -2800 10" rot="0 0 0" size="200 200 200"/>
  <box type="1" id="10" pos="0 -1000 0" size="400 400 300" monster="5001" monsterBoxType="0" sector="1"/>
  <box type="1" id="11" pos="0 1500 0" size="400 400 300" monster="5002" monsterBoxType="0" sector="2"/>
  <box type="14" id="50" pos="0 -2550 100" size="800 200 400" cutscene="Maze_1_Intro"/>
  <box type="7" id="1202" pos="200 -2100 100" size="1800 1600 800" portal="32"/>
  <box type="7" id="1201" pos="3000 3000 0" size="400 400 300" sectorType="1"/>
  <box type="6" id="60" pos="3600 0 0"/>
  <box type="5" id="30" pos="4000 0 0" size="100 100 100"/>
  <box type="5" id="31" pos="4200 0 0" size="100 100 100" completing="8100"/>
  <box type="5" id="32" pos="900 -1800 100" size="200 300 300" effect="1" jump="0" map="10001" target="1" uiString="0"/>
  <box type="11" id="1111" pos="4400 0 0" size="100 100 100" function="OnMazeBox" arg="5"/>
  <box type="12" id="90" pos="4600 0 0" size="100 100 100" interaction="20" rigidBody="1"/>
  <box type="4" id="70" pos="4800 0 0" size="100 100 100" cutscene="Maze_1_Gate" loop="2"/>
  <escort id="501" pos="5000 0 0" function="OnEscortPoint" arg="1" next="502"/>
  <escort id="502" pos="5400 0 0" function="OnEscortPoint" arg="2"/>
</batch>
