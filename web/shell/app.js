// The page's side of the game: it brings the pack's files (the first screens' before the splash, the
// rest while the child plays), keeps the game's writable folder in IndexedDB, passes the browser's
// back to the game, and says in words what went wrong instead of leaving a blank canvas.
(function () {
  'use strict';
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');
  performance.setResourceTimingBufferSize(10000);

  // What the page's test hook (window.marbleglen) reads.
  const status = {
    phase: 'loading',        // loading, running, failed
    screen: '',              // the running screen's name
    language: '',            // the code of the language the game's texts are in
    fatal: '',               // the message shown when the game cannot play
    problem: '',             // a message shown over the game (storage, connection)
    waiting: false,          // touches are held while the next screens' files arrive
    firstFrameMs: 0,         // from the page's start to the end of the game's first frame
    bytesBeforeSplash: 0,    // bytes the page fetched before that frame
    packFiles: 0, packTotal: 0,
    neededBytes: 0,          // pack bytes the screens so far could not do without (before the splash, and gates)
    writes: 0, synced: 0,    // files the game wrote; of them, those in IndexedDB
    syncs: 0, syncing: false, syncFailures: 0,
    shared: [],              // names under which pictures were offered
  };
  const languages = params.get('lang') ? [params.get('lang')] : (navigator.languages || [navigator.language || 'en']);
  // The browser's language until the game says which it speaks (a stored choice may differ).
  let lang = String(languages[0] || 'en').split(/[-_]/)[0].toLowerCase();

  // ------------------------------------------------------------------ messages
  function fail(text) {
    if (status.phase === 'failed') return;
    status.phase = 'failed';
    status.fatal = text;
    $('loading').classList.add('hidden');
    canvas.classList.add('hidden');
    $('message-text').textContent = text;
    $('message').classList.remove('hidden');
  }
  $('message-reload').addEventListener('click', () => location.reload());
  let noticeTimer = 0;
  function notice(text, ms) {
    const n = $('notice');
    n.textContent = text;
    n.classList.remove('hidden');
    clearTimeout(noticeTimer);
    if (ms) noticeTimer = setTimeout(() => n.classList.add('hidden'), ms);
  }
  function problem(text) {
    status.problem = text;
    notice(text, 0);
  }
  function showLoading(text, fraction, over) {
    $('loading').classList.toggle('over', !!over);
    $('loading').classList.remove('hidden');
    $('loading-text').textContent = text;
    $('loading-bar').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
  }
  window.addEventListener('error', (e) => {
    if (status.phase !== 'running') fail('The game could not start: ' + (e.message || 'an error in the page') + '.');
  });

  // ------------------------------------------------------------------ checks before anything loads
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl2') || probe.getContext('webgl'))) {
    fail('This browser cannot draw the game: WebGL is turned off or not available. ' +
         'Turn on hardware acceleration, or open the game in another browser.');
    return;
  }
  if (!window.WebAssembly) {
    fail('This browser cannot run the game (it has no WebAssembly). Open it in a newer browser.');
    return;
  }
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});

  // ------------------------------------------------------------------ the pack
  let index = null;
  const have = new Set();        // pack files written into the game's file system
  const arrived = new Map();     // fetched before the file system exists
  let fsReady = false;
  const queue = [];              // names still to fetch, most wanted first
  const queued = new Set();
  let active = 0;
  const kParallel = 6;
  let onArrival = () => {};

  function writeToFs(name, bytes) {
    const FS = Module.FS;
    const path = '/pack/' + name;
    FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
    FS.writeFile(path, bytes);
  }
  function arrive(name, bytes) {
    if (fsReady) writeToFs(name, bytes);
    else arrived.set(name, bytes);
    if (status.phase === 'running' && /\.(mp3|m4a|ogg|wav|ttf|otf|ttc)$/.test(name)) {
      const at = Module._malloc(name.length * 4 + 1);
      Module.stringToUTF8(name, at, name.length * 4 + 1);
      Module._mg_file_arrived(at);
      Module._free(at);
    }
    have.add(name);
    status.packFiles = have.size;
    onArrival();
  }
  const packUrl = (name) => 'pack/' + name.split('/').map(encodeURIComponent).join('/');
  async function fetchOnce(url) {
    const res = await fetch(url);
    if (!res.ok) throw new Error('HTTP ' + res.status);
    return new Uint8Array(await res.arrayBuffer());
  }
  // A file that fails is tried again after a pause; `tries` 0 means for as long as it takes.
  async function fetchFile(name, tries, url) {
    for (let n = 1; ; ++n) {
      try {
        return await fetchOnce(url || packUrl(name));
      } catch (err) {
        if (tries && n >= tries) throw new Error(name + ' (' + err.message + ')');
        await new Promise((r) => setTimeout(r, Math.min(8000, 500 * 2 ** Math.min(n, 4))));
      }
    }
  }
  const inFlight = new Set();
  function pump() {
    while (active < kParallel && queue.length) {
      const name = queue.shift();
      queued.delete(name);
      if (have.has(name) || inFlight.has(name)) continue;
      ++active;
      inFlight.add(name);
      fetchFile(name, 0).then((bytes) => arrive(name, bytes)).finally(() => {
        --active;
        inFlight.delete(name);
        pump();
      });
    }
  }
  // Each file is fetched once: one here or on its way is not asked for again.
  function want(names, first) {
    const fresh = names.filter((n) => !have.has(n) && !inFlight.has(n) && index.files[n] !== undefined);
    if (first) {
      for (let i = fresh.length - 1; i >= 0; --i) {
        const at = queue.indexOf(fresh[i]);
        if (at >= 0) queue.splice(at, 1);
        queue.unshift(fresh[i]);
        queued.add(fresh[i]);
      }
    } else {
      for (const n of fresh) if (!queued.has(n)) { queue.push(n); queued.add(n); }
    }
    pump();
  }

  // A sound in a screen's list is the language's recording when there is one, else the plain file.
  function filesOfUse(use) {
    const out = [];
    const voice = 'voices/' + lang + '/' + use;
    if (index.files[voice] !== undefined) out.push(voice);
    if (index.files[use] !== undefined) out.push(use);
    return out;
  }
  function screenFiles(name) {
    const s = index.screens[name];
    return s ? s.use.flatMap(filesOfUse) : [];
  }
  // What must be here before a screen takes touches: its own files and those of every screen a touch
  // on it can lead to.
  // The first screen draws no text: the language's fonts come right after it, before any touch (and
  // again after a change of language, before the first touch on its screens).
  function gateFiles(name) {
    const s = index.screens[name];
    if (!s) return [];
    return [...new Set([...screenFiles(name), ...s.next.flatMap(screenFiles), ...fontFiles()])];
  }
  // Screens by their distance from `name`, along the ways a child can go.
  function screensFrom(name) {
    const seen = [name], todo = [name];
    while (todo.length) {
      const s = index.screens[todo.shift()];
      for (const n of s ? s.next : []) if (!seen.includes(n)) { seen.push(n); todo.push(n); }
    }
    return seen;
  }
  function fontFiles() {
    const fonts = Object.keys(index.files).filter((f) => f.startsWith('fonts/') && /\.(ttf|otf|ttc)$/.test(f));
    const needs = (f) => {
      if (/CJK/.test(f)) return ['ja', 'zh', 'ko'].includes(lang);
      if (/Arabic/.test(f)) return lang === 'ar';
      if (/Devanagari/.test(f)) return lang === 'hi';
      return true;
    };
    return fonts.filter(needs);
  }
  function bootFiles() {
    const core = Object.keys(index.files).filter((f) => !f.includes('/') && /\.(plist|fnt|map|txt)$/.test(f));
    // The screens after the first and the fonts follow at once (the first takes no touch until they are
    // here), but the next screens' sounds are small and some play at launch.
    const sounds = gateFiles(index.first).filter((f) => /\.(mp3|m4a|ogg|wav)$/.test(f));
    return [...new Set([...core, ...screenFiles(index.first), ...sounds])];
  }
  // After the first screens: along the ways from the running screen, then the language's voices, then
  // everything else (other languages' voices and fonts last), so the whole game is here for offline play.
  function streamRest() {
    for (const s of screensFrom(index.first)) want(screenFiles(s), false);
    const all = Object.keys(index.files);
    const rank = (f) => f.startsWith('voices/' + lang + '/') ? 0 : f.startsWith('voices/') ? 2 : f.startsWith('fonts/') ? (/CJK/.test(f) ? 4 : 3) : 1;
    want(all.slice().sort((a, b) => rank(a) - rank(b)), false);
  }

  // ------------------------------------------------------------------ touches wait for files
  let gate = [];
  const needed = new Set();
  function need(files) {
    for (const f of files) if (!needed.has(f)) { needed.add(f); status.neededBytes += index.files[f]; }
  }
  function updateGate() {
    if (!index || status.phase !== 'running') return;
    need(gateFiles(status.screen));
    gate = gateFiles(status.screen).filter((f) => !have.has(f));
    const was = status.waiting;
    status.waiting = gate.length > 0;
    if (status.waiting) {
      want(gate, true);
      for (const s of screensFrom(status.screen)) want(screenFiles(s), false);
      const total = gateFiles(status.screen).length;
      showLoading(navigator.onLine === false ? 'Waiting for the connection…' : 'Loading…', 1 - gate.length / Math.max(1, total), true);
    } else if (was) {
      $('loading').classList.add('hidden');
    }
  }
  // Touches, clicks and keys stop here, before the game's own listeners, while the page waits.
  function hold(e) {
    unlockAudio();
    if (status.waiting && status.phase === 'running') {
      e.stopImmediatePropagation();
      if (e.cancelable) e.preventDefault();
    }
  }
  for (const t of ['touchstart', 'touchmove', 'touchend', 'mousedown', 'mousemove', 'mouseup', 'keydown', 'keyup']) {
    window.addEventListener(t, hold, { capture: true, passive: false });
  }

  // ------------------------------------------------------------------ sound starts on the first touch
  function unlockAudio() {
    const ctx = window.Module && Module.SDL2 && Module.SDL2.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume().catch(() => {});
  }

  // ------------------------------------------------------------------ the writable folder
  // One copy at a time; a write during a copy asks for another. A copy can trip over a file the game
  // replaced meanwhile (its temporary file is gone): it is tried again, and only a copy that keeps
  // failing is told.
  let syncAgain = false, failedInARow = 0;
  function syncOut() {
    if (status.syncing) { syncAgain = true; return; }
    status.syncing = true;
    const writes = status.writes;
    Module.FS.syncfs(false, (err) => {
      status.syncing = false;
      if (err) {
        console.warn('marbleglen: copying the progress to IndexedDB failed: ' + (err.message || err.name || err));
        if (++failedInARow >= 3) {
          ++status.syncFailures;
          problem('Progress could not be saved: the browser\'s storage is full or was refused.');
        } else {
          syncAgain = true;
        }
      } else {
        failedInARow = 0;
        ++status.syncs;
        status.synced = writes;
        if (status.problem.startsWith('Progress could not be saved')) { status.problem = ''; $('notice').classList.add('hidden'); }
      }
      if (syncAgain) { syncAgain = false; setTimeout(syncOut, err ? 250 : 0); }
    });
  }

  // ------------------------------------------------------------------ the browser's back
  let leaving = false;
  history.pushState({ marbleglen: true }, '');
  window.addEventListener('popstate', () => {
    if (leaving) { history.back(); return; }
    history.pushState({ marbleglen: true }, '');
    if (status.phase === 'running' && !status.waiting) Module._mg_back();
  });

  // ------------------------------------------------------------------ share
  function share(path) {
    const bytes = Module.FS.readFile(path);
    const blob = new Blob([bytes], { type: 'image/png' });
    const d = new Date(), p = (n) => String(n).padStart(2, '0');
    const name = `Marbleglen ${d.getFullYear()}-${p(d.getMonth() + 1)}-${p(d.getDate())} ${p(d.getHours())}.${p(d.getMinutes())}.${p(d.getSeconds())}.png`;
    status.shared.push(name);
    const download = () => {
      const a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(a.href), 60000);
    };
    const file = new File([blob], name, { type: 'image/png' });
    if (navigator.canShare && navigator.canShare({ files: [file] })) {
      navigator.share({ files: [file], title: 'Marbleglen' }).catch((e) => { if (e.name !== 'AbortError') download(); });
    } else {
      download();
    }
  }

  function bytesFetched() {
    let sum = 0;
    for (const e of performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource')))
      sum += e.encodedBodySize || e.transferSize || 0;
    return sum;
  }

  // ------------------------------------------------------------------ the program
  const args = ['--size', Math.max(1, innerWidth) + 'x' + Math.max(1, innerHeight)];
  if (params.get('lang')) args.push('--lang', params.get('lang'));
  if (params.get('date')) args.push('--date', params.get('date'));
  if (params.get('seed')) args.push('--seed', params.get('seed'));

  let bootReady = null;
  const Module = window.Module = {
    arguments: args,
    canvas,
    print: (t) => console.log(t),
    printErr: (t) => console.warn(t),
    preRun: [() => {
      const FS = Module.FS;
      FS.mkdir('/pack');
      FS.mkdir('/data');
      Module.addRunDependency('mg-data');
      let storage = true;
      try {
        FS.mount(FS.filesystems.IDBFS, {}, '/data');
      } catch (e) {
        storage = false;
      }
      const loaded = (err) => {
        if (err || !storage) problem('Progress will not be kept: this browser refuses to store it.');
        Module.removeRunDependency('mg-data');
      };
      if (storage) FS.syncfs(true, loaded); else loaded(true);
      Module.addRunDependency('mg-boot');
      bootReady.then(() => {
        fsReady = true;
        for (const [name, bytes] of arrived) writeToFs(name, bytes);
        arrived.clear();
        Module.removeRunDependency('mg-boot');
      }, (err) => fail('A game file could not be loaded: ' + err.message + '. Check the connection, then try again.'));
    }],
    onAbort: (what) => fail('The game stopped unexpectedly (' + what + '). Try again.'),
    // Called by the program:
    mgFirstFrame: () => {
      status.firstFrameMs = performance.now();
      status.bytesBeforeSplash = bytesFetched();
      status.phase = 'running';
      $('loading').classList.add('hidden');
      canvas.focus();
      streamRest();
      updateGate();
    },
    mgScreen: (name) => { status.screen = name; updateGate(); },
    mgLanguage: (code) => {
      status.language = code;
      if (code === lang) return;
      lang = code;
      want(fontFiles(), true);
      updateGate();
    },
    mgFileWritten: (path) => { if (path.startsWith('/data/')) { ++status.writes; syncOut(); } },
    mgShare: share,
    mgMessage: (text) => notice(text, 4000),
    mgLeave: () => { leaving = true; history.back(); },
    mgScreenReport: () => {},
    mgFatal: () => fail('The game could not start in this browser (no drawing surface). Try another browser.'),
  };
  canvas.addEventListener('webglcontextlost', (e) => {
    e.preventDefault();
    fail('The browser stopped drawing the game (its graphics were reset). Reload to play on; progress is kept.');
  });

  window.marbleglen = {
    status,
    report: () => JSON.parse(Module.UTF8ToString(Module._mg_report())),
    gameSeconds: () => (status.phase === 'running' ? Module._mg_time() : 0),
    // The writable folder as the game sees it: name -> size.
    dataFiles: () => Object.fromEntries(Module.FS.readdir('/data').filter((n) => n[0] !== '.')
      .map((n) => [n, Module.FS.stat('/data/' + n).size])),
    dataFileHash: async (name) => {
      const d = await crypto.subtle.digest('SHA-256', Module.FS.readFile('/data/' + name));
      return Array.from(new Uint8Array(d), (b) => b.toString(16).padStart(2, '0')).join('');
    },
    bytesFetched,
    missingForScreen: () => gate.slice(),
  };

  // Before the splash: the index, then the first screens' files, beside the program's own download.
  showLoading('Loading…', 0);
  fetchFile('pack-index.json', 3, 'pack-index.json').then((res) => {
    index = JSON.parse(new TextDecoder().decode(res));
    status.packTotal = Object.keys(index.files).length;
    const boot = bootFiles();
    need(boot);
    let done = 0;
    const total = boot.reduce((s, f) => s + index.files[f], 0);
    bootReady = Promise.all(boot.map((f) => fetchFile(f, 4).then((bytes) => {
      done += index.files[f];
      showLoading('Loading…', done / total);
      arrive(f, bytes);
    })));
    onArrival = updateGate;
    const s = document.createElement('script');
    s.src = 'marbleglen.js';
    s.onerror = () => fail('The game could not be loaded. Check the connection, then try again.');
    document.body.appendChild(s);
  }, (err) => fail('The game could not be loaded: ' + err.message + '. Check the connection, then try again.'));
})();
