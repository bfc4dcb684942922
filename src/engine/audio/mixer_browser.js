// The mixer of mixer_browser.cpp on the page's Web Audio. A chunk's samples are copied once into
// an AudioBuffer (a chunk that points into samples already copied, a clip played from a later
// place, shares their buffer); a channel plays one with an AudioBufferSourceNode through its
// own GainNode. Nothing here calls back into the program.
//
// A browser runs an audio context only after a gesture, and suspends it as it likes. A channel
// therefore keeps its place on the page's clock, heard or not, as a mixer channel does: it has a
// node only while the context runs, the channel plays unpaused and its volume is above 0, and
// each such node starts at the channel's place. So a sound started before the first touch is not
// heard late, and music started then is heard from where it has got to.
//
// `Module.formrunSound` is the page's view: the context's state as the channels last followed it,
// how many sounds the game has handed over and how many it has started.
mergeInto(LibraryManager.library, {
  $FormrunMixer: {
    context: null,
    rate: 44100,     // of the device: every buffer's
    chunks: null,    // Map: the chunk's address -> {buffer, from, seconds, samples, bytes}
    channels: null,  // [{chunk, loops, at, held, paused, volume, node, gain}]
    gesture: null,   // the listener that resumes the context
    visibility: null,
    now: function() { return performance.now() / 1000; },

    channel: function() {
      return {chunk: 0, loops: 0, at: 0, held: 0, paused: false, volume: 128, node: null,
              gain: null};
    },
    position: function(ch) { return ch.paused ? ch.held : FormrunMixer.now() - ch.at; },
    // Seconds the channel plays for in all (loops < 0: for ever).
    total: function(ch, c) { return ch.loops < 0 ? Infinity : c.seconds * (ch.loops + 1); },
    playing: function(ch) {
      const c = ch.chunk ? FormrunMixer.chunks.get(ch.chunk) : null;
      return !!c && FormrunMixer.position(ch) < FormrunMixer.total(ch, c);
    },
    each: function(channel, act) {
      const all = FormrunMixer.channels || [];
      if (channel < 0) all.forEach(act);
      else if (channel < all.length) act(all[channel]);
    },
    silence: function(ch) {
      if (!ch.node) return;
      const node = ch.node;
      node.onended = null;
      try { node.stop(); } catch (e) {}
      node.disconnect();
      ch.gain.disconnect();
      ch.node = null;
      ch.gain = null;
    },
    // Gives the channel a node, or takes it away, as what it plays and the context allow.
    sync: function(ch) {
      const M = FormrunMixer;
      const c = ch.chunk ? M.chunks.get(ch.chunk) : null;
      const at = M.position(ch);
      const total = c ? M.total(ch, c) : 0;
      if (!c || !c.buffer || ch.paused || ch.volume <= 0 || M.context.state !== 'running' ||
          at >= total) {
        M.silence(ch);
        return;
      }
      if (ch.node) {
        ch.gain.gain.value = ch.volume / 128;
        return;
      }
      const node = M.context.createBufferSource();
      const gain = M.context.createGain();
      node.buffer = c.buffer;
      gain.gain.value = ch.volume / 128;
      node.connect(gain);
      gain.connect(M.context.destination);
      if (ch.loops !== 0) {
        node.loop = true;
        node.loopStart = c.from;
        node.loopEnd = c.from + c.seconds;
      }
      const into = c.from + at % c.seconds;
      if (total === Infinity) node.start(0, into);
      else node.start(0, into, total - at);
      node.onended = () => {
        if (ch.node === node) M.silence(ch);
      };
      ch.node = node;
      ch.gain = gain;
      Module.formrunSound.started++;
    },
    syncAll: function() { FormrunMixer.channels.forEach(FormrunMixer.sync); },
  },

  formrun_mixer_open__deps: ['$FormrunMixer'],
  formrun_mixer_open: function(frequency) {
    const M = FormrunMixer;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    try {
      M.context = new Context();
    } catch (e) {
      return 0;
    }
    M.rate = frequency;
    M.chunks = new Map();
    M.channels = [];
    Module.formrunSound = {state: M.context.state, loaded: 0, started: 0};
    M.context.onstatechange = () => {
      M.syncAll();
      Module.formrunSound.state = M.context.state;
    };
    // Any of these may be the gesture the browser counts (a touch counts on its release in
    // some); each tries until the context runs.
    M.gesture = () => {
      if (M.context.state !== 'running' && document.visibilityState === 'visible')
        M.context.resume().catch(() => {});
    };
    for (const kind of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'keydown'])
      document.addEventListener(kind, M.gesture, true);
    // A hidden page draws no frames: its game stands still, and so does its sound.
    M.visibility = () => {
      if (document.visibilityState === 'hidden') M.context.suspend().catch(() => {});
      else M.gesture();
    };
    document.addEventListener('visibilitychange', M.visibility);
    return 1;
  },

  formrun_mixer_close__deps: ['$FormrunMixer'],
  formrun_mixer_close: function() {
    const M = FormrunMixer;
    if (!M.context) return;
    M.channels.forEach(M.silence);
    for (const kind of ['pointerdown', 'pointerup', 'touchstart', 'touchend', 'keydown'])
      document.removeEventListener(kind, M.gesture, true);
    document.removeEventListener('visibilitychange', M.visibility);
    M.context.onstatechange = null;
    M.context.close().catch(() => {});
    M.context = null;
    M.chunks = null;
    M.channels = null;
  },

  formrun_mixer_allocate__deps: ['$FormrunMixer'],
  formrun_mixer_allocate: function(count) {
    const all = FormrunMixer.channels;
    if (!all) return 0;
    if (count < 0) return all.length;
    while (all.length > count) FormrunMixer.silence(all.pop());
    while (all.length < count) all.push(FormrunMixer.channel());
    return count;
  },

  // Mono 16-bit samples at the device's rate.
  formrun_mixer_load__deps: ['$FormrunMixer'],
  formrun_mixer_load: function(chunk, samples, bytes) {
    const M = FormrunMixer;
    if (!M.context) return 0;
    const frames = bytes >> 1;
    for (const c of M.chunks.values()) {
      if (c.buffer && samples >= c.samples && samples + bytes <= c.samples + c.bytes &&
          (samples - c.samples) % 2 === 0) {
        M.chunks.set(chunk, {buffer: c.buffer, from: c.from + (samples - c.samples) / 2 / M.rate,
                             seconds: frames / M.rate, samples: samples, bytes: bytes});
        return 1;
      }
    }
    let buffer = null;
    if (frames > 0) {
      try {
        buffer = M.context.createBuffer(1, frames, M.rate);
      } catch (e) {
        return 0;
      }
      const out = buffer.getChannelData(0);
      const pcm = samples % 2 === 0 ? HEAP16.subarray(samples >> 1, (samples >> 1) + frames)
                                    : new Int16Array(HEAPU8.slice(samples, samples + 2 * frames).buffer);
      for (let i = 0; i < frames; ++i) out[i] = pcm[i] / 32768;
    }
    M.chunks.set(chunk, {buffer: buffer, from: 0, seconds: frames / M.rate, samples: samples,
                         bytes: bytes});
    Module.formrunSound.loaded++;
    return 1;
  },

  formrun_mixer_free__deps: ['$FormrunMixer'],
  formrun_mixer_free: function(chunk) {
    const M = FormrunMixer;
    if (!M.context) return;  // closed: nothing is kept
    M.channels.forEach((ch) => {
      if (ch.chunk === chunk) {
        ch.chunk = 0;
        M.silence(ch);
      }
    });
    M.chunks.delete(chunk);
  },

  // The channel it plays on (the first one free for -1), or -1.
  formrun_mixer_play__deps: ['$FormrunMixer'],
  formrun_mixer_play: function(channel, chunk, loops) {
    const M = FormrunMixer;
    if (!M.context || !M.chunks.has(chunk)) return -1;
    if (channel < 0) channel = M.channels.findIndex((ch) => !M.playing(ch));
    if (channel < 0 || channel >= M.channels.length) return -1;
    const ch = M.channels[channel];
    M.silence(ch);
    Object.assign(ch, {chunk: chunk, loops: loops, at: M.now(), held: 0, paused: false});
    M.sync(ch);
    return channel;
  },

  formrun_mixer_halt__deps: ['$FormrunMixer'],
  formrun_mixer_halt: function(channel) {
    FormrunMixer.each(channel, (ch) => {
      ch.chunk = 0;
      ch.paused = false;
      FormrunMixer.silence(ch);
    });
  },

  formrun_mixer_pause__deps: ['$FormrunMixer'],
  formrun_mixer_pause: function(channel) {
    const M = FormrunMixer;
    M.each(channel, (ch) => {
      if (ch.paused || !M.playing(ch)) return;
      ch.held = M.position(ch);
      ch.paused = true;
      M.sync(ch);
    });
  },

  formrun_mixer_resume__deps: ['$FormrunMixer'],
  formrun_mixer_resume: function(channel) {
    const M = FormrunMixer;
    M.each(channel, (ch) => {
      if (!ch.paused) return;
      ch.at = M.now() - ch.held;
      ch.paused = false;
      M.sync(ch);
    });
  },

  formrun_mixer_heard__deps: ['$FormrunMixer'],
  formrun_mixer_heard: function() {
    const context = FormrunMixer.context;
    return context && context.state === 'running' ? 1 : 0;
  },

  // The volume before (the average of all channels for -1); a volume below 0 only asks.
  formrun_mixer_volume__deps: ['$FormrunMixer'],
  formrun_mixer_volume: function(channel, volume) {
    const M = FormrunMixer;
    let before = 0, count = 0;
    M.each(channel, (ch) => {
      before += ch.volume;
      ++count;
      if (volume >= 0) {
        ch.volume = Math.min(volume, 128);
        M.sync(ch);
      }
    });
    return count ? Math.floor(before / count) : 0;
  },
});
