"""The order the built-in levels are played in: content/sequence.json. Easy first; every few levels a new
kind of stroke; the difficulty rises slowly, and a hard level is followed by a lighter one. The first
twenty never move when a remote sequence is shuffled (docs/level-order.md): they teach the game."""

ORDER = [
    # the first strokes: a line, a curve, a V, an arch; the tutorial finger on the first
    "lollipop", "cup", "icecream", "house", "mushroom", "face", "envelope", "bridge", "sailboat", "umbrella",
    # a wave, a U, a triangle, a Z, the first closed loop; ends the twenty that never shuffle
    "balloon", "swing", "fish", "sleepy", "cherries", "candle", "clock", "magnet", "leash", "crown",
    # letters, closed shapes round things, the first zigzags
    "blocks", "kite", "snowman", "catears", "headphones", "pond", "fishhook", "ghost", "mountains", "friedegg",
    # longer strokes and rings; a light one (the teapot) among them
    "staircase", "pizza", "carrot", "magnifier", "question", "lamp", "donut", "teapot", "lightning", "frog",
    # self-made shapes, a long road, a small J; the wire a breather
    "houses", "car", "hotairballoon", "moon", "bunny", "wires", "key", "road", "hanger", "saturn",
    # waves, teeth, the first route past blocks
    "robot", "pig", "burger", "heart", "asteroids", "sandcastle", "tennis", "elephant", "hedgehog", "caterpillar",
    # curls and spikes, the rainbow's three bands, a maze-like map
    "saw", "squirrel", "rainbow", "train", "basketnet", "treasure", "flower", "bicycle", "jellyfish", "glasses",
    # tunnels, loops that cross, a coil, a lap
    "antfarm", "hero", "lion", "plane", "monkey", "pipes", "spring", "racetrack", "butterfly", "pumpkin",
    # spirals, figures of eight, a maze; the dolphin a breather
    "snail", "lightbulb", "constellation", "skater", "wormapple", "maze", "dolphin", "mustache", "slalom", "tree",
    # the hardest: narrow eyes, webs, nested clips, a labyrinth; the penguin a breather
    "needle", "penguin", "scissors", "snake", "spiderweb", "paperclip", "dogmaze", "tornado", "pretzel", "labyrinth",
]
