#include "config_dialog.h"

#include "aa_label.h"
#include "config_host.h"
#include "dialog_accessibility.h"
#include "dialog_hooks.h"
#include "hotkey_edit.h"
#include "settings.h"
#include "settings_error.h"
#include "int_edit.h"
#include "label_font.h"
#include "remote_page.h"
#include "remote_settings.h"
#include "settings_transfer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrm_Config::Tfrm_Config(ConfigHost& host, Settings& settings, QWidget* parent)
    : QDialog(parent), m_host(host), m_settings(settings) {
    setObjectName(QStringLiteral("frm_Config"));
    setWindowTitle(QStringLiteral("设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont dialogFont(QStringLiteral("宋体"));
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    setFixedSize(588, 400);
    // Buttons: flat face with a dark frame, the page buttons and btn_ppt framed darker still.
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: #f4f4f0; border: 1px solid #1c5180; padding: 2px 6px; }"
                       "QPushButton:hover { border-color: #21a121; }"
                       "QPushButton:pressed { background-color: #e0e0dc; }"
                       "QPushButton:default { border-width: 2px; }"
                       "QTabWidget > QWidget QPushButton, QPushButton#btn_ppt { border-color: #003c74; }"
                       "QTabBar::tab { height: 18px; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    PageContro = new QTabWidget(this);
    PageContro->setObjectName(QStringLiteral("PageContro"));
    layout->addWidget(PageContro, 1);
    buildSystemPage();
    buildStagePage();
    buildDisplayPage();
    TabSheetRemote = new RemotePage;
    PageContro->addTab(TabSheetRemote, QStringLiteral("远程"));

    auto* bottom = new QHBoxLayout;
    btn_ppt = new QPushButton(QStringLiteral("幻灯片模式"), this);
    btn_ppt->setObjectName(QStringLiteral("btn_ppt"));
    btnok = new QPushButton(QStringLiteral("确 定"), this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(QStringLiteral("取 消"), this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    btnok->setDefault(true);
    btnok->setAutoDefault(true);
    btncancel->setAutoDefault(false);
    btn_ppt->setAutoDefault(false);
    for (QPushButton* b : {btn_ppt, btnok, btncancel})
        b->setFixedSize(80, 24);
    bottom->addWidget(btn_ppt);
    bottom->addStretch(1);
    bottom->addWidget(btnok);
    bottom->addWidget(btncancel);
    layout->addLayout(bottom);

    wireHandlers();
    NameDialogControls(*this);
    FormCreate();
}

Tfrm_Config::~Tfrm_Config() = default;

void Tfrm_Config::wireHandlers() {
    connect(btnok, &QPushButton::clicked, this, &Tfrm_Config::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &Tfrm_Config::btncancelClick);
    connect(btn_ppt, &QPushButton::clicked, this, &Tfrm_Config::btn_pptClick);
    connect(PageContro, &QTabWidget::currentChanged, this, &Tfrm_Config::PageControChange);
    // toggled, not clicked: a programmatic check runs the handler as a click would.
    for (QRadioButton* rb : {RB_Full, RB_mini, RB_user})
        connect(rb, &QRadioButton::toggled, this, &Tfrm_Config::RB_FullClick);
    for (HotkeyEdit* edit : {HotKey_start, HotKey_pause, HotKey_stop})
        connect(edit, &HotkeyEdit::shortcutChanged, this, &Tfrm_Config::HotKey_startChange);
    connect(title1, &QLineEdit::textChanged, this, &Tfrm_Config::title1Change);
    connect(title2, &QLineEdit::textChanged, this, &Tfrm_Config::title2Change);
    connect(cb_Center_Title1, &QCheckBox::toggled, this, &Tfrm_Config::cb_Center_Title1Click);
    connect(cb_Center_Title2, &QCheckBox::toggled, this, &Tfrm_Config::cb_Center_Title2Click);
}

int Tfrm_Config::runModal() {
    setWindowModality(Qt::ApplicationModal);
    setResult(QDialog::Rejected);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    if (!m_closed)
        loop.exec(QEventLoop::DialogExec);
    return result();
}

void Tfrm_Config::done(int result) {
    if (!m_closed) {
        m_closed = true;
        FormClose();
    }
    QDialog::done(result);
}

bool Tfrm_Config::staysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

bool Tfrm_Config::guardedWrite(const std::function<void()>& write) {
    try {
        write();
        return true;
    } catch (const IniWriteError& error) {
        ShowMessageBox(this, kAppTitle, QString::fromUtf8(error.what()), MessageIcon::Critical);
        return false;
    } catch (const LabelPictureError& error) {
        ShowMessageBox(this, kAppTitle, QString::fromUtf8(error.what()), MessageIcon::Critical);
        return false;
    }
}

void Tfrm_Config::FormCreate() {
    LoadSettingsIntoDialog(*this);
    TabSheetRemote->load(m_settings.remote());
    PageContro->setCurrentIndex(0);
    PageControChange();
    cb_groupsChange();
    if (m_host.isStayOnTop())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void Tfrm_Config::FormClose() {
    m_host.set_cur_group(QStringLiteral("1"));
}

void Tfrm_Config::btnokClick() {
    if (SE_H_ST->value() == 0 && SE_M_ST->value() == 0 && SE_S_ST->value() == 0) {
        ShowMessage(this, QStringLiteral("标准时间不能为零！"));
        return;
    }
    // One atomic replacement of the file for the whole save: quick, and a
    // refused write leaves the file as it was.
    // The REMOTE keys are written only when changed, so that the servers restart only then.
    const bool remoteChanged = TabSheetRemote->changed();
    const bool saved = guardedWrite([this, remoteChanged] {
        Settings::Batch batch(m_settings);
        saveShownStage();
        SaveSettingsFromDialog(*this);
        if (remoteChanged)
            m_settings.saveRemote(TabSheetRemote->settings());
        batch.commit();
    });
    if (!saved)
        return;
    if (remoteChanged)
        m_host.set_remote_changed();
    accept();
}

void Tfrm_Config::btncancelClick() {
    reject();
}

void Tfrm_Config::PageControChange() {
    btn_ppt->setVisible(PageContro->currentIndex() == 0);
}

void Tfrm_Config::RB_FullClick() {
    cb_CanMinimaze->setEnabled(!RB_Full->isChecked());
}

void Tfrm_Config::HotKey_startChange() {
    m_host.set_hotkey_changed();
}

void Tfrm_Config::title1Change() {
    m_host.title1().setCaption(title1->text());
    if (cb_Center_Title1->isChecked())
        m_host.CenterLabel(m_host.title1());
}

void Tfrm_Config::title2Change() {
    m_host.Title2().setCaption(title2->text());
    if (cb_Center_Title2->isChecked())
        m_host.CenterLabel(m_host.Title2());
}

void Tfrm_Config::cb_Center_Title1Click() {
    if (cb_Center_Title1->isChecked())
        m_host.CenterLabel(m_host.title1());
}

void Tfrm_Config::cb_Center_Title2Click() {
    if (cb_Center_Title2->isChecked())
        m_host.CenterLabel(m_host.Title2());
}
