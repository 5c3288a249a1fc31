#pragma once

#include "phase_rows.h"

#include <QWidget>

#include <array>

class ClickLabel;
class ColorPanel;
class ConfigHost;
class FilenameEdit;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class Settings;
struct GeneralSettings;

// One phase row of the page 效果: its phase slot and its controls (none where the row has no such control).
struct PhaseRowControls {
    int slot;
    ColorPanel* timeColor;
    ColorPanel* back1;
    ColorPanel* back2;
    QCheckBox* flash;
    QCheckBox* picture;
    FilenameEdit* pictureFile;
    FilenameEdit* sound;
};

// The inner page "效果": per phase the read-out's colour, the two background
// colours, the flash and picture switches, the picture and the sound; the
// column headings fill or clear a whole column with a double-click, 播放 tests
// a row's sound as typed. Colours picked are shown on the timer window at once.
class PhaseLooksPage : public QWidget {
    Q_OBJECT
public:
    explicit PhaseLooksPage(ConfigHost& host, QWidget* parent = nullptr);

    void load(const Settings& settings);
    void save(GeneralSettings& general) const;

    // The rows top to bottom (see phase_rows.h).
    std::array<PhaseRowControls, phase_rows::kCount> rows() const;
    // The sound edit of phase slot 0..7, or none (the plain running time has no sound).
    FilenameEdit* soundEditOfSlot(int slot) const;
    // Plays the sound of phase slot as typed, or says why it cannot.
    void playSoundOfSlot(int slot);

    ClickLabel* timeColorHeading() const { return m_timeColorHeading; }
    ClickLabel* back2Heading() const { return m_back2Heading; }
    ClickLabel* picturesHeading() const { return m_picturesHeading; }
    ClickLabel* soundsHeading() const { return m_soundsHeading; }
    QPushButton* playButton() const { return m_playButton; }
    QMenu* playMenu() const { return m_playMenu; }

signals:
    // A file dialog opens over the page, and has closed again.
    void pickerOpening();
    void pickerClosed();

private:
    void buildHeadings();
    void buildRow(int row);
    void nameRow(int row);
    void pickPanelColor(ColorPanel* panel);
    void fillTimeColors();
    void makeBackgroundsPlain();
    void clearPictures();
    void clearSounds();

    ConfigHost& m_host;
    std::array<ColorPanel*, phase_rows::kCount> m_timeColors{};
    std::array<ColorPanel*, phase_rows::kCount> m_backs1{};
    std::array<ColorPanel*, phase_rows::kCount> m_backs2{};
    std::array<QCheckBox*, phase_rows::kCount> m_flashes{};
    std::array<QCheckBox*, phase_rows::kCount> m_pictures{};
    std::array<FilenameEdit*, phase_rows::kCount> m_pictureFiles{};
    std::array<FilenameEdit*, phase_rows::kCount> m_sounds{};
    ClickLabel* m_timeColorHeading = nullptr;
    ClickLabel* m_back2Heading = nullptr;
    ClickLabel* m_picturesHeading = nullptr;
    ClickLabel* m_soundsHeading = nullptr;
    QPushButton* m_playButton = nullptr;
    QMenu* m_playMenu = nullptr;
};
