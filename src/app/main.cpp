#include "cjk_font.h"
#include "termination_signals.h"
#include "text_helpers.h"
#include "tfrmmain.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    TerminationSignals termination; // first, before the sound system sets handlers of its own
    QApplication::setApplicationName(QStringLiteral("Horavox"));
    app.setProperty("helpFile", QStringLiteral("Horavox帮助.CHM"));
    MapSongtiToInstalledCjkFont();

    Tfrmmain frmmain(GetAppDir());
    closeOnTerminationSignals(termination, frmmain);
    frmmain.show();
    return app.exec();
}
