// Fresh compiler state for tests that drive the instruction writer and the
// generators directly: every record the writer reads back to its start, in
// the given pass (4 keeps the text the writer emits).
#pragma once

#include "core/Bank_selection.h"
#include "core/Compile_state.h"
#include "core/Device_file.h"
#include "core/Flow_writers.h"
#include "core/Requirement_flags.h"
#include "core/Settings_record.h"
#include "core/Variable_table.h"
#include "core/Writer_context.h"

namespace quarlo::test {

inline void Reset_writer_state(int pass) {
    Compile.reset();
    Compile.Pass_number = pass;
    Source.reset();
    Lists.reset();
    Symbols.reset();
    Settings.reset();
    Bank.reset();
    Counters.reset();
    Flow.reset();
    Requirement_flags.reset();
    Device.reset();
}

}  // namespace quarlo::test
