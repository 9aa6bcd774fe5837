// Runs the started sequences: each frame, every sequence whose wait is over is
// resumed, from this loop (never chained inside another resume), so thousands
// finishing at once do not grow the stack.
#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/core/sequence.h"

namespace engine {

class Component;

class SequenceScheduler {
  public:
    ~SequenceScheduler();
    /// Takes the sequence, runs it to its first wait and keeps it when it has not finished.
    SequenceHandle Start(Sequence sequence, Component* owner);
    /// Starts a sequence owned by whoever owns the sequence running now.
    SequenceHandle StartChild(Sequence sequence);
    void Stop(SequenceHandle handle);
    void StopOwnedBy(const Component* owner);
    bool IsRunning(SequenceHandle handle) const;
    /// Resumes the sequences that are due; sequences started during the pass wait for the next.
    void ResumeDue(double gameTime, double realTime);
    size_t count() const { return live_; }
    void Clear();

  private:
    struct Record {
        Sequence::Handle handle;
        ObjectId owner;
        uint32_t generation = 1;
        bool running = false;
        bool stopRequested = false;
    };
    bool Due(const Record& r, double gameTime, double realTime) const;
    void Resume(uint32_t index);
    void Finish(uint32_t index);
    void CompactOrder();
    Record* Lookup(SequenceHandle h);
    const Record* Lookup(SequenceHandle h) const;

    std::vector<Record> records_{Record{}};  // index 0 is the null handle
    std::vector<uint32_t> order_;            // indices of live records, oldest first
    std::vector<uint32_t> free_;
    std::vector<uint32_t> retired_;  // finished, still listed in order_
    std::vector<uint32_t> running_;  // resumes in progress, innermost last
    size_t live_ = 0;
    bool orderHoles_ = false;
};

}  // namespace engine
