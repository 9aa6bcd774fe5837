// Laying out the settings panel on the 1920 × 1080 reference: a title, four
// tabs (sound and aim, display, touch and saves, keys), the page's rows of a
// name and its control, and BACK and DEFAULTS along the bottom.
#include "scenes/settings_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/prefs/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "game/settings/control_bindings.h"
#include "game/settings/settings_panel.h"
#include "game/settings/touch_layout.h"
#include "game/settings/touch_layout_editor.h"
#include "game/settings/touch_layout_handle.h"
#include "game/state/object_names.h"
#include "scenes/level_art.h"
#include "scenes/thumb_controls_sheet.h"

namespace on = object_names;
namespace st = engine::settings;

namespace scenes {
namespace {

using engine::TextAnchor;
using engine::Vector2;

// The heights of the panel add up by hand: the tabs end at 128 + 86 = 214, the page runs from 236
// to 236 + 576 = 812, and the footer starts at 980 - 34 - 106 = 840. Change one and the neighbours
// have to be checked. The page width leaves 50 units free on either side of the panel.
constexpr Vector2 kPanelSize{1560, 980};
constexpr float kPageWidth = 1460;
constexpr float kPageTop = 236;     // canvas units from the panel's top
constexpr float kPageHeight = 576;  // down to the footer
// Seven rows take 7 * 80 = 560 of the page's 576. An eighth would end at 640, past the footer's
// top, which lies 604 below the top of the page.
constexpr float kRowHeight = 80;
// A row's name is 560 wide by default, so this leaves a gap of 40 before the control.
constexpr float kControlX = 600;     // where a row's control starts
constexpr int kChoiceFontSize = 38;  // a choice's value, and any button in a row of choices
constexpr int kKeyFontSize = 34;     // a key's name, and the keys page's own button
constexpr float kChoiceInset = 8;    // a choice's value from its button's edges
constexpr float kKeyInset = 6;       // a key's name from its button's edges
constexpr float kTouchHint = 34;

const char* const kTabNames[] = {"SOUND & AIM", "DISPLAY", "TOUCH & SAVES", "KEYS"};

// The setting's key without "settings.": the name its widget carries.
std::string WidgetName(const engine::SettingDef& setting) {
    // Only the length of the prefix is cut off, without a look at what stands there, so each
    // setting passed in needs a key that starts with it. A key shorter than the prefix would make
    // substr throw.
    return std::string(setting.key.substr(st::kPrefix.size()));
}

// A placement filling `from`..`to` of the parent's width at a fixed x, stretched over `share` of its height.
Placement Stretched(float x, float width, float share = 0.8f) {
    // The free part of the height is split evenly above and below. With a share of 0.8 the pad is
    // 0.1, the anchors run from 0.1 to 0.9, and a row of 80 gives a control 64 high. The zero
    // height in the size adds nothing to that span.
    const float pad = (1 - share) * 0.5f;
    return Placement{{0, pad}, {0, 1 - pad}, {0, 0.5f}, {x, 0}, {width, 0}};
}

// A stretched button sizes its word by the height it gets, which a row's share
// leaves small: give it the size and the top and bottom inset of the controls it
// sits among.
void SizeLabelLike(engine::Button* button, int fontSize, float inset) {
    // The word is looked up by its child name, "Text". A button without such a child, or whose
    // child has no Text component, is left as it is.
    engine::Transform* label = button->transform().Find("Text");
    auto* text = label ? label->gameObject().GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->fontSize = fontSize;
    // The smallest size is half the full one but at least 12: 38 gives 19, 34 gives 17, and
    // anything below 24 stays at 12.
    text->resizeTextMinSize = std::max(12, fontSize / 2);
    // On a rect stretched in height, a negative size delta shrinks it by that much in total, so an
    // inset of 8 becomes -16, 8 at each edge. The cast is unchecked and relies on the label being
    // a RectTransform.
    static_cast<engine::RectTransform*>(label)->sizeDelta.y = -2 * inset;
}

// Rows hang from the page's top left corner and y grows upwards, so row 3 sits at -240. The index
// is a slot and not a running count: a skipped number simply leaves a gap.
engine::RectTransform* Row(engine::Transform* page, int index, float height = kRowHeight) {
    return MakeRect(
        "Row" + std::to_string(index), page,
        Placement{{0, 1}, {0, 1}, {0, 1}, {0, -static_cast<float>(index) * height}, {kPageWidth, height}});
}

// The label takes no raycasts, so it never catches a tap meant for something under it.
engine::Text* RowLabel(engine::Transform* row, const std::string& text, float width = 560, int size = 40) {
    engine::Text* t = MakeText("Label", row, Stretched(0, width, 1), text, size, TextAnchor::MiddleLeft);
    t->raycastTarget = false;
    return t;
}

// Each method that adds a setting or a key makes the widgets, appends them to the matching list of
// the panel, and gives the widget a listener that knows only its index in that list. The lists
// must therefore keep their order once built. The builder itself may go away afterwards, since no
// listener refers to it.
class Builder {
  public:
    Builder(SettingsPanel* panel, engine::Transform* box) : panel_(panel), box_(box) {}

    // The index goes into the name only; the place in the panel's list comes from the order of the
    // calls. Pages have to be made as 0, 1, 2, 3 so that the number a tab hands to ShowPage agrees
    // with the list.
    engine::RectTransform* Page(int index) {
        engine::RectTransform* page =
            MakeRect("SettingsPage" + std::to_string(index), box_,
                     Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -kPageTop}, {kPageWidth, kPageHeight}});
        panel_->pages.emplace_back(&page->gameObject());
        return page;
    }

    // The slider takes its range and starting value from the setting's definition, while the value
    // text starts empty. The unit is stored as given, so a percent sign needs its leading blank in
    // the argument.
    void Number(engine::Transform* page, int row, const std::string& label, const engine::SettingDef& setting,
                const std::string& unit) {
        engine::RectTransform* r = Row(page, row);
        RowLabel(r, label);
        engine::Slider* slider =
            MakeSlider(WidgetName(setting), r, Placement::At({0, 0.5f}, {kControlX, 0}, {580, 36}),
                       static_cast<float>(setting.minValue), static_cast<float>(setting.maxValue),
                       static_cast<float>(setting.defaultValue));
        slider->SetWholeNumbers(true);
        FirstOnPage(page, slider);
        engine::Text* value =
            MakeText(WidgetName(setting) + "Value", r, Placement::At({0, 0.5f}, {1220, 0}, {230, 70}), "", 40,
                     TextAnchor::MiddleRight, Colors().text, true);
        value->raycastTarget = false;
        // The size before the push is the index the new entry gets: 0 for the first number, 1 for
        // the next. Reading it after the push would be one too high.
        const int index = static_cast<int>(panel_->numbers.size());
        // The address of the setting is handed over, so the definition has to outlive the panel; a
        // temporary must not be passed here.
        panel_->numbers.push_back({&setting, slider, value, unit});
        engine::Ref<SettingsPanel> target(panel_);
        // The listener comes last, once the entry is in the list, so no change raised while the
        // slider is being set up can reach SetNumber with an index that has no entry yet. The
        // panel is looked up anew on each change, and the change is dropped if it is gone.
        slider->onValueChanged.AddListener([target, index](float v) {
            if (SettingsPanel* p = target.get()) p->SetNumber(index, v);
        });
    }

    // Built on the same pattern as Number, but the toggle is made off whatever the setting's
    // default is, and its text is empty. Neither shows the real state until something outside this
    // method fills them in.
    void Switch(engine::Transform* page, int row, const std::string& label,
                const engine::SettingDef& setting) {
        engine::RectTransform* r = Row(page, row);
        RowLabel(r, label);
        engine::Toggle* toggle =
            MakeToggle(WidgetName(setting), r, Placement::At({0, 0.5f}, {kControlX, 0}, {160, 68}), false);
        // The toggle ends at 600 + 160 = 760, so a text starting at 790 stands 30 clear of it.
        engine::Text* value = MakeText(WidgetName(setting) + "Value", r,
                                       Placement::At({0, 0.5f}, {kControlX + 190, 0}, {200, 70}), "", 40,
                                       TextAnchor::MiddleLeft, Colors().text, true);
        value->raycastTarget = false;
        FirstOnPage(page, toggle);
        const int index = static_cast<int>(panel_->switches.size());
        panel_->switches.push_back({&setting, toggle, value});
        engine::Ref<SettingsPanel> target(panel_);
        toggle->onValueChanged.AddListener([target, index](bool on) {
            if (SettingsPanel* p = target.get()) p->SetSwitch(index, on);
        });
    }

    // The two lists run in parallel: names[i] is the word for values[i], so both need the same
    // length and order. For the frame-rate cap, the value 0 is fourth and so is "UNCAPPED".
    void Choice(engine::Transform* page, int row, const std::string& label, const engine::SettingDef& setting,
                std::vector<int> values, std::vector<std::string> names) {
        engine::RectTransform* r = Row(page, row);
        RowLabel(r, label);
        // The button gets an empty word of its own, because the current choice is shown by the
        // separate value text made on top of it.
        engine::Button* button = MakeButton(WidgetName(setting), r, Stretched(kControlX, 460), "");
        FirstOnPage(page, button);
        engine::Text* value =
            MakeText(WidgetName(setting) + "Value", &button->transform(), Placement::Fill(kChoiceInset), "",
                     kChoiceFontSize, TextAnchor::MiddleCenter, Colors().text, true);
        value->raycastTarget = false;
        // The arrow hangs on the button's right edge, 16 units in. Like the value, it lets taps
        // through, so the whole button stays one target.
        MakeText("Next", &button->transform(), Placement{{1, 0}, {1, 1}, {1, 0.5f}, {-16, 0}, {50, 0}}, ">",
                 40, TextAnchor::MiddleRight, Colors().textDim, true)
            ->raycastTarget = false;
        const int index = static_cast<int>(panel_->choices.size());
        panel_->choices.push_back({&setting, button, value, std::move(values), std::move(names)});
        engine::Ref<SettingsPanel> target(panel_);
        button->onClick.AddListener([target, index] {
            if (SettingsPanel* p = target.get()) p->StepChoice(index);
        });
    }

    // Actions fill the first column from top to bottom, then the second. Action 9 gives column 1
    // and row 1, thus x 750 and y -62. Two columns of eight use the full width, 750 + 710 = 1460;
    // a seventeenth action would open a third column at 1500, outside the page.
    void Keys(engine::Transform* page) {
        constexpr float kKeyRow = 62;
        constexpr int kPerColumn = 8;
        const auto actions = ControlBindings::Actions();
        for (size_t i = 0; i < actions.size(); ++i) {
            const int column = static_cast<int>(i) / kPerColumn;
            const int rowIndex = static_cast<int>(i) % kPerColumn;
            engine::RectTransform* r = MakeRect(
                "KeyRow" + std::to_string(i), page,
                Placement{{0, 1}, {0, 1}, {0, 1}, {column * 750.0f, -rowIndex * kKeyRow}, {710, kKeyRow}});
            RowLabel(r, std::string(actions[i].label), 370, 36);
            // The name ends at 370 and the button covers 390 to 700, inside the 710 of its row.
            engine::Button* button = MakeButton("Rebind" + std::string(actions[i].name), r,
                                                Stretched(390, 310, 0.86f), "", ButtonStyle::Secondary);
            engine::Text* key = MakeText("Key" + std::string(actions[i].name), &button->transform(),
                                         Placement::Fill(kKeyInset), "", kKeyFontSize,
                                         TextAnchor::MiddleCenter, Colors().text, true);
            key->raycastTarget = false;
            FirstOnPage(page, button);
            const int index = static_cast<int>(panel_->keys.size());
            // The entry is tied to the action's own value and not to the loop counter, so the
            // listener's index is needed only to find the entry again.
            panel_->keys.push_back({actions[i].action, button, key});
            engine::Ref<SettingsPanel> target(panel_);
            button->onClick.AddListener([target, index] {
                if (SettingsPanel* p = target.get()) p->Rebind(index);
            });
        }
        // The last row: what the keys page says, and its reset.
        engine::RectTransform* last =
            MakeRect("KeyFooter", page, Placement{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 88}});
        // The hint is 1020 wide and the reset button takes the last 400 of 1460, starting at 1060,
        // which leaves 40 between them. The text is empty here and the panel gets the pointer to
        // fill it.
        engine::Text* hint =
            MakeText(on::KeyHint, last, Stretched(0, 1020, 1), "", 34, TextAnchor::MiddleLeft, Colors().text);
        hint->raycastTarget = false;
        panel_->keyHint = hint;
        engine::Button* reset =
            MakeButton(on::ResetKeys, last, Placement{{1, 0.1f}, {1, 0.9f}, {1, 0.5f}, {0, 0}, {400, 0}},
                       "RESET KEYS", ButtonStyle::Danger);
        // The button is 0.8 of 88, about 70 high, unlike the key buttons above it. Setting the
        // size by hand keeps its word as large as theirs.
        SizeLabelLike(reset, kKeyFontSize, kKeyInset);
        reset->onClick.AddListener(panel_, &SettingsPanel::ResetKeys);
    }

  private:
    // The focus ring comes up on a page's first control.
    void FirstOnPage(engine::Transform* page, engine::Selectable* s) {
        // Only the page last seen is remembered, so all controls of one page must be added before
        // the next page begins. Coming back to an earlier page would mark a second control there
        // as first.
        if (page == lastPage_) return;
        lastPage_ = page;
        s->firstFocus = true;
    }

    engine::Transform* lastPage_ = nullptr;
    SettingsPanel* panel_;
    engine::Transform* box_;
};

// The touch layout editor over the whole screen: the thumb controls where the player has
// put them, and a bar along the top with the picked control's size, the opacity, RESET and DONE.
engine::GameObject* MakeTouchLayoutEditor(engine::Transform* canvas) {
    // The backdrop is fully opaque and fills its parent, so whatever lies beneath the editor is
    // hidden while it is open. The editor component sits on that same object, which is also its
    // root.
    engine::Image* back = MakeImage(on::TouchLayoutEditor, canvas, Placement::Fill(), engine::Sprite{},
                                    engine::Color{0.05f, 0.07f, 0.09f, 1.0f});
    back->preserveAspect = false;
    auto* editor = back->gameObject().AddComponent<TouchLayoutEditor>();
    editor->root = &back->gameObject();
    editor->pickedColor = Colors().accent;
    engine::Transform* e = &back->transform();

    const auto& places = ThumbControlPlaces();
    for (size_t i = 0; i < places.size(); ++i) {
        const ThumbControlPlace& place = places[i];
        engine::RectTransform* rt = MakeRect("Place" + std::string(place.name), e, place.at);
        auto* face = rt->gameObject().AddComponent<engine::Image>();
        face->sprite = HudButtonSprite();
        face->preserveAspect = true;
        // The word is sized at a fifth of the control's height, cut to a whole number: a control
        // 150 high gets 30. It takes no raycasts, so a drag that starts on the word still lands on
        // the handle.
        MakeText("Label", rt, Placement::Fill(8), std::string(place.label),
                 static_cast<int>(place.at.size.y * 0.2f), TextAnchor::MiddleCenter, Colors().text, true)
            ->raycastTarget = false;
        auto* handle = rt->gameObject().AddComponent<TouchLayoutHandle>();
        handle->editor = editor;
        // The handle finds its control by this index, which matches the list because each pass of
        // the loop appends exactly one entry below.
        handle->index = static_cast<int>(i);
        // Without a transition, the handle does not change the look of its face by itself when it
        // is pressed or focused.
        handle->transition = engine::Selectable::Transition::None;
        // The entry keeps the sheet's own position and size beside the live rect, so the original
        // place is still known after the rect has been moved or sized.
        editor->controls.push_back(
            {std::string(place.name), std::string(place.label), rt, place.at.position, place.at.size});
    }

    // The bar is made after the controls and so is drawn over them where they meet.
    engine::Image* bar = MakePanel("LayoutBar", e, Placement::At({0.5f, 1}, {0, -30}, {1240, 330}));
    engine::Transform* b = &bar->transform();
    MakeText("Title", b, Placement::At({0.5f, 1}, {0, -16}, {1160, 70}), "TOUCH LAYOUT", 52,
             TextAnchor::MiddleCenter, Colors().text, true)
        ->raycastTarget = false;
    MakeText("Hint", b, Placement::At({0.5f, 1}, {0, -84}, {1160, 50}),
             "Drag a control to move it, pinch it to size it, or pick it and use the slider.", 32,
             TextAnchor::MiddleCenter, Colors().textDim)
        ->raycastTarget = false;
    editor->pickedText = MakeText("PickedControl", b, Placement::At({0, 1}, {40, -150}, {360, 70}), "", 38,
                                  TextAnchor::MiddleLeft, Colors().coin, true);
    editor->pickedText->raycastTarget = false;
    // A slider 36 high at -167 and a text 70 high at -150 share the middle line at -185 when both
    // hang by their tops. The opacity row below repeats this around -265.
    engine::Slider* size = MakeSlider(on::TouchControlSize, b, Placement::At({0, 1}, {420, -167}, {500, 36}),
                                      TouchLayout::kMinSize, TouchLayout::kMaxSize, 100);
    size->SetWholeNumbers(true);
    // The editor is a screen of its own outside the Builder, so its first focus has to be set here
    // by hand.
    size->firstFocus = true;
    size->onValueChanged.AddListener(editor, &TouchLayoutEditor::SetSizeFromSlider);
    editor->sizeSlider = size;
    MakeText("OpacityLabel", b, Placement::At({0, 1}, {40, -230}, {360, 70}), "Opacity", 38,
             TextAnchor::MiddleLeft, Colors().text, true)
        ->raycastTarget = false;
    engine::Slider* opacity = MakeSlider(on::TouchOpacity, b, Placement::At({0, 1}, {420, -247}, {500, 36}),
                                         static_cast<float>(st::kTouchOpacity.minValue),
                                         static_cast<float>(st::kTouchOpacity.maxValue),
                                         static_cast<float>(st::kTouchOpacity.defaultValue));
    opacity->SetWholeNumbers(true);
    opacity->onValueChanged.AddListener(editor, &TouchLayoutEditor::SetOpacityFromSlider);
    editor->opacitySlider = opacity;
    // RESET takes the upper 46 percent of these 170 units and DONE the lower 46, about 78 each,
    // with a gap of some 14 between them.
    engine::RectTransform* buttons =
        MakeRect("LayoutButtons", b, Placement{{1, 1}, {1, 1}, {1, 1}, {-30, -140}, {240, 170}});
    MakeButton(on::ResetTouchLayout, buttons, Placement{{0, 0.54f}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
               "RESET", ButtonStyle::Danger)
        ->onClick.AddListener(editor, &TouchLayoutEditor::ResetLayout);
    engine::Button* done =
        MakeButton(on::CloseTouchLayout, buttons, Placement{{0, 0}, {1, 0.46f}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
                   "DONE", ButtonStyle::Primary);
    done->backButton = true;
    done->onClick.AddListener(editor, &TouchLayoutEditor::Close);

    back->gameObject().SetActive(false);
    return &back->gameObject();
}

}  // namespace

// MakeDimmedPanel gives back the box for the contents and sets `dim` to the object around it. The
// component and its root are on the outer one, so hiding it hides the dimming, the box and the
// layout editor together.
SettingsPanel* MakeSettingsPanel(engine::Transform* canvas) {
    engine::GameObject* dim = nullptr;
    engine::Transform* b = MakeDimmedPanel(on::SettingsPanel, canvas, kPanelSize, "Panel", dim);
    auto* panel = dim->AddComponent<SettingsPanel>();
    panel->root = dim;
    panel->tabColor = Colors().secondary;
    panel->activeTabColor = Colors().accent;
    MakeText("Title", b, Placement::At({0.5f, 1}, {0, -26}, {900, 96}), "SETTINGS", 64,
             TextAnchor::MiddleCenter, Colors().text, true)
        ->raycastTarget = false;

    engine::RectTransform* tabs =
        MakeRect("Tabs", b, Placement{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -128}, {kPageWidth, 86}});
    // Three gaps of 20 leave (1460 - 60) / 4 = 350 for each tab. They start at 0, 370, 740 and
    // 1110, and the last one ends at 1460, flush with the page.
    const float tabWidth = (kPageWidth - 3 * 20) / 4;
    for (int i = 0; i < 4; ++i) {
        engine::Button* tab = MakeButton(on::ShowPage + std::to_string(i), tabs,
                                         Stretched(static_cast<float>(i) * (tabWidth + 20), tabWidth, 1),
                                         kTabNames[i], ButtonStyle::Secondary);
        panel->tabs.emplace_back(tab);
        engine::Ref<SettingsPanel> target(panel);
        // A small function is used here because the tab has to pass its number along; `i` is
        // copied, so each tab keeps its own.
        tab->onClick.AddListener([target, i] {
            if (SettingsPanel* p = target.get()) p->ShowPage(i);
        });
    }

    Builder build(panel, b);
    engine::RectTransform* sound = build.Page(0);
    build.Number(sound, 0, "Music volume", st::kMusicVolume, " %");
    build.Number(sound, 1, "Effects volume", st::kEffectsVolume, " %");
    build.Number(sound, 2, "Look sensitivity", st::kLookSensitivity, " %");
    build.Number(sound, 3, "Scope sensitivity", st::kScopeSensitivity, " %");
    build.Switch(sound, 4, "Invert look up and down", st::kInvertY);
    build.Choice(sound, 5, "Zoom", st::kZoomToggle, {0, 1}, {"HOLD", "TOGGLE"});
    build.Switch(sound, 6, "Auto-run", st::kAutoRun);

    engine::RectTransform* display = build.Page(1);
    build.Number(display, 0, "Field of view", st::kFieldOfView, "\u00b0");
    // The values follow the order of the words and not their size, which is why 0 stands last,
    // under "UNCAPPED".
    build.Choice(display, 1, "Frame-rate cap", st::kFrameRateCap, {30, 60, 120, 0},
                 {"30", "60", "120", "UNCAPPED"});
    build.Switch(display, 2, "Vertical sync", st::kVSync);
    build.Switch(display, 3, "Fullscreen (F11)", st::kFullscreen);
    build.Number(display, 4, "Render scale", st::kRenderScale, " %");
    build.Number(display, 5, "HUD scale", st::kHudScale, " %");
    build.Switch(display, 6, "Frame-rate read-out (F3)", st::kShowFrameRate);

    engine::RectTransform* touch = build.Page(2);
    build.Choice(touch, 0, "Touch controls", st::kTouchControls, {0, 1, 2}, {"AUTOMATIC", "ALWAYS", "NEVER"});
    // This row opens an editor and changes no setting, so it is made by hand and adds no entry to
    // the panel's lists. The choice above it already holds the page's first focus.
    engine::RectTransform* layoutRow = Row(touch, 1);
    RowLabel(layoutRow, "Touch layout");
    engine::Button* edit =
        MakeButton(on::OpenTouchLayout, layoutRow, Stretched(kControlX, 460), "EDIT LAYOUT");
    // Brings the word to the size of the choice above it, since both buttons are 64 high in rows
    // of 80.
    SizeLabelLike(edit, kChoiceFontSize, kChoiceInset);
    edit->onClick.AddListener(panel, &SettingsPanel::OpenTouchLayout);
    RowLabel(Row(touch, 2), "Saves and the log are kept in");
    engine::RectTransform* folderRow = Row(touch, 3);
    engine::Image* folderChip =
        MakePanel("SaveFolder", folderRow, Stretched(0, kPageWidth, 0.9f), {0, 0, 0, 0.45f});
    folderChip->raycastTarget = false;
    panel->saveFolderText = MakeText(on::SaveFolderText, &folderChip->transform(), Placement::Fill(14), "",
                                     34, TextAnchor::MiddleLeft, Colors().coin);
    panel->saveFolderText->raycastTarget = false;
    // Row 4 stays empty to set the note apart from the folder.
    engine::RectTransform* note = Row(touch, 5);
    MakeText("Note", note, Stretched(0, kPageWidth, 1),
             "The sound switch of the main menu turns music and effects off together.", kTouchHint,
             TextAnchor::MiddleLeft, Colors().textDim)
        ->raycastTarget = false;

    engine::RectTransform* keys = build.Page(3);
    build.Keys(keys);

    engine::RectTransform* footer =
        MakeRect("Footer", b, Placement{{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 34}, {kPageWidth, 106}});
    engine::Button* defaults =
        MakeButton(on::ResetSettings, footer, Placement{{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {440, 0}},
                   "DEFAULTS", ButtonStyle::Secondary);
    defaults->onClick.AddListener(panel, &SettingsPanel::ResetSettings);
    engine::Button* back =
        MakeButton(on::CloseSettings, footer, Placement{{1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {440, 0}}, "BACK",
                   ButtonStyle::Primary);
    back->backButton = true;
    back->onClick.AddListener(panel, &SettingsPanel::Close);

    // The editor hangs on the outer object and not on the box, so it is not confined to the
    // panel's 1560 by 980. Being made last, it is drawn over the settings.
    panel->touchLayoutEditor = MakeTouchLayoutEditor(&dim->transform());
    dim->SetActive(false);
    return panel;
}

engine::Button* MakeSettingsButton(engine::Transform* parent, const Placement& at, SettingsPanel* panel,
                                   const std::string& label) {
    engine::Button* button = MakeButton(on::OpenSettings, parent, at, label,
                                        label.empty() ? ButtonStyle::Icon : ButtonStyle::Secondary);
    // The gear follows the shorter side. A labelled button 96 high gets 96 - 40 = 56; it needs
    // more than 40, or nothing is left for the gear. Without a label the gear fills the button
    // with 12 free at each edge, and this figure goes unused.
    const float icon = std::min(at.size.x, at.size.y) - (label.empty() ? 24.0f : 40.0f);
    const Placement iconAt =
        label.empty() ? Placement::Fill(12) : Placement::At({0, 0.5f}, {24, 0}, {icon, icon});
    MakeImage("GearIcon", &button->transform(), iconAt, IconSprite(Icon::Gear))->raycastTarget = false;
    if (!label.empty())
        if (engine::Transform* text = button->transform().Find("Text"))
            if (auto* rt = dynamic_cast<engine::RectTransform*>(text))
                rt->anchoredPosition = {icon * 0.5f, 0};
    if (panel) button->onClick.AddListener(panel, &SettingsPanel::Open);
    return button;
}

}  // namespace scenes
