// The one loop that runs a recording's steps (steps.h) on a machine: the Real6 machine at a
// point (prepared.cpp), the interval machine over an interval of x (interval_machine.cpp), and
// any later one. Internal to the engine; not installed.
//
// A machine gives
//     void load(Slots& slots)                     x into slot 0, the constants into 1 on
//     bool step(const steps::Step& step, Slots& slots)
//                                                  the step's value into its target slot, or
//                                                  false at a fault that ends the run
// and keeps whatever else it learns (the fault, flags) itself. Slots is its array of values.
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

// Runs the steps in their order until one fails; true when all ran. Always inlined, so that
// each machine's loop is compiled with its own step in place.
template <class Machine, class Slots>
[[gnu::always_inline]] inline bool runRecording(const Recording& recording, Machine& machine,
                                                Slots& slots) {
    machine.load(slots);
    for (const Step& step : recording.steps) {
        if (!machine.step(step, slots)) [[unlikely]] {
            return false;
        }
    }
    return true;
}

}  // namespace sixbyte::steps
