/*
 * Drives a compositor's pointer from a test by sending virtual-pointer requests over its own
 * Wayland connection, using hand-written protocol tables instead of generated bindings. The
 * constructor connects, finds the manager among the registry's globals and asks it for a pointer.
 * Motions and button changes then go out as a request followed by a frame and a roundtrip, so the
 * compositor has handled one before the next is sent. If setup stops early, the members not yet
 * reached stay null, which the public actions and the destructor check.
 */
#include "virtual_pointer.h"

#include <wayland-client.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace hvsway {

namespace {

// The two interfaces of wlr-virtual-pointer-unstable-v1, as its XML describes them: the
// requests in protocol order, their argument signatures and the types of object arguments.
const wl_interface *NoTypes[8] = {};

// A request's opcode is its index here, so the order must match the PointerRequest values. In a
// signature u is unsigned, i signed, f fixed-point, o an object, n a new object, and ? lets the
// next argument be null.
const wl_message PointerRequests[] = {
    {"motion", "uff", NoTypes},   {"motion_absolute", "uuuuu", NoTypes},
    {"button", "uuu", NoTypes},   {"axis", "uuf", NoTypes},
    {"frame", "", NoTypes},       {"axis_source", "u", NoTypes},
    {"axis_stop", "uu", NoTypes}, {"axis_discrete", "uufi", NoTypes},
    {"destroy", "", NoTypes},
};
const wl_interface PointerInterface = {"zwlr_virtual_pointer_v1", 1, 9, PointerRequests, 0, nullptr};

const wl_interface *CreateTypes[] = {&wl_seat_interface, &PointerInterface};
const wl_message ManagerRequests[] = {
    {"create_virtual_pointer", "?on", CreateTypes},
    {"destroy", "", NoTypes},
};
const wl_interface ManagerInterface = {"zwlr_virtual_pointer_manager_v1", 1, 2, ManagerRequests, 0, nullptr};

enum PointerRequest : std::uint32_t { MotionAbsolute = 1, Button = 2, Frame = 4, PointerDestroy = 8 };
enum ManagerRequest : std::uint32_t { CreateVirtualPointer = 0, ManagerDestroy = 1 };
constexpr std::uint32_t LeftButton = 0x110, RightButton = 0x111; // BTN_LEFT, BTN_RIGHT

// Runs during the constructor's first roundtrip, once per announced global; data is the address of
// manager_, which stays null if no name matches.
void Global(void *data, wl_registry *registry, std::uint32_t name, const char *interface, std::uint32_t)
{
    if (std::strcmp(interface, ManagerInterface.name) == 0)
        *static_cast<wl_proxy **>(data) = static_cast<wl_proxy *>(wl_registry_bind(registry, name, &ManagerInterface, 1));
}
void GlobalRemove(void *, wl_registry *, std::uint32_t) { }
const wl_registry_listener RegistryListener = {Global, GlobalRemove};

} // namespace

VirtualPointer::VirtualPointer(int layoutWidth, int layoutHeight) : width_(layoutWidth), height_(layoutHeight)
{
    display_ = wl_display_connect(nullptr);
    if (!display_)
        return;
    wl_registry *registry = wl_display_get_registry(display_);
    registry_ = reinterpret_cast<wl_proxy *>(registry);
    wl_registry_add_listener(registry, &RegistryListener, &manager_);
    wl_display_roundtrip(display_);
    if (!manager_)
        return;
    // The first null is the optional seat; the second holds the place of the new object's id,
    // which libwayland fills in.
    pointer_ = wl_proxy_marshal_constructor(manager_, CreateVirtualPointer, &PointerInterface, nullptr, nullptr);
    wl_display_roundtrip(display_);
}

// Proxies go before the display they belong to. Destroying a proxy only frees the client's side,
// hence the destroy requests, and the flush sends them because disconnecting does not.
VirtualPointer::~VirtualPointer()
{
    if (pointer_) {
        wl_proxy_marshal(pointer_, PointerDestroy);
        wl_proxy_destroy(pointer_);
    }
    if (manager_) {
        wl_proxy_marshal(manager_, ManagerDestroy);
        wl_proxy_destroy(manager_);
    }
    if (registry_)
        wl_proxy_destroy(registry_);
    if (display_) {
        wl_display_flush(display_);
        wl_display_disconnect(display_);
    }
}

// Milliseconds cut to 32 bits, so the value wraps after about 49.7 days.
std::uint32_t VirtualPointer::now() const
{
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count());
}

void VirtualPointer::frame()
{
    wl_proxy_marshal(pointer_, Frame);
    wl_display_roundtrip(display_);
}

void VirtualPointer::move(int x, int y)
{
    if (!pointer_)
        return;
    // The position is sent with the layout's size as its extent, so x = 960 of width 1920 means
    // halfway across. Negative coordinates would turn into huge unsigned values.
    wl_proxy_marshal(pointer_, MotionAbsolute, now(), static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y),
                     static_cast<std::uint32_t>(width_), static_cast<std::uint32_t>(height_));
    frame();
}

// Does not check pointer_; click() and drag() do so before calling.
void VirtualPointer::button(bool pressed, bool right)
{
    wl_proxy_marshal(pointer_, Button, now(), right ? RightButton : LeftButton, pressed ? 1u : 0u);
    frame();
}

void VirtualPointer::click(int x, int y, bool right)
{
    if (!pointer_)
        return;
    move(x, y);
    // A client sees the pointer enter before the press, as with a hand on a mouse.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    button(true, right);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    button(false, right);
}

void VirtualPointer::drag(int fromX, int fromY, int toX, int toY, int firstX, int firstY)
{
    if (!pointer_)
        return;
    move(fromX, fromY);
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    button(true);
    // The first step, and a pause in which the window's owner asks for the move and the
    // compositor takes the pointer over; then the rest in steps, as a hand moves.
    move(fromX + firstX, fromY + firstY);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    constexpr int Steps = 10;
    for (int i = 1; i <= Steps; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Multiplying before dividing makes the last step land exactly on the target: from 100 to
        // 300 with firstX 10, i = 1 gives 110 + 190 / 10 = 129 and i = 10 gives 300.
        move(fromX + firstX + (toX - fromX - firstX) * i / Steps, fromY + firstY + (toY - fromY - firstY) * i / Steps);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    button(false);
}

} // namespace hvsway
