// Files the program did not write, and places it cannot write to.
#include "ini_test_support.h"

#include <QDir>
#include <QElapsedTimer>

#include <csignal>
#include <functional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Helpers over the fixture's temporary directory and its path().
class BadFile : public IniFixture {
protected:
    // Reads a spread of keys; none of them may crash the reader.
    static void readMany(const IniFile& ini) {
        // 6 sections × 20 keys × three typed readers make 360 reads, whose results are ignored;
        // only their return is tested.
        for (const char* section : {"SYSTEM", "TIME", "TimeLabel", "BK", "Sound", "Hotkey"}) {
            for (int i = 0; i < 20; ++i) {
                const QString key = QStringLiteral("K%1").arg(i);
                ini.readString(section, key, "d");
                ini.readInteger(section, key, 1);
                ini.readBool(section, key, true);
            }
        }
    }
};

// Five seeds each fill 64 KiB with random bytes. A key that cannot be found reads as the default,
// and a bool written afterwards reads back both from the same object and from a fresh IniFile on
// the file.
TEST_F(BadFile, RandomBytesReadAndWriteWithoutHarm) {
    for (unsigned seed = 1; seed <= 5; ++seed) {
        std::mt19937 random(seed);
        QByteArray bytes(64 * 1024, Qt::Uninitialized);
        for (char& c : bytes)
            c = char(random());
        putFile(bytes);
        IniFile ini(path());
        readMany(ini);
        EXPECT_EQ(ini.readString("SYSTEM", "Mute", "none"), "none");
        ini.writeBool("SYSTEM", "Mute", true);
        EXPECT_TRUE(ini.readBool("SYSTEM", "Mute", false));
        EXPECT_TRUE(IniFile(path()).readBool("SYSTEM", "Mute", false));
    }
}

// The file grows by sections of 20 keys until it passes 5 MiB, and [SYSTEM] is appended last,
// after every other section. The first read's time is only printed; the 1000 later reads must take
// under 500 ms together.
TEST_F(BadFile, FiveMegabytesStayCheapAfterTheFirstRead) {
    QByteArray bytes;
    for (int s = 0; bytes.size() < 5 * 1024 * 1024; ++s) {
        bytes += "[Section" + QByteArray::number(s) + "]\r\n";
        for (int k = 0; k < 20; ++k)
            bytes += "Key" + QByteArray::number(k) + "=value " + QByteArray::number(s * 100 + k) + "\r\n";
    }
    bytes += "[SYSTEM]\r\nMute=0\r\n";
    putFile(bytes);

    IniFile ini(path());
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(ini.readBool("SYSTEM", "Mute", true));
    const qint64 firstMs = timer.elapsed();
    timer.restart();
    for (int i = 0; i < 1000; ++i)
        ini.readString("Section" + QString::number(i * 7), "key" + QString::number(i % 20), "d");
    const qint64 thousandMs = timer.elapsed();
    std::cout << "5 MB file: first read " << firstMs << " ms, 1000 further reads " << thousandMs << " ms\n";
    // Asked as section700 and KEY19, this finds Section700/Key19, so case does not matter;
    // 700*100+19 gives value 70019.
    EXPECT_EQ(ini.readString("section700", "KEY19", "d"), "value 70019");
    EXPECT_LT(thousandMs, 500);

    // Only the one line changes (section 5, key 3 gives 503); every other byte of the 5 MiB stays
    // as it was.
    ini.writeString("Section5", "Key3", "changed");
    QByteArray expected = bytes;
    expected.replace("Key3=value 503\r\n", "Key3=changed\r\n");
    EXPECT_TRUE(fileBytes() == expected);
}

// A short head holding [SYSTEM], then 100-byte comment lines up to 17 MiB, then a [Late] section
// whose last line has no line break. After a write to Mute, the file is the new head followed by
// the rest byte for byte.
TEST_F(BadFile, OnlyTheStartOfAHugeFileIsReadAndTheRestIsKept) {
    QByteArray head = "[SYSTEM]\r\nMute=0\r\n";
    QByteArray rest;
    const QByteArray line = "; " + QByteArray(98, 'x') + "\r\n";
    while (head.size() + rest.size() < (17 << 20))
        rest += line;
    rest += "[Late]\r\nKey=1";
    putFile(head + rest);

    IniFile ini(path());
    EXPECT_FALSE(ini.readBool("SYSTEM", "Mute", true));
    ini.writeBool("SYSTEM", "Mute", true);
    EXPECT_TRUE(ini.readBool("SYSTEM", "Mute", false));
    QByteArray expected = "[SYSTEM]\r\nMute=1\r\n" + rest;
    EXPECT_TRUE(fileBytes() == expected);

    // A new section goes after the unread rest, so that the keys there stay in their sections.
    ini.writeInteger("BK", "ColorStyle", 2);
    // The new section goes at the very end, after the unterminated Key=1 line, with a line break
    // first so that the two do not join.
    expected += "\r\n[BK]\r\nColorStyle=2\r\n";
    EXPECT_TRUE(fileBytes() == expected);
    EXPECT_TRUE(ini.readBool("SYSTEM", "Mute", false));
}

// A 10000-byte line with no equals sign inside a section is kept unchanged through a write to a
// later key.
TEST_F(BadFile, LongLineIsKeptWhole) {
    const QByteArray stray(10000, 's');
    putFile("[SYSTEM]\r\n" + stray + "\r\nMute=0\r\n");
    IniFile ini(path());
    ini.writeBool("SYSTEM", "Mute", true);
    EXPECT_TRUE(fileBytes() == "[SYSTEM]\r\n" + stray + "\r\nMute=1\r\n");
}

// Each of these refuses the write; the text names the file.
void expectWriteRefused(const QString& path) {
    // A file that is missing or cannot be read gives the default of 7. The write must throw
    // IniWriteError, whose what() is the fixed message followed by the path and whose path() is
    // the path; a normal return is a failure.
    IniFile ini(path);
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", 7), 7);
    try {
        ini.writeInteger("SYSTEM", "ShowMode", 2);
        ADD_FAILURE() << "write to " << path.toStdString() << " succeeded";
    } catch (const IniWriteError& error) {
        EXPECT_EQ(std::string(error.what()), "无法写入设置文件：" + path.toStdString());
        EXPECT_EQ(error.path(), path);
    }
    // The refused value is not read back as if it had been stored.
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", 7), 7);
}

TEST_F(BadFile, UnwritableDirectoryRefusesTheWrite) {
    if (geteuid() == 0) {
        // Permissions do not hold root back; a system directory does.
        expectWriteRefused(QStringLiteral("/sys/js.ini"));
        return;
    }
    // The owner gets read and search but no write on this directory; write permission is given
    // back at the end.
    const QString dir = m_dir.filePath("locked");
    ASSERT_TRUE(QDir().mkdir(dir));
    ASSERT_TRUE(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner));
    expectWriteRefused(dir + "/js.ini");
    QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(BadFile, MissingDirectoryRefusesTheWrite) {
    // Missing parent directories are not created, so three missing levels refuse the write.
    expectWriteRefused(m_dir.filePath("no/such/dir/js.ini"));
}

TEST_F(BadFile, FileInPlaceOfTheDirectoryRefusesTheWrite) {
    putFile("[SYSTEM]\r\n");
    // path() is a regular file, so nothing can be created beneath it.
    expectWriteRefused(path() + "/js.ini");
}

TEST_F(BadFile, DirectoryInPlaceOfTheFileRefusesTheWrite) {
    ASSERT_TRUE(QDir().mkdir(path()));
    expectWriteRefused(path());
}

TEST_F(BadFile, PipeInPlaceOfTheFileNeitherBlocksNorIsReplaced) {
    // A named pipe at the path: the write is refused without blocking on the pipe, and stat
    // afterwards still finds a FIFO, not a regular file put in its place.
    ASSERT_EQ(mkfifo(QFile::encodeName(path()).constData(), 0600), 0);
    expectWriteRefused(path());
    struct stat info {};
    ASSERT_EQ(stat(QFile::encodeName(path()).constData(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

// Runs check in a child process that permissions hold back (the user nobody
// when the tests run as root) and returns its complaint, empty when none.
std::string runUnprivileged(const QString& dir, const std::function<std::string()>& check) {
    // As root, the directory and every entry in it are handed to this user. The child, once it has
    // switched to that user, is then their owner, and the owner permission bits hold it back.
    constexpr uid_t kNobody = 65534;
    if (geteuid() == 0) {
        for (const QString& name : QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            chown(QFile::encodeName(dir + '/' + name).constData(), kNobody, kNobody);
        chown(QFile::encodeName(dir).constData(), kNobody, kNobody);
    }
    int fds[2];
    if (pipe(fds) != 0)
        return "no pipe";
    const pid_t pid = fork();
    // In the child the group is dropped before the user, since after setuid the process could no
    // longer change its group. The complaint goes back through the pipe, and _exit leaves without
    // running the parent's cleanup.
    if (pid == 0) {
        close(fds[0]);
        std::string complaint;
        if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0))
            complaint = "cannot become nobody";
        else
            complaint = check();
        if (write(fds[1], complaint.data(), complaint.size()) < 0)
            _exit(2);
        _exit(0);
    }
    // The parent closes its write end so that read sees end of file once the child exits. It then
    // collects the exit status and notes a child that died or exited non-zero.
    close(fds[1]);
    std::string complaint;
    char buffer[256];
    for (ssize_t got; (got = read(fds[0], buffer, sizeof buffer)) > 0;)
        complaint.append(buffer, size_t(got));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        complaint += " (child failed)";
    return complaint;
}

// The file is write-only for its owner. The unprivileged child must read the default and must have
// the write refused with the usual message rather than replace the file. The parent gives read
// permission back to check that the bytes are unchanged.
TEST_F(BadFile, UnreadableFileIsNotOverwritten) {
    const QByteArray before = "[SYSTEM]\r\nShowMode=1\r\n";
    putFile(before);
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::WriteOwner));
    const QString file = path();
    EXPECT_EQ(runUnprivileged(m_dir.path(),
                              [&]() -> std::string {
                                  IniFile ini(file);
                                  if (ini.readInteger("SYSTEM", "ShowMode", 7) != 7)
                                      return "read an unreadable file";
                                  try {
                                      ini.writeInteger("SYSTEM", "Hint", 1);
                                  } catch (const IniWriteError& error) {
                                      return error.what() == "无法写入设置文件：" + file.toStdString()
                                                 ? std::string()
                                                 : std::string("wrong text: ") + error.what();
                                  }
                                  return "wrote over an unreadable file";
                              }),
              "");
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(fileBytes(), before);
}

// Inside the child the first read succeeds, and only then is the directory locked. The write is
// refused, the directory is unlocked, and the same object still reads 1, not the refused 2.
TEST_F(BadFile, FailedWriteLeavesTheFileAsItWas) {
    const QByteArray before = "[SYSTEM]\r\nShowMode=1\r\n";
    putFile(before);
    const QString file = path();
    const QString dir = m_dir.path();
    EXPECT_EQ(runUnprivileged(dir,
                              [&]() -> std::string {
                                  IniFile ini(file);
                                  if (ini.readInteger("SYSTEM", "ShowMode", 7) != 1)
                                      return "first read";
                                  QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner);
                                  bool refused = false;
                                  try {
                                      ini.writeInteger("SYSTEM", "ShowMode", 2);
                                  } catch (const IniWriteError&) {
                                      refused = true;
                                  }
                                  QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
                                  if (!refused)
                                      return "write into a locked directory succeeded";
                                  if (ini.readInteger("SYSTEM", "ShowMode", 7) != 1)
                                      return "the refused value is read back";
                                  return {};
                              }),
              "");
    EXPECT_EQ(fileBytes(), before);
}

// A disk that fills up in the middle of the write, which also stops root.
TEST_F(BadFile, WriteFailingHalfwayLeavesTheOldFileAndNoLeftovers) {
    const QByteArray before = "[SYSTEM]\r\nShowMode=1\r\n";
    putFile(before);
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", 7), 1);

    // RLIMIT_FSIZE caps files at the old file's size plus 10 bytes, so writing a 200-character
    // Caption passes the cap partway. With SIGXFSZ ignored, the oversized write returns an error
    // instead of ending the process. The limit and the handler are restored before the checks.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = rlim_t(before.size() + 10);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    bool refused = false;
    try {
        ini.writeString("SYSTEM", "Caption", QString(200, u'x'));
    } catch (const IniWriteError&) {
        refused = true;
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_TRUE(refused);
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(ini.readString("SYSTEM", "Caption", "none"), "none");
    // Only js.ini is left in the directory: the cut-short write leaves no temporary file, and its
    // value does not read back.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"js.ini"});
}

} // namespace
