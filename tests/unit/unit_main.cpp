/*
 * Sets up GoogleTest and QuietStderr, then runs the registered tests.
 */
#include "support/quiet_stderr.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    hvtest::QuietStderr::Install();
    return RUN_ALL_TESTS();
}
