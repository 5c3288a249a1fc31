#include "ini_test_support.h"
#include "remote_settings.h"

#include <QRegularExpression>

using RemoteSettingsTest = IniFixture;

TEST_F(RemoteSettingsTest, AFileWithoutTheSectionKeepsEverythingOffOnLoopback) {
    putFile("[SYSTEM]\r\njsMode=1\r\n");
    IniFile ini(path());
    EXPECT_EQ(LoadRemoteSettings(ini), RemoteSettings{});
    EXPECT_FALSE(LoadRemoteSettings(ini).enabled);
    EXPECT_EQ(LoadRemoteSettings(ini).bind, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(LoadRemoteSettingsEnsuringToken(ini).token, QString());
    EXPECT_EQ(fileBytes(), QByteArray("[SYSTEM]\r\njsMode=1\r\n")) << "nothing is written while remote is off";
}

TEST_F(RemoteSettingsTest, StoredValuesRoundTrip) {
    IniFile ini(path());
    const RemoteSettings s{true, "0.0.0.0", 8080, "abc", true, 9000, "127.0.0.1:9001", true};
    SaveRemoteSettings(ini, s);
    EXPECT_EQ(LoadRemoteSettings(IniFile(path())), s);
}

TEST_F(RemoteSettingsTest, TheTokenStaysOutOfTheCodeUnlessAsked) {
    putFile("[REMOTE]\r\nEnabled=1\r\n");
    EXPECT_FALSE(LoadRemoteSettings(IniFile(path())).tokenInCode);
    IniFile ini(path());
    RemoteSettings s = LoadRemoteSettings(ini);
    s.tokenInCode = true;
    SaveRemoteSettings(ini, s);
    EXPECT_TRUE(fileBytes().contains("TokenInCode=1")) << fileBytes().toStdString();
    EXPECT_TRUE(LoadRemoteSettings(IniFile(path())).tokenInCode);
    s.tokenInCode = false;
    SaveRemoteSettings(ini, s);
    EXPECT_TRUE(fileBytes().contains("TokenInCode=0"));
    EXPECT_FALSE(LoadRemoteSettings(IniFile(path())).tokenInCode);
}

TEST_F(RemoteSettingsTest, OutOfRangePortsFallBack) {
    putFile("[REMOTE]\r\nPort=70000\r\nOscPort=-3\r\nBind=\r\n");
    const RemoteSettings s = LoadRemoteSettings(IniFile(path()));
    EXPECT_EQ(s.port, 4040);
    EXPECT_EQ(s.oscPort, 0);
    EXPECT_EQ(s.bind, QStringLiteral("127.0.0.1"));
}

TEST_F(RemoteSettingsTest, EnablingWithoutATokenStoresANewOne) {
    putFile("[REMOTE]\r\nEnabled=1\r\n");
    IniFile ini(path());
    const QString token = LoadRemoteSettingsEnsuringToken(ini).token;
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(token).hasMatch()) << token.toStdString();
    EXPECT_EQ(LoadRemoteSettings(IniFile(path())).token, token);
    EXPECT_NE(GenerateRemoteToken(), GenerateRemoteToken());
}
