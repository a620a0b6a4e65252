// The Unix device on descriptors of the caller's choosing, as a test hands
// the console pipes and pseudo-terminals:
//
//   console::attach(console::device::openDescriptors(in, out, control));
#pragma once

#include "console/device.hpp"

namespace console {
namespace device {

// Opens the device as openStandardStreams does, on these descriptors
// instead: input from inFd, the printed text to outFd, control sequences to
// controlFd (outFd itself, another terminal, or -1 for none). The window is
// measured on controlFd; 80 x 25 when it cannot be. The descriptors stay the
// caller's.
Streams openDescriptors(int inFd, int outFd, int controlFd);

}  // namespace device
}  // namespace console
