// The page 远程: every REMOTE key in and out, the token, the addresses and their QR codes.
#include "dialog_fixture.h"
#include "qr_code_widget.h"
#include "remote_addresses.h"
#include "remote_page.h"
#include "remote_settings.h"

#include <QCheckBox>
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

class RemotePageTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        RemotePage::setAddressSource([this] { return machine; });
    }
    void TearDown() override {
        RemotePage::setAddressSource({});
        DialogTest::TearDown();
    }

    RemotePage& page() { return *dialog->TabSheetRemote; }
    RemoteSettings stored() {
        IniFile file(iniPath());
        return LoadRemoteSettings(file);
    }
    QStringList shownUrls() {
        QStringList urls;
        for (const auto& shown : page().shownAddresses())
            urls << shown.url->text();
        return urls;
    }

    QList<QHostAddress> machine{QHostAddress(QStringLiteral("127.0.0.1")), QHostAddress(QStringLiteral("192.168.5.20")),
                                QHostAddress(QStringLiteral("fe80::1")), QHostAddress(QStringLiteral("::1"))};
};

bool isToken(const QString& text) {
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
    return hex32.match(text).hasMatch();
}

TEST_F(RemotePageTest, ATabOfItsOwnWithTheDefaultsAndNothingWrittenOnOk) {
    Tfrm_Config& d = open();
    EXPECT_EQ(d.PageContro->tabText(d.PageContro->indexOf(d.TabSheetRemote)), QStringLiteral("远程"));
    EXPECT_EQ(page().settings(), RemoteSettings{});
    EXPECT_TRUE(page().RB_RemoteLocal->isChecked());
    EXPECT_EQ(page().edt_OscPort->text(), QStringLiteral("关闭"));
    EXPECT_TRUE(page().lbl_OscNote->text().contains(QStringLiteral("OSC 没有身份验证")));
    EXPECT_EQ(shownUrls(), (QStringList{"http://127.0.0.1:4040/", "http://127.0.0.1:4040/control"}));

    d.btnok->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(decode(fileBytes()).contains(QStringLiteral("[REMOTE]")));
    EXPECT_FALSE(host.remoteChanged);
}

TEST_F(RemotePageTest, LoadsEveryKey) {
    writeIni(QStringLiteral("[REMOTE]\nEnabled=1\nBind=0.0.0.0\nPort=8080\nToken=abc123\nViewerNeedsToken=1\n"
                            "OscPort=9000\nOscFeedback=10.0.0.9:9001\n"));
    open();
    EXPECT_TRUE(page().cb_RemoteEnabled->isChecked());
    EXPECT_TRUE(page().RB_RemoteLan->isChecked());
    EXPECT_EQ(page().edt_RemotePort->value(), 8080);
    EXPECT_EQ(page().edt_RemoteToken->text(), QStringLiteral("abc123"));
    EXPECT_TRUE(page().cb_ViewerNeedsToken->isChecked());
    EXPECT_EQ(page().edt_OscPort->value(), 9000);
    EXPECT_EQ(page().edt_OscFeedback->text(), QStringLiteral("10.0.0.9:9001"));
    EXPECT_FALSE(page().changed()) << "showing the file changes nothing";
    EXPECT_EQ(shownUrls(), (QStringList{"http://192.168.5.20:8080/", "http://192.168.5.20:8080/control",
                                        "http://127.0.0.1:8080/", "http://127.0.0.1:8080/control"}));
}

TEST_F(RemotePageTest, OkStoresEveryKeyAndTellsTheWindow) {
    Tfrm_Config& d = open();
    page().cb_RemoteEnabled->setChecked(true);
    page().RB_RemoteLan->setChecked(true);
    page().edt_RemotePort->setValue(5050);
    page().edt_RemoteToken->setText(QStringLiteral("  secret  "));
    page().cb_ViewerNeedsToken->setChecked(true);
    page().edt_OscPort->setValue(7000);
    page().edt_OscFeedback->setText(QStringLiteral("127.0.0.1:7001"));
    d.btnok->click();

    RemoteSettings expected;
    expected.enabled = true;
    expected.bind = QStringLiteral("0.0.0.0");
    expected.port = 5050;
    expected.token = QStringLiteral("secret");
    expected.viewerNeedsToken = true;
    expected.oscPort = 7000;
    expected.oscFeedback = QStringLiteral("127.0.0.1:7001");
    EXPECT_EQ(stored(), expected);
    EXPECT_TRUE(host.remoteChanged);
}

TEST_F(RemotePageTest, CancelStoresNothing) {
    Tfrm_Config& d = open();
    page().cb_RemoteEnabled->setChecked(true);
    d.btncancel->click();
    EXPECT_FALSE(fileExists());
    EXPECT_FALSE(host.remoteChanged);
}

TEST_F(RemotePageTest, AnAddressFromTheFileStaysWhileItsChoiceStays) {
    writeIni(QStringLiteral("[REMOTE]\nBind=192.168.5.20\n"));
    Tfrm_Config& d = open();
    EXPECT_TRUE(page().RB_RemoteLan->isChecked());
    EXPECT_EQ(shownUrls(), (QStringList{"http://192.168.5.20:4040/", "http://192.168.5.20:4040/control"}));
    page().RB_RemoteLocal->setChecked(true);
    EXPECT_EQ(page().settings().bind, QStringLiteral("127.0.0.1"));
    page().RB_RemoteLan->setChecked(true);
    page().edt_RemotePort->setValue(4041);
    d.btnok->click();
    EXPECT_EQ(stored().bind, QStringLiteral("192.168.5.20"));
    EXPECT_EQ(stored().port, 4041);
}

TEST_F(RemotePageTest, EnablingWithoutATokenGeneratesOneAndTheButtonANewOne) {
    open();
    page().cb_RemoteEnabled->setChecked(true);
    const QString first = page().edt_RemoteToken->text();
    EXPECT_TRUE(isToken(first)) << first.toStdString();
    page().cb_RemoteEnabled->setChecked(false);
    page().cb_RemoteEnabled->setChecked(true);
    EXPECT_EQ(page().edt_RemoteToken->text(), first) << "a token is kept";
    page().btn_NewToken->click();
    const QString second = page().edt_RemoteToken->text();
    EXPECT_TRUE(isToken(second));
    EXPECT_NE(second, first);
}

TEST_F(RemotePageTest, EveryControlHasANameAndAFocusStop) {
    open();
    RemotePage& p = page();
    for (QWidget* w : std::initializer_list<QWidget*>{p.cb_RemoteEnabled, p.RB_RemoteLocal, p.RB_RemoteLan,
                                                      p.edt_RemotePort, p.edt_RemoteToken, p.btn_NewToken,
                                                      p.cb_ViewerNeedsToken, p.edt_OscPort, p.edt_OscFeedback}) {
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
        EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << w->objectName().toStdString();
    }
    for (const auto& shown : p.shownAddresses()) {
        EXPECT_FALSE(shown.url->accessibleName().isEmpty());
        EXPECT_EQ(shown.code->accessibleName(), QStringLiteral("二维码：") + shown.url->text());
    }
}

// What zbarimg reads from the picture of a QR code widget.
QString decodeWithZbar(QrCodeWidget& code, const QString& dir) {
    const QString png = dir + QStringLiteral("/code.png");
    if (!code.grab().save(png))
        return QStringLiteral("(not saved)");
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    if (!zbar.waitForFinished(20000))
        return QStringLiteral("(zbarimg did not finish)");
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

TEST_F(RemotePageTest, EachQrCodeReadsAsItsShownAddress) {
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) << "zbar-tools is missing";
    writeIni(QStringLiteral("[REMOTE]\nBind=0.0.0.0\nPort=65535\n"));
    open();
    ASSERT_EQ(page().shownAddresses().size(), 4);
    for (const auto& shown : page().shownAddresses())
        EXPECT_EQ(decodeWithZbar(*shown.code, dirPath()), shown.url->text());
}

TEST(QrMatrixTest, EncodesALongAddressAndRendersWithAQuietZone) {
    const auto matrix = EncodeQr(QStringLiteral("http://[2001:db8:85a3::8a2e:370:7334]:65535/control"));
    ASSERT_TRUE(matrix.has_value());
    EXPECT_EQ((matrix->size - 17) % 4, 0) << "a QR code is 17 + 4 * version modules wide";
    const QImage image = RenderQr(*matrix, 3);
    EXPECT_EQ(image.width(), (matrix->size + 8) * 3);
    EXPECT_EQ(image.pixelColor(11, 11), QColor(Qt::white)) << "quiet zone";
    EXPECT_EQ(image.pixelColor(12, 12), QColor(Qt::black)) << "corner of the finder pattern";
}

struct HostsCase {
    const char* bind;
    QStringList hosts;
};
void PrintTo(const HostsCase& c, std::ostream* os) {
    *os << c.bind;
}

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

TEST(RemoteUrlTest, BracketsAnIpv6Host) {
    EXPECT_EQ(ViewerUrl(QStringLiteral("2001:db8::5"), 4040), QStringLiteral("http://[2001:db8::5]:4040/"));
    EXPECT_EQ(ControlUrl(QStringLiteral("10.0.0.5"), 80), QStringLiteral("http://10.0.0.5:80/control"));
}

} // namespace
