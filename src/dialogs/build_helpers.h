#pragma once

#include <QLabel>
#include <QObject>
#include <QWidget>

#include <utility>

// Creates a control carrying the name it has in the window design, so that
// every control can be found by name.
template <typename T, typename... Args> T* named(const char* name, Args&&... args) {
    auto* object = new T(std::forward<Args>(args)...);
    object->setObjectName(QLatin1String(name));
    return object;
}

// Places a child at a fixed spot of a page laid out by hand.
template <typename T> T* place(T* widget, QWidget* page, int x, int y, int w, int h) {
    widget->setParent(page);
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QLabel* caption(const QString& text, QWidget* parent) {
    return new QLabel(text, parent);
}
