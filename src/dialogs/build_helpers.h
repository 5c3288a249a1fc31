#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QWidget>

#include <utility>

// Creates a control under its English name, so that every control can be found by name.
template <typename T, typename... Args> T* named(const QString& name, Args&&... args) {
    auto* object = new T(std::forward<Args>(args)...);
    object->setObjectName(name);
    return object;
}
template <typename T, typename... Args> T* named(const char* name, Args&&... args) {
    return named<T>(QLatin1String(name), std::forward<Args>(args)...);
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

// The flat single-line edits take the page colour.
inline void makeFlat(QLineEdit* edit) {
    edit->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; border: 1px solid #7f9db9; }"));
}
