// The WebView2 page bridge script in a bare script context standing in for
// a page: chrome.webview is a fake that records posts and delivers answers.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { test } from 'node:test';
import vm from 'node:vm';

const printer = process.env.NEROVA_BRIDGE_SCRIPT_PRINTER;
const origin = 'http://frameforge.localhost';
const bridgeScript = execFileSync(printer, ['webview2', 'k3y', origin, 'http://127.0.0.1:1421'], {
  encoding: 'utf8',
});

function loadPage({ at = origin, inFrame = false } = {}) {
  const posted = [];
  const listeners = [];
  const webview = {
    postMessage: (text) => posted.push(text),
    addEventListener: (type, listener) => type === 'message' && listeners.push(listener),
  };
  const window = { location: { origin: at }, chrome: { webview } };
  window.top = inFrame ? {} : window;
  const context = vm.createContext({ window, crypto: globalThis.crypto });
  vm.runInContext(bridgeScript, context);
  const deliver = (data) => listeners.forEach((listener) => listener({ data }));
  return { window, posted, deliver, sent: () => posted.map((text) => JSON.parse(text)) };
}

const settled = (promise) =>
  promise.then(
    (value) => ({ ok: true, value }),
    (error) => ({ ok: false, error }),
  );

test('a call posts the key, the page token and the arguments, and its answer settles it', async () => {
  const page = loadPage();
  const first = settled(page.window.__nerovaInvoke('monitoring_state', { includeGame: true }));
  const second = settled(page.window.__nerovaInvoke('no_such_command'));
  const [one, two] = page.sent();
  assert.deepEqual(one, { key: 'k3y', page: one.page, id: 1, command: 'monitoring_state', args: { includeGame: true } });
  assert.deepEqual(two, { key: 'k3y', page: one.page, id: 2, command: 'no_such_command', args: {} });
  assert.match(one.page, /^[0-9a-f]+(-[0-9a-f]+){3}$/);

  page.deliver({ page: one.page, id: 2, ok: false, value: 'Command no_such_command not found' });
  page.deliver({ page: one.page, id: 1, ok: true, value: { snapshot: null } });
  assert.deepEqual(await first, { ok: true, value: { snapshot: null } });
  assert.deepEqual(await second, { ok: false, error: 'Command no_such_command not found' });
});

test('an answer for another page load, an unknown id or of another shape settles nothing', async () => {
  const page = loadPage();
  const call = settled(page.window.__nerovaInvoke('system_snapshot', {}));
  const [{ page: token }] = page.sent();
  page.deliver({ page: 'an-earlier-page', id: 1, ok: true, value: 'stale' });
  page.deliver({ page: token, id: 99, ok: true, value: 'unknown' });
  page.deliver('not an object');
  page.deliver(null);
  page.deliver({ page: token, id: 1, ok: true, value: 'right' });
  page.deliver({ page: token, id: 1, ok: false, value: 'twice' });
  assert.deepEqual(await call, { ok: true, value: 'right' });
});

test('a byte body is told apart and arguments that cannot be sent reject without a post', async () => {
  const page = loadPage();
  page.window.__nerovaInvoke('monitoring_state', new Uint8Array([1]));
  assert.equal(page.sent()[0].bytes, true);
  assert.equal('args' in page.sent()[0], false);
  const unsendable = await settled(page.window.__nerovaInvoke('x', { big: 1n }));
  assert.equal(unsendable.ok, false);
  assert.equal(page.posted.length, 1);
});

test('the bridge exists only in the top frame of the listed origins', () => {
  for (const [options, present] of [
    [{ at: origin }, true],
    [{ at: 'http://127.0.0.1:1421' }, true],
    [{ at: 'https://example.com' }, false],
    [{ at: 'http://frameforge.localhost.example.com' }, false],
    [{ at: origin, inFrame: true }, false],
  ]) {
    assert.equal(typeof loadPage(options).window.__nerovaInvoke, present ? 'function' : 'undefined', JSON.stringify(options));
  }
});

test('a page script cannot replace the bridge', () => {
  const page = loadPage();
  const invoke = page.window.__nerovaInvoke;
  assert.throws(() => {
    page.window.__nerovaInvoke = () => 'replaced';
  }, TypeError);
  assert.equal(page.window.__nerovaInvoke, invoke);
});
