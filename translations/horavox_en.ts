<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>AAFontDialog</name>
    <message>
        <source>字体</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
    <message>
        <source>阴影</source>
        <translation>Shadow</translation>
    </message>
    <message>
        <source>渐变</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>纹理</source>
        <translation>Texture</translation>
    </message>
    <message>
        <source>AaBb字体示例</source>
        <translation>AaBb sample</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>粗体</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>斜体</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>下划线</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>删除线</source>
        <translation>Strikeout</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>字形</source>
        <translation>Style</translation>
    </message>
    <message>
        <source>颜色</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>轮廓</source>
        <translation>Outline</translation>
    </message>
    <message>
        <source>水平镜像</source>
        <translation>Mirror horizontally</translation>
    </message>
    <message>
        <source>垂直镜像</source>
        <translation>Mirror vertically</translation>
    </message>
    <message>
        <source>不透明度(%)</source>
        <translation>Opacity (%)</translation>
    </message>
    <message>
        <source>模糊</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>噪声</source>
        <translation>Noise</translation>
    </message>
    <message>
        <source>喷溅</source>
        <translation>Spatter</translation>
    </message>
    <message>
        <source>旋转角度</source>
        <translation>Rotation</translation>
    </message>
    <message>
        <source>水平偏移</source>
        <translation>Horizontal offset</translation>
    </message>
    <message>
        <source>垂直偏移</source>
        <translation>Vertical offset</translation>
    </message>
    <message>
        <source>从左到右</source>
        <translation>Left to right</translation>
    </message>
    <message>
        <source>从右到左</source>
        <translation>Right to left</translation>
    </message>
    <message>
        <source>从上到下</source>
        <translation>Top to bottom</translation>
    </message>
    <message>
        <source>从下到上</source>
        <translation>Bottom to top</translation>
    </message>
    <message>
        <source>从中间到左右</source>
        <translation>Centre to sides</translation>
    </message>
    <message>
        <source>从中间到上下</source>
        <translation>Centre to top and bottom</translation>
    </message>
    <message>
        <source>起始颜色</source>
        <translation>Start colour</translation>
    </message>
    <message>
        <source>结束颜色</source>
        <translation>End colour</translation>
    </message>
    <message>
        <source>方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>平铺</source>
        <translation>Tile</translation>
    </message>
    <message>
        <source>拉伸</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>正常</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>选择图片...</source>
        <translation>Choose picture...</translation>
    </message>
    <message>
        <source>清除图片</source>
        <translation>Clear picture</translation>
    </message>
    <message>
        <source>方式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>图片</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>请选择纹理图片</source>
        <translation>Choose a texture picture</translation>
    </message>
</context>
<context>
    <name>BalloonHint</name>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ColorPanel</name>
    <message>
        <source>双击更改</source>
        <translation>Double-click to change</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>选项 --config 缺少文件名</source>
        <translation>The option --config needs a file name</translation>
    </message>
    <message>
        <source>未知选项：%1</source>
        <translation>Unknown option: %1</translation>
    </message>
    <message>
        <source>多余的参数：%1</source>
        <translation>Unexpected argument: %1</translation>
    </message>
    <message>
        <source>用法：horavox [选项]
演讲、会议、辩论与比赛计时器。

选项：
  --config 文件   使用这个设置文件，例如每个会场一个文件
                  （也可用环境变量 HORAVOX_CONFIG 指定）
  -h, --help      显示本帮助并退出
  -v, --version   显示版本并退出

不指定设置文件时，程序目录可写则用其中的 js.ini，
否则用 $XDG_CONFIG_HOME/horavox/js.ini（默认 ~/.config/horavox/js.ini）。
同一个设置文件只运行一个计时器：再次启动会把已运行的窗口提到最前。
也接受 Qt 的选项，如 -platform xcb。
</source>
        <translation>Usage: horavox [options]
A timer for speeches, meetings, debates and contests.

Options:
  --config FILE   use this settings file, for example one file per venue
                  (the environment variable HORAVOX_CONFIG names it too)
  -h, --help      show this help and exit
  -v, --version   show the version and exit

Without a settings file, the program uses js.ini in its own folder when
that folder is writable, else $XDG_CONFIG_HOME/horavox/js.ini
(by default ~/.config/horavox/js.ini).
One timer runs per settings file: starting it again brings the running window to the front.
Qt&apos;s options are accepted as well, such as -platform xcb.
</translation>
    </message>
    <message>
        <source>horavox：%1

</source>
        <translation>horavox: %1

</translation>
    </message>
</context>
<context>
    <name>Console</name>
    <message>
        <source>计时中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>已停止</source>
        <translation>Stopped</translation>
    </message>
    <message>
        <source>时钟</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>操作台</source>
        <translation>Operator console</translation>
    </message>
    <message>
        <source>当前</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>进度</source>
        <translation>Schedule</translation>
    </message>
    <message>
        <source>计划结束</source>
        <translation>Planned end</translation>
    </message>
    <message>
        <source>预计结束</source>
        <translation>Projected end</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>±分:秒，如 -1:30</source>
        <translation>±min:sec, e.g. -1:30</translation>
    </message>
    <message>
        <source>调整时间</source>
        <translation>Adjust time</translation>
    </message>
    <message>
        <source>提示讲者</source>
        <translation>Message to speaker</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>闪烁</source>
        <translation>Blink</translation>
    </message>
</context>
<context>
    <name>Display</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>背景图片太大：%1（%2×%3）</source>
        <translation>The background picture is too large: %1 (%2×%3)</translation>
    </message>
    <message>
        <source>不支持的背景图片(请不要选择CMYK通道的图片)：</source>
        <translation>Background picture not supported (please do not choose a CMYK picture): </translation>
    </message>
</context>
<context>
    <name>DisplayPage</name>
    <message>
        <source> 浏览</source>
        <translation> browse</translation>
    </message>
    <message>
        <source>背景设置</source>
        <translation>Background</translation>
    </message>
    <message>
        <source>(居中)Center</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>(裁剪)Clip</source>
        <translation>Clip</translation>
    </message>
    <message>
        <source>(填充)Fill</source>
        <translation>Fill</translation>
    </message>
    <message>
        <source>(拉伸)Stretch</source>
        <translation>Stretch</translation>
    </message>
    <message>
        <source>(平铺)Tiled</source>
        <translation>Tiled</translation>
    </message>
    <message>
        <source>大正方形盒子(BigSquareBox)</source>
        <translation>BigSquareBox</translation>
    </message>
    <message>
        <source>斜向下(DiagonalDown)</source>
        <translation>DiagonalDown</translation>
    </message>
    <message>
        <source>斜向上(DiagonalUp)</source>
        <translation>DiagonalUp</translation>
    </message>
    <message>
        <source>水平盒子(HorizontalBox)</source>
        <translation>HorizontalBox</translation>
    </message>
    <message>
        <source>水平居中(HorizontalCenter)</source>
        <translation>HorizontalCenter</translation>
    </message>
    <message>
        <source>水平向下(HorizontalEnd)</source>
        <translation>HorizontalEnd</translation>
    </message>
    <message>
        <source>正方形盒子(SquareBox)</source>
        <translation>SquareBox</translation>
    </message>
    <message>
        <source>垂直盒子(VerticalBox)</source>
        <translation>VerticalBox</translation>
    </message>
    <message>
        <source>垂直居中(VerticalCenter)</source>
        <translation>VerticalCenter</translation>
    </message>
    <message>
        <source>垂直向下(VerticalEnd)</source>
        <translation>VerticalEnd</translation>
    </message>
    <message>
        <source>请选择GIF文件</source>
        <translation>Choose a GIF file</translation>
    </message>
    <message>
        <source>请选择Flash文件</source>
        <translation>Choose a Flash file</translation>
    </message>
    <message>
        <source>透明度</source>
        <translation>Opacity</translation>
    </message>
    <message>
        <source>图片风格</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>颜色风格</source>
        <translation>Gradient</translation>
    </message>
    <message>
        <source>GIF文件</source>
        <translation>GIF file</translation>
    </message>
    <message>
        <source>Flash文件</source>
        <translation>Flash file</translation>
    </message>
    <message>
        <source>提示文字</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>自动停止后</source>
        <translation>Auto-stopped</translation>
    </message>
    <message>
        <source>停止后未超时</source>
        <translation>Stopped in time</translation>
    </message>
    <message>
        <source>停止后超时</source>
        <translation>Stopped over</translation>
    </message>
    <message>
        <source>顶端标题</source>
        <translation>Titles</translation>
    </message>
    <message>
        <source>居中</source>
        <translation>Centre</translation>
    </message>
    <message>
        <source>顶端标题1</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <source>顶端标题2</source>
        <translation>Title 2</translation>
    </message>
    <message>
        <source>顶端标题1 居中</source>
        <translation>Title 1 centred</translation>
    </message>
    <message>
        <source>顶端标题2 居中</source>
        <translation>Title 2 centred</translation>
    </message>
    <message>
        <source>字体</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>标题一</source>
        <translation>Title 1</translation>
    </message>
    <message>
        <source>标题二</source>
        <translation>Title 2</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>设置顶端标题的字体</source>
        <translation>The font of the top title</translation>
    </message>
    <message>
        <source>除非选择了渐变或纹理效果，否则此设置中的字体前景无效</source>
        <translation>The font colour here counts only with a gradient or texture effect</translation>
    </message>
</context>
<context>
    <name>HelpCommand</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>
用户手册在：
</source>
        <translation>
The user manual is at:
</translation>
    </message>
    <message>
        <source>没有找到打开用户手册的程序（xdg-open）。</source>
        <translation>No program to open the user manual was found (xdg-open).</translation>
    </message>
    <message>
        <source>无法打开用户手册（xdg-open 返回 %1）。</source>
        <translation>The user manual could not be opened (xdg-open returned %1).</translation>
    </message>
    <message>
        <source>无法启动 xdg-open。</source>
        <translation>xdg-open could not be started.</translation>
    </message>
    <message>
        <source>文件不存在！</source>
        <translation>The file does not exist!</translation>
    </message>
</context>
<context>
    <name>HotkeyEdit</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
</context>
<context>
    <name>Hotkeys</name>
    <message>
        <source>注册热键〖开始〗失败！</source>
        <translation>The hotkey for [Start] could not be registered!</translation>
    </message>
    <message>
        <source>注册热键〖暂停〗失败！</source>
        <translation>The hotkey for [Pause] could not be registered!</translation>
    </message>
    <message>
        <source>注册热键〖停止〗失败！</source>
        <translation>The hotkey for [Stop] could not be registered!</translation>
    </message>
    <message>
        <source>相应的操作将不能通过热键进行。</source>
        <translation>These commands cannot be given by hotkey.</translation>
    </message>
    <message>
        <source>如果您要使用热键，请重新设置！(设置-&gt;系统-&gt;热键)</source>
        <translation>To use hotkeys, please set them again! (Settings -&gt; System -&gt; Hotkeys)</translation>
    </message>
</context>
<context>
    <name>LabelFont</name>
    <message>
        <source>无法写入纹理图片 %1：%2</source>
        <translation>Cannot write the texture picture %1: %2</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>已恢复计时</source>
        <translation>Timing restored</translation>
    </message>
</context>
<context>
    <name>OutputGroup</name>
    <message>
        <source>输出</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>计时显示在哪个显示器上；该显示器断开时显示在主屏幕上，接回后自动回到该显示器</source>
        <translation>The screen the timer shows on; while it is disconnected the timer is on the primary screen, and it goes back when the screen returns</translation>
    </message>
    <message>
        <source>时间充满</source>
        <translation>Fill with time</translation>
    </message>
    <message>
        <source>自动选择时间的字号，使其占窗口宽度的给定比例，且不与标题、提示和阶段名重叠</source>
        <translation>Sizes the time to the given share of the window width, without covering the titles, the note or the stage name</translation>
    </message>
    <message>
        <source>时间占窗口宽度</source>
        <translation>Time width in the window</translation>
    </message>
    <message>
        <source>超时时显示在时间前面的符号，如 + 或 -；留空则不显示</source>
        <translation>A sign before the time in overtime, such as + or -; empty for none</translation>
    </message>
    <message>
        <source>超时标记</source>
        <translation>Over sign</translation>
    </message>
    <message>
        <source>显示器</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>主屏幕</source>
        <translation>Primary screen</translation>
    </message>
    <message>
        <source>%1（未连接）</source>
        <translation>%1 (not connected)</translation>
    </message>
    <message>
        <source>在舞台上显示进度（提前/落后）</source>
        <translation>Show the schedule on the stage (ahead/behind)</translation>
    </message>
    <message>
        <source>载入议程后，在计时窗口底部用一行小字显示提前或落后多少，以及计划和预计的结束时间</source>
        <translation>With a rundown loaded, a small line at the bottom of the timer window shows how far ahead or behind the event runs and its planned and projected end</translation>
    </message>
</context>
<context>
    <name>PageTexts</name>
    <message>
        <source>连接中断</source>
        <translation>Connection lost</translation>
    </message>
    <message>
        <source>Horavox 控制</source>
        <translation>Horavox control</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>计时</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>计时控制</source>
        <translation>Timer control</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>清零</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>调整时间</source>
        <translation>Adjust the time</translation>
    </message>
    <message>
        <source>−1 分钟</source>
        <translation>−1 minute</translation>
    </message>
    <message>
        <source>+1 分钟</source>
        <translation>+1 minute</translation>
    </message>
    <message>
        <source>阶段选择</source>
        <translation>Stages</translation>
    </message>
    <message>
        <source>阶段 %1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>给讲者的消息</source>
        <translation>Message to the speaker</translation>
    </message>
    <message>
        <source>消息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>更换令牌</source>
        <translation>Change the token</translation>
    </message>
    <message>
        <source>请输入令牌</source>
        <translation>Please enter the token</translation>
    </message>
    <message>
        <source>请输入令牌（在计时器的 设置 → 远程 中）</source>
        <translation>Please enter the token (in the timer&apos;s Settings → Remote)</translation>
    </message>
    <message>
        <source>请输入新的令牌</source>
        <translation>Please enter the new token</translation>
    </message>
    <message>
        <source>令牌不对，请重新输入</source>
        <translation>Wrong token, please enter it again</translation>
    </message>
    <message>
        <source>查看需要令牌，请输入</source>
        <translation>Viewing needs the token, please enter it</translation>
    </message>
    <message>
        <source>令牌已保存</source>
        <translation>Token saved</translation>
    </message>
    <message>
        <source>命令未执行（%1）</source>
        <translation>Command not carried out (%1)</translation>
    </message>
    <message>
        <source>连接中断，命令未送达</source>
        <translation>Connection lost, the command did not arrive</translation>
    </message>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>落后</source>
        <translation>behind</translation>
    </message>
    <message>
        <source>提前</source>
        <translation>ahead</translation>
    </message>
    <message>
        <source>准时</source>
        <translation>on time</translation>
    </message>
    <message>
        <source>计划结束 %1</source>
        <translation>Planned end %1</translation>
    </message>
    <message>
        <source>预计结束 %1</source>
        <translation>Expected end %1</translation>
    </message>
    <message>
        <source>下一项</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>议程</source>
        <translation>Rundown</translation>
    </message>
    <message>
        <source>上一项</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>载入第 %1 项</source>
        <translation>Load item %1</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>演讲人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>开始时间</source>
        <translation>Starts</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>设置窗口已打开</source>
        <translation>Settings dialog is open</translation>
    </message>
</context>
<context>
    <name>PausedMark</name>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>PhaseLooksPage</name>
    <message>
        <source>开始声音文件</source>
        <translation>Start sound file</translation>
    </message>
    <message>
        <source>报警1声音文件</source>
        <translation>Alarm 1 sound file</translation>
    </message>
    <message>
        <source>报警2声音文件</source>
        <translation>Alarm 2 sound file</translation>
    </message>
    <message>
        <source>报警3声音文件</source>
        <translation>Alarm 3 sound file</translation>
    </message>
    <message>
        <source>报警4声音文件</source>
        <translation>Alarm 4 sound file</translation>
    </message>
    <message>
        <source>倒计时声音文件</source>
        <translation>Final seconds sound file</translation>
    </message>
    <message>
        <source>超时声音文件</source>
        <translation>Overtime sound file</translation>
    </message>
    <message>
        <source>时间字体前景</source>
        <translation>Time colour</translation>
    </message>
    <message>
        <source>双击全部设置为标准颜色
如果时间字体选择了渐变或纹理效果则无效</source>
        <translation>Double-click to set all to the standard colour
No effect when the time font has a gradient or texture</translation>
    </message>
    <message>
        <source>背景1</source>
        <translation>Bg 1</translation>
    </message>
    <message>
        <source>背景2</source>
        <translation>Bg 2</translation>
    </message>
    <message>
        <source>双击设置为纯色</source>
        <translation>Double-click for a plain colour</translation>
    </message>
    <message>
        <source>背景
闪烁</source>
        <translation>Blink</translation>
    </message>
    <message>
        <source>显示
图片</source>
        <translation>Pic</translation>
    </message>
    <message>
        <source>背景图片</source>
        <translation>Background picture</translation>
    </message>
    <message>
        <source>双击清除所有</source>
        <translation>Double-click to clear all</translation>
    </message>
    <message>
        <source>声音文件</source>
        <translation>Sound file</translation>
    </message>
    <message>
        <source>播放</source>
        <translation>Play</translation>
    </message>
    <message>
        <source>请选择背景文件</source>
        <translation>Choose a background file</translation>
    </message>
    <message>
        <source>请选择要播放的文件(WAV)</source>
        <translation>Choose the file to play (WAV)</translation>
    </message>
    <message>
        <source>请选择要播放的文件</source>
        <translation>Choose the file to play</translation>
    </message>
    <message>
        <source> 浏览</source>
        <translation> browse</translation>
    </message>
    <message>
        <source>背景闪烁</source>
        <translation>Background blinks</translation>
    </message>
    <message>
        <source>显示图片</source>
        <translation>Show picture</translation>
    </message>
</context>
<context>
    <name>PhaseRows</name>
    <message>
        <source>标准</source>
        <translation>Main</translation>
    </message>
    <message>
        <source>报警1</source>
        <translation>Alarm1</translation>
    </message>
    <message>
        <source>报警2</source>
        <translation>Alarm2</translation>
    </message>
    <message>
        <source>报警3</source>
        <translation>Alarm3</translation>
    </message>
    <message>
        <source>报警4</source>
        <translation>Alarm4</translation>
    </message>
    <message>
        <source>读秒</source>
        <translation>Final</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Over</translation>
    </message>
</context>
<context>
    <name>QrCodeWidget</name>
    <message>
        <source>二维码：</source>
        <translation>QR code: </translation>
    </message>
</context>
<context>
    <name>RecordDatabase</name>
    <message>
        <source>记录文件 %1 正被另一个程序使用，计时不会记录。</source>
        <translation>The record file %1 is in use by another program; runs will not be recorded.</translation>
    </message>
    <message>
        <source>记录文件 %1 是只读的，计时不会记录。</source>
        <translation>The record file %1 is read-only; runs will not be recorded.</translation>
    </message>
    <message>
        <source>磁盘已满，计时记录已停止（%1）。</source>
        <translation>The disk is full; recording has stopped (%1).</translation>
    </message>
    <message>
        <source>记录文件 %1 不是计时记录，未作改动。</source>
        <translation>The record file %1 is not a timing record; it was left unchanged.</translation>
    </message>
    <message>
        <source>无法使用记录文件 %1：%2</source>
        <translation>Cannot use the record file %1: %2</translation>
    </message>
    <message>
        <source>记录文件 %1 来自更新版本的程序（格式 %2），未作改动。</source>
        <translation>The record file %1 comes from a newer version of the program (format %2); it was left unchanged.</translation>
    </message>
</context>
<context>
    <name>RecordWindow</name>
    <message>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>阶段名称、标题或发言人</source>
        <translation>Stage name, title or speaker</translation>
    </message>
    <message>
        <source>从</source>
        <translation>From</translation>
    </message>
    <message>
        <source>到</source>
        <translation>to</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>筛选</source>
        <translation>Filter</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>发言人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>计划</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>实际</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>超出/不足</source>
        <translation>Over/under</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>结束方式</source>
        <translation>Ended by</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>导出 CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>导出 PDF…</source>
        <translation>Export PDF…</translation>
    </message>
    <message>
        <source>打印…</source>
        <translation>Print…</translation>
    </message>
    <message>
        <source>无法读取记录文件 %1。</source>
        <translation>Cannot read the record file %1.</translation>
    </message>
    <message>
        <source>记录未打开。</source>
        <translation>The record is not open.</translation>
    </message>
    <message>
        <source>导出 CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>记录.csv</source>
        <translation>record.csv</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>无法写入 %1。</source>
        <translation>Cannot write %1.</translation>
    </message>
    <message>
        <source>导出 PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>记录.pdf</source>
        <translation>record.pdf</translation>
    </message>
    <message>
        <source>PDF 文件 (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>Remote</name>
    <message>
        <source>端口已被其他程序占用</source>
        <translation>the port is taken by another program</translation>
    </message>
    <message>
        <source>没有权限打开这个端口（1024 以下的端口需要管理员权限）</source>
        <translation>no permission to open this port (ports below 1024 need administrator rights)</translation>
    </message>
    <message>
        <source>本机没有这个地址</source>
        <translation>this computer has no such address</translation>
    </message>
    <message>
        <source>注意：远程控制在本机所有网络地址上监听（%1），同一网络中的任何人都能连接</source>
        <translation>Note: the remote control listens on all network addresses of this computer (%1); anyone on the same network can connect</translation>
    </message>
    <message>
        <source>注意：远程控制在网络地址 %1 上监听，同一网络中的任何人都能连接</source>
        <translation>Note: the remote control listens on the network address %1; anyone on the same network can connect</translation>
    </message>
    <message>
        <source>（查看和控制都需要令牌）。</source>
        <translation> (viewing and control both need the token).</translation>
    </message>
    <message>
        <source>并查看计时（控制需要令牌）。</source>
        <translation> and watch the timer (control needs the token).</translation>
    </message>
    <message>
        <source>OSC（UDP 端口 %1）没有令牌保护：网络中的任何人都能用它控制计时。</source>
        <translation> OSC (UDP port %1) has no token: anyone on the network can control the timer with it.</translation>
    </message>
    <message>
        <source>远程控制的监听地址“%1”无效，未打开任何端口</source>
        <translation>The remote control&apos;s listening address &quot;%1&quot; is not valid; no port was opened</translation>
    </message>
    <message>
        <source>远程控制无法打开 HTTP 端口 %1（%2）：%3</source>
        <translation>The remote control could not open HTTP port %1 (%2): %3</translation>
    </message>
    <message>
        <source>远程控制无法打开 OSC 端口 %1（%2）：%3</source>
        <translation>The remote control could not open OSC port %1 (%2): %3</translation>
    </message>
    <message>
        <source>OSC 回传地址“%1”无效（应为 IP 地址:端口）</source>
        <translation>The OSC feedback address &quot;%1&quot; is not valid (it should be IP address:port)</translation>
    </message>
    <message>
        <source>远程控制的令牌太短（%1 个字符，至少要 %2 个），远程控制没有打开。请在 设置 → 远程 中生成新令牌。</source>
        <translation>The remote control&apos;s token is too short (%1 characters, at least %2 are needed); the remote control was not turned on. Please generate a new token in Settings → Remote.</translation>
    </message>
    <message>
        <source>远程控制的令牌太简单，容易被猜出，远程控制没有打开。请在 设置 → 远程 中生成新令牌。</source>
        <translation>The remote control&apos;s token is too simple and easy to guess; the remote control was not turned on. Please generate a new token in Settings → Remote.</translation>
    </message>
</context>
<context>
    <name>RemotePage</name>
    <message>
        <source>浏览器与 OSC</source>
        <translation>Browser and OSC</translation>
    </message>
    <message>
        <source>启用远程控制</source>
        <translation>Enable remote control</translation>
    </message>
    <message>
        <source>仅本机</source>
        <translation>This computer only</translation>
    </message>
    <message>
        <source>局域网</source>
        <translation>Local network</translation>
    </message>
    <message>
        <source>访问范围</source>
        <translation>Reach</translation>
    </message>
    <message>
        <source>端口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>令牌</source>
        <translation>Token</translation>
    </message>
    <message>
        <source>复制令牌</source>
        <translation>Copy token</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>生成新令牌</source>
        <translation>New token</translation>
    </message>
    <message>
        <source>查看页需要令牌</source>
        <translation>Viewer needs the token</translation>
    </message>
    <message>
        <source>控制页二维码包含令牌</source>
        <translation>Control code holds the token</translation>
    </message>
    <message>
        <source>扫码即可控制计时，不用输入令牌。只让可信的人看到这个二维码。</source>
        <translation>Scanning the code controls the timer without typing the token. Show this code only to people you trust.</translation>
    </message>
    <message>
        <source>OSC 端口（0 为关闭）</source>
        <translation>OSC port (0 is off)</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>OSC 端口</source>
        <translation>OSC port</translation>
    </message>
    <message>
        <source>OSC 反馈（主机:端口）</source>
        <translation>OSC feedback (host:port)</translation>
    </message>
    <message>
        <source>主机:端口</source>
        <translation>host:port</translation>
    </message>
    <message>
        <source>OSC 反馈</source>
        <translation>OSC feedback</translation>
    </message>
    <message>
        <source>注意：OSC 没有身份验证，网络中的任何人都能控制计时。</source>
        <translation>Note: OSC has no authentication; anyone on the network can control the timer.</translation>
    </message>
    <message>
        <source>手机扫码打开</source>
        <translation>Scan with a phone</translation>
    </message>
    <message>
        <source>已复制</source>
        <translation>Copied</translation>
    </message>
    <message>
        <source>远程控制未启用。启用后，这里显示手机扫码打开的地址。</source>
        <translation>Remote control is off. Once it is on, the addresses to scan with a phone show here.</translation>
    </message>
    <message>
        <source>访问范围为“仅本机”，手机无法打开这些地址。要用手机扫码，请选择“局域网”。</source>
        <translation>The reach is &quot;This computer only&quot;: a phone cannot open these addresses. To scan with a phone, choose &quot;Local network&quot;.</translation>
    </message>
    <message>
        <source>本机没有可用的网络地址，手机无法打开。请先连接网络。</source>
        <translation>This computer has no network address a phone can open. Please connect to a network first.</translation>
    </message>
    <message>
        <source>查看页</source>
        <translation>Viewer</translation>
    </message>
    <message>
        <source>控制页</source>
        <translation>Control</translation>
    </message>
    <message>
        <source>查看页（仅本机）</source>
        <translation>Viewer (this computer only)</translation>
    </message>
    <message>
        <source>控制页（仅本机）</source>
        <translation>Control (this computer only)</translation>
    </message>
    <message>
        <source>%1地址（%2）</source>
        <translation>%1 address (%2)</translation>
    </message>
</context>
<context>
    <name>RemoteService</name>
    <message>
        <source>远程控制的口令无法写入 js.ini，遥控命令暂不可用</source>
        <translation>The remote control token cannot be written to js.ini; remote commands are unavailable for now</translation>
    </message>
</context>
<context>
    <name>RunExport</name>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>阶段名称</source>
        <translation>Stage name</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>发言人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>模式</source>
        <translation>Mode</translation>
    </message>
    <message>
        <source>计划</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>实际</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>超出（秒）</source>
        <translation>Over (s)</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>结束方式</source>
        <translation>Ended by</translation>
    </message>
</context>
<context>
    <name>RunReport</name>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>发言人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>计划</source>
        <translation>Planned</translation>
    </message>
    <message>
        <source>实际</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>超出/不足</source>
        <translation>Over/under</translation>
    </message>
    <message>
        <source>超时</source>
        <translation>Overtime</translation>
    </message>
    <message>
        <source>结束方式</source>
        <translation>Ended by</translation>
    </message>
    <message>
        <source>计时记录 %1 至 %2</source>
        <translation>Timing record %1 to %2</translation>
    </message>
    <message>
        <source>合计 %1：%2</source>
        <translation>Total %1: %2</translation>
    </message>
    <message>
        <source>没有记录</source>
        <translation>No records</translation>
    </message>
</context>
<context>
    <name>RunSettings</name>
    <message>
        <source>时间到</source>
        <translation>Time&apos;s up</translation>
    </message>
    <message>
        <source>实际用时</source>
        <translation>Time used</translation>
    </message>
    <message>
        <source>超&#x3000;时：</source>
        <translation>Overtime: </translation>
    </message>
</context>
<context>
    <name>RunTexts</name>
    <message>
        <source>进行中</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>自动停止</source>
        <translation>Auto-stop</translation>
    </message>
    <message>
        <source>清零</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>退出程序</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>意外中断</source>
        <translation>Interrupted</translation>
    </message>
    <message>
        <source>（已恢复计时）</source>
        <translation> (restored)</translation>
    </message>
    <message>
        <source>%1 次</source>
        <translation>%1 runs</translation>
    </message>
</context>
<context>
    <name>Rundown</name>
    <message>
        <source>标题</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>演讲人</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>时长</source>
        <translation>Duration</translation>
    </message>
    <message>
        <source>计时方式</source>
        <translation>Count mode</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>结束后</source>
        <translation>At the end</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Count down</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Count up</translation>
    </message>
    <message>
        <source>时钟</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>至结束时间</source>
        <translation>To end time</translation>
    </message>
    <message>
        <source>无</source>
        <translation>Nothing</translation>
    </message>
    <message>
        <source>载入下一项</source>
        <translation>Load next item</translation>
    </message>
    <message>
        <source>开始下一项</source>
        <translation>Start next item</translation>
    </message>
    <message>
        <source>准时</source>
        <translation>On time</translation>
    </message>
    <message>
        <source>落后</source>
        <translation>Behind</translation>
    </message>
    <message>
        <source>提前</source>
        <translation>Ahead</translation>
    </message>
    <message>
        <source>%1超过 %2 个字符</source>
        <translation>%1 is longer than %2 characters</translation>
    </message>
    <message>
        <source>时长须在 0 到 99:59:59 之间</source>
        <translation>The duration must be between 0 and 99:59:59</translation>
    </message>
    <message>
        <source>阶段须在 1 到 8 之间</source>
        <translation>The stage must be between 1 and 8</translation>
    </message>
    <message>
        <source>开始时间无效</source>
        <translation>The start time is not valid</translation>
    </message>
    <message>
        <source>引号后还有文字（引号内的引号须写成两个）</source>
        <translation>Text after a closing quote (a quote inside quotes must be doubled)</translation>
    </message>
    <message>
        <source>文字中间有引号（引号内的引号须写成两个）</source>
        <translation>A quote inside the text (a quote inside quotes must be doubled)</translation>
    </message>
    <message>
        <source>引号没有结束</source>
        <translation>A quote is not closed</translation>
    </message>
    <message>
        <source>未知的列“%1”</source>
        <translation>Unknown column &quot;%1&quot;</translation>
    </message>
    <message>
        <source>列“%1”出现了两次</source>
        <translation>The column &quot;%1&quot; appears twice</translation>
    </message>
    <message>
        <source>开始时间“%1”不是 HH:MM</source>
        <translation>The start time &quot;%1&quot; is not HH:MM</translation>
    </message>
    <message>
        <source>时长“%1”须为 0 到 99:59:59 之间的秒数、分:秒或时:分:秒</source>
        <translation>The duration &quot;%1&quot; must be seconds, m:ss or h:mm:ss between 0 and 99:59:59</translation>
    </message>
    <message>
        <source>未知的计时方式“%1”</source>
        <translation>Unknown count mode &quot;%1&quot;</translation>
    </message>
    <message>
        <source>未知的结束动作“%1”</source>
        <translation>Unknown end action &quot;%1&quot;</translation>
    </message>
    <message>
        <source>议程最多 %1 项</source>
        <translation>A rundown has at most %1 items</translation>
    </message>
    <message>
        <source>有 %1 列，应为 %2 列</source>
        <translation>%1 columns, %2 expected</translation>
    </message>
    <message>
        <source>第 %1 行：%2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>不是 UTF-8 文字（也许是 GBK）；请在表格软件中另存为 UTF-8 的 CSV</source>
        <translation>Not UTF-8 text (GBK perhaps?); please save it as UTF-8 CSV in the spreadsheet program</translation>
    </message>
    <message>
        <source>没有标题行</source>
        <translation>No header line</translation>
    </message>
    <message>
        <source>缺少“title”（标题）列</source>
        <translation>The &quot;title&quot; column is missing</translation>
    </message>
    <message>
        <source>议程文件 %1 过大，未读取</source>
        <translation>The rundown file %1 is too large; it was not read</translation>
    </message>
    <message>
        <source>无法读取议程文件 %1：%2</source>
        <translation>Cannot read the rundown file %1: %2</translation>
    </message>
    <message>
        <source>议程文件 %1 已损坏（%2），且无法移开；议程不会保存</source>
        <translation>The rundown file %1 is damaged (%2) and cannot be moved aside; the rundown will not be saved</translation>
    </message>
    <message>
        <source>议程文件已损坏（%1），已另存为 %2</source>
        <translation>The rundown file was damaged (%1); it was kept as %2</translation>
    </message>
    <message>
        <source>无法写入议程文件 %1</source>
        <translation>Cannot write the rundown file %1</translation>
    </message>
    <message>
        <source>“%1”须为文字</source>
        <translation>&quot;%1&quot; must be text</translation>
    </message>
    <message>
        <source>“%1”须为 %2 到 %3 之间的整数</source>
        <translation>&quot;%1&quot; must be a whole number from %2 to %3</translation>
    </message>
    <message>
        <source>不是一个对象</source>
        <translation>not an object</translation>
    </message>
    <message>
        <source>第 %1 项：%2</source>
        <translation>Item %1: %2</translation>
    </message>
    <message>
        <source>不是有效的 JSON（第 %1 个字节：%2）</source>
        <translation>Not valid JSON (byte %1: %2)</translation>
    </message>
    <message>
        <source>须为含“items”的对象</source>
        <translation>Must be an object with &quot;items&quot;</translation>
    </message>
    <message>
        <source>“items”须为数组</source>
        <translation>&quot;items&quot; must be an array</translation>
    </message>
    <message>
        <source>添加议程项</source>
        <translation>Add item</translation>
    </message>
    <message>
        <source>添加 %1 个议程项</source>
        <translation>Add %1 items</translation>
    </message>
    <message>
        <source>复制议程项</source>
        <translation>Duplicate item</translation>
    </message>
    <message>
        <source>删除议程项</source>
        <translation>Delete item</translation>
    </message>
    <message>
        <source>删除 %1 个议程项</source>
        <translation>Delete %1 items</translation>
    </message>
    <message>
        <source>移动议程项</source>
        <translation>Move item</translation>
    </message>
    <message>
        <source>修改议程项</source>
        <translation>Edit item</translation>
    </message>
    <message>
        <source>替换议程</source>
        <translation>Replace rundown</translation>
    </message>
</context>
<context>
    <name>RundownEditor</name>
    <message>
        <source>计时进行中，不能载入其他项；请先停止计时</source>
        <translation>A run is in progress; stop it before loading another item</translation>
    </message>
    <message>
        <source>请先选择要载入的议程项</source>
        <translation>Select the item to load first</translation>
    </message>
    <message>
        <source>没有下一项</source>
        <translation>There is no next item</translation>
    </message>
    <message>
        <source>没有上一项</source>
        <translation>There is no previous item</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Duplicate</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Move down</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>导入 CSV…</source>
        <translation>Import CSV…</translation>
    </message>
    <message>
        <source>导出 CSV…</source>
        <translation>Export CSV…</translation>
    </message>
    <message>
        <source>载入</source>
        <translation>Load</translation>
    </message>
    <message>
        <source>双击行号载入该项</source>
        <translation>Double-click the row number to load the item</translation>
    </message>
    <message>
        <source>粘贴失败，议程未改变。%1</source>
        <translation>Paste failed; the rundown is unchanged. %1</translation>
    </message>
    <message>
        <source>导入失败，议程未改变。文件太大</source>
        <translation>Import failed; the rundown is unchanged. The file is too large</translation>
    </message>
    <message>
        <source>导入失败，议程未改变。无法读取 %1：%2</source>
        <translation>Import failed; the rundown is unchanged. Cannot read %1: %2</translation>
    </message>
    <message>
        <source>导入失败，议程未改变。%1</source>
        <translation>Import failed; the rundown is unchanged. %1</translation>
    </message>
    <message>
        <source>导出失败：%1</source>
        <translation>Export failed: %1</translation>
    </message>
    <message>
        <source>导入议程</source>
        <translation>Import rundown</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv *.txt);;所有文件 (*)</source>
        <translation>CSV files (*.csv *.txt);;All files (*)</translation>
    </message>
    <message>
        <source>导出议程</source>
        <translation>Export rundown</translation>
    </message>
    <message>
        <source>议程.csv</source>
        <translation>rundown.csv</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>开始时间须为 HH:MM（00:00 到 23:59），或留空以接在上一项之后</source>
        <translation>The start must be HH:MM (00:00 to 23:59), or empty to follow the previous item</translation>
    </message>
    <message>
        <source>时长须为 0:00:00 到 99:59:59 之间的时:分:秒、分:秒或秒数</source>
        <translation>The duration must be h:mm:ss, m:ss or seconds from 0:00:00 to 99:59:59</translation>
    </message>
    <message>
        <source>第 %1 项没有修改：%2</source>
        <translation>Item %1 was not changed: %2</translation>
    </message>
    <message>
        <source>议程</source>
        <translation>Rundown</translation>
    </message>
    <message>
        <source>%1. %2</source>
        <translation>%1. %2</translation>
    </message>
    <message>
        <source>当前：%1</source>
        <translation>Now: %1</translation>
    </message>
    <message>
        <source>当前：无</source>
        <translation>Now: none</translation>
    </message>
    <message>
        <source>（计时中）</source>
        <translation> (running)</translation>
    </message>
    <message>
        <source>下一项：%1</source>
        <translation>Next: %1</translation>
    </message>
    <message>
        <source>下一项：无</source>
        <translation>Next: none</translation>
    </message>
</context>
<context>
    <name>RundownEdits</name>
    <message>
        <source>新议程项</source>
        <translation>New item</translation>
    </message>
    <message>
        <source>议程最多 %1 项，现有 %2 项</source>
        <translation>A rundown holds at most %1 items; it has %2</translation>
    </message>
    <message>
        <source>第 %1 项：%2</source>
        <translation>Item %1: %2</translation>
    </message>
    <message>
        <source>第 %1 项正在计时，不能删除；请先停止计时</source>
        <translation>Item %1 is running and cannot be deleted; stop the run first</translation>
    </message>
    <message>
        <source>议程最多 %1 项</source>
        <translation>A rundown holds at most %1 items</translation>
    </message>
    <message>
        <source>正在计时的第 %1 项不在新的议程中；请先停止计时</source>
        <translation>The running item %1 is not in the new rundown; stop the run first</translation>
    </message>
</context>
<context>
    <name>RundownItemDelegate</name>
    <message>
        <source>接上一项</source>
        <translation>After previous</translation>
    </message>
    <message>
        <source>计划开始时间 HH:MM；留空则接在上一项之后</source>
        <translation>Planned start HH:MM; empty to follow the previous item</translation>
    </message>
    <message>
        <source>时:分:秒</source>
        <translation>h:mm:ss</translation>
    </message>
    <message>
        <source>时:分:秒、分:秒或秒数，最长 99:59:59</source>
        <translation>h:mm:ss, m:ss or seconds, at most 99:59:59</translation>
    </message>
</context>
<context>
    <name>RundownList</name>
    <message>
        <source>（下一项）</source>
        <translation> (next)</translation>
    </message>
</context>
<context>
    <name>ScheduleLine</name>
    <message>
        <source>计划结束 %1 · 预计结束 %2</source>
        <translation>planned end %1 · projected end %2</translation>
    </message>
</context>
<context>
    <name>ScreenChoice</name>
    <message>
        <source>（主屏）</source>
        <translation> (primary)</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>无法写入设置文件：</source>
        <translation>Cannot write the settings file: </translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>阶段/时间/效果</source>
        <translation>Stages/Times/Effects</translation>
    </message>
    <message>
        <source>显示</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>远程</source>
        <translation>Remote</translation>
    </message>
    <message>
        <source>幻灯片模式</source>
        <translation>Slide show</translation>
    </message>
    <message>
        <source>确 定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取 消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>标准时间不能为零！</source>
        <translation>The standard time cannot be zero!</translation>
    </message>
</context>
<context>
    <name>StageOutput</name>
    <message>
        <source>显示器</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>主屏幕</source>
        <translation>Primary screen</translation>
    </message>
    <message>
        <source>%1（未连接）</source>
        <translation>%1 (not connected)</translation>
    </message>
</context>
<context>
    <name>StageTimesPage</name>
    <message>
        <source>有效</source>
        <translation>On</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>提示文字</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>双击清除所有</source>
        <translation>Double-click to clear all</translation>
    </message>
    <message>
        <source>时</source>
        <translation>h</translation>
    </message>
    <message>
        <source>分</source>
        <translation>m</translation>
    </message>
    <message>
        <source>秒</source>
        <translation>s</translation>
    </message>
    <message>
        <source>阶段</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>阶段选择</source>
        <translation>Stage choice</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>阶段名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>显示阶段名称</source>
        <translation>Show name</translation>
    </message>
    <message>
        <source>保存时间</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>说明：&lt;br&gt;&lt;br&gt;1、报警1-4是&lt;font color=red&gt;经过&lt;/font&gt;您设置的时间&lt;br&gt;动作，且需要从小到大依次设置。&lt;br&gt;&lt;br&gt;2、读秒是距0:00&lt;font color=red&gt;还剩&lt;/font&gt;您设置的时&lt;br&gt;间时开始&lt;font color=red&gt;每秒&lt;/font&gt;播放声音。</source>
        <translation>Notes:&lt;br&gt;1. Alarms 1-4 act once the time you set&lt;br&gt;has &lt;font color=red&gt;passed&lt;/font&gt;; set them in rising order.&lt;br&gt;2. Final seconds: a sound plays &lt;font color=red&gt;every&lt;/font&gt;&lt;br&gt;&lt;font color=red&gt;second&lt;/font&gt; once the time &lt;font color=red&gt;left&lt;/font&gt; to 0:00&lt;br&gt;is the time you set.</translation>
    </message>
    <message>
        <source>阶段%1</source>
        <translation>Stage %1</translation>
    </message>
    <message>
        <source>阶段1不允许删除！</source>
        <translation>Stage 1 cannot be deleted!</translation>
    </message>
    <message>
        <source>已删除阶段%1</source>
        <translation>Stage %1 deleted</translation>
    </message>
</context>
<context>
    <name>StagesPage</name>
    <message>
        <source>时间</source>
        <translation>Times</translation>
    </message>
    <message>
        <source>效果</source>
        <translation>Effects</translation>
    </message>
</context>
<context>
    <name>SystemPage</name>
    <message>
        <source>计时模式</source>
        <translation>Count mode</translation>
    </message>
    <message>
        <source>正计时</source>
        <translation>Count up</translation>
    </message>
    <message>
        <source>倒计时</source>
        <translation>Count down</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>系统热键设置</source>
        <translation>System hotkeys</translation>
    </message>
    <message>
        <source>启用热键</source>
        <translation>Enable hotkeys</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>暂停/继续</source>
        <translation>Pause/Continue</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>其他设置</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>分隔符闪动</source>
        <translation>Blinking separator</translation>
    </message>
    <message>
        <source>自动校时</source>
        <translation>Sync with clock</translation>
    </message>
    <message>
        <source>&#x3000;&#x3000;选择自动校时时，不论机器配置高低，时间准确性均能够得到保障，但是在比较低档的机器上系统繁忙时可能会有延缓、走时不匀现象；
&#x3000;&#x3000;不选择此选项时(推荐)，系统采用高精度原子钟，不会有延缓、走时不匀现象，但低档机器可能会有时差，15分钟左右可能会出现不超过5秒的时差。</source>
        <translation>With clock sync the time stays accurate on any machine, but on a slow, busy machine the seconds may lag or tick unevenly.
Without it (recommended) a high-precision timer ticks evenly, but a slow machine may drift by up to 5 seconds in about 15 minutes.</translation>
    </message>
    <message>
        <source>超时自动停止</source>
        <translation>Stop at time up</translation>
    </message>
    <message>
        <source>显示提示</source>
        <translation>Show tips</translation>
    </message>
    <message>
        <source>关闭Hint提示</source>
        <translation>Turns the tips on or off</translation>
    </message>
    <message>
        <source>时间自动居中</source>
        <translation>Centre the time</translation>
    </message>
    <message>
        <source>时:分:秒</source>
        <translation>h:m:s</translation>
    </message>
    <message>
        <source>分:秒</source>
        <translation>m:s</translation>
    </message>
    <message>
        <source>时:分</source>
        <translation>h:m</translation>
    </message>
    <message>
        <source>仅秒</source>
        <translation>s only</translation>
    </message>
    <message>
        <source>仅分</source>
        <translation>m only</translation>
    </message>
    <message>
        <source>显示方式</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>显示模式</source>
        <translation>Window mode</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>仅时间</source>
        <translation>Time only</translation>
    </message>
    <message>
        <source>自定义大小</source>
        <translation>Custom size</translation>
    </message>
    <message>
        <source>非全屏时不能最小化</source>
        <translation>Stay on top</translation>
    </message>
    <message>
        <source>即使用&quot;显示桌面&quot;(Win+D)仍在最前面显示，可用于播放幻灯片等</source>
        <translation>Stays in front even after &quot;Show desktop&quot;, e.g. over a slide show</translation>
    </message>
    <message>
        <source>自定义大小 宽</source>
        <translation>Custom width</translation>
    </message>
    <message>
        <source>自定义大小 高</source>
        <translation>Custom height</translation>
    </message>
    <message>
        <source>宽</source>
        <translation>W</translation>
    </message>
    <message>
        <source>高</source>
        <translation>H</translation>
    </message>
    <message>
        <source>崩溃后恢复计时</source>
        <translation>Resume after a crash</translation>
    </message>
    <message>
        <source> 天</source>
        <translation> days</translation>
    </message>
    <message>
        <source>全部保留</source>
        <translation>Keep all</translation>
    </message>
    <message>
        <source>记录保留天数</source>
        <translation>Keep records</translation>
    </message>
    <message>
        <source>0 为全部保留</source>
        <translation>0 keeps all</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>System</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>界面语言</source>
        <translation>Language</translation>
    </message>
</context>
<context>
    <name>TestSound</name>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>文件不存在！</source>
        <translation>The file does not exist!</translation>
    </message>
    <message>
        <source>声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！</source>
        <translation>Sound playback failed! You can go on using the program without sound.</translation>
    </message>
</context>
<context>
    <name>TimeOnlyPausedMark</name>
    <message>
        <source>已暂停</source>
        <translation>Paused</translation>
    </message>
</context>
<context>
    <name>TimerEngine</name>
    <message>
        <source>标准时间不能为零！</source>
        <translation>The standard time cannot be zero!</translation>
    </message>
</context>
<context>
    <name>TimerWindow</name>
    <message>
        <source>左键拖动位置
“设置”-&gt;“显示”-&gt;“GIF文件”选择文件或置空</source>
        <translation>Drag with the left button to move
&quot;Settings&quot; -&gt; &quot;Display&quot; -&gt; &quot;GIF file&quot; chooses or clears the file</translation>
    </message>
    <message>
        <source>右键菜单中选中“调整”后
双击居中
单击选中后：
Ctrl+←：左移
Ctrl+→：右移
Ctrl+↑：上移
Ctrl+↓：下移
Ctrl+F11：减小字号
Ctrl+F12：增大字号</source>
        <translation>With &quot;Adjust&quot; checked in the right-click menu:
double-click centres
click to select, then:
Ctrl+←: left
Ctrl+→: right
Ctrl+↑: up
Ctrl+↓: down
Ctrl+F11: smaller
Ctrl+F12: larger</translation>
    </message>
    <message>
        <source>右键菜单中选中“调整”后
单击选中后：
Ctrl+←：左移
Ctrl+→：右移
Ctrl+↑：上移
Ctrl+↓：下移
Ctrl+F11：减小字号
Ctrl+F12：增大字号</source>
        <translation>With &quot;Adjust&quot; checked in the right-click menu:
click to select, then:
Ctrl+←: left
Ctrl+→: right
Ctrl+↑: up
Ctrl+↓: down
Ctrl+F11: smaller
Ctrl+F12: larger</translation>
    </message>
    <message>
        <source>右键更多选项...
双击空白处 开始/停止</source>
        <translation>Right-click for more...
Double-click empty space to start/stop</translation>
    </message>
    <message>
        <source>提示文字</source>
        <translation>Note text</translation>
    </message>
    <message>
        <source>双击开始/停止</source>
        <translation>Double-click to start/stop</translation>
    </message>
    <message>
        <source>双击暂停/继续</source>
        <translation>Double-click to pause/continue</translation>
    </message>
    <message>
        <source>提示</source>
        <translation>Notice</translation>
    </message>
    <message>
        <source>请先停止计时！</source>
        <translation>Please stop the timer first!</translation>
    </message>
    <message>
        <source>不支持的GIf图片：</source>
        <translation>GIF picture not supported: </translation>
    </message>
    <message>
        <source>界面太小，无法正常显示所有按钮，已取消按钮显示！</source>
        <translation>The window is too small for all the buttons; the button bar is now hidden!</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
</context>
<context>
    <name>TitleSettings</name>
    <message>
        <source>Velkaro工作室</source>
        <translation>Velkaro Studio</translation>
    </message>
    <message>
        <source>顶端标题第二行</source>
        <translation>Second title line</translation>
    </message>
</context>
<context>
    <name>WindowCommands</name>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>加一分钟</source>
        <translation>+1 minute</translation>
    </message>
    <message>
        <source>减一分钟</source>
        <translation>−1 minute</translation>
    </message>
    <message>
        <source>调整</source>
        <translation>Adjust</translation>
    </message>
    <message>
        <source>智能调整</source>
        <translation>Smart adjust</translation>
    </message>
    <message>
        <source>按钮</source>
        <translation>Buttons</translation>
    </message>
    <message>
        <source>静音</source>
        <translation>Mute</translation>
    </message>
    <message>
        <source>阶段选择</source>
        <translation>Stages</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>记录</source>
        <translation>Record</translation>
    </message>
    <message>
        <source>控制台</source>
        <translation>Console</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>允许调整位置与字体大小</source>
        <translation>Allows moving the texts and changing their sizes</translation>
    </message>
    <message>
        <source>清零</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>暂停</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>关于 Horavox</source>
        <translation>About Horavox</translation>
    </message>
    <message>
        <source>&lt;h3&gt;Horavox %1&lt;/h3&gt;&lt;p&gt;演讲、会议、辩论与比赛计时器&lt;/p&gt;&lt;p&gt;设置文件：%2&lt;/p&gt;</source>
        <translation>&lt;h3&gt;Horavox %1&lt;/h3&gt;&lt;p&gt;A timer for speeches, meetings, debates and contests&lt;/p&gt;&lt;p&gt;Settings file: %2&lt;/p&gt;</translation>
    </message>
</context>
</TS>
