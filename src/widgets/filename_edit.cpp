#include "filename_edit.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

namespace {

FilenameEdit::FileDialogHook& hook() {
    static FilenameEdit::FileDialogHook h;
    return h;
}

std::optional<QString> runFileDialog(QWidget* parent, const QString& title, const QString& filter,
                                     const QString& startAt) {
    const QFileInfo start(startAt);
    const QString dir = startAt.isEmpty() ? QString() : start.isDir() ? startAt : start.absolutePath();
    const QString chosen = QFileDialog::getOpenFileName(parent, title, dir, filter);
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

} // namespace

FilenameEdit::FilenameEdit(QWidget* parent) : QWidget(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_button = new QToolButton(this);
    m_button->setText(QStringLiteral("…"));
    m_button->setFocusPolicy(Qt::TabFocus); // a stop for the keyboard; Space opens the dialog
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_button);
    connect(m_button, &QToolButton::clicked, this, &FilenameEdit::browse);
    connect(m_edit, &QLineEdit::textChanged, this, &FilenameEdit::fileNameChanged);
}

QString FilenameEdit::fileName() const {
    return m_edit->text();
}

void FilenameEdit::setFileName(const QString& name) {
    m_edit->setText(name);
}

void FilenameEdit::browse() {
    emit beforeDialog();
    const QString filter = qtFilter(m_filter);
    const QString startAt = fileName().isEmpty() ? m_startFolder : fileName();
    const std::optional<QString> chosen =
        hook() ? hook()(this, m_title, filter, startAt) : runFileDialog(this, m_title, filter, startAt);
    if (chosen && !chosen->isEmpty())
        setFileName(QDir::toNativeSeparators(QFileInfo(*chosen).absoluteFilePath()));
    emit afterDialog();
}

QString FilenameEdit::qtFilter(const QString& pairFilter) {
    const QStringList parts = pairFilter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        filters << parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

void FilenameEdit::setFileDialogHook(FileDialogHook h) {
    hook() = std::move(h);
}
