#pragma once

class QWidget;
class RecordDatabase;
class RecordWindow;

// Shows the record window (记录) of the run log over parent: one window at a
// time, so a second call reads the log again and raises the one already open.
// It closes with its parent, and frees itself when closed.
RecordWindow* openRecordWindow(RecordDatabase& database, QWidget* parent);
