<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>MenuPicture</name>
    <message>
        <source>%1 (part %2)</source>
        <extracomment>A track on a disc&apos;s menu that is a part of a file cut over discs: %1 the file&apos;s name, %2 the part&apos;s number</extracomment>
        <translation>%1（第 %2 部分）</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>On a disc&apos;s menu, the disc of a set: %1 its number, %2 how many discs</extracomment>
        <translation>第 %1 张光盘，共 %2 张</translation>
    </message>
    <message>
        <source>Press a track&apos;s number to play it</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s number keys play the track with that number</extracomment>
        <translation>按曲目编号即可播放</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Previous key turns to the page before</extracomment>
        <translation>◀ 上一页</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>On a disc&apos;s menu with more than one page: %1 this page&apos;s number, %2 how many pages</extracomment>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Next key turns to the page after</extracomment>
        <translation>下一页 ▶</translation>
    </message>
</context>
<context>
    <name>TConvertQuestion</name>
    <message>
        <source>Convert videos</source>
        <extracomment>Title of the question asked before video files are converted for the disc</extracomment>
        <translation>转换视频</translation>
    </message>
    <message>
        <source>These files are not ready for the disc and will be converted first:</source>
        <translation>以下文件不能直接用于光盘，将先进行转换：</translation>
    </message>
    <message>
        <source>The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).</source>
        <translation>新文件将放入 %1，按其源文件命名（name.vcd.mpg 或 name.svcd.mpg）。</translation>
    </message>
    <message>
        <source>TV system</source>
        <extracomment>The colour TV standard of the converted video: PAL or NTSC</extracomment>
        <translation>电视制式</translation>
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
        <translation>转换</translation>
    </message>
    <message>
        <source>Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate, %6 MPEG-1 or MPEG-2</extracomment>
        <translation>转换为：%1，%2，%3x%4，%5 frames/s，%6 视频，MP2 音频，44.1 kHz 立体声。</translation>
    </message>
    <message>
        <source>Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first track).</source>
        <extracomment>%1 playing time of the whole disc (m:ss), %2 its size in CD sectors</extracomment>
        <translation>整个列表的光盘时长：约 %1（%2 个扇区，含第一条音轨前两秒的间隙）。</translation>
    </message>
    <message>
        <source>It does not fit an 80-minute CD-R (359,999 sectors).</source>
        <translation>超出 80 分钟 CD-R 的容量（359,999 个扇区）。</translation>
    </message>
    <message>
        <source>It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.</source>
        <translation>超出 74 分钟 CD-R 的容量（333,000 个扇区）；80 分钟的 CD-R 可以容纳。</translation>
    </message>
    <message>
        <source>Files that go on the disc as they are decide it: one disc holds one TV system (%1).</source>
        <translation>由原样放入光盘的文件决定：一张光盘只能有一种电视制式（%1）。</translation>
    </message>
    <message>
        <source>Use as they are</source>
        <extracomment>Button: makes the image with the files that vcdimager takes as they are, unconverted</extracomment>
        <translation>按原样使用</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A file to convert (%1) and why it is not ready for the disc (%2)</extracomment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1, converted from it before, is used again</source>
        <translation>再次使用之前由它转换的 %1</translation>
    </message>
    <message>
        <source>replaces %1, which is out of date: the file has changed since it was converted</source>
        <translation>替换已过时的 %1：转换之后该文件已被修改</translation>
    </message>
    <message>
        <source>replaces %1, which an earlier version of Torvane converted differently</source>
        <translation>替换 %1：它由旧版 Torvane 以不同方式转换</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2</source>
        <extracomment>%1 a converted file, %2 PAL or NTSC</extracomment>
        <translation>替换为 %2 转换的 %1</translation>
    </message>
    <message>
        <source>[vcdimager takes it as it is, with a warning]</source>
        <translation>[vcdimager 可按原样接受，但会给出警告]</translation>
    </message>
    <message>
        <source>or, with &quot;Use as they are&quot;, those that vcdimager takes go on the disc unchanged.</source>
        <translation>或者选择“按原样使用”，vcdimager 可接受的文件将不经转换放入光盘。</translation>
    </message>
    <message>
        <source>ffmpeg cannot be found: these files can only be used as they are.</source>
        <extracomment>Shown when ffmpeg is missing and every listed file can go on the disc unconverted</extracomment>
        <translation>找不到 ffmpeg：这些文件只能按原样使用。</translation>
    </message>
    <message>
        <source>sound only: shown with its cover picture</source>
        <extracomment>A sound file (MP3, M4A...) becomes a video track that shows its album cover</extracomment>
        <translation>仅有声音：显示其封面图片</translation>
    </message>
    <message>
        <source>sound only: shown on a black picture</source>
        <extracomment>A sound file without album cover becomes a video track with a black picture</extracomment>
        <translation>仅有声音：显示黑色画面</translation>
    </message>
    <message>
        <source>replaces %1, whose modification time has changed since it was converted</source>
        <extracomment>%1 a converted file whose modification time is not the one Torvane recorded (copied without its time)</extracomment>
        <translation>替换 %1：转换之后它的修改时间已改变</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2 at %3 frames/s</source>
        <extracomment>%1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)</extracomment>
        <translation>替换为 %2（%3 frames/s）转换的 %1</translation>
    </message>
    <message>
        <source>74 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>74 分钟（%1 个扇区）</translation>
    </message>
    <message>
        <source>80 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>80 分钟（%1 个扇区）</translation>
    </message>
    <message>
        <source>90 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>90 分钟（%1 个扇区），需要支持它的刻录机和空白盘</translation>
    </message>
    <message>
        <source>99 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>99 分钟（%1 个扇区），需要支持它的刻录机和空白盘</translation>
    </message>
    <message>
        <source>Make the disc images</source>
        <extracomment>Title of the question asked when files that are ready for the disc do not fit one disc</extracomment>
        <translation>制作光盘映像</translation>
    </message>
    <message>
        <source>The images go into %1.</source>
        <translation>映像保存到 %1。</translation>
    </message>
    <message>
        <source>Disc size:</source>
        <extracomment>Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)</extracomment>
        <translation>光盘容量：</translation>
    </message>
    <message>
        <source>Make images</source>
        <extracomment>Button: makes the disc images of files that are ready for the disc</extracomment>
        <translation>制作映像</translation>
    </message>
    <message>
        <source>The list does not fit one disc</source>
        <extracomment>Group of the choices for a list that takes more than one disc</extracomment>
        <translation>列表超出一张光盘的容量</translation>
    </message>
    <message>
        <source>Split onto discs</source>
        <extracomment>A choice for a list that does not fit one disc: several discs, files cut where needed</extracomment>
        <translation>分成多张光盘</translation>
    </message>
    <message>
        <source>Fit on one disc</source>
        <extracomment>A choice for a list that does not fit one disc: a lower video bit rate so that it fits</extracomment>
        <translation>压缩到一张光盘</translation>
    </message>
    <message>
        <source>One image anyway</source>
        <extracomment>A choice for a list that does not fit one disc: one image all the same, for overburning</extracomment>
        <translation>仍然只做一个映像</translation>
    </message>
    <message>
        <source>Plan of the discs</source>
        <extracomment>Accessible name of the table of the discs, their files and what becomes of each</extracomment>
        <translation>光盘计划</translation>
    </message>
    <message>
        <source>Disc and files</source>
        <extracomment>Column headers of the table of the discs: the disc or file, its time, what happens to it</extracomment>
        <translation>光盘和文件</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>处理方式</translation>
    </message>
    <message>
        <source>%1 discs of this size, the files in the list&apos;s order; a file that does not fit is cut near a change of scene.</source>
        <extracomment>%1 how many discs (2 or more)</extracomment>
        <translation>%1 张此容量的光盘，文件按列表顺序排列；放不下的文件在场景切换处附近分割。</translation>
    </message>
    <message>
        <source>Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.</source>
        <extracomment>%1 a file whose playing time ffprobe could not tell</extracomment>
        <translation>无法进行：%1 的时长未知，因此无法分割以放入光盘。</translation>
    </message>
    <message>
        <source>The converted videos&apos; picture at %1 kbit/s instead of the usual rate, so that the list fits (the lowest taken is %2 kbit/s).</source>
        <extracomment>%1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered</extracomment>
        <translation>转换后视频的画面使用 %1 kbit/s 而不是通常的码率，使列表能够放下（最低为 %2 kbit/s）。</translation>
    </message>
    <message>
        <source>Not possible: files used as they are keep their size, and they take more than one disc.</source>
        <translation>无法进行：按原样使用的文件大小不变，而它们需要不止一张光盘。</translation>
    </message>
    <message>
        <source>Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one disc.</source>
        <extracomment>%1 the lowest video bit rate offered</extracomment>
        <translation>无法进行：即使使用最低码率 %1 kbit/s，列表仍放不进一张光盘。</translation>
    </message>
    <message>
        <source>One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written by overburning.</source>
        <extracomment>%1 the sectors of the whole list, %2 the disc&apos;s capacity in sectors</extracomment>
        <translation>一个 %1 个扇区的映像：超出光盘容量（%2 个扇区），只能用超刻写入。</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>A disc of a set in the table of the plan: %1 its number, %2 how many discs</extracomment>
        <translation>第 %1 张光盘，共 %2 张</translation>
    </message>
    <message>
        <source>%1, the videos at %2 kbit/s</source>
        <extracomment>%1 the image&apos;s cue sheet, %2 the converted videos&apos; bit rate</extracomment>
        <translation>%1，视频 %2 kbit/s</translation>
    </message>
    <message>
        <source>%1, larger than the disc</source>
        <extracomment>%1 the image&apos;s cue sheet; the image is larger than the disc</extracomment>
        <translation>%1，超出光盘容量</translation>
    </message>
    <message>
        <source>used as it is</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>按原样使用</translation>
    </message>
    <message>
        <source>used as it is, cut</source>
        <translation>按原样使用，分割</translation>
    </message>
    <message>
        <source>converted</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>转换</translation>
    </message>
    <message>
        <source>converted, cut</source>
        <translation>转换，分割</translation>
    </message>
    <message>
        <source>used again</source>
        <extracomment>What becomes of a file on the disc: the file converted from it before is used</extracomment>
        <translation>再次使用</translation>
    </message>
    <message>
        <source>used again, cut</source>
        <translation>再次使用，分割</translation>
    </message>
    <message>
        <source>The listed files are ready for the disc and go on it as they are.</source>
        <extracomment>A list of files that are ready for the disc, asked about because they do not fit one disc</extracomment>
        <translation>列出的文件已适用于光盘，将按原样放入。</translation>
    </message>
    <message>
        <source>The discs: %1, %2.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC</extracomment>
        <translation>光盘：%1，%2。</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Check box: the disc gets a menu to choose its tracks from</extracomment>
        <translation>菜单</translation>
    </message>
    <message>
        <source>A still picture of the tracks; the number keys play one.</source>
        <extracomment>The note under the Menu check box: the menu is a still picture; the remote&apos;s number keys play a track</extracomment>
        <translation>一张列出各曲目的静止画面；按数字键即可播放其中一个。</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <extracomment>Label of the choice of chapters: points in each track that the remote&apos;s Next and Previous keys skip to</extracomment>
        <translation>章节：</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice of chapters: none</extracomment>
        <translation>无</translation>
    </message>
    <message>
        <source>Every %1 minutes</source>
        <extracomment>A choice of chapters: a chapter every %1 minutes (5 or 10) of each track</extracomment>
        <translation>每 %1 分钟</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>A required Program doesn&apos;t exist.</source>
        <translation>所需的程序不存在。</translation>
    </message>
    <message>
        <source>The pipes to a required program could not be created.</source>
        <translation>无法创建与所需程序通信的管道。</translation>
    </message>
    <message>
        <source>The character %1 cannot be passed to the program in this system&apos;s code page, so the program was not started</source>
        <extracomment>%1 names the character and its code point, e.g. &quot;ệ&quot; (U+1EC7)</extracomment>
        <translation>字符 %1 无法通过本系统的代码页传给程序，因此程序未启动</translation>
    </message>
    <message>
        <source>Tools cannot be run on this system: pidfd_open is not available (%1). It is needed to see a tool&apos;s end; it came with Linux 5.3, and a sandbox such as a container&apos;s seccomp profile must allow it. No tool was started.</source>
        <extracomment>%1 is the system&apos;s error text</extracomment>
        <translation>无法在此系统上运行工具：pidfd_open 不可用（%1）。需要它来得知工具何时结束；它随 Linux 5.3 引入，沙箱（例如容器的 seccomp 配置）也必须允许它。未启动任何工具。</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Format</source>
        <translation>格式</translation>
    </message>
    <message>
        <source>MPEG Input file</source>
        <translation>MPEG 输入文件</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button: adds MPEG files to the input list</extracomment>
        <translation>添加</translation>
    </message>
    <message>
        <source>Support multiple mpg</source>
        <extracomment>Note under the input list: several MPEG files may be chosen</extracomment>
        <translation>支持多个 mpg 文件</translation>
    </message>
    <message>
        <source>BIN Output file</source>
        <translation>BIN 输出文件</translation>
    </message>
    <message>
        <source>Out</source>
        <extracomment>Button: chooses the output file (the BIN image)</extracomment>
        <translation>选择</translation>
    </message>
    <message>
        <source>use 2336 byte sectors for output</source>
        <translation>输出使用 2336 字节扇区</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The disc&apos;s volume label (its name), not a text label</extracomment>
        <translation>卷标</translation>
    </message>
    <message>
        <source>update scan data offsets in video</source>
        <extracomment>First line of a check box caption; the next line goes on with &quot; mpeg2 stream (broken svcd mode)&quot;</extracomment>
        <translation>更新视频中的扫描数据偏移</translation>
    </message>
    <message>
        <source> mpeg2 stream (broken svcd mode)</source>
        <extracomment>Second line of the caption &quot;update scan data offsets in video&quot;; keep the leading space</extracomment>
        <translation> MPEG2 流（不规范 SVCD 模式）</translation>
    </message>
    <message>
        <source>Make bin</source>
        <extracomment>Button: makes the disc image (CUE/BIN files)</extracomment>
        <translation>生成映像</translation>
    </message>
    <message>
        <source>Burn the bin</source>
        <extracomment>Button: opens the burn window to write the image to a CD</extracomment>
        <translation>刻录映像</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the tool&apos;s output</extracomment>
        <translation>日志</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>MPEG 文件</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>A file name is missing in the output name &quot;%1&quot;: it names only the folder</source>
        <translation>输出名称“%1”缺少文件名：它只指定了文件夹</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist or cannot be opened</source>
        <translation>输出文件夹“%1”不存在或无法打开</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>失败，退出代码 %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the tool has ended</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <extracomment>Accessible name of the bar that shows how far the conversion of a video is</extracomment>
        <translation>转换进度</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no picture: a video disc cannot show it. Remove it from the input list</source>
        <translation>“%1”不含画面：视频光盘无法显示它。请将它从输入列表中删除</translation>
    </message>
    <message>
        <source>Using %1 again, converted from %2 before</source>
        <extracomment>Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again</extracomment>
        <translation>再次使用 %1（之前由 %2 转换而来）</translation>
    </message>
    <message>
        <source>Converting %1 into %2</source>
        <translation>正在将 %1 转换为 %2</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)</extracomment>
        <translation>%1 - 正在转换 %2：已完成 %3%，剩余 %4</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done</extracomment>
        <translation>%1 - 正在转换 %2：已完成 %3%</translation>
    </message>
    <message>
        <source>Converted %1</source>
        <translation>已转换 %1</translation>
    </message>
    <message>
        <source>The converted file &quot;%1&quot; could not be put in place</source>
        <translation>无法将转换后的文件“%1”移到目标位置</translation>
    </message>
    <message>
        <source>ffmpeg ended with exit code %1</source>
        <translation>ffmpeg 结束，退出代码 %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be converted: %2</source>
        <translation>无法转换“%1”：%2</translation>
    </message>
    <message>
        <source>Disc time: %1 (%2 sectors)</source>
        <extracomment>Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors</extracomment>
        <translation>光盘时长：%1（%2 个扇区）</translation>
    </message>
    <message>
        <source>Warning: the image does not fit an 80-minute CD-R (359,999 sectors)</source>
        <translation>警告：映像超出 80 分钟 CD-R 的容量（359,999 个扇区）</translation>
    </message>
    <message>
        <source>Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one</source>
        <translation>警告：映像超出 74 分钟 CD-R 的容量（333,000 个扇区）；80 分钟的 CD-R 可以容纳</translation>
    </message>
    <message>
        <source>(%1 more lines of ffmpeg left out)</source>
        <extracomment>Log line after the first error lines of ffmpeg for one file: how many more it printed</extracomment>
        <translation>（另有 %1 行 ffmpeg 输出未显示）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input list, or install an ffmpeg that reads it</source>
        <extracomment>%1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)</extracomment>
        <translation>无法转换“%1”：ffmpeg 没有其画面的解码器（%2）。请将它从输入列表中删除，或安装能读取它的 ffmpeg</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install ffmpeg, then make the image again</source>
        <translation>“%1”必须先转换才能放入光盘，这需要 ffprobe 和 ffmpeg，但找不到 ffprobe。请安装 ffmpeg，然后重新制作映像</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, then make the image again</source>
        <translation>“%1”必须先转换才能放入光盘，这需要 ffmpeg，但找不到 ffmpeg。请安装 ffmpeg，然后重新制作映像</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs ffmpeg %3 or later. Install a newer ffmpeg, then make the image again</source>
        <extracomment>%1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works</extracomment>
        <translation>“%1”必须先转换才能放入光盘，但找到的 ffmpeg 版本为 %2，而 Torvane 需要 ffmpeg %3 或更高版本。请安装较新的 ffmpeg，然后重新制作映像</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists, and Torvane has no record of making it from &quot;%2&quot;; it is left as it is. Move or rename it, then make the image again</source>
        <translation>“%1”已存在，而 Torvane 没有由“%2”制作它的记录；它将保持不变。请移动它或为它改名，然后重新制作映像</translation>
    </message>
    <message>
        <source>Video and sound files</source>
        <extracomment>Filter of the Add dialog: videos of any kind and sound files</extracomment>
        <translation>视频和音频文件</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read (ffprobe: %2). Remove it from the input list</source>
        <extracomment>%1 a file, %2 what ffprobe said of it (in English), e.g. &quot;moov atom not found&quot;</extracomment>
        <translation>无法读取“%1”（ffprobe：%2）。请将它从输入列表中删除</translation>
    </message>
    <message>
        <source>Looking for a scene change in %1 at %2, where the disc ends</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for</extracomment>
        <translation>正在 %1 的 %2 处（光盘结束的位置）查找场景切换</translation>
    </message>
    <message>
        <source>Cutting %2 of %1 for disc %3 of %4</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs</extracomment>
        <translation>正在为第 %3 张光盘（共 %4 张）分割 %1 的 %2</translation>
    </message>
    <message>
        <source>Made %1: disc %2 of %3, disc time %4 (%5 sectors)</source>
        <extracomment>Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time (h:mm:ss or m:ss), %5 its size in CD sectors</extracomment>
        <translation>已制作 %1：第 %2 张光盘，共 %3 张，光盘时长 %4（%5 个扇区）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be cut for disc %2</source>
        <extracomment>%1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow</extracomment>
        <translation>无法为第 %2 张光盘分割“%1”</translation>
    </message>
    <message>
        <source>%1 - disc %2 of %3</source>
        <extracomment>Window title: %1 program name, %2 the disc being converted for, %3 the number of discs</extracomment>
        <translation>%1 - 第 %2 张光盘，共 %3 张</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left in all</source>
        <extracomment>Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done, %4 time left of all the files (h:mm:ss or m:ss)</extracomment>
        <translation>%1 - 正在转换 %2：已完成 %3%，全部剩余 %4</translation>
    </message>
    <message>
        <source>Warning: %1 does not fit the disc (%2 sectors)</source>
        <extracomment>Log line after an image of a set of discs came out larger than planned: %1 its cue sheet, %2 the disc&apos;s size in CD sectors</extracomment>
        <translation>警告：%1 超出光盘的容量（%2 个扇区）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, or make one image anyway</source>
        <translation>“%1”必须剪开才能分成一套光盘，这需要 ffmpeg，但找不到 ffmpeg。请安装 ffmpeg，或仍然只制作一个映像</translation>
    </message>
    <message>
        <source>Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu&apos;s pages, %4 seconds</extracomment>
        <translation>正在制作 %1 的菜单：%2 个曲目，共 %3 页；%4 秒内不按键则播放整张光盘</translation>
    </message>
    <message>
        <source>Chapters of %1: %2 entry points, every %3 minutes</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them</extracomment>
        <translation>%1 的章节：%2 个入口点，每 %3 分钟一个</translation>
    </message>
    <message>
        <source>The menu of &quot;%1&quot; could not be made</source>
        <extracomment>%1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow</extracomment>
        <translation>无法制作“%1”的菜单</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named in the description of a disc with a menu or chapters: it holds a control character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters</source>
        <translation>“%1”无法写入带菜单或章节的光盘描述：其中含有控制字符或非 UTF-8 字节。请重命名，或制作不带菜单和章节的光盘</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the file has no short name and cannot be linked beside the image. Rename it or its folder, or make the disc without a menu and chapters</source>
        <translation>无法把“%1”交给 vcdxbuild：它在此只能打开由普通拉丁字母组成的名称，而该文件没有短文件名，也无法在映像旁建立链接。请重命名该文件或其文件夹，或制作不带菜单和章节的光盘</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Burn CUE/BIN</source>
        <translation>刻录 CUE/BIN</translation>
    </message>
    <message>
        <source>Device:</source>
        <extracomment>The CD recorder to use</extracomment>
        <translation>刻录机：</translation>
    </message>
    <message>
        <source>Overburn</source>
        <extracomment>cdrecord&apos;s -overburn: write beyond the disc&apos;s official capacity</extracomment>
        <translation>超刻</translation>
    </message>
    <message>
        <source>Open and Burn</source>
        <extracomment>Button: chooses a cue sheet and burns it to the disc</extracomment>
        <translation>打开并刻录</translation>
    </message>
    <message>
        <source>Erase the CD</source>
        <extracomment>Button: blanks a rewritable disc (CD-RW)</extracomment>
        <translation>擦除光盘</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the recorder&apos;s output</extracomment>
        <translation>日志</translation>
    </message>
    <message>
        <source>Burn progress</source>
        <translation>刻录进度</translation>
    </message>
    <message>
        <source>A burn is running. Stop it and close the window? A write-once disc will be unusable.</source>
        <translation>正在刻录。要停止刻录并关闭窗口吗？一次性写入光盘将无法使用。</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>失败，退出代码 %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the recorder has ended</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>An erase is running. Stop it and close the window?</source>
        <extracomment>Asked when Ctrl+C or a closed terminal would end the program during an erase</extracomment>
        <translation>正在擦除。要停止擦除并关闭窗口吗？</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the burn was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn</extracomment>
        <translation>被系统结束（SIGTERM）：刻录已停止。</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the erase was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase</extracomment>
        <translation>被系统结束（SIGTERM）：擦除已停止。</translation>
    </message>
    <message>
        <source>Next: disc %1 of %2, %3. Put in a blank disc and burn it.</source>
        <extracomment>Log line after a good burn of a disc of a set: %1 the next disc&apos;s number, %2 the number of discs in the set, %3 the next disc&apos;s cue sheet</extracomment>
        <translation>下一张：第 %1 张，共 %2 张，%3。请放入空白光盘并刻录。</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>未知错误</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop added to the end of an error message that has none</extracomment>
        <translation>。</translation>
    </message>
</context>
</TS>
