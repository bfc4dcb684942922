// The browser version played in Debian's Chromium, headless, as a player plays it: the recorded
// scripts through the page's address, real touches through the DevTools protocol, a reload over
// the saves kept in IndexedDB, and the services server running (and allowed) or stopped. Any
// page error or console error fails the test. Skipped (exit code 77 for ctest) when the browser
// version or Chromium is missing.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync, spawn} = require('child_process');
const {repo, site, chromium, siteWith, launch, serve, GamePage, desktopRun} =
  require('./browser.js');

if (!fs.existsSync(path.join(site, 'formrun.wasm')) || !chromium()) {
  console.log('browser test skipped: build the browser version (./dev web) and install chromium');
  process.exit(77);
}

const LEVELS = [0, 1, 2, 3, 4];
let chrome, server, base;

test.before(async () => {
  chrome = await launch();
  server = await serve(site, 0, '127.0.0.1');
  base = `http://127.0.0.1:${server.address().port}/`;
});

test.after(async () => {
  await chrome.close();
  server.close();
});

// Plays `query` to its end in a fresh page; its lines.
async function play(query, options = {}) {
  const game = await GamePage.open(chrome.browser, options);
  try {
    if (options.allowFailed) game.allowedFailures.push(options.allowFailed);
    await game.page.goto((options.base || base) + query);
    const exit = await game.waitFor(game.event('exit'), {seconds: 900, what: 'end of the run'});
    assert.deepStrictEqual(game.errors, []);
    return {exit: exit.code, lines: game.lines};
  } finally {
    await game.close();
  }
}

const attemptsOf = (lines) => lines.filter((l) => l.event === 'attempt')
  .map(({level, result, coins, jumps}) => ({level, result, coins, jumps}));

// One level after another: pages drawing at full speed side by side share one GPU process.
test('each recorded script wins its level in the browser as on the desktop', async () => {
  for (const level of LEVELS) {
    const script = `replays/level_${level}.txt`;
    const run = await play(`?level=${level}&input=${script}&until=win`);
    assert.strictEqual(run.exit, 0, `level ${level}`);
    const web = attemptsOf(run.lines);
    const desktop = attemptsOf(desktopRun(['--level', String(level), '--input',
                                           `tests/replays/level_${level}.txt`, '--until', 'win']));
    assert.deepStrictEqual(web, desktop, `level ${level}`);
    assert.strictEqual(web.at(-1).result, 'win');
    assert.strictEqual(web.at(-1).coins, 3);
  }
});

// Every touch is followed until the game has taken it in (its traced line names the frame), and
// every later step counts frames from there: touches reach the game between frames, and a page
// under load runs many more frames between two touches than an idle one.
test('touches swipe the strip to the next card, tap Play and jump', async () => {
  const game = await GamePage.open(chrome.browser, {touch: true});
  try {
    const touch = game.page.touchscreen;
    // The driver plays from the menu, one traced line a frame, until the first death.
    await game.page.goto(base + '?until=death&trace');
    await game.waitFor(game.frame(1), {what: 'the first frame'});
    // A swipe to the left over the card turns the strip to the second level.
    await game.touched('down', () => touch.touchStart(900, 330));
    for (let x = 820; x >= 340; x -= 80) await game.touched('move', () => touch.touchMove(x, 330));
    const released = await game.touched('up', () => touch.touchEnd());
    // The strip's turn takes well under 90 frames.
    await game.waitFor(game.frame(released.frame + 90), {seen: true, what: 'the strip settling'});
    const level = game.waitFor(game.event('scene', {name: 'level'}), {what: 'the level scene'});
    await touch.tap(640, 462);  // Play, on the card
    await level;
    // Presses of a few frames each, 45 frames apart, until the first death ends the run.
    const ended = (l) => l.event === 'attempt';
    let at = (await game.waitFor(game.frame(0), {what: 'a frame of the level'})).frame;
    for (let i = 0; i < 4; ++i) {
      const later = (n) => (l) => game.frame(n)(l) || ended(l);
      if (ended(await game.waitFor(later(at + 45), {seen: true, what: 'a frame'}))) break;
      const down = await game.touched('down', () => touch.touchStart(640, 400));
      if (down.event === 'exit') break;
      await game.waitFor(later(down.frame + 6), {seen: true, what: 'a frame'});
      const up = await game.touched('up', () => touch.touchEnd());
      if (up.event === 'exit') break;
      at = up.frame;
    }
    const attempt = await game.waitFor(ended, {seen: true, what: 'the end of the attempt'});
    assert.strictEqual(attempt.level, 1);
    assert.ok(attempt.jumps >= 1, `jumps: ${attempt.jumps}`);
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await game.close();
  }
});

// On a screen of two pixels a point the canvas is drawn at twice its size, and a touch still
// lands where it is shown.
test('on a high-density screen the canvas is drawn in its pixels and a tap hits Play', async () => {
  const game = await GamePage.open(chrome.browser, {touch: true, scale: 2});
  try {
    await game.page.goto(base + '?until=death&trace');
    await game.waitFor(game.frame(1), {what: 'the first frame'});
    const canvas = await game.page.evaluate(() => {
      const c = document.getElementById('canvas');
      return {width: c.width, height: c.height, cssWidth: c.clientWidth,
              cssHeight: c.clientHeight, ratio: devicePixelRatio};
    });
    assert.deepStrictEqual(canvas, {width: 2560, height: 1440, cssWidth: 1280, cssHeight: 720,
                                    ratio: 2});
    const level = game.waitFor(game.event('scene', {name: 'level'}), {what: 'the level scene'});
    const down = await game.touched('down', () => game.page.touchscreen.touchStart(640, 462));
    // The game's pixels are the screen's: the point of Play, from the bottom-left corner.
    assert.deepStrictEqual([down.x, down.y], [1280, 2 * (720 - 462)]);
    await game.touched('up', () => game.page.touchscreen.touchEnd());
    await level;
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await game.close();
  }
});

// The data folder's files as the page keeps them in IndexedDB.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const files = {};
      const store = open.result.transaction('FILE_DATA').objectStore('FILE_DATA');
      store.openCursor().onsuccess = (e) => {
        const cursor = e.target.result;
        if (!cursor) return resolve(files);
        if (cursor.value.contents)
          files[cursor.key] = Array.from(cursor.value.contents);
        cursor.continue();
      };
    };
  }));
}

test('a win is kept across a reload, in the desktop save format', async () => {
  const game = await GamePage.open(chrome.browser);
  try {
    await game.page.goto(base + '?level=0&input=replays/level_0.txt&until=win');
    const exit = await game.waitFor(game.event('exit'), {what: 'the end of the win'});
    // The saves as the run left them: stored after its end (an earlier store lacks the win).
    const after = (line) => (l) => l.event === 'stored' && game.lines.indexOf(l) > game.lines.indexOf(line);
    await game.waitFor(after(exit), {seen: true, what: 'the saves stored'});
    game.lines = [];
    await game.page.goto(base + '?until=seconds:1');
    await game.waitFor(game.event('exit'), {what: 'the end of the menu run'});
    await game.waitFor(game.event('stored'), {what: 'the saves stored'});
    const files = await storedFiles(game.page);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-web-saves-'));
    for (const [name, bytes] of Object.entries(files))
      if (name.startsWith('/persistent/formrun/'))
        fs.writeFileSync(path.join(folder, path.basename(name)), Buffer.from(bytes));
    const list = execFileSync(path.join(repo, 'build', 'bin', 'formrun-save'),
                              ['--data-dir', folder, 'list'], {stdio: ['ignore', 'pipe', 'ignore']})
      .toString();
    fs.rmSync(folder, {recursive: true, force: true});
    const value = (key) => (list.match(new RegExp(`^${key}\\s+\\S+\\s+(\\S+)`, 'm')) || [])[1];
    assert.strictEqual(value('Daybreakpnm'), '100', list);
    assert.strictEqual(value('Daybreakcs'), '3', list);
    for (const coin of [0, 1, 2]) assert.strictEqual(value(`Daybreakco${coin}`), '1', list);
    // The level select after the reload, on a phone held sideways: the gallery's picture.
    if (process.env.FORMRUN_WEB_PICTURE) {
      await game.page.setViewport({width: 844, height: 390, hasTouch: true, isMobile: true,
                                   deviceScaleFactor: 2});
      game.lines = [];
      await game.page.goto(base + '?until=seconds:3');
      await game.waitFor(game.event('summary'), {what: 'the menu run'});
      await game.page.screenshot({path: process.env.FORMRUN_WEB_PICTURE});
    }
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await game.close();
  }
});

// Two tabs of the game on one origin, as two games on one data folder: the second, opened as a
// player opens it, says the saves are in use and writes nothing; once the first is closed, the
// next tab has them.
test('a second tab says the saves are in use and writes nothing', async () => {
  const first = await GamePage.open(chrome.browser);
  const tab = async () => {
    const page = await first.context.newPage();
    await page.setViewport({width: 1280, height: 720});
    return new GamePage(first.context, page);
  };
  let second, third;
  try {
    await first.page.goto(base + '?until=seconds:1');
    await first.waitFor(first.event('exit'), {what: 'the first tab\'s run'});
    await first.waitFor(first.event('stored'), {seen: true, what: 'the first tab\'s saves stored'});
    const before = await storedFiles(first.page);

    second = await tab();
    const refused = second.waitFor(second.event('exit'), {what: 'the second tab\'s end'});
    await second.page.goto(base + '?noworker');
    assert.strictEqual((await refused).code, 1);
    const shown = await second.page.evaluate(() => document.body.innerText);
    assert.match(shown, /the saves are in use by the game in another tab; close it first/);
    await second.page.close();
    assert.deepStrictEqual(await storedFiles(first.page), before);
    assert.deepStrictEqual([...first.errors, ...second.errors], []);

    await first.page.close();
    third = await tab();
    const ended = third.waitFor(third.event('exit'), {what: 'the third tab\'s run'});
    await third.page.goto(base + '?until=seconds:1');
    assert.strictEqual((await ended).code, 0);
    assert.deepStrictEqual(third.errors, []);
  } finally {
    await first.close();
  }
});

// The data folder's files written back into IndexedDB, as the page's storage keeps them.
async function storeFiles(page, files) {
  return page.evaluate((files) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persistent');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const transaction = open.result.transaction('FILE_DATA', 'readwrite');
      const store = transaction.objectStore('FILE_DATA');
      for (const [name, bytes] of Object.entries(files))
        store.put({timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(bytes)}, name);
      transaction.oncomplete = () => resolve();
      transaction.onerror = () => reject(transaction.error);
    };
  }), files);
}

// The menu as a player opens it (no scripted run: the game has its sound): the browser lets
// the sound run from the first touch, the game then hands over the menu's music (none before:
// nothing is rendered that cannot be heard), and it is heard, or with both volumes at 0 in the
// settings nothing is.
test('sound starts with the first touch and follows the volumes', async () => {
  const game = await GamePage.open(chrome.browser, {touch: true});
  try {
    // The mixer's view once the game has handed over the music after a touch.
    const afterTouch = async () => {
      game.lines = [];
      await game.page.goto(base + '?noworker');
      await game.waitFor(game.event('first-frame'), {what: 'the first frame'});
      const before = await game.page.evaluate(() => window.formrunSound());
      assert.deepStrictEqual(before, {state: 'suspended', loaded: 0, started: 0});
      await game.page.touchscreen.tap(80, 80);
      await game.page.waitForFunction(() => window.formrunSound().state === 'running' &&
                                            window.formrunSound().loaded > 0,
                                      {polling: 50, timeout: 120000});
      return game.page.evaluate(() => window.formrunSound());
    };
    const heard = await afterTouch();
    assert.ok(heard.started >= 1 && heard.started <= heard.loaded, JSON.stringify(heard));

    // Both volumes at 0, as the settings' sliders leave them, in the saves the page keeps.
    await game.page.goto(base + '?until=seconds:1');
    await game.waitFor(game.event('stored'), {what: 'the saves stored'});
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-web-volumes-'));
    const files = {};
    try {
      for (const [name, bytes] of Object.entries(await storedFiles(game.page)))
        if (name.startsWith('/persistent/formrun/'))
          fs.writeFileSync(path.join(folder, path.basename(name)), Buffer.from(bytes));
      for (const key of ['sfx_vol', 'music_vol'])
        execFileSync(path.join(repo, 'build', 'bin', 'formrun-save'),
                     ['--data-dir', folder, 'set', '--role', 'volume', key, '0'],
                     {cwd: repo, stdio: 'ignore'});
      for (const name of fs.readdirSync(folder))
        files['/persistent/formrun/' + name] = Array.from(fs.readFileSync(path.join(folder, name)));
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
    // Written from a page of the origin without the game (the browser asks it for an icon the
    // server does not have): the game's page stores its own copy of the saves when it is left
    // (pagehide), and that store could land after these.
    game.allowedFailures.push(base + 'favicon.ico');
    await game.page.goto(base + 'manifest.webmanifest');
    await storeFiles(game.page, files);
    assert.deepStrictEqual(await afterTouch(), {state: 'running', loaded: 1, started: 0});
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await game.close();
  }
});

// With no services server (none runs at the shipped address in a test) the start-up falls back
// to the defaults and every level above was played all the same.
test('without the services the start-up says so and the menu plays', async () => {
  const run = await play('?until=seconds:1');
  assert.strictEqual(run.exit, 0);
  assert.strictEqual(run.lines.find((l) => l.event === 'services').origin, 'default');
});

// A services server on a free loopback port that lets pages of `origin` call it, its values
// (the shipped ones) linking to pictures it serves itself.
async function startServices(origin) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-web-services-'));
  const shipped = fs.readFileSync(path.join(repo, 'config', 'services-values.json'), 'utf8');
  const values = path.join(data, 'values.json');
  fs.writeFileSync(values, shipped);
  const child = spawn(path.join(repo, 'build', 'bin', 'formrun-services'),
                      ['--port', '0', '--data-dir', data, '--allow-origin', origin,
                       '--values', values], {stdio: ['ignore', 'ignore', 'pipe']});
  const stopped = new Promise((resolve) => child.on('exit', resolve));
  // Resolves on the first line of its standard error that matches `pattern`, from `from` on.
  let text = '';
  const said = (pattern, from = 0) => new Promise((resolve, reject) => {
    const look = () => {
      const found = text.slice(from).match(pattern);
      if (!found) return false;
      child.stderr.off('data', look);
      resolve(found);
      return true;
    };
    if (look()) return;
    child.stderr.on('data', look);
    child.on('exit', (code) => reject(new Error(`formrun-services ended (${code}): ${text}`)));
  });
  child.stderr.on('data', (chunk) => { text += chunk; });
  // Its address, from the line it prints once it listens; then the values again with their
  // links at that address, once the server has taken them in.
  const address = (await said(/on (http:\/\/127\.0\.0\.1:\d+)/))[1];
  await said(/values file .*: applied/);
  const from = text.length;
  fs.writeFileSync(values, shipped.replaceAll('http://127.0.0.1:8787', address));
  await said(/values file .*: applied/, from);
  return {
    address,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      await stopped;
      fs.rmSync(data, {recursive: true, force: true});
    },
  };
}

test('the services are used when running and allowed, and the game plays without them',
     async () => {
  const folder = siteWith({});
  const own = await serve(folder, 0, '127.0.0.1');
  const port = own.address().port;
  const allowed = `http://127.0.0.1:${port}`;
  const services = await startServices(allowed);
  try {
    // The shipped settings pointed at this server: its endpoints, and the port the
    // connectivity check probes.
    const deployment = JSON.parse(fs.readFileSync(path.join(repo, 'config', 'deployment.json'),
                                                  'utf8').replaceAll('http://127.0.0.1:8787',
                                                                     services.address));
    deployment.connectivity.probePort = Number(new URL(services.address).port);
    fs.writeFileSync(path.join(folder, 'deployment-test.json'), JSON.stringify(deployment));
    const query = '?config=deployment-test.json';
    const startup = (lines) => lines.find((l) => l.event === 'services');
    const remote = await play(query + '&until=seconds:1', {base: allowed + '/'});
    assert.strictEqual(startup(remote.lines).origin, 'remote');
    // The same page from an origin the server was not told of is refused.
    const refused = await play(query + '&until=seconds:1',
                               {base: `http://localhost:${port}/`, allowFailed: services.address});
    assert.strictEqual(startup(refused.lines).origin, 'default');
    await services.stop();
    const offline = await play(query + '&level=0&input=replays/level_0.txt&until=win',
                               {base: allowed + '/', allowFailed: services.address});
    assert.strictEqual(startup(offline.lines).origin, 'default');
    assert.strictEqual(offline.exit, 0);
    assert.strictEqual(attemptsOf(offline.lines).at(-1).result, 'win');
  } finally {
    await services.stop();
    if (own.listening) own.close();
    fs.rmSync(folder, {recursive: true, force: true});
  }
});


// The page as a player installs it: its manifest, and a service worker that keeps the game's
// files so that, once loaded, it opens with no server at all. A player's page (no scripted run)
// prints no scene lines: its first frame is the menu's, the scene the game starts in.
test('the manifest is served, the service worker keeps the game and it opens offline',
     async () => {
  const own = await serve(site, 0, '127.0.0.1');
  const address = `http://127.0.0.1:${own.address().port}/`;
  const game = await GamePage.open(chrome.browser);
  try {
    const manifest = await (await fetch(address + 'manifest.webmanifest')).json();
    assert.strictEqual(manifest.name, 'Formrun');
    assert.strictEqual(manifest.display, 'fullscreen');
    assert.strictEqual(manifest.orientation, 'landscape');
    assert.ok(manifest.start_url && manifest.short_name && manifest.background_color);
    const icon = await fetch(new URL(manifest.icons[0].src, address));
    assert.strictEqual(icon.status, 200);
    assert.strictEqual(icon.headers.get('content-type'), manifest.icons[0].type);
    // The game as a player opens it: the worker registers and keeps the files. The first frame
    // can come before the page's load is reported, so it is awaited from before.
    let first = game.waitFor(game.event('first-frame'), {what: 'the first frame'});
    await game.page.goto(address);
    await first;
    const worker = await game.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.ready;
      return {state: registration.active.state, kept: (await caches.keys()).length};
    });
    assert.deepStrictEqual(worker, {state: 'activated', kept: 1});
    // No server any more: the reload comes from the worker's copy and reaches the menu.
    own.closeAllConnections();
    await new Promise((resolve) => own.close(resolve));
    game.allowedFailures.push(address);
    first = game.waitFor(game.event('first-frame'), {what: 'the first frame offline'});
    await game.page.reload();
    await first;
    assert.strictEqual(await game.page.$eval('#message', (m) => m.textContent), '');
    assert.deepStrictEqual(game.errors, []);
  } finally {
    await game.close();
    if (own.listening) own.close();
  }
});
