/*
 * Checks that writes made while an IniFile::Batch is alive stay in memory, can be read back at
 * once, and reach the file together when the batch is committed. A batch destroyed without a
 * commit discards its writes, and the IniFile then rereads the disk. Nested batches write nothing
 * until the outermost one commits. A commit whose write fails throws IniWriteError.
 */
#include "ini_test_support.h"

#include <QDir>
#include <QFile>

namespace {

using IniBatch = IniFixture;

TEST_F(IniBatch, WritesReachTheDiskTogetherAtCommit) {
    putFile("[A]\r\nx=1\r\n");
    IniFile ini(path());
    {
        IniFile::Batch batch(ini);
        ini.writeInteger("A", "x", 2);
        ini.writeString("B", "y", "新");
        // Deleting x right after rewriting it leaves no x line, so the committed file shows only
        // the net effect of the four calls.
        ini.deleteKey("A", "x");
        ini.writeInteger("A", "z", 3);
        EXPECT_EQ(fileBytes(), QByteArray("[A]\r\nx=1\r\n")); // nothing on disk yet
        EXPECT_EQ(ini.readInteger("A", "z", 0), 3);           // but read back at once
        batch.commit();
    }
    EXPECT_EQ(fileBytes(), QByteArray("[A]\r\nz=3\r\n[B]\r\ny=\xd0\xc2\r\n"));
}

TEST_F(IniBatch, ABatchLeftWithoutCommitWritesNothing) {
    putFile("[A]\r\nx=1\r\n");
    IniFile ini(path());
    try {
        IniFile::Batch batch(ini);
        ini.writeInteger("A", "x", 2);
        throw std::runtime_error("stopped half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(fileBytes(), QByteArray("[A]\r\nx=1\r\n"));
    EXPECT_EQ(ini.readInteger("A", "x", 0), 1); // the memory copy follows the disk again
}

TEST_F(IniBatch, NestedBatchesWriteOnceAtTheOutermostCommit) {
    IniFile ini(path());
    IniFile::Batch outer(ini);
    {
        IniFile::Batch inner(ini);
        ini.writeInteger("A", "x", 1);
        // The inner commit writes nothing while the outer batch is still open, as the fileExists
        // check below shows.
        inner.commit();
    }
    EXPECT_FALSE(fileExists());
    outer.commit();
    EXPECT_EQ(ini.readInteger("A", "x", 0), 1);
    EXPECT_TRUE(fileExists());
}

TEST_F(IniBatch, RefusedCommitThrowsTheWriteError) {
    const QString dir = m_dir.filePath("gone");
    ASSERT_TRUE(QDir().mkpath(dir));
    IniFile ini(dir + "/js.ini");
    IniFile::Batch batch(ini);
    ini.writeInteger("A", "x", 1);
    ASSERT_TRUE(QDir(dir).removeRecursively()); // the directory vanishes before the commit
    EXPECT_THROW(batch.commit(), IniWriteError);
}

} // namespace
