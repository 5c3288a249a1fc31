#pragma once

// A fake timer window for the settings dialog and a fixture that opens the
// dialog on a settings file in a temporary directory, with every modal box
// answered by the test.
#include "aa_label.h"
#include "config_host.h"
#include "dialog_hooks.h"
#include "display_page.h"
#include "filename_edit.h"
#include "ini_file.h"
#include "ini_text.h"
#include "output_controls.h"
#include "phase_looks_page.h"
#include "remote_page.h"
#include "settings.h"
#include "settings_dialog.h"
#include "sound_player.h"
#include "stage_times_page.h"
#include "stages_page.h"
#include "system_page.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

inline void PrintTo(const QString& s, std::ostream* os) {
    *os << s.toStdString();
}

// The two inner pages of the page 阶段/时间/效果.
inline StageTimesPage& timesPage(const SettingsDialog& d) {
    return d.stagesPage().times();
}
inline PhaseLooksPage& looksPage(const SettingsDialog& d) {
    return d.stagesPage().looks();
}

// The settings file's text.
inline QString decode(const QByteArray& bytes) {
    QStringDecoder decoder("GB18030");
    return decoder(bytes);
}

class RecordingSoundPlayer : public SoundPlayer {
public:
    bool play(const QString& path, QString* error = nullptr) override {
        played.push_back(path);
        if (!succeed && error)
            *error = QStringLiteral("no device");
        return succeed;
    }
    void stop() override {}

    std::vector<QString> played;
    bool succeed = true;
};

// Five real labels on a window, and a record of every preview the dialog asks for.
class FakeHost : public ConfigHost {
public:
    FakeHost() {
        window.resize(1000, 700);
        AALabel* labels[] = {&m_title1, &m_title2, &m_lbl, &m_lblnote, &m_lblGroup};
        const char* names[] = {"Velkaro工作室", "顶端标题第二行", "00:00:00", "", "阶段1"};
        for (int i = 0; i < 5; ++i) {
            labels[i]->setParent(&window);
            QFont font(QStringLiteral("宋体"));
            font.setPointSize(48);
            labels[i]->setLabelFont(font);
            labels[i]->setCaption(QString::fromUtf8(names[i]));
        }
    }

    AALabel& title1() override { return m_title1; }
    AALabel& Title2() override { return m_title2; }
    AALabel& lbl() override { return m_lbl; }
    AALabel& lblnote() override { return m_lblnote; }
    AALabel& lblGroup() override { return m_lblGroup; }
    void CenterLabel(AALabel& label) override {
        centred.push_back(&label);
        label.move((window.width() - label.width()) / 2, label.y());
    }
    void previewGradientStartColor(qint32 v) override { startColors.push_back(v); }
    void previewGradientStopColor(qint32 v) override { stopColors.push_back(v); }
    void previewColorStyle(int s) override { colorStyles.push_back(s); }
    void previewImageStyle(int s) override { imageStyles.push_back(s); }
    bool isStayOnTop() const override { return stayOnTop; }
    int currentStage() const override { return stage; }
    void setCurrentStage(int s) override { stage = s; }
    void markHotkeysChanged() override { hotkeyChanged = true; }
    void markRemoteChanged() override { remoteChanged = true; }
    QString appDir() const override { return dir; }
    SoundPlayer& soundPlayer() override { return player; }

    QWidget window;
    std::vector<AALabel*> centred;
    std::vector<qint32> startColors;
    std::vector<qint32> stopColors;
    std::vector<int> colorStyles;
    std::vector<int> imageStyles;
    bool stayOnTop = false;
    int stage = 1;
    bool hotkeyChanged = false;
    bool remoteChanged = false;
    QString dir;
    RecordingSoundPlayer player;

private:
    AALabel m_title1, m_title2, m_lbl, m_lblnote, m_lblGroup;
};

struct ShownMessage {
    QWidget* parent;
    QString caption;
    QString text;
    MessageIcon icon;
};

struct FileDialogCall {
    QString title;
    QString filter;
    QString startAt;
};

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        host.dir = m_dir.path() + QLatin1Char('/');
        SetMessageHook([this](QWidget* parent, const QString& caption, const QString& text, MessageIcon icon) {
            messages.push_back({parent, caption, text, icon});
        });
        dialogHooks().pickColor = [this](QWidget*, const QColor&) -> std::optional<QColor> {
            if (colorAnswers.empty())
                return std::nullopt;
            const auto answer = colorAnswers.front();
            colorAnswers.pop_front();
            return answer;
        };
        dialogHooks().pickFont = [this](QWidget*, const LabelFontChoice& initial) -> std::optional<LabelFontChoice> {
            fontRequests.push_back(initial);
            visibleDuringFontDialog = dialog && dialog->isVisible();
            return fontAnswer;
        };
        FilenameEdit::setFileDialogHook([this](QWidget*, const QString& title, const QString& filter,
                                               const QString& startAt) -> std::optional<QString> {
            fileDialogs.push_back({title, filter, startAt});
            visibleDuringFileDialog = dialog && dialog->isVisible();
            return fileAnswer;
        });
    }

    void TearDown() override {
        dialog.reset();
        settings.reset();
        ini.reset();
        dialogHooks() = DialogHooks{};
        SetMessageHook({});
        FilenameEdit::setFileDialogHook({});
    }

    QString iniPath() const { return m_dir.filePath(QStringLiteral("js.ini")); }
    QString dirPath() const { return m_dir.path(); }

    // Writes a settings file (UTF-8 text given, stored as GB18030 with CRLF) before the dialog opens.
    void writeIni(const QString& text) { ASSERT_TRUE(WriteIniText(iniPath(), text)); }

    // Opens the dialog; its creation handler fills it from the file.
    SettingsDialog& open() {
        dialog.reset();
        settings.reset();
        ini = std::make_unique<IniFile>(iniPath());
        settings = std::make_unique<Settings>(*ini);
        dialog = std::make_unique<SettingsDialog>(host, *settings);
        return *dialog;
    }

    // Shows the dialog as the active window so that focus moves between its edits.
    void showActive() {
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }

    template <typename T> T* find(const char* name) const {
        T* child = dialog->findChild<T*>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    bool fileExists() const { return QFile::exists(iniPath()); }
    QByteArray fileBytes() const {
        QFile f(iniPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
    FakeHost host;
    std::unique_ptr<IniFile> ini;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<SettingsDialog> dialog;
    std::vector<ShownMessage> messages;
    std::deque<std::optional<QColor>> colorAnswers;
    std::vector<LabelFontChoice> fontRequests;
    std::optional<LabelFontChoice> fontAnswer;
    bool visibleDuringFontDialog = false;
    std::optional<QString> fileAnswer;
    std::vector<FileDialogCall> fileDialogs;
    bool visibleDuringFileDialog = false;
};
