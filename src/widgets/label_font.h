#pragma once

#include <QString>

#include <stdexcept>

class AALabel;
class IniFile;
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

// Stores the label's font and text effects in `section`, and its texture
// picture, if it holds one, as "<section>.jpg" in appDir. A refused settings
// write raises IniWriteError, an unwritable picture LabelPictureError; the
// keys after the failure are not written.
void SaveLabelFont(IniFile& ini, AALabel& label, const QString& section, const QString& appDir);

// Applies the font and text effects stored in `section`; effects that are not
// stored keep the label's current values. With the texture on, the picture
// "<section>.jpg" in appDir is loaded if it exists; a file that exists but
// cannot be decoded raises LabelPictureError.
void LoadLabelFont(IniFile& ini, AALabel& label, const QString& section, const QString& appDir);

// Centres the label horizontally in the window (its left may become negative
// when it is wider), redrawn over the background at its new place.
void CenterLabel(QWidget* window, AALabel* label);
