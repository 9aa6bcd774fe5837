// The look of the game's screens in one place: colours, the rounded panels and
// buttons, labels, icons and the coin counter every menu is built from, so the
// screens read as one game. Scene builders call these; nothing here has rules.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/render/image_store.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_enums.h"

namespace engine {
class Button;
class Image;
class Text;
class Toggle;
class Slider;
class AudioSource;
}  // namespace engine

namespace scenes {

struct Palette {
    engine::Color backdropTop{0.10f, 0.13f, 0.17f};
    engine::Color backdropBottom{0.20f, 0.17f, 0.13f};
    engine::Color panel{0.09f, 0.11f, 0.14f, 0.94f};
    engine::Color panelEdge{0.85f, 0.62f, 0.22f};
    engine::Color accent{0.93f, 0.55f, 0.13f};     // the main action (play, buy, next)
    engine::Color secondary{0.24f, 0.34f, 0.44f};  // other buttons
    engine::Color danger{0.72f, 0.20f, 0.16f};     // exit, failed
    engine::Color success{0.27f, 0.62f, 0.30f};    // owned, complete
    engine::Color locked{0.35f, 0.36f, 0.38f};
    engine::Color text{0.96f, 0.95f, 0.92f};
    engine::Color textDim{0.70f, 0.72f, 0.74f};
    engine::Color coin{1.0f, 0.80f, 0.20f};
    engine::Color dim{0, 0, 0, 0.6f};  // behind a dialog
};
const Palette& Colors();

/// Where a widget goes: anchors and pivot as fractions of its parent, position and size in
/// canvas units of the 1920 × 1080 reference.
struct Placement {
    engine::Vector2 anchorMin{0.5f, 0.5f};
    engine::Vector2 anchorMax{0.5f, 0.5f};
    engine::Vector2 pivot{0.5f, 0.5f};
    engine::Vector2 position{0, 0};
    engine::Vector2 size{100, 100};

    /// Centred on an anchor point of the parent (0.5, 0.5 = middle; 0, 1 = top-left corner).
    static Placement At(engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size);
    static Placement Center(engine::Vector2 position, engine::Vector2 size) {
        return At({0.5f, 0.5f}, position, size);
    }
    /// Fills the parent, inset by `inset` on every side.
    static Placement Fill(float inset = 0);
};

enum class ButtonStyle { Primary, Secondary, Danger, Success, Icon };

/// A screen-space canvas scaled from 1920 × 1080 so that the whole reference stays on screen
/// at any aspect (16:9, 4:3, 21:9).
engine::RectTransform* MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0);
/// The "Main Camera" of a menu screen: clears to the backdrop colour and carries the
/// screen's AudioListener, without which its clicks and music are not heard.
engine::GameObject* MakeMenuCamera();
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, const Placement& at);
/// The full-screen backdrop gradient of the menus.
engine::Image* MakeBackdrop(engine::Transform* parent);
/// A rounded panel with an edge line (dialogs, cards); nine-sliced so any size looks right.
engine::Image* MakePanel(const std::string& name, engine::Transform* parent, const Placement& at,
                         engine::Color color = Colors().panel);
/// A full-screen dark layer that also catches taps meant for what lies under a dialog.
engine::Image* MakeDimmer(const std::string& name, engine::Transform* parent);
engine::Text* MakeText(const std::string& name, engine::Transform* parent, const Placement& at,
                       const std::string& text, int fontSize = 40,
                       engine::TextAnchor align = engine::TextAnchor::MiddleCenter,
                       engine::Color color = Colors().text, bool bold = false);
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, const Placement& at,
                         const engine::Sprite& sprite, engine::Color color = engine::Color::White());
/// A rounded button with a centred label child named "Text" (empty label: none). Buttons are at
/// least 120 canvas units tall unless `at` says otherwise for an icon.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const Placement& at,
                           const std::string& label, ButtonStyle style = ButtonStyle::Secondary);
/// The label of a button MakeButton made, or null when it has none.
engine::Text* ButtonWord(engine::Button& button);
/// Letters a row of buttons' words (a menu's, a dialog's) at one size on one line, a size that leaves
/// the longest ("MORE GAMES") clear of its button's rounded ends.
void LetterMenuRow(std::span<engine::Button* const> row);
/// A full-screen dimmer named `name` (returned in `root`) whose first child is a panel
/// `panelName` of `size` in its middle (returned): every dialog's ground. The panel is opaque,
/// so neither the screen under the dimmer nor a dialog put up before it shows through its
/// words. Shown until the caller hides it.
engine::RectTransform* MakeDimmedPanel(const std::string& name, engine::Transform* canvas,
                                       engine::Vector2 size, const std::string& panelName,
                                       engine::GameObject*& root);
/// A dialog: a full-screen dimmer named `name` (returned in `root`) whose first child is an
/// opaque panel "Panel" of `size` (returned, see MakeDimmedPanel), whose first child is the
/// "Title". Shown until the caller hides it.
engine::RectTransform* MakeDialog(const std::string& name, engine::Transform* canvas, engine::Vector2 size,
                                  const std::string& title, engine::Color titleColor,
                                  engine::GameObject*& root);
/// A row of dialog buttons (name, label) along the bottom of `panel`, the first in `firstStyle`.
std::vector<engine::Button*> MakeButtonRow(engine::RectTransform* panel,
                                           const std::vector<std::pair<std::string, std::string>>& buttons,
                                           ButtonStyle firstStyle);
/// A switch-like toggle: a track and a knob graphic shown while on.
engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent, const Placement& at, bool on);
/// A horizontal slider with a fill bar and a round handle (fill and handle under "Fill Area"/"Handle Area").
engine::Slider* MakeSlider(const std::string& name, engine::Transform* parent, const Placement& at,
                           float minValue, float maxValue, float value);
/// A coin icon with the amount beside it; returns the amount's text.
engine::Text* MakeCoinCounter(const std::string& textName, engine::Transform* parent, const Placement& at);

enum class Icon { Coin, Lock, Play, Video, Star, Back, SoundOn, SoundOff, Pause, Check, Cross, Gear, Gift };
/// A white-on-transparent (or coloured) icon sprite, painted once and cached by kind.
engine::Sprite IconSprite(Icon icon);
/// A rounded-rectangle sprite with a nine-slice border (white, tinted by the widget colour).
engine::Sprite RoundedSprite(int radius = 24);

/// The words and icon of a shop's message dialog (buy this? not enough coins).
struct MessageDialog {
    std::string name;  ///< the dimmer's name, which the screens show and hide
    Icon icon = Icon::Coin;
    std::string title;
    engine::Color titleColor = Colors().text;
    std::string line;
};
/// A shop's message dialog: a dimmer over a 1000 × 580 "Dialog" panel with the icon on top,
/// the bold title and the line under it. Returns the panel; `root` is the dimmer (shown).
/// Its buttons go at MessageButtonAt.
engine::RectTransform* MakeMessageDialog(const MessageDialog& words, engine::Transform* canvas,
                                         engine::GameObject*& root);
/// Where button `index` of a message dialog's `count` buttons (one or two) goes.
Placement MessageButtonAt(int index, int count);
/// The top-left "BACK" button of a menu panel, its arrow before the label.
engine::Button* MakeBackButton(const std::string& name, engine::Transform* parent);
/// An icon picture named "Icon" that lets taps through to what lies under it.
engine::Image* MakeIcon(engine::Transform* parent, Icon icon, const Placement& at);
/// The click sound of the menus (made once); screens play it through their own audio source.
void RegisterMenuSounds();

/// A round icon switch (the main menu's sound toggle): shows `offIcon` while off and
/// `onIcon` while on, both painted on a round badge.
engine::Toggle* MakeIconToggle(const std::string& name, engine::Transform* parent, const Placement& at,
                               Icon offIcon, Icon onIcon, bool on);
/// The menus' music: a calm looping theme of a few bars (made once, shared).
engine::AudioClipHandle MenuMusic();

}  // namespace scenes
