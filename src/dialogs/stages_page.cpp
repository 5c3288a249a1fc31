#include "stages_page.h"

#include "phase_looks_page.h"
#include "phase_rows.h"
#include "stage_times_page.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include <array>

namespace {

// Keeps the row captions of the outer page level with the rows of the inner pages.
class RowCaptionAligner : public QObject {
public:
    RowCaptionAligner(QWidget* innerPage, QWidget* outerPage, std::array<QLabel*, phase_rows::kCount> captions)
        : QObject(innerPage), m_inner(innerPage), m_outer(outerPage), m_captions(captions) {
        innerPage->installEventFilter(this);
        align();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::Show)
            align();
        return false;
    }

private:
    void align() {
        const int top = m_inner->mapTo(m_outer, QPoint(0, 0)).y();
        for (int row = 0; row < phase_rows::kCount; ++row)
            m_captions[size_t(row)]->setGeometry(0, top + phase_rows::rowTop(row), 44,
                                                 phase_rows::kHeight); // right-aligned
    }

    QWidget* m_inner;
    QWidget* m_outer;
    std::array<QLabel*, phase_rows::kCount> m_captions;
};

} // namespace

StagesPage::StagesPage(ConfigHost& host, Settings& settings, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("stagesPage"));
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("stageTabs"));
    // The row captions take the left edge; the inner pages fill the rest.
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(44, 2, 2, 2);
    layout->addWidget(m_tabs);
    m_times = new StageTimesPage(settings);
    m_looks = new PhaseLooksPage(host);
    m_tabs->addTab(m_times, tr("时间"));
    m_tabs->addTab(m_looks, tr("效果"));

    std::array<QLabel*, phase_rows::kCount> captions{};
    for (int row = 0; row < phase_rows::kCount; ++row) {
        captions[size_t(row)] = new QLabel(phase_rows::caption(row), this);
        captions[size_t(row)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    new RowCaptionAligner(m_times, this, captions);
}
