#pragma once

#include <QGroupBox>

class QButtonGroup;

// A titled group of radio buttons laid out in columns; the selection is one
// item index (-1 for none).
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& title, const QStringList& items, int columns, QWidget* parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QString itemText(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup* m_group = nullptr;
};
