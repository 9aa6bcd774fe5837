// The level sheets of the ridge outpost and the Mars base, and the squads that
// hold them.
#include "scenes/level_table.h"

#include "game/level/game_controller.h"

namespace scenes {

// Supplies the fixed data a level is built from: two tables of ten level sheets, one per map, plus
// functions that turn a squad or a level number into soldier definitions, supplies and a spawn
// point count. A sheet names its squad, and SquadSoldiers expands that name into four soldier
// definitions. SuppliesFor and SpawnPointCount look only at the level number, so editing a sheet
// changes neither. The tables are built once and handed out by reference, while the other
// functions build a fresh result on each call and keep no state.
const std::vector<LevelSheet>& RidgeLevels() {
    // A function-local static is built on the first call, and the language makes that first call
    // safe from more than one thread. Entries run in level order, so level n sits at index n - 1,
    // and there are ten to match the ten cards of the level selection. Places are given as plain
    // strings, so a misspelt name still compiles. The number of posts need not equal the number of
    // enemies: level 1 lists six posts for four gunmen, level 5 eight posts for twelve marksmen.
    // No level lists its own start among its posts.
    static const std::vector<LevelSheet> levels = {
        {.level = 1,
         .start = "start-village-road",
         .startYaw = 0,
         .posts = {"village-square", "village-south", "village-east", "village-west", "village-north",
                   "inn-door"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Gunmen have taken the village by the south road. Clear the streets of all four."},
        {.level = 2,
         .start = "start-field",
         .startYaw = 200,
         .posts = {"village-north", "inn-upper", "house-a-roof", "village-square", "house-e-inside",
                   "village-west", "house-c-upper", "house-d-roof"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "The village is held from its rooftops and a wolf pack roams the fields. Take out six "
                      "shooters and the black pack leader."},
        {.level = 3,
         .start = "start-crossroads",
         .startYaw = 45,
         .posts = {"compound-gate", "checkpoint", "compound-west-gate", "bunker", "compound-yard",
                   "armory-front", "barracks-west", "hq-ground"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Break through the checkpoint and the compound's gates: seven guards and the old "
                      "tusker boar. An armed jeep patrols the road."},
        {.level = 4,
         .start = "start-compound-approach",
         .startYaw = 35,
         .posts = {"compound-yard", "hq-ground", "hq-upper", "barracks-roof", "armory-front",
                   "compound-north", "tower-sw", "hq-east", "barracks-west", "compound-gate"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective =
             "Storm the compound. Clear the headquarters, the barracks and the armory: eleven guards. Wolves "
             "prowl the south wall."},
        {.level = 5,
         .start = "ridge-top",
         .startYaw = 0,
         .posts = {"tower-se", "tower-sw", "hq-upper", "checkpoint-tower", "barracks-roof", "tower-ne",
                   "compound-north", "armory-front"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective =
             "From the south ridge, pick off the twelve marksmen on the compound's towers and roofs. "
             "Jackals scavenge below the ridge."},
        {.level = 6,
         .start = "water-tower",
         .startYaw = 45,
         .posts = {"checkpoint-tower", "farmhouse-upper", "ridge-top", "tower-sw", "field-rocks", "silo",
                   "compound-west-gate", "field-north"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = false,
         .objective =
             "Hold the water tower. Thirteen marksmen watch the fields; a jeep runs the road. A boar "
             "roots by the silos."},
        {.level = 7,
         .start = "checkpoint-tower",
         .startYaw = 0,
         .posts = {"hq-upper", "barracks-roof", "tower-ne", "tower-se", "farmhouse-upper", "water-tower",
                   "ridge-tower", "field-north", "field-rocks"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective = "Fifteen marksmen surround the checkpoint, and a helicopter is on its way. Keep your "
                      "head down: wolves roam the fields."},
        {.level = 8,
         .start = "ridge-tower",
         .startYaw = 340,
         .posts = {"tower-ne", "hq-upper", "barracks-roof", "checkpoint-tower", "tower-sw", "water-tower",
                   "silo", "farmhouse-upper", "compound-north", "field-tower"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = true,
         .objective =
             "From the ridge tower, silence eighteen marksmen. The jeep and a helicopter will hunt you."},
        {.level = 9,
         .start = "field-tower",
         .startYaw = 120,
         .posts = {"compound-north", "silo", "hq-upper", "water-tower", "house-a-roof", "inn-upper",
                   "checkpoint-tower", "tower-sw", "compound-west-gate", "house-d-roof", "ridge-top"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective = "Twenty marksmen spread from the village to the compound. A helicopter joins them, and "
                      "wolves roam the fields."},
        {.level = 10,
         .start = "ridge-top",
         .startYaw = 330,
         .posts = {"tower-ne", "tower-se", "hq-upper", "water-tower", "checkpoint-tower", "farmhouse-upper",
                   "field-tower", "barracks-roof", "inn-upper"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = true,
         .objective =
             "The last stand: fifteen marksmen across the valley, the jeep and the helicopter. End it."},
    };
    // The vector lives until the program ends, so callers may hold this reference, and pointers to
    // its entries, without copying.
    return levels;
}

// Has the same signature as RidgeLevels, so either function fits the `levels` pointer of a
// LevelSceneSheet, and a table is not built until that pointer is called. The place names here
// belong to the Mars map and are not interchangeable with the ridge's.
const std::vector<LevelSheet>& MarsLevels() {
    // Level by level, the squad, vehicle and helicopter settings match the ridge table: riflemen
    // up to level 4 and marksmen from 5, a vehicle on levels 3, 4, 6, 8 and 10, a helicopter from
    // 7 on. Enemy numbers in the objectives are plain prose, so a changed enemy total has to be
    // written into the text by hand in both tables.
    static const std::vector<LevelSheet> levels = {
        {.level = 1,
         .start = "start-pad",
         .startYaw = 0,
         .posts = {"containers", "hab-a-ground", "dome-south", "workshop", "greenhouse-east"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective =
             "Raiders have landed at the base. Clear the four of them from the landing pad to the habitats."},
        {.level = 2,
         .start = "start-south",
         .startYaw = 10,
         .posts = {"pad", "pad-east", "hab-a-upper", "lab-roof", "workshop", "tanks", "containers"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Seven raiders hold the habitats and the lab roof. Mind the lava on the way in."},
        {.level = 3,
         .start = "start-west",
         .startYaw = 90,
         .posts = {"lava-west-bank", "lab-inside", "lab-roof", "dome-south", "hab-b-roof", "hab-a-ground",
                   "road-west", "road-north"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Cross the lava flow and retake the lab. A raider rover circles the base."},
        {.level = 4,
         .start = "start-east",
         .startYaw = 270,
         .posts = {"tanks", "comms-tower", "workshop", "greenhouse-east", "hab-a-upper", "hab-a-ground",
                   "pad-east", "road-east", "road-south", "containers", "dome-south"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Take back the comms tower and the fuel depot: eleven raiders and their rover."},
        {.level = 5,
         .start = "north-mesa",
         .startYaw = 170,
         .posts = {"comms-tower", "hab-a-upper", "hab-b-roof", "lab-roof", "east-mesa", "greenhouse-east",
                   "road-south", "south-mesa"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "From the north mesa, pick off the twelve marksmen on the base's roofs and towers."},
        {.level = 6,
         .start = "east-mesa",
         .startYaw = 260,
         .posts = {"lab-roof", "hab-b-roof", "north-mesa", "comms-tower", "hab-a-upper", "pad", "south-mesa",
                   "spire-field"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Hold the east mesa against thirteen marksmen. The rover is back on its loop."},
        {.level = 7,
         .start = "south-mesa",
         .startYaw = 340,
         .posts = {"north-mesa", "comms-tower", "hab-a-upper", "lab-roof", "hab-b-roof", "east-mesa",
                   "dunes-north", "crater-west", "north-mesa-west"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective =
             "Fifteen marksmen across the crater, and a gunship inbound. Stay on the mesa and shoot first."},
        {.level = 8,
         .start = "relay-mast",
         .startYaw = 320,
         .posts = {"comms-tower", "north-mesa", "east-mesa-north", "lab-roof", "hab-b-roof", "spire-field",
                   "lava-west-bank", "hab-a-upper", "crater-west", "north-mesa-west"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = true,
         .objective = "Defend the relay mast: eighteen marksmen, the rover and the gunship."},
        {.level = 9,
         .start = "comms-tower",
         .startYaw = 0,
         .posts = {"north-mesa", "north-mesa-west", "east-mesa", "east-mesa-north", "south-mesa",
                   "relay-mast", "spire-field", "dunes-north", "crater-west", "dunes-south", "dunes-east"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective =
             "Twenty marksmen on every mesa round the base. Hold the comms tower; a gunship will come."},
        {.level = 10,
         .start = "north-mesa",
         .startYaw = 180,
         .posts = {"comms-tower", "south-mesa", "relay-mast", "east-mesa", "hab-a-upper", "lab-roof",
                   "hab-b-roof", "dunes-south", "crater-west"},
         .squad = Squad::Marksmen,
         .vehicle = true,
         .helicopter = true,
         .objective =
             "The last stand on the red planet: fifteen marksmen, the rover and the gunship. End it."},
    };
    return levels;
}

// Builds the four base soldiers first, then either returns them as they are or derives a marksman
// from each. `mars` picks only the uniform colours; hit points, speeds and ranges are the same on
// both maps. The result is returned by value, so a caller may alter its list without touching
// another level's.
std::vector<fps::SoldierDef> SquadSoldiers(Squad squad, bool mars) {
    const engine::Color olive{0.33f, 0.38f, 0.22f, 1}, tan{0.62f, 0.52f, 0.36f, 1},
        slate{0.28f, 0.30f, 0.33f, 1}, khaki{0.48f, 0.44f, 0.30f, 1};
    const engine::Color suitWhite{0.86f, 0.86f, 0.84f, 1}, suitOrange{0.88f, 0.48f, 0.18f, 1},
        suitRed{0.62f, 0.18f, 0.14f, 1}, suitGrey{0.45f, 0.46f, 0.50f, 1};
    // Only the name and uniform are set here. Everything else stays at SoldierDef's defaults, so
    // changing a default changes the rifleman, and also any field the other three leave unset.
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
    // Trades pace for toughness: 130 hit points against the scout's 90, but a chase speed of 3.6
    // against 4.6.
    fps::SoldierDef gunner;
    gunner.name = "Gunner";
    gunner.hitPoints = 130;
    gunner.chaseSpeed = 3.6f;
    gunner.damage = 8;
    gunner.uniform = mars ? suitRed : slate;
    fps::SoldierDef sergeant;
    sergeant.name = "Sergeant";
    sergeant.hitPoints = 110;
    // Sight reaches beyond the attack range, 55 against 36, as it does for the marksmen and the
    // spotter below.
    sergeant.viewDistance = 55;
    sergeant.attackRange = 36;
    sergeant.uniform = mars ? suitGrey : khaki;
    // Riflemen leave here with the base values. Any other Squad value falls through to the
    // marksmen, so a newly added squad needs its own branch before that point.
    if (squad == Squad::Riflemen) return {rifleman, scout, gunner, sergeant};

    // Marksmen see far, shoot from where they stand and do not wander off their posts.
    auto marksman = [](fps::SoldierDef d, const char* name) {
        // `d` is a copy, so the base soldier is left alone. Fields not assigned here carry over:
        // the heavy marksman keeps the gunner's 130 hit points, 3.6 chase speed and uniform.
        d.name = name;
        d.viewDistance = 170;
        d.attackRange = 160;
        d.keepDistance = 10;
        // Replaces whatever the base soldier had; the scout's radius of 14 becomes 1.5 for the
        // spotter.
        d.wanderRadius = 1.5f;
        d.damage = 8;
        return d;
    };
    fps::SoldierDef spotter = marksman(scout, "Spotter");
    // Must follow the marksman() call, which would otherwise overwrite these with 170 and 160. The
    // spotter ends up with the shortest sight and reach of the marksman squad, but keeps the
    // scout's speeds and 90 hit points.
    spotter.viewDistance = 140;
    spotter.attackRange = 120;
    // Same order as the riflemen's list, so each position holds the long-range form of the same
    // base soldier.
    return {marksman(rifleman, "Marksman"), spotter, marksman(gunner, "Heavy Marksman"),
            marksman(sergeant, "Sniper Sergeant")};
}

// Picks one of three tiers by level number, testing the lowest first, so each later test can
// assume the earlier ones failed. Both maps get the same supplies for the same level.
LevelSupplies SuppliesFor(int level) {
    // Close-quarter levels: a crate and a pack at the start for the way back.
    if (level < kFirstLongRangeLevel)
        return {.ammoCrates = 1, .roundsPerCrate = 15, .healthPacks = 1, .healthPerPack = 40};
    // Long-range levels: about one crate per five marksmen beyond the first rounds
    // a rifle carries, and two packs against the helicopter's bursts and the jeep's gun.
    if (level < 7) return {.ammoCrates = 2, .roundsPerCrate = 15, .healthPacks = 1, .healthPerPack = 40};
    // Reached from level 7 up, with no upper limit; 7 is also where both tables first set
    // `helicopter`. Level 8, for example, gets 3 × 15 = 45 rounds and 2 × 40 = 80 health, against
    // 30 rounds and 40 health on the tier before.
    return {.ammoCrates = 3, .roundsPerCrate = 15, .healthPacks = 2, .healthPerPack = 40};
}

// Takes the count from the game controller's enemy total, so the two cannot drift apart.
int SpawnPointCount(int level) {
    // A level for which the controller has no total gives 0 instead of an error, so callers must
    // cope with a level without spawn points.
    return GameController::TotalEnemiesFor(level).value_or(0);
}

}  // namespace scenes
