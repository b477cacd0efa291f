/*
 * Builds a nickname from an adjective or colour, an animal or mythical creature, and a number.
 * Each part is a separate draw from the engine's shared random stream, in that order, so a call
 * moves the stream on for its other users. Nothing remembers earlier names, so the same one can
 * come up twice.
 */
#include "frontend/NameGenerator.h"

#include "engine/Engine.h"

namespace KVB::Dravik::NameGenerator {
namespace {

// clang-format off
constexpr std::array nameAdjective{
    "Able", "Agile", "Alert", "Ample", "Ardent", "Artful", "Astute", "Avid", "Bashful", "Blithe", "Bold", "Brave",
    "Breezy", "Bright", "Brisk", "Calm", "Candid", "Canny", "Careful", "Cheery", "Chilly", "Clever", "Cosy", "Crafty",
    "Cunning", "Curious", "Dapper", "Daring", "Dashing", "Deft", "Dreamy", "Eager", "Earnest", "Elegant", "Fair",
    "Fancy", "Fearless", "Fiery", "Frank", "Frosty", "Gallant", "Gentle", "Giant", "Glad", "Grand", "Gruff", "Happy",
    "Hardy", "Hasty", "Honest", "Humble", "Icy", "Jaunty", "Jolly", "Keen", "Kind", "Lanky", "Little", "Lively",
    "Lofty", "Loyal", "Lucky", "Mellow", "Merry", "Mighty", "Modest", "Nimble", "Noble", "Patient", "Placid", "Plucky",
    "Polite", "Prim", "Proud", "Quick", "Quiet", "Rapid", "Restless", "Rugged", "Serene", "Sharp", "Shrewd", "Shy",
    "Silent", "Sleepy", "Sly", "Solemn", "Spry", "Stern", "Sunny", "Swift", "Tall", "Tiny", "Vivid", "Warm", "Wise",
    "Witty",

    "Amber", "Amethyst", "Apricot", "Aqua", "Auburn", "Azure", "Beige", "Beryl", "Blue", "Brass", "Bronze", "Carmine",
    "Cerise", "Cherry", "Chestnut", "Cobalt", "Copper", "Coral", "Cream", "Crimson", "Cyan", "Ebony", "Emerald",
    "Garnet", "Golden", "Green", "Hazel", "Indigo", "Ivory", "Jade", "Jasper", "Lavender", "Lemon", "Lilac", "Magenta",
    "Maroon", "Mauve", "Ochre", "Olive", "Onyx", "Opal", "Pearl", "Pewter", "Platinum", "Purple", "Ruby", "Russet",
    "Saffron", "Sapphire", "Scarlet", "Silver", "Teal", "Topaz", "Violet",
};

// The length is counted from the list, so adding or removing a word means changing the size check
// below as well. Words are joined without a separator, and the capital at the start of each keeps
// them apart. The longest here have nine letters, such as "Armadillo", and the longest adjectives
// eight, such as "Lavender": with three digits a name reaches 8 + 9 + 3 = 20 characters.
constexpr std::array nameNoun{
    "Albatross", "Alpaca", "Antelope", "Armadillo", "Badger", "Bat", "Bear", "Beaver", "Beetle", "Bison", "Bittern",
    "Buffalo", "Camel", "Caribou", "Cheetah", "Cobra", "Condor", "Cougar", "Coyote", "Crane", "Cricket", "Curlew",
    "Dingo", "Dolphin", "Dormouse", "Dove", "Eagle", "Egret", "Elk", "Ermine", "Falcon", "Ferret", "Finch", "Flamingo",
    "Fox", "Gazelle", "Gecko", "Gibbon", "Giraffe", "Goose", "Hamster", "Hare", "Hawk", "Hedgehog", "Heron", "Ibex",
    "Ibis", "Iguana", "Impala", "Jackal", "Jackdaw", "Jaguar", "Kestrel", "Kiwi", "Koala", "Lark", "Lemur", "Leopard",
    "Lion", "Llama", "Lobster", "Lynx", "Magpie", "Marmot", "Marten", "Meerkat", "Mole", "Mongoose", "Moose", "Moth",
    "Narwhal", "Newt", "Ocelot", "Octopus", "Osprey", "Otter", "Owl", "Ox", "Panda", "Panther", "Pelican", "Penguin",
    "Puffin", "Quail", "Raven", "Robin", "Salmon", "Seal", "Sparrow", "Stoat", "Swan", "Tapir", "Tiger", "Toucan",
    "Turtle", "Walrus", "Wolf", "Wombat", "Wren",

    "Dragon", "Wyvern", "Griffin", "Phoenix", "Unicorn", "Pegasus", "Sphinx", "Hydra", "Chimera", "Basilisk",
    "Manticore", "Minotaur", "Centaur", "Cyclops", "Gorgon", "Harpy", "Satyr", "Faun", "Dryad", "Naiad", "Siren",
    "Triton", "Titan", "Kraken", "Leviathan", "Mermaid", "Selkie", "Kelpie", "Banshee", "Pixie", "Sprite", "Imp", "Elf",
    "Gnome", "Goblin", "Kobold", "Boggart", "Troll", "Ogre", "Valkyrie", "Golem", "Gargoyle", "Genie", "Roc", "Yeti",
    "Kitsune", "Tengu", "Phantom", "Wraith", "Vampire", "Werewolf",
};
// clang-format on

static_assert(nameAdjective.size() == 151 && nameNoun.size() == 150);

} // namespace

// 151 adjectives and 150 nouns give 22,650 pairs before the number. Adding or reordering words
// changes which name a given state of the stream yields.
std::string GenerateName() {
    // Separate statements fix the order of the draws; as arguments of one call they could run in
    // either order.
    const char* adjective = Engine::Random().Pick(nameAdjective);
    const char* noun = Engine::Random().Pick(nameNoun);
    // Pads to at least three digits: 7 becomes 007.
    return fmt::format("{}{}{:03}", adjective, noun, Engine::Random().Range(1, 1000));
}

} // namespace KVB::Dravik::NameGenerator
