// Sequences and delayed calls: each start a fresh coroutine owned by the
// engine; waits end in order of due time, then of start; a sequence ends with
// its component's object or its scene.
#include <algorithm>

#include "platform/engine.h"

namespace yt {

// Takes the coroutine handle out of `seq`, so from here the engine must destroy it: at once when
// the owner is missing, otherwise in sweepSequences. An empty sequence is ignored without a
// message.
void Engine::startSequence(Component& owner, const std::string& name, Sequence seq) {
    Sequence::Handle h = seq.release();
    if (!h) return;
    if (!owner.attached() || !resolveComponent(owner.index_, owner.serial_)) {
        contentError("sequence " + name + " started on a missing component; not run");
        h.destroy();
        return;
    }
    auto run = std::make_unique<Running>();
    run->handle = h;
    run->owner = Ref<Component>(&owner);
    // Sequences and delayed calls draw from the same counter, which lets runDue put both in one
    // order of start.
    run->order = nextOrder_++;
    run->name = name;
    // schedule and scheduleUntil find the record through this slot, so it must be set before the
    // first resume.
    h.promise().slot = run.get();
    // The record lives on the heap, so this pointer holds even when the sequence starts others and
    // running_ reallocates.
    Running* r = run.get();
    running_.push_back(std::move(run));
    Trace::Fields f;
    f["object"] = owner.object()->path();
    f["class"] = owner.className();
    f["name"] = name;
    traceEvent("sequence", f);
    resume(*r);
}

void Engine::schedule(Sequence::Handle h, Ticks after) {
    auto* r = static_cast<Running*>(h.promise().slot);
    if (!r) return;
    r->due = now_ + after;
    // Even a wait of zero ticks ends in the next frame at the earliest.
    r->minFrame = frame_ + 1;
    // Drops the condition of an earlier scheduleUntil, which would otherwise hold this timed wait
    // too.
    r->until = nullptr;
    r->waiting = true;
}

void Engine::scheduleUntil(Sequence::Handle h, std::function<bool()> done) {
    auto* r = static_cast<Running*>(h.promise().slot);
    if (!r) return;
    // Due at once, so the frame and the condition decide; the time still gives the wait its place
    // in runDue's order.
    r->due = now_;
    r->minFrame = frame_ + 1;
    r->until = std::move(done);
    r->waiting = true;
}

void Engine::resume(Running& r) {
    Component* owner = r.owner.get();
    if (!owner) {
        r.finished = true;
        return;
    }
    // Cleared before the coroutine runs: if it is set afterwards, the coroutine asked for a new
    // wait.
    r.waiting = false;
    context_.push_back(owner);
    r.handle.resume();
    context_.pop_back();
    if (r.handle.done()) {
        if (r.handle.promise().failed)
            contentError("sequence " + r.name + " of " + owner->className() + " on " + owner->object()->path() +
                         " stopped on an error");
        r.finished = true;
    } else if (!r.waiting) {
        // Suspended on something that is not one of our waits: it can never resume.
        contentError("sequence " + r.name + " waited on something the engine cannot resume; ended");
        r.finished = true;
    }
}

void Engine::invoke(Component& owner, const std::string& method, float seconds) {
    if (!owner.attached()) return;
    delayed_.push_back({Ref<Component>(&owner), method, now_ + secondsToTicks(seconds), nextOrder_++, frame_ + 1});
}

void Engine::runDue() {
    struct Item {
        Ticks due;
        uint64_t order;
        Running* seq;
        size_t delayed;
    };
    // Everything due is collected before anything runs, because the code that runs may start
    // sequences or delayed calls and so change both lists.
    std::vector<Item> due;
    for (auto& r : running_)
        if (!r->finished && r->waiting && frame_ >= r->minFrame && now_ >= r->due && (!r->until || r->until()))
            due.push_back({r->due, r->order, r.get(), 0});
    std::vector<Delayed> calls;
    for (size_t i = 0; i < delayed_.size();) {
        if (frame_ >= delayed_[i].minFrame && now_ >= delayed_[i].due) {
            calls.push_back(delayed_[i]);
            delayed_.erase(delayed_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < calls.size(); ++i) due.push_back({calls[i].due, calls[i].order, nullptr, i});
    // With (due, order) of (100, 7), (100, 3) and (90, 9), the run order is 9, 3, 7.
    std::sort(due.begin(), due.end(),
              [](const Item& a, const Item& b) { return a.due < b.due || (a.due == b.due && a.order < b.order); });
    for (Item& it : due) {
        if (it.seq) {
            // An earlier item in this round may have ended this sequence.
            if (!it.seq->finished) resume(*it.seq);
            continue;
        }
        Delayed& d = calls[it.delayed];
        Component* c = d.owner.get();
        if (!c) continue;
        dispatch(*c, "delayed call", [&] { c->call(d.method); });
    }
    sweepSequences();
}

void Engine::sweepSequences() {
    for (size_t i = 0; i < running_.size();) {
        Running& r = *running_[i];
        if (r.finished || !r.owner.get()) {
            if (r.handle) r.handle.destroy();
            // The next record moves into place i, so the index stays.
            running_.erase(running_.begin() + static_cast<long>(i));
        } else {
            ++i;
        }
    }
}

}  // namespace yt
