#include "e2e_fixture.h"

#include <cstdio>

namespace hve2e {
std::string g_program;
std::string g_fakePortal;
}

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
    return RUN_ALL_TESTS();
}
