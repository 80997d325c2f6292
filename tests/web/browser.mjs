// What the web tests share: the local server, Debian's chromium, and a driver that waits on what the
// page reports (screen, store, game time) and touches the canvas as a finger does.
import { spawn, execFileSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const W = 1280, H = 800;          // the tablet's viewport, in CSS pixels
export const kLong = 240000;             // the longest any one wait may take (a slow machine, a cold cache)
export const kBrowserArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
  '--disable-quic', '--disable-features=Translate,MediaRouter', '--autoplay-policy=user-gesture-required'];
// The sandbox needs an unprivileged user; as root chromium refuses to start with it.
export const kSandbox = process.getuid() !== 0;

export function serve(site) {
  return new Promise((resolve, reject) => {
    const p = spawn('python3', [path.join(root, 'web/serve.py'), '--dir', site, '--port', '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
    p.stdout.setEncoding('utf8');
    p.stdout.on('data', (t) => {
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(t);
      if (m) resolve({ proc: p, url: m[0] });
    });
    p.on('exit', (code) => reject(new Error('the server ended with ' + code)));
  });
}

export function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch { /* next */ }
  }
  throw new Error('no chromium on the path (scripts/deps.sh --web installs it)');
}

// Design units (1024 x 768, origin bottom left) to the page: the game stretches to the viewport.
export const toPage = (x, y) => ({ x: x * W / 1024, y: (768 - y) * H / 768 });

export function driver(page, cdp) {
  const status = () => page.evaluate(() => window.marbleglen && window.marbleglen.status);
  const report = () => page.evaluate(() => window.marbleglen.report());
  async function until(what, fn, arg, timeout = kLong) {
    try {
      await page.waitForFunction(fn, arg, { timeout, polling: 100 });
    } catch (e) {
      const s = await status().catch(() => null);
      throw new Error(`waiting for ${what}: ${e.message.split('\n')[0]}; the page: ${JSON.stringify(s)}`);
    }
  }
  const untilRunning = () => until('the game to run', () => {
    const s = window.marbleglen && window.marbleglen.status;
    if (s && s.phase === 'failed') throw new Error('the page failed: ' + s.fatal);
    return s && s.phase === 'running';
  });
  // Game time, as a desktop script's `wait`: the same amount of play whatever the browser's speed.
  async function waitGame(seconds) {
    const from = await page.evaluate(() => window.marbleglen.gameSeconds());
    await until(`${seconds} s of game time`, (t) => window.marbleglen.gameSeconds() >= t, from + seconds);
  }
  // A screen, then a little play while it comes in (transitions and pop-ups take up to 1.5 s).
  async function untilScreen(name, settle = 1.5) {
    await until(`screen ${name}`, (n) => {
      const s = window.marbleglen.status;
      return s.screen === n && !s.waiting;
    }, name);
    if (settle) await waitGame(settle);
  }
  const untilStore = (key, value) => until(`store ${key} = ${value}`, ([k, v]) => {
    const s = window.marbleglen.status;
    return !s.waiting && window.marbleglen.report().store[k] === v;
  }, [key, value]);
  // A target (a menu item a tap would press now) showing `picture`; its centre in design units.
  async function target(picture) {
    await until(`a target ${picture}`, (p) => !window.marbleglen.status.waiting &&
      window.marbleglen.report().targets.some((t) => t.picture === p), picture);
    const t = (await report()).targets.filter((x) => x.picture === picture).pop();
    return { x: t.x, y: t.y };
  }
  const frame = () => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
  async function touch(type, x, y) {
    const p = toPage(x, y);
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }] });
  }
  async function tap(x, y) {
    await touch('touchStart', x, y);
    await frame();
    await touch('touchEnd', x, y);
    await frame();
  }
  // Pop-ups grow in: the tap goes once the target has shown a while.
  async function tapTarget(picture, settle = 1) {
    await target(picture);
    if (settle) await waitGame(settle);
    const t = await target(picture);
    await tap(t.x, t.y);
  }
  return { status, report, until, untilRunning, waitGame, untilScreen, untilStore, target, frame, tap, tapTarget };
}
