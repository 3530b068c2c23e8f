/*
 * Reads the desktop by running command-line tools (grim, swaymsg, dbus-send) through a shell and
 * parsing what they print. Output runs a command and collects its text; the other functions build
 * a command line and pick the answer out of that text. Each call asks again, so callers can poll
 * these functions until the desktop has settled. The one state kept between calls is grim's error
 * text, which Screen stores and WaitForPixel clears and reports.
 */
#include "sway_desktop.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>

namespace hvsway {

namespace {

namespace fs = std::filesystem;

// What grim said on its last failure, for the failure's message.
std::string g_grimSaid;

// The rect of sway's tree that this container gives.
hvx::Geometry RectOf(const QJsonObject &node)
{
    const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
    return {r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(), r.value(QStringLiteral("width")).toInt(),
            r.value(QStringLiteral("height")).toInt()};
}

// Calls `visit` with every container of sway's tree.
void EachContainer(const QJsonObject &node, const std::function<void(const QJsonObject &)> &visit)
{
    // The parent is visited before its children, so a visitor that keeps its first match keeps the
    // outermost one.
    visit(node);
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray())
            EachContainer(child.toObject(), visit);
}

} // namespace

std::string Output(const std::string &command, std::size_t limit)
{
    std::string out;
    FILE *p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[65536];
    for (std::size_t n; out.size() < limit && (n = std::fread(buf, 1, sizeof buf, p)) > 0;)
        out.append(buf, n);
    pclose(p);
    return out;
}

hvx::Image Screen(int x, int y, int width, int height)
{
    // The process id in the name keeps test processes that run at the same time from overwriting
    // each other's error text.
    const fs::path said = fs::temp_directory_path() / ("grim-" + std::to_string(getpid()) + ".err");
    const std::string ppm = Output("grim -t ppm -g '" + std::to_string(x) + "," + std::to_string(y) + " " +
                                   std::to_string(width) + "x" + std::to_string(height) + "' - 2>'" + said.string() + "'");
    // Empty output is what counts as grim's failure here. The text must be read before the file is
    // removed, and the '\0' delimiter takes all its lines at once.
    if (ppm.empty()) {
        std::ifstream in(said);
        std::getline(in, g_grimSaid, '\0');
    }
    fs::remove(said);
    hvx::Image img;
    int w = 0, h = 0, max = 0, used = 0;
    // %n is not counted in sscanf's result, so 3 means that width, height and maximum were all
    // read.
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &w, &h, &max, &used) != 3 || max != 255)
        return img;
    // One whitespace byte separates the header from the pixels. For "P6\n1 1\n255\n" `used` is 10
    // and the pixels start at 11, so a 1 x 1 picture needs 14 bytes.
    const std::size_t start = static_cast<std::size_t>(used) + 1;
    if (w <= 0 || h <= 0 || ppm.size() < start + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3)
        return img;
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < img.rgb.size(); ++i) {
        const auto *p = reinterpret_cast<const unsigned char *>(ppm.data() + start + i * 3);
        // Packs as 0xRRGGBB: the bytes 18, 52, 86 become 0x123456.
        img.rgb[i] = static_cast<std::uint32_t>((p[0] << 16) | (p[1] << 8) | p[2]);
    }
    return img;
}

std::uint32_t ScreenPixel(int x, int y) { return Screen(x, y, 1, 1).at(0, 0); }

bool NameOwned(const std::string &name)
{
    return Output("dbus-send --session --print-reply --dest=org.freedesktop.DBus / org.freedesktop.DBus.NameHasOwner 'string:" +
                  name + "'")
               .find("boolean true") != std::string::npos;
}

bool ProgramsItemListed(pid_t program, std::string *items)
{
    *items = Output("dbus-send --session --print-reply --dest=org.kde.StatusNotifierWatcher /StatusNotifierWatcher "
                    "org.freedesktop.DBus.Properties.Get string:org.kde.StatusNotifierWatcher "
                    "string:RegisteredStatusNotifierItems");
    // `items` is filled before the search, so the caller can print the list even when the result
    // is false.
    for (std::size_t at = 0; (at = items->find("string \"", at)) != std::string::npos;) {
        // Skips the 8 characters of `string "`, leaving `at` on the item's first character.
        at += 8;
        const std::string item = items->substr(at, items->find('"', at) - at);
        // The bus wants the name alone: ":1.42/StatusNotifierItem" is asked about as ":1.42".
        const std::string owner = Output("dbus-send --session --print-reply --dest=org.freedesktop.DBus / "
                                         "org.freedesktop.DBus.GetConnectionUnixProcessID 'string:" +
                                         item.substr(0, item.find('/')) + "'");
        const std::size_t number = owner.find("uint32 ");
        if (number != std::string::npos && std::atol(owner.c_str() + number + 7) == program)
            return true;
    }
    return false;
}

std::optional<std::pair<long long, hvx::Geometry>> SwayWindowOf(pid_t pid, int width, int height)
{
    const QJsonObject tree = QJsonDocument::fromJson(QByteArray::fromStdString(Output("swaymsg -r -t get_tree"))).object();
    std::optional<std::pair<long long, hvx::Geometry>> found;
    EachContainer(tree, [&](const QJsonObject &node) {
        const hvx::Geometry g = RectOf(node);
        // The size tells apart several windows of one process. The "window" key must be present
        // and null: isNull() is false for a missing key as well as for an X window's number.
        if (!found && node.value(QStringLiteral("pid")).toInteger() == pid && g.width == width && g.height == height &&
            node.value(QStringLiteral("window")).isNull())
            found = std::pair{node.value(QStringLiteral("id")).toInteger(), g};
    });
    return found;
}

std::optional<hvx::Geometry> SwayContainerPlace(long long id)
{
    const QJsonObject tree = QJsonDocument::fromJson(QByteArray::fromStdString(Output("swaymsg -r -t get_tree"))).object();
    std::optional<hvx::Geometry> found;
    EachContainer(tree, [&](const QJsonObject &node) {
        if (!found && node.value(QStringLiteral("id")).toInteger() == id)
            found = RectOf(node);
    });
    return found;
}

std::optional<hvx::Geometry> SwayPlace(XID window)
{
    const std::string tree = Output("swaymsg -r -t get_tree");
    // The closing comma makes the match exact: without it, window 12 would also match 123.
    const std::string key = "\"window\": " + std::to_string(window) + ",";
    const std::size_t at = tree.find(key);
    if (at == std::string::npos)
        return std::nullopt;
    // Searches backwards for the nearest rect printed before the window's key. The opening quote
    // in the pattern keeps "window_rect" and "deco_rect" from matching.
    const std::size_t rect = tree.rfind("\"rect\":", at);
    hvx::Geometry g;
    if (rect == std::string::npos ||
        std::sscanf(tree.c_str() + rect, "\"rect\": { \"x\": %d, \"y\": %d, \"width\": %d, \"height\": %d", &g.x, &g.y, &g.width,
                    &g.height) != 4)
        return std::nullopt;
    return g;
}

::testing::AssertionResult WaitForPixel(int x, int y, std::uint32_t colour)
{
    // Drops the text of earlier failures, so that the message below speaks of this wait only.
    g_grimSaid.clear();
    std::uint32_t seen = 0;
    if (hvx::XSession::waitUntil([&] { return (seen = ScreenPixel(x, y)) == colour; }, Patience))
        return ::testing::AssertionSuccess();
    auto failure = ::testing::AssertionFailure();
    if (!g_grimSaid.empty())
        return failure << "grim could not read the screen: " << g_grimSaid;
    // Hex without leading zeros: a pixel of 0x00000a is reported as "a".
    return failure << "(" << x << ", " << y << ") shows " << std::hex << seen;
}

} // namespace hvsway
