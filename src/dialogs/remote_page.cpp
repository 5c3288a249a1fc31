/*
 * Builds the remote page: a form for the server, token and OSC on the left, a scrolling column of
 * viewer and control addresses on the right, and two red warnings below. load puts RemoteSettings
 * into the controls and keeps a copy in m_loaded; settings reads the controls back, so changed can
 * compare the two. Each control that affects the addresses or the warnings is connected to
 * showAddresses or showWarnings, which rebuild them from scratch. The machine's addresses come
 * from one static source, shared by every page and replaceable.
 */
#include "remote_page.h"

#include "remote_exposure.h"
#include "remote_token.h"
#include "settings.h"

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

// A function-local static, so every RemotePage reads the same source; it starts as
// MachineAddresses.
std::function<QList<QHostAddress>()>& addressSource() {
    static std::function<QList<QHostAddress>()> source = MachineAddresses;
    return source;
}

// Builds a T from the remaining arguments and gives it both an object name and an accessible name
// in one step.
template <typename T, typename... Args> T* make(const char* name, const QString& accessibleName, Args&&... args) {
    auto* widget = new T(std::forward<Args>(args)...);
    widget->setObjectName(QLatin1String(name));
    widget->setAccessibleName(accessibleName);
    return widget;
}

// The side of each QR code in pixels; the address column is fixed at 2 * 124 + 36 = 284 pixels
// wide.
constexpr int kCodeSide = 124;
constexpr int kGeneratedTokenLength = 32; // hex digits

} // namespace

// An empty function restores MachineAddresses, so showAddresses always has a source to call.
void RemotePage::setAddressSource(std::function<QList<QHostAddress>()> source) {
    addressSource() = source ? std::move(source) : MachineAddresses;
}

RemotePage::RemotePage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("remotePage"));
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(6, 6, 6, 6);
    auto* columns = new QHBoxLayout;
    pageLayout->addLayout(columns, 1);

    auto* server = new QGroupBox(tr("浏览器与 OSC"));
    auto* form = new QFormLayout(server);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    m_enabled = make<QCheckBox>("enabled", tr("启用远程控制"), tr("启用远程控制"));
    form->addRow(m_enabled);

    m_thisMachineOnly = make<QRadioButton>("thisMachineOnly", tr("仅本机"), tr("仅本机"));
    m_wholeNetwork = make<QRadioButton>("wholeNetwork", tr("局域网"), tr("局域网"));
    auto* bindRow = new QHBoxLayout;
    bindRow->addWidget(m_thisMachineOnly);
    bindRow->addWidget(m_wholeNetwork);
    bindRow->addStretch(1);
    form->addRow(tr("访问范围"), bindRow);

    // Ports run 1..65535; the OSC port below starts at 0, which its special text shows as "关闭".
    m_port = make<QSpinBox>("port", tr("端口"));
    m_port->setRange(1, 65535);
    form->addRow(tr("端口"), m_port);

    // Fixed-width digits: the width a whole token needs is known, and it reads easily off the screen.
    m_token = make<QLineEdit>("token", tr("令牌"));
    m_token->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_copyToken = make<QPushButton>("copyTokenButton", tr("复制令牌"), tr("复制"));
    m_copyToken->setAutoDefault(false);
    m_newToken = make<QPushButton>("newTokenButton", tr("生成新令牌"), tr("生成新令牌"));
    m_newToken->setAutoDefault(false);
    // The whole token takes a row across the column; its buttons share the caption's row above it, so
    // none is pushed off the page and the OSC note below keeps its room.
    auto* tokenCaption = new QLabel(tr("令牌"));
    tokenCaption->setBuddy(m_token);
    auto* tokenButtons = new QHBoxLayout;
    tokenButtons->addWidget(m_copyToken);
    tokenButtons->addWidget(m_newToken, 1);
    form->addRow(tokenCaption, tokenButtons);
    form->addRow(m_token);
    // Tab still goes to the token before its buttons.
    setTabOrder(m_token, m_copyToken);
    setTabOrder(m_copyToken, m_newToken);
    m_viewerNeedsToken = make<QCheckBox>("viewerNeedsToken", tr("查看页需要令牌"), tr("查看页需要令牌"));
    form->addRow(m_viewerNeedsToken);
    m_tokenInCode = make<QCheckBox>("tokenInCode", tr("控制页二维码包含令牌"), tr("控制页二维码包含令牌"));
    m_tokenInCode->setToolTip(tr("扫码即可控制计时，不用输入令牌。只让可信的人看到这个二维码。"));
    m_tokenInCode->setAccessibleDescription(m_tokenInCode->toolTip());
    form->addRow(m_tokenInCode);

    m_oscPort = make<QSpinBox>("oscPort", tr("OSC 端口（0 为关闭）"));
    m_oscPort->setRange(0, 65535);
    m_oscPort->setSpecialValueText(tr("关闭"));
    form->addRow(tr("OSC 端口"), m_oscPort);
    m_oscFeedback = make<QLineEdit>("oscFeedback", tr("OSC 反馈（主机:端口）"));
    m_oscFeedback->setPlaceholderText(tr("主机:端口"));
    form->addRow(tr("OSC 反馈"), m_oscFeedback);
    m_oscNote = new QLabel(tr("注意：OSC 没有身份验证，网络中的任何人都能控制计时。"));
    m_oscNote->setObjectName(QStringLiteral("oscNote"));
    m_oscNote->setWordWrap(true);
    form->addRow(m_oscNote);
    columns->addWidget(server, 1);

    // The addresses scroll: a machine may have several networks.
    auto* addresses = new QGroupBox(tr("手机扫码打开"));
    auto* addressesLayout = new QVBoxLayout(addresses);
    addressesLayout->setContentsMargins(2, 2, 2, 2);
    m_noCodesNote = new QLabel;
    m_noCodesNote->setObjectName(QStringLiteral("noCodesNote"));
    m_noCodesNote->setWordWrap(true);
    addressesLayout->addWidget(m_noCodesNote);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("addressScroll"));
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
    for (QLabel** warning : {&m_tokenProblemNote, &m_exposureWarning}) {
        *warning = new QLabel;
        (*warning)->setWordWrap(true);
        (*warning)->setStyleSheet(QStringLiteral("color: #b00000;"));
        (*warning)->hide();
        pageLayout->addWidget(*warning);
    }
    m_tokenProblemNote->setObjectName(QStringLiteral("tokenProblemNote"));
    m_exposureWarning->setObjectName(QStringLiteral("exposureWarning"));

    connect(m_enabled, &QCheckBox::toggled, this, &RemotePage::enabledClick);
    connect(m_newToken, &QPushButton::clicked, this, [this] { m_token->setText(GenerateRemoteToken()); });
    connect(m_copyToken, &QPushButton::clicked, this, &RemotePage::copyToken);
    connect(m_token, &QLineEdit::textChanged, this, &RemotePage::tokenEdited);
    connect(m_tokenInCode, &QCheckBox::toggled, this, &RemotePage::showAddresses);
    // Checking either radio button toggles this one, so this one connection covers both choices of
    // the access range.
    connect(m_thisMachineOnly, &QRadioButton::toggled, this, &RemotePage::showAddresses);
    // The port is part of every URL, so a new port rebuilds the address list.
    connect(m_port, &QSpinBox::valueChanged, this, &RemotePage::showAddresses);
    connect(m_oscPort, &QSpinBox::valueChanged, this, &RemotePage::showWarnings);
    connect(m_viewerNeedsToken, &QCheckBox::toggled, this, &RemotePage::showWarnings);

    // Fills the controls with the default settings, so the page is consistent before any real
    // load.
    load(RemoteSettings{});
}

void RemotePage::load(const Settings& settings) {
    load(settings.remote());
}

// m_loaded is set first because showAddresses, through shownBind, compares against it. If checking
// the enabled box generates a token, the loaded token then replaces it. tokenEdited is called
// directly because setText emits textChanged only when the text actually changes.
void RemotePage::load(const RemoteSettings& s) {
    m_loaded = s;
    m_enabled->setChecked(s.enabled);
    (IsLoopbackBind(s.bind) ? m_thisMachineOnly : m_wholeNetwork)->setChecked(true);
    m_port->setValue(s.port);
    m_token->setText(s.token);
    tokenEdited();
    m_viewerNeedsToken->setChecked(s.viewerNeedsToken);
    m_oscPort->setValue(s.oscPort);
    m_oscFeedback->setText(s.oscFeedback);
    m_tokenInCode->setChecked(s.tokenInCode);
    showAddresses();
}

QString RemotePage::shownBind() const {
    // A bind address from the file stays as it is while its choice stays.
    const bool local = m_thisMachineOnly->isChecked();
    if (local == IsLoopbackBind(m_loaded.bind))
        return m_loaded.bind;
    return local ? QStringLiteral("127.0.0.1") : QStringLiteral("0.0.0.0");
}

// The token and the OSC feedback are trimmed here, so surrounding spaces never reach the saved
// settings.
RemoteSettings RemotePage::settings() const {
    RemoteSettings s;
    s.enabled = m_enabled->isChecked();
    s.bind = shownBind();
    s.port = m_port->value();
    s.token = m_token->text().trimmed();
    s.viewerNeedsToken = m_viewerNeedsToken->isChecked();
    s.oscPort = m_oscPort->value();
    s.oscFeedback = m_oscFeedback->text().trimmed();
    s.tokenInCode = m_tokenInCode->isChecked();
    return s;
}

// Turning control on with a blank token generates one before the addresses are rebuilt.
void RemotePage::enabledClick() {
    // Control is never open without a token.
    if (m_enabled->isChecked() && m_token->text().trimmed().isEmpty())
        m_token->setText(GenerateRemoteToken());
    showAddresses();
}

// The width allows for the token's length clamped to 32..64 characters, taking the wider of the
// actual text and that many zeros, plus two digits of slack, the margins and both frames. Example:
// with 7-pixel digits a 10-character token still gets at least 32 * 7 + 14 pixels, plus margins
// and frame.
void RemotePage::tokenEdited() {
    // Wide enough for the whole token (a generated one at least), so none of it
    // scrolls out of sight; a typed one longer than twice that may scroll.
    const QString text = m_token->text();
    const QFontMetrics metrics(m_token->font());
    const int digit = metrics.horizontalAdvance(QLatin1Char('0'));
    const int shown = std::clamp(int(text.size()), kGeneratedTokenLength, 2 * kGeneratedTokenLength);
    const QMargins margins = m_token->textMargins() + m_token->contentsMargins();
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_token);
    const int width = std::max(metrics.horizontalAdvance(text.left(shown)), shown * digit);
    m_token->setMinimumWidth(width + 2 * digit + margins.left() + margins.right() + frame);
    // Any edit turns "已复制" back into "复制", and an empty token cannot be copied.
    m_copyToken->setText(tr("复制"));
    m_copyToken->setEnabled(!text.trimmed().isEmpty());
    showWarnings();
    // Only the control page code can carry the token, so otherwise the addresses need no rebuild.
    if (m_tokenInCode->isChecked())
        showAddresses();
}

// Copies the trimmed token; the button reads "已复制" until the token is next edited.
void RemotePage::copyToken() {
    QGuiApplication::clipboard()->setText(m_token->text().trimmed());
    m_copyToken->setText(tr("已复制"));
}

// Reachable has no reason, and showAddresses hides the note for it.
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

// Deletes every previous entry and rebuilds the list. Phone hosts get a QR code each, with the
// token in the control URL only while tokenInCode is checked; loopback hosts get text only and
// never the token. The final stretch keeps the entries at the top.
void RemotePage::showAddresses() {
    // The stretch item added last has no widget; deleting its null widget does nothing.
    while (QLayoutItem* item = m_addressLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_shown.clear();
    const int port = m_port->value();
    const RemoteReach reach = ReachFor(m_enabled->isChecked(), shownBind(), addressSource()());
    const QString token = m_tokenInCode->isChecked() ? m_token->text().trimmed() : QString();
    for (const QString& host : reach.phoneHosts) {
        addAddress(tr("查看页"), host, ViewerUrl(host, port), true);
        addAddress(tr("控制页"), host, ControlUrl(host, port, token), true);
    }
    for (const QString& host : reach.localHosts) {
        addAddress(tr("查看页（仅本机）"), host, ViewerUrl(host, port), false);
        addAddress(tr("控制页（仅本机）"), host, ControlUrl(host, port), false);
    }
    m_addressLayout->addStretch(1);
    m_noCodesNote->setText(noCodesReason(reach.access));
    m_noCodesNote->setVisible(reach.access != PhoneAccess::Reachable);
    showWarnings();
    // Made after the dialog's buttons, the addresses would come last in the tab order.
    QWidget* previous = m_oscFeedback;
    // Chains the address fields after the OSC feedback field in the order they were added.
    for (const ShownAddress& shown : std::as_const(m_shown)) {
        setTabOrder(previous, shown.url);
        previous = shown.url;
    }
}

// With a code, the code spans rows 0 and 1 of column 0 and the heading sits beside it; without
// one, the heading starts at column 0. The URL takes row 2 across both columns. The cursor goes to
// 0 so that the start of a long URL is what shows.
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
    text->setAccessibleName(tr("%1地址（%2）").arg(title, host));
    text->setCursorPosition(0);
    layout->addWidget(heading, 0, withCode ? 1 : 0, Qt::AlignTop);
    layout->addWidget(text, 2, 0, 1, 2);
    m_addressLayout->addWidget(entry);
    m_shown.append({text, code});
}

// A token problem is reported only while remote control is on; the exposure warning is judged on
// the settings as shown, not on those loaded.
void RemotePage::showWarnings() {
    const QString weak = m_enabled->isChecked() ? tokenProblem(m_token->text().trimmed()) : QString();
    m_tokenProblemNote->setText(weak);
    m_tokenProblemNote->setVisible(!weak.isEmpty());
    const QString exposed = ::exposureWarning(settings());
    m_exposureWarning->setText(exposed);
    m_exposureWarning->setVisible(!exposed.isEmpty());
    // The warning names OSC itself when it is on.
    m_oscNote->setVisible(exposed.isEmpty());
}
