#include "remote_page.h"

#include "remote_exposure.h"
#include "remote_token.h"

#include "qr_code_widget.h"
#include "remote_addresses.h"

#include <QCheckBox>
#include <QClipboard>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::function<QList<QHostAddress>()>& addressSource() {
    static std::function<QList<QHostAddress>()> source = MachineAddresses;
    return source;
}

template <typename T, typename... Args> T* make(const char* name, const QString& accessibleName, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

constexpr int kCodeSide = 124;
constexpr int kGeneratedTokenLength = 32; // hex digits

} // namespace

void RemotePage::setAddressSource(std::function<QList<QHostAddress>()> source) {
    addressSource() = source ? std::move(source) : MachineAddresses;
}

RemotePage::RemotePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheetRemote"));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(6, 6, 6, 6);
    auto* columns = new QHBoxLayout;
    pageLayout->addLayout(columns, 1);

    auto* server = new QGroupBox(QStringLiteral("浏览器与 OSC"));
    auto* form = new QFormLayout(server);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cb_RemoteEnabled =
        make<QCheckBox>("cb_RemoteEnabled", QStringLiteral("启用远程控制"), QStringLiteral("启用远程控制"));
    form->addRow(cb_RemoteEnabled);

    RB_RemoteLocal = make<QRadioButton>("RB_RemoteLocal", QStringLiteral("仅本机"), QStringLiteral("仅本机"));
    RB_RemoteLan = make<QRadioButton>("RB_RemoteLan", QStringLiteral("局域网"), QStringLiteral("局域网"));
    auto* bindRow = new QHBoxLayout;
    bindRow->addWidget(RB_RemoteLocal);
    bindRow->addWidget(RB_RemoteLan);
    bindRow->addStretch(1);
    form->addRow(QStringLiteral("访问范围"), bindRow);

    edt_RemotePort = make<QSpinBox>("edt_RemotePort", QStringLiteral("端口"));
    edt_RemotePort->setRange(1, 65535);
    form->addRow(QStringLiteral("端口"), edt_RemotePort);

    // Fixed-width digits: the width a whole token needs is known, and it reads easily off the screen.
    edt_RemoteToken = make<QLineEdit>("edt_RemoteToken", QStringLiteral("令牌"));
    edt_RemoteToken->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    btn_CopyToken = make<QPushButton>("btn_CopyToken", QStringLiteral("复制令牌"), tr("复制"));
    btn_CopyToken->setAutoDefault(false);
    btn_NewToken = make<QPushButton>("btn_NewToken", QStringLiteral("生成新令牌"), QStringLiteral("生成新令牌"));
    btn_NewToken->setAutoDefault(false);
    // The whole token takes a row across the column; its buttons go under it, so none is pushed off the page.
    auto* tokenCaption = new QLabel(QStringLiteral("令牌"));
    tokenCaption->setBuddy(edt_RemoteToken);
    form->addRow(tokenCaption);
    form->addRow(edt_RemoteToken);
    auto* tokenButtons = new QHBoxLayout;
    tokenButtons->addWidget(btn_CopyToken);
    tokenButtons->addWidget(btn_NewToken, 1);
    form->addRow(QString(), tokenButtons);
    cb_ViewerNeedsToken =
        make<QCheckBox>("cb_ViewerNeedsToken", QStringLiteral("查看页需要令牌"), QStringLiteral("查看页需要令牌"));
    form->addRow(cb_ViewerNeedsToken);
    cb_TokenInCode = make<QCheckBox>("cb_TokenInCode", tr("控制页二维码包含令牌"), tr("控制页二维码包含令牌"));
    cb_TokenInCode->setToolTip(tr("扫码即可控制计时，不用输入令牌。只让可信的人看到这个二维码。"));
    cb_TokenInCode->setAccessibleDescription(cb_TokenInCode->toolTip());
    form->addRow(cb_TokenInCode);

    edt_OscPort = make<QSpinBox>("edt_OscPort", QStringLiteral("OSC 端口（0 为关闭）"));
    edt_OscPort->setRange(0, 65535);
    edt_OscPort->setSpecialValueText(QStringLiteral("关闭"));
    form->addRow(QStringLiteral("OSC 端口"), edt_OscPort);
    edt_OscFeedback = make<QLineEdit>("edt_OscFeedback", QStringLiteral("OSC 反馈（主机:端口）"));
    edt_OscFeedback->setPlaceholderText(QStringLiteral("主机:端口"));
    form->addRow(QStringLiteral("OSC 反馈"), edt_OscFeedback);
    lbl_OscNote = new QLabel(QStringLiteral("注意：OSC 没有身份验证，网络中的任何人都能控制计时。"));
    lbl_OscNote->setObjectName(QStringLiteral("lbl_OscNote"));
    lbl_OscNote->setWordWrap(true);
    form->addRow(lbl_OscNote);
    columns->addWidget(server, 1);

    // The addresses scroll: a machine may have several networks.
    auto* addresses = new QGroupBox(QStringLiteral("手机扫码打开"));
    auto* addressesLayout = new QVBoxLayout(addresses);
    addressesLayout->setContentsMargins(2, 2, 2, 2);
    lbl_NoCodes = new QLabel;
    lbl_NoCodes->setObjectName(QStringLiteral("lbl_NoCodes"));
    lbl_NoCodes->setWordWrap(true);
    addressesLayout->addWidget(lbl_NoCodes);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("scroll_RemoteAddresses"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_addressBox = new QWidget;
    m_addressLayout = new QVBoxLayout(m_addressBox);
    m_addressLayout->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(m_addressBox);
    addressesLayout->addWidget(scroll);
    addresses->setFixedWidth(2 * kCodeSide + 36);
    columns->addWidget(addresses);

    // Said where the operator looks, across the page: a weak token, and a timer reachable from the whole network.
    for (QLabel** warning : {&lbl_TokenProblem, &lbl_Exposure}) {
        *warning = new QLabel;
        (*warning)->setWordWrap(true);
        (*warning)->setStyleSheet(QStringLiteral("color: #b00000;"));
        (*warning)->hide();
        pageLayout->addWidget(*warning);
    }
    lbl_TokenProblem->setObjectName(QStringLiteral("lbl_TokenProblem"));
    lbl_Exposure->setObjectName(QStringLiteral("lbl_Exposure"));

    connect(cb_RemoteEnabled, &QCheckBox::toggled, this, &RemotePage::enabledClick);
    connect(btn_NewToken, &QPushButton::clicked, this, [this] { edt_RemoteToken->setText(GenerateRemoteToken()); });
    connect(btn_CopyToken, &QPushButton::clicked, this, &RemotePage::copyToken);
    connect(edt_RemoteToken, &QLineEdit::textChanged, this, &RemotePage::tokenEdited);
    connect(cb_TokenInCode, &QCheckBox::toggled, this, &RemotePage::showAddresses);
    connect(RB_RemoteLocal, &QRadioButton::toggled, this, &RemotePage::showAddresses);
    connect(edt_RemotePort, &QSpinBox::valueChanged, this, &RemotePage::showAddresses);
    connect(edt_OscPort, &QSpinBox::valueChanged, this, &RemotePage::showWarnings);
    connect(cb_ViewerNeedsToken, &QCheckBox::toggled, this, &RemotePage::showWarnings);

    load(RemoteSettings{});
}

void RemotePage::load(const RemoteSettings& s) {
    m_loaded = s;
    cb_RemoteEnabled->setChecked(s.enabled);
    (IsLoopbackBind(s.bind) ? RB_RemoteLocal : RB_RemoteLan)->setChecked(true);
    edt_RemotePort->setValue(s.port);
    edt_RemoteToken->setText(s.token);
    tokenEdited();
    cb_ViewerNeedsToken->setChecked(s.viewerNeedsToken);
    edt_OscPort->setValue(s.oscPort);
    edt_OscFeedback->setText(s.oscFeedback);
    cb_TokenInCode->setChecked(s.tokenInCode);
    showAddresses();
}

QString RemotePage::shownBind() const {
    // A bind address from the file stays as it is while its choice stays.
    const bool local = RB_RemoteLocal->isChecked();
    if (local == IsLoopbackBind(m_loaded.bind))
        return m_loaded.bind;
    return local ? QStringLiteral("127.0.0.1") : QStringLiteral("0.0.0.0");
}

RemoteSettings RemotePage::settings() const {
    RemoteSettings s;
    s.enabled = cb_RemoteEnabled->isChecked();
    s.bind = shownBind();
    s.port = edt_RemotePort->value();
    s.token = edt_RemoteToken->text().trimmed();
    s.viewerNeedsToken = cb_ViewerNeedsToken->isChecked();
    s.oscPort = edt_OscPort->value();
    s.oscFeedback = edt_OscFeedback->text().trimmed();
    s.tokenInCode = cb_TokenInCode->isChecked();
    return s;
}

void RemotePage::enabledClick() {
    // Control is never open without a token.
    if (cb_RemoteEnabled->isChecked() && edt_RemoteToken->text().trimmed().isEmpty())
        edt_RemoteToken->setText(GenerateRemoteToken());
    showAddresses();
}

void RemotePage::tokenEdited() {
    // Wide enough for the whole token (a generated one at least), so none of it
    // scrolls out of sight; a typed one longer than twice that may scroll.
    const QString text = edt_RemoteToken->text();
    const QFontMetrics metrics(edt_RemoteToken->font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const int shown = std::clamp(int(text.size()), kGeneratedTokenLength, 2 * kGeneratedTokenLength);
    const QMargins margins = edt_RemoteToken->textMargins() + edt_RemoteToken->contentsMargins();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, edt_RemoteToken);
    const int width = std::max(metrics.horizontalAdvance(text.left(shown)), shown * digit);
    edt_RemoteToken->setMinimumWidth(width + 2 * digit + margins.left() + margins.right() + frame);
    btn_CopyToken->setText(tr("复制"));
    btn_CopyToken->setEnabled(!text.trimmed().isEmpty());
    showWarnings();
    if (cb_TokenInCode->isChecked())
        showAddresses();
}

void RemotePage::copyToken() {
    QGuiApplication::clipboard()->setText(edt_RemoteToken->text().trimmed());
    btn_CopyToken->setText(tr("已复制"));
}

QString RemotePage::noCodesReason(PhoneAccess access) {
    switch (access) {
    case PhoneAccess::Reachable:
        break;
    case PhoneAccess::RemoteOff:
        return tr("远程控制未启用。启用后，这里显示手机扫码打开的地址。");
    case PhoneAccess::ThisMachineOnly:
        return tr("访问范围为“仅本机”，手机无法打开这些地址。要用手机扫码，请选择“局域网”。");
    case PhoneAccess::NoNetwork:
        return tr("本机没有可用的网络地址，手机无法打开。请先连接网络。");
    }
    return {};
}

void RemotePage::showAddresses() {
    while (QLayoutItem* item = m_addressLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown.clear();
    const int port = edt_RemotePort->value();
    const RemoteReach reach = ReachFor(cb_RemoteEnabled->isChecked(), shownBind(), addressSource()());
    const QString token = cb_TokenInCode->isChecked() ? edt_RemoteToken->text().trimmed() : QString();
    for (const QString& host : reach.phoneHosts) {
        addAddress(tr("查看页"), host, ViewerUrl(host, port), true);
        addAddress(tr("控制页"), host, ControlUrl(host, port, token), true);
    }
    for (const QString& host : reach.localHosts) {
        addAddress(tr("查看页（仅本机）"), host, ViewerUrl(host, port), false);
        addAddress(tr("控制页（仅本机）"), host, ControlUrl(host, port), false);
    }
    m_addressLayout->addStretch(1);
    lbl_NoCodes->setText(noCodesReason(reach.access));
    lbl_NoCodes->setVisible(reach.access != PhoneAccess::Reachable);
    showWarnings();
    // Made after the dialog's buttons, the addresses would come last in the tab order.
    QWidget* previous = edt_OscFeedback;
    for (const ShownAddress& shown : std::as_const(m_shown)) {
        setTabOrder(previous, shown.url);
        previous = shown.url;
    }
}

void RemotePage::addAddress(const QString& title, const QString& host, const QString& url, bool withCode) {
    auto* entry = new QWidget;
    auto* layout = new QGridLayout(entry);
    layout->setContentsMargins(0, 0, 0, 6);
    QrCodeWidget* code = nullptr;
    if (withCode) {
        code = new QrCodeWidget;
        code->setFixedSize(kCodeSide, kCodeSide);
        code->setText(url);
        layout->addWidget(code, 0, 0, 2, 1);
    }
    auto* heading = new QLabel(title);
    auto* text = new QLineEdit(url);
    text->setReadOnly(true);
    // One name per address: a screen reader tells the hosts apart.
    text->setAccessibleName(title + QStringLiteral("地址（") + host + QStringLiteral("）"));
    text->setCursorPosition(0);
    layout->addWidget(heading, 0, withCode ? 1 : 0, Qt::AlignTop);
    layout->addWidget(text, 2, 0, 1, 2);
    m_addressLayout->addWidget(entry);
    m_shown.append({text, code});
}

void RemotePage::showWarnings() {
    const QString weak = cb_RemoteEnabled->isChecked() ? tokenProblem(edt_RemoteToken->text().trimmed()) : QString();
    lbl_TokenProblem->setText(weak);
    lbl_TokenProblem->setVisible(!weak.isEmpty());
    const QString exposed = exposureWarning(settings());
    lbl_Exposure->setText(exposed);
    lbl_Exposure->setVisible(!exposed.isEmpty());
    // The warning names OSC itself when it is on.
    lbl_OscNote->setVisible(exposed.isEmpty());
}
