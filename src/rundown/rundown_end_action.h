#pragma once

#include "rundown_item.h"

class Rundown;

// What the run should do once the item at ended has finished, from its end
// action: nothing, load the next item, or load and start it. Nothing after
// the last item.
struct StepAfterEnd {
    enum class Kind { Nothing, Load, LoadAndStart };
    Kind kind = Kind::Nothing;
    int index = -1; // the item to load

    bool operator==(const StepAfterEnd&) const = default;
};

StepAfterEnd stepAfterEnd(const Rundown& rundown, int ended);
