// The pictures and sounds of the level scenes made in code: a crosshair per
// gun number (the two marksman rifles with the largest scopes get a full
// reticle), the sniper scope's lens, the hit arrow, the enemy marker, the
// HUD's small icons, and the level's jingles (mission assigned, completed,
// failed). Each is made once and kept.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/render/image_store.h"
#include "scenes/painter.h"

namespace scenes {

/// A picture painted but not yet in the picture store.
struct PaintedPicture {
    engine::Texture2D texture;  ///< named; its pixels move into the store
};
/// The painter's picture under `name`, ready to store.
PaintedPicture Painted(const std::string& name, const Painter& painter, bool repeat = false);

/// The sniper rifle (2 to 7) whose gun warning level `level` may show; 0 for a
/// level that shows none.
int WarningRifleOfLevel(int level);
/// Paints every picture of the level's HUD and dialogs that the picture store does
/// not hold yet; of the gun warnings (a level shows one at most) only rifle
/// `warningRifle`'s (0: none). Touches no engine object: the level's load paints
/// them on its worker thread.
std::vector<PaintedPicture> PaintLevelPictures(int warningRifle = 0);
/// Moves the pictures into the store (main thread), leaving ones already there.
void StoreLevelPictures(std::vector<PaintedPicture>& pictures);
/// Lets the gun warnings' pictures go but rifle `kept`'s: an earlier level's
/// warning is not shown in this one.
void ForgetWarningPicturesBut(int kept);
/// Lets the HUD's and dialogs' pictures go (a menu away from the levels shows none
/// of them); the next level's load paints them again under the same handles.
void ForgetLevelPictures();

/// One crosshair per gun number 0 to 12 (index _Constants::constSelectedGunNumber).
const std::vector<engine::Sprite>& CrosshairSprites();
/// The crosshair's reload form: a ring of two chasing arrows.
engine::Sprite CrosshairReloadSprite();
/// The scope's lens: a square picture, clear inside the glass, black outside it.
engine::Sprite ScopeLensSprite();
/// The arrow that turns toward whoever hit the player (pointing up the screen).
engine::Sprite HitArrowSprite();
/// The marker floating over the helicopter and the vehicle.
engine::Sprite EnemyMarkerSprite();
/// The medic cross beside the health bar.
engine::Sprite HealthIconSprite();
/// A round HUD button's face (white, tinted by the widget).
engine::Sprite HudButtonSprite();
/// The gun warning's picture of sniper rifle `number` (2 to 7): its side view and name.
engine::Sprite WarningRifleSprite(int number);

/// Each accessor above paints its picture on the spot (main thread) when the store
/// does not hold it yet.

engine::AudioClipHandle ContractAssignJingle();
engine::AudioClipHandle LevelCompleteJingle();
engine::AudioClipHandle LevelFailJingle();

}  // namespace scenes
