// Picking and typing the objective line.
#include "game/props/auto_text.h"

#include "engine/core/game_object.h"
#include "engine/core/sequence.h"
#include "engine/core/utf8.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/state/pref_keys.h"

std::string_view AutoText::ObjectiveFor(int level) {
    switch (level) {
        case 1:
            return "Pick the weapon, and Kill all 3 terrorist.";
        case 2:
        case 15:
            return "There are 6 terrorist around you Go and kill them.";
        case 3:
        case 9:
            return "Find the terrorists and kill them.";
        case 4:
        case 10:
            return "Kill all 5 enemies!!!";
        case 5:
        case 11:
            return "Go on the BattleGround and Kill All Enemies. Be careful they are deadly.";
        case 6:
        case 12:
            return "There are six enemies. Kill them all.";
        case 7:
        case 13:
            return "Clear the BattleGround. There are 10 enemies. Careful!";
        case 8:
        case 14:
            return "Very dangerous and hot location save City.";
        default:
            return {};
    }
}

void AutoText::Start() {
    if (readsMissionLevel) {
        const int level = engine::Prefs::GetInt(pref_keys::SelectedLevel.name,
                                                pref_keys::SelectedLevelObjectiveTextDefault);
        const std::string_view line = ObjectiveFor(level);
        if (!line.empty()) objectiveText = line;
    }
    end_ = 0;
    StartSequence(Typing());
}

void AutoText::OnDisable() {
    // Deactivation ends the sequence anyway; a behaviour merely turned off stops typing too.
    resumeOnEnable_ = typing;
    StopAllSequences();
}

void AutoText::OnEnable() {
    if (!resumeOnEnable_) return;
    resumeOnEnable_ = false;
    StartSequence(Typing());
}

engine::Sequence AutoText::Typing() {
    // The full line is shown and waited on too: letters + 1 states. A letter is a
    // whole UTF-8 sequence, so a line with accents never shows half a letter.
    typing = true;
    size_t& end = end_;
    while (true) {
        currentTxt = objectiveText.substr(0, end);
        Show();
        co_await engine::WaitForSeconds(kLetterTime);
        if (end >= objectiveText.size()) {
            typing = false;
            co_return;
        }
        end = engine::NextLetterEnd(objectiveText, end);
    }
}

void AutoText::Show() {
    if (auto* label = GetComponent<engine::Text>()) label->text = currentTxt;
}
