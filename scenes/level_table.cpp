// The level sheets of the ridge outpost and the Mars base, and the squads that
// hold them.
#include "scenes/level_table.h"

#include "game/level/game_controller.h"

namespace scenes {

const std::vector<LevelSheet>& RidgeLevels() {
    static const std::vector<LevelSheet> levels = {
        {1,
         "start-village-road",
         0,
         {"village-square", "village-south", "village-east", "village-west", "village-north", "inn-door"},
         Squad::Riflemen,
         false,
         false,
         "Gunmen have taken the village by the south road. Clear the streets of all four."},
        {2,
         "start-field",
         200,
         {"village-north", "inn-upper", "house-a-roof", "village-square", "house-e-inside", "village-west",
          "house-c-upper", "house-d-roof"},
         Squad::Riflemen,
         false,
         false,
         "The village is held from its rooftops. Take out the seven shooters, floor by floor."},
        {3,
         "start-crossroads",
         45,
         {"compound-gate", "checkpoint", "compound-west-gate", "bunker", "compound-yard", "armory-front",
          "barracks-west", "hq-ground"},
         Squad::Riflemen,
         true,
         false,
         "Break through the checkpoint and the compound's gates. An armed jeep patrols the road."},
        {4,
         "start-compound-approach",
         35,
         {"compound-yard", "hq-ground", "hq-upper", "barracks-roof", "armory-front", "compound-north",
          "tower-sw", "hq-east", "barracks-west", "compound-gate"},
         Squad::Riflemen,
         true,
         false,
         "Storm the compound. Clear the headquarters, the barracks and the armory: eleven guards."},
        {5,
         "ridge-top",
         0,
         {"tower-se", "tower-sw", "hq-upper", "checkpoint-tower", "barracks-roof", "tower-ne",
          "compound-north", "armory-front"},
         Squad::Marksmen,
         false,
         false,
         "From the south ridge, pick off the twelve marksmen on the compound's towers and roofs."},
        {6,
         "water-tower",
         45,
         {"checkpoint-tower", "farmhouse-upper", "ridge-top", "tower-sw", "field-rocks", "silo",
          "compound-west-gate", "field-north"},
         Squad::Marksmen,
         true,
         false,
         "Hold the water tower. Thirteen marksmen watch the fields; a jeep runs the road."},
        {7,
         "checkpoint-tower",
         0,
         {"hq-upper", "barracks-roof", "tower-ne", "tower-se", "farmhouse-upper", "water-tower",
          "ridge-tower", "field-north", "field-rocks"},
         Squad::Marksmen,
         false,
         true,
         "Fifteen marksmen surround the checkpoint, and a helicopter is on its way. Keep your head down."},
        {8,
         "ridge-tower",
         340,
         {"tower-ne", "hq-upper", "barracks-roof", "checkpoint-tower", "tower-sw", "water-tower", "silo",
          "farmhouse-upper", "compound-north", "field-tower"},
         Squad::Marksmen,
         true,
         true,
         "From the ridge tower, silence eighteen marksmen. The jeep and a helicopter will hunt you."},
        {9,
         "field-tower",
         120,
         {"compound-north", "silo", "hq-upper", "water-tower", "house-a-roof", "inn-upper",
          "checkpoint-tower", "tower-sw", "compound-west-gate", "house-d-roof", "ridge-top"},
         Squad::Marksmen,
         false,
         true,
         "Twenty marksmen spread from the village to the compound. A helicopter joins them."},
        {10,
         "ridge-top",
         330,
         {"tower-ne", "tower-se", "hq-upper", "water-tower", "checkpoint-tower", "farmhouse-upper",
          "field-tower", "barracks-roof", "inn-upper"},
         Squad::Marksmen,
         true,
         true,
         "The last stand: fifteen marksmen across the valley, the jeep and the helicopter. End it."},
    };
    return levels;
}

const std::vector<LevelSheet>& MarsLevels() {
    static const std::vector<LevelSheet> levels = {
        {1,
         "start-pad",
         0,
         {"containers", "hab-a-ground", "dome-south", "workshop", "greenhouse-east"},
         Squad::Riflemen,
         false,
         false,
         "Raiders have landed at the base. Clear the four of them from the landing pad to the habitats."},
        {2,
         "start-south",
         10,
         {"pad", "pad-east", "hab-a-upper", "lab-roof", "workshop", "tanks", "containers"},
         Squad::Riflemen,
         false,
         false,
         "Seven raiders hold the habitats and the lab roof. Mind the lava on the way in."},
        {3,
         "start-west",
         90,
         {"lava-west-bank", "lab-inside", "lab-roof", "dome-south", "hab-b-roof", "hab-a-ground", "road-west",
          "road-north"},
         Squad::Riflemen,
         true,
         false,
         "Cross the lava flow and retake the lab. A raider rover circles the base."},
        {4,
         "start-east",
         270,
         {"tanks", "comms-tower", "workshop", "greenhouse-east", "hab-a-upper", "hab-a-ground", "pad-east",
          "road-east", "road-south", "containers", "dome-south"},
         Squad::Riflemen,
         true,
         false,
         "Take back the comms tower and the fuel depot: eleven raiders and their rover."},
        {5,
         "north-mesa",
         170,
         {"comms-tower", "hab-a-upper", "hab-b-roof", "lab-roof", "east-mesa", "greenhouse-east",
          "road-south", "south-mesa"},
         Squad::Marksmen,
         false,
         false,
         "From the north mesa, pick off the twelve marksmen on the base's roofs and towers."},
        {6,
         "east-mesa",
         260,
         {"lab-roof", "hab-b-roof", "north-mesa", "comms-tower", "hab-a-upper", "pad", "south-mesa",
          "spire-field"},
         Squad::Marksmen,
         true,
         false,
         "Hold the east mesa against thirteen marksmen. The rover is back on its loop."},
        {7,
         "south-mesa",
         340,
         {"north-mesa", "comms-tower", "hab-a-upper", "lab-roof", "hab-b-roof", "east-mesa", "dunes-north",
          "crater-west", "north-mesa-west"},
         Squad::Marksmen,
         false,
         true,
         "Fifteen marksmen across the crater, and a gunship inbound. Stay on the mesa and shoot first."},
        {8,
         "relay-mast",
         320,
         {"comms-tower", "north-mesa", "east-mesa-north", "lab-roof", "hab-b-roof", "spire-field",
          "lava-west-bank", "hab-a-upper", "crater-west", "north-mesa-west"},
         Squad::Marksmen,
         true,
         true,
         "Defend the relay mast: eighteen marksmen, the rover and the gunship."},
        {9,
         "comms-tower",
         0,
         {"north-mesa", "north-mesa-west", "east-mesa", "east-mesa-north", "south-mesa", "relay-mast",
          "spire-field", "dunes-north", "crater-west", "dunes-south", "dunes-east"},
         Squad::Marksmen,
         false,
         true,
         "Twenty marksmen on every mesa round the base. Hold the comms tower; a gunship will come."},
        {10,
         "north-mesa",
         180,
         {"comms-tower", "south-mesa", "relay-mast", "east-mesa", "hab-a-upper", "lab-roof", "hab-b-roof",
          "dunes-south", "crater-west"},
         Squad::Marksmen,
         true,
         true,
         "The last stand on the red planet: fifteen marksmen, the rover and the gunship. End it."},
    };
    return levels;
}

std::vector<fps::SoldierDef> SquadSoldiers(Squad squad, bool mars) {
    const engine::Color olive{0.33f, 0.38f, 0.22f, 1}, tan{0.62f, 0.52f, 0.36f, 1},
        slate{0.28f, 0.30f, 0.33f, 1}, khaki{0.48f, 0.44f, 0.30f, 1};
    const engine::Color suitWhite{0.86f, 0.86f, 0.84f, 1}, suitOrange{0.88f, 0.48f, 0.18f, 1},
        suitRed{0.62f, 0.18f, 0.14f, 1}, suitGrey{0.45f, 0.46f, 0.50f, 1};
    fps::SoldierDef rifleman;
    rifleman.name = "Rifleman";
    rifleman.uniform = mars ? suitOrange : olive;
    fps::SoldierDef scout;
    scout.name = "Scout";
    scout.hitPoints = 90;
    scout.patrolSpeed = 1.9f;
    scout.chaseSpeed = 4.6f;
    scout.wanderRadius = 14;
    scout.uniform = mars ? suitWhite : tan;
    fps::SoldierDef gunner;
    gunner.name = "Gunner";
    gunner.hitPoints = 130;
    gunner.chaseSpeed = 3.6f;
    gunner.damage = 8;
    gunner.uniform = mars ? suitRed : slate;
    fps::SoldierDef sergeant;
    sergeant.name = "Sergeant";
    sergeant.hitPoints = 110;
    sergeant.viewDistance = 55;
    sergeant.attackRange = 36;
    sergeant.uniform = mars ? suitGrey : khaki;
    if (squad == Squad::Riflemen) return {rifleman, scout, gunner, sergeant};

    // Marksmen see far, shoot from where they stand and do not wander off their posts.
    auto marksman = [](fps::SoldierDef d, const char* name) {
        d.name = name;
        d.viewDistance = 170;
        d.attackRange = 160;
        d.keepDistance = 10;
        d.wanderRadius = 1.5f;
        d.damage = 8;
        return d;
    };
    fps::SoldierDef spotter = marksman(scout, "Spotter");
    spotter.viewDistance = 140;
    spotter.attackRange = 120;
    return {marksman(rifleman, "Marksman"), spotter, marksman(gunner, "Heavy Marksman"),
            marksman(sergeant, "Sniper Sergeant")};
}

LevelSupplies SuppliesFor(int level) {
    // Close-quarter levels: a crate and a pack at the start for the way back.
    if (level < kFirstLongRangeLevel) return {1, 15, 1, 40};
    // Long-range levels: about one crate per five marksmen beyond the first rounds
    // a rifle carries, and two packs against the helicopter's bursts and the jeep's gun.
    if (level < 7) return {2, 15, 1, 40};
    return {3, 15, 2, 40};
}

int SpawnPointCount(int level) {
    return GameController::TotalEnemiesFor(level).value_or(0);
}

}  // namespace scenes
