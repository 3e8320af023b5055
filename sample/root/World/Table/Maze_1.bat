<?xml version="1.0" encoding="UTF-8"?>
<!-- Event boxes of the sample maze: the start, two sector spawns, a cutscene. -->
<batch>
  <box type="0" id="1" pos="0 -2800 10" rot="180 0 0" size="200 200 200"/>
  <box type="1" id="10" pos="0 -1000 0" size="400 400 300" monster="5001" monsterBoxType="0" sector="1"/>
  <box type="1" id="11" pos="0 1500 0" size="400 400 300" monster="5002" monsterBoxType="0" sector="2"/>
  <box type="14" id="50" pos="0 -2550 100" size="800 200 400" cutscene="Maze_1_Intro"/>
</batch>
