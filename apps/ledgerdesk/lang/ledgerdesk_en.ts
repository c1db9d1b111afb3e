<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>BuildPhase</name>
    <message>
        <source>กำลังสร้าง TimeBill</source>
        <translation>Creating TimeBill</translation>
    </message>
    <message>
        <source>กำลังดึงข้อมูล</source>
        <translation>Retrieving data</translation>
    </message>
    <message>
        <source>กำลังดึงข้อมูลที่แก้ไข</source>
        <translation>Retrieving corrected data</translation>
    </message>
    <message>
        <source>กำลังสรุปข้อมูลทั้งหมด</source>
        <translation>Summarizing all data</translation>
    </message>
</context>
<context>
    <name>LeaveTypeFields</name>
    <message>
        <source>รหัสการลา</source>
        <translation>Leave code</translation>
    </message>
    <message>
        <source>ขอบเขต</source>
        <translation>Limit</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>เงื่อนไขการลา</source>
        <translation>Leave condition</translation>
    </message>
    <message>
        <source>ลาทั่วไป</source>
        <translation>General leave</translation>
    </message>
    <message>
        <source>ลาปฏิบัติหน้าที่</source>
        <translation>Duty leave</translation>
    </message>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>PeriodRefusal</name>
    <message>
        <source>%1 งวดที่ %2/%3 (%4 - %5)</source>
        <translation>%1 period %2/%3 (%4 - %5)</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>วันหยุด?</source>
        <translation>Holiday?</translation>
    </message>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>ShiftHeaderPanel</name>
    <message>
        <source>ประเภทกะ</source>
        <translation>Shift type</translation>
    </message>
    <message>
        <source>สายไม่เกิน</source>
        <translation>Late allowed up to</translation>
    </message>
    <message>
        <source>ออกก่อนได้</source>
        <translation>Early leave allowed</translation>
    </message>
    <message>
        <source>เริ่ม OT จากเวลาปกติ</source>
        <translation>OT starts from the regular time</translation>
    </message>
    <message>
        <source>เวลา OT</source>
        <translation>OT time</translation>
    </message>
    <message>
        <source>ต้องลงเวลาห่างกัน</source>
        <translation>Minimum gap between punches</translation>
    </message>
    <message>
        <source>การคิดเวลา และ OT</source>
        <translation>Time and OT calculation</translation>
    </message>
    <message>
        <source>นาที</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>วินาที</source>
        <translation>Seconds</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT โดยใช้เวลาเข้าออกของกะ</source>
        <translation>Work time and OT from the shift&apos;s in and out times</translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT จากเวลารวม</source>
        <translation>Work time and OT from the total time</translation>
    </message>
</context>
<context>
    <name>ShiftRecordName</name>
    <message>
        <source>งวดที่ %1/%2 (%3 - %4)</source>
        <translation>period %1/%2 (%3 - %4)</translation>
    </message>
</context>
<context>
    <name>TShiftDayData</name>
    <message>
        <source> น.</source>
        <translation> h</translation>
    </message>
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
    <message>
        <source>ประเภทพนักงาน : </source>
        <translation>Employee type : </translation>
    </message>
    <message>
        <source>วันหยุด : </source>
        <translation>Holidays : </translation>
    </message>
    <message>
        <source>เวลาเริ่มต้นวัน : </source>
        <translation>Day starts at : </translation>
    </message>
    <message>
        <source> ของ</source>
        <translation> of</translation>
    </message>
    <message>
        <source>วันนี้</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>เมื่อวาน</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>จำนวนช่วง : </source>
        <translation>Number of periods : </translation>
    </message>
    <message>
        <source> ช่วง</source>
        <translation> period(s)</translation>
    </message>
    <message>
        <source>เข้างานสายได้ไม่เกิน : </source>
        <translation>Late allowed up to : </translation>
    </message>
    <message>
        <source> นาที</source>
        <translation> minutes</translation>
    </message>
    <message>
        <source>ออกงานก่อนได้ไม่เกิน : </source>
        <translation>Early leave allowed up to : </translation>
    </message>
    <message>
        <source>ต้องลงเวลาห่างกัน : </source>
        <translation>Minimum gap between punches : </translation>
    </message>
    <message>
        <source> วินาที</source>
        <translation> seconds</translation>
    </message>
    <message>
        <source>การลงเวลาในแต่ละช่วง : </source>
        <translation>Punches in each period : </translation>
    </message>
    <message>
        <source>ช่วงที่ </source>
        <translation>Period </translation>
    </message>
    <message>
        <source>เวลาพักในช่วงที่ </source>
        <translation>Break in period </translation>
    </message>
    <message>
        <source>เวลาที่คิด OT : </source>
        <translation>OT time : </translation>
    </message>
    <message>
        <source>การคิดเวลา OT : </source>
        <translation>OT calculation : </translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT โดยใช้เวลาเข้า-ออกของกะ</source>
        <translation>Work time and OT from the shift&apos;s in-out times</translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT จากเวลารวม</source>
        <translation>Work time and OT from the total time</translation>
    </message>
</context>
<context>
    <name>TVLMDataView</name>
    <message>
        <source>ชื่อไฟล์ต้องไม่ว่าง</source>
        <translation>The file name must not be empty</translation>
    </message>
    <message>
        <source>ชื่อไฟล์ต้องไม่ขึ้นต้นด้วยจุด</source>
        <translation>The file name must not start with a dot</translation>
    </message>
    <message>
        <source>ชื่อไฟล์ต้องไม่มีตัวอักษร \ / : * ? &quot; &lt; &gt; |</source>
        <translation>The file name must not contain \ / : * ? &quot; &lt; &gt; |</translation>
    </message>
    <message>
        <source>ชื่อไฟล์ &quot;%1&quot; เป็นชื่อที่ระบบสงวนไว้</source>
        <translation>The file name &quot;%1&quot; is reserved by the system</translation>
    </message>
    <message>
        <source>ชื่อไฟล์ต้องไม่ลงท้ายด้วยจุดหรือช่องว่าง</source>
        <translation>The file name must not end with a dot or a blank</translation>
    </message>
    <message>
        <source>ชื่อไฟล์ยาวเกินไป กรุณาตั้งชื่อให้สั้นลง</source>
        <translation>The file name is too long; please choose a shorter one</translation>
    </message>
    <message>
        <source>คอลัมน์ที่ %1 (%2) กว้าง %3 ตัวอักษร เกินกว่า %4</source>
        <translation>Column %1 (%2) is %3 characters wide, more than %4</translation>
    </message>
</context>
<context>
    <name>TVLMDayInWeekList</name>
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
    <name>TdmEmpShift</name>
    <message>
        <source>วันจันทร์</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>วันอังคาร</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>วันพุทธ</source>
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
    <message>
        <source>รหัสตาราง</source>
        <translation>Shift code</translation>
    </message>
    <message>
        <source>ชื่อตาราง</source>
        <translation>Shift name</translation>
    </message>
</context>
<context>
    <name>TdmScheduleDef</name>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TdmTimeBillEmpSearch</name>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>คำนำหน้า</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ชื่อ</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>นามสกุล</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>ตำแหน่ง</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>TfrmAddHoliday</name>
    <message>
        <source>เพิ่มวันหยุด</source>
        <translation>Add holiday</translation>
    </message>
    <message>
        <source>เพิ่มวันหยุดในปฏิทิน กรุณาเลือกวันที่</source>
        <translation>Add a holiday to the calendar: please choose the date</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>หมายเหตุ</source>
        <translation>Remark</translation>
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
    <name>TfrmAttnSum</name>
    <message>
        <source>สรุปเวลา</source>
        <translation>Time summary</translation>
    </message>
    <message>
        <source>สรุปเวลาทำงาน</source>
        <translation>Work time summary</translation>
    </message>
</context>
<context>
    <name>TfrmCalendarMan</name>
    <message>
        <source>ตารางปฏิทินการทำงาน</source>
        <translation>Work calendar</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>เปลี่ยนรูปแบบการแสดงผล</source>
        <translation>Change the view</translation>
    </message>
    <message>
        <source>รายเดือน</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>รายปี</source>
        <translation>Yearly</translation>
    </message>
</context>
<context>
    <name>TfrmColumnDesigner</name>
    <message>
        <source>รูปแบบข้อมูล</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>ตัวคั่นระหว่างคอลัมน์</source>
        <translation>Column separator</translation>
    </message>
    <message>
        <source>ช่องว่าง</source>
        <translation>Blank</translation>
    </message>
    <message>
        <source>เลือกเอง</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>ชื่อรูปแบบ</source>
        <translation>Layout name</translation>
    </message>
    <message>
        <source>ชื่อไฟล์</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>ข้อมูลที่จะจัดเก็บ</source>
        <translation>Data to store</translation>
    </message>
    <message>
        <source>ข้อมูลต้นแบบ</source>
        <translation>Source data</translation>
    </message>
    <message>
        <source>Column พิเศษ</source>
        <translation>Special column</translation>
    </message>
    <message>
        <source>ตัวอย่างข้อมูล</source>
        <translation>Sample data</translation>
    </message>
    <message>
        <source>ขึ้น</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>ลง</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>จัดเก็บและปิดหน้านี้</source>
        <translation>Save and close</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmColumnList</name>
    <message>
        <source>ข้อมูล</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ชื่อฟิลด์</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>ประเภท</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>กว้าง</source>
        <translation>Width</translation>
    </message>
</context>
<context>
    <name>TfrmColumnViewList</name>
    <message>
        <source>รูปแบบ</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>สร้างรูปแบบใหม่</source>
        <translation>New layout</translation>
    </message>
    <message>
        <source>แก้ไขรูปแบบ</source>
        <translation>Edit layout</translation>
    </message>
    <message>
        <source>คอลัมน์</source>
        <translation>Columns</translation>
    </message>
</context>
<context>
    <name>TfrmCompanyDomain</name>
    <message>
        <source>ข้อมูลฝ่าย</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>รหัสฝ่าย</source>
        <translation>Division code</translation>
    </message>
    <message>
        <source>ชื่อฝ่าย</source>
        <translation>Division name</translation>
    </message>
</context>
<context>
    <name>TfrmCompanyDomainDetail</name>
    <message>
        <source>ข้อมูลแผนก</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>กรอกข้อมูลแผนก</source>
        <translation>Enter the department</translation>
    </message>
    <message>
        <source>รายละเอียดแผนก</source>
        <translation>Department details</translation>
    </message>
    <message>
        <source>รหัสแผนก</source>
        <translation>Department code</translation>
    </message>
    <message>
        <source>ชื่อแผนก</source>
        <translation>Department name</translation>
    </message>
    <message>
        <source>ชื่อฝ่าย+ชื่อแผนก</source>
        <translation>Division + department name</translation>
    </message>
</context>
<context>
    <name>TfrmCopyDay</name>
    <message>
        <source>Copy วัน</source>
        <translation>Copy day</translation>
    </message>
    <message>
        <source>เลือกวันที่ต้องการ Copy</source>
        <translation>Choose the days to copy to</translation>
    </message>
</context>
<context>
    <name>TfrmCreateAllTimeBill</name>
    <message>
        <source>สรุปข้อมูลการลงเวลาพนักงาน</source>
        <translation>Employee attendance summary</translation>
    </message>
    <message>
        <source>งวดการจ่ายเงิน</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>ตัวเลือก</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>ดึงข้อมูลเวลาในช่วงก่อนการบรรจุของพนักงานด้วย</source>
        <translation>Also take the punches from before the employee&apos;s start date</translation>
    </message>
    <message>
        <source>ประมวลผลข้อมูลของพนักงานเรียบร้อยแล้ว</source>
        <translation>The employee&apos;s data has been processed</translation>
    </message>
    <message>
        <source>ยังไม่ได้เลือกงวดการจ่ายเงิน</source>
        <translation>No pay period chosen yet</translation>
    </message>
    <message>
        <source>ประเภทงวดและปีที่เลือกยังไม่มีงวด กรุณาสร้างงวดการจ่ายก่อน</source>
        <translation>The chosen pay-period type and year have no periods yet: please create the pay periods first</translation>
    </message>
    <message>
        <source>ไม่สามารถดึงข้อมูลของทุกคนได้</source>
        <translation>Could not take the data of every employee</translation>
    </message>
    <message>
        <source>หยุดการดึงข้อมูลแล้ว พนักงานที่ดึงข้อมูลไปแล้วยังคงอยู่</source>
        <translation>Stopped: the employees already taken keep their data</translation>
    </message>
    <message>
        <source>ดึงข้อมูลของพนักงานทุกคนเรียบร้อยแล้ว</source>
        <translation>The data of every employee has been taken</translation>
    </message>
    <message>
        <source>กำลังประมวลผลข้อมูลของ </source>
        <translation>Processing the data of </translation>
    </message>
</context>
<context>
    <name>TfrmDataFormatterEdit</name>
    <message>
        <source>ข้อความทั่วไป</source>
        <translation>General text</translation>
    </message>
    <message>
        <source>ตัวเลข</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>วันที่/เวลา</source>
        <translation>Date/time</translation>
    </message>
    <message>
        <source>ชิดซ้าย</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>ชิดขวา</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>กึ่งกลาง</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>ประเภทรูปแบบข้อมูล</source>
        <translation>Format type</translation>
    </message>
    <message>
        <source>ข้อความสำหรับ True</source>
        <translation>Text for True</translation>
    </message>
    <message>
        <source>ข้อความสำหรับ False</source>
        <translation>Text for False</translation>
    </message>
    <message>
        <source>รูปแบบตัวเลข</source>
        <translation>Number format</translation>
    </message>
    <message>
        <source>รูปแบบวันที่</source>
        <translation>Date format</translation>
    </message>
    <message>
        <source>ความกว้าง</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>ตำแหน่ง</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>TfrmDaySpecify</name>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>เลื่อน</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>สุดท้าย</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>เดือนที่แล้ว</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>เดือนปัจจุบัน</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>เดือนถัดไป</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>เลื่อนเข้า</source>
        <translation>Move earlier</translation>
    </message>
    <message>
        <source>เลื่อนออก</source>
        <translation>Move later</translation>
    </message>
</context>
<context>
    <name>TfrmEditDateLog</name>
    <message>
        <source>กำหนดเวลาที่อยู่นอกกะ</source>
        <translation>Times outside the shift</translation>
    </message>
    <message>
        <source>เวลาที่แก้ไข</source>
        <translation>Edited time</translation>
    </message>
    <message>
        <source>วันก่อนหน้า</source>
        <translation>Previous day</translation>
    </message>
    <message>
        <source>วันปัจจุบัน</source>
        <translation>Current day</translation>
    </message>
    <message>
        <source>วันถัดไป</source>
        <translation>Next day</translation>
    </message>
</context>
<context>
    <name>TfrmEditEmpShift</name>
    <message>
        <source>ข้อมูลกะ</source>
        <translation>Shift data</translation>
    </message>
    <message>
        <source>ตารางการทำงาน</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>ตัวช่วยสร้าง</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>ค้นหา</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>ประเภทตาราง</source>
        <translation>Shift kind</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ประเภทกะ</source>
        <translation>Shift type</translation>
    </message>
    <message>
        <source>ค้นหาประเเภทพนักงาน</source>
        <translation>Search employee types</translation>
    </message>
    <message>
        <source>กะประเภท </source>
        <translation>Shift type </translation>
    </message>
    <message>
        <source> (โดยใช้อักษรใหญ่)</source>
        <translation> (in capital letters)</translation>
    </message>
    <message>
        <source>กะประเภท %1 มีพนักงานใช้อยู่ %2 คน ไม่สามารถลบได้</source>
        <translation>Shift type %1 is used by %2 employee(s) and cannot be deleted</translation>
    </message>
    <message>
        <source>คุณต้องการลบตารางอ้างอิงของพนักงานหรือไม่?</source>
        <translation>Do you want to delete the employees&apos; reference shifts?</translation>
    </message>
</context>
<context>
    <name>TfrmEditEmpShiftDetail</name>
    <message>
        <source>รายละเอียดวัน</source>
        <translation>Day details</translation>
    </message>
    <message>
        <source>ตารางการทำงานรายวัน</source>
        <translation>Daily shift schedule</translation>
    </message>
    <message>
        <source>ล็อคตาราง</source>
        <translation>Lock grid</translation>
    </message>
    <message>
        <source>แก้ไข</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>ลบเวลา</source>
        <translation>Clear times</translation>
    </message>
    <message>
        <source>เวลาอัตโนมัติ</source>
        <translation>Automatic times</translation>
    </message>
    <message>
        <source>Copy วัน</source>
        <translation>Copy day</translation>
    </message>
    <message>
        <source>Copy จันทร์ - ศุกร์</source>
        <translation>Copy Monday - Friday</translation>
    </message>
    <message>
        <source>Copy ทั้งหมด</source>
        <translation>Copy all</translation>
    </message>
    <message>
        <source>ช่วงที่ 1 - 2</source>
        <translation>Periods 1 - 2</translation>
    </message>
    <message>
        <source>ช่วงที่ 3 - 4</source>
        <translation>Periods 3 - 4</translation>
    </message>
    <message>
        <source>ช่วงที่ 5 - 6</source>
        <translation>Periods 5 - 6</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>เป็นวันหยุด</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>เวลาเริ่มต้น</source>
        <translation>Start time</translation>
    </message>
    <message>
        <source>Off Set</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>วันนี้</source>
        <translation>Today</translation>
    </message>
    <message>
        <source>เมื่อวาน</source>
        <translation>Yesterday</translation>
    </message>
    <message>
        <source>เข้า %1</source>
        <translation>In %1</translation>
    </message>
    <message>
        <source>ออก %1</source>
        <translation>Out %1</translation>
    </message>
    <message>
        <source>เวลาพัก</source>
        <translation>Break</translation>
    </message>
    <message>
        <source>นาที</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>เวลาช่วงที่ %1</source>
        <translation>Period %1 times</translation>
    </message>
    <message>
        <source>ไม่สามารถ Copy Record ได้</source>
        <translation>Cannot copy the record</translation>
    </message>
    <message>
        <source>ไม่สามารถเพิ่มข้อมูลได้</source>
        <translation>Cannot add the data</translation>
    </message>
</context>
<context>
    <name>TfrmEditEmpShiftMaster</name>
    <message>
        <source>ข้อมูลกะ</source>
        <translation>Shift data</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmEditSchedule</name>
    <message>
        <source>แก้ไขงวด</source>
        <translation>Edit pay periods</translation>
    </message>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>ปี ค.ศ.</source>
        <translation>Year (A.D.)</translation>
    </message>
</context>
<context>
    <name>TfrmEditScheduleDetail</name>
    <message>
        <source>รายการงวดในปี</source>
        <translation>Periods in the year</translation>
    </message>
    <message>
        <source>งวดที่</source>
        <translation>Period no.</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>เริ่มงวด</source>
        <translation>Begins</translation>
    </message>
    <message>
        <source>สิ้นงวด</source>
        <translation>Ends</translation>
    </message>
    <message>
        <source>วันจ่าย</source>
        <translation>Payment date</translation>
    </message>
    <message>
        <source>วันสิ้นงวดต้องไม่อยู่ก่อนวันเริ่มงวด</source>
        <translation>A period cannot end before it begins</translation>
    </message>
    <message>
        <source>ช่วงวันที่ของงวดซ้ำกับงวดที่ %1 ของปี %2</source>
        <translation>The period&apos;s dates overlap period %1 of %2</translation>
    </message>
    <message>
        <source>คุณต้องการลบงวดนี้หรือไม่?</source>
        <translation>Do you want to delete this period?</translation>
    </message>
    <message>
        <source>ไม่สามารถลบงวดได้ เนื่องจากมีบัตรลงเวลา %1 รายการ สรุป %2 รายการ และตารางอ้างอิง %3 รายการที่อ้างถึงงวดนี้</source>
        <translation>The period cannot be deleted: %1 time card row(s), %2 summary row(s) and %3 reference shift row(s) refer to it</translation>
    </message>
</context>
<context>
    <name>TfrmEmpAttnSumView</name>
    <message>
        <source>รายการ</source>
        <translation>Items</translation>
    </message>
    <message>
        <source>ครั้ง</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>ชั่วโมง</source>
        <translation>Hours</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizard</name>
    <message>
        <source>สร้างประเภทกะพนักงาน</source>
        <translation>Create an employee shift type</translation>
    </message>
    <message>
        <source>คุณต้องการยกเลิกการสร้างกะของพนักงานหรือไม่?</source>
        <translation>Do you want to cancel creating the employee shift?</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail1</name>
    <message>
        <source>กำหนดชื่อประเภทพนักงาน :</source>
        <translation>Name of the employee type :</translation>
    </message>
    <message>
        <source>ประเภทกะ : </source>
        <translation>Shift type : </translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail2</name>
    <message>
        <source>เลือกวันหยุด : </source>
        <translation>Choose the days off : </translation>
    </message>
    <message>
        <source>วันเสาร์ - อาทิตย์</source>
        <translation>Saturday - Sunday</translation>
    </message>
    <message>
        <source>วันอาทิตย์</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>เลือกเอง</source>
        <translation>Other</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail3</name>
    <message>
        <source>กำหนดเวลาเริ่มต้นของวัน และ สถานะของเวลาที่เริ่มต้นทำงาน :</source>
        <translation>The time the day starts, and the status of the start of work :</translation>
    </message>
    <message>
        <source>เวลาเริ่มต้นของวัน :</source>
        <translation>Day starts at :</translation>
    </message>
    <message>
        <source>สถานะเวลา</source>
        <translation>Time status</translation>
    </message>
    <message>
        <source>วันปัจจุบัน</source>
        <translation>Current day</translation>
    </message>
    <message>
        <source>วันที่แล้ว</source>
        <translation>Previous day</translation>
    </message>
    <message>
        <source>สายได้ (นาที):</source>
        <translation>Late allowed (minutes):</translation>
    </message>
    <message>
        <source>ออกก่อนได้ (นาที) :</source>
        <translation>Early leave allowed (minutes) :</translation>
    </message>
    <message>
        <source>ต้องลงเวลาห่างกัน (วินาที) :</source>
        <translation>Minimum gap between punches (seconds) :</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail4</name>
    <message>
        <source>กำหนดช่วงเวลาที่ทำงาน :</source>
        <translation>Working periods :</translation>
    </message>
    <message>
        <source>1 ช่วง</source>
        <translation>1 period</translation>
    </message>
    <message>
        <source>2 ช่วง</source>
        <translation>2 periods</translation>
    </message>
    <message>
        <source>กำหนดเอง</source>
        <translation>Custom</translation>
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
        <source>เวลาอัตโนมัติ</source>
        <translation>Automatic times</translation>
    </message>
    <message>
        <source>เวลาเข้า - ออก</source>
        <translation>In - out times</translation>
    </message>
    <message>
        <source>จำนวนช่วง</source>
        <translation>Number of periods</translation>
    </message>
    <message>
        <source>จำนวนช่วงต้องอยู่ระหว่าง 3 - 6 ช่วง</source>
        <translation>The number of periods must be between 3 and 6</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail5</name>
    <message>
        <source>กำหนดเวลาทำงานในแต่ละช่วง :</source>
        <translation>Working times of each period :</translation>
    </message>
    <message>
        <source>เวลาเข้า - ออก ช่วงที่ %1</source>
        <translation>In - out times, period %1</translation>
    </message>
    <message>
        <source>เข้า</source>
        <translation>In</translation>
    </message>
    <message>
        <source>ออก</source>
        <translation>Out</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail6</name>
    <message>
        <source>กำหนดเวลาพัก :</source>
        <translation>Breaks :</translation>
    </message>
    <message>
        <source>เวลาพัก ช่วงที่ %1</source>
        <translation>Break, period %1</translation>
    </message>
    <message>
        <source>จำนวน (นาที)</source>
        <translation>Length (minutes)</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail7</name>
    <message>
        <source>กำหนดเวลาเริ่มต้น และ สิ้นสุด OT :</source>
        <translation>Start and end of OT :</translation>
    </message>
    <message>
        <source>ไม่มี OT</source>
        <translation>No OT</translation>
    </message>
    <message>
        <source>มี OT</source>
        <translation>OT</translation>
    </message>
    <message>
        <source>เวลาเริ่มต้น OT (นาที)</source>
        <translation>OT starts after (minutes)</translation>
    </message>
    <message>
        <source>เวลาสิ้นสุดการคิด OT (นาที)</source>
        <translation>OT ends after (minutes)</translation>
    </message>
    <message>
        <source>เช่น เวลาเลิกงาน 17.00 น. ต้องการเริ่มคิด OT ที่ 18.00 น.                       เวลาเริ่มต้น OT ที่ต้องกรอก คือ 60 (60 นาที)</source>
        <translation>E.g. work ends at 17.00 and OT should start at 18.00:                       enter 60 (60 minutes) as the OT start</translation>
    </message>
    <message>
        <source>เช่น เวลาเริ่มคิด OT คือ 18.00 น. ต้องการคิด OT จนถึงเวลา 22.00 น.       เวลาสิ้นสุดการคิด OT ที่ต้องกรอก คือ 240 (240 นาที) </source>
        <translation>E.g. OT starts at 18.00 and should count until 22.00:       enter 240 (240 minutes) as the OT end </translation>
    </message>
    <message>
        <source>การคิดเวลา OT</source>
        <translation>OT calculation</translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT โดยใช้เวลาเข้า-ออกของกะ</source>
        <translation>Work time and OT from the shift&apos;s in-out times</translation>
    </message>
    <message>
        <source>คิดเวลาทำงาน, OT จากเวลารวม</source>
        <translation>Work time and OT from the total time</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftWizardDetail8</name>
    <message>
        <source>สรุป :</source>
        <translation>Summary :</translation>
    </message>
</context>
<context>
    <name>TfrmExportPreview</name>
    <message>
        <source>ตัวอย่าง</source>
        <translation>Sample</translation>
    </message>
</context>
<context>
    <name>TfrmGenSchedule</name>
    <message>
        <source>สร้างรอบการจ่ายเงิน</source>
        <translation>Create pay periods</translation>
    </message>
    <message>
        <source>เลือกปี/งวดที่ต้องการ</source>
        <translation>Choose the year and period type</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>งวดที่</source>
        <translation>Period no.</translation>
    </message>
    <message>
        <source>สร้างตารางงวด</source>
        <translation>Create the period table</translation>
    </message>
    <message>
        <source>สร้างรอบการจ่าย</source>
        <translation>Create pay periods</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>สร้างงวดการจ่ายเรียบร้อย</source>
        <translation>The pay periods have been created</translation>
    </message>
</context>
<context>
    <name>TfrmGrdYearDock</name>
    <message>
        <source>การจัดการวันหยุดรายปี</source>
        <translation>Yearly holidays</translation>
    </message>
    <message>
        <source>ไม่พบวันที่ในปฏิทิน กรุณาสร้างปฏิทินก่อน</source>
        <translation>The calendar holds no dates: please create the calendar first</translation>
    </message>
</context>
<context>
    <name>TfrmLP</name>
    <message>
        <source>ข้อมูลแผนก</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>ข้อมูลฝ่าย</source>
        <translation>Division</translation>
    </message>
    <message>
        <source>กรุณากรอกข้อมูลแผนก</source>
        <translation>Please enter the department</translation>
    </message>
    <message>
        <source>กรุณากรอกข้อมูล</source>
        <translation>Please fill in the data</translation>
    </message>
    <message>
        <source>รหัสแผนก</source>
        <translation>Department code</translation>
    </message>
    <message>
        <source>รหัสฝ่าย</source>
        <translation>Division code</translation>
    </message>
    <message>
        <source>ชื่อแผนก</source>
        <translation>Department name</translation>
    </message>
    <message>
        <source>ชื่อฝ่าย</source>
        <translation>Division name</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmLeaveTypeEdit</name>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>เงื่อนไขการลา</source>
        <translation>Leave condition</translation>
    </message>
    <message>
        <source>รหัสการลา</source>
        <translation>Leave code</translation>
    </message>
    <message>
        <source>รายละเอียดการลา</source>
        <translation>Leave details</translation>
    </message>
    <message>
        <source>ขอบเขตการลา (วัน)</source>
        <translation>Leave limit (days)</translation>
    </message>
    <message>
        <source>ลาทั่วไป</source>
        <translation>General leave</translation>
    </message>
    <message>
        <source>ลาปฏิบัติหน้าที่</source>
        <translation>Duty leave</translation>
    </message>
</context>
<context>
    <name>TfrmLeaveTypeInput</name>
    <message>
        <source>กรุณากรอกเลขที่รหัสการลา<byte value="xd"/>
 </source>
        <translation>Please enter the leave code<byte value="xd"/>
 </translation>
    </message>
    <message>
        <source>เงื่อนไขการลา</source>
        <translation>Leave condition</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmManageSchedule</name>
    <message>
        <source>งวดที่ %1/%2 (%3 - %4): บัตรลงเวลา %5, สรุป %6, ตารางอ้างอิง %7</source>
        <translation>Period %1/%2 (%3 - %4): time cards %5, summaries %6, reference shifts %7</translation>
    </message>
    <message>
        <source>สร้างรอบการจ่ายเงิน</source>
        <translation>Create pay periods</translation>
    </message>
    <message>
        <source>ตรวจสอบงวดที่สร้าง</source>
        <translation>Check the periods created</translation>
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
        <source>ไม่สามารถลบงวดเดิมได้ เนื่องจากมีข้อมูลที่อ้างถึงงวดเหล่านี้:</source>
        <translation>The old periods cannot be deleted: data refers to these periods:</translation>
    </message>
</context>
<context>
    <name>TfrmMemoCalenDock</name>
    <message>
        <source>รายละเอียดวัน</source>
        <translation>Day details</translation>
    </message>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>เป็นวันหยุดประจำปี</source>
        <translation>Yearly holiday</translation>
    </message>
    <message>
        <source>ไม่มีข้อมูลในตารางปฏิทิน</source>
        <translation>The calendar holds no data</translation>
    </message>
</context>
<context>
    <name>TfrmResultGenSchedule</name>
    <message>
        <source>งวด</source>
        <translation>Period</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>เริ่มงวด</source>
        <translation>Begins</translation>
    </message>
    <message>
        <source>สิ้นสุดงวด</source>
        <translation>Period end</translation>
    </message>
    <message>
        <source>วันจ่าย</source>
        <translation>Payment date</translation>
    </message>
    <message>
        <source>ตารางงวด</source>
        <translation>Period table</translation>
    </message>
    <message>
        <source>เลือกงวดที่ต้องการจัดเก็บ</source>
        <translation>Choose the periods to save</translation>
    </message>
    <message>
        <source>รายการงวดเดิมที่ซ้ำกัน</source>
        <translation>Existing periods that overlap</translation>
    </message>
    <message>
        <source>เลือกทั้งหมด</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>เลือกตรงข้าม</source>
        <translation>Invert selection</translation>
    </message>
    <message>
        <source>เลือกหลายแถว</source>
        <translation>Select several rows</translation>
    </message>
</context>
<context>
    <name>TfrmSchTypeWizard2</name>
    <message>
        <source>สร้างประเภทการจ่าย</source>
        <translation>Create a pay-period type</translation>
    </message>
    <message>
        <source>คุณต้องการยกเลิกการสร้างงวดหรือไม่?</source>
        <translation>Do you want to cancel creating the periods?</translation>
    </message>
</context>
<context>
    <name>TfrmSchTypeWizardDetail1</name>
    <message>
        <source>ประเภทงวด - ประเภทวัน :</source>
        <translation>Period type - day type :</translation>
    </message>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>ประเภทวัน</source>
        <translation>Day type</translation>
    </message>
    <message>
        <source>รายเดือน</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>ราย 15 วัน</source>
        <translation>Every 15 days</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>วันในอาทิตย์</source>
        <translation>Day of the week</translation>
    </message>
</context>
<context>
    <name>TfrmSchTypeWizardDetail3</name>
    <message>
        <source>กำหนดวันจ่าย :</source>
        <translation>Payment date :</translation>
    </message>
    <message>
        <source>กำหนดวันตัด :</source>
        <translation>Cut-off date :</translation>
    </message>
    <message>
        <source>งวดที่ </source>
        <translation>Period </translation>
    </message>
</context>
<context>
    <name>TfrmSchTypeWizardDetail4</name>
    <message>
        <source>ชื่องวด/คำอธิบาย :</source>
        <translation>Period name/description :</translation>
    </message>
    <message>
        <source>ชื่องวด</source>
        <translation>Period name</translation>
    </message>
    <message>
        <source>คำอธิบาย</source>
        <translation>Description</translation>
    </message>
</context>
<context>
    <name>TfrmSchTypeWizardDetail5</name>
    <message>
        <source>สรุป :</source>
        <translation>Summary :</translation>
    </message>
</context>
<context>
    <name>TfrmScheduleDef</name>
    <message>
        <source>วันจ่าย</source>
        <translation>Payment date</translation>
    </message>
    <message>
        <source>วันตัด</source>
        <translation>Cut-off day</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>วันในอาทิตย์</source>
        <translation>Day of the week</translation>
    </message>
    <message>
        <source>OffSet</source>
        <translation>Offset</translation>
    </message>
    <message>
        <source>เลื่อน</source>
        <translation>Move</translation>
    </message>
    <message>
        <source>สุดท้าย</source>
        <translation>Last</translation>
    </message>
    <message>
        <source>เลื่อนเข้า</source>
        <translation>Move earlier</translation>
    </message>
    <message>
        <source>เลื่อนออก</source>
        <translation>Move later</translation>
    </message>
    <message>
        <source>เดือนปัจจุบัน</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>เดือนถัดไป</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>เดือนที่แล้ว</source>
        <translation>Previous month</translation>
    </message>
</context>
<context>
    <name>TfrmScheduleType2</name>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>ตัวช่วยสร้าง</source>
        <translation>Wizard</translation>
    </message>
    <message>
        <source>สร้างงวด</source>
        <translation>Create periods</translation>
    </message>
    <message>
        <source>แก้ไขตารางงวด</source>
        <translation>Edit the period table</translation>
    </message>
    <message>
        <source>ไม่สามารถลบประเภทงวด %1 ได้ เนื่องจากมีงวด %2 งวด และพนักงาน %3 คนที่ใช้ประเภทงวดนี้</source>
        <translation>The pay-period type %1 cannot be deleted: %2 pay period(s) and %3 employee(s) use it</translation>
    </message>
</context>
<context>
    <name>TfrmScheduleTypeDefMaster</name>
    <message>
        <source>งวดที่ </source>
        <translation>Period </translation>
    </message>
</context>
<context>
    <name>TfrmScheduleTypeMaster2</name>
    <message>
        <source>กำหนดข้อมูลประเภทงวด</source>
        <translation>Pay-period type details</translation>
    </message>
    <message>
        <source>ชื่องวด</source>
        <translation>Period name</translation>
    </message>
    <message>
        <source>รายละเอียด</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>กำหนดวันที่</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>รายเดือน</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>ราย 15 วัน</source>
        <translation>Every 15 days</translation>
    </message>
    <message>
        <source>รายอาทิตย์</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>วันในอาทิตย์</source>
        <translation>Day of the week</translation>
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
    <name>TfrmSelectSchedule</name>
    <message>
        <source>กำหนดประเภทงวด</source>
        <translation>Pay-period types</translation>
    </message>
    <message>
        <source>กำหนดประเภทงวดการจ่ายให้พนักงานแต่ละคน</source>
        <translation>Pay-period type of each employee</translation>
    </message>
    <message>
        <source>ค้นหา</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>คำขึ้นต้น</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ชื่อ</source>
        <translation>First name</translation>
    </message>
    <message>
        <source>นามสกุล</source>
        <translation>Last name</translation>
    </message>
    <message>
        <source>ตำแหน่ง</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>ประเภทงวดการจ่ายเงิน</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>ฝ่าย / แผนก</source>
        <translation>Division / department</translation>
    </message>
    <message>
        <source>ประเภทค่าจ้าง</source>
        <translation>Wage type</translation>
    </message>
    <message>
        <source>ประเภทกะ</source>
        <translation>Shift type</translation>
    </message>
    <message>
        <source>รายเดือน</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>รายวัน</source>
        <translation>Daily</translation>
    </message>
</context>
<context>
    <name>TfrmShiftAutoTime</name>
    <message>
        <source>กำหนดเวลาอัตโนมิติ</source>
        <translation>Automatic times</translation>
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
    <name>TfrmShiftAutoTimeDetail</name>
    <message>
        <source>ช่วงที่ </source>
        <translation>Period </translation>
    </message>
    <message>
        <source>เข้า</source>
        <translation>In</translation>
    </message>
    <message>
        <source>ออก</source>
        <translation>Out</translation>
    </message>
</context>
<context>
    <name>TfrmShowDeleteList</name>
    <message>
        <source>รายการงวดเดิมที่ซ้ำกัน</source>
        <translation>Existing periods that overlap</translation>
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
        <source>รายการงวดที่แสดงนี้จะถูกลบออกก่อนจะเพิ่มรายการงวดที่สร้างใหม่ </source>
        <translation>The periods listed here are deleted before the new periods are added </translation>
    </message>
    <message>
        <source>ต้องการดำเนินการต่อหรือไม่?</source>
        <translation>Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillAttendance</name>
    <message>
        <source>จันทร์</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>อังคาร</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>พุธ</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>พฤหัสบดี</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>ศุกร์</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>เสาร์</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>อาทิตย์</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ตารางลงเวลา - วัน</source>
        <translation>Punches - </translation>
    </message>
    <message>
        <source>ที่ </source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillDetail</name>
    <message>
        <source>การเข้างาน</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>ข้อมูลการเข้างานในงวด</source>
        <translation>Attendance in the period</translation>
    </message>
    <message>
        <source>ลบเวลา</source>
        <translation>Clear times</translation>
    </message>
    <message>
        <source>ล็อคตาราง</source>
        <translation>Lock grid</translation>
    </message>
    <message>
        <source>แก้ไขข้อมูล</source>
        <translation>Edit data</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ช่วงที่ 1-3</source>
        <translation>Periods 1-3</translation>
    </message>
    <message>
        <source>ช่วงที่ 4-6</source>
        <translation>Periods 4-6</translation>
    </message>
    <message>
        <source>จัดเก็บ Excel</source>
        <translation>Save to Excel</translation>
    </message>
    <message>
        <source>หน่วยนาที</source>
        <translation>In minutes</translation>
    </message>
    <message>
        <source>ดึงเวลาก่อนบรรจุ</source>
        <translation>Punches before start date</translation>
    </message>
    <message>
        <source>วันทำงาน</source>
        <translation>Working days</translation>
    </message>
    <message>
        <source>ช่วงที่ %1</source>
        <translation>Period %1</translation>
    </message>
    <message>
        <source>รวมเวลา</source>
        <translation>Total time</translation>
    </message>
    <message>
        <source>รหัสสีช่องเวลา :</source>
        <translation>Time cell colours :</translation>
    </message>
    <message>
        <source>ล่วงเวลา</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>เข้าสาย/ออกก่อน</source>
        <translation>Late in/early out</translation>
    </message>
    <message>
        <source>เข้าสาย/ออกก่อนในเวลาที่กำหนด</source>
        <translation>Late in/early out within the allowance</translation>
    </message>
    <message>
        <source>รหัสสีของแถว :</source>
        <translation>Row colours :</translation>
    </message>
    <message>
        <source>ขาดงานไม่มีใบลา</source>
        <translation>Absent without leave</translation>
    </message>
    <message>
        <source>วันหยุด/วันนักขัตฤกษ์</source>
        <translation>Holiday/public holiday</translation>
    </message>
    <message>
        <source>ลงเวลาไม่ครบ</source>
        <translation>Incomplete punches</translation>
    </message>
    <message>
        <source>ลาปฏิบัติงาน</source>
        <translation>Field work</translation>
    </message>
    <message>
        <source>ลางาน</source>
        <translation>Time-Off</translation>
    </message>
    <message>
        <source>ยังไม่สรุป</source>
        <translation>Not summarised</translation>
    </message>
    <message>
        <source>รวม %1   เวลางาน %2   ปฏิบัติงาน %3   OT %4   ให้ OT %5 วัน</source>
        <translation>Total %1   Work time %2   Field work %3   OT %4   OT granted %5 days</translation>
    </message>
    <message>
        <source>คุณจำเป็นต้องลบเวลาทำงานจึงสามารถเลือกสถานะนี้ได้</source>
        <translation>Delete the work times before choosing this status</translation>
    </message>
    <message>
        <source>ไม่สามารถจัดเก็บข้อมูลได้</source>
        <translation>Cannot save the data</translation>
    </message>
    <message>
        <source>พนักงาน</source>
        <translation>Employee</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillEditLog</name>
    <message>
        <source>รายการแก้ไข</source>
        <translation>Edit log</translation>
    </message>
    <message>
        <source>รายการแก้ไขข้อมูลเวลา</source>
        <translation>Edits of the time data</translation>
    </message>
    <message>
        <source>ผู้เแก้ไข</source>
        <translation>Edited by</translation>
    </message>
    <message>
        <source>วันที่ของแถวที่ถูกแก้ไข</source>
        <translation>Date of the edited row</translation>
    </message>
    <message>
        <source>ชื่อ Field</source>
        <translation>Field name</translation>
    </message>
    <message>
        <source>ข้อมูลเก่า</source>
        <translation>Old value</translation>
    </message>
    <message>
        <source>ข้อมูลใหม่</source>
        <translation>New value</translation>
    </message>
    <message>
        <source>วันที่แก้ไข</source>
        <translation>Edited on</translation>
    </message>
    <message>
        <source>เวลาที่แก้ไข</source>
        <translation>Edited time</translation>
    </message>
    <message>
        <source>ข้อมูลการแก้ไขเวลา (ใช้อักษรใหญ่)</source>
        <translation>time edit data (in capital letters)</translation>
    </message>
    <message>
        <source>ลบรายการแก้ไขทั้งหมด</source>
        <translation>Delete All Edit Records</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillEmpLocate</name>
    <message>
        <source>ชื่อ - นามสกุล</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>(ไม่ระบุ)</source>
        <translation>(unspecified)</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillLeave</name>
    <message>
        <source>การลา</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>บันทึกการลา</source>
        <translation>Leave records</translation>
    </message>
    <message>
        <source>เพิ่ม</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>ล็อคตาราง   </source>
        <translation>Lock grid   </translation>
    </message>
    <message>
        <source>แก้ไขข้อมูล   </source>
        <translation>Edit data   </translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>แสดงเป็นหน่วยนาที</source>
        <translation>Show in minutes</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>รหัสการลา</source>
        <translation>Leave code</translation>
    </message>
    <message>
        <source>วันที่ลา</source>
        <translation>Leave date</translation>
    </message>
    <message>
        <source>ประเภทการลา</source>
        <translation>Leave type</translation>
    </message>
    <message>
        <source>เวลาที่เริ่มลา</source>
        <translation>Leave begins</translation>
    </message>
    <message>
        <source>เวลาสิ้นสุดการลา</source>
        <translation>Leave ends</translation>
    </message>
    <message>
        <source>รวมชั่วโมง</source>
        <translation>Total hours</translation>
    </message>
    <message>
        <source>รวมวัน</source>
        <translation>Total days</translation>
    </message>
    <message>
        <source>ลาเต็มวัน</source>
        <translation>Full-day leave</translation>
    </message>
    <message>
        <source>ลาไม่เต็มวัน</source>
        <translation>Part-day leave</translation>
    </message>
    <message>
        <source>ลาครึ่งวันเช้า</source>
        <translation>Morning leave</translation>
    </message>
    <message>
        <source>ลาครึ่งวันบ่าย</source>
        <translation>Afternoon leave</translation>
    </message>
    <message>
        <source>กรุณาใส่เวลาในรูปแบบ ชั่วโมง:นาที</source>
        <translation>Please enter the time as hours:minutes</translation>
    </message>
    <message>
        <source>ข้อมูลการลายังไม่ครบ จึงยังจัดเก็บไม่ได้</source>
        <translation>The leave record is incomplete and cannot be saved yet</translation>
    </message>
    <message>
        <source>รวมชั่วโมง %1   รวมวัน %2</source>
        <translation>Total hours %1   Total days %2</translation>
    </message>
    <message>
        <source>คุณต้องการลบข้อมูลการลาหรือไม่?</source>
        <translation>Do you want to delete the leave?</translation>
    </message>
    <message>
        <source>แสดง Group Bar</source>
        <translation>Show the group bar</translation>
    </message>
    <message>
        <source>การลานี้ไม่ได้ถูกจัดเก็บ และไม่มีข้อมูลใดเปลี่ยนแปลง</source>
        <translation>The leave was not saved, and nothing was changed.</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillLeaveDetail</name>
    <message>
        <source>ข้อมูลการลา</source>
        <translation>Leave data</translation>
    </message>
    <message>
        <source>ประเภทการลา</source>
        <translation>Leave type</translation>
    </message>
    <message>
        <source>ลาทั่วไป</source>
        <translation>General leave</translation>
    </message>
    <message>
        <source>ลาปฏิบัติงาน</source>
        <translation>Field work</translation>
    </message>
    <message>
        <source>ระบุการลา</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>รหัสการลา</source>
        <translation>Leave code</translation>
    </message>
    <message>
        <source>วันที่ลา</source>
        <translation>Leave date</translation>
    </message>
    <message>
        <source>ช่วงเวลา</source>
        <translation>Time span</translation>
    </message>
    <message>
        <source>เวลา</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>การสรุปเวลา</source>
        <translation>Time summary</translation>
    </message>
    <message>
        <source>หมายเหตุ</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>เต็มวัน</source>
        <translation>Full day</translation>
    </message>
    <message>
        <source>ไม่เต็มวัน</source>
        <translation>Part of the day</translation>
    </message>
    <message>
        <source>ครึ่งวันเช้า</source>
        <translation>Morning</translation>
    </message>
    <message>
        <source>ครึ่งวันบ่าย</source>
        <translation>Afternoon</translation>
    </message>
    <message>
        <source>สรุปรวมกับเวลาลางาน</source>
        <translation>Counted as leave time</translation>
    </message>
    <message>
        <source>สรุปรวมกับเวลาปฏิบัติงาน</source>
        <translation>Counted as field-work time</translation>
    </message>
    <message>
        <source>สรุปรวมกับเวลาทำงาน</source>
        <translation>Counted as work time</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>กรุณาเลือกวันที่ ที่อยู่ในงวด</source>
        <translation>Please choose a date within the period</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillMain</name>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>ข้อมูลการทำงานของพนักงาน</source>
        <translation>Employee work data</translation>
    </message>
    <message>
        <source>ปี:</source>
        <translation>Year:</translation>
    </message>
    <message>
        <source>ข้อมูลเวลาทำงาน</source>
        <translation>Work time data</translation>
    </message>
    <message>
        <source>ตารางการทำงาน</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>บันทึกการลาทั้งปี</source>
        <translation>Leave of the whole year</translation>
    </message>
    <message>
        <source>ทำงาน</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>ส่งออกข้อมูล...</source>
        <translation>Export data...</translation>
    </message>
    <message>
        <source>ดึงข้อมูลของพนักงานทุกคน...</source>
        <translation>Take the data of every employee...</translation>
    </message>
    <message>
        <source>ออกจากโปรแกรม</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>ข้อมูล</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ข้อมูลฝ่าย/แผนก</source>
        <translation>Divisions/departments</translation>
    </message>
    <message>
        <source>ข้อมูลกะ</source>
        <translation>Shift data</translation>
    </message>
    <message>
        <source>ประเภทการลา</source>
        <translation>Leave type</translation>
    </message>
    <message>
        <source>ปฏิทินวันหยุด</source>
        <translation>Holiday calendar</translation>
    </message>
    <message>
        <source>เลือกงวดของพนักงาน...</source>
        <translation>Employees&apos; pay-period types...</translation>
    </message>
    <message>
        <source>สร้างงวดการจ่าย...</source>
        <translation>Create pay periods...</translation>
    </message>
    <message>
        <source>การลงเวลาในแต่ละวัน...</source>
        <translation>Daily attendance...</translation>
    </message>
    <message>
        <source>สร้างประเภทงวด...</source>
        <translation>Create a pay-period type...</translation>
    </message>
    <message>
        <source>พิมพ์</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>แสดงทุกรายงาน</source>
        <translation>All reports</translation>
    </message>
    <message>
        <source>พิมพ์รายชื่อพนักงาน</source>
        <translation>Print the employee list</translation>
    </message>
    <message>
        <source>พิมพ์รายงานเวลาเข้า - ออกของพนักงาน</source>
        <translation>Print the employees&apos; in - out report</translation>
    </message>
    <message>
        <source>พิมพ์รายงานการเข้างาน</source>
        <translation>Print the clock-in report</translation>
    </message>
    <message>
        <source>พิมพ์รายงานการมาสาย</source>
        <translation>Print the late-in report</translation>
    </message>
    <message>
        <source>พิมพ์รายงานการลงเวลาไม่ครบ</source>
        <translation>Print the incomplete-punch report</translation>
    </message>
    <message>
        <source>พิมพ์ตารางเวลาการทำงานแต่ละประเภท</source>
        <translation>Print the shift schedules</translation>
    </message>
    <message>
        <source>ค้นหาพนักงาน</source>
        <translation>Find employee</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillPaySchedule</name>
    <message>
        <source>มกราคม</source>
        <translation>January</translation>
    </message>
    <message>
        <source>กุมภาพันธ์</source>
        <translation>February</translation>
    </message>
    <message>
        <source>มีนาคม</source>
        <translation>March</translation>
    </message>
    <message>
        <source>เมษายน</source>
        <translation>April</translation>
    </message>
    <message>
        <source>พฤษภาคม</source>
        <translation>May</translation>
    </message>
    <message>
        <source>มิถุนายน</source>
        <translation>June</translation>
    </message>
    <message>
        <source>กรกฎาคม</source>
        <translation>July</translation>
    </message>
    <message>
        <source>สิงหาคม</source>
        <translation>August</translation>
    </message>
    <message>
        <source>กันยายน</source>
        <translation>September</translation>
    </message>
    <message>
        <source>ตุลาคม</source>
        <translation>October</translation>
    </message>
    <message>
        <source>พฤษจิกายน</source>
        <translation>November</translation>
    </message>
    <message>
        <source>ธันวาคม</source>
        <translation>December</translation>
    </message>
    <message>
        <source>งวดการจ่าย</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>ข้อมูลงวดการจ่าย</source>
        <translation>Pay-period data</translation>
    </message>
    <message>
        <source>งวดที่</source>
        <translation>Period no.</translation>
    </message>
    <message>
        <source>เดือน</source>
        <translation>Month</translation>
    </message>
    <message>
        <source>วันจ่าย</source>
        <translation>Payment date</translation>
    </message>
    <message>
        <source>วันเริ่มงวด</source>
        <translation>Period begins</translation>
    </message>
    <message>
        <source>วันสิ้นสุดงวด</source>
        <translation>Period ends</translation>
    </message>
    <message>
        <source>ประเภท</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>การเข้างาน</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>การลาในงวด</source>
        <translation>Leave in the period</translation>
    </message>
    <message>
        <source>ตารางอ้างอิง</source>
        <translation>Reference shifts</translation>
    </message>
    <message>
        <source>รายการแก้ไข</source>
        <translation>Edit log</translation>
    </message>
    <message>
        <source>สรุปเวลา</source>
        <translation>Time summary</translation>
    </message>
    <message>
        <source>&amp;สรุปเวลา</source>
        <translation>&amp;Time summary</translation>
    </message>
    <message>
        <source>ประมวลผลข้อมูล</source>
        <translation>Process data</translation>
    </message>
    <message>
        <source>ล้างงวดแล้วเริ่มใหม่...</source>
        <translation>Clear the period and start again...</translation>
    </message>
    <message>
        <source>ประมวลผลข้อมูลใหม่...</source>
        <translation>Process the data again...</translation>
    </message>
    <message>
        <source>สร้างตารางการเข้างาน...</source>
        <translation>Create the time cards...</translation>
    </message>
    <message>
        <source>ดึงข้อมูลการลงเวลา...</source>
        <translation>Take the punches...</translation>
    </message>
    <message>
        <source>สรุปการทำงานประจำงวด...</source>
        <translation>Summarise the period...</translation>
    </message>
    <message>
        <source>สร้าง ดึง และ สรุป...</source>
        <translation>Create, take and summarise...</translation>
    </message>
    <message>
        <source>ข้อมูลเวลาถูกแก้ไข</source>
        <translation>The time data was edited</translation>
    </message>
    <message>
        <source>คุณต้องการจัดเก็บข้อมูลที่แก้ไขหรือไม่?</source>
        <translation>Do you want to save the changes?</translation>
    </message>
    <message>
        <source>ข้อมูลเวลาทำงานถูกแก้ไข</source>
        <translation>The work time data was edited</translation>
    </message>
    <message>
        <source>คุณต้องการดึงข้อมูลที่แก้ไขไปแล้วกลับมาด้วยหรือไม่?</source>
        <translation>Do you want to take the edited data again too?</translation>
    </message>
    <message>
        <source>ระบบจะทำการ</source>
        <translation>The system will</translation>
    </message>
    <message>
        <source>- ล้างข้อมูลสรุปเวลาเข้า-ออกของพนักงาน</source>
        <translation>- clear the employees&apos; in-out summaries</translation>
    </message>
    <message>
        <source>- ดึงข้อมูลการลงเวลาของพนักงานใหม่</source>
        <translation>- take the employees&apos; punches again</translation>
    </message>
    <message>
        <source>กด Yes เพื่อดำเนินการ</source>
        <translation>Press Yes to go ahead</translation>
    </message>
    <message>
        <source>ลบข้อมูลการลา</source>
        <translation>Delete leave</translation>
    </message>
    <message>
        <source>เลือกรายการลาที่ต้องการลบ</source>
        <translation>Choose the leave to delete</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillReset</name>
    <message>
        <source>ล้างข้อมูล</source>
        <translation>Clear data</translation>
    </message>
    <message>
        <source>งวดการจ่ายเงิน</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>ประเภทงวด</source>
        <translation>Pay-period type</translation>
    </message>
    <message>
        <source>งวดที่</source>
        <translation>Period no.</translation>
    </message>
    <message>
        <source>ตัวเลือก</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>พนักงาน</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>ล้างข้อมูลเวลา เข้า - ออก</source>
        <translation>Clear the in - out times</translation>
    </message>
    <message>
        <source>ลบบันทึกการลาในงวด</source>
        <translation>Delete the leave in the period</translation>
    </message>
    <message>
        <source>ลบตารางกะอ้างอิง</source>
        <translation>Delete the reference shifts</translation>
    </message>
    <message>
        <source>Reset Flag เพื่อทำการประมวลผลข้อมูลดิบใหม่</source>
        <translation>Reset the flags to process the raw punches again</translation>
    </message>
    <message>
        <source>ล้าง Flag เข้า - ออก ในตารางลงเวลา</source>
        <translation>Clear the in - out flags of the punches</translation>
    </message>
    <message>
        <source>ล้างข้อมูล เฉพาะรหัสพนักงาน</source>
        <translation>Clear only the employees whose codes are listed</translation>
    </message>
    <message>
        <source>ล้างข้อมูลพนักงานทั้งหมดในงวด</source>
        <translation>Clear the data of every employee in the period</translation>
    </message>
    <message>
        <source>ค้นหา</source>
        <translation>Search</translation>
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
        <source>ค้นหาพนักงาน</source>
        <translation>Find employee</translation>
    </message>
    <message>
        <source>ไม่พบพนักงานของประเภทงวดที่เลือก ตามรหัสต่อไปนี้</source>
        <translation>No employee of the chosen pay-period type has these codes:</translation>
    </message>
    <message>
        <source>โปรแกรมจะทำงานตามหัวข้อต่อไปนี้</source>
        <translation>The program will do the following</translation>
    </message>
    <message>
        <source>  - ลบข้อมูลการลงเวลาของพนักงาน</source>
        <translation>  - delete the employees&apos; time cards</translation>
    </message>
    <message>
        <source>  - ลบข้อมูลการลาของพนักงานในงวด</source>
        <translation>  - delete the employees&apos; leave in the period</translation>
    </message>
    <message>
        <source>  - ล้างตารางกะอ้างอิงของพนักงาน</source>
        <translation>  - clear the employees&apos; reference shifts</translation>
    </message>
    <message>
        <source>  - Reset Flag ของข้อมูลดิบ</source>
        <translation>  - reset the flags of the raw punches</translation>
    </message>
    <message>
        <source>คุณต้องการทำงานต่อหรือไม่?</source>
        <translation>Do you want to continue?</translation>
    </message>
    <message>
        <source>โปรแกรมจะต้องล้างสถานะการเข้า - ออก ของพนักงาน </source>
        <translation>The program has to clear the employees&apos; in - out status </translation>
    </message>
    <message>
        <source>คุณต้องการทำงานต่อหรือไม่ ?</source>
        <translation>Do you want to continue ?</translation>
    </message>
</context>
<context>
    <name>TfrmTimeBillTimeLog</name>
    <message>
        <source>การลงเวลา</source>
        <translation>Punches</translation>
    </message>
    <message>
        <source>ข้อมูลการลงเวลาในงวด</source>
        <translation>Punches in the period</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>แสดง Group Bar</source>
        <translation>Show the group bar</translation>
    </message>
    <message>
        <source>จัดเก็บเป็นไฟล์ Excel</source>
        <translation>Save as an Excel file</translation>
    </message>
    <message>
        <source>รหัสสีการเข้างาน : </source>
        <translation>Attendance colours : </translation>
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
        <source>ไม่สามารถจัดเก็บข้อมูลได้</source>
        <translation>Cannot save the data</translation>
    </message>
</context>
<context>
    <name>TfrmTimeLogExport</name>
    <message>
        <source>ไม่มีข้อมูลที่ตรงตามเงื่อนไขที่เลือก</source>
        <translation>No data matches the chosen conditions</translation>
    </message>
    <message>
        <source>ส่งออกข้อมูล</source>
        <translation>Export data</translation>
    </message>
    <message>
        <source>ดึงข้อมูลจาก</source>
        <translation>Take the data from</translation>
    </message>
    <message>
        <source>ข้อมูลดิบ (Time Log)</source>
        <translation>Raw punches (Time Log)</translation>
    </message>
    <message>
        <source>ข้อมูลที่สรุปแล้ว (Time Card)</source>
        <translation>Summarised data (Time Card)</translation>
    </message>
    <message>
        <source>การเลือกช่วงเวลา...</source>
        <translation>Time span...</translation>
    </message>
    <message>
        <source>เลือกตามงวด</source>
        <translation>By pay period</translation>
    </message>
    <message>
        <source>เลือกโดยใช้ช่วงเวลา</source>
        <translation>By date range</translation>
    </message>
    <message>
        <source>รูปแบบข้อมูล</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>ตัวอย่าง</source>
        <translation>Sample</translation>
    </message>
    <message>
        <source>จัดเก็บ</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>พนักงาน</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>งวดการจ่ายเงิน</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>ช่วงวันที่</source>
        <translation>Date range</translation>
    </message>
    <message>
        <source>รูปแบบบางรายการอ่านไม่ได้และไม่ได้นำมาแสดง:</source>
        <translation>Some layouts could not be read and are not shown:</translation>
    </message>
</context>
<context>
    <name>TfrmVLMColumnEdit</name>
    <message>
        <source>ขื่อ Column</source>
        <translation>Column name</translation>
    </message>
    <message>
        <source>ประเภท Column</source>
        <translation>Column type</translation>
    </message>
    <message>
        <source>ข้อความ</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>รูปแบบข้อมูล</source>
        <translation>Data format</translation>
    </message>
    <message>
        <source>ข้อมูล</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ข้อความกำหนดเอง</source>
        <translation>Custom text</translation>
    </message>
    <message>
        <source>ทั่วไป/ไม่ระบุ</source>
        <translation>General/unspecified</translation>
    </message>
</context>
<context>
    <name>TimeLogColumns</name>
    <message>
        <source>รหัสพนักงานบนเครื่องอ่าน</source>
        <translation>Employee code on the reader</translation>
    </message>
    <message>
        <source>เวลาเข้าออก</source>
        <translation>Punch time</translation>
    </message>
    <message>
        <source>เข้า/ออก</source>
        <translation>In/out</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>ชื่อเครื่อง</source>
        <translation>Device name</translation>
    </message>
</context>
<context>
    <name>ledgerdesk</name>
    <message>
        <source>เดือนที่แล้ว</source>
        <translation>Previous month</translation>
    </message>
    <message>
        <source>เดือนปัจจุบัน</source>
        <translation>Current month</translation>
    </message>
    <message>
        <source>เดือนถัดไป</source>
        <translation>Next month</translation>
    </message>
    <message>
        <source>ของ </source>
        <translation>of </translation>
    </message>
    <message>
        <source>รายเดือน</source>
        <translation>Monthly</translation>
    </message>
    <message>
        <source>ราย 15 วัน</source>
        <translation>Every 15 days</translation>
    </message>
    <message>
        <source>รายอาทิตย์</source>
        <translation>Weekly</translation>
    </message>
    <message>
        <source>วันที่ : </source>
        <translation>Date : </translation>
    </message>
    <message>
        <source>สุดท้าย</source>
        <translation>Last</translation>
    </message>
    <message>
        <source> อาทิตย์ที่ </source>
        <translation> week </translation>
    </message>
    <message>
        <source>ชื่องวด : </source>
        <translation>Period name : </translation>
    </message>
    <message>
        <source>รายละเอียด : </source>
        <translation>Description : </translation>
    </message>
    <message>
        <source>ประเภทงวด : </source>
        <translation>Period type : </translation>
    </message>
    <message>
        <source>กำหนดวันที่แบบ : </source>
        <translation>Dates by : </translation>
    </message>
    <message>
        <source>วันในอาทิย์</source>
        <translation>Day of the week</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>งวดที่ : </source>
        <translation>Period : </translation>
    </message>
    <message>
        <source>วันจ่ายประจำงวด : </source>
        <translation>Payment date of the period : </translation>
    </message>
    <message>
        <source>การเลื่อนวันถ้าเป็นวันหยุด : </source>
        <translation>Shift if a holiday : </translation>
    </message>
    <message>
        <source>เลื่อนเข้า</source>
        <translation>Move earlier</translation>
    </message>
    <message>
        <source>เลื่อนออก</source>
        <translation>Move later</translation>
    </message>
    <message>
        <source>วันตัดงวด : </source>
        <translation>Cut-off date : </translation>
    </message>
    <message>
        <source>จ</source>
        <translation>M</translation>
    </message>
    <message>
        <source>อ</source>
        <translation>Tu</translation>
    </message>
    <message>
        <source>พ</source>
        <translation>W</translation>
    </message>
    <message>
        <source>พฤ</source>
        <translation>Th</translation>
    </message>
    <message>
        <source>ศ</source>
        <translation>F</translation>
    </message>
    <message>
        <source>ส</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>อา</source>
        <translation>Su</translation>
    </message>
    <message>
        <source>สถานะของวัน</source>
        <translation>Day status</translation>
    </message>
    <message>
        <source>สถานะ</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>รวมทำงานทั้งหมด</source>
        <translation>Total work</translation>
    </message>
    <message>
        <source>รวมทำงานจริง</source>
        <translation>Regular work</translation>
    </message>
    <message>
        <source>รวมเวลาปฏิบัติงาน</source>
        <translation>Total field work</translation>
    </message>
    <message>
        <source>รวม OT</source>
        <translation>Total OT</translation>
    </message>
    <message>
        <source>ให้ OT</source>
        <translation>OT granted</translation>
    </message>
    <message>
        <source>เวลาลงเวลา</source>
        <translation>Punch time</translation>
    </message>
    <message>
        <source>เข้า/ออก (ลงเวลา)</source>
        <translation>In/out (punch)</translation>
    </message>
    <message>
        <source>ถูกยกเลิก (ลงเวลา)</source>
        <translation>Cancelled (punch)</translation>
    </message>
    <message>
        <source>ดึงข้อมูลแล้ว (ลงเวลา)</source>
        <translation>Taken (punch)</translation>
    </message>
    <message>
        <source>เข้าช่วงที่ %1</source>
        <translation>In, period %1</translation>
    </message>
    <message>
        <source>ออกช่วงที่ %1</source>
        <translation>Out, period %1</translation>
    </message>
    <message>
        <source>วันทำงาน</source>
        <translation>Working days</translation>
    </message>
    <message>
        <source>วันหยุด</source>
        <translation>Holiday</translation>
    </message>
    <message>
        <source>ไม่ให้ OT</source>
        <translation>No OT</translation>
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
        <source>ไม่ระบุ</source>
        <translation>Unspecified</translation>
    </message>
    <message>
        <source>แทรก</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>แก้ไข</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>คำนวณ</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>วันหยุดที่ไม่มีการลงเวลา</source>
        <translation>a day off without punches</translation>
    </message>
    <message>
        <source>ยังไม่ระบุสถานะ</source>
        <translation>no status yet</translation>
    </message>
    <message>
        <source>การลาที่ไม่รู้จักประเภท</source>
        <translation>leave of an unknown type</translation>
    </message>
</context>
<context>
    <name>ledgerdesk::GroupBar</name>
    <message>
        <source>(ไม่จัดกลุ่ม)</source>
        <translation>(no grouping)</translation>
    </message>
    <message>
        <source>จัดกลุ่มตาม</source>
        <translation>Group by</translation>
    </message>
    <message>
        <source>ใช่</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ไม่ใช่</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>ledgerdesk::PunchGridModel</name>
    <message>
        <source>เข้า</source>
        <translation>In</translation>
    </message>
    <message>
        <source>ออก</source>
        <translation>Out</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>เข้า/ออก</source>
        <translation>In/out</translation>
    </message>
    <message>
        <source>เวลา</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>เครื่อง</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>ถูกยกเลิก</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>ดึงข้อมูลแล้ว</source>
        <translation>Taken</translation>
    </message>
</context>
<context>
    <name>ledgerdesk::TimeCardModel</name>
    <message>
        <source>ทำงาน</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>หยุด</source>
        <translation>Off</translation>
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
        <source>ครบ</source>
        <translation>Complete</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>สถานะวัน</source>
        <translation>Day status</translation>
    </message>
    <message>
        <source>สถานะ</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>ลงเกิน</source>
        <translation>Extra punch</translation>
    </message>
    <message>
        <source>รวม</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>เวลางาน</source>
        <translation>Work time</translation>
    </message>
    <message>
        <source>ปฏิบัติงาน</source>
        <translation>Field work</translation>
    </message>
    <message>
        <source>OT</source>
        <translation>OT</translation>
    </message>
    <message>
        <source>ให้ OT</source>
        <translation>OT granted</translation>
    </message>
    <message>
        <source>ชื่อ - นามสกุล</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>ledgerdesk::TimeCardSession</name>
    <message>
        <source>ยังไม่ได้เลือกพนักงานและงวด</source>
        <translation>No employee and period chosen yet</translation>
    </message>
    <message>
        <source>ผู้ใช้อื่นได้แก้ไขข้อมูลการเข้างานของพนักงานคนนี้ในระหว่างนี้ (%1)</source>
        <translation>Another operator changed this employee&apos;s time card meanwhile (%1).</translation>
    </message>
    <message>
        <source>การแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว</source>
        <translation>Your changes were not saved; the time card now shows what is stored.</translation>
    </message>
    <message>
        <source>การลาและการแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว</source>
        <translation>Your leave and your changes were not saved; the time card now shows what is stored.</translation>
    </message>
</context>
</TS>
