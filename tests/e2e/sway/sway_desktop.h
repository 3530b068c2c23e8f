#pragma once
// What the sway tests read of the desktop around the program: the screen as the compositor
// shows it (through grim), sway's tree of windows, and names on the session bus.
#include "x_session.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace hvsway {

using namespace std::chrono_literals;

constexpr auto Patience = 20s;

// Output of a command, at most `limit` bytes.
std::string Output(const std::string &command, std::size_t limit = 1 << 24);

// The screen as the compositor shows it (Wayland and X windows alike), through grim.
hvx::Image Screen(int x, int y, int width, int height);
std::uint32_t ScreenPixel(int x, int y);
// Waits for the pixel to show the colour; a failure says what grim said, where it could
// not read the screen at all.
::testing::AssertionResult WaitForPixel(int x, int y, std::uint32_t colour);

bool NameOwned(const std::string &name);
// Whether the StatusNotifierItem watcher lists an item of this process's (each item is
// "bus name/object path"); what it listed goes to `items`.
bool ProgramsItemListed(pid_t program, std::string *items);

// A Wayland window of the process with this size in sway's tree: its container's id and
// place, if there is one.
std::optional<std::pair<long long, hvx::Geometry>> SwayWindowOf(pid_t pid, int width, int height);
// The place of sway's container with this id, if it is still there.
std::optional<hvx::Geometry> SwayContainerPlace(long long id);
// Where sway shows the X window (its rect in sway's tree), if it manages it.
std::optional<hvx::Geometry> SwayPlace(XID window);

} // namespace hvsway
