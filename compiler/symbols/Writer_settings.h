// The settings the instruction writer keeps a copy of, held with the
// settings record so that the record can keep them in step.
#pragma once

namespace quarlo {

// A copy of WATCHDOG and BANK_SELECT_SWITCH that DECLARE keeps in step
// (Sync_writer_settings). The writer itself reads the settings record.
struct Writer_settings_record {
    bool watchdog = false;
    bool bank_select_switch = false;

    void reset() { *this = Writer_settings_record{}; }
};
extern Writer_settings_record Writer_settings;

}  // namespace quarlo
