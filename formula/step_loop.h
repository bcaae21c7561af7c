// The one loop that runs a recording's steps (steps.h) on a machine: the Real6 machine at a
// point (prepared.cpp), the interval machine over an interval of x (interval_machine.cpp), and
// any later one. Internal to the engine; not installed.
//
// A machine is a type with two static functions, each given the recording's slots and the
// machine's state (its arguments after the slots):
//     void load(const steps::Recording&, Slots&, State...)   x into slot 0, the constants on
//     bool step(const steps::Step&, Slots&, State...)        the step's value into its target
//                                                            slot, or false at a fault that
//                                                            ends the run
// and keeps whatever else it learns (the fault, flags) in its state.
#pragma once

#include <array>
#include <cstddef>

#include "steps.h"

namespace sixbyte::steps {

// Room for a machine's values, not cleared: x and the constants are loaded, and every other
// slot is written by its step before any later step reads it.
template <class Value>
struct SlotRoom {
    union Slot {
        Slot() {}
        Value value;
    };
    std::array<Slot, slotCapacity> room;
    Value& operator[](std::size_t index) { return room[index].value; }
    const Value& operator[](std::size_t index) const { return room[index].value; }
};

// Runs the steps in their order until one fails: that step, or null when all ran. Always
// inlined, so that each machine's loop is compiled with its own step in place. The machine's
// state is passed along as arguments, not held in an object: where the compiler keeps
// aggregates whole (the prepared evaluation is compiled so), it then stays in registers.
template <class Machine, class Slots, class... State>
[[gnu::always_inline]] inline const Step* runRecording(const Recording& recording, Slots& slots,
                                                       State&&... state) {
    Machine::load(recording, slots, state...);
    for (const Step& step : recording.steps) {
        if (!Machine::step(step, slots, state...)) [[unlikely]] {
            return &step;
        }
    }
    return nullptr;
}

}  // namespace sixbyte::steps
