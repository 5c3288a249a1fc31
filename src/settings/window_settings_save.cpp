// The writes the window makes of itself: menu toggles and the places of its labels.
#include "settings.h"

#include "ini_file.h"
#include "settings_keys.h"

namespace sys = keys::system;

namespace {

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

void Settings::setMuted(bool muted) {
    m_file.writeBool(key(sys::section), key(sys::Mute), muted);
}

void Settings::setButtonsShown(bool shown) {
    m_file.writeBool(key(sys::section), key(sys::ShowButtons), shown);
}

void Settings::saveTimeOnlyPlace(QPoint place) {
    IniFile::Batch batch(m_file);
    m_file.writeInteger(key(sys::section), key(sys::Top), place.y());
    m_file.writeInteger(key(sys::section), key(sys::Left), place.x());
    batch.commit();
}

void Settings::saveLabelLayout(int mode, const LabelLayout& layout, const LabelFontSizes& sizes,
                               std::optional<QPoint> customPlace) {
    const QString m = QString::number(mode);
    const QString S = key(sys::section);
    IniFile::Batch batch(m_file);
    const auto place = [&](const QString& section, const char* topKey, const char* leftKey, std::optional<int> top,
                           std::optional<int> left) {
        m_file.writeInteger(section, key(topKey) + m, top.value_or(0));
        m_file.writeInteger(section, key(leftKey) + m, left.value_or(0));
    };
    place(key(keys::timelabel::section), keys::timelabel::Top, keys::timelabel::left, layout.readOutTop,
          layout.readOutLeft);
    place(S, sys::Title1Top, sys::Title1Left, layout.title1Top, layout.title1Left);
    place(S, sys::Title2Top, sys::Title2Left, layout.title2Top, layout.title2Left);
    place(S, sys::NoteTop, sys::NoteLeft, layout.noteTop, layout.noteLeft);
    place(S, sys::GroupTop, sys::GroupLeft, layout.stageTop, layout.stageLeft);
    place(S, sys::GIFTop, sys::GIFleft, layout.pictureTop, layout.pictureLeft);
    const char* const sections[] = {keys::title::section1, keys::title::section2, keys::timelabel::fontSection,
                                    keys::notelabel::fontSection, keys::group::section};
    for (std::size_t i = 0; i < sizes.size(); ++i)
        if (sizes[i])
            m_file.writeInteger(key(sections[i]), key(keys::labelfont::FontSize), *sizes[i]);
    if (customPlace) {
        m_file.writeInteger(S, key(sys::LeftUser), customPlace->x());
        m_file.writeInteger(S, key(sys::TopUser), customPlace->y());
    }
    batch.commit();
}

void Settings::saveScreen(const QString& name, std::optional<QPoint> customPlace, std::optional<QPoint> timeOnlyPlace) {
    const QString S = key(sys::section);
    IniFile::Batch batch(m_file);
    m_file.writeString(S, key(sys::Screen), name);
    if (customPlace) {
        m_file.writeInteger(S, key(sys::LeftUser), customPlace->x());
        m_file.writeInteger(S, key(sys::TopUser), customPlace->y());
    }
    if (timeOnlyPlace) {
        m_file.writeInteger(S, key(sys::Top), timeOnlyPlace->y());
        m_file.writeInteger(S, key(sys::Left), timeOnlyPlace->x());
    }
    batch.commit();
}

bool Settings::holdsKey(Key which) const {
    switch (which) {
    case Key::TimeOnlyPlace:
        return IniHasKey(m_file, key(sys::section), key(sys::Left));
    case Key::ReadOutFontSize:
        return IniHasKey(m_file, key(keys::timelabel::fontSection), key(keys::labelfont::FontSize));
    }
    return false;
}

int Settings::readOutStoredFontSize() const {
    return m_file.readInteger(key(keys::timelabel::fontSection), key(keys::labelfont::FontSize), 48);
}
