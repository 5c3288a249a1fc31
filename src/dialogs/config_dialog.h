#pragma once

#include <QDialog>

#include <array>
#include <functional>

class AALabel;
class ClickLabel;
class ColorPanel;
class ConfigHost;
class FilenameEdit;
class HotkeyEdit;
class Settings;
class IntEdit;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class RadioGroup;
class RemotePage;

// One phase row of the page 效果: its slot digit and its controls (none where the row has no such control).
struct PhaseRowControls {
    const char* slot;
    ColorPanel* timeColor;
    ColorPanel* back1;
    ColorPanel* back2;
    QCheckBox* flash;
    QCheckBox* picture;
    FilenameEdit* pictureFile;
    FilenameEdit* sound;
};

// The settings dialog "设置": every stored setting of the timer, the stage
// editor and the pickers with their previews on the timer window. It fills
// itself from the settings file when created; OK writes it back. Open it with
// runModal(), which waits until it has closed.
class Tfrm_Config : public QDialog {
    Q_OBJECT
public:
    Tfrm_Config(ConfigHost& host, Settings& settings, QWidget* parent = nullptr);
    ~Tfrm_Config() override;

    // Shows the dialog application-modal and returns when it has closed.
    // Unlike exec(), hiding the dialog around a file or font dialog does not end it.
    int runModal();

    ConfigHost& host() const { return m_host; }
    Settings& settings() const { return m_settings; }

    // The seven phase rows, slots 0, 1, 2, 3, 4, 6, 7.
    std::array<PhaseRowControls, 7> phaseRows() const;
    // The file edit of a sound test slot (1..5, 7, 8), or none.
    FilenameEdit* soundEditOfSlot(int slot) const;

    // Handlers of the window.
    void FormCreate();
    void FormClose();
    void btnokClick();
    void btncancelClick();
    void PageControChange();
    void RB_FullClick();
    void HotKey_startChange();
    void title1Change();
    void title2Change();
    void cb_Center_Title1Click();
    void cb_Center_Title2Click();

    // Stage editor.
    void cb_groupsChange();
    void btn_saveGroupsClick();
    void btn1Click();
    void lbl8DblClick();
    void SE_M_STExit();
    void SE_M_A1Exit();
    void SE_M_A2Exit();
    void Se_m_A3Exit();

    // Pickers and presets.
    void PickPanelColor(ColorPanel* panel);
    void color_st1DblClick(ColorPanel* panel);
    void Label28DblClick();
    void lbl15DblClick();
    void lbl6DblClick();
    void lbl10DblClick();
    void N_StartClick(int tag);
    void FilenameEdt_bmp_stBeforeDialog();
    void filename_GIFBeforeDialog();
    void filename_GIFAfterDialog();
    void btn_font_1Click();
    void btn_font_top2Click();
    void btn_font_timelabelClick();
    void FlatButton_textfontClick();
    void btn_font_groupClick();
    void cb_color_styleChange();
    void cb_image_styleChange();
    void btn_pptClick();

    // Pages and bottom row.
    QTabWidget* PageContro = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    QTabWidget* RzPageControl1 = nullptr;
    QWidget* TabSheet4 = nullptr;
    QWidget* TabSheet5 = nullptr;
    QPushButton* btn_ppt = nullptr;
    QPushButton* btnok = nullptr;
    QPushButton* btncancel = nullptr;
    // Page 远程.
    RemotePage* TabSheetRemote = nullptr;

    // Page 系统.
    RadioGroup* RadioGroup_mode = nullptr;
    QCheckBox* cb_hotkey = nullptr;
    HotkeyEdit* HotKey_start = nullptr;
    HotkeyEdit* HotKey_pause = nullptr;
    HotkeyEdit* HotKey_stop = nullptr;
    QCheckBox* FlatCheckBox_maohao = nullptr;
    QCheckBox* FlatCheckBox_AutoAdjust = nullptr;
    QCheckBox* FlatCheckBox_AutoStop = nullptr;
    QCheckBox* cb_hint = nullptr;
    QCheckBox* rzchckbx_centerTimer = nullptr;
    QComboBox* CBB_ShowType = nullptr;
    QRadioButton* RB_Full = nullptr;
    QRadioButton* RB_mini = nullptr;
    QRadioButton* RB_user = nullptr;
    QCheckBox* cb_CanMinimaze = nullptr;
    IntEdit* edt_width = nullptr;
    IntEdit* edt_height = nullptr;

    // Page 显示.
    QSpinBox* edt_Transparent = nullptr;
    QComboBox* cb_image_style = nullptr;
    QComboBox* cb_color_style = nullptr;
    FilenameEdit* filename_GIF = nullptr;
    FilenameEdit* Filename_Flash = nullptr;
    QLineEdit* FlatEdit_AfterAutoStop = nullptr;
    QLineEdit* FlatEdit_Stop1 = nullptr;
    QLineEdit* FlatEdit_Stop2 = nullptr;
    QLineEdit* title1 = nullptr;
    QCheckBox* cb_Center_Title1 = nullptr;
    QLineEdit* title2 = nullptr;
    QCheckBox* cb_Center_Title2 = nullptr;
    QPushButton* btn_font_1 = nullptr;
    QPushButton* btn_font_top2 = nullptr;
    QPushButton* btn_font_timelabel = nullptr;
    QPushButton* FlatButton_textfont = nullptr;
    QPushButton* btn_font_group = nullptr;
    // The stage output (output_controls.h).
    QComboBox* cb_screen = nullptr;
    QCheckBox* cb_autoFit = nullptr;
    QSpinBox* edt_fitPercent = nullptr;
    QLineEdit* edt_overSign = nullptr;

    // Page 时间 (stage editor).
    IntEdit* SE_H_ST = nullptr;
    IntEdit* SE_M_ST = nullptr;
    IntEdit* SE_S_ST = nullptr;
    IntEdit* SE_H_A1 = nullptr;
    IntEdit* SE_H_A2 = nullptr;
    IntEdit* SE_H_A3 = nullptr;
    IntEdit* SE_H_A4 = nullptr;
    IntEdit* SE_M_A1 = nullptr;
    IntEdit* SE_M_A2 = nullptr;
    IntEdit* Se_m_A3 = nullptr;
    IntEdit* Se_m_A4 = nullptr;
    IntEdit* Se_s_A1 = nullptr;
    IntEdit* Se_s_A2 = nullptr;
    IntEdit* Se_s_A3 = nullptr;
    IntEdit* Se_s_A4 = nullptr;
    IntEdit* Se_m_djs = nullptr;
    IntEdit* Se_s_djs = nullptr;
    QCheckBox* cb_a1 = nullptr;
    QCheckBox* cb_a2 = nullptr;
    QCheckBox* cb_a3 = nullptr;
    QCheckBox* cb_a4 = nullptr;
    QCheckBox* cb_djs = nullptr;
    QLineEdit* note_st = nullptr;
    QLineEdit* note_a1 = nullptr;
    QLineEdit* note_a2 = nullptr;
    QLineEdit* note_a3 = nullptr;
    QLineEdit* note_a4 = nullptr;
    QLineEdit* note_djs = nullptr;
    QLineEdit* note_over = nullptr;
    QComboBox* cb_groups = nullptr;
    QPushButton* btn1 = nullptr;
    QLineEdit* edt_groups = nullptr;
    QCheckBox* cb_Group = nullptr;
    QPushButton* btn_saveGroups = nullptr;
    ClickLabel* lbl8 = nullptr;
    QLabel* LMDSimpleLabel1 = nullptr;

    // Page 效果.
    ColorPanel* C_time_st = nullptr;
    ColorPanel* c_time_a1 = nullptr;
    ColorPanel* c_time_a2 = nullptr;
    ColorPanel* c_time_a3 = nullptr;
    ColorPanel* c_time_a4 = nullptr;
    ColorPanel* c_time_djs = nullptr;
    ColorPanel* c_time_over = nullptr;
    ColorPanel* color_st1 = nullptr;
    ColorPanel* color_a11 = nullptr;
    ColorPanel* color_a21 = nullptr;
    ColorPanel* color_a31 = nullptr;
    ColorPanel* color_a41 = nullptr;
    ColorPanel* color_djs1 = nullptr;
    ColorPanel* color_over1 = nullptr;
    ColorPanel* color_st2 = nullptr;
    ColorPanel* color_A12 = nullptr;
    ColorPanel* color_A22 = nullptr;
    ColorPanel* color_A32 = nullptr;
    ColorPanel* color_a42 = nullptr;
    ColorPanel* color_djs2 = nullptr;
    ColorPanel* color_over2 = nullptr;
    QCheckBox* CB_Flash_A1 = nullptr;
    QCheckBox* CB_Flash_A2 = nullptr;
    QCheckBox* CB_Flash_A3 = nullptr;
    QCheckBox* CB_Flash_A4 = nullptr;
    QCheckBox* CB_Flash_Over = nullptr;
    QCheckBox* CB_bmp_st = nullptr;
    QCheckBox* CB_bmp_a1 = nullptr;
    QCheckBox* CB_bmp_a2 = nullptr;
    QCheckBox* CB_bmp_a3 = nullptr;
    QCheckBox* CB_bmp_a4 = nullptr;
    QCheckBox* CB_bmp_djs = nullptr;
    QCheckBox* CB_bmp_over = nullptr;
    FilenameEdit* FilenameEdt_bmp_st = nullptr;
    FilenameEdit* FilenameEdt_bmp_a1 = nullptr;
    FilenameEdit* FilenameEdt_bmp_a2 = nullptr;
    FilenameEdit* FilenameEdt_bmp_a3 = nullptr;
    FilenameEdit* FilenameEdt_bmp_a4 = nullptr;
    FilenameEdit* FilenameEdt_bmp_djs = nullptr;
    FilenameEdit* FilenameEdt_bmp_over = nullptr;
    FilenameEdit* sound_st = nullptr;
    FilenameEdit* sound_a1 = nullptr;
    FilenameEdit* sound_a2 = nullptr;
    FilenameEdit* sound_a3 = nullptr;
    FilenameEdit* sound_a4 = nullptr;
    FilenameEdit* sound_djs = nullptr;
    FilenameEdit* sound_over = nullptr;
    ClickLabel* Label28 = nullptr;
    ClickLabel* lbl15 = nullptr;
    ClickLabel* lbl6 = nullptr;
    ClickLabel* lbl10 = nullptr;
    QPushButton* RzMenuButton1 = nullptr;
    QMenu* PopupMenu = nullptr;
    QAction* N_Start = nullptr;
    QAction* mni_a1 = nullptr;
    QAction* mni_a2 = nullptr;
    QAction* mni_a3 = nullptr;
    QAction* mni_a4 = nullptr;
    QAction* N_djs = nullptr;
    QAction* N_timeout = nullptr;

protected:
    void done(int result) override;

private:
    void buildSystemPage();
    void buildStagePage();
    void buildTimePage(QWidget* page);
    void buildEffectPage(QWidget* page);
    void buildDisplayPage();
    void wireHandlers();
    // Runs one save step; a refused write is shown and ends the step with false.
    bool guardedWrite(const std::function<void()>& write);
    void saveShownStage();
    void pickLabelFont(AALabel& label);
    bool staysOnTop() const;

    ConfigHost& m_host;
    Settings& m_settings;
    bool m_closed = false;
};
