#include "e2e_fixture.h"

#include <cstdio>

namespace hve2e {
std::string g_program;
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PROGRAM\n", argv[0]);
        return 2;
    }
    hve2e::g_program = argv[1];
    return RUN_ALL_TESTS();
}
