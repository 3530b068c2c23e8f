// The lock and the socket of the one running copy stay in a folder of the user's alone,
// whatever another user swaps into the runtime folder's path meanwhile.
#include "desktop/single_instance.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace hv {
namespace {

// Sets a variable for one test and puts the old value back afterwards.
class Variable {
public:
    Variable(const char *name, const QByteArray &value) : name_(name), old_(qgetenv(name)), had_(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~Variable() { had_ ? qputenv(name_, old_) : qunsetenv(name_); }

private:
    const char *name_;
    QByteArray old_;
    bool had_;
};

TEST(SingleInstanceTest, ALinkSwappedIntoTheRuntimeFoldersPlaceNeverReceivesTheLockOrTheSocket)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray runtime = QFile::encodeName(dir.filePath("runtime")), link = QFile::encodeName(dir.filePath("link")),
                     other = QFile::encodeName(dir.filePath("others"));
    ASSERT_EQ(mkdir(runtime.constData(), 0700), 0);
    ASSERT_EQ(mkdir(other.constData(), 0700), 0);
    ASSERT_EQ(chmod(other.constData(), 01777), 0); // another user's folder that anyone may write
    ASSERT_EQ(symlink(other.constData(), link.constData()), 0);
    const Variable session("XDG_RUNTIME_DIR", runtime);
    const Variable cache("XDG_CACHE_HOME", QFile::encodeName(dir.filePath("cache")));

    std::atomic<bool> stop{false};
    std::atomic<int> swaps{0};
    std::thread swapper([&] {
        while (!stop)
            if (syscall(SYS_renameat2, AT_FDCWD, runtime.constData(), AT_FDCWD, link.constData(), RENAME_EXCHANGE) == 0)
                ++swaps;
    });
    int listened = 0;
    for (int i = 0; i < 200; ++i) {
        SingleInstance instance;
        EXPECT_FALSE(instance.HandOver("run"));
        listened += instance.Listen();
        instance.Stop();
    }
    stop = true;
    swapper.join();
    EXPECT_GT(swaps, 50) << "the swaps never raced the starts";
    EXPECT_GT(listened, 0) << "no start ever found a place to listen";
    const QStringList there =
        QDir(QFile::decodeName(other)).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    EXPECT_EQ(there.join(u' ').toStdString(), "") << "the lock or the socket went into the other folder";
}

} // namespace
} // namespace hv
