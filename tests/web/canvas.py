"""The game's picture as the canvas holds it: read back from the page (the pixels the player's
screen shows), at the device's pixel ratio, in either way the page draws."""
import json

# Reads the canvas's pixels in the same task as a frame drawn into it (a WebGL canvas keeps its
# drawing only until the browser shows it): a copy into a 2D canvas, then statistics of regions
# given in canvas pixels. Each region answers how many of its pixels are transparent (never
# drawn) and how many are lit (neither transparent nor the letterbox's black), and a digest of
# its pixels to compare two readings by.
_READ = """((before, regions) => {
  if (before) daybrew(before);
  const canvas = document.getElementById('canvas');
  const copy = document.createElement('canvas');
  copy.width = canvas.width;
  copy.height = canvas.height;
  const g = copy.getContext('2d', { willReadFrequently: true });
  g.drawImage(canvas, 0, 0);
  const regions_ = regions.length ? regions : [[0, 0, canvas.width, canvas.height]];
  const out = regions_.map(([x, y, w, h]) => {
    x = Math.max(0, Math.round(x)); y = Math.max(0, Math.round(y));
    w = Math.max(1, Math.min(canvas.width - x, Math.round(w)));
    h = Math.max(1, Math.min(canvas.height - y, Math.round(h)));
    const d = g.getImageData(x, y, w, h).data;
    let transparent = 0, lit = 0, digest = 0;
    for (let i = 0; i < d.length; i += 4) {
      if (d[i + 3] === 0) transparent++;
      else if (d[i] + d[i + 1] + d[i + 2] > 24) lit++;
      digest = (Math.imul(digest, 31) + (d[i] | d[i + 1] << 8 | d[i + 2] << 16)) | 0;
    }
    return { pixels: w * h, transparent, lit, digest };
  });
  return { width: canvas.width, height: canvas.height, ratio: devicePixelRatio,
           cssWidth: canvas.getBoundingClientRect().width,
           cssHeight: canvas.getBoundingClientRect().height, regions: out };
})(%s, %s)"""


async def read(browser, regions=(), before="step 0.02"):
    """The canvas's size and the statistics of `regions` ([x, y, w, h] in canvas pixels; none:
    the whole canvas), read right after the driver line `before` (a frame, by default; None:
    as the page's own frames left it)."""
    return await browser.evaluate(_READ % (json.dumps(before), json.dumps(list(regions))))


def picture(width, height, aspect=16 / 9):
    """The game's letterboxed picture inside a canvas of `width` x `height` pixels."""
    if width / height > aspect:
        w, h = height * aspect, height
    else:
        w, h = width, width / aspect
    return (width - w) / 2, (height - h) / 2, w, h


def corners(width, height, share=0.08):
    """A region at each corner of the game's picture, `share` of its size on each side, named."""
    x, y, w, h = picture(width, height)
    rw, rh = w * share, h * share
    return {"upper left": [x, y, rw, rh], "upper right": [x + w - rw, y, rw, rh],
            "lower left": [x, y + h - rh, rw, rh], "lower right": [x + w - rw, y + h - rh, rw, rh]}
