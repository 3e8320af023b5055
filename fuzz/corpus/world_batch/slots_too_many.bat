<batch>
  <box type="1" id="34" pos="0 0 0" monster="5001" slots="1 0 1 2 0 2 3 0 3 4 0 4 5 0 5 6 0 6 7 0 7 8 0 8 9 0 9 10 0 10"/>
</batch>
