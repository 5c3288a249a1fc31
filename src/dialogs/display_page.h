#pragma once

#include <QWidget>

class AALabel;
class ConfigHost;
class FilenameEdit;
class OutputGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Settings;
struct GeneralSettings;

// The page "显示" of the settings dialog: the background, the stop notes, the
// two titles, the fonts of the timer window's five labels and the stage
// output. Titles, fonts and background styles are shown on the timer window
// as they are edited.
class DisplayPage : public QWidget {
    Q_OBJECT
public:
    explicit DisplayPage(ConfigHost& host, QWidget* parent = nullptr);

    // A title's text and centring are shown on the timer window at once; a list's index is set without a preview.
    void load(const Settings& settings);
    // The shown values, with the read-out's font as the timer window has it now.
    void save(GeneralSettings& general) const;
    // The fonts and effects of the timer window's five labels. Throws IniWriteError or LabelPictureError.
    void saveLabelStyles(Settings& settings) const;

    QSpinBox* opacity() const { return m_opacity; }
    QComboBox* pictureStyle() const { return m_pictureStyle; }
    QComboBox* gradientStyle() const { return m_gradientStyle; }
    FilenameEdit* animationFile() const { return m_animationFile; }
    FilenameEdit* flashFile() const { return m_flashFile; }
    QLineEdit* autoStopNote() const { return m_autoStopNote; }
    QLineEdit* usedNote() const { return m_usedNote; }
    QLineEdit* overtimeNote() const { return m_overtimeNote; }
    QLineEdit* title1() const { return m_title1; }
    QLineEdit* title2() const { return m_title2; }
    QCheckBox* centerTitle1() const { return m_centerTitle1; }
    QCheckBox* centerTitle2() const { return m_centerTitle2; }
    QPushButton* title1FontButton() const { return m_title1Font; }
    QPushButton* title2FontButton() const { return m_title2Font; }
    QPushButton* readOutFontButton() const { return m_readOutFont; }
    QPushButton* noteFontButton() const { return m_noteFont; }
    QPushButton* stageFontButton() const { return m_stageFont; }
    OutputGroup* output() const { return m_output; }

signals:
    // A file or font dialog opens over the page, and has closed again.
    void pickerOpening();
    void pickerClosed();

private:
    void buildBackground(class QGridLayout* grid);
    void buildNotes(QGridLayout* grid);
    void buildTitles(QGridLayout* grid);
    void buildFonts(QGridLayout* grid);
    void showTitle(QLineEdit* edit, QCheckBox* center, AALabel& label);
    void centerTitle(QCheckBox* center, AALabel& label);
    void pickFont(AALabel& label);
    void pickNoteFont();

    ConfigHost& m_host;
    QSpinBox* m_opacity = nullptr;
    QComboBox* m_pictureStyle = nullptr;
    QComboBox* m_gradientStyle = nullptr;
    FilenameEdit* m_animationFile = nullptr;
    FilenameEdit* m_flashFile = nullptr;
    QLineEdit* m_autoStopNote = nullptr;
    QLineEdit* m_usedNote = nullptr;
    QLineEdit* m_overtimeNote = nullptr;
    QLineEdit* m_title1 = nullptr;
    QLineEdit* m_title2 = nullptr;
    QCheckBox* m_centerTitle1 = nullptr;
    QCheckBox* m_centerTitle2 = nullptr;
    QPushButton* m_title1Font = nullptr;
    QPushButton* m_title2Font = nullptr;
    QPushButton* m_readOutFont = nullptr;
    QPushButton* m_noteFont = nullptr;
    QPushButton* m_stageFont = nullptr;
    OutputGroup* m_output = nullptr;
};
