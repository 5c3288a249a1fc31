#pragma once

// Section and key names of js.ini, one namespace per section. Names are
// matched without regard to case, so "TIMELABEL" and "TimeLabel" are one
// section; where the program has always written a second spelling, that
// spelling is the one kept here for writing.

namespace keys {

namespace system {
inline constexpr const char* section = "SYSTEM";
inline constexpr const char* jsMode = "jsMode";
inline constexpr const char* AutoStop = "AutoStop";
inline constexpr const char* ShowMode = "ShowMode";
inline constexpr const char* CanotBemini = "CanotBemini";
inline constexpr const char* ShowType = "ShowType";
inline constexpr const char* AddZero = "AddZero";
inline constexpr const char* AutoAdjust = "AutoAdjust";
inline constexpr const char* Group = "Group";
inline constexpr const char* Transparent = "Transparent";
inline constexpr const char* Width = "Width";
inline constexpr const char* Height = "Height";
inline constexpr const char* LeftUser = "left_user"; // read as "Left_user"
inline constexpr const char* TopUser = "Top_user";
inline constexpr const char* Left = "left"; // read as "Left"
inline constexpr const char* Top = "Top";
// Label positions: append the window mode digit ("0" or "2").
inline constexpr const char* Title1Top = "Title1Top";
inline constexpr const char* Title1Left = "Title1Left";
inline constexpr const char* Title2Top = "Title2Top";
inline constexpr const char* Title2Left = "Title2Left";
inline constexpr const char* NoteTop = "NoteTop";
inline constexpr const char* NoteLeft = "NoteLeft";
inline constexpr const char* GroupTop = "GroupTop"; // read as "Grouptop"
inline constexpr const char* GroupLeft = "GroupLeft";
inline constexpr const char* GIFTop = "GIFTop";
inline constexpr const char* GIFleft = "GIFleft";
inline constexpr const char* Hint = "Hint";
inline constexpr const char* Mute = "Mute";
inline constexpr const char* ShowButtons = "ShowButtons";
inline constexpr const char* Hotkey = "Hotkey";
// The screen the timer is shown on, by the name the system gives it; empty = primary.
inline constexpr const char* Screen = "Screen";
// Whether a run interrupted by a crash or power cut is taken up at the next start.
inline constexpr const char* RestoreRun = "RestoreRun";
// The interface language: empty = the system's, "zh_CN" or "en".
inline constexpr const char* Language = "Language";
} // namespace system

// The timing record.
namespace record {
inline constexpr const char* section = "RECORD";
// Runs older than this many days are removed at start; 0 keeps all.
inline constexpr const char* KeepDays = "KeepDays";
} // namespace record

// Stage keys: append the alarm number (where there is one) and the stage number.
namespace time {
inline constexpr const char* section = "TIME";
inline constexpr const char* Name_ = "Name_";
inline constexpr const char* Time_H_ST = "Time_H_ST";
inline constexpr const char* Time_M_ST = "Time_M_ST";
inline constexpr const char* Time_S_ST = "Time_S_ST";
inline constexpr const char* Time_s_ST = "Time_s_ST"; // the spelling the dialog writes
inline constexpr const char* T = "T";
inline constexpr const char* Time_H_A = "Time_H_A";
inline constexpr const char* Time_M_A = "Time_M_A";
inline constexpr const char* Time_S_A = "Time_S_A";
inline constexpr const char* T6 = "T6";
inline constexpr const char* Time_M_djs = "Time_M_djs";
inline constexpr const char* Time_S_djs = "Time_S_djs";
inline constexpr const char* Note_ST = "Note_ST";
inline constexpr const char* Note_A = "Note_A";
inline constexpr const char* Note_D = "Note_D";
inline constexpr const char* Note_O = "Note_O";
} // namespace time

namespace timelabel {
inline constexpr const char* section = "TIMELABEL";
inline constexpr const char* fontSection = "TimeLabel";
inline constexpr const char* MaoHao = "MaoHao";
inline constexpr const char* Center = "Center";
inline constexpr const char* TLC = "TLC";   // + phase slot
inline constexpr const char* left = "left"; // + window mode
inline constexpr const char* Top = "Top";   // + window mode
inline constexpr const char* TIME_fontName = "TIME_fontName";
inline constexpr const char* TIME_fontsize = "TIME_fontsize";
inline constexpr const char* TIME_fontstyle = "TIME_fontstyle";
// The read-out filling a share of the window width, and the mark before it in overtime.
inline constexpr const char* AutoFit = "AutoFit";
inline constexpr const char* FitPercent = "FitPercent";
inline constexpr const char* OverSign = "OverSign";
} // namespace timelabel

namespace notelabel {
inline constexpr const char* section = "NOTELABEL";
inline constexpr const char* fontSection = "NoteLabel";
inline constexpr const char* Text_AutoStop = "Text_AutoStop";
inline constexpr const char* Text_Stop1 = "Text_Stop1";
inline constexpr const char* Text_Stop2 = "Text_Stop2";
} // namespace notelabel

namespace title {
inline constexpr const char* section1 = "Title1";
inline constexpr const char* section2 = "Title2";
inline constexpr const char* Caption = "Caption";
inline constexpr const char* Center = "Center";
} // namespace title

namespace group {
inline constexpr const char* section = "Group";
}

// The font and effect keys that every label section holds, in the order they are written.
namespace labelfont {
inline constexpr const char* FontName = "FontName";
inline constexpr const char* FontSize = "FontSize";
inline constexpr const char* FontColor = "FontColor";
inline constexpr const char* FontStyle = "FontStyle";
inline constexpr const char* Alpha = "Alpha";
inline constexpr const char* Blur = "Blur";
inline constexpr const char* Noise = "Noise";
inline constexpr const char* Spray = "Spray";
inline constexpr const char* Angle = "Angle";
inline constexpr const char* Outline = "Outline";
inline constexpr const char* HorzMirror = "HorzMirror";
inline constexpr const char* VertMirror = "VertMirror";
inline constexpr const char* Shadow = "Shadow";
inline constexpr const char* ShadowAlpha = "ShadowAlpha";
inline constexpr const char* ShadowBlur = "ShadowBlur";
inline constexpr const char* ShadowColor = "ShadowColor";
inline constexpr const char* ShadowOffsetX = "ShadowOffsetX";
inline constexpr const char* ShadowOffsetY = "ShadowOffsetY";
inline constexpr const char* Gradual = "Gradual";
inline constexpr const char* GradualStartColor = "GradualStartColor";
inline constexpr const char* GradualEndColor = "GradualEndColor";
inline constexpr const char* GradualStyle = "GradualStyle";
inline constexpr const char* Texture = "Texture";
inline constexpr const char* TextureMode = "TextureMode";
} // namespace labelfont

namespace bk {
inline constexpr const char* section = "BK";
inline constexpr const char* ColorStyle = "ColorStyle";
inline constexpr const char* ImageStyle = "ImageStyle";
inline constexpr const char* GIFFile = "GIFFile";
inline constexpr const char* FlashFile = "FlashFile";
inline constexpr const char* BKC = "BKC";     // + phase slot: gradient start colour
inline constexpr const char* BKC1 = "BKC1";   // + phase slot: gradient end colour
inline constexpr const char* BKBMP = "BKBMP"; // + phase slot
inline constexpr const char* BKF = "BKF";     // + phase slot
} // namespace bk

namespace flash {
inline constexpr const char* section = "FLASH";
inline constexpr const char* F = "F"; // + phase slot
} // namespace flash

namespace sound {
inline constexpr const char* section = "Sound";
inline constexpr const char* SF = "SF"; // + phase slot
} // namespace sound

namespace hotkey {
inline constexpr const char* section = "Hotkey";
inline constexpr const char* start = "start";
inline constexpr const char* pause = "pause";
inline constexpr const char* stop = "stop";
} // namespace hotkey

// Remote viewing and control; a file without this section keeps everything off.
namespace remote {
inline constexpr const char* section = "REMOTE";
inline constexpr const char* Enabled = "Enabled";
inline constexpr const char* Bind = "Bind";
inline constexpr const char* Port = "Port";
inline constexpr const char* Token = "Token";
inline constexpr const char* ViewerNeedsToken = "ViewerNeedsToken";
inline constexpr const char* OscPort = "OscPort";
inline constexpr const char* OscFeedback = "OscFeedback";
inline constexpr const char* TokenInCode = "TokenInCode";
} // namespace remote

// The operator's console.
namespace console {
inline constexpr const char* section = "CONSOLE";
inline constexpr const char* Screen = "Screen";
} // namespace console

// The event's rundown as the stage shows it.
namespace rundown {
inline constexpr const char* section = "RUNDOWN";
inline constexpr const char* ShowScheduleOnStage = "ShowScheduleOnStage";
} // namespace rundown

} // namespace keys
