#pragma once

#include "sound_player.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The settings dialog's test of a sound slot: plays the file exactly as typed
// (a bare name is looked up in the current directory; mute does not apply).
enum class TestSoundResult { Played, FileMissing, PlayError };

// Marked for translation: show them through QCoreApplication::translate("TestSound", ...).
namespace test_sound_text {
inline constexpr const char* caption = QT_TRANSLATE_NOOP("TestSound", "提示");
inline constexpr const char* fileMissing = QT_TRANSLATE_NOOP("TestSound", "文件不存在！");
inline constexpr const char* playError =
    QT_TRANSLATE_NOOP("TestSound", "声音播放功能出错！ 但您可以在无声的状态下继续运行本程序！");
} // namespace test_sound_text

TestSoundResult TestSound(SoundPlayer& player, const QString& fileName);

// The phase code of the play menu's item number: 1 to 5 are the start and the
// four alarms, 7 the final seconds, 8 overtime; any other number has no slot.
std::optional<QString> testSoundPhase(int slot);
