/*
 * Runs the modal settings dialog: four tab pages each load from the shared Settings and save back
 * into it when OK is pressed. runModal spins its own event loop until the dialog finishes, and
 * done marks it closed once and sends the host back to stage 1. Pages that open pickers signal
 * before and after, so that the dialog hides while it stays on top and reappears unless it has
 * been closed meanwhile. okClicked checks the standard time, writes all pages in one batch, and
 * closes only when the write succeeded.
 */
#include "settings_dialog.h"

#include "config_host.h"
#include "dialog_hooks.h"
#include "display_page.h"
#include "phase_looks_page.h"
#include "remote_page.h"
#include "settings.h"
#include "stage_times_page.h"
#include "stages_page.h"
#include "system_page.h"
#include "translations.h"

#include <QEventLoop>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(ConfigHost& host, Settings& settings, QWidget* parent)
    : QDialog(parent), m_host(host), m_settings(settings) {
    setObjectName(QStringLiteral("settingsDialog"));
    setWindowTitle(tr("设置"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    QFont dialogFont(QStringLiteral("宋体")); // not a text: a font family
    dialogFont.setPixelSize(12);
    setFont(dialogFont);
    // The fixed size and MSWindowsFixedSizeDialogHint together keep the dialog from being resized.
    setFixedSize(588, 400);
    // Buttons: flat face with a dark frame, the page buttons and the slideshow button framed darker still.
    setStyleSheet(
        QStringLiteral("QPushButton { background-color: #f4f4f0; border: 1px solid #1c5180; padding: 2px 6px; }"
                       "QPushButton:hover { border-color: #21a121; }"
                       "QPushButton:pressed { background-color: #e0e0dc; }"
                       "QPushButton:default { border-width: 2px; }"
                       "QTabWidget > QWidget QPushButton, QPushButton#slideShow { border-color: #003c74; }"
                       "QTabBar::tab { height: 18px; }"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("pages"));
    layout->addWidget(m_pages, 1);
    m_system = new SystemPage;
    m_pages->addTab(m_system, tr("系统"));
    m_stages = new StagesPage(host, settings);
    m_pages->addTab(m_stages, tr("阶段/时间/效果"));
    m_display = new DisplayPage(host);
    m_pages->addTab(m_display, tr("显示"));
    m_remote = new RemotePage;
    m_pages->addTab(m_remote, tr("远程"));

    auto* bottom = new QHBoxLayout;
    m_slideShow = new QPushButton(tr("幻灯片模式"), this);
    m_slideShow->setObjectName(QStringLiteral("slideShow"));
    m_ok = new QPushButton(tr("确 定"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_cancel = new QPushButton(tr("取 消"), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    // Only OK is default; the others do not take over as default when focused, so Enter presses
    // OK.
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_cancel->setAutoDefault(false);
    m_slideShow->setAutoDefault(false);
    for (QPushButton* button : {m_slideShow, m_ok, m_cancel})
        button->setFixedSize(80, 24);
    bottom->addWidget(m_slideShow);
    bottom->addStretch(1);
    bottom->addWidget(m_ok);
    bottom->addWidget(m_cancel);
    layout->addLayout(bottom);

    connect(m_ok, &QPushButton::clicked, this, &SettingsDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &SettingsDialog::reject);
    // The slideshow button acts on the system page, and pageChanged shows it only while that page
    // is current.
    connect(m_slideShow, &QPushButton::clicked, m_system, &SystemPage::chooseSlideShow);
    connect(m_pages, &QTabWidget::currentChanged, this, &SettingsDialog::pageChanged);
    connect(m_system, &SystemPage::hotkeysEdited, this, [this] { m_host.markHotkeysChanged(); });
    connect(&m_stages->looks(), &PhaseLooksPage::pickerOpening, this, &SettingsDialog::hideWhileOnTop);
    connect(&m_stages->looks(), &PhaseLooksPage::pickerClosed, this, &SettingsDialog::showAgain);
    connect(m_display, &DisplayPage::pickerOpening, this, &SettingsDialog::hideWhileOnTop);
    connect(m_display, &DisplayPage::pickerClosed, this, &SettingsDialog::showAgain);
    load();
}

SettingsDialog::~SettingsDialog() = default;

// The times page also gets the host's current stage. The view always opens on the first page, and
// the stays-on-top flag follows the host's.
void SettingsDialog::load() {
    m_system->load(m_settings);
    m_stages->times().load(m_settings, m_host.currentStage());
    m_display->load(m_settings);
    m_stages->looks().load(m_settings);
    m_remote->load(m_settings);
    m_pages->setCurrentIndex(0);
    pageChanged();
    if (m_host.isStayOnTop())
        setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

// The result starts as Rejected, so closing without OK returns Rejected. If the dialog was already
// done while being shown, the loop is skipped, as finished has already been emitted and nothing
// else would quit it.
int SettingsDialog::runModal() {
    setWindowModality(Qt::ApplicationModal);
    setResult(QDialog::Rejected);
    QEventLoop loop;
    connect(this, &QDialog::finished, &loop, &QEventLoop::quit);
    show();
    if (!m_closed)
        loop.exec(QEventLoop::DialogExec);
    return result();
}

// m_closed makes the stage reset happen once, however often done is called.
void SettingsDialog::done(int result) {
    if (!m_closed) {
        m_closed = true;
        // The timer window shows stage 1 again after the dialog.
        m_host.setCurrentStage(1);
    }
    QDialog::done(result);
}

// Hides only when the dialog itself carries the stay-on-top flag.
void SettingsDialog::hideWhileOnTop() {
    if (windowFlags().testFlag(Qt::WindowStaysOnTopHint))
        hide();
}

void SettingsDialog::showAgain() {
    if (!m_closed)
        show();
}

// A zero standard time shows a message and leaves the dialog open, with nothing saved.
void SettingsDialog::okClicked() {
    StageTimesPage& times = m_stages->times();
    if (times.standardTimeIsZero()) {
        ShowMessage(this, tr("标准时间不能为零！"));
        return;
    }
    // The REMOTE keys are written only when changed, so that the servers restart only then.
    const bool remoteChanged = m_remote->changed();
    ProgramSettings program = m_settings.program();
    // The language is taken before the system page saves into program, so a change can be spotted
    // after the save.
    const QString languageBefore = program.language;
    // One atomic replacement of the file for the whole save: quick, and a
    // refused write leaves the file as it was. The shown stage goes first,
    // the program's own settings last.
    const bool saved = WriteOrShowError(this, [&] {
        Settings::Batch batch(m_settings);
        times.saveShownStage();
        GeneralSettings general;
        m_system->save(general, program);
        times.save(general);
        m_stages->looks().save(general);
        m_display->save(general);
        m_settings.saveGeneral(general, [this] { m_display->saveLabelStyles(m_settings); });
        if (remoteChanged)
            m_settings.saveRemote(m_remote->settings());
        m_settings.saveProgram(program);
        batch.commit();
    });
    if (!saved)
        return;
    if (remoteChanged)
        m_host.markRemoteChanged();
    // Accepts before installing translations, so the new language reaches the remaining windows
    // after this dialog is done.
    accept();
    // A new language applies at once: every window gets a LanguageChange event.
    if (program.language != languageBefore)
        InstallTranslations(m_settings.program());
}

// The slideshow button belongs only to the first page.
void SettingsDialog::pageChanged() {
    m_slideShow->setVisible(m_pages->currentIndex() == 0);
}
