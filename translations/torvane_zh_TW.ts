<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW">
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
        <translation>第 %1 張光碟，共 %2 張</translation>
    </message>
    <message>
        <source>Press a track&apos;s number to play it</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s number keys play the track with that number</extracomment>
        <translation>按下曲目編號即可播放</translation>
    </message>
    <message>
        <source>◀ Previous</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Previous key turns to the page before</extracomment>
        <translation>◀ 上一頁</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <extracomment>On a disc&apos;s menu with more than one page: %1 this page&apos;s number, %2 how many pages</extracomment>
        <translation>第 %1 頁，共 %2 頁</translation>
    </message>
    <message>
        <source>Next ▶</source>
        <extracomment>On a disc&apos;s menu: the remote control&apos;s Next key turns to the page after</extracomment>
        <translation>下一頁 ▶</translation>
    </message>
</context>
<context>
    <name>TConvertQuestion</name>
    <message>
        <source>Convert videos</source>
        <extracomment>Title of the question asked before video files are converted for the disc</extracomment>
        <translation>轉換影片</translation>
    </message>
    <message>
        <source>These files are not ready for the disc and will be converted first:</source>
        <translation>以下檔案無法直接用於光碟，將先進行轉換：</translation>
    </message>
    <message>
        <source>The new files go into %1, named after their sources (name.vcd.mpg or name.svcd.mpg).</source>
        <translation>新檔案將放在 %1，依來源檔案命名（name.vcd.mpg 或 name.svcd.mpg）。</translation>
    </message>
    <message>
        <source>TV system</source>
        <extracomment>The colour TV standard of the converted video: PAL or NTSC</extracomment>
        <translation>電視系統</translation>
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
        <translation>轉換</translation>
    </message>
    <message>
        <source>Into: %1, %2, %3x%4 at %5 frames/s, %6 video with MP2 sound, 44.1 kHz stereo.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC, %3x%4 picture size in pixels, %5 frame rate, %6 MPEG-1 or MPEG-2</extracomment>
        <translation>轉換為：%1，%2，%3x%4，%5 frames/s，%6 視訊，MP2 音訊，44.1 kHz 立體聲。</translation>
    </message>
    <message>
        <source>Disc time of the whole list: about %1 (%2 sectors, with the two-second pause before the first track).</source>
        <extracomment>%1 playing time of the whole disc (m:ss), %2 its size in CD sectors</extracomment>
        <translation>整個清單的光碟時間：約 %1（%2 個磁區，含第一軌之前兩秒的間隔）。</translation>
    </message>
    <message>
        <source>It does not fit an 80-minute CD-R (359,999 sectors).</source>
        <translation>超出 80 分鐘 CD-R 的容量（359,999 個磁區）。</translation>
    </message>
    <message>
        <source>It does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one.</source>
        <translation>超出 74 分鐘 CD-R 的容量（333,000 個磁區）；80 分鐘的 CD-R 可以容納。</translation>
    </message>
    <message>
        <source>Files that go on the disc as they are decide it: one disc holds one TV system (%1).</source>
        <translation>由原樣放入光碟的檔案決定：一張光碟只能有一種電視系統（%1）。</translation>
    </message>
    <message>
        <source>Use as they are</source>
        <extracomment>Button: makes the image with the files that vcdimager takes as they are, unconverted</extracomment>
        <translation>按原樣使用</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <extracomment>A file to convert (%1) and why it is not ready for the disc (%2)</extracomment>
        <translation>%1（%2）</translation>
    </message>
    <message>
        <source>%1, converted from it before, is used again</source>
        <translation>再次使用先前由它轉換的 %1</translation>
    </message>
    <message>
        <source>replaces %1, which is out of date: the file has changed since it was converted</source>
        <translation>取代已過時的 %1：轉換之後該檔案已被修改</translation>
    </message>
    <message>
        <source>replaces %1, which an earlier version of Torvane converted differently</source>
        <translation>取代 %1：它由舊版 Torvane 以不同方式轉換</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2</source>
        <extracomment>%1 a converted file, %2 PAL or NTSC</extracomment>
        <translation>取代為 %2 轉換的 %1</translation>
    </message>
    <message>
        <source>[vcdimager takes it as it is, with a warning]</source>
        <translation>[vcdimager 可按原樣接受，但會給出警告]</translation>
    </message>
    <message>
        <source>or, with &quot;Use as they are&quot;, those that vcdimager takes go on the disc unchanged.</source>
        <translation>或者選擇「按原樣使用」，vcdimager 可接受的檔案將不經轉換放入光碟。</translation>
    </message>
    <message>
        <source>ffmpeg cannot be found: these files can only be used as they are.</source>
        <extracomment>Shown when ffmpeg is missing and every listed file can go on the disc unconverted</extracomment>
        <translation>找不到 ffmpeg：這些檔案只能按原樣使用。</translation>
    </message>
    <message>
        <source>sound only: shown with its cover picture</source>
        <extracomment>A sound file (MP3, M4A...) becomes a video track that shows its album cover</extracomment>
        <translation>僅有聲音：顯示其封面圖片</translation>
    </message>
    <message>
        <source>sound only: shown on a black picture</source>
        <extracomment>A sound file without album cover becomes a video track with a black picture</extracomment>
        <translation>僅有聲音：顯示黑色畫面</translation>
    </message>
    <message>
        <source>replaces %1, whose modification time has changed since it was converted</source>
        <extracomment>%1 a converted file whose modification time is not the one Torvane recorded (copied without its time)</extracomment>
        <translation>取代 %1：轉換之後它的修改時間已改變</translation>
    </message>
    <message>
        <source>replaces %1, which was converted for %2 at %3 frames/s</source>
        <extracomment>%1 a converted file, %2 NTSC, %3 its frame rate (23.976 or 29.97)</extracomment>
        <translation>取代為 %2（%3 frames/s）轉換的 %1</translation>
    </message>
    <message>
        <source>74 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>74 分鐘（%1 個磁區）</translation>
    </message>
    <message>
        <source>80 minutes (%1 sectors)</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors</extracomment>
        <translation>80 分鐘（%1 個磁區）</translation>
    </message>
    <message>
        <source>90 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>90 分鐘（%1 個磁區），需要支援它的燒錄機和空白光碟</translation>
    </message>
    <message>
        <source>99 minutes (%1 sectors), needs a recorder and blanks that take them</source>
        <extracomment>A disc size to choose; %1 its capacity in CD sectors. Few recorders and blanks take it.</extracomment>
        <translation>99 分鐘（%1 個磁區），需要支援它的燒錄機和空白光碟</translation>
    </message>
    <message>
        <source>Make the disc images</source>
        <extracomment>Title of the question asked when files that are ready for the disc do not fit one disc</extracomment>
        <translation>製作光碟映像</translation>
    </message>
    <message>
        <source>The images go into %1.</source>
        <translation>映像儲存到 %1。</translation>
    </message>
    <message>
        <source>Disc size:</source>
        <extracomment>Label of the choice of the CD-R size (74, 80, 90 or 99 minutes)</extracomment>
        <translation>光碟容量：</translation>
    </message>
    <message>
        <source>Make images</source>
        <extracomment>Button: makes the disc images of files that are ready for the disc</extracomment>
        <translation>製作映像</translation>
    </message>
    <message>
        <source>The list does not fit one disc</source>
        <extracomment>Group of the choices for a list that takes more than one disc</extracomment>
        <translation>清單超出一張光碟的容量</translation>
    </message>
    <message>
        <source>Split onto discs</source>
        <extracomment>A choice for a list that does not fit one disc: several discs, files cut where needed</extracomment>
        <translation>分成多張光碟</translation>
    </message>
    <message>
        <source>Fit on one disc</source>
        <extracomment>A choice for a list that does not fit one disc: a lower video bit rate so that it fits</extracomment>
        <translation>壓縮到一張光碟</translation>
    </message>
    <message>
        <source>One image anyway</source>
        <extracomment>A choice for a list that does not fit one disc: one image all the same, for overburning</extracomment>
        <translation>仍然只做一個映像</translation>
    </message>
    <message>
        <source>Plan of the discs</source>
        <extracomment>Accessible name of the table of the discs, their files and what becomes of each</extracomment>
        <translation>光碟規劃</translation>
    </message>
    <message>
        <source>Disc and files</source>
        <extracomment>Column headers of the table of the discs: the disc or file, its time, what happens to it</extracomment>
        <translation>光碟和檔案</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>What happens</source>
        <translation>處理方式</translation>
    </message>
    <message>
        <source>%1 discs of this size, the files in the list&apos;s order; a file that does not fit is cut near a change of scene.</source>
        <extracomment>%1 how many discs (2 or more)</extracomment>
        <translation>%1 張此容量的光碟，檔案依清單順序排列；放不下的檔案在場景切換處附近分割。</translation>
    </message>
    <message>
        <source>Not possible: the length of %1 is not known, so it cannot be cut to fit a disc.</source>
        <extracomment>%1 a file whose playing time ffprobe could not tell</extracomment>
        <translation>無法進行：%1 的長度未知，因此無法分割以放入光碟。</translation>
    </message>
    <message>
        <source>The converted videos&apos; picture at %1 kbit/s instead of the usual rate, so that the list fits (the lowest taken is %2 kbit/s).</source>
        <extracomment>%1 the video bit rate that makes the list fit one disc, %2 the lowest bit rate offered</extracomment>
        <translation>轉換後視訊的畫面使用 %1 kbit/s 而不是通常的位元率，使清單能夠放下（最低為 %2 kbit/s）。</translation>
    </message>
    <message>
        <source>Not possible: files used as they are keep their size, and they take more than one disc.</source>
        <translation>無法進行：按原樣使用的檔案大小不變，而它們需要不止一張光碟。</translation>
    </message>
    <message>
        <source>Not possible: even at %1 kbit/s, the lowest bit rate taken, the list does not fit one disc.</source>
        <extracomment>%1 the lowest video bit rate offered</extracomment>
        <translation>無法進行：即使使用最低位元率 %1 kbit/s，清單仍放不進一張光碟。</translation>
    </message>
    <message>
        <source>One image of %1 sectors: it does not fit the disc (%2 sectors) and can only be written by overburning.</source>
        <extracomment>%1 the sectors of the whole list, %2 the disc&apos;s capacity in sectors</extracomment>
        <translation>一個 %1 個磁區的映像：超出光碟容量（%2 個磁區），只能用超燒寫入。</translation>
    </message>
    <message>
        <source>Disc %1 of %2</source>
        <extracomment>A disc of a set in the table of the plan: %1 its number, %2 how many discs</extracomment>
        <translation>第 %1 張光碟，共 %2 張</translation>
    </message>
    <message>
        <source>%1, the videos at %2 kbit/s</source>
        <extracomment>%1 the image&apos;s cue sheet, %2 the converted videos&apos; bit rate</extracomment>
        <translation>%1，視訊 %2 kbit/s</translation>
    </message>
    <message>
        <source>%1, larger than the disc</source>
        <extracomment>%1 the image&apos;s cue sheet; the image is larger than the disc</extracomment>
        <translation>%1，超出光碟容量</translation>
    </message>
    <message>
        <source>used as it is</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>按原樣使用</translation>
    </message>
    <message>
        <source>used as it is, cut</source>
        <translation>按原樣使用，分割</translation>
    </message>
    <message>
        <source>converted</source>
        <extracomment>What becomes of a file on the disc</extracomment>
        <translation>轉換</translation>
    </message>
    <message>
        <source>converted, cut</source>
        <translation>轉換，分割</translation>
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
        <translation>列出的檔案已適用於光碟，將按原樣放入。</translation>
    </message>
    <message>
        <source>The discs: %1, %2.</source>
        <extracomment>%1 disc format (VCD 2.0, SVCD...), %2 PAL or NTSC</extracomment>
        <translation>光碟：%1，%2。</translation>
    </message>
    <message>
        <source>Menu</source>
        <extracomment>Check box: the disc gets a menu to choose its tracks from</extracomment>
        <translation>選單</translation>
    </message>
    <message>
        <source>A still picture of the tracks; the number keys play one.</source>
        <extracomment>The note under the Menu check box: the menu is a still picture; the remote&apos;s number keys play a track</extracomment>
        <translation>一張列出各曲目的靜態畫面；按數字鍵即可播放其中一個。</translation>
    </message>
    <message>
        <source>Chapters:</source>
        <extracomment>Label of the choice of chapters: points in each track that the remote&apos;s Next and Previous keys skip to</extracomment>
        <translation>章節：</translation>
    </message>
    <message>
        <source>None</source>
        <extracomment>A choice of chapters: none</extracomment>
        <translation>無</translation>
    </message>
    <message>
        <source>Every %1 minutes</source>
        <extracomment>A choice of chapters: a chapter every %1 minutes (5 or 10) of each track</extracomment>
        <translation>每 %1 分鐘</translation>
    </message>
</context>
<context>
    <name>TDosCommand</name>
    <message>
        <source>A required Program doesn&apos;t exist.</source>
        <translation>所需的程式不存在。</translation>
    </message>
    <message>
        <source>The pipes to a required program could not be created.</source>
        <translation>無法建立與所需程式通訊的管道。</translation>
    </message>
    <message>
        <source>The character %1 cannot be passed to the program in this system&apos;s code page, so the program was not started</source>
        <extracomment>%1 names the character and its code point, e.g. &quot;ệ&quot; (U+1EC7)</extracomment>
        <translation>字元 %1 無法透過本系統的字碼頁傳給程式，因此程式未啟動</translation>
    </message>
    <message>
        <source>Tools cannot be run on this system: pidfd_open is not available (%1). It is needed to see a tool&apos;s end; it came with Linux 5.3, and a sandbox such as a container&apos;s seccomp profile must allow it. No tool was started.</source>
        <extracomment>%1 is the system&apos;s error text</extracomment>
        <translation>無法在此系統上執行工具：pidfd_open 無法使用（%1）。需要它來得知工具何時結束；它隨 Linux 5.3 推出，沙箱（例如容器的 seccomp 設定檔）也必須允許它。未啟動任何工具。</translation>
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
        <translation>MPEG 輸入檔案</translation>
    </message>
    <message>
        <source>Add</source>
        <extracomment>Button: adds MPEG files to the input list</extracomment>
        <translation>新增</translation>
    </message>
    <message>
        <source>Support multiple mpg</source>
        <extracomment>Note under the input list: several MPEG files may be chosen</extracomment>
        <translation>支援多個 mpg 檔案</translation>
    </message>
    <message>
        <source>BIN Output file</source>
        <translation>BIN 輸出檔案</translation>
    </message>
    <message>
        <source>Out</source>
        <extracomment>Button: chooses the output file (the BIN image)</extracomment>
        <translation>選擇</translation>
    </message>
    <message>
        <source>use 2336 byte sectors for output</source>
        <translation>輸出使用 2336 位元組磁區</translation>
    </message>
    <message>
        <source>Label</source>
        <extracomment>The disc&apos;s volume label (its name), not a text label</extracomment>
        <translation>磁碟區標籤</translation>
    </message>
    <message>
        <source>update scan data offsets in video</source>
        <extracomment>First line of a check box caption; the next line goes on with &quot; mpeg2 stream (broken svcd mode)&quot;</extracomment>
        <translation>更新視訊中的掃描資料位移</translation>
    </message>
    <message>
        <source> mpeg2 stream (broken svcd mode)</source>
        <extracomment>Second line of the caption &quot;update scan data offsets in video&quot;; keep the leading space</extracomment>
        <translation> MPEG2 串流（不規範 SVCD 模式）</translation>
    </message>
    <message>
        <source>Make bin</source>
        <extracomment>Button: makes the disc image (CUE/BIN files)</extracomment>
        <translation>製作映像檔</translation>
    </message>
    <message>
        <source>Burn the bin</source>
        <extracomment>Button: opens the burn window to write the image to a CD</extracomment>
        <translation>燒錄映像檔</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the tool&apos;s output</extracomment>
        <translation>記錄</translation>
    </message>
    <message>
        <source>MPEG Files</source>
        <translation>MPEG 檔案</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>所有檔案</translation>
    </message>
    <message>
        <source>A file name is missing in the output name &quot;%1&quot;: it names only the folder</source>
        <translation>輸出名稱「%1」缺少檔名：它只指定了資料夾</translation>
    </message>
    <message>
        <source>The output folder &quot;%1&quot; does not exist or cannot be opened</source>
        <translation>輸出資料夾「%1」不存在或無法開啟</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>失敗，結束代碼 %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the tool has ended</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>Conversion progress</source>
        <extracomment>Accessible name of the bar that shows how far the conversion of a video is</extracomment>
        <translation>轉換進度</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds no picture: a video disc cannot show it. Remove it from the input list</source>
        <translation>「%1」沒有畫面：影音光碟無法顯示它。請將它從輸入清單中移除</translation>
    </message>
    <message>
        <source>Using %1 again, converted from %2 before</source>
        <extracomment>Log line: the converted file %1, made from the source %2 earlier, is used instead of converting again</extracomment>
        <translation>再次使用 %1（先前由 %2 轉換而成）</translation>
    </message>
    <message>
        <source>Converting %1 into %2</source>
        <translation>正在將 %1 轉換為 %2</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done, %4 time left (m:ss)</extracomment>
        <translation>%1 - 正在轉換 %2：已完成 %3%，剩餘 %4</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done</source>
        <extracomment>Window title: %1 program name, %2 file, %3 percent done</extracomment>
        <translation>%1 - 正在轉換 %2：已完成 %3%</translation>
    </message>
    <message>
        <source>Converted %1</source>
        <translation>已轉換 %1</translation>
    </message>
    <message>
        <source>The converted file &quot;%1&quot; could not be put in place</source>
        <translation>無法將轉換後的檔案「%1」移到目標位置</translation>
    </message>
    <message>
        <source>ffmpeg ended with exit code %1</source>
        <translation>ffmpeg 結束，結束代碼 %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be converted: %2</source>
        <translation>無法轉換「%1」：%2</translation>
    </message>
    <message>
        <source>Disc time: %1 (%2 sectors)</source>
        <extracomment>Log line: playing time the image takes on the disc (h:mm:ss or m:ss) and its size in CD sectors</extracomment>
        <translation>光碟時間：%1（%2 個磁區）</translation>
    </message>
    <message>
        <source>Warning: the image does not fit an 80-minute CD-R (359,999 sectors)</source>
        <translation>警告：映像檔超出 80 分鐘 CD-R 的容量（359,999 個磁區）</translation>
    </message>
    <message>
        <source>Warning: the image does not fit a 74-minute CD-R (333,000 sectors); it fits an 80-minute one</source>
        <translation>警告：映像檔超出 74 分鐘 CD-R 的容量（333,000 個磁區）；80 分鐘的 CD-R 可以容納</translation>
    </message>
    <message>
        <source>(%1 more lines of ffmpeg left out)</source>
        <extracomment>Log line after the first error lines of ffmpeg for one file: how many more it printed</extracomment>
        <translation>（另有 %1 行 ffmpeg 輸出未顯示）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be converted: ffmpeg has no decoder for its picture (%2). Remove it from the input list, or install an ffmpeg that reads it</source>
        <extracomment>%1 a file, %2 the kind of its picture as ffmpeg names it (h264, av1, unknown...)</extracomment>
        <translation>無法轉換「%1」：ffmpeg 沒有其畫面的解碼器（%2）。請將它從輸入清單中移除，或安裝能讀取它的 ffmpeg</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffprobe and ffmpeg, and ffprobe cannot be found. Install ffmpeg, then make the image again</source>
        <translation>「%1」必須先轉換才能放入光碟，這需要 ffprobe 和 ffmpeg，但找不到 ffprobe。請安裝 ffmpeg，然後重新製作映像檔</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, then make the image again</source>
        <translation>「%1」必須先轉換才能放入光碟，這需要 ffmpeg，但找不到 ffmpeg。請安裝 ffmpeg，然後重新製作映像檔</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be converted for the disc, but the ffmpeg found is version %2 and Torvane needs ffmpeg %3 or later. Install a newer ffmpeg, then make the image again</source>
        <extracomment>%1 a file, %2 the version of the ffmpeg found, %3 the oldest version that works</extracomment>
        <translation>「%1」必須先轉換才能放入光碟，但找到的 ffmpeg 版本為 %2，而 Torvane 需要 ffmpeg %3 或更新版本。請安裝較新的 ffmpeg，然後重新製作映像檔</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already exists, and Torvane has no record of making it from &quot;%2&quot;; it is left as it is. Move or rename it, then make the image again</source>
        <translation>「%1」已存在，而 Torvane 沒有由「%2」製作它的紀錄；它將保持不變。請移動它或將它重新命名，然後重新製作映像檔</translation>
    </message>
    <message>
        <source>Video and sound files</source>
        <extracomment>Filter of the Add dialog: videos of any kind and sound files</extracomment>
        <translation>影片和音訊檔案</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be read (ffprobe: %2). Remove it from the input list</source>
        <extracomment>%1 a file, %2 what ffprobe said of it (in English), e.g. &quot;moov atom not found&quot;</extracomment>
        <translation>無法讀取「%1」（ffprobe：%2）。請將它從輸入清單中移除</translation>
    </message>
    <message>
        <source>Looking for a scene change in %1 at %2, where the disc ends</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (m:ss-m:ss) where a scene change is looked for</extracomment>
        <translation>正在 %1 的 %2 處（光碟結束的位置）尋找場景切換</translation>
    </message>
    <message>
        <source>Cutting %2 of %1 for disc %3 of %4</source>
        <extracomment>Log line: %1 a video file, %2 the stretch of it (h:mm:ss-h:mm:ss), %3 the disc number, %4 the number of discs</extracomment>
        <translation>正在為第 %3 張光碟（共 %4 張）分割 %1 的 %2</translation>
    </message>
    <message>
        <source>Made %1: disc %2 of %3, disc time %4 (%5 sectors)</source>
        <extracomment>Log line: %1 the cue sheet made, %2 the disc number, %3 the number of discs, %4 its playing time (h:mm:ss or m:ss), %5 its size in CD sectors</extracomment>
        <translation>已製作 %1：第 %2 張光碟，共 %3 張，光碟時長 %4（%5 個磁區）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be cut for disc %2</source>
        <extracomment>%1 a video file, %2 the disc it is cut for; what ffmpeg or ffprobe said (in English) may follow</extracomment>
        <translation>無法為第 %2 張光碟分割「%1」</translation>
    </message>
    <message>
        <source>%1 - disc %2 of %3</source>
        <extracomment>Window title: %1 program name, %2 the disc being converted for, %3 the number of discs</extracomment>
        <translation>%1 - 第 %2 張光碟，共 %3 張</translation>
    </message>
    <message>
        <source>%1 - converting %2: %3% done, %4 left in all</source>
        <extracomment>Window title on a set of discs: %1 program name and disc, %2 file, %3 percent of the file done, %4 time left of all the files (h:mm:ss or m:ss)</extracomment>
        <translation>%1 - 正在轉換 %2：已完成 %3%，全部剩餘 %4</translation>
    </message>
    <message>
        <source>Warning: %1 does not fit the disc (%2 sectors)</source>
        <extracomment>Log line after an image of a set of discs came out larger than planned: %1 its cue sheet, %2 the disc&apos;s size in CD sectors</extracomment>
        <translation>警告：%1 超出光碟的容量（%2 個磁區）</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be cut for a set of discs, which needs ffmpeg, and ffmpeg cannot be found. Install ffmpeg, or make one image anyway</source>
        <translation>「%1」必須剪開才能分成一套光碟，這需要 ffmpeg，但找不到 ffmpeg。請安裝 ffmpeg，或仍然只製作一個映像檔</translation>
    </message>
    <message>
        <source>Making the menu of %1: %2 tracks on %3 pages; after %4 seconds without a key it plays the whole disc</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 its number of tracks, %3 the menu&apos;s pages, %4 seconds</extracomment>
        <translation>正在製作 %1 的選單：%2 個曲目，共 %3 頁；%4 秒內不按鍵則播放整張光碟</translation>
    </message>
    <message>
        <source>Chapters of %1: %2 entry points, every %3 minutes</source>
        <extracomment>Log line: %1 the cue sheet of the disc, %2 how many chapters (entry points) it gets, %3 minutes between them</extracomment>
        <translation>%1 的章節：%2 個進入點，每 %3 分鐘一個</translation>
    </message>
    <message>
        <source>The menu of &quot;%1&quot; could not be made</source>
        <extracomment>%1 the cue sheet of a disc with a menu or chapters; what ffmpeg said (in English) may follow</extracomment>
        <translation>無法製作「%1」的選單</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named in the description of a disc with a menu or chapters: it holds a control character or bytes that are not UTF-8. Rename it, or make the disc without a menu and chapters</source>
        <translation>「%1」無法寫入含選單或章節的光碟描述：其中含有控制字元或非 UTF-8 位元組。請重新命名，或製作不含選單和章節的光碟</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be handed to vcdxbuild, which opens only names in plain Latin letters here; the file has no short name and cannot be linked beside the image. Rename it or its folder, or make the disc without a menu and chapters</source>
        <translation>無法把「%1」交給 vcdxbuild：它在此只能開啟由一般拉丁字母組成的名稱，而該檔案沒有短檔名，也無法在映像旁建立連結。請重新命名該檔案或其資料夾，或製作不含選單和章節的光碟</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Burn CUE/BIN</source>
        <translation>燒錄 CUE/BIN</translation>
    </message>
    <message>
        <source>Device:</source>
        <extracomment>The CD recorder to use</extracomment>
        <translation>燒錄機：</translation>
    </message>
    <message>
        <source>Overburn</source>
        <extracomment>cdrecord&apos;s -overburn: write beyond the disc&apos;s official capacity</extracomment>
        <translation>超燒</translation>
    </message>
    <message>
        <source>Open and Burn</source>
        <extracomment>Button: chooses a cue sheet and burns it to the disc</extracomment>
        <translation>開啟並燒錄</translation>
    </message>
    <message>
        <source>Erase the CD</source>
        <extracomment>Button: blanks a rewritable disc (CD-RW)</extracomment>
        <translation>抹除光碟</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
    <message>
        <source>Log</source>
        <extracomment>Accessible name of the log of the recorder&apos;s output</extracomment>
        <translation>記錄</translation>
    </message>
    <message>
        <source>Burn progress</source>
        <translation>燒錄進度</translation>
    </message>
    <message>
        <source>A burn is running. Stop it and close the window? A write-once disc will be unusable.</source>
        <translation>正在燒錄。要停止燒錄並關閉視窗嗎？一次寫入光碟將無法使用。</translation>
    </message>
    <message>
        <source>Failed with exit code %1</source>
        <translation>失敗，結束代碼 %1</translation>
    </message>
    <message>
        <source>Finish</source>
        <extracomment>Last line of the log when the recorder has ended</extracomment>
        <translation>完成</translation>
    </message>
    <message>
        <source>An erase is running. Stop it and close the window?</source>
        <extracomment>Asked when Ctrl+C or a closed terminal would end the program during an erase</extracomment>
        <translation>正在抹除。要停止抹除並關閉視窗嗎？</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the burn was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during a burn</extracomment>
        <translation>被系統結束（SIGTERM）：燒錄已停止。</translation>
    </message>
    <message>
        <source>Ended by the system (SIGTERM): the erase was stopped.</source>
        <extracomment>Log line: a logout or shutdown (the signal SIGTERM) ended the program during an erase</extracomment>
        <translation>被系統結束（SIGTERM）：抹除已停止。</translation>
    </message>
    <message>
        <source>Next: disc %1 of %2, %3. Put in a blank disc and burn it.</source>
        <extracomment>Log line after a good burn of a disc of a set: %1 the next disc&apos;s number, %2 the number of discs in the set, %3 the next disc&apos;s cue sheet</extracomment>
        <translation>下一張：第 %1 張，共 %2 張，%3。請放入空白光碟並燒錄。</translation>
    </message>
</context>
<context>
    <name>app::Application</name>
    <message>
        <source>Unknown error</source>
        <translation>未知錯誤</translation>
    </message>
    <message>
        <source>.</source>
        <extracomment>The full stop added to the end of an error message that has none</extracomment>
        <translation>。</translation>
    </message>
</context>
</TS>
