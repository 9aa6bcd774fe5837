// Sequences, their awaitables, and the scheduler that resumes them.
#include "engine/core/sequence.h"

#include <algorithm>
#include <exception>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/sequence_scheduler.h"
#include "engine/core/time.h"

namespace engine {

// Runs coroutines across frames: an awaitable stores a SequenceWait in the promise, and ResumeDue
// tests it on each pass and resumes the sequence once it is due. Start puts the coroutine in a
// slot of records_ and runs it to its first wait; Finish destroys it and retires the slot, which
// CompactOrder later frees for reuse. Slots carry a generation, so the handle of an ended sequence
// stops matching. An exception leaving a coroutine body is logged here and ends that sequence,
// while a parent awaiting it carries on.
void Sequence::promise_type::unhandled_exception() noexcept {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& ex) {
        Log::Error("ENGINE: a sequence stopped on an exception: {}", ex.what());
    } catch (...) {
        Log::Error("ENGINE: a sequence stopped on an exception");
    }
}

// Returning false resumes the caller at once, so a child that never waits costs no frame. The
// child has its own record, so stopping the parent later does not stop it.
bool Sequence::await_suspend(Handle awaiting) {
    SequenceHandle child = Engine::Get().sequences().StartChild(std::move(*this));
    if (!Engine::Get().sequences().IsRunning(child)) return false;  // finished at once
    SequenceWait w;
    w.kind = SequenceWait::Kind::Child;
    w.child = child;
    awaiting.promise().wait = std::move(w);
    return true;
}

void WaitForSeconds::await_suspend(Sequence::Handle h) const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::GameTime;
    // The deadline is absolute: 1.5 seconds asked for at game time 10 gives 11.5. ResumeDue must
    // therefore be given the same clock.
    w.until = Time::time + seconds;
    h.promise().wait = std::move(w);
}

void WaitForSecondsRealtime::await_suspend(Sequence::Handle h) const {
    SequenceWait w;
    w.kind = SequenceWait::Kind::RealTime;
    w.until = Time::realtimeSinceStartup + seconds;
    h.promise().wait = std::move(w);
}

void WaitUntil::await_suspend(Sequence::Handle h) {
    SequenceWait w;
    w.kind = SequenceWait::Kind::Predicate;
    w.predicate = std::move(predicate);
    h.promise().wait = std::move(w);
}

// ---- scheduler ------------------------------------------------------------

SequenceScheduler::~SequenceScheduler() {
    Clear();
}

void SequenceScheduler::Clear() {
    for (Record& r : records_)
        if (r.handle && !r.running) r.handle.destroy();
    // Slot 0 stays, as index 0 means the null handle.
    records_.resize(1);
    order_.clear();
    free_.clear();
    retired_.clear();
    live_ = 0;
    orderHoles_ = false;
}

// Null for the null handle, an index out of range or a slot that has moved on. If slot 3 ends at
// generation 1 it goes to 2, so the old handle {3, 1} finds nothing.
SequenceScheduler::Record* SequenceScheduler::Lookup(SequenceHandle h) {
    if (h.index == 0 || h.index >= records_.size()) return nullptr;
    Record& r = records_[h.index];
    return (r.handle && r.generation == h.generation) ? &r : nullptr;
}

const SequenceScheduler::Record* SequenceScheduler::Lookup(SequenceHandle h) const {
    return const_cast<SequenceScheduler*>(this)->Lookup(h);
}

// A sequence that was stopped from inside its own resume already counts as ended here, though its
// frame still exists.
bool SequenceScheduler::IsRunning(SequenceHandle h) const {
    const Record* r = Lookup(h);
    return r && !r->stopRequested && !r->handle.done();
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, Component* owner) {
    Sequence::Handle h = sequence.Release();
    if (!h) return {};
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<uint32_t>(records_.size());
        records_.push_back(Record{});
    }
    Record& r = records_[index];
    r.handle = h;
    r.owner = owner ? owner->id() : ObjectId{};
    r.running = false;
    r.stopRequested = false;
    // Balanced by the decrement in Finish.
    if (owner) ++owner->sequenceCount_;
    order_.push_back(index);
    ++live_;
    // Made before Resume, which may grow records_ and invalidate r, or finish the sequence and
    // raise the generation. In the latter case the caller gets a handle that already reads as not
    // running.
    SequenceHandle handle{index, r.generation};
    Resume(index);  // runs up to the first wait
    return handle;
}

// The innermost resume in progress is the sequence that is awaiting, so the child takes its owner.
// With nothing running the child has no owner.
SequenceHandle SequenceScheduler::StartChild(Sequence sequence) {
    Component* owner = nullptr;
    if (!running_.empty()) owner = static_cast<Component*>(Object::Resolve(records_[running_.back()].owner));
    return Start(std::move(sequence), owner);
}

void SequenceScheduler::Resume(uint32_t index) {
    records_[index].running = true;
    running_.push_back(index);
    // Copied out, since the body may start sequences and reallocate records_.
    Sequence::Handle h = records_[index].handle;
    h.resume();
    running_.pop_back();
    // records_ may have grown during the resume: index again.
    Record& r = records_[index];
    // Must be cleared before Finish, which would otherwise just set the stop request again and
    // keep the frame.
    r.running = false;
    if (r.stopRequested || h.done()) Finish(index);
}

void SequenceScheduler::Finish(uint32_t index) {
    Record& r = records_[index];
    if (!r.handle) return;
    // Destroying a coroutine that is not suspended is undefined, so a sequence that stops itself
    // is only marked; Resume calls Finish again afterwards.
    if (r.running) {
        r.stopRequested = true;  // destroyed once its resume returns
        return;
    }
    r.handle.destroy();
    r.handle = {};
    if (auto* owner = static_cast<Component*>(Object::Resolve(r.owner))) --owner->sequenceCount_;
    r.owner = {};
    // Skips 0 on wrap-around, so a live slot never has the generation of a default handle.
    if (++r.generation == 0) r.generation = 1;
    // The index is reused only after order_ has dropped it (see CompactOrder).
    retired_.push_back(index);
    orderHoles_ = true;
    --live_;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
    if (Lookup(handle)) Finish(handle.index);
}

void SequenceScheduler::StopOwnedBy(const Component* owner) {
    if (!owner) return;
    const ObjectId id = owner->id();
    // Finish leaves order_ untouched and only retires the slot, which keeps this loop's iterators
    // valid.
    for (uint32_t i : order_) {
        Record& r = records_[i];
        if (r.handle && r.owner == id) Finish(i);
    }
}

bool SequenceScheduler::Due(const Record& r, double gameTime, double realTime) const {
    const SequenceWait& w = r.handle.promise().wait;
    switch (w.kind) {
        case SequenceWait::Kind::NextFrame:
            return true;
        case SequenceWait::Kind::GameTime:
            return gameTime >= w.until;
        case SequenceWait::Kind::RealTime:
            return realTime >= w.until;
        case SequenceWait::Kind::Predicate:
            // An empty predicate counts as met, so the sequence is not stuck.
            return !w.predicate || w.predicate();
        case SequenceWait::Kind::Child:
            // An awaited child sits after its parent in order_, so when it ends during a pass its
            // parent has already been tested and resumes on the next one.
            return !IsRunning(w.child);
    }
    return true;
}

void SequenceScheduler::ResumeDue(double gameTime, double realTime) {
    // The count is fixed up front: sequences started during the pass are appended beyond n and
    // wait for the next. Indexing is needed because those appends may reallocate order_.
    const size_t n = order_.size();
    for (size_t k = 0; k < n; ++k) {
        const uint32_t i = order_[k];
        Record& r = records_[i];
        // Slots finished earlier in this pass are still listed, with an empty handle.
        if (!r.handle || r.running || r.stopRequested) continue;
        bool due;
        try {
            due = Due(r, gameTime, realTime);
        } catch (const std::exception& ex) {
            Log::Error("ENGINE: a sequence's wait condition threw: {}", ex.what());
            Finish(i);
            continue;
        }
        if (due) Resume(i);
    }
    CompactOrder();
}

void SequenceScheduler::CompactOrder() {
    if (!orderHoles_) return;
    order_.erase(
        std::remove_if(order_.begin(), order_.end(), [&](uint32_t i) { return !records_[i].handle; }),
        order_.end());
    // Slots become reusable only once order_ no longer lists them. Otherwise a reused index would
    // appear twice and its sequence could be resumed twice in one pass.
    free_.insert(free_.end(), retired_.begin(), retired_.end());
    retired_.clear();
    orderHoles_ = false;
}

}  // namespace engine
