// The safeguards on their own: which tokens are strong enough, what the
// operator is told about a listening address, the back-off's timing on a
// fake clock, and the settings file kept private once it holds a token.
#include "ini_file.h"
#include "remote_exposure.h"
#include "remote_settings.h"
#include "remote_token.h"
#include "token_backoff.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {
struct TokenCase {
    const char* token;
    bool accepted;
};

void PrintTo(const TokenCase& c, std::ostream* os) {
    *os << '"' << c.token << '"';
}

class TokenStrength : public ::testing::TestWithParam<TokenCase> {};

TEST_P(TokenStrength, IsJudgedByLengthAndVariety) {
    const TokenCase& c = GetParam();
    const QString problem = tokenProblem(QString::fromUtf8(c.token));
    EXPECT_EQ(problem.isEmpty(), c.accepted) << problem.toStdString();
    if (!c.accepted) {
        EXPECT_TRUE(problem.contains(QStringLiteral("远程控制没有打开"))) << problem.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenStrength,
    ::testing::Values(TokenCase{"", true}, // no token: control closed, viewing open
                      TokenCase{"4821", false}, TokenCase{"abcdefghijklmno", false},
                      TokenCase{"12345678901234567890", true}, TokenCase{"1234567890123456", false},
                      TokenCase{"aaaaaaaaaaaaaaaaaaaaaaaa", false}, TokenCase{"abababababababababababab", false},
                      TokenCase{"0123456789abcdef", true}, TokenCase{"correct horse battery", true},
                      TokenCase{"e2e0123456789abcdef0123456789abc", true}));

TEST(TokenStrength, TheGeneratedTokenIsAccepted) {
    for (int i = 0; i < 50; ++i)
        EXPECT_TRUE(tokenProblem(GenerateRemoteToken()).isEmpty());
    EXPECT_TRUE(tokenProblem(QStringLiteral("4821")).contains(QStringLiteral("太短")));
}

TEST(ExposureWarning, NamesTheAddressAndOscWhenListeningBeyondThisComputer) {
    RemoteSettings s;
    s.enabled = true;
    for (const char* loopback : {"127.0.0.1", "::1", "127.0.0.2"}) {
        s.bind = QString::fromLatin1(loopback);
        EXPECT_TRUE(exposureWarning(s).isEmpty()) << loopback;
    }
    s.bind = QStringLiteral("0.0.0.0");
    const QString everywhere = exposureWarning(s);
    EXPECT_TRUE(everywhere.contains(QStringLiteral("0.0.0.0"))) << everywhere.toStdString();
    EXPECT_FALSE(everywhere.contains(QStringLiteral("OSC")));
    s.oscPort = 9000;
    s.bind = QStringLiteral("192.168.1.20");
    const QString withOsc = exposureWarning(s);
    EXPECT_TRUE(withOsc.contains(QStringLiteral("192.168.1.20"))) << withOsc.toStdString();
    EXPECT_TRUE(withOsc.contains(QStringLiteral("OSC"))) << withOsc.toStdString();
    EXPECT_TRUE(withOsc.contains(QStringLiteral("9000"))) << withOsc.toStdString();
    s.enabled = false;
    EXPECT_TRUE(exposureWarning(s).isEmpty());
}

TEST(TokenBackoff, WaitsDoubleAfterTheFreeFailuresPerAddressAndAreForgotten) {
    qint64 now = 0;
    TokenBackoff backoff({3, 250, 2000, 60000, 4096}, [&] { return now; });
    const QHostAddress guesser(QStringLiteral("192.168.1.66"));
    const QHostAddress other(QStringLiteral("192.168.1.7"));
    QList<qint64> waits;
    for (int i = 0; i < 8; ++i) {
        waits << backoff.failure(guesser);
        now += 10;
    }
    EXPECT_EQ(waits, QList<qint64>({0, 0, 0, 250, 500, 1000, 2000, 2000}));
    EXPECT_EQ(backoff.failure(other), 0) << "another address is not slowed";
    EXPECT_EQ(backoff.pendingDelay(guesser), 2000);

    now += 59000; // not quiet long enough: the count goes on
    EXPECT_EQ(backoff.failure(guesser), 2000);
    now += 60000;
    EXPECT_EQ(backoff.failure(guesser), 0) << "a quiet address starts afresh";
}

TEST(TokenBackoff, ItsTableIsBounded) {
    qint64 now = 0;
    TokenBackoff backoff({1, 100, 100, 60000, 16}, [&] { return now; });
    const QHostAddress first(QStringLiteral("10.0.0.1"));
    backoff.failure(first);
    for (int i = 2; i < 100; ++i) {
        ++now;
        backoff.failure(QHostAddress(QStringLiteral("10.0.0.%1").arg(i)));
    }
    EXPECT_EQ(backoff.failure(first), 0) << "the stalest address made room";
}

class SettingsFileMode : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    static int modeOf(const QString& path) {
        struct stat info {};
        return stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
    }
};

TEST_F(SettingsFileMode, AFileThatHoldsTheTokenIsTheOwnersAlone) {
    const QString path = m_dir.filePath(QStringLiteral("js.ini"));
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SYSTEM]\r\nMute=0\r\n");
    }
    ASSERT_TRUE(
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    IniFile ini(path);
    ini.writeBool(QStringLiteral("SYSTEM"), QStringLiteral("Mute"), true);
    EXPECT_EQ(modeOf(path), 0644) << "no token, no change";

    ini.writeString(QStringLiteral("REMOTE"), QStringLiteral("Enabled"), QStringLiteral("1"));
    EXPECT_EQ(LoadRemoteSettingsEnsuringToken(ini).token.size(), 32);
    EXPECT_EQ(modeOf(path), 0600) << "tightened when the token was written";
    ini.writeBool(QStringLiteral("SYSTEM"), QStringLiteral("Mute"), false);
    EXPECT_EQ(modeOf(path), 0600);
}

TEST_F(SettingsFileMode, ANewFileAndItsNewFolderAreTheOwnersAlone) {
    const QString path = m_dir.filePath(QStringLiteral("config/horavox/js.ini"));
    IniFile ini(path, true);
    RemoteSettings s;
    s.enabled = true;
    s.token = GenerateRemoteToken();
    SaveRemoteSettings(ini, s);
    EXPECT_EQ(modeOf(path), 0600);
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("config/horavox"))), 0700);
    EXPECT_EQ(modeOf(m_dir.filePath(QStringLiteral("config"))), 0700);
    EXPECT_EQ(LoadRemoteSettings(IniFile(path)).token, s.token);
}
} // namespace
