// What the browser tests and the figures share: the built page served on a free loopback port,
// Debian's Chromium started headless over the DevTools protocol, and pages whose console lines
// are gathered and awaited. Nothing waits on a clock: each wait is for a line, with a generous
// deadline that only turns a hang into a failure.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const puppeteer = require('puppeteer-core');
const {serve} = require('../serve.js');

const repo = path.resolve(__dirname, '..', '..');
const site = process.env.FORMRUN_WEB_SITE || path.join(repo, 'build-web', 'site');

// The Chromium on PATH (Debian's), never one a package downloads.
function chromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {}
  }
  return null;
}

// A folder that serves the site with extra files beside it (a deployment file, say).
function siteWith(extra) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-site-'));
  for (const name of fs.readdirSync(site)) fs.symlinkSync(path.join(site, name), path.join(folder, name));
  for (const [name, text] of Object.entries(extra)) fs.writeFileSync(path.join(folder, name), text);
  return folder;
}

async function launch() {
  const userDataDir = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-chromium-'));
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync', '--enable-unsafe-swiftshader',
                '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
                '--disable-backgrounding-occluded-windows',
                // As a phone's browser: a page's sound waits for a gesture.
                '--autoplay-policy=document-user-activation-required'];
  // Chromium's sandbox cannot start as root; as anyone else it stays on.
  if (process.geteuid && process.geteuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({executablePath: chromium(), headless: true, userDataDir,
                                          args, protocolTimeout: 600000});
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(userDataDir, {recursive: true, force: true});
    },
  };
}

// A page of its own browser context (its own storage), with every console line kept.
class GamePage {
  static async open(browser, {width = 1280, height = 720, touch = false, scale = 1} = {}) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({width, height, hasTouch: touch, isMobile: touch,
                            deviceScaleFactor: scale});
    return new GamePage(context, page);
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.lines = [];
    this.errors = [];
    this.waiters = [];
    // Addresses whose failed loads are expected: the shipped services address, where no server
    // runs in a test, and a server a test stopped or that refuses the page.
    this.allowedFailures = ['http://127.0.0.1:8787'];
    page.on('console', (message) => {
      const text = message.text();
      // FORMRUN_WEB_DEBUG=1 shows every console line but the frames' as it comes.
      if (process.env.FORMRUN_WEB_DEBUG && !text.startsWith('{"frame"'))
        console.error(`[page ${message.type()}] ${text}` +
                      (message.type() === 'error' ? ` (${message.location()?.url || ''})` : ''));
      if (message.type() === 'error') {
        const where = (message.location() && message.location().url) || '';
        if (!this.allowedFailures.some((a) => where.startsWith(a) || text.includes(a)))
          this.errors.push(text);
      }
      // The game's own warnings and errors (on its standard error) fail a test as the page's do.
      if (message.type() === 'info' && /^\[(warning|error)\]/.test(text) &&
          !this.allowedFailures.some((a) => text.includes(a)))
        this.errors.push(text);
      if (message.type() === 'log' && text.startsWith('{')) {
        try {
          this.add(JSON.parse(text));
        } catch {}
      }
    });
    page.on('pageerror', (error) => this.errors.push('page error: ' + error.message));
  }

  add(line) {
    this.lines.push(line);
    this.waiters = this.waiters.filter((w) => !w.match(line) || (w.resolve(line), false));
  }

  // The first line from now on (or already seen, with `seen`) that matches; after `seconds`
  // (generous: only a hang gets there) it fails, naming `what` and the page's errors.
  waitFor(match, {seconds = 300, seen = false, what = 'a console line'} = {}) {
    if (seen) {
      const found = this.lines.find(match);
      if (found) return Promise.resolve(found);
    }
    return new Promise((resolve, reject) => {
      const waiter = {match, resolve: (line) => {
        clearTimeout(waiter.timer);
        resolve(line);
      }};
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        const last = this.lines.slice(-3).map((l) => JSON.stringify(l)).join(' ');
        reject(new Error(`no ${what} within ${seconds} s (last lines: ${last}; errors: ` +
                         `${this.errors.join(' | ') || 'none'})`));
      }, seconds * 1000);
      this.waiters.push(waiter);
    });
  }

  // Does `act` (a touch sent to the page) and waits until the game has taken in a touch of
  // `kind` ('down', 'move', 'up'): its traced line (or the exit line, should the run end first).
  // Touches reach the game between its frames, at a frame no test can foretell; the line says
  // which one it was.
  async touched(kind, act) {
    const taken = this.waitFor((l) => (l.event === 'touch' && l.kind === kind) || l.event === 'exit',
                               {what: `the game taking in a touch ${kind}`});
    await act();
    return taken;
  }

  event(name, more = {}) {
    return (l) => l.event === name && Object.entries(more).every(([k, v]) => l[k] === v);
  }

  // A frame line of a traced run at or after frame `n`.
  frame(n) {
    return (l) => l.event === undefined && typeof l.frame === 'number' && l.frame >= n;
  }

  async close() {
    await this.context.close();
  }
}

// The attempts of a desktop headless run, for comparison.
function desktopRun(args) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), 'formrun-desktop-'));
  try {
    const out = execFileSync(path.join(repo, 'build', 'bin', 'formrun'),
                             ['--headless', ...args, '--data-dir', data],
                             {cwd: repo, stdio: ['ignore', 'pipe', 'ignore']});
    return out.toString().split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
  } finally {
    fs.rmSync(data, {recursive: true, force: true});
  }
}

module.exports = {repo, site, chromium, siteWith, launch, serve, GamePage, desktopRun};
