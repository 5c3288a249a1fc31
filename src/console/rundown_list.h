#pragma once

#include <QListWidget>

class Rundown;

// The rundown as a read-only list: number, planned duration and title, the
// current item highlighted and the next one marked.
class RundownList : public QListWidget {
    Q_OBJECT
public:
    explicit RundownList(const Rundown& rundown, QWidget* parent = nullptr);

    void rebuild();

private:
    const Rundown& m_rundown;
};
