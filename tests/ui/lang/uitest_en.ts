<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="th_TH">
<context>
    <name>TfrmPeopleDemo</name>
    <message>
        <source>ข้อมูลพนักงาน</source>
        <translation>Employee data</translation>
    </message>
    <message>
        <source>ทะเบียนพนักงาน</source>
        <translation>Employee register</translation>
    </message>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>ชื่อ-นามสกุล</source>
        <translation>Full name</translation>
    </message>
    <message>
        <source>เงินเดือน</source>
        <translation>Salary</translation>
    </message>
</context>
</TS>
