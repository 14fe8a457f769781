// USBINIT, USBIN and USBOUT: calls of the USB support routines (Init@USB,
// GetUSB1/2, PutUSB1/2) that the library file includes for a device with an
// on-board USB module. The statement dispatcher refuses them on other
// devices before these run.
#pragma once

namespace quarlo {

// USBINIT: starts the module and waits until the host has configured it.
void Compile_usbinit();
// USBIN endpoint, buffer, count, label.
void Compile_usbin();
// USBOUT endpoint, buffer, length, label.
void Compile_usbout();

}  // namespace quarlo
