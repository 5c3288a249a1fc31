<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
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
    <name>TimerEngine</name>
    <message>
        <source>标准时间不能为零！</source>
        <translation>The standard time cannot be zero!</translation>
    </message>
</context>
</TS>
