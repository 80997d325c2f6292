// The web program in Debian's chromium, as a child plays it on a tablet: a 1280 x 800 touch screen.
// A first launch taps through the splash, the day's bonus, the main screen, the story and level
// selection into card making, earns coins in two bicycle rounds from the coin popup, takes a photo in
// the photo booth and reaches the drawing pad; then the page is reloaded (coins and photo are still
// there) and reloaded offline (it still plays). Canvas screenshots are compared with small references
// in tests/web/refs/. Every wait is for something the page reports (screen, store, game time), with a
// generous limit, never a fixed sleep. Then first launches in Japanese, Arabic and Hindi browsers
// (tests/web/languages.mjs) check the text in their scripts.
//   node tests/web/route.mjs --site build-web/site --out build-web/web-test [--update-refs] [--languages-only]
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { W, H, kLong, kBrowserArgs, kSandbox, root, serve, chromiumPath, driver } from './browser.mjs';
import { playLanguages } from './languages.mjs';
import { compareShot } from './shots.mjs';

const here = path.join(root, 'tests/web');
const argv = process.argv.slice(2);
const opt = (name, def) => { const i = argv.indexOf(name); return i >= 0 ? argv[i + 1] : def; };
const site = path.resolve(opt('--site', path.join(root, 'build-web/site')));
const out = path.resolve(opt('--out', path.join(root, 'build-web/web-test')));
const updateRefs = argv.includes('--update-refs');
const languagesOnly = argv.includes('--languages-only');   // the other languages' launches alone
const refs = path.join(here, 'refs');
fs.mkdirSync(out, { recursive: true });
fs.mkdirSync(path.join(out, 'shots'), { recursive: true });

const log = fs.createWriteStream(path.join(out, 'console.log'));
const figures = {};
let failures = 0;

function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) ++failures;
  return ok;
}

// ------------------------------------------------------------------ the server and the browser
const server = await serve(site);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marbleglen-web-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: chromiumPath(),
  headless: true,
  chromiumSandbox: kSandbox,
  args: kBrowserArgs,
  viewport: { width: W, height: H },
  screen: { width: W, height: H },
  deviceScaleFactor: 1,
  hasTouch: true,
  isMobile: true,
  locale: 'en-US',
  serviceWorkers: 'allow',
});
const page = context.pages()[0] || await context.newPage();
page.on('console', (m) => log.write(`[${m.type()}] ${m.text()}\n`));
page.on('pageerror', (e) => log.write(`[pageerror] ${e.message}\n`));
const cdp = await context.newCDPSession(page);
const { status, report, until, untilRunning, waitGame, untilScreen, untilStore, target, frame, tap, tapTarget } = driver(page, cdp);

// ------------------------------------------------------------------ a bicycle round
// Steers the cart into the lane of the next watch (more time, so more hurdles passed) or arrow (a
// boost), as a child chasing them would, until the round is over.
const laneOf = (y) => (y < 380 ? 1 : y < 530 ? 2 : 3);   // the three lanes at 300, 455 and 605
async function playBicycle(takeShot) {
  const began = await page.evaluate(() => window.marbleglen.gameSeconds());
  let shotTaken = !takeShot;
  for (;;) {
    const r = await report();
    if (r.targets.some((t) => t.picture === 'Pausegame_Button.png')) return;
    const cart = r.sprites.find((x) => x.picture === 'Bicycle_Cart.png');
    if (cart) {
      const goal = r.sprites.filter((x) => (x.picture === 'L10_Watch.png' || x.picture === 'L10_aRROW.png') &&
        x.x > cart.x - 10 && x.x < cart.x + 700 && x.y > 250 && x.y < 700).sort((a, b) => a.x - b.x)[0];
      // The cart is drawn above its lane's line.
      const d = goal ? laneOf(goal.y) - laneOf(cart.y - 45) : 0;
      if (d > 0) await tap(180, 175);          // up
      else if (d < 0) await tap(834, 175);     // down
    }
    if (!shotTaken && (await page.evaluate(() => window.marbleglen.gameSeconds())) - began > 8) {
      shotTaken = true;
      await shot('bicycle');
    }
    await waitGame(0.2);
    if ((await page.evaluate(() => window.marbleglen.gameSeconds())) - began > 150) throw new Error('a bicycle round that never ends');
  }
}

// ------------------------------------------------------------------ screenshots
async function shot(name) {
  await frame();
  const png = await page.locator('#canvas').screenshot();
  fs.writeFileSync(path.join(out, 'shots', name + '.png'), png);
  const r = await compareShot(page, png, path.join(refs, name + '.png'), updateRefs);
  check(r.ok, `screenshot ${name}: ${r.why}`);
}

// ------------------------------------------------------------------ the route
const query = '?date=2026-04-30&seed=7&lang=en';
const t0 = Date.now();
if (!languagesOnly) try {
  await page.goto(server.url + 'index.html' + query);
  await untilRunning();
  let s = await status();
  figures.first_frame_ms = Math.round(s.firstFrameMs);
  figures.bytes_before_splash = s.bytesBeforeSplash;
  check(s.bytesBeforeSplash > 0 && s.bytesBeforeSplash <= 8 * 1024 * 1024,
    `fetched before the splash: ${(s.bytesBeforeSplash / 1048576).toFixed(2)} MiB (at most 8)`);

  await untilScreen('SplashActivity', 1);
  await shot('splash');
  await tap(538, 203);                         // the splash's play button
  await untilScreen('Main_screen');
  await target('Rewards_TODAY.png');
  await shot('bonus');
  await tapTarget('Rewards_TODAY.png');        // the first day's bonus: ten coins
  await untilStore('TotalCoinsInGame', 10);
  await waitGame(3.5);
  await shot('main');
  const music = (await report()).sounds.filter((x) => x.kind === 'music').pop();
  check(!!music && music.file === 'BG.mp3' && music.path !== '', `the music plays once its file is here (${JSON.stringify(music)})`);
  await tap(438, 280);                         // the main screen's play button
  await untilScreen('Story_View');
  await waitGame(2);
  await shot('story');
  await page.goBack();                         // the browser's back is the back key: on to level selection
  await untilScreen('LevelSelection', 2.5);     // the strip comes to rest
  await tapTarget('phase1.png');               // picture 1: card making
  await untilScreen('Card_View');
  await waitGame(3.2);
  await shot('card');

  // Tea making is behind 50 coins: its lock opens the coin popup, whose mini-games pay 25 a round.
  await tapTarget('Setting_next-button.png');
  await untilScreen('TeaMakeing_View');
  await tapTarget('Lock_.png');
  await tapTarget('Shop_Popup_Restore.png');   // "play mini-games"
  // Rounds until the photo booth's 50 coins are there: each that reaches its target pays 25.
  let rounds = 0, paid = 0;
  for (let coins = 10; coins < 60 && rounds < 5; ++rounds) {
    await tapTarget('MiniGameLevel_cycle.png');
    await untilScreen('Bicycle_Playarea', 1);
    await tap(512, 103);                       // the hint's play button (the first time it shows)
    await playBicycle(rounds === 0);
    await waitGame(1.5);                       // the reward flies into the counter
    const now = (await report()).store.TotalCoinsInGame;
    if (now > coins) ++paid;
    check(now === coins || now === coins + 25, `a bicycle round paid ${now - coins} coins (25 at its target, else none)`);
    coins = now;
    await tapTarget('Pausegame_Button.png');   // quit, back to the picker
    await untilScreen('TeaMakeing_View');
  }
  check(paid >= 2, `${paid} of ${rounds} bicycle rounds reached their target and paid`);
  figures.bicycle_rounds = rounds;
  await tapTarget('MiniGameLevel_close.png');
  await tapTarget('Shop_Close.png');

  // Each activity's next button, on to the photo booth.
  for (const next of ['CookieMaking_View', 'Dressup_View', 'TableDecorate_View', 'HatDecoration_View', 'Eating_View', 'Camera_View']) {
    const r = await report();
    const n = r.targets.filter((t) => /next/i.test(t.picture)).pop();
    if (!check(!!n, `a next button on ${r.screen}`)) throw new Error('no next button on ' + r.screen);
    await tap(n.x, n.y);
    await untilScreen(next);
  }
  await tapTarget('Lock_.png');                // the photo booth's lock: the coins open it
  await waitGame(1.5);
  await tap(91, 211);                          // the camera: a photo
  await until('the photo in the writable folder', () => 'Image_Save.png' in window.marbleglen.dataFiles());
  await waitGame(5);                           // the printed photo has flown out and lies still
  await shot('photo');
  await tapTarget('Setting_next-button.png');
  await untilScreen('Design_Lanscape');        // the drawing pad over the photo
  await waitGame(2);
  await shot('pad');

  const before = await report();
  const coins = before.store.TotalCoinsInGame;
  figures.route_frames = before.frames;
  figures.bytes_route = await page.evaluate(() => window.marbleglen.bytesFetched());
  figures.pack_bytes_route_needs = (await status()).neededBytes;
  figures.route_wall_s = Math.round((Date.now() - t0) / 1000);
  // Whatever was flushed is in IndexedDB once the last copy is done.
  await until('the writable folder copied to IndexedDB', () => {
    const s = window.marbleglen.status;
    return s.writes > 0 && s.synced === s.writes && !s.syncing;
  });
  check((await status()).syncFailures === 0, 'every copy to IndexedDB succeeded');
  const photoHash = await page.evaluate(() => window.marbleglen.dataFileHash('Image_Save.png'));

  // Reload: the coins and the photo are still there.
  await page.reload();
  await untilRunning();
  await untilScreen('SplashActivity');
  const after = await report();
  check(after.store.TotalCoinsInGame === coins, `coins after a reload: ${after.store.TotalCoinsInGame} (were ${coins})`);
  const hashAfter = await page.evaluate(() => 'Image_Save.png' in window.marbleglen.dataFiles() &&
    window.marbleglen.dataFileHash('Image_Save.png'));
  check(hashAfter === photoHash, 'the photo after a reload is the one taken');

  // Once the whole pack has come, the game plays without a network.
  await until('the whole pack', () => window.marbleglen.status.packFiles === window.marbleglen.status.packTotal);
  figures.bytes_whole_pack = await page.evaluate(() => window.marbleglen.bytesFetched());
  await context.setOffline(true);
  await page.reload();
  await untilRunning();
  await untilScreen('SplashActivity');
  await tap(538, 203);
  await untilScreen('Main_screen');
  check(true, 'offline: the page loads and plays from its service worker');
  await context.setOffline(false);

  // A slow connection: every pack file after the splash takes a while. The splash holds its touches and
  // says it is loading until the main screen's files are here, then plays on.
  const slow = await chromium.launch({ executablePath: chromiumPath(), headless: true, chromiumSandbox: process.getuid() !== 0,
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--no-first-run', '--disable-quic'] });
  try {
    const sctx = await slow.newContext({ viewport: { width: W, height: H }, hasTouch: true, isMobile: true, serviceWorkers: 'block' });
    const sp = await sctx.newPage();
    // What comes before the splash is asked for at once, in one burst; whatever is asked later is slow.
    let burst = 0;
    await sp.route('**/pack/**', async (route) => {
      burst = burst || Date.now();
      if (Date.now() - burst > 250) await new Promise((r) => setTimeout(r, 300));
      await route.continue();
    });
    await sp.goto(server.url + 'index.html' + query);
    await sp.waitForFunction(() => window.marbleglen && window.marbleglen.status.phase === 'running', null, { timeout: kLong });
    await sp.waitForFunction(() => window.marbleglen.status.screen === 'SplashActivity', null, { timeout: kLong });
    const held = await sp.evaluate(() => ({ waiting: window.marbleglen.status.waiting,
      shown: !document.getElementById('loading').classList.contains('hidden'),
      text: document.getElementById('loading-text').textContent }));
    check(held.waiting && held.shown && held.text.startsWith('Loading'),
      `a slow connection: the splash waits for the main screen's files and says so (${JSON.stringify(held)})`);
    await sp.waitForFunction(() => !window.marbleglen.status.waiting, null, { timeout: kLong, polling: 100 });
    check(await sp.evaluate(() => document.getElementById('loading').classList.contains('hidden')),
      'a slow connection: the loading bar goes once the files are here');
    await sctx.close();
  } finally {
    await slow.close();
  }
} catch (e) {
  check(false, e.message);
  await page.screenshot({ path: path.join(out, 'failure.png') }).catch(() => {});
}
const tLanguages = Date.now();
await playLanguages({ url: server.url, out, refs, updateRefs, check, log });
figures.languages_wall_s = Math.round((Date.now() - tLanguages) / 1000);
figures.test_wall_s = Math.round((Date.now() - t0) / 1000);
fs.writeFileSync(path.join(out, 'figures.json'), JSON.stringify(figures, null, 1));
await context.close();
server.proc.kill();
fs.rmSync(profile, { recursive: true, force: true });
log.end();
console.log(`web: ${failures ? 0 : 1} passed, ${failures ? 1 : 0} failed (figures in ${path.join(out, 'figures.json')})`);
process.exit(failures ? 1 : 0);
