#pragma once

#include <QDialog>

class ConfigHost;
class DisplayPage;
class QPushButton;
class QTabWidget;
class RemotePage;
class Settings;
class StagesPage;
class SystemPage;

// The settings dialog "设置": every stored setting of the timer on four pages
// (系统, 阶段/时间/效果, 显示, 远程), with previews on the timer window. It
// fills itself from the settings when created; OK writes every page back in
// one replacement of the file. Open it with runModal(), which waits until it
// has closed.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    SettingsDialog(ConfigHost& host, Settings& settings, QWidget* parent = nullptr);
    ~SettingsDialog() override;

    // Shows the dialog application-modal and returns when it has closed.
    // Unlike exec(), hiding the dialog around a file or font dialog does not end it.
    int runModal();

    QTabWidget* pages() const { return m_pages; }
    SystemPage& systemPage() const { return *m_system; }
    StagesPage& stagesPage() const { return *m_stages; }
    DisplayPage& displayPage() const { return *m_display; }
    RemotePage& remotePage() const { return *m_remote; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* slideShowButton() const { return m_slideShow; }

protected:
    void done(int result) override;

private:
    void load();
    void okClicked();
    void pageChanged();
    // A stay-on-top dialog would cover the file and font dialogs it opens.
    void hideWhileOnTop();
    void showAgain();

    ConfigHost& m_host;
    Settings& m_settings;
    QTabWidget* m_pages = nullptr;
    SystemPage* m_system = nullptr;
    StagesPage* m_stages = nullptr;
    DisplayPage* m_display = nullptr;
    RemotePage* m_remote = nullptr;
    QPushButton* m_slideShow = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
    bool m_closed = false;
};
