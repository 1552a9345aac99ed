#pragma once

// The window's geometry is given in twips, 1440 to the inch; Qt places
// widgets in logical pixels, so every length crosses here.

inline constexpr double TwipsPerInch = 1440.0;

int TwipsToPixels(double twips, double dotsPerInch);
double PixelsToTwips(int pixels, double dotsPerInch);
