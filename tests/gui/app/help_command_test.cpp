#include "gui_test_main.h"
#include "help_command.h"
#include "message_box.h"

#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>

#include "desktop_integration.h"

namespace {

// A program in T/bin/ with its manual in T/share/horavox/manual/, and a PATH
// holding only a stand-in for the desktop's opener (or nothing).
class HelpCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path();
        ASSERT_TRUE(QDir(root).mkpath("bin") && QDir(root).mkpath("share/horavox/manual") && QDir(root).mkpath("path"));
        savedPath = qgetenv("PATH");
        qputenv("PATH", (root + "/path").toLocal8Bit());
        SetMessageHook([this](QWidget*, const QString& caption, const QString& text, MessageIcon) {
            messages << caption + "|" + text;
        });
    }
    void TearDown() override {
        qputenv("PATH", savedPath);
        SetMessageHook({});
    }

    void write(const QString& path, const QByteArray& text, bool executable = false) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFile::ExeOwner);
    }
    // An opener that records what it was asked to open and exits with the code.
    void installOpener(int exitCode) {
        write(root + "/path/xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$1\" > '" + root.toLocal8Bit() + "/opened'\nexit " +
                  QByteArray::number(exitCode) + "\n",
              true);
    }
    QString manual() const { return QDir::cleanPath(root + "/share/horavox/manual/index.html"); }
    QString appDir() const { return root + "/bin/"; }
    template <class Condition> bool waitUntil(Condition condition) {
        const QDeadlineTimer deadline(10000);
        while (!condition() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return condition();
    }

    QTemporaryDir dir;
    QString root;
    QByteArray savedPath;
    QStringList messages;
};

TEST_F(HelpCommandTest, OpensTheInstalledManualWithTheDesktopOpener) {
    write(manual(), "<html></html>");
    installOpener(0);
    EXPECT_EQ(QDir::cleanPath(FindManual(appDir())), manual());
    OpenHelp(nullptr, appDir());
    // The opener makes its file before it writes the line: wait for the whole line.
    ASSERT_TRUE(waitUntil([&] {
        QFile file(root + "/opened");
        return file.open(QIODevice::ReadOnly) && file.readAll().endsWith('\n');
    }));
    QFile opened(root + "/opened");
    ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
    EXPECT_EQ(QUrl(QString::fromUtf8(opened.readAll().trimmed())).toLocalFile(), manual());
    QCoreApplication::processEvents();
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

TEST_F(HelpCommandTest, OpenerThatFailsIsReportedWithThePlace) {
    write(manual(), "<html></html>");
    installOpener(3);
    OpenHelp(nullptr, appDir());
    ASSERT_TRUE(waitUntil([&] { return !messages.isEmpty(); }));
    EXPECT_TRUE(messages[0].startsWith("提示|无法打开用户手册")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(manual())) << messages[0].toStdString();
}

TEST_F(HelpCommandTest, MissingOpenerSaysWhereTheManualIs) {
    write(manual(), "<html></html>");
    OpenHelp(nullptr, appDir());
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("xdg-open")) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].endsWith(manual())) << messages[0].toStdString();
}

TEST_F(HelpCommandTest, NoHelpAtAllSaysSo) {
    installOpener(0);
    OpenHelp(nullptr, appDir());
    EXPECT_EQ(messages, QStringList{"提示|文件不存在！"});
}

TEST(QtTranslation, StandardButtonsSpeakChinese) {
    ASSERT_TRUE(LoadQtChineseTranslation()) << "qt6-translations-l10n is not installed";
    QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(box.button(QDialogButtonBox::Ok)->text(), "确定");
    EXPECT_EQ(box.button(QDialogButtonBox::Cancel)->text(), "取消");
}

} // namespace

HORAVOX_GUI_TEST_MAIN()
