#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace hv {
namespace {

QByteArray Contents(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)");
}

void Put(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

class SettingsFileTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

TEST_F(SettingsFileTest, BesideTheProgramWhileItsFolderTakesFilesElseInTheConfigurationFolder)
{
    QDir(dir.path()).mkpath("program");
    QDir(dir.path()).mkpath("config");
    const QString program = path("program"), config = path("config");
    const QString beside = path("program/HV.cnf"), configured = path("config/HV.cnf");

    SettingsPlace p = FindSettingsPlace(program, true, config);
    EXPECT_EQ(p.readPath, beside);
    EXPECT_EQ(p.writePath, beside);

    p = FindSettingsPlace(program, false, config);
    EXPECT_EQ(p.readPath, configured) << "no file anywhere";
    EXPECT_EQ(p.writePath, configured);

    Put(beside, "old");
    p = FindSettingsPlace(program, false, config);
    EXPECT_EQ(p.readPath, beside) << "an older file beside the program is read until one is written";
    EXPECT_EQ(p.writePath, configured);

    Put(configured, "new");
    p = FindSettingsPlace(program, false, config);
    EXPECT_EQ(p.readPath, configured) << "once written, the configuration folder's file counts";
    EXPECT_EQ(p.writePath, configured);
}

TEST_F(SettingsFileTest, ReadsWhatIsThereAndTellsWhyAFileCannotBeRead)
{
    SettingsRead r = ReadSettingsFile(path("HV.cnf"));
    EXPECT_FALSE(r.exists);
    EXPECT_TRUE(r.error.isEmpty());

    Put(path("HV.cnf"), QByteArray("1\r\n\0\xff", 5));
    r = ReadSettingsFile(path("HV.cnf"));
    EXPECT_TRUE(r.exists);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.bytes, QByteArray("1\r\n\0\xff", 5));

    QDir(dir.path()).mkpath("folder/HV.cnf");
    r = ReadSettingsFile(path("folder/HV.cnf"));
    EXPECT_TRUE(r.exists) << "a folder in the file's place";
    EXPECT_FALSE(r.error.isEmpty());

    ASSERT_EQ(symlink("nowhere", path("link.cnf").toLocal8Bit().constData()), 0);
    r = ReadSettingsFile(path("link.cnf"));
    EXPECT_TRUE(r.exists) << "a link to nothing";
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(SettingsFileTest, WritesTheBytesCreatingTheFolderAndReportsAFailure)
{
    const QString target = path("deeper/still/HV.cnf");
    EXPECT_EQ(WriteSettingsFile(target, "a\r\nb\r\n"), QString());
    EXPECT_EQ(Contents(target), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(WriteSettingsFile(target, "c\r\n"), QString());
    EXPECT_EQ(Contents(target), QByteArray("c\r\n"));
    EXPECT_EQ(QDir(path("deeper/still")).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"})
        << "no temporary file left behind";

    Put(path("plain"), "x");
    EXPECT_FALSE(WriteSettingsFile(path("plain/HV.cnf"), "y").isEmpty()) << "a file where the folder should be";
}

// Runs body in a child process and returns its exit status.
template <typename Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

TEST_F(SettingsFileTest, AFullDiskLeavesThePreviousFileWhole)
{
    const QString target = path("HV.cnf");
    const QByteArray old(3000, 'o');
    Put(target, old);
    // A file size limit fails the write part way, as a full disk would.
    const int status = InChild([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString reason = WriteSettingsFile(target, QByteArray(5000, 'n'));
        std::fprintf(stderr, "reported: %s\n", qPrintable(reason));
        _exit(reason.isEmpty() ? 1 : 0);
    });
    EXPECT_EQ(status, 0) << "the failed write must be reported";
    EXPECT_EQ(Contents(target), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"});
}

TEST_F(SettingsFileTest, AKillDuringABurstOfWritesLeavesTheOldOrTheNewFileNeverATornOne)
{
    const QString target = path("HV.cnf");
    // Large enough that a write takes several system calls.
    const QByteArray a(600000, 'a'), b = QByteArray(400000, 'b') + "\r\n";
    Put(target, a);
    std::mt19937 random(12345);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            for (int i = 0;; ++i)
                WriteSettingsFile(target, i % 2 ? a : b);
        }
        usleep(std::uniform_int_distribution<int>(1000, 30000)(random));
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        const QByteArray now = Contents(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": a torn file of " << now.size() << " bytes";
        (now == a ? sawA : sawB)++;
    }
    EXPECT_GT(sawB, 0) << "no write ever completed: the kills proved nothing";
}

} // namespace
} // namespace hv
