// A writer killed at any moment leaves the old or the new file, never a mix.
#include "ini_test_support.h"

#include <QDir>
#include <QElapsedTimer>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class KilledWriter : public IniFixture {
protected:
    static QByteArray fileWith(int counter) {
        QByteArray bytes = "[SYSTEM]\r\nCounter=" + QByteArray::number(counter) + "\r\n";
        for (int s = 0; s < 20; ++s) {
            bytes += "[Section" + QByteArray::number(s) + "]\r\n";
            for (int k = 0; k < 40; ++k)
                bytes += "Key" + QByteArray::number(k) + "=" + QByteArray(20, char('a' + k % 26)) + "\r\n";
        }
        return bytes;
    }

    // Writes counter values from first on, as fast as it can, until killed.
    pid_t startWriter(int first) const {
        const pid_t pid = fork();
        if (pid == 0) {
            try {
                IniFile ini(path());
                for (int i = first;; ++i)
                    ini.writeInteger("SYSTEM", "Counter", i);
            } catch (...) {
                _exit(2);
            }
        }
        return pid;
    }

    // The counter in the file, or -1 when the file is not one the writer could have made.
    int counterInFile() const {
        const int counter = IniFile(path()).readInteger("SYSTEM", "Counter", -1);
        return fileBytes() == fileWith(counter) ? counter : -1;
    }
};

TEST_F(KilledWriter, LeavesAWholeFile) {
    putFile(fileWith(0));
    std::mt19937 random(12345);
    int last = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t pid = startWriter(last + 1);
        ASSERT_GT(pid, 0);

        // Wait until the writer is busy, then kill it a random moment later.
        const int target = last + 1 + int(random() % 3);
        QElapsedTimer waited;
        waited.start();
        int seen = last;
        while (seen < target && waited.elapsed() < 10000) {
            usleep(100);
            const int counter = IniFile(path()).readInteger("SYSTEM", "Counter", -1);
            seen = qMax(seen, counter);
        }
        usleep(useconds_t(random() % 2000));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << status;
        ASSERT_GE(seen, target) << "the writer made no progress";

        const int counter = counterInFile();
        ASSERT_GE(counter, seen) << "round " << round << ": " << visibleBytes(fileBytes());
        last = counter;
    }
    // Temporary files of writes cut short stay behind; they are never mistaken for the settings.
    const QStringList leftovers = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden);
    std::cout << "30 kills, " << last << " writes, " << leftovers.size() - 1 << " writes cut short\n";
}

} // namespace
