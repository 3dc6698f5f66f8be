// The page around the game: the canvas, the command line from the address's parameters, the
// data folder kept in IndexedDB, the loading card and full screen on the first tap.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  var params = new URLSearchParams(window.location.search);
  var args = [];
  // Only these parameters reach the command line, each checked here; the game checks them again.
  var scenario = params.get('scenario');
  if (scenario !== null) {
    if (!/^[A-Za-z0-9_-]+$/.test(scenario)) throw new Error('scenario: not a scenario name: ' + scenario);
    args.push('--headless', '--scenario', '/scenarios/' + scenario + '.json');
  }
  var quality = params.get('quality');
  if (quality !== null && /^(low|medium|high)$/.test(quality)) args.push('--quality', quality);
  var seed = params.get('seed');
  if (seed !== null && /^[0-9]{1,9}$/.test(seed)) args.push('--seed', seed);
  Module.arguments = args;

  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  var progress = document.getElementById('progress');
  var status = document.getElementById('status');
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m && progress) progress.style.width = (100 * Number(m[1]) / Number(m[2])) + '%';
  };
  Module.onRuntimeInitialized = function () {
    var card = document.getElementById('loading');
    if (card) card.remove();
  };
  // The menu's Exit: a page cannot close itself, so it says how to come back.
  Module.onGameQuit = function () {
    var card = document.getElementById('failed');
    card.textContent = 'Fieldfire has closed. Reload the page to play again.';
    card.style.display = 'flex';
  };
  Module.onAbort = function (what) {
    var card = document.getElementById('failed');
    card.textContent = 'Fieldfire stopped: ' + what;
    card.style.display = 'flex';
  };

  // The data folder lives in memory and is copied to IndexedDB after every save of the store
  // (engine persistDataDir): one copy at a time, and a save during a copy is copied after it.
  var copying = false;
  var again = false;
  Module.persistDataDir = function () {
    if (copying) { again = true; return; }
    copying = true;
    FS.syncfs(false, function (error) {
      copying = false;
      if (error) console.warn('data folder: cannot keep it in IndexedDB: ' + error);
      else Module.dataDirPersisted = (Module.dataDirPersisted || 0) + 1;
      if (again) { again = false; Module.persistDataDir(); }
    });
  };
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    addRunDependency('data-folder');
    FS.syncfs(true, function (error) {
      if (error) console.warn('data folder: cannot read it from IndexedDB: ' + error);
      removeRunDependency('data-folder');
    });
  });
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden' && Module.persistDataDir && typeof FS !== 'undefined') Module.persistDataDir();
  });

  // A phone plays full screen and across: asked for on the first tap, as browsers allow only
  // then. Either may be refused (desktop browsers, iOS Safari); the game plays on in the page.
  var asked = false;
  function fullScreen() {
    if (asked || !window.matchMedia('(pointer: coarse)').matches) return;
    asked = true;
    var root = document.documentElement;
    var request = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!request) return;
    Promise.resolve(request.call(root, { navigationUI: 'hide' })).then(function () {
      if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
    }).catch(function () {});
  }
  document.addEventListener('touchend', fullScreen, { passive: true });
})();

// SDL's Web Audio callback calls the wasm through this helper, which Debian's Emscripten leaves
// out of the page's script.
// eslint-disable-next-line no-unused-vars
function dynCall(signature, pointer, args) {
  var entry = typeof getWasmTableEntry === 'function' ? getWasmTableEntry(pointer) : wasmTable.get(pointer);
  return entry.apply(null, args || []);
}

// SDL's Web Audio backend also asks for this helper of newer Emscripten releases than Debian's: a
// browser starts sound only after a tap or a key, so the context is resumed on the first one.
// eslint-disable-next-line no-unused-vars
function autoResumeAudioContext(context) {
  if (!context || context.state === 'running') return;
  var kinds = ['keydown', 'mousedown', 'touchstart', 'touchend'];
  var resume = function () {
    context.resume();
    kinds.forEach(function (kind) { document.removeEventListener(kind, resume, true); });
  };
  kinds.forEach(function (kind) { document.addEventListener(kind, resume, true); });
}
