#include "e2e_fixture.h"
#include "support/quiet_stderr.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <sys/resource.h>

namespace hve2e {
std::string g_program;
std::string g_fakePortal;

namespace {

// A fatal failure inside a helper ends the whole test, not just the helper: the test
// would otherwise go on with what the helper did not get (a window, a geometry).
class FatalFailuresEndTheTest : public ::testing::EmptyTestEventListener {
    void OnTestPartResult(const ::testing::TestPartResult &result) override
    {
        if (result.fatally_failed())
            throw ::testing::AssertionException(result);
    }
};

// Folders of runs that were stopped before they could clean up.
void RemoveAbandonedFolders()
{
    std::error_code ec;
    for (const auto &entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(FolderPrefix, 0) != 0)
            continue;
        const long owner = std::strtol(name.c_str() + std::char_traits<char>::length(FolderPrefix), nullptr, 10);
        if (owner > 0 && kill(static_cast<pid_t>(owner), 0) != 0 && errno == ESRCH)
            fs::remove_all(entry.path(), ec);
    }
}

} // namespace
} // namespace hve2e

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: %s PROGRAM [FAKE_PORTAL]\n", argv[0]);
        return 2;
    }
    hve2e::g_program = argv[1];
    if (argc == 3)
        hve2e::g_fakePortal = argv[2];
    hve2e::RemoveAbandonedFolders();
    // A peer that hangs up on a test's write fails that test; it must not end the whole run.
    std::signal(SIGPIPE, SIG_IGN);
    // The observer must keep up with the program (a fade's steps come every 20 ms) on a
    // busy machine; where it may not be raised, it runs as it is.
    setpriority(PRIO_PROCESS, 0, -5);
    ::testing::UnitTest::GetInstance()->listeners().Append(new hve2e::FatalFailuresEndTheTest);
    hvtest::QuietStderr::Install();
    return RUN_ALL_TESTS();
}
