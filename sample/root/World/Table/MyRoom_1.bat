<?xml version="1.0" encoding="UTF-8"?>
<!-- Event boxes of the sample personal room: the start, the room's centre
     and turn (the grid row's anchor 100), the room box (9001) and the edit
     zone (9002). -->
<batch>
  <box type="0" id="1" pos="0 0 10" rot="180 0 0" size="200 200 200"/>
  <box type="6" id="100" pos="0 0 0" rot="0 0 0"/>
  <box type="6" id="9001" pos="0 0 100" size="240 240 200"/>
  <box type="6" id="9002" pos="0 0 0" size="200 200 200"/>
</batch>
