/*
 * Checks that a sound slot's file exists before playing it, and maps play-menu items to phase
 * codes.
 */
#include "test_sound.h"

#include <QFileInfo>

TestSoundResult TestSound(SoundPlayer& player, const QString& fileName) {
    if (fileName.isEmpty() || !QFileInfo(fileName).isFile()) {
        return TestSoundResult::FileMissing;
    }
    return player.play(fileName) ? TestSoundResult::Played : TestSoundResult::PlayError;
}

std::optional<QString> testSoundPhase(int slot) {
    // For example, item 7 gives "6" and item 8 gives "7".
    if ((slot >= 1 && slot <= 5) || slot == 7 || slot == 8) {
        return QString::number(slot - 1);
    }
    return std::nullopt;
}
