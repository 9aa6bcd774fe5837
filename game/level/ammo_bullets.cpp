// The ammunition read-out and its hook into the player's weapons.
#include "game/level/ammo_bullets.h"

#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "fps/hooks.h"

std::string AmmoBullets::BulletCounter = AmmoBullets::kStartText;
std::uint64_t AmmoBullets::publishCount_ = 0;

void AmmoBullets::OnEnable() {
    publishesAtEnable_ = publishCount_;
    // Several read-outs each hold a listener; they all write the same static text.
    ammoText_ = fps::Hooks::ammoText.Connect([](const std::string& text) {
        BulletCounter = text;
        ++publishCount_;
    });
}

void AmmoBullets::Start() {
    if (!txt) engine::Log::Error("HUD: the ammunition read-out '{}' has no txt to write to", name());
    // Equal counts mean nothing was published since OnEnable, so any text held from earlier is
    // replaced.
    if (publishCount_ == publishesAtEnable_) BulletCounter = kStartText;
}

void AmmoBullets::Update() {
    if (engine::Text* label = txt.get()) label->text = BulletCounter;
}

void AmmoBullets::OnDisable() {
    ammoText_.Disconnect();
}
