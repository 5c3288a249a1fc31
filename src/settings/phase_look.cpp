#include "phase_look.h"

#include "ini_file.h"
#include "settings_keys.h"

namespace {

constexpr qint32 kSkyBlue = 15780518;
constexpr qint32 kActiveCaption = -16777214;
constexpr qint32 kYellow = 65535;
constexpr qint32 kRed = 255;

QString key(const char* name, int slot) {
    return QString::fromLatin1(name) + QString::number(slot);
}

} // namespace

PhaseLook DefaultPhaseLook(int slot) {
    PhaseLook look;
    look.backStart = slot == 6 ? kYellow : slot == 7 ? kRed : kSkyBlue;
    look.backStop = slot == 0 ? kActiveCaption : look.backStart;
    return look;
}

PhaseLook LoadPhaseLook(const IniFile& ini, int slot) {
    const QString bk = QString::fromLatin1(keys::bk::section);
    PhaseLook look = DefaultPhaseLook(slot);
    look.timeColor = ini.readInteger(QString::fromLatin1(keys::timelabel::section), key(keys::timelabel::TLC, slot),
                                     look.timeColor);
    look.backStart = ini.readInteger(bk, key(keys::bk::BKC, slot), look.backStart);
    look.backStop = ini.readInteger(bk, key(keys::bk::BKC1, slot), look.backStop);
    look.showsPicture = ini.readBool(bk, key(keys::bk::BKBMP, slot), look.showsPicture);
    look.picture = ini.readString(bk, key(keys::bk::BKF, slot), look.picture);
    look.flash = ini.readBool(QString::fromLatin1(keys::flash::section), key(keys::flash::F, slot), look.flash);
    look.sound = ini.readString(QString::fromLatin1(keys::sound::section), key(keys::sound::SF, slot), look.sound);
    return look;
}
