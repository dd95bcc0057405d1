<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ms_MY">
<context>
    <name>MenuPicture</name>
    <message>
        <source>%1 (part %2)</source>
        <extracomment>A track on a disc&apos;s menu that is a part of a file cut over discs: %1 the file&apos;s name, %2 the part&apos;s number</extracomment>
        <translation>%1 (bahagian %2)</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>On a disc&apos;s menu, the disc of a set: %1 its number, %2 how many discs</extracomment>
        <translation>Cakera %1 daripada %2</translation>
    </message>
    <message>
        <source>Press a track&apos;s number to play it</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s number keys play the track with that number</extracomment>
        <translation>Tekan nombor trek untuk memainkannya</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Previous key turns to the page before</extracomment>
        <translation>◀ Sebelumnya</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>On a disc&apos;s menu with more than one page: %1 this page&apos;s number, %2 how many pages</extracomment>
        <translation>Halaman %1 daripada %2</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Next key turns to the page after</extracomment>
        <translation>Seterusnya ▶</translation>
    </message>
</context>
<context>
    <name>TConvertQuestion</name>
    <message>
        <source>Convert videos</source>
        <extracomment>Title of the question asked before video files are converted for the disc</extracomment>
        <translation>Tukar video</translation>
    </message>
    <message>
        <source>These files are not ready for the disc and will be converted first:</source>
        <translation>Fail-fail ini belum sedia untuk cakera dan akan ditukar terlebih dahulu:</translation>
    </message>
    <message>
        <source>The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).</source>
        <translation>Fail baharu diletakkan dalam %1, dinamakan mengikut sumbernya (name.vcd.mpg atau name.svcd.mpg).</translation>
    </message>
    <message>
        <source>TV system</source>
        <extracomment>The colour TV standard of the converted video: PAL or NTSC</extracomment>
        <translation>Sistem TV</translation>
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
        <translation>Tukar</translation>
    </message>
    <message>
        <source>Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate, %6 MPEG-1 or MPEG-2</extracomment>
        <translation>Kepada: %1, %2, %3x%4 pada %5 frames/s, video %6 dengan bunyi MP2, 44.1 kHz stereo.</translation>
    </message>
    <message>
        <source>Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first track).</source>
        <extracomment>%1 playing time of the whole disc (m:ss), %2 its size in CD sectors</extracomment>
        <translation>Masa cakera bagi seluruh senarai: kira-kira %1 (%2 sektor, termasuk jeda dua saat sebelum trek pertama).</translation>
    </message>
    <message>
        <source>It does not fit an 80-minute CD-R (359,999 sectors).</source>
        <translation>Tidak muat dalam CD-R 80 minit (359,999 sektor).</translation>
    </message>
    <message>
        <source>It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.</source>
        <translation>Tidak muat dalam CD-R 74 minit (333,000 sektor); ia muat dalam CD-R 80 minit.</translation>
    </message>
    <message>
        <source>Files that go on the disc as they are decide it: one disc holds one TV system (%1).</source>
        <translation>Ditentukan oleh fail yang masuk ke cakera seadanya: satu cakera hanya memuat satu sistem TV (%1).</translation>
    </message>
    <message>
        <source>Use as they are</source>
        <extracomment>Button: makes the image with the files that vcdimager takes as they are, unconverted</extracomment>
        <translation>Guna seadanya</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A file to convert (%1) and why it is not ready for the disc (%2)</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, converted from it before, is used again</source>
        <translation>%1, yang dahulu ditukar daripadanya, digunakan semula</translation>
    </message>
    <message>
        <source>replaces %1, which is out of date: the file has changed since it was converted</source>
        <translation>menggantikan %1 yang sudah lapuk: fail itu berubah sejak ditukar</translation>
    </message>
    <message>
        <source>replaces %1, which an earlier version of Torvane converted differently</source>
        <translation>menggantikan %1, yang ditukar secara lain oleh versi Torvane yang lebih lama</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2</source>
        <extracomment>%1 a converted file, %2 PAL or NTSC</extracomment>
        <translation>menggantikan %1, yang ditukar untuk %2</translation>
    </message>
    <message>
        <source>[vcdimager takes it as it is, with a warning]</source>
        <translation>[vcdimager menerimanya seadanya, dengan amaran]</translation>
    </message>
    <message>
        <source>or, with &quot;Use as they are&quot;, those that vcdimager takes go on the disc unchanged.</source>
        <translation>atau, dengan &quot;Guna seadanya&quot;, fail yang diterima vcdimager masuk ke cakera tanpa diubah.</translation>
    </message>
    <message>
        <source>ffmpeg cannot be found: these files can only be used as they are.</source>
        <extracomment>Shown when ffmpeg is missing and every listed file can go on the disc unconverted</extracomment>
        <translation>ffmpeg tidak ditemui: fail-fail ini hanya boleh digunakan seadanya.</translation>
    </message>
    <message>
        <source>sound only: shown with its cover picture</source>
        <extracomment>A sound file (MP3, M4A...) becomes a video track that shows its album cover</extracomment>
        <translation>bunyi sahaja: dipaparkan dengan gambar kulitnya</translation>
    </message>
    <message>
        <source>sound only: shown on a black picture</source>
        <extracomment>A sound file without album cover becomes a video track with a black picture</extracomment>
        <translation>bunyi sahaja: dipaparkan pada gambar hitam</translation>
    </message>
    <message>
        <source>replaces %1, whose modification time has changed since it was converted</source>
        <extracomment>%1 a converted file whose modification time is not the one Torvane recorded (copied without its time)</extracomment>
        <translation>menggantikan %1, yang masa ubah suainya berubah sejak ditukar</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2 at %3 frames/s</source>
        <extracomment>%1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)</extracomment>
        <translation>menggantikan %1, yang ditukar untuk %2 pada %3 frames/s</translation>
    </message>
    <message>
        <source>74 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>74 minit (%1 sektor)</translation>
    </message>
    <message>
        <source>80 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>80 minit (%1 sektor)</translation>
    </message>
    <message>
        <source>90 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>90 minit (%1 sektor), perlukan perakam dan cakera kosong yang menyokongnya</translation>
    </message>
    <message>
        <source>99 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>99 minit (%1 sektor), perlukan perakam dan cakera kosong yang menyokongnya</translation>
    </message>
    <message>
        <source>Make the disc images</source>
        <extracomment>Title of the question asked when files that are ready for the disc do not fit one disc</extracomment>
        <translation>Buat imej cakera</translation>
    </message>
    <message>
        <source>The images go into %1.</source>
        <translation>Imej disimpan ke dalam %1.</translation>
    </message>
    <message>
        <source>Disc size:</source>
        <extracomment>Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)</extracomment>
        <translation>Saiz cakera:</translation>
    </message>
    <message>
        <source>Make images</source>
        <extracomment>Button: makes the disc images of files that are ready for the disc</extracomment>
        <translation>Buat imej</translation>
    </message>
    <message>
        <source>The list does not fit one disc</source>
        <extracomment>Group of the choices for a list that takes more than one disc</extracomment>
        <translation>Senarai tidak muat dalam satu cakera</translation>
    </message>
    <message>
        <source>Split onto discs</source>
        <extracomment>A choice for a list that does not fit one disc: several discs, files cut where needed</extracomment>
        <translation>Bahagikan kepada beberapa cakera</translation>
    </message>
    <message>
        <source>Fit on one disc</source>
        <extracomment>A choice for a list that does not fit one disc: a lower video bit rate so that it fits</extracomment>
        <translation>Muatkan dalam satu cakera</translation>
    </message>
    <message>
        <source>One image anyway</source>
        <extracomment>A choice for a list that does not fit one disc: one image all the same, for overburning</extracomment>
        <translation>Tetap satu imej</translation>
    </message>
    <message>
        <source>Plan of the discs</source>
        <extracomment>Accessible name of the table of the discs, their files and what becomes of each</extracomment>
        <translation>Rancangan cakera</translation>
    </message>
    <message>
        <source>Disc and files</source>
        <extracomment>Column headers of the table of the discs: the disc or file, its time, what happens to it</extracomment>
        <translation>Cakera dan fail</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Masa</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>Apa yang berlaku</translation>
    </message>
    <message>
        <source>%1 discs of this size, the files in the list&apos;s order; a file that does not fit is cut near a change of scene.</source>
        <extracomment>%1 how many discs (2 or more)</extracomment>
        <translation>%1 cakera bersaiz ini, fail mengikut susunan senarai; fail yang tidak muat dipotong berhampiran pertukaran babak.</translation>
    </message>
    <message>
        <source>Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.</source>
        <extracomment>%1 a file whose playing time ffprobe could not tell</extracomment>
        <translation>Tidak boleh: panjang %1 tidak diketahui, jadi ia tidak dapat dipotong supaya muat dalam cakera.</translation>
    </message>
    <message>
        <source>The converted videos&apos; picture at %1 kbit/s instead of the usual rate, so that the list fits (the lowest taken is %2 kbit/s).</source>
        <extracomment>%1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered</extracomment>
        <translation>Gambar video yang ditukar pada %1 kbit/s dan bukan kadar biasa, supaya senarai muat (terendah yang diterima ialah %2 kbit/s).</translation>
    </message>
    <message>
        <source>Not possible: files used as they are keep their size, and they take more than one disc.</source>
        <translation>Tidak boleh: fail yang diguna seadanya kekal saiznya, dan ia memerlukan lebih daripada satu cakera.</translation>
    </message>
    <message>
        <source>Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one disc.</source>
        <extracomment>%1 the lowest video bit rate offered</extracomment>
        <translation>Tidak boleh: walaupun pada %1 kbit/s, kadar bit terendah yang diterima, senarai tidak muat dalam satu cakera.</translation>
    </message>
    <message>
        <source>One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written by overburning.</source>
        <extracomment>%1 the sectors of the whole list, %2 the disc&apos;s capacity in sectors</extracomment>
        <translation>Satu imej %1 sektor: ia tidak muat dalam cakera (%2 sektor) dan hanya boleh ditulis dengan bakar lebih.</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>A disc of a set in the table of the plan: %1 its number, %2 how many discs</extracomment>
        <translation>Cakera %1 daripada %2</translation>
    </message>
    <message>
        <source>%1, the videos at %2 kbit/s</source>
        <extracomment>%1 the image&apos;s cue sheet, %2 the converted videos&apos; bit rate</extracomment>
        <translation>%1, video pada %2 kbit/s</translation>
    </message>
    <message>
        <source>%1, larger than the disc</source>
        <extracomment>%1 the image&apos;s cue sheet; the image is larger than the disc</extracomment>
        <translation>%1, lebih besar daripada cakera</translation>
    </message>
    <message>
        <source>used as it is</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>diguna seadanya</translation>
    </message>
    <message>
        <source>used as it is, cut</source>
        <translation>diguna seadanya, dipotong</translation>
    </message>
    <message>
        <source>converted</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>ditukar</translation>
    </message>
    <message>
        <source>converted, cut</source>
        <translation>ditukar, dipotong</translation>
    </message>
    <message>
        <source>used again</source>
        <extracomment>What becomes of a file on the disc: the file converted from it before is used</extracomment>
        <translation>diguna semula</translation>
    </message>
    <message>
        <source>used again, cut</source>
        <translation>diguna semula, dipotong</translation>
    </message>
    <message>
        <source>The listed files are ready for the disc and go on it as they are.</source>
        <extracomment>A list of files that are ready for the disc, asked about because they do not fit one disc</extracomment>
        <translation>Fail dalam senarai sudah sedia untuk cakera dan diguna seadanya.</translation>
    </message>
    <message>
        <source>The discs: %1, %2.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC</extracomment>
        <translation>Cakera: %1, %2.</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Check box: the disc gets a menu to choose its tracks from</extracomment>
        <translation>Menu</translation>
    </message>
    <message>
        <source>A still picture of the tracks; the number keys play one.</source>
        <extracomment>The note under the Menu check box: the menu is a still picture; the remote&apos;s number keys play a track</extracomment>
        <translation>Gambar pegun senarai trek; kekunci nombor memainkan salah satunya.</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <extracomment>Label of the choice of chapters: points in each track that the remote&apos;s Next and Previous keys skip to</extracomment>
        <translation>Bab:</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice of chapters: none</extracomment>
        <translation>Tiada</translation>
    </message>
    <message>
        <source>Every %1 minutes</source>
        <extracomment>A choice of chapters: a chapter every %1 minutes (5 or 10) of each track</extracomment>
        <translation>Setiap %1 minit</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>A required Program doesn&apos;t exist.</source>
        <translation>Program yang diperlukan tidak wujud.</translation>
    </message>
    <message>
        <source>The pipes to a required program could not be created.</source>
        <translation>Paip ke program yang diperlukan tidak dapat dicipta.</translation>
    </message>
    <message>
        <source>The character %1 cannot be passed to the program in this system&apos;s code page, so the program was not started</source>
        <extracomment>%1 names the character and its code point, e.g. &quot;ệ&quot; (U+1EC7)</extracomment>
        <translation>Aksara %1 tidak dapat dihantar kepada program melalui halaman kod sistem ini, jadi program tidak dimulakan</translation>
    </message>
    <message>
        <source>Tools cannot be run on this system: pidfd_open is not available (%1). It is needed to see a tool&apos;s end; it came with Linux 5.3, and a sandbox such as a container&apos;s seccomp profile must allow it. No tool was started.</source>
        <extracomment>%1 is the system&apos;s error text</extracomment>
        <translation>Alat tidak dapat dijalankan pada sistem ini: pidfd_open tidak tersedia (%1). Ia diperlukan untuk mengetahui bila alat tamat; ia diperkenalkan dalam Linux 5.3, dan kotak pasir seperti profil seccomp bekas (container) mesti membenarkannya. Tiada alat dimulakan.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>MPEG Input file</source>
        <translation>Fail input MPEG</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button: adds MPEG files to the input list</extracomment>
        <translation>Tambah</translation>
    </message>
    <message>
        <source>Support multiple mpg</source>
        <extracomment>Note under the input list: several MPEG files may be chosen</extracomment>
        <translation>Menyokong berbilang fail mpg</translation>
    </message>
    <message>
        <source>BIN Output file</source>
        <translation>Fail output BIN</translation>
    </message>
    <message>
        <source>Out</source>
        <extracomment>Button: chooses the output file (the BIN image)</extracomment>
        <translation>Pilih</translation>
    </message>
    <message>
        <source>use 2336 byte sectors for output</source>
        <translation>guna sektor 2336 bait untuk output</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The disc&apos;s volume label (its name), not a text label</extracomment>
        <translation>Label cakera</translation>
    </message>
    <message>
        <source>update scan data offsets in video</source>
        <extracomment>First line of a check box caption; the next line goes on with &quot; mpeg2 stream (broken svcd mode)&quot;</extracomment>
        <translation>kemas kini ofset data imbasan dalam video</translation>
    </message>
    <message>
        <source> mpeg2 stream (broken svcd mode)</source>
        <extracomment>Second line of the caption &quot;update scan data offsets in video&quot;; keep the leading space</extracomment>
        <translation> strim mpeg2 (mod svcd rosak)</translation>
    </message>
    <message>
        <source>Make bin</source>
        <extracomment>Button: makes the disc image (CUE/BIN files)</extracomment>
        <translation>Buat imej</translation>
    </message>
    <message>
        <source>Burn the bin</source>
        <extracomment>Button: opens the burn window to write the image to a CD</extracomment>
        <translation>Bakar imej</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the tool&apos;s output</extracomment>
        <translation>Log</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>Fail MPEG</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Semua fail</translation>
    </message>
    <message>
        <source>A file name is missing in the output name &quot;%1&quot;: it names only the folder</source>
        <translation>Nama output &quot;%1&quot; tiada nama fail: ia hanya menamakan folder</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist or cannot be opened</source>
        <translation>Folder output &quot;%1&quot; tidak wujud atau tidak dapat dibuka</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>Gagal dengan kod keluar %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the tool has ended</extracomment>
        <translation>Selesai</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <extracomment>Accessible name of the bar that shows how far the conversion of a video is</extracomment>
        <translation>Kemajuan penukaran</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no picture: a video disc cannot show it. Remove it from the input list</source>
        <translation>&quot;%1&quot; tidak mengandungi gambar: cakera video tidak dapat memaparkannya. Alih keluar fail itu daripada senarai input</translation>
    </message>
    <message>
        <source>Using %1 again, converted from %2 before</source>
        <extracomment>Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again</extracomment>
        <translation>Menggunakan semula %1, yang ditukar daripada %2 sebelum ini</translation>
    </message>
    <message>
        <source>Converting %1 into %2</source>
        <translation>Menukar %1 kepada %2</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)</extracomment>
        <translation>%1 - menukar %2: %3% selesai, tinggal %4</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done</extracomment>
        <translation>%1 - menukar %2: %3% selesai</translation>
    </message>
    <message>
        <source>Converted %1</source>
        <translation>Siap ditukar: %1</translation>
    </message>
    <message>
        <source>The converted file &quot;%1&quot; could not be put in place</source>
        <translation>Fail yang ditukar &quot;%1&quot; tidak dapat diletakkan di tempatnya</translation>
    </message>
    <message>
        <source>ffmpeg ended with exit code %1</source>
        <translation>ffmpeg tamat dengan kod keluar %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be converted: %2</source>
        <translation>&quot;%1&quot; tidak dapat ditukar: %2</translation>
    </message>
    <message>
        <source>Disc time: %1 (%2 sectors)</source>
        <extracomment>Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors</extracomment>
        <translation>Masa cakera: %1 (%2 sektor)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit an 80-minute CD-R (359,999 sectors)</source>
        <translation>Amaran: imej tidak muat dalam CD-R 80 minit (359,999 sektor)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one</source>
        <translation>Amaran: imej tidak muat dalam CD-R 74 minit (333,000 sektor); ia muat dalam CD-R 80 minit</translation>
    </message>
    <message>
        <source>(%1 more lines of ffmpeg left out)</source>
        <extracomment>Log line after the first error lines of ffmpeg for one file: how many more it printed</extracomment>
        <translation>(%1 baris lagi daripada ffmpeg tidak ditunjukkan)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input list, or install an ffmpeg that reads it</source>
        <extracomment>%1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)</extracomment>
        <translation>&quot;%1&quot; tidak dapat ditukar: ffmpeg tiada penyahkod untuk gambarnya (%2). Alih keluar fail itu daripada senarai input, atau pasang ffmpeg yang boleh membacanya</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; mesti ditukar untuk cakera, yang memerlukan ffprobe dan ffmpeg, dan ffprobe tidak ditemui. Pasang ffmpeg, kemudian buat imej sekali lagi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; mesti ditukar untuk cakera, yang memerlukan ffmpeg, dan ffmpeg tidak ditemui. Pasang ffmpeg, kemudian buat imej sekali lagi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs ffmpeg %3 or later. Install a newer ffmpeg, then make the image again</source>
        <extracomment>%1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works</extracomment>
        <translation>&quot;%1&quot; mesti ditukar untuk cakera, tetapi ffmpeg yang ditemui ialah versi %2 dan Torvane memerlukan ffmpeg %3 atau lebih baharu. Pasang ffmpeg yang lebih baharu, kemudian buat imej sekali lagi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists, and Torvane has no record of making it from &quot;%2&quot;; it is left as it is. Move or rename it, then make the image again</source>
        <translation>&quot;%1&quot; sudah wujud, dan Torvane tiada rekod membuatnya daripada &quot;%2&quot;; ia dibiarkan seadanya. Alihkan atau namakan semula, kemudian buat imej sekali lagi</translation>
    </message>
    <message>
        <source>Video and sound files</source>
        <extracomment>Filter of the Add dialog: videos of any kind and sound files</extracomment>
        <translation>Fail video dan bunyi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read (ffprobe: %2). Remove it from the input list</source>
        <extracomment>%1 a file, %2 what ffprobe said of it (in English), e.g. &quot;moov atom not found&quot;</extracomment>
        <translation>&quot;%1&quot; tidak dapat dibaca (ffprobe: %2). Alih keluar fail itu daripada senarai input</translation>
    </message>
    <message>
        <source>Looking for a scene change in %1 at %2, where the disc ends</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for</extracomment>
        <translation>Mencari pertukaran babak dalam %1 pada %2, tempat cakera berakhir</translation>
    </message>
    <message>
        <source>Cutting %2 of %1 for disc %3 of %4</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs</extracomment>
        <translation>Memotong %2 daripada %1 untuk cakera %3 daripada %4</translation>
    </message>
    <message>
        <source>Made %1: disc %2 of %3, disc time %4 (%5 sectors)</source>
        <extracomment>Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time (h:mm:ss or m:ss), %5 its size in CD sectors</extracomment>
        <translation>Dibuat %1: cakera %2 daripada %3, masa cakera %4 (%5 sektor)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be cut for disc %2</source>
        <extracomment>%1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow</extracomment>
        <translation>&quot;%1&quot; tidak dapat dipotong untuk cakera %2</translation>
    </message>
    <message>
        <source>%1 - disc %2 of %3</source>
        <extracomment>Window title: %1 program name, %2 the disc being converted for, %3 the number of discs</extracomment>
        <translation>%1 - cakera %2 daripada %3</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left in all</source>
        <extracomment>Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done, %4 time left of all the files (h:mm:ss or m:ss)</extracomment>
        <translation>%1 - menukar %2: %3% selesai, berbaki %4 kesemuanya</translation>
    </message>
    <message>
        <source>Warning: %1 does not fit the disc (%2 sectors)</source>
        <extracomment>Log line after an image of a set of discs came out larger than planned: %1 its cue sheet, %2 the disc&apos;s size in CD sectors</extracomment>
        <translation>Amaran: %1 tidak muat dalam cakera (%2 sektor)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, or make one image anyway</source>
        <translation>&quot;%1&quot; mesti dipotong untuk satu set cakera, yang memerlukan ffmpeg, dan ffmpeg tidak ditemui. Pasang ffmpeg, atau buat satu imej juga</translation>
    </message>
    <message>
        <source>Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu&apos;s pages, %4 seconds</extracomment>
        <translation>Membuat menu %1: %2 trek dalam %3 halaman; selepas %4 saat tanpa kekunci, seluruh cakera dimainkan</translation>
    </message>
    <message>
        <source>Chapters of %1: %2 entry points, every %3 minutes</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them</extracomment>
        <translation>Bab %1: %2 titik masuk, setiap %3 minit</translation>
    </message>
    <message>
        <source>The menu of &quot;%1&quot; could not be made</source>
        <extracomment>%1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow</extracomment>
        <translation>Menu &quot;%1&quot; tidak dapat dibuat</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named in the description of a disc with a menu or chapters: it holds a control character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters</source>
        <translation>&quot;%1&quot; tidak dapat ditulis dalam perihalan cakera dengan menu atau bab: ia mengandungi aksara kawalan atau bait yang bukan UTF-8. Namakan semula, atau buat cakera tanpa menu dan bab</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the file has no short name and cannot be linked beside the image. Rename it or its folder, or make the disc without a menu and chapters</source>
        <translation>&quot;%1&quot; tidak dapat diserahkan kepada vcdxbuild, yang di sini hanya membuka nama berhuruf Latin biasa; fail tiada nama pendek dan tidak dapat dipautkan di sebelah imej. Namakan semula fail atau foldernya, atau buat cakera tanpa menu dan bab</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Burn CUE/BIN</source>
        <translation>Bakar CUE/BIN</translation>
    </message>
    <message>
        <source>Device:</source>
        <extracomment>The CD recorder to use</extracomment>
        <translation>Peranti:</translation>
    </message>
    <message>
        <source>Overburn</source>
        <extracomment>cdrecord&apos;s -overburn: write beyond the disc&apos;s official capacity</extracomment>
        <translation>Bakar lebih</translation>
    </message>
    <message>
        <source>Open and Burn</source>
        <extracomment>Button: chooses a cue sheet and burns it to the disc</extracomment>
        <translation>Buka dan Bakar</translation>
    </message>
    <message>
        <source>Erase the CD</source>
        <extracomment>Button: blanks a rewritable disc (CD-RW)</extracomment>
        <translation>Padam CD</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Tutup</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the recorder&apos;s output</extracomment>
        <translation>Log</translation>
    </message>
    <message>
        <source>Burn progress</source>
        <translation>Kemajuan pembakaran</translation>
    </message>
    <message>
        <source>A burn is running. Stop it and close the window? A write-once disc will be unusable.</source>
        <translation>Pembakaran sedang berjalan. Hentikan dan tutup tetingkap? Cakera tulis-sekali tidak akan dapat digunakan.</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>Gagal dengan kod keluar %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the recorder has ended</extracomment>
        <translation>Selesai</translation>
    </message>
    <message>
        <source>An erase is running. Stop it and close the window?</source>
        <extracomment>Asked when Ctrl+C or a closed terminal would end the program during an erase</extracomment>
        <translation>Pemadaman sedang berjalan. Hentikan dan tutup tetingkap?</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the burn was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn</extracomment>
        <translation>Ditamatkan oleh sistem (SIGTERM): pembakaran dihentikan.</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the erase was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase</extracomment>
        <translation>Ditamatkan oleh sistem (SIGTERM): pemadaman dihentikan.</translation>
    </message>
    <message>
        <source>Next: disc %1 of %2, %3. Put in a blank disc and burn it.</source>
        <extracomment>Log line after a good burn of a disc of a set: %1 the next disc&apos;s number, %2 the number of discs in the set, %3 the next disc&apos;s cue sheet</extracomment>
        <translation>Seterusnya: cakera %1 daripada %2, %3. Masukkan cakera kosong dan bakarnya.</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Ralat tidak diketahui</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop added to the end of an error message that has none</extracomment>
        <translation>.</translation>
    </message>
</context>
</TS>
