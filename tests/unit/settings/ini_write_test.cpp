// How each write and delete changes the bytes of the file.
#include "ini_test_support.h"

#include <QDir>
#include <QElapsedTimer>

#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One row of the write table: before is the file put on disk, change is the calls made on a fresh
// IniFile, and after is the exact bytes expected afterwards.
struct WriteCase {
    const char* label;
    QByteArray before; // empty: no file yet
    std::function<void(IniFile&)> change;
    QByteArray after;
};

void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.label;
}

class WriteFile : public IniFixture, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(WriteFile, ChangesOnlyWhatItMust) {
    const WriteCase& c = GetParam();
    // An empty before means the row starts with no file, so no row can start from an existing
    // empty file.
    if (!c.before.isEmpty())
        putFile(c.before);
    IniFile ini(path());
    c.change(ini);
    // The 4096 limit keeps whole files in the comparison; the default limit of 80 would hide
    // differences past the start.
    EXPECT_EQ(visibleBytes(fileBytes(), 4096), visibleBytes(c.after, 4096));
}

// The change shared by most rows sets SYSTEM/Mute to 1, so those rows differ only in the starting
// file.
void mute(IniFile& ini) {
    ini.writeBool("SYSTEM", "Mute", true);
}

// Rows show that unrelated lines, stored spelling, blanks and the byte-order mark survive a write.
// Once the file is rewritten, LF endings become CRLF. A new key goes right after the last key line
// of the first matching section block, ahead of comments and blank lines. Each CR or LF inside a
// value is written as a space, so "a\r\n" becomes "a" followed by two spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, WriteFile,
    ::testing::Values(
        WriteCase{"first write creates the file", "", mute, "[SYSTEM]\r\nMute=1\r\n"},
        WriteCase{"in place", "[SYSTEM]\r\nMute=0\r\nHint=1\r\n", mute, "[SYSTEM]\r\nMute=1\r\nHint=1\r\n"},
        WriteCase{"in place keeps the stored spelling and blanks", "[system]\r\n  mute = 0\r\n", mute,
                  "[system]\r\n  mute = 1\r\n"},
        WriteCase{"append key after the last key of the section",
                  "[SYSTEM]\r\nHint=1\r\n; about TIME\r\n\r\n[TIME]\r\nName_1=a\r\n", mute,
                  "[SYSTEM]\r\nHint=1\r\nMute=1\r\n; about TIME\r\n\r\n[TIME]\r\nName_1=a\r\n"},
        WriteCase{"append key to an empty section", "[SYSTEM]\r\n[TIME]\r\n", mute, "[SYSTEM]\r\nMute=1\r\n[TIME]\r\n"},
        WriteCase{"append section", "[TIME]\r\nName_1=a\r\n", mute, "[TIME]\r\nName_1=a\r\n[SYSTEM]\r\nMute=1\r\n"},
        WriteCase{"comments and stray lines kept byte for byte",
                  "; comment\r\n\xFF\xFE\x01 junk\r\n[SYSTEM]\r\n  stray text  \r\n# other=1\r\nMute=0\r\n[ open\r\n",
                  mute,
                  "; comment\r\n\xFF\xFE\x01 junk\r\n[SYSTEM]\r\n  stray text  \r\n# other=1\r\nMute=1\r\n[ open\r\n"},
        WriteCase{"LF read, CRLF written", "[SYSTEM]\nMute=0\n\n[TIME]\nName_1=a\n", mute,
                  "[SYSTEM]\r\nMute=1\r\n\r\n[TIME]\r\nName_1=a\r\n"},
        WriteCase{"no final newline", "[SYSTEM]\r\nHint=0", mute, "[SYSTEM]\r\nHint=0\r\nMute=1\r\n"},
        WriteCase{"byte-order mark kept", "\xEF\xBB\xBF[SYSTEM]\r\nMute=0\r\n", mute,
                  "\xEF\xBB\xBF[SYSTEM]\r\nMute=1\r\n"},
        WriteCase{"repeated key: the first changes", "[SYSTEM]\r\nMute=0\r\nMUTE=0\r\n", mute,
                  "[SYSTEM]\r\nMute=1\r\nMUTE=0\r\n"},
        WriteCase{"repeated section: the first block gets a new key", "[SYSTEM]\r\nHint=0\r\n[X]\r\n[SYSTEM]\r\n", mute,
                  "[SYSTEM]\r\nHint=0\r\nMute=1\r\n[X]\r\n[SYSTEM]\r\n"},
        WriteCase{"repeated section: a key of the later block changes there",
                  "[SYSTEM]\r\nHint=0\r\n[X]\r\n[system]\r\nMute=0\r\n", mute,
                  "[SYSTEM]\r\nHint=0\r\n[X]\r\n[system]\r\nMute=1\r\n"},
        WriteCase{"integer as decimal", "", [](IniFile& ini) { ini.writeInteger("BK", "BKC10", -16777214); },
                  "[BK]\r\nBKC10=-16777214\r\n"},
        WriteCase{"false as 0", "", [](IniFile& ini) { ini.writeBool("FLASH", "F1", false); }, "[FLASH]\r\nF1=0\r\n"},
        WriteCase{"GBK text", "",
                  [](IniFile& ini) { ini.writeString("NoteLabel", "Text_Stop2", QString::fromUtf8("超　时：")); },
                  "[NoteLabel]\r\nText_Stop2=\xB3\xAC\xA1\xA1\xCA\xB1\xA3\xBA\r\n"},
        WriteCase{"empty text", "[Title1]\r\nCaption=x\r\n",
                  [](IniFile& ini) { ini.writeString("Title1", "Caption", ""); }, "[Title1]\r\nCaption=\r\n"},
        WriteCase{"a line break in a value cannot open a section", "",
                  [](IniFile& ini) { ini.writeString("Title1", "Caption", "a\r\n[SYSTEM]\nMute=1"); },
                  "[Title1]\r\nCaption=a  [SYSTEM] Mute=1\r\n"},
        WriteCase{"delete removes the key line only", "[TIME]\r\nName_3=x\r\nTime_H_ST3=1\r\nNote_ST3=n\r\n",
                  [](IniFile& ini) { ini.deleteKey("TIME", "Name_3"); }, "[TIME]\r\nTime_H_ST3=1\r\nNote_ST3=n\r\n"},
        WriteCase{"delete of every line of a repeated key", "[TIME]\r\nName_3=a\r\n[X]\r\n[time]\r\nname_3=b\r\n",
                  [](IniFile& ini) { ini.deleteKey("Time", "NAME_3"); }, "[TIME]\r\n[X]\r\n[time]\r\n"},
        WriteCase{"delete of a missing key leaves the file alone", "[TIME]\nName_1=a",
                  [](IniFile& ini) { ini.deleteKey("TIME", "Name_3"); }, "[TIME]\nName_1=a"},
        WriteCase{"delete keeps the key of another section", "[A]\r\nk=1\r\n[B]\r\nk=2\r\n",
                  [](IniFile& ini) { ini.deleteKey("B", "k"); }, "[A]\r\nk=1\r\n[B]\r\n"}));

// Deleting one key of a stage leaves its other keys readable under another key spelling, while the
// deleted key reads as the default.
TEST_F(IniFixture, DeletedStageNameReadsAsMissingWhileItsTimesStay) {
    IniFile ini(path());
    ini.writeString("TIME", "Name_3", "Third");
    ini.writeInteger("TIME", "Time_s_ST3", 30);
    ini.deleteKey("TIME", "Name_3");
    EXPECT_EQ(ini.readString("TIME", "Name_3", ""), "");
    EXPECT_EQ(ini.readInteger("TIME", "Time_S_ST3", 0), 30);
}

// Writing an empty string still stores the key, so the read gives empty text rather than the
// default; a section never written still gives the default.
TEST_F(IniFixture, EmptyValueIsNotTheDefault) {
    IniFile ini(path());
    ini.writeString("Title1", "Caption", "");
    EXPECT_EQ(ini.readString("Title1", "Caption", "Velkaro"), "");
    EXPECT_EQ(ini.readString("Title2", "Caption", "Velkaro"), "Velkaro");
}

// Text outside the two-byte range is written as the four-byte sequence in the expected line, and a
// new IniFile reads it back unchanged.
TEST_F(IniFixture, CharacterOutsideGbkSurvivesTheRoundTrip) {
    const QString text = QString::fromUtf8("计时😀");
    IniFile(path()).writeString("Title1", "Caption", text);
    EXPECT_EQ(IniFile(path()).readString("Title1", "Caption", ""), text);
    EXPECT_TRUE(fileBytes().contains("Caption=\xBC\xC6\xCA\xB1\x94\x39\xFC\x36\r\n")) << visibleBytes(fileBytes());
}

// With no batch open, each write is in the file when it returns, and the second write appends
// after Mute.
TEST_F(IniFixture, EachWriteIsOnDiskWhenItReturns) {
    IniFile ini(path());
    ini.writeBool("SYSTEM", "Mute", true);
    EXPECT_EQ(fileBytes(), "[SYSTEM]\r\nMute=1\r\n");
    ini.writeInteger("SYSTEM", "ShowMode", 2);
    EXPECT_EQ(fileBytes(), "[SYSTEM]\r\nMute=1\r\nShowMode=2\r\n");
}

// No stale value outlives a change on disk. The same object sees the file being created, changed
// by another IniFile, rewritten in place, and removed.
TEST_F(IniFixture, ChangeByAnotherWriterIsSeenAtTheNextRead) {
    IniFile ini(path());
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), -1);
    putFile("[SYSTEM]\r\nShowMode=1\r\n");
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), 1);
    ini.writeInteger("SYSTEM", "ShowMode", 0);
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), 0);

    IniFile other(path());
    other.writeInteger("SYSTEM", "ShowMode", 2);
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), 2);

    putFile("[SYSTEM]\r\nShowMode=1\r\nMute=1\r\n"); // an editor rewriting the file in place
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), 1);
    // The write starts from the edited file, so the Mute line added by the editor is kept and Hint
    // is appended after it.
    ini.writeInteger("SYSTEM", "Hint", 1);
    EXPECT_EQ(fileBytes(), "[SYSTEM]\r\nShowMode=1\r\nMute=1\r\nHint=1\r\n");

    ASSERT_TRUE(QFile::remove(path()));
    // After the file is removed, the read returns the default instead of the last value seen.
    EXPECT_EQ(ini.readInteger("SYSTEM", "ShowMode", -1), -1);
}

// The mode set before the write must be the same after it, so rewriting the file must not reset
// its permissions.
TEST_F(IniFixture, WriteKeepsThePermissionsOfTheFile) {
    putFile("[SYSTEM]\r\nMute=0\r\n");
    ASSERT_TRUE(QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const auto before = QFile::permissions(path());
    IniFile(path()).writeBool("SYSTEM", "Mute", true);
    EXPECT_EQ(fileBytes(), "[SYSTEM]\r\nMute=1\r\n");
    EXPECT_EQ(QFile::permissions(path()), before);
}

// The link must stay a link, and the new content must land in the file it points to.
TEST_F(IniFixture, WriteThroughASymbolicLinkReplacesItsTarget) {
    const QString target = m_dir.filePath("real.ini");
    {
        QFile file(target);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SYSTEM]\r\nMute=0\r\n");
    }
    ASSERT_TRUE(QFile::link(target, path()));
    IniFile(path()).writeBool("SYSTEM", "Mute", true);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[SYSTEM]\r\nMute=1\r\n");
}

// js.ini -> a link -> the real file: every link of the chain stays a link.
TEST_F(IniFixture, WriteThroughAChainOfLinksReplacesTheFileAtItsEnd) {
    ASSERT_TRUE(QDir(m_dir.path()).mkpath("a/b"));
    const QString real = m_dir.filePath("a/b/real.ini");
    {
        QFile file(real);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[SYSTEM]\r\nMute=0\r\n");
    }
    // The middle link is relative to its own directory, not to js.ini's.
    const QString middle = m_dir.filePath("a/middle.ini");
    // The raw symlink call stores exactly the relative text b/real.ini, which resolves from a/ and
    // not from the directory holding js.ini.
    ASSERT_EQ(symlink("b/real.ini", QFile::encodeName(middle).constData()), 0);
    ASSERT_TRUE(QFile::link(middle, path()));

    IniFile ini(path());
    ini.writeBool("SYSTEM", "Mute", true);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(middle).isSymLink());
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "[SYSTEM]\r\nMute=1\r\n");
    EXPECT_TRUE(IniFile(path()).readBool("SYSTEM", "Mute", false));
}

// Two links that point at each other never reach a file, so the write throws IniWriteError, and
// neither link is replaced by a regular file.
TEST_F(IniFixture, WriteThroughALoopOfLinksFails) {
    const QString other = m_dir.filePath("other.ini");
    ASSERT_TRUE(QFile::link(path(), other));
    ASSERT_TRUE(QFile::link(other, path()));
    EXPECT_THROW(IniFile(path()).writeBool("SYSTEM", "Mute", true), IniWriteError);
    EXPECT_TRUE(QFileInfo(path()).isSymLink());
    EXPECT_TRUE(QFileInfo(other).isSymLink());
}

// 赸 is DA 5D in GBK: its second byte is "]".
TEST_F(IniFixture, SectionNameWithBracketAsSecondByteRoundTrips) {
    const QString name = QString::fromUtf8("赸");
    IniFile ini(path());
    // The second write must find the section again, so it changes the line in place instead of
    // adding a second section.
    ini.writeInteger(name, "Key", 1);
    ini.writeInteger(name, "Key", 2);
    EXPECT_EQ(fileBytes(), "[\xDA\x5D]\r\nKey=2\r\n") << visibleBytes(fileBytes());
    EXPECT_EQ(IniFile(path()).readInteger(name, "Key", -1), 2);
    // A name cut at the first 0x5D byte must match nothing, which shows the whole bracketed name
    // was kept as the section.
    EXPECT_EQ(IniFile(path()).readInteger("\xDA", "Key", -1), -1);
}

} // namespace

namespace {

// Returns the inode number of the file at path, or 0 when stat fails. The test compares it before
// and after the unchanged writes to tell whether the file was replaced.
ino_t inodeOf(const QString& path) {
    struct stat info {};
    return stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Saving the settings dialog writes every key; the ones that did not change cost no disk write.
TEST_F(IniFixture, SameValueAgainLeavesTheFileUntouched) {
    IniFile ini(path());
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < 100; ++i)
        ini.writeInteger("TIME", "Time_H_ST" + QString::number(i), i);
    const qint64 changedMs = timer.elapsed();

    // The second loop uses other spellings of the same section and keys, with the same values, so
    // none of its writes should change the file.
    const ino_t before = inodeOf(path());
    timer.restart();
    for (int i = 0; i < 100; ++i)
        ini.writeInteger("time", "TIME_H_ST" + QString::number(i), i);
    const qint64 unchangedMs = timer.elapsed();
    // An equal inode shows that no write replaced the file.
    EXPECT_EQ(inodeOf(path()), before);
    // The timings are printed for a reader and not checked, since they vary from machine to
    // machine.
    std::cout << "100 new keys " << changedMs << " ms, 100 unchanged " << unchangedMs << " ms\n";
}

} // namespace
