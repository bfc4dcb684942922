// Starts Formrun in the page: its saves from the browser's storage, its options from the address.
// The address takes the desktop driver's options: ?level=N&input=FILE&until=win|death|seconds:S
// |attempts:K&trace&fps=F&autoretry=on|off (input and until make a scripted run, as
// `formrun --headless`); the game's standard output goes to the console as it is (one JSON line
// each), its standard error as information, and its end as {"event":"exit","code":C}.
'use strict';

(() => {
  const saves = '/persistent';  // holds the data folder; kept in IndexedDB
  const query = new URLSearchParams(location.search);
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');

  const show = (text) => {
    message.textContent = text;
    message.classList.add('shown');
  };

  // The options of the desktop driver, as the address gives them.
  const args = ['--data-dir', saves + '/formrun'];
  const scripted = query.has('input') || query.has('until');
  if (scripted) args.push('--headless');
  if (query.has('level')) args.push('--level', query.get('level'));
  if (query.has('input')) args.push('--input', '/input/script.txt');
  if (query.has('until')) args.push('--until', query.get('until'));
  if (query.has('fps')) args.push('--fps', query.get('fps'));
  if (query.has('autoretry')) args.push('--auto-retry', query.get('autoretry'));
  if (query.has('trace')) args.push('--trace');
  if (query.has('config')) args.push('--config', '/input/deployment.json');

  // Only the first tab of the game on this origin holds the saves: the others say so and do not
  // write (a tab that closes lets go of them).
  const holdSaves = () => new Promise((resolve) => {
    if (!navigator.locks) return resolve(true);
    navigator.locks.request('formrun-saves', {ifAvailable: true}, (lock) => {
      resolve(lock !== null);
      return lock ? new Promise(() => {}) : undefined;  // held while the page lives
    });
  });

  const fetchText = async (url) => {
    const response = await fetch(url, {cache: 'no-store'});
    if (!response.ok) throw new Error(url + ': ' + response.status);
    return response.text();
  };

  const start = async () => {
    const held = await holdSaves();
    const inputs = {};
    let lastError = '';
    if (query.has('input')) inputs['script.txt'] = await fetchText(query.get('input'));
    if (query.has('config')) inputs['deployment.json'] = await fetchText(query.get('config'));
    const Module = {
      canvas: canvas,
      arguments: [],
      print: (line) => console.log(line),
      printErr: (line) => {
        if (line.startsWith('formrun: ')) lastError = line.slice(9);
        console.info(line);
      },
      formrunSavesHeld: held,
      formrunEnded: (code) => {
        console.log(JSON.stringify({event: 'exit', code: code}));
        if (code !== 0 && !scripted) show(lastError || 'Formrun has stopped (' + code + ').');
      },
    };
    // The first frame's time since the page began loading; with ?figures, what the game's frame
    // loop hands over after each frame: the milliseconds of its own work (update and draw) and
    // the top of its heap. Kept in an array made once, so measuring allocates nothing per frame.
    let first = true;
    const figures = query.has('figures') ?
      {work: new Float64Array(1 << 17), frames: 0, heapTopPeak: 0, since: 0, last: 0} : null;
    Module.formrunFrameWorked = (ms, heapTop) => {
      const now = performance.now();
      if (first) {
        first = false;
        console.log(JSON.stringify({event: 'first-frame', ms: Math.round(now)}));
      }
      if (!figures) return;
      if (figures.frames < figures.work.length) figures.work[figures.frames] = ms;
      if (figures.frames++ === 0) figures.since = now - ms;
      figures.last = now;
      figures.heapTopPeak = Math.max(figures.heapTopPeak, heapTop);
    };
    // The figures since the page began (or since the last reset).
    window.formrunFigures = {
      read: () => ({work: Array.from(figures.work.subarray(0, figures.frames)),
                    frames: figures.frames, seconds: (figures.last - figures.since) / 1000,
                    heapTopPeak: figures.heapTopPeak, memory: game.HEAPU8.length}),
      reset: () => { figures.frames = 0; figures.heapTopPeak = 0; },
    };
    const game = await createFormrun(Module);
    // The game's sound, once it has opened it: whether the browser lets it run (after the first
    // touch or key), how many sounds the game has handed over and how many it has started.
    window.formrunSound = () => game.formrunSound && {...game.formrunSound};
    const FS = game.FS;
    FS.mkdir('/input');
    for (const [name, text] of Object.entries(inputs)) FS.writeFile('/input/' + name, text);
    FS.mkdir(saves);
    FS.mount(game.IDBFS, {}, saves);
    await new Promise((resolve) => FS.syncfs(true, (error) => {
      if (error) console.info('the saved games could not be read from the browser: ' + error);
      resolve();
    }));

    // The files go back into the browser's storage when the game flushes them, and when the
    // page is hidden or closed; a write asked for during one runs after it.
    let writing = false, again = false;
    game.formrunPersist = () => {
      if (!held) return;
      if (writing) { again = true; return; }
      writing = true;
      FS.syncfs(false, (error) => {
        writing = false;
        if (error) console.info('the saves could not be stored in the browser: ' + error);
        if (again) { again = false; game.formrunPersist(); }
        else console.log(JSON.stringify({event: 'stored'}));
      });
    };
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'hidden') game.formrunPersist();
    });
    window.addEventListener('pagehide', () => game.formrunPersist());

    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    // In full screen, the page asks to keep landscape where the browser allows it.
    document.addEventListener('fullscreenchange', () => {
      if (document.fullscreenElement && screen.orientation && screen.orientation.lock)
        screen.orientation.lock('landscape').catch(() => {});
    });
    canvas.focus();
    game.callMain(args);
  };

  if ('serviceWorker' in navigator && !scripted && !query.has('noworker'))
    navigator.serviceWorker.register('sw.js').catch(() => {});
  start().catch((error) => {
    console.error('Formrun could not start: ' + error);
    show('Formrun could not start: ' + error);
  });
})();
