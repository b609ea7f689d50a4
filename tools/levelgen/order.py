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


def remote_example():
    """A remote sequence of 200 positions (1-based, into ORDER) that uses every level: the twenty that teach,
    once; then, shuffled among themselves at every lap's end, the other eighty with the easier half of them
    again (positions 21-140); last, shuffled among themselves, the harder half again with the middle levels
    (141-200). A lap ends after 200 and the next starts at 21, so the teaching twenty are met once.

    In the first lap the sequence is played as written: each repeat comes forty levels or more after the
    level first showed."""
    n = len(ORDER)
    assert n == 100, "the example is laid out for a hundred levels"
    first = list(range(1, 21))
    # The middle: 21-60 new, then 61-100 new with 21-60 again between them.
    middle = list(range(21, 61))
    for new, again in zip(range(61, 101), range(21, 61)):
        middle += [new, again]
    # The end: the harder half again, a middle level after every two.
    end = []
    again = iter(range(41, 61))
    for i, k in enumerate(range(61, 101)):
        end.append(k)
        if i % 2 == 1:
            end.append(next(again))
    seq = first + middle + end
    assert len(seq) == 200 and set(seq) == set(range(1, n + 1))
    return " ".join(str(k) for k in seq)
