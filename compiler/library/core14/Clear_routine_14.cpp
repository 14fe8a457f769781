#include "library/core14/Clear_routine_14.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"

namespace quarlo {

void Write_clear_block_14() {
    const std::string status = Library_register("STATUS");
    if (Device.RAM_BANKS > 2) {
        Library_line("cl@rh");
        Library_instruction("\tbsf " + status + ",IRP");
    }
    // Only an entry through cl@rh passes the watchdog clear.
    if (Settings.WATCHDOG != 0) Library_instruction("\tclrwdt");
    Library_line("cl@r");
    Library_instruction("\tclrf " + Library_register("INDF"));
    Library_instruction("\tincf " + Library_register("FSR") + ",F");
    Library_instruction("\taddlw 255");
    Library_instruction("\tskpz");
    Library_instruction("\tgoto $ - 4");
    Library_instruction("\tgoto i@nt");
}

}  // namespace quarlo
