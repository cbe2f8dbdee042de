// What other software can plant in the page's local storage: the page reads
// it back cleaned, and its security policy refuses any request outside its
// own files whatever ends up on it.

import assert from "node:assert/strict";
import { createServer } from "node:http";
import { test } from "node:test";

import { startApp } from "./harness.mjs";
import { openPage } from "./pageFlows.mjs";

const booted = (app) =>
  app.waitFor(
    () => app.execute('return document.getElementById("boot") === null'),
    { what: "boot hook" },
  );

// Resolves with the refused directive and address, as the page reports them.
const refusalOf = (app, script, address) =>
  app.executeAsync(
    `const done = arguments[arguments.length - 1];
     document.addEventListener('securitypolicyviolation', (e) => done(e.violatedDirective + ' ' + e.blockedURI), { once: true });
     setTimeout(() => done('nothing refused'), 5000);
     ${script}`,
    [address],
  );

test("a planted cover address is dropped and the page refuses every outside request", async () => {
  const requests = [];
  const outside = createServer((request, response) => {
    requests.push(request.url);
    response.writeHead(404).end();
  });
  await new Promise((done) => outside.listen(0, "127.0.0.1", done));
  const address = `http://127.0.0.1:${outside.address().port}`;
  const app = await startApp({});
  // Each refusal is also logged by the engine.
  app.allowError(/Content Security Policy/);
  try {
    await booted(app);
    const planted = {
      id: "custom-1",
      name: "Planté",
      exe: "plante.exe",
      accent: `red;background:url(${address}/accent.png)`,
      profile: "",
      installed: true,
      image: `${address}/cover.png`,
    };
    await app.setLocalStorage("nerova_games", JSON.stringify([planted]));
    await app.reload();
    await booted(app);
    await openPage(app, "Jeux");
    assert.deepEqual(
      await app.execute(
        'return [...document.querySelectorAll(".game-card .game-name")].map((e) => e.textContent);',
      ),
      ["Planté"],
    );
    assert.equal(
      await app.execute(
        'return document.querySelectorAll(".game-card img").length',
      ),
      0,
    );
    const kept = JSON.parse(await app.getLocalStorage("nerova_games"));
    assert.deepEqual([kept[0].image, kept[0].accent], [undefined, "#a855f7"]);

    // The policy itself, for whatever a later fault might put on the page.
    const picture = await refusalOf(
      app,
      'const img = document.createElement("img"); document.body.appendChild(img); img.src = arguments[0] + "/planted.png";',
      address,
    );
    assert.match(picture, /^img-src .*planted\.png$/);
    const call = await refusalOf(
      app,
      'fetch(arguments[0] + "/beacon").catch(() => {});',
      address,
    );
    assert.match(call, /^connect-src .*beacon$/);
    const script = await refusalOf(
      app,
      'const s = document.createElement("script"); s.textContent = "window.__planted = 1"; document.body.appendChild(s);',
      address,
    );
    assert.match(script, /^script-src/);
    assert.equal(await app.execute("return window.__planted ?? null"), null);
    assert.deepEqual(requests, []);
  } finally {
    await app.close();
    outside.close();
  }
});
