// The page in Debian's Chromium, held as a phone: landscape 844 × 390 CSS pixels at three pixels
// each, touch only. Helpers ask the running game through the functions the page exports.
import { join, resolve } from 'node:path';
import { serve } from '../serve.mjs';

export const buildDir = resolve(process.env.FIELDFIRE_WEB_DIR || 'build-web');
const { chromium } = await import(join(buildDir, 'node/node_modules/playwright-core/index.mjs'));

export const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: Number(process.env.DPR || 3), hasTouch: true, isMobile: true };

export async function start() {
  const server = await serve(buildDir, 0, '127.0.0.1');
  const browser = await chromium.launch({
    executablePath: process.env.FIELDFIRE_CHROMIUM || '/usr/bin/chromium',
    // No GPU here: WebGL 2 on the software rasteriser.
    args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist', '--no-sandbox'],
  });
  const url = `http://127.0.0.1:${server.address().port}/`;
  return {
    url, browser,
    async stop() { await browser.close(); server.close(); },
  };
}

/// A page of a fresh context (its own IndexedDB) or of the given one, with its console kept.
export async function openPage(run, query = '', context = null) {
  const ctx = context || await run.browser.newContext(phone);
  const page = await ctx.newPage();
  const lines = [];
  const opened = Date.now();
  page.on('console', (m) => lines.push(m.text()));
  page.on('pageerror', (e) => lines.push('page error: ' + e.message));
  await page.goto(run.url + query);
  return { page, context: ctx, lines, opened };
}

/// The answer of one of the game's page functions (fieldfire_read, _locate, _scene, _autoplay).
export async function ask(page, name, arg) {
  const text = await page.evaluate(([n, a]) => {
    if (typeof Module === 'undefined' || !Module.ccall || !Module.calledRun) return '{"error":"not started"}';
    return Module.ccall(n, 'string', [typeof a === 'number' ? 'number' : 'string'], a === undefined ? [] : [a]);
  }, [name, arg]);
  return JSON.parse(text);
}

export async function read(page, address) { return (await ask(page, 'fieldfire_read', address)).value; }

/// Polls until check(answer) holds; throws with the last answer after `seconds`.
export async function until(page, what, check, seconds = 60) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await what();
    if (check(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`gave up after ${seconds} s; last answer ${JSON.stringify(last)}`);
}

/// A real touch tap on the centre of an object's widget.
export async function tapObject(page, path, seconds = 30) {
  const at = await until(page, () => ask(page, 'fieldfire_locate', path), (a) => a.shown === true, seconds);
  await page.touchscreen.tap(at.x, at.y);
  return at;
}

/// Touches through the browser's input layer, several fingers at once: each step lists [id, x, y]
/// of the fingers down after it. Chrome presses, moves and lifts each finger that differs from the
/// step before, one by one, as a touch screen reports them.
export async function touches(page, steps, pause = 50) {
  const cdp = await page.context().newCDPSession(page);
  let down = new Set();
  for (const step of [...steps, []]) {
    const points = step.map(([id, x, y]) => ({ id, x, y }));
    const type = !points.length ? 'touchEnd' : points.some((p) => !down.has(p.id)) ? 'touchStart' : 'touchMove';
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    down = new Set(points.map((p) => p.id));
    await page.waitForTimeout(pause);
  }
  await cdp.detach();
}

/// The menu is up and takes taps: the main menu scene with its buttons shown.
export async function menuReady(page, seconds = 90) {
  await until(page, () => ask(page, 'fieldfire_scene'), (a) => a.value === 'MainMenu', seconds);
  await until(page, () => read(page, 'MainMenuController.mainMenuParent.activeSelf'), (v) => v === true, seconds);
}

/// Frames the game drew in `seconds` of the page's own clock, per second.
export async function frameRate(page, seconds) {
  return page.evaluate((s) => new Promise((done) => {
    let frames = 0;
    const t0 = performance.now();
    const tick = () => {
      frames++;
      if (performance.now() - t0 < s * 1000) requestAnimationFrame(tick);
      else done(frames * 1000 / (performance.now() - t0));
    };
    requestAnimationFrame(tick);
  }), seconds);
}

export function closingLine(lines) {
  return lines.find((l) => /^\d+ passed, \d+ failed$/.test(l.trim()));
}
