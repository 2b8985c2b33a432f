// Small pictures drawn as ASCII art: one character per cell, the legend
// below each grid gives the colours ('.' is the white background).

#include "tools/content/Pictures.h"

namespace tesselka::content {

// Each function passes FromAscii a grid of equally long strings and a legend that maps letters to
// colours, and returns the resulting canvas. The strings set the layout directly, so a changed
// letter is a changed cell, and a row added or lengthened has to keep the grid rectangular.
// Legends are local to their picture: K is dark red in this heart and violet in the ghost, and G
// is leaf, skin or glass elsewhere. Every letter in a grid other than '.' needs an entry in its
// own legend. The functions share no data and can run in any order.
Canvas DrawHeart() {
    return FromAscii(
        {
            "....................",
            "....................",
            "....KKKK....KKKK....",
            "...KRRRRK..KRRRRK...",
            "..KRPPRRRKKRRRRRDK..",
            "..KRPRRRRRRRRRRRDK..",
            "..KRRRRRRRRRRRRRDK..",
            "..KRRRRRRRRRRRRRDK..",
            "..KRRRRRRRRRRRRDDK..",
            "...KRRRRRRRRRRDDK...",
            "....KRRRRRRRRDDK....",
            ".....KRRRRRRDDK.....",
            "......KRRRRDDK......",
            ".......KRRDDK.......",
            "........KDDK........",
            ".........KK.........",
            "....................",
            "....................",
        },
        {{'K', {122, 20, 38}}, {'R', {230, 46, 70}}, {'P', {255, 170, 185}}, {'D', {178, 28, 52}}});
}

// The body uses W, a bluish near-white, and not '.', so its cells stay distinct from the
// background. Real background shows between the tail tips, where the gaps widen from one cell to
// three in the next row down. The shade S runs down the right side only, which places the light on
// the left.
Canvas DrawGhost() {
    return FromAscii(
        {
            "....................",
            ".......KKKKKK.......",
            ".....KKWWWWWWKK.....",
            "....KWWWWWWWWWSK....",
            "...KWWWWWWWWWWWSK...",
            "...KWWBBWWWWBBWSK...",
            "..KWWBBBBWWBBBBWSK..",
            "..KWWBBHBWWBBHBWSK..",
            "..KWWWBBWWWWBBWWSK..",
            "..KWCCWWWWWWWWCCSK..",
            "..KWWWWWWMMWWWWWSK..",
            "..KWWWWWMMMMWWWWSK..",
            "..KWWWWWMMMMWWWWSK..",
            "..KWWWWWWMMWWWWWSK..",
            "..KWWWWWWWWWWWWWSK..",
            "..KWWWWWWWWWWWWSSK..",
            "..KWWWKWWWWKWWWSSK..",
            "..KWWK.KWWK.KWWSSK..",
            "..KWK...KK...KWSSK..",
            "..KK..........KKK...",
            "....................",
        },
        {{'K', {60, 52, 96}},
         {'W', {236, 240, 252}},
         {'S', {196, 204, 232}},
         {'B', {40, 36, 70}},
         {'H', {150, 170, 240}},
         {'C', {255, 176, 200}},
         {'M', {120, 40, 80}}});
}

// Cap and stem each have a light and a dark tone, R with D and S with T, and the dark one keeps to
// the right. The cap's spots are cream C, not background. The stem's bottom outline lies in the
// first full row of grass, and a few G cells in the row above break up the edge of the lawn.
Canvas DrawMushroom() {
    return FromAscii(
        {
            "......................",
            "........KKKKKK........",
            "......KKRRRRRRKK......",
            ".....KRRCCRRRRRRK.....",
            "....KRRCCCCRRRCCRK....",
            "...KRRRCCCCRRRCCCRK...",
            "...KRRRRCCRRRRRCRRK...",
            "..KRCCRRRRRRRRRRRRRK..",
            "..KCCCCRRRRRCCRRRRDK..",
            "..KCCCCRRRRCCCCRRRDK..",
            "..KRCCRRRRRCCCCRRDDK..",
            "...KDRRRRRRRCCRRDDK...",
            "....KKKKKKKKKKKKKK....",
            "......KSSSSSSSTK......",
            "......KSSKSSKSTK......",
            "......KSSSSSSSTK......",
            "......KSSSSSSSTK......",
            ".....KSSSSSSSSSTK.....",
            ".GG..KSSSSSSSSSTK..G..",
            "GLGGGGKKKKKKKKKKGGGLG.",
            "GGGLGGGGGLGGGGGGLGGGGG",
            "......................",
        },
        {{'K', {70, 30, 30}},
         {'R', {220, 44, 44}},
         {'D', {160, 24, 32}},
         {'C', {250, 244, 228}},
         {'S', {240, 226, 196}},
         {'T', {206, 186, 150}},
         {'G', {70, 160, 60}},
         {'L', {130, 206, 90}}});
}

// The Y seeds are single cells, and no two touch, even at a corner, so each stays an area of its
// own; keep that spacing when moving one. The leaves carry no K outline and hang over the top of
// the fruit, where they interrupt its outline. P marks the lit left side and D the shaded right.
Canvas DrawStrawberry() {
    return FromAscii(
        {
            "....................",
            ".........GG.........",
            "......GG.GG.GG......",
            ".......GGGGGG.......",
            ".....KKGGHHGGKK.....",
            "....KRRRGGGGRRRK....",
            "...KRRYRRRRRRYRRK...",
            "...KRRRRRYRRRRRRK...",
            "..KRPRRRRRRRRYRRDK..",
            "..KRPYRRRYRRRRRRDK..",
            "..KRRRRRRRRRYRRRDK..",
            "...KRRYRRRRRRRRDK...",
            "...KRRRRRYRRRYRDK...",
            "....KRRRRRRRRRDK....",
            "....KRYRRRYRRRDK....",
            ".....KRRRRRRRDK.....",
            "......KRRYRRDK......",
            ".......KRRRDK.......",
            "........KKKK........",
            "....................",
        },
        {{'K', {110, 20, 30}},
         {'R', {226, 40, 56}},
         {'D', {170, 24, 40}},
         {'P', {255, 130, 140}},
         {'Y', {250, 220, 110}},
         {'G', {60, 150, 56}},
         {'H', {120, 196, 80}}});
}

// The eyes use the same K as the outline, and a single G cell on each side keeps them from joining
// it. The W glints mirror each other, while the L highlight lies only on the left of the head. The
// antennae are single K cells that meet corner to corner, from the Y tips down to the top of the
// head.
Canvas DrawAlien() {
    return FromAscii(
        {
            "......................",
            "...YY............YY...",
            "...YY............YY...",
            ".....K..........K.....",
            "......K........K......",
            ".......KKKKKKKK.......",
            ".....KKGGGGGGGGKK.....",
            "....KGGGGGGGGGGGGK....",
            "...KGGLGGGGGGGGGGGK...",
            "...KGLGGGGGGGGGGGGK...",
            "...KGGKKKKGGKKKKGGK...",
            "...KGKKKWKGGKWKKKGK...",
            "...KGKKKKKGGKKKKKGK...",
            "...KGGKKKGGGGKKKGGK...",
            "....KGGGGGGGGGGGGK....",
            "....KGGGGMMMMGGGGK....",
            ".....KGGGGGGGGGGK.....",
            "......KKGGGGGGKK......",
            "........KKKKKK........",
            ".......KPPPPPPK.......",
            "......KPPPPPPPPK......",
            "......KPPKPPKPPK......",
            "......................",
        },
        {{'K', {30, 50, 30}},
         {'G', {120, 210, 90}},
         {'L', {190, 240, 160}},
         {'W', {240, 250, 240}},
         {'Y', {250, 210, 60}},
         {'M', {40, 110, 50}},
         {'P', {150, 90, 200}}});
}

// The plant has no separate outline colour: G is both its edge and its body, and only the pot is
// outlined, with O around N. One L line runs the whole height of the stem below its top row, one
// cell in from the left. The arms' L lines turn towards the stem but stop at a G cell, so they do
// not merge with the stem's line. The right arm joins two rows lower than the left.
Canvas DrawCactus() {
    return FromAscii(
        {
            "......................",
            ".........MMM..........",
            "........MPPPM.........",
            ".........GGG..........",
            "........GLGGG.........",
            "........GLGGG.........",
            "...GG...GLGGG.........",
            "..GLGG..GLGGG...GG....",
            "..GLGG..GLGGG..GLGG...",
            "..GLGG..GLGDG..GLGG...",
            "..GLGG..GLGGG..GLGG...",
            "..GLGGGGGLGGG..GLDG...",
            "...GLLLLGLGGG..GLGG...",
            "....GGGGGLGDGGGGLGG...",
            "........GLGGGLLLLG....",
            "........GLGGGGGGG.....",
            "........GLGDG.........",
            "........GLGGG.........",
            ".....OOOOOOOOOOO......",
            ".....ONNNNNNNNNO......",
            "......ONNNNNNNO.......",
            "......OOOOOOOOO.......",
            "......ONNNNNNNO.......",
            ".......ONNNNNO........",
            ".......OOOOOOO........",
            "......................",
        },
        {{'G', {56, 140, 70}},
         {'L', {120, 196, 110}},
         {'D', {30, 90, 44}},
         {'M', {220, 60, 120}},
         {'P', {250, 150, 190}},
         {'O', {160, 80, 44}},
         {'N', {206, 118, 70}}});
}

// The liquid's surface is the change from G to P between two rows of the same width, so turning
// the last G row into P raises the level by one cell without touching the outline. L curves along
// the left of the liquid and D along the right, with at least one P cell between D and the
// outline. The four C bubbles are single cells.
Canvas DrawPotion() {
    return FromAscii(
        {
            "....................",
            "........BBBB........",
            ".......BNNNNB.......",
            ".......BNNNNB.......",
            "......KKKKKKKK......",
            ".......KGGGGK.......",
            ".......KGGGGK.......",
            "......KGGGGGGK......",
            "....KKGGGGGGGGKK....",
            "...KGGGGGGGGGGGGK...",
            "..KGGGGGGGGGGGGGGK..",
            "..KPPPPPPPPPPPPPPK..",
            ".KPPLPPPPPPPPCPPPPK.",
            ".KPLLPPPCPPPPPPPDPK.",
            ".KPLPPPPPPPPPPPPDPK.",
            ".KPPPPPPPPPCPPPDDPK.",
            ".KPPPPCPPPPPPPPDPPK.",
            "..KPPPPPPPPPPPPPPK..",
            "..KPPPPPPPPPPPPPPK..",
            "...KKPPPPPPPPPPKK...",
            ".....KKKKKKKKKK.....",
            "....................",
        },
        {{'B', {120, 76, 40}},
         {'N', {176, 120, 70}},
         {'K', {50, 40, 80}},
         {'G', {200, 228, 240}},
         {'P', {150, 60, 200}},
         {'L', {220, 170, 250}},
         {'C', {240, 210, 255}},
         {'D', {100, 36, 140}}});
}

// The D folds of the wrapper stay in columns 6, 9, 12 and 15, counted from 0, in all six of its
// rows. Only the sides move in, so the outer C strips shrink from two cells to one and then to
// none. The frosting has no outline and borders the background directly; its Y and B sprinkles are
// single cells.
Canvas DrawCupcake() {
    return FromAscii(
        {
            "......................",
            "..........RR..........",
            ".........RRHR.........",
            "..........RR..G.......",
            "........PPPPPPG.......",
            "......PPPPPPPPPP......",
            ".....PPLPPYPPPPPP.....",
            "....PPLPPPPPPPBPPP....",
            "....PPPPBPPPPPPPPP....",
            "...PPPPPPPPPYPPPPPP...",
            "...PPYPPPPPPPPPPBPP...",
            "..PPPPPPPBPPPPPPPPPP..",
            "..PPPPPPPPPPPPPPPPPP..",
            "..KKKKKKKKKKKKKKKKKK..",
            "...KCCDCCDCCDCCDCCK...",
            "...KCCDCCDCCDCCDCCK...",
            "....KCDCCDCCDCCDCK....",
            "....KCDCCDCCDCCDCK....",
            "....KCDCCDCCDCCDCK....",
            ".....KDCCDCCDCCDK.....",
            ".....KKKKKKKKKKKK.....",
            "......................",
        },
        {{'R', {200, 20, 40}},
         {'H', {255, 140, 150}},
         {'G', {80, 140, 60}},
         {'P', {255, 170, 200}},
         {'L', {255, 220, 232}},
         {'Y', {250, 220, 80}},
         {'B', {90, 170, 240}},
         {'K', {120, 70, 40}},
         {'C', {240, 180, 100}},
         {'D', {200, 130, 60}}});
}

// The hull's T shade starts below the window and keeps to the right edge. The fins widen by one R
// cell per row, from one to three, before the K line that closes the hull. The flame is outlined
// with K only in its first two rows; below them O forms the edge around Y.
Canvas DrawSpaceship() {
    return FromAscii(
        {
            "......................",
            "..........KK..........",
            ".........KRRK.........",
            "........KRRRRK........",
            "........KSSSSK........",
            ".......KSSSSSSK.......",
            ".......KSSBBSSK.......",
            ".......KSBLLBSK.......",
            ".......KSBLBBSK.......",
            ".......KSSBBSSK.......",
            ".......KSSSSSSK.......",
            ".......KSSSSSTK.......",
            "......KKSSSSSTKK......",
            ".....KRKSSSSSTKRK.....",
            "....KRRKSSSSSTKRRK....",
            "...KRRRKSSSSSTKRRRK...",
            "...KRRKKKKKKKKKKRRK...",
            "...KKK..KOOOOK..KKK...",
            "........KOYYOK........",
            ".........OYYO.........",
            ".........OYYO.........",
            "..........OO..........",
            "......................",
        },
        {{'K', {40, 44, 60}},
         {'R', {220, 50, 50}},
         {'S', {220, 226, 234}},
         {'T', {160, 170, 186}},
         {'B', {40, 90, 160}},
         {'L', {130, 200, 250}},
         {'O', {250, 130, 30}},
         {'Y', {255, 224, 90}}});
}

// The fish faces left. The first W band covers nine rows and shifts one cell to the right in its
// top and bottom rows, which makes it look curved; the second covers seven. The glint in the eye
// shares the bands' W. The tail joins the body in the three middle rows, where O meets Y with no K
// between; above and below, outline and then background separate them.
Canvas DrawFish() {
    return FromAscii(
        {
            "..........................",
            "..........................",
            "...........KKKK...........",
            "..........KYYYYK..........",
            "........KKOOOOOOKK.....KK.",
            "......KKOOOWWOOOOOKK..KYK.",
            ".....KOOOOWWOOOWWOOOK.KYK.",
            "....KOOKKOWWOOOWWOOOOKYYK.",
            "...KOOKWKOWWOOOWWOOOOOYYK.",
            "...KOOKKKOWWOOOWWOOOOOYYK.",
            "...KOOOOOOWWOOOWWOOOOOYYK.",
            "....KOOOOOWWOOOWWOOOOKYYK.",
            ".....KOOOOWWOOOWWOOOK.KYK.",
            "......KKOOOWWOOOOOKK..KYK.",
            "........KKOOOOOOKK.....KK.",
            "..........KYYYYK..........",
            "...........KKKK...........",
            "..........................",
        },
        {{'K', {40, 30, 40}}, {'O', {250, 130, 30}}, {'W', {250, 246, 236}}, {'Y', {252, 200, 60}}});
}

// Three colours, each one connected area (a lasso tap paints each whole):
// the sky around the sun, the sun, the hill.
Canvas DrawSunnyHill() {
    // No '.' is used, so all 256 cells belong to one of the three colours. An edit must keep each
    // area in one piece by shared cell sides: the sun stops one column short of the right edge,
    // and the lone S that starts the twelfth row still joins the sky through the cell above it.
    return FromAscii(
        {
            "SSSSSSSSSSSSSSSS",
            "SSSSSSSSSSSYYYSS",
            "SSSSSSSSSSYYYYYS",
            "SSSSSSSSSSYYYYYS",
            "SSSSSSSSSSYYYYYS",
            "SSSSSSSSSSSYYYSS",
            "SSSSSSSSSSSSSSSS",
            "SSSSSSSSSSSSSSSS",
            "SSSSSSSSSSSSSSSS",
            "SSSSSGGGGSSSSSSS",
            "SSSGGGGGGGGSSSSS",
            "SGGGGGGGGGGGGSSS",
            "GGGGGGGGGGGGGGGS",
            "GGGGGGGGGGGGGGGG",
            "GGGGGGGGGGGGGGGG",
            "GGGGGGGGGGGGGGGG",
        },
        {{'S', {120, 190, 240}}, {'Y', {255, 210, 60}}, {'G', {90, 170, 80}}});
}

}  // namespace tesselka::content
