#include "record_window_opener.h"

#include "record_service.h"
#include "record_window.h"

#include <QDate>

RecordWindow* openRecordWindow(RecordService& record, QWidget* parent) {
    RecordWindow* window = parent ? parent->findChild<RecordWindow*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (window) {
        window->refresh();
    } else {
        window = new RecordWindow(record.database(), QDate::currentDate(), parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}
