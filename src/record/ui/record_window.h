#pragma once

#include "run_query.h"
#include "run_record.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class RecordDatabase;

// The record window (记录): the runs of the chosen days grouped by day with
// each day's totals, narrowed by stage and by a text, and exported as CSV or
// as a printed or PDF report. When the log cannot be used it says why.
class RecordWindow : public QWidget {
    Q_OBJECT
public:
    explicit RecordWindow(RecordDatabase& database, const QDate& today, QWidget* parent = nullptr);

    void setFilter(const RunFilter& filter);
    RunFilter filter() const;
    const QList<RunRow>& runs() const { return m_runs; }
    QTreeWidget* tree() const { return m_tree; }
    QString problemText() const;

    // The runs shown, written to a file; false when the file could not be written.
    bool exportCsv(const QString& path) const;
    bool exportPdf(const QString& path) const;

public slots:
    void refresh(); // reads the log again

private:
    void chooseCsvFile();
    void choosePdfFile();
    void print();
    void fillTree();

    RecordDatabase& m_db;
    QDateEdit* m_from = nullptr;
    QDateEdit* m_to = nullptr;
    QComboBox* m_stage = nullptr;
    QLineEdit* m_text = nullptr;
    QLabel* m_problem = nullptr;
    QTreeWidget* m_tree = nullptr;
    QList<QPushButton*> m_exportButtons;
    QList<RunRow> m_runs;
};
