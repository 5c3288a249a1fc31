// The dialog's OK: every general setting, in the order the file has always received them.
#include "settings.h"

#include "ini_file.h"
#include "settings_keys.h"

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}
QString key(const char* name, int slot) {
    return QString::fromLatin1(name) + QString::number(slot);
}

} // namespace

void Settings::saveGeneral(const GeneralSettings& g, const std::function<void()>& saveLabelStyles) {
    namespace sys = keys::system;
    namespace tl = keys::timelabel;
    const QString SYS = key(sys::section);
    const QString TL = key(tl::section);
    const QString BK = key(keys::bk::section);
    const QString T1 = key(keys::title::section1);
    const QString T2 = key(keys::title::section2);
    IniFile& ini = m_file;
    IniFile::Batch batch(ini);

    ini.writeInteger(SYS, key(sys::jsMode), g.run.countMode);
    ini.writeBool(SYS, key(sys::AutoStop), g.run.autoStop);
    if (g.storeWindowMode)
        ini.writeInteger(SYS, key(sys::ShowMode), g.run.windowMode);
    ini.writeBool(SYS, key(sys::CanotBemini), g.window.stayOnTop);
    ini.writeBool(TL, key(tl::Center), g.window.centerReadOut);
    ini.writeString(TL, key(tl::TIME_fontName), g.readOutFontName);
    ini.writeInteger(TL, key(tl::TIME_fontsize), g.readOutFontSize);
    ini.writeString(TL, key(tl::TIME_fontstyle), g.readOutFontStyle);
    ini.writeBool(TL, key(tl::MaoHao), g.run.separatorBlinks);
    ini.writeBool(SYS, key(sys::Hint), g.window.hints);
    ini.writeString(T1, key(keys::title::Caption), g.titles.first);
    ini.writeString(T2, key(keys::title::Caption), g.titles.second);
    ini.writeBool(T1, key(keys::title::Center), g.titles.centerFirst);
    ini.writeBool(T2, key(keys::title::Center), g.titles.centerSecond);

    if (saveLabelStyles)
        saveLabelStyles();

    ini.writeBool(SYS, key(sys::AutoAdjust), g.run.autoAdjust);
    ini.writeInteger(SYS, key(sys::Transparent), g.window.opacity);
    ini.writeInteger(BK, key(keys::bk::ImageStyle), g.window.pictureStyle);
    ini.writeString(BK, key(keys::bk::GIFFile), g.window.animationFile);
    ini.writeString(BK, key(keys::bk::FlashFile), g.window.flashFile);
    ini.writeBool(SYS, key(sys::Group), g.window.showStageName);
    ini.writeInteger(BK, key(keys::bk::ColorStyle), g.window.gradientStyle);
    ini.writeInteger(SYS, key(sys::ShowType), g.run.readOutLayout);
    ini.writeInteger(SYS, key(sys::Width), g.window.customWidth.value_or(0));
    ini.writeInteger(SYS, key(sys::Height), g.window.customHeight.value_or(0));

    for (int slot : kStoredPhaseSlots)
        ini.writeInteger(BK, key(keys::bk::BKC, slot), g.looks[slot].backStart);
    for (int slot : kStoredPhaseSlots)
        ini.writeInteger(BK, key(keys::bk::BKC1, slot), g.looks[slot].backStop);
    for (int slot : kStoredPhaseSlots)
        ini.writeString(BK, key(keys::bk::BKF, slot), g.looks[slot].picture);
    for (int slot : kStoredPhaseSlots)
        ini.writeBool(BK, key(keys::bk::BKBMP, slot), g.looks[slot].showsPicture);
    for (int slot : kFlashingPhaseSlots)
        ini.writeBool(key(keys::flash::section), key(keys::flash::F, slot), g.looks[slot].flash);
    const QString NL = key(keys::notelabel::section);
    ini.writeString(NL, key(keys::notelabel::Text_AutoStop), g.run.autoStopNote);
    ini.writeString(NL, key(keys::notelabel::Text_Stop1), g.run.usedNote);
    ini.writeString(NL, key(keys::notelabel::Text_Stop2), g.run.overtimeNote);
    for (int slot : kStoredPhaseSlots)
        ini.writeInteger(TL, key(tl::TLC, slot), g.looks[slot].timeColor);
    for (int slot : kStoredPhaseSlots)
        ini.writeString(key(keys::sound::section), key(keys::sound::SF, slot), g.looks[slot].sound);

    ini.writeBool(SYS, key(sys::Hotkey), g.hotkeys.enabled);
    const QString HK = key(keys::hotkey::section);
    ini.writeString(HK, key(keys::hotkey::start), g.hotkeys.start);
    ini.writeString(HK, key(keys::hotkey::pause), g.hotkeys.pause);
    ini.writeString(HK, key(keys::hotkey::stop), g.hotkeys.stop);
    SaveOutputSettings(ini, g.output);
    batch.commit();
}

void Settings::forgetStageName(int number) {
    m_file.deleteKey(key(keys::time::section), key(keys::time::Name_, number));
}
