// The menu look: procedural sprites and widget factories.
#include "scenes/menu_kit.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/audio_listener.h"
#include "engine/audio/sound_manager.h"
#include "engine/audio/synth.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/font_metrics.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "scenes/painter.h"

namespace scenes {
namespace {

using engine::Color;
using engine::Vector2;

// Copies the five values over unchanged. Where the anchors are apart, size is a difference from
// the stretched span rather than a length, so negative sizes shrink the element.
void Apply(engine::RectTransform& rt, const Placement& at) {
    rt.anchorMin = at.anchorMin;
    rt.anchorMax = at.anchorMax;
    rt.pivot = at.pivot;
    rt.anchoredPosition = at.position;
    rt.sizeDelta = at.size;
}

// Secondary leaves the switch and shares the final return, so a value with no case of its own also
// gets the secondary colour.
Color StyleColor(ButtonStyle style) {
    switch (style) {
        case ButtonStyle::Primary:
            return Colors().accent;
        case ButtonStyle::Danger:
            return Colors().danger;
        case ButtonStyle::Success:
            return Colors().success;
        case ButtonStyle::Icon:
            // Zero alpha hides the button's face, so an icon button shows just what is placed on
            // it.
            return Color(1, 1, 1, 0);
        case ButtonStyle::Secondary:
            break;
    }
    return Colors().secondary;
}

// Draws onto whatever canvas it is given, with each measure a fraction of the width. The height is
// never read, so callers pass square canvases: 128 pixels for IconSprite, 76 for the mark in
// BadgeSprite. Later shapes cover earlier ones, so the order of calls within a case matters.
void PaintIcon(Painter& p, Icon icon) {
    const Color w = Color::White();
    const float s = static_cast<float>(p.width());
    switch (icon) {
        case Icon::Coin:
            p.FillCircle(s / 2, s / 2, s * 0.46f, Colors().coin);
            p.StrokeCircle(s / 2, s / 2, s * 0.34f, s * 0.06f, Color(0.8f, 0.55f, 0.1f));
            p.FillRect(s * 0.45f, s * 0.3f, s * 0.1f, s * 0.4f, Color(0.8f, 0.55f, 0.1f));
            break;
        case Icon::Lock:
            // The shackle is a whole ring reaching down to 0.62 of the canvas. The body, painted
            // next from 0.42 down, hides its lower part and leaves an arch.
            p.StrokeRoundedRect(s * 0.3f, s * 0.12f, s * 0.4f, s * 0.5f, s * 0.2f, s * 0.09f, w);
            p.FillRoundedRect(s * 0.2f, s * 0.42f, s * 0.6f, s * 0.48f, s * 0.08f, w);
            p.FillCircle(s / 2, s * 0.62f, s * 0.06f, Color(0.2f, 0.2f, 0.2f));
            break;
        case Icon::Play:
            p.FillTriangle({s * 0.3f, s * 0.2f}, {s * 0.3f, s * 0.8f}, {s * 0.8f, s * 0.5f}, w);
            break;
        case Icon::Video:
            p.FillRoundedRect(s * 0.1f, s * 0.25f, s * 0.55f, s * 0.5f, s * 0.08f, w);
            p.FillTriangle({s * 0.62f, s * 0.5f}, {s * 0.9f, s * 0.28f}, {s * 0.9f, s * 0.72f}, w);
            break;
        case Icon::Star: {
            std::vector<Vector2> pts;
            for (int i = 0; i < 10; ++i) {
                // Ten points 36 degrees apart (0.6283 radians), starting at -90 degrees, which is
                // the top tip. Even points are the outer tips at 0.47 and odd ones the notches at
                // 0.2. Each kite joins a tip to the notches beside it; for tip 0 these are points
                // 9 and 1, and adding 9 instead of subtracting 1 keeps the index from going
                // negative.
                float a = -1.5708f + i * 0.6283f;
                float r = (i % 2 == 0) ? s * 0.47f : s * 0.2f;
                pts.push_back({s / 2 + r * std::cos(a), s / 2 + r * std::sin(a)});
            }
            // Five convex kites from the centre make the star.
            for (int i = 0; i < 10; i += 2)
                p.FillPolygon({{s / 2, s / 2}, pts[(i + 9) % 10], pts[i], pts[(i + 1) % 10]}, w);
            break;
        }
        case Icon::Back:
            p.Line({s * 0.25f, s * 0.5f}, {s * 0.75f, s * 0.5f}, s * 0.12f, w);
            p.Line({s * 0.25f, s * 0.5f}, {s * 0.5f, s * 0.25f}, s * 0.12f, w);
            p.Line({s * 0.25f, s * 0.5f}, {s * 0.5f, s * 0.75f}, s * 0.12f, w);
            break;
        case Icon::SoundOn:
        case Icon::SoundOff:
            p.FillRect(s * 0.15f, s * 0.38f, s * 0.15f, s * 0.24f, w);
            // The cone is a four-sided shape cut into two triangles along the diagonal from (0.28,
            // 0.38) to (0.52, 0.85). Move a corner in one and the other must follow, or a gap
            // opens.
            p.FillTriangle({s * 0.28f, s * 0.38f}, {s * 0.52f, s * 0.15f}, {s * 0.52f, s * 0.85f}, w);
            p.FillTriangle({s * 0.28f, s * 0.62f}, {s * 0.28f, s * 0.38f}, {s * 0.52f, s * 0.85f}, w);
            if (icon == Icon::SoundOn) {
                // Two sound waves: arcs on the open side of the cone only.
                for (float r : {s * 0.18f, s * 0.32f})
                    for (int i = 0; i < 8; ++i) {
                        // Eight straight pieces of 0.225 radians run from -0.9 to 0.9, about 52
                        // degrees either side of level. Each piece starts at the angle where the
                        // last one ended, so the arc has no breaks.
                        const float a0 = -0.9f + i * 0.225f, a1 = a0 + 0.225f;
                        p.Line({s * 0.52f + r * std::cos(a0), s * 0.5f + r * std::sin(a0)},
                               {s * 0.52f + r * std::cos(a1), s * 0.5f + r * std::sin(a1)}, s * 0.06f, w);
                    }
            } else {
                p.Line({s * 0.62f, s * 0.35f}, {s * 0.88f, s * 0.65f}, s * 0.08f, w);
                p.Line({s * 0.62f, s * 0.65f}, {s * 0.88f, s * 0.35f}, s * 0.08f, w);
            }
            break;
        case Icon::Pause:
            p.FillRoundedRect(s * 0.25f, s * 0.2f, s * 0.17f, s * 0.6f, s * 0.04f, w);
            p.FillRoundedRect(s * 0.58f, s * 0.2f, s * 0.17f, s * 0.6f, s * 0.04f, w);
            break;
        case Icon::Check:
            p.Line({s * 0.2f, s * 0.52f}, {s * 0.42f, s * 0.74f}, s * 0.12f, w);
            p.Line({s * 0.42f, s * 0.74f}, {s * 0.82f, s * 0.28f}, s * 0.12f, w);
            break;
        case Icon::Cross:
            p.Line({s * 0.25f, s * 0.25f}, {s * 0.75f, s * 0.75f}, s * 0.12f, w);
            p.Line({s * 0.25f, s * 0.75f}, {s * 0.75f, s * 0.25f}, s * 0.12f, w);
            break;
        case Icon::Gear:
            for (int i = 0; i < 8; ++i) {
                // Eight spokes 45 degrees apart run out from the centre to 0.42. The disc painted
                // after them reaches 0.3, so only their outer ends stay visible as teeth.
                float a = i * 0.785f;
                p.Line({s / 2, s / 2}, {s / 2 + s * 0.42f * std::cos(a), s / 2 + s * 0.42f * std::sin(a)},
                       s * 0.14f, w);
            }
            p.FillCircle(s / 2, s / 2, s * 0.3f, w);
            p.FillCircle(s / 2, s / 2, s * 0.12f, Color(0.15f, 0.15f, 0.15f));
            break;
        case Icon::Gift:
            p.FillRoundedRect(s * 0.15f, s * 0.4f, s * 0.7f, s * 0.5f, s * 0.05f, w);
            p.FillRoundedRect(s * 0.1f, s * 0.28f, s * 0.8f, s * 0.16f, s * 0.04f, w);
            // The ribbon comes after the box and the lid because it crosses both, from 0.28 down
            // to 0.9.
            p.FillRect(s * 0.45f, s * 0.28f, s * 0.1f, s * 0.62f, Colors().danger);
            p.StrokeCircle(s * 0.4f, s * 0.2f, s * 0.09f, s * 0.05f, w);
            p.StrokeCircle(s * 0.6f, s * 0.2f, s * 0.09f, s * 0.05f, w);
            break;
    }
}

}  // namespace

// The palette is built on the first call and then shared as const by all callers. Code that needs
// a variation copies the colour first, as MakeDimmedPanel does.
const Palette& Colors() {
    static const Palette palette;
    return palette;
}

// Anchor and pivot are the same point, so position is the offset between matching points of parent
// and element. With anchor {0, 1} and position {40, -40}, the element's top left corner sits 40 in
// and 40 down from the parent's.
Placement Placement::At(Vector2 anchor, Vector2 position, Vector2 size) {
    Placement p;
    p.anchorMin = p.anchorMax = anchor;
    p.pivot = anchor;
    p.position = position;
    p.size = size;
    return p;
}

// The anchors span the whole parent, so the size is what to take off it. An inset of 12 gives -24
// on each axis, 12 for each side. The pivot keeps the struct's default.
Placement Placement::Fill(float inset) {
    Placement p;
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};
    p.position = {0, 0};
    p.size = {-2 * inset, -2 * inset};
    return p;
}

// Each radius is painted once and then found again in the image store by name. The shape is white
// so that an Image's colour can tint it, which lets panels, buttons and tracks share one texture.
engine::Sprite RoundedSprite(int radius) {
    const std::string name = "ui/rounded-" + std::to_string(radius);
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        // Two corners plus 8 spare pixels: radius 28 makes a 64-pixel square.
        const int size = radius * 2 + 8;
        Painter p(size, size);
        p.FillRoundedRect(0, 0, static_cast<float>(size), static_cast<float>(size),
                          static_cast<float>(radius), Color::White());
        h = p.Store(name);
    }
    engine::Sprite s = engine::ImageStore::WholeSprite(h);
    // The border reaches 2 pixels past the curve, so slicing never stretches a rounded part. For
    // radius 28 it is 30 on each side, leaving 4 of the 64 pixels as the stretchable middle.
    const float b = static_cast<float>(radius + 2);
    s.border = {b, b, b, b};
    return s;
}

engine::Sprite IconSprite(Icon icon) {
    // The enum's number is the cache key, so two icons must not share a value or the second would
    // show the first one's picture.
    const std::string name = "ui/icon-" + std::to_string(static_cast<int>(icon));
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(128, 128);
        PaintIcon(p, icon);
        h = p.Store(name);
    }
    return engine::ImageStore::WholeSprite(h);
}

engine::GameObject* MakeMenuCamera() {
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    auto* cam = camera->AddComponent<engine::Camera>();
    cam->clearFlags = engine::CameraClearFlags::SolidColor;
    // Matches the upper end of the backdrop's gradient, so any area the backdrop leaves bare has a
    // related colour.
    cam->backgroundColor = Colors().backdropTop;
    camera->AddComponent<engine::AudioListener>();
    return camera;
}

// Creating the object with a RectTransform from the start is what makes the downcast at the end
// valid. The result is the root that the other factories take as their parent.
engine::RectTransform* MakeCanvas(const std::string& name, int sortOrder) {
    engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name);
    g->AddComponent<engine::Canvas>()->sortOrder = sortOrder;
    auto* scaler = g->AddComponent<engine::CanvasScaler>();
    scaler->screenMatchMode = engine::CanvasScaler::ScreenMatchMode::Expand;
    return static_cast<engine::RectTransform*>(&g->transform());
}

// The common base of the element factories below: it creates the object under its parent and
// places it, and they then add components to the result. As in MakeCanvas, the cast relies on the
// object having been created with a RectTransform.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, const Placement& at) {
    engine::GameObject* g = engine::GameObject::CreateWith<engine::RectTransform>(name, parent);
    auto* rt = static_cast<engine::RectTransform*>(&g->transform());
    Apply(*rt, at);
    return rt;
}

engine::Image* MakeBackdrop(engine::Transform* parent) {
    const std::string name = "ui/backdrop";
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        Painter p(4, 256);
        p.VerticalGradient(0, 0, 4, 256, Colors().backdropTop, Colors().backdropBottom);
        h = p.Store(name);
    }
    engine::Image* img = MakeImage("Backdrop", parent, Placement::Fill(), engine::ImageStore::WholeSprite(h));
    // The backdrop covers the whole parent, so it must not take part in hit tests.
    img->raycastTarget = false;
    img->preserveAspect = false;  // the 4-pixel-wide gradient stretches over the whole screen
    return img;
}

engine::Image* MakePanel(const std::string& name, engine::Transform* parent, const Placement& at,
                         Color color) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    // Sliced drawing keeps the corners at their painted size whatever size the panel has. A caller
    // may swap the sprite afterwards, as MakeSlider does for thin fills.
    img->sprite = RoundedSprite(28);
    img->type = engine::ImageType::Sliced;
    img->color = color;
    return img;
}

// A plain colour needs no sprite. Unlike MakeBackdrop, this leaves raycastTarget at the
// component's default.
engine::Image* MakeDimmer(const std::string& name, engine::Transform* parent) {
    engine::RectTransform* rt = MakeRect(name, parent, Placement::Fill());
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    img->color = Colors().dim;
    return img;
}

engine::Text* MakeText(const std::string& name, engine::Transform* parent, const Placement& at,
                       const std::string& text, int fontSize, engine::TextAnchor align, Color color,
                       bool bold) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* t = rt->gameObject().AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    t->fontStyle = bold ? engine::FontStyle::Bold : engine::FontStyle::Normal;
    t->bestFit = true;
    // Best fit may shrink the text to half its size, but the limit does not drop below 12: 84
    // gives 42, while 20 gives 12.
    t->resizeTextMinSize = std::max(12, fontSize / 2);
    t->raycastTarget = false;  // labels never swallow taps meant for what they sit on
    return t;
}

engine::Image* MakeImage(const std::string& name, engine::Transform* parent, const Placement& at,
                         const engine::Sprite& sprite, Color color) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    img->sprite = sprite;
    img->color = color;
    // The sprite keeps its proportions inside the rectangle. A caller that wants it stretched has
    // to switch this off on the returned image, as MakeBackdrop does.
    img->preserveAspect = true;
    return img;
}

engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const Placement& at,
                           const std::string& label, ButtonStyle style) {
    Placement p = at;
    // A fixed-height button is never shorter than a finger needs; a stretched one takes its parent's size.
    if (style != ButtonStyle::Icon && p.anchorMin.y == p.anchorMax.y) p.size.y = std::max(p.size.y, 120.0f);
    // The rectangle must exist under its parent before the label is sized, because a stretched
    // button's height is read back from it further down.
    engine::RectTransform* rt = MakeRect(name, parent, p);
    auto* img = rt->gameObject().AddComponent<engine::Image>();
    img->sprite = RoundedSprite(28);
    img->type = engine::ImageType::Sliced;
    img->color = StyleColor(style);
    auto* button = rt->gameObject().AddComponent<engine::Button>();
    // A stretched button's height comes from its parent: size its label by the height it gets.
    const float height = p.anchorMin.y == p.anchorMax.y ? p.size.y : rt->rect().height;
    // The label takes 42 percent of the height, capped at 56: a height of 120 gives 50, 130 gives
    // 54, and from about 134 up the cap holds. The child's name "Text" is what ButtonWord and
    // MakeBackButton search for. An empty label creates no child at all.
    if (!label.empty())
        MakeText("Text", rt, Placement::Fill(12), label, static_cast<int>(std::min(56.0f, height * 0.42f)),
                 engine::TextAnchor::MiddleCenter, Colors().text, true);
    return button;
}

// Returns null for a button made without a label, so callers have to check.
engine::Text* ButtonWord(engine::Button& button) {
    engine::Transform* label = button.transform().Find("Text");
    return label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
}

// Gives a row of buttons one common letter size in two passes: the first finds the size the
// tightest word needs, the second sets it everywhere. Null entries and buttons without a label are
// skipped. The buttons must already have their final size, since their rectangles are measured
// here.
void LetterMenuRow(std::span<engine::Button* const> row) {
    // At most this size; smaller when the row's longest word needs it to keep a
    // rim of a quarter of its button's height clear of either rounded end.
    constexpr int kRowWordSize = 44;
    const engine::FontMetrics& metrics = engine::FontMetrics::Current();
    int size = kRowWordSize;
    for (engine::Button* button : row) {
        engine::Text* word = button ? ButtonWord(*button) : nullptr;
        if (!word || word->text.empty()) continue;
        const engine::Rect face = static_cast<engine::RectTransform&>(button->transform()).rect();
        // A quarter of the height is kept free at each end, so half of it comes off the width: a
        // button of 300 by 130 leaves 235 for its word.
        const float room = face.width - face.height / 2;
        const float wide = metrics.LineWidth(word->text, kRowWordSize, word->fontStyle);
        // Text width is taken to grow in step with font size. A word 300 wide at size 44 with room
        // for 235 gives 44 * 235 / 300, cut down to 34. Taking the minimum lets the tightest word
        // decide for the row.
        if (wide > room) size = std::min(size, static_cast<int>(kRowWordSize * room / wide));
    }
    for (engine::Button* button : row)
        if (engine::Text* word = button ? ButtonWord(*button) : nullptr) {
            word->fontSize = size;
            // The lower limit follows the new size, replacing the one MakeText derived from the
            // old size. With wrapping off, the word stays on one line, which is how it was
            // measured.
            word->resizeTextMinSize = size / 2;
            word->wrap = false;
        }
}

// The panel is a child of the dimmer, and root receives the dimmer, so hiding or destroying root
// takes the whole dialog with it. The returned rectangle is the panel, where the content goes.
engine::RectTransform* MakeDimmedPanel(const std::string& name, engine::Transform* canvas,
                                       engine::Vector2 size, const std::string& panelName,
                                       engine::GameObject*& root) {
    engine::Image* dim = MakeDimmer(name, canvas);
    root = &dim->gameObject();
    engine::Color solid = Colors().panel;
    // Makes a local copy of the panel colour opaque, so the dimmed screen does not show through
    // the dialog.
    solid.a = 1;
    engine::Image* panel = MakePanel(panelName, &dim->transform(), Placement::Center({0, 0}, size), solid);
    return static_cast<engine::RectTransform*>(&panel->transform());
}

engine::RectTransform* MakeDialog(const std::string& name, engine::Transform* canvas, engine::Vector2 size,
                                  const std::string& title, engine::Color titleColor,
                                  engine::GameObject*& root) {
    engine::RectTransform* rt = MakeDimmedPanel(name, canvas, size, "Panel", root);
    // Hangs from the middle of the panel's top edge, 30 below it. Being 80 narrower than the panel
    // leaves 40 free on either side.
    engine::Text* heading = MakeText("Title", rt, Placement::At({0.5f, 1}, {0, -30}, {size.x - 80, 110}),
                                     title, 84, engine::TextAnchor::MiddleCenter, titleColor, true);
    heading->raycastTarget = false;
    return rt;
}

// Each pair holds the object's name and then its label. Only the first button gets firstStyle; the
// rest are secondary. The returned order is that of the input.
std::vector<engine::Button*> MakeButtonRow(engine::RectTransform* panel,
                                           const std::vector<std::pair<std::string, std::string>>& buttons,
                                           ButtonStyle firstStyle) {
    std::vector<engine::Button*> made;
    const float w = 300, gap = 40;
    const float total = static_cast<float>(buttons.size()) * w + static_cast<float>(buttons.size() - 1) * gap;
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Centres the row on the panel. Three buttons take 3 * 300 + 2 * 40 = 980, so their
        // middles fall at -340, 0 and 340.
        const float x = -total * 0.5f + w * 0.5f + static_cast<float>(i) * (w + gap);
        made.push_back(MakeButton(buttons[i].first, panel, Placement::At({0.5f, 0}, {x, 40}, {w, 130}),
                                  buttons[i].second, i == 0 ? firstStyle : ButtonStyle::Secondary));
    }
    // Has to wait until the whole row exists, because the longest word sets the size for all of
    // it.
    LetterMenuRow(made);
    return made;
}

// Builds the icon, title and message but no buttons. The message ends 75 below the middle, and
// MessageButtonAt gives places that start 125 below it, so the two fit together in the 580-high
// panel.
engine::RectTransform* MakeMessageDialog(const MessageDialog& words, engine::Transform* canvas,
                                         engine::GameObject*& root) {
    engine::RectTransform* d = MakeDimmedPanel(words.name, canvas, {1000, 580}, "Dialog", root);
    MakeIcon(d, words.icon, Placement::Center({0, 190}, {110, 110}));
    MakeText("Title", d, Placement::Center({0, 80}, {900, 90}), words.title, 60,
             engine::TextAnchor::MiddleCenter, words.titleColor, true);
    MakeText("Message", d, Placement::Center({0, -20}, {860, 110}), words.line, 38);
    return d;
}

Placement MessageButtonAt(int index, int count) {
    // A single button is centred. Of two, index 0 goes left and the other right; with a width of
    // 380 and middles at -220 and 220, a gap of 60 stays between them.
    const float x = count < 2 ? 0.0f : (index == 0 ? -220.0f : 220.0f);
    return Placement::Center({x, -190}, {380, 130});
}

engine::Button* MakeBackButton(const std::string& name, engine::Transform* parent) {
    engine::Button* back = MakeButton(name, parent, Placement::At({0, 1}, {40, -40}, {280, 120}), "BACK");
    MakeIcon(&back->transform(), Icon::Back, Placement::At({0, 0.5f}, {20, 0}, {64, 64}));
    // The cast gives null when there is no such child, and then the label is left alone.
    if (auto* label = dynamic_cast<engine::RectTransform*>(back->transform().Find("Text"))) {
        label->anchoredPosition.x = 36;  // clear of the arrow
        // The width drops by 96 in total and the middle moves 36 to the right. With a centred
        // pivot this leaves 84 free on the left, just where the arrow ends (20 + 64), and 12 on
        // the right.
        label->sizeDelta.x = -24 - 72;
    }
    return back;
}

engine::Image* MakeIcon(engine::Transform* parent, Icon icon, const Placement& at) {
    engine::Image* img = MakeImage("Icon", parent, at, IconSprite(icon));
    // Icons sit on top of buttons, so they must let taps through to them.
    img->raycastTarget = false;
    return img;
}

engine::Toggle* MakeToggle(const std::string& name, engine::Transform* parent, const Placement& at, bool on) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* track = rt->gameObject().AddComponent<engine::Image>();
    track->sprite = RoundedSprite(40);
    track->type = engine::ImageType::Sliced;
    track->color = Colors().locked;
    // The knob is a square 16 smaller than the track's height, 8 in from its right edge. This
    // needs at.size.y to be a real height, not the difference used by a stretched placement.
    Placement knobAt = Placement::At({1, 0.5f}, {-8, 0}, {at.size.y - 16, at.size.y - 16});
    engine::Image* knob = MakePanel("Checkmark", rt, knobAt, Colors().accent);
    knob->raycastTarget = false;
    auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
    // The knob is the graphic tied to the toggle's state, while the track stays as it is.
    toggle->graphic = knob;
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

// Builds the track, then the fill and the handle in areas of their own, and last the Slider that
// drives both. The sizes come from at.size.y, so the placement needs a fixed height.
engine::Slider* MakeSlider(const std::string& name, engine::Transform* parent, const Placement& at,
                           float minValue, float maxValue, float value) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* back = rt->gameObject().AddComponent<engine::Image>();
    back->sprite = RoundedSprite(16);
    back->type = engine::ImageType::Sliced;
    back->color = Colors().locked;
    engine::RectTransform* fillArea = MakeRect("Fill Area", rt, Placement::Fill(8));
    // The fill area is inset by 8, so the fill is 16 lower than the track. For a track 40 high
    // that is 24, and the radius becomes 24 / 2 - 2 = 10. RoundedSprite adds 2 for its border, so
    // the two borders of 12 just fill the height.
    engine::Image* fill = MakePanel("Fill", fillArea, Placement::Fill(), Colors().accent);
    // Rounded by half its own height: the panel's wide corners drew its ends as points.
    fill->sprite = RoundedSprite(std::max(2, static_cast<int>(at.size.y - 16) / 2 - 2));
    fill->raycastTarget = false;
    // The handle's middle travels a handle's half-width in from either end, so that at the
    // ends it stays over the track and a full slider ends where the others of its column do.
    const float handleSize = at.size.y * 1.4f;
    engine::RectTransform* handleArea =
        MakeRect("Handle Area", rt, Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-handleSize, 0}});
    engine::Image* handle =
        MakeImage("Handle", handleArea, Placement::Center({0, 0}, {handleSize, handleSize}),
                  RoundedSprite(40), Colors().text);
    handle->raycastTarget = false;
    auto* slider = rt->gameObject().AddComponent<engine::Slider>();
    slider->fillRect = static_cast<engine::RectTransform*>(&fill->transform());
    slider->handleRect = static_cast<engine::RectTransform*>(&handle->transform());
    // The limits go in before the value, so that the value is set against the final range.
    slider->SetMinValue(minValue);
    slider->SetMaxValue(maxValue);
    slider->SetValueWithoutNotify(value);
    return slider;
}

// Returns the number's Text, which starts at "0", so that the caller can update it. The height
// must be fixed, as the icon and the letter size are worked out from it.
engine::Text* MakeCoinCounter(const std::string& textName, engine::Transform* parent, const Placement& at) {
    engine::Image* back = MakePanel("CoinCounter", parent, at, Color(0, 0, 0, 0.55f));
    back->raycastTarget = false;
    const float h = at.size.y;
    MakeImage("CoinIcon", &back->transform(), Placement::At({0, 0.5f}, {12, 0}, {h - 20, h - 20}),
              IconSprite(Icon::Coin))
        ->raycastTarget = false;
    // Shifting the text right by half the height and narrowing it by the height plus 24 leaves,
    // with a centred pivot, h + 12 free on the left and 12 on the right. At height 60 the icon
    // ends at 52 and the text starts at 72.
    return MakeText(textName, &back->transform(),
                    Placement{{0, 0}, {1, 1}, {0.5f, 0.5f}, {h / 2, 0}, {-h - 24, -12}}, "0",
                    static_cast<int>(h * 0.55f), engine::TextAnchor::MiddleLeft, Colors().coin, true);
}

// The check lets each menu call this on entry without synthesising the click again.
void RegisterMenuSounds() {
    if (!engine::SoundManager::IsRegistered("click"))
        engine::SoundManager::Register("click", engine::Synth::Click());
}

namespace {

// A round badge of `fill` with `icon` painted white in its middle.
engine::Sprite BadgeSprite(Icon icon, Color fill) {
    // The fill's red, green and blue are part of the name, because the same icon is painted on
    // differently coloured discs.
    const std::string name = "ui/badge-" + std::to_string(static_cast<int>(icon)) + "-" +
                             std::to_string(static_cast<int>(fill.r * 255)) + "-" +
                             std::to_string(static_cast<int>(fill.g * 255)) + "-" +
                             std::to_string(static_cast<int>(fill.b * 255));
    engine::TextureHandle h = engine::ImageStore::Find(name);
    if (!h.valid()) {
        constexpr int kSize = 128, kIcon = 76, kInset = (kSize - kIcon) / 2;
        Painter badge(kSize, kSize);
        badge.FillCircle(kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 2, fill);
        badge.StrokeCircle(kSize / 2.0f, kSize / 2.0f, kSize / 2.0f - 4, 4, Colors().panelEdge);
        // PaintIcon fills the canvas it gets, so the smaller mark is painted on a separate one and
        // then copied in, 26 pixels from each edge.
        Painter mark(kIcon, kIcon);
        PaintIcon(mark, icon);
        const std::vector<uint8_t>& px = mark.pixels();
        for (int y = 0; y < kIcon; ++y)
            for (int x = 0; x < kIcon; ++x) {
                // Four bytes per pixel, row after row, with alpha last.
                const size_t i = (static_cast<size_t>(y) * kIcon + x) * 4;
                if (px[i + 3] == 0) continue;
                // Blending by the mark's own alpha keeps its soft edges smooth against the disc.
                badge.Blend(x + kInset, y + kInset,
                            Color(px[i] / 255.0f, px[i + 1] / 255.0f, px[i + 2] / 255.0f),
                            px[i + 3] / 255.0f);
            }
        h = badge.Store(name);
    }
    return engine::ImageStore::WholeSprite(h);
}

// Adds `part` × `gain` into `into` from sample `at` on (growing `into` as needed).
void MixAt(std::vector<float>& into, const std::vector<float>& part, size_t at, float gain) {
    // Growth is filled with silence, so a part may start beyond the current end.
    if (into.size() < at + part.size()) into.resize(at + part.size(), 0.0f);
    // The limit applies after every addition, not once at the end, so where the sum passes full
    // level the order of mixing affects the result.
    for (size_t i = 0; i < part.size(); ++i)
        into[at + i] = std::clamp(into[at + i] + part[i] * gain, -1.0f, 1.0f);
}

}  // namespace

engine::Toggle* MakeIconToggle(const std::string& name, engine::Transform* parent, const Placement& at,
                               Icon offIcon, Icon onIcon, bool on) {
    engine::RectTransform* rt = MakeRect(name, parent, at);
    auto* base = rt->gameObject().AddComponent<engine::Image>();
    base->sprite = BadgeSprite(offIcon, Colors().secondary);
    base->preserveAspect = true;
    // Both badges have the same round outline, and this one lies over the base at the same size.
    // When shown it hides the off badge, so the base never has to be switched off.
    engine::Image* onMark =
        MakeImage("Checkmark", rt, Placement::Fill(), BadgeSprite(onIcon, Colors().locked));
    onMark->raycastTarget = false;
    auto* toggle = rt->gameObject().AddComponent<engine::Toggle>();
    toggle->targetGraphic = base;
    toggle->graphic = onMark;
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

// Synthesises the tune on the first call and keeps the handle for later ones, so only that call
// pays for the work. Four chords of two seconds make eight seconds, each with a held pad, a bass
// note and an arpeggio mixed into one buffer.
engine::AudioClipHandle MenuMusic() {
    static engine::AudioClipHandle music;
    if (music) return music;
    using engine::Synth;
    using engine::Waveform;
    constexpr int kRate = Synth::kSampleRate;
    constexpr float kBar = 2.0f;    // seconds per chord
    constexpr float kStep = 0.25f;  // the arpeggio's eighth notes
    // A minor, F, C, G: the chord tones in hertz, lowest first.
    const float chords[4][3] = {
        {220.00f, 261.63f, 329.63f},
        {174.61f, 220.00f, 261.63f},
        {196.00f, 261.63f, 329.63f},
        {196.00f, 246.94f, 293.66f},
    };
    std::vector<float> song;
    for (int c = 0; c < 4; ++c) {
        // Bars start at whole multiples of two seconds, counted in samples, and all three layers
        // of a chord are placed from here.
        const size_t barStart = static_cast<size_t>(c * kBar * kRate);
        for (float hz : chords[c]) {
            std::vector<float> pad = Synth::Tone(Waveform::Triangle, hz, hz, kBar, 0.11f);
            Synth::ApplyEnvelope(pad, {0.35f, 0.3f, 0.8f, 0.45f});
            MixAt(song, pad, barStart, 1.0f);
        }
        // Half the frequency is an octave below the chord's lowest tone: 220 Hz becomes 110.
        std::vector<float> bass =
            Synth::Tone(Waveform::Sine, chords[c][0] / 2, chords[c][0] / 2, kBar, 0.22f);
        Synth::ApplyEnvelope(bass, {0.02f, 0.4f, 0.6f, 0.3f});
        MixAt(song, bass, barStart, 1.0f);
        for (int step = 0; step < static_cast<int>(kBar / kStep); ++step) {
            // Over the eight steps this picks tones 0, 2, 1, 0 and then the same four again; step
            // / 4 adds one in the second half, which brings step 4 back to tone 0. Doubling lifts
            // the notes an octave above the pad.
            const float hz = chords[c][(step * 2 + step / 4) % 3] * 2;
            std::vector<float> pluck = Synth::Tone(Waveform::Sine, hz, hz, kStep, 0.13f);
            Synth::ApplyEnvelope(pluck, {0.004f, 0.12f, 0.25f, 0.06f});
            MixAt(song, pluck, barStart + static_cast<size_t>(step * kStep * kRate), 1.0f);
        }
    }
    music = Synth::ToClip("menu-music", std::move(song));
    return music;
}

}  // namespace scenes
