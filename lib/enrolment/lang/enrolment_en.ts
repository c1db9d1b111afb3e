<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>FingersStoredMeanwhile</name>
    <message>
        <source>เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้</source>
        <translation>Another desk stored this employee&apos;s fingerprint of %1 meanwhile.</translation>
    </message>
    <message>
        <source>กด Yes เพื่อแทนที่ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้</source>
        <translation>Yes replaces it with the fingerprint enrolled at this desk.</translation>
    </message>
    <message>
        <source>กด Yes เพื่อลบลายนิ้วมือที่เครื่องอื่นจัดเก็บไว้ ตามที่ลบที่เครื่องนี้</source>
        <translation>Yes deletes the fingerprint the other desk stored, as this desk deleted it.</translation>
    </message>
    <message>
        <source>กด No เพื่อยกเลิกการแก้ไขที่เครื่องนี้และโหลดข้อมูลที่จัดเก็บไว้ใหม่</source>
        <translation>No drops the changes made at this desk and loads what is stored.</translation>
    </message>
    <message>
        <source>กด Cancel เพื่อกลับไปแก้ไข</source>
        <translation>Cancel goes back to editing.</translation>
    </message>
    <message>
        <source>เครื่องอื่นได้ลบลายนิ้วมือ %1 ของพนักงานคนนี้ในระหว่างนี้</source>
        <translation>Another desk deleted this employee&apos;s fingerprint of %1 meanwhile.</translation>
    </message>
    <message>
        <source>เครื่องอื่นได้จัดเก็บลายนิ้วมือ %1 และลบลายนิ้วมือ %2 ของพนักงานคนนี้ในระหว่างนี้</source>
        <translation>Another desk stored this employee&apos;s fingerprint of %1 and deleted the one of %2 meanwhile.</translation>
    </message>
    <message>
        <source>กด Yes เพื่อจัดเก็บลายนิ้วมือนี้อีกครั้งตามที่แก้ไขที่เครื่องนี้</source>
        <translation>Yes stores it again, as changed at this desk.</translation>
    </message>
    <message>
        <source>แทนที่ลายนิ้วมือ %1 ด้วยลายนิ้วมือที่ลงทะเบียนที่เครื่องนี้</source>
        <translation>replaces the fingerprint of %1 with the one enrolled at this desk</translation>
    </message>
    <message>
        <source>ลบลายนิ้วมือ %1 ตามที่ลบที่เครื่องนี้</source>
        <translation>deletes the fingerprint of %1, as this desk deleted it</translation>
    </message>
    <message>
        <source>จัดเก็บลายนิ้วมือ %1 อีกครั้งตามที่แก้ไขที่เครื่องนี้</source>
        <translation>stores the fingerprint of %1 again, as changed at this desk</translation>
    </message>
    <message>
        <source>%1 และ%2</source>
        <translation>%1 and %2</translation>
    </message>
    <message>
        <source>กด Yes เพื่อ%1</source>
        <translation>Yes %1.</translation>
    </message>
</context>
<context>
    <name>TVLMEnrolmentTextSource</name>
    <message>
        <source>มือซ้าย</source>
        <translation>left hand</translation>
    </message>
    <message>
        <source>มือขวา</source>
        <translation>right hand</translation>
    </message>
    <message>
        <source>ไม่ระบุมือ</source>
        <translation>unknown hand</translation>
    </message>
    <message>
        <source>นิ้วก้อย</source>
        <translation>little finger</translation>
    </message>
    <message>
        <source>นิ้วนาง</source>
        <translation>ring finger</translation>
    </message>
    <message>
        <source>นิ้วกลาง</source>
        <translation>middle finger</translation>
    </message>
    <message>
        <source>นิ้วชี้</source>
        <translation>index finger</translation>
    </message>
    <message>
        <source>นิ้วหัวแม่มือ</source>
        <translation>thumb</translation>
    </message>
    <message>
        <source>ไม่ระบุนิ้ว</source>
        <translation>unknown finger</translation>
    </message>
    <message>
        <source>มีข้อมูลลายนิ้วมือแล้ว ต้องการยกเลิกใช่หรือไม่?</source>
        <translation>A fingerprint was taken. Discard it?</translation>
    </message>
    <message>
        <source>กำลังรอแตะนิ้ว ครั้งที่</source>
        <translation>Waiting for touch no.</translation>
    </message>
    <message>
        <source>ลายนิ้วมือไม่ชัด กรุณาแตะใหม่</source>
        <translation>Unclear fingerprint, please touch again</translation>
    </message>
    <message>
        <source>ข้อมูลไม่ถูกต้อง กรุณาเริ่มแตะนิ้วใหม่</source>
        <translation>The touches do not agree, please start again</translation>
    </message>
    <message>
        <source>การตรวจสอบขั้นสุดท้ายไม่สำเร็จ กรุณาเริ่มใหม่</source>
        <translation>The final check failed, please start again</translation>
    </message>
    <message>
        <source>กรุณาแตะนิ้วครั้งสุดท้าย</source>
        <translation>Please touch the reader one last time</translation>
    </message>
    <message>
        <source>ประมวลผลข้อมูลลายนิ้วมือเสร็จสิ้น</source>
        <translation>The fingerprint is ready</translation>
    </message>
    <message>
        <source>ลายนิ้วมือซ้ำกับที่มีอยู่ในระบบ</source>
        <translation>The fingerprint is already enrolled</translation>
    </message>
    <message>
        <source>ข้อมูลลายนิ้วมือมีคุณภาพต่ำกว่าปกติ</source>
        <translation>The fingerprint is of lower quality than normal</translation>
    </message>
    <message>
        <source>ต้องการใช้ข้อมูลลายนิ้วมือตามนั้นหรือไม่?</source>
        <translation>Use this fingerprint anyway?</translation>
    </message>
</context>
<context>
    <name>TdmConfigRepository</name>
    <message>
        <source>ใช่</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>ไม่</source>
        <translation>No</translation>
    </message>
    <message>
        <source>ถามก่อน</source>
        <translation>Ask</translation>
    </message>
</context>
<context>
    <name>TfrmEmpEnrollFingers</name>
    <message>
        <source>Tavolin Integrator - ลงทะเบียนลายนิ้วมือ</source>
        <translation>Tavolin Integrator - Fingerprint enrolment</translation>
    </message>
    <message>
        <source>ลงทะเบียนลายนิ้วมือ</source>
        <translation>Fingerprint enrolment</translation>
    </message>
    <message>
        <source>กรุณาแตะนิ้วมือ 4 ครั้ง โดยใช้</source>
        <translation>Please touch the reader 4 times with the</translation>
    </message>
    <message>
        <source>* ลายนิ้วมือสีแดงหมายถึงลายนิ้วมือที่มีรายละเอียดต่ำกว่าค่าปกติ</source>
        <translation>* Red fingerprints have less detail than normal</translation>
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
        <source>เริ่มบันทึกลายนิ้วมือใหม่</source>
        <translation>Start again</translation>
    </message>
</context>
<context>
    <name>TfrmEmpFingerprint</name>
    <message>
        <source>คนเดียวกัน</source>
        <translation>the same person</translation>
    </message>
    <message>
        <source>ข้อมูลลายนิ้วมือ</source>
        <translation>Fingerprints</translation>
    </message>
    <message>
        <source>หมายเหตุ : กรุณาเลือกนิ้วเพื่อทำการแก้ไขข้อมูล</source>
        <translation>Note : click a finger to change it</translation>
    </message>
    <message>
        <source>สิทธิ์...</source>
        <translation>Rights...</translation>
    </message>
    <message>
        <source>ลบลายนิ้วมือ</source>
        <translation>Delete fingerprint</translation>
    </message>
    <message>
        <source>ใส่ข้อมูลใหม่...</source>
        <translation>Enrol...</translation>
    </message>
    <message>
        <source>ทดสอบลายนิ้วมือ</source>
        <translation>Test fingerprint</translation>
    </message>
    <message>
        <source>เพิ่มนิ้วสำหรับใส่รหัส</source>
        <translation>Add a finger for a key code</translation>
    </message>
    <message>
        <source>นิ้ว</source>
        <translation>Finger</translation>
    </message>
    <message>
        <source>รหัสใช้แทนนิ้วมือ</source>
        <translation>Key code instead of the finger</translation>
    </message>
    <message>
        <source>ต้องการตรวจสอบหาลายนิ้วมือซ้ำหรือไม่?</source>
        <translation>Check for a duplicate fingerprint?</translation>
    </message>
    <message>
        <source>ไม่สามารถจัดเก็บข้อมูลลายนิ้วมือได้</source>
        <translation>The fingerprint cannot be stored</translation>
    </message>
    <message>
        <source>เนื่องจากลายนิ้วมือซ้ำกับข้อมูลที่มีอยู่ในระบบ</source>
        <translation>because it matches a stored fingerprint</translation>
    </message>
    <message>
        <source>ลายนิ้วมือที่ซ้ำคือ %1, ความเหมือน : %2</source>
        <translation>It matches %1, similarity : %2</translation>
    </message>
    <message>
        <source>ต้องการลบข้อมูลของ %1 ใช่หรือไม่?</source>
        <translation>Delete the fingerprint of the %1?</translation>
    </message>
    <message>
        <source>ลายนิ้วมือไม่ตรงกัน</source>
        <translation>The fingerprints do not match</translation>
    </message>
    <message>
        <source>ลายนิ้วมือตรงกัน</source>
        <translation>The fingerprints match</translation>
    </message>
    <message>
        <source>ระดับความเหมือนกันของลายนิ้วมือคือ %1</source>
        <translation>The similarity is %1</translation>
    </message>
</context>
<context>
    <name>TfrmEmpFingerprintAdv</name>
    <message>
        <source>การตั้งค่าลายนิ้วมือ</source>
        <translation>Fingerprint settings</translation>
    </message>
    <message>
        <source>การใช้งานนิ้วมือในระบบ</source>
        <translation>Use of the finger</translation>
    </message>
    <message>
        <source>นิ้ว:</source>
        <translation>Finger:</translation>
    </message>
    <message>
        <source>ยกเลิกการใช้ชั่วคราว</source>
        <translation>Switched off for now</translation>
    </message>
    <message>
        <source>ไม่ใช้ในการลงเวลา</source>
        <translation>No attendance</translation>
    </message>
    <message>
        <source>การแตะนิ้วนี้จะไม่ถูกบันทึกเป็นเวลาเข้า-ออกงาน</source>
        <translation>A touch of this finger records no attendance</translation>
    </message>
    <message>
        <source>เปิดประตูเมื่อแตะ</source>
        <translation>Opens the door</translation>
    </message>
    <message>
        <source>รหัสใช้แทนนิ้วมือ</source>
        <translation>Key code instead of the finger</translation>
    </message>
    <message>
        <source>สร้างรหัส</source>
        <translation>Make code</translation>
    </message>
    <message>
        <source>ล้าง</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>ลบ</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>ปิด</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>รหัส %1 ถูกใช้แล้วโดยพนักงานรหัส %2</source>
        <translation>The code %1 is already used by employee %2</translation>
    </message>
    <message>
        <source>ต้องใส่รหัสพนักงานก่อน</source>
        <translation>Enter the employee code first</translation>
    </message>
    <message>
        <source>ต้องการลบลายนิ้วมือที่เลือกอยู่ใช่หรือไม่?</source>
        <translation>Delete the selected fingerprint?</translation>
    </message>
</context>
<context>
    <name>TfrmFingerprintGet</name>
    <message>
        <source>รับลายนิ้วมือ</source>
        <translation>Take a fingerprint</translation>
    </message>
    <message>
        <source>กรุณาแตะนิ้ว</source>
        <translation>Please touch the reader</translation>
    </message>
    <message>
        <source>ยกเลิก</source>
        <translation>Cancel</translation>
    </message>
</context>
</TS>
