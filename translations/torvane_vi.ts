<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="vi_VN">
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
