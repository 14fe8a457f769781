// An HD44780-type display model for the chip tests: the writes a program
// makes to the LCD's port, as gpsim's cycle-stamped write log records them,
// decoded into the commands and characters the controller latches on each
// falling edge of its enable pin, with the controller's timing checked: E
// high at least 450 ns (PWEH), E rising at least 1000 ns after it last rose
// (tcycE), the data lines unchanged for 195 ns before E falls (tDSW).
//
//     Lcd_model lcd(Lcd_wiring{}, 4);      // enable RB2, RS RB3, data RB4..7
//     lcd.Decode(log.Writes(6));
//     lcd.Text()          every character written, in order
//     lcd.Row(0)          the first line of the screen as it stands
//     lcd.Faults()        timing faults (empty when the program met them)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Port_write_log.h"

namespace quarlo::test {

struct Lcd_wiring {
    int enable_bit = 2;
    int select_bit = 3;
    int data_low_bit = 4;  // 4-bit bus: data lines data_low_bit..+3
};

class Lcd_model {
public:
    Lcd_model(Lcd_wiring wiring, int xtal_mhz, int columns = 16) : wiring_(wiring), xtal_(xtal_mhz), columns_(columns) {
        ddram_.assign(128, ' ');
    }

    void Decode(const std::vector<Port_write>& writes) {
        const int data_mask = 15 << wiring_.data_low_bit;
        int previous = 0;
        uint64_t rise = 0, data_set = 0;
        for (const Port_write& write : writes) {
            const bool was_high = (previous >> wiring_.enable_bit) & 1, high = (write.value >> wiring_.enable_bit) & 1;
            if (!was_high && high) Rise(write.cycle, &rise);
            if (was_high && !high) {
                if (Microseconds(write.cycle - data_set) < 0.195) Fault("data set too late before E falls", write.cycle);
                Latch(previous, rise, write.cycle);
            }
            if (((write.value ^ previous) & data_mask) != 0) data_set = write.cycle;
            previous = write.value;
        }
    }

    // An 8-bit bus on a port of its own: the control lines' writes and the
    // data port's writes; each latch takes the data port's last value.
    void Decode_8bit(const std::vector<Port_write>& control, const std::vector<Port_write>& data_port) {
        eight_bit_bus_ = true;
        int previous = 0;
        uint64_t rise = 0;
        size_t next_data = 0;
        int data = 0;
        uint64_t data_set = 0;
        for (const Port_write& write : control) {
            for (; next_data < data_port.size() && data_port[next_data].cycle < write.cycle; ++next_data) {
                if (data_port[next_data].value != data) data_set = data_port[next_data].cycle;
                data = data_port[next_data].value;
            }
            const bool was_high = (previous >> wiring_.enable_bit) & 1, high = (write.value >> wiring_.enable_bit) & 1;
            if (!was_high && high) Rise(write.cycle, &rise);
            if (was_high && !high) {
                if (Microseconds(write.cycle - data_set) < 0.195) Fault("data set too late before E falls", write.cycle);
                Latch(previous, rise, write.cycle, data);
            }
            previous = write.value;
        }
    }

    const std::string& Text() const { return text_; }
    const std::vector<std::string>& Faults() const { return faults_; }
    const std::vector<int>& Commands() const { return commands_; }
    bool Four_bit() const { return four_bit_; }

    // Line r (0 to 3) of the screen.
    std::string Row(int r) const {
        static constexpr int bases[] = {0x00, 0x40, 0x14, 0x54};
        return ddram_.substr(bases[r & 3], columns_);
    }

private:
    double Microseconds(uint64_t cycles) const { return static_cast<double>(cycles) * 4.0 / xtal_; }

    void Fault(const std::string& what, uint64_t cycle) {
        faults_.push_back(what + " at cycle " + std::to_string(cycle));
    }

    // A rising edge of E: the E cycle (tcycE) from the last one.
    void Rise(uint64_t cycle, uint64_t* rise) {
        if (*rise > 0 && Microseconds(cycle - *rise) < 1.0) Fault("E cycle shorter than 1000 ns", cycle);
        *rise = cycle;
    }

    void Latch(int value, uint64_t rise, uint64_t fall, int byte = -1) {
        // The enable pulse must last 450 ns; the controller must have
        // finished the last instruction.
        if (Microseconds(fall - rise) < 0.45) Fault("enable pulse too short", fall);
        if (Microseconds(fall) < 15000) Fault("display used within 15 ms of power-up", fall);
        if (busy_until_ > 0 && Microseconds(fall) < busy_until_) Fault("display still busy", fall);
        const int nibble = (value >> wiring_.data_low_bit) & 15;
        const bool data = (value >> wiring_.select_bit) & 1;
        if (eight_bit_bus_) {
            Execute(data, byte, fall);
            return;
        }
        if (!four_bit_) {
            // 8-bit mode: only the upper data lines are wired.
            Execute(data, nibble << 4, fall);
            return;
        }
        if (!have_high_) {
            high_ = nibble;
            have_high_ = true;
            return;
        }
        have_high_ = false;
        Execute(data, (high_ << 4) | nibble, fall);
    }

    void Execute(bool data, int byte, uint64_t cycle) {
        double needed = 37;
        if (data) {
            text_ += static_cast<char>(byte);
            ddram_[address_ & 127] = static_cast<char>(byte);
            address_ = (address_ + 1) & 127;
        } else {
            commands_.push_back(byte);
            if (byte == 1) {
                ddram_.assign(128, ' ');
                address_ = 0;
                needed = 1520;
            } else if (byte == 2 || byte == 3) {
                address_ = 0;
                needed = 1520;
            } else if (byte & 0x80) {
                address_ = byte & 0x7F;
            } else if ((byte & 0xE0) == 0x20) {
                // Function set: DL (bit 4) chooses the bus width; the first
                // 0x30 needs 4.1 ms, the next 100 us.
                if ((byte & 0x10) == 0) four_bit_ = true;
                if ((byte & 0xF0) == 0x30 && resets_ < 3) needed = ++resets_ == 1 ? 4100 : 100;
            }
        }
        busy_until_ = Microseconds(cycle) + needed;
    }

    Lcd_wiring wiring_;
    int xtal_;
    int columns_;
    bool four_bit_ = false;
    bool eight_bit_bus_ = false;
    bool have_high_ = false;
    int high_ = 0;
    int address_ = 0;
    int resets_ = 0;
    double busy_until_ = 0;
    std::string ddram_;
    std::string text_;
    std::vector<int> commands_;
    std::vector<std::string> faults_;
};

}  // namespace quarlo::test
