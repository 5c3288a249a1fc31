#include "main_config_host.h"

#include "background_style.h"
#include "background_widget.h"
#include "label_font.h"
#include "timer_engine.h"
#include "timer_window.h"
#include "window_commands.h"

AALabel& MainConfigHost::title1() {
    return m_window.label(LabelId::Title1);
}
AALabel& MainConfigHost::Title2() {
    return m_window.label(LabelId::Title2);
}
AALabel& MainConfigHost::lbl() {
    return m_window.label(LabelId::ReadOut);
}
AALabel& MainConfigHost::lblnote() {
    return m_window.label(LabelId::Note);
}
AALabel& MainConfigHost::lblGroup() {
    return m_window.label(LabelId::Stage);
}

void MainConfigHost::CenterLabel(AALabel& label) {
    ::CenterLabel(&m_window, &label);
}

void MainConfigHost::previewGradientStartColor(qint32 colorValue) {
    m_window.background().setGradientStartColor(colorValue);
}

void MainConfigHost::previewGradientStopColor(qint32 colorValue) {
    m_window.background().setGradientStopColor(colorValue);
}

void MainConfigHost::previewColorStyle(int colorStyle) {
    if (auto direction = gradientDirectionFromColorStyle(colorStyle))
        m_window.background().setGradientDirection(*direction);
}

void MainConfigHost::previewImageStyle(int imageStyle) {
    if (auto style = pictureStyleFromImageStyle(imageStyle))
        m_window.background().setPictureStyle(*style);
}

bool MainConfigHost::isStayOnTop() const {
    return m_window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

int MainConfigHost::currentStage() const {
    return m_stage;
}

void MainConfigHost::setCurrentStage(int stage) {
    m_stage = stage;
}

void MainConfigHost::markHotkeysChanged() {
    m_window.commands().hotkeysChanged();
}

QString MainConfigHost::appDir() const {
    return m_window.settingsDir(); // the label texture pictures live beside the settings file
}
