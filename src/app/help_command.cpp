#include "help_command.h"

#include "message_box.h"
#include "translations.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

namespace {

QString caption() {
    return QCoreApplication::translate("HelpCommand", "提示");
}

void showWhereTheManualIs(QWidget* parent, const QString& why, const QString& manual) {
    ShowMessageBox(parent, caption(), why + QCoreApplication::translate("HelpCommand", "\n用户手册在：\n") + manual,
                   MessageIcon::Warning);
}

void openWithDesktopOpener(QWidget* window, const QString& manual) {
    const QPointer<QWidget> parent(window); // the window may be gone when the opener ends
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        showWhereTheManualIs(
            window, QCoreApplication::translate("HelpCommand", "没有找到打开用户手册的程序（xdg-open）。"), manual);
        return;
    }
    // No parent: the opener may wait for the browser it starts, and a browser
    // must not close with the timer.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({QUrl::fromLocalFile(manual).toString()});
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, [process, parent, manual](int code, QProcess::ExitStatus status) {
        process->deleteLater();
        if (status != QProcess::NormalExit || code != 0)
            showWhereTheManualIs(
                parent, QCoreApplication::translate("HelpCommand", "无法打开用户手册（xdg-open 返回 %1）。").arg(code),
                manual);
    });
    QObject::connect(process, &QProcess::errorOccurred, [process, parent, manual](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        showWhereTheManualIs(parent, QCoreApplication::translate("HelpCommand", "无法启动 xdg-open。"), manual);
    });
    process->start();
}

} // namespace

QString FindManual(const QString& appDir) {
    QStringList candidates;
    // The manual in the interface's language; the Chinese one when that is missing.
    const QStringList pages = CurrentLanguage() == Language::English
                                  ? QStringList{QStringLiteral("/en/index.html"), QStringLiteral("/index.html")}
                                  : QStringList{QStringLiteral("/index.html")};
    for (const QString& page : pages)
        candidates << appDir + QStringLiteral(HORAVOX_MANUAL_FROM_BIN) + page // an installed or built tree
                   << QStringLiteral(HORAVOX_MANUAL_INSTALLED) + page;        // a copy of the program elsewhere
    for (const QString& page : candidates)
        if (QFileInfo(page).isFile())
            return QDir::cleanPath(QFileInfo(page).absoluteFilePath());
    return {};
}

void OpenHelp(QWidget* parent, const QString& appDir) {
    const QString chm = appDir + QStringLiteral("Horavox帮助.chm") /* a file name, not a text */;
    if (QFileInfo(chm).isFile()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(chm));
        return;
    }
    const QString manual = FindManual(appDir);
    if (manual.isEmpty()) {
        ShowMessageBox(nullptr, caption(), QCoreApplication::translate("HelpCommand", "文件不存在！"),
                       MessageIcon::Warning);
        return;
    }
    openWithDesktopOpener(parent, manual);
}
