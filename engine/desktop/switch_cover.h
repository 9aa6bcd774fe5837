// The black the window fades to before a scene switch. Tearing a scene down
// and building the next takes longer than a frame; done while a menu or the
// world moves, the player sees it freeze. So a switch asked for while a moving
// picture is on screen waits: the cover fades in over a few frames, and once
// an opaque frame of it has been shown the switch goes ahead behind it; the
// new scene then shows through as the cover fades out. A switch asked for
// while a still picture is already showing (the splash, a loading screen)
// goes ahead at once and the cover stays away. Plain state, no drawing: the
// desktop runtime draws it at the alpha it gives.
#pragma once

namespace engine {

class SwitchCover {
  public:
    /// Real seconds from clear to opaque, and back once the new scene is in.
    static constexpr float kCloseSeconds = 0.12f;
    static constexpr float kOpenSeconds = 0.2f;
    /// The most real time one frame moves the fade: a slow frame (the switch
    /// itself) must not skip the black or the new scene's first frames.
    static constexpr float kLongestStep = 1.0f / 30.0f;

    /// A scene switch is due. True when it may happen now: the picture shown
    /// last was still (`stillOnScreen`). Otherwise the cover starts closing
    /// (or goes on closing) and the switch is to be asked for again next frame.
    bool AllowSwitch(bool stillOnScreen);
    /// The switch has been made: a cover that was up (or on its way) opens again.
    void Switched();
    /// Moves the fade on by a frame of `realSeconds`. A frame drawn at the
    /// alpha before the call: call it once per drawn frame, before drawing.
    void Advance(float realSeconds);

    /// How much of the screen the cover hides, 0 (clear) to 1 (black).
    float alpha() const { return alpha_; }
    /// The cover hides the whole picture: a frame drawn now is still.
    bool opaque() const { return alpha_ >= 1.0f; }
    bool clear() const { return state_ == State::Clear; }

  private:
    enum class State { Clear, Closing, Covered, Opening };
    State state_ = State::Clear;
    float alpha_ = 0;
    /// Frames still drawn opaque after the switch: the new scene's first frame
    /// (its Starts, its first uploads) is shown black as well.
    int holdFrames_ = 0;
};

}  // namespace engine
