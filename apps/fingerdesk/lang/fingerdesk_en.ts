<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ListNavigation</name>
    <message>
        <source>แรก</source>
        <translation>First</translation>
    </message>
    <message>
        <source>ก่อนหน้า</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>ถัดไป</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>สุดท้าย</source>
        <translation>Last</translation>
    </message>
</context>
<context>
    <name>TdmEmpEnrollV2</name>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>รหัสเครื่องลงเวลา</source>
        <translation>Device code</translation>
    </message>
    <message>
        <source>ชื่อ (ไทย)</source>
        <translation>First name (Thai)</translation>
    </message>
    <message>
        <source>ชื่อ (อังกฤษ)</source>
        <translation>First name (English)</translation>
    </message>
    <message>
        <source>กะการทำงาน</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>จำเป็นต้องมีข้อมูลต่อไปนี้ จึงจะสามารถจัดเก็บได้</source>
        <translation>The following are needed before saving</translation>
    </message>
    <message>
        <source>ต้องการจัดเก็บใช่หรือไม่?</source>
        <translation>Save anyway?</translation>
    </message>
    <message>
        <source>รหัสต่อไปนี้ซ้ำกับข้อมูลที่มีอยู่แล้วในฐานข้อมูล</source>
        <translation>These codes already exist in the database</translation>
    </message>
    <message>
        <source>รหัสพนักงานต้องไม่มีเครื่องหมายจุลภาค (,)</source>
        <translation>An employee code cannot hold a comma (,)</translation>
    </message>
    <message>
        <source>ไม่มีการลงข้อมูลลายนิ้วมือ</source>
        <translation>No fingerprint is enrolled</translation>
    </message>
</context>
<context>
    <name>TfrmEditEmpBranch</name>
    <message>
        <source>สาขา</source>
        <translation>Branches</translation>
    </message>
    <message>
        <source>สังกัด</source>
        <translation>Member</translation>
    </message>
    <message>
        <source>ชื่อสาขา</source>
        <translation>Branch</translation>
    </message>
    <message>
        <source>คำอธิบาย</source>
        <translation>Description</translation>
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
    <name>TfrmEmpEnrollDeleteConfirm</name>
    <message>
        <source>ลบข้อมูลพนักงาน</source>
        <translation>Delete employee</translation>
    </message>
    <message>
        <source>ต้องการลบข้อมูลบุคคลนี้ใช่หรือไม่?</source>
        <translation>Delete this person?</translation>
    </message>
    <message>
        <source>ลบข้อมูลการลงเวลา (Time Log)</source>
        <translation>Delete the punches (Time Log)</translation>
    </message>
    <message>
        <source>ลบข้อมูลสรุปการทำงาน (Time card)</source>
        <translation>Delete the time cards (Time card)</translation>
    </message>
    <message>
        <source>ใ&amp;ช่</source>
        <translation>&amp;Yes</translation>
    </message>
    <message>
        <source>ไ&amp;ม่</source>
        <translation>&amp;No</translation>
    </message>
</context>
<context>
    <name>TfrmEmpEnrollV2</name>
    <message>
        <source>จัดเก็บการตั้งค่าไม่สำเร็จ การตั้งค่ายังคงเป็นค่าเดิม</source>
        <translation>The settings could not be saved. The settings stay as they were.</translation>
    </message>
    <message>
        <source>รหัสพนักงาน</source>
        <translation>Employee code</translation>
    </message>
    <message>
        <source>รหัสลงเวลา</source>
        <translation>Device code</translation>
    </message>
    <message>
        <source>วันที่เริ่มงาน</source>
        <translation>Start date</translation>
    </message>
    <message>
        <source>คำนำหน้า</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>ชื่อ (ตามภาษาของชื่อ)</source>
        <translation>First name (own language)</translation>
    </message>
    <message>
        <source>นามสกุล (ตามภาษาของชื่อ)</source>
        <translation>Last name (own language)</translation>
    </message>
    <message>
        <source>คำนำหน้า (อังกฤษ)</source>
        <translation>Title (English)</translation>
    </message>
    <message>
        <source>ชื่อ (อังกฤษ)</source>
        <translation>First name (English)</translation>
    </message>
    <message>
        <source>นามสกุล (อังกฤษ)</source>
        <translation>Last name (English)</translation>
    </message>
    <message>
        <source>กะการทำงาน</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>ประเภทงวดพนักงาน</source>
        <translation>Pay period type</translation>
    </message>
    <message>
        <source>ฝ่าย/แผนก</source>
        <translation>Department</translation>
    </message>
    <message>
        <source>จังหวัด</source>
        <translation>Province</translation>
    </message>
    <message>
        <source>รหัสไปรษณีย์</source>
        <translation>Postcode</translation>
    </message>
    <message>
        <source>ที่อยู่ปัจจุบัน</source>
        <translation>Current address</translation>
    </message>
    <message>
        <source>ที่อยู่ตามทะเบียนบ้าน</source>
        <translation>Registered address</translation>
    </message>
    <message>
        <source>หมายเลขบัตรประชาชน</source>
        <translation>ID card number</translation>
    </message>
    <message>
        <source>หมายเลขประกันสังคม</source>
        <translation>Social security number</translation>
    </message>
    <message>
        <source>หมายเลขผู้เสียภาษี</source>
        <translation>Tax number</translation>
    </message>
    <message>
        <source>ออกบัตรวันที่</source>
        <translation>ID card issued</translation>
    </message>
    <message>
        <source>บัตรหมดอายุ</source>
        <translation>ID card expires</translation>
    </message>
    <message>
        <source>วันเดือนปีเกิด</source>
        <translation>Date of birth</translation>
    </message>
    <message>
        <source>ควบคุมเวลาที่มีสิทธิเข้า-ออกประตู</source>
        <translation>Hours allowed through the door</translation>
    </message>
    <message>
        <source>ตั้งแต่</source>
        <translation>From</translation>
    </message>
    <message>
        <source>ถึง</source>
        <translation>To</translation>
    </message>
    <message>
        <source>บันทึกช่วยจำ</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>ข้อมูลพนักงาน</source>
        <translation>Employees</translation>
    </message>
    <message>
        <source>แฟ้ม</source>
        <translation>File</translation>
    </message>
    <message>
        <source>ตั้งค่าระบบ...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>ออกจากโปรแกรม</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>ค้นหา</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>ค้นหาลายนิ้วมือ...</source>
        <translation>Find by fingerprint...</translation>
    </message>
    <message>
        <source>สาขา...</source>
        <translation>Branches...</translation>
    </message>
    <message>
        <source>เพิ่มข้อมูลใหม่</source>
        <translation>Add new</translation>
    </message>
    <message>
        <source>เข้าสู่โหมดการแก้ไข</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>ยกเลิกการแก้ไข</source>
        <translation>Cancel the changes</translation>
    </message>
    <message>
        <source>เลือกรูป...</source>
        <translation>Picture...</translation>
    </message>
    <message>
        <source>วางรูป</source>
        <translation>Paste picture</translation>
    </message>
    <message>
        <source>รูปภาพ</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>ไม่สามารถอ่านรูปได้</source>
        <translation>Cannot read the picture</translation>
    </message>
    <message>
        <source>ไม่มีรูปในคลิปบอร์ด</source>
        <translation>The clipboard holds no picture</translation>
    </message>
    <message>
        <source>ชื่อพนักงาน</source>
        <translation>Employee name</translation>
    </message>
    <message>
        <source>ลายนิ้วมือ</source>
        <translation>Fingerprints</translation>
    </message>
    <message>
        <source>ข้อมูลเพื่อการลงเวลา</source>
        <translation>Attendance</translation>
    </message>
    <message>
        <source>ที่อยู่</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>ข้อมูลส่วนบุคคล</source>
        <translation>Personal</translation>
    </message>
    <message>
        <source>ควบคุมประตู</source>
        <translation>Door</translation>
    </message>
    <message>
        <source>อื่นๆ</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>คิด OT</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>จะมีผลกับการแบ่งช่วงเวลาหลังเลิกงานออกเป็นช่วงเวลา OT</source>
        <translation>Time after the end of work is split off as overtime</translation>
    </message>
    <message>
        <source>ระงับการใช้งาน</source>
        <translation>Inactive</translation>
    </message>
    <message>
        <source>ภาษาอังกฤษ</source>
        <translation>English</translation>
    </message>
    <message>
        <source>ภาษาอื่นๆ</source>
        <translation>Other language</translation>
    </message>
    <message>
        <source>จำกัดเวลาเข้า-ออกประตู</source>
        <translation>Limit the hours through the door</translation>
    </message>
    <message>
        <source>หาข้อมูลไม่พบ</source>
        <translation>Not found</translation>
    </message>
    <message>
        <source>ไม่พบข้อมูลในระบบ</source>
        <translation>No match found</translation>
    </message>
    <message>
        <source>จะต้องมีการจัดเก็บข้อมูลพนักงานใหม่ก่อน จึงจะแก้ไขสาขาได้</source>
        <translation>Save the new employee before editing the branches</translation>
    </message>
    <message>
        <source>พบความผิดพลาดเกี่ยวกับข้อมูลสาขา ไม่สามารถบันทึกข้อมูล</source>
        <translation>The branch data has an error; the branches</translation>
    </message>
    <message>
        <source>เกี่ยวกับสาขาได้ </source>
        <translation>could not be saved</translation>
    </message>
</context>
<context>
    <name>TfrmEmpInfo</name>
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
        <source>คำนำหน้า (อังกฤษ)</source>
        <translation>Title (English)</translation>
    </message>
    <message>
        <source>ชื่อ (อังกฤษ)</source>
        <translation>First name (English)</translation>
    </message>
    <message>
        <source>นามสกุล (อังกฤษ)</source>
        <translation>Last name (English)</translation>
    </message>
    <message>
        <source>ชื่อภาษาไทย</source>
        <translation>Thai name</translation>
    </message>
    <message>
        <source>ชื่อภาษาอังกฤษ</source>
        <translation>English name</translation>
    </message>
</context>
<context>
    <name>TfrmEmpQuickInput</name>
    <message>
        <source>ชื่อพนักงาน</source>
        <translation>Employee name</translation>
    </message>
    <message>
        <source>ตำแหน่ง</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>ที่อยู่</source>
        <translation>Address</translation>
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
    <name>TfrmEnrolmentConfig</name>
    <message>
        <source>Kronivo - ตั้งค่าระบบลงทะเบียนลายนิ้วมือ</source>
        <translation>Kronivo - Fingerprint enrolment settings</translation>
    </message>
    <message>
        <source>ข้อมูล</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>ลายนิ้วมือ</source>
        <translation>Fingerprints</translation>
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
</context>
<context>
    <name>TfrmEnrolmentConfigData</name>
    <message>
        <source>การตั้งค่าด้านข้อมูล</source>
        <translation>Data settings</translation>
    </message>
    <message>
        <source>ถามเมื่อมีการจัดเก็บข้อมูลพนักงานโดยไม่มีการลงลายนิ้วมือ</source>
        <translation>Ask before saving an employee without fingerprints</translation>
    </message>
    <message>
        <source>อนุญาตให้มีการจัดเก็บระเบียนที่มีข้อมูลไม่ครบถ้วนหรือไม่</source>
        <translation>Allow saving incomplete records</translation>
    </message>
    <message>
        <source>จัดเก็บประวัติการแก้ไขเพื่อใช้ในการ synchronize ข้อมูล</source>
        <translation>Record changes for synchronizing branches</translation>
    </message>
    <message>
        <source>จัดเก็บรูปลายนิ้วมือ</source>
        <translation>Keep fingerprint pictures</translation>
    </message>
    <message>
        <source>Folder ที่จัดเก็บ</source>
        <translation>Storage folder</translation>
    </message>
    <message>
        <source>เลือก...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>รหัสผ่านใหม่ของไฟล์รูป</source>
        <translation>New picture archive password</translation>
    </message>
    <message>
        <source>* รหัสผ่านของไฟล์รูปลายนิ้วมือยังเป็นค่าเริ่มต้นที่ทุกคนรู้ได้ ควรตั้งรหัสผ่านใหม่</source>
        <translation>* The fingerprint picture archives still use the built-in password, which anyone can know: set a new one</translation>
    </message>
    <message>
        <source>(ไม่เปลี่ยน)</source>
        <translation>(unchanged)</translation>
    </message>
</context>
<context>
    <name>TfrmEnrolmentConfigFingerprint</name>
    <message>
        <source>การลงทะเบียนลายนิ้วมือ</source>
        <translation>Fingerprint enrolment</translation>
    </message>
    <message>
        <source>ความเหมือนของลายนิ้วมือขั้นต่ำ</source>
        <translation>Minimum fingerprint similarity</translation>
    </message>
    <message>
        <source>* ระดับความเหมือนของลายนิ้วมือขั้นต่ำ จะถูกใช้ในการตรวจสอบว่า เป็นลายนิ้วมือของผู้ใช้นั้นๆ จริงหรือไม่ การตั้งค่าระดับความเหมือนมากเกินไปอาจจะทำให้ลงทะเบียนลายนิ้วมือได้ยาก</source>
        <translation>* The minimum similarity decides whether a fingerprint really belongs to its user. A very high setting can make enrolment difficult.</translation>
    </message>
    <message>
        <source>อนุญาตให้ใช้ลายนิ้วมือที่คุณภาพต่ำกว่าเกณฑ์?</source>
        <translation>Allow low-quality fingerprints?</translation>
    </message>
    <message>
        <source>ข้อมูลลายนิ้วมือ</source>
        <translation>Fingerprints</translation>
    </message>
    <message>
        <source>ตรวจสอบลายนิ้วมือใหม่กับข้อมูลในระบบ</source>
        <translation>Check new fingerprints against the stored ones</translation>
    </message>
</context>
<context>
    <name>TfrmImageConverter</name>
    <message>
        <source>แปลงขนาดรูป</source>
        <translation>Resize picture</translation>
    </message>
    <message>
        <source>รูปต้นแบบ</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>รูปผลลัพธ์</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>แสดงทั้งรูป</source>
        <translation>Show whole picture</translation>
    </message>
    <message>
        <source>ขนาดรูป</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source>ใหญ่</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>กลาง</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>เล็ก</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>ไม่ขยายขนาดรูป</source>
        <translation>Do not enlarge</translation>
    </message>
    <message>
        <source>รักษาอัตราส่วน</source>
        <translation>Keep proportions</translation>
    </message>
    <message>
        <source>องศาการหมุน</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>หมุนทวนเข็ม</source>
        <translation>Turn counter-clockwise</translation>
    </message>
    <message>
        <source>หมุนตามเข็ม</source>
        <translation>Turn clockwise</translation>
    </message>
    <message>
        <source>คุณภาพของรูป JPEG</source>
        <translation>JPEG quality</translation>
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
        <source>ขนาดรูป :</source>
        <translation>Picture size :</translation>
    </message>
</context>
</TS>
