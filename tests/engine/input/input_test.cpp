// Input as the game reads it: keys and buttons down/held/up across frames,
// changes queued together spread over frames, fingers and their phases, the
// pointer events the widgets consume, the gamepad and the named axes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_queue.h"
#include "engine/input/input_system.h"

using namespace engine;

namespace {

// Every test works the same way: queue events, run a frame, then read Input. Queued events show in
// Input only once a frame has run, so a check placed before Frame() would still see the previous
// frame.
class InputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        engine.AddSystem(std::make_unique<InputSystem>());
    }
    void TearDown() override { Log::SetStderr(true); }
    // The tests count frames, not seconds; the step is merely a usual frame length.
    void Frame() { engine.Frame(1.0f / 60.0f); }

    Engine engine;
};

struct KeyFrame {
    std::vector<bool> queue;  // downs (true) and ups (false) queued before this frame, in order
    // `down` and `up` mark the change and last one frame, while `held` is the state. In the frame
    // of a press both `down` and `held` are true; in the frame of a release only `up` is.
    bool down, held, up;
};

}  // namespace

// The queue {true, false, true} needs three frames: down in its own, up in the next, down again in
// the third. The two rows after it therefore queue nothing and still expect changes. Rows depend
// on the ones before them and can't be reordered.
TEST_F(InputTest, KeyDownAndUpLastOneFrameAndHeldLastsBetween) {
    // Each row is one frame. A down and an up queued together spread over two frames,
    // so a quick tap is still seen as down for one whole frame.
    const KeyFrame frames[] = {
        {{}, false, false, false},
        {{true}, true, true, false},
        {{}, false, true, false},
        {{true}, false, true, false},  // a repeat while held changes nothing
        {{false}, false, false, true},
        {{}, false, false, false},
        {{true, false}, true, true, false},  // tap within one frame: down now ...
        {{}, false, false, true},            // ... up on the next
        {{true, false, true}, true, true, false},
        {{}, false, false, true},
        {{}, true, true, false},
        {{false}, false, false, true},
    };
    int row = 0;
    for (const KeyFrame& f : frames) {
        SCOPED_TRACE(::testing::Message() << "frame row " << row++);
        for (bool down : f.queue)
            down ? InputQueue::KeyDown(KeyCode::Space) : InputQueue::KeyUp(KeyCode::Space);
        Frame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Space), f.down);
        EXPECT_EQ(Input::GetKey(KeyCode::Space), f.held);
        EXPECT_EQ(Input::GetKeyUp(KeyCode::Space), f.up);
        // Space is the only key this test touches, so "any key" must agree with it in every row.
        EXPECT_EQ(Input::anyKeyDown(), f.down);
        EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "other keys stay up";
    }
}

// The wait is per key. W's release has to stand back a frame because W already changed in this
// one, but the LeftShift press queued behind it is not held up.
TEST_F(InputTest, KeysChangeIndependentlyWithinAFrame) {
    InputQueue::KeyDown(KeyCode::W);
    InputQueue::KeyUp(KeyCode::W);
    InputQueue::KeyDown(KeyCode::LeftShift);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::LeftShift));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftShift));
    // In the second frame W is released and LeftShift is merely held, so nothing is newly down
    // although a key is still pressed.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
}

// A single call makes the whole tap: the release on the second frame comes without a KeyUp being
// queued. The press is read as Escape and the release as Back, so both names have to reach the
// same key.
TEST_F(InputTest, BackKeyIsEscapeForOneFrame) {
    InputQueue::BackKey();
    Frame();
    EXPECT_TRUE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    Frame();
    EXPECT_FALSE(Input::GetBackKeyDown());
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Back));
    EXPECT_FALSE(Input::anyKey());
}

// Button n and the key code Mouse n share one state. Button 0 is pressed here as a key and read as
// a button, and button 1 the other way round.
TEST_F(InputTest, MouseButtonsAreKeysToo) {
    InputQueue::MouseButton(1, true);
    InputQueue::KeyDown(KeyCode::Mouse0);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(Input::GetMouseButton(2));
    EXPECT_FALSE(Input::GetMouseButton(7)) << "an untracked button reads as up";
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
}

TEST_F(InputTest, MousePositionAndLookDeltaAndWheelPerFrame) {
    // This frame only places the cursor. A first position gives no delta, so the next frame
    // measures from (100, 50).
    InputQueue::MouseMove({100, 50});
    Frame();
    InputQueue::MouseMove({110, 40});
    InputQueue::MouseMove({130, 45});
    InputQueue::MouseMotion({5, 5});
    InputQueue::Wheel({0, 1});
    InputQueue::Wheel({0, 2});
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 45));
    // The cursor went from (100, 50) to (130, 45), which is (30, -5); the captured motion adds (5,
    // 5), giving (35, 0).
    EXPECT_EQ(Input::mouseDelta(), Vector2(35, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 3));
    // The named mouse axes are a tenth of the raw values: 35 gives 3.5, and the wheel's 1 + 2 = 3
    // gives 0.3.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.3f);
    Frame();
    EXPECT_EQ(Input::mousePosition(), Vector2(130, 45)) << "the cursor stays where it was";
    EXPECT_EQ(Input::mouseDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
}

// The cursor's first position (at start, or after the mouse was captured or let
// go) says where it is, not how far the player moved it: a window's pointer
// sitting mid-screen must not turn the view by half the screen.
TEST_F(InputTest, ACursorJumpAtStartOrOnACaptureChangeIsNoLook) {
    // The rows run in order on the same input state, so each delta is measured from where the row
    // before left the cursor.
    struct Case {
        const char* what;
        void (*queue)();
        Vector2 look;  // this frame's mouse delta
    };
    const Case cases[] = {
        {"the first position ever",
         [] {
             InputQueue::MouseMove({640, 360});
         },
         {0, 0}},
        {"a move after it",
         [] {
             InputQueue::MouseMove({650, 350});
         },
         {10, -10}},
        {"moves before a capture, then captured motion",
         [] {
             // From (650, 350) this move alone would be a look of (50, -50). The jump queued after
             // it drops what the frame had gathered, and only the motion behind the jump, (4, 2),
             // remains.
             InputQueue::MouseMove({700, 300});
             InputQueue::CursorJump();
             InputQueue::MouseMotion({4, 2});
         },
         {4, 2}},
        {"captured motion",
         [] {
             InputQueue::MouseMotion({-3, 1});
         },
         {-3, 1}},
        {"let go: motion before, the cursor put back far away",
         [] {
             // The jump drops this motion too. The position that follows it only sets a new
             // starting point, so the whole frame gives no look, and the next row measures 110 -
             // 100 = 10 from there.
             InputQueue::MouseMotion({9, 9});
             InputQueue::CursorJump();
             InputQueue::MouseMove({100, 600});
         },
         {0, 0}},
        {"a move after letting go",
         [] {
             InputQueue::MouseMove({110, 600});
         },
         {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.queue();
        Frame();
        EXPECT_EQ(Input::mouseDelta(), c.look);
    }
    EXPECT_EQ(Input::mousePosition(), Vector2(110, 600));
}

// The first position is no look, but the widgets still hear where the cursor is.
TEST_F(InputTest, TheCursorsFirstPositionIsStillAPointerMove) {
    InputQueue::MouseMove({640, 360});
    Frame();
    ASSERT_EQ(Input::pointerEvents().size(), 1u) << "the widgets learn where the cursor is";
    EXPECT_EQ(Input::pointerEvents()[0].type, PointerEventType::Move);
    EXPECT_EQ(Input::pointerEvents()[0].position, Vector2(640, 360));
    EXPECT_EQ(Input::pointerEvents()[0].delta, Vector2(0, 0));
    // The jump makes the next position count as a first one again, so a Move event is expected
    // even though the cursor has not changed place.
    InputQueue::CursorJump();
    InputQueue::MouseMove({640, 360});  // put back where it was
    Frame();
    ASSERT_EQ(Input::pointerEvents().size(), 1u);
    EXPECT_EQ(Input::pointerEvents()[0].delta, Vector2(0, 0));
}

TEST_F(InputTest, TouchPhasesAcrossFramesWithTwoFingers) {
    // The queue functions capture nothing, which lets them be stored as plain function pointers.
    struct Step {
        void (*queue)();
        int count;
        TouchPhase phase0;  // of finger 3 (the first to touch)
        Vector2 delta0;
    };
    const Step steps[] = {
        {[] {
             InputQueue::TouchBegin(3, {10, 10});
         },
         1,
         TouchPhase::Began,
         {0, 0}},
        {[] {
             InputQueue::TouchMove(3, {14, 13});
         },
         1,
         TouchPhase::Moved,
         {4, 3}},
        {[] {
             // Finger 3 had no event in this frame, so it reads as Stationary with no delta. The
             // new finger is listed behind it, and touch 0 is still finger 3.
             InputQueue::TouchBegin(8, {500, 200});
         },
         2,
         TouchPhase::Stationary,
         {0, 0}},
        {[] {
             // A lifted finger stays in the list for the frame it ends in, so the count is still
             // 2. Its last step counts as movement: (15, 13) - (14, 13) = (1, 0).
             InputQueue::TouchEnd(3, {15, 13});
         },
         2,
         TouchPhase::Ended,
         {1, 0}},
        {[] {}, 1, TouchPhase::Stationary, {0, 0}},  // finger 3 gone; finger 8 remains
    };
    int row = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << "step " << row++);
        s.queue();
        Frame();
        ASSERT_EQ(Input::touchCount(), s.count);
        const Touch t = Input::GetTouch(0);
        // `row` was already raised by the trace line above, so the first four steps see 1 to 4 and
        // the last one sees 5. Only that last step takes the other branch, where finger 8 has
        // moved up to index 0.
        if (row < 5) {
            EXPECT_EQ(t.fingerId, 3);
            EXPECT_EQ(t.phase, s.phase0);
            EXPECT_EQ(t.deltaPosition, s.delta0);
        } else {
            EXPECT_EQ(t.fingerId, 8);
            EXPECT_EQ(t.phase, TouchPhase::Stationary);
        }
    }
}

// One finger goes through one begin or end per frame, so these three events take three frames. The
// count stays 1 throughout: the second tap never appears beside the first.
TEST_F(InputTest, TapWithinOneFrameBeginsNowAndEndsNextFrame) {
    InputQueue::TouchBegin(0, {40, 40});
    InputQueue::TouchEnd(0, {40, 40});
    InputQueue::TouchBegin(0, {80, 80});  // a second tap of the same finger waits behind the first
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(80, 80));
}

// Eight events are queued and five come out in the first frame. Button 1 makes none, and the
// release of button 0 waits together with the mouse move behind it. Letting that move pass would
// put the release at the wrong place. Finger 2 is a separate pointer, so its move is not held
// back.
TEST_F(InputTest, PointerEventsUnifyMouseAndFingersInOrder) {
    InputQueue::MouseMove({10, 20});
    InputQueue::MouseButton(0, true);
    InputQueue::MouseButton(1, true);  // only the left button is a pointer
    InputQueue::TouchBegin(2, {300, 300});
    InputQueue::MouseMove({12, 20});
    InputQueue::MouseButton(0,
                            false);  // the button changed this frame: waits, and so does the mouse after it
    InputQueue::MouseMove({50, 50});
    InputQueue::TouchMove(2, {301, 305});
    Frame();
    struct Expected {
        int id;
        PointerEventType type;
        Vector2 position;
    };
    const Expected first[] = {
        {kMousePointerId, PointerEventType::Move, {10, 20}},
        {kMousePointerId, PointerEventType::Press, {10, 20}},
        {2, PointerEventType::Press, {300, 300}},
        {kMousePointerId, PointerEventType::Move, {12, 20}},
        {2, PointerEventType::Move, {301, 305}},
    };
    const auto& events = Input::pointerEvents();
    // Has to stop the test on a mismatch, because the loop below indexes `first` by the number of
    // events received.
    ASSERT_EQ(events.size(), std::size(first));
    for (size_t i = 0; i < events.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].pointerId, first[i].id);
        EXPECT_EQ(events[i].type, first[i].type);
        EXPECT_EQ(events[i].position, first[i].position);
    }
    // Finger 2 went from (300, 300) to (301, 305).
    EXPECT_EQ(events[4].delta, Vector2(1, 5));

    // Queued after the two mouse events still waiting from the first frame, so it must come out
    // third.
    InputQueue::TouchCancel(2);
    Frame();
    const auto& second = Input::pointerEvents();
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(second[0].type, PointerEventType::Release);
    EXPECT_EQ(second[0].position, Vector2(12, 20)) << "released where the cursor was when the button came up";
    EXPECT_EQ(second[1].type, PointerEventType::Move);
    EXPECT_EQ(second[1].position, Vector2(50, 50));
    EXPECT_EQ(second[2].pointerId, 2);
    EXPECT_EQ(second[2].type, PointerEventType::Cancel);
    Frame();
    EXPECT_TRUE(Input::pointerEvents().empty());
}

// The buttons and keys read as ordinary releases, but the pointers end with Cancel, so a widget
// pressed at that moment does not take it for a click.
TEST_F(InputTest, ReleaseAllLiftsEverythingAndCancelsPointers) {
    InputQueue::KeyDown(KeyCode::W);
    InputQueue::MouseButton(0, true);
    InputQueue::TouchBegin(1, {5, 5});
    InputQueue::GamepadButton(GamepadButton::South, true);
    Frame();
    // A's press and the release that ReleaseAll gives it fall in the same frame, so they spread
    // over two like any tap: down is seen now, up on the next frame.
    InputQueue::KeyDown(KeyCode::A);  // down in the same frame as the focus loss: up on the next
    InputQueue::ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::A));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::South));
    // Like an ended finger, a canceled one stays readable for one frame, so the game can see how
    // it went.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    int cancels = 0;
    // Adds one for each Cancel event. The key and the gamepad button are no pointers and add
    // nothing.
    for (const PointerEvent& e : Input::pointerEvents()) cancels += e.type == PointerEventType::Cancel;
    EXPECT_EQ(cancels, 2) << "mouse and finger are canceled, not released (no click on focus loss)";
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
    EXPECT_FALSE(Input::anyKey());
}

// Stick axes are held to -1..1 and triggers to 0..1: -3 becomes -1, while a trigger's -0.5 becomes
// 0. The dead zone belongs to leftStick() and rightStick() only, so the single axis still reports
// 0.1.
TEST_F(InputTest, GamepadAxesClampAndSticksHaveADeadZone) {
    struct Case {
        GamepadAxis axis;
        float fed, raw;
    };
    const Case cases[] = {
        {GamepadAxis::LeftX, 0.5f, 0.5f},         {GamepadAxis::LeftY, -3.0f, -1.0f},
        {GamepadAxis::RightTrigger, -0.5f, 0.0f}, {GamepadAxis::LeftTrigger, 2.0f, 1.0f},
        {GamepadAxis::RightX, 0.1f, 0.1f},
    };
    InputQueue::GamepadConnected(true);
    for (const Case& c : cases) InputQueue::GamepadAxis(c.axis, c.fed);
    Frame();
    EXPECT_TRUE(Input::gamepadConnected());
    for (const Case& c : cases) EXPECT_FLOAT_EQ(Input::GetGamepadAxis(c.axis), c.raw);
    EXPECT_EQ(Input::rightStick(), Vector2(0, 0)) << "0.1 is inside the dead zone";
    const Vector2 left = Input::leftStick();
    // The clamped axes (0.5, -1) have length 1.118, so the stick is scaled back to length 1. Its y
    // is then about -0.894, which the next check allows for.
    EXPECT_NEAR(glm::length(left), 1.0f, 1e-5f) << "a full deflection reads as length 1";
    EXPECT_LT(left.y, -0.8f);

    InputQueue::GamepadButton(GamepadButton::Start, true);
    Frame();
    EXPECT_TRUE(Input::GetGamepadButtonDown(GamepadButton::Start));
    EXPECT_TRUE(Input::anyKeyDown());
    // No button release or axis change is queued here. Losing the pad must itself let Start go,
    // with its one frame of "up", and bring the axes back to 0.
    InputQueue::GamepadConnected(false);
    Frame();
    EXPECT_FALSE(Input::gamepadConnected());
    EXPECT_TRUE(Input::GetGamepadButtonUp(GamepadButton::Start));
    EXPECT_EQ(Input::GetGamepadAxis(GamepadAxis::LeftY), 0.0f);
}

TEST_F(InputTest, NamedAxesCombineKeysAndStick) {
    struct Case {
        std::vector<KeyCode> held;
        float stickX;
        float horizontal, vertical;
    };
    // Opposite keys cancel out, -1 + 1 = 0. D together with a full stick would add up to 2 and is
    // cut to 1.
    const Case cases[] = {
        {{}, 0, 0, 0},
        {{KeyCode::D}, 0, 1, 0},
        {{KeyCode::A, KeyCode::D}, 0, 0, 0},
        {{KeyCode::LeftArrow, KeyCode::W}, 0, -1, 1},
        {{KeyCode::S}, 1, 1, -1},
        {{KeyCode::D}, 1, 1, 0},  // keys and stick together stay within -1..1
    };
    for (const Case& c : cases) {
        // The release needs a frame of its own. D is held in two rows running; if its release and
        // new press were queued together, the press would wait and the row would read D as up.
        InputQueue::ReleaseAll();
        Frame();
        for (KeyCode k : c.held) InputQueue::KeyDown(k);
        // Fed in every row, 0 included, so that no row inherits the stick from the one before.
        InputQueue::GamepadAxis(GamepadAxis::LeftX, c.stickX);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
    }
}

TEST_F(InputTest, BadRequestsAreLoggedAndReadAsNothing) {
    // Has to exist before the first bad request, since the checks below look for its error here.
    LogCapture log;
    const Touch none = Input::GetTouch(0);
    // No finger is down, so the touch returned is a stand-alone answer with id -1 and phase
    // Canceled. A caller that skips the count check finds a touch that is over, not one to follow.
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(none.phase, TouchPhase::Canceled);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "INPUT: no touch 0"));
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
    // One error is for touch 0 and one for the two Jump reads. An axis is usually read every
    // frame, so reporting each read would flood the log.
    EXPECT_EQ(log.Count(LogLevel::Error), 2u) << "an unknown axis is reported once";
    InputQueue::MouseButton(5, true);
    InputQueue::KeyDown(KeyCode::None);
    // Both requests are turned down as they are queued, so this holds without running a frame.
    EXPECT_TRUE(InputQueue::pending().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "INPUT: mouse button 5"));
    // Finger 9 has no begin, so neither its move nor its end may create a touch or reach the
    // widgets. This shows only after a frame.
    InputQueue::TouchMove(9, {1, 1});  // a finger that never began
    InputQueue::TouchEnd(9, {1, 1});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::pointerEvents().empty());
}

// Text may arrive in several pieces within a frame; they are joined in the order they came. A
// frame with no text empties the string, so nothing is typed twice.
TEST_F(InputTest, TypedTextLastsOneFrame) {
    InputQueue::Text("ri");
    InputQueue::Text("dge");
    Frame();
    EXPECT_EQ(Input::inputString(), "ridge");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
}

// The round trip also demands that names be unique: if two codes shared one, parsing it could give
// back only one of them, and the other would fail here.
TEST(KeyCodes, NamesRoundTrip) {
    for (int k = 1; k < kKeyCodeCount; ++k) {
        const KeyCode key = static_cast<KeyCode>(k);
        EXPECT_EQ(ParseKeyCode(KeyCodeName(key)), key) << KeyCodeName(key);
    }
    // Parsing ignores upper and lower case and knows second names for some keys. A name it doesn't
    // know gives None.
    EXPECT_EQ(ParseKeyCode("enter"), KeyCode::Return);
    EXPECT_EQ(ParseKeyCode("BACK"), KeyCode::Escape);
    EXPECT_EQ(ParseKeyCode("NoSuchKey"), KeyCode::None);
    // A number that is no key code gets the name "None" too.
    EXPECT_EQ(KeyCodeName(static_cast<KeyCode>(999)), "None");
}

// The steps share one state and run in order. A step that should change nothing expects the device
// left by the step before it.
TEST_F(InputTest, TheLastDeviceIsTheOneLastPressedOrMoved) {
    struct Step {
        const char* name;
        void (*queue)();
        InputDevice expect;
    };
    const Step steps[] = {
        {"nothing yet", [] {}, InputDevice::None},
        {"a finger down",
         [] {
             InputQueue::TouchBegin(2, {300, 200});
         },
         InputDevice::Touch},
        {"a key down", [] { InputQueue::KeyDown(KeyCode::W); }, InputDevice::Keyboard},
        {"the finger moves and lifts: no new device",
         [] {
             // Only putting a finger down makes touch the last device. Moving one that is already
             // down leaves the keyboard in place, so a resting thumb does not take over from the
             // keys.
             InputQueue::TouchMove(2, {320, 210});
         },
         InputDevice::Keyboard},
        {"the key comes up: a release says nothing", [] { InputQueue::KeyUp(KeyCode::W); },
         InputDevice::Keyboard},
        {"a second finger",
         [] {
             InputQueue::TouchBegin(5, {900, 400});
         },
         InputDevice::Touch},
        {"the mouse moves",
         [] {
             // This is the cursor's first position in the test. It gives no look, yet it does
             // count as using the mouse.
             InputQueue::MouseMove({40, 40});
         },
         InputDevice::Mouse},
        {"the mouse stays put: no motion",
         [] {
             InputQueue::MouseMove({40, 40});
         },
         InputDevice::Mouse},
        {"a stick nudged inside half way", [] { InputQueue::GamepadAxis(GamepadAxis::LeftX, 0.3f); },
         InputDevice::Mouse},
        {"the stick pushed", [] { InputQueue::GamepadAxis(GamepadAxis::LeftX, -0.9f); },
         InputDevice::Gamepad},
        {"a wheel notch",
         [] {
             InputQueue::Wheel({0, 1});
         },
         InputDevice::Mouse},
        {"a pad button", [] { InputQueue::GamepadButton(GamepadButton::South, true); }, InputDevice::Gamepad},
        {"a click", [] { InputQueue::MouseButton(0, true); }, InputDevice::Mouse},
        {"captured mouse motion after a tap",
         [] {
             // Both events fall in one frame, and the one queued last decides: the touch comes
             // first, then the motion makes it the mouse.
             InputQueue::TouchBegin(7, {10, 10});
             InputQueue::MouseMotion({3, 0});
         },
         InputDevice::Mouse},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.queue();
        Frame();
        EXPECT_EQ(Input::lastDevice(), s.expect);
    }
    // Takes effect at once, with no frame in between.
    Input::Reset();
    EXPECT_EQ(Input::lastDevice(), InputDevice::None) << "a reset forgets it";
}
