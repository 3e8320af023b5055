<batch>
 <box type="7" id="1203" pos="0 0 0" size="100 100 100" layer="27" generate="300003" title="5003" portal="12"/>
 <box type="7" id="1204" pos="100 0 0"/>
</batch>
