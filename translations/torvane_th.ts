<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="th_TH">
<context>
    <name>MenuPicture</name>
    <message>
        <source>%1 (part %2)</source>
        <extracomment>A track on a disc&apos;s menu that is a part of a file cut over discs: %1 the file&apos;s name, %2 the part&apos;s number</extracomment>
        <translation>%1 (ส่วนที่ %2)</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>On a disc&apos;s menu, the disc of a set: %1 its number, %2 how many discs</extracomment>
        <translation>แผ่นที่ %1 จาก %2</translation>
    </message>
    <message>
        <source>Press a track&apos;s number to play it</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s number keys play the track with that number</extracomment>
        <translation>กดหมายเลขแทร็กเพื่อเล่น</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Previous key turns to the page before</extracomment>
        <translation>◀ ก่อนหน้า</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>On a disc&apos;s menu with more than one page: %1 this page&apos;s number, %2 how many pages</extracomment>
        <translation>หน้า %1 จาก %2</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Next key turns to the page after</extracomment>
        <translation>ถัดไป ▶</translation>
    </message>
</context>
<context>
    <name>TConvertQuestion</name>
    <message>
        <source>Convert videos</source>
        <extracomment>Title of the question asked before video files are converted for the disc</extracomment>
        <translation>แปลงวิดีโอ</translation>
    </message>
    <message>
        <source>These files are not ready for the disc and will be converted first:</source>
        <translation>ไฟล์เหล่านี้ยังไม่พร้อมสำหรับแผ่น และจะถูกแปลงก่อน:</translation>
    </message>
    <message>
        <source>The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).</source>
        <translation>ไฟล์ใหม่จะอยู่ใน %1 ตั้งชื่อตามไฟล์ต้นฉบับ (name.vcd.mpg หรือ name.svcd.mpg)</translation>
    </message>
    <message>
        <source>TV system</source>
        <extracomment>The colour TV standard of the converted video: PAL or NTSC</extracomment>
        <translation>ระบบโทรทัศน์</translation>
    </message>
    <message>
        <source>PAL</source>
        <extracomment>Name of the TV standard; usually kept as it is</extracomment>
        <translation>PAL</translation>
    </message>
    <message>
        <source>NTSC</source>
        <extracomment>Name of the TV standard; usually kept as it is</extracomment>
        <translation>NTSC</translation>
    </message>
    <message>
        <source>Convert</source>
        <extracomment>Button: converts the listed videos, then makes the image</extracomment>
        <translation>แปลง</translation>
    </message>
    <message>
        <source>Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate, %6 MPEG-1 or MPEG-2</extracomment>
        <translation>เป็น: %1, %2, %3x%4 ที่ %5 frames/s, วิดีโอ %6 พร้อมเสียง MP2, 44.1 kHz สเตอริโอ</translation>
    </message>
    <message>
        <source>Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first track).</source>
        <extracomment>%1 playing time of the whole disc (m:ss), %2 its size in CD sectors</extracomment>
        <translation>เวลาบนแผ่นของทั้งรายการ: ประมาณ %1 (%2 เซกเตอร์ รวมช่วงว่างสองวินาทีก่อนแทร็กแรก)</translation>
    </message>
    <message>
        <source>It does not fit an 80-minute CD-R (359,999 sectors).</source>
        <translation>ใหญ่เกินแผ่น CD-R 80 นาที (359,999 เซกเตอร์)</translation>
    </message>
    <message>
        <source>It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.</source>
        <translation>ใหญ่เกินแผ่น CD-R 74 นาที (333,000 เซกเตอร์) แต่ใส่แผ่น 80 นาทีได้</translation>
    </message>
    <message>
        <source>Files that go on the disc as they are decide it: one disc holds one TV system (%1).</source>
        <translation>กำหนดโดยไฟล์ที่ใส่ลงแผ่นตามเดิม: แผ่นหนึ่งมีระบบทีวีได้ระบบเดียว (%1)</translation>
    </message>
    <message>
        <source>Use as they are</source>
        <extracomment>Button: makes the image with the files that vcdimager takes as they are, unconverted</extracomment>
        <translation>ใช้ตามเดิม</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A file to convert (%1) and why it is not ready for the disc (%2)</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, converted from it before, is used again</source>
        <translation>ใช้ %1 ที่เคยแปลงจากไฟล์นี้ไว้แล้วอีกครั้ง</translation>
    </message>
    <message>
        <source>replaces %1, which is out of date: the file has changed since it was converted</source>
        <translation>แทนที่ %1 ที่ล้าสมัย: ไฟล์ถูกแก้ไขหลังจากแปลงแล้ว</translation>
    </message>
    <message>
        <source>replaces %1, which an earlier version of Torvane converted differently</source>
        <translation>แทนที่ %1 ซึ่ง Torvane รุ่นก่อนแปลงไว้ด้วยวิธีอื่น</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2</source>
        <extracomment>%1 a converted file, %2 PAL or NTSC</extracomment>
        <translation>แทนที่ %1 ที่แปลงไว้สำหรับ %2</translation>
    </message>
    <message>
        <source>[vcdimager takes it as it is, with a warning]</source>
        <translation>[vcdimager รับไฟล์นี้ตามเดิมได้ แต่มีคำเตือน]</translation>
    </message>
    <message>
        <source>or, with &quot;Use as they are&quot;, those that vcdimager takes go on the disc unchanged.</source>
        <translation>หรือเลือก &quot;ใช้ตามเดิม&quot; ไฟล์ที่ vcdimager รับได้จะลงแผ่นโดยไม่เปลี่ยนแปลง</translation>
    </message>
    <message>
        <source>ffmpeg cannot be found: these files can only be used as they are.</source>
        <extracomment>Shown when ffmpeg is missing and every listed file can go on the disc unconverted</extracomment>
        <translation>หา ffmpeg ไม่พบ: ไฟล์เหล่านี้ใช้ได้เฉพาะตามเดิมเท่านั้น</translation>
    </message>
    <message>
        <source>sound only: shown with its cover picture</source>
        <extracomment>A sound file (MP3, M4A...) becomes a video track that shows its album cover</extracomment>
        <translation>มีแต่เสียง: แสดงพร้อมภาพปก</translation>
    </message>
    <message>
        <source>sound only: shown on a black picture</source>
        <extracomment>A sound file without album cover becomes a video track with a black picture</extracomment>
        <translation>มีแต่เสียง: แสดงบนภาพสีดำ</translation>
    </message>
    <message>
        <source>replaces %1, whose modification time has changed since it was converted</source>
        <extracomment>%1 a converted file whose modification time is not the one Torvane recorded (copied without its time)</extracomment>
        <translation>แทนที่ %1 ที่เวลาแก้ไขเปลี่ยนไปหลังจากแปลงแล้ว</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2 at %3 frames/s</source>
        <extracomment>%1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)</extracomment>
        <translation>แทนที่ %1 ที่แปลงไว้สำหรับ %2 ที่ %3 frames/s</translation>
    </message>
    <message>
        <source>74 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>74 นาที (%1 เซกเตอร์)</translation>
    </message>
    <message>
        <source>80 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>80 นาที (%1 เซกเตอร์)</translation>
    </message>
    <message>
        <source>90 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>90 นาที (%1 เซกเตอร์) ต้องใช้เครื่องเขียนและแผ่นเปล่าที่รองรับ</translation>
    </message>
    <message>
        <source>99 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>99 นาที (%1 เซกเตอร์) ต้องใช้เครื่องเขียนและแผ่นเปล่าที่รองรับ</translation>
    </message>
    <message>
        <source>Make the disc images</source>
        <extracomment>Title of the question asked when files that are ready for the disc do not fit one disc</extracomment>
        <translation>สร้างอิมเมจของแผ่น</translation>
    </message>
    <message>
        <source>The images go into %1.</source>
        <translation>อิมเมจจะถูกบันทึกไว้ใน %1</translation>
    </message>
    <message>
        <source>Disc size:</source>
        <extracomment>Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)</extracomment>
        <translation>ขนาดแผ่น:</translation>
    </message>
    <message>
        <source>Make images</source>
        <extracomment>Button: makes the disc images of files that are ready for the disc</extracomment>
        <translation>สร้างอิมเมจ</translation>
    </message>
    <message>
        <source>The list does not fit one disc</source>
        <extracomment>Group of the choices for a list that takes more than one disc</extracomment>
        <translation>รายการใหญ่เกินหนึ่งแผ่น</translation>
    </message>
    <message>
        <source>Split onto discs</source>
        <extracomment>A choice for a list that does not fit one disc: several discs, files cut where needed</extracomment>
        <translation>แบ่งเป็นหลายแผ่น</translation>
    </message>
    <message>
        <source>Fit on one disc</source>
        <extracomment>A choice for a list that does not fit one disc: a lower video bit rate so that it fits</extracomment>
        <translation>บีบให้พอดีหนึ่งแผ่น</translation>
    </message>
    <message>
        <source>One image anyway</source>
        <extracomment>A choice for a list that does not fit one disc: one image all the same, for overburning</extracomment>
        <translation>สร้างอิมเมจเดียวอยู่ดี</translation>
    </message>
    <message>
        <source>Plan of the discs</source>
        <extracomment>Accessible name of the table of the discs, their files and what becomes of each</extracomment>
        <translation>แผนของแผ่น</translation>
    </message>
    <message>
        <source>Disc and files</source>
        <extracomment>Column headers of the table of the discs: the disc or file, its time, what happens to it</extracomment>
        <translation>แผ่นและไฟล์</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>เวลา</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>สิ่งที่จะทำ</translation>
    </message>
    <message>
        <source>%1 discs of this size, the files in the list&apos;s order; a file that does not fit is cut near a change of scene.</source>
        <extracomment>%1 how many discs (2 or more)</extracomment>
        <translation>%1 แผ่นขนาดนี้ ไฟล์เรียงตามลำดับในรายการ ไฟล์ที่ไม่พอดีจะถูกตัดใกล้จุดเปลี่ยนฉาก</translation>
    </message>
    <message>
        <source>Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.</source>
        <extracomment>%1 a file whose playing time ffprobe could not tell</extracomment>
        <translation>ทำไม่ได้: ไม่ทราบความยาวของ %1 จึงตัดให้พอดีแผ่นไม่ได้</translation>
    </message>
    <message>
        <source>The converted videos&apos; picture at %1 kbit/s instead of the usual rate, so that the list fits (the lowest taken is %2 kbit/s).</source>
        <extracomment>%1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered</extracomment>
        <translation>ภาพของวิดีโอที่แปลงใช้ %1 kbit/s แทนอัตราปกติ เพื่อให้รายการพอดีแผ่น (ต่ำสุดที่รับได้คือ %2 kbit/s)</translation>
    </message>
    <message>
        <source>Not possible: files used as they are keep their size, and they take more than one disc.</source>
        <translation>ทำไม่ได้: ไฟล์ที่ใช้ตามเดิมมีขนาดคงเดิม และต้องใช้มากกว่าหนึ่งแผ่น</translation>
    </message>
    <message>
        <source>Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one disc.</source>
        <extracomment>%1 the lowest video bit rate offered</extracomment>
        <translation>ทำไม่ได้: แม้ที่ %1 kbit/s ซึ่งเป็นบิตเรตต่ำสุดที่รับได้ รายการก็ยังไม่พอดีหนึ่งแผ่น</translation>
    </message>
    <message>
        <source>One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written by overburning.</source>
        <extracomment>%1 the sectors of the whole list, %2 the disc&apos;s capacity in sectors</extracomment>
        <translation>อิมเมจเดียวขนาด %1 เซกเตอร์: ใหญ่เกินแผ่น (%2 เซกเตอร์) และเขียนได้ด้วยการเขียนเกินความจุเท่านั้น</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>A disc of a set in the table of the plan: %1 its number, %2 how many discs</extracomment>
        <translation>แผ่นที่ %1 จาก %2</translation>
    </message>
    <message>
        <source>%1, the videos at %2 kbit/s</source>
        <extracomment>%1 the image&apos;s cue sheet, %2 the converted videos&apos; bit rate</extracomment>
        <translation>%1 วิดีโอที่ %2 kbit/s</translation>
    </message>
    <message>
        <source>%1, larger than the disc</source>
        <extracomment>%1 the image&apos;s cue sheet; the image is larger than the disc</extracomment>
        <translation>%1 ใหญ่เกินแผ่น</translation>
    </message>
    <message>
        <source>used as it is</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>ใช้ตามเดิม</translation>
    </message>
    <message>
        <source>used as it is, cut</source>
        <translation>ใช้ตามเดิม ถูกตัด</translation>
    </message>
    <message>
        <source>converted</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>แปลง</translation>
    </message>
    <message>
        <source>converted, cut</source>
        <translation>แปลง ถูกตัด</translation>
    </message>
    <message>
        <source>used again</source>
        <extracomment>What becomes of a file on the disc: the file converted from it before is used</extracomment>
        <translation>ใช้ซ้ำ</translation>
    </message>
    <message>
        <source>used again, cut</source>
        <translation>ใช้ซ้ำ ถูกตัด</translation>
    </message>
    <message>
        <source>The listed files are ready for the disc and go on it as they are.</source>
        <extracomment>A list of files that are ready for the disc, asked about because they do not fit one disc</extracomment>
        <translation>ไฟล์ในรายการพร้อมสำหรับแผ่นแล้ว และจะใช้ตามเดิม</translation>
    </message>
    <message>
        <source>The discs: %1, %2.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC</extracomment>
        <translation>แผ่น: %1, %2</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Check box: the disc gets a menu to choose its tracks from</extracomment>
        <translation>เมนู</translation>
    </message>
    <message>
        <source>A still picture of the tracks; the number keys play one.</source>
        <extracomment>The note under the Menu check box: the menu is a still picture; the remote&apos;s number keys play a track</extracomment>
        <translation>ภาพนิ่งที่แสดงแทร็กทั้งหมด ปุ่มตัวเลขจะเล่นแทร็กนั้น</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <extracomment>Label of the choice of chapters: points in each track that the remote&apos;s Next and Previous keys skip to</extracomment>
        <translation>ตอน:</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice of chapters: none</extracomment>
        <translation>ไม่มี</translation>
    </message>
    <message>
        <source>Every %1 minutes</source>
        <extracomment>A choice of chapters: a chapter every %1 minutes (5 or 10) of each track</extracomment>
        <translation>ทุก %1 นาที</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>A required Program doesn&apos;t exist.</source>
        <translation>โปรแกรมที่จำเป็นไม่มีอยู่</translation>
    </message>
    <message>
        <source>The pipes to a required program could not be created.</source>
        <translation>ไม่สามารถสร้างไปป์ไปยังโปรแกรมที่จำเป็นได้</translation>
    </message>
    <message>
        <source>The character %1 cannot be passed to the program in this system&apos;s code page, so the program was not started</source>
        <extracomment>%1 names the character and its code point, e.g. &quot;ệ&quot; (U+1EC7)</extracomment>
        <translation>ไม่สามารถส่งอักขระ %1 ไปยังโปรแกรมด้วยโค้ดเพจของระบบนี้ได้ จึงไม่ได้เริ่มโปรแกรม</translation>
    </message>
    <message>
        <source>Tools cannot be run on this system: pidfd_open is not available (%1). It is needed to see a tool&apos;s end; it came with Linux 5.3, and a sandbox such as a container&apos;s seccomp profile must allow it. No tool was started.</source>
        <extracomment>%1 is the system&apos;s error text</extracomment>
        <translation>ไม่สามารถเรียกใช้เครื่องมือบนระบบนี้ได้: ไม่มี pidfd_open ให้ใช้ (%1) ซึ่งจำเป็นต้องใช้เพื่อทราบว่าเครื่องมือทำงานจบเมื่อใด มีมาตั้งแต่ Linux 5.3 และแซนด์บ็อกซ์ เช่น โปรไฟล์ seccomp ของคอนเทนเนอร์ ต้องอนุญาตให้ใช้ได้ ไม่ได้เริ่มเครื่องมือใดเลย</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Format</source>
        <translation>รูปแบบ</translation>
    </message>
    <message>
        <source>MPEG Input file</source>
        <translation>ไฟล์ MPEG ขาเข้า</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button: adds MPEG files to the input list</extracomment>
        <translation>เพิ่ม</translation>
    </message>
    <message>
        <source>Support multiple mpg</source>
        <extracomment>Note under the input list: several MPEG files may be chosen</extracomment>
        <translation>รองรับหลายไฟล์ mpg</translation>
    </message>
    <message>
        <source>BIN Output file</source>
        <translation>ไฟล์ BIN ขาออก</translation>
    </message>
    <message>
        <source>Out</source>
        <extracomment>Button: chooses the output file (the BIN image)</extracomment>
        <translation>เลือก</translation>
    </message>
    <message>
        <source>use 2336 byte sectors for output</source>
        <translation>ใช้เซกเตอร์ 2336 ไบต์สำหรับผลลัพธ์</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The disc&apos;s volume label (its name), not a text label</extracomment>
        <translation>ชื่อแผ่น</translation>
    </message>
    <message>
        <source>update scan data offsets in video</source>
        <extracomment>First line of a check box caption; the next line goes on with &quot; mpeg2 stream (broken svcd mode)&quot;</extracomment>
        <translation>ปรับปรุงออฟเซ็ตข้อมูลสแกนในวิดีโอ</translation>
    </message>
    <message>
        <source> mpeg2 stream (broken svcd mode)</source>
        <extracomment>Second line of the caption &quot;update scan data offsets in video&quot;; keep the leading space</extracomment>
        <translation> สตรีม mpeg2 (โหมด svcd แบบเสีย)</translation>
    </message>
    <message>
        <source>Make bin</source>
        <extracomment>Button: makes the disc image (CUE/BIN files)</extracomment>
        <translation>สร้างอิมเมจ</translation>
    </message>
    <message>
        <source>Burn the bin</source>
        <extracomment>Button: opens the burn window to write the image to a CD</extracomment>
        <translation>เขียนอิมเมจ</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the tool&apos;s output</extracomment>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>ไฟล์ MPEG</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>ทุกไฟล์</translation>
    </message>
    <message>
        <source>A file name is missing in the output name &quot;%1&quot;: it names only the folder</source>
        <translation>ชื่อขาออก &quot;%1&quot; ไม่มีชื่อไฟล์: ระบุเพียงโฟลเดอร์</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist or cannot be opened</source>
        <translation>โฟลเดอร์ขาออก &quot;%1&quot; ไม่มีอยู่หรือเปิดไม่ได้</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>ล้มเหลวด้วยรหัสออก %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the tool has ended</extracomment>
        <translation>เสร็จสิ้น</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <extracomment>Accessible name of the bar that shows how far the conversion of a video is</extracomment>
        <translation>ความคืบหน้าการแปลง</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no picture: a video disc cannot show it. Remove it from the input list</source>
        <translation>&quot;%1&quot; ไม่มีภาพ: แผ่นวิดีโอแสดงไฟล์นี้ไม่ได้ ลบไฟล์นี้ออกจากรายการขาเข้า</translation>
    </message>
    <message>
        <source>Using %1 again, converted from %2 before</source>
        <extracomment>Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again</extracomment>
        <translation>ใช้ %1 อีกครั้ง ซึ่งแปลงมาจาก %2 ก่อนหน้านี้</translation>
    </message>
    <message>
        <source>Converting %1 into %2</source>
        <translation>กำลังแปลง %1 เป็น %2</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)</extracomment>
        <translation>%1 - กำลังแปลง %2: เสร็จแล้ว %3% เหลืออีก %4</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done</extracomment>
        <translation>%1 - กำลังแปลง %2: เสร็จแล้ว %3%</translation>
    </message>
    <message>
        <source>Converted %1</source>
        <translation>แปลงเสร็จแล้ว %1</translation>
    </message>
    <message>
        <source>The converted file &quot;%1&quot; could not be put in place</source>
        <translation>ไม่สามารถย้ายไฟล์ที่แปลงแล้ว &quot;%1&quot; ไปไว้ในตำแหน่งได้</translation>
    </message>
    <message>
        <source>ffmpeg ended with exit code %1</source>
        <translation>ffmpeg จบการทำงานด้วยรหัสออก %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be converted: %2</source>
        <translation>ไม่สามารถแปลง &quot;%1&quot; ได้: %2</translation>
    </message>
    <message>
        <source>Disc time: %1 (%2 sectors)</source>
        <extracomment>Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors</extracomment>
        <translation>เวลาบนแผ่น: %1 (%2 เซกเตอร์)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit an 80-minute CD-R (359,999 sectors)</source>
        <translation>คำเตือน: อิมเมจใหญ่เกินแผ่น CD-R 80 นาที (359,999 เซกเตอร์)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one</source>
        <translation>คำเตือน: อิมเมจใหญ่เกินแผ่น CD-R 74 นาที (333,000 เซกเตอร์) แต่ใส่แผ่น 80 นาทีได้</translation>
    </message>
    <message>
        <source>(%1 more lines of ffmpeg left out)</source>
        <extracomment>Log line after the first error lines of ffmpeg for one file: how many more it printed</extracomment>
        <translation>(ละไว้อีก %1 บรรทัดของ ffmpeg)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input list, or install an ffmpeg that reads it</source>
        <extracomment>%1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)</extracomment>
        <translation>แปลง &quot;%1&quot; ไม่ได้: ffmpeg ไม่มีตัวถอดรหัสสำหรับภาพของไฟล์นี้ (%2) ลบไฟล์นี้ออกจากรายการขาเข้า หรือติดตั้ง ffmpeg ที่อ่านไฟล์นี้ได้</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; ต้องแปลงก่อนลงแผ่น ซึ่งต้องใช้ ffprobe และ ffmpeg แต่หา ffprobe ไม่พบ ติดตั้ง ffmpeg แล้วสร้างอิมเมจอีกครั้ง</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; ต้องแปลงก่อนลงแผ่น ซึ่งต้องใช้ ffmpeg แต่หา ffmpeg ไม่พบ ติดตั้ง ffmpeg แล้วสร้างอิมเมจอีกครั้ง</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs ffmpeg %3 or later. Install a newer ffmpeg, then make the image again</source>
        <extracomment>%1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works</extracomment>
        <translation>&quot;%1&quot; ต้องแปลงก่อนลงแผ่น แต่ ffmpeg ที่พบเป็นรุ่น %2 และ Torvane ต้องใช้ ffmpeg %3 ขึ้นไป ติดตั้ง ffmpeg รุ่นใหม่กว่า แล้วสร้างอิมเมจอีกครั้ง</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists, and Torvane has no record of making it from &quot;%2&quot;; it is left as it is. Move or rename it, then make the image again</source>
        <translation>มี &quot;%1&quot; อยู่แล้ว และ Torvane ไม่มีบันทึกว่าสร้างไฟล์นี้จาก &quot;%2&quot; จึงปล่อยไว้ตามเดิม ย้ายหรือเปลี่ยนชื่อไฟล์ แล้วสร้างอิมเมจอีกครั้ง</translation>
    </message>
    <message>
        <source>Video and sound files</source>
        <extracomment>Filter of the Add dialog: videos of any kind and sound files</extracomment>
        <translation>ไฟล์วิดีโอและเสียง</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read (ffprobe: %2). Remove it from the input list</source>
        <extracomment>%1 a file, %2 what ffprobe said of it (in English), e.g. &quot;moov atom not found&quot;</extracomment>
        <translation>อ่าน &quot;%1&quot; ไม่ได้ (ffprobe: %2) ลบไฟล์นี้ออกจากรายการขาเข้า</translation>
    </message>
    <message>
        <source>Looking for a scene change in %1 at %2, where the disc ends</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for</extracomment>
        <translation>กำลังหาจุดเปลี่ยนฉากใน %1 ที่ %2 ซึ่งเป็นจุดที่แผ่นสิ้นสุด</translation>
    </message>
    <message>
        <source>Cutting %2 of %1 for disc %3 of %4</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs</extracomment>
        <translation>กำลังตัดช่วง %2 ของ %1 สำหรับแผ่นที่ %3 จาก %4</translation>
    </message>
    <message>
        <source>Made %1: disc %2 of %3, disc time %4 (%5 sectors)</source>
        <extracomment>Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time (h:mm:ss or m:ss), %5 its size in CD sectors</extracomment>
        <translation>สร้าง %1 แล้ว: แผ่นที่ %2 จาก %3 เวลาของแผ่น %4 (%5 เซกเตอร์)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be cut for disc %2</source>
        <extracomment>%1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow</extracomment>
        <translation>ตัด &quot;%1&quot; สำหรับแผ่นที่ %2 ไม่ได้</translation>
    </message>
    <message>
        <source>%1 - disc %2 of %3</source>
        <extracomment>Window title: %1 program name, %2 the disc being converted for, %3 the number of discs</extracomment>
        <translation>%1 - แผ่นที่ %2 จาก %3</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left in all</source>
        <extracomment>Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done, %4 time left of all the files (h:mm:ss or m:ss)</extracomment>
        <translation>%1 - กำลังแปลง %2: เสร็จแล้ว %3% เหลือทั้งหมด %4</translation>
    </message>
    <message>
        <source>Warning: %1 does not fit the disc (%2 sectors)</source>
        <extracomment>Log line after an image of a set of discs came out larger than planned: %1 its cue sheet, %2 the disc&apos;s size in CD sectors</extracomment>
        <translation>คำเตือน: %1 ใหญ่เกินแผ่น (%2 เซกเตอร์)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, or make one image anyway</source>
        <translation>&quot;%1&quot; ต้องตัดแบ่งเพื่อทำชุดแผ่น ซึ่งต้องใช้ ffmpeg แต่หา ffmpeg ไม่พบ ติดตั้ง ffmpeg หรือสร้างอิมเมจเดียวไปเลย</translation>
    </message>
    <message>
        <source>Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu&apos;s pages, %4 seconds</extracomment>
        <translation>กำลังสร้างเมนูของ %1: %2 แทร็กใน %3 หน้า; หากไม่กดปุ่มภายใน %4 วินาที จะเล่นทั้งแผ่น</translation>
    </message>
    <message>
        <source>Chapters of %1: %2 entry points, every %3 minutes</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them</extracomment>
        <translation>บทของ %1: %2 จุดเริ่มเล่น ทุก %3 นาที</translation>
    </message>
    <message>
        <source>The menu of &quot;%1&quot; could not be made</source>
        <extracomment>%1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow</extracomment>
        <translation>ไม่สามารถสร้างเมนูของ &quot;%1&quot; ได้</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named in the description of a disc with a menu or chapters: it holds a control character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters</source>
        <translation>&quot;%1&quot; ไม่สามารถเขียนลงในคำอธิบายของแผ่นที่มีเมนูหรือบทได้: มีอักขระควบคุมหรือไบต์ที่ไม่ใช่ UTF-8 โปรดเปลี่ยนชื่อ หรือสร้างแผ่นโดยไม่มีเมนูและบท</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the file has no short name and cannot be linked beside the image. Rename it or its folder, or make the disc without a menu and chapters</source>
        <translation>ไม่สามารถส่ง &quot;%1&quot; ให้ vcdxbuild ได้ เพราะที่นี่เปิดได้เฉพาะชื่อที่เป็นอักษรละตินธรรมดา และไฟล์นี้ไม่มีชื่อสั้นและไม่สามารถสร้างลิงก์ข้างอิมเมจได้ โปรดเปลี่ยนชื่อไฟล์หรือโฟลเดอร์ หรือสร้างแผ่นโดยไม่มีเมนูและบท</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Burn CUE/BIN</source>
        <translation>เขียน CUE/BIN</translation>
    </message>
    <message>
        <source>Device:</source>
        <extracomment>The CD recorder to use</extracomment>
        <translation>เครื่องเขียน:</translation>
    </message>
    <message>
        <source>Overburn</source>
        <extracomment>cdrecord&apos;s -overburn: write beyond the disc&apos;s official capacity</extracomment>
        <translation>เขียนเกินความจุ</translation>
    </message>
    <message>
        <source>Open and Burn</source>
        <extracomment>Button: chooses a cue sheet and burns it to the disc</extracomment>
        <translation>เปิดและเขียน</translation>
    </message>
    <message>
        <source>Erase the CD</source>
        <extracomment>Button: blanks a rewritable disc (CD-RW)</extracomment>
        <translation>ลบแผ่น CD</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>ปิด</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the recorder&apos;s output</extracomment>
        <translation>บันทึก</translation>
    </message>
    <message>
        <source>Burn progress</source>
        <translation>ความคืบหน้าการเขียน</translation>
    </message>
    <message>
        <source>A burn is running. Stop it and close the window? A write-once disc will be unusable.</source>
        <translation>กำลังเขียนแผ่นอยู่ หยุดและปิดหน้าต่างหรือไม่? แผ่นชนิดเขียนครั้งเดียวจะใช้งานไม่ได้</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>ล้มเหลวด้วยรหัสออก %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the recorder has ended</extracomment>
        <translation>เสร็จสิ้น</translation>
    </message>
    <message>
        <source>An erase is running. Stop it and close the window?</source>
        <extracomment>Asked when Ctrl+C or a closed terminal would end the program during an erase</extracomment>
        <translation>กำลังลบแผ่นอยู่ หยุดและปิดหน้าต่างหรือไม่?</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the burn was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn</extracomment>
        <translation>ระบบสั่งปิดโปรแกรม (SIGTERM): หยุดการเขียนแผ่นแล้ว</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the erase was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase</extracomment>
        <translation>ระบบสั่งปิดโปรแกรม (SIGTERM): หยุดการลบแผ่นแล้ว</translation>
    </message>
    <message>
        <source>Next: disc %1 of %2, %3. Put in a blank disc and burn it.</source>
        <extracomment>Log line after a good burn of a disc of a set: %1 the next disc&apos;s number, %2 the number of discs in the set, %3 the next disc&apos;s cue sheet</extracomment>
        <translation>ถัดไป: แผ่นที่ %1 จาก %2, %3 ใส่แผ่นเปล่าแล้วเขียนแผ่นนั้น</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>ข้อผิดพลาดที่ไม่รู้จัก</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop added to the end of an error message that has none</extracomment>
        <translation>.</translation>
    </message>
</context>
</TS>
