<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ProgramShell</name>
    <message>
        <source>อ่านไฟล์การตั้งค่าต่อไปนี้ไม่ได้ โปรแกรมจะใช้ค่าเริ่มต้นแทนและจะไม่บันทึกทับไฟล์เหล่านี้:</source>
        <translation>These settings files cannot be read. The program uses default settings in their place and does not save over them:</translation>
    </message>
</context>
</TS>
