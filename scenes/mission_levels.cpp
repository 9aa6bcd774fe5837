// The mission sheet: 25 missions over the ridge outpost, from three gunmen in
// the village to twelve men across the whole outpost with the jeep and the
// helicopter. Even missions from 5 on are often fought at range by marksmen.
// The old tusker (mission 3) and the black pack leader (missions 6 and 9) are
// hunted as part of their missions; deer graze the pastures of a few others.
#include "scenes/mission_levels.h"

namespace scenes {

// Holds the missions as constant data and answers questions about them by mission number. The
// mission scene walks the whole sheet to make one switched-off root per entry, and for each root
// asks for that mission's supplies and animals by its `level`. The player's chosen mission is
// found by position instead, so entry n − 1 must carry level n or the two lookups would disagree.
// The number of posts becomes the mission's starting kill total, and target animals are added on
// top. Nothing is changed after it is made: the sheet is built once, while supplies and animals
// are made afresh on each call.
const std::vector<LevelSheet>& MissionLevels() {
    // Built on the first call and kept until the program ends. Starts and posts are names looked
    // up in the map's own list, and a name it lacks is logged and becomes the origin, so a
    // misspelling misplaces a soldier or the player without stopping the load. Adding a post adds
    // a required kill: mission 1 has three posts and a total of 3. The jeep and helicopter flags
    // do not enter that sum. No mission lists its start among its own posts, which would set a
    // post on the player's spawn point. The objective texts that state a number of men must be
    // kept in step by hand.
    static const std::vector<LevelSheet> missions = {
        {.level = 1,
         .start = "start-village-road",
         .startYaw = 0,
         .posts = {"village-south", "village-square", "village-east"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Three gunmen hold the south of the village. Clear them out."},
        {.level = 2,
         .start = "start-field",
         .startYaw = 200,
         .posts = {"village-north", "inn-door", "village-west", "house-b-yard"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Sweep the village streets from the north: four men are hiding between the houses."},
        {.level = 3,
         .start = "start-crossroads",
         .startYaw = 45,
         .posts = {"checkpoint", "bunker", "compound-gate", "compound-west-gate"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Take the crossroads checkpoint and the bunker behind it, and shoot the old tusker "
                      "rooting south of "
                      "the road."},
        {.level = 4,
         .start = "start-compound-approach",
         .startYaw = 35,
         .posts = {"compound-gate", "compound-yard", "armory-front", "hq-east", "barracks-west"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Break into the compound. An armed jeep patrols the ring road."},
        {.level = 5,
         .start = "ridge-top",
         .startYaw = 0,
         .posts = {"tower-se", "tower-sw", "checkpoint-tower", "barracks-roof", "hq-upper"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "From the south ridge, pick off the marksmen on the compound's towers and roofs."},
        {.level = 6,
         .start = "start-field",
         .startYaw = 90,
         .posts = {"farmhouse-front", "farmhouse-upper", "field-rocks", "silo", "field-north"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective =
             "Clear the farm: the farmhouse, the silo and the rocks in the field. Then hunt down the black "
             "pack leader."},
        {.level = 7,
         .start = "water-tower",
         .startYaw = 180,
         .posts = {"village-square", "inn-upper", "house-a-roof", "house-c-upper", "house-d-roof",
                   "village-west"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Hold the water tower and cover the village rooftops."},
        {.level = 8,
         .start = "start-crossroads",
         .startYaw = 0,
         .posts = {"silo", "compound-west-gate", "barracks-west", "field-rocks", "checkpoint"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = true,
         .objective = "A helicopter patrols the fields. Clear the road north under its guns."},
        {.level = 9,
         .start = "start-compound-approach",
         .startYaw = 60,
         .posts = {"compound-yard", "hq-ground", "hq-east", "armory-front", "compound-north",
                   "barracks-roof"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Storm the compound's yard and headquarters while the jeep circles. The black pack "
                      "leader prowls "
                      "behind the compound: kill it too."},
        {.level = 10,
         .start = "checkpoint-tower",
         .startYaw = 0,
         .posts = {"tower-sw", "tower-se", "tower-ne", "hq-upper", "barracks-roof", "compound-north"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "From the checkpoint tower, silence the compound's six lookouts."},
        {.level = 11,
         .start = "start-village-road",
         .startYaw = 0,
         .posts = {"village-south", "village-east", "village-square", "inn-door", "house-e-inside",
                   "village-north", "house-b-yard"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Seven men have dug into the village. Clear it house by house."},
        {.level = 12,
         .start = "field-tower",
         .startYaw = 120,
         .posts = {"farmhouse-upper", "field-rocks", "field-north", "silo", "road-west", "farmhouse-front"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Marksmen watch the fields. Take them down from the field tower."},
        {.level = 13,
         .start = "start-field",
         .startYaw = 45,
         .posts = {"compound-west-gate", "barracks-west", "silo", "compound-yard", "bunker", "checkpoint"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = true,
         .objective = "Cross the fields to the compound with the helicopter overhead."},
        {.level = 14,
         .start = "start-crossroads",
         .startYaw = 90,
         .posts = {"road-east", "hq-east", "armory-front", "tower-se", "compound-gate", "bunker",
                   "ridge-foot"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Secure the east road and the compound's armory. Watch for the jeep."},
        {.level = 15,
         .start = "ridge-tower",
         .startYaw = 300,
         .posts = {"ridge-east", "ridge-foot", "bunker", "checkpoint-tower", "tower-se", "tower-sw",
                   "armory-front"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "From the ridge tower, clear the ridge and the compound's south side."},
        {.level = 16,
         .start = "start-village-road",
         .startYaw = 30,
         .posts = {"village-south", "village-west", "house-a-roof", "house-c-upper", "inn-upper",
                   "house-d-roof", "village-north", "water-tower"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Snipers hold the village roofs and its water tower. Take each one."},
        {.level = 17,
         .start = "start-compound-approach",
         .startYaw = 20,
         .posts = {"compound-gate", "compound-yard", "hq-ground", "hq-upper", "barracks-roof",
                   "barracks-west", "compound-north", "armory-front"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = true,
         .objective = "The compound's garrison is called out, with the helicopter. Hold on."},
        {.level = 18,
         .start = "start-field",
         .startYaw = 0,
         .posts = {"field-north", "field-tower", "farmhouse-upper", "farmhouse-front", "field-rocks", "silo",
                   "road-west", "village-north"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Clear the north fields and the farm while the jeep drives the ring road."},
        {.level = 19,
         .start = "ridge-top",
         .startYaw = 330,
         .posts = {"ridge-east", "ridge-tower", "ridge-foot", "bunker", "checkpoint", "checkpoint-tower",
                   "road-south", "tower-se"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective = "Hold the south ridge against marksmen and the helicopter."},
        {.level = 20,
         .start = "start-crossroads",
         .startYaw = 180,
         .posts = {"village-north", "house-e-inside", "house-b-yard", "village-east", "village-square",
                   "inn-door", "inn-upper", "village-south", "water-tower"},
         .squad = Squad::Riflemen,
         .vehicle = false,
         .helicopter = false,
         .objective = "Nine men have taken the village again. Finish them."},
        {.level = 21,
         .start = "start-compound-approach",
         .startYaw = 45,
         .posts = {"compound-gate", "compound-yard", "compound-west-gate", "hq-ground", "hq-upper", "hq-east",
                   "barracks-roof", "barracks-west", "armory-front"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Take the whole compound, building by building, with the jeep about."},
        {.level = 22,
         .start = "water-tower",
         .startYaw = 90,
         .posts = {"silo", "field-rocks", "farmhouse-upper", "field-tower", "compound-west-gate",
                   "barracks-west", "checkpoint-tower", "house-b-yard", "field-north"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective = "From the water tower, take down the marksmen across the fields."},
        {.level = 23,
         .start = "start-field",
         .startYaw = 135,
         .posts = {"checkpoint", "bunker", "ridge-foot", "ridge-top", "ridge-east", "ridge-tower",
                   "road-south", "road-east", "tower-se", "armory-front"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = false,
         .objective = "Break the ring round the ridge: ten men, and the jeep on the road."},
        {.level = 24,
         .start = "checkpoint-tower",
         .startYaw = 90,
         .posts = {"compound-gate", "compound-yard", "hq-ground", "hq-upper", "hq-east", "barracks-roof",
                   "barracks-west", "armory-front", "tower-ne", "tower-se"},
         .squad = Squad::Marksmen,
         .vehicle = false,
         .helicopter = true,
         .objective = "The compound's last defenders and its helicopter. Make every shot count."},
        {.level = 25,
         .start = "start-village-road",
         .startYaw = 0,
         .posts = {"village-south", "village-square", "inn-upper", "water-tower", "checkpoint", "bunker",
                   "compound-gate", "compound-yard", "hq-upper", "tower-ne", "ridge-tower", "field-tower"},
         .squad = Squad::Riflemen,
         .vehicle = true,
         .helicopter = true,
         .objective = "The final push: twelve men across the outpost, the jeep and the helicopter."},
    };
    // A reference to the static list, so callers may keep it or one of its entries. The scene
    // holds a reference to the chosen entry through its whole build, which would dangle if the
    // list were returned by value.
    return missions;
}

// Picks one of three tiers by early return, so the tests must stay in rising order. The number is
// not range-checked: anything below 1 falls in the first tier and anything above 25 in the last.
// The scene lays crates first and then packs in eight slots round the start and drops what does
// not fit; the fullest tier, 3 crates and 2 packs, takes five of them.
LevelSupplies MissionSupplies(int mission) {
    // A crate and a pack to begin with; the longer missions lay out more of both.
    if (mission < 10) return {.ammoCrates = 1, .roundsPerCrate = 30, .healthPacks = 1, .healthPerPack = 40};
    // Reached only from mission 10 up, so this covers 10 to 19: two crates of 30 make 60 rounds,
    // and two packs of 40 make 80 health.
    if (mission < 20) return {.ammoCrates = 2, .roundsPerCrate = 30, .healthPacks = 2, .healthPerPack = 40};
    // Missions 20 to 25: 3 × 30 = 90 rounds and 2 × 50 = 100 health. The number of packs stays at
    // two here; it is each pack's amount that grows.
    return {.ammoCrates = 3, .roundsPerCrate = 30, .healthPacks = 2, .healthPerPack = 50};
}

namespace {

// A target animal: its kill is the mission's, counted by the mission itself.
AnimalDef Target(AnimalDef def) {
    // `def` is a copy, so the flag is cleared for this one animal and the kind's own definition is
    // untouched. The scene reports the death instead, through the callback it gives when placing
    // targets, which calls the handler's `enemy_killed`.
    def.targetKilling = false;
    return def;
}

}  // namespace

// Builds a new list on each call, so a caller may change or keep its own. The marker lines are
// string literals, so their pointers outlive the list. An entry marked as a target raises the
// mission's kill total by one, so marking one here is enough to make its death required.
std::vector<MissionAnimal> MissionAnimals(int mission) {
    using K = AnimalKinds;
    switch (mission) {
        case 1:
        case 11:  // deer in the pasture by the village's north road
            // The inner braces are the spot and the outer ones the mission's entry. With nothing
            // after the spot, `target` stays false and the marker line empty, so these deer add no
            // kills.
            return {{{K::Deer(), -66, -6, 90}}, {{K::Deer(), -58, -10, 200}}};
        case 2:
        case 12:
            // Three deer and no target: mission 2 still needs its 4 kills and mission 12 its 6.
            return {{{K::Deer(), -52, -2, 120}}, {{K::Deer(), -56, -12, 300}}, {{K::Deer(), -70, 0, 30}}};
        case 3:  // the old tusker at the crossroads' edge, a boar beside it
            // Four posts and this one target make 5 kills for mission 3; the boar and the deer are
            // not counted. The text after `true` is the line shown on the target's marker.
            return {{{Target(K::OldTusker()), 10, -20, 0}, true, "OLD TUSKER"},
                    {{K::Boar(), -12, -24, 40}},
                    {{K::Deer(), -60, -6, 90}}};
        case 6:  // the pack in the fields north of the farm, its leader among them
            // Five posts and the leader make 6 kills. The wolf beside it may be left alive.
            return {{{Target(K::PackLeader()), -48, 34, 20}, true, "PACK LEADER"},
                    {{K::Wolf(), -45, 30, 0}},
                    {{K::Deer(), -64, -6, 10}}};
        case 9:  // the leader out behind the compound
            // Six posts and the leader make 7 kills, again without the wolf.
            return {{{Target(K::PackLeader()), 86, 80, 200}, true, "PACK LEADER"},
                    {{K::Wolf(), 82, 84, 220}}};
        // Also takes numbers outside the sheet. On an empty list the scene returns before it
        // creates an "Animals" parent.
        default:
            return {};
    }
}

// Counts from the same list the scene places, so the two cannot drift apart. Gives 1 for missions
// 3, 6 and 9 and 0 for other numbers.
int MissionTargetAnimals(int mission) {
    int n = 0;
    // The loop keeps the returned list alive until it ends, so the references into it are valid.
    for (const MissionAnimal& a : MissionAnimals(mission))
        if (a.target) ++n;
    return n;
}

}  // namespace scenes
