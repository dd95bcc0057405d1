<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
<context>
    <name>MenuPicture</name>
    <message>
        <source>%1 (part %2)</source>
        <extracomment>A track on a disc&apos;s menu that is a part of a file cut over discs: %1 the file&apos;s name, %2 the part&apos;s number</extracomment>
        <translation>%1 (phần %2)</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>On a disc&apos;s menu, the disc of a set: %1 its number, %2 how many discs</extracomment>
        <translation>Đĩa %1/%2</translation>
    </message>
    <message>
        <source>Press a track&apos;s number to play it</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s number keys play the track with that number</extracomment>
        <translation>Bấm số của rãnh để phát</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Previous key turns to the page before</extracomment>
        <translation>◀ Trang trước</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>On a disc&apos;s menu with more than one page: %1 this page&apos;s number, %2 how many pages</extracomment>
        <translation>Trang %1/%2</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Next key turns to the page after</extracomment>
        <translation>Trang sau ▶</translation>
    </message>
</context>
<context>
    <name>TConvertQuestion</name>
    <message>
        <source>Convert videos</source>
        <extracomment>Title of the question asked before video files are converted for the disc</extracomment>
        <translation>Chuyển đổi video</translation>
    </message>
    <message>
        <source>These files are not ready for the disc and will be converted first:</source>
        <translation>Các tệp này chưa sẵn sàng cho đĩa và sẽ được chuyển đổi trước:</translation>
    </message>
    <message>
        <source>The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).</source>
        <translation>Các tệp mới được đặt vào %1, đặt tên theo tệp nguồn (name.vcd.mpg hoặc name.svcd.mpg).</translation>
    </message>
    <message>
        <source>TV system</source>
        <extracomment>The colour TV standard of the converted video: PAL or NTSC</extracomment>
        <translation>Hệ truyền hình</translation>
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
        <translation>Chuyển đổi</translation>
    </message>
    <message>
        <source>Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate, %6 MPEG-1 or MPEG-2</extracomment>
        <translation>Thành: %1, %2, %3x%4 ở %5 frames/s, video %6 với âm thanh MP2, 44.1 kHz stereo.</translation>
    </message>
    <message>
        <source>Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first track).</source>
        <extracomment>%1 playing time of the whole disc (m:ss), %2 its size in CD sectors</extracomment>
        <translation>Thời lượng đĩa của cả danh sách: khoảng %1 (%2 sector, tính cả khoảng lặng hai giây trước rãnh đầu tiên).</translation>
    </message>
    <message>
        <source>It does not fit an 80-minute CD-R (359,999 sectors).</source>
        <translation>Không vừa đĩa CD-R 80 phút (359.999 sector).</translation>
    </message>
    <message>
        <source>It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.</source>
        <translation>Không vừa đĩa CD-R 74 phút (333.000 sector); vừa đĩa 80 phút.</translation>
    </message>
    <message>
        <source>Files that go on the disc as they are decide it: one disc holds one TV system (%1).</source>
        <translation>Do các tệp được đưa nguyên trạng vào đĩa quyết định: mỗi đĩa chỉ có một hệ TV (%1).</translation>
    </message>
    <message>
        <source>Use as they are</source>
        <extracomment>Button: makes the image with the files that vcdimager takes as they are, unconverted</extracomment>
        <translation>Dùng nguyên trạng</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A file to convert (%1) and why it is not ready for the disc (%2)</extracomment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, converted from it before, is used again</source>
        <translation>%1, đã chuyển đổi từ tệp này trước đây, được dùng lại</translation>
    </message>
    <message>
        <source>replaces %1, which is out of date: the file has changed since it was converted</source>
        <translation>thay thế %1 đã lỗi thời: tệp đã thay đổi kể từ khi được chuyển đổi</translation>
    </message>
    <message>
        <source>replaces %1, which an earlier version of Torvane converted differently</source>
        <translation>thay thế %1, do phiên bản Torvane cũ hơn chuyển đổi theo cách khác</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2</source>
        <extracomment>%1 a converted file, %2 PAL or NTSC</extracomment>
        <translation>thay thế %1, đã được chuyển đổi cho %2</translation>
    </message>
    <message>
        <source>[vcdimager takes it as it is, with a warning]</source>
        <translation>[vcdimager nhận nguyên trạng, kèm cảnh báo]</translation>
    </message>
    <message>
        <source>or, with &quot;Use as they are&quot;, those that vcdimager takes go on the disc unchanged.</source>
        <translation>hoặc, với &quot;Dùng nguyên trạng&quot;, các tệp mà vcdimager nhận được sẽ vào đĩa không thay đổi.</translation>
    </message>
    <message>
        <source>ffmpeg cannot be found: these files can only be used as they are.</source>
        <extracomment>Shown when ffmpeg is missing and every listed file can go on the disc unconverted</extracomment>
        <translation>Không tìm thấy ffmpeg: các tệp này chỉ có thể dùng nguyên trạng.</translation>
    </message>
    <message>
        <source>sound only: shown with its cover picture</source>
        <extracomment>A sound file (MP3, M4A...) becomes a video track that shows its album cover</extracomment>
        <translation>chỉ có âm thanh: hiển thị cùng ảnh bìa</translation>
    </message>
    <message>
        <source>sound only: shown on a black picture</source>
        <extracomment>A sound file without album cover becomes a video track with a black picture</extracomment>
        <translation>chỉ có âm thanh: hiển thị trên nền đen</translation>
    </message>
    <message>
        <source>replaces %1, whose modification time has changed since it was converted</source>
        <extracomment>%1 a converted file whose modification time is not the one Torvane recorded (copied without its time)</extracomment>
        <translation>thay thế %1, có thời gian sửa đổi đã thay đổi kể từ khi được chuyển đổi</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2 at %3 frames/s</source>
        <extracomment>%1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)</extracomment>
        <translation>thay thế %1, đã được chuyển đổi cho %2 ở %3 frames/s</translation>
    </message>
    <message>
        <source>74 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>74 phút (%1 sector)</translation>
    </message>
    <message>
        <source>80 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>80 phút (%1 sector)</translation>
    </message>
    <message>
        <source>90 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>90 phút (%1 sector), cần ổ ghi và đĩa trắng hỗ trợ loại này</translation>
    </message>
    <message>
        <source>99 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>99 phút (%1 sector), cần ổ ghi và đĩa trắng hỗ trợ loại này</translation>
    </message>
    <message>
        <source>Make the disc images</source>
        <extracomment>Title of the question asked when files that are ready for the disc do not fit one disc</extracomment>
        <translation>Tạo các ảnh đĩa</translation>
    </message>
    <message>
        <source>The images go into %1.</source>
        <translation>Các ảnh đĩa được lưu vào %1.</translation>
    </message>
    <message>
        <source>Disc size:</source>
        <extracomment>Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)</extracomment>
        <translation>Dung lượng đĩa:</translation>
    </message>
    <message>
        <source>Make images</source>
        <extracomment>Button: makes the disc images of files that are ready for the disc</extracomment>
        <translation>Tạo ảnh đĩa</translation>
    </message>
    <message>
        <source>The list does not fit one disc</source>
        <extracomment>Group of the choices for a list that takes more than one disc</extracomment>
        <translation>Danh sách không vừa một đĩa</translation>
    </message>
    <message>
        <source>Split onto discs</source>
        <extracomment>A choice for a list that does not fit one disc: several discs, files cut where needed</extracomment>
        <translation>Chia ra nhiều đĩa</translation>
    </message>
    <message>
        <source>Fit on one disc</source>
        <extracomment>A choice for a list that does not fit one disc: a lower video bit rate so that it fits</extracomment>
        <translation>Nén vừa một đĩa</translation>
    </message>
    <message>
        <source>One image anyway</source>
        <extracomment>A choice for a list that does not fit one disc: one image all the same, for overburning</extracomment>
        <translation>Vẫn tạo một ảnh đĩa</translation>
    </message>
    <message>
        <source>Plan of the discs</source>
        <extracomment>Accessible name of the table of the discs, their files and what becomes of each</extracomment>
        <translation>Kế hoạch các đĩa</translation>
    </message>
    <message>
        <source>Disc and files</source>
        <extracomment>Column headers of the table of the discs: the disc or file, its time, what happens to it</extracomment>
        <translation>Đĩa và tệp</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Thời gian</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>Xử lý</translation>
    </message>
    <message>
        <source>%1 discs of this size, the files in the list&apos;s order; a file that does not fit is cut near a change of scene.</source>
        <extracomment>%1 how many discs (2 or more)</extracomment>
        <translation>%1 đĩa cỡ này, các tệp theo thứ tự trong danh sách; tệp không vừa sẽ được cắt gần chỗ chuyển cảnh.</translation>
    </message>
    <message>
        <source>Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.</source>
        <extracomment>%1 a file whose playing time ffprobe could not tell</extracomment>
        <translation>Không thể: không biết độ dài của %1 nên không cắt được cho vừa đĩa.</translation>
    </message>
    <message>
        <source>The converted videos&apos; picture at %1 kbit/s instead of the usual rate, so that the list fits (the lowest taken is %2 kbit/s).</source>
        <extracomment>%1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered</extracomment>
        <translation>Hình của các video chuyển đổi ở %1 kbit/s thay cho tốc độ thông thường để danh sách vừa đĩa (thấp nhất được chấp nhận là %2 kbit/s).</translation>
    </message>
    <message>
        <source>Not possible: files used as they are keep their size, and they take more than one disc.</source>
        <translation>Không thể: các tệp dùng nguyên trạng giữ nguyên kích thước, và chúng cần nhiều hơn một đĩa.</translation>
    </message>
    <message>
        <source>Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one disc.</source>
        <extracomment>%1 the lowest video bit rate offered</extracomment>
        <translation>Không thể: ngay cả ở %1 kbit/s, tốc độ bit thấp nhất được chấp nhận, danh sách vẫn không vừa một đĩa.</translation>
    </message>
    <message>
        <source>One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written by overburning.</source>
        <extracomment>%1 the sectors of the whole list, %2 the disc&apos;s capacity in sectors</extracomment>
        <translation>Một ảnh đĩa %1 sector: không vừa đĩa (%2 sector), chỉ ghi được bằng cách ghi tràn.</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>A disc of a set in the table of the plan: %1 its number, %2 how many discs</extracomment>
        <translation>Đĩa %1/%2</translation>
    </message>
    <message>
        <source>%1, the videos at %2 kbit/s</source>
        <extracomment>%1 the image&apos;s cue sheet, %2 the converted videos&apos; bit rate</extracomment>
        <translation>%1, video ở %2 kbit/s</translation>
    </message>
    <message>
        <source>%1, larger than the disc</source>
        <extracomment>%1 the image&apos;s cue sheet; the image is larger than the disc</extracomment>
        <translation>%1, lớn hơn đĩa</translation>
    </message>
    <message>
        <source>used as it is</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>dùng nguyên trạng</translation>
    </message>
    <message>
        <source>used as it is, cut</source>
        <translation>dùng nguyên trạng, được cắt</translation>
    </message>
    <message>
        <source>converted</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>được chuyển đổi</translation>
    </message>
    <message>
        <source>converted, cut</source>
        <translation>được chuyển đổi, được cắt</translation>
    </message>
    <message>
        <source>used again</source>
        <extracomment>What becomes of a file on the disc: the file converted from it before is used</extracomment>
        <translation>dùng lại</translation>
    </message>
    <message>
        <source>used again, cut</source>
        <translation>dùng lại, được cắt</translation>
    </message>
    <message>
        <source>The listed files are ready for the disc and go on it as they are.</source>
        <extracomment>A list of files that are ready for the disc, asked about because they do not fit one disc</extracomment>
        <translation>Các tệp trong danh sách đã sẵn sàng cho đĩa và được ghi nguyên trạng.</translation>
    </message>
    <message>
        <source>The discs: %1, %2.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC</extracomment>
        <translation>Các đĩa: %1, %2.</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Check box: the disc gets a menu to choose its tracks from</extracomment>
        <translation>Trình đơn</translation>
    </message>
    <message>
        <source>A still picture of the tracks; the number keys play one.</source>
        <extracomment>The note under the Menu check box: the menu is a still picture; the remote&apos;s number keys play a track</extracomment>
        <translation>Một ảnh tĩnh liệt kê các rãnh; phím số phát một rãnh.</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <extracomment>Label of the choice of chapters: points in each track that the remote&apos;s Next and Previous keys skip to</extracomment>
        <translation>Chương:</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice of chapters: none</extracomment>
        <translation>Không</translation>
    </message>
    <message>
        <source>Every %1 minutes</source>
        <extracomment>A choice of chapters: a chapter every %1 minutes (5 or 10) of each track</extracomment>
        <translation>Mỗi %1 phút</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>A required Program doesn&apos;t exist.</source>
        <translation>Chương trình cần thiết không tồn tại.</translation>
    </message>
    <message>
        <source>The pipes to a required program could not be created.</source>
        <translation>Không thể tạo đường ống tới chương trình cần thiết.</translation>
    </message>
    <message>
        <source>The character %1 cannot be passed to the program in this system&apos;s code page, so the program was not started</source>
        <extracomment>%1 names the character and its code point, e.g. &quot;ệ&quot; (U+1EC7)</extracomment>
        <translation>Không thể chuyển ký tự %1 cho chương trình qua bảng mã của hệ thống này, nên chương trình đã không được khởi động</translation>
    </message>
    <message>
        <source>Tools cannot be run on this system: pidfd_open is not available (%1). It is needed to see a tool&apos;s end; it came with Linux 5.3, and a sandbox such as a container&apos;s seccomp profile must allow it. No tool was started.</source>
        <extracomment>%1 is the system&apos;s error text</extracomment>
        <translation>Không thể chạy công cụ trên hệ thống này: pidfd_open không khả dụng (%1). Cần có nó để biết khi nào công cụ kết thúc; nó có từ Linux 5.3, và môi trường cách ly (chẳng hạn hồ sơ seccomp của container) phải cho phép nó. Không công cụ nào được khởi động.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Format</source>
        <translation>Định dạng</translation>
    </message>
    <message>
        <source>MPEG Input file</source>
        <translation>Tệp MPEG đầu vào</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button: adds MPEG files to the input list</extracomment>
        <translation>Thêm</translation>
    </message>
    <message>
        <source>Support multiple mpg</source>
        <extracomment>Note under the input list: several MPEG files may be chosen</extracomment>
        <translation>Hỗ trợ nhiều tệp mpg</translation>
    </message>
    <message>
        <source>BIN Output file</source>
        <translation>Tệp BIN đầu ra</translation>
    </message>
    <message>
        <source>Out</source>
        <extracomment>Button: chooses the output file (the BIN image)</extracomment>
        <translation>Chọn</translation>
    </message>
    <message>
        <source>use 2336 byte sectors for output</source>
        <translation>dùng sector 2336 byte cho đầu ra</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The disc&apos;s volume label (its name), not a text label</extracomment>
        <translation>Nhãn đĩa</translation>
    </message>
    <message>
        <source>update scan data offsets in video</source>
        <extracomment>First line of a check box caption; the next line goes on with &quot; mpeg2 stream (broken svcd mode)&quot;</extracomment>
        <translation>cập nhật độ lệch dữ liệu quét trong video</translation>
    </message>
    <message>
        <source> mpeg2 stream (broken svcd mode)</source>
        <extracomment>Second line of the caption &quot;update scan data offsets in video&quot;; keep the leading space</extracomment>
        <translation> luồng mpeg2 (chế độ svcd lỗi)</translation>
    </message>
    <message>
        <source>Make bin</source>
        <extracomment>Button: makes the disc image (CUE/BIN files)</extracomment>
        <translation>Tạo ảnh đĩa</translation>
    </message>
    <message>
        <source>Burn the bin</source>
        <extracomment>Button: opens the burn window to write the image to a CD</extracomment>
        <translation>Ghi ảnh đĩa</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the tool&apos;s output</extracomment>
        <translation>Nhật ký</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>Tệp MPEG</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tất cả tệp</translation>
    </message>
    <message>
        <source>A file name is missing in the output name &quot;%1&quot;: it names only the folder</source>
        <translation>Tên đầu ra &quot;%1&quot; thiếu tên tệp: nó chỉ chỉ ra thư mục</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist or cannot be opened</source>
        <translation>Thư mục đầu ra &quot;%1&quot; không tồn tại hoặc không mở được</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>Thất bại với mã thoát %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the tool has ended</extracomment>
        <translation>Hoàn tất</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <extracomment>Accessible name of the bar that shows how far the conversion of a video is</extracomment>
        <translation>Tiến độ chuyển đổi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no picture: a video disc cannot show it. Remove it from the input list</source>
        <translation>&quot;%1&quot; không có hình ảnh: đĩa video không thể hiển thị tệp này. Hãy xóa tệp khỏi danh sách đầu vào</translation>
    </message>
    <message>
        <source>Using %1 again, converted from %2 before</source>
        <extracomment>Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again</extracomment>
        <translation>Dùng lại %1, đã chuyển đổi từ %2 trước đó</translation>
    </message>
    <message>
        <source>Converting %1 into %2</source>
        <translation>Đang chuyển đổi %1 thành %2</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)</extracomment>
        <translation>%1 - đang chuyển đổi %2: xong %3%, còn %4</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done</extracomment>
        <translation>%1 - đang chuyển đổi %2: xong %3%</translation>
    </message>
    <message>
        <source>Converted %1</source>
        <translation>Đã chuyển đổi %1</translation>
    </message>
    <message>
        <source>The converted file &quot;%1&quot; could not be put in place</source>
        <translation>Không thể đặt tệp đã chuyển đổi &quot;%1&quot; vào đúng chỗ</translation>
    </message>
    <message>
        <source>ffmpeg ended with exit code %1</source>
        <translation>ffmpeg kết thúc với mã thoát %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be converted: %2</source>
        <translation>Không thể chuyển đổi &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>Disc time: %1 (%2 sectors)</source>
        <extracomment>Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors</extracomment>
        <translation>Thời lượng trên đĩa: %1 (%2 sector)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit an 80-minute CD-R (359,999 sectors)</source>
        <translation>Cảnh báo: ảnh đĩa không vừa đĩa CD-R 80 phút (359.999 sector)</translation>
    </message>
    <message>
        <source>Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one</source>
        <translation>Cảnh báo: ảnh đĩa không vừa đĩa CD-R 74 phút (333.000 sector); ảnh vừa đĩa 80 phút</translation>
    </message>
    <message>
        <source>(%1 more lines of ffmpeg left out)</source>
        <extracomment>Log line after the first error lines of ffmpeg for one file: how many more it printed</extracomment>
        <translation>(bỏ qua %1 dòng nữa của ffmpeg)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input list, or install an ffmpeg that reads it</source>
        <extracomment>%1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)</extracomment>
        <translation>Không thể chuyển đổi &quot;%1&quot;: ffmpeg không có bộ giải mã cho hình ảnh của tệp (%2). Hãy xóa tệp khỏi danh sách đầu vào, hoặc cài ffmpeg đọc được tệp này</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; phải được chuyển đổi cho đĩa, việc này cần ffprobe và ffmpeg, nhưng không tìm thấy ffprobe. Hãy cài ffmpeg rồi tạo lại ảnh đĩa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, then make the image again</source>
        <translation>&quot;%1&quot; phải được chuyển đổi cho đĩa, việc này cần ffmpeg, nhưng không tìm thấy ffmpeg. Hãy cài ffmpeg rồi tạo lại ảnh đĩa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs ffmpeg %3 or later. Install a newer ffmpeg, then make the image again</source>
        <extracomment>%1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works</extracomment>
        <translation>&quot;%1&quot; phải được chuyển đổi cho đĩa, nhưng ffmpeg tìm thấy là phiên bản %2 và Torvane cần ffmpeg %3 trở lên. Hãy cài ffmpeg mới hơn rồi tạo lại ảnh đĩa</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists, and Torvane has no record of making it from &quot;%2&quot;; it is left as it is. Move or rename it, then make the image again</source>
        <translation>&quot;%1&quot; đã tồn tại và Torvane không có ghi nhận nào về việc tạo tệp này từ &quot;%2&quot;; tệp được giữ nguyên. Hãy di chuyển hoặc đổi tên tệp rồi tạo lại ảnh đĩa</translation>
    </message>
    <message>
        <source>Video and sound files</source>
        <extracomment>Filter of the Add dialog: videos of any kind and sound files</extracomment>
        <translation>Tệp video và âm thanh</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read (ffprobe: %2). Remove it from the input list</source>
        <extracomment>%1 a file, %2 what ffprobe said of it (in English), e.g. &quot;moov atom not found&quot;</extracomment>
        <translation>Không thể đọc &quot;%1&quot; (ffprobe: %2). Hãy xóa tệp khỏi danh sách đầu vào</translation>
    </message>
    <message>
        <source>Looking for a scene change in %1 at %2, where the disc ends</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for</extracomment>
        <translation>Đang tìm chỗ chuyển cảnh trong %1 tại %2, nơi đĩa kết thúc</translation>
    </message>
    <message>
        <source>Cutting %2 of %1 for disc %3 of %4</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs</extracomment>
        <translation>Đang cắt %2 của %1 cho đĩa %3/%4</translation>
    </message>
    <message>
        <source>Made %1: disc %2 of %3, disc time %4 (%5 sectors)</source>
        <extracomment>Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time (h:mm:ss or m:ss), %5 its size in CD sectors</extracomment>
        <translation>Đã tạo %1: đĩa %2/%3, thời lượng đĩa %4 (%5 sector)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be cut for disc %2</source>
        <extracomment>%1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow</extracomment>
        <translation>Không thể cắt &quot;%1&quot; cho đĩa %2</translation>
    </message>
    <message>
        <source>%1 - disc %2 of %3</source>
        <extracomment>Window title: %1 program name, %2 the disc being converted for, %3 the number of discs</extracomment>
        <translation>%1 - đĩa %2/%3</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left in all</source>
        <extracomment>Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done, %4 time left of all the files (h:mm:ss or m:ss)</extracomment>
        <translation>%1 - đang chuyển đổi %2: xong %3%, tổng cộng còn %4</translation>
    </message>
    <message>
        <source>Warning: %1 does not fit the disc (%2 sectors)</source>
        <extracomment>Log line after an image of a set of discs came out larger than planned: %1 its cue sheet, %2 the disc&apos;s size in CD sectors</extracomment>
        <translation>Cảnh báo: %1 không vừa đĩa (%2 sector)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, or make one image anyway</source>
        <translation>&quot;%1&quot; phải được cắt cho một bộ đĩa, việc này cần ffmpeg, nhưng không tìm thấy ffmpeg. Hãy cài ffmpeg, hoặc vẫn tạo một ảnh đĩa</translation>
    </message>
    <message>
        <source>Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu&apos;s pages, %4 seconds</extracomment>
        <translation>Đang tạo menu của %1: %2 bản trên %3 trang; sau %4 giây không bấm phím, đĩa sẽ phát toàn bộ</translation>
    </message>
    <message>
        <source>Chapters of %1: %2 entry points, every %3 minutes</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them</extracomment>
        <translation>Chương của %1: %2 điểm vào, mỗi %3 phút</translation>
    </message>
    <message>
        <source>The menu of &quot;%1&quot; could not be made</source>
        <extracomment>%1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow</extracomment>
        <translation>Không thể tạo menu của &quot;%1&quot;</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named in the description of a disc with a menu or chapters: it holds a control character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters</source>
        <translation>&quot;%1&quot; không thể ghi vào mô tả của đĩa có menu hoặc chương: nó chứa ký tự điều khiển hoặc byte không phải UTF-8. Hãy đổi tên, hoặc tạo đĩa không có menu và chương</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the file has no short name and cannot be linked beside the image. Rename it or its folder, or make the disc without a menu and chapters</source>
        <translation>Không thể chuyển &quot;%1&quot; cho vcdxbuild, vì ở đây nó chỉ mở được tên gồm chữ Latinh thường; tệp không có tên ngắn và không thể tạo liên kết bên cạnh ảnh đĩa. Hãy đổi tên tệp hoặc thư mục của nó, hoặc tạo đĩa không có menu và chương</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Burn CUE/BIN</source>
        <translation>Ghi CUE/BIN</translation>
    </message>
    <message>
        <source>Device:</source>
        <extracomment>The CD recorder to use</extracomment>
        <translation>Ổ ghi:</translation>
    </message>
    <message>
        <source>Overburn</source>
        <extracomment>cdrecord&apos;s -overburn: write beyond the disc&apos;s official capacity</extracomment>
        <translation>Ghi tràn</translation>
    </message>
    <message>
        <source>Open and Burn</source>
        <extracomment>Button: chooses a cue sheet and burns it to the disc</extracomment>
        <translation>Mở và ghi</translation>
    </message>
    <message>
        <source>Erase the CD</source>
        <extracomment>Button: blanks a rewritable disc (CD-RW)</extracomment>
        <translation>Xóa đĩa CD</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Đóng</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the recorder&apos;s output</extracomment>
        <translation>Nhật ký</translation>
    </message>
    <message>
        <source>Burn progress</source>
        <translation>Tiến độ ghi đĩa</translation>
    </message>
    <message>
        <source>A burn is running. Stop it and close the window? A write-once disc will be unusable.</source>
        <translation>Đang ghi đĩa. Dừng lại và đóng cửa sổ? Đĩa ghi một lần sẽ không dùng được nữa.</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>Thất bại với mã thoát %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the recorder has ended</extracomment>
        <translation>Hoàn tất</translation>
    </message>
    <message>
        <source>An erase is running. Stop it and close the window?</source>
        <extracomment>Asked when Ctrl+C or a closed terminal would end the program during an erase</extracomment>
        <translation>Đang xóa đĩa. Dừng lại và đóng cửa sổ?</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the burn was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn</extracomment>
        <translation>Bị hệ thống kết thúc (SIGTERM): đã dừng ghi đĩa.</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the erase was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase</extracomment>
        <translation>Bị hệ thống kết thúc (SIGTERM): đã dừng xóa đĩa.</translation>
    </message>
    <message>
        <source>Next: disc %1 of %2, %3. Put in a blank disc and burn it.</source>
        <extracomment>Log line after a good burn of a disc of a set: %1 the next disc&apos;s number, %2 the number of discs in the set, %3 the next disc&apos;s cue sheet</extracomment>
        <translation>Tiếp theo: đĩa %1 trên %2, %3. Hãy đưa một đĩa trắng vào và ghi đĩa này.</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Lỗi không xác định</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop added to the end of an error message that has none</extracomment>
        <translation>.</translation>
    </message>
</context>
</TS>
