// The small steps every level's script is made of, named once so that a
// level writes only which object takes which step:
//
//  - the two flags the levels' items share (kReady, kTaken);
//  - the sound manager and the hint hand (sound, hand);
//  - a step done well (stepDone, praise, celebrate);
//  - an item's turn and its drop accepted (makeReady, taken).
//
// Each helper makes its calls in the order written here: the trace records
// every one, so a step that needs another order spells it out.
#pragma once

#include "platform/display.h"
#include "platform/engine.h"
#include "services/hand.h"
#include "services/reactions.h"
#include "services/sound_manager.h"

namespace yt {

// kReady: its turn. An item the child moves wiggles to be picked up; a
// target (a bowl, the spoon, the wardrobe's tabs) comes in.
// kTaken: its part is done. An item accepted where it was dropped plays its
// way in (into the pan, the machine, the lunchbox...); a target plays what it
// was given.
// Objects with a longer animation of their own (the mincing machine, the
// washing corner, the burger's plate and ketchup, a vegetable's cut, a
// grocery collected) number its steps "b1", "b2", "b3"... as their scene
// scripts say, and those are written out where they are set.
inline constexpr const char* kReady = "b1";
inline constexpr const char* kTaken = "b2";

inline SoundManager& sound() { return *SoundManager::Instance(); }
inline Hand& hand() { return *Hand::Instance(); }

// A step is finished: whoever watches the child (Mommy) reacts to it.
// Every place a level praises a finished step comes through here.
inline void stepDone() { Reactions::everyone(); }

// A step done well: the "completion" jingle, then a spoken word of praise.
inline void praise() {
    sound().PlayAudio("completion");
    sound().speakingSound();
    stepDone();
}

// Praise, then the burst.
inline void celebrate(const Ref<ParticleEffect>& burst) {
    praise();
    burst->play();
}

// The item's turn: its box trigger on, then kReady; the hint hand shows it
// by itself when the child waits (Hand::offer). A draggable switched off in
// the scene is switched on by the level first.
inline void makeReady(ObjectRef item) {
    item->trigger()->enable();
    item->setFlag(kReady);
    hand().offer(item);
}

// The item's drop is accepted: kTaken, then its box trigger off, so that it
// takes no second contact.
inline void taken(ObjectRef item) {
    item->setFlag(kTaken);
    item->trigger()->disable();
}

}  // namespace yt
