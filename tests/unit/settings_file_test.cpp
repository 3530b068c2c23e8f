#include "settings/settings_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <vector>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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

TEST(FolderTrust, OnlyAFolderOfTheUsersOrRootsThatNoOneElseWritesHoldsTheSettings)
{
    constexpr unsigned User = 1000, Other = 1001, Root = 0;
    struct Case {
        const char *what;
        unsigned owner, mode;
        bool userCanWrite;
        FolderTrust expected;
    };
    const Case cases[] = {
        {"the user's own", User, 0755, true, FolderTrust::Own},
        {"root's, the user being root", Root, 0755, true, FolderTrust::Own},
        {"root's, read only to the user", Root, 0755, false, FolderTrust::ReadOnly},
        {"the user's, made read only", User, 0555, false, FolderTrust::ReadOnly},
        {"anyone writes it", User, 0777, true, FolderTrust::Shared},
        {"sticky and world-writable, like /tmp", Root, 01777, true, FolderTrust::Shared},
        {"the group writes it", User, 0775, true, FolderTrust::Shared},
        {"another user's", Other, 0755, false, FolderTrust::Shared},
        {"another user's that the user may write", Other, 0700, true, FolderTrust::Shared},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TrustOf(User, c.owner, c.mode, c.userCanWrite), c.expected) << c.what;
}

TEST_F(SettingsFileTest, BesideTheProgramInAFolderOfItsOwnElseInTheConfigurationFolder)
{
    QDir(dir.path()).mkpath("program");
    QDir(dir.path()).mkpath("config");
    const QString program = path("program"), config = path("config");
    const QString beside = path("program/HV.cnf"), configured = path("config/HV.cnf");

    SettingsPlace p = FindSettingsPlace(program, FolderTrust::Own, config);
    EXPECT_EQ(p.readPath, beside);
    EXPECT_EQ(p.writePath, beside);
    EXPECT_EQ(p.fallbackPath, configured) << "where the settings go when the file there cannot be written";

    p = FindSettingsPlace(program, FolderTrust::ReadOnly, config);
    EXPECT_EQ(p.readPath, configured) << "no file anywhere";
    EXPECT_EQ(p.writePath, configured);

    Put(beside, "old");
    p = FindSettingsPlace(program, FolderTrust::ReadOnly, config);
    EXPECT_EQ(p.readPath, beside) << "an older file beside the program is read until one is written";
    EXPECT_EQ(p.writePath, configured);

    // Others can write there: whatever stands there may have been put by one of them.
    p = FindSettingsPlace(program, FolderTrust::Shared, config);
    EXPECT_EQ(p.readPath, configured);
    EXPECT_EQ(p.writePath, configured);

    Put(configured, "new");
    p = FindSettingsPlace(program, FolderTrust::ReadOnly, config);
    EXPECT_EQ(p.readPath, configured) << "once written, the configuration folder's file counts";
    EXPECT_EQ(p.writePath, configured);
}

TEST_F(SettingsFileTest, AFolderOthersCanWriteIsShared)
{
    QDir(dir.path()).mkpath("open");
    ASSERT_EQ(chmod(path("open").toLocal8Bit().constData(), 01777), 0);
    EXPECT_EQ(FolderTrustOf(path("open")), FolderTrust::Shared);
    ASSERT_EQ(chmod(path("open").toLocal8Bit().constData(), 0700), 0);
    EXPECT_EQ(FolderTrustOf(path("open")), FolderTrust::Own);
    EXPECT_EQ(FolderTrustOf(path("nowhere")), FolderTrust::Shared);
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

// A character device of the test's own, like /dev/zero: never a link to the machine's.
bool MakeZeroDevice(const QString &path)
{
    return mknod(path.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, 5)) == 0;
}

TEST_F(SettingsFileTest, ReadsNothingButARegularFileOfBoundedSizeAndNeverWaits)
{
    const QByteArray fifo = path("fifo.cnf").toLocal8Bit();
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    ASSERT_EQ(symlink("fifo.cnf", path("to-fifo.cnf").toLocal8Bit().constData()), 0);
    std::vector<const char *> refused = {"fifo.cnf", "to-fifo.cnf", "huge.cnf", "long.cnf"};
    if (MakeZeroDevice(path("zero")) && symlink("zero", path("to-zero.cnf").toLocal8Bit().constData()) == 0)
        refused.push_back("to-zero.cnf");
    Put(path("huge.cnf"), QByteArray(SettingsFileLimit + 1, 'x'));
    QByteArray lines;
    for (int i = 0; i <= SettingsLineCountLimit; ++i)
        lines += "1\r\n";
    Put(path("long.cnf"), lines);
    Put(path("real.cnf"), "1\r\n2\r\n");
    ASSERT_EQ(symlink("real.cnf", path("link.cnf").toLocal8Bit().constData()), 0);

    for (const char *name : refused) {
        const SettingsRead r = ReadSettingsFile(path(name));
        EXPECT_TRUE(r.exists) << name;
        EXPECT_FALSE(r.error.isEmpty()) << name;
        EXPECT_TRUE(r.bytes.isEmpty()) << name;
    }
    EXPECT_EQ(ReadSettingsFile(path("link.cnf")).bytes, QByteArray("1\r\n2\r\n")) << "a link in the user's own folder";
    const SettingsRead notFollowed = ReadSettingsFile(path("link.cnf"), false);
    EXPECT_TRUE(notFollowed.bytes.isEmpty());
    EXPECT_FALSE(notFollowed.error.isEmpty()) << "a link where links are not followed";
}

// Lines are counted as the reader splits them, whatever ends them: LF CR is two line ends.
TEST_F(SettingsFileTest, EveryKindOfLineEndIsHeldToTheSameLineLimit)
{
    struct Case {
        const char *name;
        QByteArray end;
        int linesPerEnd;
    };
    for (const Case &c : {Case{"LF", "\n", 1}, Case{"CR LF", "\r\n", 1}, Case{"CR", "\r", 1}, Case{"LF CR", "\n\r", 2}}) {
        const auto file = [&](int lines) {
            QByteArray bytes;
            for (int i = 0; i < lines / c.linesPerEnd; ++i)
                bytes += "1" + c.end;
            return bytes;
        };
        Put(path("limit.cnf"), file(SettingsLineCountLimit));
        Put(path("over.cnf"), file(SettingsLineCountLimit + 2) + "1");
        const SettingsRead limit = ReadSettingsFile(path("limit.cnf")), over = ReadSettingsFile(path("over.cnf"));
        EXPECT_TRUE(limit.error.isEmpty()) << c.name << ": " << limit.error.toStdString();
        EXPECT_EQ(limit.bytes.size(), file(SettingsLineCountLimit).size()) << c.name;
        EXPECT_FALSE(over.error.isEmpty()) << c.name << ": a file over the limit was read";
        EXPECT_TRUE(over.bytes.isEmpty()) << c.name;
    }
}

TEST_F(SettingsFileTest, TellsWhyAPlaceCannotTakeTheFile)
{
    EXPECT_EQ(SettingsWriteProblem(path("HV.cnf")), QString()) << "nothing there yet";
    Put(path("HV.cnf"), "x");
    EXPECT_EQ(SettingsWriteProblem(path("HV.cnf")), QString());

    QDir(dir.path()).mkpath("folder/HV.cnf");
    EXPECT_FALSE(SettingsWriteProblem(path("folder/HV.cnf")).isEmpty()) << "a folder in its place";
    ASSERT_EQ(symlink("nowhere", path("dangling.cnf").toLocal8Bit().constData()), 0);
    EXPECT_FALSE(SettingsWriteProblem(path("dangling.cnf")).isEmpty()) << "a link to nothing";
    if (geteuid() != 0) { // root writes into any folder
        QDir(dir.path()).mkpath("closed");
        Put(path("closed/HV.cnf"), "x");
        ASSERT_EQ(chmod(path("closed").toLocal8Bit().constData(), 0555), 0);
        ASSERT_EQ(symlink(path("closed/HV.cnf").toLocal8Bit().constData(), path("into-closed.cnf").toLocal8Bit().constData()), 0);
        EXPECT_FALSE(SettingsWriteProblem(path("into-closed.cnf")).isEmpty()) << "a link into a read-only folder";
        chmod(path("closed").toLocal8Bit().constData(), 0755);
    }
}

TEST_F(SettingsFileTest, LeftoverTemporariesOfOursAreRemovedAndNothingElse)
{
    const auto age = [this](const char *name, int seconds) {
        const timespec when{time(nullptr) - seconds, 0};
        const timespec times[2] = {when, when};
        ASSERT_EQ(utimensat(AT_FDCWD, path(name).toLocal8Bit().constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    for (const char *name : {"HV.cnf.aB3xYz", "HV.cnf.Qw12er", "HV.cnf", "HV.cnf.bak", "HV.cnf.abcdefg", "other.aB3xYz"})
        Put(path(name), "x");
    ASSERT_EQ(symlink(path("HV.cnf").toLocal8Bit().constData(), path("HV.cnf.link01").toLocal8Bit().constData()), 0);
    for (const char *name : {"HV.cnf.aB3xYz", "HV.cnf", "HV.cnf.bak", "HV.cnf.abcdefg", "other.aB3xYz"})
        age(name, 3600);
    age("HV.cnf.link01", 3600);
    // HV.cnf.Qw12er is fresh: a copy on another display may be writing it right now.

    RemoveLeftoverTemporaries(dir.path());
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System);
    left.sort();
    EXPECT_EQ(left, (QStringList{"HV.cnf", "HV.cnf.Qw12er", "HV.cnf.abcdefg", "HV.cnf.bak", "HV.cnf.link01", "other.aB3xYz"}));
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
