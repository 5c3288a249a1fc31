#pragma once

#include "label_style.h"

#include <QFont>
#include <QString>

#include <stdexcept>

class AALabel;
class Settings;
class QWidget;

// Raised when a label's texture picture file cannot be read or written. The
// text names the file and what went wrong.
class LabelPictureError : public std::runtime_error {
public:
    LabelPictureError(const QString& message, const QString& path);
    QString path() const { return m_path; }

private:
    QString m_path;
};

// A label drawn at a size chosen for the window (a read-out filling it, titles
// scaled to the screen) keeps the size the file gives it beside the one shown.
void ShowAtSize(AALabel& label, int shownPoints, int storedPoints);
// The label's font at the size to store: the file's own while the label still
// shows the size chosen for the window, otherwise the one it was given since.
QFont StoredFontOf(const AALabel& label);

// What the label shows, as a style to store (its font at the size to store).
LabelStyle StyleOfLabel(const AALabel& label);

// Stores the label's font and text effects as label id's style, and its texture
// picture, if it holds one, as "<name>.jpg" in appDir. A refused settings
// write raises IniWriteError, an unwritable picture LabelPictureError; the
// keys after the failure are not written.
void SaveLabelFont(Settings& settings, AALabel& label, LabelId id, const QString& appDir);

// Applies the stored font and text effects of label id; effects that are not
// stored keep the label's current values. With the texture on, the picture
// "<name>.jpg" in appDir is loaded if it exists; a file that exists but
// cannot be decoded raises LabelPictureError.
void LoadLabelFont(const Settings& settings, AALabel& label, LabelId id, const QString& appDir);

// Centres the label horizontally in the window (its left may become negative
// when it is wider), redrawn over the background at its new place.
void CenterLabel(QWidget* window, AALabel* label);
