#pragma once

#include <QWidget>

class HotkeyEdit;
class IntEdit;
class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class RadioGroup;
class Settings;
struct GeneralSettings;
struct ProgramSettings;

// The page "系统" of the settings dialog: the counting mode, the hotkeys, the
// read-out's behaviour, the window mode and the program's own behaviour
// (crash restore, how long records are kept, the interface language).
class SystemPage : public QWidget {
    Q_OBJECT
public:
    explicit SystemPage(QWidget* parent = nullptr);

    // Checking a box or a radio button runs its handler; a list's index is set without.
    void load(const Settings& settings);
    // The shown values into their parts of what OK stores; program comes filled with the stored values.
    void save(GeneralSettings& general, ProgramSettings& program) const;
    // The slideshow set-up: only the time, in front even of "显示桌面".
    void chooseSlideShow();

    RadioGroup* countMode() const { return m_countMode; }
    QCheckBox* hotkeysEnabled() const { return m_hotkeysEnabled; }
    HotkeyEdit* startHotkey() const { return m_startHotkey; }
    HotkeyEdit* pauseHotkey() const { return m_pauseHotkey; }
    HotkeyEdit* stopHotkey() const { return m_stopHotkey; }
    QCheckBox* separatorBlinks() const { return m_separatorBlinks; }
    QCheckBox* autoAdjust() const { return m_autoAdjust; }
    QCheckBox* autoStop() const { return m_autoStop; }
    QCheckBox* hints() const { return m_hints; }
    QCheckBox* centerReadOut() const { return m_centerReadOut; }
    QComboBox* readOutLayout() const { return m_readOutLayout; }
    QRadioButton* fullScreen() const { return m_fullScreen; }
    QRadioButton* timeOnly() const { return m_timeOnly; }
    QRadioButton* customSize() const { return m_customSize; }
    QCheckBox* stayOnTop() const { return m_stayOnTop; }
    IntEdit* customWidth() const { return m_customWidth; }
    IntEdit* customHeight() const { return m_customHeight; }
    QCheckBox* restoreRun() const { return m_restoreRun; }
    QSpinBox* keepRecordDays() const { return m_keepRecordDays; }
    QComboBox* language() const { return m_language; }

signals:
    // The user typed a new hotkey or cleared one.
    void hotkeysEdited();

private:
    void buildProgramRow(class QGridLayout* grid, int row);
    void windowModeClicked();
    void showWindowMode(int mode);

    RadioGroup* m_countMode = nullptr;
    QCheckBox* m_hotkeysEnabled = nullptr;
    HotkeyEdit* m_startHotkey = nullptr;
    HotkeyEdit* m_pauseHotkey = nullptr;
    HotkeyEdit* m_stopHotkey = nullptr;
    QCheckBox* m_separatorBlinks = nullptr;
    QCheckBox* m_autoAdjust = nullptr;
    QCheckBox* m_autoStop = nullptr;
    QCheckBox* m_hints = nullptr;
    QCheckBox* m_centerReadOut = nullptr;
    QComboBox* m_readOutLayout = nullptr;
    QRadioButton* m_fullScreen = nullptr;
    QRadioButton* m_timeOnly = nullptr;
    QRadioButton* m_customSize = nullptr;
    QCheckBox* m_stayOnTop = nullptr;
    IntEdit* m_customWidth = nullptr;
    IntEdit* m_customHeight = nullptr;
    QCheckBox* m_restoreRun = nullptr;
    QSpinBox* m_keepRecordDays = nullptr;
    QComboBox* m_language = nullptr;
};
