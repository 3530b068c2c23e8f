#pragma once
// What a launcher gives a start so that the window it brings forward may take the focus:
// the X11 startup-notification id, carried from a second start to the running copy.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hv {

// The id if it can be carried and sent on as it is (printable ASCII without spaces, not
// too long); empty otherwise, and then the start is treated as one without an id.
std::string UsableStartupId(const char *value);

// The launcher's timestamp, the "_TIME<n>" that ends most ids; nothing without one.
std::optional<std::uint32_t> StartupTime(std::string_view id);

// A start's request to the running copy: "show" or "pick", then the id if there is one.
struct StartRequest {
    bool pick = false;
    std::string startupId;
};
std::string EncodeStartRequest(const StartRequest &r);
// The request a line holds, or nothing when it holds none; an unusable id is dropped
// and the request kept.
std::optional<StartRequest> DecodeStartRequest(std::string_view line);

} // namespace hv
