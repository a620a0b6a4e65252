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

// True when a read of a line at the console ended as Ctrl+C or Ctrl+Break
// end it: with nothing read, successfully or with ERROR_OPERATION_ABORTED
// (error, GetLastError's DWORD). Typed at the console, even the end of input
// is a character (Ctrl+Z) and its line end, so nothing else reads nothing.
bool readEndedByControlC(bool succeeded, unsigned long got, unsigned long error);

}  // namespace device
}  // namespace console
