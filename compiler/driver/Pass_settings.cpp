/*
 * Puts the compiler's shared state back to its start values before a pass, so that the line
 * position, output, counters and nesting of the pass before don't carry over. Two requirement
 * flags are taken across the reset, and a separate call erases them. Pass_number must already hold
 * the new pass, because the choice of the default device depends on it.
 */
#include "driver/Pass_settings.h"

#include <string_view>
#include <vector>

#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Mnemonics.h"
#include "dispatch/Directives.h"
#include "dispatch/Dispatch_table.h"
#include "statements/flow/Block_bodies.h"
#include "writer/Handler_context.h"
#include "writer/Requirement_flags.h"
#include "writer/Tris_shadows.h"
#include "source/Text_utils.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"
#include "expressions/Expression_state.h"

namespace quarlo {

static constexpr std::string_view Compile_requirement_flags[] = {"Div32_required", "Div32_word_required"};

void Clear_compile_requirement_flags() {
    for (auto flag : Compile_requirement_flags) Requirement_flags.Flags.erase(To_upper(flag));
}

const char* Default_device_name(int core) {
    if (core == 12) return "12C508";
    if (core == 18) return "18F442";
    return "16F84";
}

void Reset_pass_settings() {
    Compile.Line_index = 0;
    Compile.Loop_limit = 100000;
    Lists.Output_list.clear();
    Lists.Output_places.clear();
    Source.Line_read_in_pass = false;
    Writer_lines.reset();

    Symbols.Reset_pass();
    Compile.Warning_flag = 0;
    Compile.Line_error_flag = 0;
    Compile.Reported_declaration_names.clear();
    Bank.reset();
    Instruction_trace.reset();
    Instruction_trace.Pages_traced = !Core_16();
    Counters.reset();
    Shadow_state.reset();
    // The reset of Requirement_flags drops these two as well, so those that are set are noted
    // first and requested again after it; one that was not set stays unset.
    std::vector<std::string_view> kept;
    for (auto flag : Compile_requirement_flags)
        if (Routine_requested(flag)) kept.push_back(flag);
    Requirement_flags.reset();
    for (auto flag : kept) Request_routine(flag);
    Reset_handler_regions();
    Data_table_state.Reset_pass();
    Begin_directive_pass();
    Block_nesting.reset();
    Expressions.Reset_pass();
    Reset_settings_for_pass();

    // In pass 1 an unknown device stays open. The default goes in after the settings reset, which
    // could otherwise overwrite it, and the flag keeps later passes from choosing again.
    if (Compile.Device_known_flag == 0 && Compile.Pass_number > 1) {
        Settings.Device_name = Default_device_name(Device.Device_core);
        Compile.Device_known_flag = 1;
    }
    Source.Current_line.cursor = 0;
}

}  // namespace quarlo
