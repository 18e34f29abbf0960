// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/Twips.h"

#include <cmath>

int Twips::InPixel(double twips) {
    // nearbyint follows the default rounding mode, which sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(twips / PerPixel));
}

double Twips::DaPixel(int pixel) {
    return static_cast<double>(pixel) * PerPixel;
}

QRect Twips::Rettangolo(int left, int top, int width, int height) {
    return QRect(InPixel(left), InPixel(top), InPixel(width), InPixel(height));
}
