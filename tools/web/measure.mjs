// Measures the web build in headless Chromium held as a phone (844 × 390 at three pixels a point,
// software GL): the page's size, the time to the first interactive menu and the frame rate of a
// level-4 fight played by the built-in player, with pictures of the menu and the fight.
//   FIELDFIRE_WEB_DIR=build-web node tools/web/measure.mjs
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import {
  ask, buildDir, closingLine, frameRate, menuReady, openPage, read, start, tapObject, until,
} from './tests/page.mjs';

const mb = (n) => (n / 1048576).toFixed(2) + ' MiB';
let total = 0, totalGz = 0;
for (const file of ['index.html', 'index.js', 'index.wasm', 'index.data']) {
  const bytes = readFileSync(join(buildDir, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += bytes.length; totalGz += gz;
  console.log(`${file.padEnd(11)} ${mb(bytes.length).padStart(10)}  gzip ${mb(gz).padStart(10)}`);
}
console.log(`${'page'.padEnd(11)} ${mb(total).padStart(10)}  gzip ${mb(totalGz).padStart(10)}`);

const run = await start();
try {
  const first = await openPage(run);
  await menuReady(first.page, 180);
  console.log(`first interactive menu: ${((Date.now() - first.opened) / 1000).toFixed(1)} s after opening the page (fresh install)`);
  console.log(`menu frame rate: ${(await frameRate(first.page, 5)).toFixed(1)} fps`);
  await first.page.screenshot({ path: join(buildDir, 'menu.png') });
  await first.context.close();

  const setup = await openPage(run, '?scenario=level4-ready');
  await until(setup.page, async () => closingLine(setup.lines), (l) => l !== undefined, 120);
  await until(setup.page, () => setup.page.evaluate(() => Module.dataDirPersisted || 0), (n) => n > 0, 20);
  const p = await openPage(run, '', setup.context);
  await setup.page.close();
  const { page } = p;
  await menuReady(page, 180);
  await tapObject(page, 'MainMenu/MainMenuScreen/Play');
  await tapObject(page, 'MainMenu/ModeSelection/Campaign');
  await tapObject(page, 'MainMenu/CampaignSubScreen/Solo');
  await until(page, () => read(page, 'Globals.currentLevelNumber'), (v) => v === 4, 20);
  await tapObject(page, 'MainMenu/LevelSelection/Next');
  await tapObject(page, 'MainMenu/GunSelection/SniperInventory/Loadout/Start');
  await until(page, () => ask(page, 'fieldfire_scene'), (a) => a.value === 'GameplayClassic', 120);
  await until(page, async () => {
    const card = await ask(page, 'fieldfire_locate', 'UIController.startMissionBtn');
    if (card.shown) await page.touchscreen.tap(card.x, card.y);
    await page.waitForTimeout(1000);
    return read(page, 'UIController.startMissionBtn.activeInHierarchy');
  }, (shown) => shown === false, 120);
  await ask(page, 'fieldfire_autoplay', 1);
  const seconds = Number(process.env.FIGHT_SECONDS || 30);
  const samples = [];
  for (let i = 0; i < seconds / 5; i++) {
    samples.push(await frameRate(page, 5));
    if (i === 2) await page.screenshot({ path: join(buildDir, 'fight.png') });
  }
  console.log(`level 4 fight (built-in player), fps per 5 s: ${samples.map((s) => s.toFixed(1)).join(' ')}`);
  console.log(`level 4 still running: ${JSON.stringify(await ask(page, 'fieldfire_scene'))}, level ${await read(page, 'Globals.currentLevelNumber')}`);
  writeFileSync(join(buildDir, 'measure.log'), p.lines.join('\n'));
  console.log(`pictures: ${join(buildDir, 'menu.png')} ${join(buildDir, 'fight.png')}`);
} finally {
  await run.stop();
}
