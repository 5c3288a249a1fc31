#include "console_style.h"

QString consoleStyleSheet() {
    return QStringLiteral(R"(
#Console { background: #1c1e23; }
#Console QLabel { color: #e6e8ec; }
#Console QLabel[kind="caption"] { color: #9aa1ad; font-size: 15px; }
#Console QLabel[kind="figure"] { font-size: 22px; font-weight: bold; }
#Console QLabel#TimeOfDay { font-size: 40px; font-weight: bold; color: #ffffff; }
#Console QFrame#Panel { background: #262932; border-radius: 8px; border: 3px solid #262932; }
#Console QFrame#Panel[paused="true"] { border: 3px solid #ffb300; }
#Console QPushButton {
    min-height: 52px; font-size: 20px; font-weight: bold; color: #f2f3f5;
    background: #3a3f4b; border: 1px solid #4a505e; border-radius: 8px; padding: 0 18px;
}
#Console QPushButton:hover { background: #454b59; }
#Console QPushButton:pressed { background: #2f333d; }
#Console QPushButton:disabled { color: #6b717d; background: #2a2d35; border-color: #33363f; }
#Console QPushButton[role="go"]:enabled { background: #2e7d32; border-color: #43a047; }
#Console QPushButton[role="hold"]:enabled { background: #b26a00; border-color: #ef9a00; }
#Console QPushButton[role="halt"]:enabled { background: #b3261e; border-color: #e53935; }
#Console QPushButton[size="big"] { min-height: 72px; font-size: 28px; min-width: 140px; }
#Console QLineEdit {
    min-height: 44px; font-size: 20px; color: #ffffff; background: #15171b;
    border: 1px solid #4a505e; border-radius: 6px; padding: 0 10px;
}
#Console QCheckBox { color: #e6e8ec; font-size: 18px; }
#Console QListWidget { background: #15171b; color: #e6e8ec; font-size: 17px; border: 1px solid #33363f; }
#Console QListWidget::item { padding: 4px; }
)");
}

QString bannerStyle(const QString& state) {
    QString colours = QStringLiteral("background: #3a3f4b; color: #e6e8ec;");
    if (state == QLatin1String("running"))
        colours = QStringLiteral("background: #2e7d32; color: #ffffff;");
    else if (state == QLatin1String("paused"))
        colours = QStringLiteral("background: #ffb300; color: #1c1e23;");
    else if (state == QLatin1String("stopped"))
        colours = QStringLiteral("background: #b3261e; color: #ffffff;");
    return colours + QStringLiteral(" font-size: 30px; font-weight: bold; border-radius: 8px; padding: 6px 16px;");
}
