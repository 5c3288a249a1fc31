// The page 远程: every REMOTE key in and out, the token, the addresses and their QR codes
// (only where a phone can open them).
#include "dialog_fixture.h"
#include "qr_code_widget.h"
#include "remote_addresses.h"
#include "remote_page.h"
#include "remote_settings.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTabWidget>

namespace {

// Fixture for the remote page that feeds it the test's own list of machine addresses instead of
// the system's.
class RemotePageTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // The source captures this and returns machine at the moment it is called, so a test may
        // change machine before open().
        RemotePage::setAddressSource([this] { return machine; });
    }
    void TearDown() override {
        // Removes the hook so that it cannot call into this fixture once the fixture is gone.
        RemotePage::setAddressSource({});
        DialogTest::TearDown();
    }

    RemotePage& page() { return dialog->remotePage(); }
    // Reads the REMOTE keys from the file on disk, so it sees only what OK actually wrote.
    RemoteSettings stored() {
        IniFile file(iniPath());
        return LoadRemoteSettings(file);
    }
    // The address labels in page order, whether or not they carry a code.
    QStringList shownUrls() {
        QStringList urls;
        for (const auto& shown : page().shownAddresses())
            urls << shown.url->text();
        return urls;
    }
    // The texts of the QR codes shown.
    QStringList codes() {
        QStringList texts;
        for (const auto& shown : page().shownAddresses())
            if (shown.code)
                texts << shown.code->text();
        return texts;
    }

    // An IPv4 loopback, one LAN address, an IPv6 link-local and the IPv6 loopback; on a
    // whole-network page only the LAN and IPv4 loopback addresses are listed.
    QList<QHostAddress> machine{QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("192.168.5.20")),
                                QHostAddress(QStringLiteral("fe80::1")), QHostAddress(QStringLiteral("::1"))};
};

// What zbarimg reads from the picture of a QR code widget.
QString decodeWithZbar(QrCodeWidget& code, const QString& dir) {
    // Grabs the widget as rendered, so the picture that is read is the one the user sees.
    const QString png = dir + QStringLiteral("/code.png");
    // Each failure returns a marker text that never equals an address, so the comparison fails
    // with the reason in view.
    if (!code.grab().save(png))
        return QStringLiteral("(not saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    // Waits at most 20 seconds; --raw prints only the decoded text and -q hides the scan summary.
    if (!zbar.waitForFinished(20000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

// A generated token is exactly 32 lowercase hex digits.
bool isToken(const QString& text) {
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    return hex32.match(text).hasMatch();
}

// By default remote control is off, only this machine may connect and the OSC port box shows 关闭
// instead of a number.
TEST_F(RemotePageTest, ATabOfItsOwnWithTheDefaultsAndNothingWrittenOnOk) {
    SettingsDialog& d = open();
    EXPECT_EQ(d.pages()->tabText(d.pages()->indexOf(&d.remotePage())), QStringLiteral("远程"));
    EXPECT_EQ(page().settings(), RemoteSettings{});
    EXPECT_TRUE(page().thisMachineOnly()->isChecked());
    EXPECT_EQ(page().oscPort()->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(page().oscNote()->text().contains(QStringLiteral("OSC 没有身份验证")));
    EXPECT_TRUE(shownUrls().isEmpty()) << "nothing to open while remote control is off";
    EXPECT_FALSE(page().noCodesNote()->isHidden());
    EXPECT_TRUE(page().noCodesNote()->text().contains(QStringLiteral("远程控制未启用")));
    EXPECT_FALSE(page().tokenInCode()->isChecked());

    // An OK with the defaults writes no REMOTE section and does not notify the host window.
    d.okButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(decode(fileBytes()).contains(QStringLiteral("[REMOTE]")));
    EXPECT_FALSE(host.remoteChanged);
}

TEST_F(RemotePageTest, LoadsEveryKey) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nBind=0.0.0.0\nPort=8080\nToken=abc123\nViewerNeedsToken=1\n"
                            "OscPort=9000\nOscFeedback=10.0.0.9:9001\n"));
    open();
    EXPECT_TRUE(page().enabled()->isChecked());
    EXPECT_TRUE(page().wholeNetwork()->isChecked());
    EXPECT_EQ(page().port()->value(), 8080);
    EXPECT_EQ(page().token()->text(), QStringLiteral("abc123"));
    EXPECT_TRUE(page().viewerNeedsToken()->isChecked());
    EXPECT_EQ(page().oscPort()->value(), 9000);
    EXPECT_EQ(page().oscFeedback()->text(), QStringLiteral("10.0.0.9:9001"));
    EXPECT_FALSE(page().changed()) << "showing the file changes nothing";
    // LAN addresses come first, then loopback, each as a viewer and a control page; fe80::1 and
    // ::1 are not listed, and only the LAN pair carries codes.
    EXPECT_EQ(shownUrls(), (QStringList{"http://192.168.5.20:8080/", "http://192.168.5.20:8080/control",
                                        "http://127.0.0.1:8080/", "http://127.0.0.1:8080/control"}));
    EXPECT_EQ(codes(), (QStringList{"http://192.168.5.20:8080/", "http://192.168.5.20:8080/control"}));
}

// Sets every control, then reads the file back from disk.
TEST_F(RemotePageTest, OkStoresEveryKeyAndTellsTheWindow) {
    SettingsDialog& d = open();
    page().enabled()->setChecked(true);
    page().wholeNetwork()->setChecked(true);
    page().port()->setValue(5050);
    page().token()->setText(QStringLiteral("  secret  "));
    page().viewerNeedsToken()->setChecked(true);
    page().oscPort()->setValue(7000);
    page().oscFeedback()->setText(QStringLiteral("127.0.0.1:7001"));
    page().tokenInCode()->setChecked(true);
    d.okButton()->click();

    RemoteSettings expected;
    expected.enabled = true;
    expected.bind = QStringLiteral("0.0.0.0");
    expected.port = 5050;
    expected.token = QStringLiteral("secret");
    expected.viewerNeedsToken = true;
    expected.oscPort = 7000;
    expected.oscFeedback = QStringLiteral("127.0.0.1:7001");
    expected.tokenInCode = true;
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(host.remoteChanged);
}

TEST_F(RemotePageTest, CancelStoresNothing) {
    SettingsDialog& d = open();
    page().enabled()->setChecked(true);
    d.cancelButton()->click();
    EXPECT_FALSE(fileExists());
    EXPECT_FALSE(host.remoteChanged);
}

// A bind of one specific address loads as the whole-network choice and survives a round trip
// through the this-machine-only choice.
TEST_F(RemotePageTest, AnAddressFromTheFileStaysWhileItsChoiceStays) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nToken=t0ken\nBind=192.168.5.20\n"));
    SettingsDialog& d = open();
    EXPECT_TRUE(page().wholeNetwork()->isChecked());
    // Without a Port key the port is 4040.
    EXPECT_EQ(shownUrls(), (QStringList{"http://192.168.5.20:4040/", "http://192.168.5.20:4040/control"}));
    page().thisMachineOnly()->setChecked(true);
    EXPECT_EQ(page().settings().bind, QStringLiteral("127.0.0.1"));
    page().wholeNetwork()->setChecked(true);
    page().port()->setValue(4041);
    d.okButton()->click();
    EXPECT_EQ(stored().bind, QStringLiteral("192.168.5.20"));
    EXPECT_EQ(stored().port, 4041);
}

// A token is generated only when none exists, so turning remote control off and on again keeps the
// first one.
TEST_F(RemotePageTest, EnablingWithoutATokenGeneratesOneAndTheButtonANewOne) {
    open();
    page().enabled()->setChecked(true);
    const QString first = page().token()->text();
    EXPECT_TRUE(isToken(first)) << first.toStdString();
    page().enabled()->setChecked(false);
    page().enabled()->setChecked(true);
    EXPECT_EQ(page().token()->text(), first) << "a token is kept";
    // The button replaces the token with a new random one even though a token already exists.
    page().newTokenButton()->click();
    const QString second = page().token()->text();
    EXPECT_TRUE(isToken(second));
    EXPECT_NE(second, first);
}

TEST_F(RemotePageTest, EveryControlHasANameAndAFocusStop) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nToken=t0ken\nBind=0.0.0.0\n"));
    open();
    RemotePage& p = page();
    for (QWidget* w : std::initializer_list<QWidget*>{
             p.enabled(), p.thisMachineOnly(), p.wholeNetwork(), p.port(), p.token(), p.copyTokenButton(),
             p.newTokenButton(), p.viewerNeedsToken(), p.tokenInCode(), p.oscPort(), p.oscFeedback()}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    }
    ASSERT_EQ(p.shownAddresses().size(), 4);
    QStringList names;
    for (const auto& shown : p.shownAddresses()) {
        names << shown.url->accessibleName();
        if (shown.code) {
            // A code's accessible name is the prefix followed by its address.
            EXPECT_EQ(shown.code->accessibleName(), QStringLiteral("二维码：") + shown.url->text());
        }
    }
    // Four must remain after removing duplicates, so no two address labels share an accessible
    // name.
    names.removeDuplicates();
    EXPECT_EQ(names.size(), 4) << "each address has a name of its own";
}

// Tab goes down the settings column, then through the addresses, however often they were rebuilt.
TEST_F(RemotePageTest, TabReachesTheAddressesAfterTheSettings) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nToken=t0ken\nBind=0.0.0.0\n"));
    SettingsDialog& d = open();
    d.pages()->setCurrentWidget(&d.remotePage());
    page().port()->setValue(4041); // rebuilds the addresses after the dialog's buttons exist
    // The window must be shown and active, or focus changes and Tab key events would not take
    // effect.
    ASSERT_NO_FATAL_FAILURE(showActive());
    RemotePage& p = page();
    // The expected chain runs down the settings column, with one stop for the radio group, and
    // then through the four address labels with no code between them.
    const QList<QWidget*> expected{p.enabled(),
                                   p.wholeNetwork(),
                                   p.port(),
                                   p.token(),
                                   p.copyTokenButton(),
                                   p.newTokenButton(),
                                   p.viewerNeedsToken(),
                                   p.tokenInCode(),
                                   p.oscPort(),
                                   p.oscFeedback(),
                                   p.shownAddresses()[0].url,
                                   p.shownAddresses()[1].url,
                                   p.shownAddresses()[2].url,
                                   p.shownAddresses()[3].url};
    p.enabled()->setFocus();
    QList<QWidget*> visited{QApplication::focusWidget()};
    // Starts at 1 because the first entry is the widget focused by hand; each Tab adds the widget
    // that then has focus.
    for (int i = 1; i < expected.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    // Tab enters the range's radio group once, at either of its buttons.
    if (visited[1] == p.thisMachineOnly())
        visited[1] = p.wholeNetwork();
    // The object name is printed so a wrong stop shows which widget took the focus.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(visited[i], expected[i]) << i << " " << (visited[i] ? visited[i]->objectName().toStdString() : "");
}

// Which codes the page offers: only for addresses a phone can open, and only while remote control is on.
struct ReachCase {
    const char* name;
    bool enabled;
    const char* bind;
    bool lan; // the machine has a LAN address besides loopback
    // codes lists the addresses shown with a QR code and textOnly those shown as text alone, both
    // in page order.
    QStringList codes;
    QStringList textOnly;
    const char* why; // part of the line shown when there are no codes; empty: no line
};
void PrintTo(const ReachCase& c, std::ostream* os) {
    *os << c.name;
}

class RemoteReachTest : public RemotePageTest, public ::testing::WithParamInterface<ReachCase> {};

TEST_P(RemoteReachTest, CodesOnlyWhereAPhoneCanOpenThem) {
    const ReachCase& c = GetParam();
    // Without a LAN address the machine has only its two loopbacks.
    if (!c.lan)
        machine = {QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("::1"))};
    writeIni(QStringLiteral("[REMOTE]\nEnabled=%1\nToken=t0ken\nBind=%2\n")
                 .arg(c.enabled ? 1 : 0)
                 .arg(QString::fromLatin1(c.bind)));
    open();
    EXPECT_EQ(codes(), c.codes);
    QStringList textOnly;
    for (const auto& shown : page().shownAddresses())
        if (!shown.code)
            textOnly << shown.url->text();
    EXPECT_EQ(textOnly, c.textOnly);
    const QString why = QString::fromUtf8(c.why);
    // The note is visible exactly when the case gives a reason text.
    EXPECT_EQ(page().noCodesNote()->isHidden(), why.isEmpty());
    if (!why.isEmpty()) {
        EXPECT_TRUE(page().noCodesNote()->text().contains(why)) << page().noCodesNote()->text().toStdString();
    }
}

// Viewer and control URLs at the default port 4040, for the IPv4 loopback and for the LAN address.
const QStringList kLocal{"http://127.0.0.1:4040/", "http://127.0.0.1:4040/control"};
const QStringList kLan{"http://192.168.5.20:4040/", "http://192.168.5.20:4040/control"};

// Off shows no addresses; any loopback bind shows local text without codes; the whole network
// without a LAN address shows local text and says no address is usable; a LAN bind gets codes.
INSTANTIATE_TEST_SUITE_P(
    States, RemoteReachTest,
    ::testing::Values(
        ReachCase{"OffOnTheLan", false, "0.0.0.0", true, {}, {}, "远程控制未启用"},
        ReachCase{"OffOnOneAddress", false, "192.168.5.20", true, {}, {}, "远程控制未启用"},
        ReachCase{"OnLoopback", true, "127.0.0.1", true, {}, kLocal, "仅本机"},
        ReachCase{"OnLocalhost", true, "localhost", true, {}, kLocal, "仅本机"},
        ReachCase{
            "OnIpv6Loopback", true, "::1", true, {}, {"http://[::1]:4040/", "http://[::1]:4040/control"}, "仅本机"},
        ReachCase{"OnTheLanWithoutANetwork", true, "0.0.0.0", false, {}, kLocal, "没有可用的网络地址"},
        ReachCase{"OnTheLan", true, "0.0.0.0", true, kLan, kLocal, ""},
        ReachCase{"OnOneAddress", true, "192.168.5.20", true, kLan, {}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The codes follow the enabled box and the range choice while the dialog is open, without
// reopening it.
TEST_F(RemotePageTest, TheCodesFollowTheSwitchAndTheRange) {
    writeIni(QStringLiteral("[REMOTE]\nToken=t0ken\nBind=0.0.0.0\n"));
    open();
    EXPECT_TRUE(codes().isEmpty());
    page().enabled()->setChecked(true);
    EXPECT_EQ(codes(), kLan);
    EXPECT_TRUE(page().noCodesNote()->isHidden());
    page().thisMachineOnly()->setChecked(true);
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_TRUE(page().noCodesNote()->text().contains(QStringLiteral("仅本机")));
    page().wholeNetwork()->setChecked(true);
    // Turning remote control off hides every address, not only the codes.
    page().enabled()->setChecked(false);
    EXPECT_TRUE(codes().isEmpty());
    EXPECT_TRUE(shownUrls().isEmpty());
    EXPECT_TRUE(page().noCodesNote()->text().contains(QStringLiteral("远程控制未启用")));
}

// The token fits its field whole and 复制 puts all of it on the clipboard.
TEST_F(RemotePageTest, TheWholeTokenShowsAndCopies) {
    SettingsDialog& d = open();
    d.pages()->setCurrentWidget(&d.remotePage());
    // With remote control off the token field is empty, so the copy button starts disabled.
    EXPECT_FALSE(page().copyTokenButton()->isEnabled()) << "nothing to copy";
    page().enabled()->setChecked(true);
    ASSERT_NO_FATAL_FAILURE(showActive());
    QLineEdit& field = *page().token();
    // The text's width must stay under the field's inner width less 4 pixels, the inner width
    // being the contents rectangle without the text margins.
    const auto fits = [&field] {
        const QRect inside = field.contentsRect().marginsRemoved(field.textMargins());
        return QFontMetrics(field.font()).horizontalAdvance(field.text()) < inside.width() - 4;
    };
    // Tries the generated token and 40 capital W letters, a wide case.
    for (const QString& token : {page().token()->text(), QStringLiteral("W").repeated(40)}) {
        field.setText(token);
        // Lets pending layout events run so the field is measured at its final size.
        QApplication::processEvents();
        EXPECT_TRUE(fits()) << token.toStdString() << " in " << field.width() << " px";

        // Clearing the clipboard first shows that the copy is what put the token there.
        QGuiApplication::clipboard()->clear();
        page().copyTokenButton()->click();
        EXPECT_EQ(QGuiApplication::clipboard()->text(), token);
        EXPECT_EQ(page().copyTokenButton()->text(), QStringLiteral("已复制"));
    }
    EXPECT_EQ(page().copyTokenButton()->accessibleName(), QStringLiteral("复制令牌"));
    // Editing the token resets the button's caption from its copied state.
    field.setText(QStringLiteral("changed"));
    EXPECT_EQ(page().copyTokenButton()->text(), QStringLiteral("复制")) << "a changed token is not the copied one";
}

// With the option on, the control page's code carries the token (read back from the picture) and it is stored.
TEST_F(RemotePageTest, TheControlCodeCarriesTheTokenOnlyWhenAsked) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nToken=0123456789abcdef0123456789abcdef\nBind=192.168.5.20\n"));
    SettingsDialog& d = open();
    EXPECT_FALSE(page().tokenInCode()->isChecked());
    // By default the control code holds the bare URL, like the viewer code.
    EXPECT_EQ(codes(), kLan) << "the token stays out by default";

    page().tokenInCode()->setChecked(true);
    const QString withToken = QStringLiteral("http://192.168.5.20:4040/control#token=0123456789abcdef0123456789abcdef");
    EXPECT_EQ(codes(), (QStringList{kLan[0], withToken})) << "the viewer's code stays as it was";
    // The picture is read back only where zbarimg is installed.
    if (!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) {
        EXPECT_EQ(decodeWithZbar(*page().shownAddresses()[1].code, dirPath()), withToken);
    }

    page().newTokenButton()->click();
    // codes()[1] is the control code, so it must end in #token= followed by the new token.
    EXPECT_EQ(codes()[1], kLan[1] + QStringLiteral("#token=") + page().token()->text())
        << "a new token goes into the code at once";

    d.okButton()->click();
    EXPECT_TRUE(stored().tokenInCode);
    EXPECT_TRUE(decode(fileBytes()).contains(QStringLiteral("TokenInCode=1")));
    EXPECT_TRUE(host.remoteChanged);
}

// Unlike the test above, this one fails when zbarimg is missing; port 65535 gives the longest port
// text.
TEST_F(RemotePageTest, EachQrCodeReadsAsItsShownAddress) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools is missing";
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nToken=t0ken\nBind=0.0.0.0\nPort=65535\n"));
    open();
    ASSERT_EQ(page().shownAddresses().size(), 4);
    for (const auto& shown : page().shownAddresses())
        if (shown.code) {
            EXPECT_EQ(decodeWithZbar(*shown.code, dirPath()), shown.url->text());
        }
}

// A long IPv6 URL must still encode, and the matrix side must fit 17 + 4 × version.
TEST(QrMatrixTest, EncodesALongAddressAndRendersWithAQuietZone) {
    const auto matrix = EncodeQr(QStringLiteral("http://[2001:db8:85a3::8a2e:370:7334]:65535/control"));
    ASSERT_TRUE(matrix.has_value());
    EXPECT_EQ((matrix->size - 17) % 4, 0) << "a QR code is 17 + 4 * version modules wide";
    const QImage image = RenderQr(*matrix, 3);
    // RenderQr adds a quiet zone of 4 modules on each side and scales each module to 3 pixels, so
    // the width is (size + 8) × 3.
    EXPECT_EQ(image.width(), (matrix->size + 8) * 3);
    // The quiet zone covers pixels 0 to 11 (4 modules × 3), so pixel 11 is its last pixel and
    // pixel 12 the first of the top-left finder pattern.
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::white)) << "quiet zone";
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black)) << "corner of the finder pattern";
}

// A bind address and the hosts RemoteHosts must list for it, in order.
struct HostsCase {
    const char* bind;
    QStringList hosts;
};
void PrintTo(const HostsCase& c, std::ostream* os) {
    *os << c.bind;
}

// Tests RemoteHosts alone, with no dialog.
class RemoteHostsTest : public ::testing::TestWithParam<HostsCase> {};

TEST_P(RemoteHostsTest, ListsWhereThePagesCanBeReached) {
    const QList<QHostAddress> machine{
        QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("10.0.0.5")),
        QHostAddress(QStringLiteral("fe80::1")),   QHostAddress(QStringLiteral("2001:db8::5")),
        QHostAddress(QStringLiteral("::1")),       QHostAddress(QStringLiteral("192.168.1.9"))};
    EXPECT_EQ(RemoteHosts(QString::fromLatin1(GetParam().bind), machine), GetParam().hosts);
}

INSTANTIATE_TEST_SUITE_P(Binds, RemoteHostsTest,
                         ::testing::Values(HostsCase{"127.0.0.1", {"127.0.0.1"}}, HostsCase{"localhost", {"127.0.0.1"}},
                                           HostsCase{"::1", {"::1"}}, HostsCase{"10.0.0.5", {"10.0.0.5"}},
                                           HostsCase{"0.0.0.0", {"10.0.0.5", "192.168.1.9", "127.0.0.1"}},
                                           HostsCase{"::",
                                                     {"10.0.0.5", "2001:db8::5", "192.168.1.9", "127.0.0.1", "::1"}}));

// An IPv6 host is put in brackets so the colon before the port is not read as part of the address.
TEST(RemoteUrlTest, BracketsAnIpv6Host) {
    EXPECT_EQ(ViewerUrl(QStringLiteral("2001:db8::5"), 4040), QStringLiteral("http://[2001:db8::5]:4040/"));
    EXPECT_EQ(ControlUrl(QStringLiteral("10.0.0.5"), 80), QStringLiteral("http://10.0.0.5:80/control"));
}

// Characters that are special in a URL are percent-encoded (space as %20, # as %23, & as %26), and
// an empty token leaves out the fragment.
TEST(RemoteUrlTest, ATokenGoesIntoTheFragmentEncoded) {
    EXPECT_EQ(ControlUrl(QStringLiteral("10.0.0.5"), 80, QStringLiteral("a b#c&d")),
              QStringLiteral("http://10.0.0.5:80/control#token=a%20b%23c%26d"));
    EXPECT_EQ(ControlUrl(QStringLiteral("::1"), 80, QString()), QStringLiteral("http://[::1]:80/control"));
}

} // namespace
