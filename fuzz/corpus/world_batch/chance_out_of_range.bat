<batch>
  <box type="1" id="33" pos="0 0 0" monster="5001" chance="10001"/>
</batch>
