#pragma once
// Where users reach the program's makers: a web site and a mail address, shown in the
// about box and opened from it. Names under example.org until the project has its own.
namespace hv {

inline constexpr const char *WebHost = "huvelo.example.org";
inline constexpr const char *MailAddress = "huvelo@example.org";

} // namespace hv
