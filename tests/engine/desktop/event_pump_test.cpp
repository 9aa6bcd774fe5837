// SDL events into the engine's input queue: keys by position, the mouse in
// bottom-left pixels, several fingers with small reusable ids, gamepad axes,
// and the window's own keys and focus changes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/desktop/event_pump.h"
#include "engine/input/input_queue.h"

using namespace engine;

namespace {

// Hands made-up SDL events to the pump and checks where each one ends up: in the engine's input
// queue for the game, or in a handler for the window. No window is needed, because the pump's
// geometry is set by hand. The queue is static and shared by the whole program, so the fixture
// empties it before and after each test. Nothing drains it in between, so indexes count from the
// last Clear.
SDL_Event Key(Uint32 type, SDL_Scancode s, Uint16 mod = 0, Uint8 repeat = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.key.keysym.scancode = s;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// The two data values carry the new width and height for a size change; the other window events
// here leave them at 0.
SDL_Event Window(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// The position is a fraction of the window, 0 to 1 from its top-left, as SDL reports fingers.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class EventPumpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InputQueue::Clear();
        // The handlers only count calls or keep the size. They capture the fixture, which owns the
        // pump and so outlives it.
        EventPump::Handlers h;
        h.quit = [this] { ++quits; };
        h.toggleFullscreen = [this] { ++toggles; };
        h.focusLost = [this] { ++losses; };
        h.focusGained = [this] { ++gains; };
        h.resized = [this](int w, int hh) { resized = {static_cast<float>(w), static_cast<float>(hh)}; };
        pump.SetHandlers(std::move(h));
        // Mouse positions arrive in window points and must be doubled to reach pixels.
        pump.SetGeometry(1280, 720, 2, 2);  // a high-DPI window of 640 × 360 points
    }
    void TearDown() override { InputQueue::Clear(); }
    const std::vector<InputEvent>& queued() const { return InputQueue::pending(); }

    EventPump pump;
    int quits = 0, toggles = 0, losses = 0, gains = 0;
    Vector2 resized{0, 0};
};

TEST_F(EventPumpTest, KeysMapByTheirPlaceOnTheKeyboard) {
    // Several keys may share one code, as Escape and the back key do, and a key the game has no
    // use for maps to None.
    const std::pair<SDL_Scancode, KeyCode> table[] = {
        {SDL_SCANCODE_W, KeyCode::W},
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_AC_BACK, KeyCode::Escape},
        {SDL_SCANCODE_KP_ENTER, KeyCode::Return},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [scancode, key] : table) EXPECT_EQ(EventPump::MapScancode(scancode), key) << scancode;

    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 0, 1));  // the keyboard's auto-repeat
    pump.Handle(Key(SDL_KEYUP, SDL_SCANCODE_W));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_CAPSLOCK));  // not a game key
    // Four events go in and two come out: the auto-repeat and the unmapped key are dropped.
    ASSERT_EQ(queued().size(), 2u);
    EXPECT_EQ(queued()[0].type, InputEventType::KeyDown);
    EXPECT_EQ(queued()[0].code, static_cast<int>(KeyCode::W));
    EXPECT_EQ(queued()[1].type, InputEventType::KeyUp);
}

TEST_F(EventPumpTest, FullscreenKeysGoToTheWindowNotTheGame) {
    // F11 toggles on the press, and its release must not reach the game either. Alt+Enter toggles
    // once more, but its repeat doesn't, or holding the keys would flip the window back and forth.
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_F11));
    pump.Handle(Key(SDL_KEYUP, SDL_SCANCODE_F11));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT));
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT, 1));
    EXPECT_EQ(toggles, 2);
    EXPECT_TRUE(queued().empty());
    pump.Handle(Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN));  // Enter alone is the game's
    EXPECT_EQ(toggles, 2);
    EXPECT_EQ(queued().size(), 1u);
}

TEST_F(EventPumpTest, TheMouseIsInDrawablePixelsFromTheBottomLeft) {
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 100;
    e.motion.y = 50;
    pump.Handle(e);
    e.motion.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger: the finger itself counts
    pump.Handle(e);
    // SDL_Event is a union, so the old fields have to be wiped. The touch id left in `which` would
    // make the click look like another copy of a finger.
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 10;
    e.button.y = 20;
    pump.Handle(e);
    // The first motion gives one entry and the click two, a move and then the press. The touch
    // copy gives none.
    ASSERT_EQ(queued().size(), 3u);
    EXPECT_EQ(queued()[0].type, InputEventType::MouseMove);
    // x is 100 * 2 = 200. y is 50 * 2 = 100 from the top, so 620 from the bottom.
    EXPECT_EQ(queued()[0].vector, Vector2(200, 720 - 100));
    EXPECT_EQ(queued()[1].vector, Vector2(20, 720 - 40))
        << "a click moves the cursor where it happened first";
    EXPECT_EQ(queued()[2].type, InputEventType::MouseButtonDown);
    // The engine numbers the right button 1, where SDL's own number is 3.
    EXPECT_EQ(queued()[2].code, 1);
}

TEST_F(EventPumpTest, FingersGetSmallIdsThatAreReusedAfterLifting) {
    pump.Handle(Finger(SDL_FINGERDOWN, 90001, 0.25f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 90002, 0.75f, 0.0f));
    // Ids 0 and 1 are in use by now. Lifting the first finger frees 0 for the next one, while the
    // second keeps 1 for as long as it is down.
    pump.Handle(Finger(SDL_FINGERUP, 90001, 0.25f, 0.5f));
    pump.Handle(Finger(SDL_FINGERDOWN, 90003, 0.5f, 1.0f));
    pump.Handle(Finger(SDL_FINGERMOTION, 90002, 1.0f, 0.0f));
    pump.Handle(Finger(SDL_FINGERMOTION, 777, 0.1f, 0.1f));  // never went down: ignored
    ASSERT_EQ(queued().size(), 5u);
    EXPECT_EQ(queued()[0].type, InputEventType::TouchBegin);
    EXPECT_EQ(queued()[0].code, 0);
    // 0.25 * 1280 = 320 across, and half of 720 is 360 from either edge. The second finger, at the
    // very top, gets y 720.
    EXPECT_EQ(queued()[0].vector, Vector2(320, 360));
    EXPECT_EQ(queued()[1].code, 1);
    EXPECT_EQ(queued()[1].vector, Vector2(960, 720));
    EXPECT_EQ(queued()[2].type, InputEventType::TouchEnd);
    EXPECT_EQ(queued()[3].code, 0) << "the lifted finger's id is free again";
    EXPECT_EQ(queued()[3].vector, Vector2(640, 0));
    EXPECT_EQ(queued()[4].type, InputEventType::TouchMove);
    EXPECT_EQ(queued()[4].code, 1);
}

TEST_F(EventPumpTest, LosingFocusLetsGoOfEverythingAndTellsTheGameOnce) {
    pump.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    // Drops the TouchBegin, so the queue below holds only what losing focus adds.
    InputQueue::Clear();
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    pump.Handle(Window(SDL_WINDOWEVENT_MINIMIZED));  // still the same absence
    EXPECT_EQ(losses, 1);
    EXPECT_FALSE(pump.focused());
    ASSERT_EQ(queued().size(), 2u);
    // The release comes first, then a cancel for the finger that was still down.
    EXPECT_EQ(queued()[0].type, InputEventType::ReleaseAll);
    EXPECT_EQ(queued()[1].type, InputEventType::TouchCancel);
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(gains, 1);
    // Having regained focus, the pump must report a new loss again.
    pump.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(losses, 2);
}

TEST_F(EventPumpTest, WindowEventsReachTheirHandlers) {
    pump.Handle(Window(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600));
    // The size is passed on as it came, without the pixel scale of 2.
    EXPECT_EQ(resized, Vector2(800, 600));
    pump.Handle(Window(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit;
    std::memset(&quit, 0, sizeof quit);
    quit.type = SDL_QUIT;
    pump.Handle(quit);
    // Closing the window and SDL's own quit event lead to the same handler, once each.
    EXPECT_EQ(quits, 2);
}

TEST_F(EventPumpTest, GamepadAxesAndButtonsInTheEnginesTerms) {
    struct Case {
        uint8_t axis;
        int16_t raw;
        GamepadAxis expected;
        float value;
    };
    // SDL counts a stick's y axis downwards and the engine upwards, so the sign flips: -32768
    // becomes 1 and 16384 becomes -0.5. Triggers rest at 0 and keep their sign.
    for (const Case& c : {Case{SDL_CONTROLLER_AXIS_LEFTX, 32767, GamepadAxis::LeftX, 1.0f},
                          Case{SDL_CONTROLLER_AXIS_LEFTY, -32768, GamepadAxis::LeftY, 1.0f},  // pushed up
                          Case{SDL_CONTROLLER_AXIS_RIGHTY, 16384, GamepadAxis::RightY, -0.5f},
                          Case{SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767, GamepadAxis::RightTrigger, 1.0f},
                          Case{SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0, GamepadAxis::LeftTrigger, 0.0f}}) {
        ASSERT_EQ(EventPump::MapAxis(c.axis), c.expected);
        EXPECT_NEAR(EventPump::AxisValue(c.expected, c.raw), c.value, 1e-3) << int(c.axis);
    }
    EXPECT_EQ(EventPump::MapButton(SDL_CONTROLLER_BUTTON_A), GamepadButton::South);
    EXPECT_EQ(EventPump::MapButton(SDL_CONTROLLER_BUTTON_START), GamepadButton::Start);
    // A button the engine has no name for gives no value rather than a wrong button.
    EXPECT_EQ(EventPump::MapButton(SDL_CONTROLLER_BUTTON_MISC1), std::nullopt);

    // The checks above call the mapping directly; this one sends a button through Handle to see it
    // arrive in the queue.
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_CONTROLLERBUTTONDOWN;
    e.cbutton.button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    pump.Handle(e);
    ASSERT_EQ(queued().size(), 1u);
    EXPECT_EQ(queued()[0].type, InputEventType::GamepadButtonDown);
    EXPECT_EQ(queued()[0].code, static_cast<int>(GamepadButton::DPadLeft));
}

}  // namespace
