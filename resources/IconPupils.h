#pragma once
// Where the About box's picture (GlancingLeft) has its pupils, in pixels of the 32 x 32 picture.
// The About box moves the eyes by painting squares over these pixels, so the picture in
// icons/icon3a.xpm and these numbers must agree.

#include <array>

struct PupilSquare {
    int X; // left column of the square
    int Y; // top row of the square
};

// Each pupil is a square of PupilSize x PupilSize pixels.
inline constexpr int PupilSize = 2;

// Left eye, right eye, as the picture draws them: glancing left.
inline constexpr std::array<PupilSquare, 2> PupilsLookingLeft{{{15, 25}, {23, 25}}};

// Left eye, right eye, glancing right: the same rows, three pixels further across. In the
// picture these squares are eye white.
inline constexpr std::array<PupilSquare, 2> PupilsLookingRight{{{18, 25}, {26, 25}}};

// The colours of the picture's pupils and eye whites, as 0xRRGGBB.
inline constexpr unsigned PupilRgb = 0x000000;
inline constexpr unsigned EyeWhiteRgb = 0xFFFFFF;
