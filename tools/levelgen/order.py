"""The order the built-in levels are played in: content/sequence.json. Easy first; every few levels a new
kind of stroke; the difficulty rises slowly, and a hard level is followed by a lighter one."""

ORDER = [
    "lollipop", "cup", "house", "face", "umbrella", "balloon", "fish", "candle", "clock", "crown",
    "kite", "headphones", "ghost", "staircase", "lamp", "lightning", "car", "key", "hanger", "pig",
    "heart", "tennis", "rainbow", "spring", "glasses", "snail", "tree", "constellation", "maze", "snake",
    "icecream", "sailboat", "mushroom", "swing", "bridge", "envelope", "sleepy", "leash", "carrot", "cherries",
    "pizza", "bicycle", "magnifier", "snowman", "donut", "flower", "moon", "friedegg", "hotairballoon", "pond",
    "saw", "hedgehog", "basketnet", "lion", "mountains", "sandcastle", "pumpkin", "lightbulb", "burger", "jellyfish",
    "blocks", "fishhook", "houses", "skater", "magnet", "mustache", "robot", "catears", "question", "hero",
    "bunny", "butterfly", "elephant", "monkey", "caterpillar", "frog", "dolphin", "penguin", "teapot", "squirrel",
    "scissors", "paperclip", "spiderweb", "plane", "wires", "train", "pretzel", "tornado", "needle", "saturn",
    "dogmaze", "labyrinth", "antfarm", "road", "asteroids", "treasure", "racetrack", "slalom", "pipes", "wormapple",
]
