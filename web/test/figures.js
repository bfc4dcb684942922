// Figures of the browser version in headless Chromium at 1280 x 720 (a benchmark, not a test):
// the game's own work per frame (measured inside the page: from the frame's start to its
// hand-back to the page) in the menu and in each level's recorded run, with its busiest frame;
// the frame rate the menu reaches; the download, gzip-compressed; the first menu frame after the
// page starts loading; the wasm heap at the end of each level (it only grows: its peak).
//   node web/test/figures.js            (after ./dev web; prints one JSON document)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {site, launch, serve, GamePage} = require('./browser.js');

const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const summary = (work) => {
  const sorted = [...work].sort((a, b) => a - b);
  const round = (v) => Math.round(v * 100) / 100;
  return {frames: sorted.length, median_ms: round(quantile(sorted, 0.5)),
          p99_ms: round(quantile(sorted, 0.99)), busiest_ms: round(sorted.at(-1))};
};

async function main() {
  const figures = {download_gzip_bytes: {}, levels: {}};
  let total = 0;
  for (const name of fs.readdirSync(site)) {
    const file = path.join(site, name);
    if (!fs.statSync(file).isFile()) continue;
    const size = zlib.gzipSync(fs.readFileSync(file), {level: 9}).length;
    figures.download_gzip_bytes[name] = size;
    total += size;
  }
  figures.download_gzip_total_bytes = total;

  const chrome = await launch();
  const server = await serve(site, 0, '127.0.0.1');
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    // The menu at the display's pace: ten seconds of its frames once the start-up is over.
    const menu = await GamePage.open(chrome.browser);
    await menu.page.goto(base + '?figures&noworker');
    figures.first_menu_frame_ms = (await menu.waitFor(menu.event('first-frame'))).ms;
    await menu.waitFor(menu.event('stored'), {what: 'the start-up'});
    await menu.page.evaluate(() => { window.formrunFigures().work.length = 0; });
    const seconds = 10;
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const work = (await menu.page.evaluate(() => window.formrunFigures().work)).slice();
    figures.menu = {...summary(work), frames_per_second: Math.round(work.length / seconds)};
    await menu.close();

    for (const level of [0, 1, 2, 3, 4]) {
      const game = await GamePage.open(chrome.browser);
      await game.page.goto(base + `?figures&level=${level}&input=replays/level_${level}.txt&until=win`);
      await game.waitFor(game.event('exit'), {seconds: 900});
      const {work: levelWork, heap} = await game.page.evaluate(() => window.formrunFigures());
      figures.levels[level] = {...summary(levelWork), wasm_heap_bytes: heap};
      await game.close();
    }
  } finally {
    await chrome.close();
    server.close();
  }
  console.log(JSON.stringify(figures, null, 2));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
