#pragma once
// What a test and the programs it starts say on standard error (the program's notices,
// warnings from the desktop's daemons) is kept in a log of the test's own, and shown only
// when the test fails, so that a run's output holds the results. The log is the file
// HV_TEST_LOG names (tests/private_home.sh sets it, and shows it after a crash); without
// it everything goes to the terminal as usual.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace hvtest {

class QuietStderr : public ::testing::EmptyTestEventListener {
public:
    // Installs itself where HV_TEST_LOG is set.
    static void Install()
    {
        if (const char *log = std::getenv("HV_TEST_LOG"); log && *log)
            ::testing::UnitTest::GetInstance()->listeners().Append(new QuietStderr(log));
    }

private:
    explicit QuietStderr(std::string log) : log_(std::move(log)) { }

    void OnTestStart(const ::testing::TestInfo &) override
    {
        std::fflush(stderr);
        // A new file each time: a program a test left running writes into the old one.
        ::unlink(log_.c_str());
        const int fd = ::open(log_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            return;
        terminal_ = ::dup(STDERR_FILENO);
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }

    void OnTestEnd(const ::testing::TestInfo &info) override
    {
        if (terminal_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(terminal_, STDERR_FILENO);
        ::close(terminal_);
        terminal_ = -1;
        if (!info.result()->Failed())
            return;
        if (FILE *said = std::fopen(log_.c_str(), "r")) {
            std::fprintf(stderr, "--- what %s.%s and its programs said on standard error:\n", info.test_suite_name(),
                         info.name());
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, said)) > 0;)
                std::fwrite(buffer, 1, n, stderr);
            std::fputs("---\n", stderr);
            std::fclose(said);
        }
        ::unlink(log_.c_str()); // shown: not again after the run
    }

    std::string log_;
    int terminal_ = -1;
};

} // namespace hvtest
