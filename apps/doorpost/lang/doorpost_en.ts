<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdminLoginGate</name>
    <message>
        <source>บัญชีนี้ไม่มีสิทธิ์ผู้ดูแลระบบ จึงเข้าสู่การตั้งค่าไม่ได้</source>
        <translation>This account has no administrator rights: the settings stay closed.</translation>
    </message>
    <message>
        <source>ต้องเชื่อมต่อฐานข้อมูลหลักได้ก่อน จึงจะตรวจสอบผู้ดูแลระบบและเข้าสู่การตั้งค่าได้</source>
        <translation>The settings open only once the main database is connected, where the administrator&apos;s login is checked.</translation>
    </message>
</context>
<context>
    <name>GatelogActionsControls</name>
    <message>
        <source>ลงเข้า</source>
        <translation>In</translation>
    </message>
    <message>
        <source>ลงออก</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>ลงแบบไม่ระบุ (***)</source>
        <translation>Unspecified (***)</translation>
    </message>
    <message>
        <source>ลงสลับกับครั้งที่แล้ว</source>
        <translation>Opposite of the last punch</translation>
    </message>
    <message>
        <source>ใช้ลงเวลา</source>
        <translation>Records attendance</translation>
    </message>
    <message>
        <source>ประเภทการลงเวลา</source>
        <translation>Punch type</translation>
    </message>
    <message>
        <source>รูปแบบการลงเวลา</source>
        <translation>Punch processing</translation>
    </message>
    <message>
        <source>ลงเวลาและสรุปเวลา (Default)</source>
        <translation>Punch and time card (Default)</translation>
    </message>
    <message>
        <source>ลงเวลาเฉพาะในตารางลงเวลา</source>
        <translation>Punch only, without the time card</translation>
    </message>
    <message>
        <source>ใช้เปิดปิดประตู</source>
        <translation>Opens a door</translation>
    </message>
    <message>
        <source>หมายเลขประตู</source>
        <translation>Door number</translation>
    </message>
    <message>
        <source>เวลาหน่วงของประตู (millisecond)</source>
        <translation>Door open time (milliseconds)</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogConfig2</name>
    <message>
        <source>ดึงข้อมูลจากฐานข้อมูลใหม่</source>
        <translation>Reload data from the database</translation>
    </message>
    <message>
        <source>ตั้งค่าระบบ</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>ทั่วไป</source>
        <translation>General</translation>
    </message>
    <message>
        <source>เสียง</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>ฐานข้อมูล</source>
        <translation>Database</translation>
    </message>
    <message>
        <source>ข้อมูลระบบ</source>
        <translation>System</translation>
    </message>
    <message>
        <source>ปุ่มควบคุม</source>
        <translation>Switch</translation>
    </message>
    <message>
        <source>อุปกรณ์</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>ตกลง</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>เกี่ยวกับ...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>ข้อมูลทั่วไป</source>
        <translation>General information</translation>
    </message>
    <message>
        <source>เครื่องอ่านลายนิ้วมือ</source>
        <translation>Fingerprint reader</translation>
    </message>
    <message>
        <source>จำนวนลายนิ้วมือในระบบ</source>
        <translation>Enrolled fingerprints</translation>
    </message>
    <message>
        <source>ระยะเวลาการทำงานของเครื่อง</source>
        <translation>System uptime</translation>
    </message>
    <message>
        <source>บันทึกการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม</source>
        <translation>The settings could not be saved. The settings stay as they were.</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogDeviceConfig2</name>
    <message>
        <source>ทำงานตลอดเวลา</source>
        <translation>Always active</translation>
    </message>
    <message>
        <source>ทำงานเมื่อมี focus</source>
        <translation>Active while the window has focus</translation>
    </message>
    <message>
        <source>ทำงานเมื่อ sensor ไม่ถูกใช้งาน</source>
        <translation>Active while no other program uses the sensor</translation>
    </message>
    <message>
        <source>อุปกรณ์รับข้อมูล</source>
        <translation>Input device</translation>
    </message>
    <message>
        <source>รายละเอียดอุปกรณ์</source>
        <translation>Device details</translation>
    </message>
    <message>
        <source>ชื่ออุปกรณ์</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>ประเภทอุปกรณ์</source>
        <translation>Device type</translation>
    </message>
    <message>
        <source>หมายเลขอุปกรณ์</source>
        <translation>Serial number</translation>
    </message>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>การใช้งาน</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>หยุดการใช้งาน</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>รูปแบบการทำงานของ sensor</source>
        <translation>Sensor priority</translation>
    </message>
    <message>
        <source>ตกลง</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>กรุณาระบุหมายเลขอุปกรณ์</source>
        <translation>Please enter the device&apos;s serial number.</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogDevicesConfig</name>
    <message>
        <source>รายการอุปกรณ์รับข้อมูล</source>
        <translation>Input devices</translation>
    </message>
    <message>
        <source>อุปกรณ์รับข้อมูล</source>
        <translation>Input device</translation>
    </message>
    <message>
        <source>เพิ่ม...</source>
        <translation>Add...</translation>
    </message>
    <message>
        <source>แก้ไข...</source>
        <translation>Edit...</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>กรุณากด &apos;เพิ่ม&apos; เพื่อเพิ่ม Sensor</source>
        <translation>Press &apos;Add&apos; to add a sensor</translation>
    </message>
    <message>
        <source>ตั้งค่า Keyboard...</source>
        <translation>Keyboard settings...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogGeneralConfig</name>
    <message>
        <source>เลือกไฟล์...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>เริ่มต้นแบบเต็มจอ</source>
        <translation>Start full screen</translation>
    </message>
    <message>
        <source>ปิด screensaver เมื่อมีการแตะนิ้ว</source>
        <translation>Keep the screen saver off while fingers touch the reader</translation>
    </message>
    <message>
        <source>ซ่อนปุ่ม config (สามารถกด F10 จากหน้าหลักเพื่อเรียกหน้านี้)</source>
        <translation>Hide the Config button (F10 on the main screen opens this page)</translation>
    </message>
    <message>
        <source>บนขวา</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>ด้านล่าง</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>เกี่ยวกับบริษัท</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>ชื่อบริษัท/องค์กร</source>
        <translation>Company/organisation name</translation>
    </message>
    <message>
        <source>รูปพื้นหลัง</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>ล้างหน้าจอหลังจากแสดงข้อมูลแล้ว</source>
        <translation>Clear the screen after showing a result for</translation>
    </message>
    <message>
        <source>วินาที</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>ขนาดจอเริ่มต้น (กว้าง x ยาว)</source>
        <translation>Window size (width x height)</translation>
    </message>
    <message>
        <source>ตำแหน่งจอเริ่มต้น (X, Y)</source>
        <translation>Window position (X, Y)</translation>
    </message>
    <message>
        <source>ตำแหน่ง logo Kronivo</source>
        <translation>Kronivo logo position</translation>
    </message>
    <message>
        <source>พอร์ตของแผงรีเลย์</source>
        <translation>Relay board port</translation>
    </message>
    <message>
        <source>รูปภาพ (%1)</source>
        <translation>Pictures (%1)</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogInOutSwitchConfig</name>
    <message>
        <source>แสดงปุ่มสลับ เข้า-ออก</source>
        <translation>Show the In/Out switch</translation>
    </message>
    <message>
        <source>สลับปุ่มเป็นแบบ</source>
        <translation>Return the switch to</translation>
    </message>
    <message>
        <source>เข้า</source>
        <translation>In</translation>
    </message>
    <message>
        <source>ออก</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>อัตโนมัติ</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>ปุ่มสลับ เข้า-ออก</source>
        <translation>In/Out switch</translation>
    </message>
    <message>
        <source>เมื่อไม่มีการลงเวลาภายใน</source>
        <translation>when nobody punches within</translation>
    </message>
    <message>
        <source>วินาที</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>คีย์บอร์ด</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <source>ลงเวลาเข้า</source>
        <translation>Punch in</translation>
    </message>
    <message>
        <source>ลงเวลาออก</source>
        <translation>Punch out</translation>
    </message>
    <message>
        <source>ลงเวลาอัตโนมัติ</source>
        <translation>Punch automatic</translation>
    </message>
    <message>
        <source>สลับปุ่ม</source>
        <translation>Next switch button</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogInputActionsConfig</name>
    <message>
        <source>การตั้งค่า Keyboard</source>
        <translation>Keyboard settings</translation>
    </message>
    <message>
        <source>รายละเอียดอุปกรณ์</source>
        <translation>Device details</translation>
    </message>
    <message>
        <source>ชื่ออุปกรณ์</source>
        <translation>Device name</translation>
    </message>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>การใช้งาน</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>ตกลง</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogLogConfig</name>
    <message>
        <source>ไม่อนุญาตให้ลงเวลาซ้ำอีกครั้งภายใน</source>
        <translation>Refuse a repeated punch within</translation>
    </message>
    <message>
        <source>ใช้ระดับการค้นหาลายนิ้วมือ</source>
        <translation>Use the fingerprint search level</translation>
    </message>
    <message>
        <source>ตัดวันโดยใช้ข้อมูลจากกะของพนักงาน</source>
        <translation>Split days by the employee&apos;s shift</translation>
    </message>
    <message>
        <source>ตัดวัน ณ เวลาเที่ยงคืน</source>
        <translation>Split days at midnight</translation>
    </message>
    <message>
        <source>ระบุช่วงเวลาต่ำสุดระหว่างการลงเวลา
ของพนักงานแต่ละครั้ง เพื่อป้องกันการลงเวลาซ้ำซ้อน
 เนื่องจากในบางกรณีพนักงานอาจกดลงเวลาผิดพลาด</source>
        <translation>The least time between two punches
of one employee, so that a punch
 made twice by mistake is not stored twice</translation>
    </message>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>การแบ่งวัน</source>
        <translation>Day split</translation>
    </message>
    <message>
        <source>วินาที</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>ดึงข้อมูลลายนิ้วมือจากฐานข้อมูลมาใหม่ทุกๆ </source>
        <translation>Reload the fingerprints from the database every </translation>
    </message>
    <message>
        <source>ลายนิ้วมือ</source>
        <translation>Fingerprints</translation>
    </message>
    <message>
        <source>ระดับความปลอดภัยในการตรวจสอบลายนิ้วมือ</source>
        <translation>Fingerprint security level</translation>
    </message>
    <message>
        <source>หมายเหตุ : ยิ่งค่าสูง ลายนิ้วมือของผู้อื่นยิ่งผ่านได้ยาก แต่ลายนิ้วมือของพนักงานเองก็อาจถูกปฏิเสธบ่อยขึ้น ค่าเริ่มต้น %1 ทำให้เครื่องที่ลงทะเบียนลายนิ้วมือไว้ 20,000 นิ้ว ระบุตัวผิดคนน้อยกว่า 1 ครั้งในการแตะ 1,000 ครั้ง
ค่า : โอกาสที่ลายนิ้วมือของผู้อื่นผ่าน ต่อการเปรียบเทียบหนึ่งครั้ง
%2</source>
        <translation>Note: the higher the level, the harder it is for someone else&apos;s finger to pass, and the more often an employee&apos;s own finger may be refused. The default %1 keeps a terminal with 20,000 enrolled fingers from naming the wrong person in more than 1 of 1,000 touches.
Level: chance that someone else&apos;s finger passes, per comparison
%2</translation>
    </message>
    <message>
        <source>%1 : 1 ใน %L2</source>
        <translation>%1 : 1 in %L2</translation>
    </message>
    <message>
        <source>หมายเหตุ : การตั้งค่าระดับการค้นหาลายนิ้วมือ จะทำให้ระบบสามารถบ่งบอกลายนิ้วมือที่ไม่อยู่ในระบบ หรือไม่ชัดเจนได้รวดเร็วยิ่งขึ้น แต่การตั้งค่าสูงจนเกินไป อาจทำให้เกิดการหาข้อมูลไม่พบบ่อยครั้งขึ้น</source>
        <translation>Note: a search level tells unknown or unclear fingerprints apart faster, but set too high it makes known fingers go unfound more often</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogSoundConfig</name>
    <message>
        <source>เสียง</source>
        <translation>Sounds</translation>
    </message>
    <message>
        <source>ชื่อไฟล์เสียง</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <source>ลงเวลาเข้า</source>
        <translation>Punch in</translation>
    </message>
    <message>
        <source>ลงเวลาออก</source>
        <translation>Punch out</translation>
    </message>
    <message>
        <source>ไม่พบข้อมูล</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>ลายนิ้วมือชัดเจน</source>
        <translation>Clear fingerprint</translation>
    </message>
    <message>
        <source>ลายนิ้วมือไม่ชัด</source>
        <translation>Unclear fingerprint</translation>
    </message>
    <message>
        <source>กำลังประมวลผล</source>
        <translation>Identifying</translation>
    </message>
    <message>
        <source>ลงเวลาซ้ำ</source>
        <translation>Duplicate punch</translation>
    </message>
    <message>
        <source>Wave file (*.wav)</source>
        <translation>Wave file (*.wav)</translation>
    </message>
</context>
<context>
    <name>TfrmGatelogTethra</name>
    <message>
        <source>วินาที</source>
        <translation>seconds</translation>
    </message>
    <message>
        <source>นาที</source>
        <translation>minutes</translation>
    </message>
    <message>
        <source>ชม.</source>
        <translation>hours</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>days</translation>
    </message>
    <message>
        <source>แสดงข้อมูลการ Sync ไปยัง Server</source>
        <translation>Show the synchronisation counters</translation>
    </message>
    <message>
        <source>เริ่มการเชื่อมต่อใหม่ทุกๆ</source>
        <translation>Reconnect every</translation>
    </message>
    <message>
        <source>ใช้ฐานข้อมูลสำรอง</source>
        <translation>Use the local cache</translation>
    </message>
    <message>
        <source>จำกัดการส่งข้อมูลครั้งละ</source>
        <translation>Upload at most</translation>
    </message>
    <message>
        <source>การ Sync ข้อมูล</source>
        <translation>Synchronisation</translation>
    </message>
    <message>
        <source>การเชื่อมต่อ</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>ฐานข้อมูลสำรอง</source>
        <translation>Local cache</translation>
    </message>
    <message>
        <source>แถว</source>
        <translation>rows at a time</translation>
    </message>
    <message>
        <source>ส่งเข้าฐานข้อมูลหลักทุกๆ</source>
        <translation>Upload to the main database every</translation>
    </message>
</context>
</TS>
