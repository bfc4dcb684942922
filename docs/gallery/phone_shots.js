// The gallery's pictures of the browser version on a phone, taken in Debian's headless Chromium
// with touch on: the level select after a win of the first level, held sideways (844 x 390 CSS
// pixels at 3 device pixels each), and the same page held upright, letterboxed and asking to be
// turned. Each picture is taken while the game runs, a number of animation frames after its
// start-up: a canvas of a game that has ended is blank.
//   node docs/gallery/phone_shots.js     (after ./dev web and npm ci in web/test; from shots.sh)
'use strict';
const path = require('path');
const {site, launch, serve, GamePage} = require('../../web/test/browser.js');

const out = path.join(__dirname);
const PHONE = {hasTouch: true, isMobile: true, deviceScaleFactor: 3};

// Resolves after `n` of the page's animation frames: the menu's entry animations have played.
const frames = (page, n) => page.evaluate((count) => new Promise((resolve) => {
  const next = () => (--count > 0 ? requestAnimationFrame(next) : resolve());
  requestAnimationFrame(next);
}), n);

async function main() {
  const chrome = await launch();
  const server = await serve(site, 0, '127.0.0.1');
  const base = `http://127.0.0.1:${server.address().port}/`;
  const game = await GamePage.open(chrome.browser);
  try {
    // A win with every coin, kept in the page's storage: the card shows it after the reload.
    await game.page.goto(base + '?level=0&input=replays/level_0.txt&until=win');
    await game.waitFor(game.event('exit'), {seconds: 900, what: 'the end of the win'});
    // The win reaches the page's storage as the game ends (an earlier line is the start-up's).
    await game.waitFor(game.event('stored'), {what: 'the saves stored'});
    for (const [name, width, height] of [['web-phone', 844, 390], ['web-phone-upright', 390, 844]]) {
      await game.page.setViewport({width, height, ...PHONE});
      game.lines = [];
      await game.page.goto(base + '?noworker');
      await game.waitFor(game.event('stored'), {what: 'the start-up'});
      await frames(game.page, 90);
      await game.page.screenshot({path: path.join(out, name + '.png')});
      if (game.errors.length) throw new Error(game.errors.join(' | '));
      console.log(`docs/gallery/${name}.png`);
    }
  } finally {
    await game.close();
    await chrome.close();
    server.closeAllConnections();
    server.close();
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
