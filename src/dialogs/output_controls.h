#pragma once

#include "output_settings.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSpinBox;

// The group "输出" of the page 显示: the screen the timer is shown on, the
// read-out filling the window (and how much of its width), the overtime mark,
// the rundown's schedule on the stage.
class OutputGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit OutputGroup(QWidget* parent = nullptr);

    // Lists the connected screens; a chosen screen that is away stays chosen.
    void load(const OutputSettings& settings);
    // What the controls show, to be stored with the rest at OK.
    OutputSettings settings() const;

    QComboBox* screen() const { return m_screen; }
    QCheckBox* fillsWidth() const { return m_fillsWidth; }
    QSpinBox* fillPercent() const { return m_fillPercent; }
    QLineEdit* overtimeSign() const { return m_overtimeSign; }
    QCheckBox* scheduleOnStage() const { return m_scheduleOnStage; }

private:
    QComboBox* m_screen = nullptr;
    QCheckBox* m_fillsWidth = nullptr;
    QSpinBox* m_fillPercent = nullptr;
    QLineEdit* m_overtimeSign = nullptr;
    QCheckBox* m_scheduleOnStage = nullptr;
};
