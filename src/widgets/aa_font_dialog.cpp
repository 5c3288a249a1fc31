#include "aa_font_dialog.h"

#include "color_panel.h"
#include "platform_color.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

AAFontDialog::AAFontDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(tr("字体"));
    auto* layout = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(buildFontPage(), tr("字体"));
    tabs->addTab(buildTextPage(), tr("效果"));
    tabs->addTab(buildShadowPage(), tr("阴影"));
    tabs->addTab(buildGradientPage(), tr("渐变"));
    tabs->addTab(buildTexturePage(), tr("纹理"));
    layout->addWidget(tabs);

    m_sample = new AALabel(this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setCaption(tr("AaBb字体示例"));
    m_sample->setMinimumHeight(80);
    layout->addWidget(m_sample, 1, Qt::AlignCenter);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    updateSample();
}

QSpinBox* AAFontDialog::spin(int min, int max) {
    auto* box = new QSpinBox(this);
    box->setRange(min, max);
    connect(box, &QSpinBox::valueChanged, this, &AAFontDialog::updateSample);
    return box;
}

ColorPanel* AAFontDialog::colorPanel() {
    auto* panel = new ColorPanel(this);
    connect(panel, &ColorPanel::doubleClicked, this, &AAFontDialog::pickColor);
    return panel;
}

static QCheckBox* checkBox(QWidget* owner, const QString& text, const char* name) {
    auto* box = new QCheckBox(text, owner);
    box->setObjectName(QLatin1String(name));
    return box;
}

QWidget* AAFontDialog::buildFontPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_family = new QFontComboBox(page);
    m_family->setObjectName(QStringLiteral("family"));
    connect(m_family, &QFontComboBox::currentFontChanged, this, [this] {
        if (!m_loading)
            m_familyChosen = true;
        updateSample();
    });
    m_size = spin(1, 500);
    m_size->setObjectName(QStringLiteral("size"));
    m_bold = checkBox(page, tr("粗体"), "bold");
    m_italic = checkBox(page, tr("斜体"), "italic");
    m_underline = checkBox(page, tr("下划线"), "underline");
    m_strikeOut = checkBox(page, tr("删除线"), "strikeOut");
    m_color = colorPanel();
    m_color->setObjectName(QStringLiteral("color"));
    auto* styles = new QHBoxLayout;
    for (QCheckBox* box : {m_bold, m_italic, m_underline, m_strikeOut}) {
        styles->addWidget(box);
        connect(box, &QCheckBox::toggled, this, &AAFontDialog::updateSample);
    }
    form->addRow(tr("字体"), m_family);
    form->addRow(tr("大小"), m_size);
    form->addRow(tr("字形"), styles);
    form->addRow(tr("颜色"), m_color);
    return page;
}

QWidget* AAFontDialog::buildTextPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_alpha = spin(0, 100);
    m_blur = spin(0, 100);
    m_noise = spin(0, 255);
    m_spray = spin(0, 100);
    m_angle = spin(-360, 360);
    m_outline = checkBox(page, tr("轮廓"), "outline");
    m_horzMirror = checkBox(page, tr("水平镜像"), "horzMirror");
    m_vertMirror = checkBox(page, tr("垂直镜像"), "vertMirror");
    m_alpha->setObjectName(QStringLiteral("alpha"));
    m_blur->setObjectName(QStringLiteral("blur"));
    m_noise->setObjectName(QStringLiteral("noise"));
    m_spray->setObjectName(QStringLiteral("spray"));
    m_angle->setObjectName(QStringLiteral("angle"));
    form->addRow(tr("不透明度(%)"), m_alpha);
    form->addRow(tr("模糊"), m_blur);
    form->addRow(tr("噪声"), m_noise);
    form->addRow(tr("喷溅"), m_spray);
    form->addRow(tr("旋转角度"), m_angle);
    for (QCheckBox* box : {m_outline, m_horzMirror, m_vertMirror}) {
        form->addRow(box);
        connect(box, &QCheckBox::toggled, this, &AAFontDialog::updateSample);
    }
    return page;
}

QWidget* AAFontDialog::buildShadowPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_shadow = checkBox(page, tr("阴影"), "shadow");
    connect(m_shadow, &QCheckBox::toggled, this, &AAFontDialog::updateSample);
    m_shadowAlpha = spin(0, 100);
    m_shadowBlur = spin(0, 100);
    m_shadowColor = colorPanel();
    m_shadowOffsetX = spin(-20, 20);
    m_shadowOffsetY = spin(-20, 20);
    m_shadowAlpha->setObjectName(QStringLiteral("shadowAlpha"));
    m_shadowBlur->setObjectName(QStringLiteral("shadowBlur"));
    m_shadowColor->setObjectName(QStringLiteral("shadowColor"));
    m_shadowOffsetX->setObjectName(QStringLiteral("shadowOffsetX"));
    m_shadowOffsetY->setObjectName(QStringLiteral("shadowOffsetY"));
    form->addRow(m_shadow);
    form->addRow(tr("不透明度(%)"), m_shadowAlpha);
    form->addRow(tr("模糊"), m_shadowBlur);
    form->addRow(tr("颜色"), m_shadowColor);
    form->addRow(tr("水平偏移"), m_shadowOffsetX);
    form->addRow(tr("垂直偏移"), m_shadowOffsetY);
    return page;
}

QWidget* AAFontDialog::buildGradientPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_gradual = checkBox(page, tr("渐变"), "gradual");
    connect(m_gradual, &QCheckBox::toggled, this, &AAFontDialog::updateSample);
    m_gradualStart = colorPanel();
    m_gradualEnd = colorPanel();
    m_gradualStart->setObjectName(QStringLiteral("gradualStartColor"));
    m_gradualEnd->setObjectName(QStringLiteral("gradualEndColor"));
    m_gradualStyle = new QComboBox(page);
    m_gradualStyle->setObjectName(QStringLiteral("gradualStyle"));
    m_gradualStyle->addItems(
        {tr("从左到右"), tr("从右到左"), tr("从上到下"), tr("从下到上"), tr("从中间到左右"), tr("从中间到上下")});
    connect(m_gradualStyle, &QComboBox::currentIndexChanged, this, &AAFontDialog::updateSample);
    form->addRow(m_gradual);
    form->addRow(tr("起始颜色"), m_gradualStart);
    form->addRow(tr("结束颜色"), m_gradualEnd);
    form->addRow(tr("方向"), m_gradualStyle);
    return page;
}

QWidget* AAFontDialog::buildTexturePage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    m_textureOn = checkBox(page, tr("纹理"), "texture");
    connect(m_textureOn, &QCheckBox::toggled, this, &AAFontDialog::updateSample);
    m_textureMode = new QComboBox(page);
    m_textureMode->setObjectName(QStringLiteral("textureMode"));
    m_textureMode->addItems({tr("平铺"), tr("拉伸"), tr("居中"), tr("正常")});
    connect(m_textureMode, &QComboBox::currentIndexChanged, this, &AAFontDialog::updateSample);
    m_texturePreview = new QLabel(page);
    m_texturePreview->setFixedSize(64, 48);
    m_texturePreview->setFrameShape(QFrame::Box);
    auto* choose = new QPushButton(tr("选择图片..."), page);
    connect(choose, &QPushButton::clicked, this, &AAFontDialog::chooseTexture);
    auto* clear = new QPushButton(tr("清除图片"), page);
    connect(clear, &QPushButton::clicked, this, [this] {
        m_texture = QImage();
        updateSample();
    });
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(m_texturePreview);
    pictureRow->addWidget(choose);
    pictureRow->addWidget(clear);
    form->addRow(m_textureOn);
    form->addRow(tr("方式"), m_textureMode);
    form->addRow(tr("图片"), pictureRow);
    return page;
}

void AAFontDialog::pickColor(ColorPanel* panel) {
    const QColor chosen = QColorDialog::getColor(colorFromValue(panel->color()), this);
    if (!chosen.isValid())
        return;
    panel->setColor(valueFromColor(chosen));
    updateSample();
}

void AAFontDialog::chooseTexture() {
    const QString file = QFileDialog::getOpenFileName(this, tr("请选择纹理图片"), QString(),
                                                      QStringLiteral("Image Files (*.jpg *.jpeg *.bmp *.png *.gif)"));
    if (file.isEmpty())
        return;
    QImage picture(file);
    if (picture.isNull())
        return;
    m_texture = picture;
    updateSample();
}

QFont AAFontDialog::labelFont() const {
    QFont font = m_baseFont;
    // The list offers installed fonts only; the label's own name stays until another is chosen.
    if (m_familyChosen)
        font.setFamily(m_family->currentFont().family());
    font.setPointSize(m_size->value());
    font.setBold(m_bold->isChecked());
    font.setItalic(m_italic->isChecked());
    font.setUnderline(m_underline->isChecked());
    font.setStrikeOut(m_strikeOut->isChecked());
    return font;
}

void AAFontDialog::setLabelFont(const QFont& font) {
    m_loading = true;
    m_baseFont = font;
    m_familyChosen = false;
    m_family->setCurrentFont(font);
    m_size->setValue(font.pointSize() > 0 ? font.pointSize() : 12);
    m_bold->setChecked(font.bold());
    m_italic->setChecked(font.italic());
    m_underline->setChecked(font.underline());
    m_strikeOut->setChecked(font.strikeOut());
    m_loading = false;
    updateSample();
}

qint32 AAFontDialog::fontColor() const {
    return m_color->color();
}

void AAFontDialog::setFontColor(qint32 colorValue) {
    m_color->setColor(colorValue);
    updateSample();
}

LabelEffect AAFontDialog::effect() const {
    LabelEffect e;
    e.alpha = m_alpha->value();
    e.blur = m_blur->value();
    e.noise = m_noise->value();
    e.spray = m_spray->value();
    e.angle = m_angle->value();
    e.outline = m_outline->isChecked();
    e.horzMirror = m_horzMirror->isChecked();
    e.vertMirror = m_vertMirror->isChecked();
    e.shadow = m_shadow->isChecked();
    e.shadowAlpha = m_shadowAlpha->value();
    e.shadowBlur = m_shadowBlur->value();
    e.shadowColor = m_shadowColor->color();
    e.shadowOffsetX = m_shadowOffsetX->value();
    e.shadowOffsetY = m_shadowOffsetY->value();
    e.gradual = m_gradual->isChecked();
    e.gradualStartColor = m_gradualStart->color();
    e.gradualEndColor = m_gradualEnd->color();
    e.gradualStyle = m_gradualStyle->currentIndex();
    e.texture = m_textureOn->isChecked();
    e.textureMode = m_textureMode->currentIndex();
    e.texturePicture = m_texture;
    return e;
}

void AAFontDialog::setEffect(const LabelEffect& e) {
    m_loading = true;
    m_alpha->setValue(e.alpha);
    m_blur->setValue(e.blur);
    m_noise->setValue(e.noise);
    m_spray->setValue(e.spray);
    m_angle->setValue(e.angle);
    m_outline->setChecked(e.outline);
    m_horzMirror->setChecked(e.horzMirror);
    m_vertMirror->setChecked(e.vertMirror);
    m_shadow->setChecked(e.shadow);
    m_shadowAlpha->setValue(e.shadowAlpha);
    m_shadowBlur->setValue(e.shadowBlur);
    m_shadowColor->setColor(e.shadowColor);
    m_shadowOffsetX->setValue(e.shadowOffsetX);
    m_shadowOffsetY->setValue(e.shadowOffsetY);
    m_gradual->setChecked(e.gradual);
    m_gradualStart->setColor(e.gradualStartColor);
    m_gradualEnd->setColor(e.gradualEndColor);
    m_gradualStyle->setCurrentIndex(qBound(0, e.gradualStyle, 5));
    m_textureOn->setChecked(e.texture);
    m_textureMode->setCurrentIndex(qBound(0, e.textureMode, 3));
    m_texture = e.texturePicture;
    m_loading = false;
    updateSample();
}

void AAFontDialog::updateSample() {
    if (m_loading || !m_sample)
        return;
    m_sample->setLabelFont(labelFont());
    m_sample->setFontColor(fontColor());
    m_sample->setEffect(effect());
    m_texturePreview->setPixmap(
        m_texture.isNull() ? QPixmap()
                           : QPixmap::fromImage(m_texture.scaled(m_texturePreview->size(), Qt::KeepAspectRatio)));
}
