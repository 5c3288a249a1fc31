#include "record_window.h"

#include "record_database.h"
#include "run_export.h"
#include "run_report.h"
#include "run_texts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
enum Column { Start, End, Stage, Title, Speaker, Planned, Actual, OverUnder, Overtime, Paused, Ending, ColumnCount };
}

RecordWindow::RecordWindow(RecordDatabase& database, const QDate& today, QWidget* parent)
    : QWidget(parent, Qt::Window), m_db(database) {
    setWindowTitle(tr("记录"));
    resize(980, 560);

    m_from = new QDateEdit(today, this);
    m_to = new QDateEdit(today, this);
    for (QDateEdit* edit : {m_from, m_to}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        connect(edit, &QDateEdit::dateChanged, this, &RecordWindow::refresh);
    }
    m_stage = new QComboBox(this);
    m_stage->addItem(tr("全部"), 0);
    for (int g = 1; g <= 8; ++g)
        m_stage->addItem(QString::number(g), g);
    connect(m_stage, &QComboBox::currentIndexChanged, this, &RecordWindow::refresh);
    m_text = new QLineEdit(this);
    m_text->setPlaceholderText(tr("阶段名称、标题或发言人"));
    m_text->setClearButtonEnabled(true);
    connect(m_text, &QLineEdit::textChanged, this, &RecordWindow::refresh);

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(tr("从"), this));
    filters->addWidget(m_from);
    filters->addWidget(new QLabel(tr("到"), this));
    filters->addWidget(m_to);
    filters->addWidget(new QLabel(tr("阶段"), this));
    filters->addWidget(m_stage);
    filters->addWidget(new QLabel(tr("筛选"), this));
    filters->addWidget(m_text, 1);

    m_problem = new QLabel(this);
    m_problem->setWordWrap(true);
    m_problem->setStyleSheet(QStringLiteral("color: #b00020"));
    m_problem->hide();

    m_tree = new QTreeWidget(this);
    m_tree->setColumnCount(ColumnCount);
    m_tree->setHeaderLabels({tr("开始"), tr("结束"), tr("阶段"), tr("标题"), tr("发言人"), tr("计划"), tr("实际"),
                             tr("超出/不足"), tr("超时"), tr("暂停"), tr("结束方式")});
    m_tree->setRootIsDecorated(true);
    m_tree->setUniformRowHeights(true);
    m_tree->header()->setStretchLastSection(true);

    auto* buttons = new QHBoxLayout;
    auto* refreshButton = new QPushButton(tr("刷新"), this);
    connect(refreshButton, &QPushButton::clicked, this, &RecordWindow::refresh);
    auto* csvButton = new QPushButton(tr("导出 CSV…"), this);
    connect(csvButton, &QPushButton::clicked, this, &RecordWindow::chooseCsvFile);
    auto* pdfButton = new QPushButton(tr("导出 PDF…"), this);
    connect(pdfButton, &QPushButton::clicked, this, &RecordWindow::choosePdfFile);
    auto* printButton = new QPushButton(tr("打印…"), this);
    connect(printButton, &QPushButton::clicked, this, &RecordWindow::print);
    m_exportButtons = {csvButton, pdfButton, printButton};
    buttons->addWidget(refreshButton);
    buttons->addStretch(1);
    for (QPushButton* button : m_exportButtons)
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_problem);
    layout->addWidget(m_tree, 1);
    layout->addLayout(buttons);
    refresh();
}

RunFilter RecordWindow::filter() const {
    return RunFilter{m_from->date(), m_to->date(), m_stage->currentData().toInt(), m_text->text().trimmed()};
}

void RecordWindow::setFilter(const RunFilter& filter) {
    const QSignalBlocker blockFrom(m_from), blockTo(m_to), blockStage(m_stage), blockText(m_text);
    m_from->setDate(filter.from);
    m_to->setDate(filter.to);
    m_stage->setCurrentIndex(std::max(0, m_stage->findData(filter.stage)));
    m_text->setText(filter.text);
    refresh();
}

QString RecordWindow::problemText() const {
    return m_problem->isHidden() ? QString() : m_problem->text();
}

void RecordWindow::refresh() {
    bool ok = false;
    m_runs = m_db.canRead() ? findRuns(m_db.connection(), filter(), false, &ok) : QList<RunRow>();
    QString problem = m_db.problem();
    if (m_db.canRead() && !ok)
        problem = tr("无法读取记录文件 %1。").arg(m_db.path());
    else if (m_db.status() == RecordStatus::Closed)
        problem = tr("记录未打开。");
    m_problem->setText(problem);
    m_problem->setHidden(problem.isEmpty());
    fillTree();
}

void RecordWindow::fillTree() {
    m_tree->clear();
    qsizetype next = 0;
    for (const DayTotals& day : totalsByDay(m_runs)) {
        auto* dayItem = new QTreeWidgetItem(m_tree);
        dayItem->setText(Start, day.day.toString(Qt::ISODate));
        dayItem->setText(Stage, runCountText(day.runs));
        dayItem->setText(Planned, formatDuration(day.plannedSeconds));
        dayItem->setText(Actual, formatDuration(day.actualSeconds));
        dayItem->setText(OverUnder, formatOverUnder(day.actualSeconds - day.plannedSeconds));
        dayItem->setText(Overtime, formatDuration(day.overtimeSeconds));
        QFont bold = dayItem->font(Start);
        bold.setBold(true);
        for (int column = 0; column < ColumnCount; ++column)
            dayItem->setFont(column, bold);
        for (; next < m_runs.size() && m_runs[next].day == day.day; ++next) {
            const RunRow& run = m_runs[next];
            auto* item = new QTreeWidgetItem(dayItem);
            item->setText(Start, run.started.toLocalTime().toString(QStringLiteral("HH:mm:ss")));
            item->setText(End, run.ended.isValid() ? run.ended.toLocalTime().toString(QStringLiteral("HH:mm:ss"))
                                                   : QString());
            item->setText(Stage, QStringLiteral("%1 %2").arg(run.stage).arg(run.stageName));
            item->setText(Title, run.title);
            item->setText(Speaker, run.speaker);
            item->setText(Planned, formatDuration(run.targetSeconds()));
            item->setText(Actual, formatDuration(run.actualSeconds));
            item->setText(OverUnder, formatOverUnder(run.overUnderSeconds()));
            item->setText(Overtime, formatDuration(run.overtimeSeconds));
            item->setText(Paused, formatDuration(run.pausedSeconds));
            item->setText(Ending, endReasonText(run));
        }
    }
    m_tree->expandAll();
    for (int column = 0; column < Ending; ++column)
        m_tree->resizeColumnToContents(column);
    for (QPushButton* button : m_exportButtons)
        button->setEnabled(!m_runs.isEmpty());
}

bool RecordWindow::exportCsv(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(runsToCsv(m_runs));
    return file.commit();
}

bool RecordWindow::exportPdf(const QString& path) const {
    return writeRunReportPdf(m_runs, m_from->date(), m_to->date(), path);
}

void RecordWindow::chooseCsvFile() {
    const QString path = QFileDialog::getSaveFileName(this, tr("导出 CSV"), tr("记录.csv"), tr("CSV 文件 (*.csv)"));
    if (!path.isEmpty() && !exportCsv(path))
        QMessageBox::warning(this, tr("提示"), tr("无法写入 %1。").arg(path));
}

void RecordWindow::choosePdfFile() {
    const QString path = QFileDialog::getSaveFileName(this, tr("导出 PDF"), tr("记录.pdf"), tr("PDF 文件 (*.pdf)"));
    if (!path.isEmpty() && !exportPdf(path))
        QMessageBox::warning(this, tr("提示"), tr("无法写入 %1。").arg(path));
}

void RecordWindow::print() {
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printRunReport(m_runs, m_from->date(), m_to->date(), printer);
}
