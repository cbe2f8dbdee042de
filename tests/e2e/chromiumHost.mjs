// Test host for the interface in Chromium, the engine of WebView2: serves the
// embedded files as the private origin does and carries the page's calls to
// one `nerova_devtool session`, as the Windows shell carries them to its
// dispatcher. Bound to loopback only; Chromium resolves frameforge.localhost
// there by itself.

import { spawn, spawnSync } from 'node:child_process';
import { randomBytes } from 'node:crypto';
import { createServer } from 'node:http';
import { createInterface } from 'node:readline';

// Where the page's stand-in posts its messages; never an embedded file.
const MESSAGE_PATH = '/__nerova/message';
// The session's error for a message with another key, which the shell logs.
const WRONG_KEY_DROPPED = 'a page call without the call key was dropped';

// A `nerova_devtool session` process: one pending promise per call id.
function startSession(devtool, env, output) {
  // The window's choice of implementations, as the program reads it.
  const args = env.NEROVA_WINDOWS_BACKENDS === '1' ? ['session', '--windows-backends'] : ['session'];
  const child = spawn(devtool, args, { env, stdio: ['pipe', 'pipe', 'pipe'] });
  const pending = new Map();
  let nextId = 1;
  child.stderr.on('data', (chunk) => (output.text += chunk));
  createInterface({ input: child.stdout }).on('line', (line) => {
    let answer;
    try {
      answer = JSON.parse(line);
    } catch {
      output.text += `chromium host: not an answer line: ${line}\n`;
      return;
    }
    const waiting = pending.get(answer.id);
    if (!waiting) {
      output.text += `chromium host: an answer nobody waits for: ${line}\n`;
      return;
    }
    pending.delete(answer.id);
    waiting(answer);
  });
  const exited = new Promise((done) => child.once('exit', done));
  return {
    child,
    send(message) {
      const id = nextId++;
      return new Promise((done) => {
        pending.set(id, done);
        child.stdin.write(`${JSON.stringify({ id, ...message })}\n`);
      });
    },
    async close() {
      child.stdin.end();
      // A call the page started last may still run a fake program.
      const timer = setTimeout(() => child.kill(), 10000);
      await exited;
      clearTimeout(timer);
    },
  };
}

// What the page gets before any of its scripts: a `chrome.webview` stand-in
// that posts to this host and hands each answer back as a `message` event.
const webviewStandIn = `(function () {
  'use strict';
  var listeners = [];
  function deliver(data) {
    var event = new MessageEvent('message', { data: data });
    listeners.slice().forEach(function (listener) { listener.call(webview, event); });
  }
  var webview = {
    postMessage: function (message) {
      fetch(${JSON.stringify(MESSAGE_PATH)}, { method: 'POST', body: JSON.stringify(message) })
        .then(function (response) { return response.status === 200 ? response.json() : null; })
        .then(function (answer) { if (answer) deliver(answer); });
    },
    addEventListener: function (type, listener) { if (type === 'message') listeners.push(listener); },
    removeEventListener: function (type, listener) {
      listeners = listeners.filter(function (known) { return known !== listener; });
    },
  };
  window.chrome = window.chrome || {};
  Object.defineProperty(window.chrome, 'webview', { value: webview });
})();`;

// The page gets the stand-in, then the WebView2 window's own bridge script
// for this host's origin.
function pageBridgeScripts(devtool, key, origin) {
  const printed = spawnSync(devtool, ['bridge-script', '--webview2', origin, key], { encoding: 'utf8' });
  if (printed.status !== 0) throw new Error(`bridge-script: ${printed.stderr}`);
  return [webviewStandIn, printed.stdout];
}

async function readBody(request) {
  const chunks = [];
  for await (const chunk of request) chunks.push(chunk);
  return Buffer.concat(chunks).toString('utf8');
}

// As the WebView2 shell reads a posted message: only a string is ours, and
// the session reads it with the shell's own parser and answers as the shell
// posts, {page, id, ok, value}, or null when nothing goes back.
async function answerMessage(session, key, text, output) {
  let posted;
  try {
    posted = JSON.parse(text);
  } catch {
    return null;
  }
  if (typeof posted !== 'string') return null;
  const answer = await session.send({ message: posted, key });
  if (!answer.ok) {
    if (answer.error === WRONG_KEY_DROPPED) output.text += `nerova_frameforge: ${WRONG_KEY_DROPPED}\n`;
    return null;
  }
  return answer.value;
}

// Starts the session and the server. `env` is the session's environment (its
// PATH holds the test's fake programs). Local storage belongs to the origin,
// port included: a reopen passes the previous `port` to keep it.
export async function startChromiumHost({ devtool, env, port: wanted = 0 }) {
  const output = { text: '' };
  const session = startSession(devtool, env, output);
  const key = randomBytes(16).toString('hex');
  const server = createServer(async (request, response) => {
    try {
      if (request.method === 'POST' && request.url === MESSAGE_PATH) {
        const answer = await answerMessage(session, key, await readBody(request), output);
        if (answer === null) {
          response.writeHead(204).end();
        } else {
          response.writeHead(200, { 'Content-Type': 'application/json' }).end(JSON.stringify(answer));
        }
        return;
      }
      const file = await session.send({ get: request.url });
      if (!file.ok) throw new Error(file.error);
      const { status, contentType, headers, body } = file.value;
      response.writeHead(status, { ...headers, 'Content-Type': contentType }).end(Buffer.from(body, 'base64'));
    } catch (error) {
      output.text += `chromium host: ${request.method} ${request.url}: ${error.message}\n`;
      response.writeHead(500).end();
    }
  });
  await new Promise((done, fail) => {
    server.once('error', fail);
    server.listen(wanted, '127.0.0.1', done);
  });
  const { port } = server.address();
  const origin = `http://frameforge.localhost:${port}`;
  return {
    origin,
    scripts: pageBridgeScripts(devtool, key, origin),
    output,
    session,
    async close() {
      server.closeAllConnections();
      await new Promise((done) => server.close(done));
      await session.close();
    },
  };
}
