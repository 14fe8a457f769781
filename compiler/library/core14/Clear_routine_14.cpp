#include "library/core14/Clear_routine_14.h"

#include <string>

#include "symbols/Device_file.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_clear_block_14() {
    const std::string status = Library_register("STATUS");
    if (Device.RAM_BANKS > 2) {
        L("cl@rh");
        I("\tbsf " + status + ",IRP");
    }
    // Only an entry through cl@rh passes the watchdog clear.
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    L("cl@r");
    I("\tclrf " + Library_register("INDF"));
    I("\tincf " + Library_register("FSR") + ",F");
    I("\taddlw 255");
    I("\tskpz");
    I("\tgoto $ - 4");
    I("\tgoto i@nt");
}

}  // namespace quarlo
