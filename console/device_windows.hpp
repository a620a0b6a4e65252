// What the Windows device decides on its own that its tests look at.
#pragma once

#include "console/device.hpp"

namespace console {
namespace device {

// The errno value that the console reports for a write that failed with
// this Windows error (GetLastError's DWORD): a pipe without a reader, which
// Windows reports as ERROR_NO_DATA and wine as ERROR_BROKEN_PIPE, is EPIPE,
// "Broken pipe"; a full disk is ENOSPC; anything else not named is EIO.
int errorOf(unsigned long error);

}  // namespace device
}  // namespace console
