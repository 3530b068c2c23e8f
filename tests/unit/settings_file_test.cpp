/*
 * Checks on a real file system how HV.cnf is read, written and replaced, and how the folder around
 * it is judged. A fixture test sets up files, links, pipes or devices in its temporary directory,
 * opens a SettingsFolder on it, calls Read, Write, WriteProblem or RemoveLeftoverTemporaries and
 * then looks at the disk. Write and WriteProblem return an empty string when all is well and a
 * reason otherwise. Steps that need root depend on geteuid or on whether mknod succeeded. The last
 * two tests fork, so that size limits and kills strike a child process only.
 */
#include "settings/settings_codec.h"
#include "settings/settings_file.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

using hvtest::Contents;
using hvtest::Put;

// GoogleTest builds a new fixture for each test, so each gets an empty directory, which
// QTemporaryDir deletes with its contents when the fixture goes.
class SettingsFileTest : public ::testing::Test {
protected:
    QString path(const QString &name) const { return dir.filePath(name); }
    // A folder of the test's, made where it is missing, held open.
    std::unique_ptr<SettingsFolder> folder(const QString &name) const
    {
        // Does nothing where the folder exists, so a test may fill it first and open it
        // afterwards. Some tests call folder() just for this step and drop the result.
        QDir().mkpath(path(name));
        auto opened = SettingsFolder::OpenProgramFolder(path(name), std::nullopt);
        // EXPECT and not ASSERT, because ASSERT leaves with a plain return and does not compile in
        // a function that returns a value.
        EXPECT_NE(opened, nullptr) << name.toStdString();
        return opened;
    }
    QTemporaryDir dir;
};

// TrustOf works on plain numbers, so owners and modes that only root could set up on disk can be
// tested by any user.
TEST(FolderTrust, OnlyAFolderOfTheUsersOrRootsThatNoOneElseWritesHoldsTheSettings)
{
    constexpr unsigned User = 1000, Other = 1001, Root = 0;
    struct Case {
        const char *what;
        unsigned owner, mode;
        bool userCanWrite;
        FolderTrust expected;
    };
    // Ownership and foreign write access come before read-only: another user's folder is Shared
    // even at 0755 with no write access for the user. The sticky bit does not help either, since
    // 01777 still lets others create files there.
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

TEST_F(SettingsFileTest, AFolderIsTrustedAsItIsWhenOpenedAndNeverThroughALink)
{
    QDir(dir.path()).mkpath("open");
    // Set with chmod because the mode mkpath gives depends on the umask, which chmod ignores.
    ASSERT_EQ(chmod(path("open").toLocal8Bit().constData(), 01777), 0);
    EXPECT_EQ(SettingsFolder::OpenProgramFolder(path("open"), std::nullopt)->Trust(), FolderTrust::Shared);
    ASSERT_EQ(chmod(path("open").toLocal8Bit().constData(), 0700), 0);
    // Trust is taken at opening, so the folder is opened again after the change of mode.
    EXPECT_EQ(SettingsFolder::OpenProgramFolder(path("open"), std::nullopt)->Trust(), FolderTrust::Own);
    EXPECT_EQ(SettingsFolder::OpenProgramFolder(path("nowhere"), std::nullopt), nullptr);
    // The target is relative and resolves beside the link. It was Own a moment ago, so the link is
    // the only reason left for refusing it.
    ASSERT_EQ(symlink("open", path("link").toLocal8Bit().constData()), 0);
    QString why;
    EXPECT_EQ(SettingsFolder::OpenProgramFolder(path("link"), std::nullopt, &why), nullptr) << "a link in the folder's place";
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(SettingsFolder::OpenFromRoot(path("link"), true), nullptr) << "nor when it is to be made";
    // None of the three levels exists yet. The last one has to come out closed to group and
    // others.
    const auto made = SettingsFolder::OpenFromRoot(path("made/for/us"), true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Trust(), FolderTrust::Own);
    EXPECT_EQ(QFileInfo(path("made/for/us")).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0) << "the user's alone";
}

TEST_F(SettingsFileTest, ReadsWhatIsThereAndTellsWhyAFileCannotBeRead)
{
    // A missing file is no failure: exists is false and error stays empty, which sets it apart
    // from a refusal.
    SettingsRead r = folder("empty")->Read(true);
    EXPECT_FALSE(r.exists);
    EXPECT_TRUE(r.error.isEmpty());

    // The explicit length of 5 keeps the NUL, where a plain C string would end after the line end.
    Put(path("plain/HV.cnf"), QByteArray("1\r\n\0\xff", 5));
    r = folder("plain")->Read(true);
    EXPECT_TRUE(r.exists);
    EXPECT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.bytes, QByteArray("1\r\n\0\xff", 5));

    // mkpath makes a directory that bears the file's name.
    QDir(dir.path()).mkpath("folder/HV.cnf");
    r = folder("folder")->Read(true);
    EXPECT_TRUE(r.Refused()) << "a folder in the file's place";

    const auto dangling = folder("dangling");
    ASSERT_EQ(symlink("nowhere", path("dangling/HV.cnf").toLocal8Bit().constData()), 0);
    EXPECT_TRUE(dangling->Read(true).Refused()) << "a link to nothing";
}

// A character device of the test's own, like /dev/zero: never a link to the machine's.
bool MakeZeroDevice(const QString &path) { return mknod(path.toLocal8Bit().constData(), S_IFCHR | 0600, makedev(1, 5)) == 0; }

TEST_F(SettingsFileTest, ReadsNothingButARegularFileOfBoundedSizeAndNeverWaits)
{
    // Opening a pipe that has no writer blocks by default, so a reader that did not guard against
    // this would hang the test here.
    folder("fifo");
    ASSERT_EQ(mkfifo(path("fifo/HV.cnf").toLocal8Bit().constData(), 0600), 0);
    folder("to-fifo");
    ASSERT_EQ(symlink(path("fifo/HV.cnf").toLocal8Bit().constData(), path("to-fifo/HV.cnf").toLocal8Bit().constData()), 0);
    std::vector<const char *> refused = {"fifo", "to-fifo", "huge", "long"};
    folder("to-zero");
    if (MakeZeroDevice(path("zero")) &&
        symlink(path("zero").toLocal8Bit().constData(), path("to-zero/HV.cnf").toLocal8Bit().constData()) == 0)
        refused.push_back("to-zero");
    // One byte over the size limit but a single line, so the size alone has to refuse it.
    Put(path("huge/HV.cnf"), QByteArray(SettingsFileLimit + 1, 'x'));
    QByteArray lines;
    // The <= makes one line more than the limit.
    for (int i = 0; i <= SettingsLineCountLimit; ++i)
        lines += "1\r\n";
    Put(path("long/HV.cnf"), lines);
    Put(path("real/HV.cnf"), "1\r\n2\r\n");
    folder("link");
    ASSERT_EQ(symlink(path("real/HV.cnf").toLocal8Bit().constData(), path("link/HV.cnf").toLocal8Bit().constData()), 0);

    for (const char *name : refused) {
        const SettingsRead r = folder(name)->Read(true);
        EXPECT_TRUE(r.Refused()) << name;
        EXPECT_TRUE(r.bytes.isEmpty()) << name;
    }
    EXPECT_EQ(folder("link")->Read(true).bytes, QByteArray("1\r\n2\r\n")) << "a link in the user's own folder";
    // The same link that was read with true: the argument decides whether a link is followed, and
    // a link not followed counts as refused, not as missing.
    const SettingsRead notFollowed = folder("link")->Read(false);
    EXPECT_TRUE(notFollowed.bytes.isEmpty());
    EXPECT_TRUE(notFollowed.Refused()) << "a link where links are not followed";
}

// Lines are counted as the reader splits them, whatever ends them: LF CR is two line ends.
TEST_F(SettingsFileTest, EveryKindOfLineEndIsHeldToTheSameLineLimit)
{
    struct Case {
        const char *name;
        QByteArray end;
        int linesPerEnd;
    };
    const auto place = folder("lines");
    // "1" followed by LF CR makes two lines, a "1" and a blank one, so that case needs half as
    // many ends for the same number of lines.
    for (const Case &c : {Case{"LF", "\n", 1}, Case{"CR LF", "\r\n", 1}, Case{"CR", "\r", 1}, Case{"LF CR", "\n\r", 2}}) {
        const auto file = [&](int lines) {
            QByteArray bytes;
            for (int i = 0; i < lines / c.linesPerEnd; ++i)
                bytes += "1" + c.end;
            return bytes;
        };
        Put(path("lines/HV.cnf"), file(SettingsLineCountLimit));
        const SettingsRead limit = place->Read(true);
        EXPECT_TRUE(limit.error.isEmpty()) << c.name << ": " << limit.error.toStdString();
        EXPECT_EQ(limit.bytes.size(), file(SettingsLineCountLimit).size()) << c.name;
        // Two over and not one, because of the division for LF CR. With a limit of, say, 10,
        // asking for 11 gives 5 ends and just 10 lines, while 12 gives 6 ends and 12 lines. The
        // "1" without an end adds one more.
        Put(path("lines/HV.cnf"), file(SettingsLineCountLimit + 2) + "1");
        const SettingsRead over = place->Read(true);
        EXPECT_TRUE(over.Refused()) << c.name << ": a file over the limit was read";
        EXPECT_TRUE(over.bytes.isEmpty()) << c.name;
        // The writer keeps to the same limits, so that what it writes reads back.
        EXPECT_FALSE(place->Write(file(SettingsLineCountLimit + 2) + "1").isEmpty()) << c.name;
        // Done after the refused write, which shows that a refusal does not spoil the open folder
        // for the next write.
        EXPECT_EQ(place->Write(file(SettingsLineCountLimit)), QString()) << c.name;
    }
    EXPECT_FALSE(place->Write(QByteArray(SettingsFileLimit + 1, 'x')).isEmpty()) << "a file too big to read back";
    // Hidden is needed because the writer's temporaries start with a dot. Neither the refused nor
    // the finished writes may leave one.
    EXPECT_EQ(QDir(path("lines")).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"});
}

TEST_F(SettingsFileTest, TellsWhyAPlaceCannotTakeTheFileAndNeverReplacesWhatIsNotAFile)
{
    EXPECT_EQ(folder("nothing")->WriteProblem(), QString()) << "nothing there yet";
    Put(path("plain/HV.cnf"), "x");
    EXPECT_EQ(folder("plain")->WriteProblem(), QString());

    QDir(dir.path()).mkpath("folder/HV.cnf");
    folder("dangling");
    ASSERT_EQ(symlink("nowhere", path("dangling/HV.cnf").toLocal8Bit().constData()), 0);
    folder("fifo");
    ASSERT_EQ(mkfifo(path("fifo/HV.cnf").toLocal8Bit().constData(), 0600), 0);
    folder("to-fifo");
    ASSERT_EQ(symlink(path("fifo/HV.cnf").toLocal8Bit().constData(), path("to-fifo/HV.cnf").toLocal8Bit().constData()), 0);
    std::vector<const char *> places = {"folder", "dangling", "fifo", "to-fifo"};
    folder("device");
    // Here the device stands in the file's own place, not behind a link.
    if (MakeZeroDevice(path("device/HV.cnf")))
        places.push_back("device");
    for (const char *name : places) {
        const auto place = folder(name);
        EXPECT_FALSE(place->WriteProblem().isEmpty()) << name;
        EXPECT_FALSE(place->Write("settings\r\n").isEmpty()) << name << ": written over";
        struct stat st { };
        // lstat looks at the entry itself. A regular file here would mean that the link, pipe,
        // folder or device had been replaced.
        ASSERT_EQ(lstat(path(QString(name) + "/HV.cnf").toLocal8Bit().constData(), &st), 0) << name;
        EXPECT_FALSE(S_ISREG(st.st_mode)) << name << ": replaced by a file";
    }
    if (geteuid() != 0) { // root writes into any folder
        Put(path("closed/HV.cnf"), "x");
        // Opened while still writable and closed afterwards, so WriteProblem has to look at the
        // folder as it is now.
        const auto closed = folder("closed");
        ASSERT_EQ(chmod(path("closed").toLocal8Bit().constData(), 0555), 0);
        EXPECT_FALSE(closed->WriteProblem().isEmpty()) << "a folder closed for writing";
        // Removing an entry needs write access to its folder, so without this the temporary
        // directory could not be cleared.
        chmod(path("closed").toLocal8Bit().constData(), 0755);
    }
}

TEST_F(SettingsFileTest, ALinkToAFileIsReplacedNeverWrittenThrough)
{
    Put(path("elsewhere/HV.cnf"), "the link's own\r\n");
    const auto place = folder("linked");
    ASSERT_EQ(symlink(path("elsewhere/HV.cnf").toLocal8Bit().constData(), path("linked/HV.cnf").toLocal8Bit().constData()), 0);
    EXPECT_EQ(place->Read(true).bytes, QByteArray("the link's own\r\n"));
    // Read follows the link, but Write puts a new file in the link's place, so the file it pointed
    // to keeps its content.
    EXPECT_EQ(place->Write("new\r\n"), QString());
    EXPECT_EQ(Contents(path("elsewhere/HV.cnf")), QByteArray("the link's own\r\n"));
    EXPECT_FALSE(QFileInfo(path("linked/HV.cnf")).isSymLink());
    EXPECT_EQ(Contents(path("linked/HV.cnf")), QByteArray("new\r\n"));
}

// Only what the writer itself names so is swept: a person's backups beside the file,
// whatever their names, stay, and so does a temporary that is not the user's alone.
TEST_F(SettingsFileTest, LeftoverTemporariesOfOursAreRemovedAndNothingElse)
{
    const auto age = [this](const char *name, int seconds) {
        const timespec when{time(nullptr) - seconds, 0};
        const timespec times[2] = {when, when};
        // Without AT_SYMLINK_NOFOLLOW this would change the time of the settings file that the
        // link points to, not of the link.
        ASSERT_EQ(utimensat(AT_FDCWD, path(name).toLocal8Bit().constData(), times, AT_SYMLINK_NOFOLLOW), 0);
    };
    // The swept name is ".HV.cnf.tmp-" and exactly six characters. Seven, three, a missing leading
    // dot or another stem each save a file. The last three names fit the pattern and are kept for
    // their age or their kind.
    const char *const kept[] = {
        "HV.cnf",
        "HV.cnf.backup",
        "HV.cnf.old123",
        "HV.cnf.bak",
        "HV.cnf.backup2",
        "HV.cnf.aB3xYz",
        ".HV.cnf.tmp-abcdefg",
        ".HV.cnf.tmp-abc",
        "other.tmp-aB3xYz",
        "HV.cnf.tmp-aB3xYz",
        ".HV.cnf.tmp-Qw12er", // fresh: a copy on another display may be writing it right now
        ".HV.cnf.tmp-link01", // a link, to the settings themselves
        ".HV.cnf.tmp-hard01", // a second name of another file
    };
    for (const char *name : kept)
        if (std::string(name).find("01") == std::string::npos)
            Put(path(name), "x");
    Put(path(".HV.cnf.tmp-aB3xYz"), "x");
    ASSERT_EQ(symlink(path("HV.cnf").toLocal8Bit().constData(), path(".HV.cnf.tmp-link01").toLocal8Bit().constData()), 0);
    ASSERT_EQ(link(path("HV.cnf.bak").toLocal8Bit().constData(), path(".HV.cnf.tmp-hard01").toLocal8Bit().constData()), 0);
    // Everything but the fresh temporary is made two hours old, so youth cannot be what saves the
    // other files.
    for (const char *name : kept)
        if (std::string(name) != ".HV.cnf.tmp-Qw12er")
            age(name, 2 * 3600);
    age(".HV.cnf.tmp-aB3xYz", 2 * 3600);
    // Giving a file away takes root, so this case runs only then.
    if (geteuid() == 0) { // another user's, in the user's own folder
        Put(path(".HV.cnf.tmp-nob0dy"), "x");
        ASSERT_EQ(chown(path(".HV.cnf.tmp-nob0dy").toLocal8Bit().constData(), 65534, 65534), 0);
        age(".HV.cnf.tmp-nob0dy", 2 * 3600);
    }

    SettingsFolder::OpenProgramFolder(dir.path(), std::nullopt)->RemoveLeftoverTemporaries();
    QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden);
    // Taken out of the list and checked on its own below, so one expected list serves for root and
    // for other users.
    left.removeAll(QStringLiteral(".HV.cnf.tmp-nob0dy"));
    QStringList expected;
    for (const char *name : kept)
        expected << QString::fromLatin1(name);
    left.sort();
    expected.sort();
    EXPECT_EQ(left, expected);
    EXPECT_FALSE(QFileInfo::exists(path(".HV.cnf.tmp-aB3xYz")));
    EXPECT_TRUE(geteuid() != 0 || QFileInfo::exists(path(".HV.cnf.tmp-nob0dy"))) << "another user's file was removed";
}

TEST_F(SettingsFileTest, WritesTheBytesKeepingThePermissionsAndLeavingNothingElse)
{
    const auto place = folder("deeper/still");
    EXPECT_EQ(place->Write("a\r\nb\r\n"), QString());
    EXPECT_EQ(Contents(path("deeper/still/HV.cnf")), QByteArray("a\r\nb\r\n"));
    // A mode that a newly created file would not usually get, so finding it after the second write
    // shows that it was carried over.
    ASSERT_EQ(chmod(path("deeper/still/HV.cnf").toLocal8Bit().constData(), 0640), 0);
    EXPECT_EQ(place->Write("c\r\n"), QString());
    EXPECT_EQ(Contents(path("deeper/still/HV.cnf")), QByteArray("c\r\n"));
    struct stat st { };
    ASSERT_EQ(stat(path("deeper/still/HV.cnf").toLocal8Bit().constData(), &st), 0);
    // The mask strips the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u) << "the file keeps its permissions";
    EXPECT_EQ(QDir(path("deeper/still")).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"})
        << "no temporary file left behind";
}

// The mode comes from the user's own file only, never through a link nor from another
// user's file, and no write for group or others (nor a set-id bit) ever comes with it.
TEST_F(SettingsFileTest, TheModeIsTakenOnlyFromTheUsersOwnFileAndNeverOpensItToOthers)
{
    // The umask fixes the mode of a new file at 0666 less 022, which is 0644, whatever the
    // caller's setting. It belongs to the whole process and is put back at the end.
    const mode_t umaskBefore = umask(022);
    Put(path("elsewhere/HV.cnf"), "another user's\r\n");
    if (geteuid() == 0) {
        ASSERT_EQ(chown(path("elsewhere/HV.cnf").toLocal8Bit().constData(), 65534, 65534), 0);
    }
    ASSERT_EQ(chmod(path("elsewhere/HV.cnf").toLocal8Bit().constData(), 06777), 0); // after chown, which clears set-id
    const auto linked = folder("linked");
    ASSERT_EQ(symlink(path("elsewhere/HV.cnf").toLocal8Bit().constData(), path("linked/HV.cnf").toLocal8Bit().constData()), 0);
    // From an own file the write bits of group and others and the set-id bits are dropped: 0666
    // becomes 0644 and 06755 becomes 0755, while 0600 and 0640 pass unchanged. Behind the link
    // nothing is taken, so the result is the default 0644.
    const struct {
        const char *name;
        mode_t before; // 0: the link above
        mode_t after;
    } cases[] = {
        {"linked", 0, 0644},     {"open to all", 0666, 0644}, {"set-id bits", 06755, 0755},
        {"private", 0600, 0600}, {"group reads", 0640, 0640},
    };
    for (const auto &c : cases) {
        const QString file = path(QString::fromLatin1(c.name) + "/HV.cnf");
        const auto place = folder(QString::fromLatin1(c.name));
        if (c.before) {
            Put(file, "old\r\n");
            ASSERT_EQ(chmod(file.toLocal8Bit().constData(), c.before), 0) << c.name;
        }
        ASSERT_EQ(place->Write("new\r\n"), QString()) << c.name;
        struct stat st { };
        // lstat, so that a link still in place would show as a link and not as the file behind it.
        ASSERT_EQ(lstat(file.toLocal8Bit().constData(), &st), 0) << c.name;
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.name;
        EXPECT_EQ(st.st_mode & 07777, c.after) << c.name;
    }
    if (geteuid() == 0) { // another user's file in the user's folder: its mode is not taken
        const auto place = folder("others");
        Put(path("others/HV.cnf"), "old\r\n");
        // 0604 has no bit that would be dropped, so had the mode been taken it would show as 0604
        // and not as the default 0644.
        ASSERT_EQ(chmod(path("others/HV.cnf").toLocal8Bit().constData(), 0604), 0);
        ASSERT_EQ(chown(path("others/HV.cnf").toLocal8Bit().constData(), 65534, 65534), 0);
        ASSERT_EQ(place->Write("new\r\n"), QString());
        struct stat st { };
        ASSERT_EQ(stat(path("others/HV.cnf").toLocal8Bit().constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0644u);
        // The replacement belongs to the writer, root here, and not to the earlier owner.
        EXPECT_EQ(st.st_uid, 0u);
    }
    struct stat st { };
    ASSERT_EQ(stat(path("elsewhere/HV.cnf").toLocal8Bit().constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 06777u) << "the linked file was changed";
    EXPECT_EQ(Contents(path("elsewhere/HV.cnf")), "another user's\r\n");
    umask(umaskBefore);
}

// Runs body in a child process and returns its exit status.
template <typename Body> int InChild(Body body)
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
        // By default SIGXFSZ kills the process at the limit. Ignored, it lets write fail with an
        // error that Write can report.
        signal(SIGXFSZ, SIG_IGN);
        // 5000 bytes are asked for and no file may grow past 1000. The hard limit is lowered too,
        // which an ordinary process cannot undo, so this must stay in the child.
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        const QString reason = SettingsFolder::OpenProgramFolder(dir.path(), std::nullopt)->Write(QByteArray(5000, 'n'));
        std::fprintf(stderr, "reported: %s\n", qPrintable(reason));
        // Turns the result round for the parent: 0 when the failure was reported, 1 when Write
        // claimed success.
        _exit(reason.isEmpty() ? 1 : 0);
    });
    EXPECT_EQ(status, 0) << "the failed write must be reported";
    EXPECT_EQ(Contents(target), old);
    // The partly written temporary has to be gone as well, not just the old content kept.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"HV.cnf"});
}

TEST_F(SettingsFileTest, AKillDuringABurstOfWritesLeavesTheOldOrTheNewFileNeverATornOne)
{
    const QString target = path("HV.cnf");
    // Large enough that a write takes several system calls.
    const QByteArray a(600000, 'a'), b = QByteArray(400000, 'b') + "\r\n";
    Put(target, a);
    // The fixed seed repeats the same delays on each run, though where a kill lands still depends
    // on the machine.
    std::mt19937 random(12345);
    int sawA = 0, sawB = 0;
    for (int round = 0; round < 40; ++round) {
        const pid_t pid = fork();
        if (pid == 0) {
            const auto place = SettingsFolder::OpenProgramFolder(dir.path(), std::nullopt);
            // The loop never ends, so the child cannot reach the parent's code below. It writes b
            // first, as i starts at 0.
            for (int i = 0;; ++i)
                place->Write(i % 2 ? a : b);
        }
        usleep(std::uniform_int_distribution<int>(1000, 30000)(random));
        // SIGKILL cannot be caught, so the child gets no chance to tidy up. Temporaries may stay
        // behind, and only the target is checked.
        kill(pid, SIGKILL);
        // Waits until the child is really gone, so nothing is still writing when the file is read.
        waitpid(pid, nullptr, 0);
        const QByteArray now = Contents(target);
        ASSERT_TRUE(now == a || now == b) << "round " << round << ": a torn file of " << now.size() << " bytes";
        (now == a ? sawA : sawB)++;
    }
    // The parent only ever puts a there, so finding b proves that a child completed a replacement.
    EXPECT_GT(sawB, 0) << "no write ever completed: the kills proved nothing";
}

} // namespace
} // namespace hv
