// The settings screen's behaviour: one panel that any screen puts on its canvas
// (both main menus, both pause dialogs). Opening it shows the stored values;
// every slider, switch and choice writes its setting the moment it changes, so
// the game under the panel (a paused level) takes it at once. The key page
// rebinds the controls: a rebind button waits for the next key, and a key that
// two actions share is shown on both. The back key and its BACK button close it
// (or give up waiting for a key).
#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/prefs/settings.h"
#include "game/settings/control_bindings.h"

namespace engine {
class Button;
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class SettingsPanel : public engine::Behaviour {
  public:
    /// A number on a slider, shown beside it as "80 %" (value × shownScale, then the unit).
    struct NumberRow {
        const engine::SettingDef* setting = nullptr;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Text> value;
        std::string unit;
    };
    /// An on/off setting.
    struct SwitchRow {
        const engine::SettingDef* setting = nullptr;
        engine::Ref<engine::Toggle> toggle;
        engine::Ref<engine::Text> value;  ///< "ON" / "OFF"
    };
    /// A setting of a few named values: its button steps through them.
    struct ChoiceRow {
        const engine::SettingDef* setting = nullptr;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> value;
        std::vector<int> values;
        std::vector<std::string> names;
    };
    /// An action of the controls table and the button that rebinds it.
    struct KeyRow {
        ControlAction action = ControlAction::Jump;
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> key;
    };

    // Designer-set.
    engine::Ref<engine::GameObject> root;  ///< shown while the panel is open
    std::vector<engine::Ref<engine::GameObject>> pages;
    std::vector<engine::Ref<engine::Button>> tabs;         ///< one per page
    engine::Color tabColor{0.24f, 0.34f, 0.44f, 1};        ///< a tab's face
    engine::Color activeTabColor{0.93f, 0.55f, 0.13f, 1};  ///< the face of the page's own tab
    std::vector<NumberRow> numbers;
    std::vector<SwitchRow> switches;
    std::vector<ChoiceRow> choices;
    std::vector<KeyRow> keys;
    engine::Ref<engine::Text> keyHint;                  ///< "Press a key for Jump" / the conflicts
    engine::Ref<engine::Text> saveFolderText;           ///< where the saves live
    engine::Ref<engine::GameObject> touchLayoutEditor;  ///< opened by the touch page's button

    /// Shows the panel with the stored values, on its first page.
    void Open();
    /// Hides it (while waiting for a key: gives up waiting instead).
    void Close();
    void ShowPage(int page);
    /// The player moved a slider, flipped a switch or stepped a choice (by row index).
    void SetNumber(int row, float value);
    void SetSwitch(int row, bool on);
    void StepChoice(int row);
    /// Waits for the next key for this key row.
    void Rebind(int row);
    void ResetKeys();
    /// Every setting but the keys and the touch layout back to its default.
    void ResetSettings();
    void OpenTouchLayout();

    bool isOpen() const;
    /// The key row waiting for a key, or -1.
    int listening() const { return listening_; }
    int page() const { return page_; }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void Refresh();
    void RefreshKeys();
    static std::string Shown(const NumberRow& row, int value);

    int listening_ = -1;
    int page_ = 0;
    engine::Settings::Subscription watch_;
};
