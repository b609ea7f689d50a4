// The page's side of the browser build: it loads the module, the content pack and the fonts, gives the
// module the few WASI calls it makes (files from the in-memory content, the console for its error lines)
// and its own imports (drawing with WebGL 2, texts, Web Audio, vibration, local storage, new tabs), and
// runs one game frame per 1/60 s of the browser's animation frames.
'use strict';

(() => {
  const STEP_MS = 1000 / 60;
  const PREFS_KEY = 'inkling.prefs';
  let fonts = []; // the site's fonts: {family, key ("file#face"), metrics, chars}
  const startedAt = performance.now();
  const canvas = document.getElementById('game');
  const status = document.getElementById('status');
  const encoder = new TextEncoder();
  const decoder = new TextDecoder();

  // What automation reads (the browser test): the hub's raises so far and when the first level showed.
  const inkling = (window.inkling = { raises: [], firstLevelMs: null, failed: null, frames: 0, busyMs: 0 });
  // ?frames=N stops the game after N frames, with frame N on the canvas (as the desktop's --frames).
  const stopAfter = Number(new URLSearchParams(location.search).get('frames')) || 0;

  let module = null;
  let memory = null;
  const mem8 = () => new Uint8Array(memory.buffer);
  const view = () => new DataView(memory.buffer);
  const readText = (ptr, len) => decoder.decode(mem8().subarray(ptr, ptr + len));
  const cText = (ptr) => {
    const m = mem8();
    let end = ptr;
    while (m[end]) end++;
    return decoder.decode(m.subarray(ptr, end));
  };

  function fail(message) {
    inkling.failed = message;
    console.error('inkling: ' + message);
    status.textContent = 'The game stopped: ' + message;
    status.hidden = false;
  }

  // ---- files: the content pack, read-only, under /content ----

  const files = new Map(); // path without the leading slash -> bytes
  const dirs = new Set(['']);
  function addFile(path, bytes) {
    files.set(path, bytes);
    const parts = path.split('/');
    for (let i = 1; i < parts.length; i++) dirs.add(parts.slice(0, i).join('/'));
  }
  function unpack(buffer) {
    // [u32 index length][index: JSON [[path, offset, size], ...]][bytes]
    const indexLength = new DataView(buffer).getUint32(0, true);
    const index = JSON.parse(decoder.decode(new Uint8Array(buffer, 4, indexLength)));
    const base = 4 + indexLength;
    for (const [path, offset, size] of index) addFile('content/' + path, new Uint8Array(buffer, base + offset, size));
  }

  // ---- WASI: just what the module imports ----

  const ERRNO = { SUCCESS: 0, BADF: 8, INVAL: 28, ISDIR: 31, NOENT: 44, NOSYS: 52, NOTDIR: 54, ROFS: 69 };
  const FILETYPE = { CHARACTER: 2, DIRECTORY: 3, REGULAR: 4 };
  const fds = new Map(); // fd -> {kind: 'dir'|'file', path, bytes, pos}
  fds.set(3, { kind: 'dir', path: '' }); // the one preopened directory: /
  let nextFd = 4;
  const lines = { 1: '', 2: '' };

  function resolve(dirFd, ptr, len) {
    const dir = fds.get(dirFd);
    if (!dir || dir.kind !== 'dir') return null;
    const parts = [];
    for (const part of ((dir.path ? dir.path + '/' : '') + readText(ptr, len)).split('/')) {
      if (part === '' || part === '.') continue;
      if (part === '..') parts.pop();
      else parts.push(part);
    }
    return parts.join('/');
  }
  function writeFilestat(ptr, type, size) {
    const v = view();
    for (let i = 0; i < 64; i += 8) v.setBigUint64(ptr + i, 0n, true);
    v.setUint8(ptr + 16, type);
    v.setBigUint64(ptr + 24, 1n, true);
    v.setBigUint64(ptr + 32, BigInt(size), true);
  }

  const wasi = {
    environ_sizes_get(countPtr, sizePtr) {
      view().setUint32(countPtr, 0, true);
      view().setUint32(sizePtr, 0, true);
      return ERRNO.SUCCESS;
    },
    environ_get() {
      return ERRNO.SUCCESS;
    },
    proc_exit(code) {
      throw new Error('the module exited with ' + code);
    },
    fd_prestat_get(fd, ptr) {
      if (fd !== 3) return ERRNO.BADF;
      view().setUint32(ptr, 0, true); // a directory
      view().setUint32(ptr + 4, 1, true); // "/"
      return ERRNO.SUCCESS;
    },
    fd_prestat_dir_name(fd, ptr, len) {
      if (fd !== 3 || len < 1) return ERRNO.BADF;
      mem8()[ptr] = 0x2f;
      return ERRNO.SUCCESS;
    },
    fd_fdstat_get(fd, ptr) {
      const v = view();
      let type = FILETYPE.CHARACTER;
      if (fd > 2) {
        const f = fds.get(fd);
        if (!f) return ERRNO.BADF;
        type = f.kind === 'dir' ? FILETYPE.DIRECTORY : FILETYPE.REGULAR;
      }
      v.setUint8(ptr, type);
      v.setUint16(ptr + 2, 0, true);
      v.setBigUint64(ptr + 8, 0xffffffffffffffffn, true);
      v.setBigUint64(ptr + 16, 0xffffffffffffffffn, true);
      return ERRNO.SUCCESS;
    },
    fd_fdstat_set_flags() {
      return ERRNO.SUCCESS;
    },
    fd_filestat_get(fd, out) {
      // The capped file reader asks an open file whether it is a regular one, and its size.
      const f = fds.get(fd);
      if (!f) return ERRNO.BADF;
      if (f.kind === 'dir') writeFilestat(out, FILETYPE.DIRECTORY, 0);
      else writeFilestat(out, FILETYPE.REGULAR, f.bytes.length);
      return ERRNO.SUCCESS;
    },
    path_filestat_get(dirFd, flags, ptr, len, out) {
      const path = resolve(dirFd, ptr, len);
      if (path === null) return ERRNO.BADF;
      if (files.has(path)) writeFilestat(out, FILETYPE.REGULAR, files.get(path).length);
      else if (dirs.has(path)) writeFilestat(out, FILETYPE.DIRECTORY, 0);
      else return ERRNO.NOENT;
      return ERRNO.SUCCESS;
    },
    path_open(dirFd, dirFlags, ptr, len, oflags, rightsBase, rightsInheriting, fdFlags, fdOut) {
      const path = resolve(dirFd, ptr, len);
      if (path === null) return ERRNO.BADF;
      if (oflags & (1 | 4 | 8)) return ERRNO.ROFS; // create, exclusive, truncate: the files are read-only
      let entry;
      if (files.has(path)) {
        if (oflags & 2) return ERRNO.NOTDIR;
        entry = { kind: 'file', path, bytes: files.get(path), pos: 0 };
      } else if (dirs.has(path)) {
        entry = { kind: 'dir', path };
      } else {
        return ERRNO.NOENT;
      }
      const fd = nextFd++;
      fds.set(fd, entry);
      view().setUint32(fdOut, fd, true);
      return ERRNO.SUCCESS;
    },
    fd_close(fd) {
      if (!fds.has(fd) || fd === 3) return ERRNO.BADF;
      fds.delete(fd);
      return ERRNO.SUCCESS;
    },
    fd_read(fd, iovs, count, nread) {
      const f = fds.get(fd);
      if (!f) return ERRNO.BADF;
      if (f.kind !== 'file') return ERRNO.ISDIR;
      const v = view();
      const m = mem8();
      let total = 0;
      for (let i = 0; i < count; i++) {
        const buf = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        const n = Math.min(len, f.bytes.length - f.pos);
        m.set(f.bytes.subarray(f.pos, f.pos + n), buf);
        f.pos += n;
        total += n;
        if (n < len) break;
      }
      v.setUint32(nread, total, true);
      return ERRNO.SUCCESS;
    },
    fd_seek(fd, offset, whence, out) {
      const f = fds.get(fd);
      if (!f) return ERRNO.BADF;
      if (f.kind !== 'file') return ERRNO.ISDIR;
      const base = whence === 0 ? 0 : whence === 1 ? f.pos : f.bytes.length;
      const pos = base + Number(offset);
      if (pos < 0) return ERRNO.INVAL;
      f.pos = pos;
      view().setBigUint64(out, BigInt(pos), true);
      return ERRNO.SUCCESS;
    },
    fd_write(fd, iovs, count, nwritten) {
      if (fd !== 1 && fd !== 2) return ERRNO.BADF;
      const v = view();
      let total = 0;
      for (let i = 0; i < count; i++) {
        const buf = v.getUint32(iovs + i * 8, true);
        const len = v.getUint32(iovs + i * 8 + 4, true);
        lines[fd] += readText(buf, len);
        total += len;
      }
      let at;
      while ((at = lines[fd].indexOf('\n')) >= 0) {
        const line = lines[fd].slice(0, at);
        lines[fd] = lines[fd].slice(at + 1);
        (fd === 2 ? console.warn : console.log)(line);
      }
      v.setUint32(nwritten, total, true);
      return ERRNO.SUCCESS;
    },
  };

  // ---- drawing: one list of triangles a frame ----

  const gl = canvas.getContext('webgl2', { antialias: true, alpha: false, preserveDrawingBuffer: true });
  let program = null;
  let sizeUniform = null;
  let vertexBuffer = null;
  let white = null;
  const textures = new Map();
  let nextTexture = 1;

  function compile(type, source) {
    const shader = gl.createShader(type);
    gl.shaderSource(shader, source);
    gl.compileShader(shader);
    if (!gl.getShaderParameter(shader, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(shader));
    return shader;
  }
  function setUpGl() {
    program = gl.createProgram();
    gl.attachShader(
      program,
      compile(
        gl.VERTEX_SHADER,
        `#version 300 es
        in vec2 position; in vec4 color; in vec2 uv;
        uniform vec2 size;
        out vec4 vColor; out vec2 vUv;
        void main() {
          vColor = color; vUv = uv;
          gl_Position = vec4(position.x / size.x * 2.0 - 1.0, 1.0 - position.y / size.y * 2.0, 0.0, 1.0);
        }`
      )
    );
    gl.attachShader(
      program,
      compile(
        gl.FRAGMENT_SHADER,
        `#version 300 es
        precision mediump float;
        in vec4 vColor; in vec2 vUv;
        uniform sampler2D image;
        out vec4 outColor;
        void main() { outColor = texture(image, vUv) * vColor; }`
      )
    );
    gl.bindAttribLocation(program, 0, 'position');
    gl.bindAttribLocation(program, 1, 'color');
    gl.bindAttribLocation(program, 2, 'uv');
    gl.linkProgram(program);
    if (!gl.getProgramParameter(program, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(program));
    gl.useProgram(program);
    sizeUniform = gl.getUniformLocation(program, 'size');
    vertexBuffer = gl.createBuffer();
    gl.bindBuffer(gl.ARRAY_BUFFER, vertexBuffer);
    gl.enableVertexAttribArray(0);
    gl.enableVertexAttribArray(1);
    gl.enableVertexAttribArray(2);
    gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 32, 0);
    gl.vertexAttribPointer(1, 4, gl.FLOAT, false, 32, 8);
    gl.vertexAttribPointer(2, 2, gl.FLOAT, false, 32, 24);
    gl.enable(gl.BLEND);
    // Straight alpha, blended as the desktop blends.
    gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    white = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, white);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 255, 255, 255]));
  }

  function drawFrame(vertices, vertexCount, commands, commandCount) {
    gl.viewport(0, 0, canvas.width, canvas.height);
    gl.uniform2f(sizeUniform, canvas.width, canvas.height);
    gl.bindBuffer(gl.ARRAY_BUFFER, vertexBuffer);
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array(memory.buffer, vertices, vertexCount * 8), gl.STREAM_DRAW);
    const c = new Int32Array(memory.buffer, commands, commandCount * 3);
    for (let i = 0; i < commandCount; i++) {
      const texture = c[i * 3];
      gl.bindTexture(gl.TEXTURE_2D, texture ? textures.get(texture) || white : white);
      gl.drawArrays(gl.TRIANGLES, c[i * 3 + 1], c[i * 3 + 2]);
    }
  }

  // ---- texts: the engine's layouts, measured and drawn in white with the desktop's fonts ----

  const textCanvas = document.createElement('canvas');
  const text2d = textCanvas.getContext('2d', { willReadFrequently: false });

  // Vertical metrics as the desktop's font renderer computes them from the file: whole pixels, rounded up.
  function metric(font, px, which) {
    const m = fonts[font].metrics;
    const units = which === 0 ? m.ascent - m.descent : which === 1 ? m.ascent - m.descent + m.gap : m.ascent;
    return Math.ceil((px * units) / m.upm);
  }
  function setFont(font, px) {
    text2d.font = `${px}px ${fonts[font].family}`;
  }
  function textWidth(font, px, text) {
    setFont(font, px);
    return Math.round(text2d.measureText(text).width);
  }

  /// The engine's laid-out lines, drawn in white into a texture of the layout's size.
  function renderText(lines, font, px, lineSkip, width, height, outline, align) {
    const list = lines.split('\n');
    const ascent = metric(font, px, 2);
    const make = (pad, stroke) => {
      textCanvas.width = width + 2 * pad;
      textCanvas.height = height + 2 * pad;
      setFont(font, px);
      text2d.textBaseline = 'alphabetic';
      text2d.fillStyle = '#fff';
      text2d.strokeStyle = '#fff';
      text2d.lineJoin = 'round';
      text2d.lineWidth = 2 * pad;
      text2d.clearRect(0, 0, textCanvas.width, textCanvas.height);
      list.forEach((line, i) => {
        const w = Math.round(text2d.measureText(line).width);
        const x = pad + (align === 0 ? 0 : align === 2 ? width - w : Math.floor((width - w) / 2));
        const y = pad + i * lineSkip + ascent;
        if (stroke) text2d.strokeText(line, x, y);
        text2d.fillText(line, x, y);
      });
      const texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, texture);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, textCanvas);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      const id = nextTexture++;
      textures.set(id, texture);
      return id;
    };
    return { face: make(0, false), outlined: outline > 0 ? make(outline, true) : 0 };
  }

  // ---- sound: Web Audio, started by the first touch ----

  let audio = null;
  const clips = new Map(); // path -> Promise<AudioBuffer>
  const channels = new Map(); // channel -> {source, gain, buffer, loop, startedAt, offset, paused, volume, token}

  function unlockAudio() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return;
      audio = new Context();
      // What loops (the music) started silently before the touch; it sounds from here, where it is now.
      for (const [channel, ch] of channels) {
        if (ch.loop && !ch.paused) connect(channel, ch);
      }
    }
    if (audio.state === 'suspended') audio.resume();
  }
  function connect(channel, ch) {
    ch.gain = audio.createGain();
    ch.gain.gain.value = ch.volume;
    ch.gain.connect(audio.destination);
    const token = ch.token;
    clip(ch.path).then((buffer) => {
      if (!buffer || ch.token !== token || channels.get(channel) !== ch) return;
      ch.buffer = buffer;
      if (!ch.paused) startSource(ch, (performance.now() - ch.startedAt) / 1000);
    });
  }
  function clip(path) {
    if (!clips.has(path)) {
      const bytes = files.get('content/' + path);
      clips.set(path, bytes && audio ? audio.decodeAudioData(bytes.slice().buffer).catch(() => null) : Promise.resolve(null));
    }
    return clips.get(path);
  }
  function stopSource(ch) {
    if (ch.source) {
      ch.source.onended = null;
      try {
        ch.source.stop();
      } catch (e) {
        /* never started */
      }
      ch.source = null;
    }
  }
  function startSource(ch, offset) {
    if (!audio || !ch.buffer) return;
    const source = audio.createBufferSource();
    source.buffer = ch.buffer;
    source.loop = ch.loop;
    source.connect(ch.gain);
    source.start(0, ch.loop ? offset % ch.buffer.duration : Math.min(offset, ch.buffer.duration));
    ch.source = source;
  }
  const audioImports = {
    audio_play(channel, ptr, len, volume, loop, seconds) {
      const path = readText(ptr, len);
      let ch = channels.get(channel);
      if (ch) stopSource(ch);
      ch = { path, seconds, source: null, gain: null, buffer: null, loop: !!loop, startedAt: performance.now(), offset: 0,
             paused: false, volume, token: {} };
      channels.set(channel, ch);
      if (audio) connect(channel, ch); // before the first touch: silent, as on a muted device

    },
    audio_volume(channel, volume) {
      const ch = channels.get(channel);
      if (!ch) return;
      ch.volume = volume;
      if (ch.gain) ch.gain.gain.value = volume;
    },
    audio_pause(channel) {
      const ch = channels.get(channel);
      if (!ch || ch.paused) return;
      ch.paused = true;
      ch.offset = (performance.now() - ch.startedAt) / 1000;
      stopSource(ch);
    },
    audio_resume(channel) {
      const ch = channels.get(channel);
      if (!ch || !ch.paused) return;
      ch.paused = false;
      ch.startedAt = performance.now() - ch.offset * 1000;
      startSource(ch, ch.offset);
    },
    audio_stop(channel) {
      const ch = channels.get(channel);
      if (!ch) return;
      stopSource(ch);
      channels.delete(channel);
    },
    audio_playing(channel) {
      const ch = channels.get(channel);
      if (!ch || ch.paused) return 0;
      if (ch.loop) return 1;
      return (performance.now() - ch.startedAt) / 1000 < ch.seconds ? 1 : 0;
    },
  };

  // ---- the module's imports ----

  let pendingPrefs = null;
  const imports = {
    wasi_snapshot_preview1: wasi,
    inkling: {
      draw_frame: drawFrame,
      make_text(ptr, len, font, px, lineSkip, width, height, outline, align, outlinePtr) {
        if (!fonts[font]) return 0;
        const made = renderText(readText(ptr, len), font, px, lineSkip, width, height, outline, align);
        view().setInt32(outlinePtr, made.outlined, true);
        return made.face;
      },
      font_open(ptr, len) {
        const key = readText(ptr, len);
        return fonts.findIndex((f) => f.key === key);
      },
      font_metric(font, px, which) {
        return fonts[font] ? metric(font, px, which) : 0;
      },
      text_width(font, px, ptr, len) {
        return fonts[font] ? textWidth(font, px, readText(ptr, len)) : 0;
      },
      font_has(font, codepoint) {
        return fonts[font] && fonts[font].chars.has(codepoint) ? 1 : 0;
      },
      free_texture(id) {
        const texture = textures.get(id);
        if (texture) gl.deleteTexture(texture);
        textures.delete(id);
      },
      ...audioImports,
      vibrate(ms) {
        if (navigator.vibrate) navigator.vibrate(ms);
      },
      open_url(ptr, len) {
        window.open(readText(ptr, len), '_blank', 'noopener');
      },
      prefs_save(ptr, len) {
        try {
          localStorage.setItem(PREFS_KEY, readText(ptr, len));
          return 1;
        } catch (e) {
          return 0;
        }
      },
      prefs_length() {
        let stored = null;
        try {
          stored = localStorage.getItem(PREFS_KEY);
        } catch (e) {
          stored = null;
        }
        pendingPrefs = stored === null ? null : encoder.encode(stored);
        return pendingPrefs ? pendingPrefs.length : -1;
      },
      prefs_read(ptr, len) {
        if (pendingPrefs) mem8().set(pendingPrefs.subarray(0, len), ptr);
        pendingPrefs = null;
      },
    },
  };

  // ---- layout and pointer ----

  function layout() {
    // The largest 9:16 rectangle in the window, in device pixels.
    const dpr = window.devicePixelRatio || 1;
    let w = window.innerWidth;
    let h = Math.round((w * 16) / 9);
    if (h > window.innerHeight) {
      h = window.innerHeight;
      w = Math.round((h * 9) / 16);
    }
    canvas.style.width = w + 'px';
    canvas.style.height = h + 'px';
    canvas.width = Math.round(w * dpr);
    canvas.height = Math.round(h * dpr);
    if (module) module.exports.inkling_resize(canvas.width, canvas.height);
  }

  let pointerId = null;
  function toCanvas(e) {
    const r = canvas.getBoundingClientRect();
    return [((e.clientX - r.left) * canvas.width) / r.width, ((e.clientY - r.top) * canvas.height) / r.height];
  }
  function onPointer(kind, e) {
    if (!module) return;
    if (kind === 0) {
      unlockAudio();
      if (pointerId !== null) return; // one pointer: others wait until it lifts
      pointerId = e.pointerId;
      canvas.setPointerCapture(e.pointerId);
    } else if (e.pointerId !== pointerId) {
      return;
    }
    e.preventDefault();
    const [x, y] = toCanvas(e);
    module.exports.inkling_pointer(kind, x, y);
    if (kind >= 2) pointerId = null;
  }
  canvas.addEventListener('pointerdown', (e) => onPointer(0, e));
  canvas.addEventListener('pointermove', (e) => onPointer(1, e));
  canvas.addEventListener('pointerup', (e) => onPointer(2, e));
  canvas.addEventListener('pointercancel', (e) => onPointer(3, e));
  canvas.addEventListener('contextmenu', (e) => e.preventDefault());
  window.addEventListener('resize', layout);

  // ---- the frame loop ----

  let last = null;
  let owed = 0;
  function frame(now) {
    if (inkling.failed) return;
    if (last !== null) owed += Math.min(now - last, 250); // a hidden tab comes back without a burst
    last = now;
    try {
      let steps = 0;
      if (inkling.frames === 0) owed = Math.max(owed, STEP_MS); // the first frame at once
      while (owed >= STEP_MS - 0.5 && steps < 4 && !(stopAfter && inkling.frames >= stopAfter)) {
        const began = performance.now();
        module.exports.inkling_frame();
        inkling.busyMs += performance.now() - began; // the game's frame and its drawing calls
        inkling.frames++;
        owed -= STEP_MS;
        steps++;
        const raised = cText(module.exports.inkling_raises());
        if (raised) {
          for (const line of raised.trimEnd().split('\n')) {
            inkling.raises.push(line);
            if (inkling.firstLevelMs === null && line.endsWith(' LevelEvents.OnLevelStarted')) {
              // performance.now() counts from the navigation; the frame is drawn by now.
              inkling.firstLevelMs = performance.now();
              inkling.firstLevelSinceScript = performance.now() - startedAt;
            }
          }
          if (inkling.raises.length > 5000) inkling.raises.splice(0, inkling.raises.length - 5000);
        }
      }
      if (owed > STEP_MS * 4) owed = 0;
    } catch (e) {
      fail(String(e && e.message ? e.message : e));
      return;
    }
    requestAnimationFrame(frame);
  }

  // ---- start ----

  async function loadFonts(list) {
    fonts = list.map((f) => ({ ...f, chars: new Set(Array.from(f.chars, (c) => c.codePointAt(0))) }));
    await Promise.all(
      list.map(async (f) => {
        const bytes = await (await fetch(f.file)).arrayBuffer();
        document.fonts.add(await new FontFace(f.family, bytes).load());
        // The font file is also where the content's configuration says it is, for the engine's checks.
        addFile(f.key.slice(1, f.key.lastIndexOf('#')), new Uint8Array(bytes));
      })
    );
  }

  async function start() {
    try {
      const manifest = await (await fetch('site.json')).json();
      const [wasm, pack] = await Promise.all([
        WebAssembly.compileStreaming(fetch(manifest.wasm)),
        fetch(manifest.content).then((r) => r.arrayBuffer()),
        loadFonts(manifest.fonts),
      ]);
      unpack(pack);
      setUpGl();
      const instance = await WebAssembly.instantiate(wasm, imports);
      module = instance;
      memory = instance.exports.memory;
      instance.exports._initialize();
      layout();
      const language = languageName(navigator.language || 'en');
      const bytes = encoder.encode(language);
      const ptr = instance.exports.inkling_alloc(bytes.length + 1);
      mem8().set(bytes, ptr);
      if (instance.exports.inkling_start(ptr, bytes.length, canvas.width, canvas.height) !== 0) {
        fail('the content could not be read');
        return;
      }
      inkling.api = {
        solution: () => JSON.parse(cText(instance.exports.inkling_solution())),
        element(name) {
          const b = encoder.encode(name);
          const p = instance.exports.inkling_alloc(b.length + 1);
          mem8().set(b, p);
          const text = cText(instance.exports.inkling_element(p, b.length));
          return text ? JSON.parse(text) : null;
        },
        prefs: () => JSON.parse(cText(instance.exports.inkling_prefs())),
      };
      status.hidden = true;
      requestAnimationFrame(frame);
    } catch (e) {
      fail(String(e && e.message ? e.message : e));
    }
  }

  // The device language as the game names languages ("German"); English when it is not one of them.
  function languageName(tag) {
    const names = {
      af: 'Afrikaans', ar: 'Arabic', eu: 'Basque', be: 'Belarusian', bg: 'Bulgarian', ca: 'Catalan',
      zh: 'Chinese', cs: 'Czech', da: 'Danish', nl: 'Dutch', en: 'English', et: 'Estonian', fo: 'Faroese',
      fi: 'Finnish', fr: 'French', de: 'German', el: 'Greek', he: 'Hebrew', hu: 'Hungarian', is: 'Icelandic',
      id: 'Indonesian', it: 'Italian', ja: 'Japanese', ko: 'Korean', lv: 'Latvian', lt: 'Lithuanian',
      nb: 'Norwegian', no: 'Norwegian', nn: 'Norwegian', pl: 'Polish', pt: 'Portuguese', ro: 'Romanian',
      ru: 'Russian', sr: 'SerboCroatian', hr: 'SerboCroatian', sk: 'Slovak', sl: 'Slovenian', es: 'Spanish',
      sv: 'Swedish', th: 'Thai', tr: 'Turkish', uk: 'Ukrainian', vi: 'Vietnamese',
    };
    const lower = tag.toLowerCase();
    if (lower === 'zh-tw' || lower === 'zh-hk' || lower.startsWith('zh-hant')) return 'ChineseTraditional';
    if (lower.startsWith('zh')) return 'ChineseSimplified';
    return names[lower.split('-')[0]] || 'English';
  }

  // Ask the browser to keep the stored progress under storage pressure (it may say no; nothing else changes).
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('inkling: no offline copy: ' + e));
  }
  start();
})();
