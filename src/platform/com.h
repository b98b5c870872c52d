#pragma once

// The component library of Windows, for the calling thread. Other systems have none, and there both
// steps succeed without doing anything.
namespace vrpki::platform {

[[nodiscard]] bool initialiseComponents();
void finishComponents();

}  // namespace vrpki::platform
