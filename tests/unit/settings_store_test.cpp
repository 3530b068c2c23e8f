// Where a run's settings come from and go to: beside the program in a folder of the
// user's own, else in the configuration folder, never over a file the reader refused,
// never through a link or a folder swapped in the meantime.
#include "settings/settings_codec.h"
#include "settings/settings_file.h"
#include "settings/settings_store.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <cstring>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <thread>
#include <unistd.h>

namespace hv {
namespace {

using hvtest::Contents;
using hvtest::Put;

// What a file system entry is, without following a link.
std::string Kind(const QString &path)
{
    struct stat st { };
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "nothing";
    if (S_ISLNK(st.st_mode))
        return "link";
    if (S_ISFIFO(st.st_mode))
        return "pipe";
    if (S_ISCHR(st.st_mode))
        return "device";
    if (S_ISDIR(st.st_mode))
        return "folder";
    return "file";
}

class SettingsStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(program());
        chmod(QFile::encodeName(dir.path()).constData(), 0700);
    }
    QString path(const QString &name) const { return dir.filePath(name); }
    QString program() const { return path("program"); }
    QString config() const { return path("config/Huvelo"); }
    QString beside() const { return path("program/HV.cnf"); }
    QString configured() const { return path("config/Huvelo/HV.cnf"); }

    // One run: what it read, what it was told, and what it wrote at its end.
    struct Run {
        std::optional<QByteArray> read;
        QString told;
    };
    Run run(const QByteArray &written = "saved\r\n", const QString &configFolder = QString())
    {
        SettingsStore store(program(), configFolder.isNull() ? config() : configFolder);
        Run r;
        r.read = store.Load(&r.told);
        store.Save(written, &r.told);
        return r;
    }

    QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, BesideTheProgramInAFolderOfItsOwnElseInTheConfigurationFolder)
{
    Run r = run("first\r\n");
    EXPECT_FALSE(r.read.has_value());
    EXPECT_EQ(Contents(beside()), "first\r\n");
    EXPECT_FALSE(QFileInfo::exists(config())) << "the configuration folder is made only when it is needed";
    r = run("second\r\n");
    EXPECT_EQ(r.read, QByteArray("first\r\n"));
    EXPECT_TRUE(r.told.isEmpty());

    // Others can write the program's folder: whatever stands there may be theirs.
    ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 01777), 0);
    r = run("third\r\n");
    EXPECT_FALSE(r.read.has_value()) << "read from a folder others write";
    EXPECT_EQ(Contents(beside()), "second\r\n");
    EXPECT_EQ(Contents(configured()), "third\r\n");
    EXPECT_EQ(run().read, QByteArray("third\r\n"));
}

// Runs `body` with the program's folder closed for writing: a read-only mount of its own
// for root (whom no mode stops), its mode for anyone else. Its complaints, none when all held.
std::string WithReadOnlyFolder(const QString &folder, const std::function<std::string()> &body)
{
    const QByteArray name = QFile::encodeName(folder);
    if (geteuid() != 0) {
        chmod(name.constData(), 0555);
        const std::string complaints = body();
        chmod(name.constData(), 0755);
        return complaints;
    }
    int channel[2];
    if (pipe(channel) != 0)
        return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        std::string complaints;
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(name.constData(), name.constData(), nullptr, MS_BIND, nullptr) != 0 ||
            mount(nullptr, name.constData(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0)
            complaints = std::string("no read-only mount: ") + std::strerror(errno);
        else
            complaints = body();
        [[maybe_unused]] const ssize_t n = write(channel[1], complaints.data(), complaints.size());
        _exit(0);
    }
    close(channel[1]);
    std::string complaints;
    char buffer[512];
    for (ssize_t n; (n = read(channel[0], buffer, sizeof buffer)) > 0;)
        complaints.append(buffer, static_cast<std::size_t>(n));
    close(channel[0]);
    waitpid(child, nullptr, 0);
    return complaints;
}

// A folder the user cannot write (a program in a read-only place): an older file there is
// read until one is written in the configuration folder, and from then on that one.
TEST_F(SettingsStoreTest, AnOlderFileInAFolderClosedForWritingIsReadUntilOneIsWrittenElsewhere)
{
    run("in the program's folder\r\n");
    const std::string complaints = WithReadOnlyFolder(program(), [&] {
        std::string c;
        const Run first = run("first run\r\n");
        if (first.read != QByteArray("in the program's folder\r\n"))
            c += "the file beside the program was not read; ";
        if (Contents(configured()) != "first run\r\n")
            c += "the settings were not written to the configuration folder; ";
        if (run().read != QByteArray("first run\r\n"))
            c += "the configuration folder's file was not read once it was there; ";
        return c;
    });
    EXPECT_EQ(complaints, "");
    EXPECT_EQ(Contents(beside()), "in the program's folder\r\n");
}

// Both places hold a file (a copy moved between folders, a folder that was closed for a
// while): the newer one holds the last run's settings.
TEST_F(SettingsStoreTest, WhereBothPlacesHoldAFileTheNewerIsRead)
{
    const auto setAge = [](const QString &file, int secondsAgo) {
        const timespec when{time(nullptr) - secondsAgo, 0};
        const timespec times[2] = {when, when};
        ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    };
    Put(beside(), "beside\r\n");
    Put(configured(), "configured\r\n");
    setAge(beside(), 3600);
    setAge(configured(), 60);
    EXPECT_EQ(run("next\r\n").read, QByteArray("configured\r\n"));
    EXPECT_EQ(Contents(beside()), "next\r\n") << "the program's folder is where they go";
    setAge(configured(), 7200);
    EXPECT_EQ(run().read, QByteArray("next\r\n"));
}

// A file the reader refuses is never written to, replaced or renamed over: the run keeps
// its settings in the configuration folder and says so once, the next runs too, silently.
TEST_F(SettingsStoreTest, AFileTheReaderRefusedIsNeverWrittenOver)
{
    QByteArray tooManyLines;
    for (int i = 0; i < SettingsLineCountLimit / 2 + 1; ++i)
        tooManyLines += "t\n\r";
    const QByteArray tooBig = QByteArray(SettingsFileLimit, 'x') + "\r\n" + QByteArray(9 * 1024 * 1024, 'j');
    const struct {
        const char *name;
        std::function<bool()> plant;
        std::string kind;
    } cases[] = {
        {"a pipe", [&] { return mkfifo(QFile::encodeName(beside()).constData(), 0600) == 0; }, "pipe"},
        {"a link to a pipe",
         [&] {
             return mkfifo(QFile::encodeName(path("pipe")).constData(), 0600) == 0 &&
                 symlink(QFile::encodeName(path("pipe")).constData(), QFile::encodeName(beside()).constData()) == 0;
         },
         "link"},
        {"a link to a device of the test's own",
         [&] {
             return mknod(QFile::encodeName(path("zero")).constData(), S_IFCHR | 0600, makedev(1, 5)) == 0 &&
                 symlink(QFile::encodeName(path("zero")).constData(), QFile::encodeName(beside()).constData()) == 0;
         },
         "link"},
        {"lines ending in LF CR, too many of them", [&] { return Put(beside(), tooManyLines), true; }, "file"},
        {"settings followed by junk, too big", [&] { return Put(beside(), tooBig), true; }, "file"},
    };
    for (const auto &c : cases) {
        QDir(program()).removeRecursively();
        QDir(path("config")).removeRecursively();
        QFile::remove(path("pipe"));
        QFile::remove(path("zero"));
        QDir().mkpath(program());
        if (!c.plant()) {
            std::fprintf(stderr, "%s: cannot be made here, skipped\n", c.name);
            continue;
        }
        const QByteArray before = c.kind == "file" ? Contents(beside()) : QByteArray();
        Run r = run("one\r\n");
        EXPECT_FALSE(r.read.has_value()) << c.name;
        EXPECT_TRUE(r.told.contains(QDir::toNativeSeparators(configured()))) << c.name << ": " << r.told.toStdString();
        EXPECT_EQ(Kind(beside()), c.kind) << c.name;
        EXPECT_TRUE(c.kind != "file" || Contents(beside()) == before) << c.name << ": written over";
        EXPECT_EQ(Kind(path("zero")), QFileInfo::exists(path("zero")) ? "device" : "nothing") << c.name;
        EXPECT_EQ(Contents(configured()), "one\r\n") << c.name;

        r = run("two\r\n");
        EXPECT_EQ(r.read, QByteArray("one\r\n")) << c.name;
        EXPECT_TRUE(r.told.isEmpty()) << c.name << ": told again";
        EXPECT_EQ(Kind(beside()), c.kind) << c.name;
        EXPECT_TRUE(c.kind != "file" || Contents(beside()) == before) << c.name << ": written over on a later run";
        EXPECT_EQ(Contents(configured()), "two\r\n") << c.name;
    }
}

TEST_F(SettingsStoreTest, WithNoOtherPlaceARefusedFileLeavesTheRunUnsaved)
{
    ASSERT_EQ(mkfifo(QFile::encodeName(beside()).constData(), 0600), 0);
    const Run r = run("lost\r\n", QStringLiteral(""));
    EXPECT_TRUE(r.told.contains(QStringLiteral("не будут сохранены"))) << r.told.toStdString();
    EXPECT_EQ(Kind(beside()), "pipe");
}

TEST_F(SettingsStoreTest, SettingsTooLargeForTheFileLeaveThePreviousFileAsItIs)
{
    run("small\r\n");
    SettingsStore store(program(), config());
    QString told;
    ASSERT_EQ(store.Load(&told), QByteArray("small\r\n"));
    store.Save(QByteArray(SettingsFileLimit + 1, 'w'), &told);
    EXPECT_FALSE(told.isEmpty());
    EXPECT_EQ(Contents(beside()), "small\r\n");
    EXPECT_EQ(QDir(program()).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"});
}

// The configuration folder gets the same care as the program's: the user's own, written
// by no one else, no link in its place. Where neither place can be trusted the run
// keeps its settings unsaved and says so once.
TEST_F(SettingsStoreTest, AConfigurationFolderThatIsNotTheUsersAloneIsNeitherReadNorWritten)
{
    ASSERT_EQ(chmod(QFile::encodeName(program()).constData(), 0777), 0);
    Put(path("elsewhere/HV.cnf"), "planted\r\n");
    ASSERT_EQ(chmod(QFile::encodeName(path("elsewhere")).constData(), 0777), 0);
    QDir().mkpath(path("config"));
    const struct {
        const char *name;
        std::function<void()> make;
    } cases[] = {
        {"a link into a folder others write",
         [&] {
             ASSERT_EQ(symlink(QFile::encodeName(path("elsewhere")).constData(), QFile::encodeName(config()).constData()), 0);
         }},
        {"a folder others write",
         [&] {
             Put(configured(), "planted\r\n");
             ASSERT_EQ(chmod(QFile::encodeName(config()).constData(), 0777), 0);
         }},
    };
    for (const auto &c : cases) {
        QFile::remove(config());
        QDir(config()).removeRecursively();
        c.make();
        const Run r = run("mine\r\n");
        EXPECT_FALSE(r.read.has_value()) << c.name << ": the planted file was read";
        EXPECT_TRUE(r.told.contains(QStringLiteral("не будут сохранены"))) << c.name << ": " << r.told.toStdString();
        EXPECT_EQ(Contents(path("elsewhere/HV.cnf")), "planted\r\n") << c.name;
        EXPECT_EQ(Contents(configured()), "planted\r\n") << c.name;
        EXPECT_FALSE(QFileInfo::exists(beside())) << c.name;
    }
}

// Another user who may write the folder above the program's swaps the program's folder
// with one of theirs, again and again: every read and write stays in the folder that was
// checked, and nothing of the victim's outside it is ever touched.
TEST_F(SettingsStoreTest, AFolderSwappedAfterTheCheckLeadsNothingElsewhere)
{
    const QString victim = path("victim");
    Put(victim, "the victim's own\n");
    Put(path("attacker/HV.cnf"), "");
    QFile::remove(path("attacker/HV.cnf"));
    ASSERT_EQ(symlink(QFile::encodeName(victim).constData(), QFile::encodeName(path("attacker/HV.cnf")).constData()), 0);
    ASSERT_EQ(chmod(QFile::encodeName(path("attacker")).constData(), 0777), 0);
    Put(beside(), "mine\r\n");

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const QByteArray a = QFile::encodeName(program()), b = QFile::encodeName(path("attacker"));
        while (!stop)
            if (syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
                ++swaps;
    });
    int runs = 0;
    for (; runs < 300; ++runs) {
        SettingsStore store(program(), config());
        QString told;
        const std::optional<QByteArray> read = store.Load(&told);
        ASSERT_FALSE(read && *read == QByteArray("the victim's own\n")) << "read through the attacker's link";
        store.Save("run " + QByteArray::number(runs) + "\r\n", &told);
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps, 100) << "the swaps never raced the runs";
    EXPECT_EQ(Contents(victim), "the victim's own\n");
    EXPECT_EQ(Kind(path("attacker/HV.cnf")) == "link" || Kind(beside()) == "link", true) << "the link was replaced";
}

// The program's folder sits in a folder another user may write (a group folder without
// the sticky bit), beside another folder of the user's with settings of its own. The other
// user swaps the two, again and again: the run takes only the folder that holds its own
// program file, so the other folder's file is never replaced nor its leftover swept.
TEST_F(SettingsStoreTest, OnlyTheFolderThatHoldsTheProgramFileIsTheProgramsFolder)
{
    const QString shared = path("shared"), mine = path("shared/huvelo"), other = path("shared/other");
    Put(mine + "/huvelo", "the program\n");
    Put(other + "/HV.cnf", "the other folder's\r\n");
    Put(other + "/.HV.cnf.tmp-aB3xYz", "a leftover of its own run\n");
    const timespec old{time(nullptr) - 7200, 0};
    const timespec times[2] = {old, old};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(other + "/.HV.cnf.tmp-aB3xYz").constData(), times, 0), 0);
    ASSERT_EQ(chmod(QFile::encodeName(shared).constData(), 0777), 0);
    struct stat st { };
    ASSERT_EQ(stat(QFile::encodeName(mine + "/huvelo").constData(), &st), 0);
    const ProgramFile programFile{st.st_dev, st.st_ino, "huvelo"};

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        const QByteArray a = QFile::encodeName(mine), b = QFile::encodeName(other);
        while (!stop)
            if (syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_EXCHANGE) == 0)
                ++swaps;
    });
    int beside = 0;
    for (int runs = 0; runs < 300; ++runs) {
        SettingsStore store(mine, config(), programFile);
        QString told;
        const std::optional<QByteArray> read = store.Load(&told);
        ASSERT_FALSE(read && *read == QByteArray("the other folder's\r\n")) << "read the other folder's file";
        store.Save("run " + QByteArray::number(runs) + "\r\n", &told);
        beside += told.isEmpty();
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps, 100) << "the swaps never raced the runs";
    EXPECT_GT(beside, 0) << "the program's folder was never taken";
    const QString otherNow = QFileInfo::exists(other + "/huvelo") ? mine : other;
    EXPECT_EQ(Contents(otherNow + "/HV.cnf"), "the other folder's\r\n");
    EXPECT_TRUE(QFileInfo::exists(otherNow + "/.HV.cnf.tmp-aB3xYz")) << "the other folder's file was swept";
}

// An installed program's folder is never the settings' place, whoever runs it (root owns
// it, and would otherwise count it as its own), nor is any folder programs share, such as
// ~/.local/bin or one on the search path; a portable copy's folder still is.
TEST(ProgramFolderTest, FoldersProgramsShareAreNeverTheSettingsPlace)
{
    const QString searchPath = QStringLiteral("/usr/bin:/opt/tools/current:relative/folder::/home/ann/apps");
    const std::pair<const char *, bool> cases[] = {
        {"/usr/bin", true},
        {"/usr/local/bin", true},
        {"/bin", true},
        {"/usr/sbin", true},
        {"/usr/games", true},
        {"/usr/libexec/huvelo", true},
        {"/usr/lib/huvelo", true},
        {"/usr", true},
        {"/usr/local/huvelo", false},
        {"/usr/local", false},
        {"/opt/huvelo", false},
        {"/home/ann/huvelo", false},
        {"/usr/binary-copy", true},
        {"/usrx/bin", true},
        {"/root/huvelo", false},
        {"/tmp", false},
        {"/home/ann/.local/bin", true},
        {"/home/ann/bin", true},
        {"/home/ann/binaries", false},
        {"/home/ann/apps", true},
        {"/opt/tools/current", true},
        {"/home/ann/apps/huvelo", false},
        {"/relative/folder", false},
    };
    for (const auto &[path, shared] : cases)
        EXPECT_EQ(IsProgramFolder(QString::fromLatin1(path), searchPath), shared) << path;
}

// A copy installed for one user in ~/.local/bin, its folder the user's own: its settings
// still go to the configuration folder, and nothing is written beside it.
TEST_F(SettingsStoreTest, ACopyInTheUsersOwnBinFolderKeepsItsSettingsInTheConfigurationFolder)
{
    const QString bin = path("home/.local/bin");
    QDir().mkpath(bin);
    SettingsStore store(bin, config(), std::nullopt, QStringLiteral("/usr/bin:/bin"));
    QString told;
    EXPECT_FALSE(store.Load(&told).has_value());
    store.Save("saved\r\n", &told);
    EXPECT_TRUE(told.isEmpty()) << told.toStdString();
    EXPECT_EQ(Contents(configured()), "saved\r\n");
    EXPECT_FALSE(QFileInfo::exists(bin + "/HV.cnf"));
}

} // namespace
} // namespace hv
