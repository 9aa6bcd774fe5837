// What a mission level's rules ask of the screen that ends a mission: the
// complete and the failed screen. The mission screens implement it; the
// level handler reaches them through it, so the rules need not know which
// screen of which scene shows the end.
#pragma once

class MissionOutcomeScreen {
  public:
    virtual void show_levelComplete() = 0;
    virtual void show_levelFailed() = 0;

  protected:
    ~MissionOutcomeScreen() = default;
};
