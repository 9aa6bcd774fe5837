// Building the marker and minimap widgets.
#include "game/markers/marker_templates.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/markers/minimap_display.h"
#include "game/markers/off_screen_display.h"
#include "game/markers/on_screen_display.h"
#include "game/markers/pointer_arrow.h"

namespace markers {
namespace {

using engine::GameObject;
using engine::RectTransform;

// Builds the widget trees of the two marker kinds and the minimap. Each public method returns a
// template around a lambda that holds its own copy of the definition, so later changes to the
// caller's definition do not reach it. Widget makes a bare rectangle, Picture and Line put a
// graphic on one, and MarkerBody joins these into the part both markers share. The lambdas then
// hand the parts to the display component and return the root object.
RectTransform* Widget(const char* name, engine::Transform* parent, engine::Vector2 size) {
    GameObject* g = GameObject::CreateWith<RectTransform>(name, parent);
    auto* rt = static_cast<RectTransform*>(&g->transform());
    rt->sizeDelta = size;
    return rt;
}

engine::Image* Picture(const char* name, engine::Transform* parent, engine::Vector2 size) {
    auto* image = Widget(name, parent, size)->gameObject().AddComponent<engine::Image>();
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// A negative y puts the line below the icon. The box is five icons wide and 1.3 font sizes high,
// 220 by 33.8 with the default sizes; with wrapping off, a longer text stays on one row instead of
// running into the other line.
engine::Text* Line(const char* name, engine::Transform* parent, const MarkerTemplateDef& def, float y) {
    RectTransform* rt = Widget(name, parent, {def.iconSize.x * 5, def.fontSize * 1.3f});
    rt->anchoredPosition = {0, y};
    auto* text = rt->gameObject().AddComponent<engine::Text>();
    text->fontSize = def.fontSize;
    text->fontStyle = engine::FontStyle::Bold;
    text->alignment = engine::TextAnchor::MiddleCenter;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

// The marker's root, its icon and its two lines (line 1 under the icon, line 2 above).
template <typename Display>
Display* MarkerBody(const char* name, const MarkerTemplateDef& def, engine::Text*& secondary) {
    RectTransform* root = Widget(name, nullptr, def.iconSize);
    // The centred pivot makes the middle of the icon the marker's point, which the lines are
    // offset from and the arrow turns about.
    root->SetAnchorsAndPivot({0, 0}, {0, 0}, {0.5f, 0.5f});
    auto* display = root->gameObject().AddComponent<Display>();
    display->IconElement = Picture("Icon", root, def.iconSize);
    // Both lines under the icon, so that a marker on the top band keeps clear of the HUD's top bar.
    const float gap = def.iconSize.y * 0.5f + def.fontSize * 0.6f;
    display->MainTextElement = Line("Text1", root, def, -gap);
    // Handed back through the reference because the shared base class has no field for a second
    // line; each caller stores it in its own display.
    secondary = Line("Secondary_Text_Display", root, def, -gap - def.fontSize * 1.1f);
    return display;
}

}  // namespace

engine::Template MarkerTemplates::OnScreen(const MarkerTemplateDef& def) {
    return engine::Template("OnScreenDisplay", [def] {
        engine::Text* secondary = nullptr;
        auto* display = MarkerBody<OnScreenDisplay>("OnScreenDisplay", def, secondary);
        display->Secondary_Text_Display = secondary;
        return &display->gameObject();
    });
}

engine::Template MarkerTemplates::OffScreen(const MarkerTemplateDef& def) {
    return engine::Template("OffScreenDisplay", [def] {
        engine::Text* secondary = nullptr;
        auto* display = MarkerBody<OffScreenDisplay>("OffScreenDisplay", def, secondary);
        display->Secondary_Text_Display = secondary;
        display->CompassCentre = def.compassCentre;
        // The arrow turns about the marker's point, its centre `arrowOffset` out from it.
        engine::Image* arrow = Picture("DirectionArrow", &display->transform(), def.arrowSize);
        // Picture turned this on; the arrow has to fill its given size, since its pivot is worked
        // out from that height. With the defaults the pivot is 0.5 - 46 / 38, about -0.71 of the
        // height, which is below the lower edge and 46 units from the arrow's centre. The height
        // must not be zero.
        arrow->preserveAspect = false;
        // (The widget wakes after the build: reach its rectangle through the object.)
        static_cast<RectTransform*>(&arrow->transform())->pivot = {0.5f,
                                                                   0.5f - def.arrowOffset / def.arrowSize.y};
        // The pointer gets the same size and offset that shaped the rectangle, so the two have to
        // change together.
        auto* pointer = arrow->gameObject().AddComponent<PointerArrow>();
        pointer->ArrowImage = arrow;
        pointer->ArrowSize = def.arrowSize;
        pointer->ArrowOffset = def.arrowOffset;
        display->DirectionArrow = pointer;
        return &display->gameObject();
    });
}

engine::Template MarkerTemplates::Minimap(const MarkerTemplateDef& def, engine::Transform* layer) {
    // Captured as a Ref, so the builder asks for the layer when it runs and does not hold a bare
    // pointer to it.
    engine::Ref<engine::Transform> parent = layer;
    return engine::Template("Minimap_Display", [def, parent] {
        RectTransform* root = Widget("Minimap_Display", parent.get(), {0, 0});
        root->Stretch();
        // Scaling works about the pivot, so the lower-left corner stays put while everything in
        // the map scales away from it: at zoom 2 a map corner at (10, 475) lands at (20, 950)
        // canvas units.
        root->pivot = {0, 0};
        root->SetLocalScale({def.minimapZoom, def.minimapZoom, 1});
        auto* map = root->gameObject().AddComponent<MinimapDisplay>();
        map->Minimap_Position = def.minimapPosition;
        map->Minimap_Scale = def.minimapScale;
        map->Distance_Scale = def.minimapDistanceScale;
        // Creation order is drawing order: background, frame, player icon. The display later slips
        // place icons in at the frame's index, so reordering these changes what covers what. The
        // sizes given here are replaced when the display lays out the map.
        engine::Image* background = Picture("Minimap_Background", root, {def.minimapScale, def.minimapScale});
        background->sprite = def.minimapBackground;
        background->color = def.minimapBackgroundColour;
        background->preserveAspect = false;
        engine::Image* trim = Picture("Minimap_Trim", root, {def.minimapScale, def.minimapScale});
        trim->sprite = def.minimapTrim;
        trim->preserveAspect = false;
        trim->SetEnabled(def.minimapTrim.valid());  // no frame picture: no frame (not a white square)
        engine::Image* player = Picture("Player_Display_Icon", root, {10, 15});
        player->sprite = def.playerIcon;
        player->preserveAspect = false;
        map->Minimap_Background = background;
        map->Minimap_Trim = trim;
        map->Player_Display_Icon = player;
        // Built without a parent, because the display passes its own transform when it
        // instantiates an icon.
        map->Minimap_Location = engine::Template("Minimap_Marker", [] {
            return &Picture("Minimap_Marker", nullptr, {10, 10})->gameObject();
        });
        return &root->gameObject();
    });
}

}  // namespace markers
