// The page 阶段/时间/效果: the row captions and the inner page 时间 (stage editor).
#include "build_helpers.h"
#include "click_label.h"
#include "config_dialog.h"
#include "int_edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Both inner pages put their seven phase rows at these heights.
constexpr int kRowTop = 30;
constexpr int kRowStep = 25;
constexpr int kRowHeight = 22;
constexpr int rowY(int row) {
    return kRowTop + row * kRowStep;
}

const char* const kRowCaptions[7] = {"标准", "报警1", "报警2", "报警3", "报警4", "读秒", "超时"};

// Keeps the row captions of the outer page level with the rows of the inner pages.
class RowCaptionAligner : public QObject {
public:
    RowCaptionAligner(QWidget* innerPage, QWidget* outerPage, std::array<QLabel*, 7> captions)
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
        for (int i = 0; i < 7; ++i)
            m_captions[i]->setGeometry(4, top + rowY(i), 40, kRowHeight);
    }

    QWidget* m_inner;
    QWidget* m_outer;
    std::array<QLabel*, 7> m_captions;
};

} // namespace

void Tfrm_Config::buildStagePage() {
    TabSheet2 = named<QWidget>("TabSheet2");
    PageContro->addTab(TabSheet2, QStringLiteral("阶段/时间/效果"));
    RzPageControl1 = named<QTabWidget>("RzPageControl1");
    // The row captions take the left edge; the inner pages fill the rest.
    auto* layout = new QHBoxLayout(TabSheet2);
    layout->setContentsMargins(44, 2, 2, 2);
    layout->addWidget(RzPageControl1);
    TabSheet4 = named<QWidget>("TabSheet4");
    TabSheet5 = named<QWidget>("TabSheet5");
    RzPageControl1->addTab(TabSheet4, QStringLiteral("时间"));
    RzPageControl1->addTab(TabSheet5, QStringLiteral("效果"));
    buildTimePage(TabSheet4);
    buildEffectPage(TabSheet5);

    std::array<QLabel*, 7> captions{};
    for (int i = 0; i < 7; ++i) {
        captions[i] = caption(QString::fromUtf8(kRowCaptions[i]), TabSheet2);
        captions[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    new RowCaptionAligner(TabSheet4, TabSheet2, captions);
}

void Tfrm_Config::buildTimePage(QWidget* page) {
    auto* Label7 = place(named<QLabel>("Label7", QStringLiteral("有效")), page, 2, 6, 28, 18);
    auto* lbl9 = place(named<QLabel>("lbl9", QStringLiteral("时间")), page, 84, 6, 40, 18);
    lbl8 = place(named<ClickLabel>("lbl8", QStringLiteral("提示文字")), page, 196, 6, 80, 18);
    lbl8->setToolTip(QStringLiteral("双击清除所有"));
    Q_UNUSED(Label7);
    Q_UNUSED(lbl9);

    auto timeEdit = [page](const char* name, int x, int row) {
        auto* edit = place(named<IntEdit>(name), page, x, rowY(row), 36, kRowHeight);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
        return edit;
    };
    auto unit = [page](const QString& text, int x, int row) {
        place(caption(text, page), page, x, rowY(row), 14, kRowHeight);
    };
    auto note = [page](const char* name, int row) {
        auto* edit = place(named<QLineEdit>(name), page, 196, rowY(row), 318, kRowHeight);
        edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid #7f9db9; }"));
        return edit;
    };
    auto enable = [page](const char* name, int row) {
        return place(named<QCheckBox>(name), page, 8, rowY(row), 18, kRowHeight);
    };

    SE_H_ST = timeEdit("SE_H_ST", 30, 0);
    SE_M_ST = timeEdit("SE_M_ST", 84, 0);
    SE_S_ST = timeEdit("SE_S_ST", 138, 0);
    SE_H_A1 = timeEdit("SE_H_A1", 30, 1);
    SE_M_A1 = timeEdit("SE_M_A1", 84, 1);
    Se_s_A1 = timeEdit("Se_s_A1", 138, 1);
    SE_H_A2 = timeEdit("SE_H_A2", 30, 2);
    SE_M_A2 = timeEdit("SE_M_A2", 84, 2);
    Se_s_A2 = timeEdit("Se_s_A2", 138, 2);
    SE_H_A3 = timeEdit("SE_H_A3", 30, 3);
    Se_m_A3 = timeEdit("Se_m_A3", 84, 3);
    Se_s_A3 = timeEdit("Se_s_A3", 138, 3);
    SE_H_A4 = timeEdit("SE_H_A4", 30, 4);
    Se_m_A4 = timeEdit("Se_m_A4", 84, 4);
    Se_s_A4 = timeEdit("Se_s_A4", 138, 4);
    Se_m_djs = timeEdit("Se_m_djs", 84, 5);
    Se_s_djs = timeEdit("Se_s_djs", 138, 5);
    for (int row = 0; row < 6; ++row) {
        if (row < 5)
            unit(QStringLiteral("时"), 68, row);
        unit(QStringLiteral("分"), 122, row);
        unit(QStringLiteral("秒"), 176, row);
    }
    cb_a1 = enable("cb_a1", 1);
    cb_a2 = enable("cb_a2", 2);
    cb_a3 = enable("cb_a3", 3);
    cb_a4 = enable("cb_a4", 4);
    cb_djs = enable("cb_djs", 5);
    note_st = note("note_st", 0);
    note_a1 = note("note_a1", 1);
    note_a2 = note("note_a2", 2);
    note_a3 = note("note_a3", 3);
    note_a4 = note("note_a4", 4);
    note_djs = note("note_djs", 5);
    note_over = note("note_over", 6);

    const int y = rowY(7);
    place(named<QLabel>("Lbl_group", QStringLiteral("阶段")), page, 4, y, 50, 22);
    cb_groups = place(named<QComboBox>("cb_groups"), page, 58, y, 50, 22);
    cb_groups->setEditable(false);
    for (int g = 1; g <= 8; ++g)
        cb_groups->addItem(QString::number(g));
    btn1 = place(named<QPushButton>("btn1", QStringLiteral("删除")), page, 114, y, 60, 22);
    place(named<QLabel>("lbl_g_name", QStringLiteral("阶段名称")), page, 4, y + 26, 50, 22);
    edt_groups = place(named<QLineEdit>("edt_groups"), page, 58, y + 26, 116, 22);
    edt_groups->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid #7f9db9; }"));
    cb_Group = place(named<QCheckBox>("cb_Group", QStringLiteral("显示阶段名称")), page, 4, y + 52, 104, 22);
    btn_saveGroups = place(named<QPushButton>("btn_saveGroups", QStringLiteral("保存时间")), page, 114, y + 52, 60, 22);
    btn1->setAutoDefault(false);
    btn_saveGroups->setAutoDefault(false);

    LMDSimpleLabel1 = place(named<QLabel>("LMDSimpleLabel1"), page, 262, rowY(7) - 2, 254, 96);
    QFont small = LMDSimpleLabel1->font();
    small.setPixelSize(11);
    LMDSimpleLabel1->setFont(small);
    LMDSimpleLabel1->setTextFormat(Qt::RichText);
    LMDSimpleLabel1->setText(
        QStringLiteral("说明：<br><br>1、报警1-4是<font color=red>经过</font>您设置的时间<br>"
                       "动作，且需要从小到大依次设置。<br><br>2、读秒是距0:00<font color=red>还剩</font>"
                       "您设置的时<br>间时开始<font color=red>每秒</font>播放声音。"));

    connect(cb_groups, &QComboBox::currentIndexChanged, this, &Tfrm_Config::cb_groupsChange);
    connect(btn_saveGroups, &QPushButton::clicked, this, &Tfrm_Config::btn_saveGroupsClick);
    connect(btn1, &QPushButton::clicked, this, &Tfrm_Config::btn1Click);
    connect(lbl8, &ClickLabel::doubleClicked, this, &Tfrm_Config::lbl8DblClick);
    connect(SE_H_ST, &IntEdit::exited, this, &Tfrm_Config::SE_M_STExit);
    connect(SE_M_ST, &IntEdit::exited, this, &Tfrm_Config::SE_M_STExit);
    connect(SE_H_A1, &IntEdit::exited, this, &Tfrm_Config::SE_M_A1Exit);
    connect(SE_M_A1, &IntEdit::exited, this, &Tfrm_Config::SE_M_A1Exit);
    connect(SE_H_A2, &IntEdit::exited, this, &Tfrm_Config::SE_M_A2Exit);
    connect(SE_M_A2, &IntEdit::exited, this, &Tfrm_Config::SE_M_A2Exit);
    connect(SE_H_A3, &IntEdit::exited, this, &Tfrm_Config::Se_m_A3Exit);
    connect(Se_m_A3, &IntEdit::exited, this, &Tfrm_Config::Se_m_A3Exit);
}
