// The page's form scaled to the viewport as the desktop window is to its
// screen: by the viewport's height over the 768 pixels it was designed for,
// fonts included. Two limits keep it usable where the desktop rule alone
// would not: it never shrinks below its design size, unless the viewport
// cannot hold it whole at that size (a phone on its side), and then only to
// the largest size that fits; and it is never wider than the viewport.

const DesignScreenHeight = 768;
// The client area, 4680 x 3240 twips, in CSS pixels at 15 twips each.
const DesignClientWidth = 312;
const DesignClientHeight = 216;

export function ScaleFactor(viewportWidth, viewportHeight) {
  const proportional = viewportHeight / DesignScreenHeight;
  const fitsWhole = Math.min(viewportWidth / DesignClientWidth, viewportHeight / DesignClientHeight);
  const floor = Math.min(1, fitsWhole);
  return Math.min(Math.max(proportional, floor), viewportWidth / DesignClientWidth);
}

export function ScaleToScreen(root = document.documentElement) {
  root.style.setProperty("--scale", String(ScaleFactor(root.clientWidth, root.clientHeight)));
}
