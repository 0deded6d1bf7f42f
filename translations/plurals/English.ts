<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>HistoryItemModel</name>
    <message numerus="yes">
        <source>The history keeps no text shorter than %n characters (&quot;Ignore text smaller than&quot;): your other computers and the next start would drop this one.</source>
        <translation>
            <numerusform>The history keeps no text shorter than %n character (&quot;Ignore text smaller than&quot;): your other computers and the next start would drop this one.</numerusform>
            <numerusform>The history keeps no text shorter than %n characters (&quot;Ignore text smaller than&quot;): your other computers and the next start would drop this one.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>The history keeps no text larger than %n kB (&quot;Ignore text larger than&quot;): your other computers and the next start would drop this one.</source>
        <translation>
            <numerusform>The history keeps no text larger than %n kB (&quot;Ignore text larger than&quot;): your other computers and the next start would drop this one.</numerusform>
            <numerusform>The history keeps no text larger than %n kB (&quot;Ignore text larger than&quot;): your other computers and the next start would drop this one.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message numerus="yes">
        <source>%n minute(s) ago</source>
        <translation>
            <numerusform>%n minute ago</numerusform>
            <numerusform>%n minutes ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n hour(s) ago</source>
        <translation>
            <numerusform>%n hour ago</numerusform>
            <numerusform>%n hours ago</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n day(s) ago</source>
        <translation>
            <numerusform>%n day ago</numerusform>
            <numerusform>%n days ago</numerusform>
        </translation>
    </message>
</context>
</TS>
