<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>SimulatedImageSensorClass</name>
    <message>
        <source>เครื่องอ่านลายนิ้วมือจำลอง (Simulated)</source>
        <translation>Simulated fingerprint reader</translation>
    </message>
</context>
</TS>
