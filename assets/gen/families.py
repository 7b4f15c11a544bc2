# Drawing families of the composed puzzle sets: one drawing with named parts per family, and its coloured variants.
"""A family: name (id stem, never starting with "s"), theme, parts (name=colour, largest first), shapes in the
puzzle drawing format with {part} where a part's colour key goes, and variants "Title / pool / answers / part=colour".
Colours are #RRGGBB or a family name of assets/src/colours.txt written without blanks (lightblue).

Saved progress names ordinary puzzles by position, so released sets are frozen: a family's puzzles are written to
set<set_no>-<theme>.pz, and new families (or new variants, as a new family of the same drawing) take set_no=4 or
later so that their file sorts after every released one."""
import os

from srctext import source_lines

_TABLE = {}
for _, _line in source_lines(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "colours.txt")):
    _hex, _name = _line.split(None, 1)
    _TABLE.setdefault(_name.replace(" ", "").lower(), _hex.upper())


def col(text):
    return text.upper() if text.startswith("#") else _TABLE[text.lower()]


class Family:
    def __init__(self, name, theme, parts, shapes, variants, bg="#F6F3EA", set_no=3):
        self.name, self.theme, self.bg, self.set_no = name, theme, col(bg), set_no
        self.roles = [(k, col(v)) for k, v in (p.split("=") for p in parts.split())]
        self.shapes = [s.strip() for s in shapes.strip().split("\n") if s.strip()]
        self.variants = []
        for v in variants:
            title, pool, n, *rest = [t.strip() for t in v.split("/")]
            colours = {k: col(c) for k, c in (p.split("=") for p in (rest[0].split() if rest else []))}
            self.variants.append((title, int(pool), int(n), colours))


FAMILIES = []


def fam(*args, **kw):
    FAMILIES.append(Family(*args, **kw))


# ================================================================ animals

fam("cat", "animals", "face=orange back=lightblue inner=pink eyes=green", """
rect 0 0 100 100 {back}
poly 18,50 22,10 48,30 {face}
poly 82,50 78,10 52,30 {face}
ellipse 50 58 34 29 {face}
poly 26,36 27,20 40,30 {inner}
poly 74,36 73,20 60,30 {inner}
ellipse 37 53 6 7 {eyes}
ellipse 63 53 6 7 {eyes}
ellipse 37 53 2 6 #212121
ellipse 63 53 2 6 #212121
poly 45,64 55,64 50,70 #E57373
polyline 43,75 50,71 57,75 1.2 #3E2723
line 12 64 32 68 0.9 #3E2723
line 12 72 32 72 0.9 #3E2723
line 88 64 68 68 0.9 #3E2723
line 88 72 68 72 0.9 #3E2723
""", ["Cream Cat / 3 / 4 / face=cream back=teal inner=coral eyes=blue",
      "Kitten / 4 / 4 / face=lightbrown back=lightgreen inner=lightpink eyes=gold"])

fam("puppy", "animals", "head=tan ears=brown back=lightgreen tongue=pink nose=black", """
rect 0 0 100 100 {back}
ellipse 50 54 30 32 {head}
ellipse 22 48 10 24 -15 {ears}
ellipse 78 48 10 24 15 {ears}
ellipse 50 68 14 11 #FFF3E0
ellipse 39 48 4 5 #212121
ellipse 61 48 4 5 #212121
ellipse 50 62 7 5 {nose}
path M 44 76 C 44 88 56 88 56 76 Z {tongue}
""", ["Puppy / 1 / 2",
      "Spotty Dog / 3 / 4 / head=white ears=black back=lightblue tongue=red",
      "Happy Dog / 4 / 5 / head=gold back=turquoise tongue=coral nose=darkgrey"])

fam("bunny", "animals", "head=white back=lightgreen inner=lightpink carrot=orange", """
rect 0 0 100 100 {back}
rect 0 86 100 14 #7CB342
ellipse 38 24 8 22 -8 {head}
ellipse 62 24 8 22 8 {head}
ellipse 38 26 4 15 -8 {inner}
ellipse 62 26 4 15 8 {inner}
ellipse 50 62 28 26 {head}
circle 41 56 3 #212121
circle 59 56 3 #212121
ellipse 50 66 4 3 #E57373
path M 66 78 L 90 60 L 94 66 Z {carrot}
path M 90 60 L 92 50 L 95 59 L 99 54 L 96 64 Z #43A047
""", ["Bunny / 1 / 1",
      "Grey Rabbit / 3 / 4 / head=lightgrey back=lightblue inner=pink",
      "Rabbit with Carrot / 4 / 4 / head=beige back=lilac inner=coral carrot=darkorange"])

fam("pig", "animals", "face=lightpink back=lightgreen snout=pink ears=magenta", """
rect 0 0 100 100 {back}
poly 22,36 20,12 42,26 {ears}
poly 78,36 80,12 58,26 {ears}
ellipse 50 56 34 32 {face}
ellipse 50 64 14 10 {snout}
ellipse 45 64 2.5 4 #6D2B3D
ellipse 55 64 2.5 4 #6D2B3D
circle 38 46 3.5 #212121
circle 62 46 3.5 #212121
""", ["Piglet / 2 / 3 / back=lightblue"])

fam("bear", "animals", "head=brown back=lightblue muzzle=tan ears=lightbrown", """
rect 0 0 100 100 {back}
circle 24 28 13 {head}
circle 76 28 13 {head}
circle 24 28 7 {ears}
circle 76 28 7 {ears}
ellipse 50 56 32 30 {head}
ellipse 50 68 14 11 {muzzle}
ellipse 50 63 6 4 #212121
circle 39 50 3.5 #212121
circle 61 50 3.5 #212121
polyline 45,73 50,76 55,73 1.2 #212121
""", ["Brown Bear / 3 / 4 / head=darkbrown back=lightgreen ears=pink"])

fam("fox", "animals", "face=orange back=darkgreen cheeks=white ears=black", """
rect 0 0 100 100 {back}
poly 16,20 40,34 28,52 {face}
poly 84,20 60,34 72,52 {face}
poly 20,24 32,32 26,40 {ears}
poly 80,24 68,32 74,40 {ears}
path M 18 40 C 30 30 70 30 82 40 L 50 88 Z {face}
path M 18 40 C 26 56 40 62 50 64 L 50 88 Z {cheeks}
path M 82 40 C 74 56 60 62 50 64 L 50 88 Z {cheeks}
circle 38 50 3.2 #212121
circle 62 50 3.2 #212121
circle 50 86 4 #212121
""", ["Fox Face / 4 / 4 / face=coral back=olive cheeks=cream ears=darkbrown"])

fam("mouse", "animals", "body=grey back=yellow ears=pink cheese=gold", """
rect 0 0 100 100 {back}
rect 0 84 100 16 #A1887F
path M 8 80 C 2 70 10 60 20 66 C 28 70 24 80 30 82 Z #E57373
ellipse 50 68 32 18 {body}
circle 74 44 11 {body}
circle 66 36 8 {ears}
circle 84 38 7 {ears}
circle 78 50 2.5 #212121
circle 88 58 3 #E57373
poly 8,84 30,70 30,84 {cheese}
circle 22 79 2 #F57F17
""", ["Field Mouse / 3 / 4 / body=lightbrown back=lightgreen ears=lightpink"])

fam("lamb", "animals", "wool=white grass=green face=black sky=lightblue", """
rect 0 0 100 100 {sky}
rect 0 72 100 28 {grass}
rect 30 66 5 20 #212121
rect 60 66 5 20 #212121
circle 34 50 14 {wool}
circle 50 44 15 {wool}
circle 66 50 14 {wool}
circle 42 62 14 {wool}
circle 60 62 14 {wool}
ellipse 80 46 9 12 -20 {face}
circle 82 44 2 #FFFFFF
""", ["Sheep / 1 / 2", "Black Sheep / 3 / 4 / wool=darkgrey grass=lightgreen sky=yellow"])

fam("cow", "animals", "head=white spots=black muzzle=pink back=lightgreen horns=cream", """
rect 0 0 100 100 {back}
poly 26,26 16,10 32,20 {horns}
poly 74,26 84,10 68,20 {horns}
ellipse 14 38 12 6 -20 {head}
ellipse 86 38 12 6 20 {head}
ellipse 50 48 28 30 {head}
ellipse 40 34 9 8 {spots}
ellipse 64 54 8 10 {spots}
ellipse 50 72 20 14 {muzzle}
ellipse 43 72 3 4 #6D2B3D
ellipse 57 72 3 4 #6D2B3D
circle 40 50 3 #212121
circle 60 46 3 #212121
""", ["Dairy Cow / 3 / 4 / back=lightblue",
      "Brown Cow / 4 / 5 / head=beige spots=brown muzzle=lightpink back=lightblue horns=gold"])

fam("owlet", "animals", "body=brown belly=tan eyes=yellow back=navy branch=darkbrown", """
rect 0 0 100 100 {back}
circle 80 18 8 #FFF59D
rect 0 80 100 7 {branch}
ellipse 50 52 26 32 {body}
poly 26,28 30,12 40,24 {body}
poly 74,28 70,12 60,24 {body}
ellipse 50 62 16 18 {belly}
circle 39 40 9 {eyes}
circle 61 40 9 {eyes}
circle 39 40 4 #212121
circle 61 40 4 #212121
poly 46,48 54,48 50,56 #FB8C00
""", ["Owl on a Branch / 4 / 5 / body=lightbrown belly=beige eyes=gold back=purple branch=brown"])

fam("birdie", "animals", "body=blue wing=navy sky=lightyellow branch=brown beak=orange", """
rect 0 0 100 100 {sky}
polyline 4,74 40,70 96,78 5 {branch}
ellipse 62 40 10 6 30 #43A047
ellipse 50 52 24 18 {body}
circle 70 40 12 {body}
path M 30 46 C 40 40 56 46 58 56 C 50 64 36 62 30 46 Z {wing}
poly 28,50 6,40 10,58 {wing}
poly 80,38 92,42 80,46 {beak}
circle 72 37 2.5 #212121
line 46 68 44 74 1.5 #5D4037
line 56 68 58 74 1.5 #5D4037
""", ["Robin / 2 / 3 / body=coral wing=brown sky=lightblue",
      "Canary / 3 / 4 / body=yellow wing=darkorange sky=lightgreen branch=darkbrown"])

fam("turtle", "animals", "shell=green skin=lightgreen sand=tan sky=lightblue pattern=darkgreen", """
rect 0 0 100 100 {sky}
rect 0 72 100 28 {sand}
ellipse 84 58 10 8 {skin}
ellipse 28 72 7 5 {skin}
ellipse 68 72 7 5 {skin}
path M 14 68 C 16 36 72 36 76 68 Z {shell}
poly 38,50 46,46 54,50 52,58 40,58 {pattern}
poly 22,64 28,56 34,64 {pattern}
poly 56,64 62,56 68,64 {pattern}
circle 88 56 1.8 #212121
""", ["Turtle / 1 / 2",
      "Tortoise / 2 / 3 / shell=brown skin=tan sand=lightgreen",
      "Garden Tortoise / 4 / 5 / shell=olive skin=tan sand=lightgreen sky=lightyellow pattern=gold"])

fam("caterpillar", "animals", "body=lightgreen leaf=green head=red feet=orange sky=lightyellow", """
rect 0 0 100 100 {sky}
path M 4 90 C 20 50 70 40 96 70 C 70 92 30 98 4 90 Z {leaf}
circle 18 64 10 {body}
circle 32 58 10 {body}
circle 46 56 10 {body}
circle 60 58 10 {body}
circle 78 46 12 {head}
ellipse 18 76 3 3 {feet}
ellipse 32 70 3 3 {feet}
ellipse 46 68 3 3 {feet}
ellipse 60 70 3 3 {feet}
circle 82 44 2.5 #212121
line 74 36 70 24 1.2 #212121
line 82 35 86 23 1.2 #212121
""", ["Caterpillar on a Leaf / 3 / 4 / body=yellow leaf=darkgreen head=purple feet=blue"])

fam("elephant", "animals", "body=grey sky=yellow ground=tan ear=lightpink", """
rect 0 0 100 100 {sky}
rect 0 80 100 20 {ground}
ellipse 44 54 30 20 {body}
rect 20 62 10 24 {body}
rect 52 62 10 24 {body}
circle 72 44 16 {body}
path M 82 50 C 94 60 92 80 86 84 L 80 82 C 84 74 84 62 76 56 Z {body}
ellipse 64 44 9 12 {ear}
circle 76 40 2 #212121
line 14 54 8 64 1.5 #616161
""", ["Circus Elephant / 3 / 4 / sky=coral ground=gold ear=pink"])

fam("giraffe", "animals", "coat=gold sky=lightblue spots=brown grass=green", """
rect 0 0 100 100 {sky}
rect 0 84 100 16 {grass}
rect 40 20 12 50 {coat}
ellipse 46 70 24 12 {coat}
rect 26 72 6 18 {coat}
rect 58 72 6 18 {coat}
ellipse 54 18 14 8 {coat}
line 48 12 46 4 1.5 #5D4037
line 54 12 56 4 1.5 #5D4037
ellipse 44 32 4 5 {spots}
ellipse 47 50 4 5 {spots}
ellipse 38 68 6 4 {spots}
ellipse 56 70 6 4 {spots}
circle 58 16 1.8 #212121
""", ["Giraffe / 2 / 3",
      "Tall Giraffe / 3 / 4 / coat=yellow sky=lightgreen spots=darkorange grass=olive"])

fam("penguin2", "animals", "body=black belly=white ice=lightblue feet=orange sea=blue", """
rect 0 0 100 100 #E3F2FD
rect 0 74 100 26 {sea}
poly 0,80 40,72 60,80 60,100 0,100 {ice}
ellipse 36 50 20 28 {body}
ellipse 38 56 13 21 {belly}
circle 36 24 13 {body}
circle 40 22 2.5 #FFFFFF
poly 48,26 58,28 48,31 {feet}
ellipse 30 80 6 3 {feet}
ellipse 44 80 6 3 {feet}
""", ["Penguin on the Ice / 3 / 4 / body=navy feet=gold",
      "Baby Penguin / 4 / 5 / body=darkgrey belly=cream ice=white feet=coral sea=teal"])

# ================================================================ sea

fam("octopus", "sea", "body=purple water=lightblue sand=tan spots=lilac", """
rect 0 0 100 100 {water}
rect 0 86 100 14 {sand}
polyline 30,54 20,70 24,84 8 {body}
polyline 42,58 38,76 44,88 8 {body}
polyline 58,58 62,76 56,88 8 {body}
polyline 70,54 80,70 76,84 8 {body}
ellipse 50 38 24 24 {body}
circle 42 30 4 {spots}
circle 58 24 3 {spots}
circle 60 38 3 {spots}
circle 42 44 4.5 #FFFFFF
circle 58 44 4.5 #FFFFFF
circle 43 45 2 #212121
circle 59 45 2 #212121
""", ["Purple Octopus / 2 / 3",
      "Octopus on the Sea Bed / 4 / 4 / body=coral water=blue sand=gold spots=peach"])

fam("crab", "sea", "shell=red sand=cream water=lightblue claws=darkorange", """
rect 0 0 100 100 {water}
rect 0 70 100 30 {sand}
line 26 70 12 86 3 {shell}
line 32 72 22 90 3 {shell}
line 74 70 88 86 3 {shell}
line 68 72 78 90 3 {shell}
line 32 54 20 36 4 {shell}
line 68 54 80 36 4 {shell}
path M 12 28 C 12 14 30 14 30 26 L 22 26 L 22 34 C 16 36 12 34 12 28 Z {claws}
path M 88 28 C 88 14 70 14 70 26 L 78 26 L 78 34 C 84 36 88 34 88 28 Z {claws}
ellipse 50 62 28 18 {shell}
line 42 46 40 36 1.5 #212121
line 58 46 60 36 1.5 #212121
circle 40 34 3 #FFFFFF
circle 60 34 3 #FFFFFF
circle 40 34 1.5 #212121
circle 60 34 1.5 #212121
""", ["Blue Crab / 4 / 4 / shell=blue sand=tan water=lightgreen claws=navy"])

fam("jelly", "sea", "bell=pink water=navy tentacles=lilac spots=lightpink", """
rect 0 0 100 100 {water}
polyline 34,54 30,66 36,78 32,90 2.5 {tentacles}
polyline 46,56 44,70 48,82 46,94 2.5 {tentacles}
polyline 56,56 58,70 54,82 58,94 2.5 {tentacles}
polyline 68,54 72,66 66,78 70,90 2.5 {tentacles}
path M 22 54 C 20 20 80 20 78 54 C 70 50 64 58 56 54 C 50 58 44 58 38 54 C 32 58 28 54 22 54 Z {bell}
circle 40 40 4 {spots}
circle 58 34 3 {spots}
circle 62 46 3 {spots}
circle 16 20 2 #81D4FA
circle 86 70 3 #81D4FA
""", ["Glowing Jellyfish / 3 / 4 / bell=turquoise water=purple tentacles=lilac spots=white"])

fam("reefstar", "sea", "star=orange sand=cream water=turquoise shell=pink", """
rect 0 0 100 100 {water}
rect 0 58 100 42 {sand}
star 44 62 30 13 5 -100 {star}
circle 44 62 2 #FFFFFF
circle 36 56 1.6 #FFFFFF
circle 52 56 1.6 #FFFFFF
path M 74 90 C 72 76 84 72 92 80 C 96 86 92 92 74 90 Z {shell}
""", ["Starfish on the Sand / 1 / 2 / star=red"])

fam("hippocampus", "sea", "body=yellow water=blue weed=green fin=orange", """
rect 0 0 100 100 {water}
polyline 12,100 16,70 10,50 16,30 5 {weed}
polyline 88,100 84,74 90,54 84,36 5 {weed}
path M 44 20 C 60 14 70 26 64 36 L 80 36 L 66 44 C 70 60 66 74 56 80 C 50 86 54 92 60 90 C 54 98 40 94 44 82 C 48 72 56 64 50 50 C 44 42 36 36 44 20 Z {body}
path M 50 52 C 40 54 36 62 40 68 C 46 64 50 60 50 52 Z {fin}
circle 56 28 2.5 #212121
""", ["Orange Seahorse / 2 / 3 / body=orange fin=yellow"])

fam("reef", "sea", "water=blue sand=tan fishbody=gold coral=coral weed=green", """
rect 0 0 100 100 {water}
rect 0 84 100 16 {sand}
polyline 20,86 20,64 12,52 5 {coral}
polyline 20,70 30,56 5 {coral}
polyline 80,86 82,60 5 {weed}
polyline 88,86 90,66 5 {weed}
ellipse 50 40 18 11 {fishbody}
poly 66,40 80,30 80,50 {fishbody}
circle 40 38 2.5 #212121
rect 46 29 4 22 #FFFFFF
circle 70 12 2 #B3E5FC
circle 74 20 3 #B3E5FC
""", ["Reef Fish / 4 / 5 / water=navy sand=beige fishbody=orange coral=red weed=lightgreen"])

fam("clam", "sea", "shell=peach sand=cream water=turquoise lines=coral", """
rect 0 0 100 100 {water}
rect 0 62 100 38 {sand}
path M 50 80 L 16 44 C 18 20 82 20 84 44 Z {shell}
line 50 80 30 30 2.5 {lines}
line 50 80 50 26 2.5 {lines}
line 50 80 70 30 2.5 {lines}
rrect 40 78 20 8 3 {shell}
""", ["Scallop Shell / 2 / 3 / shell=pink lines=magenta"])

fam("anchor", "sea", "anchor=navy water=lightblue rope=tan", """
rect 0 0 100 100 {water}
circle 50 18 8 {anchor}
circle 50 18 4 {water}
rect 46 24 8 56 {anchor}
rect 30 32 40 7 {anchor}
path M 16 56 C 20 84 80 84 84 56 L 76 58 C 72 74 28 74 24 58 Z {anchor}
poly 16,56 10,64 22,64 {anchor}
poly 84,56 90,64 78,64 {anchor}
polyline 58,18 72,30 70,46 60,56 3 {rope}
""", ["Anchor and Rope / 2 / 3 / anchor=darkgrey water=turquoise rope=brown"])

# ================================================================ food

fam("donut", "food", "icing=pink dough=tan plate=lightblue sprinkles=yellow", """
rect 0 0 100 100 {plate}
circle 50 50 36 {dough}
path M 18 48 C 16 22 84 22 82 48 C 80 60 70 58 66 66 C 56 74 44 70 38 66 C 30 60 20 62 18 48 Z {icing}
circle 50 50 12 {plate}
rrect 30 34 8 3 1.5 {sprinkles}
rrect 60 30 3 8 1.5 {sprinkles}
rrect 68 46 8 3 1.5 {sprinkles}
rrect 26 50 3 8 1.5 {sprinkles}
rrect 44 24 8 3 1.5 {sprinkles}
""", ["Iced Doughnut / 2 / 3 / icing=lightpink",
      "Sprinkle Doughnut / 4 / 4 / icing=lilac plate=peach sprinkles=turquoise"])

fam("lolly", "food", "candy=red stick=white back=lightyellow swirl=white", """
rect 0 0 100 100 {back}
rect 47 56 6 40 {stick}
circle 50 38 28 {candy}
path M 50 38 C 50 30 62 30 62 38 C 62 50 44 52 40 40 C 36 26 56 18 66 26 L 68 30 C 58 22 42 28 46 40 C 48 46 58 44 56 38 Z {swirl}
""", ["Swirl Lollipop / 2 / 3 / candy=purple back=lightgreen swirl=yellow",
      "Blue Lollipop / 4 / 4 / candy=turquoise stick=tan back=pink"])

fam("icelolly", "food", "top=red middle=white bottom=blue stick=tan back=lightyellow", """
rect 0 0 100 100 {back}
rrect 45 70 10 24 4 {stick}
rrect 30 10 40 22 18 {top}
rect 30 30 40 20 {middle}
rrect 30 48 40 26 6 {bottom}
""", ["Triple Ice Lolly / 4 / 5 / top=pink middle=cream bottom=lightgreen back=lightblue"])

fam("cone", "food", "scoop=pink cone=tan back=lightblue second=cream cherry=red", """
rect 0 0 100 100 {back}
poly 30,52 70,52 50,94 {cone}
line 36 60 56 84 1 #A1887F
line 64 60 44 84 1 #A1887F
circle 50 46 18 {second}
circle 50 30 16 {scoop}
circle 50 12 6 {cherry}
""", ["Ice Cream Cone / 2 / 3",
      "Cone with a Cherry / 4 / 5 / scoop=lightgreen cone=gold back=lilac second=brown"])

fam("cheese", "food", "cheese=yellow board=lightbrown back=lightblue holes=gold", """
rect 0 0 100 100 {back}
rrect 6 70 88 16 4 {board}
poly 14,72 86,72 86,44 14,60 {cheese}
poly 14,60 86,44 66,34 {cheese}
circle 30 66 5 {holes}
circle 56 62 6 {holes}
circle 76 56 4 {holes}
""", ["Cheese Board / 2 / 3", "Swiss Cheese / 3 / 4 / cheese=lightyellow board=brown back=lightgreen"])

fam("egg", "food", "white=white yolk=yellow pan=darkgrey back=lightblue handle=brown", """
rect 0 0 100 100 {back}
rrect 72 46 28 10 4 {handle}
circle 44 50 38 {pan}
path M 24 50 C 16 30 40 22 50 30 C 66 26 72 46 62 58 C 58 72 36 74 30 62 C 20 62 22 54 24 50 Z {white}
circle 46 48 11 {yolk}
""", ["Fried Egg / 4 / 5 / yolk=gold pan=grey back=peach handle=darkbrown"])

fam("pie", "food", "crust=tan filling=darkred plate=lightblue top=cream", """
rect 0 0 100 100 {plate}
ellipse 50 62 42 20 #FFFFFF
path M 12 56 L 88 56 L 80 72 L 20 72 Z {crust}
ellipse 50 56 38 14 {filling}
line 24 52 76 52 3 {top}
line 30 60 70 60 3 {top}
line 40 46 36 64 3 {top}
line 60 46 64 64 3 {top}
""", ["Blueberry Pie / 3 / 4 / crust=gold filling=navy plate=lightgreen top=beige"])

fam("butty", "food", "bread=tan lettuce=lightgreen tomato=red cheese=yellow back=lightblue", """
rect 0 0 100 100 {back}
poly 10,72 90,72 50,26 {bread}
poly 12,74 88,74 86,80 14,80 {lettuce}
rect 14 80 72 5 {tomato}
rect 14 85 72 5 {cheese}
poly 12,88 88,88 88,94 12,94 {bread}
poly 18,68 82,68 50,32 #FFF3E0
""", ["Club Sandwich / 3 / 4",
      "Lunch Sandwich / 4 / 5 / bread=gold lettuce=green tomato=coral cheese=lightyellow back=lilac"])

fam("corn", "food", "kernels=yellow husk=green back=lightblue", """
rect 0 0 100 100 {back}
ellipse 50 46 16 36 {kernels}
line 44 16 44 76 0.8 #F9A825
line 56 16 56 76 0.8 #F9A825
line 36 30 64 30 0.8 #F9A825
line 34 46 66 46 0.8 #F9A825
line 36 62 64 62 0.8 #F9A825
path M 50 94 C 30 80 24 56 28 40 C 36 56 44 70 50 80 Z {husk}
path M 50 94 C 70 80 76 56 72 40 C 64 56 56 70 50 80 Z {husk}
""", ["Corn on the Cob / 1 / 2"])

fam("broccoli", "food", "head=green stalk=lightgreen plate=lightyellow", """
rect 0 0 100 100 {plate}
path M 40 90 L 44 56 L 56 56 L 60 90 Z {stalk}
circle 34 46 16 {head}
circle 50 34 18 {head}
circle 66 46 16 {head}
circle 50 52 14 {head}
""", ["Fresh Broccoli / 2 / 3 / head=darkgreen plate=peach"])

fam("chili", "food", "pepper=red stem=green back=lightyellow", """
rect 0 0 100 100 {back}
path M 30 26 C 50 30 66 44 72 62 C 78 80 86 90 92 92 C 70 96 50 80 40 62 C 34 50 24 40 30 26 Z {pepper}
path M 30 26 C 26 18 28 10 36 8 L 38 12 C 34 14 34 20 36 26 Z {stem}
ellipse 32 28 8 5 -30 {stem}
""", ["Chilli Pepper / 1 / 2"])

fam("bread", "food", "crust=tan back=lightblue board=brown slice=cream", """
rect 0 0 100 100 {back}
rrect 6 70 88 14 4 {board}
path M 10 70 L 10 46 C 10 30 70 30 70 46 L 70 70 Z {crust}
line 24 40 30 50 2 #A1887F
line 38 38 44 50 2 #A1887F
line 52 38 58 50 2 #A1887F
path M 70 70 L 70 50 C 70 40 90 40 90 50 L 90 70 Z {slice}
""", ["Fresh Bread / 3 / 4 / crust=lightbrown back=lightgreen board=darkbrown slice=beige"])

fam("cookie", "food", "cookie=tan chips=darkbrown plate=lightblue milk=white", """
rect 0 0 100 100 {plate}
rrect 70 20 22 60 4 {milk}
circle 40 52 30 {cookie}
circle 30 42 4 {chips}
circle 48 36 4 {chips}
circle 52 56 4 {chips}
circle 34 62 4 {chips}
circle 56 70 3 {chips}
""", ["Cookie and Milk / 2 / 3",
      "Chocolate Chip Cookie / 3 / 4 / cookie=gold chips=brown plate=lightgreen milk=cream"])

fam("candy", "food", "wrapper=purple ends=pink back=lightyellow stripe=yellow", """
rect 0 0 100 100 {back}
poly 30,50 8,30 8,70 {ends}
poly 70,50 92,30 92,70 {ends}
ellipse 50 50 24 18 {wrapper}
rect 44 33 8 34 {stripe}
""", ["Wrapped Sweet / 2 / 3 / wrapper=blue ends=lightblue stripe=white"])

fam("hotdog", "food", "bun=tan sausage=darkorange back=lightblue mustard=yellow", """
rect 0 0 100 100 {back}
path M 10 56 C 10 72 90 72 90 56 Z {bun}
rrect 8 44 84 14 7 {sausage}
polyline 16,50 26,46 36,52 46,46 56,52 66,46 76,52 86,48 3 {mustard}
path M 14 56 C 14 44 86 44 86 56 L 86 58 L 14 58 Z #D7A86E
""", ["Hot Dog / 2 / 3"])

fam("pineapple", "food", "fruit=gold leaves=green back=lightblue", """
rect 0 0 100 100 {back}
poly 50,30 36,6 48,20 50,2 52,20 64,6 {leaves}
poly 50,32 24,14 44,28 {leaves}
poly 50,32 76,14 56,28 {leaves}
ellipse 50 62 24 32 {fruit}
line 32 44 66 84 1 #E65100
line 28 60 54 92 1 #E65100
line 42 34 72 68 1 #E65100
line 68 44 34 84 1 #E65100
line 72 60 46 92 1 #E65100
line 58 34 28 68 1 #E65100
""", ["Golden Pineapple / 2 / 3 / fruit=yellow leaves=darkgreen back=pink"])

fam("peach", "food", "fruit=peach leaf=green back=lightblue blush=coral", """
rect 0 0 100 100 {back}
circle 50 56 32 {fruit}
path M 50 30 C 40 50 40 70 50 86 L 48 86 C 36 70 38 50 48 30 Z #F4A582
ellipse 64 62 12 14 {blush}
path M 52 26 C 58 12 74 10 82 16 C 74 26 62 28 52 26 Z {leaf}
line 50 26 48 16 2.5 #6D4C41
""", ["Ripe Peach / 2 / 3 / fruit=gold back=lilac"])

fam("avocado", "food", "skin=darkgreen flesh=lightgreen stone=brown back=peach", """
rect 0 0 100 100 {back}
path M 50 8 C 70 8 80 40 82 60 C 84 82 70 94 50 94 C 30 94 16 82 18 60 C 20 40 30 8 50 8 Z {skin}
path M 50 16 C 66 16 72 42 74 60 C 76 78 66 86 50 86 C 34 86 24 78 26 60 C 28 42 34 16 50 16 Z {flesh}
circle 50 62 14 {stone}
""", ["Avocado / 1 / 2",
      "Ripe Avocado / 3 / 4 / skin=olive flesh=lightyellow stone=darkbrown back=lightblue"])

fam("kiwi", "food", "flesh=green skin=brown core=cream back=lightyellow", """
rect 0 0 100 100 {back}
circle 50 50 38 {skin}
circle 50 50 33 {flesh}
circle 50 50 10 {core}
circle 50 32 1.8 #212121
circle 62 38 1.8 #212121
circle 68 50 1.8 #212121
circle 62 62 1.8 #212121
circle 50 68 1.8 #212121
circle 38 62 1.8 #212121
circle 32 50 1.8 #212121
circle 38 38 1.8 #212121
""", ["Kiwi Slice / 2 / 3 / back=pink"])

fam("citrus", "food", "peel=orange flesh=gold back=lightblue pith=cream", """
rect 0 0 100 100 {back}
circle 50 50 38 {peel}
circle 50 50 33 {pith}
circle 50 50 30 {flesh}
line 50 20 50 80 2 {pith}
line 20 50 80 50 2 {pith}
line 29 29 71 71 2 {pith}
line 71 29 29 71 2 {pith}
""", ["Lime Slice / 3 / 4 / peel=green flesh=lightgreen back=pink pith=white",
      "Grapefruit / 3 / 4 / peel=coral flesh=pink back=lightgreen"])

fam("cakeslice", "food", "sponge=cream icing=pink plate=lightblue jam=red cherry=darkred", """
rect 0 0 100 100 {plate}
ellipse 50 82 40 10 #FFFFFF
poly 14,52 86,40 86,78 14,78 {sponge}
poly 14,62 86,54 86,60 14,68 {jam}
poly 14,44 86,30 86,40 14,52 {icing}
poly 14,44 60,20 86,30 {icing}
circle 56 18 7 {cherry}
""", ["Cake Slice / 2 / 3",
      "Chocolate Cake / 4 / 5 / sponge=brown icing=darkbrown plate=lightgreen jam=cream cherry=red"])

fam("mug", "food", "mug=red drink=brown back=lightblue steam=white saucer=cream", """
rect 0 0 100 100 {back}
ellipse 48 86 38 8 {saucer}
path M 70 46 C 92 46 92 74 70 72 L 70 66 C 82 66 82 52 70 52 Z {mug}
path M 24 38 L 72 38 L 68 82 L 28 82 Z {mug}
ellipse 48 38 24 6 {drink}
polyline 40,28 36,20 42,12 3 {steam}
polyline 54,28 50,20 56,12 3 {steam}
""", ["Cup of Coffee / 3 / 4 / mug=white drink=darkbrown back=gold steam=lightblue",
      "Hot Chocolate / 4 / 5 / mug=blue drink=lightbrown back=peach saucer=lightyellow"])

fam("juice", "food", "juice=orange glass=lightblue back=lightyellow straw=pink fruit=gold", """
rect 0 0 100 100 {back}
poly 28,20 72,20 66,90 34,90 {glass}
poly 31,34 69,34 65,86 35,86 {juice}
line 56 36 70 6 3 {straw}
circle 72 24 10 {fruit}
circle 72 24 7 #FFF59D
""", ["Orange Juice / 2 / 3",
      "Fruit Juice / 4 / 5 / juice=magenta glass=white back=peach straw=blue fruit=lime"])

fam("maki", "food", "rice=white fish=coral seaweed=black plate=lightblue", """
rect 0 0 100 100 {plate}
rrect 12 38 40 28 10 {rice}
path M 10 40 C 20 28 44 28 54 40 L 50 46 L 14 46 Z {fish}
rect 28 36 8 32 {seaweed}
circle 74 52 16 {seaweed}
circle 74 52 11 {rice}
circle 74 52 5 {fish}
""", ["Sushi Plate / 3 / 4 / fish=orange plate=lightgreen"])

# ================================================================ plants

fam("tulip", "plants", "petals=red stem=green back=lightblue pot=darkorange", """
rect 0 0 100 100 {back}
line 50 44 50 80 4 {stem}
path M 50 70 C 36 50 24 52 22 60 C 34 62 44 66 50 76 Z {stem}
path M 32 20 L 40 30 L 50 16 L 60 30 L 68 20 C 72 40 64 50 50 50 C 36 50 28 40 32 20 Z {petals}
poly 32,78 68,78 62,96 38,96 {pot}
""", ["Tulip in a Pot / 4 / 4 / petals=purple stem=darkgreen back=peach pot=brown"])

fam("daisy", "plants", "petals=white centre=yellow back=lightblue stem=green", """
rect 0 0 100 100 {back}
line 50 50 52 96 3 {stem}
ellipse 50 22 7 15 {petals}
ellipse 50 62 7 15 {petals}
ellipse 30 42 15 7 {petals}
ellipse 70 42 15 7 {petals}
ellipse 36 28 7 15 -45 {petals}
ellipse 64 28 7 15 45 {petals}
ellipse 36 56 7 15 45 {petals}
ellipse 64 56 7 15 -45 {petals}
circle 50 42 10 {centre}
""", ["Daisy / 1 / 2",
      "Pink Daisy / 4 / 4 / petals=pink centre=orange back=lightyellow stem=darkgreen"])

fam("rose", "plants", "petals=red leaves=green back=cream stem=darkgreen", """
rect 0 0 100 100 {back}
line 50 50 50 96 3 {stem}
path M 50 72 C 36 62 26 66 22 74 C 34 78 44 76 50 72 Z {leaves}
path M 50 62 C 64 52 74 56 78 64 C 66 68 56 66 50 62 Z {leaves}
circle 50 34 20 {petals}
path M 40 30 C 44 20 58 20 60 30 C 60 40 46 42 46 34 C 46 28 54 28 54 33 M 34 40 C 40 50 60 50 66 40 L 64 38 C 58 46 42 46 36 38 Z #8E1B24
""", ["Rose / 1 / 2", "Red Rose / 2 / 3 / back=lightblue"])

fam("pottedplant", "plants", "leaves=green pot=darkorange back=lightyellow soil=brown shelf=lightbrown", """
rect 0 0 100 100 {back}
rect 0 86 100 14 {shelf}
path M 50 60 C 30 54 16 36 20 20 C 34 26 44 40 50 60 Z {leaves}
path M 50 60 C 70 54 84 36 80 20 C 66 26 56 40 50 60 Z {leaves}
path M 50 60 C 44 44 44 24 50 10 C 56 24 56 44 50 60 Z {leaves}
rect 28 58 44 8 {soil}
poly 30,62 70,62 64,88 36,88 {pot}
""", ["House Plant / 3 / 4 / leaves=darkgreen pot=turquoise back=cream soil=darkbrown"])

fam("pine", "plants", "tree=darkgreen sky=lightblue snow=white trunk=brown ground=lightgreen", """
rect 0 0 100 100 {sky}
rect 0 84 100 16 {ground}
rect 44 74 12 14 {trunk}
poly 50,6 70,34 30,34 {tree}
poly 50,22 76,54 24,54 {tree}
poly 50,40 82,76 18,76 {tree}
poly 50,6 58,17 42,17 {snow}
""", ["Snowy Pine / 3 / 4 / sky=navy ground=white",
      "Forest Pine / 4 / 5 / tree=green sky=peach snow=cream trunk=darkbrown ground=olive"])

fam("palm", "plants", "leaves=green sand=tan sky=lightblue trunk=brown sea=blue", """
rect 0 0 100 100 {sky}
rect 0 72 100 28 {sea}
ellipse 50 92 44 14 {sand}
path M 44 90 C 44 60 48 40 56 24 L 62 26 C 54 42 52 60 54 90 Z {trunk}
path M 58 24 C 44 10 24 14 16 26 C 30 22 44 22 58 24 Z {leaves}
path M 58 24 C 72 8 88 12 94 24 C 82 22 70 22 58 24 Z {leaves}
path M 58 24 C 50 30 40 44 38 52 C 48 42 54 34 58 24 Z {leaves}
path M 58 24 C 66 32 76 42 78 52 C 70 42 62 34 58 24 Z {leaves}
circle 56 28 3 #5D4037
""", ["Beach Palm / 2 / 3", "Tropical Beach / 3 / 4 / sky=yellow"])

fam("clover", "plants", "leaves=green back=lightyellow stem=darkgreen", """
rect 0 0 100 100 {back}
polyline 50,52 54,72 62,92 4 {stem}
circle 38 38 14 {leaves}
circle 62 38 14 {leaves}
circle 38 62 14 {leaves}
circle 62 62 14 {leaves}
circle 50 50 8 {leaves}
line 50 50 38 38 1 #1B5E20
line 50 50 62 38 1 #1B5E20
line 50 50 38 62 1 #1B5E20
line 50 50 62 62 1 #1B5E20
""", ["Clover Leaf / 2 / 3 / leaves=lightgreen back=lightblue stem=green"])

fam("appletree", "plants", "leaves=green sky=lightblue trunk=brown apples=red grass=lightgreen", """
rect 0 0 100 100 {sky}
rect 0 82 100 18 {grass}
rect 44 56 12 30 {trunk}
circle 50 36 28 {leaves}
circle 30 46 16 {leaves}
circle 70 46 16 {leaves}
circle 36 30 5 {apples}
circle 60 24 5 {apples}
circle 64 46 5 {apples}
circle 40 50 5 {apples}
""", ["Apple Tree / 3 / 4",
      "Tree with Apples / 4 / 5 / leaves=darkgreen sky=lightyellow trunk=lightbrown grass=green",
      "Orange Tree / 4 / 4 / sky=lilac trunk=darkbrown apples=orange"])

fam("acorn", "plants", "nut=tan cap=brown back=lightgreen leaf=darkorange", """
rect 0 0 100 100 {back}
path M 64 90 C 70 70 86 60 94 66 C 92 80 80 92 64 90 Z {leaf}
path M 30 46 C 30 76 44 88 50 88 C 56 88 70 76 70 46 Z {nut}
path M 24 48 C 22 28 78 28 76 48 Z {cap}
line 50 32 54 20 3 #3E2723
""", ["Acorn / 2 / 3 / back=lightyellow",
      "Autumn Acorn / 3 / 4 / nut=gold cap=darkbrown back=lightblue leaf=red"])

fam("cherryblossom", "plants", "blossom=lightpink branch=brown sky=lightblue centres=magenta", """
rect 0 0 100 100 {sky}
polyline 0,80 30,66 60,50 100,40 5 {branch}
polyline 40,58 50,36 4 {branch}
circle 30 54 12 {blossom}
circle 52 30 12 {blossom}
circle 72 44 12 {blossom}
circle 84 24 10 {blossom}
circle 30 54 4 {centres}
circle 52 30 4 {centres}
circle 72 44 4 {centres}
circle 84 24 3.5 {centres}
""", ["Cherry Blossom / 2 / 3"])

# ================================================================ vehicles

fam("van", "vehicles", "body=blue window=lightblue road=grey stripe=white wheels=black", """
rect 0 0 100 100 #FFF8E1
rect 0 80 100 20 {road}
path M 8 72 L 8 34 C 8 28 12 26 18 26 L 66 26 C 72 26 76 30 80 38 L 92 52 L 92 72 Z {body}
rect 8 56 84 6 {stripe}
path M 70 32 L 78 32 L 88 50 L 70 50 Z {window}
rect 18 32 20 16 {window}
rect 42 32 20 16 {window}
circle 28 74 9 {wheels}
circle 74 74 9 {wheels}
circle 28 74 3.5 #B0BEC5
circle 74 74 3.5 #B0BEC5
""", ["Delivery Van / 3 / 4 / body=red road=darkgrey stripe=yellow",
      "Ice Cream Van / 4 / 5 / body=white stripe=pink"])

fam("truck", "vehicles", "cargo=orange cab=red road=grey window=lightblue wheels=black", """
rect 0 0 100 100 #E3F2FD
rect 0 82 100 18 {road}
rect 6 30 58 44 {cargo}
path M 66 74 L 66 40 L 84 40 L 94 56 L 94 74 Z {cab}
poly 70,44 82,44 89,56 70,56 {window}
circle 22 76 8 {wheels}
circle 50 76 8 {wheels}
circle 80 76 8 {wheels}
""", ["Big Truck / 4 / 5 / cargo=green cab=orange road=darkgrey"])

fam("bike", "vehicles", "frame=red wheels=black back=lightyellow seat=brown ground=lightgreen", """
rect 0 0 100 100 {back}
rect 0 84 100 16 {ground}
circle 24 64 18 {wheels}
circle 24 64 14 {back}
circle 76 64 18 {wheels}
circle 76 64 14 {back}
polyline 24,64 42,40 66,40 76,64 4 {frame}
polyline 42,40 50,64 66,40 4 {frame}
line 24 64 50 64 4 {frame}
line 66 40 62 26 4 {frame}
line 56 24 70 24 4 #212121
rrect 34 30 16 6 3 {seat}
line 42 40 42 34 3 #212121
""", ["Green Bike / 3 / 4 / frame=green wheels=darkgrey back=lightblue seat=black",
      "Purple Bike / 4 / 5 / frame=purple seat=tan ground=green"])

fam("plane", "vehicles", "body=white sky=lightblue wings=red tail=blue cloud=white", """
rect 0 0 100 100 {sky}
ellipse 24 80 16 8 #FFFFFF
ellipse 80 22 14 7 #FFFFFF
path M 10 50 C 10 42 20 40 30 40 L 86 40 C 96 40 96 56 86 56 L 20 56 C 14 56 10 54 10 50 Z {body}
poly 40,48 62,48 48,80 38,80 {wings}
poly 40,48 58,48 48,22 40,22 {wings}
poly 14,42 28,42 20,22 10,22 {tail}
circle 76 46 3 #64B5F6
circle 66 46 3 #64B5F6
circle 56 46 3 #64B5F6
""", ["Little Plane / 4 / 4 / body=yellow wings=green tail=purple"])

fam("heli", "vehicles", "body=orange sky=lightblue window=lightblue blades=darkgrey skids=black", """
rect 0 0 100 100 {sky}
rrect 10 16 80 4 2 {blades}
rect 48 18 4 12 {blades}
rect 56 46 38 6 {body}
poly 86,40 94,40 94,52 88,52 {body}
ellipse 40 50 24 18 {body}
path M 22 46 C 22 36 32 34 40 34 L 40 50 L 22 50 Z {window}
rect 26 72 34 4 {skids}
line 32 66 30 72 2.5 #212121
line 50 66 52 72 2.5 #212121
""", ["Red Helicopter / 2 / 3 / body=red sky=lightyellow"])

fam("tractor", "vehicles", "body=green wheels=black field=tan sky=lightblue cab=lightblue", """
rect 0 0 100 100 {sky}
rect 0 76 100 24 {field}
rect 44 30 30 30 {body}
rect 48 34 22 16 {cab}
rect 14 46 40 18 {body}
rect 20 34 4 12 #424242
circle 64 70 16 {wheels}
circle 64 70 6 #FDD835
circle 26 74 10 {wheels}
circle 26 74 4 #FDD835
""", ["Tractor in the Field / 3 / 4 / body=blue wheels=darkgrey field=gold sky=lightyellow",
      "Old Tractor / 4 / 5 / body=orange wheels=darkbrown field=olive cab=white"])

fam("uboat", "vehicles", "hull=yellow water=blue windows=lightblue tower=orange bubbles=white", """
rect 0 0 100 100 {water}
rrect 10 40 76 30 15 {hull}
rrect 40 26 20 18 4 {tower}
rect 48 14 4 14 #616161
poly 84,46 96,38 96,72 84,64 {tower}
circle 30 55 6 {windows}
circle 50 55 6 {windows}
circle 70 55 6 {windows}
circle 20 26 4 {bubbles}
circle 28 16 3 {bubbles}
circle 14 12 5 {bubbles}
""", ["Red Submarine / 3 / 4 / hull=red water=navy windows=lightyellow tower=grey",
      "Deep Sea Submarine / 4 / 5 / hull=orange water=teal windows=white tower=darkgrey bubbles=lightblue"])

fam("yacht", "vehicles", "sail=white sea=blue hull=red sky=lightblue flag=yellow", """
rect 0 0 100 100 {sky}
rect 0 72 100 28 {sea}
line 50 10 50 70 2 #5D4037
poly 52,12 52,64 84,64 {sail}
poly 48,20 48,64 20,64 {sail}
poly 50,10 66,15 50,20 {flag}
poly 14,68 86,68 76,82 24,82 {hull}
""", ["Yacht / 2 / 3 / hull=navy sky=lightyellow",
      "Small Sailing Boat / 3 / 4 / sail=cream sea=teal hull=darkgreen sky=peach",
      "Yacht at Sea / 4 / 5 / sea=navy hull=orange flag=red"])

fam("moped", "vehicles", "body=turquoise back=lightyellow wheels=black seat=brown road=grey", """
rect 0 0 100 100 {back}
rect 0 84 100 16 {road}
circle 22 72 11 {wheels}
circle 78 72 11 {wheels}
path M 20 70 C 20 54 40 50 56 54 L 64 68 L 20 70 Z {body}
line 64 68 74 26 5 {body}
line 66 24 84 24 4 #212121
rrect 24 46 24 8 4 {seat}
""", ["Moped / 2 / 3 / body=red",
      "Yellow Moped / 3 / 4 / body=lime back=lightblue wheels=darkgrey seat=black"])

fam("taxi", "vehicles", "body=yellow window=lightblue road=grey sign=white wheels=black", """
rect 0 0 100 100 #E8EAF6
rect 0 78 100 22 {road}
rrect 40 20 20 8 2 {sign}
path M 8 68 L 10 52 C 12 48 18 46 24 46 L 32 30 C 34 28 38 28 42 28 L 62 28 C 66 28 70 30 72 34 L 80 46 C 86 46 92 50 92 56 L 92 68 Z {body}
poly 36,34 48,34 48,46 30,46 {window}
poly 52,34 64,34 72,46 52,46 {window}
rect 10 56 82 4 #212121
circle 28 70 9 {wheels}
circle 72 70 9 {wheels}
""", ["Night Taxi / 4 / 5 / window=lilac road=navy"])

fam("tram", "vehicles", "body=red windows=lightyellow street=grey roof=white wires=black", """
rect 0 0 100 100 #E1F5FE
line 0 12 100 12 1.5 {wires}
polyline 40,12 50,22 60,12 2 {wires}
rect 0 80 100 20 {street}
rrect 6 28 88 48 6 {body}
rect 6 22 88 8 {roof}
rect 12 36 18 16 {windows}
rect 36 36 18 16 {windows}
rect 60 36 18 16 {windows}
rect 82 36 8 30 #37474F
circle 22 78 5 #212121
circle 78 78 5 #212121
""", ["City Tram / 3 / 4 / body=green windows=lightblue street=darkgrey roof=cream",
      "Old Tram / 4 / 5 / body=darkred windows=cream roof=gold"])

# ================================================================ buildings

fam("castle", "buildings", "walls=grey sky=lightblue door=brown flags=red grass=green", """
rect 0 0 100 100 {sky}
rect 0 84 100 16 {grass}
rect 20 36 60 50 {walls}
rect 8 24 18 62 {walls}
rect 74 24 18 62 {walls}
rect 8 18 5 8 {walls}
rect 21 18 5 8 {walls}
rect 74 18 5 8 {walls}
rect 87 18 5 8 {walls}
rect 30 30 8 8 {walls}
rect 46 30 8 8 {walls}
rect 62 30 8 8 {walls}
path M 40 86 L 40 66 C 40 56 60 56 60 66 L 60 86 Z {door}
line 17 18 17 4 1.5 #424242
poly 17,4 30,8 17,12 {flags}
line 83 18 83 4 1.5 #424242
poly 83,4 96,8 83,12 {flags}
rect 14 40 6 10 #37474F
rect 80 40 6 10 #37474F
""", ["Castle / 1 / 2",
      "Royal Castle / 4 / 5 / walls=lightgrey sky=navy door=darkbrown flags=gold grass=darkgreen"])

fam("barn", "buildings", "walls=red roof=darkgrey sky=lightblue door=white grass=green", """
rect 0 0 100 100 {sky}
rect 0 80 100 20 {grass}
poly 14,44 50,18 86,44 {roof}
rect 18 42 64 42 {walls}
rect 36 56 28 28 {door}
line 36 56 64 84 2.5 {walls}
line 64 56 36 84 2.5 {walls}
rect 44 36 12 10 {door}
""", ["Old Barn / 4 / 5 / walls=lightbrown sky=peach grass=olive"])

fam("tent", "buildings", "tent=orange sky=navy grass=darkgreen door=gold stars=yellow", """
rect 0 0 100 100 {sky}
rect 0 76 100 24 {grass}
star 18 16 7 3 5 {stars}
star 80 14 6.5 2.8 5 {stars}
star 60 28 6 2.6 5 {stars}
poly 50,24 88,82 12,82 {tent}
poly 50,40 62,82 38,82 {door}
line 50 24 50 14 1.5 #5D4037
""", ["Tent at Night / 3 / 4 / tent=red sky=purple",
      "Blue Tent / 4 / 5 / tent=blue sky=darkgrey grass=green door=lightblue stars=white"])

fam("igloo", "buildings", "igloo=white sky=lightblue snow=lightgrey door=navy", """
rect 0 0 100 100 {sky}
rect 0 74 100 26 {snow}
path M 12 76 C 12 30 88 30 88 76 Z {igloo}
path M 40 76 L 40 64 C 40 54 60 54 60 64 L 60 76 Z {door}
line 18 62 82 62 1 #90A4AE
line 24 50 76 50 1 #90A4AE
line 50 40 50 50 1 #90A4AE
line 34 50 34 62 1 #90A4AE
line 66 50 66 62 1 #90A4AE
""", ["Igloo at Dawn / 3 / 4 / sky=peach snow=lightblue door=darkgrey"])

fam("flats", "buildings", "walls=lightbrown sky=lightblue windows=lightyellow door=red roof=darkgrey", """
rect 0 0 100 100 {sky}
rect 24 20 52 76 {walls}
rect 20 14 60 8 {roof}
rect 30 28 10 10 {windows}
rect 45 28 10 10 {windows}
rect 60 28 10 10 {windows}
rect 30 46 10 10 {windows}
rect 45 46 10 10 {windows}
rect 60 46 10 10 {windows}
rect 30 64 10 10 {windows}
rect 60 64 10 10 {windows}
rect 44 78 12 18 {door}
rect 0 94 100 6 #9E9E9E
""", ["Block of Flats / 2 / 3",
      "Flats at Night / 4 / 5 / walls=grey sky=navy windows=gold roof=black"])

fam("windmill", "buildings", "tower=cream sails=brown sky=lightblue grass=green door=red", """
rect 0 0 100 100 {sky}
rect 0 80 100 20 {grass}
poly 38,30 62,30 70,86 30,86 {tower}
path M 44 86 L 44 72 C 44 66 56 66 56 72 L 56 86 Z {door}
poly 50,32 26,6 20,12 {sails}
poly 50,32 76,6 82,12 {sails}
poly 50,32 22,56 28,62 {sails}
poly 50,32 78,56 72,62 {sails}
circle 50 32 4 #5D4037
""", ["Windmill / 1 / 2",
      "Windmill in the Fields / 3 / 4 / tower=tan sails=red sky=lightyellow grass=lightgreen",
      "Old Windmill / 4 / 5 / tower=beige sails=darkgrey sky=peach grass=olive door=blue"])

fam("grocer", "buildings", "walls=lightyellow awning=red window=lightblue door=green pavement=grey", """
rect 0 0 100 100 #E3F2FD
rect 0 86 100 14 {pavement}
rect 8 20 84 68 {walls}
rect 8 12 84 10 #5D4037
poly 6,28 94,28 94,40 6,40 {awning}
rect 20 28 10 12 #FFFFFF
rect 40 28 10 12 #FFFFFF
rect 60 28 10 12 #FFFFFF
rect 80 28 10 12 #FFFFFF
rect 14 48 40 28 {window}
rect 62 48 22 38 {door}
circle 66 68 1.5 #212121
""", ["Corner Shop / 3 / 4 / walls=cream awning=pink window=lightblue door=brown",
      "Little Shop / 4 / 5 / walls=white awning=green door=purple pavement=tan"])

fam("church", "buildings", "walls=white roof=darkgrey sky=lightblue door=brown grass=green", """
rect 0 0 100 100 {sky}
rect 0 84 100 16 {grass}
rect 20 52 60 34 {walls}
poly 16,54 50,36 84,54 {roof}
rect 58 28 16 58 {walls}
poly 56,30 66,8 76,30 {roof}
path M 28 86 L 28 72 C 28 64 40 64 40 72 L 40 86 Z {door}
path M 62 50 L 62 42 C 62 38 70 38 70 42 L 70 50 Z #FFD54F
line 66 4 66 10 1 #424242
""", ["Village Church / 2 / 3"])

fam("cottage", "buildings", "walls=cream roof=brown sky=lightblue door=blue garden=green", """
rect 0 0 100 100 {sky}
rect 0 80 100 20 {garden}
rect 66 20 8 20 #8D6E63
poly 10,48 50,18 90,48 {roof}
rect 16 46 68 38 {walls}
rect 44 60 14 24 {door}
rect 22 54 14 12 #B3E5FC
rect 66 54 14 12 #B3E5FC
circle 12 80 6 #E91E63
circle 88 80 6 #FFEB3B
""", ["Country Cottage / 2 / 3 / walls=white roof=darkbrown door=red",
      "Little Cottage / 4 / 5 / walls=lightyellow roof=darkred door=purple garden=lightgreen"])

# ================================================================ space

fam("ringplanet", "space", "planet=gold sky=navy ring=tan stars=white", """
rect 0 0 100 100 {sky}
star 12 14 6 2.6 5 {stars}
star 86 84 6 2.6 5 {stars}
star 86 16 5.5 2.4 5 {stars}
star 14 84 5.5 2.4 5 {stars}
circle 50 50 26 {planet}
path M 6 58 C 6 44 94 40 94 44 C 94 50 6 66 6 58 Z M 14 58 C 20 60 80 50 86 46 C 80 46 20 54 14 58 Z {ring}
line 28 44 72 40 2 #E0A458
""", ["Ringed Planet / 1 / 2", "Saturn / 4 / 4 / planet=tan sky=black ring=cream stars=yellow"])

fam("moon", "space", "moon=lightyellow sky=navy stars=yellow cloud=lilac", """
rect 0 0 100 100 {sky}
path M 56 12 C 30 16 20 44 30 64 C 40 84 68 90 84 76 C 60 78 42 60 44 40 C 46 26 52 18 56 12 Z {moon}
star 72 24 7 3 5 {stars}
star 86 46 6 2.6 5 {stars}
star 16 20 6 2.6 5 {stars}
ellipse 30 86 22 8 {cloud}
ellipse 70 92 18 6 {cloud}
""", ["Crescent Moon / 1 / 2", "Moon and Stars / 2 / 3"])

fam("ufo", "space", "saucer=grey sky=navy dome=lightblue beam=lightyellow lights=red", """
rect 0 0 100 100 {sky}
poly 40,54 60,54 80,96 20,96 {beam}
path M 34 40 C 34 22 66 22 66 40 Z {dome}
ellipse 50 44 40 12 {saucer}
circle 26 44 3.5 {lights}
circle 50 48 3.5 {lights}
circle 74 44 3.5 {lights}
circle 14 14 1.5 #FFFFFF
circle 86 20 1.5 #FFFFFF
""", ["Alien Spaceship / 3 / 4 / saucer=lightgrey sky=purple dome=lime beam=yellow",
      "UFO at Night / 4 / 5 / sky=black dome=turquoise beam=cream lights=gold"])

fam("earth", "space", "sea=blue land=green sky=black ice=white", """
rect 0 0 100 100 {sky}
circle 88 12 1.5 #FFFFFF
circle 10 80 1.5 #FFFFFF
circle 50 50 36 {sea}
path M 30 30 C 40 24 52 28 50 38 C 48 46 36 44 34 54 C 32 62 24 58 22 50 C 20 42 24 34 30 30 Z {land}
path M 58 52 C 66 46 78 52 76 62 C 74 72 62 80 56 72 C 52 66 54 56 58 52 Z {land}
path M 38 16 C 44 14 56 14 62 16 C 56 20 44 20 38 16 Z {ice}
""", ["Blue Planet / 2 / 3 / sky=navy"])

fam("astronaut", "space", "suit=white visor=lightblue sky=navy pack=grey badge=red", """
rect 0 0 100 100 {sky}
circle 14 14 1.5 #FFFFFF
circle 86 78 1.5 #FFFFFF
rrect 22 54 56 40 12 {pack}
rrect 28 50 44 40 10 {suit}
circle 50 34 22 {suit}
ellipse 50 34 15 12 {visor}
rrect 42 60 16 12 3 {badge}
""", ["Astronaut / 2 / 3",
      "Astronaut in Space / 4 / 5 / suit=lightgrey visor=turquoise sky=purple pack=darkgrey badge=orange"])

fam("comet", "space", "comet=gold sky=navy tail=orange stars=white", """
rect 0 0 100 100 {sky}
star 80 80 6 2.6 5 {stars}
star 20 86 5.5 2.4 5 {stars}
star 86 16 5.5 2.4 5 {stars}
path M 66 34 L 10 10 L 22 26 L 4 30 L 60 46 Z {tail}
circle 66 42 12 {comet}
""", ["Shooting Star / 2 / 3 / comet=yellow sky=purple tail=red",
      "Comet in the Sky / 3 / 4 / comet=white sky=black tail=lightblue stars=yellow"])

fam("orbiter", "space", "panels=blue body=gold sky=navy dish=white", """
rect 0 0 100 100 {sky}
circle 12 84 1.5 #FFFFFF
circle 86 12 1.5 #FFFFFF
rect 4 40 32 18 {panels}
rect 64 40 32 18 {panels}
line 20 40 20 58 1 #0D2A6B
line 80 40 80 58 1 #0D2A6B
rect 36 47 28 4 #9E9E9E
rrect 38 34 24 30 4 {body}
path M 40 34 C 40 18 60 18 60 34 Z {dish}
line 50 22 50 12 1.5 #9E9E9E
""", ["Space Satellite / 3 / 4 / panels=turquoise body=lightgrey sky=black dish=gold"])

fam("launcher", "space", "body=white sky=navy nose=red fins=red flame=orange window=lightblue", """
rect 0 0 100 100 {sky}
circle 16 20 1.5 #FFFFFF
circle 82 30 1.5 #FFFFFF
circle 20 70 1.5 #FFFFFF
poly 40,76 60,76 56,96 50,88 44,96 {flame}
poly 38,60 24,82 38,76 {fins}
poly 62,60 76,82 62,76 {fins}
path M 38 78 L 38 36 C 38 20 44 12 50 6 C 56 12 62 20 62 36 L 62 78 Z {body}
path M 40 28 C 42 18 46 12 50 8 C 54 12 58 18 60 28 Z {nose}
circle 50 46 7 {window}
""", ["Space Rocket / 2 / 3 / fins=blue",
      "Rocket Launch / 4 / 5 / body=lightgrey sky=purple nose=orange fins=navy flame=yellow",
      "Rocket to the Stars / 4 / 6 / sky=black fins=blue flame=gold window=turquoise"])

# ================================================================ sports

fam("beachball", "sports", "a=red b=yellow c=blue sky=lightblue sand=cream d=white", """
rect 0 0 100 100 {sky}
rect 0 70 100 30 {sand}
circle 50 48 34 {d}
path M 50 48 L 50 14 C 64 14 76 22 81 34 Z {a}
path M 50 48 L 81 34 C 86 46 84 62 76 70 Z {b}
path M 50 48 L 76 70 C 66 80 50 84 38 78 Z {c}
path M 50 48 L 38 78 C 26 74 16 62 16 48 Z {a}
path M 50 48 L 16 48 C 16 34 24 22 34 18 Z {b}
path M 50 48 L 34 18 C 40 15 45 14 50 14 Z {c}
circle 50 48 5 {d}
""", ["Striped Beach Ball / 4 / 5",
      "Beach Ball / 4 / 6 / a=pink b=lime c=purple sky=lightyellow sand=tan",
      "Pool Ball / 4 / 4 / a=orange b=green c=navy sky=turquoise"])

fam("basketball", "sports", "ball=orange court=tan back=lightblue lines=black", """
rect 0 0 100 100 {back}
rect 0 74 100 26 {court}
circle 50 46 30 {ball}
line 20 46 80 46 2 {lines}
line 50 16 50 76 2 {lines}
path M 30 22 C 40 34 40 58 30 70 L 28 68 C 37 56 37 36 28 24 Z {lines}
path M 70 22 C 60 34 60 58 70 70 L 72 68 C 63 56 63 36 72 24 Z {lines}
""", ["Basketball Court / 4 / 4 / ball=darkorange court=gold back=navy lines=darkbrown"])

fam("tennis", "sports", "ball=lime racket=red court=green strings=white", """
rect 0 0 100 100 {court}
line 0 80 100 80 2 #FFFFFF
line 60 0 60 100 2 #FFFFFF
ellipse 40 36 22 28 -30 {racket}
ellipse 40 36 17 23 -30 {strings}
line 30 40 50 32 0.8 #9E9E9E
line 34 50 54 42 0.8 #9E9E9E
line 26 30 46 22 0.8 #9E9E9E
line 54 58 74 90 6 {racket}
circle 76 28 12 {ball}
path M 68 20 C 74 26 74 32 68 38 L 66 36 C 71 31 71 27 66 22 Z #FFFFFF
""", ["Tennis Racket / 2 / 3"])

fam("football", "sports", "pitch=green ball=white sky=lightblue goal=lightgrey patches=black", """
rect 0 0 100 100 {sky}
rect 0 56 100 44 {pitch}
rect 10 24 80 34 #FFFFFF
rect 14 28 72 30 {goal}
line 14 36 86 36 0.6 #9E9E9E
line 14 46 86 46 0.6 #9E9E9E
line 32 28 32 58 0.6 #9E9E9E
line 50 28 50 58 0.6 #9E9E9E
line 68 28 68 58 0.6 #9E9E9E
circle 50 76 16 {ball}
poly 50,68 57,73 54,81 46,81 43,73 {patches}
poly 36,68 40,72 36,78 34,74 {patches}
poly 64,68 60,72 64,78 66,74 {patches}
""", ["Football and Goal / 3 / 4 / pitch=lightgreen sky=lightyellow goal=grey",
      "Penalty Kick / 4 / 5 / pitch=darkgreen ball=cream sky=navy"])

fam("trophy", "sports", "cup=gold back=lightblue base=brown plate=white star=red", """
rect 0 0 100 100 {back}
path M 24 24 C 10 24 10 48 30 50 L 32 46 C 20 44 18 30 26 30 Z {cup}
path M 76 24 C 90 24 90 48 70 50 L 68 46 C 80 44 82 30 74 30 Z {cup}
path M 26 16 L 74 16 L 72 40 C 70 56 58 62 50 62 C 42 62 30 56 28 40 Z {cup}
rect 44 60 12 12 {cup}
rect 30 72 40 18 {base}
rect 38 77 24 8 {plate}
star 50 36 10 4.5 5 {star}
""", ["Winner's Trophy / 3 / 4 / cup=yellow back=purple base=black plate=lightgrey",
      "Champion's Cup / 4 / 5 / back=lightgreen base=darkbrown plate=cream star=blue"])

fam("medal", "sports", "medal=gold ribbon=red back=lightblue stripe=white", """
rect 0 0 100 100 {back}
poly 28,6 44,6 56,44 40,48 {ribbon}
poly 72,6 56,6 44,44 60,48 {ribbon}
poly 34,6 38,6 48,42 44,44 {stripe}
poly 66,6 62,6 52,42 56,44 {stripe}
circle 50 64 24 {medal}
star 50 64 13 6 5 #F9A825
""", ["Bronze Medal / 3 / 4 / medal=darkorange ribbon=green back=lightyellow stripe=yellow"])

fam("bowling", "sports", "pins=white ball=purple lane=tan back=navy stripes=red", """
rect 0 0 100 100 {back}
poly 20,100 80,100 64,54 36,54 {lane}
path M 36 58 C 30 46 34 36 38 30 C 36 22 38 14 42 14 C 46 14 48 22 46 30 C 50 36 54 46 48 58 Z {pins}
path M 60 58 C 54 46 58 36 62 30 C 60 22 62 14 66 14 C 70 14 72 22 70 30 C 74 36 78 46 72 58 Z {pins}
rect 37 25 10 5 {stripes}
rect 61 25 10 5 {stripes}
circle 30 78 14 {ball}
circle 26 72 2 #212121
circle 33 71 2 #212121
""", ["Bowling Alley / 4 / 5 / pins=cream ball=blue lane=lightbrown back=black"])

fam("kickflip", "sports", "deck=red wheels=yellow back=lightblue ramp=grey stripe=white", """
rect 0 0 100 100 {back}
path M 0 100 L 0 70 C 40 70 60 86 100 86 L 100 100 Z {ramp}
rrect 10 40 80 12 6 {deck}
rect 24 44 52 4 {stripe}
rect 22 52 6 4 #424242
rect 72 52 6 4 #424242
circle 25 60 6 {wheels}
circle 75 60 6 {wheels}
""", ["Skateboard / 1 / 2",
      "Green Skateboard / 3 / 4 / deck=green wheels=pink back=lightyellow ramp=darkgrey",
      "Skateboard Ramp / 4 / 5 / deck=purple wheels=lime back=peach stripe=yellow"])

fam("golf", "sports", "green=green flag=red sky=lightblue ball=white sand=tan", """
rect 0 0 100 100 {sky}
ellipse 50 80 48 18 {green}
ellipse 20 90 16 6 {sand}
ellipse 56 80 6 3 #212121
line 56 80 56 20 2 #ECEFF1
poly 57,20 84,28 57,36 {flag}
circle 34 76 5 {ball}
""", ["Golf Course / 3 / 4 / green=lightgreen flag=blue sky=lightyellow",
      "Golf Green / 4 / 5 / green=darkgreen flag=orange ball=cream sand=gold"])

fam("rugbyball", "sports", "ball=brown pitch=green sky=lightblue laces=white", """
rect 0 0 100 100 {sky}
rect 0 60 100 40 {pitch}
ellipse 50 52 34 20 -20 {ball}
line 38 50 62 42 2.5 {laces}
line 44 42 46 50 2 {laces}
line 50 40 52 48 2 {laces}
line 56 38 58 46 2 {laces}
""", ["Rugby Ball on Grass / 3 / 4 / ball=darkbrown pitch=lightgreen sky=lightyellow"])

# ================================================================ music

fam("guitar", "music", "body=darkorange back=lightyellow neck=brown hole=black strings=white", """
rect 0 0 100 100 {back}
rect 46 6 8 50 {neck}
rect 44 2 12 10 {neck}
circle 50 60 18 {body}
circle 50 80 20 {body}
circle 50 62 6 {hole}
line 48 8 48 86 0.6 {strings}
line 52 8 52 86 0.6 {strings}
rect 40 84 20 4 #3E2723
""", ["Red Guitar / 3 / 4 / body=red back=lightgreen neck=darkbrown",
      "Blue Guitar / 4 / 4 / body=blue back=peach"])

fam("drum", "music", "shell=red skin=cream back=lightblue rims=gold sticks=tan", """
rect 0 0 100 100 {back}
rect 18 38 64 44 {shell}
ellipse 50 82 32 8 {shell}
ellipse 50 38 32 10 {skin}
line 18 50 82 50 3 {rims}
line 18 76 82 76 3 {rims}
line 24 52 38 74 1.5 #FFFFFF
line 50 52 50 78 1.5 #FFFFFF
line 76 52 62 74 1.5 #FFFFFF
line 30 6 46 32 4 {sticks}
line 72 6 56 32 4 {sticks}
""", ["Marching Drum / 3 / 4 / shell=green skin=white back=lightyellow",
      "Toy Drum / 4 / 5 / shell=purple back=pink sticks=brown"])

fam("piano", "music", "keys=white body=black back=lilac top=darkred", """
rect 0 0 100 100 {back}
rect 6 30 88 50 {body}
rect 6 24 88 8 {top}
rect 10 50 80 26 {keys}
line 20 50 20 76 1 #424242
line 30 50 30 76 1 #424242
line 40 50 40 76 1 #424242
line 50 50 50 76 1 #424242
line 60 50 60 76 1 #424242
line 70 50 70 76 1 #424242
line 80 50 80 76 1 #424242
rect 17 50 6 14 #212121
rect 27 50 6 14 #212121
rect 47 50 6 14 #212121
rect 57 50 6 14 #212121
rect 67 50 6 14 #212121
rect 10 80 6 14 #212121
rect 84 80 6 14 #212121
""", ["Piano / 2 / 3", "Upright Piano / 4 / 4 / keys=cream body=brown back=lightblue top=gold"])

fam("trumpet", "music", "brass=gold back=lightblue valves=lightbrown notes=purple", """
rect 0 0 100 100 {back}
rect 10 46 56 8 {brass}
path M 62 50 L 92 30 L 92 70 Z {brass}
rrect 22 56 34 12 6 {brass}
rect 26 34 6 14 {valves}
rect 36 34 6 14 {valves}
rect 46 34 6 14 {valves}
rect 6 44 6 12 #5D4037
ellipse 70 14 5 4 {notes}
line 74 14 74 2 1.5 {notes}
ellipse 84 18 5 4 {notes}
line 88 18 88 6 1.5 {notes}
""", ["Trumpet / 1 / 2", "Jazz Trumpet / 3 / 4 / brass=yellow back=navy valves=brown notes=white"])

fam("notes", "music", "note=black back=lightyellow staff=grey second=red", """
rect 0 0 100 100 {back}
line 0 30 100 30 1.5 {staff}
line 0 42 100 42 1.5 {staff}
line 0 54 100 54 1.5 {staff}
line 0 66 100 66 1.5 {staff}
line 0 78 100 78 1.5 {staff}
ellipse 30 70 10 8 -20 {note}
rect 37 18 5 52 {note}
poly 37,18 60,26 60,34 42,28 {note}
ellipse 68 60 10 8 -20 {second}
rect 75 14 5 46 {second}
""", ["Musical Notes / 2 / 3 / note=navy back=peach staff=lightbrown second=teal"])

fam("headphones", "music", "phones=red band=black back=lightblue pads=grey", """
rect 0 0 100 100 {back}
path M 14 62 C 10 20 90 20 86 62 L 78 62 C 80 30 20 30 22 62 Z {band}
rrect 10 52 20 32 8 {phones}
rrect 70 52 20 32 8 {phones}
rrect 26 58 8 20 3 {pads}
rrect 66 58 8 20 3 {pads}
""", ["Blue Headphones / 2 / 3 / phones=blue band=darkgrey back=lightyellow",
      "Pink Headphones / 3 / 4 / phones=pink band=white back=purple pads=black"])

fam("microphone", "music", "head=grey handle=black back=lilac stand=darkgrey light=yellow", """
rect 0 0 100 100 {back}
polyline 50,60 50,90 3 {stand}
rect 30 88 40 6 {stand}
rrect 42 40 16 30 6 {handle}
circle 50 28 16 {head}
line 38 24 62 24 1 #616161
line 36 32 64 32 1 #616161
star 82 16 9 4 5 {light}
star 16 70 6 2.6 5 {light}
""", ["Microphone / 2 / 3 / back=pink", "Stage Microphone / 4 / 5 / head=lightgrey back=purple light=gold"])

fam("xylophone", "music", "a=red b=orange c=yellow d=green e=blue back=lightyellow", """
rect 0 0 100 100 {back}
line 8 34 92 42 3 #6D4C41
line 8 76 92 68 3 #6D4C41
rrect 10 24 12 62 3 {a}
rrect 26 28 12 54 3 {b}
rrect 42 32 12 46 3 {c}
rrect 58 36 12 38 3 {d}
rrect 74 40 12 30 3 {e}
line 60 10 80 24 2 #8D6E63
circle 82 26 4 #E53935
""", ["Xylophone / 4 / 5", "Toy Xylophone / 4 / 4 / a=pink b=lime c=turquoise d=purple"])

fam("radio", "music", "case=turquoise back=lightyellow speaker=darkgrey dial=white handle=black", """
rect 0 0 100 100 {back}
path M 28 32 L 36 14 L 64 14 L 72 32 L 66 32 L 60 20 L 40 20 L 34 32 Z {handle}
rrect 10 30 80 56 8 {case}
circle 36 58 18 {speaker}
rrect 60 42 24 14 3 {dial}
circle 66 72 5 #212121
circle 80 72 5 #212121
""", ["Old Radio / 2 / 3 / case=red",
      "Transistor Radio / 3 / 4 / case=lightbrown back=lightblue speaker=black dial=cream",
      "Portable Radio / 4 / 5 / case=lime back=lilac"])

fam("violin", "music", "body=brown back=cream neck=black bow=tan", """
rect 0 0 100 100 {back}
line 80 10 20 90 2.5 {bow}
path M 50 36 C 36 36 32 46 36 52 C 30 56 30 70 36 76 C 40 86 60 86 64 76 C 70 70 70 56 64 52 C 68 46 64 36 50 36 Z {body}
rect 47 8 6 44 {neck}
path M 44 60 C 42 62 42 66 44 68 M 56 60 C 58 62 58 66 56 68 Z #3E2723
rect 44 72 12 4 #212121
""", ["Violin and Bow / 3 / 4 / body=darkbrown back=peach bow=gold"])

# ================================================================ tools

fam("hammer", "tools", "head=grey handle=tan back=lightblue nail=darkgrey", """
rect 0 0 100 100 {back}
rrect 44 30 12 62 5 {handle}
path M 22 16 L 70 16 L 78 22 L 78 34 L 22 34 C 16 34 14 28 14 24 C 14 20 18 16 22 16 Z {head}
rect 84 66 4 22 {nail}
rect 78 62 16 5 {nail}
""", ["Hammer and Nail / 4 / 4 / head=darkgrey handle=brown back=lightgreen nail=grey"])

fam("driver", "tools", "handle=red back=lightyellow shaft=grey grip=black", """
rect 0 0 100 100 {back}
rrect 38 8 24 40 8 {handle}
rect 38 22 24 4 {grip}
rect 38 32 24 4 {grip}
rect 46 46 8 36 {shaft}
poly 46,82 54,82 52,94 48,94 {shaft}
""", ["Yellow Screwdriver / 2 / 3 / handle=yellow back=lightblue",
      "Green Screwdriver / 4 / 4 / handle=green back=peach shaft=lightgrey grip=darkgrey"])

fam("wrench", "tools", "wrench=grey back=lightblue grip=red", """
rect 0 0 100 100 {back}
line 26 74 74 26 12 {wrench}
circle 22 78 15 {wrench}
circle 78 22 15 {wrench}
poly 22,70 29,74 29,82 22,86 15,82 15,74 {back}
circle 80 20 6 {back}
poly 76,16 88,2 98,12 84,24 {back}
line 38 62 62 38 14 {grip}
""", ["Red Spanner / 2 / 3 / wrench=lightgrey back=lightyellow"])

fam("paintbrush", "tools", "handle=red paint=blue back=cream ferrule=grey splash=blue", """
rect 0 0 100 100 {back}
path M 60 70 C 80 66 92 76 90 88 C 76 94 58 90 60 70 Z {splash}
poly 18,14 28,10 56,52 48,58 {handle}
poly 46,56 58,48 64,58 54,66 {ferrule}
path M 54 66 L 64 58 C 70 66 72 76 66 84 C 58 80 54 74 54 66 Z {paint}
""", ["Yellow Paintbrush / 2 / 3 / handle=yellow paint=red back=lightblue",
      "Artist's Brush / 3 / 4 / handle=brown paint=green back=lightyellow ferrule=lightgrey",
      "Purple Paintbrush / 4 / 5 / handle=purple paint=orange back=lightblue splash=pink"])

fam("wateringcan", "tools", "can=green back=lightyellow water=lightblue handle=darkgreen flowers=pink", """
rect 0 0 100 100 {back}
circle 20 84 6 {flowers}
circle 34 88 6 {flowers}
line 12 90 12 100 2 #43A047
path M 30 40 C 30 10 60 10 60 40 L 54 40 C 54 18 36 18 36 40 Z {handle}
rrect 24 38 42 38 6 {can}
poly 64,54 90,30 94,34 66,66 {can}
line 90 40 78 60 1.5 {water}
line 94 44 86 64 1.5 {water}
line 86 36 70 58 1.5 {water}
""", ["Watering Can / 2 / 3 / can=blue",
      "Red Watering Can / 3 / 4 / can=red back=lightgreen water=turquoise handle=black",
      "Watering the Flowers / 4 / 5 / can=yellow back=lightblue water=blue handle=brown flowers=purple"])

fam("pencil", "tools", "body=yellow back=lightblue wood=tan eraser=pink tip=black", """
rect 0 0 100 100 {back}
poly 20,66 70,16 84,30 34,80 {body}
poly 70,16 76,10 90,24 84,30 {eraser}
poly 20,66 34,80 8,92 {wood}
poly 8,92 13,80 20,87 {tip}
line 72 18 82 28 1.5 #9E9E9E
""", ["Pencil / 1 / 2",
      "Blue Pencil / 2 / 3 / body=blue back=lightyellow",
      "Sharp Pencil / 4 / 5 / body=orange back=lilac wood=cream tip=darkgrey"])

fam("digger", "tools", "blade=grey handle=brown soil=lightbrown sky=lightblue grip=black", """
rect 0 0 100 100 {sky}
ellipse 50 94 50 16 {soil}
path M 36 62 L 64 62 L 64 80 C 64 90 50 96 50 96 C 50 96 36 90 36 80 Z {blade}
rect 47 18 6 46 {handle}
rrect 38 10 24 10 4 {grip}
""", ["Spade / 2 / 3 / blade=lightgrey handle=tan",
      "Digging Spade / 3 / 4 / blade=darkgrey handle=red soil=brown sky=lightyellow"])

fam("toolbox", "tools", "box=red back=lightblue handle=black lid=darkred clasp=grey", """
rect 0 0 100 100 {back}
path M 36 34 L 36 22 L 64 22 L 64 34 L 58 34 L 58 28 L 42 28 L 42 34 Z {handle}
rrect 10 34 80 18 3 {lid}
rrect 10 50 80 36 3 {box}
rrect 44 46 12 12 2 {clasp}
""", ["Orange Toolbox / 4 / 5 / box=orange handle=darkgrey lid=darkorange clasp=lightgrey"])

fam("magnifier", "tools", "glass=lightblue frame=black back=lightyellow handle=brown", """
rect 0 0 100 100 {back}
line 62 62 88 88 10 {handle}
circle 42 42 30 {frame}
circle 42 42 24 {glass}
path M 26 36 C 28 28 34 22 42 20 L 42 24 C 36 26 32 30 30 36 Z #FFFFFF
""", ["Magnifying Glass / 1 / 2"])

fam("axe", "tools", "blade=grey handle=tan back=lightblue log=brown", """
rect 0 0 100 100 {back}
rrect 10 76 80 16 6 {log}
circle 86 84 7 #D7CCC8
line 30 16 64 78 6 {handle}
path M 24 14 C 30 6 44 6 50 14 L 42 32 C 36 26 28 24 24 14 Z {blade}
""", ["Woodcutter's Axe / 2 / 3 / handle=brown log=darkbrown",
      "Axe and Log / 3 / 3 / blade=darkgrey handle=red back=lightyellow"])

fam("paintroller", "tools", "roller=yellow wall=lightblue handle=black frame=grey paint=yellow", """
rect 0 0 100 100 {wall}
rect 10 10 46 80 {paint}
rrect 20 18 48 18 6 {roller}
polyline 68,27 80,27 80,48 56,48 56,60 3 {frame}
rrect 50 58 12 32 4 {handle}
""", ["Paint Roller / 3 / 4 / roller=pink wall=cream",
      "Blue Paint Roller / 4 / 4 / roller=turquoise wall=lightyellow handle=red paint=pink"])

# ================================================================ objects

fam("lamp", "objects", "shade=orange back=lilac base=brown light=lightyellow", """
rect 0 0 100 100 {back}
poly 30,56 70,56 84,96 16,96 {light}
rect 47 50 6 30 {base}
rrect 32 78 36 12 4 {base}
poly 30,16 70,16 80,52 20,52 {shade}
""", ["Lamp / 1 / 2", "Reading Lamp / 4 / 4 / shade=green back=navy base=gold light=cream"])

fam("clock", "objects", "face=white rim=red back=lightblue hands=black bells=gold", """
rect 0 0 100 100 {back}
circle 24 20 10 {bells}
circle 76 20 10 {bells}
line 30 84 24 94 3 #424242
line 70 84 76 94 3 #424242
circle 50 54 36 {rim}
circle 50 54 29 {face}
line 50 54 50 32 3 {hands}
line 50 54 64 62 3 {hands}
circle 50 54 3 {rim}
""", ["Alarm Clock / 2 / 3",
      "Blue Alarm Clock / 4 / 5 / face=cream rim=blue back=lightgreen hands=darkgrey bells=lightgrey"])

fam("book", "objects", "cover=blue pages=white back=lightyellow label=gold bookmark=red", """
rect 0 0 100 100 {back}
rrect 18 10 64 80 4 {cover}
rect 22 82 58 6 {pages}
rrect 30 24 40 18 3 {label}
rect 64 70 8 24 {bookmark}
poly 64,94 68,89 72,94 {back}
""", ["Red Book / 3 / 4 / cover=red pages=cream back=lightblue label=white",
      "Book with a Bookmark / 4 / 5 / cover=purple back=lightgreen bookmark=orange"])

fam("lightbulb", "objects", "glass=yellow back=navy base=grey rays=white", """
rect 0 0 100 100 {back}
line 50 4 50 12 3 {rays}
line 14 22 22 28 3 {rays}
line 86 22 78 28 3 {rays}
line 10 52 20 50 3 {rays}
line 90 52 80 50 3 {rays}
path M 36 66 C 36 56 22 50 22 36 C 22 20 36 14 50 14 C 64 14 78 20 78 36 C 78 50 64 56 64 66 Z {glass}
rect 36 66 28 18 {base}
line 36 72 64 72 1 #616161
line 36 78 64 78 1 #616161
path M 42 84 L 58 84 L 54 90 L 46 90 Z #424242
""", ["Bright Light Bulb / 2 / 3 / back=purple"])

fam("backpack", "objects", "bag=red back=lightyellow pocket=darkred straps=black zip=grey", """
rect 0 0 100 100 {back}
path M 40 22 C 40 8 60 8 60 22 L 56 22 C 56 12 44 12 44 22 Z {straps}
rrect 22 20 56 72 14 {bag}
rrect 30 56 40 28 8 {pocket}
rect 34 62 32 3 {zip}
""", ["School Bag / 1 / 2",
      "Backpack / 2 / 3 / bag=blue pocket=navy",
      "Rucksack / 4 / 5 / bag=orange back=lilac pocket=darkorange straps=darkgrey zip=yellow"])

fam("envelope", "objects", "paper=white back=lightblue flap=cream heart=red stamp=blue", """
rect 0 0 100 100 {back}
rect 12 26 76 52 {paper}
poly 12,26 88,26 50,56 {flap}
path M 50 66 C 42 58 36 64 40 70 L 50 78 L 60 70 C 64 64 58 58 50 66 Z {heart}
rect 70 30 12 12 {stamp}
""", ["Letter / 1 / 2", "Letter with a Stamp / 4 / 5 / back=lightyellow flap=peach stamp=green"])

fam("candle", "objects", "wax=red back=navy flame=gold holder=lightgrey", """
rect 0 0 100 100 {back}
ellipse 50 86 30 8 {holder}
rect 38 38 24 48 {wax}
path M 50 12 C 58 22 60 30 50 36 C 40 30 42 22 50 12 Z {flame}
line 50 36 50 40 1.2 #212121
""", ["Birthday Candle / 3 / 4 / wax=pink back=purple flame=yellow holder=lightgrey"])

fam("camera", "objects", "body=black back=lightyellow lens=grey flash=white strap=red", """
rect 0 0 100 100 {back}
path M 14 30 C 4 40 4 70 12 82 L 16 80 C 10 70 10 42 18 32 Z {strap}
rrect 16 30 68 48 6 {body}
rect 28 22 18 10 {body}
circle 50 54 17 {lens}
circle 50 54 9 #263238
rect 66 36 12 8 {flash}
""", ["Photo Camera / 2 / 3 / body=darkgrey back=lightblue",
      "Retro Camera / 4 / 5 / body=tan back=lilac lens=black flash=cream strap=brown"])

fam("teapot", "objects", "pot=blue back=lightyellow lid=navy steam=white cup=white", """
rect 0 0 100 100 {back}
path M 70 50 C 86 46 90 30 84 28 L 80 30 C 82 38 76 44 70 46 Z {pot}
path M 24 48 C 12 48 10 66 24 68 L 26 62 C 18 60 18 54 26 54 Z {pot}
ellipse 48 58 26 24 {pot}
ellipse 48 36 14 5 {lid}
circle 48 30 4 {lid}
polyline 82,22 78,14 84,6 4 {steam}
rrect 70 76 22 16 4 {cup}
""", ["White Teapot / 4 / 5 / pot=white back=lightyellow lid=gold steam=lightblue cup=pink"])

fam("chair", "objects", "seat=red back=lightblue legs=brown floor=tan cushion=yellow", """
rect 0 0 100 100 {back}
rect 0 84 100 16 {floor}
rect 26 12 48 10 {seat}
rect 26 12 8 48 {legs}
rect 66 12 8 48 {legs}
rect 22 50 56 10 {seat}
rect 26 58 6 30 {legs}
rect 68 58 6 30 {legs}
rrect 30 44 40 8 3 {cushion}
""", ["Chair / 1 / 2",
      "Wooden Chair / 3 / 4 / seat=lightbrown back=lightyellow legs=darkbrown floor=beige",
      "Comfy Chair / 4 / 5 / seat=blue back=peach cushion=red"])

fam("key", "objects", "key=gold back=lightblue ring=grey tag=red", """
rect 0 0 100 100 {back}
circle 32 36 20 {key}
circle 32 36 9 {back}
rect 46 32 44 8 {key}
rect 76 40 6 14 {key}
rect 64 40 6 10 {key}
circle 14 60 10 {ring}
circle 14 60 6 {back}
rrect 6 68 18 24 3 {tag}
""", ["House Key / 2 / 3 / key=lightgrey back=lightyellow ring=gold"])

fam("phone", "objects", "case=black back=lightyellow screen=lightblue icons=red button=grey", """
rect 0 0 100 100 {back}
rrect 28 8 44 84 8 {case}
rect 32 16 36 64 {screen}
rrect 38 24 10 10 3 {icons}
rrect 52 24 10 10 3 {icons}
rrect 38 40 10 10 3 {icons}
rrect 52 40 10 10 3 {icons}
circle 50 86 4.8 {button}
""", ["Mobile Phone / 2 / 3",
      "Smartphone / 4 / 5 / case=darkgrey back=peach icons=orange button=lightgrey"])

fam("teddy", "objects", "fur=brown back=lightblue tummy=tan bow=red", """
rect 0 0 100 100 {back}
circle 32 20 9 {fur}
circle 68 20 9 {fur}
circle 50 32 20 {fur}
ellipse 50 70 24 24 {fur}
circle 24 60 9 {fur}
circle 76 60 9 {fur}
circle 34 90 10 {fur}
circle 66 90 10 {fur}
ellipse 50 72 14 14 {tummy}
circle 43 30 2.5 #212121
circle 57 30 2.5 #212121
ellipse 50 38 4 3 #212121
poly 50,52 38,46 38,58 {bow}
poly 50,52 62,46 62,58 {bow}
""", ["Cuddly Teddy / 2 / 3 / fur=gold back=pink tummy=cream"])

fam("glasses", "objects", "frame=black back=lightyellow lenses=lightblue case=red", """
rect 0 0 100 100 {back}
rrect 52 74 40 16 8 {case}
circle 30 36 16 {frame}
circle 70 36 16 {frame}
circle 30 36 12 {lenses}
circle 70 36 12 {lenses}
rect 42 32 16 4 {frame}
line 14 36 6 56 3 {frame}
line 86 36 94 56 3 {frame}
""", ["Glasses / 1 / 2", "Reading Glasses / 3 / 4 / frame=brown back=peach case=green"])

fam("pail", "objects", "bucket=red sand=tan sky=lightblue handle=yellow spade=blue", """
rect 0 0 100 100 {sky}
rect 0 74 100 26 {sand}
path M 26 30 C 26 6 74 6 74 30 L 70 30 C 70 12 30 12 30 30 Z {handle}
poly 24,30 76,30 70,80 30,80 {bucket}
line 82 30 76 72 4 {spade}
path M 70 70 L 82 70 L 80 86 L 72 86 Z {spade}
""", ["Bucket and Spade / 2 / 3",
      "Beach Bucket / 3 / 4 / bucket=green sand=gold sky=lightyellow handle=orange",
      "Seaside Bucket / 4 / 5 / bucket=pink sand=cream sky=turquoise handle=purple spade=yellow"])

# ================================================================ clothes

fam("tshirt", "clothes", "shirt=red back=lightblue stripe=white collar=navy", """
rect 0 0 100 100 {back}
poly 30,16 42,12 58,12 70,16 92,32 82,46 72,40 72,90 28,90 28,40 18,46 8,32 {shirt}
rect 28 52 44 10 {stripe}
path M 42 12 C 44 22 56 22 58 12 L 62 14 C 58 28 42 28 38 14 Z {collar}
""", ["Orange T-Shirt / 3 / 4 / shirt=orange back=lilac stripe=cream collar=brown",
      "Football Shirt / 4 / 4 / shirt=green back=lightyellow collar=black"])

fam("hat", "clothes", "hat=navy back=lightyellow band=red feather=yellow", """
rect 0 0 100 100 {back}
ellipse 50 70 44 12 {hat}
path M 26 70 L 30 28 C 32 20 68 20 70 28 L 74 70 Z {hat}
rect 28 54 44 10 {band}
path M 70 56 C 84 40 90 24 86 14 C 78 26 70 40 68 54 Z {feather}
""", ["Sun Hat / 3 / 4 / hat=tan back=lightblue band=pink feather=green",
      "Fancy Hat / 4 / 4 / hat=purple back=lightgreen band=gold feather=red"])

fam("dress", "clothes", "dress=pink back=lightblue belt=white dots=white", """
rect 0 0 100 100 {back}
poly 38,10 62,10 64,40 36,40 {dress}
poly 36,44 64,44 84,92 16,92 {dress}
rect 36 38 28 8 {belt}
circle 40 64 4 {dots}
circle 58 58 4 {dots}
circle 52 76 4 {dots}
circle 30 82 4 {dots}
circle 70 82 4 {dots}
""", ["Party Dress / 2 / 3 / dress=red belt=gold",
      "Summer Dress / 4 / 4 / dress=yellow back=lilac belt=green"])

fam("boot", "clothes", "boot=brown back=lightblue sole=black laces=white puddle=blue", """
rect 0 0 100 100 {back}
ellipse 50 90 44 8 {puddle}
path M 30 10 L 58 10 L 58 58 L 82 64 C 90 66 90 80 86 82 L 30 82 Z {boot}
rect 28 80 60 8 {sole}
line 36 26 52 26 2.5 {laces}
line 36 36 52 36 2.5 {laces}
line 36 46 52 46 2.5 {laces}
""", ["Rain Boot / 3 / 4 / boot=yellow back=lightgreen sole=darkgrey",
      "Hiking Boot / 4 / 5 / boot=darkbrown back=peach laces=red"])

fam("mitten", "clothes", "mitten=red back=lightblue cuff=white pattern=white", """
rect 0 0 100 100 {back}
path M 30 80 L 30 40 C 30 16 70 16 70 40 L 70 80 Z {mitten}
path M 30 54 C 16 48 14 30 22 26 C 30 24 32 34 32 44 Z {mitten}
rrect 26 76 48 16 4 {cuff}
star 50 46 10 4 6 {pattern}
""", ["Woolly Mitten / 3 / 4 / mitten=green back=lightblue cuff=cream pattern=red"])

fam("muffler", "clothes", "scarf=red back=lightblue stripes=white fringe=yellow", """
rect 0 0 100 100 {back}
path M 20 20 C 40 34 60 34 80 20 L 84 32 C 64 48 36 48 16 32 Z {scarf}
rect 56 40 18 46 {scarf}
rect 56 52 18 6 {stripes}
rect 56 68 18 6 {stripes}
rect 56 86 4 8 {fringe}
rect 63 86 4 8 {fringe}
rect 70 86 4 8 {fringe}
""", ["Striped Scarf / 2 / 3 / scarf=green stripes=yellow",
      "Winter Scarf / 3 / 4 / scarf=purple back=lightyellow fringe=pink"])

fam("trainer", "clothes", "shoe=blue back=lightyellow sole=white laces=red stripe=orange", """
rect 0 0 100 100 {back}
path M 10 72 L 10 40 C 20 36 30 36 36 40 C 44 50 56 54 70 54 C 84 54 92 60 92 72 Z {shoe}
rect 8 70 86 12 {sole}
path M 36 56 C 50 66 70 66 86 62 L 88 68 C 70 72 48 72 34 62 Z {stripe}
line 30 44 40 40 2.5 {laces}
line 34 50 44 46 2.5 {laces}
""", ["Trainer / 1 / 2",
      "Running Shoe / 2 / 3 / shoe=red",
      "Purple Trainer / 4 / 5 / shoe=purple back=peach sole=cream laces=white stripe=lime"])

fam("cap", "clothes", "cap=red back=lightblue peak=navy button=white", """
rect 0 0 100 100 {back}
path M 22 62 C 18 30 70 22 78 56 Z {cap}
path M 70 56 C 80 54 94 58 96 64 C 86 68 74 66 66 64 Z {peak}
rect 20 60 52 6 {peak}
circle 48 30 4 {button}
""", ["Baseball Cap / 3 / 4 / cap=blue back=peach button=red"])

# ================================================================ weather and seasons

fam("raincloud", "weather", "cloud=grey sky=lightblue rain=blue puddle=navy", """
rect 0 0 100 100 {sky}
ellipse 50 90 36 6 {puddle}
line 30 58 24 74 2.5 {rain}
line 46 58 40 74 2.5 {rain}
line 62 58 56 74 2.5 {rain}
line 78 58 72 74 2.5 {rain}
circle 34 40 16 {cloud}
circle 54 32 20 {cloud}
circle 72 42 14 {cloud}
rect 30 40 44 16 {cloud}
""", ["Rainy Day / 4 / 4 / cloud=darkgrey sky=lightgrey rain=lightblue puddle=blue"])

fam("brightsky", "weather", "sun=yellow sky=lightblue cloud=white rays=gold", """
rect 0 0 100 100 {sky}
star 38 38 30 20 12 {rays}
circle 38 38 18 {sun}
circle 58 66 16 {cloud}
circle 74 60 14 {cloud}
ellipse 64 76 26 8 {cloud}
""", ["Sunny Day / 2 / 3 / sky=turquoise", "Sunny Sky / 4 / 4 / sun=gold rays=orange"])

fam("thunder", "weather", "cloud=darkgrey sky=navy bolt=yellow rain=lightblue", """
rect 0 0 100 100 {sky}
line 22 62 16 78 3 {rain}
line 32 64 26 80 3 {rain}
line 76 62 70 78 3 {rain}
line 86 60 80 76 3 {rain}
circle 32 36 16 {cloud}
circle 54 28 20 {cloud}
circle 72 38 14 {cloud}
rect 28 36 44 16 {cloud}
poly 54,50 40,72 52,72 44,94 66,64 54,64 62,50 {bolt}
""", ["Thunderstorm / 1 / 2",
      "Thunder and Lightning / 3 / 4 / cloud=black sky=darkgrey bolt=gold rain=white"])

fam("flake", "weather", "flake=white sky=blue snow=lightblue", """
rect 0 0 100 100 {sky}
ellipse 50 100 60 14 {snow}
line 50 14 50 86 5 {flake}
line 19 32 81 68 5 {flake}
line 19 68 81 32 5 {flake}
polyline 42,20 50,28 58,20 4 {flake}
polyline 42,80 50,72 58,80 4 {flake}
circle 50 50 8 {flake}
""", ["Snowflake / 1 / 2", "Winter Snowflake / 2 / 3 / flake=lightblue sky=navy snow=white"])

fam("umbrellarain", "weather", "canopy=red sky=lightgrey handle=black rain=blue boots=yellow", """
rect 0 0 100 100 {sky}
line 14 10 10 22 2 {rain}
line 86 14 82 26 2 {rain}
line 20 60 16 72 2 {rain}
line 84 62 80 74 2 {rain}
path M 10 46 C 14 16 86 16 90 46 C 84 40 76 40 70 46 C 64 40 56 40 50 46 C 44 40 36 40 30 46 C 24 40 16 40 10 46 Z {canopy}
path M 50 44 L 50 80 C 50 88 40 88 40 80 L 44 80 C 44 84 46 84 46 80 L 46 44 Z {handle}
rrect 58 82 12 12 3 {boots}
rrect 72 82 12 12 3 {boots}
""", ["Red Umbrella / 2 / 3",
      "Umbrella in the Rain / 3 / 4 / canopy=purple sky=lightblue handle=brown rain=navy",
      "Yellow Umbrella / 4 / 5 / canopy=yellow handle=darkgrey boots=red"])

fam("autumnleaf", "weather", "leaf=darkorange back=lightyellow veins=brown second=red", """
rect 0 0 100 100 {back}
path M 70 80 C 60 70 62 58 74 54 C 86 52 94 62 90 76 C 84 84 76 84 70 80 Z {second}
path M 40 86 L 36 70 L 18 72 L 24 60 L 8 50 L 22 44 L 16 30 L 32 34 L 34 18 L 44 28 L 50 12 L 56 28 L 68 22 L 64 38 L 80 38 L 68 52 L 74 66 L 50 66 Z {leaf}
line 40 86 48 30 2 {veins}
line 44 56 26 48 1.5 {veins}
line 46 48 62 42 1.5 {veins}
""", ["Maple Leaf / 2 / 3 / leaf=red second=gold"])

fam("kitewind", "weather", "kite=red sky=lightblue tail=yellow cross=white clouds=white", """
rect 0 0 100 100 {sky}
ellipse 20 80 14 6 {clouds}
ellipse 80 84 12 5 {clouds}
polyline 50,66 44,76 54,84 46,94 2 #5D4037
poly 50,8 76,34 50,66 24,34 {kite}
line 50 8 50 66 2 {cross}
line 24 34 76 34 2 {cross}
poly 44,76 36,72 38,80 {tail}
poly 54,84 62,80 62,88 {tail}
""", ["Kite in the Sky / 2 / 3", "Green Kite / 4 / 5 / kite=green sky=turquoise tail=orange cross=yellow"])

fam("globe", "seasons", "glass=lightblue base=red snow=white tree=green star=gold", """
rect 0 0 100 100 #F3E5F5
circle 50 44 34 {glass}
ellipse 50 66 28 10 {snow}
poly 50,26 64,62 36,62 {tree}
star 50 26 5 2.2 5 {star}
circle 30 36 2 #FFFFFF
circle 70 30 2 #FFFFFF
circle 62 48 2 #FFFFFF
rrect 22 74 56 18 4 {base}
""", ["Snow Globe / 3 / 4 / base=blue"])

fam("toboggan", "seasons", "sled=red snow=white sky=lightblue runners=darkgrey hill=lightblue", """
rect 0 0 100 100 {sky}
path M 0 70 C 30 60 70 60 100 70 L 100 100 L 0 100 Z {snow}
polyline 14,74 82,74 88,66 3 {runners}
line 28 74 28 66 2.5 {runners}
line 68 74 68 66 2.5 {runners}
rrect 16 54 66 12 3 {sled}
""", ["Toboggan / 4 / 4 / sled=green sky=navy runners=gold"])

fam("eggbasket", "seasons", "basket=tan egg1=pink egg2=lightblue back=lightyellow egg3=lightgreen", """
rect 0 0 100 100 {back}
path M 20 50 C 20 10 80 10 80 50 L 74 50 C 74 18 26 18 26 50 Z {basket}
ellipse 36 50 10 14 {egg1}
ellipse 64 50 10 14 {egg3}
ellipse 50 46 10 14 {egg2}
path M 14 54 L 86 54 L 76 88 L 24 88 Z {basket}
line 20 66 80 66 1.5 #8D6E63
line 22 76 78 76 1.5 #8D6E63
""", ["Basket of Eggs / 4 / 5",
      "Spring Eggs / 4 / 4 / basket=lightbrown egg1=yellow egg2=lilac back=lightgreen"])

fam("jackolantern", "seasons", "pumpkin=orange sky=purple face=yellow stem=green moon=cream", """
rect 0 0 100 100 {sky}
circle 82 16 9 {moon}
rect 46 14 8 12 {stem}
ellipse 34 58 20 28 {pumpkin}
ellipse 66 58 20 28 {pumpkin}
ellipse 50 58 20 30 {pumpkin}
poly 32,48 42,48 37,38 {face}
poly 58,48 68,48 63,38 {face}
path M 30 64 L 36 68 L 42 64 L 50 70 L 58 64 L 64 68 L 70 64 C 66 80 34 80 30 64 Z {face}
""", ["Halloween Pumpkin / 3 / 4",
      "Spooky Pumpkin / 4 / 5 / pumpkin=darkorange sky=navy face=gold stem=darkgreen moon=white"])

fam("present", "seasons", "box=blue ribbon=gold back=lightpink tag=white", """
rect 0 0 100 100 {back}
rect 16 42 68 48 {box}
rect 12 30 76 14 {box}
rect 44 30 12 60 {ribbon}
ellipse 38 22 12 8 -20 {ribbon}
ellipse 62 22 12 8 20 {ribbon}
rrect 62 52 16 12 2 {tag}
""", ["Present / 1 / 2", "Christmas Present / 3 / 4 / box=green ribbon=red back=cream tag=gold"])

fam("bunting", "seasons", "a=red b=yellow c=blue sky=lightblue d=green", """
rect 0 0 100 100 {sky}
polyline 0,16 50,30 100,16 1.5 #5D4037
poly 4,17 20,21 10,40 {a}
poly 24,22 40,27 30,48 {b}
poly 44,28 56,28 50,52 {c}
poly 60,27 76,22 70,48 {d}
poly 80,21 96,17 90,40 {a}
polyline 0,58 50,72 100,58 1.5 #5D4037
poly 4,59 20,63 10,82 {c}
poly 24,64 40,69 30,90 {d}
poly 44,70 56,70 50,94 {a}
poly 60,69 76,64 70,90 {b}
poly 80,63 96,59 90,82 {c}
""", ["Bunting / 4 / 5",
      "Party Flags / 4 / 4 / a=pink b=turquoise c=purple sky=lightyellow",
      "Garden Party / 4 / 5 / a=orange b=lime c=navy sky=cream d=magenta"])

# ================================================================ scenes

fam("mountains", "scenes", "sky=lightblue rock=grey snow=white grass=green lake=blue", """
rect 0 0 100 100 {sky}
poly 0,74 30,24 60,74 {rock}
poly 40,74 70,16 100,74 {rock}
poly 30,24 38,38 22,38 {snow}
poly 70,16 79,32 61,32 {snow}
rect 0 72 100 28 {grass}
ellipse 60 86 30 8 {lake}
""", ["Mountain Lake / 3 / 4 / sky=peach rock=darkgrey",
      "Mountain Valley / 4 / 5 / rock=lightbrown grass=lightgreen lake=teal"])

fam("desert", "scenes", "sand=gold sky=lightblue pyramid=tan sun=orange cactus=green", """
rect 0 0 100 100 {sky}
circle 80 20 10 {sun}
poly 10,74 36,34 62,74 {pyramid}
poly 48,74 68,44 88,74 {pyramid}
line 36 34 36 74 1 #A1887F
rect 0 72 100 28 {sand}
rrect 14 64 6 24 3 {cactus}
rrect 8 68 4 10 2 {cactus}
""", ["Desert Sun / 3 / 4 / sand=yellow sky=lightyellow pyramid=lightbrown sun=red",
      "Desert Pyramid / 4 / 5 / sand=tan sky=turquoise pyramid=beige sun=gold cactus=darkgreen"])

fam("nighttown", "scenes", "sky=navy buildings=darkgrey windows=yellow moon=cream road=black", """
rect 0 0 100 100 {sky}
circle 80 18 10 {moon}
rect 4 40 22 50 {buildings}
rect 30 26 20 64 {buildings}
rect 54 46 18 44 {buildings}
rect 76 36 20 54 {buildings}
rect 10 48 6 8 {windows}
rect 36 34 8 8 {windows}
rect 36 52 8 8 {windows}
rect 60 54 6 8 {windows}
rect 82 44 8 8 {windows}
rect 82 62 8 8 {windows}
rect 0 88 100 12 {road}
""", ["City Lights / 3 / 4 / sky=purple buildings=grey windows=gold",
      "Town at Night / 4 / 5 / buildings=brown windows=lightyellow moon=white road=darkgrey"])

fam("campfire", "scenes", "flames=orange sky=navy logs=brown grass=darkgreen inner=yellow", """
rect 0 0 100 100 {sky}
rect 0 76 100 24 {grass}
circle 20 20 1.5 #FFFFFF
circle 80 14 1.5 #FFFFFF
line 24 86 76 70 8 {logs}
line 24 70 76 86 8 {logs}
path M 50 16 C 66 34 74 52 66 66 C 60 76 40 76 34 66 C 26 52 34 34 50 16 Z {flames}
path M 50 40 C 58 50 60 60 56 66 C 52 70 48 70 44 66 C 40 60 42 50 50 40 Z {inner}
""", ["Campfire / 2 / 3",
      "Bonfire / 3 / 4 / flames=red sky=purple logs=darkbrown grass=olive",
      "Fire under the Stars / 4 / 5 / flames=darkorange sky=black inner=gold"])

fam("park", "scenes", "grass=green sky=lightblue bench=brown tree=darkgreen path=tan", """
rect 0 0 100 100 {sky}
rect 0 60 100 40 {grass}
poly 40,100 60,100 54,60 46,60 {path}
rect 12 40 6 24 #5D4037
circle 15 32 14 {tree}
rect 62 62 30 6 {bench}
rect 62 52 30 5 {bench}
rect 64 68 3 10 {bench}
rect 87 68 3 10 {bench}
""", ["Park Bench / 2 / 3",
      "Sunny Park / 3 / 4 / grass=lightgreen sky=lightyellow bench=red tree=green",
      "Park in Autumn / 4 / 5 / grass=olive sky=peach bench=darkbrown tree=darkorange path=beige"])

fam("countryside", "scenes", "sky=lightblue hill1=green hill2=lightgreen sun=yellow road=tan", """
rect 0 0 100 100 {sky}
circle 76 22 12 {sun}
path M 0 60 C 30 40 60 50 100 62 L 100 100 L 0 100 Z {hill2}
path M 0 80 C 40 60 70 66 100 78 L 100 100 L 0 100 Z {hill1}
path M 40 100 C 46 86 56 76 70 70 L 74 72 C 62 80 54 90 52 100 Z {road}
""", ["Rolling Hills / 3 / 4 / sky=lightyellow sun=orange",
      "Country Lane / 4 / 5 / hill1=darkgreen hill2=lime sun=gold road=lightbrown"])

fam("dusk", "scenes", "sky=orange sea=navy sun=yellow boat=black clouds=pink", """
rect 0 0 100 100 {sky}
ellipse 20 20 14 4 {clouds}
ellipse 74 30 16 4 {clouds}
circle 50 64 20 {sun}
rect 0 64 100 36 {sea}
rect 30 70 40 3 {sun}
rect 36 78 28 3 {sun}
poly 70,50 70,62 84,62 {boat}
poly 64,62 90,62 86,66 68,66 {boat}
""", ["Sunset / 1 / 2",
      "Sunset at Sea / 3 / 4 / sky=coral sea=purple sun=gold",
      "Sailing at Sunset / 4 / 5 / sky=darkorange sun=lightyellow boat=darkbrown clouds=lilac"])

fam("waterfall", "scenes", "water=lightblue rock=grey grass=green sky=cream pool=blue", """
rect 0 0 100 100 {sky}
rect 0 20 100 80 {grass}
poly 20,20 80,20 80,70 20,70 {rock}
rect 40 20 20 62 {water}
ellipse 50 84 36 10 {pool}
""", ["Waterfall / 2 / 3",
      "Mountain Waterfall / 3 / 4 / rock=lightbrown sky=lightyellow",
      "Hidden Waterfall / 4 / 5 / water=white rock=darkgrey grass=darkgreen sky=lightyellow pool=turquoise"])
