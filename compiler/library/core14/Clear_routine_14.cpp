#include "library/core14/Clear_routine_14.h"

#include <string>

#include "symbols/Part_memory.h"
#include "symbols/Settings_record.h"
#include "library/core14/Library_writer_14.h"
#include "library/common/Library_emission.h"

namespace quarlo {

void Write_clear_block_14() {
    if (Ram_bank_exists(2)) {
        L("cl@rh");
        T("\tbsf {STATUS},IRP");
    }
    // Only an entry through cl@rh passes the watchdog clear.
    if (Settings.WATCHDOG != 0) I("\tclrwdt");
    L("cl@r");
    T({"\tclrf {INDF}", "\tincf {FSR},F", "\taddlw 255", "\tskpz", "\tgoto $ - 4", "\tgoto i@nt"});
}

}  // namespace quarlo
