#pragma once

#include "label_style.h"
#include "run_types.h"

#include <QString>

class AALabel;
class BackgroundWidget;
class GifAnimator;
class ScheduleLine;
class QWidget;

// The timer window as the parts beside it see it (the stage output, the
// settings dialog's host, the remote and hotkey services, the tests): its
// drawn elements and the few layout steps they may ask for.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    // The top-level widget that is placed, sized and shown full screen.
    virtual QWidget& widget() = 0;
    virtual ShowMode showMode() const = 0;
    virtual AALabel& label(LabelId id) const = 0;
    virtual GifAnimator& picture() const = 0;
    virtual BackgroundWidget& background() const = 0;
    // The rundown's schedule line; null while the window shows no rundown.
    virtual ScheduleLine* scheduleLine() const = 0;
    // Adjust mode: the labels stay where the user moved them.
    virtual bool adjusting() const = 0;
    // Where the read-out's room ends at the bottom: the button bar's top while the bar is wanted.
    virtual int readOutBottomLimit() const = 0;
    // The read-out centred when the settings want it so.
    virtual void centerReadOut() = 0;
    virtual void centerHorizontally(QWidget& element) = 0;
    // After the screens changed: the button bar, the labels (outside adjust mode), the read-out.
    virtual void relayout() = 0;
    // A balloon at the read-out, headed "提示".
    virtual void showHint(const QString& text, int msecs) = 0;
};
