#pragma once
// What the game asks of the phone beyond drawing and sound: vibration, device facts, opening links.
#include "engine/platform/Device.h"

#include <string_view>

namespace wag::Platform {

// One vibration: SDL rumble where the device has one. Every pulse also raises the "vibration"
// event {ms} and logs a line, so desktop and headless runs show it.
void Vibrate(int milliseconds);

// Whether `url` is a plain http:// or https:// address we are willing to hand to the system: a host,
// printable ASCII only, no spaces or characters that never appear unescaped in a URL.
bool IsOpenableUrl(std::string_view url);

// Hands the URL to the system handler (xdg-open on desktop, started without a shell and not waited
// for) and raises "url_opened" {url}. Anything not openable is refused with an error. Returns whether
// it was opened.
bool OpenUrl(std::string_view url);

// Tests and headless runs only raise the event; the environment variable WAGWELL_NO_URL_OPEN=1 does
// the same.
void SetUrlLaunchEnabled(bool enabled);
bool UrlLaunchEnabled();

} // namespace wag::Platform
