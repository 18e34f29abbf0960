// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

// Window geometry is designed in twips; Qt works in device-independent pixels and scales those
// for HiDPI itself. 15 twips make a pixel at 96 dots per inch.
class Twips {
public:
    static constexpr int PerPixel = 15;

    // Pixels of a length in twips, a half going to the even neighbour.
    static int InPixel(double twips);
    static double DaPixel(int pixel);
    static QRect Rettangolo(int left, int top, int width, int height);
};
