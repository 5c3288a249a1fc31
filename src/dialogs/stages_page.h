#pragma once

#include <QWidget>

class ConfigHost;
class PhaseLooksPage;
class QTabWidget;
class Settings;
class StageTimesPage;

// The page "阶段/时间/效果": the inner pages 时间 and 效果 side by side as
// tabs, with the captions of their shared phase rows on the left.
class StagesPage : public QWidget {
    Q_OBJECT
public:
    StagesPage(ConfigHost& host, Settings& settings, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }
    StageTimesPage& times() const { return *m_times; }
    PhaseLooksPage& looks() const { return *m_looks; }

private:
    QTabWidget* m_tabs = nullptr;
    StageTimesPage* m_times = nullptr;
    PhaseLooksPage* m_looks = nullptr;
};
