// A 128 x 64 graphic display with two KS0108-type controllers, as a gpsim
// module, for the chip tests of the graphic display statements.
//
// Each controller drives 64 columns (CS1 the left half, CS2 the right) and
// has 8 pages of 8 rows; a data byte is one column of a page, bit 0 at the
// top. Instructions (RS low, RW low):
//     0011111d   display on (d = 1) / off
//     11llllll   display start line
//     10111ppp   page (X address)
//     01cccccc   column (Y address)
// The column counts up after every data write and every data read. A data
// read returns the output latch, which is loaded from the display RAM after
// the read: the first read after setting the address is a dummy read. A
// status read gives busy (bit 7), off (bit 5) and reset (bit 4, always 0:
// the model has no reset line and starts out of reset, display off).
//
// Pins: d0..d7 (the data bus, driven by the module while E is high in a read
// of a selected controller), rs (high: data), e (writes latch on the falling
// edge), rw (high: read), cs1, cs2.
//
// Attributes (module name "glcd" in the examples):
//     glcd.cs_active_low   0: a high chip select line selects its half (default)
//     glcd.busy_ns         busy time after each instruction and data write (3000)
//     glcd.e_high_ns       shortest E high time (450)
//     glcd.read_delay_ns   time from E rising until the bus may be read (320)
//     glcd.enable_errors   E pulses shorter than e_high_ns
//     glcd.read_errors     reads of the data port sooner than read_delay_ns after E rose
//     glcd.busy_errors     writes while the controller was busy (ignored, as the part does)
//     glcd.writes          instructions and data bytes latched
//     glcd.read_register   address of the PIC register watched for read timing (-1 none yet);
//                          found from the pin wired to d0 at the first read
//     glcd.pbm             assigning a path writes the picture there as a plain PBM (P1)
//                          of 128 x 64 pixels, 1 = dark, the attributes above as
//                          comment lines "# name value"
//
// Wiring, in the gpsim command file:
//     module library /path/libquarlo_glcd.so
//     module load ks0108 glcd
//     node gd0          (one node a pin)
//     attach gd0 portd0 glcd.d0
//     ...
#include <gpsim/breakpoints.h>
#include <gpsim/gpsim_time.h>
#include <gpsim/modules.h>
#include <gpsim/processor.h>
#include <gpsim/stimuli.h>
#include <gpsim/value.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>

#include "library/common/Glcd_display.h"

namespace {

namespace glcd = quarlo::glcd;

class Glcd_module;

// An input pin that tells the module when its level changes. Its open-circuit
// level is low (a high-impedance source of 0 V): a line the PIC does not yet
// drive reads low, not as a stray high E or chip select.
class Control_pin : public IOPIN {
public:
    Control_pin(Glcd_module* module, const std::string& name) : IOPIN(name.c_str(), 0.0), module_(module) {}
    void setDrivenState(bool state) override;

private:
    Glcd_module* module_;
};

// A data line: read by the module on writes, driven by it on reads.
class Data_pin : public IO_bi_directional {
public:
    explicit Data_pin(const std::string& name) : IO_bi_directional(name.c_str()) {}
    void Drive(bool level) {
        if (!getDriving()) update_direction(1, true);
        putState(level);
    }
    void Release() {
        if (getDriving()) update_direction(0, true);
    }
};

// An integer setting or counter, settable from the command file.
class Number : public Integer {
public:
    Number(const std::string& name, int64_t value, const char* description)
        : Integer(name.c_str(), value, description) {}
    int64_t Get() { return getVal(); }
    void Add(int64_t n) { Integer::set(static_cast<gint64>(getVal() + n)); }
    void Put(int64_t n) { Integer::set(static_cast<gint64>(n)); }
};

// Assigning a path writes the picture there.
class Picture_path : public String {
public:
    Picture_path(Glcd_module* module, const std::string& name)
        : String(name.c_str(), "", "assign a path: the picture is written there as a PBM"), module_(module) {}
    void set(Value* value) override;
    void set(const char* text, int length = 0) override;

private:
    Glcd_module* module_;
};

// Watches the PIC's reads of the data port for the read delay check,
// without stopping the simulation.
class Read_watch : public Break_register_read {
public:
    Read_watch(Processor* cpu, int address, Glcd_module* module)
        : Break_register_read(cpu, address, 0), module_(module) {}
    void invokeAction() override;
    void takeAction() override;

private:
    Glcd_module* module_;
};

struct Controller {
    std::array<std::array<uint8_t, glcd::Half_width>, glcd::Pages> ram{};
    bool on = false;
    int start_line = 0;
    int page = 0;
    int column = 0;
    uint8_t latch = 0;
    uint64_t busy_until = 0;
};

class Glcd_module : public Module {
public:
    explicit Glcd_module(const char* name) : Module(name, "128 x 64 graphic display, two KS0108 controllers") {
        static const char* const data_names[] = {"d0", "d1", "d2", "d3", "d4", "d5", "d6", "d7"};
        create_pkg(13);
        for (int i = 0; i < 8; ++i) {
            data_[i] = new Data_pin(data_names[i]);
            assign_pin(i + 1, data_[i]);
            addSymbol(data_[i]);
        }
        rs_ = Control(9, "rs");
        e_ = Control(10, "e");
        rw_ = Control(11, "rw");
        cs_[0] = Control(12, "cs1");
        cs_[1] = Control(13, "cs2");
        cs_active_low_ = Setting("cs_active_low", 0, "1: a low chip select line selects its half");
        busy_ns_ = Setting("busy_ns", 3000, "busy time after each instruction and data write, ns");
        e_high_ns_ = Setting("e_high_ns", 450, "shortest E high time, ns");
        read_delay_ns_ = Setting("read_delay_ns", 320, "time from E rising to reading the bus, ns");
        enable_errors_ = Setting("enable_errors", 0, "E pulses shorter than e_high_ns");
        read_errors_ = Setting("read_errors", 0, "reads of the data port sooner than read_delay_ns");
        busy_errors_ = Setting("busy_errors", 0, "writes while busy (ignored)");
        writes_ = Setting("writes", 0, "instructions and data bytes latched");
        read_register_ = Setting("read_register", -1, "the PIC register watched for read timing");
        pbm_ = new Picture_path(this, "pbm");
        addSymbol(pbm_);
    }

    static Module* Construct(const char* name) { return new Glcd_module(name); }

    void Control_changed(Control_pin* pin, bool level) {
        if (pin == e_) {
            if (level) Enable_rose();
            else Enable_fell();
        }
        Update_bus();
    }

    void Data_port_read() {
        if (!read_cycle_ || !e_->getDrivenState()) return;
        if (Nanoseconds(get_cycles().get() - rise_cycle_) < static_cast<double>(read_delay_ns_->Get()))
            read_errors_->Add(1);
    }

    // The picture as plain PBM text, 1 = dark, with the counters and
    // settings as comment lines ("# enable_errors 0").
    std::string Picture() const {
        std::string text = "P1\n";
        for (Number* number : {cs_active_low_, busy_ns_, e_high_ns_, read_delay_ns_, enable_errors_, read_errors_,
                               busy_errors_, writes_, read_register_})
            text += "# " + number->name() + " " + std::to_string(number->Get()) + "\n";
        text += std::to_string(glcd::Width) + " " + std::to_string(glcd::Height) + "\n";
        for (int y = 0; y < glcd::Height; ++y) {
            for (int x = 0; x < glcd::Width; ++x) {
                text += Pixel(x, y) ? '1' : '0';
                text += x == glcd::Last_x ? '\n' : ' ';
            }
        }
        return text;
    }

    void Write_picture(const std::string& path) const {
        if (path.empty()) return;
        std::ofstream out(path, std::ios::binary);
        out << Picture();
    }

private:
    Control_pin* Control(int pin_number, const char* local) {
        auto* pin = new Control_pin(this, local);
        assign_pin(pin_number, pin);
        addSymbol(pin);
        return pin;
    }

    Number* Setting(const char* local, int64_t value, const char* description) {
        auto* number = new Number(local, value, description);
        addSymbol(number);
        return number;
    }

    bool Selected(int chip) const { return cs_[chip]->getDrivenState() != (cs_active_low_->getVal() != 0); }

    double Nanoseconds(uint64_t cycles) const {
        return static_cast<double>(cycles) * get_cycles().seconds_per_cycle() * 1e9;
    }

    uint64_t Cycles(int64_t nanoseconds) const {
        if (nanoseconds <= 0) return 0;
        return static_cast<uint64_t>(std::ceil(static_cast<double>(nanoseconds) * 1e-9 / get_cycles().seconds_per_cycle()));
    }

    // A pixel as the screen shows it: the start line scrolls the RAM up; a
    // half whose display is off shows nothing.
    bool Pixel(int x, int y) const {
        const Controller& c = chips_[x / glcd::Half_width];
        if (!c.on) return false;
        const int line = (y + c.start_line) % glcd::Height;
        return (c.ram[line / glcd::Page_rows][x % glcd::Half_width] >> (line % glcd::Page_rows)) & 1;
    }

    void Enable_rose() {
        rise_cycle_ = get_cycles().get();
        read_cycle_ = rw_->getDrivenState();
        if (!read_cycle_) return;
        if (read_register_->Get() < 0) Watch_data_port();
        const bool data = rs_->getDrivenState();
        int value = 0xFF;
        for (int chip = 0; chip < 2; ++chip) {
            if (!Selected(chip)) continue;
            Controller& c = chips_[chip];
            // Two selected controllers both drive the bus: a low wins.
            value &= data ? c.latch : Status(c);
        }
        read_value_ = value;
    }

    void Enable_fell() {
        const uint64_t now = get_cycles().get();
        if (Nanoseconds(now - rise_cycle_) < static_cast<double>(e_high_ns_->Get())) enable_errors_->Add(1);
        const bool data = rs_->getDrivenState();
        if (read_cycle_) {
            read_cycle_ = false;
            if (!data) return;
            // The output latch takes the addressed byte after the read,
            // then the column counts up.
            for (int chip = 0; chip < 2; ++chip) {
                if (!Selected(chip)) continue;
                Controller& c = chips_[chip];
                c.latch = c.ram[c.page][c.column];
                c.column = (c.column + 1) & glcd::Column_bits;
            }
            return;
        }
        if (rw_->getDrivenState()) return;
        int byte = 0;
        for (int i = 0; i < 8; ++i) byte |= data_[i]->getDrivenState() ? 1 << i : 0;
        for (int chip = 0; chip < 2; ++chip) {
            if (!Selected(chip)) continue;
            Controller& c = chips_[chip];
            if (now < c.busy_until) {
                busy_errors_->Add(1);
                continue;
            }
            writes_->Add(1);
            if (data) {
                c.ram[c.page][c.column] = static_cast<uint8_t>(byte);
                c.column = (c.column + 1) & glcd::Column_bits;
            } else {
                Instruction(c, byte);
            }
            c.busy_until = now + Cycles(busy_ns_->Get());
        }
    }

    // An instruction: the command whose fixed bits the byte carries, the
    // rest its operand.
    static bool Is(int byte, int command, int operand_bits) { return (byte & ~operand_bits & 0xFF) == command; }

    static void Instruction(Controller& c, int byte) {
        if (Is(byte, glcd::Display_on_off, 1)) c.on = byte & 1;
        else if (Is(byte, glcd::Start_line, glcd::Start_line_bits)) c.start_line = byte & glcd::Start_line_bits;
        else if (Is(byte, glcd::Set_page, glcd::Page_bits)) c.page = byte & glcd::Page_bits;
        else if (Is(byte, glcd::Set_column, glcd::Column_bits)) c.column = byte & glcd::Column_bits;
    }

    int Status(const Controller& c) const {
        const bool busy = get_cycles().get() < c.busy_until;
        return (busy ? glcd::Status_busy : 0) | (c.on ? 0 : glcd::Status_off);
    }

    // Drives the bus while E and RW are high in a read of a selected half.
    void Update_bus() {
        const bool drive = read_cycle_ && e_->getDrivenState() && rw_->getDrivenState() &&
                           (Selected(0) || Selected(1));
        for (int i = 0; i < 8; ++i) {
            if (drive) data_[i]->Drive((read_value_ >> i) & 1);
            else data_[i]->Release();
        }
    }

    // The PIC register behind the pin wired to d0: "portd0" -> "portd".
    void Watch_data_port() {
        read_register_->Put(-2);  // looked for once
        Processor* cpu = get_active_cpu();
        Stimulus_Node* node = data_[0]->snode;
        if (!cpu || !node) return;
        std::string port;
        for (stimulus* s = node->stimuli; s; s = s->next) {
            if (s == data_[0]) continue;
            port = s->name();
            while (!port.empty() && std::isdigit(static_cast<unsigned char>(port.back()))) port.pop_back();
            if (!port.empty()) break;
        }
        if (port.empty()) return;
        for (unsigned int address = 0; address < cpu->register_memory_size(); ++address) {
            Register* reg = cpu->registers[address];
            if (!reg || reg->name() != port) continue;
            auto* watch = new Read_watch(cpu, static_cast<int>(address), this);
            if (get_bp().set_breakpoint(watch, cpu) < 0) return;
            read_register_->Put(address);
            return;
        }
    }

    std::array<Data_pin*, 8> data_{};
    Control_pin* rs_ = nullptr;
    Control_pin* e_ = nullptr;
    Control_pin* rw_ = nullptr;
    std::array<Control_pin*, 2> cs_{};
    Number* cs_active_low_ = nullptr;
    Number* busy_ns_ = nullptr;
    Number* e_high_ns_ = nullptr;
    Number* read_delay_ns_ = nullptr;
    Number* enable_errors_ = nullptr;
    Number* read_errors_ = nullptr;
    Number* busy_errors_ = nullptr;
    Number* writes_ = nullptr;
    Number* read_register_ = nullptr;
    Picture_path* pbm_ = nullptr;
    std::array<Controller, 2> chips_{};
    uint64_t rise_cycle_ = 0;
    bool read_cycle_ = false;
    int read_value_ = 0xFF;
};

void Control_pin::setDrivenState(bool state) {
    const bool old = getDrivenState();
    IOPIN::setDrivenState(state);
    if (old != state) module_->Control_changed(this, state);
}

void Picture_path::set(Value* value) {
    String::set(value);
    module_->Write_picture(getVal());
}

void Picture_path::set(const char* text, int length) {
    String::set(text, length);
    module_->Write_picture(getVal());
}

void Read_watch::invokeAction() { module_->Data_port_read(); }
void Read_watch::takeAction() { module_->Data_port_read(); }

Module_Types module_types[] = {
    {{"ks0108", "glcd128x64"}, Glcd_module::Construct},
    {{nullptr, nullptr}, nullptr},
};

}  // namespace

extern "C" {
// gpsim looks this up when the library is loaded.
__attribute__((visibility("default"))) Module_Types* get_mod_list() { return module_types; }
}
