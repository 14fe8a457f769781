#include "statements/Statement_operands.h"

#include "source/Messages.h"
#include "symbols/Settings_record.h"

namespace quarlo {

bool Address_within_32_bits(const Operand_constant& address, const std::string& what, std::string_view written) {
    if (!address.past_32_bits()) return true;
    Report_error(Error_text, what + ": the " + Settings.Device_name + " has no RAM at address " + std::string(written));
    return false;
}

}  // namespace quarlo
