#include "cjk_font.h"
#include "text_helpers.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Horavox"));
    app.setProperty("helpFile", QStringLiteral("Horavox帮助.CHM"));
    MapSongtiToInstalledCjkFont();

    Tfrmmain frmmain(GetAppDir());
    frmmain.show();
    return app.exec();
}
