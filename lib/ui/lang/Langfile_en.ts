<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="th_TH">
<context>
    <name>EChangedMeanwhile</name>
    <message>
        <source>ผู้ใช้อื่นได้แก้ไขข้อมูลนี้ในระหว่างนี้ (%1)</source>
        <translation>Another operator changed this record meanwhile (%1).</translation>
    </message>
    <message>
        <source>การแก้ไขของคุณไม่ได้ถูกจัดเก็บ ระบบแสดงข้อมูลล่าสุดแทนแล้ว</source>
        <translation>Your changes were not saved; the window now shows what is stored.</translation>
    </message>
</context>
<context>
    <name>TVLMDataModule</name>
    <message>
        <source>MainDataset ต้องเป็น dataset ที่อยู่ใน module เดียวกัน</source>
        <translation>MainDataset must be a dataset of the same module</translation>
    </message>
</context>
<context>
    <name>TVLMForm</name>
    <message>
        <source>ฟอร์ม</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>เพิ่ม</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>แก้ไข</source>
        <translation>Edit</translation>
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
        <source>Put your text here ...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Empty)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No Dataset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inactive</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Editing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Browse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ยังไม่มีการจัดเก็บข้อมูล</source>
        <translation>The data has not been saved.</translation>
    </message>
    <message>
        <source>ต้องการจัดเก็บข้อมูลก่อนหรือไม่</source>
        <translation>Do you want to save it first?</translation>
    </message>
</context>
<context>
    <name>TVLMLangMan</name>
    <message>
        <source>Multi-language feature is not available</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Language</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TdmLangManager</name>
    <message>
        <source>จัดเก็บการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม</source>
        <translation>The settings could not be saved. The settings stay as they were.</translation>
    </message>
    <message>
        <source>ภาษาที่เลือกจะใช้ได้จนกว่าจะปิดโปรแกรมเท่านั้น</source>
        <translation>The chosen language holds only until the program is closed.</translation>
    </message>
</context>
<context>
    <name>TfmeCompare</name>
    <message>
        <source>มีคำว่า</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>เท่ากับ</source>
        <translation>equal to</translation>
    </message>
    <message>
        <source>หลังจาก</source>
        <translation>after</translation>
    </message>
    <message>
        <source>ก่อนหน้า</source>
        <translation>before</translation>
    </message>
    <message>
        <source>ขึ้นต้นด้วย</source>
        <translation>begins with</translation>
    </message>
    <message>
        <source>ลงท้ายด้วย</source>
        <translation>ends with</translation>
    </message>
    <message>
        <source>เงื่อนไขพิเศษ</source>
        <translation>special condition</translation>
    </message>
    <message>
        <source>ไม่เท่ากับ</source>
        <translation>not equal to</translation>
    </message>
    <message>
        <source>น้อยกว่า</source>
        <translation>less than</translation>
    </message>
    <message>
        <source>มากกว่า</source>
        <translation>more than</translation>
    </message>
    <message>
        <source>ในวันที่</source>
        <translation>on</translation>
    </message>
    <message>
        <source>ก่อนวันที่</source>
        <translation>before</translation>
    </message>
    <message>
        <source>ภายในวันที่</source>
        <translation>up to</translation>
    </message>
    <message>
        <source>หลังวันที่</source>
        <translation>after</translation>
    </message>
</context>
<context>
    <name>TfmeExpression</name>
    <message>
        <source>ใช้</source>
        <translation>Use</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TfrmConfirmDelete</name>
    <message>
        <source>ยืนยันการลบ</source>
        <translation>Confirm delete</translation>
    </message>
    <message>
        <source>พิมพ์ข้อความ </source>
        <translation>Type </translation>
    </message>
    <message>
        <source>  เพื่อลบ</source>
        <translation>  to delete </translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>กรอก Keyword ไม่ถูกต้อง</source>
        <translation>The keyword is not correct</translation>
    </message>
</context>
<context>
    <name>TfrmEmpEnrollSplash</name>
    <message>
        <source>Unknown build</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>กำลังเริ่มโปรแกรม โปรดรอสักครู่</source>
        <translation>Starting, please wait</translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmGeneralProgress</name>
    <message>
        <source>สถานะการดำเนินการ</source>
        <translation>Progress</translation>
    </message>
    <message>
        <source>กำลังปฏิบัติงาน โปรดรอสักครู่</source>
        <translation>Working, please wait</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>TfrmGeneralSearch2</name>
    <message>
        <source>ค้นหา</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>เลือกที่</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>เพิ่มเงื่อนไข</source>
        <translation>Add condition</translation>
    </message>
    <message>
        <source>ลบเงื่อนไขหมด</source>
        <translation>Delete all conditions</translation>
    </message>
    <message>
        <source>เริ่มค้นหา</source>
        <translation>Start search</translation>
    </message>
    <message>
        <source>จำกัดแถวข้อมูลที่</source>
        <translation>Limit rows to</translation>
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
        <source>เลือกที่ Highlight</source>
        <translation>Tick highlighted</translation>
    </message>
    <message>
        <source>เอาออก</source>
        <translation>Untick</translation>
    </message>
    <message>
        <source>ข้อมูลจะแสดงทั้งหมด ซึ่งอาจใช้เวลานาน</source>
        <translation>All rows will be shown, which may take a long time</translation>
    </message>
    <message>
        <source>กรุณากด OK เพื่อยืนยัน หรือกด Cancel และกลับไปเลือกเงื่อนไข</source>
        <translation>Press OK to confirm, or Cancel to go back to the conditions</translation>
    </message>
    <message>
        <source>หา Item ไม่พบ</source>
        <translation>Item not found</translation>
    </message>
</context>
<context>
    <name>TfrmKronivoAbout</name>
    <message>
        <source>About Kronivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Version </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This program is protected by copyright law. Unauthorized reproduction or distribution of this program, or any portion of it, is prohibited.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmLogin</name>
    <message>
        <source>Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Login Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Login</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmWizardTemplate</name>
    <message>
        <source>Title</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ทำงานต่อไป</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>ระบบจะทำงานต่อไปเรื่อยๆ จนกว่าจะเอาเครื่องหมาถูกออก</source>
        <translation>The wizard starts again after each run until this box is unticked</translation>
    </message>
    <message>
        <source>&lt; ย้อนกลับ</source>
        <translation>&lt; Back</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>จัดทำข้อมูลเรียบร้อยแล้ว</source>
        <translation>The data has been prepared</translation>
    </message>
    <message>
        <source>เสร็จสิ้น</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>ต่อไป &gt;</source>
        <translation>Next &gt;</translation>
    </message>
</context>
<context>
    <name>ThaiMonths</name>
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
        <source>กรกฏาคม</source>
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
        <source>พฤศจิกายน</source>
        <translation>November</translation>
    </message>
    <message>
        <source>ธันวาคม</source>
        <translation>December</translation>
    </message>
    <message>
        <source>ม.ค.</source>
        <translation>Jan</translation>
    </message>
    <message>
        <source>ก.พ.</source>
        <translation>Feb</translation>
    </message>
    <message>
        <source>มี.ค.</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>เม.ย.</source>
        <translation>Apr</translation>
    </message>
    <message>
        <source>พ.ค.</source>
        <translation>May</translation>
    </message>
    <message>
        <source>มิ.ย.</source>
        <translation>Jun</translation>
    </message>
    <message>
        <source>ก.ค.</source>
        <translation>Jul</translation>
    </message>
    <message>
        <source>ส.ค.</source>
        <translation>Aug</translation>
    </message>
    <message>
        <source>ก.ย.</source>
        <translation>Sep</translation>
    </message>
    <message>
        <source>ต.ค.</source>
        <translation>Oct</translation>
    </message>
    <message>
        <source>พ.ย.</source>
        <translation>Nov</translation>
    </message>
    <message>
        <source>ธ.ค.</source>
        <translation>Dec</translation>
    </message>
</context>
<context>
    <name>kronivo::DateBox</name>
    <message>
        <source>กรุณาระบุวันที่</source>
        <translation>Please enter a date</translation>
    </message>
    <message>
        <source>&quot;%1&quot; ไม่ใช่วันที่ กรุณาพิมพ์วันที่เป็น วัน/เดือน/ปี เช่น 21/01/2025</source>
        <translation>&quot;%1&quot; is not a date; type the date as day/month/year, e.g. 21/01/2025</translation>
    </message>
</context>
</TS>
