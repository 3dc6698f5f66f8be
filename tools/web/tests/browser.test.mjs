// The web build in a real browser held as a phone (tools/web/test, ./test --web).
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import {
  ask, buildDir, closingLine, menuReady, openPage, phone, read, start, tapObject, touches, until,
} from './page.mjs';
import { pictureContent } from './png.mjs';

const shots = join(buildDir, 'test-shots');
mkdirSync(shots, { recursive: true });
let run;
before(async () => { run = await start(); });
after(async () => { await run.stop(); });

function assertShows(png, name) {
  writeFileSync(join(shots, name), png);
  const content = pictureContent(png);
  assert.equal(content.width, 844 * 3, `${name}: drawn at the phone's pixels`);
  assert.ok(content.colours > 40 && content.spread > 60, `${name} is blank: ${JSON.stringify(content)}`);
}

describe('a first start on a phone, through the campaign to level 1', () => {
  let p;
  before(async () => { p = await openPage(run); });
  after(async () => { await p.context.close(); });

  test('the page loads, shows the start-up and then the menu', async () => {
    await until(p.page, () => ask(p.page, 'fieldfire_scene'), (a) => a.value === 'Startup', 60);
    assertShows(await p.page.screenshot(), 'startup.png');
    await menuReady(p.page);
    console.log(`# menu interactive ${((Date.now() - p.opened) / 1000).toFixed(1)} s after the page was opened`);
    assertShows(await p.page.screenshot(), 'menu.png');
    assert.deepEqual(p.lines.filter((l) => l.startsWith('page error')), []);
  });

  test('touch taps on the campaign buttons reach level 1', async () => {
    const { page } = p;
    // The welcome reward of a first start comes up over the menu a moment later.
    await until(page, () => read(page, 'MainMenuController.welcomeMsgObj.activeSelf'), (v) => v === true, 30);
    await tapObject(page, 'MainMenu/WelcomeMsg/Take');
    await until(page, () => read(page, 'MainMenuController.welcomeMsgObj.activeSelf'), (v) => v === false, 10);
    await tapObject(page, 'MainMenu/MainMenuScreen/Play');
    await tapObject(page, 'MainMenu/ModeSelection/Campaign');
    await tapObject(page, 'MainMenu/CampaignSubScreen/Solo');
    await until(page, () => read(page, 'Globals.gameMode'), (v) => v === 'Campaign_Solo', 10);
    await tapObject(page, 'MainMenu/LevelSelection/Next');
    await tapObject(page, 'MainMenu/GunSelection/SniperInventory/Loadout/Start');
    await until(page, () => ask(page, 'fieldfire_scene'), (a) => a.value === 'GameplayClassic', 60);
    assert.equal(await read(page, 'Globals.currentLevelNumber'), 1);
  });

  test('one thumb on the stick moves the player while the other drags the view round', async () => {
    const { page } = p;
    // The mission's card is tapped away, and the level's opening fade hands over the controls.
    // The card's button takes taps once it has faded in: tapped again until it goes.
    await until(page, async () => {
      const card = await ask(page, 'fieldfire_locate', 'UIController.startMissionBtn');
      if (card.shown) await page.touchscreen.tap(card.x, card.y);
      await page.waitForTimeout(1000);
      return read(page, 'UIController.startMissionBtn.activeInHierarchy');
    }, (shown) => shown === false, 90);
    await until(page, () => ask(page, 'fieldfire_locate', 'HUD/HudRoot/Joystick'), (a) => a.shown === true, 60);
    await page.waitForTimeout(3000);
    const stick = await ask(page, 'fieldfire_locate', 'HUD/HudRoot/Joystick');
    const position = await read(page, 'Player.position');
    const turn = await read(page, 'SmoothMouseLook.rotationX');
    const look = [620, 150];
    const steps = [[[1, stick.x, stick.y]], [[1, stick.x, stick.y], [2, ...look]]];
    for (let i = 1; i <= 30; i++)
      steps.push([[1, stick.x, stick.y - Math.min(i * 6, stick.height)], [2, look[0] + i * 4, look[1]]]);
    await touches(page, steps, 60);
    const moved = await read(page, 'Player.position');
    const turned = await read(page, 'SmoothMouseLook.rotationX');
    const distance = Math.hypot(moved[0] - position[0], moved[2] - position[2]);
    assert.ok(distance > 0.5, `the stick moved the player ${distance} m`);
    assert.ok(Math.abs(turned - turn) > 5, `the drag turned the view ${turned - turn} degrees`);
    assertShows(await page.screenshot(), 'level1.png');
  });
});

test('a phone held upright is asked to turn; held across, the game is uncovered', async () => {
  const context = await run.browser.newContext({ ...phone, viewport: { width: 390, height: 844 } });
  const page = await context.newPage();
  await page.goto(run.url + '?scenario=store-kept');
  const card = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display);
  assert.equal(await card(), 'flex');
  assert.match(await page.evaluate(() => document.getElementById('rotate').textContent), /Rotate your phone/);
  await page.setViewportSize({ width: 844, height: 390 });
  assert.equal(await card(), 'none');
  await context.close();
});

describe('the scenario runner and the store in the page', () => {
  test('a scenario runs inside the page and prints its closing line', async () => {
    const p = await openPage(run, '?scenario=menu');
    const line = await until(p.page, async () => closingLine(p.lines), (l) => l !== undefined, 120);
    assert.match(line, /^\d+ passed, 0 failed$/);
    await p.context.close();
  });

  test('a value the store saved in one load is there after a reload, and only then', async () => {
    const fresh = await openPage(run, '?scenario=store-kept');
    const unsaved = await until(fresh.page, async () => closingLine(fresh.lines), (l) => l !== undefined, 120);
    assert.equal(unsaved, '0 passed, 1 failed');
    await fresh.context.close();

    const first = await openPage(run, '?scenario=menu');
    await until(first.page, async () => closingLine(first.lines), (l) => l !== undefined, 120);
    await until(first.page, () => first.page.evaluate(() => Module.dataDirPersisted || 0), (n) => n > 0, 20);
    const again = await openPage(run, '?scenario=store-kept', first.context);
    await first.page.close();
    const kept = await until(again.page, async () => closingLine(again.lines), (l) => l !== undefined, 120);
    assert.equal(kept, '1 passed, 0 failed');
    await again.context.close();
  });
});
