// Canvas screenshots against small references: both are shrunk to 64 x 40 by the browser itself (no
// image library here), then compared pixel by pixel. A shot passes when it is not blank (its
// brightness varies) and differs from its reference by little on average, which tells one screen from
// another while allowing the small differences of animation and timing.
import fs from 'node:fs';

const kW = 64, kH = 40;
const kMaxMeanDiff = 14;      // of 255, over R, G and B
const kMinSpread = 10;        // standard deviation of brightness: below it the canvas is one colour

// Runs in the page: the PNGs (base64) shrunk to w x h RGBA, and the first as a small PNG (base64).
async function shrinkInPage([pngs, w, h]) {
  const out = [];
  for (const b64 of pngs) {
    const bytes = Uint8Array.from(atob(b64), (c) => c.charCodeAt(0));
    const bmp = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
    const c = new OffscreenCanvas(w, h);
    const g = c.getContext('2d');
    g.imageSmoothingQuality = 'high';
    g.drawImage(bmp, 0, 0, w, h);
    const px = Array.from(g.getImageData(0, 0, w, h).data);
    const small = await c.convertToBlob({ type: 'image/png' });
    const buf = new Uint8Array(await small.arrayBuffer());
    let s = '';
    for (const v of buf) s += String.fromCharCode(v);
    out.push({ px, png: btoa(s) });
  }
  return out;
}

// A close crop of text is shrunk less (`size`, keeping its glyphs' shapes) and may allow less (`maxDiff`).
// `shiftY` rows of vertical play are allowed (text that hops): the best of those shifts counts.
export async function compareShot(page, png, refPath, update, { size = [kW, kH], maxDiff = kMaxMeanDiff, shiftY = 0 } = {}) {
  const [w, h] = size;
  const have = fs.existsSync(refPath);
  const inputs = [png.toString('base64')];
  if (have && !update) inputs.push(fs.readFileSync(refPath).toString('base64'));
  const [shot, ref] = await page.evaluate(shrinkInPage, [inputs, w, h]);
  let sum = 0, sum2 = 0;
  const n = w * h;
  for (let i = 0; i < n; ++i) {
    const l = 0.3 * shot.px[4 * i] + 0.59 * shot.px[4 * i + 1] + 0.11 * shot.px[4 * i + 2];
    sum += l;
    sum2 += l * l;
  }
  const spread = Math.sqrt(Math.max(0, sum2 / n - (sum / n) ** 2));
  if (spread < kMinSpread) return { ok: false, why: `blank (brightness spread ${spread.toFixed(1)})` };
  if (update || !have) {
    fs.writeFileSync(refPath, Buffer.from(shot.png, 'base64'));
    return { ok: !!update, why: update ? 'reference written' : `no reference ${refPath} (run with --update-refs and look at it)` };
  }
  let mean = Infinity;
  for (let dy = -shiftY; dy <= shiftY; ++dy) {
    let diff = 0, count = 0;
    for (let y = Math.max(0, -dy); y < Math.min(h, h - dy); ++y) {
      for (let x = 0; x < w; ++x) {
        const a = 4 * (y * w + x), b = 4 * ((y + dy) * w + x);
        for (let c = 0; c < 3; ++c) diff += Math.abs(shot.px[a + c] - ref.px[b + c]);
        count += 3;
      }
    }
    mean = Math.min(mean, diff / count);
  }
  return { ok: mean <= maxDiff, mean, why: `mean difference ${mean.toFixed(1)} of at most ${maxDiff}, spread ${spread.toFixed(1)}` };
}
