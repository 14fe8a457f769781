// Fresh compiler state for tests that drive the instruction writer and the
// generators directly: every record the writer reads back to its start, in
// the given pass (4 keeps the text the writer emits).
#pragma once

#include "support/Device_override.h"
#include "writer/Bank_selection.h"
#include "source/Compile_state.h"
#include "symbols/Device_file.h"
#include "writer/Flow_writers.h"
#include "writer/Requirement_flags.h"
#include "symbols/Settings_record.h"
#include "symbols/Variable_table.h"
#include "writer/Writer_context.h"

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
    test::Device_table_for_test().reset();
}

}  // namespace quarlo::test
