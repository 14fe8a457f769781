// USBINIT, USBIN and USBOUT: calls of the USB support routines (Init@USB,
// GetUSB1/2, PutUSB1/2) that the library file includes for a device with an
// on-board USB module. The statement dispatcher refuses them on other
// devices before these run.
#pragma once

namespace quarlo {

// The USB support files (USB_DEFS.INC, USB_CH9.ASM, the class file and the
// descriptor) do not come with the compiler. The first USB statement of a
// pass looks for them: when one is missing it reports one error naming the
// file and the folder it belongs in, and gives false. The statements after
// it are not reported again (true).
bool Usb_support_files_ready();
// USBINIT: starts the module and waits until the host has configured it.
void Compile_usbinit();
// USBIN endpoint, buffer, count, label.
void Compile_usbin();
// USBOUT endpoint, buffer, length, label.
void Compile_usbout();

}  // namespace quarlo
