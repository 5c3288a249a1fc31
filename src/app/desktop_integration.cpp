#include "desktop_integration.h"

#include <QApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QWidget>

void SetUpDesktopIntegration() {
    QGuiApplication::setDesktopFileName(kDesktopId);
    // The pictures built into the program, so that a copy run from any folder has its icon.
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/%1.png").arg(size), QSize(size, size));
    if (icon.isNull())
        icon = QIcon::fromTheme(kDesktopId);
    QApplication::setWindowIcon(icon);
}

bool LoadQtChineseTranslation() {
    // The program speaks Chinese whatever the system's language, so Qt's texts follow it.
    auto* translator = new QTranslator(qApp);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void BringToFront(QWidget& window) {
    if (window.isMinimized())
        window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}
