// A test component that writes every hook it receives into a shared journal,
// so tests can compare the exact order the engine calls them in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace engine::testing {

struct Journal {
    std::vector<std::string> entries;
    void Add(const std::string& who, const char* hook) { entries.push_back(who + "." + hook); }
    void Clear() { entries.clear(); }
};

class HookRecorder : public Behaviour {
  public:
    Journal* journal = nullptr;
    std::string label;
    bool recordFrames = false;  // Update/LateUpdate/FixedUpdate too

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (recordFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (recordFrames) Note("Update");
    }
    void LateUpdate() override {
        if (recordFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (journal) journal->Add(label, hook);
    }
};

}  // namespace engine::testing
