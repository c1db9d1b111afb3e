<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ShiftValidation</name>
    <message>
        <source> ลงเวลาข้ามช่วงที่ </source>
        <translation>: a period is skipped before period </translation>
    </message>
    <message>
        <source> การลงเวลา In Out ช่วงที่ </source>
        <translation>: the In and Out of period </translation>
    </message>
    <message>
        <source> ไม่ถูกต้อง</source>
        <translation> are not valid</translation>
    </message>
    <message>
        <source> ต้องมีการลงเวลาอย่างน้อย 1 ช่วง</source>
        <translation>: at least one period needs its times</translation>
    </message>
    <message>
        <source> การลงเวลาช่อง </source>
        <translation>: the time </translation>
    </message>
    <message>
        <source>ไม่ถูกต้อง</source>
        <translation> is not valid</translation>
    </message>
    <message>
        <source> เวลาพักช่วงที่ </source>
        <translation>: the break of period </translation>
    </message>
    <message>
        <source> ไม่อยู่ในช่วงเวลาทำงาน</source>
        <translation> is not within the working time</translation>
    </message>
</context>
<context>
    <name>TEmpShift</name>
    <message>
        <source>วันจันทร์</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>วันอังคาร</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>วันพุธ</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>วันพฤหัส</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>วันศุกร์</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>วันเสาร์</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>วันอาทิตย์</source>
        <translation>Sunday</translation>
    </message>
</context>
<context>
    <name>TVLMSpecWorkFlags</name>
    <message>
        <source>มาทำงาน</source>
        <translation>Working</translation>
    </message>
    <message>
        <source>W</source>
        <translation>W</translation>
    </message>
    <message>
        <source>ขาดงาน</source>
        <translation>Absence</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>ลางาน</source>
        <translation>Time-Off</translation>
    </message>
    <message>
        <source>L</source>
        <translation>L</translation>
    </message>
    <message>
        <source>ล่วงเวลา</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>OT</source>
        <translation>OT</translation>
    </message>
    <message>
        <source>ยังไม่บรรจุ</source>
        <translation>-</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>ลาไม่เต็มวัน</source>
        <translation>Period Time-Off</translation>
    </message>
    <message>
        <source>ลาครึ่งวันเช้า</source>
        <translation>Morning Time-Off</translation>
    </message>
    <message>
        <source>ลาครึ่งวันบ่าย</source>
        <translation>Afternoon Time-Off</translation>
    </message>
    <message>
        <source>ยังไม่สรุป</source>
        <translation>-</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>ปฏิบัติงาน</source>
        <translation>Field Work</translation>
    </message>
    <message>
        <source>op</source>
        <translation>op</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเป็นช่วง</source>
        <translation>Period Field Work</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเช้า</source>
        <translation>Morning Field Work</translation>
    </message>
    <message>
        <source>ปฏิบัติงานบ่าย</source>
        <translation>Afternoon Field Work</translation>
    </message>
    <message>
        <source>ไม่ระบุ</source>
        <translation>Unspecified</translation>
    </message>
</context>
</TS>
