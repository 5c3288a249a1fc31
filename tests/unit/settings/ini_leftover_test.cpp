// Temporary files that writes cut short by a kill left behind go away when
// the settings file is opened; nothing else in the directory is touched.
#include "ini_test_support.h"

#include <QDateTime>
#include <QDir>

namespace {

class Leftovers : public IniFixture {
protected:
    // A file named name in the directory, last changed secondsAgo seconds ago.
    QString putAged(const QString& name, int secondsAgo) const {
        const QString file = m_dir.filePath(name);
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[SYSTEM]\r\n");
        f.flush(); // else the write at close would set the time anew
        EXPECT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
        return file;
    }

    QStringList names() const {
        QStringList list = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        return list;
    }
};

TEST_F(Leftovers, OpeningRemovesOnlyOldTemporaryFilesOfTheSettings) {
    putFile("[SYSTEM]\r\nMute=1\r\n");
    putAged(".js.ini.1a2b3c.tmp", 120);      // a write killed two minutes ago
    putAged(".js.ini.zz9.tmp", 3600);        // and one an hour ago
    putAged(".js.ini.4d5e.tmp", 5);          // possibly a write in progress
    putAged(".other.ini.1a2b3c.tmp", 120);   // another file's
    putAged(".js.ini.1A2B.tmp", 120);        // not a name a write makes
    putAged(".js.ini..tmp", 120);            // no tag
    putAged(".js.ini.1a2b3c.tmp.keep", 120); // not ending in .tmp
    putAged("js.ini.1a2b3c.tmp", 120);       // not hidden
    putAged("notes.txt", 120);

    IniFile ini(path());
    EXPECT_EQ(names(), QStringList({".js.ini..tmp", ".js.ini.1A2B.tmp", ".js.ini.1a2b3c.tmp.keep", ".js.ini.4d5e.tmp",
                                    ".other.ini.1a2b3c.tmp", "js.ini", "js.ini.1a2b3c.tmp", "notes.txt"}));
    EXPECT_TRUE(ini.readBool("SYSTEM", "Mute", false));
}

TEST_F(Leftovers, ALinkNamedLikeALeftoverIsLeftAlone) {
    const QString kept = putAged("kept.txt", 120);
    ASSERT_TRUE(QFile::link(kept, m_dir.filePath(".js.ini.abc.tmp")));
    IniFile ini(path());
    EXPECT_TRUE(QFileInfo(m_dir.filePath(".js.ini.abc.tmp")).isSymLink());
    EXPECT_TRUE(QFile::exists(kept));
}

TEST_F(Leftovers, LeftoversBesideTheTargetOfALinkGoToo) {
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("real"));
    const QString real = m_dir.filePath("real/settings.ini");
    ASSERT_TRUE(QFile::link(real, path()));
    putAged("real/.settings.ini.q1w2.tmp", 120);
    putAged("real/.settings.ini.q1w3.tmp", 10);
    IniFile ini(path());
    EXPECT_FALSE(QFile::exists(m_dir.filePath("real/.settings.ini.q1w2.tmp")));
    EXPECT_TRUE(QFile::exists(m_dir.filePath("real/.settings.ini.q1w3.tmp")));
}

} // namespace
