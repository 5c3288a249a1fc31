#include "phase_background.h"

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "file_lookup.h"
#include "picture_decoder.h"
#include "settings.h"
#include "text_helpers.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

constexpr int kPictureHintMsecs = 2000;

} // namespace

GradientPair GradientOf(const PhaseLook& look) {
    return {look.backStart, look.backStop};
}

void BackgroundFlash::prepare(GradientPair from, GradientPair to, GradientPair onScreen) {
    flash_from_start = from.start;
    flash_from_stop = from.stop;
    flash_to_start = to.start;
    flash_to_stop = to.stop;
    m_showingTo = onScreen == to;
}

BackgroundFlash::Step BackgroundFlash::step() {
    const GradientPair from{flash_from_start, flash_from_stop};
    const GradientPair to{flash_to_start, flash_to_stop};
    m_showingTo = !m_showingTo;
    Step result{m_showingTo ? to : from, false};
    if (--flash_count <= 0) {
        flash_count = 4;
        result.finished = true;
        result.show = to;
        m_showingTo = true;
    }
    return result;
}

void BackgroundFlash::reset() {
    flash_count = 4;
    m_showingTo = true;
}

PhaseBackground::PhaseBackground(const Settings& settings, BackgroundWidget& bg, AALabel& lbl, BalloonHint& balloon, QString appDir,
                                 std::function<void()> repaintButtons, QObject* parent)
    : QObject(parent), m_settings(settings), m_bg(bg), m_lbl(lbl), m_balloon(balloon), m_appDir(std::move(appDir)),
      m_repaintButtons(std::move(repaintButtons)) {
    Timer2.setInterval(250);
    Timer2.setSingleShot(false);
    connect(&Timer2, &QTimer::timeout, this, &PhaseBackground::Timer2Timer);
}

void PhaseBackground::ApplyPhaseBackground(int phase, bool timeOnly) {
    // The new look replaces whatever a running flash would still switch to.
    Timer2.stop();
    m_flash.reset();

    const PhaseLook& look = m_settings.look(phase);
    m_lbl.setFontColor(look.timeColor);

    const bool picture = look.showsPicture;
    QString file;
    if (picture)
        file = ResolveInFolders(look.picture, {m_appDir, GetAppDir()});

    bool useGradient = true;
    // A directory is not a picture file; an empty name resolves to the program's directory.
    if (picture && QFileInfo(file).isFile()) {
        DecodedPicture decoded = decodePicture(file, largestScreenSide());
        if (!decoded.image.isNull()) {
            m_bg.setPicture(std::move(decoded));
            m_bg.setShowPicture(true);
            useGradient = false;
        } else if (decoded.tooLarge) {
            // Not a colour-space problem: say what is wrong with the file.
            const QSize size = decoded.fileSize;
            m_balloon.showAt(&m_lbl, QCoreApplication::translate("Display", "提示"),
                             QCoreApplication::translate("Display", "背景图片太大：%1（%2×%3）")
                                 .arg(file)
                                 .arg(size.width())
                                 .arg(size.height()),
                             kPictureHintMsecs);
        } else {
            m_balloon.showAt(&m_lbl, QCoreApplication::translate("Display", "提示"),
                             QCoreApplication::translate("Display", "不支持的背景图片(请不要选择CMYK通道的图片)：") +
                                 file,
                             kPictureHintMsecs);
        }
    }
    if (useGradient) {
        m_bg.setShowPicture(false);
        m_bg.setShowGradient(true);
        const GradientPair colors = GradientOf(look);
        m_bg.setGradientColors(colors.start, colors.stop);
    }

    if (!timeOnly && m_repaintButtons)
        m_repaintButtons();
}

void PhaseBackground::StartBackgroundFlash(int phase, int prevPhase) {
    const PhaseLook& look = m_settings.look(phase);
    const PhaseLook& previous = m_settings.look(prevPhase);
    if (!look.flash || look.showsPicture || previous.showsPicture)
        return;
    // A phase without colours of its own flashes in the colours it is shown in.
    m_flash.prepare(GradientOf(previous), GradientOf(look), GradientPair{m_bg.gradientStartColor(), m_bg.gradientStopColor()});
    Timer2.start();
}

void PhaseBackground::Timer2Timer() {
    const BackgroundFlash::Step step = m_flash.step();
    if (step.finished)
        Timer2.stop();
    showPair(step.show);
}

void PhaseBackground::showPair(GradientPair pair) {
    m_bg.setGradientColors(pair.start, pair.stop);
}
