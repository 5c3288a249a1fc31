#include "window_settings.h"

#include "ini_file.h"
#include "settings_keys.h"

#include <climits>

namespace sys = keys::system;

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

LabelLayout LoadLabelLayout(const IniFile& ini, int mode) {
    const QString m = QString::number(mode);
    const QString S = key(sys::section);
    const QString T = key(keys::timelabel::section);
    const auto at = [&](const QString& section, const char* name) {
        return ReadStoredInteger(ini, section, key(name) + m);
    };
    LabelLayout l;
    l.readOutLeft = at(T, keys::timelabel::left);
    l.readOutTop = at(T, keys::timelabel::Top);
    l.title1Left = at(S, sys::Title1Left);
    l.title1Top = at(S, sys::Title1Top);
    l.title2Left = at(S, sys::Title2Left);
    l.title2Top = at(S, sys::Title2Top);
    l.noteLeft = at(S, sys::NoteLeft);
    l.noteTop = at(S, sys::NoteTop);
    l.stageLeft = at(S, sys::GroupLeft);
    l.stageTop = at(S, sys::GroupTop);
    l.pictureLeft = at(S, sys::GIFleft);
    l.pictureTop = at(S, sys::GIFTop);
    return l;
}

} // namespace

std::optional<int> ReadStoredInteger(const IniFile& ini, const QString& section, const QString& name) {
    // Two different defaults agree only when the file holds a number.
    const int low = ini.readInteger(section, name, INT_MIN);
    if (low != INT_MIN)
        return low;
    return ini.readInteger(section, name, INT_MAX) == INT_MIN ? std::optional<int>(INT_MIN) : std::nullopt;
}

WindowSettings LoadWindowSettings(const IniFile& ini) {
    const QString S = key(sys::section);
    const QString BK = key(keys::bk::section);
    WindowSettings w;
    w.stayOnTop = ini.readBool(S, key(sys::CanotBemini), w.stayOnTop);
    w.opacity = ini.readInteger(S, key(sys::Transparent), w.opacity);
    w.customWidth = ReadStoredInteger(ini, S, key(sys::Width));
    w.customHeight = ReadStoredInteger(ini, S, key(sys::Height));
    w.customLeft = ini.readInteger(S, key(sys::LeftUser), w.customLeft);
    w.customTop = ini.readInteger(S, key(sys::TopUser), w.customTop);
    w.timeOnlyLeft = ReadStoredInteger(ini, S, key(sys::Left));
    w.timeOnlyTop = ReadStoredInteger(ini, S, key(sys::Top));
    w.hints = ini.readBool(S, key(sys::Hint), w.hints);
    w.muted = ini.readBool(S, key(sys::Mute), w.muted);
    w.showButtons = ini.readBool(S, key(sys::ShowButtons), w.showButtons);
    w.showStageName = ini.readBool(S, key(sys::Group), w.showStageName);
    w.centerReadOut = ini.readBool(key(keys::timelabel::section), key(keys::timelabel::Center), w.centerReadOut);
    w.gradientStyle = ini.readInteger(BK, key(keys::bk::ColorStyle), w.gradientStyle);
    w.pictureStyle = ini.readInteger(BK, key(keys::bk::ImageStyle), w.pictureStyle);
    w.animationFile = ini.readString(BK, key(keys::bk::GIFFile), w.animationFile);
    w.flashFile = ini.readString(BK, key(keys::bk::FlashFile), w.flashFile);
    for (int mode = 0; mode < int(w.layouts.size()); ++mode)
        w.layouts[mode] = LoadLabelLayout(ini, mode);
    return w;
}
