#pragma once

#include "phase_rows.h"

#include <QWidget>

#include <array>

class ClickLabel;
class IntEdit;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class Settings;
struct GeneralSettings;

// The inner page "时间": the stage editor. One of the eight stages is shown at
// a time with its standard time, four alarms, the final seconds and a note
// per row; choosing another stage shows it from the settings, 保存时间 stores
// the shown one, 删除 takes it out of the stage menu. Rows are those of
// phase_rows.h; a row without such a control gives none.
class StageTimesPage : public QWidget {
    Q_OBJECT
public:
    explicit StageTimesPage(Settings& settings, QWidget* parent = nullptr);

    // Shows currentStage (1..8; another number shows stage 1) and whether the stage name is shown.
    void load(const Settings& settings, int currentStage);
    void save(GeneralSettings& general) const;
    // Stores the shown stage; an empty name becomes "阶段N" first. Throws IniWriteError.
    void saveShownStage();
    // The stage shown, 1..8.
    int shownStage() const;
    // Whether the standard time is zero, which OK refuses.
    bool standardTimeIsZero() const;

    IntEdit* hoursEdit(int row) const { return m_hours[size_t(row)]; }
    IntEdit* minutesEdit(int row) const { return m_minutes[size_t(row)]; }
    IntEdit* secondsEdit(int row) const { return m_seconds[size_t(row)]; }
    QCheckBox* enabledBox(int row) const { return m_enabled[size_t(row)]; }
    QLineEdit* noteEdit(int row) const { return m_notes[size_t(row)]; }
    ClickLabel* notesHeading() const { return m_notesHeading; }
    QComboBox* stageChoice() const { return m_stageChoice; }
    QPushButton* deleteButton() const { return m_deleteButton; }
    QLineEdit* stageName() const { return m_stageName; }
    QCheckBox* showStageName() const { return m_showStageName; }
    QPushButton* saveButton() const { return m_saveButton; }

private:
    void buildRows();
    void buildStageChoice();
    void showChosenStage();
    void saveClicked();
    void deleteClicked();
    void clearNotes();
    // Alarms come in order within the standard time: each minute edit is bounded by its neighbours.
    void boundByStandardTime();
    void boundByAlarm(int row);

    Settings& m_settings;
    std::array<IntEdit*, phase_rows::kCount> m_hours{};
    std::array<IntEdit*, phase_rows::kCount> m_minutes{};
    std::array<IntEdit*, phase_rows::kCount> m_seconds{};
    std::array<QCheckBox*, phase_rows::kCount> m_enabled{};
    std::array<QLineEdit*, phase_rows::kCount> m_notes{};
    ClickLabel* m_notesHeading = nullptr;
    QComboBox* m_stageChoice = nullptr;
    QPushButton* m_deleteButton = nullptr;
    QLineEdit* m_stageName = nullptr;
    QCheckBox* m_showStageName = nullptr;
    QPushButton* m_saveButton = nullptr;
};
