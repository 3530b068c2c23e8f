#pragma once
// StatusNotifierItem hosts report each click of a double click as an activation of its own,
// with no double click among them. The second of two activations within the double-click
// time is taken for the double click; it ends the pair, so a third quick one is a click
// again, as on an XEmbed tray. Plain C++: times come in as milliseconds of any steady clock.
#include <cstdint>
#include <optional>

namespace hv {

class TrayClickPairing {
public:
    // An activation at `nowMs`: true when it completes a double click.
    bool Activation(std::int64_t nowMs, std::int64_t doubleClickMs)
    {
        const bool second = pending_ && nowMs - *pending_ < doubleClickMs;
        pending_ = second ? std::nullopt : std::optional<std::int64_t>(nowMs);
        return second;
    }
    // Any other report (a menu, a middle click) ends a pending pair.
    void Other() { pending_.reset(); }

private:
    std::optional<std::int64_t> pending_;
};

} // namespace hv
