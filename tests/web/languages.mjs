// First launches in a browser set to a language whose text needs the page's extra fonts (Arabic,
// Devanagari, Chinese/Japanese/Korean). Each plays in a fresh profile: the splash, the day's bonus on
// the main screen (its texts are TrueType labels in the language) and the story's first bubble, and
// checks that the game took the browser's language, that the script's fonts came before any text
// drew, and that the text drew in that script (close crops against references in tests/web/refs/).
import { chromium } from 'playwright-core';
import fs from 'node:fs';
import path from 'node:path';
import { W, H, kBrowserArgs, kSandbox, chromiumPath, driver, toPage } from './browser.mjs';
import { compareShot } from './shots.mjs';

// The language ids, title pictures and host codes are the game's table; the fonts are the script's.
const kLanguages = [
  { locale: 'ja-JP', code: 'ja', host: '6', title: 'Title_Japanese.png', fonts: /NotoSansCJK/ },
  // Then the player picks Japanese in the language pop-up while its fonts are still on their way.
  { locale: 'ar-EG', code: 'ar', host: '8', title: 'Title_Arabic.png', fonts: /NotoSansArabic/, pick: 'ja' },
  { locale: 'hi-IN', code: 'hi', host: '9', title: 'Title_Hindi.png', fonts: /NotoSansDevanagari/ },
];

// Crops of the canvas around text, in design units (x, y of the lower left corner, width, height).
const kCrops = {
  'bonus-title': { x: 300, y: 630, w: 480, h: 80 },    // the bonus's title: one line, large
  'bonus-footer': { x: 290, y: 140, w: 510, h: 125 },  // its footer: two wrapped lines
  story: { x: 232, y: 546, w: 200, h: 80 },            // the words in the first friend's bubble
};

// Of 255, over R, G and B: a line of boxes differs by 14 and more, the right text a few pixels off by under 4.
const kMaxTextDiff = 7;

export async function playLanguages({ url, out, refs, updateRefs, check, log }) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, chromiumSandbox: kSandbox, args: kBrowserArgs });
  try {
    for (const lang of kLanguages) {
      const began = Date.now();
      const context = await browser.newContext({ viewport: { width: W, height: H }, screen: { width: W, height: H },
        deviceScaleFactor: 1, hasTouch: true, isMobile: true, locale: lang.locale, serviceWorkers: 'block' });
      const lines = [];
      try {
        const page = await context.newPage();
        // The picked language's fonts are held back until the choice is made, as on a slow connection.
        const picked = kLanguages.find((l) => l.code === lang.pick);
        let release = () => {};
        if (picked) {
          const held = new Promise((r) => { release = r; });
          await page.route((u) => /\/pack\/fonts\//.test(u.pathname) && picked.fonts.test(u.pathname),
            async (route) => { await held; await route.continue(); });
        }
        lang.release = () => release();
        page.on('console', (m) => { lines.push(`[${m.type()}] ${m.text()}`); log.write(`${lang.code} [${m.type()}] ${m.text()}\n`); });
        page.on('pageerror', (e) => { lines.push(`[pageerror] ${e.message}`); log.write(`${lang.code} [pageerror] ${e.message}\n`); });
        await playOne(page, await context.newCDPSession(page), lang, url, { out, refs, updateRefs, check });
        const bad = lines.filter((l) => l.startsWith('[pageerror]') ||
          (/font/i.test(l) && /not found|cannot open/i.test(l) && lang.fonts.test(l)));
        check(bad.length === 0, `${lang.code}: no page error and no missing font of the language (${bad.slice(0, 3).join(' | ')})`);
      } catch (e) {
        check(false, `${lang.code}: ${e.message}`);
      } finally {
        await context.close();
      }
      console.log(`     ${lang.code}: ${Math.round((Date.now() - began) / 1000)} s`);
    }
  } finally {
    await browser.close();
  }
}

const fontsFetched = (page) => page.evaluate(() => performance.getEntriesByType('resource')
  .filter((e) => e.responseEnd > 0 && /\/pack\/fonts\//.test(e.name)).map((e) => decodeURIComponent(e.name)));

async function playOne(page, cdp, lang, url, { out, refs, updateRefs, check }) {
  const d = driver(page, cdp);
  // Text that bounces (the bonus's title and footer hop 10 units once a second) is shot a few times
  // over a hop and compared a few rows up and down: the best match counts. Boxes match no frame.
  async function shot(name, tries = 1, code = lang.code) {
    const c = kCrops[name];
    const a = toPage(c.x, c.y + c.h), b = toPage(c.x + c.w, c.y);
    const clip = { x: a.x, y: a.y, width: b.x - a.x, height: b.y - a.y };
    let best = null;
    for (let i = 0; i < (updateRefs ? 1 : tries); ++i) {
      if (i) await d.waitGame(1 / 12);
      const png = await page.screenshot({ clip });
      const r = await compareShot(page, png, path.join(refs, `${name}-${code}.png`), updateRefs && code === lang.code,
        { size: [160, Math.round(160 * c.h / c.w)], maxDiff: kMaxTextDiff, shiftY: tries > 1 ? 4 : 0 });
      if (!best || !(r.mean >= best.mean)) {
        best = r;
        fs.writeFileSync(path.join(out, 'shots', `${name}-${code}.png`), png);
      }
      if (r.mean !== undefined && r.mean < 1) break;
    }
    const r = best;
    // The whole canvas too, for whoever looks at a failure.
    await page.locator('#canvas').screenshot({ path: path.join(out, 'shots', `${name}-${code}-whole.png`) });
    check(r.ok, `${lang.code}: screenshot ${name}-${code}: ${r.why}`);
  }

  // No language in the address: the game and the page go by the browser's.
  await page.goto(url + 'index.html?date=2026-04-30&seed=7');
  await d.untilRunning();
  check(await page.evaluate(() => navigator.language) === lang.locale, `${lang.code}: the browser says ${lang.locale}`);
  await d.until('the game to say its language', () => window.marbleglen.status.language !== '');
  check((await d.status()).language === lang.code, `${lang.code}: the game speaks ${lang.code} (${(await d.status()).language})`);
  // The splash takes touches once the next screens' files and the language's fonts are here.
  await d.untilScreen('SplashActivity', 1);
  const fonts = await fontsFetched(page);
  check(fonts.some((f) => lang.fonts.test(f)), `${lang.code}: the script's fonts came before the first text (${fonts.map((f) => path.basename(f)).join(', ')})`);
  await d.tap(538, 203);                       // the splash's play button
  await d.untilScreen('Main_screen');
  const r = await d.report();
  check(r.sprites.some((s) => s.picture === lang.title), `${lang.code}: the main title is ${lang.title}`);
  const told = r.host_calls.filter((c) => c.method === 'call_multilang').map((c) => c.args[0]);
  check(told.length > 0 && told.every((a) => a === lang.host), `${lang.code}: the host was told language ${lang.host} (${told.join(', ')})`);
  await d.target('Rewards_TODAY.png');
  await d.waitGame(1);
  await d.frame();
  await shot('bonus-title', 14);
  await shot('bonus-footer', 14);
  await d.tapTarget('Rewards_TODAY.png', 0);
  await d.untilStore('TotalCoinsInGame', 10);
  await d.waitGame(3.5);
  await d.tap(438, 280);                       // the main screen's play button
  await d.untilScreen('Story_View', 0.8);     // the first bubble is open from 0.2 s to 3 s
  await d.frame();
  await shot('story');
  if (lang.pick) await pickLanguage(page, d, lang, kLanguages.find((l) => l.code === lang.pick), shot, check);
}

// Level selection's language pop-up: the new main screen holds its touches until the picked language's
// fonts are here, and the story then speaks it in its own script.
async function pickLanguage(page, d, from, to, shot, check) {
  await page.goBack();                          // the back key: the story goes on to level selection
  await d.untilScreen('LevelSelection', 2.5);
  const button = (await d.report()).sprites.find((s) => s.picture === 'Main_Multi_lang.png');
  await d.tap(button.x, button.y);
  await d.tapTarget(`Language_${to.host}.png`);
  await d.until('the game in the picked language', (c) => window.marbleglen.status.language === c, to.code);
  const held = await d.status();
  check(held.screen === 'Main_screen' && held.waiting,
    `${from.code} -> ${to.code}: the main screen waits for the picked language's fonts (${JSON.stringify({ screen: held.screen, waiting: held.waiting })})`);
  await d.waitGame(3);                          // the main screen has come in
  await d.tap(438, 280);                        // held back: no story yet, its words would be boxes
  await d.waitGame(1);
  if (!check((await d.status()).screen === 'Main_screen', `${from.code} -> ${to.code}: a touch while the fonts come opens nothing`))
    throw new Error('the story opened before its fonts');
  from.release();
  await d.untilScreen('Main_screen');
  const r = await d.report();
  check(r.store.MyMultiLanguageID === Number(to.host) && r.sprites.some((s) => s.picture === to.title),
    `${from.code} -> ${to.code}: the choice is stored and the main title is ${to.title}`);
  await d.tap(438, 280);
  await d.untilScreen('Story_View', 0.8);
  await d.frame();
  await shot('story', 1, to.code);
}
