// Figures of the browser version in headless Chromium at 1280 x 720 (a benchmark, never a test):
// - the game's own work per frame (update and draw, timed by the engine's browser frame loop and
//   handed to the page): the menu at the display's pace for ten seconds, and each shipped level
//   played to its win by its recorded script (as fast as the page allows), as a whole and in its
//   busiest stretch (the five seconds of frames with the most work, after the first second's
//   start-up and level build); the frame rate reached;
// - the download (page, script, wasm, assets), gzip-compressed;
// - the first menu frame after the page starts loading, in fresh browser contexts;
// - the wasm heap at its peak over each level.
// The menu and each level: the quietest of three repeats.
//   ./dev bench web      (or node web/test/figures.js after ./dev web; FORMRUN_FIGURES_JSON=FILE
//                        also writes the figures as JSON)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {site, launch, serve, GamePage} = require('./browser.js');

const LEVELS = [0, 1, 2, 3, 4];
const STRETCH = 300;  // frames: five seconds of play
const START = 60;     // frames of the start-up and the level's build, left out of the stretch
const MENU_SECONDS = 10;
const LOADS = 5;
// Each measurement is made this many times and the quietest kept (the lowest p99): on a shared
// machine the slowest frames are mostly other processes' doing. The p99 of every repeat is given.
const REPEATS = 3;

const round = (v, places = 2) => Math.round(v * 10 ** places) / 10 ** places;
const quantile = (sorted, q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
const spread = (work) => {
  const sorted = Float64Array.from(work).sort();
  return {median_ms: round(quantile(sorted, 0.5)), p99_ms: round(quantile(sorted, 0.99)),
          max_ms: round(sorted.at(-1))};
};
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The run of STRETCH frames of play with the most work in all.
function busiest(work) {
  if (work.length <= START + STRETCH) return {from: 0, work};
  let sum = 0, best = -1, from = START;
  for (let i = START; i < work.length; ++i) {
    sum += work[i];
    if (i >= START + STRETCH) sum -= work[i - STRETCH];
    if (i >= START + STRETCH - 1 && sum > best) [best, from] = [sum, i - STRETCH + 1];
  }
  return {from, work: work.slice(from, from + STRETCH)};
}

// The slowest frames, as [frame, ms]: where the maximum comes from.
const slowest = (work, n = 3) => [...work.keys()].sort((a, b) => work[b] - work[a]).slice(0, n)
  .map((i) => [i, round(work[i])]);

// Each part of the download as a browser fetches it with gzip (the test's scripts left out).
function download() {
  const parts = {page: ['index.html', 'page.js', 'sw.js', 'manifest.webmanifest', 'icon.png'],
                 script: ['formrun.js'], wasm: ['formrun.wasm'], assets: ['formrun.data']};
  const sizes = {};
  let total = 0;
  for (const [part, files] of Object.entries(parts)) {
    sizes[part] = {bytes: 0, gzip_bytes: 0};
    for (const name of files) {
      const data = fs.readFileSync(path.join(site, name));
      sizes[part].bytes += data.length;
      sizes[part].gzip_bytes += zlib.gzipSync(data, {level: 9}).length;
    }
    total += sizes[part].gzip_bytes;
  }
  return {...sizes, total_gzip_bytes: total};
}

async function firstMenuFrame(browser, base) {
  const times = [];
  for (let i = 0; i < LOADS; ++i) {
    const page = await GamePage.open(browser);
    await page.page.goto(base + '?noworker');
    times.push((await page.waitFor(page.event('first-frame'), {what: 'the first frame'})).ms);
    await page.close();
  }
  return {median_ms: median(times), runs_ms: times};
}

async function menu(browser, base) {
  const game = await GamePage.open(browser);
  try {
    await game.page.goto(base + '?figures&noworker');
    await game.waitFor(game.event('stored'), {what: 'the start-up'});
    const repeats = [];
    for (let i = 0; i < REPEATS; ++i) {
      await game.page.evaluate(() => window.formrunFigures.reset());
      await new Promise((resolve) => setTimeout(resolve, MENU_SECONDS * 1000));
      const f = await game.page.evaluate(() => window.formrunFigures.read());
      repeats.push({frames: f.frames, ...spread(f.work),
                    frames_per_second: round(f.frames / f.seconds, 1),
                    heap_top_peak_bytes: f.heapTopPeak, wasm_memory_bytes: f.memory});
    }
    return quietest(repeats);
  } finally {
    await game.close();
  }
}

const quietest = (repeats) => ({...[...repeats].sort((a, b) => a.p99_ms - b.p99_ms)[0],
                                p99_ms_of_repeats: repeats.map((r) => r.p99_ms)});

async function levelOnce(browser, base, n) {
  const game = await GamePage.open(browser);
  try {
    await game.page.goto(base + `?figures&level=${n}&input=replays/level_${n}.txt&until=win`);
    const exit = await game.waitFor(game.event('exit'), {seconds: 900, what: 'the end of the run'});
    if (exit.code !== 0) throw new Error(`level ${n} ended with ${exit.code}: ${game.errors}`);
    const f = await game.page.evaluate(() => window.formrunFigures.read());
    const stretch = busiest(f.work);
    return {frames: f.frames, ...spread(f.work), slowest_frames: slowest(f.work),
            busiest: {from_frame: stretch.from, frames: stretch.work.length, ...spread(stretch.work)},
            frames_per_second: round(f.frames / f.seconds, 1), heap_top_peak_bytes: f.heapTopPeak,
            wasm_memory_bytes: f.memory};
  } finally {
    await game.close();
  }
}

const mb = (bytes) => round(bytes / 1e6, 2) + ' MB';

function table(figures) {
  const lines = [`| what (quietest of ${REPEATS}) | median | p99 (each repeat) | max | frames/s | ` +
                 'wasm heap peak (memory) |',
                 '|---|---|---|---|---|---|'];
  const m = figures.menu;
  const each = (r) => `${r.p99_ms} ms (${r.p99_ms_of_repeats.join(', ')})`;
  lines.push(`| menu, 10 s at the display's pace | ${m.median_ms} ms | ${each(m)} | ` +
             `${m.max_ms} ms | ${m.frames_per_second} | ${mb(m.heap_top_peak_bytes)} ` +
             `(${mb(m.wasm_memory_bytes)}) |`);
  for (const [n, l] of Object.entries(figures.levels)) {
    lines.push(`| level ${n}, whole run (${l.frames} frames) | ${l.median_ms} ms | ${each(l)} | ` +
               `${l.max_ms} ms (frame ${l.slowest_frames[0][0]}) | ${l.frames_per_second} | ${mb(l.heap_top_peak_bytes)} ` +
               `(${mb(l.wasm_memory_bytes)}) |`);
    const b = l.busiest;
    lines.push(`| level ${n}, busiest ${b.frames} frames (from ${b.from_frame}) | ${b.median_ms} ms | ` +
               `${b.p99_ms} ms | ${b.max_ms} ms | | |`);
  }
  const d = figures.download;
  lines.push('', '| download | bytes | gzip |', '|---|---|---|');
  for (const part of ['page', 'script', 'wasm', 'assets'])
    lines.push(`| ${part} | ${mb(d[part].bytes)} | ${mb(d[part].gzip_bytes)} |`);
  lines.push(`| total | | ${mb(d.total_gzip_bytes)} |`, '',
             `first menu frame: ${figures.first_menu_frame.median_ms} ms after the page starts ` +
             `loading (median of ${LOADS}: ${figures.first_menu_frame.runs_ms.join(', ')} ms)`);
  return lines.join('\n');
}

async function main() {
  const figures = {download: download()};
  const chrome = await launch();
  const server = await serve(site, 0, '127.0.0.1');
  const base = `http://127.0.0.1:${server.address().port}/`;
  try {
    figures.first_menu_frame = await firstMenuFrame(chrome.browser, base);
    figures.menu = await menu(chrome.browser, base);
    figures.levels = {};
    // One level after another: pages drawing side by side would share one GPU process.
    for (const n of LEVELS) {
      const repeats = [];
      for (let i = 0; i < REPEATS; ++i) repeats.push(await levelOnce(chrome.browser, base, n));
      figures.levels[n] = quietest(repeats);
    }
  } finally {
    await chrome.close();
    server.closeAllConnections();
    server.close();
  }
  if (process.env.FORMRUN_FIGURES_JSON)
    fs.writeFileSync(process.env.FORMRUN_FIGURES_JSON, JSON.stringify(figures, null, 2) + '\n');
  console.log(table(figures));
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
