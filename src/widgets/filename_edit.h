#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QToolButton;

// A file name that can be typed or chosen with a browse button. The filter is
// given in the pair form "description|patterns|description|patterns" with
// patterns separated by ";". A chosen file replaces the text with its full path.
class FilenameEdit : public QWidget {
    Q_OBJECT
public:
    // Runs the file-open dialog, starting at the current file or else at the
    // start folder: the chosen path, or nothing when cancelled.
    using FileDialogHook = std::function<std::optional<QString>(QWidget* parent, const QString& title,
                                                                const QString& qtFilter, const QString& startAt)>;

    explicit FilenameEdit(QWidget* parent = nullptr);

    QString fileName() const;
    void setFileName(const QString& name);

    QString filter() const { return m_filter; }
    void setFilter(const QString& filter) { m_filter = filter; }
    QString dialogTitle() const { return m_title; }
    void setDialogTitle(const QString& title) { m_title = title; }
    // Where the dialog opens while no file is named.
    QString startFolder() const { return m_startFolder; }
    void setStartFolder(const QString& folder) { m_startFolder = folder; }

    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* browseButton() const { return m_button; }

    // Opens the file-open dialog as the browse button does.
    void browse();

    // "A|*.a;*.b|B|*.c" becomes "A (*.a *.b);;B (*.c)".
    static QString qtFilter(const QString& pairFilter);

    // Replaces the file-open dialog for every edit (tests answer it); an empty hook restores the real one.
    static void setFileDialogHook(FileDialogHook hook);

signals:
    void beforeDialog();
    // After the file-open dialog has closed, whether a file was chosen or not.
    void afterDialog();
    void fileNameChanged(const QString& name);

private:
    QLineEdit* m_edit = nullptr;
    QToolButton* m_button = nullptr;
    QString m_filter;
    QString m_title;
    QString m_startFolder;
};
