#include "stage_times_page.h"

#include "build_helpers.h"
#include "click_label.h"
#include "dialog_hooks.h"
#include "int_edit.h"
#include "settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using namespace phase_rows;

namespace {

constexpr int kHoursX = 30;
constexpr int kMinutesX = 84;
constexpr int kSecondsX = 138;
constexpr int kTimedRows = 6;     // every row but the overtime has a time
constexpr int kRowsWithHours = 5; // the final seconds count minutes and seconds only

QString childName(int row, const char* part) {
    return nameStem(row) + QLatin1String(part);
}

} // namespace

StageTimesPage::StageTimesPage(Settings& settings, QWidget* parent) : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("stageTimesPage"));
    buildRows();
    buildStageChoice();
}

void StageTimesPage::buildRows() {
    place(named<QLabel>("enabledHeading", tr("有效")), this, 2, 6, 28, 18);
    place(named<QLabel>("timeHeading", tr("时间")), this, 84, 6, 40, 18);
    m_notesHeading = place(named<ClickLabel>("notesHeading", tr("提示文字")), this, 196, 6, 80, 18);
    m_notesHeading->setToolTip(tr("双击清除所有"));

    auto timeEdit = [this](int row, const char* part, int x) {
        auto* edit = place(named<IntEdit>(childName(row, part)), this, x, rowTop(row), 36, kHeight);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        return edit;
    };
    for (int row = 0; row < kTimedRows; ++row) {
        if (row < kRowsWithHours)
            m_hours[size_t(row)] = timeEdit(row, "Hours", kHoursX);
        m_minutes[size_t(row)] = timeEdit(row, "Minutes", kMinutesX);
        m_seconds[size_t(row)] = timeEdit(row, "Seconds", kSecondsX);
    }
    for (int row = 0; row < kTimedRows; ++row) {
        if (row < kRowsWithHours)
            place(caption(tr("时"), this), this, 68, rowTop(row), 14, kHeight);
        place(caption(tr("分"), this), this, 122, rowTop(row), 14, kHeight);
        place(caption(tr("秒"), this), this, 176, rowTop(row), 14, kHeight);
    }
    for (int row = kFirstAlarm; row <= kFinalSeconds; ++row)
        m_enabled[size_t(row)] = place(named<QCheckBox>(childName(row, "Enabled")), this, 8, rowTop(row), 18, kHeight);
    for (int row = 0; row < kCount; ++row) {
        auto* note = place(named<QLineEdit>(childName(row, "Note")), this, 196, rowTop(row), 318, kHeight);
        makeFlat(note);
        m_notes[size_t(row)] = note;
    }

    auto name = [](QWidget* w, const QString& text) {
        if (w)
            w->setAccessibleName(text);
    };
    for (int row = 0; row < kCount; ++row) {
        const QString rowName = caption(row) + QLatin1Char(' ');
        name(m_hours[size_t(row)], rowName + tr("时"));
        name(m_minutes[size_t(row)], rowName + tr("分"));
        name(m_seconds[size_t(row)], rowName + tr("秒"));
        name(m_enabled[size_t(row)], rowName + tr("有效"));
        name(m_notes[size_t(row)], rowName + tr("提示文字"));
    }

    connect(m_notesHeading, &ClickLabel::doubleClicked, this, &StageTimesPage::clearNotes);
    for (IntEdit* edit : {m_hours[kStart], m_minutes[kStart]})
        connect(edit, &IntEdit::exited, this, &StageTimesPage::boundByStandardTime);
    // The fourth alarm bounds nothing.
    for (int row = kFirstAlarm; row < kFirstAlarm + 3; ++row)
        for (IntEdit* edit : {m_hours[size_t(row)], m_minutes[size_t(row)]})
            connect(edit, &IntEdit::exited, this, [this, row] { boundByAlarm(row); });
}

void StageTimesPage::buildStageChoice() {
    const int top = rowTop(7);
    place(named<QLabel>("stageCaption", tr("阶段")), this, 4, top, 50, 22);
    m_stageChoice = place(named<QComboBox>("stageChoice"), this, 58, top, 50, 22);
    m_stageChoice->setEditable(false);
    for (int stage = 1; stage <= StagePlan::kCount; ++stage)
        m_stageChoice->addItem(QString::number(stage));
    m_stageChoice->setAccessibleName(tr("阶段选择"));
    m_deleteButton = place(named<QPushButton>("deleteStage", tr("删除")), this, 114, top, 60, 22);
    place(named<QLabel>("stageNameCaption", tr("阶段名称")), this, 4, top + 26, 50, 22);
    m_stageName = place(named<QLineEdit>("stageName"), this, 58, top + 26, 116, 22);
    makeFlat(m_stageName);
    m_stageName->setAccessibleName(tr("阶段名称"));
    m_showStageName = place(named<QCheckBox>("showStageName", tr("显示阶段名称")), this, 4, top + 52, 104, 22);
    m_saveButton = place(named<QPushButton>("saveStage", tr("保存时间")), this, 114, top + 52, 60, 22);
    m_deleteButton->setAutoDefault(false);
    m_saveButton->setAutoDefault(false);

    auto* explanation = place(named<QLabel>("explanation"), this, 262, top - 2, 254, 96);
    QFont small = explanation->font();
    small.setPixelSize(11);
    explanation->setFont(small);
    explanation->setTextFormat(Qt::RichText);
    explanation->setText(tr("说明：<br><br>1、报警1-4是<font color=red>经过</font>您设置的时间<br>"
                            "动作，且需要从小到大依次设置。<br><br>2、读秒是距0:00<font color=red>还剩</font>"
                            "您设置的时<br>间时开始<font color=red>每秒</font>播放声音。"));

    connect(m_stageChoice, &QComboBox::currentIndexChanged, this, &StageTimesPage::showChosenStage);
    connect(m_saveButton, &QPushButton::clicked, this, &StageTimesPage::saveClicked);
    connect(m_deleteButton, &QPushButton::clicked, this, &StageTimesPage::deleteClicked);
}

void StageTimesPage::load(const Settings& settings, int currentStage) {
    {
        // A current stage outside 1..8 cannot be shown; stage 1 is.
        const QSignalBlocker blocker(m_stageChoice);
        m_stageChoice->setCurrentIndex(currentStage >= 1 && currentStage <= StagePlan::kCount ? currentStage - 1 : 0);
    }
    m_showStageName->setChecked(settings.window().showStageName);
    showChosenStage();
}

void StageTimesPage::save(GeneralSettings& general) const {
    general.window.showStageName = m_showStageName->isChecked();
}

int StageTimesPage::shownStage() const {
    return m_stageChoice->currentIndex() + 1;
}

bool StageTimesPage::standardTimeIsZero() const {
    return m_hours[kStart]->value() == 0 && m_minutes[kStart]->value() == 0 && m_seconds[kStart]->value() == 0;
}

void StageTimesPage::showChosenStage() {
    if (m_stageChoice->currentIndex() < 0)
        return;
    const StagePlan& plan = m_settings.stage(shownStage());
    m_hours[kStart]->setValue(plan.hours);
    m_minutes[kStart]->setValue(plan.minutes);
    m_seconds[kStart]->setValue(plan.seconds);
    for (int n = 0; n < 4; ++n) {
        const AlarmPlan& alarm = plan.alarms[size_t(n)];
        const auto row = size_t(kFirstAlarm + n);
        m_hours[row]->setValue(alarm.hours);
        m_minutes[row]->setValue(alarm.minutes);
        m_seconds[row]->setValue(alarm.seconds);
        m_enabled[row]->setChecked(alarm.enabled);
    }
    m_minutes[kFinalSeconds]->setValue(plan.finalMinutes);
    m_seconds[kFinalSeconds]->setValue(plan.finalSeconds);
    m_enabled[kFinalSeconds]->setChecked(plan.finalSecondsEnabled);
    m_stageName->setText(plan.name);
    m_notes[kStart]->setText(plan.startNote);
    for (int n = 0; n < 4; ++n)
        m_notes[size_t(kFirstAlarm + n)]->setText(plan.alarms[size_t(n)].note);
    m_notes[kFinalSeconds]->setText(plan.finalNote);
    m_notes[kOvertime]->setText(plan.overtimeNoteOrDefault());
}

void StageTimesPage::saveShownStage() {
    // Only an empty name is filled in; blanks are a name the user chose.
    if (m_stageName->text().isEmpty())
        m_stageName->setText(tr("阶段%1").arg(m_stageChoice->currentText()));
    StagePlan plan;
    plan.hours = m_hours[kStart]->value();
    plan.minutes = m_minutes[kStart]->value();
    plan.seconds = m_seconds[kStart]->value();
    for (int n = 0; n < 4; ++n) {
        const auto row = size_t(kFirstAlarm + n);
        plan.alarms[size_t(n)] = {m_enabled[row]->isChecked(), m_hours[row]->value(), m_minutes[row]->value(),
                                  m_seconds[row]->value(), m_notes[row]->text()};
    }
    plan.finalSecondsEnabled = m_enabled[kFinalSeconds]->isChecked();
    plan.finalMinutes = m_minutes[kFinalSeconds]->value();
    plan.finalSeconds = m_seconds[kFinalSeconds]->value();
    plan.name = m_stageName->text();
    plan.startNote = m_notes[kStart]->text();
    plan.finalNote = m_notes[kFinalSeconds]->text();
    plan.overtimeNote = m_notes[kOvertime]->text();
    m_settings.saveStage(shownStage(), plan);
}

void StageTimesPage::saveClicked() {
    WriteOrShowError(window(), [this] {
        Settings::Batch batch(m_settings);
        saveShownStage();
        batch.commit();
    });
}

void StageTimesPage::deleteClicked() {
    if (m_stageChoice->currentIndex() == 0) {
        ShowMessage(window(), tr("阶段1不允许删除！"));
        return;
    }
    const int stage = shownStage();
    if (!WriteOrShowError(window(), [&] { m_settings.forgetStageName(stage); }))
        return;
    ShowMessage(window(), tr("已删除阶段%1").arg(stage));
    {
        const QSignalBlocker blocker(m_stageChoice);
        m_stageChoice->setCurrentIndex(0);
    }
    showChosenStage();
}

void StageTimesPage::clearNotes() {
    for (QLineEdit* note : m_notes)
        note->clear();
}

void StageTimesPage::boundByStandardTime() {
    for (int row = kFirstAlarm; row <= kFinalSeconds; ++row)
        m_minutes[size_t(row)]->setMaxValue(m_minutes[kStart]->value());
}

void StageTimesPage::boundByAlarm(int row) {
    m_minutes[size_t(row + 1)]->setMinValue(m_minutes[size_t(row)]->value());
}
