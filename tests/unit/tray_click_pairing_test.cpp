#include "desktop/tray_click_pairing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hv {
namespace {

constexpr std::int64_t DoubleClickMs = 400;

// One report from the host: an activation at a time, or anything else ('o').
struct Report {
    char kind; // 'a' activation, 'o' other
    std::int64_t atMs;
};

// What each activation became: 'c' a click, 'd' a double click.
std::string Heard(const std::vector<Report> &reports)
{
    TrayClickPairing pairing;
    std::string heard;
    for (const Report &r : reports) {
        if (r.kind == 'o')
            pairing.Other();
        else
            heard += pairing.Activation(r.atMs, DoubleClickMs) ? 'd' : 'c';
    }
    return heard;
}

TEST(TrayClickPairing, TheSecondOfTwoQuickActivationsIsTheDoubleClickAndEndsThePair)
{
    const struct {
        const char *name;
        std::vector<Report> reports;
        std::string heard;
    } cases[] = {
        {"one", {{'a', 1000}}, "c"},
        {"two quick", {{'a', 1000}, {'a', 1200}}, "cd"},
        {"three quick: a double click and a click", {{'a', 1000}, {'a', 1100}, {'a', 1200}}, "cdc"},
        {"four quick: two double clicks", {{'a', 1000}, {'a', 1100}, {'a', 1200}, {'a', 1300}}, "cdcd"},
        {"two slow", {{'a', 1000}, {'a', 1400}}, "cc"},
        {"just inside the time", {{'a', 1000}, {'a', 1399}}, "cd"},
        {"a slow one starts a new pair", {{'a', 1000}, {'a', 1500}, {'a', 1600}}, "ccd"},
        {"a menu between ends the pair", {{'a', 1000}, {'o', 1050}, {'a', 1100}}, "cc"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Heard(c.reports), c.heard) << c.name;
}

} // namespace
} // namespace hv
