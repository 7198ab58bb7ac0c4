/*
 * Races a movement's own end event against a delayed action on the same armature: whichever comes
 * first sets a shared flag and calls back, and the other then finds the flag set and does nothing.
 */
#include "match/armature_wait.h"

#include <memory>

#include "engine/action.h"

namespace armatureWait {

void onEnd(eng::Armature* arm, eng::Armature::MovementCallback cb, double deadline) {
    if (!arm) return;
    struct Wait {
        eng::Armature::MovementCallback cb;
        bool ended = false;
    };
    // Shared by both lambdas, so it lives as long as either one.
    auto wait = std::make_shared<Wait>();
    wait->cb = std::move(cb);
    arm->setMovementCallback(
        [wait](eng::Armature* a, eng::MovementEvent ev, const std::string& movement) {
            if (ev == eng::MovementEvent::Start) {
                if (!wait->ended && wait->cb) wait->cb(a, ev, movement);
                return;
            }
            if (wait->ended) return;
            // Set before the call, so a re-entering callback finds the wait closed.
            wait->ended = true;
            if (wait->cb) wait->cb(a, ev, movement);
        });
    arm->runAction(
        eng::act::sequence({eng::act::delay(deadline), eng::act::callN([wait](eng::Node* n) {
                                if (wait->ended) return;
                                wait->ended = true;
                                auto* a = static_cast<eng::Armature*>(n);
                                // A copy, still valid if the callback removes the armature.
                                const std::string movement = a->currentMovement();
                                if (wait->cb) wait->cb(a, eng::MovementEvent::Complete, movement);
                            })}));
}

}  // namespace armatureWait
