<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DayPunchForm</name>
    <message>
        <source>เงื่อนไขแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>จากตารางเวลาสรุป</source>
        <translation>From the time cards</translation>
    </message>
    <message>
        <source>จากตารางเวลาจริง</source>
        <translation>From the raw punches</translation>
    </message>
    <message>
        <source>ใช้เวลาเริ่มต้นวันของกะ</source>
        <translation>Use the shift&apos;s day start</translation>
    </message>
    <message>
        <source>เลือกเฉพาะพนักงานประเภท</source>
        <translation>Only employees of type</translation>
    </message>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
    <message>
        <source>เลือกวันที่ตรวจสอบ</source>
        <translation>Date to check</translation>
    </message>
</context>
<context>
    <name>GridReportExportUnit</name>
    <message>
        <source>การส่งออกผิดพลาด</source>
        <translation>The export failed</translation>
    </message>
    <message>
        <source>คุณต้องการเปิดแฟ้มข้อมูลหรือไม่</source>
        <translation>Do you want to open the file?</translation>
    </message>
    <message>
        <source>ไม่สามารถเปิดแฟ้มข้อมูลได้</source>
        <translation>Cannot open the file</translation>
    </message>
</context>
<context>
    <name>PeriodSummaryDM</name>
    <message>
        <source>พนักงานรหัส %1: อ่านข้อมูลไม่ได้ (%2)</source>
        <translation>Employee %1: the data cannot be read (%2)</translation>
    </message>
    <message>
        <source>อ่านข้อมูลสรุปที่บันทึกไว้ไม่ได้</source>
        <translation>The stored summaries cannot be read</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>${APeriodText}  ตั้งแต่วันที่ ${AStartdate} ถึงวันที่ ${AStopdate}   จำนวนวันตามปฏิทิน ${AWorkingDay} วัน</source>
        <translation>${APeriodText}  From ${AStartdate} to ${AStopdate}   Calendar days ${AWorkingDay}</translation>
    </message>
    <message>
        <source>[ครั้ง]</source>
        <translation>[times]</translation>
    </message>
    <message>
        <source>[ชั่วโมง]</source>
        <translation>[hours]</translation>
    </message>
    <message>
        <source>[วัน]</source>
        <translation>[days]</translation>
    </message>
    <message>
        <source>กะ</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>ขาดงาน</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>ชื่อ - นามสกุล</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ทำงาน</source>
        <translation>Work</translation>
    </message>
    <message>
        <source>พิมพ์ ${Report.PrintDate} ${Report.PrintTime}</source>
        <translation>Printed ${Report.PrintDate} ${Report.PrintTime}</translation>
    </message>
    <message>
        <source>ภายนอก</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>มาสาย</source>
        <translation>Late</translation>
    </message>
    <message>
        <source>รหัส</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>ลากิจ</source>
        <translation>Pers.</translation>
    </message>
    <message>
        <source>ลาป่วย</source>
        <translation>Sick</translation>
    </message>
    <message>
        <source>ลาพักผ่อน</source>
        <translation>Vacation</translation>
    </message>
    <message>
        <source>ลารวม</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>ลาอื่นๆ</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>ล่วงเวลา</source>
        <translation>OT</translation>
    </message>
    <message>
        <source>วันทำงาน</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>หน้าที่ ${Report.Page}</source>
        <translation>Page ${Report.Page}</translation>
    </message>
    <message>
        <source>ออกก่อน</source>
        <translation>Early</translation>
    </message>
    <message>
        <source>ไม่ครบ</source>
        <translation>Incomp.</translation>
    </message>
    <message>
        <source>ปกติ</source>
        <translation>Regular</translation>
    </message>
    <message>
        <source>รายงานสรุปรายวัน</source>
        <translation>Daily summary report</translation>
    </message>
    <message>
        <source>วันที่ ${Adate}</source>
        <translation>Date ${Adate}</translation>
    </message>
    <message>
        <source>สถานะ</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>เข้า 1</source>
        <translation>In 1</translation>
    </message>
    <message>
        <source>ออก 1</source>
        <translation>Out 1</translation>
    </message>
    <message>
        <source>เข้า 2</source>
        <translation>In 2</translation>
    </message>
    <message>
        <source>ออก 2</source>
        <translation>Out 2</translation>
    </message>
    <message>
        <source>กะ : ${SHIFTNAME}</source>
        <translation>Shift : ${SHIFTNAME}</translation>
    </message>
    <message>
        <source>พัก 1</source>
        <translation>Break 1</translation>
    </message>
    <message>
        <source>รายงานตารางเวลาการทำงาน</source>
        <translation>Shift schedule report</translation>
    </message>
    <message>
        <source>วัน</source>
        <translation>Day</translation>
    </message>
    <message>
        <source>วันหยุด</source>
        <translation>Day off</translation>
    </message>
    <message>
        <source>สายได้ ${LateTimeAllow} นาที   ออกก่อนได้ ${EarlyTimeAllow} นาที</source>
        <translation>Late allowed ${LateTimeAllow} min   Early out allowed ${EarlyTimeAllow} min</translation>
    </message>
    <message>
        <source>ออก 3</source>
        <translation>Out 3</translation>
    </message>
    <message>
        <source>เข้า 3</source>
        <translation>In 3</translation>
    </message>
    <message>
        <source>เริ่มวัน</source>
        <translation>Day start</translation>
    </message>
    <message>
        <source>กะการทำงาน : ${ShiftName}</source>
        <translation>Shift : ${ShiftName}</translation>
    </message>
    <message>
        <source>คน</source>
        <translation>employees</translation>
    </message>
    <message>
        <source>จำนวนพนักงาน</source>
        <translation>Shift total</translation>
    </message>
    <message>
        <source>ชื่อ - สกุล</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>ตำแหน่ง</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>รวมทั้งหมด</source>
        <translation>Grand total</translation>
    </message>
    <message>
        <source>รายงานรายชื่อพนักงาน</source>
        <translation>Employee list report</translation>
    </message>
    <message>
        <source>วันเริ่มงาน</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>เลขบัตรประชาชน</source>
        <translation>ID card no.</translation>
    </message>
    <message>
        <source>เลขผู้เสียภาษี</source>
        <translation>Tax no.</translation>
    </message>
    <message>
        <source>จำนวนวันหยุด : ${AAmtOfHoliday} วัน</source>
        <translation>Holidays : ${AAmtOfHoliday}</translation>
    </message>
    <message>
        <source>จำนวนวันในปฏิทินของปี : ${AAmtOfYear} วัน</source>
        <translation>Calendar days of the year : ${AAmtOfYear}</translation>
    </message>
    <message>
        <source>รายงานวันหยุดประจำปี ${AYearOf}</source>
        <translation>Yearly holiday report ${AYearOf}</translation>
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
        <source>${AShowType}  ${ShowSch}  วันที่จ่าย ${ASchPayDate}</source>
        <translation>${AShowType}  ${ShowSch}  Payment date ${ASchPayDate}</translation>
    </message>
    <message>
        <source>จำนวนวัน</source>
        <translation>Days</translation>
    </message>
    <message>
        <source>ตั้งแต่</source>
        <translation>From</translation>
    </message>
    <message>
        <source>ตั้งแต่วันที่ ${ADateSt} ถึงวันที่ ${ADateSp}</source>
        <translation>From ${ADateSt} to ${ADateSp}</translation>
    </message>
    <message>
        <source>ถึง</source>
        <translation>To</translation>
    </message>
    <message>
        <source>ประเภทการลา</source>
        <translation>Leave type</translation>
    </message>
    <message>
        <source>รวม</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>รายงานการลางาน</source>
        <translation>Leave report</translation>
    </message>
    <message>
        <source>วันที่ลา</source>
        <translation>Leave date</translation>
    </message>
    <message>
        <source>หมายเหตุ</source>
        <translation>Remarks</translation>
    </message>
    <message>
        <source>กะ : ${mShiftName}</source>
        <translation>Shift : ${mShiftName}</translation>
    </message>
    <message>
        <source>ช่วงเวลาของวัน</source>
        <translation>Day begins</translation>
    </message>
    <message>
        <source>วันที่ ${ADate}</source>
        <translation>Date ${ADate}</translation>
    </message>
    <message>
        <source>เวลาเข้างาน</source>
        <translation>Clock-in</translation>
    </message>
    <message>
        <source>ช่วงเวลาที่ตรวจ</source>
        <translation>Time checked</translation>
    </message>
    <message>
        <source>ออกงาน</source>
        <translation>Last out</translation>
    </message>
    <message>
        <source>เข้างาน</source>
        <translation>First in</translation>
    </message>
    <message>
        <source>ประมวลผลแล้ว</source>
        <translation>Processed</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancelled</translation>
    </message>
    <message>
        <source>เวลา</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>แหล่งที่มา</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>ขาดงาน (วัน)</source>
        <translation>Absent (days)</translation>
    </message>
    <message>
        <source>ตั้งแต่วันที่ ${ARangeText}</source>
        <translation>Dates ${ARangeText}</translation>
    </message>
    <message>
        <source>ลงเวลาไม่ครบ (วัน)</source>
        <translation>Incomplete (days)</translation>
    </message>
    <message>
        <source>${AUnitName}   (L สาย  E ออกก่อน  F สายในช่วง  V ออกก่อนในช่วง)</source>
        <translation>${AUnitName}   (L late  E early  F late, allowed  V early, allowed)</translation>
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
        <source>รวม (ครั้ง)</source>
        <translation>Total (times)</translation>
    </message>
    <message>
        <source>สรุปประจำงวด</source>
        <translation>Period summary</translation>
    </message>
    <message>
        <source>สาย</source>
        <translation>Late</translation>
    </message>
    <message>
        <source>สายในช่วง</source>
        <translation>Late allow.</translation>
    </message>
    <message>
        <source>ออกในช่วง</source>
        <translation>Early allow.</translation>
    </message>
    <message>
        <source>ที่อนุมัติ</source>
        <translation>Approved OT</translation>
    </message>
    <message>
        <source>รวม (ชั่วโมง ทศนิยม)</source>
        <translation>Total (decimal hours)</translation>
    </message>
    <message>
        <source>อนุมัติ</source>
        <translation>Approved</translation>
    </message>
    <message>
        <source>${AUnitTime}   วันในปฏิทิน ${AWorkingDay} วัน</source>
        <translation>${AUnitTime}   Calendar days ${AWorkingDay}</translation>
    </message>
    <message>
        <source>กะ : ${memShiftName}</source>
        <translation>Shift : ${memShiftName}</translation>
    </message>
    <message>
        <source>ขาด</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>งวดที่ ${AbeginSch}   ถึง งวดที่ ${AEndSch}   (${ARangeText})</source>
        <translation>Period ${AbeginSch}   to period ${AEndSch}   (${ARangeText})</translation>
    </message>
    <message>
        <source>ชม.ทำงาน</source>
        <translation>Work hrs</translation>
    </message>
    <message>
        <source>นอกสถานที่</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>ปี ${AYearOf}   ประเภทงวด ${ASchType}</source>
        <translation>Year ${AYearOf}   Period type ${ASchType}</translation>
    </message>
    <message>
        <source>พักผ่อน</source>
        <translation>Vac.</translation>
    </message>
    <message>
        <source>รายงานสรุปรายปี</source>
        <translation>Yearly summary report</translation>
    </message>
    <message>
        <source>ลาอื่น</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>สาย ชม.</source>
        <translation>Late hrs</translation>
    </message>
    <message>
        <source>ออก ชม.</source>
        <translation>Early hrs</translation>
    </message>
    <message>
        <source>${AUnitTime}   วันในปฏิทิน ${AWorkingDay} วัน   (/ วันหยุด  // วันหยุดนักขัตฤกษ์  - ไม่มีข้อมูล)</source>
        <translation>${AUnitTime}   Calendar days ${AWorkingDay}   (/ day off  // public holiday  - no data)</translation>
    </message>
    <message>
        <source>ปี ${AYearOf}   ประเภทงวด ${ASchType}   งวดที่ ${ASchID}   ${DStart} - ${DStop}   จ่าย ${ASchPayDate}</source>
        <translation>Year ${AYearOf}   Period type ${ASchType}   Period ${ASchID}   ${DStart} - ${DStop}   Paid ${ASchPayDate}</translation>
    </message>
    <message>
        <source>รหัสวัน</source>
        <translation>Day codes</translation>
    </message>
    <message>
        <source>รายงานสรุปประจำงวดแบบแจกแจงวันทำงาน</source>
        <translation>Period summary by working day</translation>
    </message>
    <message>
        <source>${memCode}  ${memFName}  ${memLName}   กะ : ${memShiftName}</source>
        <translation>${memCode}  ${memFName}  ${memLName}   Shift : ${memShiftName}</translation>
    </message>
    <message>
        <source>งวด</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>ช่วงวันที่</source>
        <translation>Dates</translation>
    </message>
    <message>
        <source>ปี ${AYearOf}   ประเภทงวด ${ASchType}   งวดที่ ${AschBegin} ถึง งวดที่ ${AschEnd}</source>
        <translation>Year ${AYearOf}   Period type ${ASchType}   Periods ${AschBegin} to ${AschEnd}</translation>
    </message>
    <message>
        <source>รายงานสรุปรายปีแบบแจกแจงวันทำงาน</source>
        <translation>Yearly summary by working day</translation>
    </message>
</context>
<context>
    <name>ReportPreviewWindow</name>
    <message>
        <source>หน้าแรก</source>
        <translation>First page</translation>
    </message>
    <message>
        <source>หน้าก่อน</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>หน้าถัดไป</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>หน้าสุดท้าย</source>
        <translation>Last page</translation>
    </message>
    <message>
        <source>ย่อ</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>ขยาย</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>เต็มหน้า</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>เต็มแนวกว้าง</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>พิมพ์</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>บันทึกเป็นไฟล์</source>
        <translation>Save to file</translation>
    </message>
    <message>
        <source>ปิด</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>หน้า %1 / %2</source>
        <translation>Page %1 / %2</translation>
    </message>
    <message>
        <source>หน้า %1 / %2 ...</source>
        <translation>Page %1 / %2 ...</translation>
    </message>
    <message>
        <source>บันทึกรายงาน</source>
        <translation>Save report</translation>
    </message>
</context>
<context>
    <name>SchRangeDock</name>
    <message>
        <source>งวดที่</source>
        <translation>Period no.</translation>
    </message>
    <message>
        <source>ถึง งวดที่</source>
        <translation>to period</translation>
    </message>
</context>
<context>
    <name>TDMEmpListAllInOut</name>
    <message>
        <source>เวลาเข้า</source>
        <translation>Time in</translation>
    </message>
    <message>
        <source>เวลาออก</source>
        <translation>Time out</translation>
    </message>
</context>
<context>
    <name>TDMExcelConnect</name>
    <message>
        <source>The workbook is not open</source>
        <translation>The workbook is not open</translation>
    </message>
    <message>
        <source>Only &quot;select * from [Sheet$]&quot; is understood: %1</source>
        <translation>Only &quot;select * from [Sheet$]&quot; is understood: %1</translation>
    </message>
    <message>
        <source>The workbook has no sheet %1</source>
        <translation>The workbook has no sheet %1</translation>
    </message>
</context>
<context>
    <name>TDMSumScheduleRP</name>
    <message>
        <source>พนักงานรหัส %1: รวมวันลาไม่ได้</source>
        <translation>Employee %1: the leave days cannot be added up</translation>
    </message>
</context>
<context>
    <name>TDMSumTimeBillMonthlyRP</name>
    <message>
        <source>งวด %1 - %2 ไม่มีวันในปฏิทิน จึงไม่มีรหัสวันและวันทำงาน</source>
        <translation>Period %1 - %2 has no calendar days, so there are no day codes or working days</translation>
    </message>
    <message>
        <source>พนักงานรหัส %1: รวมวันลาไม่ได้</source>
        <translation>Employee %1: the leave days cannot be added up</translation>
    </message>
</context>
<context>
    <name>TDMSumTimeBillYearlyRP</name>
    <message>
        <source>งวดที่ %1 ไม่มีวันในปฏิทิน จึงไม่มีรหัสวันและวันทำงาน</source>
        <translation>Period %1 has no calendar days, so there are no day codes or working days</translation>
    </message>
    <message>
        <source>พนักงานรหัส %1: อ่านข้อมูลไม่ได้ (%2)</source>
        <translation>Employee %1: the data cannot be read (%2)</translation>
    </message>
    <message>
        <source>พนักงานรหัส %1 งวดที่ %2: รวมวันลาไม่ได้</source>
        <translation>Employee %1, period %2: the leave days cannot be added up</translation>
    </message>
</context>
<context>
    <name>TfrmBetweenDateTimebill</name>
    <message>
        <source>รายงานปฏิบัติงานสรุปช่วงเวลา</source>
        <translation>Attendance summary of a date range</translation>
    </message>
    <message>
        <source>รายละเอียดพนักงาน</source>
        <translation>Employee details</translation>
    </message>
    <message>
        <source>แสดงรายงานตามวันที่</source>
        <translation>Report by date</translation>
    </message>
    <message>
        <source>รายงานการมาปฏิบัติงาน  สรุปประจำช่วงเวลา</source>
        <translation>Attendance summary  of a date range</translation>
    </message>
</context>
<context>
    <name>TfrmCalendarRP</name>
    <message>
        <source>รายงานวันหยุดประจำปี</source>
        <translation>Yearly holiday report</translation>
    </message>
    <message>
        <source>เลือกปี</source>
        <translation>Year</translation>
    </message>
    <message>
        <source>ปี</source>
        <translation>Year</translation>
    </message>
</context>
<context>
    <name>TfrmEmDock</name>
    <message>
        <source>เลือกเฉพาะพนักงาน</source>
        <translation>Only these employees</translation>
    </message>
    <message>
        <source>เลือกแผนก</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>เลือกประเภทกะ</source>
        <translation>Shift type</translation>
    </message>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
</context>
<context>
    <name>TfrmEmpDailyReport</name>
    <message>
        <source>รายงานประจำวัน</source>
        <translation>Daily report</translation>
    </message>
    <message>
        <source>วันทีปฎิบัติงาน</source>
        <translation>Work date</translation>
    </message>
    <message>
        <source>ฝ่าย / แผนก</source>
        <translation>Division / department</translation>
    </message>
    <message>
        <source>กะการทำงาน</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>เรียงข้อมูลตาม</source>
        <translation>Sort by</translation>
    </message>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>เวลาเข้างาน</source>
        <translation>Clock-in time</translation>
    </message>
    <message>
        <source>ฝ่าย / แผนก : </source>
        <translation>Division / department : </translation>
    </message>
    <message>
        <source>กะการทำงาน : </source>
        <translation>Shift : </translation>
    </message>
</context>
<context>
    <name>TfrmEmpInOutRP</name>
    <message>
        <source>เรียงข้อมูลตามรหัสพนักงาน</source>
        <translation>Sorted by employee code</translation>
    </message>
    <message>
        <source>เรียงข้อมูลตามเวลาเข้างาน</source>
        <translation>Sorted by clock-in time</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้าออกพนักงาน จากตารางจริง</source>
        <translation>Employee in-out report from the raw punches</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้าออกพนักงาน จากตารางสรุป</source>
        <translation>Employee in-out report from the time cards</translation>
    </message>
    <message>
        <source>ของกะ</source>
        <translation>of the shift</translation>
    </message>
    <message>
        <source>ของวัน</source>
        <translation>of the day</translation>
    </message>
</context>
<context>
    <name>TfrmEmpIsValidRP</name>
    <message>
        <source>ลงเวลาไม่ครบ</source>
        <translation>Incomplete punches</translation>
    </message>
    <message>
        <source>รายงานการขาดงาน และการลงเวลาไม่ครบ</source>
        <translation>Absence and incomplete-punch report</translation>
    </message>
    <message>
        <source>เลือกประเภทการแสดงรายงาน</source>
        <translation>Report kind</translation>
    </message>
    <message>
        <source>แสดงการลงเวลาไม่ครบ</source>
        <translation>Show incomplete punches</translation>
    </message>
    <message>
        <source>แสดงการขาดงาน</source>
        <translation>Show absences</translation>
    </message>
    <message>
        <source>รายงานการลงเวลาไม่ครบ</source>
        <translation>Incomplete-punch report</translation>
    </message>
    <message>
        <source>รายงานการขาดงาน</source>
        <translation>Absence report</translation>
    </message>
    <message>
        <source> เดือน </source>
        <translation>, month of </translation>
    </message>
</context>
<context>
    <name>TfrmEmpLateRP</name>
    <message>
        <source>รายงานการมาสาย</source>
        <translation>Late-in report</translation>
    </message>
    <message>
        <source>แสดงรายการตามงวด</source>
        <translation>By pay period</translation>
    </message>
    <message>
        <source>แสดงรายการตามวันที่</source>
        <translation>By date</translation>
    </message>
    <message>
        <source>แสดงประเภทรายงาน</source>
        <translation>Report kind</translation>
    </message>
    <message>
        <source>มาสายนอกช่วง</source>
        <translation>Late beyond the allowance</translation>
    </message>
    <message>
        <source>มาสายในช่วง</source>
        <translation>Late within the allowance</translation>
    </message>
    <message>
        <source>รายละเอียดพนักงาน</source>
        <translation>Employee details</translation>
    </message>
    <message>
        <source>รายงานรวมการมาสายทั้งหมด</source>
        <translation>All late-in report</translation>
    </message>
    <message>
        <source>รายงานการมาสายของพนักงาน</source>
        <translation>Employees&apos; late-in report</translation>
    </message>
    <message>
        <source>รายงานการมาสายอยู่ในช่วงของพนักงาน</source>
        <translation>Employees&apos; late-in within the allowance report</translation>
    </message>
    <message>
        <source> แผนก </source>
        <translation> department </translation>
    </message>
</context>
<context>
    <name>TfrmEmpLeaveRP</name>
    <message>
        <source>รายงานการลางาน</source>
        <translation>Leave report</translation>
    </message>
</context>
<context>
    <name>TfrmEmpListAllInOut</name>
    <message>
        <source>รายงานสถานะเวลาการเข้าออกของพนักงาน จากตารางจริง</source>
        <translation>Employee in-out status report from the raw punches</translation>
    </message>
    <message>
        <source>รายงานสถานะเวลาเข้าออกของพนักงาน จากตารางสรุป</source>
        <translation>Employee in-out status report from the time cards</translation>
    </message>
</context>
<context>
    <name>TfrmEmpListRP</name>
    <message>
        <source>รายงานรายชื่อพนักงาน</source>
        <translation>Employee list report</translation>
    </message>
    <message>
        <source>เงื่อนไขแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>เลือกเฉพาะประเภท</source>
        <translation>Only type</translation>
    </message>
    <message>
        <source>แสดงรายชื่อพนักงานทั้งหมดทุกประเภท</source>
        <translation>All employees of every type</translation>
    </message>
</context>
<context>
    <name>TfrmEmpOTRP</name>
    <message>
        <source>รายงานทำงานล่วงเวลา</source>
        <translation>Overtime report</translation>
    </message>
    <message>
        <source>เงื่อนไขการทำงานล่วงเวลา</source>
        <translation>Overtime conditions</translation>
    </message>
    <message>
        <source>ล่วงเวลาที่อนุมัติ</source>
        <translation>Approved overtime</translation>
    </message>
    <message>
        <source>ล่วงเวลาที่ไม่อนุมัติ</source>
        <translation>Unapproved overtime</translation>
    </message>
    <message>
        <source>เงื่อนไขแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>รายงานล่วงเวลาที่อนุมัติ</source>
        <translation>Approved overtime report</translation>
    </message>
    <message>
        <source>รายงานล่วงเวลาที่ไม่อนุมัติ</source>
        <translation>Unapproved overtime report</translation>
    </message>
    <message>
        <source>รายงานล่วงเวลาทั้งหมด</source>
        <translation>All overtime report</translation>
    </message>
</context>
<context>
    <name>TfrmEmpPunchInRP</name>
    <message>
        <source>เลือกวันที่เข้างาน</source>
        <translation>Work date</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้างานของพนักงาน จากตารางจริง</source>
        <translation>Employee clock-in report from the raw punches</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้างานของพนักงาน จากตารางสรุป</source>
        <translation>Employee clock-in report from the time cards</translation>
    </message>
</context>
<context>
    <name>TfrmEmpShiftReport</name>
    <message>
        <source>รายงานตารางเวลาการทำงาน</source>
        <translation>Shift schedule report</translation>
    </message>
    <message>
        <source>เงื่อนไขแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>เลือกเฉพาะพนักงานประเภท</source>
        <translation>Only employees of type</translation>
    </message>
    <message>
        <source>แสดงเวลาทำงานของพนักงานทุกประเภท</source>
        <translation>Show the working times of every employee type</translation>
    </message>
</context>
<context>
    <name>TfrmMainReport</name>
    <message>
        <source>กรุณาเลือกรายงาน</source>
        <translation>Please choose a report</translation>
    </message>
    <message>
        <source>รายชื่อรายงาน</source>
        <translation>Reports</translation>
    </message>
    <message>
        <source>ตัวอย่างรายงาน</source>
        <translation>Report preview</translation>
    </message>
    <message>
        <source>รายงานสรุป</source>
        <translation>Summary reports</translation>
    </message>
    <message>
        <source>ตัวอย่างรายงานเป็นการแสดงโครงร่าง ไม่ใช่ข้อมูลจากฐานข้อมูลจริง</source>
        <translation>The preview shows the layout only, not data from the database</translation>
    </message>
    <message>
        <source>ตารางรายชื่อรายงาน</source>
        <translation>Report list</translation>
    </message>
    <message>
        <source>ย่อ</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>ขยาย</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>เต็มหน้า</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>เต็มแนวกว้าง</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>พิมพ์รายงาน</source>
        <translation>Print report</translation>
    </message>
    <message>
        <source>พิมพ์</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>บันทึกข้อมูล Excel</source>
        <translation>Save the Excel data</translation>
    </message>
    <message>
        <source>บันทึกเป็นไฟล์ Excel</source>
        <translation>Save as an Excel file</translation>
    </message>
    <message>
        <source>แสดงเวลา</source>
        <translation>Show times</translation>
    </message>
    <message>
        <source>แสดงหน่วยเวลาเป็นทศนิยม</source>
        <translation>Show times as decimals</translation>
    </message>
    <message>
        <source>แสดงหน่วยเวลาเป็นแบบชั่วโมงนาที</source>
        <translation>Show times as hours and minutes</translation>
    </message>
</context>
<context>
    <name>TfrmRePortEmpTimeBillDock</name>
    <message>
        <source>รายงานประจำงวด</source>
        <translation>Period report</translation>
    </message>
    <message>
        <source>เลือกภาษา</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>แสดงเฉพาะรายการ</source>
        <translation>Show only</translation>
    </message>
    <message>
        <source>เลือกเงื่อนไขแสดงรายงาน</source>
        <translation>Choose the report conditions</translation>
    </message>
    <message>
        <source>เลือก...</source>
        <translation>Choose...</translation>
    </message>
    <message>
        <source>แสดงข้อมูลสรุปการทำงาน</source>
        <translation>Work summary</translation>
    </message>
    <message>
        <source>แสดงข้อมูลสรุปรวม</source>
        <translation>Show the summary</translation>
    </message>
    <message>
        <source>แสดงข้อมูลสรุปประจำวัน</source>
        <translation>Show the daily summary</translation>
    </message>
    <message>
        <source>ขึ้นหน้าใหม่</source>
        <translation>New page per employee</translation>
    </message>
    <message>
        <source>แสดงข้อมูล 6 ช่วง</source>
        <translation>Show 6 periods</translation>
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
        <source>แสดงผลแบบเต็มเดือนปกติ</source>
        <translation>Show the whole month</translation>
    </message>
    <message>
        <source>งวด %1  %2  %3</source>
        <translation>Period %1  %2  %3</translation>
    </message>
</context>
<context>
    <name>TfrmReportDock</name>
    <message>
        <source>พิมพ์</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>รูปแบบการแสดงปริมาณเวลา</source>
        <translation>Time amounts shown as</translation>
    </message>
    <message>
        <source>แบบทศนิยม</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>แบบชั่วโมง:นาที</source>
        <translation>Hours:minutes</translation>
    </message>
</context>
<context>
    <name>TfrmSelectEmp</name>
    <message>
        <source>เลือกทั้งหมด</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>ยกเลิกทั้งหมด</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
    <message>
        <source>กรุณาเลือกพนักงาน</source>
        <translation>Please choose the employees</translation>
    </message>
    <message>
        <source>รายการพนักงานที่ใช้งาน</source>
        <translation>Active employees</translation>
    </message>
    <message>
        <source>เงื่อนไขการค้นหา</source>
        <translation>Search conditions</translation>
    </message>
    <message>
        <source>เลื่อนไปยังตำแหน่ง</source>
        <translation>Go to</translation>
    </message>
    <message>
        <source>แสดงพนักงานทั้งหมด</source>
        <translation>Show all employees</translation>
    </message>
    <message>
        <source>แสดงประเภทพนักงาน</source>
        <translation>Show employee types</translation>
    </message>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>ข้อมูลพนักงาน</source>
        <translation>Employee data</translation>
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
        <source>ลบพนักงานที่เลือกทั้งหมด</source>
        <translation>Remove all chosen employees</translation>
    </message>
    <message>
        <source>ไม่พบข้อมูล</source>
        <translation>No data found</translation>
    </message>
</context>
<context>
    <name>TfrmSumDateBillRP</name>
    <message>
        <source>รายงานสรุปรายวัน</source>
        <translation>Daily summary report</translation>
    </message>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
    <message>
        <source>แสดงรายงานตามวันที่</source>
        <translation>Report by date</translation>
    </message>
    <message>
        <source>เลือกวันที่</source>
        <translation>Choose the date</translation>
    </message>
</context>
<context>
    <name>TfrmSumScheduleRP</name>
    <message>
        <source>เลือกประเภทงวด</source>
        <translation>Choose the period type</translation>
    </message>
</context>
<context>
    <name>TfrmSumTimeBillMonthlyRP</name>
    <message>
        <source>งวดการจ่าย</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source> ถึงงวดที่ </source>
        <translation> to period </translation>
    </message>
</context>
<context>
    <name>TfrmSumTimeBillRP</name>
    <message>
        <source>รายงานการมาปฏิบัติงาน สรุปประจำงวด</source>
        <translation>Attendance summary of a pay period</translation>
    </message>
    <message>
        <source>รายงานการมาปฏิบัติงาน  สรุปประจำงวด</source>
        <translation>Attendance summary  of a pay period</translation>
    </message>
    <message>
        <source>%1 งวดที่ %2 วันที่จ่าย %3</source>
        <translation>%1 period %2 paid on %3</translation>
    </message>
    <message>
        <source>บันทึกเป็น Excel</source>
        <translation>Save as Excel</translation>
    </message>
</context>
<context>
    <name>TfrmSumTimeBillYearlyRP</name>
    <message>
        <source>งวดการจ่าย</source>
        <translation>Pay period</translation>
    </message>
</context>
<context>
    <name>TfrmTimeDock</name>
    <message>
        <source>แสดงรายงานตามวันที่</source>
        <translation>Report by date</translation>
    </message>
    <message>
        <source>วันที่</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>ถึงวันที่</source>
        <translation>To date</translation>
    </message>
</context>
<context>
    <name>TfrmTimebillCondition</name>
    <message>
        <source>เงื่อนไขการแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>เงื่อนไขการค้นหาข้อมูล และแสดงผลรายงายสรุป</source>
        <translation>Conditions of the search and of the summary report</translation>
    </message>
    <message>
        <source>เงื่อนไขเฉพาะมาทำงาน</source>
        <translation>Presence only</translation>
    </message>
    <message>
        <source>เงื่อนไขทั้งหมด ยกเว้นมาทำงาน</source>
        <translation>Everything except presence</translation>
    </message>
    <message>
        <source>กำหนดเงื่อนไขเอง</source>
        <translation>Custom conditions</translation>
    </message>
    <message>
        <source>เลือกเงื่อนไขแสดงประเภทข้อมูลการลา</source>
        <translation>Leave shown</translation>
    </message>
    <message>
        <source>ลาทั้งหมด</source>
        <translation>All leave</translation>
    </message>
    <message>
        <source>ลาเฉพาะเงื่อนไข</source>
        <translation>Chosen leave only</translation>
    </message>
    <message>
        <source>ไม่แสดงการลา</source>
        <translation>No leave</translation>
    </message>
    <message>
        <source>เลือกเงื่อนไขแสดงประเภทข้อมูลการปฏิบัติงาน</source>
        <translation>Field work shown</translation>
    </message>
    <message>
        <source>ปฏิบัติงานทั้งหมด</source>
        <translation>All field work</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเฉพาะส่วน</source>
        <translation>Part-day field work only</translation>
    </message>
    <message>
        <source>ไม่แสดงการปฏิบัติงาน</source>
        <translation>No field work</translation>
    </message>
    <message>
        <source>เลือกเงื่อนไขแสดงชนิดข้อมูลอื่นๆ</source>
        <translation>Other items shown</translation>
    </message>
    <message>
        <source>เลือก</source>
        <translation>Choose</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>ลางานเต็มวัน</source>
        <translation>Full-day leave</translation>
    </message>
    <message>
        <source>ลางาน</source>
        <translation>Leave</translation>
    </message>
    <message>
        <source>ลางานครึ่งวันเช้า</source>
        <translation>Morning leave</translation>
    </message>
    <message>
        <source>ลาช่วงเช้า</source>
        <translation>Morning leave</translation>
    </message>
    <message>
        <source>ลางานครึ่งวันบ่าย</source>
        <translation>Afternoon leave</translation>
    </message>
    <message>
        <source>ลาช่วงบ่าย</source>
        <translation>Afternoon leave</translation>
    </message>
    <message>
        <source>ลางานไม่เต็มวัน</source>
        <translation>Part-day leave</translation>
    </message>
    <message>
        <source>ลาเป็นช่วง</source>
        <translation>Leave by hours</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเต็มวัน</source>
        <translation>Full-day field work</translation>
    </message>
    <message>
        <source>ปฎิบัติหน้าที่ภายนอกเต็มวัน</source>
        <translation>Field work, full day</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเช้า</source>
        <translation>Field work, morning</translation>
    </message>
    <message>
        <source>ปฏิบัติหน้าที่ภายนอกช่วงเช้า</source>
        <translation>Field work, morning</translation>
    </message>
    <message>
        <source>ปฏิบัติงานบ่าย</source>
        <translation>Field work, afternoon</translation>
    </message>
    <message>
        <source>ปฏิบัติหน้าที่ช่วงบ่าย</source>
        <translation>Field work, afternoon</translation>
    </message>
    <message>
        <source>ปฏิบัติงานเป็นช่วง</source>
        <translation>Field work by hours</translation>
    </message>
    <message>
        <source>ปฏิบัติหน้าที่ภายนอกเป็นช่วง</source>
        <translation>Field work by hours</translation>
    </message>
    <message>
        <source>ขาดงาน</source>
        <translation>Absent</translation>
    </message>
    <message>
        <source>ลงเวลาไม่ครบ</source>
        <translation>Incomplete punches</translation>
    </message>
    <message>
        <source>มาสาย</source>
        <translation>Late-in</translation>
    </message>
    <message>
        <source>มาสายในช่วง</source>
        <translation>Late within the allowance</translation>
    </message>
    <message>
        <source>ล่วงเวลาที่อนุมัติ</source>
        <translation>Approved overtime</translation>
    </message>
    <message>
        <source>ล่วงเวลา</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>ล่วงเวลาทั้งหมด</source>
        <translation>All overtime</translation>
    </message>
    <message>
        <source>ออกก่อน</source>
        <translation>Early-out</translation>
    </message>
    <message>
        <source>ออกก่อนในช่วง</source>
        <translation>Early-out within the allowance</translation>
    </message>
    <message>
        <source>มาทำงานปกติ</source>
        <translation>Regular attendance</translation>
    </message>
    <message>
        <source>มาทำงานทั้งหมด</source>
        <translation>All attendance</translation>
    </message>
</context>
<context>
    <name>TfrmVLMTimeLogReport</name>
    <message>
        <source>รหัส</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>ชื่อ - สกุล</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>รายงาน</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>เวลาเข้า</source>
        <translation>Time in</translation>
    </message>
    <message>
        <source>ลงชื่อ</source>
        <translation>Signature</translation>
    </message>
    <message>
        <source>เวลาออก</source>
        <translation>Time out</translation>
    </message>
    <message>
        <source>รายงานการปฏิบัติงานของบุคลากร     ประจำวันที่ &lt;&lt;day&gt;&gt;</source>
        <translation>Staff attendance report     of &lt;&lt;day&gt;&gt;</translation>
    </message>
    <message>
        <source>หน้าที่ [Page #]</source>
        <translation>Page [Page #]</translation>
    </message>
    <message>
        <source>เวลาพิมพ์</source>
        <translation>Printed at</translation>
    </message>
    <message>
        <source>อาทิตย์</source>
        <translation>Sunday</translation>
    </message>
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
        <source>รายงานประจำวัน</source>
        <translation>Daily report</translation>
    </message>
</context>
<context>
    <name>TfrmWIDate</name>
    <message>
        <source>ช่วงวันที่</source>
        <translation>Date range</translation>
    </message>
    <message>
        <source>วันที่เริ่มต้น</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>วันที่สิ้นสุด</source>
        <translation>End date</translation>
    </message>
</context>
<context>
    <name>TfrmWIEmp</name>
    <message>
        <source>พนักงาน</source>
        <translation>Employee</translation>
    </message>
    <message>
        <source>เลือกพนักงานตามเงื่อนไข</source>
        <translation>Choose employees by condition</translation>
    </message>
    <message>
        <source>เลือกรหัสพนักงานตามรหัส</source>
        <translation>Choose employees by code</translation>
    </message>
    <message>
        <source>เลือกแผนก</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>เลือกประเภทกะ</source>
        <translation>Shift type</translation>
    </message>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
</context>
<context>
    <name>TfrmWIEmpSelect</name>
    <message>
        <source>เงื่อนไขการค้นหา</source>
        <translation>Search conditions</translation>
    </message>
    <message>
        <source>แสดงพนักงานทั้งหมด</source>
        <translation>Show all employees</translation>
    </message>
    <message>
        <source>แสดงประเภทพนักงาน</source>
        <translation>Show employee types</translation>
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
</context>
<context>
    <name>TfrmWISchedule</name>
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
        <source>งวดการจ่าย</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>(ไม่มีงวดตามที่เลือก)</source>
        <translation>(no period for this choice)</translation>
    </message>
</context>
<context>
    <name>UVLMReportResourceString</name>
    <message>
        <source>can not select report</source>
        <translation>can not select report</translation>
    </message>
    <message>
        <source>ไม่พบโฟลเดอร์รายงาน (Report) ที่:</source>
        <translation>The report folder (Report) was not found at:</translation>
    </message>
    <message>
        <source>ระบุโฟลเดอร์ได้ที่ ReportPath ใน %1</source>
        <translation>Set the folder as ReportPath in %1</translation>
    </message>
    <message>
        <source>ไม่มีข้อมูล</source>
        <translation>No data</translation>
    </message>
    <message>
        <source>กรุณาเลือกเงื่อนไขให้ถูกต้อง</source>
        <translation>Please choose valid conditions</translation>
    </message>
    <message>
        <source>พนักงานที่เลือกไว้ไม่สัมพันธ์กับงวดการจ่าย  ต้องการประมวลผลต่อหรือไม่ ?</source>
        <translation>The chosen employees do not belong to the pay period.  Do you want to go on ?</translation>
    </message>
    <message>
        <source>กำลังดำเนินการของพนักงานรหัส</source>
        <translation>Processing employee</translation>
    </message>
    <message>
        <source>บันทึกข้อมูลเรียบร้อยแล้ว</source>
        <translation>The data has been saved</translation>
    </message>
    <message>
        <source>มีข้อผิดพลาด</source>
        <translation>An error occurred</translation>
    </message>
    <message>
        <source>มีข้อผิดพลาด ในการทำรายงานสรุปข้อมูล </source>
        <translation>An error occurred while summarising the data </translation>
    </message>
    <message>
        <source>ไม่พบข้อมูลตามที่เลือก</source>
        <translation>No data matches the choice</translation>
    </message>
    <message>
        <source>เงื่อนไขที่เลือกไม่ถูกต้อง หรือการเตรียมรายงานไม่สำเร็จ</source>
        <translation>The chosen conditions are not valid, or the report could not be prepared</translation>
    </message>
    <message>
        <source>ไม่สามารถแสดงรายงานได้</source>
        <translation>The report cannot be shown</translation>
    </message>
    <message>
        <source>แสดงหน่วยเวลาเป็นแบบทศนิยม</source>
        <translation>Show Time in Fraction Format</translation>
    </message>
    <message>
        <source>แสดงหน่วยเวลาเป็นแบบชั่วโมงและนาที</source>
        <translation>Show times in hours and minutes</translation>
    </message>
    <message>
        <source>รายงานตารางเวลาการทำงาน</source>
        <translation>Shift schedule report</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้างานของพนักงาน</source>
        <translation>Employee clock-in report</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้าออกพนักงานประจำงวด</source>
        <translation>Employee period time card report</translation>
    </message>
    <message>
        <source>รายงานรายชื่อพนักงาน</source>
        <translation>Employee list report</translation>
    </message>
    <message>
        <source>รายงานการขาดงาน และการลงเวลาไม่ครบ</source>
        <translation>Absence and incomplete-punch report</translation>
    </message>
    <message>
        <source>รายงานการมาสาย</source>
        <translation>Late-in report</translation>
    </message>
    <message>
        <source>รายงานสรุปรายปี</source>
        <translation>Yearly summary report</translation>
    </message>
    <message>
        <source>รายงานสรุปรายปีแบบแจกแจงวันทำงาน</source>
        <translation>Yearly summary by working day</translation>
    </message>
    <message>
        <source>รายงานสรุปประจำงวดแบบแจกแจงวันทำงาน</source>
        <translation>Period summary by working day</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้าออกประจำวันของพนักงาน</source>
        <translation>Employee daily in-out report</translation>
    </message>
    <message>
        <source>รายงานเวลาเข้าออกประจำวันทั้งหมดของพนักงาน</source>
        <translation>Employee daily all punches report</translation>
    </message>
    <message>
        <source>รายงานการทำงานล่วงเวลา</source>
        <translation>Overtime report</translation>
    </message>
    <message>
        <source>รายงานวันหยุดประจำปี</source>
        <translation>Yearly holiday report</translation>
    </message>
    <message>
        <source>รายงานการมาปฏิบัติงาน สรุปประจำงวด</source>
        <translation>Attendance summary of a pay period</translation>
    </message>
    <message>
        <source>รายงานการมาปฏิบัติงาน สรุปประจำช่วงวันที่</source>
        <translation>Attendance summary of a date range</translation>
    </message>
    <message>
        <source>รายงานการลางาน</source>
        <translation>Leave report</translation>
    </message>
    <message>
        <source>รายงานสรุปรายวัน</source>
        <translation>Daily summary report</translation>
    </message>
    <message>
        <source>รายงานประจำวัน</source>
        <translation>Daily report</translation>
    </message>
    <message>
        <source>รายงานข้อมูลทั่วไป</source>
        <translation>General reports</translation>
    </message>
    <message>
        <source>รายงานสรุป</source>
        <translation>Summary reports</translation>
    </message>
    <message>
        <source>รายงาน สาย ลา ขาด</source>
        <translation>Late, leave and absence reports</translation>
    </message>
    <message>
        <source>รายงานประจำงวด</source>
        <translation>Period report</translation>
    </message>
</context>
<context>
    <name>UVLMUseAllRePortUtils</name>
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
        <source>พฤหัส</source>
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
        <source>จ.</source>
        <translation>Mon.</translation>
    </message>
    <message>
        <source>อ.</source>
        <translation>Tue.</translation>
    </message>
    <message>
        <source>พ.</source>
        <translation>Wed.</translation>
    </message>
    <message>
        <source>พฤ.</source>
        <translation>Thu.</translation>
    </message>
    <message>
        <source>ศ.</source>
        <translation>Fri.</translation>
    </message>
    <message>
        <source>ส.</source>
        <translation>Sat.</translation>
    </message>
    <message>
        <source>อา.</source>
        <translation>Sun.</translation>
    </message>
</context>
<context>
    <name>kronivo::report::EmployeeRangeReportForm</name>
    <message>
        <source>เลือกพนักงาน</source>
        <translation>Choose employees</translation>
    </message>
    <message>
        <source>งวดการจ่ายเงิน</source>
        <translation>Pay period</translation>
    </message>
    <message>
        <source>เงื่อนไขการแสดงรายงาน</source>
        <translation>Report conditions</translation>
    </message>
    <message>
        <source>แสดงรายงานตามงวด</source>
        <translation>Report by pay period</translation>
    </message>
    <message>
        <source>แสดงรายงานตามวันที่</source>
        <translation>Report by date</translation>
    </message>
</context>
</TS>
