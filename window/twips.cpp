/*
 * Converts between twips and logical pixels; at 96 dpi, 15 twips make one pixel.
 */
#include "twips.h"

#include <cmath>

int TwipsToPixels(double twips, double dotsPerInch)
{
    return static_cast<int>(std::lround(twips * dotsPerInch / TwipsPerInch));
}

double PixelsToTwips(int pixels, double dotsPerInch) { return pixels * TwipsPerInch / dotsPerInch; }
