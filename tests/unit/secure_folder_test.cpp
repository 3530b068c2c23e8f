// Folders reached from the root by handle: nothing another user can change lies on the
// way, links are followed only where the user or root made them, and folders are made
// only inside the user's own.
#include "desktop/secure_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace hv {
namespace {

// Stands for another user. Giving folders to it takes root, so the cases that need it are left out
// for an ordinary user.
constexpr uid_t Nobody = 65534;

// Each test builds its trees in a temporary folder of its own, which is removed with the fixture.
// SetUp gives that folder mode 0700, so the modes set below it are what the tests vary.
class SecureFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(chmod(base().c_str(), 0700), 0); }
    std::string base() const { return dir.path().toStdString(); }
    std::string path(const std::string &name) const { return base() + "/" + name; }
    void mkdirs(const std::string &name, mode_t mode = 0700) const
    {
        QDir().mkpath(QString::fromStdString(path(name)));
        // chmod sets the exact mode whatever the umask is, and only on the last folder. A folder
        // that already exists just gets the new mode, which the cases use to loosen a folder after
        // building below it.
        ASSERT_EQ(chmod(path(name).c_str(), mode), 0) << name;
    }
    // The folder a handle holds, by its device and inode.
    static bool Holds(const SecureFolder &folder, const std::string &path)
    {
        struct stat a {
        }, b{};
        // Device and inode together identify a folder whatever path led to it. stat follows links,
        // so a path through a link compares equal to the folder it leads to.
        return folder.IsOpen() && fstat(folder.Fd(), &a) == 0 && stat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
            a.st_ino == b.st_ino;
    }
    QTemporaryDir dir;
};

TEST_F(SecureFolderTest, OpensOnlyWhereNoFolderAboveCanBeChangedByAnotherUser)
{
    const bool root = geteuid() == 0;
    struct Case {
        const char *what;
        std::function<void()> make; // makes the folders under "t"
        const char *open;           // under "t"
        FolderProblem expected;
        bool onlyAsRoot = false;
    };
    const Case cases[] = {
        {"the user's own all the way", [&] { mkdirs("t/a/b"); }, "a/b", FolderProblem::None},
        {"a sticky folder above, as /tmp",
         [&] {
             mkdirs("t/a/b");
             // The sticky bit keeps others from renaming or removing what is not theirs, so a
             // folder writable by all is accepted above. Without that bit, as 0777 in the next
             // case, it is refused.
             mkdirs("t/a", 01777);
         },
         "a/b", FolderProblem::None},
        {"one above open to all",
         [&] {
             mkdirs("t/a/b");
             mkdirs("t/a", 0777);
         },
         "a/b", FolderProblem::UnsafeAbove},
        {"one above the group writes",
         [&] {
             mkdirs("t/a/b");
             mkdirs("t/a", 0770);
         },
         "a/b", FolderProblem::UnsafeAbove},
        {"the folder itself open to all (the caller's to judge)", [&] { mkdirs("t/a/b", 0777); }, "a/b", FolderProblem::None},
        {"the user's link on the way, as a dotfiles folder",
         [&] {
             mkdirs("t/real/b");
             // The target is relative to the link's own folder, so t/a leads to t/real.
             ASSERT_EQ(symlink("real", path("t/a").c_str()), 0);
         },
         "a/b", FolderProblem::None},
        {"a link on the way into an open folder",
         [&] {
             mkdirs("t/open/b");
             mkdirs("t/open", 0777);
             // The link is the user's own; what is refused is the folder it leads through, which
             // is open to all.
             ASSERT_EQ(symlink("open", path("t/a").c_str()), 0);
         },
         "a/b", FolderProblem::UnsafeAbove},
        {"a link in the folder's own place",
         [&] {
             mkdirs("t/real");
             ASSERT_EQ(symlink("real", path("t/a").c_str()), 0);
         },
         "a", FolderProblem::LinkInItsPlace},
        {"a file in its place",
         [&] {
             mkdirs("t");
             close(open(path("t/a").c_str(), O_CREAT | O_WRONLY, 0600));
         },
         "a", FolderProblem::NotAFolder},
        {"a loop of links",
         [&] {
             mkdirs("t");
             ASSERT_EQ(symlink("y", path("t/x").c_str()), 0);
             ASSERT_EQ(symlink("x", path("t/y").c_str()), 0);
         },
         "x/b", FolderProblem::UnsafeAbove},
        {"another user's folder above",
         [&] {
             mkdirs("t/a/b");
             // With 0755 neither the group nor others may write, so the owner alone is the reason
             // to refuse.
             mkdirs("t/a", 0755);
             ASSERT_EQ(chown(path("t/a").c_str(), Nobody, Nobody), 0);
         },
         "a/b", FolderProblem::UnsafeAbove, true},
        {"another user's link on the way",
         [&] {
             mkdirs("t/real/b");
             ASSERT_EQ(symlink("real", path("t/a").c_str()), 0);
             // lchown changes the link itself; chown would follow it and give away t/real instead.
             ASSERT_EQ(lchown(path("t/a").c_str(), Nobody, Nobody), 0);
         },
         "a/b", FolderProblem::UnsafeAbove, true},
    };
    for (const Case &c : cases) {
        if (c.onlyAsRoot && !root)
            continue;
        // The cases reuse the same names, so what the last one left has to go first. A link left
        // at t/a would make the next symlink fail.
        QDir(QString::fromStdString(path("t"))).removeRecursively();
        c.make();
        const SecureFolder folder = SecureFolder::Open(path("t/") + c.open, false);
        EXPECT_EQ(folder.Problem(), c.expected) << c.what << " (stopped at " << folder.Where() << ")";
        EXPECT_EQ(folder.IsOpen(), c.expected == FolderProblem::None) << c.what;
        EXPECT_TRUE(!folder.IsOpen() || Holds(folder, path("t/") + c.open)) << c.what;
    }
}

TEST_F(SecureFolderTest, MakesMissingFoldersForTheUserAloneAndOnlyInsideTheUsersOwn)
{
    const SecureFolder notMade = SecureFolder::Open(path("home/.config/Huvelo"), false);
    EXPECT_EQ(notMade.Problem(), FolderProblem::Missing);
    // Asking without create leaves the disk as it was, but still tells whether the missing folders
    // could be made.
    EXPECT_TRUE(notMade.CouldBeMade());
    EXPECT_FALSE(QDir(QString::fromStdString(path("home"))).exists()) << "made without being asked";

    const SecureFolder made = SecureFolder::Open(path("home/.config/Huvelo"), true);
    ASSERT_TRUE(made.IsOpen()) << made.Where();
    EXPECT_TRUE(Holds(made, path("home/.config/Huvelo")));
    for (const char *name : {"home", "home/.config", "home/.config/Huvelo"}) {
        struct stat st { };
        ASSERT_EQ(stat(path(name).c_str(), &st), 0) << name;
        // The mask 07777 keeps the permission bits and drops the file type. Each folder made on
        // the way is checked, not only the last.
        EXPECT_EQ(st.st_mode & 07777, 0700u) << name;
        EXPECT_EQ(st.st_uid, geteuid()) << name;
    }

    // An ordinary user makes nothing in root's folders either.
    if (geteuid() != 0) {
        const SecureFolder inRoots = SecureFolder::Open("/huvelo-never-made/Huvelo", true);
        EXPECT_EQ(inRoots.Problem(), FolderProblem::Missing);
        EXPECT_FALSE(inRoots.CouldBeMade());
        // Ends the test for an ordinary user, as the chown calls below need root.
        GTEST_SKIP() << "needs root to own a folder of another user";
    }
    // Root with an ordinary user's HOME (sudo -E): nothing of root's in that user's home.
    mkdirs("users/ann", 0755);
    ASSERT_EQ(chown(path("users/ann").c_str(), Nobody, Nobody), 0);
    // Root's permissions would allow the folder to be made, so only the rule about owners can stop
    // it. The mere question and the attempt must both be refused.
    for (const bool create : {false, true}) {
        const SecureFolder refused = SecureFolder::Open(path("users/ann/.config/Huvelo"), create);
        EXPECT_FALSE(refused.IsOpen());
        EXPECT_FALSE(refused.CouldBeMade());
    }
    EXPECT_FALSE(QDir(QString::fromStdString(path("users/ann/.config"))).exists()) << "made in another user's folder";
    // Nor in a folder of theirs that only they may enter.
    mkdirs("users/ann/.config", 0700);
    ASSERT_EQ(chown(path("users/ann/.config").c_str(), Nobody, Nobody), 0);
    EXPECT_FALSE(SecureFolder::Open(path("users/ann/.config/Huvelo"), true).IsOpen());
    EXPECT_FALSE(QDir(QString::fromStdString(path("users/ann/.config/Huvelo"))).exists());
}

// A user's folder above that another user may write: the other swaps two of the user's
// folders in it, again and again, while the user's run opens its folder. The walk refuses
// that way every time, so nothing of the other folder is ever touched.
TEST_F(SecureFolderTest, AFolderAboveThatOthersWriteIsRefusedWhateverIsSwappedInIt)
{
    mkdirs("shared/mine/Huvelo");
    mkdirs("shared/other/Huvelo");
    ASSERT_EQ(chmod(path("shared").c_str(), 0777), 0);
    for (int i = 0; i < 50; ++i) {
        // Three renames over a spare name swap the two folders, and tmp is free again for the next
        // round.
        ASSERT_EQ(rename(path("shared/mine").c_str(), path("shared/tmp").c_str()), 0);
        ASSERT_EQ(rename(path("shared/other").c_str(), path("shared/mine").c_str()), 0);
        ASSERT_EQ(rename(path("shared/tmp").c_str(), path("shared/other").c_str()), 0);
        const SecureFolder folder = SecureFolder::Open(path("shared/mine/Huvelo"), true);
        ASSERT_EQ(folder.Problem(), FolderProblem::UnsafeAbove);
        // The walk stops at shared, above both swapped folders, so it makes no difference which of
        // them bears the name mine.
        EXPECT_EQ(folder.Where(), path("shared"));
    }
}

} // namespace
} // namespace hv
