#include "record_window_opener.h"

#include "record_window.h"

#include <QDate>

RecordWindow* openRecordWindow(RecordDatabase& database, QWidget* parent) {
    RecordWindow* window = parent ? parent->findChild<RecordWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window) {
        window->refresh();
    } else {
        window = new RecordWindow(database, QDate::currentDate(), parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
