#include "rundown_end_action.h"

#include "rundown.h"

StepAfterEnd stepAfterEnd(const Rundown& rundown, int ended) {
    if (!rundown.isValidIndex(ended) || !rundown.isValidIndex(ended + 1))
        return {};
    switch (rundown.item(ended).endAction) {
    case EndAction::None:
        return {};
    case EndAction::LoadNext:
        return {StepAfterEnd::Kind::Load, ended + 1};
    case EndAction::StartNext:
        return {StepAfterEnd::Kind::LoadAndStart, ended + 1};
    }
    return {};
}
