#include "phase_background.h"

#include "aa_label.h"
#include "background_widget.h"
#include "balloon_hint.h"
#include "file_lookup.h"
#include "ini_file.h"
#include "picture_decoder.h"
#include "settings_defaults.h"
#include "settings_keys.h"
#include "text_helpers.h"

#include <QFileInfo>

namespace {

constexpr int kPictureHintMsecs = 2000;

} // namespace

qint32 PhaseTimeColorValue(const IniFile& ini, const QString& phase) {
    return ini.readInteger(keys::timelabel::section, keys::timelabel::TLC + phase, 0);
}

GradientPair PhaseGradientValues(const IniFile& ini, const QString& phase) {
    return {ini.readInteger(keys::bk::section, keys::bk::BKC + phase, defaults::phaseBackStart(phase)),
            ini.readInteger(keys::bk::section, keys::bk::BKC1 + phase, defaults::phaseBackStop(phase))};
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

PhaseBackground::PhaseBackground(IniFile& ini, BackgroundWidget& bg, AALabel& lbl, BalloonHint& balloon, QString appDir,
                                 std::function<void()> repaintButtons, QObject* parent)
    : QObject(parent), m_ini(ini), m_bg(bg), m_lbl(lbl), m_balloon(balloon), m_appDir(std::move(appDir)),
      m_repaintButtons(std::move(repaintButtons)) {
    Timer2.setInterval(250);
    Timer2.setSingleShot(false);
    connect(&Timer2, &QTimer::timeout, this, &PhaseBackground::Timer2Timer);
}

void PhaseBackground::ApplyPhaseBackground(const QString& phase, bool timeOnly) {
    // The new look replaces whatever a running flash would still switch to.
    Timer2.stop();
    m_flash.reset();

    m_lbl.setFontColor(PhaseTimeColorValue(m_ini, phase));

    bool picture = m_ini.readBool(keys::bk::section, keys::bk::BKBMP + phase, false);
    QString file;
    if (picture)
        file = ResolveInFolders(m_ini.readString(keys::bk::section, keys::bk::BKF + phase, QString()),
                                {m_appDir, GetAppDir()});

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
            m_balloon.showAt(&m_lbl, QStringLiteral("提示"),
                             QStringLiteral("背景图片太大：%1（%2×%3）").arg(file).arg(size.width()).arg(size.height()),
                             kPictureHintMsecs);
        } else {
            m_balloon.showAt(&m_lbl, QStringLiteral("提示"),
                             QStringLiteral("不支持的背景图片(请不要选择CMYK通道的图片)：") + file, kPictureHintMsecs);
        }
    }
    if (useGradient) {
        m_bg.setShowPicture(false);
        m_bg.setShowGradient(true);
        const GradientPair colors = PhaseGradientValues(m_ini, phase);
        m_bg.setGradientColors(colors.start, colors.stop);
    }

    if (!timeOnly && m_repaintButtons)
        m_repaintButtons();
}

void PhaseBackground::StartBackgroundFlash(const QString& phase, const QString& prevPhase) {
    if (!m_ini.readBool(keys::flash::section, keys::flash::F + phase, false))
        return;
    if (m_ini.readBool(keys::bk::section, keys::bk::BKBMP + phase, false) ||
        m_ini.readBool(keys::bk::section, keys::bk::BKBMP + prevPhase, false))
        return;

    // A phase without colours of its own flashes in the colours it is shown in.
    const GradientPair from{
        m_ini.readInteger(keys::bk::section, keys::bk::BKC + prevPhase, defaults::phaseBackStart(prevPhase)),
        m_ini.readInteger(keys::bk::section, keys::bk::BKC1 + prevPhase, defaults::phaseBackStop(prevPhase))};
    const GradientPair to{m_ini.readInteger(keys::bk::section, keys::bk::BKC + phase, defaults::phaseBackStart(phase)),
                          m_ini.readInteger(keys::bk::section, keys::bk::BKC1 + phase, defaults::phaseBackStop(phase))};
    m_flash.prepare(from, to, GradientPair{m_bg.gradientStartColor(), m_bg.gradientStopColor()});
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
